#pragma once
// What the player statistics, play and the bricks ask of the rounds and round
// sets, which live above them
// (game/rounds): filled at start-up by InstallRoundSetHooks
// (game/rounds/RoundSetHooksFill.h, called by InstallEngineHooks); tests may
// put their own answers in and call that again. Asked when used, never
// while classes register their properties.
#include <cstdint>

class DString;

// The most rounds a set holds: far more than any real set (the standard one
// has 26), few enough that the windows listing a set's rounds stay quick. A
// set file with more is damaged; a full set takes no more rounds; a recorded
// game past it is no game.
inline constexpr uint32_t kMaxRoundsPerSet = 1000;
class PlayRound;
class VirtualArrayBase;

struct RoundSetHooks
{
    // The list "Round Sets": a player's progress is kept per set under the
    // file-name part of its item name, and "Selected Round Set" names an item.
    VirtualArrayBase* (*list)() = nullptr;
    // Whether the current player has the best count of rings in every round
    // of the current set (HasAllRingsInCurrentRoundSet).
    bool (*hasAllRingsInCurrentSet)() = nullptr;
    // The current set's round at index; null past its count or without a set.
    PlayRound* (*currentSetRound)(uint32_t index) = nullptr;
    // The current set's count of rounds; 0 without a set.
    uint32_t (*currentSetRoundCount)() = nullptr;
    // The current set's display name; empty without a set.
    void (*currentSetDisplayName)(DString& out) = nullptr;
    // The rings to find in every round of the current set; 0 without a set.
    uint32_t (*currentSetTotalRings)() = nullptr;
    // Whether the selected set is the standard one (IsStandardRoundSetSelected).
    bool (*isStandardSetSelected)() = nullptr;
    // Whether the current set awards the trophy (CurrentRoundSetAwardsTrophy).
    bool (*currentSetAwardsTrophy)() = nullptr;
    // The list "Rounds" at index (its first item past the end; null when empty).
    PlayRound* (*listedRound)(uint32_t index) = nullptr;
};

void RoundSet_SetHooks(const RoundSetHooks& hooks);
const RoundSetHooks& RoundSet_GetHooks();

// The hooked list; without the hook, a list that never holds an item.
VirtualArrayBase& RoundSetHooks_List();
// False without the hook.
bool RoundSetHooks_HasAllRingsInCurrentSet();
// Without the hooks: no round, no rounds, an empty name, no rings.
PlayRound* RoundSetHooks_CurrentSetRound(uint32_t index);
uint32_t RoundSetHooks_CurrentSetRoundCount();
void RoundSetHooks_CurrentSetDisplayName(DString& out);
uint32_t RoundSetHooks_CurrentSetTotalRings();
PlayRound* RoundSetHooks_ListedRound(uint32_t index);
// True without the hook: no other set is known then.
bool RoundSetHooks_IsStandardSetSelected();
// False without the hook.
bool RoundSetHooks_CurrentSetAwardsTrophy();
