#include "game/frontend/PlayerDialogs.h"

CSelectPlayerDialog::CSelectPlayerDialog(CJWindow* parent) : CJNavigableDialog(parent, "Select Player")
{
    SetSize(300, 200);
}
