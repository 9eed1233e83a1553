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
    return set && index < set->GetRoundCount() ? set->GetRound(index) : nullptr;
}

uint32_t CurrentSetRoundCount()
{
    CRoundSet* set = GetCurrentRoundSet();
    return set ? set->GetRoundCount() : 0;
}

void CurrentSetDisplayName(DString& out)
{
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
    RoundSet_Hooks().list = &RoundSetListOfRounds;
    RoundSet_Hooks().hasAllRingsInCurrentSet = &HasAllRingsInCurrentRoundSet;
    RoundSet_Hooks().currentSetRound = &CurrentSetRound;
    RoundSet_Hooks().currentSetRoundCount = &CurrentSetRoundCount;
    RoundSet_Hooks().currentSetDisplayName = &CurrentSetDisplayName;
    RoundSet_Hooks().currentSetTotalRings = &CurrentSetTotalRings;
    RoundSet_Hooks().listedRound = &ListedRound;
    RoundSet_Hooks().isStandardSetSelected = &IsStandardRoundSetSelected;
    RoundSet_Hooks().currentSetAwardsTrophy = &CurrentRoundSetAwardsTrophy;
}
