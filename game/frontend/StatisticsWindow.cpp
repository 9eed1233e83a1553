#include "game/frontend/StatisticsWindow.h"

#include "ui/CJButton.h"

CStatisticsWindow::CStatisticsWindow(CJWindow* parent, int, const CGameStats*, const char*)
    : CJNavigableDialog(parent, "Statistics")
{
    AddCloseButton();
    SetCancelButton(GetCloseButton());
}

CStatisticsWindow::~CStatisticsWindow() = default;
