/*
 * Keeps one table of callbacks for the whole program and reads it afresh at every question, so a
 * hook installed or replaced later counts from the next call on.
 */
#include "game/play/RoundSetHooks.h"

#include "objects/CObject.h"
#include "objects/VirtualArrayOf.h"

RoundSetHooks& RoundSet_Hooks()
{
    static constinit RoundSetHooks hooks;
    return hooks;
}

VirtualArrayBase& RoundSetHooks_List()
{
    if (RoundSet_Hooks().list)
        return *RoundSet_Hooks().list();
    static VirtualArrayOf<CObject> none("");
    return none;
}

bool RoundSetHooks_HasAllRingsInCurrentSet()
{
    return RoundSet_Hooks().hasAllRingsInCurrentSet && RoundSet_Hooks().hasAllRingsInCurrentSet();
}
