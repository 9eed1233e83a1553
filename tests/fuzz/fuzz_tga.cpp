// libFuzzer harness of the TGA reader (built with -DPELLORIN_FUZZ=ON and clang).
#include "tests/fuzz/TgaFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return TgaFuzz_Run(data, size);
}
