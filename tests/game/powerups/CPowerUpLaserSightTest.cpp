// The laser sight: the launch path of a held ball, nothing for a rising
// ball, and a falling ball's path mirrored at the side walls, at most six
// segments, with a pinned 16-bit picture.
#include "tests/game/powerups/BallPlugInWorld.h"

#include <vector>

#include "game/play/CBallAI.h"
#include "game/powerups/CPowerUpLaserSight.h"
#include "tests/support/FrameHash.h"

namespace
{
// A sight that notes every path call before drawing it.
class CRecordingSight : public CPowerUpLaserSight
{
public:
    struct Call
    {
        bool down;
        Vector2D start;
        Vector2D direction;
        uint32_t bounces;
    };

    void DrawPathDown(CFrameInterface* target, const Vector2D& start, const Vector2D& direction,
                      uint32_t bounces) override
    {
        calls.push_back({true, start, direction, bounces});
        CPowerUpLaserSight::DrawPathDown(target, start, direction, bounces);
    }
    void DrawPathUp(CFrameInterface* target, const Vector2D& start, const Vector2D& direction,
                    uint32_t bounces) override
    {
        calls.push_back({false, start, direction, bounces});
        CPowerUpLaserSight::DrawPathUp(target, start, direction, bounces);
    }

    std::vector<Call> calls;
};

// A large ball's play bounds.
constexpr float kLeft = 22.0f;
constexpr float kTop = 21.0f;
constexpr float kLastX = 614.0f; // the right bound 615, less one
} // namespace

class LaserSightTest : public BallPlugInWorldTest
{
protected:
    void SetUp() override
    {
        BallPlugInWorldTest::SetUp();
        ship_ = AddShip(nullptr);
        shipSprite_ = field_->GetList(kListShip)->GetHead();
        frame_.Create(640, 640, 16);
        frame_.Clear();
    }

    CRecordingSight* AddSight(CBallAI* ball)
    {
        auto* sight = new CRecordingSight();
        ball->AddPlugIn(sight);
        return sight;
    }

    // The ball held on the ship as a serve holds it.
    CBallAI* HeldBall(float shipX)
    {
        shipSprite_->SetPosition({shipX, 560.0f});
        CBallAI* ball = AddBall(shipX, 500.0f, {0.0f, 0.0f});
        ship_->HoldBall(shipSprite_, ball->GetSprite(), true);
        return ball;
    }

    void Draw(CBallAI* ball) { ball->AfterDraw(ball->GetSprite(), &frame_); }

    uint32_t LitPixels()
    {
        uint32_t n = 0;
        for (int y = 0; y < 640; ++y)
            for (int x = 0; x < 640; ++x)
                n += frame_.GetPixel(x, y) != 0 ? 1 : 0;
        return n;
    }

    // Lit pixels in the row from x0 to x1 (lines are drawn smooth).
    uint32_t RowPixels(int y, int x0, int x1)
    {
        uint32_t n = 0;
        for (int x = x0; x <= x1; ++x)
            n += frame_.GetPixel(x, y) != 0 ? 1 : 0;
        return n;
    }

    CPlayerShipAI* ship_ = nullptr;
    CSprite* shipSprite_ = nullptr;
    CFrame frame_;
};

TEST_F(LaserSightTest, AHeldBallShowsItsLaunchPathUpward)
{
    CBallAI* ball = HeldBall(320.0f);
    CRecordingSight* sight = AddSight(ball);
    Draw(ball);
    ASSERT_EQ(sight->calls.size(), 1u);
    const CRecordingSight::Call& call = sight->calls[0];
    EXPECT_FALSE(call.down);
    EXPECT_EQ(call.bounces, 5u);
    EXPECT_EQ(call.start.x, ball->GetSprite()->m_Position.x);
    EXPECT_EQ(call.start.y, ball->GetSprite()->m_Position.y);
    // Straight up turned by the angle the ship would launch it at.
    const float angle = ball->GetShipBounceAngle(shipSprite_);
    EXPECT_GT(angle, 0.2f) << "held 20 pixels right of the shield centre";
    EXPECT_NEAR(call.direction.x, std::sin(angle), 1e-3f);
    EXPECT_NEAR(call.direction.y, -std::cos(angle), 1e-3f);
    // It reaches the top: a lit pixel on the top row of the bounds.
    const float t = (call.start.y - kTop) / -call.direction.y;
    const int topX = int(std::lrint(call.start.x + call.direction.x * t));
    EXPECT_NE(frame_.GetPixel(topX, int(kTop)) | frame_.GetPixel(topX - 1, int(kTop)) |
                  frame_.GetPixel(topX + 1, int(kTop)),
              0u);
    EXPECT_EQ(frame_.GetPixel(topX, int(kTop) - 1), 0u) << "clipped at the top";

    // Near the right wall the way up is mirrored there once.
    field_->GetList(kListBalls)->DeleteAll();
    CBallAI* nearWall = HeldBall(580.0f);
    CRecordingSight* second = AddSight(nearWall);
    Draw(nearWall);
    ASSERT_EQ(second->calls.size(), 2u);
    EXPECT_FALSE(second->calls[1].down);
    EXPECT_EQ(second->calls[1].bounces, 4u);
    EXPECT_EQ(second->calls[1].start.x, kLastX);
    EXPECT_EQ(second->calls[1].direction.x, -second->calls[0].direction.x);
    EXPECT_EQ(second->calls[1].direction.y, second->calls[0].direction.y);
}

TEST_F(LaserSightTest, ARisingBallAFarBallAndABallWithoutAShipShowNothing)
{
    struct Case
    {
        float y;
        Vector2D velocity;
        bool ship;
        bool shows;
    };
    const Case cases[] = {
        {300.0f, {1.0f, -4.0f}, true, false},                                       // rising
        {300.0f, {1.0f, 0.0f}, true, true},                                         // level counts as falling
        {60.0f, {1.0f, 4.0f}, true, false},                                         // 500 above the ship: out of range
        {61.0f, {1.0f, 4.0f}, true, true},    {300.0f, {1.0f, 4.0f}, false, false}, // no ship in list 3
    };
    for (const Case& c : cases)
    {
        frame_.Clear();
        field_->GetList(kListBalls)->DeleteAll();
        if (!c.ship)
            field_->GetList(kListShip)->DeleteAll();
        CBallAI* ball = AddBall(300.0f, c.y, c.velocity);
        CRecordingSight* sight = AddSight(ball);
        Draw(ball);
        EXPECT_EQ(!sight->calls.empty(), c.shows) << c.y << " " << c.velocity.y;
        EXPECT_EQ(LitPixels() != 0, c.shows) << c.y << " " << c.velocity.y;
    }
}

TEST_F(LaserSightTest, AFallingBallNearAWallShowsAtMostSixSegmentsMirroredAtTheWalls)
{
    CBallAI* ball = AddBall(600.0f, 100.0f, {5.0f, 0.5f});
    CRecordingSight* sight = AddSight(ball);
    Draw(ball);
    ASSERT_EQ(sight->calls.size(), 6u);
    for (uint32_t i = 0; i < 6; ++i)
    {
        const CRecordingSight::Call& call = sight->calls[i];
        EXPECT_TRUE(call.down) << i;
        EXPECT_EQ(call.bounces, 5u - i);
        if (i == 0)
            continue;
        EXPECT_EQ(call.direction.x, -sight->calls[i - 1].direction.x) << i;
        EXPECT_EQ(call.direction.y, sight->calls[i - 1].direction.y) << i;
        EXPECT_EQ(call.start.x, i % 2 == 1 ? kLastX : kLeft) << i << ": starts at the wall it met";
        EXPECT_GT(call.start.y, sight->calls[i - 1].start.y) << i;
    }

    // A steep path meets the bottom first: one segment.
    frame_.Clear();
    field_->GetList(kListBalls)->DeleteAll();
    CBallAI* steep = AddBall(300.0f, 100.0f, {0.5f, 5.0f});
    CRecordingSight* one = AddSight(steep);
    Draw(steep);
    ASSERT_EQ(one->calls.size(), 1u);
    // x 351.9 at the bounds' last row, y 619.
    EXPECT_GT(RowPixels(619, 348, 356), 0u) << "down to the last row of the bounds";
    EXPECT_EQ(RowPixels(620, 0, 639), 0u);
}

TEST_F(LaserSightTest, ItCoexistsWithSkinsAndBombsAndSavesLoadsAndSavesTheSame)
{
    CBallAI* ball = AddBall(300.0f, 300.0f, {0.0f, 4.0f});
    ball->AddPlugIn(MakeSkin());
    ball->AddPlugIn(new CPowerUpLaserSight());
    ball->AddPlugIn(new CBallPlugInBombBall());
    ball->AddPlugIn(new CBallPlugInFireBall());
    EXPECT_EQ(ball->GetPlugIns().size(), 3u) << "the fire ball took the skin's place only";

    CPowerUpLaserSight sight;
    EXPECT_EQ(sight.m_OnRange, 500.0f);
    EXPECT_EQ(sight.m_LaserColor.red, 255);
    EXPECT_EQ(sight.m_LaserColor.green, 100);
    EXPECT_EQ(sight.m_LaserColor.blue, 100);
    sight.m_OnRange = 320.5f;
    sight.m_LaserColor.Set(20, 200, 90);
    ExpectRoundTrips(sight);
}

// A held ball's way up and a falling ball's six segments, at 16 bits.
TEST_F(LaserSightTest, ASightAtSixteenBitsMatchesItsPinnedPicture)
{
    CBallAI* held = HeldBall(400.0f);
    held->AddPlugIn(new CPowerUpLaserSight());
    CBallAI* falling = AddBall(60.0f, 150.0f, {-4.0f, 0.9f});
    auto* green = new CPowerUpLaserSight();
    green->m_LaserColor.Set(90, 255, 90);
    falling->AddPlugIn(green);
    Draw(held);
    Draw(falling);
    DumpSceneIfAsked(frame_, "laser-sight16");
    EXPECT_EQ(FrameHash(frame_), 0x5c780ce0049944e7ull);
}
