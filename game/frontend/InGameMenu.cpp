#include "game/frontend/InGameMenu.h"

COptionsMenu::COptionsMenu(CJWindow* parent) : CJNavigableDialog(parent, "Options")
{
    SetSize(300, 200);
}
