#pragma once
// Player selection and the New Player dialog (creating or editing a profile).
#include "ui/CJNavigableDialog.h"

class CPlayerStats;

class CSelectPlayerDialog : public CJNavigableDialog
{
public:
    explicit CSelectPlayerDialog(CJWindow* parent);
};

class CNewPlayerDialog : public CJNavigableDialog
{
public:
    // A null player makes a new record.
    CNewPlayerDialog(CJWindow* parent, const char* title, CPlayerStats* player);
    ~CNewPlayerDialog() override;
};
