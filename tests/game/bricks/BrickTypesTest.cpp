// The brick types: hits, destruction effects, the on/off detonation.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/game/bricks/BrickTypeFixture.h"
#include "game/bricks/CBrickNHitSide.h"
#include "game/bricks/CBrickNearlyIndestructible.h"
#include "game/bricks/CBrickNormal.h"
#include "game/bricks/CBrickOnOff.h"
#include "game/bricks/CBrickOptional.h"
#include "game/stats/CStats.h"

// Checks how the concrete brick types answer hits, contacts and destruction. Each test places
// bricks by sheet name through Add, drives them with OnHit, Destroy, Update or a contact call, and
// reads the outcome from the brick and from the counted sounds, effects and points. OnHit's result
// is asserted apart from IsDestroyed, because an accepted hit need not break the brick. The vector
// given with a hit selects the side: {0, -1} strikes the top and {0, 1} the bottom.
TEST_F(BrickTypeTest, ANormalBrickBreaksAtOneHitOfAnyStrengthWithItsEffectsAndScore)
{
    CBrickNormal* brick = Add<CBrickNormal>("Normal");
    EXPECT_TRUE(brick->MustBeDestroyedToCompleteRound());
    EXPECT_TRUE(brick->OnHit(&m_Small, {0, 1}));
    EXPECT_TRUE(brick->IsDestroyed());
    EXPECT_EQ(Plays("Pop Brick.wav"), 1u);
    EXPECT_EQ(EffectsSpawned(), 1u);
    EXPECT_EQ(SparksSpawned(), 1u);
    EXPECT_EQ(PointsScored(), 5);
    EXPECT_EQ(GetStats().GetCurrentGame().m_BricksDestroyed, 1u);
}

TEST_F(BrickTypeTest, SilentDestructionShowsAndPlaysNothingButStillScores)
{
    CBrickNormal* brick = Add<CBrickNormal>("Normal");
    // The second member asks for silence: it drops the sound, the effect and the sparks, while the
    // 5 points are still credited.
    EXPECT_TRUE(brick->Destroy({nullptr, true}));
    EXPECT_TRUE(brick->IsDestroyed());
    EXPECT_EQ(Plays("Pop Brick.wav"), 0u);
    EXPECT_EQ(EffectsSpawned(), 0u);
    EXPECT_EQ(SparksSpawned(), 0u);
    EXPECT_EQ(PointsScored(), 5);
}

TEST_F(BrickTypeTest, TheShipBreaksADestructibleBrickInTheNextUpdateUnlessItsSwitchIsOff)
{
    CBrickNormal* touched = Add<CBrickNormal>("Normal", 100, 100);
    CBrickNormal* spared = Add<CBrickNormal>("Normal", 200, 100);
    spared->m_DestroyedByShip = false;
    touched->OnShipContact(nullptr);
    spared->OnShipContact(nullptr);
    // Contact alone leaves the brick standing. The break happens inside the following Update, so
    // code that checks straight after the contact must still expect a live brick.
    EXPECT_FALSE(touched->IsDestroyed());
    touched->Update(touched->m_Sprite, 0);
    spared->Update(spared->m_Sprite, 0);
    EXPECT_TRUE(touched->IsDestroyed());
    EXPECT_FALSE(spared->IsDestroyed());
    EXPECT_EQ(Plays("Pop Brick.wav"), 1u);
    EXPECT_EQ(PointsScored(), 5);
}

TEST_F(BrickTypeTest, AnOptionalBrickBreaksButNeitherCountsNorGivesWayToAcidOrTheShip)
{
    CBrickOptional* brick = Add<CBrickOptional>("Optional");
    EXPECT_FALSE(brick->MustBeDestroyedToCompleteRound());
    EXPECT_FALSE(brick->ShouldBeDestroyedByShip());
    BrickAcidContact acid;
    brick->OnAcidContact(&acid);
    // The brick answers through the contact object: it sets refuse, and the caller reads it
    // afterwards.
    EXPECT_TRUE(acid.refuse);
    brick->OnShipContact(nullptr);
    // A fuse still at 0 shows that the ship armed nothing, so no later Update can burn the brick
    // down.
    EXPECT_EQ(brick->m_Fuse, 0u);
    EXPECT_TRUE(brick->OnHit(&m_Large, {0, 1}));
    EXPECT_TRUE(brick->IsDestroyed());
}

TEST_F(BrickTypeTest, AnNHitBrickShowsEachStageAndBreaksAtTheHitAfterTheLast)
{
    CBrickNHitSide* brick = Add<CBrickNHitSide>("NHit");
    // Two stages make three large hits: the first two each show the next stage image, and the
    // third finds no stage left and breaks the brick.
    for (const char* stage : {"Stage1", "Stage2"})
    {
        EXPECT_TRUE(brick->OnHit(&m_Large, {0, 1}));
        EXPECT_FALSE(brick->IsDestroyed());
        EXPECT_EQ(Shown(brick), GetSequenceList().GetAt(SequenceIndex(stage)));
    }
    EXPECT_EQ(Plays("Damaged.wav"), 2u);
    EXPECT_TRUE(brick->OnHit(&m_Large, {0, 1}));
    EXPECT_TRUE(brick->IsDestroyed());
    // The breaking hit adds no damage sound, so the count stays at the two stage changes.
    EXPECT_EQ(Plays("Damaged.wav"), 2u);
    EXPECT_EQ(Plays("Partial.wav"), 0u);
}

TEST_F(BrickTypeTest, StageImagesVaryOnlyWithVariationsOfEveryStage)
{
    struct Case
    {
        const char* sheet;
        std::set<std::string> shown;
    };
    // Each case lists the images that a first hit may show. Comparing whole sets demands that
    // every listed image turns up and that no other one does.
    const Case cases[] = {
        {"NHit", {"Stage1"}}, {"NHit A", {"Stage1", "StageA"}}, {"NHit AB", {"Stage1", "StageA", "StageB"}}};
    for (const Case& c : cases)
    {
        std::set<std::string> shown;
        // One brick shows just one image after its first hit, so sixty fresh bricks give each
        // permitted variation many chances to appear. With only a few, a variation could be missed
        // and the comparison would fail.
        for (int i = 0; i < 60; ++i)
        {
            CBrickNHitSide* brick = Add<CBrickNHitSide>(c.sheet);
            brick->OnHit(&m_Large, {0, 1});
            for (const char* name : {"Stage1", "StageA", "StageB"})
                if (Shown(brick) == GetSequenceList().GetAt(SequenceIndex(name)))
                    shown.insert(name);
        }
        EXPECT_EQ(shown, c.shown) << c.sheet;
    }
}

TEST_F(BrickTypeTest, SmallBallsNeedTwoHitsPerStage)
{
    CBrickNHitSide* brick = Add<CBrickNHitSide>("NHit");
    for (uint32_t hit = 1; hit <= 5; ++hit)
    {
        // Odd hits are only half a stage: they return false and play the partial sound, so (hit +
        // 1) / 2 runs 1, 1, 2, 2, 3. Hits 2 and 4 complete the two stages, and hit 6 breaks the
        // brick.
        EXPECT_EQ(brick->OnHit(&m_Small, {0, 1}), hit % 2 == 0) << hit;
        EXPECT_EQ(Plays("Partial.wav"), (hit + 1) / 2) << hit;
        EXPECT_FALSE(brick->IsDestroyed()) << hit;
    }
    EXPECT_TRUE(brick->OnHit(&m_Small, {0, 1}));
    EXPECT_TRUE(brick->IsDestroyed());
}

TEST_F(BrickTypeTest, NHitBricksWithoutStagesOrPastTheirLastStageBreakAtTheNextHit)
{
    // With no stages there is nothing to half-complete, so even a small ball breaks the brick at
    // once.
    CBrickNHitSide* empty = Add<CBrickNHitSide>("NHit Empty", 100, 100);
    EXPECT_TRUE(empty->OnHit(&m_Small, {0, 1}));
    EXPECT_TRUE(empty->IsDestroyed());

    // Counts written into a round file by hand.
    CBrickNHitSide* overHit = Add<CBrickNHitSide>("NHit", 200, 100);
    // The sheet has two stages, so 7 lies past the end. The hit must take this as beyond the last
    // stage and not look up an image with it.
    overHit->m_HitCount = 7;
    EXPECT_TRUE(overHit->OnHit(&m_Large, {0, 1}));
    EXPECT_TRUE(overHit->IsDestroyed());
    CBrickNHitSide* overEdge = Add<CBrickNHitSide>("NHit Top", 300, 100);
    overEdge->m_EdgeHitCount = 40;
    overEdge->OnHit(&m_Large, {0, -1});
    EXPECT_TRUE(overEdge->IsDestroyed());
}

TEST_F(BrickTypeTest, ANearlyIndestructibleTopTakesTwentyFiveHitsAndAGunShotHitsTheBottom)
{
    CBrickNHitSide* brick = Add<CBrickNHitSide>("NHit Top", 100, 100);
    // Hits 1 to 24 on the top are refused, each with the edge sound; the 25th is accepted and
    // breaks the brick.
    for (uint32_t hit = 1; hit < 25; ++hit)
        EXPECT_FALSE(brick->OnHit(&m_Large, {0, -1})) << hit;
    EXPECT_FALSE(brick->IsDestroyed());
    EXPECT_EQ(Plays("Edge.wav"), 24u);
    EXPECT_TRUE(brick->OnHit(&m_Large, {0, -1}));
    EXPECT_TRUE(brick->IsDestroyed());

    CBrickNHitSide* shot = Add<CBrickNHitSide>("NHit Top", 200, 100);
    // The gun shot comes with no ball, so OnHit has to cope with null here. It strikes the bottom,
    // which lacks the top's 25-hit protection.
    EXPECT_TRUE(shot->OnHit(nullptr, {0, 1}));
    EXPECT_TRUE(shot->IsDestroyed());

    // Homing shots aim only from below the brick.
    CBrickNHitSide* aimed = Add<CBrickNHitSide>("NHit Top", 300, 100);
    EXPECT_FALSE(aimed->CanBeHitFrom({300, 50}));
    // The brick's centre is at y = 100 and y grows downwards, so the limit falls between 29 and 31
    // units below the centre.
    EXPECT_FALSE(aimed->CanBeHitFrom({300, 129}));
    EXPECT_TRUE(aimed->CanBeHitFrom({300, 131}));
}

TEST_F(BrickTypeTest, ANearlyIndestructibleBrickBreaksAtTheTwentyFifthHitAndANewImageRestartsTheCount)
{
    CBrickNearlyIndestructible* brick = Add<CBrickNearlyIndestructible>("Hard");
    EXPECT_FALSE(brick->MustBeDestroyedToCompleteRound());
    for (uint32_t hit = 1; hit < 25; ++hit)
        EXPECT_FALSE(brick->OnHit(&m_Small, {0, 1}));
    EXPECT_EQ(Plays("Edge.wav"), 24u);
    // Applying the image clears the 24 hits taken so far. The next hit is therefore number 1
    // again, the loop below adds 2 to 24, and the one after it breaks the brick.
    brick->ApplyStyleSheetImage();
    EXPECT_FALSE(brick->OnHit(&m_Small, {0, 1}));
    EXPECT_FALSE(brick->IsDestroyed());
    for (uint32_t hit = 2; hit < 25; ++hit)
        brick->OnHit(&m_Small, {0, 1});
    EXPECT_TRUE(brick->OnHit(&m_Small, {0, 1}));
    EXPECT_TRUE(brick->IsDestroyed());
}

TEST_F(BrickTypeTest, HittingTheLastOnOffBrickOffDetonatesThemAll)
{
    CBrickOnOff* a = Add<CBrickOnOff>("OnOff", 100, 100);
    CBrickOnOff* b = Add<CBrickOnOff>("OnOff", 200, 100);
    CBrickOnOff* c = Add<CBrickOnOff>("OnOff", 300, 100);
    // Writing the field directly plays nothing, so the single "On" sound counted below comes from
    // the hit on c, which completes the set.
    a->m_Activated = true;
    b->m_Activated = true;
    EXPECT_TRUE(c->OnHit(&m_Large, {0, 1}));
    EXPECT_TRUE(a->IsDestroyed());
    EXPECT_TRUE(b->IsDestroyed());
    EXPECT_TRUE(c->IsDestroyed());
    EXPECT_EQ(Plays("On.wav"), 1u);
    EXPECT_EQ(Plays("Pop Brick.wav"), 3u);
    EXPECT_EQ(PointsScored(), 3);
}

TEST_F(BrickTypeTest, HittingAnOnBrickTurnsItOffAndABallInPlayDetonatesARoundThatStartsAllOn)
{
    CBrickOnOff* a = Add<CBrickOnOff>("OnOff", 100, 100);
    CBrickOnOff* b = Add<CBrickOnOff>("OnOff", 200, 100);
    a->m_Activated = true;
    // The image is chosen from m_Activated, so it is applied again after the field was written
    // directly.
    a->ApplyStyleSheetImage();
    EXPECT_EQ(Shown(a), GetSequenceList().GetAt(SequenceIndex("On")));
    EXPECT_TRUE(a->OnHit(&m_Large, {0, 1}));
    EXPECT_FALSE(a->m_Activated);
    EXPECT_EQ(Shown(a), GetSequenceList().GetAt(SequenceIndex("Brick")));
    EXPECT_EQ(Plays("Off.wav"), 1u);
    EXPECT_FALSE(a->IsDestroyed());

    // Both bricks are off at this point, so a ball coming into play must not detonate them.
    a->OnBallInPlay();
    EXPECT_FALSE(a->IsDestroyed());
    a->m_Activated = true;
    b->m_Activated = true;
    // The call goes to a alone, yet b goes too: one brick finding all of them on is enough to
    // detonate the group.
    a->OnBallInPlay();
    EXPECT_TRUE(a->IsDestroyed());
    EXPECT_TRUE(b->IsDestroyed());
}

TEST_F(BrickTypeTest, AnOnOffBrickWithRadiiLightsItsNeighboursFusesAndStopsTheSpread)
{
    CBrickOnOff* boom = Add<CBrickOnOff>("OnOff Boom", 100, 100);
    CBrickNormal* near = Add<CBrickNormal>("Normal", 150, 100);
    CBrickNormal* far = Add<CBrickNormal>("Normal", 300, 100);
    EXPECT_EQ(boom->OnDestroyed({}), 1u);
    // The blast only lights the fuse of the brick 50 units away, leaving it to burn down in later
    // updates; the one 200 units away is out of reach.
    EXPECT_EQ(near->m_Fuse, 30u);
    EXPECT_EQ(far->m_Fuse, 0u);
}

TEST_F(BrickTypeTest, TwoOnOffBricksExplodingEachOtherAtOnceAreEachDestroyedOnce)
{
    CBrickOnOff* a = Add<CBrickOnOff>("OnOff Chain", 100, 100);
    CBrickOnOff* b = Add<CBrickOnOff>("OnOff Chain", 150, 100);
    // The blast of a reaches b, whose own blast reaches back to a while a is still being
    // destroyed. That second call must not score, count or sound again, so each total below is 2.
    EXPECT_TRUE(a->Destroy({}));
    EXPECT_TRUE(a->IsDestroyed());
    EXPECT_TRUE(b->IsDestroyed());
    EXPECT_EQ(Plays("Pop Brick.wav"), 2u);
    EXPECT_EQ(PointsScored(), 2);
    EXPECT_EQ(GetStats().GetCurrentGame().m_BricksDestroyed, 2u);
}
