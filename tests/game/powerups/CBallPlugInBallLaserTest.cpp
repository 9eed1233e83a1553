// The laser ball: its rate of fire, the cone its shots fly in, and the
// ball-laser shot's flight, brick hits and death at the play area's edges.
#include "tests/game/powerups/BallPlugInWorld.h"

#include <cmath>

#include "game/play/PlayAngles.h"
#include "game/powerups/CBallPlugInBallLaser.h"
#include "game/powerups/CShotBallLaser.h"

namespace
{
// A brick that keeps the direction of each hit; it may let hitters pass.
class CLaserTargetBrick : public CPlayTestBrick
{
public:
    uint32_t HitReaction(CSpriteAI* hitter, const Vector2D& direction) override
    {
        // Noted before the base class reacts, so the direction is kept whatever the reaction does
        // to the brick. An empty list therefore means that this method was not called at all.
        hits.push_back(direction);
        return CPlayTestBrick::HitReaction(hitter, direction);
    }
    bool LetsHitterPass(CSpriteAI*) override { return letsPass; }

    std::vector<Vector2D> hits;
    bool letsPass = false;
};
} // namespace

class BallLaserTest : public BallPlugInWorldTest
{
protected:
    void SetUp() override
    {
        // The base has to run first: it builds the world and the skin sequences and trails that
        // the tests look up by name.
        BallPlugInWorldTest::SetUp();
        AddSequence("Laser Beam", 2, 6, 8);
    }

    CBallPlugInBallLaser* MakeLaser()
    {
        auto* laser = new CBallPlugInBallLaser();
        laser->m_LaserShotSequence = Sequence("Laser Beam");
        laser->m_ShotSound = Sound("Score.WAV");
        return laser;
    }

    // Copies only the pointers, in list order. The field keeps the sprites, so the result is stale
    // once the lists are cleared.
    std::vector<CSprite*> Shots() const
    {
        std::vector<CSprite*> shots;
        for (CSprite* s = field_->GetList(kListShots)->GetHead(); s; s = s->m_Next)
            shots.push_back(s);
        return shots;
    }

    CLaserTargetBrick* AddTarget(float x, float y)
    {
        // The cast holds because the brick passed in is the one AddBrick gives back.
        return static_cast<CLaserTargetBrick*>(AddBrick(x, y, new CLaserTargetBrick()));
    }

    // A ball-laser shot sprite at (x, y) flying at v, in list 2.
    CShotBallLaser* AddShot(float x, float y, Vector2D v)
    {
        auto* sprite = new CLayeredSprite();
        sprite->SetPosition({x, y});
        // Brings the previous position to the starting point, so that the shot does not seem to
        // have come from somewhere else.
        sprite->ResetPreviousPosition();
        auto* shot = new CShotBallLaser();
        // Nothing else here hands the sprite to the field, so attaching the shot is what files it
        // in the list the collision passes work on.
        shot->AttachToSprite(sprite);
        sprite->AddLayer(SequenceObject("Laser Beam"));
        sprite->m_Velocity = v;
        sprite->m_Damping = 1.0f;
        return shot;
    }

    // Death is only a flag on the sprite, which is why the tests can still read a shot after it
    // has died.
    static bool IsDead(const CSprite* sprite) { return (sprite->m_Flags & CSprite::SPRITE_DEAD) != 0; }
};

TEST_F(BallLaserTest, AttachedItWorksOutItsRatesAndEachFurtherLaserDoublesTheChance)
{
    CBallAI* ball = AddBall(300.0f, 300.0f, {3.0f, -4.0f});
    CBallPlugInBallLaser* laser = MakeLaser();
    ball->AddPlugIn(laser);
    // The defaults are worked out for 60 updates per second: one shot per second on average is a
    // chance of 1/60 per update, and 500 pixels per second is a step of 8.33. The cone is 180 less
    // and plus 135 degrees, so 45 to 315.
    EXPECT_FLOAT_EQ(laser->m_ShotChance, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(laser->m_ShotStep, 500.0f / 60.0f);
    EXPECT_EQ(laser->m_ConeLow, 45.0f);
    EXPECT_EQ(laser->m_ConeHigh, 315.0f);

    ball->AddPlugIn(MakeLaser());
    // The first laser stays in place, so its pointer remains good for the checks below, where the
    // chance goes from 1/60 to 1/30 and then 1/15.
    ASSERT_EQ(ball->GetPlugIns().size(), 1u) << "the second one only tells the first";
    EXPECT_FLOAT_EQ(laser->m_ShotChance, 1.0f / 30.0f);
    ball->AddPlugIn(MakeLaser());
    EXPECT_FLOAT_EQ(laser->m_ShotChance, 1.0f / 15.0f) << "no limit";

    // A skin of the same family takes its place.
    ball->AddPlugIn(new CBallPlugInFireBall());
    // The fire ball has pushed the laser out, so the laser pointer is not read from here on.
    ASSERT_EQ(ball->GetPlugIns().size(), 1u);
    EXPECT_NE(dynamic_cast<CBallPlugInFireBall*>(ball->GetPlugIns()[0]), nullptr);
}

TEST_F(BallLaserTest, AHeldOrCrawlingBallNeverFiresNorDraws)
{
    struct Case
    {
        Vector2D velocity; // pixels per update
        bool draws;
    };
    // The limit is 1 pixel per second but velocities are per update: 0.9 / 60 is 0.015 and stays
    // silent, 1.2 / 60 is 0.02 and fires.
    const Case cases[] = {
        {{0.0f, 0.0f}, false},         // held on the ship
        {{0.0f, 0.9f / 60.0f}, false}, // below 1 pixel per second
        {{0.0f, 1.2f / 60.0f}, true},
    };
    for (const Case& c : cases)
    {
        field_->ClearAllLists();
        CBallAI* ball = AddBall(300.0f, 300.0f, c.velocity);
        CBallPlugInBallLaser* laser = MakeLaser();
        ball->AddPlugIn(laser);
        // Set after attaching, because attaching works out the chance and would overwrite it.
        // Draws lie between 0 and 1, so 2 beats them all.
        laser->m_ShotChance = 2.0f; // every draw fires
        // Counting draws shows that a slow ball stops before asking for a random number, not
        // merely that it lost the draw. The shared generator's sequence is left as it was.
        const uint32_t draws = GameRandom.GetDrawCount();
        for (int i = 0; i < 10; ++i)
            laser->OnBallUpdate();
        EXPECT_EQ(GameRandom.GetDrawCount() != draws, c.draws) << c.velocity.y;
        EXPECT_EQ(Shots().size(), c.draws ? 10u : 0u) << c.velocity.y;
    }
}

TEST_F(BallLaserTest, AShotFliesFromTheBallInTheConeWithItsFramePhase)
{
    struct Case
    {
        Vector2D ball; // velocity
        float centre;  // "Cone Center Off Ball Dir", range 0
        Vector2D shot; // unit direction
        float angle;   // of the shot, [0, 2 pi)
    };
    // The centre is added to the ball's direction, clockwise on screen because y grows downward.
    // Up is -90 degrees, and adding 90 gives 0, to the right. Right less 90 gives -90, which is
    // wrapped to 270 degrees, or 1.5 pi.
    const Case cases[] = {
        {{3.0f, 0.0f}, 90.0f, {0.0f, 1.0f}, kPlayPi / 2.0f},   // right, turned clockwise: down
        {{3.0f, 0.0f}, 180.0f, {-1.0f, 0.0f}, kPlayPi},        // straight back
        {{0.0f, -4.0f}, 90.0f, {1.0f, 0.0f}, 0.0f},            // up, turned clockwise: right
        {{3.0f, 0.0f}, -90.0f, {0.0f, -1.0f}, 1.5f * kPlayPi}, // up
    };
    for (const Case& c : cases)
    {
        field_->ClearAllLists();
        // The quarter pixel tells the two positions apart: the shot must keep 300.25 exactly,
        // while its whole-number position is 300.
        CBallAI* ball = AddBall(200.0f, 300.25f, c.ball);
        CBallPlugInBallLaser* laser = MakeLaser();
        // Cone and speed are set before attaching, since the working values are derived from them
        // at that moment. A range of 0 leaves a single direction, and 600 pixels per second
        // becomes 10 per update.
        laser->m_ConeCenterOffBallDir = c.centre;
        laser->m_ShotConeRange = 0.0f;
        laser->m_ShotSpeed = 600.0f;
        ball->AddPlugIn(laser);
        laser->m_ShotChance = 2.0f;
        // Taken before the shot so that only the difference is checked, whatever earlier cases
        // have added.
        const uint32_t plays = Plays("Score.WAV");
        const uint32_t fired = field_->m_Counters.shotsFired;
        laser->OnBallUpdate();
        const std::vector<CSprite*> shots = Shots();
        ASSERT_EQ(shots.size(), 1u) << c.centre;
        auto* sprite = static_cast<CLayeredSprite*>(shots[0]);
        EXPECT_NE(dynamic_cast<CShotBallLaser*>(sprite->m_AI), nullptr);
        EXPECT_EQ(sprite->m_Position.x, 200.0f);
        EXPECT_EQ(sprite->m_Position.y, 300.25f);
        EXPECT_EQ(sprite->m_IntPosition.x, 200);
        EXPECT_EQ(sprite->m_IntPosition.y, 300);
        EXPECT_NEAR(sprite->m_Velocity.x, c.shot.x * 10.0f, 1e-3f) << c.centre;
        EXPECT_NEAR(sprite->m_Velocity.y, c.shot.y * 10.0f, 1e-3f) << c.centre;
        EXPECT_EQ(sprite->m_Damping, 1.0f);
        ASSERT_EQ(sprite->GetLayerCount(), 1u);
        const FrameCursor& cursor = sprite->GetLayer(0)->cursor;
        EXPECT_EQ(cursor.sequence, SequenceObject("Laser Beam"));
        // The phase runs backward as the angle grows: angle 0 gives 1, a quarter turn about 0.75,
        // half a turn about 0.5 and three quarters about 0.25.
        EXPECT_NEAR(cursor.phase, 1.0f - c.angle * 0.15918498f, 1e-3f) << c.centre;
        EXPECT_EQ(Plays("Score.WAV") - plays, 1u);
        EXPECT_EQ(field_->m_Counters.shotsFired - fired, 1u);
    }
}

// The default cone, 180 +- 135 degrees, leaves out the 90 degrees around the
// ball's own direction; the draws are the play generator's, chance first.
TEST_F(BallLaserTest, TheDefaultConeMissesTheBallsOwnDirectionAndTheChanceDecides)
{
    CBallAI* ball = AddBall(300.0f, 300.0f, {0.0f, 5.0f});
    CBallPlugInBallLaser* laser = MakeLaser();
    ball->AddPlugIn(laser);
    uint32_t expectedShots = 0;
    for (int i = 0; i < 600; ++i)
    {
        // A copy taken before the update predicts the chance draw without using up the real one.
        // It is taken anew in each round because a shot that fires draws again for its angle,
        // which would put a single copy out of step.
        R250Random expected = GameRandom;
        const bool fires = expected.NextFloat(0.0f, 1.0f) < laser->m_ShotChance;
        laser->OnBallUpdate();
        expectedShots += fires ? 1 : 0;
        // Only the plug-in is updated, so the shots neither move nor die and the list holds the
        // running total.
        ASSERT_EQ(Shots().size(), expectedShots) << i;
    }
    // At a chance of 1/60, 600 updates give about 10 shots. Without at least one, the loop below
    // would check nothing.
    EXPECT_GT(expectedShots, 0u);
    for (CSprite* shot : Shots())
    {
        const Vector2D v = Vector2D::Normalised(shot->m_Velocity);
        // The ball flies straight down, so the y of the unit vector is the cosine of the angle
        // from its path. A shot 60 degrees off has 0.5 and passes; one 30 degrees off has 0.87 and
        // fails.
        EXPECT_LT(v.y, std::cos(45.0f * kPlayPi / 180.0f) + 1e-3f) << "never within 45 degrees of down";
    }
}

TEST_F(BallLaserTest, TheShotDiesOutsideThePlayAreaOnEverySide)
{
    struct Case
    {
        float x;
        float y;
        bool dies;
    };
    // The edges themselves still belong to the area: x from 11 to 626 and y from 10 to 600. Each
    // pair puts one shot on an edge and one just past it.
    const Case cases[] = {
        {10.9f, 300.0f, true}, {11.0f, 300.0f, false}, {626.0f, 300.0f, false}, {626.1f, 300.0f, true},
        {300.0f, 9.9f, true},  {300.0f, 10.0f, false}, {300.0f, 600.0f, false}, {300.0f, 600.1f, true},
    };
    for (const Case& c : cases)
    {
        // With no velocity the update cannot carry the shot across an edge, so the given point is
        // the one tested.
        CShotBallLaser* shot = AddShot(c.x, c.y, {0.0f, 0.0f});
        shot->Update(shot->m_Sprite, 0);
        EXPECT_EQ(IsDead(shot->m_Sprite), c.dies) << c.x << "," << c.y;
    }
}

TEST_F(BallLaserTest, TheShotHitsABrickAlongItsReverseFlightAndPassesBallsAndLettingBricks)
{
    CLaserTargetBrick* brick = AddTarget(200.0f, 100.0f);
    brick->m_Reaction = 0;
    // Placed right on the brick, so it overlaps without having to fly there. The three pairs stand
    // far apart, and one collision run settles them all.
    CShotBallLaser* hitting = AddShot(200.0f, 100.0f, {3.0f, 4.0f});
    CLaserTargetBrick* letting = AddTarget(400.0f, 100.0f);
    letting->letsPass = true;
    CShotBallLaser* passing = AddShot(400.0f, 100.0f, {0.0f, -5.0f});
    CBallAI* ball = AddBall(300.0f, 300.0f, {1.0f, 2.0f});
    CShotBallLaser* throughBall = AddShot(300.0f, 300.0f, {0.0f, -5.0f});
    field_->RunCollisionPasses();

    ASSERT_EQ(brick->hits.size(), 1u);
    // The flight (3, 4) has length 5, so its unit vector is (0.6, 0.8) and the brick is given the
    // reverse.
    EXPECT_FLOAT_EQ(brick->hits[0].x, -0.6f);
    EXPECT_FLOAT_EQ(brick->hits[0].y, -0.8f);
    EXPECT_TRUE(IsDead(hitting->m_Sprite));
    // A brick that lets the shot pass is not even told of a hit, and the shot lives on.
    EXPECT_TRUE(letting->hits.empty());
    EXPECT_FALSE(IsDead(passing->m_Sprite));
    EXPECT_FALSE(IsDead(throughBall->m_Sprite));
    // The shot leaves the ball's flight unchanged as well.
    EXPECT_EQ(ball->GetSprite()->m_Velocity.x, 1.0f);
    EXPECT_EQ(ball->GetSprite()->m_Velocity.y, 2.0f);
}

TEST_F(BallLaserTest, TheLaserAndItsShotSaveLoadAndSaveTheSame)
{
    // Not attached to a ball, so the round trip must work before any rates have been derived. The
    // settings use odd values such as 2.5 and 12.5, and include the look and trail that a laser
    // shares with the skins.
    CBallPlugInBallLaser laser;
    laser.m_LaserShotSequence = Sequence("Laser Beam");
    laser.m_ShotSound = Sound("Score.WAV");
    laser.m_AverageShotDelay = 2.5f;
    laser.m_ShotSpeed = 750.0f;
    laser.m_ConeCenterOffBallDir = -30.0f;
    laser.m_ShotConeRange = 12.5f;
    laser.m_PrimarySequence = Sequence("Skin");
    laser.m_ParticleGenerator = Generator("Trail");
    ExpectRoundTrips(laser);

    // A shot must also save and load without a sprite.
    CShotBallLaser shot;
    ExpectRoundTrips(shot);
}
