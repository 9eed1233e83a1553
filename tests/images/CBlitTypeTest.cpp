/*
 * Checks how a blit type turns opacity into a blend level and step, how it finds the blitter for a
 * pair of frames, and which built-in types are registered at which index. Lookups go by the bit
 * depths of source and destination, and the last answer is kept, so the order of the calls in the
 * lookup test matters.
 */
#include "images/CBlitType.h"

#include <gtest/gtest.h>

#include "tests/images/FrameTestHelpers.h"
#include "objects/CNamedValueList.h"

namespace
{
// Empty bodies are enough, as the tests only compare the addresses of these two functions.
void BlitterA(CFrameInterface*, const FrameRect*, CFrameInterface*, const FrameRect*, CBlitType*) {}
void BlitterB(CFrameInterface*, const FrameRect*, CFrameInterface*, const FrameRect*, CBlitType*) {}

class CBlitTypeTest : public ::testing::Test
{
protected:
    void SetUp() override { PrepareFrameTests(); }
};

TEST_F(CBlitTypeTest, OpacityGivesLevelAndStep)
{
    const struct
    {
        // The level is the opacity times 255, rounded: 0.5 gives 127.5 and so 128, 0.15 gives
        // 38.25 and so 38. Steps are coarser, so 0.5 and 0.6 share step 2.
        float opacity;
        uint32_t level, step;
    } cases[] = {{0.5f, 128, 2}, {1.0f, 255, 0}, {0.0f, 0, 5}, {0.15f, 38, 5}, {0.6f, 153, 2}};
    CBlitType type;
    for (const auto& c : cases)
    {
        type.SetOpacity(c.opacity);
        EXPECT_EQ(type.GetLevel(), c.level) << c.opacity;
        EXPECT_EQ(type.GetTranslucencyStep(), c.step) << c.opacity;
    }
}

TEST_F(CBlitTypeTest, LookupCacheAnswersRepeatedPairsWithoutSearching)
{
    CFrame f8, f16;
    f8.Create(1, 1, 8);
    f16.Create(1, 1, 16);
    CBlitType type;
    type.AddBlitter(8, 0, 16, 0, &BlitterA);
    EXPECT_EQ(type.FindBlitter(&f8, &f16), &BlitterA);
    // Replacing keeps the count; the cached answer stands until another pair.
    type.AddBlitter(8, 0, 16, 0, &BlitterB);
    EXPECT_EQ(type.GetBlitterCount(), 1u);
    // Still BlitterA, since asking for the same pair again does not look at the changed record.
    EXPECT_EQ(type.FindBlitter(&f8, &f16), &BlitterA);

    // Another pair replaces the cached one. It has no record yet, and that null answer is cached
    // too.
    EXPECT_EQ(type.FindBlitter(&f16, &f8), nullptr);
    type.AddBlitter(16, 0, 8, 0, &BlitterA);
    EXPECT_EQ(type.FindBlitter(&f16, &f8), nullptr); // a cached null
    // The pair changed once more, so this call searches the records and finds the replacement.
    EXPECT_EQ(type.FindBlitter(&f8, &f16), &BlitterB);
}

TEST_F(CBlitTypeTest, BuiltInTypesHaveFixedIndices)
{
    RegisterBlitTypes(); // a second call adds nothing
    const char* names[] = {"Normal",         "Transparent Mask", "Blend Black Bias",   "Blend Test Light",
                           "Blit As Shadow", "Normal Scale",     "Blend Amplify Light"};
    ASSERT_EQ(BlitType_GetCount(), 7u);
    // The position in the name list must equal the index taken by BlitType_Get.
    for (uint32_t i = 0; i < 7; ++i)
        EXPECT_STREQ(BlitTypeNames().GetItemName(i), names[i]);
    EXPECT_EQ(BlitType_GetNormal(), GetNormalBlitType());
    EXPECT_EQ(BlitType_Get(2), GetBlendBlackBiasBlitType());
    EXPECT_EQ(BlitType_Get(6), GetBlendAmplifyLightBlitType());
    EXPECT_EQ(BlitType_IndexOf(GetTransparentMaskBlitType()), 1u);
    // One past the last index answers null.
    EXPECT_EQ(BlitType_Get(7), nullptr);

    // No 32-bit to 8-bit record: nothing is drawn.
    CFrame f32, f8;
    f32.Create(2, 2, 32);
    f32.Fill(ColorWhite);
    f8.Create(2, 2, 8);
    EXPECT_EQ(GetNormalBlitType()->FindBlitter(&f32, &f8), nullptr);
    f8.DrawAt(&f32, 0, 0, GetNormalBlitType());
    // The source is white, so a pixel still at 0 shows that DrawAt without a matching blitter left
    // the destination alone.
    EXPECT_EQ(f8.GetPixel(1, 1), 0u);
}
} // namespace
