#pragma once
// TEMPORARY: what the game object uses of work built alongside it in the
// same wave. Each group names the work that replaces it; the lead joins them
// at merge and this file goes.
#include <cstdint>

#include "foundation/DString.h"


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
