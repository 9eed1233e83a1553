// Every power-up class of the ship and the ball saves, loads and saves to
// equal bytes, in text and binary form.
#include <memory>
#include <string>

#include "tests/game/powerups/PowerUpWorld.h"
#include "game/bricks/CBrickStyleSheet.h"
#include "game/play/BallPlugIn.h"
#include "game/powerups/BallPowerUps.h"
#include "game/powerups/CPowerUpBomb.h"
#include "game/powerups/CPowerUpBombBall.h"
#include "game/powerups/SpecialBalls.h"
#include "game/powerups/CPowerUpSaftyBumper.h"
#include "game/powerups/GunPowerUps.h"
#include "game/powerups/ShipAccessory.h"
#include "tests/support/ObjectRoundTrip.h"
#include "game/powerups/ShipPowerUps.h"
#include "game/powerups/ShotAI.h"
#include "tests/objects/MemoryObjectFile.h"
#include "game/play/Tutorial.h"

namespace
{
// A plug-in with no properties of its own, registered so that its name can be written to a file
// and found again when the power-up holding it is loaded.
class CSavedPlugIn : public CBallPlugIn
{
    DECLARE_CLASS(CSavedPlugIn)
public:
    // Each class in the chain sets up the values of its own properties and takes them down again
    // in its own destructor, so a subclass repeats the pair.
    CSavedPlugIn() { ConstructOwnPropertyValues(); }
    ~CSavedPlugIn() override { DestructOwnPropertyValues(); }
};

// The style sheet that the file written in SetUp names on its first line; the list needs a
// registered class of that name to build the item.
class CSavedSheet : public CBrickStyleSheet
{
    DECLARE_CLASS(CSavedSheet)
public:
    CSavedSheet() { ConstructOwnPropertyValues(); }
    ~CSavedSheet() override { DestructOwnPropertyValues(); }
    // No brick is made from this sheet here: the list only needs an item to name, so null is
    // enough.
    CClassInfo* GetBrickClass() override { return nullptr; }
};
} // namespace
// The name given here is the text that stands for the class in a file, so renaming the class
// changes what is saved.
IMPLEMENT_CLASS(CSavedPlugIn, CBallPlugIn, 1.0f, nullptr);
IMPLEMENT_CLASS(CSavedSheet, CBrickStyleSheet, 1.0f, nullptr);

// Builds one object or more of the power-up classes and sends them through the round trip. A
// property that points into a list is saved in binary form by the item's name, so the lists have
// to be filled before the first save and emptied again afterwards, which SetUp and TearDown do.
class PowerUpDataTest : public PowerUpWorldTest
{
protected:
    // Binary files name the items of the tutorial and style-sheet lists,
    // which must hold them.
    void SetUp() override
    {
        // The base goes first, since the files below are written into its folder.
        PowerUpWorldTest::SetUp();
        folder_.WriteText("Resources/!None.Tutorial.txt", "");
        GetTutorialList().Setup("Tutorial", "Resources", 0);
        // The first line is the class to create, and the empty braces leave its properties at
        // their defaults. The file is written before the list is pointed at the folder.
        folder_.WriteText("Resources/Brick Style Sheets/Bumper.BrickStyleSheet", "CSavedSheet\r\n{\r\n}\r\n");
        GetStyleSheetList().Setup("BrickStyleSheet", "Resources/Brick Style Sheets", 0);
    }
    void TearDown() override
    {
        // These lists are reached through global functions and outlive the test, so items left in
        // them would be met by the next one.
        GetTutorialList().RemoveAll();
        GetStyleSheetList().RemoveAll();
        // Emptied and then set up again while the base fixture still stands, so the base teardown
        // has to stay last.
        GetStyleSheetList().Setup("BrickStyleSheet", "Resources/Brick Style Sheets", 0);
        PowerUpWorldTest::TearDown();
    }
    // Values away from the defaults in every base property.
    void Fill(CPowerUpBase& powerUp)
    {
        // Only properties of the base are set, so whatever a subclass was given before the call is
        // kept and saved along with them.
        powerUp.m_Name.text = "Saved";
        powerUp.m_Description.text = "Kept with it";
        powerUp.m_IsALevelBreaker = true;
        powerUp.m_ForceFeedbackEffectName = "Rumble";
        powerUp.m_PrimarySequence = GetSequenceList().Find("Power Up Icon", 0);
        powerUp.m_ActivationSound = GetSoundList().Find("PowerUp.wav", 0);
        powerUp.m_CallPowerUpInHUD = false;
        powerUp.m_KarmaType = 2;
        // A negative score checks that the sign survives, in text and in binary.
        powerUp.m_CollectionScore = -50;
        powerUp.m_DropSpeed = 80.5f;
        powerUp.m_OccurrenceFrequencyWeighting = 7;
    }
};

TEST_F(PowerUpDataTest, EveryClassRoundTrips)
{
    // The list owns the power-ups. The raw pointers below serve only to set values, before or
    // after the object is handed over.
    std::vector<std::unique_ptr<CPowerUpBase>> all;
    all.emplace_back(new CPowerUpBase);
    all.emplace_back(new CPowerUpExtraBall);
    all.emplace_back(new CPowerUpShrinkPaddle);
    all.emplace_back(new CPowerUpExpandPaddle);
    all.emplace_back(new CPowerUpBallCatcher);
    all.emplace_back(new CPowerUpNormalShip);
    all.emplace_back(new CPowerUpSmallBall);
    all.emplace_back(new CPowerUpNormalBall);
    auto* split = new CPowerUpSplitBall;
    split->m_NewBallCount = 5;
    all.emplace_back(split);
    auto* fast = new CPowerUpFast;
    fast->m_NewSpeed = 1.5f;
    all.emplace_back(fast);
    auto* slow = new CPowerUpSlow;
    slow->m_NewSpeed = 0.5f;
    all.emplace_back(slow);
    auto* plugIn = new CPowerUpAddPlugInToBall;
    // The property holds an object, so its class name and its values are saved inside the
    // power-up.
    plugIn->m_PlugIn = new CSavedPlugIn;
    all.emplace_back(plugIn);
    auto* bombBall = new CPowerUpBombBall;
    bombBall->m_BallPlugIn = new CBallPlugInBombBall;
    bombBall->m_ChargerOverlayForShip = GetSequenceList().Find("Spark", 0);
    bombBall->m_ShipOverlayPosition = {3, -4};
    bombBall->m_ChargingEffectLines = 6;
    bombBall->m_ChargingEffectLength = 64.0f;
    all.emplace_back(bombBall);
    all.emplace_back(new CPowerUpSaftyBumper);
    auto* bomb = new CPowerUpBomb;
    bomb->m_DroppedSound = GetSoundList().Find("Bomb Falling.wav", 0);
    bomb->m_DestroyedByBallParticleGen = GetParticleGeneratorList().Find("Ball Hit Wall", 0);
    bomb->m_DestroyedByBallSound = GetSoundList().Find("Bomb Hit.wav", 0);
    bomb->m_DestroyedByBallScore = -20;
    bomb->m_DestroyedByBallString.text = "Defused";
    bomb->m_ShipExplodeParticleGen = GetParticleGeneratorList().Find("Ship Thruster", 0);
    bomb->m_ShipExplodeSequence = GetSequenceList().Find("Spark", 0);
    all.emplace_back(bomb);
    auto* laserGun = new CPowerUpAddAccessoryToShip;
    auto* gun = new CAccessoryGunLaser;
    auto* shot = new CShotGunLaser;
    shot->m_ShotSequence = GetSequenceList().Find("Spark", 0);
    // Three levels deep: the shot is saved inside the gun and the gun inside the power-up.
    gun->m_ShotType = shot;
    gun->m_LeftGunSequence = GetSequenceList().Find("Power Up Icon", 0);
    gun->m_MinTimeBetweenShots = 0.25f;
    laserGun->m_ShipAccessory = gun;
    all.emplace_back(laserGun);
    auto* splitter = new CPowerUpGunBallSplitter;
    splitter->m_BallSplitterGun = new CAccessoryGunBallSplitter;
    // The gun member has the splitter's own type, so its fields are reached without a cast, unlike
    // the accessory above.
    splitter->m_BallSplitterGun->m_LargeSplitCount = 4;
    splitter->m_BallSplitterGun->m_ShotSpeed = 350.0f;
    all.emplace_back(splitter);
    all.emplace_back(new CPowerUpBigGun);
    for (auto& powerUp : all)
    {
        SCOPED_TRACE(powerUp->GetClassInfo()->GetName());
        // The first pass saves the object with the base properties as constructed.
        ExpectRoundTrips(*powerUp);
        Fill(*powerUp);
        // The second pass comes after Fill, so a base property that is lost only when it differs
        // from its default shows here, in each class.
        ExpectRoundTrips(*powerUp);
    }
}

// The files written for the first power-up base name no property.
TEST_F(PowerUpDataTest, AnEmptyBaseReadsAsTheDefaults)
{
    CPowerUpBase read;
    // Braces alone, without a property line or a class name: the reader already knows the object
    // it fills.
    MemoryObjectFile input(std::string("{\r\n}\r\n"));
    ASSERT_TRUE(read.ReadAscii(&input, false));
    CPowerUpBase defaults;
    EXPECT_TRUE(read.IsEqual(&defaults));
    // The comparison above would still hold if the default itself changed, as both objects would
    // change alike. The fixed 10 catches that.
    EXPECT_EQ(read.m_OccurrenceFrequencyWeighting, 10u);
}
