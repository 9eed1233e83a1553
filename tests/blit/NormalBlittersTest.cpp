/*
 * Checks the exact pixel values the normal blit type produces between 16, 24 and 32-bit frames at
 * full and reduced opacity. The tests write a few source pixels in one-row frames, draw them
 * through Draw and compare single channels or packed values. Opacity lives in the shared normal
 * type, so Draw sets it for one call and returns it to 1, and TearDown does so again.
 */
#include "blit/NormalBlitters.h"

#include <gtest/gtest.h>

#include "blit/BlitTypeRegistration.h"
#include "images/CFrame.h"
#include "images/PixelFormat.h"

namespace
{
class NormalBlittersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BuildPixelTables();
        RegisterBlitTypes();
        normal.SetOpacity(1.0f);
    }
    void TearDown() override { GetNormalBlitType()->SetOpacity(1.0f); }

    // Adds no row offset, so it addresses pixels of the first row only.
    static uint8_t* At(CFrame& f, uint32_t x) { return f.GetBits() + x * f.GetBytesPerPixel(); }
    static uint16_t Get16(CFrame& f, uint32_t x) { return uint16_t(At(f, x)[0] | (At(f, x)[1] << 8)); }
    static void Set16(CFrame& f, uint32_t x, uint16_t v)
    {
        At(f, x)[0] = uint8_t(v);
        At(f, x)[1] = uint8_t(v >> 8);
    }
    // Draws the one-row source over the one-row destination.
    static void Draw(CFrame& dest, CFrame& source, float opacity)
    {
        GetNormalBlitType()->SetOpacity(opacity);
        dest.DrawAt(&source, 0, 0, GetNormalBlitType());
        GetNormalBlitType()->SetOpacity(1.0f);
    }
    CBlitType normal;
};

TEST_F(NormalBlittersTest, SixteenBitOpacityBlendsWithFloorRounding)
{
    CFrame source, dest;
    source.Create(3, 1, 16);
    dest.Create(3, 1, 16);
    Set16(source, 0, 0xFFFF);
    Draw(dest, source, 1.0f);
    EXPECT_EQ(Get16(dest, 0), 0xFFFF);

    dest.Clear();
    // Over black, five-bit channels give 31 * 31 / 32 = 30 and green gives 63 * 63 / 64 = 62.
    Draw(dest, source, 0.999f); // level 255: weights 31/32 and 63/64
    EXPECT_EQ(Get16(dest, 0), (30 << 11) | (62 << 5) | 30);

    dest.Fill(ColorWhite);
    const uint16_t before = Get16(dest, 1);
    Draw(dest, source, 0.0f);
    EXPECT_EQ(Get16(dest, 1), before);

    // Level 4: a lower source green drops the destination green by one, a
    // higher one leaves it.
    Set16(source, 0, 10 << 5);
    Set16(source, 1, 30 << 5);
    Set16(dest, 0, 20 << 5);
    Set16(dest, 1, 20 << 5);
    // The five-bit weight 4 >> 3 is 0 and the green weight 4 >> 2 is 1. Green becomes (20 * 63 +
    // 10) / 64 = 19, or (20 * 63 + 30) / 64 = 20.
    Draw(dest, source, 4.0f / 255.0f);
    EXPECT_EQ(Get16(dest, 0), 19 << 5);
    EXPECT_EQ(Get16(dest, 1), 20 << 5);
}

TEST_F(NormalBlittersTest, ThirtyTwoToTwentyFourSkipsFaintPixelsBelowFullOpacity)
{
    CFrame source, dest;
    source.Create(3, 1, 32);
    dest.Create(3, 1, 24);
    const uint8_t alphas[3] = {5, 6, 255};
    for (uint32_t x = 0; x < 3; ++x)
    {
        uint8_t* p = At(source, x);
        p[0] = p[1] = p[2] = 255;
        p[3] = alphas[x];
    }
    // Opacity 0.99 is level 252, so alpha 5 weighs 5 * 252 / 255 = 4 and alpha 6 weighs 5. A blend
    // at weight 4 would have left 4 in the destination, not 0.
    Draw(dest, source, 0.99f);
    EXPECT_EQ(At(dest, 0)[0], 0);             // alpha 5: skipped
    EXPECT_EQ(At(dest, 1)[0], 255 * 5 / 255); // weight 5
    EXPECT_EQ(At(dest, 2)[2], 255);           // weight 252: copied
    source.GetBits()[3] = 0;
    Draw(dest, source, 1.0f); // full opacity copies even alpha 0
    EXPECT_EQ(At(dest, 0)[1], 255);
}

TEST_F(NormalBlittersTest, ConversionsRoundTruncateAndSetAlpha)
{
    CFrame s24, s32, d16;
    s24.Create(1, 1, 24);
    s32.Create(1, 1, 32);
    d16.Create(1, 1, 16);
    At(s24, 0)[0] = 7;
    At(s32, 0)[0] = 7;
    Draw(d16, s24, 1.0f);
    EXPECT_EQ(Get16(d16, 0), 1); // rounds
    // The 1 left by the first draw has to be overwritten, so a draw that did nothing would fail
    // here.
    Draw(d16, s32, 1.0f);
    EXPECT_EQ(Get16(d16, 0), 0); // truncates

    CFrame s16, d24, d32;
    s16.Create(2, 1, 16);
    d24.Create(2, 1, 24);
    d32.Create(2, 1, 32);
    Set16(s16, 0, 0xFFFF);
    Set16(s16, 1, 11 << 11);
    // Half opacity has no effect on this conversion: white arrives as full white over black.
    Draw(d24, s16, 0.5f);
    EXPECT_EQ(At(d24, 0)[0] + At(d24, 0)[1] + At(d24, 0)[2], 3 * 255);
    // Red 11 expands to 91, although 11 * 255 / 31 = 90.48 would round to 90.
    EXPECT_EQ(At(d24, 1)[2], 91);
    Draw(d32, s16, 1.0f);
    EXPECT_EQ(At(d32, 1)[3], 255);

    // A transparent 32-bit pixel still overwrites a 32-bit destination.
    d32.Fill(ColorWhite);
    CFrame clear32;
    clear32.Create(2, 1, 32);
    Draw(d32, clear32, 1.0f);
    EXPECT_EQ(d32.GetPixel(0, 0), 0u);
}
} // namespace
