// Real-window checks: the test program starts itself again inside xvfb-run,
// where the checks below talk to a real X server and to other X programs.
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Events.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"
#include "platform/Spawn.h"
#include "platform/SystemClipboard.h"
#include "platform/Window.h"
#include "tests/support/ChildAction.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XvfbRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <random>
#include <sstream>
#include <string>

namespace
{

// Pumps the event queue until `done` (each event is offered to it) or until a
// bound that only keeps a broken run from hanging.
bool PumpUntil(const std::function<bool(const PlatformEvent*)>& done)
{
    for (int round = 0; round < 1000; ++round)
    {
        PlatformEvent event;
        while (Events_Poll(event))
            if (done(&event))
                return true;
        if (done(nullptr))
            return true;
        Clock_Sleep(10);
    }
    return false;
}

// Runs a program while the queue is pumped, so that we can answer it when
// it asks us for the clipboard. Its exit status, or -1.
int RunWhilePumping(const char* program, const std::vector<std::string>& args)
{
    SpawnedProcess process;
    if (!Spawn_Start(program, args, nullptr, &process))
        return -1;
    PumpUntil([&](const PlatformEvent*) { return !process.IsRunning(); });
    int32_t status = -1;
    if (process.IsRunning())
        process.Kill();
    process.Wait(&status);
    return status;
}

// Puts text on the X clipboard through xclip, which stays as its owner.
int XclipPut(const std::string& utf8)
{
    return RunWhilePumping("sh", {"-c", "printf %s \"$1\" | xclip -selection clipboard -i", "sh", utf8});
}

constexpr const char* kWideBoxTitle = "Wide Report Check";

// Shows a box whose text, on one line, would be several screens wide; the
// box stays up until the test ends the process.
const ChildAction showWideBox("show-wide-message-box", [](const std::vector<std::string>&) {
    std::string text = "The item we are looking for is \"Splash\" which should be in the list.\n\n";
    for (int i = 0; i < 12; ++i)
        text += "You should be able to get these other files by doing a get.  ";
    text += std::string(200, 'W');
    MessageBox_Show(kWideBoxTitle, text.c_str());
    return 0;
});

constexpr const char* kTallBoxTitle = "Tall Report Check";

// The shape of the longest report the game shows: the not-found report,
// its list of ten items with long paths and both explanations, for an item
// referred to from a deep path. Wrapped at the box's width it is far taller
// than the screen.
const ChildAction showTallBox("show-tall-message-box", [](const std::vector<std::string>&) {
    const std::string sought = "Brick Style Sheets/Play/A Rather Long Folder Name/No Such Sheet Anywhere";
    const std::string referrer = "Resources/Round Sets/Somebody's Rounds/Standard 02.Pellorin (Style Sheet)";
    std::string text = "The game is looking for some data or a file but can not find it.  The item we are looking "
                       "for is \"" +
                       sought +
                       "\" which should be in the \"BrickStyleSheet\" list located in the "
                       "\"Resources/Brick Style Sheets\" folder\r\n\r\nThat list does contain the following items "
                       "but \"" +
                       sought + "\" is missing:";
    for (int i = 0; i < 10; ++i)
        text += "\r\n " + std::to_string(i) + ") Play/Some Folder/Another Folder/Sheet Number " + std::to_string(i);
    text += "\r\n ...\r\n\r\nThe item was referenced by \"" + referrer + "\"\r\n\r\nThis could mean:";
    for (int i = 0; i < 3; ++i)
        text += "\r\n\r\n   A) You recently got a new file, some art or a new program EXE, possibly \"" + referrer +
                "\", and the new file requires some other new file, \"" + sought +
                "\", to make them work.  You should be able to get these other files by doing a get.";
    MessageBox_Show(kTallBoxTitle, text.c_str());
    return 0;
});

TEST(XvfbTest, RealWindowChecksPassInsideXvfb)
{
    Xvfb_ExpectInsideRunPasses("XvfbInsideTest.*", true);
}

class XvfbInsideTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!Xvfb_IsInsideRun())
            GTEST_SKIP() << "runs inside Xvfb only";
        ASSERT_TRUE(Window_Create("Xvfb Check", 800, 600));
        Window_Focus();
        Events_DiscardPending();
    }
    void TearDown() override { Window_Destroy(); }
};

TEST_F(XvfbInsideTest, TextCrossesTheClipboardBothWays)
{
    if (RunWhilePumping("sh", {"-c", "command -v xclip >/dev/null"}) != 0)
        GTEST_SKIP() << "xclip is not installed";
    ASSERT_TRUE(SystemClipboard_Put("Text", "Caf\xE9 from us", 13));
    TempFolder dir;
    ASSERT_EQ(RunWhilePumping("sh", {"-c", "xclip -selection clipboard -o > \"$1\"", "sh", dir.File("out")}), 0);
    EXPECT_EQ(dir.ReadText("out"), "Caf\xC3\xA9 from us");

    // xclip takes the clipboard in the background, a moment after it starts.
    ASSERT_EQ(XclipPut("from xclip \xC3\xA9 \xE2\x82\xAC"), 0);
    const std::string expected("from xclip \xE9 ?\0", 15);
    std::vector<uint8_t> block;
    PumpUntil([&](const PlatformEvent*) {
        return SystemClipboard_Get("Text", block) && std::string(block.begin(), block.end()) == expected;
    });
    EXPECT_EQ(std::string(block.begin(), block.end()), expected);

    // Another program taking the clipboard drops our own formats.
    ASSERT_TRUE(SystemClipboard_Put("CJObjectData", "data", 4));
    ASSERT_TRUE(SystemClipboard_Get("CJObjectData", block));
    ASSERT_EQ(XclipPut("taken"), 0);
    EXPECT_TRUE(PumpUntil([&](const PlatformEvent*) { return !SystemClipboard_Get("CJObjectData", block); }));
}

TEST_F(XvfbInsideTest, AltF4ClosesTheWindow)
{
    SpawnedProcess key;
    if (!Spawn_Start("xdotool", {"key", "--clearmodifiers", "alt+F4"}, nullptr, &key))
        GTEST_SKIP() << "xdotool is not installed";
    key.Wait();
    EXPECT_TRUE(PumpUntil([](const PlatformEvent* event) { return event && event->type == PlatformEventType::Close; }));
}

TEST_F(XvfbInsideTest, FullScreenCoversTheScreenAndShowsTheFrame)
{
    ASSERT_TRUE(Display_Open(800, 600, 16, true));
    int width = 0, height = 0;
    EXPECT_TRUE(PumpUntil([&](const PlatformEvent*) {
        Window_GetClientSize(width, height);
        return width == 800 && height == 600;
    })) << width
        << " x " << height;
    const DisplayBuffer buffer = Display_GetBuffer();
    for (int i = 0; i < buffer.width * buffer.height; ++i)
        reinterpret_cast<uint16_t*>(buffer.pixels)[i] = 0xF800; // red
    ASSERT_TRUE(Display_Present());
    std::vector<uint32_t> screen;
    ASSERT_TRUE(Display_ReadScreen(screen, width, height));
    ASSERT_EQ(width, 800);
    ASSERT_EQ(height, 600);
    EXPECT_EQ(screen[0] & 0xF8F8F8, 0xF80000u);
    EXPECT_EQ(screen[800 * 600 - 1] & 0xF8F8F8, 0xF80000u);
}

// Without a window manager (this server runs none) nobody would carry out
// SDL's full-screen request: the window covers the screen itself, at once,
// and leaving full screen gives back its size.
TEST_F(XvfbInsideTest, FullScreenWithoutAWindowManagerCoversTheScreenAndLeavesBack)
{
    int width = 0, height = 0;
    Window_SetClientSize(640, 480);
    ASSERT_TRUE(PumpUntil([&](const PlatformEvent*) {
        Window_GetClientSize(width, height);
        return width == 640 && height == 480;
    }));
    ASSERT_TRUE(Window_SetFullScreen(true));
    EXPECT_TRUE(Window_IsFullScreen());
    Window_GetClientSize(width, height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    TempFolder dir;
    ASSERT_EQ(RunWhilePumping("sh", {"-c", "xwininfo -name 'Xvfb Check' | tr -s ' ' > \"$1\"", "sh", dir.File("w")}),
              0);
    const std::string geometry = dir.ReadText("w");
    EXPECT_NE(geometry.find("Absolute upper-left X: 0"), std::string::npos) << geometry;
    EXPECT_NE(geometry.find("Absolute upper-left Y: 0"), std::string::npos) << geometry;
    EXPECT_NE(geometry.find("Width: 800"), std::string::npos) << geometry;
    EXPECT_NE(geometry.find("Height: 600"), std::string::npos) << geometry;

    ASSERT_TRUE(Window_SetFullScreen(false));
    EXPECT_FALSE(Window_IsFullScreen());
    Window_GetClientSize(width, height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
}

// The window surface scaled by our scaler shows what the renderer shows
// (OpenGL here, software or not), full screen scaled by 1.25 and windowed.
TEST_F(XvfbInsideTest, BothPresentPathsShowTheSamePixels)
{
    for (bool fullScreen : {true, false})
    {
        for (int depth : {16, 32})
        {
            SCOPED_TRACE(testing::Message() << "full screen " << fullScreen << ", " << depth << " bits");
            std::vector<uint32_t> screens[2];
            int sizes[2][2] = {};
            for (int i = 0; i < 2; ++i)
            {
                Display_SetPath(i == 0 ? DisplayPath::Renderer : DisplayPath::Surface);
                ASSERT_TRUE(Display_Open(640, 480, depth, fullScreen));
                const int wanted = fullScreen ? 800 : 640;
                PumpUntil([&](const PlatformEvent*) {
                    Window_GetClientSize(sizes[i][0], sizes[i][1]);
                    return sizes[i][0] == wanted;
                });
                const DisplayBuffer buffer = Display_GetBuffer();
                std::mt19937 random(5);
                std::generate_n(buffer.pixels, buffer.pitch * buffer.height, [&] { return uint8_t(random()); });
                ASSERT_TRUE(Display_Present());
                ASSERT_TRUE(Display_ReadScreen(screens[i], sizes[i][0], sizes[i][1]));
            }
            Display_SetPath(DisplayPath::Automatic);
            EXPECT_EQ(sizes[0][0], sizes[1][0]);
            EXPECT_EQ(sizes[0][1], sizes[1][1]);
            EXPECT_TRUE(screens[0] == screens[1]);
        }
    }
    Display_Close();
}

struct BoxPlace
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Where the box titled `title` lies once it is mapped, while `box` (the
// process that shows it) runs; width 0 when it never showed.
BoxPlace WaitForBox(SpawnedProcess& box, const char* title)
{
    TempFolder folder;
    const char* probe = "xwininfo -name \"$1\" 2>/dev/null | awk '/Map State: IsViewable/{v=1}"
                        " /Absolute upper-left X:/{x=$NF} /Absolute upper-left Y:/{y=$NF}"
                        " /Width:/{w=$NF} /Height:/{h=$NF} END{if (v) print x, y, w, h}' > \"$2\"";
    BoxPlace place;
    PumpUntil([&](const PlatformEvent*) {
        if (!box.IsRunning())
            return true;
        SpawnedProcess query;
        if (!Spawn_Start("sh", {"-c", probe, "sh", title, folder.File("place")}, nullptr, &query))
            return true;
        query.Wait();
        place = BoxPlace{};
        std::istringstream(folder.ReadText("place")) >> place.x >> place.y >> place.width >> place.height;
        return place.width > 0;
    });
    return place;
}

// Shows a box in a child process and reads where it lies once it is mapped.
BoxPlace PlaceOfBox(const char* action, const char* title)
{
    SpawnedProcess box;
    EXPECT_TRUE(ChildAction::Start(action, {}, &box));
    const BoxPlace place = WaitForBox(box, title);
    const bool shown = box.IsRunning();
    box.Kill();
    box.Wait();
    EXPECT_TRUE(shown) << "the box process ended";
    EXPECT_GT(place.width, 0) << "no box on the screen (xwininfo missing?)";
    return place;
}

TEST_F(XvfbInsideTest, MessageBoxFitsTheScreen)
{
    // The screen is 800 x 600: a box keeps a margin from its sides, and lies
    // wholly on the screen, so that its OK button can be reached.
    const BoxPlace wide = PlaceOfBox("show-wide-message-box", kWideBoxTitle);
    EXPECT_LE(wide.width, 800 - 32);
    const BoxPlace tall = PlaceOfBox("show-tall-message-box", kTallBoxTitle);
    EXPECT_LE(tall.width, 800 - 32);
    EXPECT_GE(tall.y, 0);
    EXPECT_LE(tall.y + tall.height, 600);
    EXPECT_GE(tall.x, 0);
    EXPECT_LE(tall.x + tall.width, 800);
}

constexpr const char* kWaitingBoxTitle = "Waiting Box Check";

// A window and a box over it, as a report shows during a game; once the box
// is gone the window's queue is pumped for the quit a SIGTERM asks for.
// Exit status 0 when the quit came, 2 when it did not.
const ChildAction showBoxOverWindow("show-box-over-window", [](const std::vector<std::string>&) {
    if (!Window_Create("Box Owner", 320, 200))
        return 3;
    MessageBox_Show(kWaitingBoxTitle, "Nobody answers this box.");
    MessageBox_Show(kWaitingBoxTitle, "A box after the quit was asked for does not wait either.");
    const bool quit =
        PumpUntil([](const PlatformEvent* event) { return event && event->type == PlatformEventType::Close; });
    Window_Destroy();
    return quit ? 0 : 2;
});

bool BoxIsOnScreen(const char* title)
{
    SpawnedProcess query;
    int32_t status = -1;
    return Spawn_Start("sh", {"-c", "xwininfo -name \"$1\" >/dev/null 2>&1", "sh", title}, nullptr, &query) &&
           query.Wait(&status) && status == 0;
}

TEST_F(XvfbInsideTest, TerminationWithABoxUpEndsTheGameAtOnce)
{
    SpawnedProcess game;
    ASSERT_TRUE(ChildAction::Start("show-box-over-window", {}, &game));
    ASSERT_GT(WaitForBox(game, kWaitingBoxTitle).width, 0) << "no box on the screen (xwininfo missing?)";
    ASSERT_EQ(kill(game.GetId(), SIGTERM), 0);
    int32_t status = -1;
    const bool ended = game.WaitFor(5000, &status);
    if (!ended)
    {
        game.Kill();
        game.Wait();
    }
    EXPECT_TRUE(ended) << "the box held the signal until it was answered";
    EXPECT_EQ(status, 0) << "the quit the signal asks for did not reach the window's queue";
    EXPECT_FALSE(BoxIsOnScreen(kWaitingBoxTitle));
}

TEST_F(XvfbInsideTest, AKilledGameTakesItsBoxAlong)
{
    SpawnedProcess game;
    ASSERT_TRUE(ChildAction::Start("show-box-over-window", {}, &game));
    ASSERT_GT(WaitForBox(game, kWaitingBoxTitle).width, 0) << "no box on the screen (xwininfo missing?)";
    game.Kill();
    game.Wait();
    // The box's own process gets its end from the system, not from us.
    bool gone = false;
    for (int i = 0; i < 200 && !gone; ++i)
    {
        gone = !BoxIsOnScreen(kWaitingBoxTitle);
        if (!gone)
            Clock_Sleep(25);
    }
    EXPECT_TRUE(gone) << "the box stayed on the screen after its game was killed";
}

} // namespace
