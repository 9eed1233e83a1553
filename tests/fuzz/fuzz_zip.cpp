// libFuzzer harness of the zip reader (built with -DPELLORIN_FUZZ=ON and clang).
#include "tests/fuzz/ZipFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return ZipFuzz_Run(data, size);
}
