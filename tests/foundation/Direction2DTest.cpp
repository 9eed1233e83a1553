/*
 * Checks a direction's vector, length and unit after it is set, then the rectangle its move
 * sweeps, using exact float comparisons.
 */
#include "foundation/Direction2D.h"

#include "foundation/FrameRect.h"

#include <gtest/gtest.h>

TEST(Direction2D, SetFromPointsAndVector)
{
    Direction2D d;
    d.SetFromPoints(Vector2D{1.0f, 1.0f}, Vector2D{4.0f, 5.0f});
    EXPECT_EQ(d.vector.x, 3.0f);
    EXPECT_EQ(d.vector.y, 4.0f);
    EXPECT_EQ(d.length, 5.0f);
    EXPECT_EQ(d.unit.x, 0.6f);
    EXPECT_EQ(d.unit.y, 0.8f);

    // A zero move keeps the vector as its unit.
    EXPECT_FALSE(d.SetFromVector(Vector2D{0.0f, 0.0f}));
    EXPECT_EQ(d.length, 0.0f);
    EXPECT_EQ(d.unit.x, 0.0f);
    EXPECT_EQ(d.unit.y, 0.0f);
    EXPECT_TRUE(d.SetFromVector(Vector2D{0.0f, -2.0f}));
    EXPECT_EQ(d.unit.y, -1.0f);
}

TEST(Direction2D, GrowRectCoversTheMoveWithMargin)
{
    // Each edge goes out one pixel, and the edge facing the move also goes out by the move: {3,
    // -4} takes right to 10 + 3 + 1 = 14 and top to -4 - 1 = -5. Fractions round outward, so -2.5
    // gives left -3 - 1 = -4.
    const struct
    {
        Vector2D move;
        FrameRect expected;
    } cases[] = {
        {{3.0f, -4.0f}, {-1, -5, 14, 11}},
        {{-2.5f, 0.0f}, {-4, -1, 11, 11}}, // no y motion: one pixel each side
        {{0.0f, 0.0f}, {-1, -1, 11, 11}},
        {{7.0f, 7.0f}, {-1, -1, 18, 18}},
    };
    for (const auto& c : cases)
    {
        Direction2D d;
        d.SetFromVector(c.move);
        FrameRect r{0, 0, 10, 10};
        d.GrowRect(r);
        EXPECT_EQ(r.left, c.expected.left) << c.move.x << "," << c.move.y;
        EXPECT_EQ(r.top, c.expected.top) << c.move.x << "," << c.move.y;
        EXPECT_EQ(r.right, c.expected.right) << c.move.x << "," << c.move.y;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.move.x << "," << c.move.y;
    }
}
