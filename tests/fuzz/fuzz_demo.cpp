// libFuzzer harness of demo playback (built with -DPELLORIN_FUZZ=ON and clang).
#include "DemoFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return DemoFuzz_Run(data, size);
}
