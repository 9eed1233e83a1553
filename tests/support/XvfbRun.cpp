#include "tests/support/XvfbRun.h"

#include <random>
#include <string>

#include <gtest/gtest.h>

#include "images/CFrame.h"
#include "platform/Display.h"
#include "platform/ScopedEnvironment.h"
#include "platform/Process.h"
#include "platform/Spawn.h"
#include "tests/support/FrameHash.h"

namespace
{

constexpr const char* kInsideVariable = "PELLORIN_XVFB_INSIDE";

} // namespace

bool Xvfb_IsInsideRun()
{
    std::string inside;
    return Process_GetEnvironmentVariable(kInsideVariable, inside) && inside == "1";
}

bool Xvfb_RunSelf(const char* filter, int32_t* status)
{
    std::string self;
    if (!Process_GetExecutablePath(self))
        return false;
    SpawnedProcess child;
    bool started = false;
    {
        ScopedEnvironment environment;
        environment.Set(kInsideVariable, "1");
        environment.Set("PELLORIN_HEADLESS", "0");
        environment.Set("SDL_VIDEODRIVER", nullptr);
        // On a real X server the X and D-Bus client libraries keep blocks to
        // the end that a sanitizer build's leak check reports without a
        // usable stack; our own code is leak-checked by the headless tests.
        std::string asanOptions;
        Process_GetEnvironmentVariable("ASAN_OPTIONS", asanOptions);
        environment.Set("ASAN_OPTIONS",
                        (asanOptions.empty() ? "" : asanOptions + ":").append("detect_leaks=0").c_str());
        // Parallel runs on one machine start their search for a free display
        // apart, since two servers starting on one number fail each other.
        // No reset when the last client leaves: see real_window.sh.
        const std::string firstDisplay = std::to_string(100 + std::random_device{}() % 20000);
        started = Spawn_Start("xvfb-run",
                              {"-a", "-n", firstDisplay, "-s", "-screen 0 800x600x24 -noreset", self,
                               std::string("--gtest_filter=") + filter},
                              nullptr, &child);
    }
    if (!started)
        return false;
    *status = -1;
    child.Wait(status);
    return true;
}

void Xvfb_ExpectInsideRunPasses(const char* filter, bool optional)
{
    if (Xvfb_IsInsideRun())
        GTEST_SKIP() << "this is the run inside";
    int32_t status = -1;
    if (!Xvfb_RunSelf(filter, &status))
    {
        if (optional)
            GTEST_SKIP() << "xvfb-run is not installed";
        FAIL() << "xvfb-run is missing (scripts/setup.sh)";
    }
    EXPECT_EQ(status, 0) << "the checks inside Xvfb failed; their report is above";
}

std::vector<uint32_t> Xvfb_ReadScreen(const char* scene)
{
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    EXPECT_TRUE(Display_ReadScreen(pixels, width, height));
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    pixels.resize(800 * 600);
    CFrame frame;
    frame.Create(800, 600, 32);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            reinterpret_cast<uint32_t*>(frame.GetBits())[frame.GetPlane0RowOffsets()[y] + uint32_t(x)] =
                0xFF000000u | pixels[size_t(y) * 800 + size_t(x)];
    DumpSceneIfAsked(frame, scene);
    return pixels;
}
