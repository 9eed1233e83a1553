// libFuzzer harness of demo playback (built with -DPELLORIN_FUZZ=ON and clang).
#include "tests/fuzz/DemoFuzzEntry.h"
#include "game/app/EngineHooks.h"

// Demo playback runs the whole game, which reaches the toolkit, the sound
// layer and the editors through their hooks.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallEngineHooks();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return DemoFuzz_Run(data, size);
}
