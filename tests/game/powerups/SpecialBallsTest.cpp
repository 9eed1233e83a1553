// Fire, rail and bomb balls: the blast of a fire ball by size, the rail
// ball's passage, the bomb's blast, fuses and charge, and the ship's Shoot
// and charger.
#include "tests/game/powerups/BallPlugInWorld.h"
#include "tests/game/play/CountingAccessory.h"

#include "game/play/BallBomb.h"
#include "game/controls/CControlSet.h"
#include "game/powerups/ShipAccessory.h"
#include "platform/Keys.h"
#include "shell/KeyboardState.h"
#include "shell/MouseState.h"

namespace
{

// A brick that cannot break: it refuses destruction and absorbs hits.
class CUnbreakableTestBrick : public CPlayTestBrick
{
    DECLARE_CLASS(CUnbreakableTestBrick)
public:
    CUnbreakableTestBrick()
    {
        // The constructor and destructor each handle only this class's own property values, and
        // the two calls must stay paired.
        ConstructOwnPropertyValues();
        m_Reaction = 1;
    }
    ~CUnbreakableTestBrick() override { DestructOwnPropertyValues(); }
    bool IsIndestructible() override { return true; }
    // Returns without calling the base class, so a blast or hit that gets this far leaves
    // IsDestroyed false.
    uint32_t OnDestroyed(const BrickDestroyInfo&) override { return 2; }
};
IMPLEMENT_CLASS(CUnbreakableTestBrick, CPlayTestBrick, 1.0f, nullptr);

} // namespace

// Helpers shared by the fire, rail and bomb tests. The ship tests derive from it to get AddBomb
// along with a ship that can shoot.
class SpecialBallTest : public BallPlugInWorldTest
{
protected:
    CUnbreakableTestBrick* AddUnbreakableBrick(float x, float y)
    {
        // The cast holds because AddBrick hands back the very brick it was given.
        return static_cast<CUnbreakableTestBrick*>(AddBrick(x, y, new CUnbreakableTestBrick()));
    }

    // Gives the ball a bomb with a blast of 50 pixels sideways and 25 up and down. The delay is in
    // seconds; 0 means the bricks go at once.
    static CBallPlugInBombBall* AddBomb(CBallAI* ball, float delay, bool charged)
    {
        auto* bomb = new CBallPlugInBombBall();
        bomb->m_RadiusOfExplosionX = 50.0f;
        bomb->m_RadiusOfExplosionY = 25.0f;
        bomb->m_ExplosionDelay = delay;
        bomb->m_DetonateSound = Sound("Score.WAV");
        bomb->m_DetonateSequence = Sequence("Boom");
        ball->AddPlugIn(bomb);
        // Set only after the plug-in is added, so the value the test asked for stands whatever
        // adding does to the charge.
        bomb->m_Charged = charged;
        return bomb;
    }
};

// The ship driven by a control set whose "Shoot" is the space bar.
class ShipBombTest : public SpecialBallTest
{
protected:
    void SetUp() override
    {
        SpecialBallTest::SetUp();
        // The keyboard state is shared by the whole program; a key left down by an earlier test
        // would count as held here.
        GetKeyboardState().ClearAll(true);
        controls_ = MakeSpaceBarControls();
        // The ship is handed a raw pointer to the controls, so they have to be made before it.
        ship_ = AddShip(controls_.get());
        shipSprite_ = field_->GetList(kListShip)->GetHead();
        // Stands in for a gun and counts its firings in fires_, so a test can tell whether Shoot
        // reached the gun or was used up earlier.
        ship_->SetAccessory(new CountingAccessory(&fires_));
    }
    void TearDown() override
    {
        GetKeyboardState().ClearAll(true);
        GetMouseState().OnSystemMove(0, 0);
        SpecialBallTest::TearDown();
    }
    // One update of the ship, the space bar down in it, up before it.
    void Shoot()
    {
        // The key is polled up first, so that the second poll sees a new press. This also lets
        // Shoot be called twice in a row without the key counting as held.
        for (bool down : {false, true})
        {
            clock_.AdvanceMilliseconds(300);
            GetMouseState().OnSystemMove(400, 300);
            if (down)
                GetKeyboardState().OnKeyDown(KeyCode::Space);
            else
                GetKeyboardState().OnKeyUp(KeyCode::Space);
            // Polled after the key event, since the ship reads the control set and not the
            // keyboard.
            controls_->Poll(true);
            // The ship is updated only with the key down, so each call of Shoot gives it exactly
            // one chance to act.
            if (down)
                shipSprite_->Update();
        }
    }

    // The ship uses this through a raw pointer. Fixture members are destroyed after TearDown has
    // run, so it is still there while the field is taken down.
    std::unique_ptr<CControlSet> controls_;
    CPlayerShipAI* ship_ = nullptr;
    CSprite* shipSprite_ = nullptr;
    int fires_ = 0;
};

TEST_F(SpecialBallTest, AFireBallBlowsUpTheBrickAndItsNeighboursByItsSize)
{
    struct Case
    {
        bool small;
        float radiusX; // 40 and 24 times 0.75 or 1.1
        float radiusY;
    };
    const Case cases[] = {{true, 30.0f, 18.0f}, {false, 44.0f, 26.4f}};
    for (const Case& c : cases)
    {
        // Both cases use the same spot, so the bricks and the ball of the case before must be
        // gone.
        field_->ClearAllLists();
        CPlayTestBrick* hit = AddBrick(300.0f, 200.0f);
        // The bricks stand half a pixel within or beyond the edge of the blast. For the small ball
        // that is x = 329.5 inside and 269.5 outside, y = 182.5 inside and 218.5 outside, which
        // pins each radius closely.
        CPlayTestBrick* insideX = AddBrick(300.0f + c.radiusX - 0.5f, 200.0f);
        CPlayTestBrick* outsideX = AddBrick(300.0f - c.radiusX - 0.5f, 200.0f);
        CPlayTestBrick* insideY = AddBrick(300.0f, 200.0f - c.radiusY + 0.5f);
        CPlayTestBrick* outsideY = AddBrick(300.0f, 200.0f + c.radiusY + 0.5f);
        hit->m_Reaction = 0; // a plain hit would leave it
        // The ball is 15 pixels below the brick, and the expected results fit only a blast centred
        // on the brick. Around the small ball at y = 215, the brick at 218.5 would be inside and
        // the one at 182.5 outside.
        CBallAI* ball = AddBall(300.0f, 215.0f, {0.0f, -5.0f});
        if (c.small)
            ball->MakeSmall();
        ball->AddPlugIn(new CBallPlugInFireBall());
        EXPECT_EQ(ball->GetHitStrength(), 1.0f);
        // The hit is reported directly with a given normal, so the result does not depend on how
        // the collision pass finds the contact.
        ball->HitBrick(ball->GetSprite(), hit->m_Sprite, false, {0.0f, 1.0f});
        EXPECT_TRUE(hit->IsDestroyed()) << c.small;
        EXPECT_TRUE(insideX->IsDestroyed()) << c.small;
        EXPECT_TRUE(insideY->IsDestroyed()) << c.small;
        EXPECT_FALSE(outsideX->IsDestroyed()) << c.small;
        EXPECT_FALSE(outsideY->IsDestroyed()) << c.small;
    }
}

TEST_F(SpecialBallTest, ARailBallRunsThroughBreakableBricksAndBouncesOffIndestructibleOnes)
{
    CBallAI* ball = AddBall(320.0f, 470.0f, {0.0f, 0.0f});
    ball->MakeSmall();
    ball->AddPlugIn(new CBallPlugInRailBall());
    EXPECT_EQ(ball->GetHitStrength(), 1.0f);
    CSprite* s = ball->GetSprite();

    CPlayTestBrick* brick = AddBrick(320.0f, 500.0f);
    brick->m_Reaction = 0; // destroyed by the rail, not by the hit
    s->SetPreviousPosition({320.0f, 470.0f});
    // The ball goes from 470 to 545 in one step, clean over the brick at 500. The pass has to look
    // at the whole path, as the end position alone is already beyond the brick.
    s->SetPosition({320.0f, 545.0f});
    s->m_Velocity = {0.0f, 5.0f};
    field_->RunCollisionPasses();
    EXPECT_TRUE(brick->IsDestroyed());
    // Equal to the pixel: the pass must neither move the ball back to the brick nor change its
    // velocity.
    EXPECT_EQ(s->m_Position.y, 545.0f) << "passed through";
    EXPECT_EQ(s->m_Velocity.y, 5.0f);

    // Takes away what is left of the breakable brick, so that the second run along the same path
    // meets only the wall.
    field_->GetList(kListBricks)->DeleteAll();
    CUnbreakableTestBrick* wall = AddUnbreakableBrick(320.0f, 500.0f);
    s->SetPreviousPosition({320.0f, 470.0f});
    s->SetPosition({320.0f, 545.0f});
    s->m_Velocity = {0.0f, 5.0f};
    field_->RunCollisionPasses();
    EXPECT_FALSE(wall->IsDestroyed());
    // Being indestructible is what turns the rail off: the same path now ends at the brick and the
    // ball comes back up.
    EXPECT_LT(s->m_Position.y, 545.0f) << "stopped at the brick";
    EXPECT_LT(s->m_Velocity.y, 0.0f) << "bounced";
}

TEST_F(SpecialBallTest, ABombBlastsAtOnceOrLightsFusesAndAnUnchargedOneDoesNothing)
{
    struct Case
    {
        float delay;
        bool charged;
        bool destroyed;
        uint32_t fuse;
    };
    // The delay becomes a fuse in updates: 0.1 * 60 = 6. With delay 0 the bricks are destroyed at
    // once and no fuse is lit.
    const Case cases[] = {{0.0f, true, true, 0}, {0.1f, true, false, 6}, {0.1f, false, false, 0}};
    for (const Case& c : cases)
    {
        field_->ClearAllLists();
        // The play count runs on over the cases, so each case compares against its own start.
        const uint32_t plays = Plays("Score.WAV");
        CPlayTestBrick* near = AddBrick(345.0f, 300.0f);
        CPlayTestBrick* far = AddBrick(300.0f, 330.0f);
        // From the ball at (300, 300), near is 45 to the right, inside the 50; far is 30 below,
        // outside the 25; the unbreakable one is 20 above, well inside, so only its nature keeps
        // it from getting a fuse.
        CUnbreakableTestBrick* unbreakable = AddUnbreakableBrick(300.0f, 280.0f);
        CBallAI* ball = AddBall(300.0f, 300.0f, {1.0f, -4.0f});
        CBallPlugInBombBall* bomb = AddBomb(ball, c.delay, c.charged);
        // Detonate tells whether there was a charge to use. Afterwards the bomb is uncharged in
        // either case, so it cannot go off twice.
        EXPECT_EQ(bomb->Detonate(), c.charged) << c.delay;
        EXPECT_FALSE(bomb->IsCharged());
        EXPECT_EQ(near->IsDestroyed(), c.destroyed) << c.delay;
        EXPECT_EQ(near->m_Fuse, c.fuse) << c.delay;
        EXPECT_FALSE(far->IsDestroyed());
        EXPECT_EQ(far->m_Fuse, 0u);
        EXPECT_EQ(unbreakable->m_Fuse, 0u) << "no fuse for what cannot break";
        EXPECT_EQ(Plays("Score.WAV") - plays, c.charged ? 1u : 0u);
        EXPECT_EQ(Particles("Boom"), c.charged ? 1u : 0u);
        EXPECT_FLOAT_EQ(ball->GetSprite()->m_Velocity.y, -4.0f) << "the ball flies on";
        // The bomb spends its charge, not the ball, which can be charged again later.
        EXPECT_FALSE(ball->GetSprite()->m_Flags & CSprite::SPRITE_DEAD);
    }

    // Charged again by another bomb-ball power-up, and by the charge (the
    // ship's, through the ball's bomb).
    CBallAI* ball = AddBall(100.0f, 100.0f, {0.0f, 1.0f});
    CBallPlugInBombBall* bomb = AddBomb(ball, 0.0f, false);
    ball->AddPlugIn(new CBallPlugInBombBall());
    // The second bomb is not kept beside the first: the ball still has one plug-in, the old one
    // with its own radii and sound, and the new one only recharges it.
    EXPECT_EQ(ball->GetPlugIns().size(), 1u);
    EXPECT_TRUE(bomb->IsCharged());
    bomb->m_Charged = false;
    BallBomb* found = BallBomb_OfBall(ball);
    ASSERT_EQ(found, static_cast<BallBomb*>(bomb));
    // The ship knows a ball's bomb only through this interface, so charging through it must reach
    // the plug-in itself.
    found->SetCharged();
    EXPECT_TRUE(bomb->IsCharged());
    EXPECT_EQ(BallBomb_OfBall(AddBall(50.0f, 50.0f, {0.0f, 1.0f})), nullptr); // no bomb
    // A null ball is answered with null, as is a ball without a bomb, so callers have a single
    // case to test.
    EXPECT_EQ(BallBomb_OfBall(nullptr), nullptr);
}

TEST_F(ShipBombTest, ShootLaunchesAHeldBallOnly)
{
    CBallAI* held = AddBall(330.0f, 530.0f, {0.0f, 0.0f});
    CBallAI* other = AddBall(200.0f, 300.0f, {0.0f, -4.0f});
    // A charged bomb on another ball and a gun on the ship are both ready, so the test shows that
    // launching the held ball comes before either.
    CBallPlugInBombBall* bomb = AddBomb(other, 0.0f, true);
    ship_->HoldBall(shipSprite_, held->GetSprite(), true);
    // One press does one thing: it launches the ball and is then used up.
    Shoot();
    EXPECT_EQ(ship_->GetHeldBall(), nullptr);
    EXPECT_LT(held->GetSprite()->m_Velocity.y, 0.0f) << "launched";
    EXPECT_TRUE(bomb->IsCharged()) << "no bomb detonates";
    EXPECT_EQ(fires_, 0) << "the gun does not fire";
}

TEST_F(ShipBombTest, ShootDetonatesChargedBombsInsteadOfTheGunAndFiresWhenNoneIsCharged)
{
    CBallAI* first = AddBall(200.0f, 300.0f, {0.0f, -4.0f});
    CBallAI* second = AddBall(400.0f, 300.0f, {0.0f, -4.0f});
    CBallAI* third = AddBall(500.0f, 300.0f, {0.0f, -4.0f});
    AddBall(100.0f, 300.0f, {0.0f, -4.0f}); // no bomb
    CBallPlugInBombBall* charged1 = AddBomb(first, 0.0f, true);
    CBallPlugInBombBall* uncharged = AddBomb(second, 0.0f, false);
    CBallPlugInBombBall* charged2 = AddBomb(third, 0.0f, true);
    CPlayTestBrick* nearFirst = AddBrick(210.0f, 290.0f);
    CPlayTestBrick* nearSecond = AddBrick(410.0f, 290.0f);
    // Each brick is 10 pixels to the right of its ball and 10 above it, well inside the 50 by 25
    // blast, so whether it is destroyed depends only on the charge of that ball's bomb.
    CPlayTestBrick* nearThird = AddBrick(510.0f, 290.0f);
    const uint32_t plays = Plays("Score.WAV");

    Shoot();
    // One charged bomb is enough to keep the gun silent, even with uncharged bombs and a plain
    // ball in the field.
    EXPECT_EQ(fires_, 0);
    EXPECT_FALSE(charged1->IsCharged());
    EXPECT_FALSE(charged2->IsCharged());
    EXPECT_FALSE(uncharged->IsCharged());
    EXPECT_TRUE(nearFirst->IsDestroyed());
    EXPECT_TRUE(nearThird->IsDestroyed()) << "every charged bomb goes";
    EXPECT_FALSE(nearSecond->IsDestroyed());
    // One sound for each bomb that went off; the uncharged one makes none.
    EXPECT_EQ(Plays("Score.WAV") - plays, 2u);

    // Only uncharged bombs now: the gun fires.
    Shoot();
    // The first press used up both charges, so this one finds nothing to detonate and goes through
    // to the gun.
    EXPECT_EQ(fires_, 1);
}

TEST_F(ShipBombTest, ABallTouchingTheShipWithAChargerIsChargedAndBouncesWithTheCatcherOff)
{
    CBallAI* ball = AddBall(320.0f, 530.0f, {0.0f, 4.0f});
    CBallPlugInBombBall* bomb = AddBomb(ball, 0.0f, false);
    ball->m_HasBounced = true;

    // Without a charger the contact only bounces the ball.
    CPlayfield::OnBallShipContact(ball->GetSprite(), shipSprite_, nullptr);
    EXPECT_FALSE(bomb->IsCharged());
    EXPECT_LT(ball->GetSprite()->m_Velocity.y, 0.0f);

    ship_->SetChargerPowerUp(3);
    // The last bounce turned the ball upward; it has to be falling again for a new bounce to show.
    ball->GetSprite()->m_Velocity = {0.0f, 4.0f};
    CPlayfield::OnBallShipContact(ball->GetSprite(), shipSprite_, nullptr);
    EXPECT_TRUE(bomb->IsCharged());
    EXPECT_LT(ball->GetSprite()->m_Velocity.y, 0.0f) << "bounced";
    EXPECT_EQ(ship_->GetHeldBall(), nullptr);

    // With the catcher on the ball is caught, and charged all the same.
    bomb->m_Charged = false;
    ship_->EnableBallCatcher(shipSprite_);
    ball->GetSprite()->m_Velocity = {0.0f, 4.0f};
    ball->m_HasBounced = true;
    CPlayfield::OnBallShipContact(ball->GetSprite(), shipSprite_, nullptr);
    EXPECT_EQ(ship_->GetHeldBall(), ball->GetSprite());
    // The charge was taken away before this contact, so it can only have come from the catch and
    // not from the bounce before.
    EXPECT_TRUE(bomb->IsCharged());
}
