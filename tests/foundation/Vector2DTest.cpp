/*
 * Checks vector arithmetic and that Length takes the exact square root: (4, 6) - (1, 2) is (3, 4),
 * of length 5.
 */
#include "foundation/Vector2D.h"

#include "foundation/Math.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Vector2D, ArithmeticAndExactLength)
{
    Vector2D v;
    v.Subtract(Vector2D{4.0f, 6.0f}, Vector2D{1.0f, 2.0f});
    EXPECT_EQ(v.x, 3.0f);
    EXPECT_EQ(v.y, 4.0f);
    EXPECT_EQ(Vector2D::Length(v), 5.0f);
    EXPECT_EQ(Vector2D::Dot(v, Vector2D{2.0f, -1.0f}), 2.0f);
    v.Negate();
    EXPECT_EQ(v.x, -3.0f);
    EXPECT_EQ(v.y, -4.0f);
    // The exact root, never the table one.
    EXPECT_EQ(Vector2D::Length(Vector2D{1.0f, 1.0f}), std::sqrt(2.0f));
    // Guards the check above: at 2 the fast root differs from the exact one.
    EXPECT_NE(Vector2D::Length(Vector2D{1.0f, 1.0f}), Math_FastSqrt(2.0f));
}
