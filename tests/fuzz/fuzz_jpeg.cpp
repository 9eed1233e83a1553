// libFuzzer harness of the JPEG reader (built with -DPELLORIN_FUZZ=ON and clang).
#include "tests/fuzz/JpegFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return JpegFuzz_Run(data, size);
}
