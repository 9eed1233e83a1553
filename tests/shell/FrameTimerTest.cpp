/*
 * Checks the averaged frame rate, the processor speed lookup and the overlay box colour against
 * exact numbers. The timer reads a fake clock, so each rate follows from the counts a test adds
 * between ticks.
 */
#include <gtest/gtest.h>

#include "platform/TestSeams.h"
#include "shell/FrameTimer.h"

namespace
{

TEST(FrameTimerTest, TheRateIsTheAverageOfTheLastThirtyIntervals)
{
    // The clock runs at 1000 counts a second, so 20 counts are 20 ms and give a rate of 50.
    FakeClock clock(0, 1000);
    ScopedClockSource source(&clock);
    clock.AdvanceCounter(1000); // a counter of 0 reads as "never started"
    FrameTimer timer;
    EXPECT_EQ(timer.Tick(), 0.0f) << "never started: only starts";
    for (int interval = 1; interval < 30; ++interval)
    {
        clock.AdvanceCounter(20);
        EXPECT_EQ(timer.Tick(), 0.0f) << interval;
    }
    clock.AdvanceCounter(20);
    EXPECT_FLOAT_EQ(timer.Tick(), 50.0f) << "the 30th interval gives the first rate";

    // A stall of 3 s counts as 1 s: 29 x 20 ms + 1000 ms over 30 intervals.
    clock.AdvanceCounter(3000);
    EXPECT_FLOAT_EQ(timer.Tick(), 30.0f * 1000.0f / (29 * 20 + 1000));

    // One interval after the reset gives 0 again, so the old intervals no longer count towards the
    // thirty.
    timer.Reset();
    clock.AdvanceCounter(20);
    EXPECT_EQ(timer.Tick(), 0.0f);
}

TEST(FrameTimerTest, ProcessorFactorsAndTheOverlayBox)
{
    EXPECT_FLOAT_EQ(LookUpProcessorSpeedFactor(6, 8, 6), 400.0f / 133.0f);
    EXPECT_FLOAT_EQ(LookUpProcessorSpeedFactor(15, 2, 9), 1536.5f / 133.0f);
    EXPECT_FLOAT_EQ(LookUpProcessorSpeedFactor(6, 3, 4), 1.0f);
    EXPECT_FLOAT_EQ(LookUpProcessorSpeedFactor(6, 8, 2), 1.0f) << "not listed";

    uint32_t blink = 0;
    // Between the limits 30 and 20 red grows as the rate falls: 25 is half way, and half of 255 is
    // cut to 127.
    const struct
    {
        float rate;
        uint8_t red, green, blue;
    } boxes[] = {{45.0f, 0, 0, 1}, {30.0f, 0, 0, 1}, {25.0f, 127, 0, 0}, {20.0f, 255, 0, 0}};
    for (const auto& box : boxes)
    {
        const OverlayBoxColor color = PickOverlayBoxColor(box.rate, 30.0f, 20.0f, blink);
        EXPECT_EQ(color.red, box.red) << box.rate;
        EXPECT_EQ(color.green, box.green) << box.rate;
        EXPECT_EQ(color.blue, box.blue) << box.rate;
    }
    // Rates down to the lower limit leave the counter alone, so the two slow calls below start
    // from an even value.
    EXPECT_EQ(blink, 0u);
    EXPECT_EQ(PickOverlayBoxColor(19.0f, 30.0f, 20.0f, blink).green, 0) << "even: red";
    EXPECT_EQ(PickOverlayBoxColor(19.0f, 30.0f, 20.0f, blink).green, 255) << "odd: yellow";
}

} // namespace
