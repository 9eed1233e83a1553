#pragma once
// Choosing a round set, and making a new one.
#include "ui/CJNavigableDialog.h"

class CSelectRoundSetDialog : public CJNavigableDialog
{
public:
    // With showNew the dialog offers "New".
    CSelectRoundSetDialog(CJWindow* parent, bool showNew);
    ~CSelectRoundSetDialog() override;
};
