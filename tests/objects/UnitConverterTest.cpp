/*
 * Checks the shared unit converters in both directions between stored and displayed values. Exact
 * comparison is used where the arithmetic is exact, and a tolerance where it rounds.
 */
#include "objects/UnitConverter.h"

#include <gtest/gtest.h>

namespace
{
TEST(UnitConverterTest, SharedConverters)
{
    // Stored angles are in radians: a full turn of about 6.2831855 shows as 360.
    EXPECT_NEAR(Units_Degrees()->ToDisplay(6.2831855f), 360.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Units_Degrees()->FromDisplay(90.0f), 1.5707964f);
    EXPECT_EQ(Units_Percent()->FromDisplay(50.0f), 0.5f);
    EXPECT_EQ(Units_Percent()->ToDisplay(0.25f), 25.0f);
    EXPECT_EQ(Units_Milliseconds()->ToDisplay(1.5f), 1500.0f);
    EXPECT_EQ(Units_Reciprocal()->ToDisplay(4.0f), 0.25f);
    EXPECT_EQ(Units_Reciprocal()->FromDisplay(0.5f), 2.0f);
    EXPECT_EQ(Units_Square()->ToDisplay(3.0f), 9.0f);
    EXPECT_NEAR(Units_Square()->FromDisplay(16.0f), 4.0f, 0.05f); // the fast root
    EXPECT_EQ(Units_SquareRoot()->FromDisplay(3.0f), 9.0f);
    EXPECT_NEAR(Units_SquareRoot()->ToDisplay(16.0f), 4.0f, 0.05f);
    EXPECT_EQ(Units_OneBased()->ToDisplay(0), 1);
    EXPECT_EQ(Units_OneBased()->FromDisplay(1), 0);
    EXPECT_EQ(Units_FloatIdentity()->FromDisplay(-7.5f), -7.5f);
    EXPECT_EQ(Units_IntIdentity()->ToDisplay(-7), -7);
    // 2^40 does not fit in 32 bits, so a narrowing step would show.
    EXPECT_EQ(Units_Int64Identity()->ToDisplay(int64_t(1) << 40), int64_t(1) << 40);
    // Repeated calls return the same object, so converters can be compared by address.
    EXPECT_EQ(Units_Degrees(), Units_Degrees());
}
} // namespace
