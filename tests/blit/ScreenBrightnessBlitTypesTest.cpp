/*
 * Checks brightening and darkening while drawing, for 16-, 24- and 32-bit, palette and run-length
 * sources. Expected values come from small reference formulas here, so the table and vector rows
 * are not merely compared with each other. Setting a level updates global channel steps for 16-bit
 * pixels and one global tint that the byte forms use. Both kinds of type write that tint, so the
 * last setter called before a draw decides its result. Tests that force vector forms on or off
 * rely on the fixture to restore detection.
 */
#include "blit/ScreenBrightnessBlitTypes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "blit/BlitState.h"
#include "foundation/TestSeams.h"
#include "tests/blit/BlitTestFrames.h"
#include "blit/ScreenBlitTypes.h"
#include "blit/ScreenRows.h"
#include "foundation/CpuInfo.h"
#include "tests/images/FrameTestHelpers.h"
#include "images/PixelOps.h"

namespace
{
// The channels must already fit 5, 6 and 5 bits, since nothing is masked; the reference formulas
// saturate before they pack.
constexpr uint16_t Rgb565(uint32_t r, uint32_t g, uint32_t b)
{
    return uint16_t(r << 11 | g << 5 | b);
}

// Min/max written from the formulas: channels stepped and saturated.
uint16_t RefLighten(uint16_t p, int level)
{
    // Level 200 steps red and blue by 25 and green by 50, so a red of 10 reaches 35 and is held at
    // 31.
    auto sat = [](uint32_t v, uint32_t max) { return v > max ? max : v; };
    return Rgb565(sat((p >> 11) + (level >> 3), 31), sat(((p >> 5) & 63) + (level >> 2), 63),
                  sat((p & 31) + (level >> 3), 31));
}

// d + floor((s - d) x w / 32 or 64) per channel, w = a >> 3 or a >> 2.
uint16_t RefBlend(uint16_t d, uint16_t s, uint32_t a)
{
    auto ch = [](int32_t dc, int32_t sc, int32_t w, int32_t bits) {
        const int32_t num = (sc - dc) * w;
        // Negative differences are rounded down, not toward zero, without shifting a negative
        // number. Going from 10 to 3 with weight 3 of 32 gives num = -21, then -((21 + 31) >> 5) =
        // -1, so the result is 9; plain division would leave 10.
        return uint32_t(dc + (num >= 0 ? num >> bits : -((-num + (1 << bits) - 1) >> bits)));
    };
    return Rgb565(ch(d >> 11, s >> 11, a >> 3, 5), ch((d >> 5) & 63, (s >> 5) & 63, a >> 2, 6),
                  ch(d & 31, s & 31, a >> 3, 5));
}

uint16_t RefDarken(uint16_t p, int level)
{
    // Compared before subtracting, so a step larger than the channel gives 0 instead of a negative
    // value that would spill over the other fields when packed.
    auto sub = [](int32_t v, int32_t step) { return uint32_t(v > step ? v - step : 0); };
    return Rgb565(sub(p >> 11, level >> 3), sub((p >> 5) & 63, level >> 2), sub(p & 31, level >> 3));
}

class ScreenBrightnessTest : public ::testing::Test
{
protected:
    void SetUp() override { PrepareFrameTests(); }
    void TearDown() override { Cpu_ForceVectorForms(CpuVectorForms::Detected); }

    // Draws the whole source at (0, 0) of the destination.
};

TEST_F(ScreenBrightnessTest, LevelSettersClampAndSetStepsAndTint)
{
    CScreenLightenBlitType lighten;
    CScreenDarkenBlitType darken;
    struct Case
    {
        int level;
        // The level after clamping to 0..255, from which the expected steps and tint are worked
        // out.
        int32_t stored;
    } cases[] = {{-20, 0}, {300, 255}, {12, 12}};
    for (const Case& c : cases)
    {
        lighten.SetLevel(c.level);
        EXPECT_EQ(lighten.GetScreenLevel(), c.stored);
        EXPECT_EQ(LightenStep565.five, uint32_t(c.stored >> 3));
        EXPECT_EQ(LightenStep565.green, uint32_t(c.stored >> 2));
        EXPECT_EQ(CurrentTintColor, 0xFF000000u | uint32_t(c.stored) * 0x010101u);
        // Darkening replaces the tint that lightening just set, so the lightening checks have to
        // come first. For level 12 the tint bytes go from 12 to 255 - 12 = 243.
        darken.SetLevel(c.level);
        EXPECT_EQ(darken.GetScreenLevel(), c.stored);
        EXPECT_EQ(DarkenStep565.green, uint32_t(c.stored >> 2));
        EXPECT_EQ(CurrentTintColor, 0xFF000000u | uint32_t(255 - c.stored) * 0x010101u);
    }
    EXPECT_EQ(GetScreenLightenBlitType()->GetOpacity(), 1.0f);
}

// Green has one more bit than red and blue, so it moves every 4 levels and they move every 8.
// Level 4 therefore changes green alone, and level 8 adds 1 to red and blue and 2 to green.
TEST_F(ScreenBrightnessTest, SixteenBitLevelsStepGreenBeforeRedAndBlue)
{
    struct Case
    {
        int level;
        uint16_t in, out;
    } cases[] = {
        {3, Rgb565(10, 20, 10), Rgb565(10, 20, 10)},
        {4, Rgb565(10, 20, 10), Rgb565(10, 21, 10)},
        {7, Rgb565(10, 20, 10), Rgb565(10, 21, 10)},
        {8, Rgb565(10, 20, 10), Rgb565(11, 22, 11)},
        {255, Rgb565(0, 0, 0), 0xFFFF},
        {200, 0xFFFF, 0xFFFF},
    };
    for (bool vector : {false, true})
    {
        Cpu_ForceVectorForms(vector ? CpuVectorForms::On : CpuVectorForms::Off);
        CScreenLightenBlitType lighten;
        CScreenDarkenBlitType darken;
        for (const Case& c : cases)
        {
            CFrame source, dest;
            // Five pixels are one more than an eight-byte vector register holds, so the row cannot
            // be handled as one whole group.
            source.Create(5, 1, 16);
            dest.Create(5, 1, 16);
            for (uint32_t x = 0; x < 5; ++x)
                SetPixel16(source, x, 0, c.in);
            lighten.SetLevel(c.level);
            BlitColumns(dest, source, &lighten);
            for (uint32_t x = 0; x < 5; ++x)
                EXPECT_EQ(Pixel16(dest, x, 0), c.out) << "level " << c.level << " vector " << vector;
            darken.SetLevel(c.level);
            // The destination still holds the brightened row. The expected value depends on the
            // source alone, so darkening must overwrite and not mix. Pixel 4 is the one beyond the
            // first four.
            BlitColumns(dest, source, &darken);
            EXPECT_EQ(Pixel16(dest, 4, 0), RefDarken(c.in, c.level));
        }
        // Level 255 darkening gives black; black stays black at any level.
        CFrame source, dest;
        source.Create(1, 1, 16);
        dest.Create(1, 1, 16);
        SetPixel16(source, 0, 0, 0xFFFF);
        darken.SetLevel(255);
        BlitColumns(dest, source, &darken);
        EXPECT_EQ(Pixel16(dest, 0, 0), 0);
    }
}

TEST_F(ScreenBrightnessTest, VectorRowsEqualTableRowsAtEveryLengthAndAlignment)
{
    // The longest run, 19 pixels at offset 6, ends at byte 44, inside the 64.
    std::vector<uint8_t> src(64), plain(64), vector(64);
    for (size_t i = 0; i < src.size(); ++i)
        src[i] = uint8_t(i * 37 + 11);
    // The levels cover a step in green alone (4), the smallest step in all channels (8), a middle
    // step of 12 and 25 (100) and full saturation (255).
    for (int level : {4, 8, 100, 255})
    {
        ScreenBrightnessBlit_SetLightenLevelA(level);
        ScreenBrightnessBlit_SetDarkenLevelA(level);
        for (uint32_t count : {1u, 2u, 3u, 5u, 7u, 12u, 19u})
            for (uint32_t offset = 0; offset < 8; offset += 2)
            {
                // The source starts at an odd address while the destination moves through the even
                // offsets, so the two are never aligned alike. Both outputs share an offset to
                // keep the alignment the same for the pair.
                LightenRow16(plain.data() + offset, src.data() + 1, count);
                LightenRow16Mmx(vector.data() + offset, src.data() + 1, count);
                // Has to run before the darkening rows, which reuse both buffers.
                EXPECT_EQ(0, std::memcmp(plain.data() + offset, vector.data() + offset, count * 2));
                DarkenRow16(plain.data() + offset, src.data() + 1, count);
                DarkenRow16Mmx(vector.data() + offset, src.data() + 1, count);
                EXPECT_EQ(0, std::memcmp(plain.data() + offset, vector.data() + offset, count * 2));
                // Checking the table row against the reference covers the vector row as well,
                // since the two were just found equal.
                for (uint32_t i = 0; i < count; ++i)
                    EXPECT_EQ(LoadPixel16(plain.data() + offset + 2 * i),
                              RefDarken(LoadPixel16(src.data() + 1 + 2 * i), level));
            }
    }
}

// 24- and 32-bit sources: bytes + L saturated when lightening, x (255 - L) /
// 256 when darkening; the vector 32-bit forms step the fourth byte too.
TEST_F(ScreenBrightnessTest, TrueColourBytesStepAgainstTheTint)
{
    for (bool vector : {false, true})
    {
        Cpu_ForceVectorForms(vector ? CpuVectorForms::On : CpuVectorForms::Off);
        CScreenLightenBlitType lighten;
        CScreenDarkenBlitType darken;
        CFrame source, dest24, dest32;
        source.Create(2, 1, 32);
        dest24.Create(2, 1, 24);
        dest32.Create(2, 1, 32);
        // Two pixels of four bytes. 255 tests saturation, 1 tests falling to zero, and the fourth
        // byte, 200, shows whether the plain or the vector form ran.
        const uint8_t pixels[8] = {255, 1, 100, 200, 10, 250, 0, 40};
        std::memcpy(source.GetBits(), pixels, 8);

        lighten.SetLevel(10);
        BlitColumns(dest32, source, &lighten);
        const uint8_t* d = dest32.GetBits();
        EXPECT_EQ(d[0], 255);
        EXPECT_EQ(d[1], 11);
        EXPECT_EQ(d[2], 110);
        // The tint's top byte is 255, so stepping the fourth byte saturates it: 200 + 255 gives
        // 255. The plain form writes 0 there.
        EXPECT_EQ(d[3], vector ? 255 : 0);
        BlitColumns(dest24, source, &lighten);
        EXPECT_EQ(dest24.GetBits()[5], 10); // red of pixel 2: 0 + 10

        darken.SetLevel(0); // factor 255/256: 255 -> 254, 1 -> 0
        BlitColumns(dest32, source, &darken);
        EXPECT_EQ(d[0], 254);
        EXPECT_EQ(d[1], 0);
        EXPECT_EQ(d[2], 99);
        // Here the vector form scales the fourth byte like the others: 200 x 255 / 256, cut to
        // 199.
        EXPECT_EQ(d[3], vector ? 199 : 0);
        darken.SetLevel(255);
        BlitColumns(dest24, source, &darken);
        for (uint32_t i = 0; i < 6; ++i)
            EXPECT_EQ(dest24.GetBits()[i], 0);
    }
}

TEST_F(ScreenBrightnessTest, SixteenBitDestinationsOfTrueColourAndPaletteSources)
{
    CFrame source24, source32, source8, dest;
    source24.Create(1, 1, 24);
    source32.Create(1, 1, 32);
    source8.Create(1, 1, 8);
    dest.Create(1, 1, 16);
    // Equal channels make the expected values independent of byte order.
    const uint8_t grey[4] = {100, 100, 100, 255};
    std::memcpy(source24.GetBits(), grey, 3);
    std::memcpy(source32.GetBits(), grey, 4);
    source8.GetBits()[0] = 7;
    const uint16_t stored = RgbToPixel16(100, 100, 100);

    // Lightening leaves 24-bit and palette sources as stored, brightens 32.
    ScreenBrightnessBlit_SetLightenLevelA(100);
    BlitColumns(dest, source24, GetScreenLightenBlitType());
    EXPECT_EQ(Pixel16(dest, 0, 0), stored);
    BlitColumns(dest, source32, GetScreenLightenBlitType());
    // The 32-bit bytes have the tint added before packing: 100 + 100 = 200.
    EXPECT_EQ(Pixel16(dest, 0, 0), RgbToPixel16(200, 200, 200));
    BlitColumns(dest, source8, GetScreenLightenBlitType());
    EXPECT_EQ(Pixel16(dest, 0, 0), PaletteTo565Table[7]);

    // The darkening setter's tint reaches the lightening type's byte forms.
    ScreenBrightnessBlit_SetDarkenLevelA(200);
    BlitColumns(dest, source32, GetScreenLightenBlitType());
    // Darkening by 200 leaves a tint of 255 - 200 = 55, and the lightening type still adds
    // whatever tint is set: 100 + 55 = 155.
    EXPECT_EQ(Pixel16(dest, 0, 0), RgbToPixel16(155, 155, 155));
    BlitColumns(dest, source24, GetScreenDarkenBlitType());
    EXPECT_EQ(Pixel16(dest, 0, 0), RgbToPixel16(21, 21, 21)); // 100 x 55 / 256
}

// ---- Run-length sources ------------------------------------------------------------

class ScreenRleTest : public ScreenBrightnessTest
{
protected:
    // Row 0: 1 skipped, 2 literal, fill of 3; translucent row: a literal of
    // two across the left edge, then a fill of 2.
    void MakeSource(CFrame& frame)
    {
        // Both rows cover six columns. Column 0 has a translucent pixel alone, 1 an alpha of 0
        // over an opaque pixel, 2 and 3 opaque pixels alone, and 4 and 5 a translucent fill over
        // an opaque one.
        RleRow opaque(2), translucent(2);
        opaque.Skip(1).Literal({Rgb565(1, 2, 3), Rgb565(4, 5, 6)}).Fill(Rgb565(7, 8, 9), 3);
        translucent.Literal({0xFFFF, 0xFFFF}, {255, 0}).Skip(2).Fill(0xFFFF, 2, 128);
        MakeRleAlpha16Frame(frame, 6, {opaque}, {translucent});
    }
};

TEST_F(ScreenRleTest, LightenedRunsBrightenAndBlendByAlpha)
{
    for (bool vector : {false, true})
    {
        Cpu_ForceVectorForms(vector ? CpuVectorForms::On : CpuVectorForms::Off);
        CScreenLightenBlitType lighten;
        CFrame source, dest;
        MakeSource(source);
        dest.Create(6, 1, 16);
        lighten.SetLevel(8);
        BlitColumns(dest, source, &lighten);
        // Alpha 255 over black: 31/32 and 63/64 of the way to white.
        EXPECT_EQ(Pixel16(dest, 0, 0), Rgb565(30, 62, 30));
        // Alpha 0 leaves the brightened opaque pixel.
        EXPECT_EQ(Pixel16(dest, 1, 0), RefLighten(Rgb565(1, 2, 3), 8));
        EXPECT_EQ(Pixel16(dest, 2, 0), RefLighten(Rgb565(4, 5, 6), 8));
        EXPECT_EQ(Pixel16(dest, 3, 0), RefLighten(Rgb565(7, 8, 9), 8));
        // The fill's one alpha byte (128: 16/32, 32/64) for both pixels.
        const uint16_t under = RefLighten(Rgb565(7, 8, 9), 8);
        // The opaque pixel (7, 8, 9) brightens to (8, 10, 10), and half of the way to white,
        // rounded down, gives (19, 36, 20).
        const uint16_t blended = RefBlend(under, 0xFFFF, 128);
        EXPECT_EQ(Pixel16(dest, 4, 0), blended);
        EXPECT_EQ(Pixel16(dest, 5, 0), blended);
    }
}

TEST_F(ScreenRleTest, ClippedWalkKeepsAlphaInStepAndMatchesWholeRows)
{
    CFrame source, whole, clipped;
    MakeSource(source);
    whole.Create(6, 1, 16);
    clipped.Create(6, 1, 16);
    for (CBlitType* type :
         {static_cast<CBlitType*>(GetScreenLightenBlitType()), static_cast<CBlitType*>(GetScreenDarkenBlitType())})
    {
        ScreenBrightnessBlit_SetLightenLevelA(40);
        ScreenBrightnessBlit_SetDarkenLevelA(40);
        // Both types draw into the same two frames, so the first type's pixels must go before the
        // second is compared.
        whole.Clear();
        clipped.Clear();
        BlitColumns(whole, source, type);
        // The left edge cuts into runs at different points. At 1 it falls inside the translucent
        // literal, so the alpha 255 of column 0 must be skipped too, or column 1 would take it in
        // place of its own 0. At 4 it falls inside the opaque fill.
        for (int32_t left = 1; left < 5; ++left)
        {
            const FrameRect rect{left, 0, 5, 1};
            // The clipped frame is not cleared between edges. Columns 1 to 4 all have an opaque
            // pixel that is redrawn under the blend, so repeated draws do not build up; column 0,
            // which has none, stays outside the rectangle.
            clipped.BlitPreclipped(&source, &rect, &rect, type);
            for (int32_t x = left; x < 5; ++x)
                EXPECT_EQ(Pixel16(clipped, uint32_t(x), 0), Pixel16(whole, uint32_t(x), 0)) << "left " << left;
        }
        // The rectangle ends at 5, in the middle of both fills, so a run that ignored the right
        // edge would write here.
        EXPECT_EQ(Pixel16(clipped, 5, 0), 0);
    }
    // Darkened: the opaque pixels stepped down, the white translucent ones too.
    EXPECT_EQ(Pixel16(whole, 3, 0), RefDarken(Rgb565(7, 8, 9), 40));
}

TEST_F(ScreenRleTest, EightBitRunLengthSourcesKeepTheirBrightness)
{
    CFrame source, dest;
    RleRow row(1);
    // Columns 0 and 1 hold indices 3 and 4, and columns 2 and 3 hold index 9. The checks read the
    // last pixel of each run.
    row.Literal({3, 4}).Fill(9, 2);
    MakeRleFrame(source, 4, 1, 8, CFrame::kStorageRle);
    AttachRlePlane(source, 0, {row});
    dest.Create(4, 1, 16);
    const uint32_t saved[2] = {PaletteTo565Table[4], PaletteTo565Table[9]};
    PaletteTo565Table[4] = 0x1234;
    PaletteTo565Table[9] = 0x4321;
    // If this level were applied, it would take 15 from red and blue and 30 from green. The
    // planted entries must come through exactly instead.
    ScreenBrightnessBlit_SetDarkenLevelA(120);
    BlitColumns(dest, source, GetScreenDarkenBlitType());
    EXPECT_EQ(Pixel16(dest, 1, 0), 0x1234);
    EXPECT_EQ(Pixel16(dest, 3, 0), 0x4321);
    // The palette table is global, so the planted entries are put back for later tests; a failed
    // EXPECT does not leave the test early, so this still runs.
    PaletteTo565Table[4] = saved[0];
    PaletteTo565Table[9] = saved[1];
}
} // namespace
