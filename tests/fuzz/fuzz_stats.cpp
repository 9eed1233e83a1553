// libFuzzer harness of the reads of the statistics, the round-set summaries and a player's round set (built with
// -DPELLORIN_FUZZ=ON and clang).
#include "tests/fuzz/StatsFuzzEntry.h"
#include "game/app/EngineHooks.h"

// The statistics find the round sets' list through their hooks.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallEngineHooks();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return StatsFuzz_Run(data, size);
}
