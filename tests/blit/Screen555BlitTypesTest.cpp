/*
 * Checks the drawing types that turn frames into 5-5-5 pixels, as stored or brightened or darkened
 * on the way. The 16-bit cases push a one-row source through a blit type and compare each pixel
 * with a value packed by hand, while the row functions are also called directly at chosen
 * addresses. Brightness levels, conversion tables and the choice of vector forms are global, so a
 * test sets what it depends on before drawing. Plain and vector paths may legitimately differ in
 * green, and the expected values keep the two apart.
 */
#include "blit/Screen555BlitTypes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "foundation/TestSeams.h"
#include "tests/blit/BlitTestFrames.h"
#include "blit/ScreenBlitTypes.h"
#include "blit/ScreenRows.h"
#include "foundation/CpuInfo.h"
#include "tests/images/FrameTestHelpers.h"
#include "images/PixelOps.h"

namespace
{
// Channels are not masked: r and b must stay below 32 and g below 64. A green of 64 would land on
// red's lowest bit.
constexpr uint16_t Pack565(uint32_t r, uint32_t g, uint32_t b)
{
    return uint16_t(r << 11 | g << 5 | b);
}

// Green has five bits here, so all three channels must stay below 32, and the top bit of the
// result is then 0.
constexpr uint16_t Rgb555(uint32_t r, uint32_t g, uint32_t b)
{
    return uint16_t(r << 10 | g << 5 | b);
}

class Screen555Test : public ::testing::Test
{
protected:
    void SetUp() override { PrepareFrameTests(); }
    // The forced setting is global and would carry over into later tests if it were not put back.
    void TearDown() override { Cpu_ForceVectorForms(CpuVectorForms::Detected); }

    // A one-row 16-bit source of the pixels, drawn onto a fresh destination.
    static std::vector<uint16_t> Draw16(CBlitType* type, const std::vector<uint16_t>& pixels)
    {
        CFrame source, dest;
        source.Create(uint32_t(pixels.size()), 1, 16);
        dest.Create(uint32_t(pixels.size()), 1, 16);
        for (uint32_t x = 0; x < pixels.size(); ++x)
            SetPixel16(source, x, 0, pixels[x]);
        BlitColumns(dest, source, type);
        std::vector<uint16_t> out;
        for (uint32_t x = 0; x < pixels.size(); ++x)
            out.push_back(Pixel16(dest, x, 0));
        return out;
    }
};

TEST_F(Screen555Test, ConversionMovesRedAndGreenDownOneBit)
{
    // The samples isolate the green shift: 0x0020 is green 1, which halves to 0, and green 41
    // becomes 20, while red 17 and blue 3 keep their values.
    const auto out = Draw16(GetScreen555BlitType(), {0xFFFF, 0x0020, 0x001F, Pack565(17, 41, 3)});
    EXPECT_EQ(out, (std::vector<uint16_t>{0x7FFF, 0x0000, 0x001F, Rgb555(17, 20, 3)}));
}

TEST_F(Screen555Test, TrueColourSourcesTruncateFromThirtyTwoAndRoundFromTwentyFour)
{
    // Widths on both sides of four exercise short rows, a full group of four and its leftovers.
    for (uint32_t width : {1u, 2u, 3u, 4u, 5u, 7u})
    {
        CFrame source, dest;
        source.Create(width, 1, 32);
        dest.Create(width, 1, 16);
        for (uint32_t x = 0; x < width; ++x)
        {
            // Bytes run blue, green, red. Truncating by three bits gives blue 5 >> 3 = 0, green 8x
            // >> 3 = x and red 31.
            const uint8_t p[4] = {5, uint8_t(8 * x), 255, 0};
            std::memcpy(PixelAt(source, x, 0), p, 4);
        }
        BlitColumns(dest, source, GetScreen555BlitType());
        for (uint32_t x = 0; x < width; ++x)
            EXPECT_EQ(Pixel16(dest, x, 0), Rgb555(31, x, 0)) << "width " << width << " x " << x;
    }
    CFrame source, dest;
    source.Create(1, 1, 24);
    dest.Create(1, 1, 16);
    // Blue 5 tells the two conversions apart: it rounds to 1 here, where the 32-bit source above
    // gave 0. Green 128 gives 16 either way.
    const uint8_t p[3] = {5, 128, 255};
    std::memcpy(source.GetBits(), p, 3);
    BlitColumns(dest, source, GetScreen555BlitType());
    EXPECT_EQ(Pixel16(dest, 0, 0), Rgb555(31, 16, 1));
}

// The plain formula steps five-bit channels by level >> 3 after converting;
// the vector groups step 6-bit green by level >> 2 before it loses a bit.
TEST_F(Screen555Test, BrighteningAndDarkeningPlainFormulaAndGroups)
{
    // With level 7 and green 5, the plain formula gives (5 >> 1) + 0 = 2 and the group (5 + 1) >>
    // 1 = 3. Darkening green 2 by level 4 gives 1 - 0 = 1 against (2 - 1) >> 1 = 0.
    struct Case
    {
        bool lighten;
        int level;
        uint16_t in;
        uint16_t plain, group;
    } cases[] = {
        {true, 7, Pack565(3, 5, 3), Rgb555(3, 2, 3), Rgb555(3, 3, 3)},
        {true, 8, Pack565(3, 4, 3), Rgb555(4, 3, 4), Rgb555(4, 3, 4)},
        {true, 12, Pack565(0, 1, 0), Rgb555(1, 1, 1), Rgb555(1, 2, 1)},
        {true, 255, Pack565(0, 0, 0), 0x7FFF, 0x7FFF},
        {false, 4, Pack565(5, 2, 5), Rgb555(5, 1, 5), Rgb555(5, 0, 5)},
        {false, 255, 0xFFFF, 0, 0},
    };
    for (bool vector : {false, true})
    {
        // Forced before the types are constructed, so the setting holds from construction through
        // drawing.
        Cpu_ForceVectorForms(vector ? CpuVectorForms::On : CpuVectorForms::Off);
        CScreenLighten555BlitType lighten;
        CScreenDarken555BlitType darken;
        for (const Case& c : cases)
        {
            CBlitType* type = c.lighten ? static_cast<CBlitType*>(&lighten) : &darken;
            c.lighten ? lighten.SetLevel(c.level) : darken.SetLevel(c.level);
            // Nine pixels on an aligned row: two groups of four, one single.
            const auto out = Draw16(type, std::vector<uint16_t>(9, c.in));
            for (uint32_t x = 0; x < 9; ++x)
                EXPECT_EQ(out[x], vector && x < 8 ? c.group : c.plain)
                    << "level " << c.level << " x " << x << " vector " << vector;
        }
    }
}

TEST_F(Screen555Test, VectorRowsGroupOnlyFromAnAlignedDestination)
{
    std::vector<uint8_t> src(40), plain(48), vector(48);
    for (size_t i = 0; i < src.size(); ++i)
        src[i] = uint8_t(i * 53 + 7);
    // Level 76 steps five-bit channels by 9 and six-bit green by 19. The odd green step makes the
    // two formulas differ for odd greens below saturation, so a pixel handled by the wrong one
    // shows up.
    ScreenBrightnessBlit_SetLightenLevelB(76);
    for (uint32_t count : {1u, 2u, 3u, 5u, 7u, 13u})
        for (uint32_t offset = 0; offset < 8; offset += 2)
        {
            uint8_t* v = vector.data() + offset;
            Lighten555Row16Mmx(v, src.data(), count);
            for (uint32_t i = 0; i < count; ++i)
            {
                const uint32_t p = LoadPixel16(src.data() + 2 * i);
                // Pixels from the first 8-byte boundary on, in whole groups.
                const uint32_t head = ((8 - (reinterpret_cast<uintptr_t>(v) & 7)) & 7) / 2;
                // For an address ending in 2, head is 3; with 13 pixels, 3 to 10 are grouped and
                // the other five are single. The count > head test stops the unsigned subtraction
                // from wrapping on short rows.
                const bool grouped = i >= head && i < head + ((count > head ? count - head : 0) & ~3u);
                const uint16_t expected =
                    grouped ? Lighten555GroupPixel(p, LightenStep555) : Lighten555Pixel(p, LightenStep555);
                EXPECT_EQ(LoadPixel16(v + 2 * i), expected) << "count " << count << " offset " << offset;
            }
            // Red and blue agree with the plain row everywhere.
            Lighten555Row16(plain.data(), src.data(), count);
            // The mask leaves out green, 0x03E0, the channel in which grouped pixels may differ.
            for (uint32_t i = 0; i < count; ++i)
                EXPECT_EQ(LoadPixel16(v + 2 * i) & 0x7C1F, LoadPixel16(plain.data() + 2 * i) & 0x7C1F);
        }
}

TEST_F(Screen555Test, RunLengthSourcesAreConvertedNotLost)
{
    // 16-bit with alpha: the opaque pixel converted, the translucent white
    // one blended in 5-5-5 by 31/32 of its alpha 255.
    RleRow opaque(2), translucent(2);
    opaque.Literal({Pack565(17, 41, 3)}).Skip(1);
    translucent.Skip(1).Fill(0xFFFF, 1, 255);
    CFrame source, dest;
    MakeRleAlpha16Frame(source, 2, {opaque}, {translucent});
    dest.Create(2, 1, 16);
    BlitColumns(dest, source, GetScreen555BlitType());
    EXPECT_EQ(Pixel16(dest, 0, 0), Rgb555(17, 20, 3));
    // The weight is 255 >> 3 = 31, so white over black gives 31 x 31 / 32, cut to 30.
    EXPECT_EQ(Pixel16(dest, 1, 0), Rgb555(30, 30, 30));

    ScreenBrightnessBlit_SetLightenLevelB(16);
    BlitColumns(dest, source, GetScreenLighten555BlitType());
    // Level 16 adds 2 to each channel of the converted pixel (17, 20, 3).
    EXPECT_EQ(Pixel16(dest, 0, 0), Rgb555(19, 22, 5));
    ScreenBrightnessBlit_SetDarkenLevelB(255);
    BlitColumns(dest, source, GetScreenDarken555BlitType());
    EXPECT_EQ(Pixel16(dest, 0, 0), 0);

    // 8-bit with translucency planes: through the palette-index to 5-5-5 table.
    CFrame source8;
    RleRow row(1);
    row.Fill(6, 2);
    MakeRleFrame(source8, 2, 1, 8, CFrame::kStorageRle);
    AttachRlePlane(source8, 0, {row});
    const uint32_t saved = PaletteTo555Table[6];
    // A planted entry proves that this table is the one consulted. It is global, so the saved
    // value goes back straight after the draw.
    PaletteTo555Table[6] = 0x2345;
    BlitColumns(dest, source8, GetScreen555BlitType());
    PaletteTo555Table[6] = saved;
    EXPECT_EQ(Pixel16(dest, 1, 0), 0x2345);
}
} // namespace
