#pragma once
// The players and high-score tables.
#include "ui/CJNavigableDialog.h"

class CGameStats;

class CStatisticsWindow : public CJNavigableDialog
{
public:
    // difficulty -1 opens on the "Players" page; highlighted and text may be null.
    CStatisticsWindow(CJWindow* parent, int difficulty, const CGameStats* highlighted, const char* text);
};
