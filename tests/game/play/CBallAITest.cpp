// The ball: serve speed and speed steps, walls, loss, the level-flight
// guard, splitting, plug-ins, extra balls and hit strength.
#include <cmath>

#include "tests/game/play/PlayWorld.h"
#include "game/play/BallPlugIn.h"
#include "objects/CMessage.h"

namespace
{
constexpr float kDegree = 3.14159265f / 180.0f;

float Speed(const CSprite* s)
{
    return std::sqrt(s->m_Velocity.x * s->m_Velocity.x + s->m_Velocity.y * s->m_Velocity.y);
}

// The y axis points down the screen, so positive angles aim downward and -90 degrees is straight
// up. The result lies between -pi and pi, so differences of two directions may need wrapping.
float Direction(const Vector2D& v)
{
    return std::atan2(v.y, v.x);
}

// Shared log of what the test plug-ins hear and when they die, in order. SetUp empties it so that
// a test does not start with entries left by an earlier one.
std::vector<std::string> g_events;

class CTestPlugIn : public CBallPlugIn
{
    DECLARE_CLASS(CTestPlugIn)
public:
    CTestPlugIn() { ConstructOwnPropertyValues(); }
    ~CTestPlugIn() override
    {
        g_events.push_back("deleted");
        DestructOwnPropertyValues();
    }
    void OnReadded() override { g_events.push_back("readded"); }
    void OnAttached() override { g_events.push_back("attached"); }
    // Logs the message type's name, which is where the "BallOutOfPlay" entry in the loss test
    // comes from.
    void OnBallEvent(CMessage& message) override { g_events.push_back(GetMessageTypeName(message.GetTypeId())); }
    // Lifts a small ball's hit strength from 0.5 back to 1.0 in the hit strength test.
    bool GivesFullHitStrength() override { return true; }
};
IMPLEMENT_CLASS(CTestPlugIn, CBallPlugIn, 1.0f, nullptr);

// Lives with no one else.
class CLonerPlugIn : public CBallPlugIn
{
    DECLARE_CLASS(CLonerPlugIn)
public:
    CLonerPlugIn() { ConstructOwnPropertyValues(); }
    ~CLonerPlugIn() override
    {
        g_events.push_back("loner deleted");
        DestructOwnPropertyValues();
    }
    // Refuses company whatever the other plug-in is, so adding a second kind to the ball removes
    // this one.
    bool CanCoexistWith(CBallPlugIn*) override { return false; }
};
IMPLEMENT_CLASS(CLonerPlugIn, CBallPlugIn, 1.0f, nullptr);

class BallTest : public PlayWorldTest
{
protected:
    void SetUp() override
    {
        PlayWorldTest::SetUp();
        g_events.clear();
    }
    // One update of the ball's sprite alone.
    static void Step(CBallAI* ball) { ball->GetSprite()->Update(); }
};

TEST_F(BallTest, ServedOnNormalAtTheServeSpeedAndOneStepFasterPerBounce)
{
    CPlayerShipAI* ship = AddShip(nullptr);
    CSprite* shipSprite = field_->GetList(kListShip)->GetHead();
    CBallAI* ball = field_->CreateBall();
    ship->HoldBall(shipSprite, ball->GetSprite(), true);
    ship->ReleaseBall(shipSprite);
    // Velocities are distances per update: 325 per second at 60 updates a second is about 5.4167.
    EXPECT_FLOAT_EQ(Speed(ball->GetSprite()), 325.0f / 60.0f);
    EXPECT_FLOAT_EQ(ball->m_Speed, 325.0f / 60.0f);
    EXPECT_FALSE(ball->m_HasBounced);

    // Left wall, top wall, right wall: each one step, the random nudge
    // only turning the ball.
    CSprite* s = ball->GetSprite();
    const Vector2D starts[] = {{15.0f, 300.0f}, {300.0f, 15.0f}, {620.0f, 300.0f}};
    const Vector2D moves[] = {{-3.0f, 1.0f}, {1.0f, -3.0f}, {3.0f, 1.0f}};
    float expected = 325.0f / 60.0f;
    for (int i = 0; i < 3; ++i)
    {
        s->SetPosition(starts[i]);
        s->m_Velocity = moves[i];
        // Only the direction of the move is kept; its length is scaled to the expected speed, so
        // any change after the update comes from the bounce itself. For (-3, 1) the length is
        // 3.1623 and the result about (-5.139, 1.713).
        const float length = std::sqrt(moves[i].x * moves[i].x + moves[i].y * moves[i].y);
        s->m_Velocity.x *= expected / length;
        s->m_Velocity.y *= expected / length;
        Step(ball);
        expected += 0.0125f;
        EXPECT_NEAR(Speed(s), expected, 1e-4f) << i;
        EXPECT_TRUE(ball->m_HasBounced);
    }
    EXPECT_EQ(Plays("Bounce.wav"), 3u);
    // Given per second and with two steps, not three: (5.4167 + 0.025) * 60 = 326.5, the speed the
    // ball had going into the third bounce.
    EXPECT_NEAR(field_->m_LastBallSpeed, (325.0f / 60.0f + 0.025f) * 60.0f, 1e-2f);
}

TEST_F(BallTest, WallsStandWhereTheScoreBoardLeavesRoom)
{
    struct Case
    {
        float x;
        float vx;
        bool scoreboard;
        bool bounces;
    };
    // Each pair brackets a wall: the left one acts at 20 but not at 23, the right one at 616 but
    // not at 614 with the scoreboard, and at 790 but not at 788 without it. The last case stands
    // at the left wall but moves away, so it must not bounce.
    const Case cases[] = {
        {20.0f, -2.0f, true, true},   {23.0f, -2.0f, true, false},  {616.0f, 2.0f, true, true},
        {614.0f, 2.0f, true, false},  {616.0f, 2.0f, false, false}, {790.0f, 2.0f, false, true},
        {788.0f, 2.0f, false, false}, {20.0f, 2.0f, true, false},
    };
    CBackgroundDefinition background;
    for (const Case& c : cases)
    {
        background.m_ShowScoreboard = c.scoreboard;
        field_->SetBackground(&background);
        CBallAI* ball = AddBall(c.x, 300.0f, {c.vx, 0.5f});
        Step(ball);
        // The product is negative only when the horizontal velocity changed sign, which covers
        // both walls with one check.
        EXPECT_EQ(ball->GetSprite()->m_Velocity.x * c.vx < 0.0f, c.bounces) << c.x << " " << c.scoreboard;
        field_->ClearAllLists();
    }
    // The definition is a local of this test, so the field is left without it before the test
    // returns.
    field_->SetBackground(nullptr);
}

TEST_F(BallTest, BelowThePlayfieldTheBallIsLostAndItsPlugInsHearItOnce)
{
    CBallAI* ball = AddBall(300.0f, 620.5f, {0.0f, 3.0f});
    ball->AddPlugIn(new CTestPlugIn());
    // Drops the "attached" entry that adding the plug-in logged.
    g_events.clear();
    // Updates through the list rather than with Step, because the checks also cover the sprite
    // leaving the list and its plug-in being deleted.
    field_->GetList(kListBalls)->UpdateAll();
    EXPECT_EQ(field_->GetList(kListBalls)->Count(), 0u);
    EXPECT_EQ(g_events, (std::vector<std::string>{"BallOutOfPlay", "deleted"}));
}

TEST_F(BallTest, LevelFlightIsTurnedAfterTheWaitHighAndLow)
{
    struct Case
    {
        float y;
        uint32_t waitMs;
        float step;
    };
    const Case cases[] = {{300.0f, 2000, 8.0f * kDegree}, {500.0f, 8000, 2.0f * kDegree}};
    for (const Case& c : cases)
    {
        // Bounces off the left wall moving down-right at 5 degrees.
        CBallAI* ball = AddBall(15.0f, c.y, {-5.0f * std::cos(5.0f * kDegree), 5.0f * std::sin(5.0f * kDegree)});
        CSprite* s = ball->GetSprite();
        // Puts the ball back at the left wall, heading into it, and returns how far the bounce
        // turned it beyond a plain reflection.
        auto bounce = [&] {
            s->SetPosition({15.0f, c.y});
            s->m_Velocity.x = -std::fabs(s->m_Velocity.x);
            // The mirrored velocity is what a plain reflection would give. Reseeding before each
            // update gives every bounce the same random draw.
            const float before = Direction({-s->m_Velocity.x, s->m_Velocity.y});
            GameRandom.SeedFromTick(1); // first draw below 10 is not 3
            Step(ball);
            return Direction(s->m_Velocity) - before;
        };
        EXPECT_NEAR(bounce(), 0.0f, 1e-3f) << c.y;
        clock_.AdvanceMilliseconds(c.waitMs);
        EXPECT_NEAR(bounce(), 0.0f, 1e-3f) << "not more than the wait";
        // The wait has to be exceeded, not just reached: at exactly 2000 ms the ball still leaves
        // at 5 degrees, and one millisecond later at 13.
        clock_.AdvanceMilliseconds(1);
        EXPECT_NEAR(bounce(), c.step, 2e-3f) << c.y;
        field_->ClearAllLists();
    }
}

TEST_F(BallTest, SplittingTurnsCopiesByEqualAnglesUpToAHundredBalls)
{
    CBallAI* ball = AddBall(300.0f, 300.0f, {3.0f, -4.0f});
    ball->AddPlugIn(new CTestPlugIn());
    ball->Split(3, 0, 0);
    CSpriteList* balls = field_->GetList(kListBalls);
    ASSERT_EQ(balls->Count(), 3u);
    const float base = Direction(ball->GetSprite()->m_Velocity);
    // The copies follow the original in the list, the one turned by 120 degrees first.
    CSprite* second = ball->GetSprite()->m_Next;
    const float turns[] = {120.0f, 240.0f};
    for (float turn : turns)
    {
        float d = Direction(second->m_Velocity) - base;
        // Brings the difference into one full turn. The base is about -53.1 degrees; the second
        // copy reads -173.1, a difference of -120, which becomes 240.
        if (d < 0.0f)
            d += 2.0f * 3.14159265f;
        EXPECT_NEAR(d, turn * kDegree, 2e-3f);
        EXPECT_FLOAT_EQ(Speed(second), 5.0f);
        EXPECT_EQ(GetBallOfSprite(second)->GetPlugIns().size(), 1u);
        second = second->m_Next;
    }

    while (balls->Count() < CBallAI::kMaxBallsForSplit)
        AddBall(100.0f, 100.0f, {1.0f, 1.0f});
    // With the list already at the limit, the split must add nothing.
    ball->Split(3, 0, 0);
    EXPECT_EQ(balls->Count(), CBallAI::kMaxBallsForSplit);
}

TEST_F(BallTest, APlugInOfAPresentClassIsDroppedAndALonerReplacesTheOthers)
{
    CBallAI* ball = AddBall(300.0f, 300.0f, {0.0f, 1.0f});
    ball->AddPlugIn(new CTestPlugIn());
    ball->AddPlugIn(new CTestPlugIn());
    // The plug-in already present hears of the second one, which is then deleted without ever
    // being attached.
    EXPECT_EQ(g_events, (std::vector<std::string>{"attached", "readded", "deleted"}));
    EXPECT_EQ(ball->GetPlugIns().size(), 1u);

    CBallAI* other = AddBall(200.0f, 300.0f, {0.0f, 1.0f});
    other->AddPlugIn(new CLonerPlugIn());
    g_events.clear();
    other->AddPlugIn(new CTestPlugIn());
    // The loner goes before the newcomer is attached.
    EXPECT_EQ(g_events, (std::vector<std::string>{"loner deleted", "attached"}));
    ASSERT_EQ(other->GetPlugIns().size(), 1u);
    EXPECT_NE(other->FindPlugInOfClass(CTestPlugIn::SGetClassInfo()), nullptr);
}

TEST_F(BallTest, AnExtraBallReachingTheShipBecomesALargeBallInPlay)
{
    AddShip(nullptr);
    AddBall(300.0f, 200.0f, {1.0f, -4.0f})->m_Speed = 4.0f; // the speed extra balls take
    CBallAI* extra = AddBall(320.0f, 540.0f, {0.0f, 2.0f}, true);
    extra->AddPlugIn(new CTestPlugIn());
    extra->MakeSmall();
    extra->HitShip(extra->GetSprite(), field_->GetList(kListShip)->GetHead());
    // The extra ball is only marked dead and stays in the list for now; the ball that replaces it
    // is found at the tail.
    EXPECT_TRUE(extra->GetSprite()->m_Flags & CSprite::SPRITE_DEAD);
    CSprite* made = field_->GetList(kListBalls)->GetTail();
    CBallAI* ball = GetBallOfSprite(made);
    ASSERT_NE(ball, extra);
    EXPECT_FALSE(ball->m_IsSmall);
    EXPECT_TRUE(ball->GetPlugIns().empty());
    // The new ball takes the speed of the ball already in play, 4, not the 2 the extra ball fell
    // with.
    EXPECT_FLOAT_EQ(Speed(made), 4.0f);
    EXPECT_FLOAT_EQ(made->m_Position.x, 320.0f);
}

TEST_F(BallTest, SmallBallsHitAtHalfStrengthUnlessAPlugInGivesFull)
{
    CBallAI* ball = AddBall(300.0f, 300.0f, {0.0f, 1.0f});
    EXPECT_EQ(ball->GetHitStrength(), 1.0f);
    ball->MakeSmall();
    EXPECT_EQ(ball->GetHitStrength(), 0.5f);
    EXPECT_EQ(ball->GetSprite() == nullptr, false);
    // Looks up the name of the sequence the sprite's first layer is playing, to show that the
    // picture changed along with the strength.
    EXPECT_STREQ(GetSequenceList().GetItemName(GetSequenceList().IndexOfObject(
                     static_cast<CLayeredSprite*>(ball->GetSprite())->GetLayer(0)->cursor.sequence)),
                 "Small Ball");
    ball->AddPlugIn(new CTestPlugIn());
    EXPECT_EQ(ball->GetHitStrength(), 1.0f);
}

TEST_F(BallTest, BrickHitsBounceAndDestroyAndTheShipBouncesByWhereItIsMet)
{
    CPlayTestBrick* brick = AddBrick(300.0f, 200.0f);
    CBallAI* ball = AddBall(300.0f, 215.0f, {0.0f, -5.0f});
    ball->AddPlugIn(new CTestPlugIn());
    g_events.clear();
    ball->HitBrick(ball->GetSprite(), brick->m_Sprite, false, {0.0f, 1.0f});
    EXPECT_TRUE(brick->IsDestroyed());
    EXPECT_TRUE(ball->m_HasBounced);
    // The brick bounce adds the same 0.0125 step as a wall.
    EXPECT_NEAR(Speed(ball->GetSprite()), 5.0125f, 1e-4f);

    AddShip(nullptr);
    CSprite* ship = field_->GetList(kListShip)->GetHead();
    CSprite* s = ball->GetSprite();
    struct Case
    {
        float x;
        float y;
        float angle; // of the new velocity, degrees
    };
    // At y 540 the ball is sent up, straight from x 320 and leaning right from 351. Ten lower it
    // is turned aside but keeps falling: 45 degrees is down-right, 135 down-left.
    const Case cases[] = {
        {320.0f, 540.0f, -90.0f}, {351.0f, 540.0f, -67.5f}, {330.0f, 550.0f, 45.0f}, {310.0f, 550.0f, 135.0f}};
    for (const Case& c : cases)
    {
        s->SetPosition({c.x, c.y});
        // Matches the previous position to the new one, so the jump from the last case's place
        // does not count as travel.
        s->SetPreviousPosition({c.x, c.y});
        s->m_Velocity = {0.0f, 3.0f};
        ball->HitShip(s, ship);
        EXPECT_NEAR(Direction(s->m_Velocity) / kDegree, c.angle, 0.2f) << c.x;
    }
    s->m_Velocity = {0.0f, -3.0f};
    ball->HitShip(s, ship);
    EXPECT_FLOAT_EQ(s->m_Velocity.y, -3.0f) << "a ball moving up passes";
}

} // namespace
