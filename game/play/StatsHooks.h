#pragma once
// What the player statistics ask of the round sets, which live above play
// (game/rounds): filled at start-up by InstallStatsHooks
// (game/rounds/StatsHooksFill.h, called by InstallEngineHooks); tests may
// put their own answer in and call that again. Asked when the statistics
// are used, never while classes register their properties.
class VirtualArrayBase;

struct StatsHooks
{
    // The list "Round Sets": a player's progress is kept per set under the
    // file-name part of its item name, and "Selected Round Set" names an item.
    VirtualArrayBase* (*roundSetList)() = nullptr;
};

StatsHooks& Stats_Hooks();

// The hooked list; without the hook, a list that never holds an item.
VirtualArrayBase& StatsHooks_RoundSetList();
