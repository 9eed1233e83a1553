/*
 * Runs splash pictures, waiting fades and loading lines on a 64 x 48 window under a fake clock.
 * Waiting code moves this clock on through its own sleeps, so a wait of three seconds costs no
 * real time, and input can be placed inside the wait by counting sleeps. The tests compare ticks
 * around a call to judge the waiting, and read the display buffer to judge the picture.
 */
#include "tests/shell/ShellTestFixture.h"

#include <cstring>
#include <filesystem>
#include <vector>

#include "blit/BlitTypeRegistration.h"
#include "foundation/Color.h"
#include "images/PixelFormat.h"
#include "objects/DebugSwitch.h"
#include "platform/Keys.h"
#include "shell/LoadingScreen.h"
#include "shell/ScreenFrame.h"
#include "shell/SplashPresenter.h"
#include "shell/TestSeams.h"

namespace
{

// A fake clock whose sleeps move on by 20 ms, and which can press a key
// after a number of sleeps, as if the player hit it during a wait.
class WaitClock : public FakeClock
{
public:
    WaitClock() : FakeClock(1000) {} // tick 0 would read as "no start time"
    // The requested time is ignored: one sleep is 20 ms, so input planned for the fifth sleep
    // comes after 100 ms.
    void Sleep(uint32_t) override
    {
        FakeClock::Sleep(20);
        // The counter is already 0 when the input runs, so the input may itself plan the next one
        // through InputAfter without having it overwritten.
        if (sleepsBeforeInput_ > 0 && --sleepsBeforeInput_ == 0)
            input_();
    }
    // Runs `input` at the given sleep from now.
    void InputAfter(int sleeps, void (*input)())
    {
        // There is room for one planned input; a second call replaces the first.
        sleepsBeforeInput_ = sleeps;
        input_ = input;
    }

private:
    int sleepsBeforeInput_ = 0;
    void (*input_)() = nullptr;
};

// Planned inputs are plain function pointers, so their lambdas cannot capture the fixture. They
// reach its clock through this pointer, which is good only while a SplashTest runs.
WaitClock* waitClockForInput = nullptr;

class SplashTest : public ShellInputTest
{
protected:
    void SetUp() override
    {
        ShellInputTest::SetUp();
        waitClockForInput = &waitClock_;
        Shell_SetActive(true);
        BuildPixelTables();
        RegisterBlitTypes();
        CScreenFrame& screen = GetScreenFrame();
        // As a window the screen gets 32 bits although 16 are asked for, and SplashPixel relies on
        // these 4 bytes per pixel.
        screen.SetFullScreenFlag(false);
        int width = 64, height = 48, depth = 16;
        ASSERT_TRUE(screen.SetDisplayMode(&width, &height, &depth, 16));
        picture_.Create(16, 8, 32);
        std::fill_n(reinterpret_cast<uint32_t*>(picture_.GetBits()), 16 * 8, 0xFF00FF00u);
    }
    void TearDown() override
    {
        // The display is released while its window still exists; the base class destroys the
        // window.
        ReleaseDisplay();
        GetScreenFrame().SetFullScreenFlag(true);
        ShellInputTest::TearDown();
    }
    uint32_t Now() { return Clock_GetTickCount(); }

    // Declared before the source that points to it, so it outlives that source. Both are built
    // after the base class's members, which puts this clock in place of the base's.
    WaitClock waitClock_;
    ScopedClockSource waitSource_{&waitClock_};
    CFrame picture_;
};

uint32_t SplashPixel(int x, int y)
{
    const DisplayBuffer buffer = Display_GetBuffer();
    uint32_t pixel;
    std::memcpy(&pixel, buffer.pixels + y * buffer.pitch + x * 4, 4);
    return pixel & 0xFFFFFF;
}

TEST_F(SplashTest, TheFirstShowDoesNotWaitAndTheSecondWaitsOutTheFirst)
{
    CSplashPresenter splash;
    const uint32_t start = Now();
    splash.Show(&picture_);
    EXPECT_EQ(splash.GetStartTime(), start);
    EXPECT_LT(Now() - start, 1000u) << "only the half-second fade-in";
    EXPECT_EQ(GetScreenFrame().GetFadeLevel(), 1.0f);
    // Centred: (64 - 16) / 2, (48 - 8) / 2.
    EXPECT_EQ(SplashPixel(24, 20), 0x00FF00u);
    EXPECT_EQ(SplashPixel(23, 20), 0u);

    // The second Show first waits until the picture before it has had its 3 s, counted from that
    // picture's start time.
    splash.Show(&picture_);
    EXPECT_GE(Now() - start, 3000u) << "the first picture's display time";
    splash.Release();
    EXPECT_EQ(splash.GetPicture(), nullptr);
}

// The loading screen's fade-in runs while the caller loads: the call returns
// with the first step on the screen, steps follow the time passed, and the
// rest is waited for; the picture ends up as Show leaves it.
TEST_F(SplashTest, AFadeInWithoutWaitingMovesOnWithTheTimeAndFinishesAsShowDoes)
{
    CSplashPresenter splash;
    CScreenFrame& screen = GetScreenFrame();
    const uint32_t start = Now();
    splash.ShowFadingIn(&picture_);
    EXPECT_EQ(Now(), start) << "no wait";
    EXPECT_TRUE(splash.IsFadingIn());
    EXPECT_EQ(screen.GetFadeLevel(), 0.0f);

    splash.ContinueFadeIn();
    EXPECT_EQ(screen.GetFadeLevel(), 0.0f) << "no time has passed";
    waitClock_.AdvanceMilliseconds(200);
    splash.ContinueFadeIn();
    EXPECT_NEAR(screen.GetFadeLevel(), 0.4f, 1e-4f) << "200 ms of a 500 ms fade";
    EXPECT_EQ(Now(), start + 200) << "a step does not wait";
    // At level 0.4 the green must be dimmed, so neither black nor the full colour will do.
    const uint32_t halfway = SplashPixel(24, 20);
    EXPECT_NE(halfway, 0u);
    EXPECT_NE(halfway, 0x00FF00u);

    splash.FinishFadeIn();
    EXPECT_FALSE(splash.IsFadingIn());
    EXPECT_EQ(screen.GetFadeLevel(), 1.0f);
    // 300 ms of the fade are left, to be waited for in sleeps of 20 ms. The upper limit leaves
    // room for a few extra sleeps but not for a fade started over.
    EXPECT_GE(Now(), start + 500);
    EXPECT_LT(Now(), start + 600);
    EXPECT_EQ(SplashPixel(24, 20), 0x00FF00u);
    EXPECT_EQ(SplashPixel(23, 20), 0u);

    // Loading that outlasts the fade ends it in a step, and there is nothing
    // left to wait for.
    splash.Release();
    splash.ShowFadingIn(&picture_);
    waitClock_.AdvanceMilliseconds(900);
    splash.ContinueFadeIn();
    EXPECT_FALSE(splash.IsFadingIn());
    const uint32_t done = Now();
    splash.FinishFadeIn();
    EXPECT_EQ(Now(), done);
    EXPECT_EQ(SplashPixel(24, 20), 0x00FF00u);
    splash.Release();
}

// A fade-in time set for the next pictures is the one they fade in by.
TEST_F(SplashTest, TheFadeInTimeSetIsTheOneTheNextPictureFadesInBy)
{
    CSplashPresenter splash;
    CScreenFrame& screen = GetScreenFrame();
    EXPECT_EQ(splash.GetFadeInTime(), 0.5f);
    splash.SetFadeInTime(0.2f);
    const uint32_t start = Now();
    splash.ShowFadingIn(&picture_);
    waitClock_.AdvanceMilliseconds(100);
    splash.ContinueFadeIn();
    EXPECT_NEAR(screen.GetFadeLevel(), 0.5f, 1e-4f) << "100 ms of a 200 ms fade";
    splash.FinishFadeIn();
    EXPECT_EQ(screen.GetFadeLevel(), 1.0f);
    EXPECT_GE(Now(), start + 200);
    EXPECT_LT(Now(), start + 300);
    EXPECT_EQ(SplashPixel(24, 20), 0x00FF00u);
    EXPECT_EQ(SplashPixel(23, 20), 0u) << "the screen around the picture is cleared";
    splash.Release();
}

TEST_F(SplashTest, HeldKeysAndButtonsDoNotEndTheWaitButNewPressesDo)
{
    CSplashPresenter splash;
    splash.Show(&picture_);
    const uint32_t shown = splash.GetStartTime();
    // Enter is down before the wait begins, so it does not count as a new press and the full 3 s
    // pass.
    GetKeyboardState().OnKeyDown(KeyCode::Enter);
    splash.WaitSkippable();
    EXPECT_GE(Now() - shown, 3000u);

    // This press comes in as a platform event, so the wait also has to take events from the queue
    // while it sleeps.
    waitClock_.InputAfter(5, [] { Events_InjectKey(KeyCode::Enter, true); });
    uint32_t before = Now();
    splash.WaitSkippable();
    EXPECT_LT(Now() - before, 1000u);

    // A button held from before ends the wait only when pressed anew.
    GetMouseState().OnButtonDown(1, false);
    // Letting go after 100 ms is no press and must not end the wait.
    waitClock_.InputAfter(5, [] { GetMouseState().OnButtonUp(1); });
    before = Now();
    splash.WaitSkippable();
    EXPECT_GE(Now() - before, 3000u);
    GetMouseState().OnButtonDown(1, false);
    // Released after 100 ms and pressed again 100 ms later, so the wait should end at about 200
    // ms.
    waitClock_.InputAfter(5, [] {
        GetMouseState().OnButtonUp(1);
        waitClockForInput->InputAfter(5, [] { GetMouseState().OnButtonDown(1, false); });
    });
    before = Now();
    splash.WaitSkippable();
    EXPECT_LT(Now() - before, 1000u);
    GetMouseState().OnButtonUp(1);
}

TEST_F(SplashTest, DismissFadesToBlackAndDropsThePicture)
{
    CSplashPresenter splash;
    splash.SetDisplayTime(0.0f);
    splash.Show(&picture_);
    splash.Dismiss();
    EXPECT_EQ(GetScreenFrame().GetFadeLevel(), 0.0f);
    EXPECT_EQ(splash.GetPicture(), nullptr);
    splash.Show(nullptr);
    EXPECT_EQ(splash.GetPicture(), nullptr);
    // Dismiss leaves the shared screen's fade at black, which later tests would inherit. A fade-in
    // of no length and one step bring it back.
    GetScreenFrame().FadeIn(0.0f, 0);
    GetScreenFrame().UpdateFade(0.0f);
}

TEST_F(SplashTest, WaitingFadesRunToTheirEndAndKeepThePicture)
{
    CScreenFrame& screen = GetScreenFrame();
    screen.FillRectXY(0, 0, 4, 4, CColor(0, 0, 255, 255));
    // With 1 as the last argument the fade runs to its end inside the call, so the level can be
    // read right after it.
    screen.FadeOut(0.2f, 5.0f, 1);
    EXPECT_EQ(screen.GetFadeLevel(), 0.0f);
    EXPECT_EQ(SplashPixel(3, 3), 0u) << "the last round drew the snapshot fully darkened";
    // As the game does: the next picture is drawn while the screen is black.
    screen.FillRectXY(0, 0, 4, 4, CColor(0, 0, 255, 255));
    screen.FadeIn(0.2f, 1);
    EXPECT_EQ(screen.GetFadeLevel(), 1.0f);
    EXPECT_EQ(screen.GetFadeState(), CScreenFrame::kFadeDone);
    EXPECT_EQ(SplashPixel(3, 3), 0x0000FFu) << "the snapshot is drawn back at full level";
}

// ---- loading messages ----

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST_F(SplashTest, LoadingLinesWrapScrollUnderTheBannerAndNeedTheSwitch)
{
    // Text can be measured and drawn only with a real font file, so without one the test is
    // skipped instead of failing.
    if (!std::filesystem::exists(kFont))
        GTEST_SKIP() << "the default font is not installed";
    LoadingScreen& loading = GetLoadingScreen();
    loading.SetSize(64, 48);
    // The loading screen is shared and keeps its place from earlier lines; the position has to be
    // reset before coordinates can be compared.
    ShellTestSeams::ResetPosition(loading);
    DebugSwitch& messages = LoadingMessagesSwitch();
    messages.SetOn(false);
    EXPECT_EQ(loading.AddLine("Loading", true, 0), 0);
    EXPECT_EQ(SplashPixel(1, 1), 0u);

    messages.SetOn(true);
    const int width = loading.AddLine("ab", false, 0);
    EXPECT_GT(width, 0);
    EXPECT_EQ(SplashPixel(1, 1), 0xFFFFFFu) << "the white box";
    // AddLine returns the width it drew, and the position starts at 1 and moves on by that width.
    EXPECT_EQ(loading.GetX(), 1u + uint32_t(width));
    EXPECT_EQ(loading.GetY(), 1u) << "still the first row";

    loading.AddLine("a long piece of text", false, 0);
    const uint32_t secondRow = loading.GetY();
    EXPECT_GT(secondRow, 1u) << "too wide for the rest of the row";

    bool wrapped = false;
    // Limited to ten lines, so that a screen that does not wrap fails the assertion below instead
    // of looping on. Wrapping shows as a row position smaller than before.
    for (int line = 0; line < 10 && !wrapped; ++line)
    {
        const uint32_t before = loading.GetY();
        loading.AddLine("x", true, 0);
        wrapped = loading.GetY() < before;
    }
    ASSERT_TRUE(wrapped);
    // A row is secondRow - 1 high. After the wrap, the banner and the new line take two rows from
    // 1 down: with secondRow at 13, the next row would be 1 + 24 = 25.
    EXPECT_EQ(loading.GetY(), 1u + 2 * secondRow - 2) << "below the banner and the new line";
    // The full screen was blackened and the banner written at the top.
    EXPECT_EQ(SplashPixel(1, 1), 0xFFFFFFu);
    EXPECT_EQ(SplashPixel(62, 46), 0u);
    messages.SetOn(false);
}

// A counter drawn back over its last value, as a sequence build counts its
// frames, shows the new value alone: the same pixels as writing it once.
TEST_F(SplashTest, ALoadingPieceMovedBackOverwritesThePieceBefore)
{
    if (!std::filesystem::exists(kFont))
        GTEST_SKIP() << "the default font is not installed";
    LoadingScreen& loading = GetLoadingScreen();
    loading.SetSize(64, 48);
    DebugSwitch& messages = LoadingMessagesSwitch();
    messages.SetOn(true);
    auto screen = [] {
        std::vector<uint32_t> pixels;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                pixels.push_back(SplashPixel(x, y));
        return pixels;
    };
    GetScreenFrame().FillRectXY(0, 0, 64, 48, CColor(0, 0, 0, 255));
    ShellTestSeams::ResetPosition(loading);
    const int first = loading.AddLine("0001", false, 0);
    ASSERT_GT(first, 0);
    // The last argument shifts the start of the piece. Minus the first width puts it exactly over
    // the first number, so the old digits have to be wiped as well.
    const int second = loading.AddLine("0002", false, -first);
    const uint32_t after = loading.GetX();
    const std::vector<uint32_t> counted = screen();

    // The same number is now written once on a black screen, as the picture to compare with.
    // Remains of the first number would make the two differ.
    GetScreenFrame().FillRectXY(0, 0, 64, 48, CColor(0, 0, 0, 255));
    ShellTestSeams::ResetPosition(loading);
    loading.AddLine("0002", false, 0);
    EXPECT_EQ(loading.GetX(), after) << "the position follows the last number only";
    EXPECT_EQ(second, first) << "digits are equally wide";
    EXPECT_TRUE(screen() == counted);
    // The switch is shared too, so it is turned off again for the tests that follow.
    messages.SetOn(false);
}

} // namespace
