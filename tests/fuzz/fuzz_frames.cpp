// libFuzzer harness of the frame-file reader (built with -DPELLORIN_FUZZ=ON and clang).
#include "tests/fuzz/FrameFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FrameFuzz_Run(data, size);
}
