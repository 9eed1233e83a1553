// The serve as a player meets it, in a whole game of the standard set run by
// the play driver: once the brick layer has finished, one ball is held just
// above the shield (20 pixels right of its centre, raised from 23 pixels up
// until it clears the ship), it follows the ship, Shoot sends it upward from
// there, and after a lost ball the next one is held the same way. Positions
// are read relative to the ship, so the round's contents do not matter.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/play/CLayeredSprite.h"
#include "game/play/CPlayerShipAI.h"
#include "game/play/CSprite.h"
#include "game/play/CSpriteList.h"
#include "tools/playtest/PlayDriver.h"
#include "game/play/Playfield.h"
#include "game/stats/CStats.h"
#include "platform/Keys.h"
#include "shell/KeyboardState.h"
#include "shell/MouseState.h"
#include "shell/TestSeams.h"

namespace
{
constexpr float kServeOffsetX = 20.0f;
constexpr float kServeOffsetY = -23.0f;

class ServeTest : public ::testing::Test
{
protected:
    void TearDown() override { UiTrace_SetListener(nullptr, nullptr); }
    void SetUp() override
    {
        std::ostringstream err;
        world_ = PlayDriverWorld::Create({"--data", PELLORIN_GAME_DATA_DIR, "--roundset",
                                          "Pellorin Umbervaults Standard", "--round", "0", "--seed", "1"},
                                         err);
        ASSERT_TRUE(world_) << err.str();
        // After the world's start-up, which listens to the trace itself.
        UiTrace_SetListener(
            [](const char* line, void* lines) {
                if (std::string(line).rfind("Play: ", 0) == 0)
                    static_cast<std::vector<std::string>*>(lines)->push_back(line);
            },
            &playLines_);
    }

    CPlayfield& Field() { return world_->Field(); }
    CSprite* ShipSprite() { return Field().GetList(kListShip)->GetHead(); }
    CSprite* FirstBall() { return Field().GetList(kListBalls)->GetHead(); }

    // Updates until the brick layer is done and the ship holds a ball; the
    // ball, or null after limit updates.
    CSprite* UpdateUntilHeld(int limit)
    {
        for (int i = 0; i < limit; ++i)
        {
            world_->Update();
            CPlayerShipAI* ship = GetPlayerShipAI();
            if (!Field().IsBrickLayerBusy() && ship && ship->GetHeldBall())
                return ship->GetHeldBall();
        }
        return nullptr;
    }

    void Updates(int count)
    {
        for (int i = 0; i < count; ++i)
            world_->Update();
    }

    // The pointer over a column of the 800-pixel screen, as a player moves it.
    static void PointAt(int x) { GetMouseState().OnSystemMove(x, 300); }

    // One ball in play, held by the ship at the serve's place: 20 pixels
    // right of the shield's centre, 23 up or as little higher as clears the
    // ship, and not one pixel lower.
    void ExpectServedOnShip(const char* when)
    {
        SCOPED_TRACE(when);
        CPlayerShipAI* ship = GetPlayerShipAI();
        CSprite* shipSprite = ShipSprite();
        ASSERT_TRUE(ship && shipSprite);
        ASSERT_EQ(Field().GetList(kListBalls)->Count(), 1u);
        CSprite* ball = FirstBall();
        EXPECT_EQ(ship->GetHeldBall(), ball);
        EXPECT_EQ(ball->m_Velocity.x, 0.0f);
        EXPECT_EQ(ball->m_Velocity.y, 0.0f);
        const Vector2D centre = ship->GetShieldCentre();
        EXPECT_NEAR(ball->m_Position.x, centre.x + kServeOffsetX, 0.5f);
        const float rise = ball->m_Position.y - centre.y;
        EXPECT_LE(rise, kServeOffsetY);
        EXPECT_GT(rise, -60.0f) << "right above the ship, not somewhere up the playfield";
        EXPECT_FALSE(ball->CollidesWith(shipSprite)) << "above the ship, not inside it";
        if (rise < kServeOffsetY)
        {
            const Vector2D at = ball->m_Position;
            ball->SetPosition({at.x, at.y + 1.0f});
            EXPECT_TRUE(ball->CollidesWith(shipSprite)) << "raised more than the ship needs";
            ball->SetPosition(at);
        }
    }

    void PressShoot()
    {
        GetKeyboardState().OnKeyDown(KeyCode::Space);
        world_->Update();
        GetKeyboardState().OnKeyUp(KeyCode::Space);
    }

    std::unique_ptr<PlayDriverWorld> world_;
    // The trace's "Play: " lines.
    std::vector<std::string> playLines_;
};

TEST_F(ServeTest, TheServedBallRidesJustAboveTheShieldAndLeavesUpward)
{
    PointAt(400);
    CSprite* ball = UpdateUntilHeld(3000);
    ASSERT_NE(ball, nullptr) << "no ball held after the brick layer";
    Updates(30); // the shield's lag settles
    ExpectServedOnShip("first serve");
    const float heldY = ball->m_Position.y;

    for (int x : {120, 680, 400})
    {
        PointAt(x);
        Updates(30);
        const float shipX = ShipSprite()->m_Position.x;
        EXPECT_EQ(shipX, float(std::lrint(float(x) / 800.0f * 567.0f) + 35)) << x;
        EXPECT_NEAR(ball->m_Position.x, shipX + kServeOffsetX, 0.5f) << x;
        EXPECT_EQ(ball->m_Position.y, heldY) << x;
        ExpectServedOnShip("after the pointer moved");
    }

    // The trace names the serve where the ball leaves the ship, not before.
    EXPECT_EQ(playLines_, std::vector<std::string>{"Play: Ball On Ship"});
    const Vector2D launchedFrom = ball->m_Position;
    PressShoot();
    EXPECT_EQ(GetPlayerShipAI()->GetHeldBall(), nullptr) << "Shoot launches it";
    EXPECT_EQ(playLines_, (std::vector<std::string>{"Play: Ball On Ship", "Play: Ball Served"}));
    ASSERT_EQ(FirstBall(), ball);
    EXPECT_LT(ball->m_Velocity.y, 0.0f) << "upward";
    EXPECT_LT(std::fabs(ball->m_Velocity.x), -ball->m_Velocity.y) << "closer to straight up than sideways";
    EXPECT_NEAR(ball->m_Position.x, launchedFrom.x, 8.0f);
    EXPECT_NEAR(ball->m_Position.y, launchedFrom.y, 8.0f);
    Updates(5);
    EXPECT_LT(ball->m_Position.y, launchedFrom.y - 10.0f) << "it climbs away from the ship";

    // Lost below the play area: the next ball is held on the ship again.
    const uint32_t spare = Field().GetSpareBalls();
    ball->SetPosition({ball->m_Position.x, float(Field().GetPlayRect().bottom) + 40.0f});
    static_cast<CLayeredSprite*>(ball)->ResetPreviousPosition();
    ball->m_Velocity = {0.0f, 1.0f};
    ASSERT_NE(UpdateUntilHeld(600), nullptr) << "no ball served after the loss";
    EXPECT_EQ(Field().GetSpareBalls(), spare - 1);
    EXPECT_EQ(GetStats().GetCurrentGame().m_BallsLost, 1u);
    Updates(30);
    ExpectServedOnShip("after a lost ball");
}

// A press during the round's opening (the brick layer at work) ends the
// opening and is the serve too: the ball it brings leaves the ship at once
// instead of waiting there for a second press.
TEST_F(ServeTest, AShootPressDuringTheOpeningServesTheBallWhenItEnds)
{
    PointAt(400);
    Updates(30);
    ASSERT_TRUE(Field().IsBrickLayerBusy());
    ASSERT_EQ(FirstBall(), nullptr);
    PressShoot();
    EXPECT_FALSE(Field().IsBrickLayerBusy()) << "the press ends the opening";
    ASSERT_EQ(Field().GetList(kListBalls)->Count(), 1u);
    CSprite* ball = FirstBall();
    EXPECT_EQ(GetPlayerShipAI()->GetHeldBall(), nullptr) << "not left waiting on the ship";
    EXPECT_LT(ball->m_Velocity.y, 0.0f) << "upward";
    EXPECT_EQ(playLines_, (std::vector<std::string>{"Play: Ball On Ship", "Play: Ball Served"}));
    const float from = ball->m_Position.y;
    Updates(5);
    EXPECT_LT(ball->m_Position.y, from - 10.0f) << "it climbs away from the ship";
    EXPECT_EQ(Field().GetList(kListBalls)->Count(), 1u) << "one ball, no second serve";
}

} // namespace
