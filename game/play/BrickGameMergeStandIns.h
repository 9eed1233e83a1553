#pragma once
// TEMPORARY: what the game object uses of work built alongside it in the
// same wave. Each group names the work that replaces it; the lead joins them
// at merge and this file goes.
#include <cstdint>

#include "foundation/DString.h"

class CFont;
class CFrameInterface;

// Replaced by the UI layouts (CScoreBoardLayout, CMegOVisionLayout,
// ScoreBoardFlash): the score board's places, labels and fonts, here at the
// layout's defaults with fonts found by name.
struct ScoreBoardLayoutView
{
    struct Point
    {
        int32_t x;
        int32_t y;
    };
    DString timeLabel, scoreLabel, speedLabel, ballsLabel, coinsLabel, coinsOnLevelLabel;
    Point timeLabelPosition, timePosition, scoreLabelPosition, scorePosition, speedLabelPosition, speedPosition;
    Point ballsLabelPosition, ballsPosition, coinsLabelPosition, coinsPosition, coinsOnLevelLabelPosition;
    DString coinsOnLevelFormat;
    Point coinsOnLevelPosition, roundNamePrintPosition, roundNameBoxPosition, roundNameBoxSize;
    CFont* numbersFont;
    CFont* labelFont;
    CFont* levelNameFont;
};
const ScoreBoardLayoutView& GetScoreBoardLayoutView();
// The message board's "Position" and "Size".
void GetMegOVisionLayoutRect(int32_t* x, int32_t* y, int32_t* width, int32_t* height);
// The four flashing values of the score board.
enum class ScoreBoardFlashField : uint32_t
{
    RingsThisRound,
    Rings,
    Balls,
    Speed,
};
void ScoreBoardFlash_Draw(ScoreBoardFlashField field, CFrameInterface* frame, ScoreBoardLayoutView::Point position,
                          const DString& text);

// Replaced by the round sets and player progress: the current round set.
// Null display name: the game's built-in main set.
void FetchCurrentRoundSet();
// Lists the game's built-in set "Pellorin Umbervaults Standard" by name
// (the list stand-in reads no files), which the statistics select.
void ListBuiltInRoundSet();
const char* CurrentRoundSet_DisplayNameUnlessMain();
uint32_t CurrentRoundSet_RoundCount();
// The current player's highest completed round of the current set, and the
// rings found in a round of it.
void CurrentPlayer_RaiseHighestCompletedRound(uint32_t round);
void CurrentPlayer_RecordRingsFound(uint32_t round, uint32_t rings);
// The current player's "Last Selected Difficulty".
uint32_t CurrentPlayer_LastSelectedDifficulty();
// The current round's layout (null when none) and its name.
class CBrickLayout;
CBrickLayout* GetCurrentRoundLayout();
// Replaced by the round thumbnails: captures the round's thumbnail again.
void CurrentRound_UpdateThumbnail(CBrickLayout* round);
// Replaced by the round-life work's CreateLevelEditor: counts the requests
// in LevelEditorOpenRequests.
void CreateLevelEditor();
