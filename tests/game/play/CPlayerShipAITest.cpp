// The ship: position from the pointer and the joystick, look after a
// reset, flames, Shoot, catching, and the recorded lightning.
#include "tests/game/play/PlayWorld.h"

#include <memory>

#include "game/controls/CControlSet.h"
#include "sound/TestSeams.h"
#include "tests/game/play/CountingAccessory.h"
#include "game/powerups/ShipAccessory.h"
#include "platform/JoystickDevice.h"
#include "platform/Keys.h"
#include "shell/KeyboardState.h"
#include "shell/MouseState.h"

namespace
{

// Writes down the lines drawn into it.
class LineLog : public CProxyFrame
{
public:
    struct Line
    {
        float x1, y1, x2, y2;
    };
    std::vector<Line> lines;
    // Keeps the end points and drops the colour; nothing is drawn. Lines stay in the order they
    // arrive.
    void DrawLineSubPixel(float x1, float y1, float x2, float y2, const CColor&) override
    {
        lines.push_back({x1, y1, x2, y2});
    }
    // The bolts: lines that start at the point.
    int StartingAt(float x, float y) const
    {
        int n = 0;
        // A bolt is a run of short lines, and its first starts at the exact point the caller
        // passed, so plain float equality counts bolts and not their segments.
        for (const Line& l : lines)
            n += (l.x1 == x && l.y1 == y) ? 1 : 0;
        return n;
    }
};

// A play world with one ship steered by real controls. Tests drive it through Step, which feeds
// the pointer and space bar in as the system would, and then read the ship's sprite and layers. A
// test that clears the field's lists must set ship_ and shipSprite_ again.
class ShipTest : public PlayWorldTest
{
protected:
    void SetUp() override
    {
        PlayWorldTest::SetUp();
        // Keyboard and mouse state outlive a test, so keys are cleared here and again in TearDown,
        // where the pointer also goes back to (0, 0).
        GetKeyboardState().ClearAll(true);
        controls_ = MakeSpaceBarControls();
        ship_ = AddShip(controls_.get());
        shipSprite_ = field_->GetList(kListShip)->GetHead();
    }
    void TearDown() override
    {
        GetKeyboardState().ClearAll(true);
        GetMouseState().OnSystemMove(0, 0);
        PlayWorldTest::TearDown();
    }
    // One update of the ship with the pointer at x and the space bar down
    // (or up) in this update.
    void Step(int mouseX, bool shoot = false)
    {
        // Slightly more than a sixtieth of a second, about one update's worth of time.
        clock_.AdvanceMilliseconds(17);
        GetMouseState().OnSystemMove(mouseX, 300);
        if (shoot)
            GetKeyboardState().OnKeyDown(KeyCode::Space);
        else
            GetKeyboardState().OnKeyUp(KeyCode::Space);
        // The input must be in place before the poll, and the poll must come before the update;
        // otherwise the ship would act on the previous step's input.
        controls_->Poll(true);
        shipSprite_->Update();
    }
    // The list hands out plain sprites; the cast holds because the ship's sprite is a layered one.
    // It is not checked.
    SpriteLayer* Layer(uint32_t i) { return static_cast<CLayeredSprite*>(shipSprite_)->GetLayer(i); }

    // Made once the test's own settings file is in place: a set reads its
    // controller number from the settings file when it is made.
    std::unique_ptr<CControlSet> controls_;
    CPlayerShipAI* ship_ = nullptr;
    CSprite* shipSprite_ = nullptr;
};

TEST_F(ShipTest, ThePointerAndTheJoystickPlaceTheShip)
{
    struct Case
    {
        int mouseX;
        bool reversed;
        float x;
    };
    // 900: a held button lets the pointer leave the window; the ship stays.
    const Case cases[] = {{0, false, 35.0f}, {799, false, 601.0f}, {900, false, 602.0f}, {0, true, 602.0f}};
    for (const Case& c : cases)
    {
        ship_->m_ControlsReversed = c.reversed;
        Step(c.mouseX);
        EXPECT_EQ(shipSprite_->m_Position.x, c.x) << c.mouseX;
        EXPECT_EQ(shipSprite_->m_IntPosition.x, int32_t(c.x));
        EXPECT_EQ(shipSprite_->m_Position.y, 560.0f);
    }
    // Turned off again so that the joystick positions below are not mirrored.
    ship_->m_ControlsReversed = false;

    const int number = JoystickDevice_AttachVirtual("Pad", 2, 4, 0);
    ASSERT_GE(number, 0);
    controls_->SetController(number);
    ASSERT_NE(controls_->GetJoystick(), nullptr);
    Step(0);
    // The joystick wins over the pointer, which at 0 would put the ship at 35. A centred stick
    // gives the middle of the travel: (35 + 602) / 2 = 318.5, seen as 319.
    EXPECT_EQ(shipSprite_->m_Position.x, 319.0f) << "at rest";
    // 32767 is the largest value of a signed 16-bit axis, so the stick is fully right.
    JoystickDevice_SetVirtualAxis(number, 0, 32767);
    Step(0);
    EXPECT_EQ(shipSprite_->m_Position.x, 602.0f);
    // Taken down in this order so that the control set lets go of the pad before the devices are
    // closed and the virtual one is detached.
    controls_->SetController(-1);
    JoystickDevice_CloseAll();
    JoystickDevice_DetachVirtual(number);
}

TEST_F(ShipTest, AfterAResetNoLagNoFlameAndAShownFlameIsNotRestarted)
{
    // Puts the ship far to the left, so the move to 600 after the reset is a large one that would
    // otherwise bring lag and a flame.
    Step(100);
    ship_->Reset(shipSprite_, false);
    Step(600);
    EXPECT_EQ(Layer(CPlayerShipAI::kShieldLayer)->auxX, 0.0f);
    EXPECT_FALSE(Layer(CPlayerShipAI::kLeftFlameLayer)->flags & SpriteLayer::kVisible);
    EXPECT_FALSE(Layer(CPlayerShipAI::kRightFlameLayer)->flags & SpriteLayer::kVisible);
    const uint32_t thrusts = Plays("Thrust.wav");

    Step(500); // left: the right-hand flame
    EXPECT_TRUE(Layer(CPlayerShipAI::kRightFlameLayer)->flags & SpriteLayer::kVisible);
    // The lag is bounded by six tenths of the 100-pixel pointer move plus one pixel of slack, 61
    // in all. It is positive, to the right, because the ship went left.
    EXPECT_LT(Layer(CPlayerShipAI::kShieldLayer)->auxX, 0.0f + 100.0f * 0.6f + 1.0f);
    EXPECT_GT(Layer(CPlayerShipAI::kShieldLayer)->auxX, 0.0f) << "the shield lags behind";
    const float phase = Layer(CPlayerShipAI::kRightFlameLayer)->cursor.phase;
    // A second move the same way keeps the flame running: its phase goes on rising, and the thrust
    // sound is played once for both moves.
    Step(400);
    EXPECT_GT(Layer(CPlayerShipAI::kRightFlameLayer)->cursor.phase, phase) << "not restarted";
    EXPECT_EQ(Plays("Thrust.wav"), thrusts + 1);
}

TEST_F(ShipTest, ShootLaunchesAHeldBallWithoutFiringAndWaitsOutTheResumeDelay)
{
    int fires = 0;
    ship_->SetAccessory(new CountingAccessory(&fires));
    CBallAI* ball = field_->CreateBall();
    Step(320);
    ship_->HoldBall(shipSprite_, ball->GetSprite(), true);

    // While the resume delay runs, a press neither launches the held ball nor fires.
    field_->m_ResumeDelay = 1.0f;
    Step(320, true);
    EXPECT_EQ(ship_->GetHeldBall(), ball->GetSprite());
    EXPECT_EQ(fires, 0);

    // The key goes up between presses, so that the next one counts as new.
    Step(320);
    field_->m_ResumeDelay = 0.0f;
    Step(320, true);
    // One press does one thing: it launches the ball, upwards as negative y, and leaves the
    // accessory unfired. Only the following press fires.
    EXPECT_EQ(ship_->GetHeldBall(), nullptr);
    EXPECT_LT(ball->GetSprite()->m_Velocity.y, 0.0f);
    EXPECT_EQ(fires, 0);
    Step(320);
    Step(320, true);
    EXPECT_EQ(fires, 1);
}

// The held ball gone by a path that does not tell the ship (its sprite
// unlinked and deleted): the ship holds nothing and moves and shoots on.
TEST_F(ShipTest, AHeldBallThatGoesIsLetGoOfAsItGoes)
{
    int fires = 0;
    ship_->SetAccessory(new CountingAccessory(&fires));
    CBallAI* ball = field_->CreateBall();
    Step(320);
    ship_->HoldBall(shipSprite_, ball->GetSprite(), true);
    ASSERT_EQ(ship_->GetHeldBall(), ball->GetSprite());
    CSprite* sprite = ball->GetSprite();
    // Goes around the ball's usual way out, so the ship gets no call from this test that its ball
    // is gone.
    field_->GetList(kListBalls)->Unlink(sprite);
    delete sprite;
    EXPECT_EQ(ship_->GetHeldBall(), nullptr);
    // An update with a stale pointer to the deleted sprite would touch freed memory, so the ship
    // is moved before it shoots.
    Step(300);
    Step(300, true);
    EXPECT_EQ(fires, 1) << "nothing held: the gun fires";
}

TEST_F(ShipTest, TheCatcherHoldsOneBouncedBallAndTheOthersBounce)
{
    Step(320);
    ship_->EnableBallCatcher(shipSprite_);
    // Kept for the second half: the new ship is stepped to the same pointer position, so this x
    // still fits it.
    const float x = shipSprite_->m_Position.x;
    CBallAI* released = AddBall(x + 5.0f, 545.0f, {0.0f, 3.0f});
    field_->RunCollisionPasses();
    EXPECT_EQ(ship_->GetHeldBall(), nullptr) << "not caught before it has bounced";
    EXPECT_LT(released->GetSprite()->m_Velocity.y, 0.0f);
    field_->ClearAllLists();

    // Clearing the lists removed the ship as well, so both the behaviour and sprite pointers must
    // be fetched anew.
    ship_ = AddShip(controls_.get());
    shipSprite_ = field_->GetList(kListShip)->GetHead();
    Step(320);
    ship_->EnableBallCatcher(shipSprite_);
    CBallAI* balls[3];
    for (int i = 0; i < 3; ++i)
    {
        // Three balls at x - 5, x and x + 5, all falling onto the shield in one pass. The flag is
        // set by hand to make them catchable.
        balls[i] = AddBall(x - 5.0f + 5.0f * float(i), 545.0f, {0.0f, 3.0f});
        balls[i]->m_HasBounced = true;
    }
    field_->RunCollisionPasses();
    // The first ball added is the one caught; with the catcher full, the other two bounce upwards.
    ASSERT_EQ(ship_->GetHeldBall(), balls[0]->GetSprite());
    EXPECT_EQ(balls[0]->GetSprite()->m_Velocity.y, 0.0f) << "a caught ball does not bounce";
    EXPECT_LT(balls[1]->GetSprite()->m_Velocity.y, 0.0f);
    EXPECT_LT(balls[2]->GetSprite()->m_Velocity.y, 0.0f);
    EXPECT_EQ(Plays("Electric/Catch.wav"), 1u);

    // Held: touches every update without a bounce or a new catch.
    balls[0]->m_HasBounced = false;
    field_->RunCollisionPasses();
    EXPECT_EQ(balls[0]->GetSprite()->m_Velocity.y, 0.0f);
    // The flag was cleared just before the pass, so it would be set again if the held ball had
    // bounced.
    EXPECT_FALSE(balls[0]->m_HasBounced);
}

TEST_F(ShipTest, LightningIsRecordedWithAtMostFiveBoltsInsideTheRange)
{
    LineLog live;
    CDemoRecorder& recorder = GetDemoRecorder();
    SoundTestSeams::SetDemoState(recorder, CDemoRecorder::kRecording);
    // Seven bolts with both ends far outside the range: the live frame gets them unchanged, while
    // the recording is cut down.
    DrawElectricity(&live, {-300.0f, 100.0f}, {1000.0f, 120.0f}, CColor(140, 140, 255), 7);
    SoundTestSeams::SetDemoState(recorder, CDemoRecorder::kIdle);
    EXPECT_EQ(live.StartingAt(-300.0f, 100.0f), 7);

    LineLog replay;
    // Playing the item back into a second frame shows what the stream really holds.
    recorder.SetTargetFrame(&replay);
    SoundTestSeams::SetDemoState(recorder, CDemoRecorder::kPlayingBack);
    recorder.GetStream().ResetItemTables();
    recorder.GetStream().DispatchNext();
    // The recorder is shared, so it must not be left playing back.
    SoundTestSeams::SetDemoState(recorder, CDemoRecorder::kIdle);
    // The start x of -300 is brought in to -110 and the end x of 1000 to 910, while y is kept.
    // Seven bolts become five.
    EXPECT_EQ(replay.StartingAt(-110.0f, 100.0f), 5);
    ASSERT_FALSE(replay.lines.empty());
    int reachingEnd = 0;
    for (const LineLog::Line& l : replay.lines)
        reachingEnd += (l.x2 == 910.0f && l.y2 == 120.0f) ? 1 : 0;
    // Five lines end at the limited end point, matching the five starts, so the replayed bolts
    // span the whole distance.
    EXPECT_EQ(reachingEnd, 5);
}

TEST_F(ShipTest, ShieldsGrowAndShrinkWithinTheirSizesAndAResetRestoresTheNormalOne)
{
    // Sizes run from 0 to 4 and start at 2. Both calls return the new size and stop at the ends
    // instead of wrapping round.
    EXPECT_EQ(ship_->m_ShieldSize, 2u);
    EXPECT_EQ(ship_->GrowShield(shipSprite_), 3u);
    EXPECT_EQ(ship_->GrowShield(shipSprite_), 4u);
    EXPECT_EQ(ship_->GrowShield(shipSprite_), 4u);
    // Five steps down from 4 go 3, 2, 1, 0, 0; the sixth, checked below, still answers 0.
    for (int i = 0; i < 5; ++i)
        ship_->ShrinkShield(shipSprite_);
    EXPECT_EQ(ship_->ShrinkShield(shipSprite_), 0u);
    Step(320);
    EXPECT_STREQ(GetSequenceList().GetItemName(GetSequenceList().IndexOfObject(Layer(1)->cursor.sequence)),
                 "PS Small Shield");
    // The result tells whether the catcher was already on: false the first time, true the second.
    EXPECT_FALSE(ship_->EnableBallCatcher(shipSprite_));
    EXPECT_TRUE(ship_->EnableBallCatcher(shipSprite_));
    ship_->Reset(shipSprite_, true);
    EXPECT_EQ(ship_->m_ShieldSize, 2u);
    EXPECT_FALSE(ship_->m_BallCatcher);
    EXPECT_EQ(GetPlayerShipAI(), ship_);
}

TEST_F(ShipTest, TheCatcherDrawsLightningToNearBallsOrAcrossTheShield)
{
    Step(320);
    const float x = shipSprite_->m_Position.x;
    const float y = shipSprite_->m_Position.y;
    const Vector2D centre = ship_->GetShieldCentre();
    // Bolts leave from two points 16 pixels to either side of the shield's centre and 16 above it.
    const Vector2D left{centre.x - 16.0f, centre.y - 16.0f};
    const Vector2D right{centre.x + 16.0f, centre.y - 16.0f};

    LineLog off;
    ship_->AfterDraw(shipSprite_, &off);
    EXPECT_EQ(off.StartingAt(x - 12.0f, y - 10.0f), 1) << "the shield arcs";
    EXPECT_EQ(off.StartingAt(x + 12.0f, y - 10.0f), 1);
    EXPECT_EQ(off.StartingAt(right.x, right.y), 0);

    ship_->EnableBallCatcher(shipSprite_);
    LineLog across;
    ship_->AfterDraw(shipSprite_, &across);
    // With no ball in reach, four bolts run from the right point to the other side.
    EXPECT_EQ(across.StartingAt(right.x, right.y), 4) << "no ball near: across the shield";

    // The distance is taken from the ship's position: the square root of 30 x 30 + 60 x 60 is
    // about 67. For the next ball it is about 104.
    AddBall(x + 30.0f, y - 60.0f, {0.0f, 1.0f});  // 67 pixels away
    AddBall(x + 30.0f, y - 100.0f, {0.0f, 1.0f}); // too far
    LineLog near;
    ship_->AfterDraw(shipSprite_, &near);
    // The four bolts are now shared, two from each point to the near ball. The far ball adds none,
    // and none are left running across the shield.
    EXPECT_EQ(near.StartingAt(left.x, left.y), 2);
    EXPECT_EQ(near.StartingAt(right.x, right.y), 2);
}

} // namespace
