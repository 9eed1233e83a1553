/*
 * Checks that reversing a sweep result negates its normal and offset and moves its contact, and
 * that a reset sets t to 1 but keeps contact and normal.
 */
#include "foundation/SweepResult.h"

#include <gtest/gtest.h>

TEST(SweepResult, ResetKeepsTheContactAndReverseSwapsRoles)
{
    SweepResult r{0.25f, {2.0f, 3.0f}, {0.0f, 1.0f}, {10.0f, 10.0f}, {0.0f, 0.0f}};
    r.Reverse();
    EXPECT_EQ(r.t, 0.25f);
    EXPECT_EQ(r.normal.x, -0.0f);
    EXPECT_EQ(r.normal.y, -1.0f);
    EXPECT_EQ(r.offset.x, -2.0f);
    EXPECT_EQ(r.offset.y, -3.0f);
    EXPECT_EQ(r.contact.x, 8.0f);
    EXPECT_EQ(r.contact.y, 6.0f);

    r.Reset();
    EXPECT_EQ(r.t, 1.0f);
    EXPECT_EQ(r.contact.x, 8.0f);
    EXPECT_EQ(r.normal.y, -1.0f);
}
