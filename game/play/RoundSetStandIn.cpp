/*
 * Answers play's questions about the current round set from one borrowed pointer, so the set must
 * stay alive until another one or null replaces it.
 */
#include "game/play/RoundSetStandIn.h"

namespace
{
const RoundSetStandIn* g_set = nullptr;
} // namespace

void SetCurrentRoundSetStandIn(const RoundSetStandIn* set)
{
    g_set = set;
}

CBrickLayout* CurrentRoundSet_GetRound(uint32_t index)
{
    return g_set && index < g_set->rounds.size() ? g_set->rounds[index] : nullptr;
}

uint32_t CurrentRoundSet_CountRounds()
{
    return g_set ? uint32_t(g_set->rounds.size()) : 0;
}

DString CurrentRoundSet_GetDisplayName()
{
    return g_set ? g_set->displayName : DString();
}

bool IsStandardRoundSetSelected()
{
    // Having no set counts as standard, while the trophy question below then answers false.
    return !g_set || g_set->standard;
}

bool CurrentRoundSetAwardsTrophy()
{
    return g_set && g_set->awardsTrophy;
}
