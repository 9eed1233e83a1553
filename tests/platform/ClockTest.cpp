/*
 * Checks the clock functions against a fake time source that moves only when a test advances it or
 * the code sleeps. A scoped source routes the calls to the fake and puts the system clock back at
 * the end of its block. The remaining checks cover tick arithmetic across the 32-bit wrap.
 */
#include "platform/Clock.h"
#include "platform/TestSeams.h"

#include <gtest/gtest.h>

namespace
{

TEST(ClockTest, FakeClockDrivesTheClockFunctionsWhileInstalled)
{
    FakeClock fake(1000, 1000000);
    {
        ScopedClockSource use(&fake);
        EXPECT_EQ(Clock_GetFrequency(), 1000000u);
        EXPECT_EQ(Clock_GetCounter(), 0u);
        EXPECT_EQ(Clock_GetTickCount(), 1000u);

        fake.AdvanceMilliseconds(250);
        EXPECT_EQ(Clock_GetCounter(), 250000u);
        EXPECT_EQ(Clock_GetTickCount(), 1250u);

        fake.AdvanceCounter(999); // under a millisecond: the tick stays
        EXPECT_EQ(Clock_GetTickCount(), 1250u);

        // A wait loop on a fake clock ends: sleeping moves the time.
        const uint32_t deadline = Clock_GetTickCount() + 40;
        // From 1250 the deadline is 1290, and sleeps of 15 reach 1265, 1280 and 1295, so three
        // sleeps add up to 45.
        while (!Clock_TickReached(Clock_GetTickCount(), deadline))
            Clock_Sleep(15);
        EXPECT_EQ(fake.GetSleptMilliseconds(), 45u);
    }
    // Back on the system clock.
    EXPECT_EQ(Clock_SetSource(nullptr), nullptr);
    EXPECT_GT(Clock_GetFrequency(), 0u);
}

TEST(ClockTest, TicksCompareBySignedDifferenceAcrossTheWrap)
{
    struct Case
    {
        uint32_t later, earlier;
        int32_t difference;
    } const cases[] = {
        {10, 5, 5},
        {5, 10, -5},
        {0x00000004u, 0xFFFFFFFCu, 8}, // wrapped: 4 is after 0xFFFFFFFC
        {0xFFFFFFFCu, 0x00000004u, -8},
        {0x80000000u, 0x00000001u, 0x7FFFFFFF},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Clock_TickDifference(c.later, c.earlier), c.difference) << c.later << " - " << c.earlier;
        EXPECT_EQ(Clock_TickReached(c.later, c.earlier), c.difference >= 0);
    }
}

TEST(ClockTest, FakeTickWrapsAndDeadlinesStillWork)
{
    // Starts 16 ticks before the wrap, so a deadline 32 ticks ahead lands on 0x10.
    FakeClock fake(0xFFFFFFF0u);
    ScopedClockSource use(&fake);
    const uint32_t deadline = Clock_GetTickCount() + 32; // lands past the wrap
    EXPECT_LT(deadline, Clock_GetTickCount());           // raw < would say "long past"
    EXPECT_FALSE(Clock_TickReached(Clock_GetTickCount(), deadline));
    fake.AdvanceMilliseconds(31);
    EXPECT_FALSE(Clock_TickReached(Clock_GetTickCount(), deadline));
    fake.AdvanceMilliseconds(1);
    EXPECT_EQ(Clock_GetTickCount(), 0x10u);
    EXPECT_TRUE(Clock_TickReached(Clock_GetTickCount(), deadline));
}

} // namespace
