/*
 * Checks the blit that fills a rectangle with repeated copies of its source. The source rectangle
 * gives the phase of the pattern rather than an area to read, so it may start at negative
 * coordinates or reach far beyond the source. Each copy goes back through the destination's own
 * BlitPreclipped with the Normal type, which lets the tests count copies and compare them with
 * Normal drawn by hand.
 */
#include "blit/CTiledNormalBlitType.h"

#include <gtest/gtest.h>

#include "tests/blit/BlitTestFrames.h"
#include "blit/BlitTypeRegistration.h"
#include "tests/images/FrameTestHelpers.h"

namespace
{
class CTiledNormalBlitTypeTest : public ::testing::Test
{
protected:
    void SetUp() override { PrepareFrameTests(); }
    CBlitType* type = GetTiledNormalBlitType();
};

int32_t FloorMod(int32_t v, int32_t n)
{
    // The % operator keeps the sign of v, so n is added before the second %: -3 with n = 10 gives
    // -3, then 7. The divisor must be positive.
    return ((v % n) + n) % n;
}

TEST_F(CTiledNormalBlitTypeTest, CopiesCoverTheRectangleFromTheSourcePhase)
{
    const struct
    {
        int32_t left, top;
        FrameRect destRect;
    } cases[] = {
        {3, 0, {0, 0, 30, 8}},   {-3, 0, {0, 0, 30, 8}},  {0, 0, {2, 1, 7, 3}},
        {13, -6, {1, 2, 29, 9}}, {-25, 9, {0, 0, 30, 9}},
    };
    for (const auto& c : cases)
    {
        CFrame source, dest;
        MakeCoordinates16(source, 10, 4);
        dest.Create(30, 9, 16);
        // Same size as the destination rectangle, shifted to the phase. With left 13 and top -6
        // over a 10 by 4 source, the first pixel drawn comes from column 3 and row 2, which is the
        // value 515.
        const FrameRect sourceRect{c.left, c.top, c.left + c.destRect.GetWidth(), c.top + c.destRect.GetHeight()};
        dest.BlitPreclipped(&source, &sourceRect, &c.destRect, type);
        for (int32_t y = 0; y < 9; ++y)
            for (int32_t x = 0; x < 30; ++x)
            {
                const uint16_t expected = c.destRect.Contains(x, y)
                                              ? uint16_t(FloorMod(x - c.destRect.left + c.left, 10) +
                                                         256 * FloorMod(y - c.destRect.top + c.top, 4))
                                              : 0;
                ASSERT_EQ(Pixel16(dest, x, y), expected) << c.left << "," << c.top << " at " << x << "," << y;
            }
    }
}

// A frame that can change only part of itself for now (as one redrawing an
// area does); it counts the copies drawn into it.
class PartlyChangeableFrame16 : public CFrame
{
public:
    void GetChangeableRect(FrameRect* out) override { *out = changeable; }
    void BlitPreclipped(CFrameInterface* source, const FrameRect* sourceRect, const FrameRect* destRect,
                        CBlitType* blitType) override
    {
        // The test's own call is counted as well, hence the "1 +" in the expected numbers.
        ++copies;
        CFrame::BlitPreclipped(source, sourceRect, destRect, blitType);
    }
    FrameRect changeable{0, 0, 0, 0};
    int copies = 0;
};

TEST_F(CTiledNormalBlitTypeTest, CopiesOutsideWhatTheFrameCanChangeAreLeftOut)
{
    CFrame source;
    MakeCoordinates16(source, 2, 4);
    PartlyChangeableFrame16 whole, part;
    for (PartlyChangeableFrame16* frame : {&whole, &part})
        frame->Create(30, 9, 16);
    // Has to be set before drawing, since the rectangle starts out empty.
    whole.changeable = FrameRect{0, 0, 30, 9};
    part.changeable = FrameRect{11, 0, 14, 9};
    const FrameRect destRect{1, 1, 29, 5};
    const FrameRect sourceRect{1, 0, 29, 4};
    for (PartlyChangeableFrame16* frame : {&whole, &part})
        frame->BlitPreclipped(&source, &sourceRect, &destRect, type);
    // The fill is 28 columns wide and starts at the source's second column: one half copy, 13
    // whole ones and another half make 15, in a single row of copies. Copies begin at even columns
    // after the first, so columns 11 to 13 touch those at 10 and 12.
    EXPECT_EQ(whole.copies, 1 + 15);
    EXPECT_EQ(part.copies, 1 + 2) << "the two copies over columns 11 to 13";
    for (int32_t y = 0; y < 9; ++y)
        for (int32_t x = 11; x < 14; ++x)
            EXPECT_EQ(Pixel16(part, x, y), Pixel16(whole, x, y)) << x << "," << y;
}

TEST_F(CTiledNormalBlitTypeTest, RunLengthSourcesRepeatAsNormalDrawsThemAndNormalKeepsItsOpacity)
{
    CFrame source;
    MakeRleAlpha16Frame(source, 4, {RleRow(2).Fill(0xF800, 2).Skip(2)},
                        {RleRow(2).Skip(2).Literal({0x001F, 0x07E0}, {128, 40})});
    CFrame tiled, copies;
    for (CFrame* f : {&tiled, &copies})
    {
        f->Create(12, 1, 16);
        for (uint32_t x = 0; x < 12; ++x)
            SetPixel16(*f, x, 0, 0x4208);
    }
    CBlitType* normal = GetNormalBlitType();
    // The tiled type must ignore this value while drawing and leave it in place afterwards. The
    // copies it is compared with are therefore drawn at opacity 1.0.
    normal->SetOpacity(0.7f);
    const FrameRect sourceRect{0, 0, 12, 1}, destRect{0, 0, 12, 1};
    tiled.BlitPreclipped(&source, &sourceRect, &destRect, type);
    EXPECT_EQ(normal->GetOpacity(), 0.7f);
    normal->SetOpacity(1.0f);
    for (int32_t x = 0; x < 12; x += 4)
        copies.DrawAt(&source, x, 0, normal);
    for (uint32_t x = 0; x < 12; ++x)
        EXPECT_EQ(Pixel16(tiled, x, 0), Pixel16(copies, x, 0)) << x;
    // Column 6 is the translucent third column of the second copy; its change proves that the two
    // frames do not match merely by both being untouched.
    EXPECT_NE(Pixel16(tiled, 6, 0), 0x4208);
}

TEST_F(CTiledNormalBlitTypeTest, ASourceWithoutWidthDrawsNothing)
{
    CFrame empty, dest;
    empty.Create(0, 4, 16);
    // The frame is marked as plain 16-bit by hand, so that the missing width is what the blit has
    // to cope with. A phase taken modulo a width of 0 would be a division by zero.
    empty.SetFlags(CFrame::DepthFlagFor(16));
    dest.Create(8, 4, 16);
    const FrameRect sourceRect{0, 0, 8, 4}, destRect{0, 0, 8, 4};
    dest.BlitPreclipped(&empty, &sourceRect, &destRect, type);
    EXPECT_EQ(Pixel16(dest, 7, 3), 0);
}

} // namespace
