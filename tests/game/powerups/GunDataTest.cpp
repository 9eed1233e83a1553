// The guns' and shots' object files: every class saves, loads and saves
// the same bytes; a "Shot Type" that is no shot is a fatal data error.
#include "tests/game/powerups/GunTestWorld.h"

#include <functional>
#include <memory>
#include <string>

#include "objects/CFloatProperty.h"
#include "tests/objects/MemoryObjectFile.h"
#include "objects/UnitConverter.h"
#include "tests/support/ObjectRoundTrip.h"
#include "tests/support/ReportCapture.h"

// Pins how the guns and shots are written to object files and read back. One test fills a set of
// fixtures with values, nests shots inside guns, and sends each through the same save, load and
// save comparison. Another fixes the values a freshly built gun or shot starts with, and the unit
// in which the turn speed is edited. The last changes a class name inside saved text and expects
// the load to end in a reported fatal error. Sequences, sounds and the particle generator are
// looked up by name, so the base fixture's SetUp has to have added them first.
class GunDataTest : public GunWorldTest
{
protected:
    // Four numbers differ from a new missile's: 250 against 500 for speed, 3 against 600 for
    // turning, 12.5 against 10 and 0.9 against 0.8. A property dropped in saving would therefore
    // come back as its default and show. Each call allocates a new missile, so a fixture and a gun
    // can each hold their own.
    CShotStingerMissile* Missile()
    {
        auto* missile = new CShotStingerMissile();
        missile->m_ShotSequence = SequenceIndex("Missile");
        missile->m_ShotSpeed = 250.0f;
        missile->m_TurnSpeed = 3.0f;
        missile->m_ThrustParticles = GetParticleGeneratorList().Find("Exhaust", 0);
        missile->m_Acceleration = 12.5f;
        missile->m_Friction = 0.9f;
        return missile;
    }
};

TEST_F(GunDataTest, EveryClassSavesLoadsAndSavesTheSameBytes)
{
    std::vector<std::unique_ptr<CObject>> fixtures;
    auto* laser = new CShotGunLaser();
    laser->m_ShotSequence = SequenceIndex("Laser");
    laser->m_ShotsHitBall = true;
    fixtures.emplace_back(laser);
    auto* bigMissile = new CShotBigGunMissile();
    bigMissile->m_ShotSpeed = 700.0f;
    fixtures.emplace_back(bigMissile);
    fixtures.emplace_back(Missile());
    fixtures.emplace_back(new CShotGunBallSplitter());

    auto* laserGun = new CAccessoryGunLaser();
    // The laser already belongs to the fixtures list, so the gun gets a clone; the same pointer
    // here would give one object two holders.
    laserGun->m_ShotType = static_cast<CShotAI*>(laser->Clone(0, 0xFFFFFFFFu));
    laserGun->m_LeftGunSequence = SequenceIndex("Gun");
    laserGun->m_ShotSound = SoundIndex("Bounce.wav");
    laserGun->m_MinTimeBetweenShots = 0.25f;
    laserGun->m_ShotOriginX = 20;
    laserGun->m_ShotOriginY = -12;
    fixtures.emplace_back(laserGun);
    auto* bigGun = new CAccessoryBigGun();
    bigGun->m_ShotType = new CShotBigGunMissile();
    bigGun->m_RecoilDistance = -2.0f;
    fixtures.emplace_back(bigGun);
    auto* stingerGun = new CAccessoryStingerMissileGun();
    stingerGun->m_ShotType = Missile();
    stingerGun->m_RecoilRecoverSpeed = 30.0f;
    fixtures.emplace_back(stingerGun);
    auto* splitterGun = new CAccessoryGunBallSplitter();
    splitterGun->m_ShotSequence = SequenceIndex("Laser");
    splitterGun->m_ShotSpeed = 350.0f;
    splitterGun->m_LargeToSmall = false;
    splitterGun->m_LargeSplitCount = 4;
    splitterGun->m_SmallSplitCount = 2;
    splitterGun->m_LargeSpeedFactor = 1.25f;
    splitterGun->m_SmallSpeedFactor = 0.75f;
    splitterGun->m_ParticleTime = 1.5f;
    splitterGun->m_ParticleGenerator = GetParticleGeneratorList().Find("Exhaust", 0);
    fixtures.emplace_back(splitterGun);
    // A gun left at its defaults has a null shot type, so the empty object property makes the
    // round trip too.
    fixtures.emplace_back(new CAccessoryGunLaser());

    for (auto& fixture : fixtures)
    {
        // The class name goes into any failure message, since the fixtures share one check.
        SCOPED_TRACE(fixture->GetClassInfo()->GetName());
        ExpectRoundTrips(*fixture);
    }
    // The gun holds its shot, class and values.
    const std::string text = SavedText(*stingerGun);
    // The raw pointer is still good because the list holds the gun until the test ends.
    EXPECT_NE(text.find("Shot Type=CShotStingerMissile"), std::string::npos) << text;
}

TEST_F(GunDataTest, DefaultsAreThoseOfTheDesign)
{
    CAccessoryGunLaser gun;
    EXPECT_EQ(gun.m_MinTimeBetweenShots, 0.15f);
    EXPECT_EQ(gun.m_RecoilRecoverSpeed, 10.0f);
    EXPECT_EQ(gun.m_RecoilDistance, 3.5f);
    EXPECT_EQ(gun.m_ShotOriginX, 33);
    EXPECT_EQ(gun.m_ShotOriginY, -8);
    EXPECT_EQ(gun.m_ShotType, nullptr);
    CAccessoryGunBallSplitter splitter;
    EXPECT_EQ(splitter.m_ShotSpeed, 400.0f);
    EXPECT_TRUE(splitter.m_LargeToSmall);
    EXPECT_EQ(splitter.m_LargeSplitCount, 3u);
    EXPECT_EQ(splitter.m_SmallSplitCount, 1u);
    EXPECT_EQ(splitter.m_ParticleTime, 0.33f);
    CShotStingerMissile missile;
    EXPECT_EQ(missile.m_ShotSpeed, 500.0f);
    EXPECT_EQ(missile.m_TurnSpeed, 600.0f);
    EXPECT_EQ(missile.m_Acceleration, 10.0f);
    EXPECT_EQ(missile.m_Friction, 0.8f);
    CShotGunLaser laser;
    EXPECT_FALSE(laser.m_ShotsHitBall);

    // Radians per second in memory and files, degrees in the editor.
    CPropertyDescriptor* descriptor = CShotStingerMissile::SGetClassInfo()->FindProperty("Turn Speed", nullptr);
    // The cast proves that the property is a float one, the kind asked here for a label and a
    // converter.
    auto* turn = dynamic_cast<CFloatProperty*>(descriptor);
    ASSERT_NE(turn, nullptr);
    EXPECT_STREQ(turn->GetUnitLabel().CStr(), "Deg per Sec");
    EXPECT_EQ(turn->GetUnitConverter(), Units_Degrees());
}

TEST_F(GunDataTest, AShotTypeOfAClassThatIsNoShotIsAFatalDataError)
{
    CAccessoryGunLaser gun;
    gun.m_ShotType = new CShotGunLaser();
    std::string text = SavedText(gun);
    const std::string shot = "CShotGunLaser";
    const size_t at = text.find(shot);
    ASSERT_NE(at, std::string::npos) << text;
    // The new name is a gun's, a class that exists but is no shot, so the load fails on the kind
    // of class and not on an unknown name.
    text.replace(at, shot.size(), "CAccessoryBigGun");

    ReportCapture capture;
    CAccessoryGunLaser back;
    MemoryObjectFile input(text);
    // Run hands back 255 for the fatal error, and the one report is checked after it.
    EXPECT_EQ(capture.Run([&] { back.ReadAscii(&input, false); }), 255);
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_EQ(capture.Reports()[0].title, "Invalid class type");
}
