#pragma once
// What play and the bricks ask of the round sets, which live above them
// (game/rounds): filled at start-up by InstallRoundSetHooks
// (game/rounds/RoundSetHooksFill.h, called by InstallEngineHooks); tests may
// put their own answers in and call that again. Asked when used, never
// while classes register their properties.
class VirtualArrayBase;

struct RoundSetHooks
{
    // The list "Round Sets": a player's progress is kept per set under the
    // file-name part of its item name, and "Selected Round Set" names an item.
    VirtualArrayBase* (*list)() = nullptr;
    // Whether the current player has the best count of rings in every round
    // of the current set (HasAllRingsInCurrentRoundSet).
    bool (*hasAllRingsInCurrentSet)() = nullptr;
};

RoundSetHooks& RoundSet_Hooks();

// The hooked list; without the hook, a list that never holds an item.
VirtualArrayBase& RoundSetHooks_List();
// False without the hook.
bool RoundSetHooks_HasAllRingsInCurrentSet();
