#include "game/stats/RoundSetHooks.h"

#include "objects/VirtualArrayOf.h"

RoundSetHooks& RoundSet_Hooks()
{
    static constinit RoundSetHooks hooks;
    return hooks;
}

VirtualArrayBase& RoundSetHooks_List()
{
    return RoundSet_Hooks().list ? *RoundSet_Hooks().list() : EmptyObjectList();
}

bool RoundSetHooks_HasAllRingsInCurrentSet()
{
    return RoundSet_Hooks().hasAllRingsInCurrentSet && RoundSet_Hooks().hasAllRingsInCurrentSet();
}

PlayRound* RoundSetHooks_CurrentSetRound(uint32_t index)
{
    return RoundSet_Hooks().currentSetRound ? RoundSet_Hooks().currentSetRound(index) : nullptr;
}

uint32_t RoundSetHooks_CurrentSetRoundCount()
{
    return RoundSet_Hooks().currentSetRoundCount ? RoundSet_Hooks().currentSetRoundCount() : 0;
}

void RoundSetHooks_CurrentSetDisplayName(DString& out)
{
    if (RoundSet_Hooks().currentSetDisplayName)
        RoundSet_Hooks().currentSetDisplayName(out);
}

uint32_t RoundSetHooks_CurrentSetTotalRings()
{
    return RoundSet_Hooks().currentSetTotalRings ? RoundSet_Hooks().currentSetTotalRings() : 0;
}

PlayRound* RoundSetHooks_ListedRound(uint32_t index)
{
    return RoundSet_Hooks().listedRound ? RoundSet_Hooks().listedRound(index) : nullptr;
}

bool RoundSetHooks_IsStandardSetSelected()
{
    return !RoundSet_Hooks().isStandardSetSelected || RoundSet_Hooks().isStandardSetSelected();
}

bool RoundSetHooks_CurrentSetAwardsTrophy()
{
    return RoundSet_Hooks().currentSetAwardsTrophy && RoundSet_Hooks().currentSetAwardsTrophy();
}
