/*
 * Gives the statistics a function that fetches the round set list at each call.
 */
#include "game/rounds/StatsHooksFill.h"

#include "game/play/StatsHooks.h"
#include "game/rounds/CRoundSet.h"

namespace
{
VirtualArrayBase* RoundSetListOfRounds()
{
    return &GetRoundSetList();
}
} // namespace

void InstallStatsHooks()
{
    Stats_Hooks().roundSetList = &RoundSetListOfRounds;
}
