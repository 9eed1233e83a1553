// The power-up base: falling, collection and its effects, the drop from a
// brick and the contact passes that reach power-ups.
#include "tests/game/powerups/PowerUpWorld.h"
#include "game/powerups/ShipPowerUps.h"
#include "objects/CClassInfo.h"
#include "objects/ClassRegistry.h"
#include "game/play/Tutorial.h"
#include "tests/support/FrameHash.h"
#include "tests/support/TutorialRecorder.h"

namespace
{
// Counts what reaches it.
class CCountingPowerUp : public CPowerUpBase
{
    DECLARE_CLASS(CCountingPowerUp)
public:
    // Pairs with the destructor: the values of the properties this class itself declares are set
    // up here and taken down there.
    CCountingPowerUp() { ConstructOwnPropertyValues(); }
    ~CCountingPowerUp() override { DestructOwnPropertyValues(); }
    // Counts first, then goes on to the base so that the score, sound and board effects still
    // happen.
    void Activate(const PowerUpActivation& activation) override
    {
        ++activations;
        lastCollector = activation.collector;
        CPowerUpBase::Activate(activation);
    }
    // Keeps the order of the contacts, which lets a test tell which ball list was run through
    // first.
    void OnBallContact(CSprite* ball) override { contacts.push_back(ball); }
    int activations = 0;
    CSprite* lastCollector = nullptr;
    std::vector<CSprite*> contacts;
};
} // namespace
IMPLEMENT_CLASS(CCountingPowerUp, CPowerUpBase, 0.0f, nullptr);

class CPowerUpBaseTest : public PowerUpWorldTest
{};

TEST_F(CPowerUpBaseTest, RegisteredUnderTheSpriteBehaviourWithTheKarmaList)
{
    CClassInfo* info = ClassRegistry_Get().FindByName("CPowerUpBase");
    ASSERT_NE(info, nullptr);
    // Unlike its parent behaviour, this base can be made itself, and the tests drop plain
    // instances of it.
    EXPECT_FALSE(info->IsAbstract());
    EXPECT_STREQ(info->GetParent()->GetName(), "CSpriteAI");
    for (const char* name : {"Name", "Description", "Is A Level Breaker", "Force Feedback Effect Name",
                             "Primary Sequence", "Activation Sound", "Call a Power-up in HUD", "Tutorial", "Karma Type",
                             "Collection Score", "Drop Speed", "Occurrence Frequency Weighting"})
        EXPECT_NE(info->FindProperty(name, nullptr), nullptr) << name;
    StaticNamedValueList& karma = PowerUpKarmaTypes();
    // Entries are looked up by position, so adding one in front of another would shift what an
    // index means.
    ASSERT_EQ(karma.GetCount(), 3u);
    EXPECT_STREQ(karma.GetItemName(2), "Bad Effect");
    CPowerUpBase defaults;
    EXPECT_EQ(defaults.m_CollectionScore, 100);
    EXPECT_EQ(defaults.m_DropSpeed, 100.0f);
    EXPECT_EQ(defaults.m_OccurrenceFrequencyWeighting, 10u);
    EXPECT_TRUE(defaults.m_CallPowerUpInHUD);
    EXPECT_STREQ(defaults.m_ForceFeedbackEffectName.CStr(), "PowerUp");
}

TEST_F(CPowerUpBaseTest, FallsAtDropSpeedAndDiesBelowThePlayArea)
{
    AddPowerUp<CPowerUpBase>("Plain");
    // Index 1 is the first added power-up, since entry 0 is the built-in !None. Passing 0 to Drop
    // asks for a random draw instead.
    auto* powerUp = Drop<CPowerUpBase>(1, 100.0f, 200.0f);
    ASSERT_NE(powerUp, nullptr);
    EXPECT_NE(powerUp, GetPowerUpList().GetAt(1)) << "a clone falls";
    CSprite* sprite = powerUp->GetSprite();
    EXPECT_EQ(sprite->m_List, field_->GetList(kListPowerUps));
    // Drop speed is in pixels per second and velocity in pixels per update, at 60 updates a
    // second: 100 becomes about 1.67.
    EXPECT_EQ(sprite->m_Velocity.y, 100.0f / 60.0f);
    EXPECT_EQ(sprite->m_Damping, 1.0f);

    sprite->SetPosition({100.0f, 600.0f});
    // Called on the behaviour alone, so the sprite does not move first and the limit is tested
    // exactly: 600.0 lives, 600.01 dies.
    powerUp->Update(sprite, 0);
    EXPECT_FALSE(sprite->m_Flags & CSprite::SPRITE_DEAD) << "y 600.0 stays";
    sprite->SetPosition({100.0f, 600.01f});
    powerUp->Update(sprite, 0);
    EXPECT_TRUE(sprite->m_Flags & CSprite::SPRITE_DEAD);

    // Changes the list's own entry, which the next clone is made from; the one already dropped is
    // not used again.
    GetPowerUpList().GetAt(1)->m_DropSpeed = 0.0f;
    auto* hanging = Drop<CPowerUpBase>(1, 100.0f, 200.0f);
    for (int i = 0; i < 10; ++i)
        field_->GetList(kListPowerUps)->UpdateAll();
    EXPECT_EQ(hanging->GetSprite()->m_Position.y, 200.0f) << "hangs until collected";
}

TEST_F(CPowerUpBaseTest, CollectionShowsNameScoresAndPlaysTheSound)
{
    struct Case
    {
        bool hud;
        std::vector<std::string> lines;
    } cases[] = {
        {true, {"Multi", "0:Power Up", "0:100 Points"}},
        {false, {"Multi", "0:100 Points"}},
    };
    for (const Case& c : cases)
    {
        CPowerUpBase* item = AddPowerUp<CPowerUpBase>("Multi");
        item->m_CallPowerUpInHUD = c.hud;
        // Sounds and score add up over both cases, so each case compares with the values just
        // before it.
        const uint32_t plays = Plays("PowerUp.wav");
        const int32_t score = Score();
        item->Activate({nullptr, false});
        // The whole board is compared, so the second case also shows that a new collection
        // replaces the lines of the last one.
        EXPECT_EQ(BoardLines(), c.lines) << c.hud;
        EXPECT_EQ(board_->GetDisplayTime(), 4.0f);
        EXPECT_EQ(Score(), score + 100);
        EXPECT_EQ(Plays("PowerUp.wav"), plays + 1);
    }
}

TEST_F(CPowerUpBaseTest, SoundModesAndNegativeScores)
{
    CPowerUpBase* item = AddPowerUp<CPowerUpBase>("Sounded");
    // One call for each sound mode: the power-up's own sound, the common score sound, and silence.
    item->Collect({nullptr, false}, CPowerUpBase::kActivationSound);
    item->Collect({nullptr, false}, CPowerUpBase::kScoreSound);
    item->Collect({nullptr, false}, CPowerUpBase::kNoSound);
    EXPECT_EQ(Plays("PowerUp.wav"), 1u);
    EXPECT_EQ(Plays("Score.wav"), 1u);

    // A negative score is taken off the total, and the board shows it with its minus sign.
    item->m_CollectionScore = -50;
    const int32_t score = Score();
    item->Collect({nullptr, false}, CPowerUpBase::kNoSound);
    EXPECT_EQ(Score(), score - 50);
    EXPECT_EQ(BoardLines().back(), "0:-50 Points");
}

TEST_F(CPowerUpBaseTest, QuietActivationGivesOnlyTheEffect)
{
    CPlayerShipAI* ship = AddShip(nullptr);
    auto* item = AddPowerUp<CPowerUpExpandPaddle>("Expand");
    // The second value asks for quiet: the shield still grows from 2 to 3, but there is no text,
    // score or sound.
    item->Activate({ShipSprite(), true});
    EXPECT_EQ(ship->m_ShieldSize, 3u);
    EXPECT_TRUE(BoardLines().empty());
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(Plays("PowerUp.wav"), 0u);

    item->Activate({nullptr, false}); // a list item without a ship: effects, no crash
    // A ship is in play, yet the size stays at 3: the effect goes to the collector passed in, and
    // here there is none.
    EXPECT_EQ(ship->m_ShieldSize, 3u);
    EXPECT_EQ(Score(), 100);
}

TEST_F(CPowerUpBaseTest, CollectionShowsTheTutorialOnlyInRecordedRounds)
{
    AddShip(nullptr);
    CPowerUpBase* item = AddPowerUp<CCountingPowerUp>("Counted");
    // Set on the list entry before the drop, because the falling clone takes its values from
    // there.
    item->m_Tutorial = 3;
    auto* falling = Drop<CCountingPowerUp>(1, 100.0f, 200.0f);
    // Being collected activates the power-up once with the ship as collector, marks its sprite
    // dead and asks for tutorial page 3 without forcing it.
    falling->OnCollected(ShipSprite());
    EXPECT_EQ(falling->activations, 1);
    EXPECT_EQ(falling->lastCollector, ShipSprite());
    EXPECT_TRUE(falling->GetSprite()->m_Flags & CSprite::SPRITE_DEAD);
    ASSERT_EQ(GetTutorialRequests().size(), 1u);
    EXPECT_EQ(GetTutorialRequests()[0].page, 3u);
    EXPECT_FALSE(GetTutorialRequests()[0].force);

    field_->m_RoundListIndex = 0; // an editor test or a backdrop
    Drop<CCountingPowerUp>(1, 100.0f, 200.0f)->OnCollected(ShipSprite());
    // Still the one request from before: the second collection added none.
    EXPECT_EQ(GetTutorialRequests().size(), 1u);
    field_->m_RoundListIndex = UINT32_MAX;
}

TEST_F(CPowerUpBaseTest, ContactPassesReachTheShipAndBothBallLists)
{
    // The contact passes go through hooks that can be replaced, so this makes sure that the
    // standard one is in place before relying on it.
    ASSERT_EQ(PlayfieldContact_GetHooks().powerUpShip, PlayfieldContactHooks{}.powerUpShip);
    AddShip(nullptr);
    AddPowerUp<CCountingPowerUp>("Counted");
    auto* atShip = Drop<CCountingPowerUp>(1, 320.0f, 560.0f);
    // Lies away from the ship, at the same spot as both balls, so the ball passes alone can reach
    // it.
    auto* atBalls = Drop<CCountingPowerUp>(1, 100.0f, 100.0f);
    CBallAI* ball = AddBall(100.0f, 100.0f, {0.0f, 0.0f});
    CBallAI* extra = AddBall(100.0f, 100.0f, {0.0f, 0.0f}, true);
    field_->RunCollisionPasses();
    EXPECT_EQ(atShip->activations, 1);
    EXPECT_EQ(atBalls->activations, 0);
    // The main ball list is passed before the extra one. Touching a ball is reported but does not
    // collect the power-up.
    EXPECT_EQ(atBalls->contacts, (std::vector<CSprite*>{ball->GetSprite(), extra->GetSprite()}));
}

TEST_F(CPowerUpBaseTest, DropRefusesExtraBallsAfterTwentyDrawsTakesTheLast)
{
    AddPowerUp<CPowerUpExtraBall>("Extra Ball");
    round_->m_AdditionalExtraLifeChance = 5;
    // Weights must be worked out again after power-ups are added, or a random drop would not see
    // them.
    Weigh();
    field_->m_SpareBalls = 3;
    ASSERT_EQ(field_->GetCurrentRound(), round_);
    const uint32_t draws = GameRandom.GetDrawCount();
    auto* dropped = Drop<CPowerUpExtraBall>(0, 100.0f, 100.0f);
    // The only candidate is refused on each try. The limit of 20 keeps the search from running for
    // ever, and the last pick is then used.
    EXPECT_EQ(GameRandom.GetDrawCount(), draws + 20);
    EXPECT_NE(dropped, nullptr) << "the last candidate, taken anyway";

    // No spare balls any more, but the extra ball dropped above is still in the list, so a second
    // is refused just the same.
    field_->m_SpareBalls = 0;
    const uint32_t again = GameRandom.GetDrawCount();
    Drop<CPowerUpExtraBall>(0, 100.0f, 100.0f);
    EXPECT_EQ(GameRandom.GetDrawCount(), again + 20) << "one is falling";
    field_->ClearAllLists();
    const uint32_t free = GameRandom.GetDrawCount();
    Drop<CPowerUpExtraBall>(0, 100.0f, 100.0f);
    // With nothing falling and no spares, the first draw is accepted.
    EXPECT_EQ(GameRandom.GetDrawCount(), free + 1);
}

TEST_F(CPowerUpBaseTest, DropSkipsExcludedAndLevelBreakingCandidates)
{
    AddPowerUp<CPowerUpBase>("Breaker")->m_IsALevelBreaker = true;
    AddPowerUp<CPowerUpBase>("Barred");
    AddPowerUp<CPowerUpBase>("Allowed");
    Weigh();
    CLayeredSprite brick;
    brick.SetPosition({50.0f, 60.0f});
    // Barred entries are named by list index: Breaker is 1, Barred 2 and Allowed 3.
    const uint32_t barred[] = {2};
    // The pick is random, so one right answer could be luck; ten in a row make a missing filter
    // very likely to show.
    for (int i = 0; i < 10; ++i)
    {
        CSprite* sprite = field_->DropPowerUp(&brick, 0, true, barred);
        ASSERT_NE(sprite, nullptr);
        EXPECT_STREQ(static_cast<CPowerUpBase*>(sprite->m_AI)->m_Name.text.CStr(), "Allowed");
        EXPECT_EQ(sprite->m_Position.x, 50.0f);
        // The whole-pixel position is set along with the exact one, without waiting for an update.
        EXPECT_EQ(sprite->m_IntPosition.y, 60);
    }
}

TEST_F(CPowerUpBaseTest, NothingDropsWhenEveryWeightIsZero)
{
    AddPowerUp<CPowerUpExtraBall>("Extra Ball", 0);
    Weigh();
    const uint32_t draws = GameRandom.GetDrawCount();
    EXPECT_EQ(Drop<CPowerUpBase>(0, 100.0f, 100.0f), nullptr);
    // Not drawing matters as much as not dropping: an extra draw would shift the later numbers of
    // the shared random sequence.
    EXPECT_EQ(GameRandom.GetDrawCount(), draws) << "no draw";
    EXPECT_EQ(field_->GetList(kListPowerUps)->Count(), 0u);
    EXPECT_EQ(Drop<CPowerUpBase>(5, 100.0f, 100.0f), nullptr) << "past the end reads as !None";

    EXPECT_FALSE(field_->IsPowerUpOfClassFalling(CPowerUpBase::SGetClassInfo()));
    // Asked for by index, an entry drops even with weight 0; weights count only in the random
    // choice.
    ASSERT_NE(Drop<CPowerUpExtraBall>(1, 100.0f, 100.0f), nullptr);
    // The class check includes derived classes: an extra ball is also a CPowerUpBase, but not a
    // paddle expander.
    EXPECT_TRUE(field_->IsPowerUpOfClassFalling(CPowerUpBase::SGetClassInfo()));
    EXPECT_TRUE(field_->IsPowerUpOfClassFalling(CPowerUpExtraBall::SGetClassInfo()));
    EXPECT_FALSE(field_->IsPowerUpOfClassFalling(CPowerUpExpandPaddle::SGetClassInfo()));
}

TEST_F(CPowerUpBaseTest, DrawShowsTheIconAndNothingWithoutSequences)
{
    CPowerUpBase* item = AddPowerUp<CPowerUpBase>("Icon");
    CFrame target;
    target.Create(64, 64, 16);
    target.Clear();
    // The hash of the cleared frame is the measure for both checks: a drawn icon must change it,
    // and a missing one must not.
    const uint64_t empty = FrameHash(target);
    item->Draw(PowerUpDrawRecord{32, 32, &target});
    DumpSceneIfAsked(target, "powerup-icon");
    EXPECT_NE(FrameHash(target), empty);
    // Pins the exact pixels. Centred on (32, 32), a 20 x 10 box starts at (22, 27), so a changed
    // position, size or colour alters the hash.
    EXPECT_EQ(FrameHash(target), 0x39d241a0b7c5cc33ull) << "a 20 x 10 box centred on (32, 32)";
    target.Clear();
    // Takes the icon's sequence away while the power-up itself stays, so drawing must cope with
    // finding none.
    GetSequenceList().RemoveAll();
    item->Draw(PowerUpDrawRecord{32, 32, &target});
    EXPECT_EQ(FrameHash(target), empty);
}
