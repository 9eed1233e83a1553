/*
 * Checks two helpers for arrays handled as raw bytes: one moves an element to another index while
 * those between shift by one place, the other picks a new capacity when more room is needed. The
 * move is tried in both directions and with elements of 4, 8 and 12 bytes.
 */
#include "foundation/PoolArray.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace
{

TEST(PoolArrayTest, MoveElementShiftsTheElementsBetween)
{
    struct Case
    {
        // The destination comes before the source, as in the call: {1, 3} takes D from index 3 to
        // index 1, and B and C each go up one place, giving ADBC.
        uint32_t to;
        uint32_t from;
        const char* expected;
    };
    const Case cases[] = {
        {1, 3, "ADBC"}, {2, 0, "BCAD"}, {2, 2, "ABCD"}, {0, 3, "DABC"}, {3, 0, "BCDA"},
    };
    for (const Case& c : cases)
    {
        std::array<uint32_t, 4> values{'A', 'B', 'C', 'D'};
        Array_MoveElement(values.data(), sizeof(uint32_t), c.to, c.from);
        std::string order;
        for (uint32_t v : values)
            order += char(v);
        EXPECT_EQ(order, c.expected) << c.from << " -> " << c.to;
    }
}

TEST(PoolArrayTest, MoveElementMovesWholeWideElements)
{
    // Pointers on 64 bits: both halves of each element travel together.
    std::array<uint64_t, 4> values{0x1111111100000001ull, 0x2222222200000002ull, 0x3333333300000003ull,
                                   0x4444444400000004ull};
    Array_MoveElement(values.data(), sizeof(uint64_t), 1, 3);
    EXPECT_EQ(values[0], 0x1111111100000001ull);
    EXPECT_EQ(values[1], 0x4444444400000004ull);
    EXPECT_EQ(values[2], 0x2222222200000002ull);
    EXPECT_EQ(values[3], 0x3333333300000003ull);

    struct Wide
    {
        char text[12];
    };
    std::array<Wide, 3> wide{Wide{"first"}, Wide{"second"}, Wide{"third"}};
    Array_MoveElement(wide.data(), sizeof(Wide), 2, 0);
    EXPECT_STREQ(wide[0].text, "second");
    EXPECT_STREQ(wide[1].text, "third");
    EXPECT_STREQ(wide[2].text, "first");
}

TEST(PoolArrayTest, GrownCapacityTakesTheLargerOfTheNeedAndOnePointTwoTimes)
{
    EXPECT_EQ(Array_GrownCapacity(1, 0), 1u);
    // A need of 11 is below 10 * 1.2 = 12, so 12 wins; a need of 30 exceeds 12 and is taken as it
    // is.
    EXPECT_EQ(Array_GrownCapacity(11, 10), 12u);
    EXPECT_EQ(Array_GrownCapacity(30, 10), 30u);
}

} // namespace
