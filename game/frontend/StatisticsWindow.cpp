#include "game/frontend/StatisticsWindow.h"

CStatisticsWindow::CStatisticsWindow(CJWindow* parent, int, const CGameStats*, const char*)
    : CJNavigableDialog(parent, "Statistics")
{
    SetSize(400, 300);
}
