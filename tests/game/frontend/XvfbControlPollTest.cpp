// The three players' default control sets polled once per pumped update in a real
// window: a tap, a held keypad key and a held mouse button each fire their
// action exactly once, and so does a click whose press and release both come
// within one update. The test program starts itself again inside xvfb-run.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "foundation/SettingsFile.h"
#include "game/controls/CControlSet.h"
#include "game/controls/DefaultControls.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "platform/Spawn.h"
#include "platform/Window.h"
#include "shell/KeyboardState.h"
#include "shell/MessagePump.h"
#include "shell/MouseState.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XvfbRun.h"
#include "ui/JWindowToolkit.h"

namespace
{

TEST(XvfbControlPollTest, DefaultBindingsFireOncePerPressInsideXvfb)
{
    Xvfb_ExpectInsideRunPasses("XvfbControlPollInsideTest.*");
}

constexpr uint32_t kShoot = kActionShoot, kTimeout = kActionTimeout;

class XvfbControlPollInsideTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!Xvfb_IsInsideRun())
            GTEST_SKIP() << "runs inside Xvfb only";
        SettingsFile::SetFileAndSection(folder_.File("Config.INI").c_str(), "Options");
        ASSERT_TRUE(Window_Create("Xvfb Controls", 800, 600));
        Window_Focus();
        Events_DiscardPending();
        GetKeyboardState().ClearAll(true);
        for (uint32_t player = 0; player < sets_.size(); ++player)
        {
            sets_[player].reset(SetDefaultControlBindings(player));
        }
        ASSERT_TRUE(Xdotool({"mousemove", "400", "300"}));
        Pump(20);
        TakeFired();
    }
    void TearDown() override
    {
        if (!Xvfb_IsInsideRun())
            return;
        SetJWindowInputBindings(nullptr, 0, -1);
        for (auto& set : sets_)
            set.reset();
        Window_Destroy();
        SettingsFile::SetFileAndSection(".\\Config.INI", "Options");
    }

    bool Xdotool(const std::vector<std::string>& arguments)
    {
        SpawnedProcess tool;
        if (!Spawn_Start("xdotool", arguments, nullptr, &tool))
            return false;
        int32_t status = -1;
        return tool.Wait(&status) && status == 0;
    }
    // One update: pump the messages, then poll every set and count what fired.
    void Pump(int updates)
    {
        for (int i = 0; i < updates; ++i)
        {
            ProcessSystemEvents();
            for (uint32_t player = 0; player < sets_.size(); ++player)
            {
                sets_[player]->Poll(false);
                for (uint32_t action : {kShoot, kTimeout})
                    fired_[player][action] += sets_[player]->IsPressed(action) ? 1 : 0;
            }
            Clock_Sleep(10);
        }
    }
    // Starts xdotool and keeps pumping until it has finished, then a little more.
    void RunWhilePumping(const std::vector<std::string>& arguments)
    {
        SpawnedProcess tool;
        ASSERT_TRUE(Spawn_Start("xdotool", arguments, nullptr, &tool)) << "xdotool is missing (scripts/setup.sh)";
        for (int i = 0; i < 500 && tool.IsRunning(); ++i)
            Pump(1);
        int32_t status = -1;
        ASSERT_TRUE(tool.Wait(&status));
        ASSERT_EQ(status, 0);
        Pump(30);
    }
    std::array<std::array<int, 2>, 3> TakeFired()
    {
        auto fired = fired_;
        fired_ = {};
        return fired;
    }

    TempFolder folder_;
    std::array<std::unique_ptr<CControlSet>, 3> sets_;
    std::array<std::array<int, 2>, 3> fired_{};
};

TEST_F(XvfbControlPollInsideTest, EachPressFiresItsActionOnExactlyOnePoll)
{
    using Fired = std::array<std::array<int, 2>, 3>;
    RunWhilePumping({"key", "space"});
    EXPECT_EQ(TakeFired(), (Fired{{{1, 0}, {0, 0}, {0, 0}}})) << "Space";
    RunWhilePumping({"keydown", "KP_5", "sleep", "0.2", "keyup", "KP_5"});
    EXPECT_EQ(TakeFired(), (Fired{{{0, 0}, {1, 0}, {0, 0}}})) << "keypad 5 held";
    RunWhilePumping({"mousedown", "3", "sleep", "0.2", "mouseup", "3"});
    EXPECT_EQ(TakeFired(), (Fired{{{0, 1}, {0, 0}, {0, 0}}})) << "right button held";
}

TEST_F(XvfbControlPollInsideTest, AClickWithinOneUpdateFiresShootOnce)
{
    using Fired = std::array<std::array<int, 2>, 3>;
    // Nothing is pumped while xdotool presses and releases the button: both
    // reach the window before the next update.
    ASSERT_TRUE(Xdotool({"click", "1"})) << "xdotool is missing (scripts/setup.sh)";
    Clock_Sleep(200);
    Pump(1);
    EXPECT_EQ(GetMouseState().GetButtons(), 0u) << "the release came in the same update";
    EXPECT_EQ(TakeFired(), (Fired{{{1, 0}, {0, 0}, {0, 0}}})) << "the click's update";
    Pump(30);
    EXPECT_EQ(TakeFired(), (Fired{{{0, 0}, {0, 0}, {0, 0}}})) << "once only";
}

} // namespace
