#pragma once
// Which rounds of the current set the level editor opens: the first, each
// one after a round the current player has completed, and every round of a
// set the player made (CPlayerStatsForRoundSet::IsRoundOpen). The round list
// and the panel's next-round button share the rule and the message that
// says why a round stays closed.
#include <cstdint>

class CJWindow;

// Whether the editor may open round index of the current set.
bool RoundAccess_MayEdit(uint32_t index);
// True for a round the editor may open; otherwise false, after a modal
// message over window saying that the player has not reached it.
bool RoundAccess_CheckOrSay(CJWindow* window, uint32_t index);
