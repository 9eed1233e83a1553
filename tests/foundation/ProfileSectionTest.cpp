/*
 * Drives the profiler with a counter moved by hand, so that tick counts can be compared exactly.
 * Start and Stop fill a section's counters for the current frame; Profiler_EndFrame adds them to
 * the history sums and clears them. Switching the profiler and changing the focus are requests, so
 * the tests end a frame before relying on them. The two sections are shared by the tests, which
 * therefore have to leave the switch and the focus off.
 */
#include "foundation/ProfileSection.h"
#include "foundation/TestSeams.h"

#include <gtest/gtest.h>

namespace
{

uint64_t g_fakeNow = 0;
uint64_t FakeCounter()
{
    return g_fakeNow;
}

ProfileSection g_outer("TestOuter", 0, 0.0f);
ProfileSection g_inner("TestInner", 1, 2.0f);

class ProfilerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Profiler_SetCounterSource(&FakeCounter);
        g_fakeNow = 1000;
        // The request is followed by a frame end to put it into effect before the test body
        // starts; TearDown switches off the same way.
        Profiler_RequestSwitch(true);
        Profiler_EndFrame();
    }
    void TearDown() override
    {
        Profiler_RequestSwitch(false);
        Profiler_EndFrame();
        Profiler_SetCounterSource(nullptr);
    }
};

TEST(ProfilerRegistry, BuiltInSectionsComeFirstAndScaleDefaults)
{
    ASSERT_GE(Profiler_GetSectionCount(), 4u);
    EXPECT_STREQ(Profiler_GetSection(0)->GetName(), "Everything");
    EXPECT_STREQ(Profiler_GetSection(1)->GetName(), "Nothing");
    EXPECT_EQ(Profiler_GetSection(Profiler_GetSectionCount()), nullptr);
    // Registered with a scale of 0, which is replaced by the default of 1000; the 2.0 of the inner
    // section is kept.
    EXPECT_EQ(Profiler_FindSection("TestOuter")->GetScale(), 1000.0f);
    EXPECT_EQ(Profiler_FindSection("TestInner")->GetScale(), 2.0f);
    EXPECT_EQ(Profiler_FindSection("TestInner")->GetFlags(), 1u);
}

TEST(ProfilerOff, StartStopAndFrameEndChangeNoCounter)
{
    ASSERT_FALSE(Profiler_IsOn());
    // Compared with earlier values, not with zero, because other tests may have used this section
    // before.
    const uint64_t callsBefore = g_outer.GetCallSum();
    const uint32_t countBefore = g_outer.GetHistoryCount();
    g_outer.Start();
    g_outer.Stop();
    Profiler_BeginFrame();
    Profiler_EndFrame();
    EXPECT_EQ(g_outer.GetCalls(), 0u);
    EXPECT_EQ(g_outer.GetCallSum(), callsBefore);
    EXPECT_EQ(g_outer.GetHistoryCount(), countBefore);
}

TEST_F(ProfilerTest, NestedSectionSplitsExclusiveTime)
{
    Profiler_BeginFrame();
    g_outer.Start(); // 1000
    g_fakeNow += 10;
    g_inner.Start(); // 1010
    g_fakeNow += 30;
    g_inner.Stop(); // 1040
    g_fakeNow += 5;
    g_outer.Stop(); // 1045
    EXPECT_EQ(g_outer.GetInclusiveTicks(), 45u);
    // The outer span is 1045 - 1000 = 45 ticks; taking off the 30 spent in the inner section
    // leaves 15.
    EXPECT_EQ(g_outer.GetExclusiveTicks(), 15u);
    EXPECT_EQ(g_inner.GetInclusiveTicks(), 30u);
    EXPECT_EQ(g_inner.GetExclusiveTicks(), 30u);
    Profiler_EndFrame();
    EXPECT_EQ(g_outer.GetExclusiveSum(), 15u);
    EXPECT_EQ(g_inner.GetInclusiveSum(), 30u);
    EXPECT_EQ(g_outer.GetInclusiveTicks(), 0u);
}

TEST_F(ProfilerTest, RecursionCountsOneCallFromOutermostStart)
{
    g_outer.Start();
    g_fakeNow += 7;
    g_outer.Start();
    g_fakeNow += 3;
    g_outer.Stop();
    // The inner Stop closes one nested level and books nothing; the last Stop books 7 + 3 + 2 = 12
    // ticks as a single call.
    EXPECT_EQ(g_outer.GetInclusiveTicks(), 0u);
    g_fakeNow += 2;
    g_outer.Stop();
    EXPECT_EQ(g_outer.GetCalls(), 1u);
    EXPECT_EQ(g_outer.GetInclusiveTicks(), 12u);
}

TEST_F(ProfilerTest, SumsCoverTheLastNinetyFrames)
{
    for (uint32_t frame = 1; frame <= 100; ++frame)
    {
        g_outer.Start();
        g_fakeNow += frame;
        g_outer.Stop();
        Profiler_EndFrame();
    }
    // Frames 11..100 remain.
    uint64_t expect = 0;
    for (uint64_t f = 11; f <= 100; ++f)
        expect += f;
    EXPECT_EQ(g_outer.GetHistoryCount(), 90u);
    EXPECT_EQ(g_outer.GetInclusiveSum(), expect);
    EXPECT_EQ(g_outer.GetCallSum(), 90u);
}

TEST_F(ProfilerTest, FocusMeasuresOnlyInsideTheFocusedSection)
{
    g_inner.RequestFocus(true);
    Profiler_EndFrame();
    ASSERT_TRUE(g_inner.HasFocus());
    // Started outside the focused section, so it is not counted; the same pair inside g_inner is.
    g_outer.Start();
    g_outer.Stop();
    EXPECT_EQ(g_outer.GetCalls(), 0u);
    g_inner.Start();
    g_outer.Start();
    g_fakeNow += 4;
    g_outer.Stop();
    g_inner.Stop();
    EXPECT_EQ(g_outer.GetCalls(), 1u);
    EXPECT_EQ(g_inner.GetInclusiveTicks(), 4u);
    g_inner.RequestFocus(false);
    Profiler_EndFrame();
    EXPECT_FALSE(g_inner.HasFocus());
}

} // namespace
