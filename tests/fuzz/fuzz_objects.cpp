// libFuzzer harness of the object-file readers (built with -DPELLORIN_FUZZ=ON and clang).
#include "tests/fuzz/ObjectFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return ObjectFuzz_Run(data, size);
}
