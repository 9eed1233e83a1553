// The power-up brick, the shredder, the speed changer and the splitter.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/game/bricks/BrickTypeFixture.h"
#include "foundation/R250Random.h"
#include "game/bricks/BrickOverlay.h"
#include "game/bricks/CBrickNormal.h"
#include "game/bricks/CBrickPowerup.h"
#include "game/bricks/CBrickShredder.h"
#include "game/bricks/CBrickSpeedChange.h"
#include "game/bricks/CBrickSplitN.h"
#include "game/bricks/CFloatingBrick.h"
#include "game/play/CBallAI.h"
#include "game/play/CSpriteList.h"
#include "game/powerups/ShotAI.h"
#include "game/rounds/CBrickLayout.h"
#include "game/rounds/CRoundSet.h"
#include "objects/CArrayProperty.h"
#include "objects/CObjectArrayProperty.h"
#include "tests/objects/MemoryObjectFile.h"
#include "tests/support/ObjectRoundTrip.h"

namespace
{
// A normal brick that keeps who destroyed it.
class ShreddedProbe : public CBrickNormal
{
public:
    // The hitter is noted first and the call is then passed on, so the probe is destroyed just as
    // a normal brick is.
    uint32_t OnDestroyed(const BrickDestroyInfo& info) override
    {
        m_Hitter = info.hitter;
        return CBrickNormal::OnDestroyed(info);
    }
    // A borrowed pointer that stays null until OnDestroyed runs, so a test can tell a missing call
    // from a wrong hitter.
    CSpriteAI* m_Hitter = nullptr;
};

// The power-up items of the fixture, in list order after "!None".
constexpr uint32_t kItemAlpha = 1; // a level breaker
// These are indexes into the power-up list. Index 0 is the "!None" entry, which the bricks treat
// as no item at all.
constexpr uint32_t kItemBeta = 2;
constexpr uint32_t kItemGamma = 3;
} // namespace

// The constructor writes the resource files first and then loads the lists in order of dependency:
// sounds, particle generators, sequences, power-ups and last the style sheets. A sheet names its
// sounds and sequences in text but holds them as list indexes, so those lists must be filled
// before the sheets are read.
class SpecialBricksTest : public BrickTypeTest
{
protected:
    SpecialBricksTest()
    {
        for (const char* name : {"Shred.wav", "Boost.wav", "Split.wav"})
            m_Dir.WriteText(std::string("Sounds/") + name, "");
        GetSoundList().Reload("Sounds", "Sounds", ".wav", ".ogg");
        for (const char* name : {"Ball", "Small Ball"})
            WriteSequence(name);
        for (const char* name : {"Ball Hit Brick", "Ball Hit Brick Small"})
            m_Dir.WriteText(std::string("Resources/") + name + ".PGen", "CParticleGeneratorInfo\r\n{\r\n}\r\n");
        GetParticleGeneratorList().RemoveAll();
        GetParticleGeneratorList().Setup("Particle Generators", "Resources", 0);
        WriteSequence("Split4", 4);
        for (const char* name : {"Alpha", "Beta", "Gamma"})
            m_Dir.WriteText(std::string("Resources/Power Ups/") + name + ".PowerUp",
                            std::string("CPowerUpBase\r\n{\r\n\tName=") + name +
                                (name[0] == 'A' ? "\r\n\tIs A Level Breaker=1" : "") + "\r\n}\r\n");
        WriteSheet("PowerUp", "CBrickStyleSheetPowerup", "\tPrimary Sequence=Brick\r\n\tDestroyed Seq=Boom\r\n");
        WriteSheet("Shredder", "CBrickStyleSheetShredder", "\tPrimary Sequence=Brick\r\n\tDamaged Sound=Shred.wav\r\n");
        WriteSheet("Booster", "CBrickStyleSheetSpeedChange",
                   "\tPrimary Sequence=Brick\r\n\tSound=Boost.wav\r\n\tMultiplier=1.5\r\n"
                   "\tParticle Gen To Give To Ball=Break\r\n\tActivation Particle Gen=Break\r\n");
        WriteSheet("Splitter", "CBrickStyleSheetSplitN", "\tPrimary Sequence=Brick\r\n\tSplit Sound=Split.wav\r\n");
        // This sheet differs from "Splitter" by its splitting sequence and break particles. The
        // sequence is what makes a splitter play an animation before it goes; without one it
        // splits at once.
        WriteSheet("Splitter Anim", "CBrickStyleSheetSplitN",
                   "\tPrimary Sequence=Brick\r\n\tSplitting Seq=Split4\r\n\tSplit Sound=Split.wav\r\n"
                   "\tBreak Particle Gen=Break\r\n");
        GetSequenceList().RemoveAll();
        GetSequenceList().Setup("Sequences", "Resources", 0);
        GetPowerUpList().RemoveAll();
        GetPowerUpList().Setup("PowerUp", "Resources/Power Ups", 0);
        GetStyleSheetList().RemoveAll();
        GetStyleSheetList().Setup("BrickStyleSheet", "Resources/Brick Style Sheets", 0);
        // The files above give no children. They are added to the loaded sheet objects, so this
        // has to follow the Setup of the style sheets.
        for (const char* name : {"Splitter", "Splitter Anim"})
            GiveChildren(SplitSheet(name));
    }
    // Runs before the base fixture's destructor, while the inherited m_Field and m_Dir still
    // exist. The field is emptied first, then the lists reached through global functions are
    // rebuilt, so a round set put in by UseRound does not stay behind for a later test.
    ~SpecialBricksTest() override
    {
        m_Field.ClearAllLists();
        GetRoundSetList().RemoveAll();
        GetRoundSetList().Setup("Round Sets", "Resources", 0);
        GetPowerUpList().RemoveAll();
        GetPowerUpList().Setup("PowerUp", "Resources/Power Ups", 0);
    }

    // The cast is unchecked, so the name must be that of a splitter sheet. Look the sheet up again
    // after the style sheet list is rebuilt, because the rebuild creates new sheet objects.
    static CBrickStyleSheetSplitN* SplitSheet(const char* name)
    {
        return static_cast<CBrickStyleSheetSplitN*>(GetStyleSheetList().GetAt(Sheet(name)));
    }
    static CObjectArrayProperty& ChildrenArray()
    {
        return *static_cast<CObjectArrayProperty*>(
            CBrickStyleSheetSplitN::SGetClassInfo()->FindProperty("Children", nullptr));
    }
    // Two children: a normal brick 20 px to the left drifting left, and an
    // entry without a brick.
    static void GiveChildren(CBrickStyleSheetSplitN* sheet)
    {
        // ASSERT macros return from the function they stand in and so need one that returns void.
        // That rules out the constructor, which is why the check sits in this helper. A failure
        // leaves the helper, not the caller.
        ASSERT_NE(sheet, nullptr);
        ChildrenArray().Resize(sheet, 2);
        auto* child = static_cast<CBrickSplitNChild*>(ChildrenArray().GetElement(sheet, 0));
        auto* brick = new CBrickNormal();
        brick->m_StyleSheetIndex = Sheet("Normal");
        // In a template the brick position is an offset from the splitter, not a place on the
        // field: a splitter at x 200 gives a child at 200 - 20 = 180.
        brick->m_BrickPosition = {-20.0f, 0.0f};
        child->m_ChildBrick = brick;
        child->m_DriftVelocity = {-1.0f, 0.0f};
    }

    CSpriteList* Bricks() const { return m_Field.GetList(kListBricks); }
    CSpriteList* PowerUps() const { return m_Field.GetList(kListPowerUps); }
    // The names of the power-ups falling, in list order.
    std::multiset<std::string> Falling() const
    {
        // A multiset keeps duplicates, so two falling items of the same name would both be seen.
        std::multiset<std::string> names;
        for (CSprite* s = PowerUps()->GetHead(); s; s = s->m_Next)
            names.insert(GetPowerUpOfSprite(s)->m_Name.text.CStr());
        return names;
    }
    // A round to draw from, every item weighing the same.
    void UseRound()
    {
        // The existing round sets are removed and this one is stored under the default name, so
        // round index 0 selects its single round. The last check proves that the field really
        // finds it. Call this before destroying a brick that should draw from the round.
        auto* set = new CRoundSetUserMade;
        set->ResetToDefaults();
        auto* round = new CBrickLayout;
        round->ResetToDefaults();
        set->InsertRound(0, round);
        GetRoundSetList().RemoveAll();
        GetRoundSetList().AddSavedSet(kDefaultRoundSetName, set);
        m_Field.m_RoundIndex = 0;
        ASSERT_EQ(m_Field.GetCurrentRound(), round);
    }
    // The loop stops as soon as the brick is destroyed, so times is an upper limit. It updates
    // this one brick and not the whole field, so a destroyed brick stays in the list and is still
    // counted by Bricks()->Count().
    static void UpdateBrick(CBrickBase* brick, int times = 1)
    {
        for (int i = 0; i < times && !brick->IsDestroyed(); ++i)
            brick->Update(brick->m_Sprite, 0);
    }
    // Walks to the tail of the list, where newly spawned bricks are added. Check that the list
    // holds a brick before calling, as last is null for an empty one.
    CBrickBase* LastBrick() const
    {
        CSprite* last = nullptr;
        for (CSprite* s = Bricks()->GetHead(); s; s = s->m_Next)
            last = s;
        return GetBrickOfSprite(last);
    }
};

// ---- power-up brick ----------------------------------------------------------------------------

TEST_F(SpecialBricksTest, APowerUpBrickDropsOneOfItsForcedItemsOnceAtDestruction)
{
    // Each seed makes its own draw repeatable, and the names are gathered over twelve seeds.
    // Together they must show all three items, which proves that the choice is not always the
    // first or last of the forced list.
    std::set<std::string> seen;
    for (uint32_t seed = 1; seed <= 12; ++seed)
    {
        // The field is emptied for each seed so the counts below refer to one brick and one drop.
        m_Field.ClearAllLists();
        GameRandom.SeedFromTick(seed);
        CBrickPowerup* brick = Add<CBrickPowerup>("PowerUp");
        for (uint32_t item : {kItemAlpha, kItemBeta, kItemGamma})
            brick->AddForcedPowerUp(item);
        EXPECT_TRUE(brick->MustBeDestroyedToCompleteRound());
        EXPECT_TRUE(brick->OnHit(&m_Large, {0, 1}));
        EXPECT_TRUE(brick->IsDestroyed());
        ASSERT_EQ(PowerUps()->Count(), 1u) << seed;
        seen.insert(*Falling().begin());
        // Destruction effects as a normal brick's; a later destroy does nothing.
        EXPECT_EQ(EffectsSpawned(), 1u);
        // A direct second request stands in for any later path to a drop. The brick must remember
        // that it has already given its item, so the count stays at one.
        brick->DropPowerUp();
        EXPECT_EQ(PowerUps()->Count(), 1u);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Alpha", "Beta", "Gamma"}));
}

// With no forced item, the brick leaves the choice to the current round and its own settings
// narrow that choice. When there is no round either, destruction goes through and simply drops
// nothing.
TEST_F(SpecialBricksTest, APowerUpBrickWithoutForcedItemsLetsTheRoundDrawUnderItsRestrictions)
{
    // Without a round the playfield has nothing to draw from.
    CBrickPowerup* lone = Add<CBrickPowerup>("PowerUp");
    lone->DestroyNow();
    EXPECT_EQ(PowerUps()->Count(), 0u);

    UseRound();
    struct Row
    {
        const char* what;
        bool noBreakers;
        bool noBeta;
        std::set<std::string> allowed;
    };
    // Alpha is the one level breaker among the items, so the first flag leaves Beta and Gamma.
    // Disallowing Beta as well leaves Gamma alone.
    const Row rows[] = {
        {"free", false, false, {"Alpha", "Beta", "Gamma"}},
        {"no level breakers", true, false, {"Beta", "Gamma"}},
        {"no level breakers, Beta disallowed", true, true, {"Gamma"}},
    };
    GameRandom.SeedFromTick(7);
    for (const Row& row : rows)
    {
        std::set<std::string> seen;
        // With three items of equal weight, thirty draws miss one of them with a chance of about 3
        // * (2/3)^30, or 1 in 60,000. The seed fixed before the rows also makes each run draw the
        // same way.
        for (int i = 0; i < 30; ++i)
        {
            m_Field.ClearAllLists();
            CBrickPowerup* brick = Add<CBrickPowerup>("PowerUp");
            brick->m_DisallowLevelBreakers = row.noBreakers;
            if (row.noBeta)
            {
                // The list is filled through its property: AppendElement grows the array and
                // returns the address of the new slot, which is then written as an index.
                auto* array = static_cast<CArrayProperty*>(
                    CBrickPowerup::SGetClassInfo()->FindProperty("Disallowed Power-Ups", nullptr));
                *static_cast<uint32_t*>(array->AppendElement(brick)) = kItemBeta;
            }
            brick->DestroyNow();
            ASSERT_EQ(PowerUps()->Count(), 1u) << row.what;
            seen.insert(*Falling().begin());
        }
        EXPECT_EQ(seen, row.allowed) << row.what;
    }
}

// Acid starts a countdown to the drop. Here 19 updates pass, a second contact is made and one more
// update brings the item, 20 after the first contact. Had the second contact restarted the count,
// nothing would fall yet. Neither further updates nor the later destruction may add another item.
TEST_F(SpecialBricksTest, AnAcidTouchedPowerUpBrickDropsTwentyUpdatesLaterAndNotAgainWhenDestroyed)
{
    CBrickPowerup* brick = Add<CBrickPowerup>("PowerUp");
    brick->AddForcedPowerUp(kItemBeta);
    BrickAcidContact acid;
    brick->OnAcidContact(&acid);
    EXPECT_FALSE(acid.refuse);
    UpdateBrick(brick, 19);
    // A second contact does not start the count again.
    brick->OnAcidContact(&acid);
    EXPECT_EQ(PowerUps()->Count(), 0u);
    UpdateBrick(brick);
    EXPECT_EQ(PowerUps()->Count(), 1u);
    UpdateBrick(brick, 30);
    brick->DestroyNow();
    EXPECT_TRUE(brick->IsDestroyed());
    EXPECT_EQ(PowerUps()->Count(), 1u);
}

TEST_F(SpecialBricksTest, TheLegacyWhichPowerUpLineAndFloatingBrickAppendOnlyRealItems)
{
    struct Row
    {
        const char* line;
        uint32_t expected; // 0: nothing appended
    };
    for (const Row& row : {Row{"Which Power-up=Beta", kItemBeta}, Row{"which power-UP=gamma", kItemGamma},
                           Row{"Which Power-up=No Such Thing", 0}, Row{"Which Power-up=!None", 0}})
    {
        CBrickPowerup brick;
        // The old line is slipped in just before the last closing brace of a default brick's saved
        // text, so the reader meets it inside the object's own block. Both its key and the item
        // name are matched in any case.
        std::string text = SavedText(brick);
        text.insert(text.rfind('}'), std::string("\t") + row.line + "\r\n");
        MemoryObjectFile file(text);
        ASSERT_TRUE(brick.ReadAscii(&file, false)) << row.line;
        // An unknown name and "!None" are not read errors: ReadAscii has returned true, and the
        // forced list just stays empty.
        ASSERT_EQ(brick.m_ForcedPowerUpCount, row.expected ? 1u : 0u) << row.line;
        if (row.expected)
        {
            EXPECT_EQ(brick.m_ForcedPowerUps[0], row.expected);
        }
    }

    CBrickPowerup brick;
    CFloatingBrick floating;
    brick.InitFromFloatingBrick(&floating); // "Force Power-up" 0: none
    EXPECT_EQ(brick.m_ForcedPowerUpCount, 0u);
    // The same brick is filled a second time. Its first call added nothing, so a count of exactly
    // one now comes from this item alone.
    floating.m_ForcePowerUp = kItemGamma;
    brick.InitFromFloatingBrick(&floating);
    ASSERT_EQ(brick.m_ForcedPowerUpCount, 1u);
    EXPECT_EQ(brick.m_ForcedPowerUps[0], kItemGamma);
}

// ---- shredder ----------------------------------------------------------------------------------

TEST_F(SpecialBricksTest, AShredderSoundsOnTwentyFourHitsAndGoesAtTheTwentyFifth)
{
    CBrickShredder* shredder = Add<CBrickShredder>("Shredder");
    EXPECT_FALSE(shredder->MustBeDestroyedToCompleteRound());
    // A new image starts the count again.
    for (int hit = 1; hit <= 10; ++hit)
        shredder->OnHit(&m_Large, {0, 1});
    // Ten hits are already on the count here. Without the restart, the shredder would go at hit 15
    // of the next loop, as 10 + 15 = 25. The sound count is read after this call so the first ten
    // hits stay out of it.
    shredder->ApplyStyleSheetImage();
    const uint32_t before = Plays("Shred.wav");
    for (int hit = 1; hit <= 24; ++hit)
    {
        EXPECT_FALSE(shredder->OnHit(&m_Large, {0, 1}));
        EXPECT_EQ(Plays("Shred.wav") - before, uint32_t(hit));
    }
    EXPECT_FALSE(shredder->IsDestroyed());
    // The 25th hit destroys the shredder and does not play the hit sound, so the number of plays
    // stays at 24.
    EXPECT_TRUE(shredder->OnHit(&m_Large, {0, 1}));
    EXPECT_TRUE(shredder->IsDestroyed());
    EXPECT_EQ(Plays("Shred.wav") - before, 24u);
}

// The mover starts at x 150 and is pushed 20 to the right, towards a shredder at 200. In a
// destroying move it is the mover that goes, with the shredder reported as its hitter. In a plain
// move it stops short of 150 + 20 = 170. The shredder survives both.
TEST_F(SpecialBricksTest, ABrickShovedIntoAShredderIsDestroyedByADestroyingMoveAndStoppedByAPlainOne)
{
    for (const bool destroying : {true, false})
    {
        m_Field.ClearAllLists();
        CBrickShredder* shredder = Add<CBrickShredder>("Shredder", 200, 100);
        ShreddedProbe* mover = Add<ShreddedProbe>("Normal", 150, 100);
        // Starts as true so that the false expected after a plain move must have been written by
        // the call.
        bool movedFully = true;
        mover->MoveWithCollision({20.0f, 0.0f}, destroying, true, &movedFully);
        EXPECT_FALSE(shredder->IsDestroyed());
        EXPECT_EQ(mover->IsDestroyed(), destroying);
        if (destroying)
            EXPECT_EQ(mover->m_Hitter, shredder);
        else
        {
            EXPECT_FALSE(movedFully);
            EXPECT_LT(mover->m_Sprite->m_Position.x, 170.0f);
        }
    }
}

// ---- speed changer -----------------------------------------------------------------------------

TEST_F(SpecialBricksTest, ABallPassingThroughASpeedChangerIsChangedOnceAndAShotNotAtAll)
{
    CBrickSpeedChange* booster = Add<CBrickSpeedChange>("Booster", 300, 300);
    CBallAI* ball = m_Field.CreateBall();
    // The ball is placed right on the changer, and the hits are delivered by hand, so the overlap
    // lasts for as many updates as the test wants.
    ball->m_Sprite->SetPosition({300, 300});
    ball->m_Speed = 6.0f;
    ball->m_Sprite->m_Velocity = {0.0f, -6.0f};
    EXPECT_TRUE(booster->LetsHitterPass(ball));
    const uint32_t sounds = Plays("Boost.wav");
    const size_t sparks = SparksSpawned();
    // A ball that passes through overlaps the changer for several updates and hits it in each one.
    // Just the first of these five hits may act; if each did, sound, sparks and boost would be
    // repeated all the way through.
    for (int update = 0; update < 5; ++update)
    {
        ball->HitBrick(ball->m_Sprite, booster->m_Sprite, true, {0, 1});
        UpdateBrick(booster);
    }
    EXPECT_EQ(Plays("Boost.wav") - sounds, 1u);
    EXPECT_EQ(SparksSpawned() - sparks, 1u);
    // 120 updates are two whole seconds at 60 updates each. The factor checked next is the
    // Multiplier of the "Booster" sheet.
    EXPECT_EQ(ball->m_SpeedChangeTotal, 120);
    EXPECT_FLOAT_EQ(ball->m_SpeedChangeFactor, 1.5f);
    EXPECT_EQ(ball->m_EffectGenerator, GetParticleGeneratorList().Find("Break", VirtualArrayBase::kNoIndex));
    EXPECT_EQ(ball->m_EffectFramesLeft, 60);
    EXPECT_FALSE(booster->IsDestroyed());

    // 21 updates after the pass it answers the next ball.
    UpdateBrick(booster, 16);
    // The five updates of the loop and the 16 just run make 21 since the first hit. The total is
    // cleared so that finding 120 again proves a fresh boost, not the value left by the first.
    ball->m_SpeedChangeTotal = 0;
    ball->HitBrick(ball->m_Sprite, booster->m_Sprite, true, {0, 1});
    EXPECT_EQ(ball->m_SpeedChangeTotal, 120);
    EXPECT_EQ(Plays("Boost.wav") - sounds, 2u);

    // A shot flies through untouched and changes nothing.
    UpdateBrick(booster, 21);
    auto* shot = new CShotGunLaser();
    shot->AttachToSprite(new CSprite());
    EXPECT_TRUE(booster->LetsHitterPass(shot));
    EXPECT_FALSE(booster->OnHit(shot, {0, 1}));
    EXPECT_EQ(Plays("Boost.wav") - sounds, 2u);
    // The 21 updates have run the waiting time down to 0, and the shot did not start it again. If
    // it had, a ball coming right after a shot would go without its boost.
    EXPECT_EQ(booster->m_Retrigger, 0u);
}

// Tries each way of removing a brick in turn: acid, a direct Destroy, an explosion centred on the
// changer and a lit fuse. The ten updates give the fuse time to act before the final check. As
// such a brick cannot go, a round must not wait for it.
TEST_F(SpecialBricksTest, ASpeedChangerSurvivesEverythingAndRefusesAcid)
{
    CBrickSpeedChange* booster = Add<CBrickSpeedChange>("Booster");
    BrickAcidContact acid;
    booster->OnAcidContact(&acid);
    EXPECT_TRUE(acid.refuse);
    EXPECT_FALSE(booster->Destroy({}));
    ExplodeBricksInEllipse(booster->m_Sprite, 40, 24, 0);
    booster->LightFuse(0.1f);
    UpdateBrick(booster, 10);
    EXPECT_FALSE(booster->IsDestroyed());
    EXPECT_TRUE(booster->IsPresentAtRoundStart());
    EXPECT_FALSE(booster->CollidesWithBricks());
    EXPECT_FALSE(booster->MustBeDestroyedToCompleteRound());
}

// The time is cut to whole seconds, multiplied by 60 and held within 1 to 3600: 2.5 gives 2 * 60 =
// 120, 0.5 gives 0 and is raised to 1, and 100 gives 6000 and is lowered to 3600. Limits must
// apply before the conversion to an integer, because converting NaN, an infinity or 1e30 is
// undefined in C++.
TEST_F(SpecialBricksTest, TheBoostTimeCountsWholeSecondsWithinOneToThirtySixHundredUpdates)
{
    struct Row
    {
        float seconds;
        uint32_t updates;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const Row& row : {Row{0.5f, 1}, Row{2.5f, 120}, Row{100.0f, 3600}, Row{nan, 1}, Row{-3.0f, 1}, Row{inf, 3600},
                           Row{-inf, 1}, Row{1e30f, 3600}})
    {
        // Set as any code may set it: files refuse a time that is no number.
        CBrickSpeedChange brick;
        brick.m_SpeedBoostTime = row.seconds;
        EXPECT_EQ(brick.GetBoostUpdates(), row.updates) << row.seconds;
    }
}

// ---- splitter ----------------------------------------------------------------------------------

TEST_F(SpecialBricksTest, ASplitterWithoutAnimationSpawnsItsChildrenInTheUpdateItIsDestroyed)
{
    const uint32_t sounds = Plays("Split.wav");
    CBrickSplitN* splitter = Add<CBrickSplitN>("Splitter", 200, 150);
    EXPECT_TRUE(splitter->MustBeDestroyedToCompleteRound());
    EXPECT_TRUE(splitter->OnHit(&m_Large, {0, 1}));
    EXPECT_TRUE(splitter->IsDestroyed());
    EXPECT_EQ(Plays("Split.wav") - sounds, 1u);
    // The entry without a brick is skipped.
    ASSERT_EQ(Bricks()->Count(), 2u);
    // The two bricks counted are the destroyed splitter, which stays in the list, and its one
    // child. The child was added last.
    CBrickBase* child = LastBrick();
    ASSERT_NE(child, splitter);
    EXPECT_TRUE(child->IsKindOf(CBrickNormal::SGetClassInfo()));
    // The child appears at the splitter's place plus the template's offset: 200 - 20 = 180 and 150
    // + 0 = 150. The integer position has to be set at the same time, and the drift velocity of
    // the template becomes the child's nudge.
    EXPECT_EQ(child->m_Sprite->m_Position.x, 180.0f);
    EXPECT_EQ(child->m_Sprite->m_Position.y, 150.0f);
    EXPECT_EQ(child->m_Sprite->m_IntPosition.x, 180);
    EXPECT_EQ(child->m_Nudge.x, -1.0f);
    EXPECT_EQ(child->m_Nudge.y, 0.0f);
    // Its starting place is where it appeared, not its offset.
    EXPECT_EQ(child->GetStartingCentre().x, 180.0f);
    EXPECT_EQ(child->GetStartingCentre().y, 150.0f);
    // The template keeps its offset.
    EXPECT_EQ(SplitSheet("Splitter")->m_Children[0].m_ChildBrick->m_BrickPosition.x, -20.0f);
    // The nudge takes effect in the child's own update, which moves it left from 180.
    UpdateBrick(child);
    EXPECT_LT(child->m_Sprite->m_Position.x, 180.0f);
}

TEST_F(SpecialBricksTest, ASplitterWithAnAnimationRefusesDestructionUntilItEndsAndSpawnsOnTheNextUpdate)
{
    CBrickSplitN* splitter = Add<CBrickSplitN>("Splitter Anim");
    const size_t sparks = SparksSpawned();
    // The first Destroy is answered with false: it starts the animation and sets off the break
    // particles but leaves the brick standing. Callers must not take the false to mean that
    // nothing happened.
    EXPECT_FALSE(splitter->Destroy({}));
    EXPECT_EQ(SparksSpawned() - sparks, 1u);
    EXPECT_EQ(splitter->m_SplitState, CBrickSplitN::kSplitting);
    EXPECT_EQ(Shown(splitter), GetSequenceList().GetAt(SequenceIndex("Split4")));
    int updates = 0;
    // The limit of 1000 turns an animation that never ends into a failed check instead of a hang.
    while (splitter->m_SplitState == CBrickSplitN::kSplitting && updates < 1000)
    {
        // Hits that arrive during the animation may neither destroy the splitter early nor start
        // the split over. The particle count at the end of the test, still one, confirms the
        // latter.
        splitter->OnHit(&m_Large, {0, 1});
        EXPECT_FALSE(splitter->IsDestroyed());
        UpdateBrick(splitter);
        ++updates;
    }
    ASSERT_EQ(splitter->m_SplitState, CBrickSplitN::kSplit);
    EXPECT_GT(updates, 1);
    // The animation's last frame is showing; the children come next update.
    EXPECT_FALSE(splitter->IsDestroyed());
    EXPECT_EQ(Bricks()->Count(), 1u);
    // Points are due when the brick is really destroyed, not when the split begins, so the score
    // is still zero at this stage.
    EXPECT_EQ(PointsScored(), 0);
    UpdateBrick(splitter);
    EXPECT_TRUE(splitter->IsDestroyed());
    EXPECT_EQ(Bricks()->Count(), 2u);
    EXPECT_GT(PointsScored(), 0);
    EXPECT_EQ(SparksSpawned() - sparks, 1u);
}

TEST_F(SpecialBricksTest, ASplitterWithoutChildrenOrWithAnEndlessAnimationIsStillRemoved)
{
    // The new sheet is read by rebuilding the whole list, which also replaces "Splitter Anim" with
    // a fresh object. That one lost the children added by the constructor and needs them again.
    WriteSheet("Splitter Empty", "CBrickStyleSheetSplitN", "\tPrimary Sequence=Brick\r\n");
    GetStyleSheetList().RemoveAll();
    GetStyleSheetList().Setup("BrickStyleSheet", "Resources/Brick Style Sheets", 0);
    GiveChildren(SplitSheet("Splitter Anim"));
    CBrickSplitN* empty = Add<CBrickSplitN>("Splitter Empty");
    // With neither an animation nor children, Destroy succeeds at once. The single brick still
    // counted is the destroyed splitter itself.
    EXPECT_TRUE(empty->Destroy({}));
    EXPECT_EQ(Bricks()->Count(), 1u);

    // An animation without frames could never end: the split completes.
    m_Field.ClearAllLists();
    // The frames are taken from the loaded sequence before the split begins. Two updates are then
    // enough: the first finds nothing to play and completes the split, the second destroys the
    // brick and spawns the child.
    GetSequenceList().GetAt(SequenceIndex("Split4"))->ClearFrames();
    CBrickSplitN* stuck = Add<CBrickSplitN>("Splitter Anim");
    EXPECT_FALSE(stuck->Destroy({}));
    UpdateBrick(stuck, 2);
    EXPECT_TRUE(stuck->IsDestroyed());
    EXPECT_EQ(Bricks()->Count(), 2u);
}

// ---- data --------------------------------------------------------------------------------------

TEST_F(SpecialBricksTest, TheSpecialBricksAndSheetsRoundTripAndNameEachOther)
{
    for (const char* name : {"PowerUp", "Shredder", "Booster", "Splitter", "Splitter Anim"})
    {
        CBrickStyleSheet* sheet = GetStyleSheetList().GetAt(Sheet(name));
        ASSERT_NE(sheet, nullptr) << name;
        ExpectRoundTrips(*sheet);
    }
    // The shredder read its sound under the old key; the splitter's children
    // are saved as owned objects.
    auto* shredderSheet = static_cast<CBrickStyleSheetShredder*>(GetStyleSheetList().GetAt(Sheet("Shredder")));
    // The sheet file written by the constructor uses the key "Damaged Sound", and its value must
    // arrive in this field as the sound's list index.
    EXPECT_EQ(shredderSheet->m_IndestructibleSound, GetSoundList().Find("Shred.wav", VirtualArrayBase::kNoIndex));
    const std::string children = SavedText(*SplitSheet("Splitter"));
    // Looks at the saved text itself, so children left out of a save would be noticed.
    EXPECT_NE(children.find("Children=Array"), std::string::npos) << children;
    EXPECT_NE(children.find("Child to Spawn=CBrickSplitNChild"), std::string::npos) << children;

    CBrickPowerup powerUp;
    // A default brick writes no line for its empty lists or for the unset flag. The values set
    // next make it write them, so the round trip below covers those lines too.
    EXPECT_EQ(SavedText(powerUp).find("Power-Up"), std::string::npos) << SavedText(powerUp);
    EXPECT_EQ(SavedText(powerUp).find("Disallowed"), std::string::npos) << SavedText(powerUp);
    powerUp.AddForcedPowerUp(kItemBeta);
    powerUp.AddForcedPowerUp(kItemAlpha);
    powerUp.m_DisallowLevelBreakers = true;
    CBrickSpeedChange speed;
    // Differs from the default of 2 seconds, so a value lost in loading would show, and it is
    // exact in binary, so the text form does not change it.
    speed.m_SpeedBoostTime = 0.75f;
    CBrickShredder shredder;
    CBrickSplitN splitter;
    struct Named
    {
        CBrickBase* brick;
        const char* name;
    };
    for (const Named& n : {Named{&powerUp, "Power-Up"}, Named{&shredder, "Shredder"}, Named{&speed, "Speed Changer"},
                           Named{&splitter, "Splitter"}})
    {
        EXPECT_STREQ(n.brick->GetTypeDisplayName(), n.name);
        ExpectRoundTrips(*n.brick);
        // The link between brick and sheet is checked both ways: the brick names its sheet class,
        // and a new sheet of that class must name the brick's class in return. The new sheet is
        // owned here and freed at the end of each pass.
        std::unique_ptr<CBrickStyleSheet> sheet(
            static_cast<CBrickStyleSheet*>(n.brick->GetStyleSheetClass()->CreateObject(0, 0)));
        EXPECT_EQ(sheet->GetBrickClass(), n.brick->GetClassInfo()) << n.name;
    }
    CBrickSpeedChange defaults;
    defaults.ResetToDefaults();
    EXPECT_EQ(defaults.m_SpeedBoostTime, 2.0f);

    CBrickStyleSheetSpeedChange speedSheet;
    speedSheet.ResetToDefaults();
    // The collision shape and the grid shape are separate defaults. The collision one is the
    // smaller on both sides, here 10.875 by 11 against 11 by 20.
    ExpectRectangle(speedSheet.m_CollisionPoly, 10.875f, 11.0f);
    ExpectRectangle(speedSheet.m_GridPolygon, 11.0f, 20.0f);
    EXPECT_EQ(speedSheet.m_Multiplier, 1.0f);
    CBrickStyleSheetSplitN splitSheet;
    splitSheet.ResetToDefaults();
    ExpectRectangle(splitSheet.m_CollisionPoly, 39.5f, 22.0f);
    ExpectRectangle(splitSheet.m_GridPolygon, 40.0f, 40.0f);
    EXPECT_EQ(splitSheet.m_SplitSound, GetSoundList().Find("Pop Brick.wav", VirtualArrayBase::kNoIndex));
}

// Offers one old brick record to the four sheet classes under each classic kind in turn. A sheet
// must accept its own kind and refuse the others, or an old brick could be turned into the wrong
// type. The count used for "none" lies past the last kind of the loop, so those two sheets are
// expected to refuse throughout.
TEST_F(SpecialBricksTest, OnlyThePowerUpAndShredderSheetsClaimTheirLegacyKinds)
{
    CBrickInfo info;
    info.m_PrimarySequence = SequenceIndex("Brick");
    info.m_IndestructibleSound = GetSoundList().Find("Edge.wav", VirtualArrayBase::kNoIndex);
    info.m_DestroyedSound = GetSoundList().Find("Pop Brick.wav", VirtualArrayBase::kNoIndex);
    struct Row
    {
        CClassInfo* sheetClass;
        uint32_t kind; // the kind claimed; kClassicBrickKindCount for none
    };
    for (const Row& row : {Row{CBrickStyleSheetPowerup::SGetClassInfo(), kBrickKindPowerUp},
                           Row{CBrickStyleSheetShredder::SGetClassInfo(), kBrickKindShredder},
                           Row{CBrickStyleSheetSpeedChange::SGetClassInfo(), kClassicBrickKindCount},
                           Row{CBrickStyleSheetSplitN::SGetClassInfo(), kClassicBrickKindCount}})
        for (uint32_t kind = 0; kind < kClassicBrickKindCount; ++kind)
        {
            info.m_BrickType = kind;
            // A new sheet is made for each kind, so nothing that an accepted record filled in can
            // carry over to the next check.
            std::unique_ptr<CBrickStyleSheet> sheet(static_cast<CBrickStyleSheet*>(row.sheetClass->CreateObject(0, 0)));
            const bool claimed = kind == row.kind;
            EXPECT_EQ(sheet->InitFromBrickInfo(&info), claimed) << row.sheetClass->GetName() << " " << kind;
            if (!claimed)
                continue;
            // The cast is unchecked and relies on the claim: both sheets that get this far derive
            // from the basic destructible sheet.
            auto* destructible = static_cast<CBrickStyleSheetBasicDestructible*>(sheet.get());
            EXPECT_EQ(destructible->m_PrimarySequence, info.m_PrimarySequence);
            EXPECT_EQ(destructible->m_DestroyedSound, info.m_DestroyedSound);
            // The shredder sheet also takes over the indestructible sound, which is the one it
            // plays on its hits.
            if (kind == kBrickKindShredder)
            {
                EXPECT_EQ(static_cast<CBrickStyleSheetShredder*>(sheet.get())->m_IndestructibleSound,
                          info.m_IndestructibleSound);
            }
        }
}

TEST_F(SpecialBricksTest, APowerUpBrickOverlayCrossesOutARestrictedBrickInRed)
{
    CBrickPowerup* brick = Add<CBrickPowerup>("PowerUp", 100, 100);
    // A forced index past the list's end draws no icon.
    brick->AddForcedPowerUp(99);
    // Splits a 16-bit pixel into five bits of red, six of green and five of blue. Pure red,
    // 0xF800, gives 31, 0, 0.
    const auto channels = [](uint16_t pixel) { return std::vector<int>{pixel >> 11, (pixel >> 5) & 63, pixel & 31}; };
    for (const bool restricted : {false, true})
    {
        // The same brick is drawn with and without a restriction, each time into a new frame, so
        // strokes from one pass cannot show up in the other.
        brick->m_DisallowLevelBreakers = restricted;
        CFrame target;
        target.Create(200, 200, 16);
        BrickOverlayContext context;
        context.target = &target;
        context.sprite = brick->m_Sprite;
        brick->DrawDebugOverlay(context);
        // Both strokes run through (110, 105) and (110, 95): slope one half.
        for (const int y : {105, 95})
        {
            const std::vector<int> c = channels(Pixel16(target, 110, y));
            if (restricted)
            {
                // Red must be nearly full, at least 28 of 31, with no green or blue at all. The
                // points lie 10 to the right of the brick's centre and 5 below or above it, one on
                // each stroke of the cross. Without a restriction both pixels stay black.
                EXPECT_GE(c[0], 28) << y;
                EXPECT_EQ(c[1] + c[2], 0) << y;
            }
            else
            {
                EXPECT_EQ(c, (std::vector<int>{0, 0, 0})) << y;
            }
        }
    }
}
