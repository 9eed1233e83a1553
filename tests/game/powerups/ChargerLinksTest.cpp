// The ship's charger: its overlay and the bolts it draws to the uncharged
// bombs within reach, drawn from the lightning's own generator; a "Bomb
// Ball" item of another kind, or none, draws neither.
#include "tests/game/powerups/PowerUpWorld.h"

#include "foundation/R250Random.h"
#include "game/powerups/CPowerUpBombBall.h"
#include "game/powerups/SpecialBalls.h"
#include "images/CFrame.h"
#include "tests/support/FrameHash.h"

class ChargerLinksTest : public PowerUpWorldTest
{
protected:
    void SetUp() override
    {
        PowerUpWorldTest::SetUp();
        AddSequence("Charger", 8, 8);
        ship_ = AddShip(nullptr);
        frame_.Create(640, 640, 16);
        frame_.Clear();
    }

    CPowerUpBombBall* AddCharger()
    {
        auto* item = AddPowerUp<CPowerUpBombBall>(CPowerUpBombBall::kChargerItemName);
        item->m_ChargerOverlayForShip = GetSequenceList().Find("Charger", 0);
        item->m_ShipOverlayPosition = {0, -30}; // the charger at (320, 530)
        item->m_ChargingEffectColor.Set(0, 255, 0);
        item->m_ChargingEffectLines = 2;
        item->m_ChargingEffectLength = 150.0f;
        return item;
    }

    CBallAI* AddBombBall(float x, float y, bool charged)
    {
        CBallAI* ball = AddBall(x, y, {0.0f, 3.0f});
        auto* bomb = new CBallPlugInBombBall();
        ball->AddPlugIn(bomb);
        bomb->m_Charged = charged;
        return ball;
    }

    void Draw()
    {
        frame_.Clear();
        ship_->AfterDraw(ShipSprite(), &frame_);
    }

    // The bolts are green and drawn smooth: a pixel of a fair green and no
    // red or blue is theirs (the faintest edge of a blue-white shield arc
    // may keep a trace of green alone).
    bool IsBolt(int x, int y)
    {
        CColor c;
        return frame_.GetPixelColor(x, y, &c) && c.red == 0 && c.blue == 0 && c.green >= 32;
    }

    // Bolt pixels within two of the point.
    uint32_t BoltPixelsNear(const Vector2D& at)
    {
        uint32_t n = 0;
        for (int y = int(at.y) - 2; y <= int(at.y) + 2; ++y)
            for (int x = int(at.x) - 2; x <= int(at.x) + 2; ++x)
                n += IsBolt(x, y) ? 1 : 0;
        return n;
    }

    uint32_t BoltPixels()
    {
        uint32_t n = 0;
        for (int y = 0; y < 640; ++y)
            for (int x = 0; x < 640; ++x)
                n += IsBolt(x, y) ? 1 : 0;
        return n;
    }

    CPlayerShipAI* ship_ = nullptr;
    CFrame frame_;
};

TEST_F(ChargerLinksTest, BoltsGoOnlyToUnchargedBombsWithinTheChargingEffectLength)
{
    AddCharger();
    ship_->SetChargerPowerUp(FindChargerPowerUp());
    struct Case
    {
        Vector2D at; // the ship is at (320, 560), the reach 150
        bool bomb;
        bool charged;
        bool linked;
    };
    const Case cases[] = {
        {{250.0f, 480.0f}, true, false, true},   // 106 pixels away
        {{250.0f, 480.0f}, true, true, false},   // charged
        {{250.0f, 480.0f}, false, false, false}, // no bomb
        {{320.0f, 411.0f}, true, false, true},   // 149
        {{320.0f, 409.0f}, true, false, false},  // 151
    };
    for (const Case& c : cases)
    {
        field_->GetList(kListBalls)->DeleteAll();
        if (c.bomb)
            AddBombBall(c.at.x, c.at.y, c.charged);
        else
            AddBall(c.at.x, c.at.y, {0.0f, 3.0f});
        const uint32_t draws = GameRandom.GetDrawCount();
        Draw();
        EXPECT_EQ(GameRandom.GetDrawCount(), draws) << "drawing never draws from play's generator";
        EXPECT_EQ(BoltPixels() != 0, c.linked) << c.at.y << " " << c.bomb << c.charged;
        EXPECT_EQ(BoltPixelsNear(c.at) != 0, c.linked) << c.at.y << " " << c.bomb << c.charged;
        EXPECT_NE(frame_.GetPixel(320, 530), 0u) << "the charger's overlay";
    }
}

// The item at the charger's index is read only as a bomb-ball power-up:
// another kind there (the list changed since) or no item at that index
// draws no charger and no lines, as having no charger does.
TEST_F(ChargerLinksTest, AnItemOfAnotherKindOrNoItemDrawsNoChargerAndNoLines)
{
    AddBombBall(250.0f, 480.0f, false);
    auto* other = AddPowerUp<CPowerUpBase>(CPowerUpBombBall::kChargerItemName);
    other->m_PrimarySequence = GetSequenceList().Find("Charger", 0);
    EXPECT_EQ(FindChargerPowerUp(), VirtualArrayBase::kNoIndex);

    ship_->SetChargerPowerUp(UINT32_MAX);
    LightningRandom().SeedFromTick(21);
    Draw();
    const uint64_t without = FrameHash(frame_);
    EXPECT_EQ(frame_.GetPixel(320, 530), 0u);

    for (uint32_t index : {1u, 2u, 40u})
    {
        ship_->SetChargerPowerUp(index);
        LightningRandom().SeedFromTick(21);
        Draw();
        EXPECT_EQ(FrameHash(frame_), without) << index;
    }
}

// The charger over the ship with two bolts to an uncharged bomb, and the
// shield arcs, the lightning seeded.
TEST_F(ChargerLinksTest, ChargerLinesAtSixteenBitsMatchTheirPinnedPicture)
{
    AddCharger();
    ship_->SetChargerPowerUp(FindChargerPowerUp());
    AddBombBall(250.0f, 480.0f, false);
    AddBombBall(380.0f, 450.0f, false);
    LightningRandom().SeedFromTick(7);
    Draw();
    DumpSceneIfAsked(frame_, "charger-lines16");
    EXPECT_EQ(FrameHash(frame_), 0xc675e85b751ca7daull);
}
