#include "game/frontend/PlayerDialogs.h"

#include "ui/CJButton.h"

CNewPlayerDialog::CNewPlayerDialog(CJWindow* parent, const char* title, CPlayerStats*)
    : CJNavigableDialog(parent, title)
{
    AddCloseButton();
    SetCancelButton(GetCloseButton());
}

CNewPlayerDialog::~CNewPlayerDialog() = default;

CSelectPlayerDialog::CSelectPlayerDialog(CJWindow* parent) : CJNavigableDialog(parent, "Select Player")
{
    SetSize(300, 200);
}
