// The guns: mounting, firing order and delay, upgrades, recoil, a gun
// without a shot, and what the ship does with its layers.
#include "tests/game/powerups/GunTestWorld.h"

#include <utility>

#include "objects/CClassInfo.h"
#include "objects/ClassRegistry.h"

using FiringList = std::vector<std::pair<int, std::vector<int>>>;

// Fixture for tests that drive a mounted gun update by update. LaserGun builds a gun, Mount puts
// it on the ship, and FiringsOver turns the shots that appear into a list that can be compared
// with FiringList in one expectation.
class GunTest : public GunWorldTest
{
protected:
    // Updates 1..n with Shoot reported in each; the updates that made shots,
    // each with the x of its new shots.
    std::vector<std::pair<int, std::vector<int>>> FiringsOver(CShipAccessory* gun, int updates)
    {
        std::vector<std::pair<int, std::vector<int>>> firings;
        // Shots already in flight are skipped, so a gun can be measured again after earlier
        // firings. This counts on new shots being listed after the old ones and on no shot going
        // away during the run.
        size_t seen = Shots().size();
        for (int update = 1; update <= updates; ++update)
        {
            ShipStep(gun);
            const std::vector<CSprite*> shots = Shots();
            // Updates without a new shot leave no entry, so the gaps between the recorded update
            // numbers are the gun's delay: 2, 11 and 20 mean nine updates from one firing to the
            // next.
            if (shots.size() == seen)
                continue;
            std::vector<int> xs;
            for (size_t i = seen; i < shots.size(); ++i)
                xs.push_back(shots[i]->m_IntPosition.x);
            firings.emplace_back(update, xs);
            seen = shots.size();
        }
        return firings;
    }

    // Makes a laser gun that is not yet mounted. Its delay, fire mode and recoil stay at the class
    // defaults, which the expected firing tables rely on; a test that needs other values sets them
    // on the returned gun.
    CAccessoryGunLaser* LaserGun()
    {
        auto* gun = new CAccessoryGunLaser();
        auto* shot = new CShotGunLaser();
        shot->m_ShotSequence = SequenceIndex("Laser");
        // The shot the gun fires from; a test that wants a gun without one must delete it and
        // clear the pointer.
        gun->m_ShotType = shot;
        gun->m_LeftGunSequence = gun->m_RightGunSequence = gun->m_TopGunSequence = SequenceIndex("Gun");
        gun->m_ShotSound = SoundIndex("Bounce.wav");
        return gun;
    }
};

TEST_F(GunTest, ClassesAreRegisteredWithTheirParents)
{
    const struct
    {
        const char* name;
        const char* parent;
        bool abstract;
    } cases[] = {
        {"CShipAccessory", "CObject", true},
        {"CAccessoryGunBasicDual", "CShipAccessory", true},
        {"CAccessoryGunLaser", "CAccessoryGunBasicDual", false},
        {"CAccessoryBigGun", "CAccessoryGunBasicDual", false},
        {"CAccessoryStingerMissileGun", "CAccessoryGunBasicDual", false},
        {"CAccessoryGunBallSplitter", "CAccessoryGunBasicDual", false},
        {"CShotAI", "CHitterOfBricks", true},
        {"CShotBasic", "CShotAI", true},
        {"CShotGunLaser", "CShotBasic", false},
        {"CShotBigGunMissile", "CShotBasic", false},
        {"CShotStingerMissile", "CShotBasic", false},
        {"CShotGunBallSplitter", "CShotAI", false},
    };
    for (const auto& c : cases)
    {
        CClassInfo* info = ClassRegistry_Get().FindByName(c.name);
        // An assertion, not an expectation, because the next lines read through the pointer; the
        // first class not found ends the test.
        ASSERT_NE(info, nullptr) << c.name;
        EXPECT_EQ(info->IsAbstract(), c.abstract) << c.name;
        ASSERT_NE(info->GetParent(), nullptr) << c.name;
        EXPECT_STREQ(info->GetParent()->GetName(), c.parent) << c.name;
    }
}

TEST_F(GunTest, DualGunFiresRightLeftRightEveryNineUpdatesOrEveryUpdateWithoutDelay)
{
    CAccessoryGunLaser* gun = Mount(LaserGun());
    // The first update makes no shot. Then the right gun at 353 and the left one at 287 take
    // turns, each 33 pixels from the middle at 320.
    EXPECT_EQ(FiringsOver(gun, 20), (FiringList{{2, {353}}, {11, {287}}, {20, {353}}}));
    EXPECT_EQ(Plays("Bounce.wav"), 3u);
    for (CSprite* shot : Shots())
        EXPECT_EQ(shot->m_IntPosition.y, 552);

    // Clearing the lists deletes the ship together with the shots, so ship_ and shipSprite_ must
    // be set to the new ship before Mount is called again.
    field_->ClearAllLists();
    ship_ = AddShip(nullptr);
    shipSprite_ = static_cast<CLayeredSprite*>(field_->GetList(kListShip)->GetHead());
    CAccessoryGunLaser* quick = Mount(LaserGun());
    // With no minimum time the gun fires in each update from the second on, but still one side at
    // a time.
    quick->m_MinTimeBetweenShots = 0.0f;
    EXPECT_EQ(FiringsOver(quick, 5), (FiringList{{2, {353}}, {3, {287}}, {4, {353}}, {5, {287}}}));

    quick->Upgrade();
    // The upgrade makes both sides fire together, left shot first in the list. The gun has already
    // been through its first update, so it fires in update 1 here.
    EXPECT_EQ(FiringsOver(quick, 1), (FiringList{{1, {287, 353}}}));
}

TEST_F(GunTest, StingerGunUpgradedTwiceFiresTwoMissilesFromEachGunFromOnePoint)
{
    auto* gun = new CAccessoryStingerMissileGun();
    auto* missile = new CShotStingerMissile();
    missile->m_ShotSequence = SequenceIndex("Missile");
    gun->m_ShotType = missile;
    Mount(gun);
    gun->Upgrade();
    // The upgrades work in two stages: the first switches from alternating to both guns, the
    // second raises the shots per gun from 1 to 2. Two guns with two shots each give the four
    // missiles below.
    EXPECT_EQ(gun->m_FireMode, CAccessoryGunBasicDual::kBoth);
    EXPECT_EQ(gun->m_ShotsPerGun, 1u);
    gun->Upgrade();
    EXPECT_EQ(gun->m_ShotsPerGun, 2u);
    EXPECT_EQ(FiringsOver(gun, 2), (FiringList{{2, {287, 287, 353, 353}}}));
    const std::vector<CSprite*> shots = Shots();
    ASSERT_EQ(shots.size(), 4u);
    // Shots 0 and 1 are the left gun's pair. The float positions are compared too, since equal
    // integer positions could hide a small offset between them.
    EXPECT_EQ(shots[0]->m_Position.x, shots[1]->m_Position.x);
    EXPECT_EQ(shots[0]->m_Position.y, shots[1]->m_Position.y);
    for (CSprite* shot : shots)
    {
        EXPECT_NE(dynamic_cast<CShotStingerMissile*>(shot->m_AI), nullptr);
        EXPECT_EQ(shot->m_Lifetime, CShotAI::kLifetime);
    }

    // The plain dual gun stays at one shot per gun.
    CAccessoryGunLaser* laser = Mount(LaserGun());
    laser->Upgrade();
    // The second upgrade has no further stage to reach on this gun, unlike on the stinger gun
    // above.
    laser->Upgrade();
    EXPECT_EQ(laser->m_ShotsPerGun, 1u);
}

TEST_F(GunTest, GunWithoutShotTypeRecoilsWaitsAndSoundsButFiresNothing)
{
    CAccessoryGunLaser* gun = LaserGun();
    delete gun->m_ShotType;
    // The pointer must be cleared after the delete, or the gun would still take itself to have a
    // shot and use freed memory.
    gun->m_ShotType = nullptr;
    // Speed is per second: 60 pixels a second at 60 updates a second is one pixel an update, which
    // keeps the expected values below easy to follow.
    gun->m_RecoilRecoverSpeed = 60.0f;
    Mount(gun);
    SpriteLayer* left = shipSprite_->GetLayer(CPlayerShipAI::kLeftGunLayer);
    SpriteLayer* right = shipSprite_->GetLayer(CPlayerShipAI::kRightGunLayer);
    ShipStep(gun);
    // The second step is the one that fires; the first only gets the gun going.
    ShipStep(gun);
    EXPECT_TRUE(Shots().empty());
    EXPECT_EQ(Plays("Bounce.wav"), 1u);
    EXPECT_EQ(gun->m_ShotDelay, 8u) << "9 after the firing, less the update";
    // The right gun fired first, so the turn passes to the left one even though no shot was made.
    EXPECT_EQ(gun->m_FireMode, CAccessoryGunBasicDual::kLeftNext);
    EXPECT_EQ(left->auxY, 0.0f);
    // Recoil of 3.5 recovering one pixel an update; the integer offset truncates.
    std::vector<float> aux{right->auxY};
    // The first values are read after the firing update, which has already taken one pixel off the
    // recoil: 3.5 - 1 = 2.5.
    std::vector<int32_t> offsets{right->offsetY};
    for (int i = 0; i < 4; ++i)
    {
        // The gun is updated directly, without Shoot being reported, so no new recoil can mix into
        // the recovery.
        gun->Update(0.5f);
        aux.push_back(right->auxY);
        offsets.push_back(right->offsetY);
    }
    // The last step would go from 0.5 to -0.5; the recovery stops at 0 instead of overshooting.
    EXPECT_EQ(aux, (std::vector<float>{2.5f, 1.5f, 0.5f, 0.0f, 0.0f}));
    // 0.5 truncates to 0, so the drawn layer is back in place one update before auxY reaches zero.
    EXPECT_EQ(offsets, (std::vector<int32_t>{2, 1, 0, 0, 0}));
}

TEST_F(GunTest, MountingShowsTheGunLayersAndReplacingOrRemovingHidesThem)
{
    // The loops in this test need the gun layers to have consecutive indices from kLeftGunLayer to
    // kTopGunLayer.
    for (uint32_t i = CPlayerShipAI::kLeftGunLayer; i <= CPlayerShipAI::kTopGunLayer; ++i)
        EXPECT_FALSE(shipSprite_->GetLayer(i)->flags & SpriteLayer::kVisible) << i;
    CAccessoryGunLaser* gun = Mount(LaserGun());
    EXPECT_EQ(gun->m_ShipSprite, shipSprite_);
    EXPECT_EQ(gun->m_TopGunLayer, shipSprite_->GetLayer(CPlayerShipAI::kTopGunLayer));
    for (uint32_t i = CPlayerShipAI::kLeftGunLayer; i <= CPlayerShipAI::kTopGunLayer; ++i)
    {
        EXPECT_TRUE(shipSprite_->GetLayer(i)->flags & SpriteLayer::kVisible) << i;
        EXPECT_EQ(shipSprite_->GetLayer(i)->cursor.sequence, GetSequenceList().GetAt(SequenceIndex("Gun")));
    }
    gun->Update(0.75f);
    // The value given to Update ends up as the animation phase of the gun layer, so the gun
    // picture moves with the ship's.
    EXPECT_EQ(shipSprite_->GetLayer(CPlayerShipAI::kTopGunLayer)->cursor.phase, 0.75f);

    // The new gun is given no gun sequences, so layers that stayed visible could only be left over
    // from the laser gun.
    ship_->SetAccessory(new CAccessoryBigGun());
    for (uint32_t i = CPlayerShipAI::kLeftGunLayer; i <= CPlayerShipAI::kTopGunLayer; ++i)
        EXPECT_FALSE(shipSprite_->GetLayer(i)->flags & SpriteLayer::kVisible) << i;
    // Shows that the layers are hidden while a gun is mounted, not because the ship lost its
    // accessory.
    EXPECT_NE(ship_->GetAccessory(), nullptr);
}

// The sprite's layers go before its behaviours: the accessory must not touch them (ASan).
TEST_F(GunTest, ShipDeletedWithAGunMountedLeavesTheLayersAlone)
{
    Mount(LaserGun());
    // One step with the gun in use before the ship is deleted, so that it has worked with the
    // layers it must later leave alone.
    ShipStep(ship_->GetAccessory());
    field_->ClearAllLists();
    EXPECT_EQ(field_->GetList(kListShip)->Count(), 0u);
}

TEST_F(GunTest, BallSplitterGunAddsItsOwnShotWithTheGunsSettings)
{
    auto* gun = new CAccessoryGunBallSplitter();
    gun->m_ShotSequence = SequenceIndex("Laser");
    gun->m_LargeSplitCount = 5;
    gun->m_ParticleGenerator = 2;
    gun->m_ParticleTime = 0.5f;
    Mount(gun);
    ShipStep(gun);
    ShipStep(gun);
    const std::vector<CSprite*> shots = Shots();
    ASSERT_EQ(shots.size(), 1u) << "no Shot Type: only the splitter shot";
    auto* shot = dynamic_cast<CShotGunBallSplitter*>(shots[0]->m_AI);
    // Checked before the fields are read: the cast gives null for a shot of another class.
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shots[0]->m_IntPosition.x, 353);
    // 400 pixels a second upward, held as pixels per update; y grows downward, so up is negative.
    EXPECT_EQ(shots[0]->m_Velocity.y, -400.0f / 60.0f);
    EXPECT_EQ(shots[0]->m_Damping, 1.0f);
    EXPECT_EQ(shots[0]->m_Sequence, GetSequenceList().GetAt(SequenceIndex("Laser")));
    EXPECT_EQ(shot->m_LargeSplitCount, 5u);
    EXPECT_EQ(shot->m_ParticleGenerator, 2u);
    // The gun holds the time in seconds, the shot in updates: 0.5 * 60 = 30.
    EXPECT_EQ(shot->m_ParticleUpdates, 30);
}
