// Shots meeting bricks and balls through the playfield's game callbacks,
// and leaving the top of the play area.
#include "tests/game/powerups/GunTestWorld.h"

#include <cmath>

namespace
{
// A brick that lets every hitter through (as a coin does).
class CLettingPassBrick : public CPlayTestBrick
{
public:
    // The answer does not depend on the hitter; in all else the brick behaves like a plain test
    // brick.
    bool LetsHitterPass(CSpriteAI*) override { return true; }
};

float SpeedOf(const CSprite* sprite)
{
    // Speed without direction, so a test can tell a turned ball from one made faster or slower.
    return std::hypot(sprite->m_Velocity.x, sprite->m_Velocity.y);
}
} // namespace

class ShotTest : public GunWorldTest
{
protected:
    CPlayTestBrick* AddPassingBrick(float x, float y) { return AddBrick(x, y, new CLettingPassBrick()); }

    // Puts a splitter shot in the field without a gun. The velocity is set by hand to the 400
    // pixels a second upward that the gun gives its shots; the split and speed settings keep their
    // defaults until a test changes them.
    CShotGunBallSplitter* AddSplitterShot(float x, float y)
    {
        auto* shot = new CShotGunBallSplitter();
        auto* sprite = new CSprite();
        sprite->SetPosition({x, y});
        shot->AttachToSprite(sprite);
        sprite->SetSequence(GetSequenceList().GetAt(SequenceIndex("Laser")));
        sprite->m_Velocity = {0.0f, -400.0f / 60.0f};
        return shot;
    }
};

TEST_F(ShotTest, TheGameCallbacksAreTheDefaultHooks)
{
    const PlayfieldContactHooks hooks{};
    // A value-initialised struct must already hold the game's callbacks; the second pair of checks
    // shows that the playfield is using them as well, and not a set left behind by another test.
    EXPECT_EQ(hooks.shotBrick, &OnShotBrickContact);
    EXPECT_EQ(hooks.shotBall, &OnShotBallContact);
    EXPECT_EQ(PlayfieldContact_GetHooks().shotBrick, &OnShotBrickContact);
    EXPECT_EQ(PlayfieldContact_GetHooks().shotBall, &OnShotBallContact);
}

TEST_F(ShotTest, LaserDamagesBricksThatStopItAndFliesThroughTheOthers)
{
    CPlayTestBrick* passing = AddPassingBrick(100.0f, 100.0f);
    CPlayTestBrick* normal = AddBrick(300.0f, 100.0f);
    CShotGunLaser* through = AddLaserShot(100.0f, 100.0f);
    // Each shot lies right on its own brick and the pairs are 200 pixels apart, so a single
    // collision pass settles both cases without one affecting the other.
    CShotGunLaser* stopped = AddLaserShot(300.0f, 100.0f);
    EXPECT_EQ(through->m_Sprite->m_Velocity.y, -500.0f / 60.0f);
    EXPECT_EQ(through->m_Sprite->m_Damping, 1.0f);
    field_->RunCollisionPasses();
    EXPECT_FALSE(passing->IsDestroyed());
    EXPECT_FALSE(IsDead(through->m_Sprite));
    EXPECT_TRUE(normal->IsDestroyed());
    EXPECT_TRUE(IsDead(stopped->m_Sprite));
}

TEST_F(ShotTest, StraightShotsDieAboveThePlayArea)
{
    CShotGunLaser* high = AddLaserShot(100.0f, 9.9f);
    // The limit is y < 10, tested on the position before the move. 9.9 dies at once; 10.0 survives
    // the first update, moves up by 500 / 60 to about 1.67, and dies in the second.
    CShotGunLaser* low = AddLaserShot(200.0f, 10.0f);
    high->m_Sprite->Update();
    low->m_Sprite->Update();
    EXPECT_TRUE(IsDead(high->m_Sprite));
    EXPECT_FALSE(IsDead(low->m_Sprite));
    EXPECT_LT(low->m_Sprite->m_Position.y, 10.0f);
    low->m_Sprite->Update();
    EXPECT_TRUE(IsDead(low->m_Sprite));
}

TEST_F(ShotTest, LaserTurnsBallsOfListZeroOnlyWhenItHitsBalls)
{
    CBallAI* ball = AddBall(100.0f, 300.0f, {3.0f, 0.0f});
    CBallAI* extra = AddBall(300.0f, 300.0f, {3.0f, 0.0f}, true);
    // The last argument is whether the laser hits balls. With false it lies on the ball through a
    // whole pass and neither of them changes.
    CShotGunLaser* passes = AddLaserShot(100.0f, 300.0f, false);
    field_->RunCollisionPasses();
    EXPECT_FALSE(IsDead(passes->m_Sprite));
    EXPECT_EQ(ball->m_Sprite->m_Velocity.y, 0.0f);
    // Takes the first shot out, so that only the two new ones count in the second pass.
    passes->m_Sprite->m_Flags |= CSprite::SPRITE_DEAD;

    CShotGunLaser* hits = AddLaserShot(100.0f, 300.0f, true);
    CShotGunLaser* missesExtra = AddLaserShot(300.0f, 300.0f, true);
    field_->RunCollisionPasses();
    EXPECT_TRUE(IsDead(hits->m_Sprite));
    EXPECT_LT(ball->m_Sprite->m_Velocity.y, 0.0f) << "turned upward";
    // Only the direction changes; the laser adds no speed.
    EXPECT_NEAR(SpeedOf(ball->m_Sprite), 3.0f, 1e-5f);
    EXPECT_FALSE(IsDead(missesExtra->m_Sprite)) << "shots never meet list 1";
    EXPECT_EQ(extra->m_Sprite->m_Velocity.y, 0.0f);
}

TEST_F(ShotTest, BigGunMissileBlowsTheBrickUpAndItsNeighboursTheNextUpdate)
{
    CPlayTestBrick* hit = AddBrick(200.0f, 100.0f);
    CPlayTestBrick* beside = AddBrick(243.0f, 100.0f);
    CPlayTestBrick* below = AddBrick(200.0f, 126.0f);
    // The neighbours lie 43 pixels to the right, 26 below and 55 to the left of the brick that is
    // hit. The blast reaches the first two and stops short of the third.
    CPlayTestBrick* outside = AddBrick(145.0f, 100.0f);
    auto* shot = new CShotBigGunMissile();
    shot->m_ShotSequence = SequenceIndex("Laser");
    auto* sprite = new CSprite();
    sprite->SetPosition({200.0f, 100.0f});
    shot->AttachToSprite(sprite);
    field_->RunCollisionPasses();
    EXPECT_TRUE(hit->IsDestroyed());
    EXPECT_TRUE(IsDead(sprite));
    for (CPlayTestBrick* brick : {beside, below})
    {
        EXPECT_FALSE(brick->IsDestroyed());
        // A fuse of 1 means lit but still standing, so the chain goes on in the bricks' next
        // update and not inside the collision pass.
        EXPECT_EQ(brick->m_Fuse, 1u);
    }
    EXPECT_EQ(outside->m_Fuse, 0u);
    // The outside brick is updated too, which shows that an update alone destroys nothing without
    // a lit fuse.
    for (CPlayTestBrick* brick : {beside, below, outside})
        brick->Update(brick->m_Sprite, 0);
    EXPECT_TRUE(beside->IsDestroyed());
    EXPECT_TRUE(below->IsDestroyed());
    EXPECT_FALSE(outside->IsDestroyed());
}

TEST_F(ShotTest, SplitterShotSplitsALargeBallIntoThreeSmallOnesAndOnlyBumpsASmallOne)
{
    CBallAI* large = AddBall(100.0f, 300.0f, {0.0f, 3.0f});
    CShotGunBallSplitter* first = AddSplitterShot(100.0f, 300.0f);
    field_->RunCollisionPasses();
    EXPECT_TRUE(IsDead(first->m_Sprite));
    // The field started with one ball, so a split into three leaves three in the list, and no
    // large ball may remain among them.
    ASSERT_EQ(field_->GetList(kListBalls)->Count(), 3u);
    for (CSprite* s = field_->GetList(kListBalls)->GetHead(); s; s = s->m_Next)
        EXPECT_TRUE(GetBallOfSprite(s)->m_IsSmall);
    // 0.33 * 60 = 19.8, which must come out as 20 and not be cut to 19.
    EXPECT_EQ(large->m_EffectFramesLeft, 20) << "0.33 s of particles";

    field_->ClearAllLists();
    CBallAI* small = AddBall(100.0f, 300.0f, {0.0f, 3.0f});
    small->MakeSmall();
    CShotGunBallSplitter* second = AddSplitterShot(100.0f, 300.0f);
    field_->RunCollisionPasses();
    EXPECT_TRUE(IsDead(second->m_Sprite));
    EXPECT_EQ(field_->GetList(kListBalls)->Count(), 1u);
    // A small ball is not split again. It gets a new direction at the same speed, as the default
    // speed factor adds nothing.
    EXPECT_NE(small->m_Sprite->m_Velocity.y, 3.0f) << "bumped";
    EXPECT_NEAR(SpeedOf(small->m_Sprite), 3.0f, 1e-5f);
}

TEST_F(ShotTest, SplitterShotSpeedsUpTheBallByItsFactorAndOnlyNudgesBricks)
{
    CBallAI* ball = AddBall(100.0f, 300.0f, {0.0f, 3.0f});
    ball->MakeSmall();
    CShotGunBallSplitter* shot = AddSplitterShot(100.0f, 300.0f);
    shot->m_SmallSpeedFactor = 1.5f;
    // Called directly, without a collision pass, so that just one hit is counted: 3 * 1.5 = 4.5.
    shot->HitBall(ball);
    EXPECT_NEAR(SpeedOf(ball->m_Sprite), 4.5f, 1e-5f);

    CPlayTestBrick* brick = AddBrick(300.0f, 100.0f);
    CShotGunBallSplitter* nudging = AddSplitterShot(300.0f, 100.0f);
    // A copy of the game's generator foretells the numbers the hit will draw without using them
    // up. It must be taken right before the hit, and the draws must come in the same order, x
    // first, for the exact comparison to hold.
    R250Random expected = GameRandom;
    const float x = expected.NextFloat(-2.0f, 2.0f);
    const float y = expected.NextFloat(-2.0f, 2.0f);
    nudging->HitBrick(brick);
    EXPECT_FALSE(brick->IsDestroyed());
    EXPECT_TRUE(IsDead(nudging->m_Sprite));
    EXPECT_EQ(brick->m_Nudge.x, x);
    EXPECT_EQ(brick->m_Nudge.y, y);
}

// A shot that died on one brick in a pass is spent: it hits no second one.
TEST_F(ShotTest, ASpentShotHitsNothingMoreInThePass)
{
    CPlayTestBrick* first = AddBrick(100.0f, 100.0f);
    CPlayTestBrick* second = AddBrick(104.0f, 100.0f);
    // The bricks are 4 pixels apart with the shot midway, so it overlaps both in the same pass.
    AddLaserShot(102.0f, 100.0f);
    field_->RunCollisionPasses();
    // Unequal means exactly one is destroyed. Which one depends on the order of the pass, so the
    // test leaves that open.
    EXPECT_NE(first->IsDestroyed(), second->IsDestroyed());
}
