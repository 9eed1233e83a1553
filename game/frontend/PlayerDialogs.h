#pragma once
// Player selection: one button per stored player and "New Player".
#include "ui/CJNavigableDialog.h"

class CSelectPlayerDialog : public CJNavigableDialog
{
public:
    explicit CSelectPlayerDialog(CJWindow* parent);
};
