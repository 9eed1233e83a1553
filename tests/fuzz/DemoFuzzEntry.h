#pragma once
// The demo player's fuzz entry: one game, started once as the play driver
// starts it (the main menu, on the generated data), plays each input as the
// "@" key plays "Demo.Demo": the bytes become the player's "Demo.Demo",
// the key goes to the game, and the game updates until the recorder is idle
// or kMaxFrames have passed. Reports are captured, never ending the process.
// Shared by the libFuzzer harness and the corpus replay under CTest.
#include <cstddef>
#include <cstdint>

constexpr uint32_t kDemoFuzzMaxFrames = 10000;

struct DemoFuzzOutcome
{
    bool started = false;  // the world exists (it did not start: nothing played)
    bool exited = false;   // something asked the process to end
    size_t reports = 0;    // message boxes shown
    uint32_t updates = 0;  // updates run after the key
    bool idle = false;     // the recorder idle within the frame limit
    bool mainMenu = false; // the game back in its main menu afterwards
};

// The world, made now when it does not exist yet; false when it cannot start.
bool DemoFuzz_OpenWorld();
// The game ended and its work folder removed.
void DemoFuzz_CloseWorld();

// Plays one input (opening the world when needed).
DemoFuzzOutcome DemoFuzz_Play(const uint8_t* data, size_t size);

// The harness's form: aborts on what must never happen (the world not
// starting, an end of the process asked, more than one report).
int DemoFuzz_Run(const uint8_t* data, size_t size);
