#pragma once
#include <cstdint>

// The entry points of game/rounds that only tests, tools and benchmarks use.
// Only tests/, tools/ and bench/ include this header (and the sources of
// game/rounds that define it); the game never calls these.

// ---- game/rounds/CRoundSet.h ------------------------------------------------------
// Forgets whether "Plain Text Roundsets.txt" was in the working folder, so
// the next save of a player's set looks again (the game asks once a run).
void RoundSet_ForgetPlainTextAnswer();

// ---- game/rounds/CRoundSetInfoCache.h ---------------------------------------------
// How many summaries GetInfoForRoundSet has looked up in this run: a list
// of n sets looks each up once, not once per comparison of its sort.
uint64_t RoundSetInfoCache_GetLookupCount();
