/*
 * Follows the screen from the choice of a mode down to the pixels in the display buffer. The first
 * tests need no display and feed plain values to the mode rule, the brightness rule and the fade
 * steps. The others write settings or command line switches, call ApplyScreenMode or
 * SetDisplayMode, and read back the frame, the window, the settings file, the reports and the
 * buffer. They share one screen frame, one command line and one 565 flag, so what a test changes
 * there has to be put back.
 */
#include "tests/shell/GameTestFixture.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "blit/BlitTypeRegistration.h"
#include "foundation/Ini.h"
#include "foundation/SettingsFile.h"
#include "images/PixelFormat.h"
#include "images/ScreenHooks.h"
#include "platform/Display.h"
#include "platform/Window.h"
#include "shell/ApplyScreenMode.h"
#include "shell/ScreenFrame.h"
#include "shell/UiTrace.h"
#include "tests/support/ReportCapture.h"
#include "shell/TestSeams.h"

namespace
{

// ---- the mode rule ----

std::vector<DisplayMode> Modes(std::initializer_list<DisplayMode> modes)
{
    return modes;
}

TEST(DisplayModeChoiceTest, TheModeRuleKeepsFourToThreeLikeSizesAndPicksTheNextLarger)
{
    // Three entries fall out for their shape (1280 x 720, 720 x 480, 640 x 400) and one for its
    // depth of 32. 600 x 450 has a ratio of 1.33 and is dropped all the same, so the size counts
    // too. 1024 x 768 is offered first but comes out second: the result is ordered by size.
    const auto offered = Modes({{1024, 768, 16},
                                {800, 600, 16},
                                {1280, 720, 16},
                                {720, 480, 16},
                                {1280, 1024, 16},
                                {640, 400, 16},
                                {800, 600, 32},
                                {600, 450, 16}});
    const auto kept = FilterDisplayModes(offered, 16);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].width, 800u);
    EXPECT_EQ(kept[1].width, 1024u);
    EXPECT_EQ(kept[2].height, 1024u) << "1280 x 1024 (ratio 1.25) is kept";

    // A request moves up to the first kept mode that covers it in both directions. 900 x 600 is
    // too wide for 800 x 600 and gets 1024 x 768; 1280 x 720 is too wide for that one and gets
    // 1280 x 1024. Nothing covers 1600 x 1200, so the choice fails.
    const struct
    {
        uint32_t width, height, depth;
        bool found;
        uint32_t chosenWidth, chosenHeight, chosenDepth;
    } choices[] = {
        {800, 600, 16, true, 800, 600, 16},
        {900, 600, 16, true, 1024, 768, 16},
        {1280, 720, 16, true, 1280, 1024, 16},
        {1600, 1200, 16, false, 0, 0, 0},
    };
    for (const auto& c : choices)
    {
        // ChooseDisplayMode writes its choice over its arguments, so it gets copies and the table
        // keeps the request for the messages.
        uint32_t w = c.width, h = c.height, d = c.depth;
        EXPECT_EQ(ChooseDisplayMode(kept, w, h, d), c.found) << c.width << "x" << c.height;
        if (c.found)
        {
            EXPECT_EQ(w, c.chosenWidth);
            EXPECT_EQ(h, c.chosenHeight);
            EXPECT_EQ(d, c.chosenDepth);
        }
    }

    // 24 bits on hardware with only 32-bit modes runs in 32 bits.
    const auto only32 = FilterDisplayModes(Modes({{800, 600, 32}, {1024, 768, 32}}), 24);
    uint32_t w = 800, h = 600, d = 24;
    ASSERT_TRUE(ChooseDisplayMode(only32, w, h, d));
    EXPECT_EQ(d, 32u);
    // Of 24 and 32 bits at one size the later in the list stays.
    EXPECT_EQ(FilterDisplayModes(Modes({{800, 600, 24}, {800, 600, 32}}), 24).at(0).bitsPerPixel, 32u);
}

TEST(ScreenBlitChoiceTest, BrightnessPicksTheScreenTypeByLevel)
{
    using K = ScreenBlitChoice;
    // The expected levels fit (brightness - 1) x 128 above full brightness and (1 - brightness) x
    // 255 below it, cut to whole numbers: 1.05 gives 6.4 and so 6, 0.5 gives 127.5 and so 127.
    // Small differences use the plain type with level 0, as 0.99 and 1.02 do. The 555 screen is
    // coarser here: 1.05 is still plain there, while the 565 screen already lightens.
    const struct
    {
        float brightness;
        bool rgb565;
        K::Kind kind;
        int level;
    } cases[] = {
        {1.0f, true, K::kNormal, 0},       {1.02f, true, K::kNormal, 0},    {1.02f, false, K::kPlain555, 0},
        {1.05f, true, K::kLighten, 6},     {1.05f, false, K::kPlain555, 0}, {1.5f, true, K::kLighten, 64},
        {1.5f, false, K::kLighten555, 64}, {0.5f, true, K::kDarken, 127},   {0.5f, false, K::kDarken555, 127},
        {0.99f, true, K::kNormal, 0},      {0.0f, true, K::kDarken, 255},
    };
    for (const auto& c : cases)
    {
        const ScreenBlitChoice choice = ChooseScreenBlit(c.brightness, c.rgb565);
        EXPECT_EQ(choice.kind, c.kind) << c.brightness << " " << c.rgb565;
        EXPECT_EQ(choice.level, c.level) << c.brightness << " " << c.rgb565;
    }
}

// ---- fades ----

TEST(ScreenFadeTest, AFadeOutHoldsBlackThenComesBackByItself)
{
    CScreenFrame screen;
    // Half a second down to black, then a hold of 5 s. The last argument 0 leaves the steps to
    // UpdateFade; with 1, as the splash tests pass it, the call runs the whole fade before it
    // returns.
    screen.FadeOut(0.5f, 5.0f, 0);
    // Steps of 1/8 s add up exactly.
    const auto advance = [&](int eighths) {
        for (int i = 0; i < eighths; ++i)
            screen.UpdateFade(0.125f);
    };
    // Three steps are 0.375 s of 0.5 s, so a quarter of the level is left.
    advance(3);
    EXPECT_EQ(screen.GetFadeLevel(), 0.25f);
    advance(1);
    EXPECT_EQ(screen.GetFadeLevel(), 0.0f) << "black at 0.5 s";
    EXPECT_EQ(screen.GetFadeState(), CScreenFrame::kFadeDone);
    // Forty steps are exactly the 5 s of the hold, and the screen is still black at its end. The
    // next step starts the way back and already counts for it: 0.125 s of a one-second fade-in
    // gives level 0.125.
    advance(40);
    EXPECT_EQ(screen.GetFadeLevel(), 0.0f) << "held for 5 s";
    advance(1);
    EXPECT_EQ(screen.GetFadeState(), CScreenFrame::kFadingIn);
    EXPECT_EQ(screen.GetFadeLevel(), 0.125f);
    advance(7);
    EXPECT_EQ(screen.GetFadeLevel(), 1.0f) << "back after 6.5 s";
    EXPECT_EQ(screen.GetFadeState(), CScreenFrame::kFadeDone);

    // A fade-in started at black resets the hold: no second fade starts.
    screen.FadeOut(0.125f, 0.25f, 0);
    // One step completes this short fade-out, so the screen is black with a hold of 0.25 s pending
    // when the fade-in starts.
    advance(1);
    screen.FadeIn(2.0f, 0);
    EXPECT_EQ(screen.GetHoldTime(), 5.0f);
    // Half a second of the two-second fade-in gives 0.25. The old hold would have run out by now,
    // so a second fade started by it would show in this level.
    advance(4);
    EXPECT_EQ(screen.GetFadeLevel(), 0.25f);

    // Negative brightness is raised to 0, while values above 1 are kept. The effective brightness
    // is the product of fade level and brightness, here 0.25 x 1.5 = 0.375.
    screen.SetBrightness(-0.5f);
    EXPECT_EQ(screen.GetBrightness(), 0.0f);
    screen.SetBrightness(1.5f);
    EXPECT_EQ(screen.GetEffectiveBrightness(), 0.25f * 1.5f);
}

// ---- the display ----

// The display without a game object, in the game test's fresh folder.
class ScreenFrameTest : public GameTest
{
protected:
    void SetUp() override
    {
        // The base comes first because it provides the folder in which the relative settings name
        // is looked up. Pixel tables and blit types are set up here once for the drawing tests.
        GameTest::SetUp();
        SettingsFile::SetFileName(".\\Test.CFG");
        BuildPixelTables();
        RegisterBlitTypes();
    }
    void TearDown() override
    {
        // Brightness, switches and the 565 flag outlive a test. Without this, the next one could
        // start with brightness 1.25, a 5000 x 4000 request or a 555 display.
        GetScreenFrame().SetBrightness(1.0f);
        Process_SetCommandLineText("");
        Display_Set565(true);
        GameTest::TearDown();
    }
};

TEST_F(ScreenFrameTest, TheImagesAskTheDisplayForTheScreenAndItsBrightness)
{
    CScreenFrame& screen = GetScreenFrame();
    EXPECT_EQ(ScreenHooks_GetScreenFrame(), &screen);
    screen.SetBrightness(1.5f);
    EXPECT_EQ(ScreenHooks_GetEffectiveBrightness(), screen.GetEffectiveBrightness());
}

TEST_F(ScreenFrameTest, WithoutADisplayDrawingDoesNothing)
{
    CScreenFrame& screen = GetScreenFrame();
    ReleaseDisplay();
    // With no display there is no memory to lock, so the pointer stays null. The drawing calls
    // have to return without writing, GetPixel reads 0 and Present reports false.
    screen.LockSurface();
    EXPECT_EQ(screen.GetBits(), nullptr);
    screen.FillRectXY(0, 0, 10, 10, CColor(255, 0, 0, 255));
    screen.SetPixel(1, 1, CColor(255, 255, 255, 255));
    screen.Clear();
    EXPECT_EQ(screen.GetPixel(1, 1), 0u);
    EXPECT_FALSE(screen.Present());
}

TEST_F(ScreenFrameTest, ApplyScreenModeUsesTheSettingsAndTheSwitches)
{
    // The fresh folder holds no screen size yet, so this start takes the defaults, 800 x 600 at 16
    // bits with four pages, and stores the size in the settings file.
    ApplyScreenMode();
    CScreenFrame& screen = GetScreenFrame();
    EXPECT_TRUE(IsDisplayReady());
    EXPECT_EQ(screen.GetWidth(), 800);
    EXPECT_EQ(screen.GetHeight(), 600);
    EXPECT_EQ(screen.GetBitDepth(), 16u);
    EXPECT_EQ(screen.GetPageCount(), 4u);
    EXPECT_EQ(Ini_ReadInt(".\\Test.CFG", "Options", "Screen Width", 0), 800);
    EXPECT_EQ(Ini_ReadInt(".\\Test.CFG", "Options", "Screen Height", 0), 600);

    // Switches set the run only; a 24-bit request is shown in 32 bits. The
    // size is the window's: the game still draws its own 800 x 600.
    Process_SetCommandLineText("/ScreenWidth 1024 /ScreenHeight 768 /ScreenBitDepth 24");
    ApplyScreenMode();
    EXPECT_EQ(screen.GetWidth(), 800);
    // GetBitDepth tells the depth of the surface, GetScreenBitDepth the depth that was asked for.
    // They differ here because 24 bits are shown in 32.
    EXPECT_EQ(screen.GetBitDepth(), 32u);
    EXPECT_EQ(GetScreenBitDepth(), 24u);
    int windowWidth = 0, windowHeight = 0;
    Window_GetClientSize(windowWidth, windowHeight);
    EXPECT_EQ(windowWidth, 1024);
    EXPECT_EQ(windowHeight, 768);
    // The 1024 came from a switch, so the stored width has to remain the one from the first start.
    EXPECT_EQ(Ini_ReadInt(".\\Test.CFG", "Options", "Screen Width", 0), 800);
}

// The game's screens are laid out for 800 x 600 (a play area of that size
// clips every blit): any other size the display shows is the window's, with
// the whole picture scaled into it, and the player's setting stays.
TEST_F(ScreenFrameTest, AnotherScreenSizeScalesTheWholePictureIntoTheWindow)
{
    // The list has a size below the game's own, two above it and the size itself, so the picture
    // is scaled down, scaled up and left as it is.
    const int sizes[][2] = {{640, 480}, {1024, 768}, {1600, 1200}, {800, 600}};
    for (bool fullScreen : {false, true})
        for (const auto& size : sizes)
        {
            SCOPED_TRACE(testing::Message() << size[0] << " x " << size[1] << (fullScreen ? ", full screen" : ""));
            GetScreenFrame().SetFullScreenFlag(fullScreen);
            // The file is written anew each round because ApplyScreenMode reads it at each call.
            // Only the size is given; the depth is left to its default.
            folder_.WriteText("Test.CFG", "[Options]\nScreen Width=" + std::to_string(size[0]) +
                                              "\nScreen Height=" + std::to_string(size[1]) + "\n");
            // Run returns the exit code when the call ends the program, and nullopt when the call
            // comes back. A size that can be shown must come back without a report.
            ReportCapture capture;
            EXPECT_EQ(capture.Run([] { ApplyScreenMode(); }), std::nullopt);
            EXPECT_TRUE(capture.Reports().empty());
            CScreenFrame& screen = GetScreenFrame();
            EXPECT_EQ(screen.GetWidth(), 800);
            EXPECT_EQ(screen.GetHeight(), 600);
            // A window takes the size; full screen covers the desktop.
            int windowWidth = 0, windowHeight = 0;
            Window_GetClientSize(windowWidth, windowHeight);
            if (!fullScreen)
            {
                EXPECT_EQ(windowWidth, size[0]);
                EXPECT_EQ(windowHeight, size[1]);
            }
            // The frame's four corners land inside the window.
            const DisplayViewport view = Display_GetViewport();
            // The frame keeps 800 columns whatever the window's width; the viewport alone carries
            // the scaling.
            EXPECT_EQ(view.frameWidth, 800);
            EXPECT_GE(view.x, 0);
            EXPECT_GE(view.y, 0);
            EXPECT_LE(view.x + view.width, windowWidth);
            EXPECT_LE(view.y + view.height, windowHeight);
            // The picture has to fill the window in at least one direction, which shows it is
            // scaled as large as fits. On a desktop of another shape, bars may remain in the other
            // direction.
            EXPECT_TRUE(view.width == windowWidth || view.height == windowHeight);
            // Scaling must not write the game's own 800 back over the size the player chose.
            EXPECT_EQ(Ini_ReadInt(".\\Test.CFG", "Options", "Screen Width", 0), size[0]);
        }
}

TEST_F(ScreenFrameTest, NoModeEndsTheProgram)
{
    // The size comes from switches here. The same 5000 x 4000 in the settings file falls back to
    // the default, as the next test shows, but as a switch it ends the run with code 255 and one
    // report.
    Process_SetCommandLineText("/ScreenWidth 5000 /ScreenHeight 4000");
    ReportCapture capture;
    EXPECT_EQ(capture.Run([] { ApplyScreenMode(); }), 255);
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_EQ(capture.Reports()[0].title, "FATAL ERROR");
    EXPECT_EQ(capture.Reports()[0].text, "Couldn't set resolution");
}

// A size in the settings file that no display shows would stop every start:
// the default size is used and stored, once with a report naming the file,
// and the file's other settings stay.
TEST_F(ScreenFrameTest, ABadSizeInTheSettingsFileFallsBackToTheDefaultOnce)
{
    // In order: a width beyond any mode, a negative height, zeros, text that is no number, and a
    // well-formed size that no mode covers.
    const char* sizes[][2] = {{"99999", "600"}, {"800", "-5"}, {"0", "0"}, {"abc", "abc"}, {"5000", "4000"}};
    for (const auto& size : sizes)
    {
        folder_.WriteText("Test.CFG", std::string("[Options]\nScreen Width=") + size[0] + "\nScreen Height=" + size[1] +
                                          "\nScreen Brightness=1.25\nControler ID Number=3\n");
        // The first start repairs the file and reports it. The second reads the repaired file and
        // must be silent, which shows the default was stored and not just used.
        for (int start = 0; start < 2; ++start)
        {
            ReportCapture capture;
            EXPECT_EQ(capture.Run([] { ApplyScreenMode(); }), std::nullopt) << size[0];
            EXPECT_EQ(capture.Reports().size(), start == 0 ? 1u : 0u) << size[0] << " start " << start;
            // A failed EXPECT lets the test run on, so the list is checked again before its first
            // entry is read.
            if (start == 0 && !capture.Reports().empty())
            {
                EXPECT_EQ(capture.Reports()[0].title, "Screen Size Reset");
                EXPECT_NE(capture.Reports()[0].text.find("\"Test.CFG\""), std::string::npos);
            }
            EXPECT_EQ(GetScreenFrame().GetWidth(), 800);
            EXPECT_EQ(GetScreenFrame().GetHeight(), 600);
        }
        EXPECT_EQ(Ini_ReadInt(".\\Test.CFG", "Options", "Screen Width", 0), 800);
        EXPECT_EQ(Ini_ReadInt(".\\Test.CFG", "Options", "Screen Height", 0), 600);
        // This key has nothing to do with the screen size; its survival shows that the repair
        // changes single keys and does not rewrite the file. The brightness from the same file
        // must still take effect as well.
        EXPECT_EQ(Ini_ReadInt(".\\Test.CFG", "Options", "Controler ID Number", 0), 3);
        EXPECT_EQ(GetScreenFrame().GetBrightness(), 1.25f);
    }
}

// A depth in the settings file that no display shows falls back with the
// size to the default mode as a whole, once, and the other settings stay.
TEST_F(ScreenFrameTest, ABadDepthInTheSettingsFileFallsBackToTheDefaultModeOnce)
{
    // The third entry has a usable size with a bad depth. It still ends at 800 x 600, because size
    // and depth are reset together.
    const char* modes[][3] = {
        {"800", "600", "7"}, {"800", "600", "99999"}, {"640", "480", "-16"}, {"800", "600", "abc"}};
    for (const auto& mode : modes)
    {
        SCOPED_TRACE(std::string(mode[0]) + " x " + mode[1] + " at " + mode[2]);
        folder_.WriteText("Test.CFG", std::string("[Options]\nScreen Width=") + mode[0] + "\nScreen Height=" + mode[1] +
                                          "\nScreen Bit Depth=" + mode[2] + "\nControler ID Number=3\n");
        for (int start = 0; start < 2; ++start)
        {
            ReportCapture capture;
            EXPECT_EQ(capture.Run([] { ApplyScreenMode(); }), std::nullopt);
            // An assertion that stops the test, since the lines below read the first report
            // without checking again.
            ASSERT_EQ(capture.Reports().size(), start == 0 ? 1u : 0u) << "start " << start;
            if (start == 0)
            {
                EXPECT_EQ(capture.Reports()[0].title, "Screen Mode Reset");
                EXPECT_NE(capture.Reports()[0].text.find("at 16 bits"), std::string::npos) << capture.Reports()[0].text;
            }
            EXPECT_EQ(GetScreenFrame().GetWidth(), 800);
            EXPECT_EQ(GetScreenFrame().GetHeight(), 600);
            EXPECT_EQ(GetScreenBitDepth(), 16u);
        }
        EXPECT_EQ(Ini_ReadInt(".\\Test.CFG", "Options", "Screen Bit Depth", 0), 16);
        EXPECT_EQ(Ini_ReadInt(".\\Test.CFG", "Options", "Controler ID Number", 0), 3);
    }
}

TEST_F(ScreenFrameTest, AWindowTakesTheDesktopDepthUnlessItCannotShowTheRequest)
{
    CScreenFrame& screen = GetScreenFrame();
    screen.SetFullScreenFlag(false);
    // 320 x 200 has a ratio of 1.6, which the mode rule would drop; a window takes it all the
    // same. The values are passed by pointer because the call writes back what it set: depth goes
    // in as 16 and comes out as 32.
    int width = 320, height = 200, depth = 16;
    ASSERT_TRUE(screen.SetDisplayMode(&width, &height, &depth, 16));
    EXPECT_EQ(depth, 32) << "a 24-bit X screen keeps 4 bytes per pixel";
    EXPECT_EQ(screen.GetBackBufferCount(), 0u);

    // Depth has to be set again, as the first call left 32 in it. A window cannot show 8 bits, and
    // that ends the program with code 255.
    depth = 8;
    ReportCapture capture;
    EXPECT_EQ(capture.Run([&] { screen.SetDisplayMode(&width, &height, &depth, 8); }), 255);
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_EQ(capture.Reports()[0].title, "BAD SCREEN MODE");
}

TEST_F(ScreenFrameTest, LegacyColorModeTurnsSixteenBitsTo555)
{
    // Written before the mode is set, because SetDisplayMode picks the colour form while it sets
    // up the 16-bit mode.
    Ini_WriteInt(".\\Test.CFG", "Options", "Use Legacy Color Mode", 1);
    CScreenFrame& screen = GetScreenFrame();
    int width = 800, height = 600, depth = 16;
    ASSERT_TRUE(screen.SetDisplayMode(&width, &height, &depth, 16));
    EXPECT_FALSE(screen.Is565());
    EXPECT_FALSE(Display_Is565());
    // Opaque fills reach the buffer in the display's own form.
    screen.FillRectXY(0, 0, 4, 4, CColor(255, 0, 0, 255));
    const DisplayBuffer buffer = Display_GetBuffer();
    // The two bytes are joined low byte first. Full red in 555 form is the five bits 10 to 14,
    // 0x7C00; in 565 form it would be 0xF800.
    EXPECT_EQ(buffer.pixels[0] | (buffer.pixels[1] << 8), 0x7C00);

    // The setting only concerns 16 bits: a 32-bit mode after it draws as usual.
    depth = 32;
    ASSERT_TRUE(screen.SetDisplayMode(&width, &height, &depth, 32));
    // The setting is still 1 in the file, yet the flag is back to 565 because this mode has 32
    // bits.
    EXPECT_TRUE(screen.Is565());
    CFrame picture;
    picture.Create(1, 1, 32);
    *reinterpret_cast<uint32_t*>(picture.GetBits()) = 0xFF336699u;
    screen.LockSurface();
    EXPECT_TRUE(screen.DrawAt(&picture, 0, 0, GetNormalBlitType()));
    screen.UnlockSurface();
    uint32_t pixel;
    // The buffer is addressed in bytes, so the pixel is copied out. The comparison masks off the
    // top byte, which holds no colour.
    std::memcpy(&pixel, Display_GetBuffer().pixels, 4);
    EXPECT_EQ(pixel & 0xFFFFFF, 0x336699u);
}

// A fill covers its rectangle clipped to the screen, every row of it, and
// no pixel beside it.
TEST_F(ScreenFrameTest, AFillCoversItsClippedRectangleAndNothingElse)
{
    struct FillCase
    {
        // `rect` is what the fill is asked for and `covered` what is left of it on the 800 x 600
        // screen. Right and bottom are exclusive.
        int depth;
        FrameRect rect;
        FrameRect covered;
    };
    // Clipping is tried at opposite corners: (-4, -2) to (2, 3) leaves (0, 0) to (2, 3), and (796,
    // 597) to (900, 700) leaves (796, 597) to (800, 600). The last case is a single pixel.
    const FillCase cases[] = {
        {16, {3, 5, 9, 8}, {3, 5, 9, 8}},         {32, {3, 5, 9, 8}, {3, 5, 9, 8}},
        {16, {-4, -2, 2, 3}, {0, 0, 2, 3}},       {32, {796, 597, 900, 700}, {796, 597, 800, 600}},
        {32, {10, 10, 11, 11}, {10, 10, 11, 11}},
    };
    CScreenFrame& screen = GetScreenFrame();
    for (const FillCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.depth) + " bits, from " + std::to_string(c.rect.left) + "," +
                     std::to_string(c.rect.top));
        int width = 800, height = 600, depth = c.depth;
        ASSERT_TRUE(screen.SetDisplayMode(&width, &height, &depth, c.depth));
        screen.FillRectXY(0, 0, 800, 600, CColor(0, 0, 0, 255));
        // Black and white are read back from the screen, so the comparison works at 16 and 32 bits
        // without knowing how a pixel is stored.
        const uint32_t black = screen.GetPixel(c.covered.left, c.covered.top);
        screen.FillRect(&c.rect, CColor(255, 255, 255, 255));
        const uint32_t white = screen.GetPixel(c.covered.left, c.covered.top);
        ASSERT_NE(white, black);
        // The check takes in one more pixel on each side, as far as the screen goes, to catch a
        // fill that runs over. For (3, 5) to (9, 8) that is x from 2 to 9 and y from 4 to 8.
        for (int y = std::max(c.covered.top - 1, 0); y < std::min(c.covered.bottom + 1, 600); ++y)
            for (int x = std::max(c.covered.left - 1, 0); x < std::min(c.covered.right + 1, 800); ++x)
            {
                const bool inside =
                    x >= c.covered.left && x < c.covered.right && y >= c.covered.top && y < c.covered.bottom;
                ASSERT_EQ(screen.GetPixel(x, y), inside ? white : black) << x << "," << y;
            }
    }
}

TEST_F(ScreenFrameTest, BlitsDrawIntoTheBufferAndPresentingEndsTheLock)
{
    CScreenFrame& screen = GetScreenFrame();
    int width = 800, height = 600, depth = 32;
    ASSERT_TRUE(screen.SetDisplayMode(&width, &height, &depth, 32));
    CFrame picture;
    picture.Create(2, 2, 32);
    std::fill_n(reinterpret_cast<uint32_t*>(picture.GetBits()), 4, 0xFF336699u);
    screen.LockSurface();
    EXPECT_TRUE(screen.DrawAt(&picture, 10, 20, GetNormalBlitType()));
    // Drawing leaves the caller's lock in place; it is Present that gives it up, so no
    // UnlockSurface follows.
    EXPECT_TRUE(screen.IsLocked());
    EXPECT_TRUE(screen.Present());
    EXPECT_FALSE(screen.IsLocked());
    const DisplayBuffer buffer = Display_GetBuffer();
    uint32_t pixel;
    // Reads (11, 20), the second pixel of the picture's top row. The buffer's pitch counts bytes,
    // so only x is multiplied by the pixel size.
    std::memcpy(&pixel, buffer.pixels + 20 * buffer.pitch + 11 * 4, 4);
    EXPECT_EQ(pixel & 0xFFFFFF, 0x336699u);

    // While GDI has the screen, Present refuses and returns false; taking it back makes it work
    // again.
    screen.HandOverToGDI();
    EXPECT_FALSE(screen.Present());
    screen.TakeBackFromGDI();
    EXPECT_TRUE(screen.Present());
}

// Counts the trace's first-frame lines while it lives.
struct FirstFrameLines
{
    // The listener keeps the address of `count`, so the object has to stay in place until its
    // destructor removes the listener.
    FirstFrameLines() { UiTrace_SetListener(&Count, &count); }
    ~FirstFrameLines() { UiTrace_SetListener(nullptr, nullptr); }
    // Static, because the listener is a plain function with a context pointer; the pointer leads
    // back to the counter.
    static void Count(const char* line, void* count)
    {
        if (std::strcmp(line, "Display: First Frame") == 0)
            ++*static_cast<int*>(count);
    }
    int count = 0;
};

TEST_F(ScreenFrameTest, AnUnchangedScreenPresentsNothingAndAChangeOnlyItsCells)
{
    // The first picture on the window is traced once, not at each present
    // that found nothing changed (a process that presented before: never).
    const bool firstInProcess = Display_GetPresentRecord().presents == 0;
    FirstFrameLines firstFrameLines;
    CScreenFrame& screen = GetScreenFrame();
    int width = 800, height = 600, depth = 32;
    ASSERT_TRUE(screen.SetDisplayMode(&width, &height, &depth, 32));
    // A reference, so later reads see the current record. The count is copied as the base, since
    // presents of earlier tests may already be in it.
    const DisplayPresentRecord& record = Display_GetPresentRecord();
    const uint64_t presents = record.presents;
    // Present succeeds even when there is nothing to show; the unchanged count tells that no
    // picture went out.
    EXPECT_TRUE(screen.Present());
    EXPECT_EQ(record.presents, presents);

    CFrame picture;
    picture.Create(40, 10, 32);
    std::fill_n(reinterpret_cast<uint32_t*>(picture.GetBits()), 400, 0xFFFFFFFFu);
    EXPECT_TRUE(screen.DrawAt(&picture, 100, 50, GetNormalBlitType()));
    EXPECT_TRUE(screen.Present());
    EXPECT_EQ(record.presents, presents + 1);
    // Columns 100 to 139 touch the 32-pixel cells that start at 96 and 128, so the rectangle runs
    // from 96 to 160. Rows are not rounded: 50 to 60 as drawn.
    EXPECT_EQ(record.rects, (std::vector<DisplayRect>{{96, 50, 160, 60}})); // two cells, the rows drawn
    // The same picture again changes nothing.
    EXPECT_TRUE(screen.DrawAt(&picture, 100, 50, GetNormalBlitType()));
    EXPECT_TRUE(screen.Present());
    EXPECT_EQ(record.presents, presents + 1);

    // A lock alone presents nothing; pixels written through the frame's
    // pointer are presented.
    screen.LockSurface();
    screen.UnlockSurface();
    EXPECT_TRUE(screen.Present());
    EXPECT_EQ(record.presents, presents + 1);
    screen.LockSurface();
    // Writes the first pixel of the last row. The frame's pitch counts pixels, hence the factor 4,
    // unlike the display buffer's pitch. The expected rectangle is one cell wide and one row high,
    // and Present follows without an unlock.
    std::memset(screen.GetBits() + 599 * screen.GetPitch() * 4, 0x7F, 4);
    EXPECT_TRUE(screen.Present());
    EXPECT_EQ(record.presents, presents + 2);
    EXPECT_EQ(record.rects, (std::vector<DisplayRect>{{0, 599, 32, 600}}));
    EXPECT_EQ(firstFrameLines.count, firstInProcess ? 1 : 0);
}

} // namespace
