// Alt+letter from a real X server: the typed key reaches the keyboard
// state while Alt is down, and the screen window activates the window with
// that hot key. The test program starts itself again inside xvfb-run.
#include <gtest/gtest.h>

#include <vector>

#include "tests/images/KnownWidthFont.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "platform/Keys.h"
#include "platform/Spawn.h"
#include "platform/Window.h"
#include "shell/KeyboardState.h"
#include "shell/MessagePump.h"
#include "tests/support/XvfbRun.h"
#include "ui/CScreenWindow.h"
#include "ui/JWindowToolkit.h"
#include "ui/TestSeams.h"

namespace
{

TEST(XvfbHotKeyTest, AltLetterActivatesItsWindowInsideXvfb)
{
    Xvfb_ExpectInsideRunPasses("XvfbHotKeyInsideTest.*");
}

struct TypedKey
{
    int key;
    bool altDown;
};

std::vector<TypedKey> g_typed;

// Sees every typed key first and lets it go on to the ring.
bool RecordTypedKey(void*, int key)
{
    const KeyboardState& keys = GetKeyboardState();
    g_typed.push_back({key, keys.IsKeyDown(KeyCode::LeftAlt) || keys.IsKeyDown(KeyCode::RightAlt)});
    return false;
}

class HotKeyWindow : public CJWindow
{
public:
    HotKeyWindow(CJWindow* parent, const char* text) : CJWindow(parent, text) { SetTabStop(true); }
    bool ActivateByHotKey() override
    {
        ++activations;
        return true;
    }
    int activations = 0;
};

TEST(XvfbHotKeyInsideTest, AltOReachesTheRingAsOWithAltDownAndActivatesOptions)
{
    if (!Xvfb_IsInsideRun())
        GTEST_SKIP() << "runs inside Xvfb only";
    ASSERT_TRUE(Window_Create("Xvfb Hot Key", 800, 600));
    Window_Focus();
    Events_DiscardPending();
    PrepareFrameTests();
    KnownWidthFont font;
    JWindow_ResetToolkit();
    JWindow_GetToolkit().defaultFont = &font;
    GetKeyboardState().AddKeyHandler(&RecordTypedKey, nullptr);
    {
        CFrame screenFrame;
        screenFrame.Create(800, 600, 32);
        CScreenWindow screen(&screenFrame, nullptr);
        auto* other = new HotKeyWindow(&screen, "&Quit");
        screen.AddChild(other, WindowPlacement::kTopLeft, nullptr, -1000, -1000, 0);
        auto* options = new HotKeyWindow(&screen, "&Options");
        screen.AddChild(options, WindowPlacement::kBelowPrevious, nullptr, -1000, -1000, 0);

        SpawnedProcess key;
        ASSERT_TRUE(Spawn_Start("xdotool", {"key", "--clearmodifiers", "alt+o"}, nullptr, &key))
            << "xdotool is missing (scripts/setup.sh)";
        key.Wait();
        for (int round = 0; round < 500 && options->activations == 0; ++round)
        {
            ProcessSystemEvents();
            screen.Update(0.01f);
            Clock_Sleep(10);
        }
        // A few more rounds: a second character would show up now.
        for (int round = 0; round < 10; ++round)
        {
            ProcessSystemEvents();
            screen.Update(0.01f);
            Clock_Sleep(10);
        }
        EXPECT_EQ(options->activations, 1);
        EXPECT_EQ(other->activations, 0);
        EXPECT_EQ(screen.GetFirstChild(), options);
        ASSERT_EQ(g_typed.size(), 1u) << "exactly one typed key";
        EXPECT_EQ(g_typed[0].key, 'o');
        EXPECT_TRUE(g_typed[0].altDown);
    }
    JWindow_ResetToolkit();
    Window_Destroy();
}

} // namespace
