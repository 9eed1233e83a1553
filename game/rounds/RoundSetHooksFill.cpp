/*
 * Connects the round-set hooks to the list of sets and to the current set. The adapters for the
 * current set look it up at each call, so a changed selection needs no new installation.
 */
#include "game/rounds/RoundSetHooksFill.h"

#include "game/stats/RoundSetHooks.h"
#include "game/rounds/CBrickLayout.h"
#include "game/rounds/CRoundSet.h"

namespace
{
VirtualArrayBase* RoundSetListOfRounds()
{
    return &GetRoundSetList();
}

PlayRound* CurrentSetRound(uint32_t index)
{
    CRoundSet* set = GetCurrentRoundSet();
    // The index is checked before the set is asked, so one past the end gives null, as does having
    // no set.
    return set && index < set->GetRoundCount() ? set->GetRound(index) : nullptr;
}

uint32_t CurrentSetRoundCount()
{
    CRoundSet* set = GetCurrentRoundSet();
    return set ? set->GetRoundCount() : 0;
}

void CurrentSetDisplayName(DString& out)
{
    // Without a current set the caller's string stays as it was.
    if (CRoundSet* set = GetCurrentRoundSet())
        set->GetDisplayName(&out);
}

uint32_t CurrentSetTotalRings()
{
    CRoundSet* set = GetCurrentRoundSet();
    return set ? set->GetTotalRingCount() : 0;
}

PlayRound* ListedRound(uint32_t index)
{
    return GetRoundList().GetAtOrFirst(index);
}
} // namespace

void InstallRoundSetHooks()
{
    RoundSetHooks hooks;
    hooks.list = &RoundSetListOfRounds;
    hooks.hasAllRingsInCurrentSet = &HasAllRingsInCurrentRoundSet;
    hooks.currentSetRound = &CurrentSetRound;
    hooks.currentSetRoundCount = &CurrentSetRoundCount;
    hooks.currentSetDisplayName = &CurrentSetDisplayName;
    hooks.currentSetTotalRings = &CurrentSetTotalRings;
    hooks.listedRound = &ListedRound;
    hooks.isStandardSetSelected = &IsStandardRoundSetSelected;
    hooks.currentSetAwardsTrophy = &CurrentRoundSetAwardsTrophy;
    RoundSet_SetHooks(hooks);
}
