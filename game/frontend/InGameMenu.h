#pragma once
// The pause menu and the options menu.
#include "ui/CJNavigableDialog.h"

class COptionsMenu : public CJNavigableDialog
{
public:
    explicit COptionsMenu(CJWindow* parent);
};
