/*
 * Holds the shared callback table of the statistics and lends out one static empty list while
 * roundSetList is null.
 */
#include "game/play/StatsHooks.h"

#include "objects/CObject.h"
#include "objects/VirtualArrayOf.h"

StatsHooks& Stats_Hooks()
{
    static constinit StatsHooks hooks;
    return hooks;
}

VirtualArrayBase& StatsHooks_RoundSetList()
{
    if (Stats_Hooks().roundSetList)
        return *Stats_Hooks().roundSetList();
    static VirtualArrayOf<CObject> none("");
    return none;
}
