/*
 * Holds the amplify-light blit to results worked out apart from it: first its lookup tables, then
 * the pixels it draws from run-length 16-bit frames, then its 8-bit palette table. At full opacity
 * an opaque pixel brightens the destination in proportion to the source, while a translucent pixel
 * turns it white. The fixture forces the vector forms off or on before each test body, and both
 * runs must meet the same expected values.
 */
#include "blit/CBlendAmplifyLightBlitType.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/TestSeams.h"
#include "tests/blit/BlitTestFrames.h"
#include "blit/CNormalBlitType.h"
#include "foundation/CpuInfo.h"
#include "tests/images/FrameTestHelpers.h"
#include "images/Palette.h"
#include "images/PaletteTables.h"

namespace
{
// Channels are neither scaled nor masked: red and blue take 0 to 31, green 0 to 63, and a larger
// value would spill into the next channel.
constexpr uint16_t Rgb565(uint32_t r, uint32_t g, uint32_t b)
{
    return uint16_t(r << 11 | g << 5 | b);
}

class CBlendAmplifyLightBlitTypeTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        PrepareFrameTests();
        Cpu_ForceVectorForms(GetParam() ? CpuVectorForms::On : CpuVectorForms::Off);
    }
    // The forced form outlives the fixture object, so without this reset later tests would run
    // with it too.
    void TearDown() override { Cpu_ForceVectorForms(CpuVectorForms::Detected); }
};
} // namespace

TEST_P(CBlendAmplifyLightBlitTypeTest, TablesHoldTheRoundedAmplification)
{
    CBlendAmplifyLightBlitType type;
    for (uint32_t d = 0; d < 32; ++d)
        for (uint32_t s = 0; s < 32; ++s)
        {
            // This is d * (1 + s / 31), rounded to nearest and held at 31; scaling by 62 keeps it
            // in integers. For d = 8 and s = 28 it is (496 + 448 + 31) / 62 = 975 / 62 = 15.
            const uint32_t v = std::min(31u, (62 * d + 2 * d * s + 31) / 62);
            ASSERT_EQ(AmplifyTable[0][d][s], v << 11) << d << "," << s;
            ASSERT_EQ(AmplifyTable[1][d][s], v << 6);
            ASSERT_EQ(AmplifyTable[2][d][s], v);
        }
    EXPECT_EQ(AmplifyTable[2][8][28], 15);
    EXPECT_EQ(AmplifyTable[2][16][28], 30);
}

TEST_P(CBlendAmplifyLightBlitTypeTest, OpaquePixelsAmplifyAndTranslucentOnesDrawWhite)
{
    CBlendAmplifyLightBlitType type;
    const uint16_t white = 0xFFFF;
    struct Case
    {
        // A white source doubles the level: 16 would become 32 and is held at 31. Red 8 under red
        // 15 gives 767 / 62 = 12. A black source keeps red and blue but turns green 33 into 32,
        // because the green table has five-bit levels and leaves the lowest green bit 0.
        uint16_t dest, source, expected;
    } cases[] = {
        {Rgb565(16, 32, 16), white, Rgb565(31, 62, 31)},
        {Rgb565(8, 0, 0), Rgb565(31, 0, 0), Rgb565(16, 0, 0)},
        {Rgb565(8, 0, 0), Rgb565(15, 0, 0), Rgb565(12, 0, 0)},
        {Rgb565(9, 33, 21), 0x0000, Rgb565(9, 32, 21)},
    };
    for (const Case& c : cases)
        for (bool fill : {false, true})
        {
            CFrame source, dest;
            MakeRleAlpha16Frame(
                source, 3,
                {fill ? RleRow(2).Fill(c.source, 2).Skip(1) : RleRow(2).Literal({c.source, c.source}).Skip(1)},
                {RleRow(2).Skip(2).Literal({0x1234}, {7})});
            dest.Create(3, 1, 16);
            for (uint32_t x = 0; x < 3; ++x)
                SetPixel16(dest, x, 0, c.dest);
            BlitColumns(dest, source, &type);
            EXPECT_EQ(Pixel16(dest, 0, 0), c.expected) << std::hex << c.dest << " " << c.source;
            EXPECT_EQ(Pixel16(dest, 1, 0), c.expected);
            EXPECT_EQ(Pixel16(dest, 2, 0), white);
            // Clipped to the second column the same pixels come out.
            SetPixel16(dest, 1, 0, c.dest);
            SetPixel16(dest, 2, 0, c.dest);
            // The clip now starts inside the two-pixel run, so the blitter has to enter the run at
            // its second pixel.
            BlitColumns(dest, source, &type, 1);
            EXPECT_EQ(Pixel16(dest, 1, 0), c.expected);
            EXPECT_EQ(Pixel16(dest, 2, 0), white);
        }
}

TEST_P(CBlendAmplifyLightBlitTypeTest, BelowFullOpacityTheOpaquePlaneBlendsAsNormalDoes)
{
    CBlendAmplifyLightBlitType type;
    CNormalBlitType normal;
    CFrame source;
    MakeRleAlpha16Frame(source, 9, {RleRow(2).Literal({0xF800, 0x07E0, 0x001F, 0xFFFF, 0x1234}).Fill(0x8410, 4)},
                        {RleRow(2).Skip(8).Fill(0x1111, 1, 90)});
    for (int32_t left : {0, 2})
    {
        CFrame amplified, blended;
        for (CFrame* f : {&amplified, &blended})
        {
            f->Create(9, 1, 16);
            for (uint32_t x = 0; x < 9; ++x)
                SetPixel16(*f, x, 0, Rgb565(3 * x, 7 * x, 30 - 3 * x));
        }
        // Set again on each pass, so the second one does not depend on the opacity the first
        // drawing left behind.
        type.SetOpacity(0.5f);
        normal.SetOpacity(0.5f);
        BlitColumns(amplified, source, &type, left);
        BlitColumns(blended, source, &normal, left);
        for (uint32_t x = uint32_t(left); x < 8; ++x)
            EXPECT_EQ(Pixel16(amplified, x, 0), Pixel16(blended, x, 0)) << x;
        // Column 8 is the translucent pixel: it turns white even at half opacity, which is why the
        // comparison with Normal stops before it.
        EXPECT_EQ(Pixel16(amplified, 8, 0), 0xFFFF);
    }
}

TEST_P(CBlendAmplifyLightBlitTypeTest, NoRecordForThirtyTwoBitsOntoSixteen)
{
    CBlendAmplifyLightBlitType type;
    CFrame source, dest;
    source.Create(2, 2, 32);
    dest.Create(2, 2, 16);
    EXPECT_EQ(type.FindBlitter(&source, &dest), nullptr);
    const FrameRect rect{0, 0, 2, 2};
    dest.BlitPreclipped(&source, &rect, &rect, &type);
    EXPECT_EQ(Pixel16(dest, 1, 1), 0);
}

TEST_P(CBlendAmplifyLightBlitTypeTest, EightBitTableAmplifiesByThePalette)
{
    CBlendAmplifyLightBlitType type;
    CPalette palette;
    FillFixedPalette(palette);
    BuildPaletteTablesFrom(palette);
    ASSERT_TRUE(type.GetPalette()->HasTable());
    const uint8_t* table = type.GetPalette()->GetTable();
    const uint8_t white = palette.FindNearest(255, 255, 255, 1, 256);
    const uint8_t grey = palette.FindNearest(102, 102, 102, 1, 256);
    uint32_t r, g, b;
    // The entry is read back because the nearest palette colour need not be exactly 102. Under
    // white the grey doubles, and starting near 102 keeps the doubled value below 255.
    palette.GetEntry(grey, r, g, b);
    EXPECT_EQ(table[white * 256 + grey], palette.FindNearest(2 * r, 2 * g, 2 * b, 1, 256));
    // Drawn through the blend types' 8-bit blitter with this table.
    CFrame source, dest;
    source.Create(1, 1, 8);
    dest.Create(1, 1, 8);
    *PixelAt(source, 0, 0) = white;
    *PixelAt(dest, 0, 0) = grey;
    const FrameRect rect{0, 0, 1, 1};
    dest.BlitPreclipped(&source, &rect, &rect, &type);
    EXPECT_EQ(*PixelAt(dest, 0, 0), table[white * 256 + grey]);
}

INSTANTIATE_TEST_SUITE_P(Forms, CBlendAmplifyLightBlitTypeTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Vector" : "Plain"; });
