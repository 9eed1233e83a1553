#include "game/frontend/NewGameDialogs.h"

CNewGameOptionsDialog::CNewGameOptionsDialog(CJWindow* parent) : CJNavigableDialog(parent, "New Game Options")
{
    AddCloseButton();
}

CNewGameOptionsDialog::~CNewGameOptionsDialog() = default;

CResumeGameDialog::CResumeGameDialog(CJWindow* parent, bool roundSetWording)
    : CJNavigableDialog(parent, "Resume Game"), m_roundSetWording(roundSetWording)
{
    AddCloseButton();
}

CResumeGameDialog::~CResumeGameDialog() = default;
