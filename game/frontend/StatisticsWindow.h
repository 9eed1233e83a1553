#pragma once
// The statistics window: player profiles and high-score tables.
#include "ui/CJNavigableDialog.h"

class CGameStats;

class CStatisticsWindow : public CJNavigableDialog
{
public:
    // Difficulty -1 opens the players page; the game (or null) is
    // highlighted and the text (or null) shown below the table.
    CStatisticsWindow(CJWindow* parent, int difficulty, const CGameStats* game, const char* text);
    ~CStatisticsWindow() override;
};
