/*
 * Steps the ambient creatures of a round one update at a time and checks where they start, how
 * they leave and re-enter the screen and when they animate. A test makes a Creature, writes the
 * settings on its behaviour, attaches it, which starts it at a random place, and then calls Step
 * and reads the sprite back. Settings must therefore be written before Attach. Positions are in
 * pixels, and speeds are given per second but kept per update, at 60 updates a second. The number
 * of draws from GameRandom serves as evidence of which random source was used and how often.
 */
#include <memory>

#include <gtest/gtest.h>

#include "tests/game/rounds/AmbientFixture.h"
#include "game/bricks/CBrickPathPolygon.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CSpriteList.h"
#include "tools/playtest/PlayTestState.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/Playfield.h"
#include "game/rounds/SimpleAmbientCreatures.h"
#include "tools/playtest/RecordingBrickGame.h"

namespace
{
// A creature attached to a layered sprite of its own, stepped as the sprite
// list steps it (behaviour, then motion).
template <class T>
struct Creature
{
    // The behaviour exists before it is attached, so that a test can change its settings first.
    // Attach places the creature by them, so a range changed later would not affect the start.
    Creature() : ai(new T) {}
    void Attach() { sprite.AddAI(ai); }
    void Step() { sprite.Update(); }
    CLayeredSprite sprite;
    T* ai; // owned by the sprite once attached
};

class CreaturesTest : public AmbientTest
{
protected:
    CreaturesTest()
    {
        m_Eight = AddSequence("Fish Right", 8);
        m_Left = AddSequence("Fish Left", 4);
    }
    uint32_t m_Eight = 0;
    uint32_t m_Left = 0;
};

// The start is random, so the test repeats it 20 times and checks ranges instead of values.
TEST_F(CreaturesTest, AFishStartsAnywhereAcrossTheScreenFromTheScenery)
{
    for (int i = 0; i < 20; ++i)
    {
        Creature<CFishAI> fish;
        fish.ai->m_RightSequence = Index("Fish Right");
        fish.ai->m_LeftSequence = Index("Fish Left");
        // The draw count of the play's random numbers must not move while the fish starts. Scenery
        // that drew from the same source would change the course of a game.
        const uint32_t play = GameRandom.GetDrawCount();
        fish.Attach();
        EXPECT_EQ(GameRandom.GetDrawCount(), play);
        // A damping of 1 keeps the velocity as it is, so a fish neither slows down nor speeds up
        // on its way.
        EXPECT_EQ(fish.sprite.m_Damping, 1.0f);
        ASSERT_EQ(fish.sprite.GetLayerCount(), 1u);
        EXPECT_GE(fish.sprite.m_Position.x, -100.0f);
        EXPECT_LT(fish.sprite.m_Position.x, 726.0f);
        EXPECT_GE(fish.sprite.m_Position.y, 40.0f);
        EXPECT_LT(fish.sprite.m_Position.y, 500.0f);
        // Swimming right shows the right animation, left the left one.
        const bool right = fish.sprite.m_Velocity.x > 0.0f;
        EXPECT_EQ(fish.sprite.GetLayer(0)->cursor.sequence, right ? fish.ai->m_Right : fish.ai->m_Left);
        const float speed = right ? fish.sprite.m_Velocity.x : -fish.sprite.m_Velocity.x;
        // 30 to 50 pixels a second at 60 updates a second are 0.5 to 0.83 pixels an update.
        EXPECT_GE(speed, 0.5f);
        EXPECT_LE(speed, 50.0f / 60.0f);
    }
}

TEST_F(CreaturesTest, AFishComesBackFromASideOnlyOnceItIsPastTheEdge)
{
    Creature<CFishAI> fish;
    fish.ai->m_RightSequence = Index("Fish Right");
    fish.ai->m_LeftSequence = Index("Fish Left");
    fish.Attach();
    // The velocity is set to zero so that the update does not move the fish, and the edge test
    // sees exactly the position given. At 726.0 the fish is on the edge and stays; at 726.5 it is
    // past it.
    fish.sprite.m_Velocity = {0.0f, 0.0f};
    fish.sprite.SetPosition({726.0f, 100.0f});
    fish.Step();
    EXPECT_EQ(fish.sprite.m_Position.x, 726.0f);
    fish.sprite.m_Velocity = {0.0f, 0.0f};
    fish.sprite.SetPosition({726.5f, 100.0f});
    fish.Step();
    // The update places the fish anew and then moves it once. Taking the new velocity off again
    // gives the place where it was put, which lies outside the screen on one side or the other.
    const float x = fish.sprite.m_Position.x - fish.sprite.m_Velocity.x;
    EXPECT_TRUE((x >= -160.0f && x < -30.0f) || (x > 656.0f && x <= 786.0f)) << x;
    // Switching sides keeps the phase.
    const FrameCursor& cursor = fish.sprite.GetLayer(0)->cursor;
    // The side is random, so ten returns are made to see both. The phase must survive the change
    // of sequence, or the animation would jump whenever a fish came back.
    for (int i = 0; i < 10; ++i)
    {
        const float phase = cursor.phase;
        fish.ai->Respawn(&fish.sprite, false);
        EXPECT_EQ(cursor.phase, phase);
        EXPECT_EQ(cursor.sequence, fish.sprite.m_Velocity.x > 0.0f ? fish.ai->m_Right : fish.ai->m_Left);
    }

    // A bottom distance beyond the range reverses it.
    Creature<CFishAI> deep;
    // A distance of 580 from the bottom at 600 gives 20, which lies above the upper limit of 40.
    // The range from 40 to 20 is then used as 20 to 40.
    deep.ai->m_MinDistanceFromBottom = 580.0f;
    deep.Attach();
    EXPECT_GE(deep.sprite.m_Position.y, 20.0f);
    EXPECT_LE(deep.sprite.m_Position.y, 40.0f);
}

TEST_F(CreaturesTest, PlanktonWrapsOnlyAtTheRightAndBottomEdges)
{
    Creature<CPlanktonAI> still;
    still.ai->m_MaxSpeed = 0.0f;
    still.Attach();
    const Vector2D start = still.sprite.m_Position;
    for (int i = 0; i < 100; ++i)
        still.Step();
    EXPECT_EQ(still.sprite.m_Position.x, start.x);
    EXPECT_EQ(still.sprite.m_Position.y, start.y);

    Creature<CPlanktonAI> back;
    // At 60 updates a second these speeds are -10 to -5 pixels an update, so 200 updates go at
    // least 1000 pixels up and to the left. Even from 626, 480 that ends far beyond -100, which
    // shows that the left and top edges do not wrap.
    back.ai->m_MinSpeed = -600.0f;
    back.ai->m_MaxSpeed = -300.0f;
    back.Attach();
    for (int i = 0; i < 200; ++i)
        back.Step();
    EXPECT_LT(back.sprite.m_Position.x, -100.0f);
    EXPECT_LT(back.sprite.m_Position.y, -100.0f);

    Creature<CPlanktonAI> wrap;
    wrap.Attach();
    // Without velocity the wrapped coordinate can be compared exactly with 0. The other coordinate
    // is drawn anew, so only its upper limit is checked.
    wrap.sprite.m_Velocity = {0.0f, 0.0f};
    wrap.sprite.SetPosition({626.5f, 100.0f});
    wrap.Step();
    EXPECT_EQ(wrap.sprite.m_Position.x, 0.0f);
    EXPECT_LE(wrap.sprite.m_Position.y, 480.0f);
    wrap.sprite.SetPosition({100.0f, 480.5f});
    wrap.Step();
    EXPECT_EQ(wrap.sprite.m_Position.y, 0.0f);
    EXPECT_LE(wrap.sprite.m_Position.x, 626.0f);
}

TEST_F(CreaturesTest, DebrisReentersFromTheEdgeItLeftWithANewHeading)
{
    Creature<CRandomDebrisAI> debris;
    // Equal limits take the chance out of the heading: 60 pixels a second at angle 0 is exactly
    // one pixel to the right per update.
    debris.ai->m_MinSpeed = debris.ai->m_MaxSpeed = 60.0f;
    debris.ai->m_MinAngle = debris.ai->m_MaxAngle = 0.0f;
    debris.Attach();
    EXPECT_EQ(debris.sprite.m_Velocity.x, 1.0f);
    EXPECT_EQ(debris.sprite.m_Velocity.y, 0.0f);
    debris.sprite.SetPosition({726.5f, 100.0f});
    debris.Step();
    // Re-entry puts the debris at -100, and the motion of the same update then adds one pixel.
    EXPECT_EQ(debris.sprite.m_Position.x, -100.0f + 1.0f);

    // Past the right and the bottom: one re-entry, the y test sees it.
    debris.sprite.SetPosition({727.0f, 590.0f});
    const uint32_t draws = GameRandom.GetDrawCount();
    debris.Step();
    // Three draws are those of one re-entry. Leaving at the right already sets a new y within the
    // screen, so the test for the bottom finds nothing more to do; a second re-entry would draw
    // again.
    EXPECT_EQ(GameRandom.GetDrawCount(), draws + 3);
    EXPECT_EQ(debris.sprite.m_Position.x, -99.0f);
    EXPECT_LE(debris.sprite.m_Position.y, 480.0f);
}

TEST_F(CreaturesTest, DebrisOnAPathWithoutInsideTakesTheHundredAndFirstPoint)
{
    CPlayfield field;
    SetPlayfieldForTests(&field);
    CPlayfield* playfield = &field;
    auto* path = new CBrickPathPolygon;
    path->m_Name = "Reef Path";
    path->m_BrickPosition = {100.0f, 100.0f};
    // A line: its box has room, its inside none.
    path->m_Polygon.InsertPoint(0.0f, 0.0f, -1);
    path->m_Polygon.InsertPoint(40.0f, 0.0f, -1);
    auto* brickSprite = new CLayeredSprite;
    brickSprite->m_AI = path; // found by name; never attached
    // The playfield's brick list is where the debris looks for the path by its name, so the path
    // has to be there before Attach.
    playfield->GetList(kListBricks)->Append(brickSprite);

    Creature<CRandomDebrisAI> debris;
    debris.ai->m_PathToConfineTo.m_Name = "Reef Path";
    const uint32_t draws = GameRandom.GetDrawCount();
    // No point can lie inside a line, so the search gives up after 101 tries and takes the last
    // point. Each try draws an x and a y, which makes the 202.
    debris.Attach();
    // Heading 2, 101 points of 2, the phase 1.
    EXPECT_EQ(GameRandom.GetDrawCount(), draws + 2 + 202 + 1);
    EXPECT_GE(debris.sprite.m_Position.x, 134.0f);
    EXPECT_LE(debris.sprite.m_Position.x, 174.0f);
    EXPECT_GE(debris.sprite.m_Position.y, 123.0f);
    EXPECT_LE(debris.sprite.m_Position.y, 124.0f);
    // The playfield is emptied while it is still the current one, and only then is the global
    // pointer cleared, because the field is a local that ends with this test.
    field.ClearAllLists();
    SetPlayfieldForTests(nullptr);
}

TEST_F(CreaturesTest, AnIntervalAnimationRestsThenPlaysOnceEachTime)
{
    Creature<CAnimateAtInterval> clam;
    clam.ai->m_Sequence = Index("Fish Left"); // 4 frames at 15 fps: 16 updates
    clam.ai->m_Position = {200, 300};
    clam.ai->m_TimeBetweenAnimations = 1.0f;
    clam.Attach();
    EXPECT_EQ(clam.sprite.m_Position.x, 200.0f);
    EXPECT_EQ(clam.sprite.m_Position.y, 300.0f);
    const FrameCursor& cursor = clam.sprite.GetLayer(0)->cursor;
    // The waiting time starts at 0. The first update only takes it to -1/60, and the animation
    // starts on the update after that, so the phase is still 0 here.
    clam.Step();
    EXPECT_FLOAT_EQ(clam.ai->m_TimeUntilNextAnimation, -1.0f / 60.0f);
    EXPECT_EQ(cursor.phase, 0.0f);
    clam.Step();
    EXPECT_GT(cursor.phase, 0.0f);
    // Played through (16 updates in all), then resting for a second.
    int updates = 1;
    while (cursor.phase != 0.0f && updates < 100)
    {
        clam.Step();
        ++updates;
    }
    EXPECT_EQ(updates, 16);
    EXPECT_FLOAT_EQ(clam.ai->m_TimeUntilNextAnimation, 1.0f);
    int rest = 0;
    while (clam.ai->m_TimeUntilNextAnimation >= 0.0f && rest < 100)
    {
        clam.Step();
        ++rest;
    }
    EXPECT_EQ(cursor.phase, 0.0f);
    // 60 updates bring the one second down to 0 and one more takes it below. Subtracting 1/60 in
    // floating point can shift that by one update.
    EXPECT_NEAR(rest, 61, 1);
}

TEST_F(CreaturesTest, CreaturesShowNothingInThePreviewAndMoveWithoutAnimations)
{
    // With the list empty no creature finds its sequence. They must still attach and move, and
    // simply draw nothing.
    GetSequenceList().RemoveAll();
    Creature<CFishAI> fish;
    Creature<CPlanktonAI> plankton;
    Creature<CRandomDebrisAI> debris;
    Creature<CAnimateAtInterval> clam;
    CSpriteAIBackground* all[] = {fish.ai, plankton.ai, debris.ai, clam.ai};
    for (CSpriteAIBackground* ai : all)
    {
        DrawLog log;
        ai->DrawPreview(nullptr, &log);
        EXPECT_TRUE(log.calls.empty()) << ai->GetClassInfo()->GetName();
    }
    fish.Attach();
    const float x = fish.sprite.m_Position.x;
    fish.Step();
    EXPECT_NE(fish.sprite.m_Position.x, x);
    DrawLog log;
    fish.sprite.Draw(&log);
    clam.Attach();
    // Two updates, because the first one only runs the waiting time out and the second would start
    // the animation.
    clam.Step();
    clam.Step();
    clam.sprite.Draw(&log);
    EXPECT_TRUE(log.calls.empty());
}
} // namespace
