// Real-window checks of what the game does for windows outside it: a browser
// it opens is not hidden behind a full-screen game, and a data-error box
// stays over the game window.
#include "foundation/DataError.h"
#include "foundation/PlatformHelpers.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "platform/Spawn.h"
#include "platform/Window.h"
#include "tests/support/ChildAction.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XvfbRun.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

constexpr const char* kOwnerTitle = "Data Error Owner";
constexpr const char* kBoxTitle = "Data Error Check";

// Pumps the event queue until `done` or a bound that only keeps a broken run
// from hanging; false when the bound was reached.
bool PumpDesktopUntil(const std::function<bool()>& done, int rounds = 500)
{
    for (int round = 0; round < rounds; ++round)
    {
        PlatformEvent event;
        while (Events_Poll(event))
        {}
        if (done())
            return true;
        Clock_Sleep(10);
    }
    return false;
}

// Runs a shell line; its exit status.
int RunShell(const std::string& line, const std::vector<std::string>& args = {})
{
    std::vector<std::string> argv{"-c", line, "sh"};
    argv.insert(argv.end(), args.begin(), args.end());
    SpawnedProcess process;
    if (!Spawn_Start("sh", argv, nullptr, &process))
        return -1;
    int32_t status = -1;
    process.Wait(&status);
    return status;
}

bool HaveProgram(const char* name)
{
    return RunShell("command -v \"$1\" >/dev/null", {name}) == 0;
}

// Openbox for the length of a test: the window manager a desktop would run.
class DesktopWindowManager
{
public:
    DesktopWindowManager()
    {
        if (!Spawn_Start("openbox", {"--sm-disable"}, nullptr, &process_))
            return;
        running_ = PumpDesktopUntil(
            [] { return RunShell("xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'") == 0; });
    }
    ~DesktopWindowManager()
    {
        process_.Kill();
        process_.Wait();
    }
    bool Running() const { return running_; }

private:
    SpawnedProcess process_;
    bool running_ = false;
};

// The game window, full screen, with a data error reported over it; the box
// stays up until the test ends the process.
const ChildAction dataErrorOverGame("data-error-over-game", [](const std::vector<std::string>&) {
    if (!Window_Create(kOwnerTitle, 640, 480) || !Window_SetFullScreen(true))
        return 2;
    Window_Focus();
    PumpDesktopUntil([] { return false; }, 20);
    ShowDataError(kBoxTitle, "The item we are looking for is not in the list.");
    return 0;
});

TEST(XvfbDesktopTest, RealWindowChecksPassInsideXvfb)
{
    Xvfb_ExpectInsideRunPasses("XvfbDesktopInsideTest.*", true);
}

class XvfbDesktopInsideTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!Xvfb_IsInsideRun())
            GTEST_SKIP() << "runs inside Xvfb only";
        if (!HaveProgram("xprop") || !HaveProgram("xwininfo"))
            GTEST_SKIP() << "xprop or xwininfo is not installed";
    }
    void TearDown() override { Window_Destroy(); }
};

TEST_F(XvfbDesktopInsideTest, AFullScreenGameMakesWayForTheBrowserAWindowedOneStays)
{
    if (!HaveProgram("openbox"))
        GTEST_SKIP() << "openbox is not installed";
    ASSERT_TRUE(Window_Create("Desktop Check", 640, 480));
    DesktopWindowManager manager;
    ASSERT_TRUE(manager.Running());
    Window_Focus();
    RecordingOpener opener;

    // In a window: the browser opens over it, the game stays as it is.
    ASSERT_TRUE(ShellOpen("https://example.org/windowed"));
    EXPECT_EQ(opener.WaitForStarts(1).size(), 1u);
    EXPECT_FALSE(PumpDesktopUntil([] { return Window_IsMinimized(); }, 50)) << "a windowed game stays";

    // Full screen: the game gets out of the way, keeping its full screen.
    ASSERT_TRUE(Window_SetFullScreen(true));
    PumpDesktopUntil([] { return false; }, 20);
    ASSERT_FALSE(Window_IsMinimized());
    ASSERT_TRUE(ShellOpen("https://example.org/manual"));
    EXPECT_EQ(opener.WaitForStarts(2).size(), 2u);
    EXPECT_TRUE(PumpDesktopUntil([] { return Window_IsMinimized(); })) << "the browser would open behind the game";
    EXPECT_TRUE(Window_IsFullScreen());
}

TEST_F(XvfbDesktopInsideTest, ADataErrorBoxIsOwnedByTheGameWindow)
{
    TempFolder folder;
    SpawnedProcess game;
    ASSERT_TRUE(ChildAction::Start("data-error-over-game", {}, &game));
    // Once the box is up: the window it is transient for (a window manager
    // keeps such a box over that window), and the game window's id.
    const char* probe = "tree=$(xwininfo -root -tree);"
                        "box=$(printf '%s\\n' \"$tree\" | grep -F \"\\\"$1\\\"\" | awk '{print $1; exit}');"
                        "owner=$(printf '%s\\n' \"$tree\" | grep -F \"\\\"$2\\\"\" | awk '{print $1; exit}');"
                        "[ -n \"$box\" ] && [ -n \"$owner\" ] || exit 1;"
                        "xwininfo -id \"$box\" | grep -q IsViewable || exit 1;"
                        "xprop -id \"$box\" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*' > \"$3/for\";"
                        "printf '%s\\n' \"$owner\" > \"$3/owner\"";
    const bool shown = PumpDesktopUntil([&] {
        return !game.IsRunning() || RunShell(probe, {kBoxTitle, kOwnerTitle, folder.Path()}) == 0;
    });
    const bool running = game.IsRunning();
    game.Kill();
    game.Wait();
    ASSERT_TRUE(running) << "the game process ended before its box showed";
    ASSERT_TRUE(shown) << "no box on the screen";
    EXPECT_EQ(folder.ReadText("for"), folder.ReadText("owner")) << "the box belongs to no window";
}

} // namespace
