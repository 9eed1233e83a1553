/*
 * Draws tiny frames through the blend blit types and compares the pixels with expected values. The
 * 16-bit tests take these from the two formulas below, one for pixels the vector form draws in
 * fours and one for the rest; the 8-bit tests use palette searches and the blend table itself. The
 * fixture puts the detected vector forms back after each test, so a forced form does not reach the
 * next one.
 */
#include "blit/BlendBlitTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "blit/BlitTypeRegistration.h"
#include "foundation/TestSeams.h"
#include "tests/blit/BlitTestFrames.h"
#include "foundation/CpuInfo.h"
#include "tests/images/FrameTestHelpers.h"
#include "images/Palette.h"
#include "images/PaletteTables.h"
#include "objects/CNamedValueList.h"

namespace
{
constexpr uint16_t Rgb565(uint32_t r, uint32_t g, uint32_t b)
{
    return uint16_t(r << 11 | g << 5 | b);
}

// The two 16-bit formulas, written from their definitions.
uint16_t GroupFormula(uint16_t d, uint16_t s, uint32_t level)
{
    const uint32_t b = level >> 3, a = level >> 2;
    // Rounds to nearest in integers. Red 25 over 2 at level 127 has weight 15 of 31: 25 x 15 + 2 x
    // 16 = 407, and (814 + 31) / 62 gives 13.
    auto round = [](uint32_t num, uint32_t den) { return (2 * num + den) / (2 * den); };
    return Rgb565(round((s >> 11) * b + (d >> 11) * (31 - b), 31),
                  round(((s >> 5) & 63) * a + ((d >> 5) & 63) * (63 - a), 63),
                  round((s & 31) * b + (d & 31) * (31 - b), 31));
}

uint16_t SingleFormula(uint16_t d, uint16_t s, uint32_t level)
{
    auto ch = [](int32_t dc, int32_t sc, int32_t w, int32_t den) {
        // Moves from destination to source in 32nds or 64ths, rounding down for either sign, where
        // plain division would round towards zero. Blue 3 over 30 at level 127 is -405 / 32, taken
        // as -13, giving 17. The weight tops out at 31 of 32, so even level 255 can stop short of
        // the source.
        const int32_t num = (sc - dc) * w;
        return uint32_t(dc + (num >= 0 ? num / den : -((-num + den - 1) / den)));
    };
    return Rgb565(ch(d >> 11, s >> 11, level >> 3, 32), ch((d >> 5) & 63, (s >> 5) & 63, level >> 2, 64),
                  ch(d & 31, s & 31, level >> 3, 32));
}

class BlendBlitTypesTest : public ::testing::Test
{
protected:
    void SetUp() override { PrepareFrameTests(); }
    void TearDown() override { Cpu_ForceVectorForms(CpuVectorForms::Detected); }
};

TEST_F(BlendBlitTypesTest, NamedSecondAndThirdWithTheirOwnOpacity)
{
    CNamedValueList& names = BlitTypeNames();
    ASSERT_EQ(names.GetCount(), 7u);
    EXPECT_STREQ(names.GetItemName(2), "Blend Black Bias");
    EXPECT_STREQ(names.GetItemName(3), "Blend Test Light");
    CBlitType* blackBias = BlitType_Get(2);
    CBlitType* testLight = BlitType_Get(3);
    EXPECT_EQ(blackBias, GetBlendBlackBiasBlitType());
    ASSERT_NE(dynamic_cast<CBlendBlitType*>(testLight), nullptr);
    EXPECT_NE(blackBias, testLight);
    blackBias->SetOpacity(0.6f);
    EXPECT_EQ(testLight->GetOpacity(), 1.0f);
    // Set back because later tests draw with this same object and expect full opacity.
    blackBias->SetOpacity(1.0f);
}

TEST_F(BlendBlitTypesTest, SixteenBitRowsCopyOrBlendInGroupsOfFour)
{
    // Red and green rise and blue falls, so both signs in SingleFormula are used.
    const uint16_t s = Rgb565(25, 50, 3), d = Rgb565(2, 7, 30);
    // The widths give one group and a leftover (5), no full group (3), two groups and a leftover
    // (9) and one group alone (4); the opacities run from nearly nothing to an exact 1, which must
    // copy.
    struct Case
    {
        float opacity;
        uint32_t width;
    } cases[] = {{0.999f, 5}, {0.5f, 5}, {0.5f, 3}, {0.5f, 9}, {1.0f / 600, 4}, {1.0f, 5}};
    for (bool vector : {false, true})
    {
        Cpu_ForceVectorForms(vector ? CpuVectorForms::On : CpuVectorForms::Off);
        CBlendBlitType type;
        for (const Case& c : cases)
        {
            CFrame source, dest;
            source.Create(c.width, 1, 16);
            dest.Create(c.width, 1, 16);
            for (uint32_t x = 0; x < c.width; ++x)
            {
                SetPixel16(source, x, 0, s);
                SetPixel16(dest, x, 0, d);
            }
            type.SetOpacity(c.opacity);
            BlitColumns(dest, source, &type);
            const uint32_t level = type.GetLevel();
            for (uint32_t x = 0; x < c.width; ++x)
            {
                // Width 9 gives 9 & ~3 = 8: pixels 0 to 7 go by the group formula, pixel 8 by the
                // single one.
                const bool grouped = vector && x < (c.width & ~3u);
                const uint16_t expected = c.opacity == 1.0f ? s
                                          : grouped         ? GroupFormula(d, s, level)
                                                            : SingleFormula(d, s, level);
                EXPECT_EQ(Pixel16(dest, x, 0), expected)
                    << "opacity " << c.opacity << " width " << c.width << " x " << x << " vector " << vector;
            }
        }
    }
    // The stated ends: the group returns the source at level 255, level 0
    // leaves the destination.
    EXPECT_EQ(GroupFormula(d, s, 255), s);
    EXPECT_EQ(SingleFormula(d, s, 0), d);
}

TEST_F(BlendBlitTypesTest, NoRecordForThirtyTwoOntoEightOrACompressedDestination)
{
    CBlendBlitType type;
    CFrame source32, dest8, rleDest;
    source32.Create(1, 1, 32);
    dest8.Create(1, 1, 8);
    MakeRleFrame(rleDest, 1, 1, 16, CFrame::kStorageRleAlpha);
    EXPECT_EQ(type.FindBlitter(&source32, &dest8), nullptr);
    CFrame source16;
    source16.Create(1, 1, 16);
    EXPECT_EQ(type.FindBlitter(&source16, &rleDest), nullptr);
    // Shows that the two nulls come from the format pairs, not from a type that finds nothing at
    // all.
    EXPECT_NE(type.FindBlitter(&source16, &source16), nullptr);
}

TEST_F(BlendBlitTypesTest, RunLengthAlphaSourcesBlendByTheirAlpha)
{
    RleRow opaque(2), translucent(2);
    opaque.Fill(0x1234, 2);
    translucent.Skip(1).Literal({0xFFFF}, {255});
    CFrame source, dest;
    MakeRleAlpha16Frame(source, 2, {opaque}, {translucent});
    dest.Create(2, 1, 16);
    BlitColumns(dest, source, GetBlendBlackBiasBlitType());
    EXPECT_EQ(Pixel16(dest, 0, 0), 0x1234);
    // Full alpha still weighs 31/32 and 63/64, so white over 0x1234 gives (30, 62, 30), not pure
    // white.
    EXPECT_EQ(Pixel16(dest, 1, 0), SingleFormula(0x1234, 0xFFFF, 255));
}

// ---- 8-bit frames through the blend table -------------------------------------------

class BlendTable8Test : public BlendBlitTypesTest
{
protected:
    static constexpr uint8_t kWhite = 216; // 1 + 5 x 36 + 5 x 6 + 5 of the colour cube
    // The same rule in steps of 51: 102 is step 2 of red, so 1 + 2 x 36 = 73, and grey 51 is 1 +
    // 36 + 6 + 1 = 44.
    static constexpr uint8_t kRed102 = 73; // (102, 0, 0)
    static constexpr uint8_t kBlue = 6;    // (0, 0, 255)
    static constexpr uint8_t kGrey51 = 44; // (51, 51, 51)

    static uint8_t Nearest(uint32_t r, uint32_t g, uint32_t b) { return s_palette.FindNearest(r, g, b, 1, 256); }

    static void SetUpTestSuite() { FillFixedPalette(s_palette); }
    static CPalette s_palette;
};
CPalette BlendTable8Test::s_palette;

TEST_F(BlendTable8Test, NothingIsDrawnUntilTheTablesAreBuiltThenSourcesBlendByTheirBrightness)
{
    CBlendBlitType type;
    CFrame source, dest;
    source.Create(3, 1, 8);
    dest.Create(3, 1, 8);
    const uint8_t src[3] = {kWhite, 0, kRed102};
    std::memcpy(source.GetBits(), src, 3);
    std::memset(dest.GetBits(), kBlue, 3);
    // Has to come before the tables are built: this draw must leave the destination as it was.
    BlitColumns(dest, source, &type);
    EXPECT_EQ(dest.GetBits()[0], kBlue);

    BuildPaletteTablesFrom(s_palette);
    ASSERT_TRUE(type.GetPalette()->HasTable());
    EXPECT_EQ(0,
              std::memcmp(type.GetPalette()->GetTable(), GetBlendBlackBiasBlitType()->GetPalette()->GetTable(), 65536));
    BlitColumns(dest, source, &type);
    EXPECT_EQ(dest.GetBits()[0], kWhite); // full brightness: the source
    EXPECT_EQ(dest.GetBits()[1], kBlue);  // black: the destination
    // 0.4 of (102, 0, 0) over 0.6 of (0, 0, 255).
    EXPECT_EQ(dest.GetBits()[2], Nearest(41, 0, 153));
    // Weakened rows: level 4 draws white at 20 %.
    EXPECT_EQ(BlendSourceMap[3][kWhite], kGrey51 * 256u);
}

TEST_F(BlendTable8Test, RunLengthPlanesByTranslucencyStepWholeOrClipped)
{
    CBlendBlitType type;
    BuildPaletteTablesFrom(s_palette);
    RleRow plane0(1), plane4(1);
    // Plane 0 covers all four pixels; plane 4 adds white on pixel 3 alone.
    plane0.Literal({kWhite, kRed102}).Fill(kWhite, 2);
    plane4.Skip(3).Fill(kWhite, 1);
    CFrame source;
    MakeRleFrame(source, 4, 1, 8, CFrame::kStorageRle);
    AttachRlePlane(source, 0, {plane0});
    AttachRlePlane(source, 4, {plane4});
    const uint8_t* table = type.GetPalette()->GetTable();

    // At level 43 white is expected to blend as (51, 51, 51), with pixel 3 ending up like pixel 0
    // despite its second plane; at 42 both stay blue. A pixel3 of -1 leaves that pixel unchecked.
    struct Case
    {
        uint32_t level;
        // What pixel 0 and pixel 3 (plane 0, then plane 4 over it) become.
        int pixel0, pixel3;
    } cases[] = {
        {255, table[kWhite * 256 + kBlue], -1},
        {43, table[kGrey51 * 256 + kBlue], table[kGrey51 * 256 + kBlue]},
        {42, kBlue, kBlue},
    };
    for (const Case& c : cases)
    {
        type.SetOpacity(float(c.level) / 255.0f);
        CFrame whole, clipped;
        whole.Create(4, 1, 8);
        clipped.Create(4, 1, 8);
        std::memset(whole.GetBits(), kBlue, 4);
        std::memset(clipped.GetBits(), kBlue, 4);
        BlitColumns(whole, source, &type);
        BlitColumns(clipped, source, &type, 1);
        EXPECT_EQ(whole.GetBits()[0], c.pixel0) << "level " << c.level;
        if (c.pixel3 >= 0)
        {
            EXPECT_EQ(whole.GetBits()[3], c.pixel3) << "level " << c.level;
        }
        // The clipped draw begins at column 1, so only pixels 1 to 3 are compared.
        EXPECT_EQ(0, std::memcmp(whole.GetBits() + 1, clipped.GetBits() + 1, 3)) << "level " << c.level;
    }
}
} // namespace
