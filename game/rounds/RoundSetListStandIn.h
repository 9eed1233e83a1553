#pragma once
// Replaced by the round sets of the round-sets and progress issue ("Round
// sets and player progress: …"): the list "Round Sets" of the "PellorinUV"
// files lists names only and loads no set, which is all the statistics need
// (the item name of the selected set).
#include "objects/VirtualArrayOf.h"

VirtualArrayOfBase& GetRoundSetList();
// Lists a set by name (nothing on disk) unless it is listed already; its index.
uint32_t RoundSetList_AddName(const char* name);
