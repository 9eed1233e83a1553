/*
 * Tests one sprite on its own: its update, its drawing, the still state, the quick overlap test
 * and picking. The tests set fields directly and read the outcome from the sprite, from the
 * counters of a ProbeAI or from a DrawLog. Two positions matter throughout: updates move the float
 * m_Position, which QuickOverlap compares, and frames are drawn at m_IntPosition, its rounded
 * form. The shadow offset is shared by all sprites, so the test that sets it must put it back.
 */
#include <gtest/gtest.h>

#include "tests/game/play/PlayTestHelpers.h"
#include "game/play/CSprite.h"
#include "game/play/CSpriteList.h"
#include "game/play/TestSeams.h"

namespace
{
class CSpriteTest : public ::testing::Test
{
protected:
    void SetUp() override { PreparePlayTests(); }
};

TEST_F(CSpriteTest, LifetimeEndsTheSpriteWithoutCallingTheBehaviour)
{
    CSprite sprite;
    auto* probe = new ProbeAI;
    sprite.AddAI(probe);
    sprite.m_Lifetime = 3;
    // A lifetime of 3 gives three full updates. The fourth finds it used up, sets the dead flag
    // and does not reach the behaviour, so the probe stays at 3.
    for (int update = 1; update <= 3; ++update)
    {
        sprite.Update();
        EXPECT_EQ(probe->updates, update);
        EXPECT_FALSE(sprite.m_Flags & CSprite::SPRITE_DEAD);
    }
    sprite.Update();
    EXPECT_EQ(probe->updates, 3);
    EXPECT_TRUE(sprite.m_Flags & CSprite::SPRITE_DEAD);
    // The update that ends the sprite must also leave no sprite marked as being updated.
    EXPECT_EQ(Sprite_GetBeingUpdated(), nullptr);
}

TEST_F(CSpriteTest, DampingAccelerationAndRoundingToEven)
{
    CSprite sprite;
    sprite.m_Velocity = {10.0f, 0.0f};
    sprite.Update();
    // The default damping is 0.95 per update: 10 becomes 9.5, then 9.025.
    EXPECT_FLOAT_EQ(sprite.m_Velocity.x, 9.5f);
    sprite.Update();
    EXPECT_FLOAT_EQ(sprite.m_Velocity.x, 9.025f);

    // With damping at 1 the speed comes from the acceleration alone: 0 + 0.5 moves the sprite by
    // exactly 0.5 and lands it on a half. Both halves are needed to tell rounding to even from
    // rounding up or down, since 3.5 goes up to 4 and 2.5 goes down to 2.
    sprite.m_Damping = 1.0f;
    sprite.m_Velocity = {0.0f, 0.0f};
    sprite.m_Acceleration = {0.0f, 0.5f};
    sprite.SetPosition({2.0f, 3.0f});
    sprite.Update(); // y 3.5 draws at 4
    EXPECT_EQ(sprite.m_IntPosition.y, 4);
    sprite.m_Acceleration = {0.5f, 0.0f};
    sprite.m_Velocity = {0.0f, 0.0f};
    sprite.Update(); // x 2.5 draws at 2
    EXPECT_FLOAT_EQ(sprite.m_Position.x, 2.5f);
    EXPECT_EQ(sprite.m_IntPosition.x, 2);

    // The acceleration of 0.5 is still set, so x would change here if the flag did not stop the
    // motion.
    sprite.m_Flags |= CSprite::SPRITE_NO_MOTION;
    const Vector2D before = sprite.m_Position;
    sprite.Update();
    EXPECT_EQ(sprite.m_Position.x, before.x);
}

TEST_F(CSpriteTest, SetSequenceSetsTheAnglePerFrameAndSurvivesEmptySequences)
{
    auto four = MakeSequence(4);
    CSequence empty;
    CSprite sprite;
    sprite.SetSequence(four.get());
    // A full turn in radians shared out among the frames. With no frames or no sequence the angle
    // is 0, so there is no division by zero.
    EXPECT_FLOAT_EQ(sprite.m_AnglePerFrame, 6.2831853f / 4.0f);
    sprite.SetSequence(&empty);
    EXPECT_EQ(sprite.m_AnglePerFrame, 0.0f);
    sprite.SetSequence(nullptr);
    EXPECT_EQ(sprite.m_AnglePerFrame, 0.0f);
}

TEST_F(CSpriteTest, DrawsTheCurrentFrameAtTheIntegerPositionAndTheShadowThroughItsType)
{
    auto sequence = MakeSequence(3);
    CSprite sprite;
    auto* probe = new ProbeAI;
    sprite.AddAI(probe);
    sprite.SetSequence(sequence.get());
    // The last of three frames, which is 3 pixels wide; the width in the log shows which frame was
    // drawn.
    sprite.m_FrameIndex = 2;
    sprite.SetPosition({2.5f, 3.5f});
    CSprite::SetShadowOffset({10, 7});

    DrawLog log;
    sprite.Draw(&log);
    sprite.DrawShadow(&log);
    ASSERT_EQ(log.calls.size(), 2u);
    EXPECT_EQ(log.calls[0].left, 2);
    EXPECT_EQ(log.calls[0].top, 4);
    EXPECT_EQ(log.calls[0].width, 3);
    EXPECT_EQ(log.calls[0].type, GetTransparentMaskBlitType());
    // The shadow offset is added to the rounded position: 2 + 10 = 12 and 4 + 7 = 11.
    EXPECT_EQ(log.calls[1].left, 12);
    EXPECT_EQ(log.calls[1].top, 11);
    EXPECT_EQ(log.calls[1].type, BlitType_Get(4));
    EXPECT_EQ(probe->afterDraws, 1);
    EXPECT_EQ(probe->afterShadows, 1);

    // Past the frame count: nothing drawn, the hook still runs.
    sprite.m_FrameIndex = 3;
    sprite.Draw(&log);
    EXPECT_EQ(log.calls.size(), 2u);
    EXPECT_EQ(probe->afterDraws, 2);

    // Inactive: nothing at all; no shadow either with the flag.
    sprite.m_FrameIndex = 0;
    sprite.SetActive(false);
    sprite.Draw(&log);
    sprite.SetActive(true);
    sprite.SetNoShadow(true);
    sprite.DrawShadow(&log);
    EXPECT_EQ(log.calls.size(), 2u);
    EXPECT_EQ(probe->afterDraws, 2);
    // The offset is static and would otherwise carry over into later tests.
    CSprite::SetShadowOffset({0, 0});
}

// A frame is left as it is on the screen while the still state stands: each
// value a plain sprite is drawn from moves it, and a behaviour anywhere down
// the chain that draws from its own state keeps it from standing.
TEST_F(CSpriteTest, EveryValueItsDrawReadsMovesTheStillState)
{
    auto three = MakeSequence(3);
    auto one = MakeSequence(1);
    CSprite sprite;
    sprite.SetSequence(three.get());
    sprite.SetPosition({5.0f, 6.0f});
    // The changes are applied to one sprite and none undoes itself, so the order counts. Clearing
    // the active flag stands last because an inactive sprite draws nothing.
    ExpectEachChangeMovesTheStillState(
        sprite, {
                    {"the flags", [&] { sprite.m_Flags ^= CSprite::SPRITE_NO_SHADOW; }},
                    {"the frame", [&] { ++sprite.m_FrameIndex; }},
                    {"x", [&] { ++sprite.m_IntPosition.x; }},
                    {"y", [&] { ++sprite.m_IntPosition.y; }},
                    {"the sequence", [&] { sprite.m_Sequence = one.get(); }},
                    {"the blit type", [&] { sprite.m_BlitType = BlitType_Get(CSprite::kShadowBlitTypeIndex); }},
                    {"a behaviour", [&] { sprite.AddAI(new ProbeAI); }},
                    {"no longer active", [&] { sprite.m_Flags &= ~CSprite::SPRITE_ACTIVE; }},
                });

    class OwnStateAI : public ProbeAI
    {
    public:
        // False says that the hash cannot stand for what this behaviour draws, and the sprite
        // passes that answer on.
        bool MixStillState(uint64_t&) override { return false; }
    };
    // The last change above cleared this flag. Without setting it again the sprite would report a
    // still state whatever its behaviours say.
    sprite.m_Flags |= CSprite::SPRITE_ACTIVE;
    sprite.AddAI(new OwnStateAI);
    uint64_t hash = kStillHashStart;
    EXPECT_FALSE(sprite.MixStillState(hash));
    // Not active, neither the sprite nor its behaviours draw.
    sprite.m_Flags &= ~CSprite::SPRITE_ACTIVE;
    EXPECT_TRUE(sprite.MixStillState(hash));
}

TEST_F(CSpriteTest, QuickOverlapIncludesTheEdges)
{
    CSprite ball, brick;
    brick.SetPosition({100.0f, 100.0f});
    // No sequence is set, so the test works with fixed half sizes: 8 for the ball, 16 across and 9
    // down for the brick. At x 75.9 the ball ends at 83.9, short of the brick's edge at 84. The
    // float position decides, since 75.9 would round to 76 and touch.
    const struct
    {
        Vector2D at;
        bool overlaps;
    } cases[] = {
        {{76.0f, 100.0f}, true}, // 76 + 8 = 100 - 16
        {{75.9f, 100.0f}, false},
        {{100.0f, 117.0f}, true}, // 117 - 8 = 100 + 9
        {{100.0f, 117.1f}, false},
    };
    for (const auto& c : cases)
    {
        ball.SetPosition(c.at);
        EXPECT_EQ(ball.QuickOverlap(&brick), c.overlaps) << c.at.x << "," << c.at.y;
    }
    // At the same place the two surely overlap, so only the dead flag can make the answer false.
    ball.SetPosition({100.0f, 100.0f});
    brick.m_Flags |= CSprite::SPRITE_DEAD;
    EXPECT_FALSE(ball.QuickOverlap(&brick));
}

TEST_F(CSpriteTest, PickingAndSelectionSeeActiveCollidableParts)
{
    auto sequence = MakeSequence(1);
    CSprite sprite;
    sprite.SetSequence(sequence.get());
    sprite.SetPosition({10.0f, 20.0f});
    // The only frame is 1 x 2 pixels, so at (10, 20) it covers column 10 and rows 20 and 21.
    EXPECT_TRUE(sprite.HitTestPoint(10, 21));
    EXPECT_FALSE(sprite.HitTestPoint(11, 21));
    // Right and bottom edges are exclusive: this rectangle reaches column 10 and row 20 and shares
    // one pixel with the sprite, while the next one ends at column 9.
    EXPECT_TRUE(sprite.IntersectsRect({0, 0, 11, 21}));
    EXPECT_FALSE(sprite.IntersectsRect({0, 0, 10, 21})); // touching edges only
    sprite.m_Flags &= ~uint32_t(CSprite::SPRITE_COLLIDABLE);
    EXPECT_FALSE(sprite.HitTestPoint(10, 21));
}

} // namespace
