/*
 * Checks the display from its mode list and viewport arithmetic up to the pixels read back from
 * the window. The drawing tests open a mode, write into the buffer, present it and compare the
 * screen with colours computed here. Later tests run the renderer and surface paths against a
 * model of nearest scaling, and use the present record to see which rectangles were sent. The path
 * and the 16-bit form are settings kept outside the fixtures, so tests that change them put them
 * back.
 */
#include "platform/Display.h"
#include "platform/DisplayScaler.h"
#include "platform/ScopedEnvironment.h"
#include "tests/platform/PlatformTestWindow.h"

#include <algorithm>
#include <cstring>
#include <random>

namespace
{

using DisplayTest = PlatformWindowTest;

TEST(DisplayModesTest, TheListHoldsTheFixedSizesAndSdlsAtEveryDepth)
{
    const auto modes = Display_ListModes();
    // Six sizes at four depths make the 24 entries expected below. Counting exactly one of each
    // combination also catches the desktop's 1024 x 768 being listed a second time.
    const std::pair<uint32_t, uint32_t> sizes[] = {
        {640, 480}, {800, 600}, {1024, 768}, {1280, 960}, {1280, 1024}, {1600, 1200},
    };
    // Plain names, not a structured binding: clang 14 lets no lambda capture one.
    for (const auto& size : sizes)
    {
        const uint32_t width = size.first, height = size.second;
        for (uint32_t depth : {8u, 16u, 24u, 32u})
            EXPECT_EQ(std::count_if(modes.begin(), modes.end(),
                                    [&](const DisplayMode& m) {
                                        return m.width == width && m.height == height && m.bitsPerPixel == depth;
                                    }),
                      1)
                << width << "x" << height << "x" << depth;
    }
    // The dummy driver's one mode is 1024 x 768, already in the fixed list.
    EXPECT_EQ(modes.size(), 24u);
    EXPECT_TRUE(std::is_sorted(modes.begin(), modes.end(), [](const DisplayMode& a, const DisplayMode& b) {
        // The order is by width, then height, then depth, so 1280 x 960 at 32 bits comes before
        // 1280 x 1024 at 8.
        return std::tie(a.width, a.height, a.bitsPerPixel) < std::tie(b.width, b.height, b.bitsPerPixel);
    }));
    // A desktop of 24-bit depth keeps 4 bytes per pixel.
    EXPECT_EQ(Display_GetDesktopBitsPerPixel(), 32);
}

TEST(DisplayViewportTest, FitKeepsTheAspectAndMapsBothWays)
{
    const struct
    {
        int windowWidth, windowHeight, frameWidth, frameHeight;
        // The smaller of the two scale factors wins and the rest is split into equal bars. For
        // 1920 x 1080 the factors are 2.4 and 1.8; 1.8 gives 1440 x 1080 and leaves (1920 - 1440)
        // / 2 = 240 on the left.
        int x, y, width, height;
    } fits[] = {
        {800, 600, 800, 600, 0, 0, 800, 600},       {1024, 768, 800, 600, 0, 0, 1024, 768},
        {1920, 1080, 800, 600, 240, 0, 1440, 1080}, {1000, 600, 800, 600, 100, 0, 800, 600},
        {800, 800, 800, 600, 0, 100, 800, 600},     {400, 300, 800, 600, 0, 0, 400, 300},
    };
    for (const auto& f : fits)
    {
        const auto view = DisplayViewport::Fit(f.windowWidth, f.windowHeight, f.frameWidth, f.frameHeight);
        EXPECT_EQ(view.x, f.x);
        EXPECT_EQ(view.y, f.y);
        EXPECT_EQ(view.width, f.width);
        EXPECT_EQ(view.height, f.height);
    }

    // Scaled up by 1.8: every frame pixel comes back from the window point at its centre.
    const auto view = DisplayViewport::Fit(1920, 1080, 800, 600);
    for (int frame : {0, 1, 2, 399, 598, 599})
    {
        int x = frame, y = frame;
        view.FrameToWindow(x, y);
        view.WindowToFrame(x, y);
        EXPECT_EQ(x, frame);
        EXPECT_EQ(y, frame);
    }
    int x = 239, y = 0; // the last point of the left bar
    view.WindowToFrame(x, y);
    // The mapping has to round down, not towards zero: (239 - 240) / 1.8 is about -0.56, which
    // truncation would turn into frame column 0, making the bar look like part of the picture.
    EXPECT_EQ(x, -1);

    // Without a frame points pass unchanged.
    const auto none = DisplayViewport::Fit(800, 600, 0, 0);
    x = -3, y = 7;
    none.WindowToFrame(x, y);
    EXPECT_EQ(x, -3);
    EXPECT_EQ(y, 7);
}

TEST(DisplayExpandTest, IndexedPixelsGoThroughThePaletteRowByRow)
{
    uint32_t palette[256];
    for (int i = 0; i < 256; ++i)
        palette[i] = 0x010203u * static_cast<uint32_t>(i);
    // 3 x 2 pixels in rows of 4 bytes; target rows of 5 words.
    const uint8_t source[8] = {0, 1, 255, 99, 7, 8, 9, 99};
    uint32_t target[10];
    std::fill(std::begin(target), std::end(target), 0xDEADBEEF);
    // Both pitches are in bytes, so the second row starts at source[4] and target[5]. The 99s are
    // row padding that must not be read as pixels, and the 0xDEADBEEF words show that nothing is
    // written past the third pixel of a row.
    Display_ExpandIndexed(source, 4, target, 5 * 4, 3, 2, palette);
    EXPECT_EQ(target[0], palette[0]);
    EXPECT_EQ(target[1], palette[1]);
    EXPECT_EQ(target[2], palette[255]);
    EXPECT_EQ(target[3], 0xDEADBEEF);
    EXPECT_EQ(target[5], palette[7]);
    EXPECT_EQ(target[7], palette[9]);
    EXPECT_EQ(target[8], 0xDEADBEEF);
}

TEST_F(DisplayTest, OpeningNeedsAWindowAUsableSizeAndAKnownDepth)
{
    // These three calls each have one bad argument while the window exists. The last call of the
    // test has good arguments, so there only the destroyed window can make it fail.
    EXPECT_FALSE(Display_Open(0, 600, 16, false));
    EXPECT_FALSE(Display_Open(800, 600, 15, false));
    EXPECT_FALSE(Display_Open(100000, 600, 32, false));
    EXPECT_FALSE(Display_IsOpen());
    EXPECT_EQ(Display_GetBuffer().pixels, nullptr);
    Window_Destroy();
    EXPECT_FALSE(Display_Open(800, 600, 16, false));
}

TEST_F(DisplayTest, TheBufferIsOursInTheModesDepthAndStartsBlack)
{
    for (int depth : {8, 16, 24, 32})
    {
        // Each pass reopens without closing first, so a new mode must replace the old one, and the
        // buffer has to be fetched again afterwards.
        ASSERT_TRUE(Display_Open(30, 20, depth, false)) << depth;
        const DisplayBuffer buffer = Display_GetBuffer();
        ASSERT_NE(buffer.pixels, nullptr);
        EXPECT_EQ(buffer.width, 30);
        EXPECT_EQ(buffer.height, 20);
        EXPECT_EQ(buffer.bitsPerPixel, depth);
        // Rows are packed without padding: at 24 bits a row is 90 bytes, not rounded up to a
        // multiple of 4. Code that steps through rows must use the pitch in bytes.
        EXPECT_EQ(buffer.pitch, 30 * depth / 8);
        EXPECT_TRUE(
            std::all_of(buffer.pixels, buffer.pixels + buffer.pitch * buffer.height, [](uint8_t b) { return b == 0; }));
        int width = 0, height = 0;
        Window_GetClientSize(width, height);
        EXPECT_EQ(width, 30);
        EXPECT_EQ(height, 20);
    }
    Display_Close();
    EXPECT_FALSE(Display_IsOpen());
    EXPECT_FALSE(Display_Present());
}

// Fills the buffer from `pixel` (x, y) -> bytes and reads the screen back.
template <class Fill>
std::vector<uint32_t> PresentAndRead(Fill&& fill)
{
    // Meant for windowed modes only, since the size checks below expect one screen pixel for each
    // buffer pixel.
    const DisplayBuffer buffer = Display_GetBuffer();
    for (int y = 0; y < buffer.height; ++y)
        for (int x = 0; x < buffer.width; ++x)
            fill(buffer.pixels + y * buffer.pitch + x * (buffer.bitsPerPixel / 8), x, y);
    // EXPECT rather than ASSERT, because GoogleTest's fatal assertions return without a value and
    // so do not compile in a function that returns one.
    EXPECT_TRUE(Display_Present());
    std::vector<uint32_t> screen;
    int width = 0, height = 0;
    EXPECT_TRUE(Display_ReadScreen(screen, width, height));
    EXPECT_EQ(width, buffer.width);
    EXPECT_EQ(height, buffer.height);
    return screen;
}

// Gives red x * 8, green y * 8 and blue x ^ y, with the top byte zero as in the pixels read back.
// For example (3, 5) gives 0x182806. Coordinates must stay below 32, or a channel would spill into
// its neighbour.
uint32_t TestColour(int x, int y)
{
    return (static_cast<uint32_t>(x * 8) << 16) | (static_cast<uint32_t>(y * 8) << 8) | static_cast<uint32_t>(x ^ y);
}

// Small enough for every pattern below: x and y fit in 5 bits for the 16-bit test, and the palette
// index x * 10 + y reaches at most 23 * 10 + 15 = 245.
constexpr int kWidth = 24, kHeight = 16;

TEST_F(DisplayTest, ThirtyTwoAndTwentyFourBitPixelsReachTheScreenExactly)
{
    ASSERT_TRUE(Display_Open(kWidth, kHeight, 32, false));
    auto screen = PresentAndRead([](uint8_t* p, int x, int y) {
        const uint32_t c = TestColour(x, y);
        std::memcpy(p, &c, 4);
    });
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            ASSERT_EQ(screen[y * kWidth + x], TestColour(x, y)) << x << "," << y;

    ASSERT_TRUE(Display_Open(kWidth, kHeight, 24, false));
    screen = PresentAndRead([](uint8_t* p, int x, int y) {
        const uint32_t c = TestColour(x, y);
        p[0] = static_cast<uint8_t>(c); // blue, green, red in memory
        p[1] = static_cast<uint8_t>(c >> 8);
        p[2] = static_cast<uint8_t>(c >> 16);
    });
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            ASSERT_EQ(screen[y * kWidth + x], TestColour(x, y)) << x << "," << y;
}

TEST_F(DisplayTest, SixteenBitPixelsAre565Or555)
{
    for (bool rgb565 : {true, false})
    {
        Display_Set565(rgb565);
        ASSERT_TRUE(Display_Open(kWidth, kHeight, 16, false));
        const int greenBits = rgb565 ? 6 : 5;
        const auto screen = PresentAndRead([&](uint8_t* p, int x, int y) {
            // red x, green y, blue x + y
            const auto v = static_cast<uint16_t>((x << (5 + greenBits)) | (y << 5) | ((x + y) & 31));
            std::memcpy(p, &v, 2);
        });
        for (int y = 0; y < kHeight; ++y)
        {
            for (int x = 0; x < kWidth; ++x)
            {
                const uint32_t c = screen[y * kWidth + x];
                // However SDL widens the channels, their top bits are ours.
                ASSERT_EQ((c >> 16) >> 3, static_cast<uint32_t>(x)) << x << "," << y;
                // Keeps the 6 or 5 bits that were stored. The lower bits depend on how the channel
                // was widened and are not compared.
                ASSERT_EQ(((c >> 8) & 0xFF) >> (8 - greenBits), static_cast<uint32_t>(y)) << x << "," << y;
                ASSERT_EQ((c & 0xFF) >> 3, static_cast<uint32_t>((x + y) & 31)) << x << "," << y;
            }
        }
    }
    // The loop ends on 555, so this puts 565 back for 16-bit modes opened later in the same
    // process.
    Display_Set565(true);
}

TEST_F(DisplayTest, EightBitPixelsShowThePalette)
{
    ASSERT_TRUE(Display_Open(kWidth, kHeight, 8, false));
    uint32_t palette[256];
    // Red falls while green and blue rise, so swapped channels would show: entry 10 is 0xFFF50A0A.
    // The set top byte must not reach the screen, which is why the comparison masks it off.
    for (int i = 0; i < 256; ++i)
        palette[i] = 0xFF000000u | (static_cast<uint32_t>(255 - i) << 16) | static_cast<uint32_t>(i * 0x0101);
    Display_SetPalette(palette);
    const auto screen = PresentAndRead([](uint8_t* p, int x, int y) { *p = static_cast<uint8_t>(x * 10 + y); });
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            ASSERT_EQ(screen[y * kWidth + x], palette[x * 10 + y] & 0xFFFFFF) << x << "," << y;
}

TEST_F(DisplayTest, FullScreenShowsTheFrameScaledWithBarsAround)
{
    // The dummy desktop is 1024 x 768; a 2:1 frame fills its width.
    ASSERT_TRUE(Display_Open(400, 200, 32, true));
    EXPECT_TRUE(Window_IsFullScreen());
    TakeAll();
    const DisplayBuffer buffer = Display_GetBuffer();
    // Filling in one run relies on rows being packed, with a pitch of 400 * 4 bytes.
    std::fill_n(reinterpret_cast<uint32_t*>(buffer.pixels), 400 * 200, 0x00FF8040u);
    std::vector<uint32_t> screen;
    int width = 0, height = 0;
    // No present comes before this, so reading the screen must itself show what was just written
    // to the buffer.
    ASSERT_TRUE(Display_ReadScreen(screen, width, height));
    ASSERT_EQ(width, 1024);
    ASSERT_EQ(height, 768);
    // The scale is 1024 / 400 = 2.56, making the picture 1024 x 512 and each bar (768 - 512) / 2 =
    // 128 rows. The frame therefore covers rows 128 to 639, and the four probes sit on both sides
    // of its edges.
    EXPECT_EQ(screen[127 * 1024 + 500], 0u);           // bar above
    EXPECT_EQ(screen[128 * 1024 + 0], 0x00FF8040u);    // first row of the frame
    EXPECT_EQ(screen[639 * 1024 + 1023], 0x00FF8040u); // last row
    EXPECT_EQ(screen[640 * 1024 + 500], 0u);           // bar below

    const DisplayViewport view = Display_GetViewport();
    EXPECT_EQ(view.y, 128);
    EXPECT_EQ(view.height, 512);

    // Going back to windowed mode must also give the window the new mode's size, not leave it at
    // the desktop's.
    ASSERT_TRUE(Display_Open(640, 480, 32, false));
    EXPECT_FALSE(Window_IsFullScreen());
    Window_GetClientSize(width, height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
}

TEST(DisplayScalerTest, SixteenBitChannelsWidenAsSdlDoesInBothForms)
{
    std::vector<uint16_t> all(65536 + 3); // odd tail after the groups of eight
    // Multiplying by an odd number modulo 65536 reaches every 16-bit value once, in scattered
    // order, so neighbouring pixels in a group differ and a mixed-up position would show.
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<uint16_t>(i * 40503u);
    for (bool rgb565 : {true, false})
    {
        std::vector<uint32_t> plain(all.size()), vector(all.size());
        // The last argument picks the form of the loop. Both must agree on every pixel value, and
        // the table below then pins the actual results.
        DisplayScaler_Widen16(all.data(), plain.data(), static_cast<int>(all.size()), rgb565, false);
        DisplayScaler_Widen16(all.data(), vector.data(), static_cast<int>(all.size()), rgb565, true);
        EXPECT_EQ(plain, vector) << rgb565;
    }
    const struct
    {
        uint16_t pixel;
        bool rgb565;
        // Worked out by hand: 0x8000 as 565 has red 16, and 16 * 255 / 31 = 131 = 0x83. 0x0600 has
        // green 48, and 4 * 48 + 48 / 24 = 194 = 0xC2. Full 6-bit green ends at 0xFE, while full
        // 5-bit green reaches 0xFF.
        uint32_t widened;
    } cases[] = {
        {0xFFFF, true, 0xFFFEFF}, {0x7FFF, false, 0xFFFFFF}, {0x8000, true, 0x830000}, {0x4000, false, 0x830000},
        {0x0020, true, 0x000400}, {0x0020, false, 0x000800}, {0x0003, true, 0x000018}, {0x0000, true, 0},
        {0x07E0, true, 0x00FE00}, {0x0600, true, 0x00C200},
    };
    for (const auto& c : cases)
    {
        // The second word is a guard: a count of one must not write a whole group.
        uint32_t out[2] = {};
        DisplayScaler_Widen16(&c.pixel, out, 1, c.rgb565, true);
        EXPECT_EQ(out[0], c.widened) << std::hex << c.pixel << " " << c.rgb565;
        EXPECT_EQ(out[1], 0u);
    }
}

// 0x00RRGGBB of a buffer pixel: 16-bit channels widened as SDL does.
uint32_t Colour(const uint8_t* p, int bitsPerPixel, const uint32_t* palette)
{
    // 6 bits: 4 x value + value / 24, so that 63 becomes 254.
    const auto widen = [](uint32_t value, int bits) { return bits == 5 ? value * 255 / 31 : 4 * value + value / 24; };
    uint16_t v = 0;
    switch (bitsPerPixel)
    {
    case 8: return palette[*p] & 0xFFFFFF;
    // Reads 16-bit pixels as 565 only, so a screen compared through this function must have been
    // opened with that form in force.
    case 16: std::memcpy(&v, p, 2); return widen(v >> 11, 5) << 16 | widen((v >> 5) & 63, 6) << 8 | widen(v & 31, 5);
    case 24: return uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
    // Masks off the fourth byte, which tests fill with random values and which must not affect the
    // picture.
    default: return (uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0]) & 0xFFFFFF;
    }
}

// The window as a GPU's nearest sampling shows the buffer: black around the
// viewport, and each viewport pixel the buffer pixel under its centre.
std::vector<uint32_t> ExpectedScreen(int windowWidth, int windowHeight, const uint32_t* palette)
{
    // Reads the live buffer, so it has to run while the mode is open and before the pixels change
    // again.
    const DisplayBuffer b = Display_GetBuffer();
    const DisplayViewport view = DisplayViewport::Fit(windowWidth, windowHeight, b.width, b.height);
    std::vector<uint32_t> screen(static_cast<size_t>(windowWidth) * windowHeight, 0);
    for (int y = 0; y < view.height; ++y)
    {
        // Adding 0.5 samples at the pixel's centre. With 120 columns shown on 1024, window column
        // 8 gives 8.5 * 120 / 1024 = 0.996 and still shows buffer column 0, while column 9 gives
        // 1.11 and shows column 1.
        const double sy = (y + 0.5) * b.height / view.height;
        for (int x = 0; x < view.width; ++x)
        {
            const double sx = (x + 0.5) * b.width / view.width;
            const uint8_t* p = b.pixels + static_cast<int>(sy) * b.pitch + static_cast<int>(sx) * (b.bitsPerPixel / 8);
            screen[static_cast<size_t>(view.y + y) * windowWidth + view.x + x] = Colour(p, b.bitsPerPixel, palette);
        }
    }
    return screen;
}

// Compares the whole window with the model and reports the first differing pixel by its
// coordinates. The palette may be null unless the mode has 8 bits. A fatal failure here ends only
// this function, and the calling test goes on.
void CheckScreen(const uint32_t* palette)
{
    std::vector<uint32_t> screen;
    int width = 0, height = 0;
    ASSERT_TRUE(Display_ReadScreen(screen, width, height));
    const std::vector<uint32_t> expected = ExpectedScreen(width, height, palette);
    // This form of mismatch takes no end for the second range, so the expected picture must be at
    // least as long as the screen.
    const auto wrong = std::mismatch(screen.begin(), screen.end(), expected.begin());
    ASSERT_TRUE(wrong.first == screen.end())
        << "window pixel " << (wrong.first - screen.begin()) % width << "," << (wrong.first - screen.begin()) / width
        << " of " << width << " x " << height << ": " << std::hex << *wrong.first << " for " << *wrong.second;
}

class DisplayPathTest : public DisplayTest
{
protected:
    // Resets the settings before the base class tears down, and does so even when a fatal
    // assertion ended the test early.
    void TearDown() override
    {
        Display_SetPath(DisplayPath::Automatic);
        Display_Set565(true);
        DisplayTest::TearDown();
    }
};

constexpr DisplayPath kPaths[] = {DisplayPath::Renderer, DisplayPath::Surface};

TEST_F(DisplayPathTest, BothPathsShowTheGpusNearestScalingAtEveryDepth)
{
    uint32_t palette[256];
    // The fixed seed gives the same palette and pixels on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (uint32_t& colour : palette)
        colour = random();
    for (DisplayPath path : kPaths)
    {
        Display_SetPath(path);
        // Full screen on the 1024 x 768 dummy desktop: scaled by 8.53, bars
        // above and below; windowed: unscaled.
        for (bool fullScreen : {true, false})
        {
            for (int depth : {8, 16, 24, 32})
            {
                SCOPED_TRACE(testing::Message()
                             << "path " << int(path) << ", full screen " << fullScreen << ", " << depth << " bits");
                ASSERT_TRUE(Display_Open(120, 70, depth, fullScreen));
                EXPECT_EQ(Display_GetPath(), path);
                Display_SetPalette(palette);
                const DisplayBuffer buffer = Display_GetBuffer();
                // Fills raw bytes rather than colours, so unused top bytes of 32-bit pixels are
                // random too.
                std::generate_n(buffer.pixels, buffer.pitch * buffer.height, [&] { return uint8_t(random()); });
                ASSERT_TRUE(Display_Present());
                // The dummy driver's renderer is SDL's software one, which
                // scales its own way; the GPU's is compared under Xvfb.
                if (path == DisplayPath::Surface || !fullScreen)
                    CheckScreen(palette);
            }
        }
    }
}

TEST_F(DisplayPathTest, APresentSendsTheChangedCellsOnlyAndNothingWhenNoneChanged)
{
    const struct
    {
        std::vector<std::pair<int, int>> pixels; // changed
        // Rectangles are left, top, right, bottom, with right and bottom exclusive. Columns widen
        // to cells of 32 pixels while rows stay tight: a change at (40, 70) sends columns 32 to 63
        // of row 70. Changed neighbours in one row of cells join, as 33 and 64 give 32 to 96, and
        // the last cell is cut at the width of 200.
        std::vector<DisplayRect> sent;
    } steps[] = {
        {{}, {}},
        {{{40, 70}}, {{32, 70, 64, 71}}},
        {{{5, 3}, {70, 10}}, {{0, 3, 32, 11}, {64, 3, 96, 11}}},                    // one row of cells, two runs
        {{{33, 40}, {64, 41}, {199, 99}}, {{32, 40, 96, 42}, {192, 99, 200, 100}}}, // a run; the last, narrow cell
    };
    for (DisplayPath path : kPaths)
    {
        SCOPED_TRACE(int(path));
        Display_SetPath(path);
        // Scaled where the scaling is ours (see above).
        const bool fullScreen = path == DisplayPath::Surface;
        ASSERT_TRUE(Display_Open(200, 100, 32, fullScreen));
        ASSERT_TRUE(Display_Present());
        // Held by reference and read again after later presents, so the record must be updated in
        // place, even across the reopening below.
        const DisplayPresentRecord& record = Display_GetPresentRecord();
        EXPECT_EQ(record.rects, (std::vector<DisplayRect>{{0, 0, 200, 100}})); // the window had nothing yet
        const DisplayBuffer buffer = Display_GetBuffer();
        // Counting up before each write gives every touched pixel a value it did not have before,
        // so each write is a real change.
        uint32_t value = 0x123456;
        for (const auto& step : steps)
        {
            const uint64_t presents = record.presents;
            for (auto [x, y] : step.pixels)
                std::memcpy(buffer.pixels + y * buffer.pitch + x * 4, &++value, 4);
            ASSERT_TRUE(Display_Present());
            // With nothing changed the present still succeeds, but the counter stays and the list
            // of rectangles is empty.
            EXPECT_EQ(record.presents, presents + (step.sent.empty() ? 0 : 1));
            EXPECT_EQ(record.rects, step.sent);
            // What the presents composed is the whole picture.
            CheckScreen(nullptr);
        }
        // Given where the buffer was touched, only the cells there are compared.
        std::memcpy(buffer.pixels + 20 * buffer.pitch + 150 * 4, &++value, 4);
        // This second change at (10, 90) lies outside the rectangles passed next, so it must stay
        // unsent until a present compares the whole buffer.
        std::memcpy(buffer.pixels + 90 * buffer.pitch + 10 * 4, &++value, 4);
        // The first rectangle touches only the cell from 128 to 160, where the change in row 20 is
        // found. The second lies beyond the 200-pixel width and must add nothing.
        const std::vector<DisplayRect> touched{{140, 0, 160, 40}, {300, 0, 310, 10}};
        ASSERT_TRUE(Display_Present(&touched));
        EXPECT_EQ(record.rects, (std::vector<DisplayRect>{{128, 20, 160, 21}}));
        // An empty list means nothing was touched, unlike the default call without a list, which
        // compares everything and so finds the change left in row 90.
        const std::vector<DisplayRect> none;
        ASSERT_TRUE(Display_Present(&none));
        EXPECT_TRUE(record.rects.empty());
        ASSERT_TRUE(Display_Present());
        EXPECT_EQ(record.rects, (std::vector<DisplayRect>{{0, 90, 32, 91}}));
        // A lost window gets everything again, and so does a palette change.
        uint32_t palette[256] = {};
        Display_SetPalette(palette);
        ASSERT_TRUE(Display_Open(200, 100, 8, fullScreen));
        ASSERT_TRUE(Display_Present());
        ASSERT_TRUE(Display_Present());
        EXPECT_TRUE(record.rects.empty());
        // The buffer still holds index 0 everywhere, so comparing its bytes would find no change.
        // Only the palette differs, and the whole frame must be sent again.
        palette[0] = 0x808080;
        Display_SetPalette(palette);
        ASSERT_TRUE(Display_Present());
        EXPECT_EQ(record.rects, (std::vector<DisplayRect>{{0, 0, 200, 100}}));
        CheckScreen(palette);
    }
}

TEST_F(DisplayPathTest, TheRendererIsChosenUnlessItIsSoftwareOrTheEnvironmentSaysOtherwise)
{
    // The dummy video driver renders in software.
    ASSERT_TRUE(Display_Open(64, 48, 16, false));
    EXPECT_EQ(Display_GetPath(), DisplayPath::Surface);
    EXPECT_FALSE(Display_HasVSync());
    ScopedEnvironment environment;
    // The variable overrides the automatic choice, making even the software renderer acceptable.
    // The mode is opened again after each change of setting before the path is checked.
    environment.Set("PELLORIN_PRESENT", "renderer");
    ASSERT_TRUE(Display_Open(64, 48, 16, false));
    EXPECT_EQ(Display_GetPath(), DisplayPath::Renderer);
    Display_SetPath(DisplayPath::Surface); // the program's choice beats the environment's
    ASSERT_TRUE(Display_Open(64, 48, 16, false));
    EXPECT_EQ(Display_GetPath(), DisplayPath::Surface);
    environment.Set("PELLORIN_PRESENT", "surface");
    // Giving up the program's choice lets the environment decide again.
    Display_SetPath(DisplayPath::Automatic);
    ASSERT_TRUE(Display_Open(64, 48, 16, false));
    EXPECT_EQ(Display_GetPath(), DisplayPath::Surface);
    Display_Close();
    // With no mode open there is no path in use, so the query reports Automatic rather than the
    // last path.
    EXPECT_EQ(Display_GetPath(), DisplayPath::Automatic);
}

} // namespace
