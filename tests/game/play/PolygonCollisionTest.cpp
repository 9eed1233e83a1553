/*
 * Exercises how moving balls are swept against bricks and how their velocity answers a hit. The
 * fixture puts box-shaped bricks and 12-sided balls into two lists, each with a previous and a
 * current position, and one call to AutoCollideSpriteList resolves the whole movement between
 * them. Record, passed as the callback, stores the contacts in g_contacts, which the tests compare
 * with the ball's final position and velocity. No sprite is updated here, so changes to a ball
 * come from the collision call alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/game/play/PlayTestHelpers.h"
#include "foundation/SweepMove.h"
#include "foundation/SweepResult.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CSpriteList.h"
#include "game/play/PolygonCollision.h"

namespace
{
struct Contact
{
    CSprite* obstacle;
    bool passThrough;
};
std::vector<Contact> g_contacts;

// Keeps only the obstacle and the pass-through flag, since each test has a single ball that can
// make contact.
void Record(CSprite*, CSprite* obstacle, bool passThrough, SweepResult*)
{
    g_contacts.push_back({obstacle, passThrough});
}

class PolygonCollisionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PreparePlayTests();
        g_contacts.clear();
    }

    // A brick: a box of half size (hw, hh) around its position, moved from
    // prev to now in this update.
    CLayeredSprite* AddBrick(Vector2D prev, Vector2D now, float hw, float hh)
    {
        auto* brick = new CLayeredSprite;
        auto* ai = new ProbeAI;
        // The polygon is relative to the sprite's position: a brick at x 105 with a half width of
        // 5 has its left face at x 100.
        MakeBox(ai->polygon, -hw, -hh, hw, hh);
        brick->AddAI(ai);
        brick->SetPosition(now);
        // The sweep runs from here to the current position, so equal values make a brick that
        // stands still.
        brick->SetPreviousPosition(prev);
        bricks.Append(brick);
        return brick;
    }
    // A ball: a 12-gon of radius 9 that moved from prev to now.
    CLayeredSprite* AddBall(Vector2D prev, Vector2D now, Vector2D velocity, bool letThrough = false)
    {
        auto* ball = new CLayeredSprite;
        auto* ai = new ProbeAI;
        MakeRegularPolygon(ai->polygon, 12, 9.0f);
        ai->letThrough = letThrough;
        ball->AddAI(ai);
        ball->m_Damping = 1.0f;
        ball->SetPosition(now);
        ball->SetPreviousPosition(prev);
        ball->m_Velocity = velocity;
        balls.Append(ball);
        return ball;
    }

    CSpriteList bricks, balls;
};

TEST(SlideCollisionResponseTest, BouncesSlidesAndStops)
{
    const struct
    {
        // The normal n points from the surface towards the mover. In the last case {4, 2} meets
        // {0, -1} at a normal speed of 2, which restitution 0.5 turns into 1 the other way, while
        // friction 0.5 halves the tangent speed from 4 to 2, giving {2, -1}. A normal speed below
        // bounce (0.05 against 0.1) is dropped, so the mover slides; a tangent speed below stop is
        // dropped likewise.
        Vector2D v, n;
        float restitution, bounce, friction, stop;
        Vector2D expected;
    } cases[] = {
        {{5, 0}, {-1, 0}, 1.0f, 0.1f, 0.0f, 0.1f, {-5, 0}},     // head-on bounce
        {{3, 0.05f}, {0, -1}, 1.0f, 0.1f, 0.0f, 0.1f, {3, 0}},  // grazing: slides
        {{3, -1}, {0, -1}, 1.0f, 0.1f, 0.0f, 0.1f, {3, -1}},    // moving away: unchanged
        {{0.05f, 5}, {0, -1}, 1.0f, 0.1f, 0.0f, 0.1f, {0, -5}}, // slow tangent stopped
        {{4, 2}, {0, -1}, 0.5f, 0.1f, 0.5f, 0.1f, {2, -1}},     // damped bounce with friction
    };
    for (const auto& c : cases)
    {
        // The response rewrites the velocity in place, so each case works on a copy and the
        // messages can still print the input.
        Vector2D v = c.v;
        SlideCollisionResponse(&v, c.n, c.restitution, c.bounce, c.friction, c.stop);
        EXPECT_FLOAT_EQ(v.x, c.expected.x) << c.v.x << "," << c.v.y;
        EXPECT_FLOAT_EQ(v.y, c.expected.y) << c.v.x << "," << c.v.y;
    }
}

TEST_F(PolygonCollisionTest, OneBallAgainstOneBrick)
{
    const float none = CSprite::kNoPosition;
    const struct
    {
        const char* name;
        // In the first case the brick's face is at x 100 and the ball reaches 9 pixels plus the
        // sweep's one, so it touches with its centre at 90. Of the 30 pixels from 75 to 105, 15
        // are left and are travelled backwards, ending at 75. In the second, contact is again at
        // 90 and the 3 pixels left of the move to 93 lead back to 87. The two ignored bricks would
        // overlap the ball at its final position, so only their previous position keeps them out.
        Vector2D brickPrev, brickNow, brickHalf;
        Vector2D ballPrev, ballNow, velocity;
        bool contact;
        Vector2D position; // within half a pixel (vertices sweep with a pixel of radius)
        Vector2D velocityAfter;
    } cases[] = {
        {"fast ball stops at a thin brick and bounces",
         {105, 0},
         {105, 0},
         {5, 20},
         {75, 0},
         {105, 0},
         {30, 0},
         true,
         {75, 0},
         {-30, 0}},
        {"head-on at speed 5 leaves at speed 5",
         {105, 0},
         {105, 0},
         {5, 20},
         {88, 0},
         {93, 0},
         {5, 0},
         true,
         {87, 0},
         {-5, 0}},
        {"grazing with a normal speed of 0.05 slides",
         {0, 110},
         {0, 110},
         {50, 10},
         {0, 89.98f},
         {3, 90.03f},
         {3, 0.05f},
         true,
         {3, 90},
         {3, 0}},
        {"a brick moving onto a ball at rest hits it",
         {30, 0},
         {10, 0},
         {5, 20},
         {0, 0},
         {0, 0},
         {0, 0},
         true,
         {0, 0},
         {0, 0}},
        {"a brick that jumped 500 pixels is ignored",
         {510, 0},
         {10, 0},
         {5, 20},
         {-3, 0},
         {2, 0},
         {5, 0},
         false,
         {2, 0},
         {5, 0}},
        {"a brick without a position yet is ignored",
         {none, none},
         {20, 0},
         {5, 20},
         {0, 0},
         {15, 0},
         {15, 0},
         false,
         {15, 0},
         {15, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // SetUp runs once per test, not per table row, so the sprites and contacts of the last
        // case are removed here.
        bricks.DeleteAll();
        balls.DeleteAll();
        g_contacts.clear();
        CSprite* brick = AddBrick(c.brickPrev, c.brickNow, c.brickHalf.x, c.brickHalf.y);
        CSprite* ball = AddBall(c.ballPrev, c.ballNow, c.velocity);
        // The result is false with a contact and without one, so it can't be used to tell whether
        // something was hit.
        EXPECT_FALSE(AutoCollideSpriteList(&bricks, &Record, &balls));
        if (c.contact)
        {
            ASSERT_EQ(g_contacts.size(), 1u);
            EXPECT_EQ(g_contacts[0].obstacle, brick);
            EXPECT_FALSE(g_contacts[0].passThrough);
        }
        else
        {
            EXPECT_TRUE(g_contacts.empty());
        }
        EXPECT_NEAR(ball->m_Position.x, c.position.x, 0.5f);
        EXPECT_NEAR(ball->m_Position.y, c.position.y, 0.5f);
        // The whole-pixel position must follow when the collision moves the ball, or it would
        // still hold the place before the correction.
        EXPECT_EQ(ball->m_IntPosition.x, int32_t(std::lrint(ball->m_Position.x)));
        EXPECT_NEAR(ball->m_Velocity.x, c.velocityAfter.x, 1e-4f);
        EXPECT_NEAR(ball->m_Velocity.y, c.velocityAfter.y, 1e-4f);
    }
}

TEST_F(PolygonCollisionTest, ABallThatLetsBricksThroughHearsOfEachAndIsNeverStopped)
{
    std::vector<CSprite*> row;
    // The boxes cover x 25 to 35, 45 to 55 and 65 to 75, all on the path from 0 to 100.
    for (float x : {30.0f, 50.0f, 70.0f})
        row.push_back(AddBrick({x, 0}, {x, 0}, 5, 10));
    CSprite* ball = AddBall({0, 0}, {100, 0}, {100, 0}, true);
    AutoCollideSpriteList(&bricks, &Record, &balls);
    ASSERT_EQ(g_contacts.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        // List order and order along the path are the same in this row, so the check does not tell
        // which of them decides.
        EXPECT_EQ(g_contacts[i].obstacle, row[i]);
        EXPECT_TRUE(g_contacts[i].passThrough);
    }
    EXPECT_EQ(ball->m_Position.x, 100.0f);
}

TEST_F(PolygonCollisionTest, AWedgedBallStaysWhereItWasWithItsReflectedVelocity)
{
    AddBrick({-20, 0}, {-20, 0}, 9, 50); // x up to -11
    AddBrick({20, 0}, {20, 0}, 9, 50);   // x from 11
    // The gap is 22 pixels wide and the ball about 18. Its centre can move only about one pixel
    // before it touches the right brick, and the 29 pixels left of the move then send it back into
    // the left one.
    CSprite* ball = AddBall({0, 0}, {30, 0}, {30, 0});
    AutoCollideSpriteList(&bricks, &Record, &balls);
    // Although both sides block the ball, only one contact is reported, and the ball ends where it
    // started instead of between two bounces.
    ASSERT_EQ(g_contacts.size(), 1u);
    EXPECT_FALSE(g_contacts[0].passThrough);
    EXPECT_EQ(ball->m_Position.x, 0.0f);
    EXPECT_EQ(ball->m_Position.y, 0.0f);
    EXPECT_NEAR(ball->m_Velocity.x, -30.0f, 1e-4f);
}

TEST_F(PolygonCollisionTest, OnlyTheLastBlockingBrickGetsTheFinalCallback)
{
    AddBrick({20, 0}, {20, 0}, 5, 50);                      // a wall on the right
    CSprite* floor = AddBrick({-18, 20}, {-18, 20}, 32, 5); // a floor below, left of the wall
    // The wall's face at x 15 stops the centre near x 5, after a sixth of the move. The rest goes
    // left and down until the floor's top at y 15 stops it near y 5, so the path has two bounces.
    CSprite* ball = AddBall({0, 0}, {30, 10}, {30, 10});
    AutoCollideSpriteList(&bricks, &Record, &balls);
    ASSERT_EQ(g_contacts.size(), 1u);
    EXPECT_EQ(g_contacts[0].obstacle, floor);
    // Both components are reversed, which shows that the wall did turn the ball even though only
    // the floor was reported.
    EXPECT_LT(ball->m_Velocity.x, 0.0f);
    EXPECT_LT(ball->m_Velocity.y, 0.0f);
}

TEST_F(PolygonCollisionTest, MoversWithoutPolygonsOrAliveOnlyInNameAreLeftAlone)
{
    AddBrick({10, 0}, {10, 0}, 5, 20);
    CLayeredSprite* ball = AddBall({0, 0}, {10, 0}, {10, 0});
    // The ball is still in its list, so it is the flag that must make the collision skip it.
    ball->m_Flags |= CSprite::SPRITE_DEAD;
    // Without an AI this sprite has no polygon to sweep.
    auto* bare = new CLayeredSprite;
    bare->SetPosition({10, 0});
    bare->SetPreviousPosition({0, 0});
    balls.Append(bare);
    AutoCollideSpriteList(&bricks, &Record, &balls);
    EXPECT_TRUE(g_contacts.empty());
    // Both movers end in the middle of the brick, so an unchanged position proves that no sweep
    // was applied to them.
    EXPECT_EQ(ball->m_Position.x, 10.0f);
    EXPECT_EQ(bare->m_Position.x, 10.0f);
}

} // namespace
