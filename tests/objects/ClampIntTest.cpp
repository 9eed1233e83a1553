#include "objects/ClampInt.h"

#include <gtest/gtest.h>

TEST(ClampIntTest, ClampsBelowThenAbove)
{
    EXPECT_EQ(ClampInt(5, 0, 3), 3);
    EXPECT_EQ(ClampInt(-1, 0, 3), 0);
    EXPECT_EQ(ClampInt(2, 0, 3), 2);
    // Low above high: below low gives low, anything else high.
    EXPECT_EQ(ClampInt(1, 5, 2), 5);
    EXPECT_EQ(ClampInt(5, 5, 2), 2);
    EXPECT_EQ(ClampInt(9, 5, 2), 2);
}
