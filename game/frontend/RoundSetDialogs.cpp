#include "game/frontend/RoundSetDialogs.h"

#include "ui/CJButton.h"

CSelectRoundSetDialog::CSelectRoundSetDialog(CJWindow* parent, bool)
    : CJNavigableDialog(parent, "Select Round Set")
{
    AddCloseButton();
    SetCancelButton(GetCloseButton());
}

CSelectRoundSetDialog::~CSelectRoundSetDialog() = default;
