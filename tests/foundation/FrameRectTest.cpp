/*
 * Checks clipping of integer rectangles, of paired source and destination rectangles, and of lines
 * with int or float end points. Each call changes its arguments in place, so the tests look at the
 * bool answer first and then at the moved coordinates.
 */
#include "foundation/FrameRect.h"

#include <gtest/gtest.h>

TEST(FrameRectTest, ClipRectPairMovesSourceEdgesAlike)
{
    const FrameRect clip{0, 0, 100, 50};
    FrameRect source{0, 0, 20, 10};
    // Hangs 5 over the left edge and 5 below the bottom, so the source loses the same 5 columns
    // and 5 rows and both end up 15 by 5.
    FrameRect dest{-5, 45, 15, 55};
    ASSERT_TRUE(ClipRectPair(&clip, &source, &dest));
    EXPECT_EQ(dest.left, 0);
    EXPECT_EQ(dest.bottom, 50);
    EXPECT_EQ(source.left, 5);
    EXPECT_EQ(source.bottom, 5);
    EXPECT_EQ(source.GetWidth(), dest.GetWidth());
    EXPECT_EQ(source.GetHeight(), dest.GetHeight());

    FrameRect outside{200, 0, 210, 10};
    FrameRect s2{0, 0, 10, 10};
    EXPECT_FALSE(ClipRectPair(&clip, &s2, &outside));
    // Its right edge, 0, equals the clip's left edge; right edges are exclusive, so nothing
    // overlaps.
    FrameRect r{-10, -10, 0, 5};
    EXPECT_FALSE(ClipRect(&clip, &r));
}

TEST(FrameRectTest, ClipLineToRectCases)
{
    const FrameRect clip{0, 0, 10, 10};
    struct Case
    {
        int x1, y1, x2, y2;
        bool kept;
        int ex1, ey1, ex2, ey2;
    } cases[] = {
        {2, -5, 8, -1, false, 0, 0, 0, 0}, // both above
        {3, -5, 3, 4, true, 3, 0, 3, 4},   // vertical from above: cut at the top row
        {-4, 2, 5, 2, true, 0, 2, 5, 2},   // horizontal from the left
        {5, 5, 20, 5, true, 5, 5, 9, 5},   // leaves through the right edge
        {0, 0, 20, 10, true, 0, 0, 9, 4},  // diagonal: ends at x = right - 1
        {1, 1, 8, 8, true, 1, 1, 8, 8},    // inside, unchanged
    };
    for (const Case& c : cases)
    {
        int x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        ASSERT_EQ(ClipLineToRect(&clip, &x1, &y1, &x2, &y2), c.kept) << c.x1 << "," << c.y1;
        if (c.kept)
        {
            EXPECT_EQ(x1, c.ex1);
            EXPECT_EQ(y1, c.ey1);
            EXPECT_EQ(x2, c.ex2);
            EXPECT_EQ(y2, c.ey2);
        }
    }
    const float fclip[4] = {0.0f, 0.0f, 10.0f, 10.0f};
    // The float version also stops at right - 1, here 10 - 1 = 9.
    float fx1 = 5.0f, fy1 = 5.0f, fx2 = 25.0f, fy2 = 5.0f;
    ASSERT_TRUE(ClipSubPixelLine(fclip, &fx1, &fy1, &fx2, &fy2));
    EXPECT_FLOAT_EQ(fx2, 9.0f);
}
