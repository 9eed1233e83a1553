// libFuzzer harness of the reads of the statistics, the round-set summaries and a player's round set (built with -DPELLORIN_FUZZ=ON and clang).
#include "tests/fuzz/StatsFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return StatsFuzz_Run(data, size);
}
