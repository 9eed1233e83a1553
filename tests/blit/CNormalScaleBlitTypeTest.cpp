/*
 * Checks how the scaling blit picks source pixels, which depth pairs it accepts and what happens
 * when clipping cuts its rectangles. Columns are stretched or shrunk by stepping through the
 * source in fixed point, while rows are copied one to one. Most checks use a source whose pixel
 * value encodes its own column and row, so a drawn value shows directly which pixel was sampled.
 */
#include "blit/CNormalScaleBlitType.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/blit/BlitTestFrames.h"
#include "tests/images/FrameTestHelpers.h"
#include "images/PixelFormat.h"

namespace
{
class CNormalScaleBlitTypeTest : public ::testing::Test
{
protected:
    void SetUp() override { PrepareFrameTests(); }
    CNormalScaleBlitType type;
};

TEST_F(CNormalScaleBlitTypeTest, SamplesTheSourceAtTruncatedPositions)
{
    struct Case
    {
        FrameRect source;
        uint32_t destWidth, destHeight;
        // For 10 columns onto 3 the step is 3.33, so the positions 0, 3.33 and 6.67 truncate to 0,
        // 3 and 6. The lists of the first two cases are long and are filled in by the loops below.
        std::vector<uint32_t> columns; // sampled source columns, left to right
        uint32_t firstRow;
    } cases[] = {
        {{0, 0, 100, 1}, 50, 1, {}, 0},
        {{0, 0, 50, 1}, 100, 1, {}, 0},
        {{0, 0, 10, 1}, 3, 1, {0, 3, 6}, 0},
        {{5, 7, 9, 11}, 4, 4, {5, 6, 7, 8}, 7},
        {{0, 0, 8, 8}, 8, 8, {0, 1, 2, 3, 4, 5, 6, 7}, 0},
    };
    for (uint32_t i = 0; i < 50; ++i)
        cases[0].columns.push_back(2 * i);
    for (uint32_t i = 0; i < 100; ++i)
        cases[1].columns.push_back(i / 2);
    for (const auto& c : cases)
    {
        CFrame source, dest;
        MakeCoordinates16(source, 100, 12);
        dest.Create(c.destWidth, c.destHeight, 16);
        const FrameRect destRect{0, 0, int32_t(c.destWidth), int32_t(c.destHeight)};
        dest.BlitPreclipped(&source, &c.source, &destRect, &type);
        for (uint32_t x = 0; x < c.destWidth; ++x)
            EXPECT_EQ(Pixel16(dest, x, 0), c.columns[x] + 256 * c.firstRow) << c.source.right << " at " << x;
        // The rows are not scaled here: the last is the rectangle's last.
        EXPECT_EQ(Pixel16(dest, 0, c.destHeight - 1), c.columns[0] + 256 * (c.firstRow + c.destHeight - 1));
    }
    // The step is source width over destination width with 16 fraction bits: 100 / 50 = 2 gives 2
    // * 65536 = 131072. A division that does not come out even is truncated.
    EXPECT_EQ(ScaleStep(100, 50), 131072u);
    EXPECT_EQ(ScaleStep(50, 100), 32768u);
    EXPECT_EQ(ScaleStep(10, 3), 655360u / 3);
}

TEST_F(CNormalScaleBlitTypeTest, EachDepthPairTransfersItsPixels)
{
    // 24 onto 32 keeps the fourth byte; 8 onto 16 maps through the palette.
    CFrame source24, dest32;
    source24.Create(2, 1, 24);
    std::memcpy(PixelAt(source24, 0, 0), "\x01\x02\x03\x04\x05\x06", 6);
    dest32.Create(4, 1, 32);
    // Each fourth byte gets its own value, so a blit that overwrote or moved it would show. Two
    // source pixels cover four columns, so columns 0 and 1 both take the bytes 01 02 03 but keep
    // 0x40 and 0x41 on top.
    for (uint32_t x = 0; x < 4; ++x)
        PixelAt(dest32, x, 0)[3] = uint8_t(0x40 + x);
    const FrameRect s{0, 0, 2, 1}, d{0, 0, 4, 1};
    dest32.BlitPreclipped(&source24, &s, &d, &type);
    EXPECT_EQ(Pixel32(dest32, 0, 0), 0x40030201u);
    EXPECT_EQ(Pixel32(dest32, 1, 0), 0x41030201u);
    EXPECT_EQ(Pixel32(dest32, 3, 0), 0x43060504u);

    CFrame source8, dest16;
    source8.Create(2, 1, 8);
    PixelAt(source8, 0, 0)[0] = 7;
    PixelAt(source8, 1, 0)[0] = 200;
    dest16.Create(4, 1, 16);
    dest16.BlitPreclipped(&source8, &s, &d, &type);
    EXPECT_EQ(Pixel16(dest16, 1, 0), PaletteTo565Table[7] & 0xFFFF);
    EXPECT_EQ(Pixel16(dest16, 2, 0), PaletteTo565Table[200] & 0xFFFF);
}

TEST_F(CNormalScaleBlitTypeTest, RunLengthAndThirtyTwoBitSourcesHaveNoRecord)
{
    CFrame rle16, rle8, plain32, dest16, dest32;
    MakeRleAlpha16Frame(rle16, 2, {RleRow(2).Fill(1, 2)}, {});
    // Size and flags are enough here, since the frame is looked up but never drawn.
    MakeRleFrame(rle8, 2, 1, 8, CFrame::kStorageRle);
    plain32.Create(2, 1, 32);
    dest16.Create(2, 1, 16);
    dest32.Create(2, 1, 32);
    EXPECT_EQ(type.FindBlitter(&rle16, &dest16), nullptr);
    EXPECT_EQ(type.FindBlitter(&rle8, &dest16), nullptr);
    EXPECT_EQ(type.FindBlitter(&plain32, &dest32), nullptr);
    EXPECT_EQ(type.FindBlitter(&plain32, &dest16), nullptr);
}

TEST_F(CNormalScaleBlitTypeTest, AClipThatEmptiesOrInvertsTheSourceDrawsNothing)
{
    CFrame source, dest;
    MakeCoordinates16(source, 4, 4);
    for (int32_t cut : {4, 10})
    {
        dest.Create(20, 4, 16);
        for (uint32_t x = 0; x < 20; ++x)
            SetPixel16(dest, x, 0, 0xABCD);
        // 4 pixels scaled to 40, of which the frame cuts `cut` on the left.
        FrameRect sourceRect{0, 0, 4, 4}, destRect{-cut, 0, 40 - cut, 4};
        // The cut is taken off the source in unscaled pixels. A cut of 4 moves the left edge of
        // the source onto its right edge at 4, and a cut of 10 moves it past that edge. Blit still
        // reports true in both cases, and the row must keep its filler value.
        EXPECT_TRUE(dest.Blit(&source, &sourceRect, &destRect, &type));
        for (uint32_t x = 0; x < 20; ++x)
            EXPECT_EQ(Pixel16(dest, x, 0), 0xABCD) << cut;
    }
    // A smaller cut scales the remaining columns over the remaining width.
    FrameRect sourceRect{0, 0, 4, 4}, destRect{-1, 0, 7, 4};
    dest.Blit(&source, &sourceRect, &destRect, &type);
    // The cut of 1 leaves source columns 1 to 3 for 7 destination columns. The step is 3 / 7, so
    // column 6 samples 1 + 2.57, truncated to 3.
    EXPECT_EQ(Pixel16(dest, 0, 0), 1);
    EXPECT_EQ(Pixel16(dest, 6, 0), 3);
}

} // namespace
