#pragma once
// Replaced by the round sets of the round-sets and progress issue ("Round
// sets and player progress: …"): the current round set as play asks for it
// (`GetCurrentRoundSet` with `CRoundSet::GetRound`, `GetRoundCount` and
// `GetDisplayName`; `IsStandardRoundSetSelected`,
// `CurrentRoundSetAwardsTrophy`). Tests and the play driver hand in the set.
#include <cstdint>
#include <vector>

#include "foundation/DString.h"

class CBrickLayout;

struct RoundSetStandIn
{
    std::vector<CBrickLayout*> rounds; // not owned
    DString displayName;
    bool standard = true;
    bool awardsTrophy = false;
};

// The set play uses from now on (null: none); the caller keeps it.
void SetCurrentRoundSetStandIn(const RoundSetStandIn* set);
// Null past the count or without a set.
CBrickLayout* CurrentRoundSet_GetRound(uint32_t index);
uint32_t CurrentRoundSet_CountRounds();
DString CurrentRoundSet_GetDisplayName();
bool IsStandardRoundSetSelected();
bool CurrentRoundSetAwardsTrophy();
