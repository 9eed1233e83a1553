// The brick base: hits, destruction, explosions, fuses, nudges and moves.
#include "game/bricks/CBrickBase.h"

#include <gtest/gtest.h>

#include "tests/game/bricks/BrickTestHelpers.h"
#include "foundation/Crc32.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TutorialRecorder.h"
#include "game/stats/CStats.h"
#include "game/play/Tutorial.h"

// Pins down the rules shared by bricks, using CTestBrick, whose answers a test scripts through
// fields such as m_Reactions and m_DestroyResult. A hit either yields a scripted reaction or goes
// on to destruction; destruction may spread by explosion, at once or through fuses that burn down
// in Update. The later tests cover nudges, moves against the playfield edge and other bricks, and
// the style sheet link. Points accumulate in the shared statistics, so totals within a test
// include its earlier steps.
TEST_F(BrickTest, HitReactionsDecideTheAnswerAndTheTutorialShowsEachTime)
{
    CTestBrick* brick = AddBrick(100, 100);
    // Reactions are used up in order, one per hit: 1 makes OnHit return true, 0 makes it return
    // false, and neither destroys the brick. With none scripted, a hit destroys.
    brick->m_Reactions = {1, 0};
    EXPECT_TRUE(brick->OnHit(nullptr, {0, 1}));
    EXPECT_FALSE(brick->OnHit(nullptr, {0, 1}));
    EXPECT_FALSE(brick->IsDestroyed());
    EXPECT_EQ(GetTutorialRequests().size(), 2u);

    m_Field.SetRoundIndex(0, true); // a round of the round list
    brick->m_Reactions = {1};
    EXPECT_TRUE(brick->OnHit(nullptr, {0, 1}));
    // In a round of the round list the hit still reacts, but no tutorial is requested, so the
    // count stays at 2.
    EXPECT_EQ(GetTutorialRequests().size(), 2u);
}

TEST_F(BrickTest, DestroyScoresCountsAndKillsOnceAndARefusalKeepsTheBrick)
{
    CTestBrick* brick = AddBrick(100, 100);
    EXPECT_TRUE(brick->OnHit(nullptr, {0, 1}));
    EXPECT_TRUE(brick->IsDestroyed());
    EXPECT_EQ(GetStats().GetCurrentGame().m_PointsScored, 10);
    EXPECT_EQ(GetStats().GetCurrentGame().m_BricksDestroyed, 1u);
    // Destroying a dead brick again reports success without running the destruction hook or
    // scoring a second time.
    EXPECT_TRUE(brick->Destroy({}));
    EXPECT_EQ(brick->m_DestroyedCalls, 1u);
    EXPECT_EQ(GetStats().GetCurrentGame().m_BricksDestroyed, 1u);

    CTestBrick* stubborn = AddBrick(200, 100);
    // A result of 2 refuses destruction. The refusal is not remembered: each Destroy asks the hook
    // again, hence two calls, and no points are added to the earlier 10.
    stubborn->m_DestroyResult = 2;
    EXPECT_FALSE(stubborn->Destroy({}));
    EXPECT_FALSE(stubborn->Destroy({}));
    EXPECT_EQ(stubborn->m_DestroyedCalls, 2u);
    EXPECT_FALSE(stubborn->IsDestroyed());
    EXPECT_EQ(GetStats().GetCurrentGame().m_PointsScored, 10);
}

TEST_F(BrickTest, ExplosionCatchesTheBricksInItsEllipseAndScoresNothingForItself)
{
    CTestBrick* centre = AddBrick(200, 200);
    CTestBrick* right = AddBrick(240, 200);
    CTestBrick* below = AddBrick(200, 224);
    CTestBrick* outside = AddBrick(200, 225);
    // The vertical reach is 24 with the border included: the brick at y = 224 is caught and the
    // one at 225 is not. The brick 40 units to the side is caught as well.
    EXPECT_TRUE(centre->Explode(1.0f, 0.0f));
    EXPECT_TRUE(centre->IsDestroyed());
    EXPECT_TRUE(right->IsDestroyed());
    EXPECT_TRUE(below->IsDestroyed());
    EXPECT_FALSE(outside->IsDestroyed());
    // Two neighbours at 10 points each give 20; the exploding brick adds neither points nor a
    // destroyed brick.
    EXPECT_EQ(GetStats().GetCurrentGame().m_PointsScored, 20);
    EXPECT_EQ(GetStats().GetCurrentGame().m_BricksDestroyed, 2u);
}

TEST_F(BrickTest, DelayedExplosionsLightFusesThatBurnDown)
{
    struct Case
    {
        float delay;
        uint32_t fuse;
    };
    // A delay becomes a count of updates at 60 per second: 0.5 gives 30. 2.0 would give 120 but is
    // held at 99, and 0.001 is raised to 1, because 0 means unlit. A negative blast delay ends at
    // 99. Each blast replaces the fuse left by the previous case, whether longer or shorter.
    const Case cases[] = {{0.5f, 30}, {2.0f, 99}, {0.001f, 1}, {-1.0f, 99}};
    CTestBrick* centre = AddBrick(200, 200);
    CTestBrick* near = AddBrick(220, 200);
    for (const Case& c : cases)
    {
        ExplodeBricksInEllipse(centre->m_Sprite, 40.0f, 24.0f, c.delay);
        EXPECT_EQ(near->m_Fuse, c.fuse) << c.delay;
    }
    near->LightFuse(-1.0f);
    // Lit directly, a negative delay gives the shortest fuse, unlike the 99 it gives through a
    // blast.
    EXPECT_EQ(near->m_Fuse, 1u);
    // With a vertical radius of 0 the ellipse catches nothing, not even a brick level with the
    // centre. The fuse of 1 then burns out in a single Update.
    ExplodeBricksInEllipse(centre->m_Sprite, 40.0f, 0.0f, 0.0f);
    EXPECT_FALSE(near->IsDestroyed());
    near->Update(near->m_Sprite, 0);
    EXPECT_TRUE(near->IsDestroyed());

    CTestBrick* hard = AddBrick(180, 200);
    hard->m_Indestructible = true;
    ExplodeBricksInEllipse(centre->m_Sprite, 40.0f, 24.0f, 0.5f);
    // An indestructible brick takes no fuse from a delayed blast, while an immediate blast still
    // reaches its destruction hook.
    EXPECT_EQ(hard->m_Fuse, 0u);
    ExplodeBricksInEllipse(centre->m_Sprite, 40.0f, 24.0f, 0.0f);
    EXPECT_GE(hard->m_DestroyedCalls, 1u);
}

TEST_F(BrickTest, BricksExplodingEachOtherAtOnceAreEachDestroyedOnce)
{
    CTestBrick* a = AddBrick(200, 200);
    CTestBrick* b = AddBrick(230, 200);
    a->m_ExplodeOnDestroy = true;
    b->m_ExplodeOnDestroy = true;
    // The bricks are 30 apart and explode into each other, so the nested call back into a must
    // find its destruction already under way.
    EXPECT_TRUE(a->Destroy({}));
    EXPECT_TRUE(a->IsDestroyed());
    EXPECT_TRUE(b->IsDestroyed());
    EXPECT_EQ(a->m_DestroyedCalls, 1u);
    EXPECT_EQ(b->m_DestroyedCalls, 1u);
}

TEST_F(BrickTest, NudgesInOneDirectionDoNotAddUpAndDecay)
{
    CTestBrick* brick = AddBrick(300, 300);
    brick->NudgeMove({2, 0});
    brick->NudgeMove({1, 0});
    // Pushes the same way keep the larger value, so 2 and then 1 stays 2. An opposite push is
    // added: 2 - 1 = 1.
    EXPECT_FLOAT_EQ(brick->m_Nudge.x, 2.0f);
    brick->NudgeMove({-1, 0});
    EXPECT_FLOAT_EQ(brick->m_Nudge.x, 1.0f);
    brick->Update(brick->m_Sprite, 0);
    // Update first scales the nudge by 0.7 and then moves the brick by the result, giving 300.7
    // and not 301.
    EXPECT_FLOAT_EQ(brick->m_Nudge.x, 0.7f);
    EXPECT_FLOAT_EQ(brick->m_Sprite->m_Position.x, 300.7f);
    brick->m_Nudge = {0.01f, 0.0f};
    brick->Update(brick->m_Sprite, 0);
    // A tiny remainder is set to exactly 0, so the brick comes to rest instead of creeping on.
    EXPECT_EQ(brick->m_Nudge.x, 0.0f);
}

TEST_F(BrickTest, MovesOffThePlayfieldAreUndoneOrDestroy)
{
    CTestBrick* brick = AddBrick(600, 300);
    bool fully = true;
    brick->MoveWithCollision({7.5f, 0}, false, true, &fully);
    EXPECT_FALSE(fully);
    // The whole step is undone; the brick is not moved up to the edge. With the first flag set,
    // the same step destroys it.
    EXPECT_FLOAT_EQ(brick->m_Sprite->m_Position.x, 600.0f);
    brick->MoveWithCollision({7.5f, 0}, true, true, &fully);
    EXPECT_TRUE(brick->IsDestroyed());
}

TEST_F(BrickTest, AMoverSlowsAgainstABrickOrPushesIt)
{
    CTestBrick* mover = AddBrick(100, 300);
    CTestBrick* other = AddBrick(140, 300);
    mover->MoveWithCollision({10, 0}, false, true, nullptr);
    // Without the first flag a blocked step of 10 shrinks to 6, and the other brick receives 6 as
    // a nudge. Its position stays at 140, since a nudge acts only in Update.
    EXPECT_FLOAT_EQ(mover->m_Sprite->m_Position.x, 106.0f);
    EXPECT_FLOAT_EQ(other->m_Nudge.x, 6.0f);

    other->m_Nudge = {0, 0};
    // With the first flag the mover takes its full step, 106 to 116, and carries the other brick
    // along from 140 to 150.
    mover->MoveWithCollision({10, 0}, true, true, nullptr);
    EXPECT_FLOAT_EQ(mover->m_Sprite->m_Position.x, 116.0f);
    EXPECT_FLOAT_EQ(other->m_Sprite->m_Position.x, 150.0f);
}

TEST_F(BrickTest, LayoutCrcAndStartingCentre)
{
    CTestBrick brick;
    brick.m_BrickPosition = {12.5f, -3.0f};
    brick.m_StyleSheetIndex = 7;
    // The checksum covers x, y and the sheet index, in that order, as 12 raw bytes. Reordering or
    // adding a field would change the value for every layout.
    uint8_t bytes[12];
    std::memcpy(bytes, &brick.m_BrickPosition.x, 4);
    std::memcpy(bytes + 4, &brick.m_BrickPosition.y, 4);
    std::memcpy(bytes + 8, &brick.m_StyleSheetIndex, 4);
    EXPECT_EQ(brick.FeedLayoutCrc(0x1234u), Crc32Update(0x1234u, bytes, 12));
    // The centre lies 34 right of and 23 below the stored position: 12.5 + 34 = 46.5 and -3 + 23 =
    // 20.
    EXPECT_FLOAT_EQ(brick.GetStartingCentre().x, 46.5f);
    EXPECT_FLOAT_EQ(brick.GetStartingCentre().y, 20.0f);
}

TEST_F(BrickTest, SetPolygonChangesEveryBrickOfTheStyle)
{
    CTestBrick* a = AddBrick(100, 100);
    CTestBrick* b = AddBrick(200, 100);
    Polygon2D shape;
    const Vector2D points[] = {{-10, -5}, {10, -5}, {10, 5}, {-10, 5}, {-10, -5}};
    shape.SetPoints(points, 5);
    // The shape belongs to the style sheet, so setting it through a must show up when read through
    // b. The grid polygon is inflated by 0.5, while the collision polygon keeps the given points.
    a->SetPolygon(shape);
    Polygon2D inflated = shape;
    inflated.Inflate(0.5f);
    ASSERT_NE(b->GetGridPolygon(), nullptr);
    EXPECT_EQ(b->GetGridPolygon()->GetLeft(), inflated.GetLeft());
    EXPECT_FLOAT_EQ(b->GetCollisionPolygon(b->m_Sprite)->GetPoint(1).x, 10.0f);
}

TEST_F(BrickTest, AnIncompatibleSheetIsReportedAndReadsAsNone)
{
    ReportCapture capture;
    CTestBrick* brick = AddBrick(100, 100, 1);
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_EQ(capture.Reports()[0].text, "The game is trying to create a brick with an incompatible style sheet.\n\n"
                                         "The style sheet trying to be attached to the brick is a: COtherStyleSheet\n"
                                         "And its name is: Other\n\n"
                                         "The correct type of style sheet for this brick is: CTestStyleSheet");
    // The wrong sheet stays attached, but typed access yields null, so brick code has to handle a
    // missing accepted sheet.
    EXPECT_NE(brick->GetStyleSheet(), nullptr);
    EXPECT_EQ(brick->GetAcceptedStyleSheet(), nullptr);
    EXPECT_FALSE(brick->SetStyleSheet(1));
    EXPECT_TRUE(brick->SetStyleSheet(0));
    EXPECT_TRUE(brick->OnHit(nullptr, {0, 1}));
}
