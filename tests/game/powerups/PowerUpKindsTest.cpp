// The kinds: each collects first, then acts on the ship, the balls of list
// 0, the spare balls or the bricks.
#include "tests/game/play/CountingAccessory.h"
#include "tests/game/powerups/PowerUpWorld.h"
#include "game/bricks/CBrickStyleSheet.h"
#include "game/play/CUILayout.h"
#include "game/play/BallPlugIn.h"
#include "game/play/TestSeams.h"
#include "game/powerups/BallPowerUps.h"
#include "game/powerups/CPowerUpBombBall.h"
#include "game/powerups/CPowerUpBomb.h"
#include "game/powerups/CPowerUpSaftyBumper.h"
#include "game/powerups/ShipAccessory.h"
#include "game/powerups/ShipPowerUps.h"
#include "objects/CMessage.h"
#include "sound/CSound.h"

namespace
{
// Records what it hears and its deletion, in one log shared by all.
std::vector<std::string> g_log;

// Two classes, since a ball keeps one plug-in of a class.
#define LOGGING_PLUG_IN(CName)                                                                                         \
    class CName : public CBallPlugIn                                                                                   \
    {                                                                                                                  \
        DECLARE_CLASS(CName)                                                                                           \
    public:                                                                                                            \
        CName() { ConstructOwnPropertyValues(); }                                                                      \
        ~CName() override                                                                                              \
        {                                                                                                              \
            g_log.push_back(name + ":deleted");                                                                        \
            DestructOwnPropertyValues();                                                                               \
        }                                                                                                              \
        void OnBallEvent(CMessage& message) override                                                                   \
        {                                                                                                              \
            g_log.push_back(name + ":" + GetMessageTypeName(message.GetTypeId()));                                     \
        }                                                                                                              \
        std::string name;                                                                                              \
    };
// An entry is the plug-in's name, a colon and what happened, such as a0:BallOutOfPlay or
// a0:deleted. The destructor writes its entry before the property values are taken down.
LOGGING_PLUG_IN(CLoggingPlugIn)
LOGGING_PLUG_IN(COtherLoggingPlugIn)

// A thin brick that fits below the ship.
class CBumperBrick : public CPlayTestBrick
{
    DECLARE_CLASS(CBumperBrick)
public:
    CBumperBrick()
    {
        ConstructOwnPropertyValues();
        // The box lies around the brick's position, 18 to each side and 4 up and down, so the
        // brick is 36 wide and 8 high.
        MakeBox(m_Box, -18.0f, -4.0f, 18.0f, 4.0f);
    }
    ~CBumperBrick() override { DestructOwnPropertyValues(); }
    // Defined further down, because its result needs the sheet class, which is declared after this
    // one.
    CClassInfo* GetStyleSheetClass() override;
};

// Sheet and brick name each other's class: the sheet tells which brick to create, the brick which
// sheet it takes its look from.
class CBumperSheet : public CBrickStyleSheet
{
    DECLARE_CLASS(CBumperSheet)
public:
    CBumperSheet() { ConstructOwnPropertyValues(); }
    ~CBumperSheet() override { DestructOwnPropertyValues(); }
    CClassInfo* GetBrickClass() override { return CBumperBrick::SGetClassInfo(); }
};

} // namespace
// The class names become known to the registry here. The bumper test depends on it, since its file
// asks for CBumperSheet by name.
IMPLEMENT_CLASS(CLoggingPlugIn, CBallPlugIn, 1.0f, nullptr);
IMPLEMENT_CLASS(COtherLoggingPlugIn, CBallPlugIn, 1.0f, nullptr);
IMPLEMENT_CLASS(CBumperBrick, CPlayTestBrick, 1.0f, nullptr);
IMPLEMENT_CLASS(CBumperSheet, CBrickStyleSheet, 1.0f, nullptr);

CClassInfo* CBumperBrick::GetStyleSheetClass()
{
    return CBumperSheet::SGetClassInfo();
}

// Activates one kind of power-up at a time with a collector, or null, and a flag for a quiet
// activation, then reads the effect from the ship, the balls, the score and the sounds played.
// Quiet leaves out the collection, meaning the name on the board and the points, but not the
// action itself. Many checks use a running score of 100 for each collection that was not quiet, so
// another activation in a test shifts the totals after it.
class PowerUpKindsTest : public PowerUpWorldTest
{
protected:
    void SetUp() override
    {
        PowerUpWorldTest::SetUp();
        // The log is shared by the whole program, so entries of an earlier test must not count in
        // this one.
        g_log.clear();
    }
    void TearDown() override
    {
        // The base teardown can delete balls with logging plug-ins, which write to the log as they
        // go. Clearing before it would leave those entries behind.
        PowerUpWorldTest::TearDown();
        g_log.clear();
    }
    uint32_t Balls() const { return field_->GetList(kListBalls)->Count(); }
    // The collection effects happened: the name shown and 100 points.
    void ExpectCollected(const char* name, int32_t score)
    {
        ASSERT_FALSE(BoardLines().empty());
        EXPECT_EQ(BoardLines()[0], name);
        EXPECT_EQ(Score(), score);
    }
};

TEST_F(PowerUpKindsTest, ShieldSizesStopAtTheirEndsButStillScore)
{
    CPlayerShipAI* ship = AddShip(nullptr);
    // 4 is the largest size and 0 the smallest. At either end the size stays put, while the name
    // and the 100 points still come.
    ship->m_ShieldSize = 4;
    AddPowerUp<CPowerUpExpandPaddle>("Expand")->Activate({ShipSprite(), false});
    EXPECT_EQ(ship->m_ShieldSize, 4u);
    ExpectCollected("Expand", 100);
    ship->m_ShieldSize = 0;
    AddPowerUp<CPowerUpShrinkPaddle>("Shrink")->Activate({ShipSprite(), false});
    EXPECT_EQ(ship->m_ShieldSize, 0u);
    ExpectCollected("Shrink", 200);
    ship->m_ShieldSize = 2;
    // Quiet this time: the size goes from 2 to 1 all the same.
    AddPowerUp<CPowerUpShrinkPaddle>("Shrink")->Activate({ShipSprite(), true});
    EXPECT_EQ(ship->m_ShieldSize, 1u);
}

TEST_F(PowerUpKindsTest, ExtraBallAndCatcher)
{
    CPlayerShipAI* ship = AddShip(nullptr);
    // Read before the activation, so the test depends on the gain of one and not on how many balls
    // a field starts with.
    const uint32_t spare = field_->GetSpareBalls();
    AddPowerUp<CPowerUpExtraBall>("Extra Ball")->Activate({ShipSprite(), false});
    EXPECT_EQ(field_->GetSpareBalls(), spare + 1);
    AddPowerUp<CPowerUpBallCatcher>("Catcher")->Activate({ShipSprite(), false});
    EXPECT_TRUE(ship->m_BallCatcher);
    ExpectCollected("Catcher", 200);
}

TEST_F(PowerUpKindsTest, RoundCompleteKeepsTheBallsButNotTheCollection)
{
    CBallAI* ball = AddBall(100.0f, 300.0f, {0.0f, -5.0f});
    field_->m_RoundComplete = true;
    AddPowerUp<CPowerUpSmallBall>("Small")->Activate({nullptr, false});
    // With the round complete the ball stays as it is, yet the collection below still counts.
    EXPECT_FALSE(ball->m_IsSmall);
    ExpectCollected("Small", 100);
    AddPowerUp<CPowerUpSplitBall>("Split")->Activate({nullptr, false});
    EXPECT_EQ(Balls(), 1u);
    // The sound needs a ball in play but not an actual split: it is heard here although the count
    // stays at 1.
    EXPECT_EQ(Plays("Multiply 8.wav"), 1u);
    ExpectCollected("Split", 200);

    field_->m_RoundComplete = false;
    // The same kind with the flag cleared does shrink the ball, so it was the flag that held it
    // back above.
    AddPowerUp<CPowerUpSmallBall>("Small")->Activate({nullptr, true});
    EXPECT_TRUE(ball->m_IsSmall);
}

TEST_F(PowerUpKindsTest, SplitBallNeedsABallAndSoundsEvenWhenQuiet)
{
    auto* split = AddPowerUp<CPowerUpSplitBall>("Split");
    split->Activate({nullptr, false});
    // Without a ball to split, the collection is heard as the plain score sound, and neither the
    // power-up sound nor the split's own is played.
    EXPECT_EQ(Plays("Score.wav"), 1u);
    EXPECT_EQ(Plays("PowerUp.wav"), 0u);
    EXPECT_EQ(Plays("Multiply 8.wav"), 0u);
    ExpectCollected("Split", 100);

    AddBall(100.0f, 300.0f, {0.0f, -5.0f});
    split->Activate({nullptr, true});
    // The split's sound belongs to the action and not to the collection, so quiet does not silence
    // it.
    EXPECT_EQ(Plays("Multiply 8.wav"), 1u);
    EXPECT_EQ(Plays("PowerUp.wav"), 0u);
    EXPECT_EQ(Score(), 100);
    // One ball becomes three with the new ball count left at its default.
    EXPECT_EQ(Balls(), 3u);
}

TEST_F(PowerUpKindsTest, NormalBallTellsThePlugInsBeforeRemovingThem)
{
    CBallAI* balls[2] = {AddBall(100.0f, 300.0f, {0.0f, -5.0f}), AddBall(200.0f, 300.0f, {0.0f, -5.0f})};
    for (int b = 0; b < 2; ++b)
    {
        balls[b]->MakeSmall();
        for (int p = 0; p < 2; ++p)
        {
            // The letter is the ball and the digit the plug-in: b = 1 and p = 0 give b0.
            const std::string name = std::string(1, char('a' + b)) + std::to_string(p);
            if (p == 0)
            {
                auto* plugIn = new CLoggingPlugIn;
                plugIn->name = name;
                balls[b]->AddPlugIn(plugIn);
            }
            else
            {
                auto* plugIn = new COtherLoggingPlugIn;
                plugIn->name = name;
                balls[b]->AddPlugIn(plugIn);
            }
        }
    }
    // Adding the plug-ins and shrinking the balls may already have left entries, and the
    // comparison below is with the whole log.
    g_log.clear();
    AddPowerUp<CPowerUpNormalBall>("Normal Ball")->Activate({nullptr, false});
    // Within a ball both plug-ins hear the message first, in the order they were added, and are
    // then deleted from the last to the first. The first ball is finished before the second
    // begins, so b0 hears nothing until a0 is gone.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a0:BallOutOfPlay", "a1:BallOutOfPlay", "a1:deleted", "a0:deleted",
                                               "b0:BallOutOfPlay", "b1:BallOutOfPlay", "b1:deleted", "b0:deleted"}));
    for (CBallAI* ball : balls)
    {
        EXPECT_FALSE(ball->m_IsSmall);
        EXPECT_TRUE(ball->GetPlugIns().empty());
    }
}

TEST_F(PowerUpKindsTest, NormalShipLaunchesResetsAndKeepsTheCharger)
{
    CPlayerShipAI* ship = AddShip(nullptr);
    // The ball starts without speed, so an upward velocity afterwards can only come from the
    // launch.
    CBallAI* ball = AddBall(320.0f, 540.0f, {0.0f, 0.0f});
    ship->HoldBall(ShipSprite(), ball->GetSprite(), true);
    ship->m_BallCatcher = true;
    ship->m_ShieldSize = 4;
    ship->SetAccessory(new CountingAccessory);
    // Only the number matters here: no item stands at index 7, and the reset is expected to leave
    // the value alone without looking it up.
    ship->SetChargerPowerUp(7);
    AddPowerUp<CPowerUpNormalShip>("Normal Ship")->Activate({ShipSprite(), false});
    EXPECT_EQ(ship->GetHeldBall(), nullptr);
    EXPECT_LT(ball->GetSprite()->m_Velocity.y, 0.0f) << "launched";
    EXPECT_FALSE(ship->m_BallCatcher);
    // The normal size is 2, in the middle of the range from 0 to 4.
    EXPECT_EQ(ship->m_ShieldSize, 2u);
    EXPECT_EQ(ship->GetAccessory(), nullptr);
    EXPECT_EQ(ship->m_ChargerPowerUp, 7u);
    ExpectCollected("Normal Ship", 100);
}

TEST_F(PowerUpKindsTest, FastAndSlowMultiplyTheSpeedBelow25AndFlashTheReadOut)
{
    struct Case
    {
        float speed;
        float expected;
    } cases[] = {{5.0f, 6.75f}, {25.0f, 25.0f}};
    // 5 times the default factor of 1.35 is 6.75. At 25 the speed is no longer raised, but the
    // read-out flashes all the same.
    for (const Case& c : cases)
    {
        CBallAI* ball = AddBall(100.0f, 300.0f, {0.0f, -c.speed});
        ball->m_Speed = c.speed;
        // Flashing left over from the case before would make the check below pass by itself.
        ResetScoreBoardFlashes();
        AddPowerUp<CPowerUpFast>("Fast")->Activate({nullptr, false});
        EXPECT_FLOAT_EQ(ball->m_Speed, c.expected);
        // The ball flies straight up, so its y velocity is minus its speed. The check shows that
        // the sprite's velocity is rescaled along with the stored speed.
        EXPECT_FLOAT_EQ(-ball->GetSprite()->m_Velocity.y, c.expected);
        EXPECT_TRUE(GetScoreBoardFlash(ScoreBoardValue::Speed).IsFlashing());
        // Removes this case's ball, so the next activation acts on the new one alone.
        field_->ClearAllLists();
    }
    CBallAI* ball = AddBall(100.0f, 300.0f, {0.0f, -10.0f});
    ball->m_Speed = 10.0f;
    AddPowerUp<CPowerUpSlow>("Slow")->Activate({nullptr, true});
    // 10 times the default factor of 0.74, applied although the activation is quiet.
    EXPECT_FLOAT_EQ(ball->m_Speed, 7.4f);
}

TEST_F(PowerUpKindsTest, PlugInsGoToEveryBallOfListZeroOnly)
{
    CBallAI* ball = AddBall(100.0f, 300.0f, {0.0f, -5.0f});
    // The last argument makes this an extra ball, which is not in list 0 and so must stay without
    // a plug-in.
    CBallAI* extra = AddBall(200.0f, 300.0f, {0.0f, -5.0f}, true);
    auto* item = AddPowerUp<CPowerUpAddPlugInToBall>("Logged");
    item->Activate({nullptr, false}); // nothing set: a plain collection
    EXPECT_TRUE(ball->GetPlugIns().empty());
    item->m_PlugIn = new CLoggingPlugIn;
    item->Activate({nullptr, false});
    ASSERT_EQ(ball->GetPlugIns().size(), 1u);
    // The ball gets a clone, so the item keeps its plug-in for other balls and later activations.
    EXPECT_NE(ball->GetPlugIns()[0], item->m_PlugIn);
    EXPECT_TRUE(extra->GetPlugIns().empty());
}

TEST_F(PowerUpKindsTest, SafetyBumperRisesBelowTheShip)
{
    // The first line picks the class, whose GetBrickClass in turn decides that a CBumperBrick is
    // spawned. The file has to be there before the list is set up.
    folder_.WriteText("Resources/Brick Style Sheets/Bumper.BrickStyleSheet",
                      "CBumperSheet\r\n{\r\n\tName=Bumper\r\n}\r\n");
    GetStyleSheetList().Setup("BrickStyleSheet", "Resources/Brick Style Sheets", 0);
    auto* item = AddPowerUp<CPowerUpSaftyBumper>("Safety Bumper");
    // The item holds an index into the style-sheet list, so the list must be filled before this
    // lookup.
    item->m_BrickToSpawn = GetStyleSheetList().Find("Bumper", 0);
    // No collector is needed: the brick's place does not come from the sprite that collected the
    // item.
    item->Activate({nullptr, false});
    CSprite* brick = field_->GetList(kListBricks)->GetHead();
    ASSERT_NE(brick, nullptr);
    EXPECT_NE(dynamic_cast<CBumperBrick*>(brick->m_AI), nullptr);
    EXPECT_EQ(brick->m_Position.x, 318.0f);
    // With 4 above and below, the brick spans y from 591 to 599, clear of the ship's position at
    // 560.
    EXPECT_EQ(brick->m_Position.y, 595.0f);
    EXPECT_FALSE(brick->m_Flags & CSprite::SPRITE_DEAD);
    ExpectCollected("Safety Bumper", 100);
    // The brick goes before the sheet it was made from, and the list is set up again for the tests
    // that follow.
    field_->ClearAllLists();
    GetStyleSheetList().RemoveAll();
    GetStyleSheetList().Setup("BrickStyleSheet", "Resources/Brick Style Sheets", 0);
}

TEST_F(PowerUpKindsTest, BombResistsBallsForTwelveUpdatesThenBreaksForPoints)
{
    auto* item = AddPowerUp<CPowerUpBomb>("Bomb");
    // Both the plain and the localized text are set, so the board shows the same words whichever
    // one it reads.
    item->m_DestroyedByBallString.text = item->m_DestroyedByBallString.localized = "Bomb Destroyed";
    item->m_DestroyedByBallSound = GetSoundList().Find("Bomb Hit.wav", 0);
    item->m_DestroyedByBallParticleGen = GetParticleGeneratorList().Find("Ball Hit Wall", 0);
    item->m_DroppedSound = GetSoundList().Find("Bomb Falling.wav", 0);
    // The falling bomb is a clone of the item, so the values above must be set before this line to
    // reach it.
    auto* bomb = Drop<CPowerUpBomb>(1, 100.0f, 100.0f);
    ASSERT_NE(bomb, nullptr);
    EXPECT_NE(bomb->GetDroppedSoundCopy(), nullptr);
    CBallAI* ball = AddBall(100.0f, 100.0f, {0.0f, 0.0f});
    for (int i = 0; i < 12; ++i)
        bomb->Update(bomb->GetSprite(), 0);
    // After twelve updates the ball still does nothing. The thirteenth, below, is the first after
    // which a contact counts.
    bomb->OnBallContact(ball->GetSprite());
    EXPECT_FALSE(bomb->GetSprite()->m_Flags & CSprite::SPRITE_DEAD) << "in its 12th update";
    bomb->Update(bomb->GetSprite(), 0);
    // Counted just before the contact, so that only effects added by the break make the number
    // grow.
    const uint32_t effects = field_->GetList(kListFrontLayer)->Count();
    bomb->OnBallContact(ball->GetSprite());
    EXPECT_TRUE(bomb->GetSprite()->m_Flags & CSprite::SPRITE_DEAD);
    EXPECT_EQ(Score(), 1000);
    EXPECT_EQ(Plays("Bomb Hit.wav"), 1u);
    EXPECT_GT(field_->GetList(kListFrontLayer)->Count(), effects);
    EXPECT_EQ(BoardLines()[0], "Bomb Destroyed");
    // The sprite is marked dead but not yet deleted, so the bomb can still be touched; the second
    // contact must not score again.
    bomb->OnBallContact(ball->GetSprite());
    EXPECT_EQ(Score(), 1000) << "once";

    // Deleted while falling: the whistle stops and its copy is released.
    Drop<CPowerUpBomb>(1, 100.0f, 100.0f);
    // This deletes the first bomb as well as the second, so the zero below covers the sound copies
    // of both.
    field_->ClearAllLists();
    const uint32_t index = GetSoundList().Find("Bomb Falling.wav", 0);
    EXPECT_EQ(GetSoundList().GetUsageStamp(index)->spare, 0u);
}

TEST_F(PowerUpKindsTest, BombAtTheShipCollectsAndExplodesIt)
{
    CPlayerShipAI* ship = AddShip(nullptr);
    CBallAI* ball = AddBall(320.0f, 540.0f, {0.0f, 0.0f});
    ship->HoldBall(ShipSprite(), ball->GetSprite(), true);
    // Set on the list's item before the drop, so the falling clone carries the explosion sequence.
    AddPowerUp<CPowerUpBomb>("Bomb")->m_ShipExplodeSequence = GetSequenceList().Find("Spark", 0);
    auto* bomb = Drop<CPowerUpBomb>(1, 320.0f, 560.0f);
    // The bomb lies on the ship's position, so the pass collects it like any other power-up: name,
    // points and sound come along with the explosion.
    field_->RunCollisionPasses();
    EXPECT_TRUE(bomb->GetSprite()->m_Flags & CSprite::SPRITE_DEAD);
    ExpectCollected("Bomb", 100);
    EXPECT_EQ(Plays("PowerUp.wav"), 1u);
    // The ship is switched off rather than removed from its list, which is why its sprite can
    // still be read.
    EXPECT_FALSE(ShipSprite()->m_Flags & CSprite::SPRITE_ACTIVE);
    EXPECT_EQ(ship->GetHeldBall(), nullptr);
    // The held ball began at rest and now moves up, so the explosion launches it instead of taking
    // it along.
    EXPECT_LT(ball->GetSprite()->m_Velocity.y, 0.0f);
    EXPECT_GT(field_->GetList(kListFrontLayer)->Count(), 0u);
}

TEST_F(PowerUpKindsTest, BombBallArmsTheBallsAndNamesTheChargerOnlyOfItsKind)
{
    CPlayerShipAI* ship = AddShip(nullptr);
    CBallAI* ball = AddBall(100.0f, 300.0f, {0.0f, -5.0f});
    auto* bombs = AddPowerUp<CPowerUpBombBall>("Bombs");
    bombs->m_BallPlugIn = new CLoggingPlugIn;
    bombs->Activate({ShipSprite(), false});
    // The ball is armed whether or not a charger is found; the two effects do not depend on each
    // other.
    EXPECT_EQ(ball->GetPlugIns().size(), 1u);
    // UINT32_MAX stands for no charger. The collected item is of the right kind, but its name is
    // Bombs and the search is for Bomb Ball.
    EXPECT_EQ(ship->m_ChargerPowerUp, UINT32_MAX) << "no \"Bomb Ball\" item";
    ExpectCollected("Bombs", 100);

    AddPowerUp<CPowerUpBase>("Bomb Ball"); // another kind under the name
    bombs->Activate({ShipSprite(), false});
    // The name now matches, but the item is a plain power-up, so the kind is checked as well and
    // no charger is set.
    EXPECT_EQ(ship->m_ChargerPowerUp, UINT32_MAX);

    // The list starts over, so that the plain item no longer holds the name. The earlier pointer
    // bombs belongs to the emptied list and is not used again.
    GetPowerUpList().RemoveAll();
    // Takes index 0, so the charger's item added next gets index 1, the number expected at the
    // end.
    GetPowerUpList().AppendItem("!None", new CPowerUpBase);
    auto* named = AddPowerUp<CPowerUpBombBall>("Bomb Ball");
    named->m_BallPlugIn = new CLoggingPlugIn;
    // Naming the charger is part of the action, so it happens in a quiet activation too.
    named->Activate({ShipSprite(), true});
    EXPECT_EQ(ship->m_ChargerPowerUp, 1u);
}
