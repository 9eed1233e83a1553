/*
 * Pins down how the pointer array manages its storage. The first test adds 40 pointers and records
 * each new capacity, then clears the array; the second requests capacities directly and then adds
 * past the one requested.
 */
#include "objects/DPointerArray.h"

#include <gtest/gtest.h>

namespace
{
TEST(DPointerArrayTest, GrowsOneAtATimeToTenThenByAFifth)
{
    DPointerArray<int> array;
    int values[40];
    std::vector<uint32_t> capacities;
    for (int& v : values)
    {
        ASSERT_TRUE(array.Add(&v));
        if (capacities.empty() || capacities.back() != array.GetCapacity())
            capacities.push_back(array.GetCapacity());
    }
    // Above 10 the step is a fifth of the capacity, rounded down: 16 gives 16 + 3 = 19, and 37
    // gives 37 + 7 = 44.
    EXPECT_EQ(capacities, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 16, 19, 22, 26, 31, 37, 44}));
    for (uint32_t i = 0; i < 40; ++i)
        EXPECT_EQ(array[i], &values[i]);

    // Clear keeps the storage.
    array.Clear();
    EXPECT_EQ(array.GetCount(), 0u);
    EXPECT_EQ(array.GetCapacity(), 44u);
}

TEST(DPointerArrayTest, SetCapacityOnlyEverGrowsToExactlyN)
{
    DPointerArray<int> array;
    int a = 1, b = 2;
    array.Add(&a);
    array.Add(&b);
    EXPECT_TRUE(array.SetCapacity(2));
    EXPECT_TRUE(array.SetCapacity(1));
    EXPECT_EQ(array.GetCapacity(), 2u);
    EXPECT_EQ(array.GetCount(), 2u);
    EXPECT_TRUE(array.SetCapacity(20));
    EXPECT_EQ(array.GetCapacity(), 20u);
    EXPECT_EQ(array.GetCount(), 2u);
    EXPECT_EQ(array[1], &b);
    // From 20 an add past the capacity gives 24.
    for (int i = 0; i < 19; ++i)
        array.Add(&a);
    // Two items plus 19 make 21, one more than 20 holds, so a single step of 20 / 5 = 4 is taken.
    EXPECT_EQ(array.GetCapacity(), 24u);
}
} // namespace
