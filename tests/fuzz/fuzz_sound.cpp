// libFuzzer harness of the sound readers (built with -DPELLORIN_FUZZ=ON and clang).
#include "tests/fuzz/SoundFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return SoundFuzz_Run(data, size);
}
