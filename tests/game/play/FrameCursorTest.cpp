/*
 * Tests the cursor that turns a phase from 0 to 1 into a frame number. Each update adds a step
 * taken from the sequence's frame rate and frame count; AdvanceLooping starts over past the end,
 * while Advance stops there and returns true. A random phase can be asked for as well, except
 * while the level editor places bricks.
 */
#include <gtest/gtest.h>

#include "tests/game/play/PlayTestHelpers.h"
#include "foundation/R250Random.h"
#include "game/play/FrameCursor.h"
#include "tools/playtest/PlayTestState.h"

TEST(FrameCursorTest, TenFramesAtThirtyPerSecondStepByOneTwentiethAndLoop)
{
    auto sequence = MakeSequence(10, "30");
    FrameCursor cursor;
    cursor.SetSequence(sequence.get());
    cursor.AdvanceLooping();
    // The step is the rate over frames times 60 updates a second: 30 / (10 * 60) = 0.05.
    EXPECT_FLOAT_EQ(cursor.phase, 0.05f);
    for (int update = 2; update <= 19; ++update)
    {
        cursor.AdvanceLooping();
        EXPECT_EQ(cursor.frame, uint32_t(update / 2)) << update;
    }
    cursor.AdvanceLooping();
    // 0.05 has no exact float form, so after twenty steps the test asks only for a phase that has
    // wrapped to near 0, not for an exact value.
    EXPECT_LT(cursor.phase, 0.05f);
    EXPECT_EQ(cursor.frame, 0u);

    // "Use Every" 2 halves the effective rate and so the step.
    SetSequenceProperty(*sequence, "Use Every", "2");
    cursor.SetPhase(0.0f);
    cursor.AdvanceLooping();
    EXPECT_FLOAT_EQ(cursor.phase, 0.025f);
}

TEST(FrameCursorTest, AOneShotEndsExactlyWhenThePhaseReachesOne)
{
    // 15 / (4 * 60) is 1/16, a power of two, so the sums are exact and the sixteenth update lands
    // on precisely 1.0.
    auto sequence = MakeSequence(4, "15"); // a step of 1/16
    FrameCursor cursor;
    cursor.SetSequence(sequence.get());
    for (int update = 1; update < 16; ++update)
    {
        EXPECT_FALSE(cursor.Advance()) << update;
        EXPECT_EQ(cursor.frame, uint32_t(update / 4)) << update;
    }
    EXPECT_TRUE(cursor.Advance());
    EXPECT_EQ(cursor.phase, 1.0f);
    EXPECT_EQ(cursor.frame, 3u);
    EXPECT_TRUE(cursor.Advance());
    EXPECT_EQ(cursor.frame, 3u);

    // A looping cursor that lands on exactly 1.0 shows the last frame too,
    // and starts over on the next update.
    FrameCursor looping;
    looping.SetSequence(sequence.get());
    for (int update = 0; update < 16; ++update)
        looping.AdvanceLooping();
    EXPECT_EQ(looping.phase, 1.0f);
    EXPECT_EQ(looping.frame, 3u);
    looping.AdvanceLooping();
    EXPECT_EQ(looping.frame, 0u);
}

TEST(FrameCursorTest, SetSequenceSetPhaseAndEmptySequences)
{
    auto sequence = MakeSequence(4);
    FrameCursor cursor;
    // A leftover value, to show that SetSequence starts the phase again at 0.
    cursor.phase = -1.0f;
    cursor.SetSequence(sequence.get());
    EXPECT_EQ(cursor.phase, 0.0f);
    EXPECT_EQ(cursor.frame, 0u);
    // The frame is the phase times 4, cut to a whole number and held at the last frame: 0.99 gives
    // 3.96 and so 3, and 1.5 gives 6 and so also 3.
    const struct
    {
        float phase;
        uint32_t frame;
    } cases[] = {{0.24f, 0}, {0.25f, 1}, {0.99f, 3}, {1.0f, 3}, {1.5f, 3}};
    for (const auto& c : cases)
    {
        cursor.SetPhase(c.phase);
        EXPECT_EQ(cursor.frame, c.frame) << c.phase;
    }

    // Without frames, or without a sequence: no frame, the phase stays.
    CSequence empty;
    for (CSequence* s : {&empty, static_cast<CSequence*>(nullptr)})
    {
        cursor.SetSequence(s);
        cursor.SetPhase(0.5f);
        cursor.AdvanceLooping();
        // A cursor without frames never reports its end, so code that waits for true would wait
        // forever.
        EXPECT_FALSE(cursor.Advance());
        EXPECT_EQ(cursor.phase, 0.5f);
        EXPECT_EQ(cursor.GetFrame(), nullptr);
    }
}

TEST(FrameCursorTest, RandomPhasesAreZeroWhileTheEditorPlacesBricks)
{
    auto sequence = MakeSequence(8);
    FrameCursor cursor;
    cursor.SetSequence(sequence.get());
    // A fixed seed makes the eight phases the same in every run.
    GameRandom.SeedFromTick(1234);
    bool anyNonZero = false;
    for (int i = 0; i < 8; ++i)
    {
        cursor.SetRandomPhase();
        EXPECT_GE(cursor.phase, 0.0f);
        EXPECT_LT(cursor.phase, 1.0f);
        EXPECT_EQ(cursor.frame, uint32_t(cursor.phase * 8.0f));
        anyNonZero = anyNonZero || cursor.phase > 0.0f;
    }
    EXPECT_TRUE(anyNonZero);
    LevelEditor_SetPlacing(true);
    // An unchanged draw count shows that the generator is not touched at all, rather than its
    // result being thrown away.
    const uint32_t draws = GameRandom.GetDrawCount();
    cursor.SetRandomPhase();
    // The flag is global, so it is switched off before the checks.
    LevelEditor_SetPlacing(false);
    EXPECT_EQ(cursor.phase, 0.0f);
    EXPECT_EQ(GameRandom.GetDrawCount(), draws);
}
