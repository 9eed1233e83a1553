/*
 * Checks the shadow blit at three levels: its place in the list of registered blit types, its span
 * functions called directly on a row of pixels, and whole frames drawn through it. A shadow
 * darkens the destination by a weight that comes from the source's coverage and alpha, never from
 * its colour. Plain and vector code round differently, so the span test computes its expected
 * value per pixel, by whether the pixel falls in a group of four or in the tail. The fixture
 * forces one of the two forms before each parameterised test and restores detection afterwards.
 */
#include "blit/CShadowBlitType.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/TestSeams.h"
#include "tests/blit/BlitTestFrames.h"
#include "blit/BlitTypeRegistration.h"
#include "blit/CBlendAmplifyLightBlitType.h"
#include "blit/CNormalScaleBlitType.h"
#include "foundation/CpuInfo.h"
#include "tests/images/FrameTestHelpers.h"
#include "objects/CNamedValueList.h"

namespace
{
constexpr uint16_t Rgb565(uint32_t r, uint32_t g, uint32_t b)
{
    return uint16_t(r << 11 | g << 5 | b);
}

// The plain shadow of one pixel at weight w, from its definition.
uint16_t PlainShadow(uint16_t d, uint32_t w)
{
    // The darkening is rounded up before it is subtracted, so any nonzero weight step takes at
    // least 1 from a nonzero channel. At weight 100 a red of 31 loses (31 * 12 + 31) / 32 = 12 and
    // becomes 19, while a blue of 1 loses 1 and vanishes. Weight 0 changes nothing.
    auto ch = [](int32_t c, int32_t k, int32_t den) { return c - (c * k + den - 1) / den; };
    return Rgb565(ch(d >> 11, w >> 3, 32), ch((d >> 5) & 63, w >> 2, 64), ch(d & 31, w >> 3, 32));
}

class CShadowBlitTypeTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        PrepareFrameTests();
        Cpu_ForceVectorForms(GetParam() ? CpuVectorForms::On : CpuVectorForms::Off);
    }
    void TearDown() override { Cpu_ForceVectorForms(CpuVectorForms::Detected); }
};

void FillFrame16(CFrame& frame, uint16_t value)
{
    for (uint32_t y = 0; y < frame.GetHeight(); ++y)
        for (uint32_t x = 0; x < frame.GetWidth(); ++x)
            SetPixel16(frame, x, y, value);
}

// Pixels come out row by row, so in a frame 8 wide index 11 is column 3 of row 1.
std::vector<uint16_t> Pixels(CFrame& frame)
{
    std::vector<uint16_t> out;
    for (uint32_t y = 0; y < frame.GetHeight(); ++y)
        for (uint32_t x = 0; x < frame.GetWidth(); ++x)
            out.push_back(Pixel16(frame, x, y));
    return out;
}
} // namespace

TEST(BlitTypeRegistrationTest, SevenNamesInOrderWithTheRealEffectTypes)
{
    PrepareFrameTests();
    // A type's index is its position in this list, so a name inserted before the end would shift
    // the indices checked below. The pointer checks also show that the registry hands out the same
    // objects as the getters.
    CNamedValueList& names = BlitTypeNames();
    ASSERT_EQ(names.GetCount(), 7u);
    const char* expected[] = {"Normal",         "Transparent Mask", "Blend Black Bias",   "Blend Test Light",
                              "Blit As Shadow", "Normal Scale",     "Blend Amplify Light"};
    for (uint32_t i = 0; i < 7; ++i)
        EXPECT_STREQ(names.GetItemName(i), expected[i]);
    EXPECT_EQ(BlitType_Get(4), GetShadowBlitType());
    EXPECT_EQ(BlitType_Get(5), GetNormalScaleBlitType());
    EXPECT_EQ(BlitType_Get(6), GetBlendAmplifyLightBlitType());
    EXPECT_NE(dynamic_cast<CShadowBlitType*>(BlitType_Get(4)), nullptr);
    EXPECT_NE(dynamic_cast<CNormalScaleBlitType*>(BlitType_Get(5)), nullptr);
    EXPECT_NE(dynamic_cast<CBlendAmplifyLightBlitType*>(BlitType_Get(6)), nullptr);
    // Only the scaling type answers false to the seventh operation.
    for (uint32_t i = 0; i < 7; ++i)
        EXPECT_EQ(BlitType_Get(i)->ReservedQueryTrue(), i != 5) << i;
    // Code's own types have no name.
    EXPECT_EQ(BlitType_IndexOf(GetWrappedBlitType()), uint32_t(-1));
    // The value uint32_t(-1) stands for "not in the list".
    EXPECT_EQ(BlitType_IndexOf(GetTiledNormalBlitType()), uint32_t(-1));
}

TEST_P(CShadowBlitTypeTest, SpansDarkenByTheirFormInGroupsAndTails)
{
    const bool vector = GetParam();
    // The form is passed in here explicitly, so the tables do not depend on what the fixture
    // forced.
    const ShadowSpanTables tables = GetShadowSpanTables(vector);
    struct Case
    {
        uint16_t dest;
        uint32_t count;
        bool fill;
        int alpha; // -1: the opaque spans
        // Weight expected from the plain form, tails included. At alpha 255 a literal reaches 100
        // but a fill 99, and the difference shows in green: 63 drops to 38 at weight 100 and to 39
        // at weight 99. Counts such as 3, 4, 5 and 9 give a tail alone, a group alone and groups
        // followed by a tail.
        uint32_t weight;
    } cases[] = {
        {0xFFFF, 4, true, -1, 100},  {0xFFFF, 3, false, -1, 100},  {0xFFFF, 9, false, -1, 100},
        {0x0021, 5, true, -1, 100},  {0x0000, 4, true, -1, 100},   {0x1234, 6, false, 0, 0},
        {0x1234, 5, true, 0, 0},     {0xFFFF, 5, false, 255, 100}, {0xFFFF, 5, true, 255, 99},
        {0x7BEF, 7, false, 128, 50}, {0x7BEF, 7, true, 128, 50},
    };
    for (const Case& c : cases)
    {
        // The row is longer than the longest span, so a write past the count would change a pixel
        // that is compared below.
        std::vector<uint8_t> row(2 * 16);
        for (uint32_t i = 0; i < 16; ++i)
            StorePixel16(row.data() + 2 * i, c.dest);
        // The source bytes and the fill colour 0xF00F are arbitrary: no expected value uses them,
        // so a colour leaking into the shadow would show.
        const std::vector<uint8_t> source(2 * 16, 0x55);
        const std::vector<uint8_t> alpha(16, uint8_t(c.alpha < 0 ? 0 : c.alpha));
        if (c.alpha < 0 && c.fill)
            SpanEntry(*tables.opaqueFill, c.count)(row.data(), 0xF00F, c.count);
        else if (c.alpha < 0)
            SpanEntry(*tables.opaqueLiteral, c.count)(row.data(), source.data(), c.count);
        else if (c.fill)
            SpanEntry(*tables.alphaFill, c.count)(row.data(), 0xF00F, uint32_t(c.alpha), c.count);
        else
            SpanEntry(*tables.alphaLiteral, c.count)(row.data(), source.data(), alpha.data(), c.count);
        // The vector groups blend with rounding, their alpha weights over
        // 256 instead of 255.
        const uint32_t grouped = vector ? c.count & ~3u : 0;
        // Dividing by 256 makes full alpha weigh 25500 >> 8 = 99 in a group, where the plain
        // literal has 100. With 7 pixels at alpha 128 the first four use this weight and the last
        // three the tail's.
        const uint32_t groupWeight = c.alpha < 0 ? 100 : (uint32_t(c.alpha) * 100) >> 8;
        for (uint32_t i = 0; i < 16; ++i)
        {
            const uint16_t expected = i < grouped   ? BlendRound565(c.dest, 0, groupWeight)
                                      : i < c.count ? PlainShadow(c.dest, c.weight)
                                                    : c.dest;
            EXPECT_EQ(LoadPixel16(row.data() + 2 * i), expected)
                << std::hex << c.dest << std::dec << " n " << c.count << " alpha " << c.alpha << " at " << i;
        }
    }
    // White becomes 0x9CD3 in both forms; green 1 and blue 1 vanish in the
    // plain form but stay in a vector group.
    EXPECT_EQ(PlainShadow(0xFFFF, 100), 0x9CD3);
    EXPECT_EQ(BlendRound565(0xFFFF, 0, 100), 0x9CD3);
    EXPECT_EQ(PlainShadow(0x0021, 100), 0x0000);
    EXPECT_EQ(BlendRound565(0x0021, 0, 100), 0x0021);
    // A span of zero pixels must be accepted and write nothing.
    uint8_t untouched[2] = {0x34, 0x12};
    SpanEntry(*tables.opaqueFill, 0)(untouched, 0, 0);
    EXPECT_EQ(LoadPixel16(untouched), 0x1234);
}

TEST_P(CShadowBlitTypeTest, ShapeAndAlphaCastTheShadowWhateverTheColours)
{
    CShadowBlitType type;
    auto make = [](CFrame& frame, uint16_t colour) {
        // The two planes complement each other. In row 0 columns 1 to 5 are opaque and columns 6
        // and 7 have alpha 0 and 255; in row 1 columns 0 to 2 are opaque and columns 3 to 6 have
        // alpha 128. The remaining columns are skipped in both planes.
        MakeRleAlpha16Frame(
            frame, 8, {RleRow(2).Skip(1).Fill(colour, 5).Skip(2), RleRow(2).Literal({colour, 1, 2}).Skip(5)},
            {RleRow(2).Skip(6).Literal({colour, colour}, {0, 255}), RleRow(2).Skip(3).Fill(colour, 4, 128).Skip(1)});
    };
    CFrame red, blue;
    make(red, 0xF800);
    make(blue, 0x001F);
    std::vector<uint16_t> shadows[2];
    CFrame* sources[2] = {&red, &blue};
    for (int i = 0; i < 2; ++i)
    {
        CFrame dest;
        dest.Create(8, 2, 16);
        FillFrame16(dest, 0xFFFF);
        // Half opacity does not lighten the opaque shadow, which is expected below at the full
        // weight of 100. It has to be set for each source because drawing changes it.
        type.SetOpacity(0.5f);
        BlitColumns(dest, *sources[i], &type);
        // The translucent literal leaves the type at opacity 1.0.
        EXPECT_EQ(type.GetOpacity(), 1.0f);
        shadows[i] = Pixels(dest);
    }
    EXPECT_EQ(shadows[0], shadows[1]);
    const uint16_t full = PlainShadow(0xFFFF, 100);
    const std::vector<uint16_t> row0 = {0xFFFF, full, full, full, full, full, 0xFFFF, full};
    EXPECT_EQ(std::vector<uint16_t>(shadows[0].begin(), shadows[0].begin() + 8), row0);
    EXPECT_EQ(shadows[0][8], full);
    EXPECT_EQ(shadows[0][11], PlainShadow(0xFFFF, 50));
    EXPECT_EQ(shadows[0][15], 0xFFFF);
}

TEST_P(CShadowBlitTypeTest, AClippedShadowDarkensOnlyTheCoveredPixelsInside)
{
    CShadowBlitType type;
    CFrame source;
    MakeRleAlpha16Frame(source, 10, {RleRow(2).Fill(0x1111, 10), RleRow(2).Skip(2).Literal({1, 2, 3, 4, 5, 6}).Skip(2)},
                        {});
    CFrame dest;
    dest.Create(12, 2, 16);
    FillFrame16(dest, 0xFFFF);
    // Source columns 3 .. 8 at destination columns 5 .. 10.
    const FrameRect sourceRect{3, 0, 9, 2};
    const FrameRect destRect{5, 0, 11, 2};
    dest.BlitPreclipped(&source, &sourceRect, &destRect, &type);
    const uint16_t full = PlainShadow(0xFFFF, 100);
    for (uint32_t y = 0; y < 2; ++y)
        for (uint32_t x = 0; x < 12; ++x)
        {
            // Destination columns lie 2 to the right of source columns. The clip enters both runs
            // after their start and leaves the fill before its end. In row 1 the literal covers
            // source columns 2 to 7, so destination column 10, which is source column 8, stays
            // white although it is inside the rectangle.
            const int32_t column = int32_t(x) - 2;
            const bool covered = x >= 5 && x < 11 && (y == 0 || (column >= 2 && column < 8));
            EXPECT_EQ(Pixel16(dest, x, y), covered ? full : 0xFFFF) << x << "," << y;
        }
}

TEST_P(CShadowBlitTypeTest, OnlySixteenBitRunLengthSourcesOntoPlainSixteenBitsDraw)
{
    CShadowBlitType type;
    CFrame rle, plain16, plain32, dest16, dest32;
    MakeRleAlpha16Frame(rle, 2, {RleRow(2).Fill(1, 2)}, {});
    plain16.Create(2, 1, 16);
    plain32.Create(2, 1, 32);
    dest16.Create(2, 1, 16);
    dest32.Create(2, 1, 32);
    // This pair is the one that has a blitter; changing either the storage or the depth loses it.
    EXPECT_NE(type.FindBlitter(&rle, &dest16), nullptr);
    EXPECT_EQ(type.FindBlitter(&plain16, &dest16), nullptr);
    EXPECT_EQ(type.FindBlitter(&plain32, &dest16), nullptr);
    EXPECT_EQ(type.FindBlitter(&rle, &dest32), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Forms, CShadowBlitTypeTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Vector" : "Plain"; });
