/*
 * Forwards each question about rounds and round sets to a function pointer in one shared table,
 * testing that pointer on every call so that an unfilled entry gives a fixed fallback instead of a
 * call through null.
 */
#include "game/stats/RoundSetHooks.h"

#include "objects/VirtualArrayOf.h"

namespace
{
// Constant-initialized, so no start-up constructor can run later and wipe hooks that another
// file's static initializer has already set.
constinit RoundSetHooks s_roundSetHooks;
} // namespace

void RoundSet_SetHooks(const RoundSetHooks& hooks)
{
    // Replaces the whole table: an entry left null in the argument also clears the hook installed
    // before it.
    s_roundSetHooks = hooks;
}

const RoundSetHooks& RoundSet_GetHooks()
{
    return s_roundSetHooks;
}

VirtualArrayBase& RoundSetHooks_List()
{
    // Only the pointer is tested; an installed hook must return a real list, since its result is
    // dereferenced at once.
    return s_roundSetHooks.list ? *s_roundSetHooks.list() : EmptyObjectList();
}

bool RoundSetHooks_HasAllRingsInCurrentSet()
{
    return s_roundSetHooks.hasAllRingsInCurrentSet && s_roundSetHooks.hasAllRingsInCurrentSet();
}

PlayRound* RoundSetHooks_CurrentSetRound(uint32_t index)
{
    return s_roundSetHooks.currentSetRound ? s_roundSetHooks.currentSetRound(index) : nullptr;
}

uint32_t RoundSetHooks_CurrentSetRoundCount()
{
    return s_roundSetHooks.currentSetRoundCount ? s_roundSetHooks.currentSetRoundCount() : 0;
}

void RoundSetHooks_CurrentSetDisplayName(DString& out)
{
    if (s_roundSetHooks.currentSetDisplayName)
        s_roundSetHooks.currentSetDisplayName(out);
}

uint32_t RoundSetHooks_CurrentSetTotalRings()
{
    return s_roundSetHooks.currentSetTotalRings ? s_roundSetHooks.currentSetTotalRings() : 0;
}

PlayRound* RoundSetHooks_ListedRound(uint32_t index)
{
    return s_roundSetHooks.listedRound ? s_roundSetHooks.listedRound(index) : nullptr;
}

bool RoundSetHooks_IsStandardSetSelected()
{
    // The negated test makes a missing hook answer true and skips the call.
    return !s_roundSetHooks.isStandardSetSelected || s_roundSetHooks.isStandardSetSelected();
}

bool RoundSetHooks_CurrentSetAwardsTrophy()
{
    return s_roundSetHooks.currentSetAwardsTrophy && s_roundSetHooks.currentSetAwardsTrophy();
}
