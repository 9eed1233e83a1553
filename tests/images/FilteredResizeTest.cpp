/*
 * Checks the filtered resize at two levels: the weight tables and Resample are called directly,
 * while the Draw helper goes through the blit type, which picks a blitter for the two frames. The
 * weights are tested first because the drawn pixels are weighted sums of the source pixels they
 * name. The other tests fill frames with known contents, resize them and read the result back.
 * Flat areas and equal inputs must match exactly; spread light and palette-reduced colours are
 * held to ranges.
 */
#include "images/FilteredResize.h"

#include <gtest/gtest.h>

#include "tests/images/ConverterTestHelpers.h"
#include "images/FrameConverter.h"
#include "images/PaletteTables.h"
#include "images/PixelOps.h"

namespace
{
class FilteredResizeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PrepareFrameTests();
        BuildPaletteTables();
    }

    static void Fill16(CFrame& frame, uint16_t value)
    {
        for (uint32_t y = 0; y < frame.GetHeight(); ++y)
            for (uint32_t x = 0; x < frame.GetWidth(); ++x)
                SetPixel16(frame, x, y, value);
    }

    // Draws the source rectangle scaled onto a fresh frame of the depth.
    static void Draw(CFrame& source, FrameRect sourceRect, CFrame& dest, FrameRect destRect)
    {
        // The blitter depends on both frames, so it is looked up for each pair. When there is
        // none, ASSERT_NE leaves only this helper and the calling test runs on.
        BlitterFunction blitter = GetFilteredResizeBlitType()->FindBlitter(&source, &dest);
        ASSERT_NE(blitter, nullptr);
        blitter(&source, &sourceRect, &dest, &destRect, GetFilteredResizeBlitType());
    }
};

TEST_F(FilteredResizeTest, SameSizeWeightsAndMirroredEdges)
{
    FilteredResize resize;
    resize.BuildWeightsX(5, 5, 1.0f);
    // The filter reaches two pixels to each side, so pixel 2 has entries for indices 0 to 4. At
    // distances 0, 1 and 2 the weights are 8/9, 1/18 and 0, and 8/9 + 2 * 1/18 = 1.
    const auto& centre = resize.GetWeightsX()[2];
    ASSERT_EQ(centre.size(), 5u);
    EXPECT_FLOAT_EQ(centre[2].weight, 0.8888889f);
    EXPECT_NEAR(centre[1].weight, 0.055555556f, 1e-6);
    EXPECT_FLOAT_EQ(centre[0].weight, 0.0f);
    // The entries of pixel 0 start at index -2. This end mirrors about pixel 0 itself, while the
    // other end fits 5 + 5 - 6 - 1 = 3.
    const auto& edge = resize.GetWeightsX()[0];
    ASSERT_EQ(edge.size(), 5u);
    EXPECT_EQ(edge[1].index, 1); // index -1 reads pixel 1
    EXPECT_EQ(edge[0].index, 2);
    EXPECT_EQ(resize.GetWeightsX()[4][4].index, 3); // index 6 reads pixel 3

    // One- and two-pixel sources stay inside.
    for (uint32_t source : {1u, 2u})
        for (uint32_t dest : {1u, 2u, 7u})
        {
            // A one-pixel source is the hard case: index -2 mirrored once is 2, still outside, yet
            // the entry must end at 0.
            resize.BuildWeightsY(source, dest, float(dest) / float(source));
            for (const auto& entry : resize.GetWeightsY())
                for (const auto& c : entry)
                {
                    EXPECT_GE(c.index, 0);
                    EXPECT_LT(c.index, int32_t(source));
                }
        }
}

TEST_F(FilteredResizeTest, BrightPixelSpreadsAndFlatAreasStayFlat)
{
    CFrame source, dest;
    source.Create(5, 5, 16);
    dest.Create(5, 5, 16);
    SetPixel16(source, 2, 2, 0xFFFF);
    FilteredResize::Get().Resample(dest, source);
    // The weights of both axes multiply: 8/9 * 8/9 of 31 is about 24 in red, and one pixel up 8/9
    // * 1/18 of 31 is about 1.5 in blue. The corner is two pixels away, where the weight is 0.
    EXPECT_GT(Pixel16(dest, 2, 2) >> 11, 20);
    EXPECT_GT(Pixel16(dest, 2, 1) & 31, 0);
    EXPECT_LT(Pixel16(dest, 2, 1) & 31, 4);
    EXPECT_EQ(Pixel16(dest, 0, 0), 0);

    // Weights that sum to 1 must give a flat colour back exactly, rounding included. Size 9
    // shrinks the 10 columns while it enlarges the 7 rows.
    for (uint16_t flat : {uint16_t(0xFFFF), uint16_t(0x8410), uint16_t(0x1234)})
        for (uint32_t size : {1u, 3u, 9u, 20u})
        {
            CFrame big, small;
            big.Create(10, 7, 16);
            Fill16(big, flat);
            small.Create(size, size, 16);
            FilteredResize::Get().Resample(small, big);
            for (uint32_t y = 0; y < size; ++y)
                for (uint32_t x = 0; x < size; ++x)
                    ASSERT_EQ(Pixel16(small, x, y), flat) << size;
        }
}

TEST_F(FilteredResizeTest, PartOfTheSourceIsResizedAloneForEveryDepthPair)
{
    const struct
    {
        uint32_t sourceDepth, destDepth;
    } pairs[] = {{16, 16}, {24, 24}, {32, 24}, {8, 8}};
    for (const auto& pair : pairs)
    {
        // A pattern everywhere, and the same part copied to its own frame.
        CFrame source;
        MakeFrame32(source, 20, 12, {});
        for (uint32_t y = 0; y < 12; ++y)
            for (uint32_t x = 0; x < 20; ++x)
            {
                uint8_t* p = PixelAt(source, x, y);
                // The largest values are 228, 220 and 240, so no channel wraps round.
                p[0] = uint8_t(x * 12), p[1] = uint8_t(y * 20), p[2] = uint8_t((x + y) * 8), p[3] = 255;
            }
        CFrame part;
        // Cut out before the depth changes, so both frames go through the same conversions. Right
        // and bottom are exclusive: 12 - 4 = 8 wide, 8 - 2 = 6 high.
        part.CopyRectFrom(&source, RectArg{{4, 2, 12, 8}});
        ASSERT_EQ(part.GetWidth(), 8);
        if (pair.sourceDepth != 32)
        {
            ASSERT_TRUE(RedrawFrameAtDepth(source, pair.sourceDepth == 8 ? 16 : pair.sourceDepth));
            ASSERT_TRUE(RedrawFrameAtDepth(part, pair.sourceDepth == 8 ? 16 : pair.sourceDepth));
            if (pair.sourceDepth == 8)
            {
                ASSERT_TRUE(RedrawFrameAtDepth(source, 8));
                ASSERT_TRUE(RedrawFrameAtDepth(part, 8));
            }
        }
        CFrame fromPart, fromRect;
        fromPart.Create(30, 20, pair.destDepth);
        fromRect.Create(30, 20, pair.destDepth);
        Draw(part, {0, 0, 8, 6}, fromPart, {2, 3, 15, 12});
        // Filtering at the rectangle's edge must stay inside it. Reading the neighbours at x = 3
        // or x = 12 would make this frame differ from the one drawn from the part.
        Draw(source, {4, 2, 12, 8}, fromRect, {2, 3, 15, 12});
        const size_t bytes = size_t(30) * 20 * fromPart.GetBytesPerPixel();
        EXPECT_EQ(std::memcmp(fromPart.GetBits(), fromRect.GetBits(), bytes), 0) << pair.sourceDepth;
        EXPECT_EQ(*PixelAt(fromRect, 1, 3), 0); // outside the destination rectangle
        // The last pixel inside, as 15 and 12 are exclusive. Two bytes are combined so that a
        // single zero byte does not fail the check.
        EXPECT_NE(*PixelAt(fromRect, 14, 11) | PixelAt(fromRect, 14, 11)[1], 0);
    }
}

TEST_F(FilteredResizeTest, EmptyRectanglesDrawNothingAndThirtyTwoBitTargetsHaveNoBlitter)
{
    CFrame source, dest;
    MakeFrame32(source, 4, 4, std::vector<Bgra>(16, Bgra{255, 255, 255, 255}));
    dest.Create(8, 8, 24);
    // Left and right are both 2, so the width is zero; the blitter is still found and called, and
    // must leave dest untouched.
    Draw(source, {0, 0, 4, 4}, dest, {2, 2, 2, 6});
    for (uint32_t i = 0; i < 8 * 8 * 3; ++i)
        ASSERT_EQ(dest.GetBits()[i], 0);
    CFrame dest32;
    dest32.Create(8, 8, 32);
    EXPECT_EQ(GetFilteredResizeBlitType()->FindBlitter(&source, &dest32), nullptr);
}

TEST_F(FilteredResizeTest, EightBitTargetsGetAColourReducedImage)
{
    CFrame source;
    source.Create(6, 6, 8);
    std::memset(source.GetBits(), 200, 36); // one palette colour
    CFrame dest;
    dest.Create(3, 3, 8);
    Draw(source, {0, 0, 6, 6}, dest, {0, 0, 3, 3});
    uint32_t r, g, b, r0, g0, b0;
    // The reduced image may use another index than 200, so colours are compared instead of
    // indices.
    GetGamePalette().GetEntry(200, r0, g0, b0);
    for (uint32_t i = 0; i < 9; ++i)
    {
        ASSERT_NE(dest.GetBits()[i], 0);
        GetGamePalette().GetEntry(dest.GetBits()[i], r, g, b);
        EXPECT_NEAR(int(r), int(r0), 40);
        EXPECT_NEAR(int(g), int(g0), 40);
        EXPECT_NEAR(int(b), int(b0), 40);
    }
}
} // namespace
