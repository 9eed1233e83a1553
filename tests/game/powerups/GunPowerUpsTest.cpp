// The kinds that mount guns: collected first, then the same gun class
// upgraded, another one replaced; without a ship or a gun only collected.
#include <string>
#include <vector>

#include "tests/game/powerups/PowerUpWorld.h"
#include "game/play/CPlayerShipAI.h"
#include "game/powerups/GunPowerUps.h"
#include "game/powerups/ShipAccessory.h"
#include "game/powerups/ShotAI.h"
#include "objects/CClassInfo.h"
#include "objects/ClassRegistry.h"
#include "tests/objects/MemoryObjectFile.h"
#include "tests/support/ObjectRoundTrip.h"
#include "tests/support/ReportCapture.h"

// Activates power-ups that carry guns and checks what ends up mounted on the ship, what was scored
// and where the next shots appear. An item holds its gun as a pattern: activation mounts a clone,
// or upgrades the mounted gun when its class is the same. Whether a gun was upgraded is read from
// its firing, one shot for a new gun and two for an upgraded one. The last tests save such items,
// with gun and shot nested inside, and refuse a gun of the wrong class. A ship has to be in play
// before a gun can be mounted, which SetUp sees to.
class GunPowerUpsTest : public PowerUpWorldTest
{
protected:
    void SetUp() override
    {
        PowerUpWorldTest::SetUp();
        AddSequence("Laser", 2, 8);
        ship_ = AddShip(nullptr);
    }

    // A "Laser Gun" power-up mounting a gun of class G that shoots lasers.
    template <class G>
    CPowerUpAddAccessoryToShip* AddGunPowerUp(const char* name)
    {
        // Each call builds a new gun and shot, so two items never share a gun even when G is the
        // same.
        auto* gun = new G;
        auto* shot = new CShotGunLaser;
        shot->m_ShotSequence = GetSequenceList().Find("Laser", 0);
        gun->m_ShotType = shot;
        auto* item = AddPowerUp<CPowerUpAddAccessoryToShip>(name);
        item->m_ShipAccessory = gun;
        return item;
    }

    // The x of each shot of the mounted gun's next firing, once its delay is over.
    std::vector<int32_t> NextFiring()
    {
        auto* gun = dynamic_cast<CAccessoryGunBasicDual*>(ship_->GetAccessory());
        // With no gun mounted, or one that is not of the dual kind, the empty list makes the
        // caller's comparison fail instead of following a null pointer.
        if (!gun)
            return {};
        // The update runs at least once, even with no delay left, and repeats until the delay is
        // down to zero or below.
        do
            gun->Update(0.5f);
        while (gun->m_ShotDelay > 0);
        // Shots of earlier firings may still be in the list. New ones are looked for behind them:
        // with one old shot, index 0 is skipped and collecting starts at index 1.
        const uint32_t before = field_->GetList(kListShots)->Count();
        gun->Fire();
        std::vector<int32_t> xs;
        uint32_t index = 0;
        for (CSprite* s = field_->GetList(kListShots)->GetHead(); s; s = s->m_Next, ++index)
            if (index >= before)
                xs.push_back(s->m_IntPosition.x);
        // The order is that of the list. With the ship at x 320 and the default shot origin of 33,
        // the right gun gives 353 and the left one 287.
        return xs;
    }

    // One hidden layer in the range from left gun to top gun, both ends included, is enough for
    // false. The cast is unchecked, so the ship's sprite has to be a layered one.
    bool GunLayersShown() const
    {
        auto* sprite = static_cast<CLayeredSprite*>(ShipSprite());
        for (uint32_t i = CPlayerShipAI::kLeftGunLayer; i <= CPlayerShipAI::kTopGunLayer; ++i)
            if (!(sprite->GetLayer(i)->flags & SpriteLayer::kVisible))
                return false;
        return true;
    }

    // The score is the running total since the test began, not the gain of this one collection. A
    // failed ASSERT leaves only this helper; the calling test goes on.
    void ExpectCollected(const char* name, int32_t score)
    {
        ASSERT_FALSE(BoardLines().empty());
        EXPECT_EQ(BoardLines()[0], name);
        EXPECT_EQ(Score(), score);
    }

    CPlayerShipAI* ship_ = nullptr;
};

TEST_F(GunPowerUpsTest, RegisteredUnderThePowerUpBaseWithTheirGunsInOrder)
{
    const struct
    {
        const char* name;
        std::vector<std::string> own;
    } cases[] = {
        {"CPowerUpAddAccessoryToShip", {"Ship Accessory"}},
        {"CPowerUpGunBallSplitter", {"Ball Splitter Gun"}},
        {"CPowerUpBigGun", {}},
    };
    for (const auto& c : cases)
    {
        CClassInfo* info = ClassRegistry_Get().FindByName(c.name);
        ASSERT_NE(info, nullptr) << c.name;
        EXPECT_FALSE(info->IsAbstract()) << c.name;
        ASSERT_NE(info->GetParent(), nullptr) << c.name;
        EXPECT_STREQ(info->GetParent()->GetName(), "CPowerUpBase") << c.name;
        std::vector<std::string> own;
        // Inherited properties come first in the index order, so counting from their number leaves
        // the class's own.
        for (uint32_t i = info->GetInheritedPropertyCount(); i < info->GetPropertyCount(); ++i)
            own.emplace_back(info->GetPropertyName(i));
        // An item class that gains or loses a property fails here and in the version check below.
        // With a parent version of v, one own property gives 3v + 7, and the big gun with none
        // gives 3v.
        EXPECT_EQ(own, c.own) << c.name;
        // Declared version 0.0: the schema number is the parent's and the own properties' alone.
        EXPECT_EQ(info->GetVersion(), float(3.0 * double(info->GetParent()->GetVersion()) + 7.0 * double(own.size())))
            << c.name;
    }
}

TEST_F(GunPowerUpsTest, SameGunTwiceIsUpgradedSoBothGunsFire)
{
    auto* item = AddGunPowerUp<CAccessoryGunLaser>("Laser Gun");
    item->Activate({ShipSprite(), false});
    CShipAccessory* mounted = ship_->GetAccessory();
    ASSERT_NE(mounted, nullptr);
    // The item keeps its own gun, so it can be activated again for another mount.
    EXPECT_NE(mounted, item->m_ShipAccessory) << "a clone";
    EXPECT_STREQ(mounted->GetClassInfo()->GetName(), "CAccessoryGunLaser");
    EXPECT_EQ(mounted->m_ShipSprite, ShipSprite());
    EXPECT_TRUE(GunLayersShown());
    EXPECT_EQ(NextFiring(), (std::vector<int32_t>{353})) << "one gun";
    ExpectCollected("Laser Gun", 100);

    // Another item of the same class counts as the same gun.
    AddGunPowerUp<CAccessoryGunLaser>("Other Laser Gun")->Activate({ShipSprite(), false});
    // The same pointer shows an upgrade in place: the second item's gun is compared by class and
    // not mounted.
    EXPECT_EQ(ship_->GetAccessory(), mounted);
    // 320 - 33 and 320 + 33, the left gun's shot first in the list.
    EXPECT_EQ(NextFiring(), (std::vector<int32_t>{287, 353})) << "both guns";
    ExpectCollected("Other Laser Gun", 200);
}

TEST_F(GunPowerUpsTest, AnotherGunReplacesTheMountedOne)
{
    AddGunPowerUp<CAccessoryGunLaser>("Laser Gun")->Activate({ShipSprite(), false});
    // The laser is upgraded before it is replaced, so a state carried over to the new gun would
    // show as two shots below.
    ship_->GetAccessory()->Upgrade();
    // The second value asks for a quiet activation: the gun is mounted, but the score stays at the
    // laser's 100.
    AddGunPowerUp<CAccessoryBigGun>("Big Gun")->Activate({ShipSprite(), true});
    CShipAccessory* mounted = ship_->GetAccessory();
    ASSERT_NE(mounted, nullptr);
    EXPECT_STREQ(mounted->GetClassInfo()->GetName(), "CAccessoryBigGun");
    EXPECT_TRUE(GunLayersShown()) << "hidden with the old gun, shown by the new";
    EXPECT_EQ(NextFiring(), (std::vector<int32_t>{353})) << "not upgraded";
    EXPECT_EQ(Score(), 100) << "quiet";
}

TEST_F(GunPowerUpsTest, BallSplitterGunUpgradesItselfAndReplacesOthers)
{
    auto* splitter = AddPowerUp<CPowerUpGunBallSplitter>("Ball Splitter");
    splitter->m_BallSplitterGun = new CAccessoryGunBallSplitter;
    AddGunPowerUp<CAccessoryGunLaser>("Laser Gun")->Activate({ShipSprite(), false});
    splitter->Activate({ShipSprite(), false});
    auto* mounted = dynamic_cast<CAccessoryGunBallSplitter*>(ship_->GetAccessory());
    ASSERT_NE(mounted, nullptr);
    EXPECT_NE(mounted, splitter->m_BallSplitterGun);
    // A new gun fires one side at a time and begins with the right one; the upgrade further down
    // turns this into both.
    EXPECT_EQ(mounted->m_FireMode, CAccessoryGunBasicDual::kRightNext);
    // 100 for the laser and 100 for the splitter.
    ExpectCollected("Ball Splitter", 200);

    // The third activation meets a mounted gun of its own class, so it upgrades that one and keeps
    // the pointer.
    splitter->Activate({ShipSprite(), false});
    EXPECT_EQ(ship_->GetAccessory(), mounted);
    EXPECT_EQ(mounted->m_FireMode, CAccessoryGunBasicDual::kBoth);
}

// A collector without a ship (or not a ship at all), a kind without a gun
// and the big gun: the collection alone, the mounted gun untouched.
TEST_F(GunPowerUpsTest, WithoutAShipOrAGunOnlyTheCollection)
{
    auto* laser = AddGunPowerUp<CAccessoryGunLaser>("Laser Gun");
    auto* splitter = AddPowerUp<CPowerUpGunBallSplitter>("Ball Splitter");
    splitter->m_BallSplitterGun = new CAccessoryGunBallSplitter;
    CBallAI* ball = AddBall(100.0f, 300.0f, {0.0f, -5.0f});
    int32_t score = 0;
    // The ball's sprite is a real collector that is no ship, so a test for null alone would not be
    // enough to pass.
    for (CSprite* collector : {static_cast<CSprite*>(nullptr), ball->GetSprite()})
    {
        laser->Activate({collector, false});
        splitter->Activate({collector, false});
        // Two items at 100 each for a pass, 400 after both collectors, which also makes the four
        // sounds counted below.
        score += 200;
        EXPECT_EQ(Score(), score);
    }
    EXPECT_EQ(ship_->GetAccessory(), nullptr);
    EXPECT_EQ(Plays("PowerUp.wav"), 4u);

    // Now a gun is mounted, so the items without one have something they could wrongly remove or
    // upgrade.
    laser->Activate({ShipSprite(), false});
    CShipAccessory* mounted = ship_->GetAccessory();
    AddPowerUp<CPowerUpAddAccessoryToShip>("Empty")->Activate({ShipSprite(), false});
    AddPowerUp<CPowerUpGunBallSplitter>("Empty Splitter")->Activate({ShipSprite(), false});
    AddPowerUp<CPowerUpBigGun>("Big Gun")->Activate({ShipSprite(), false});
    EXPECT_EQ(ship_->GetAccessory(), mounted);
    EXPECT_EQ(NextFiring(), (std::vector<int32_t>{353})) << "not upgraded";
    // Four more collections at 100 each: the laser, the two empty items and the big gun.
    ExpectCollected("Big Gun", score + 400);
}

// The falling clone carries a gun of its own; the ship keeps a clone of it
// after the power-up's sprite is gone.
TEST_F(GunPowerUpsTest, CollectedFromAFallingCloneTheGunOutlivesIt)
{
    auto* item = AddGunPowerUp<CAccessoryGunLaser>("Laser Gun");
    // Index 1 is the item just added, and the place is the ship's own, so the two overlap in the
    // collision pass.
    auto* falling = Drop<CPowerUpAddAccessoryToShip>(1, 320.0f, 560.0f);
    ASSERT_NE(falling, nullptr);
    ASSERT_NE(falling->m_ShipAccessory, nullptr);
    EXPECT_NE(falling->m_ShipAccessory, item->m_ShipAccessory);
    // The collection comes from the collision here and not from a direct call to Activate.
    field_->RunCollisionPasses();
    EXPECT_TRUE(falling->GetSprite()->m_Flags & CSprite::SPRITE_DEAD);
    CShipAccessory* mounted = ship_->GetAccessory();
    ASSERT_NE(mounted, nullptr);
    // This deletes the falling clone together with its sprite, so falling must not be used after
    // it. The mounted gun can still fire because it is a separate clone.
    field_->GetList(kListPowerUps)->DeleteAll();
    EXPECT_EQ(NextFiring(), (std::vector<int32_t>{353}));
}

// The power-up holds its gun, and the gun its shot, class and values.
TEST_F(GunPowerUpsTest, AGunPowerUpSavesItsGunWithTheGunsShot)
{
    CPowerUpAddAccessoryToShip item;
    item.m_ShipAccessory = new CAccessoryBigGun;
    // The item holds its gun as a plain accessory, which has no shot type, hence the cast back to
    // the class just created.
    static_cast<CAccessoryBigGun*>(item.m_ShipAccessory)->m_ShotType = new CShotBigGunMissile;
    const std::string text = SavedText(item);
    EXPECT_NE(text.find("Ship Accessory=CAccessoryBigGun"), std::string::npos) << text;
    EXPECT_NE(text.find("Shot Type=CShotBigGunMissile"), std::string::npos) << text;
}

// The splitter power-up takes nothing but the splitter gun.
TEST_F(GunPowerUpsTest, ABallSplitterGunOfAnotherGunClassIsAFatalDataError)
{
    CPowerUpGunBallSplitter item;
    item.m_BallSplitterGun = new CAccessoryGunBallSplitter;
    std::string text = SavedText(item);
    const std::string gun = "CAccessoryGunBallSplitter";
    const size_t at = text.find(gun);
    ASSERT_NE(at, std::string::npos) << text;
    // The laser gun is a valid accessory and a gun, so the load has to check for the splitter
    // class itself and not merely for some gun.
    text.replace(at, gun.size(), "CAccessoryGunLaser");

    ReportCapture capture;
    CPowerUpGunBallSplitter back;
    MemoryObjectFile input(text);
    EXPECT_EQ(capture.Run([&] { back.ReadAscii(&input, false); }), 255);
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_EQ(capture.Reports()[0].title, "Invalid class type");
}
