// Starfish: hidden in a brick, carried by balls, counted by the ship and
// delivered to a goal, which nothing else can break.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/game/play/PlayWorld.h"
#include "game/bricks/CBrickPlugInStarFish.h"
#include "game/bricks/CBrickStarfishGoal.h"
#include "game/bricks/CBrickStyleSheet.h"
#include "game/powerups/BallPowerUps.h"
#include "game/play/CBallPlugInStarFish.h"
#include "game/play/Tutorial.h"
#include "objects/EditorHooks.h"
#include "tests/support/ObjectRoundTrip.h"
#include "tests/support/TutorialRecorder.h"

namespace
{
// The tests put starfish plug-ins on bricks and balls in a live play field and follow each one as
// it moves on. A destroyed brick gives its starfish to a free ball or, failing that, to the ship's
// count; the ship gives one back per update, and a goal uses up the one that a hitting ball
// carries. The fixture fills the global sequence, sound and style sheet lists, which the objects
// refer to by index, so the lists must be ready before bricks are added and must be reset after
// the field is emptied. Outcomes are read from plug-in lookups, counts of played sounds, dead
// flags and the widths of logged draw calls.
constexpr uint32_t kStarfishFrames = 8;

class StarfishTest : public PlayWorldTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the steps below need its folder, with Bounce.wav in
        // it, and its lists.
        PlayWorldTest::SetUp();
        // Frame i is i + 1 pixels wide, so a drawn width names the frame.
        SequenceList& list = GetSequenceList();
        CSequence* starfish = list.GetAt(list.AddItem(DString("Starfish1")));
        for (uint32_t i = 0; i < kStarfishFrames; ++i)
            starfish->AddFrame(MakeSolidFrame(16, i + 1, 2), false, false);
        // The two ball overlays differ in width, 12 against 5, so a logged draw shows which one
        // was used. The two goal sequences share one size and are told apart by pointer.
        AddSequence("Starfish Ball Overlay", 12, 12);
        AddSequence("Starfish overlay small", 5, 5);
        AddSequence("Goal", 30, 14);
        AddSequence("Goal Boom", 30, 14);
        // The three names get copies of one sound, since the tests count plays by name and never
        // compare what is heard. copy_file fails if the target exists, so the folder must not hold
        // these files yet.
        for (const char* name : {"Pop Brick.wav", "Edge.wav", "Done.wav"})
            std::filesystem::copy_file(folder_.File("Sounds/Bounce.wav"), folder_.File(std::string("Sounds/") + name));
        // The list is read again after the copying; otherwise the new names would not be found
        // when a sheet refers to them.
        GetSoundList().Reload("Sounds", "Sounds", ".wav", ".ogg");
    }
    void TearDown() override
    {
        // Sprites go before the sheets, because a goal still in the field holds an index into the
        // sheet list.
        field_->ClearAllLists();
        GetStyleSheetList().RemoveAll();
        GetStyleSheetList().Setup("BrickStyleSheet", "Resources/Brick Style Sheets", 0);
        PlayWorldTest::TearDown();
    }

    static bool Carries(CBallAI* ball)
    {
        return ball->FindPlugInOfClass(CBallPlugInStarFish::SGetClassInfo()) != nullptr;
    }
    static void Give(CBallAI* ball)
    {
        // Puts the plug-in straight on the ball, so a test can start with a carrier without
        // running the release that it may want to check.
        auto* starfish = new CBallPlugInStarFish();
        starfish->ResetToDefaults();
        ball->AddPlugIn(starfish);
    }

    // A starfish of the type hidden in the brick.
    static CBrickPlugInStarFish* Hide(CBrickBase* brick, uint32_t type = CBrickPlugInStarFish::kActualStarfish)
    {
        auto* starfish = new CBrickPlugInStarFish();
        starfish->ResetToDefaults();
        // Set after the defaults, so that the reset cannot overwrite the requested type.
        starfish->m_Type = type;
        brick->m_PlugIns.AddPlugIn(starfish);
        return starfish;
    }
    // The goal's sheet, made when first asked for: the test bricks accept
    // no sheet, so they are added before it.
    uint32_t GoalSheet()
    {
        // kNoIndex is the fallback for a missing name, which keeps "not made yet" apart from a
        // real index 0. Later calls in the same test return here without writing the file again.
        uint32_t index = GetStyleSheetList().Find("Goal", VirtualArrayBase::kNoIndex);
        if (index != VirtualArrayBase::kNoIndex)
            return index;
        // The plain-hit sound goes by the older key.
        folder_.WriteText(
            "Resources/Brick Style Sheets/Goal.BrickStyleSheet",
            "CBrickStyleSheetStarfishGoal\r\n{\r\n\tName=Goal\r\n\tScore=50\r\n\tPrimary Sequence=Goal\r\n"
            "\tDestroyed Seq=Goal Boom\r\n\tDamaged Sound=Edge.wav\r\n\tCompleted Sound=Done.wav\r\n}\r\n");
        GetStyleSheetList().Setup("BrickStyleSheet", "Resources/Brick Style Sheets", 0);
        return GetStyleSheetList().Find("Goal", VirtualArrayBase::kNoIndex);
    }
    CBrickStarfishGoal* AddGoal(float x, float y)
    {
        auto* goal = new CBrickStarfishGoal();
        // Callers give the point where the sprite should stand, while the brick stores its
        // position without the sprite offset, so the offset is taken off here.
        goal->m_BrickPosition = {x - CBrickBase::kSpriteOffsetX, y - CBrickBase::kSpriteOffsetY};
        // The sheet is chosen before the goal is attached to its sprite and enters the field, so
        // the goal is never in play without one.
        goal->m_StyleSheetIndex = GoalSheet();
        auto* sprite = new CLayeredSprite();
        goal->AttachToSprite(sprite);
        field_->GetList(kListBricks)->Append(sprite);
        return goal;
    }
    static void Hit(CBallAI* ball, CBrickBase* brick)
    {
        // Calls the ball's hit handler directly, so the result does not depend on movement or on a
        // collision pass.
        ball->HitBrick(ball->GetSprite(), brick->m_Sprite, false, {0.0f, 1.0f});
    }
    // A destroyed sprite is flagged and stays readable for the checks that follow; the flag does
    // not mean that its memory is gone.
    static bool Dead(CSprite* sprite) { return (sprite->m_Flags & CSprite::SPRITE_DEAD) != 0; }
    // The width of each frame drawn, that is its index + 1.
    static std::vector<int32_t> DrawnWidths(CBrickBase* brick)
    {
        // Only the brick's after-draw step runs, so the log holds what is laid over the brick and
        // not the brick itself. An empty result means that no starfish was drawn.
        DrawLog log;
        brick->AfterDraw(brick->m_Sprite, &log);
        std::vector<int32_t> widths;
        for (const DrawLog::Call& call : log.calls)
            widths.push_back(call.width);
        return widths;
    }
};

TEST_F(StarfishTest, ABrokenBrickGivesItsStarfishToTheNearestBallTheFirstOfEquals)
{
    struct Case
    {
        float firstX, secondX;
        int expected; // 0 or 1
    };
    // The brick stands at (300, 200); the balls on its row.
    for (const Case c : {Case{330.0f, 260.0f, 0}, Case{340.0f, 270.0f, 1}, Case{340.0f, 260.0f, 0}})
    {
        CBallAI* first = AddBall(c.firstX, 200.0f, {0.0f, 0.0f});
        CBallAI* second = AddBall(c.secondX, 200.0f, {0.0f, 0.0f});
        CBrickBase* brick = AddBrick(300.0f, 200.0f);
        Hide(brick);
        brick->Destroy({});
        EXPECT_EQ(Carries(first), c.expected == 0) << c.firstX << " " << c.secondX;
        EXPECT_EQ(Carries(second), c.expected == 1) << c.firstX << " " << c.secondX;
        // Empties the field so that the balls of one case cannot compete for the starfish of the
        // next.
        field_->ClearAllLists();
    }
}

TEST_F(StarfishTest, ABrickAFireBallExplodesStillReleasesItsStarfish)
{
    CBallAI* ball = AddBall(330.0f, 200.0f, {0.0f, 0.0f});
    CBrickBase* brick = AddBrick(300.0f, 200.0f);
    Hide(brick);
    // Explode is a different way into destruction than Destroy, and it must release the starfish
    // as well. The ball stands 30 pixels away and carries nothing.
    EXPECT_TRUE(brick->Explode(1.1f, 0.0f));
    EXPECT_TRUE(Carries(ball));
}

TEST_F(StarfishTest, WithoutAFreeBallTheShipTakesItAndHandsItBackOneAnUpdate)
{
    CPlayerShipAI* ship = AddShip(nullptr);
    CSprite* shipSprite = field_->GetList(kListShip)->GetHead();
    // No ball at all.
    CBrickBase* lone = AddBrick(100.0f, 100.0f);
    Hide(lone);
    lone->Destroy({});
    EXPECT_EQ(ship->m_StarfishCount, 1u);
    // Every ball already carries one.
    CBallAI* a = AddBall(100.0f, 300.0f, {0.0f, 0.0f});
    CBallAI* b = AddBall(200.0f, 300.0f, {0.0f, 0.0f});
    // This ball is added with the extra argument true and stays without a starfish throughout. It
    // is free when the brick breaks, yet the ship's count rises, so such a ball does not count as
    // a taker.
    CBallAI* extra = AddBall(150.0f, 300.0f, {0.0f, 0.0f}, true);
    Give(a);
    Give(b);
    CBrickBase* brick = AddBrick(300.0f, 100.0f);
    Hide(brick);
    brick->Destroy({});
    EXPECT_EQ(ship->m_StarfishCount, 2u);
    // With both ordinary balls occupied the update hands out nothing, and the count must stay at 2
    // rather than drop and lose a starfish.
    shipSprite->Update();
    EXPECT_EQ(ship->m_StarfishCount, 2u);

    a->RemovePlugIn(a->FindPlugInOfClass(CBallPlugInStarFish::SGetClassInfo()));
    b->RemovePlugIn(b->FindPlugInOfClass(CBallPlugInStarFish::SGetClassInfo()));
    // Both balls are free and two starfish are waiting, but one update gives out one: the count
    // goes from 2 to 1, and the next update takes it to 0.
    shipSprite->Update();
    EXPECT_EQ(ship->m_StarfishCount, 1u);
    EXPECT_TRUE(Carries(b)); // without a point the last free ball
    EXPECT_FALSE(Carries(a));
    shipSprite->Update();
    EXPECT_EQ(ship->m_StarfishCount, 0u);
    EXPECT_TRUE(Carries(a));
    EXPECT_FALSE(Carries(extra));
}

TEST_F(StarfishTest, ABrickRefusingItsDestructionReleasesOnce)
{
    CBallAI* a = AddBall(100.0f, 300.0f, {0.0f, 0.0f});
    CBallAI* b = AddBall(120.0f, 300.0f, {0.0f, 0.0f});
    CBrickStarfishGoal* goal = AddGoal(100.0f, 280.0f);
    Hide(goal);
    // Destroy returns false because the goal refuses, yet the starfish still leaves it. Ball a is
    // 20 pixels away and b about 28, so a gets it. A second release would find a occupied and go
    // to b, which is why an empty b proves that there was just one.
    EXPECT_FALSE(goal->Destroy({}));
    EXPECT_FALSE(goal->Destroy({}));
    EXPECT_TRUE(Carries(a));
    EXPECT_FALSE(Carries(b));
    EXPECT_EQ(GetNamedTutorialRequests().size(), 1u);
}

TEST_F(StarfishTest, AnEffectStarfishIsDrawnOverItsBrickAndReleasesNothing)
{
    CPlayerShipAI* ship = AddShip(nullptr);
    CBallAI* ball = AddBall(100.0f, 300.0f, {0.0f, 0.0f});
    CBrickBase* brick = AddBrick(100.0f, 100.0f);
    Hide(brick, CBrickPlugInStarFish::kJustPlayAnEffect);
    // Drawn before the destruction, because the same call afterwards must log nothing.
    EXPECT_EQ(DrawnWidths(brick).size(), 1u);
    brick->Destroy({});
    EXPECT_FALSE(Carries(ball));
    EXPECT_EQ(ship->m_StarfishCount, 0u);
    EXPECT_TRUE(GetNamedTutorialRequests().empty());
    EXPECT_TRUE(DrawnWidths(brick).empty());
}

TEST_F(StarfishTest, TheTutorialPageIsAskedForByNameOnlyInARecordedRound)
{
    for (bool recorded : {true, false})
    {
        // UINT32_MAX selects the recorded case and index 0 the other. The ball gets its starfish
        // in both, so the index affects the tutorial request and not the release.
        field_->m_RoundListIndex = recorded ? UINT32_MAX : 0;
        // The request list is global and would otherwise carry the first pass's entry into the
        // second.
        GetNamedTutorialRequests().clear();
        CBallAI* ball = AddBall(100.0f, 300.0f, {0.0f, 0.0f});
        CBrickBase* brick = AddBrick(100.0f, 100.0f);
        Hide(brick);
        brick->Destroy({});
        EXPECT_TRUE(Carries(ball));
        EXPECT_EQ(GetNamedTutorialRequests(),
                  (recorded ? std::vector<std::string>{"Starfish"} : std::vector<std::string>{}));
        field_->ClearAllLists();
    }
    field_->m_RoundListIndex = UINT32_MAX;
}

TEST_F(StarfishTest, ABallLeavingPlayHandsItsStarfishToTheNearestFreeBallElseTheShip)
{
    CPlayerShipAI* ship = AddShip(nullptr);
    CBallAI* leaving = AddBall(300.0f, 630.0f, {0.0f, 1.0f});
    CBallAI* far = AddBall(100.0f, 100.0f, {0.0f, 0.0f});
    // The nearest ball, 130 pixels off, already carries a starfish and must be passed over for the
    // free one, which is about 566 pixels away.
    CBallAI* nearCarrying = AddBall(300.0f, 500.0f, {0.0f, 0.0f});
    Give(leaving);
    Give(nearCarrying);
    leaving->GetSprite()->Update();
    EXPECT_TRUE(Dead(leaving->GetSprite()));
    EXPECT_TRUE(Carries(far));
    EXPECT_EQ(ship->m_StarfishCount, 0u);

    auto* farSprite = static_cast<CLayeredSprite*>(far->GetSprite());
    farSprite->SetPosition({100.0f, 640.0f});
    // Makes the new place the previous one as well, so the jump is not taken for a movement across
    // the field.
    farSprite->ResetPreviousPosition();
    farSprite->m_Velocity = {0.0f, 1.0f};
    // The remaining ball in play already carries one, so this time the starfish goes to the ship's
    // count.
    farSprite->Update();
    EXPECT_EQ(ship->m_StarfishCount, 1u);
}

TEST_F(StarfishTest, TheNormalBallPowerUpPassesStarfishOnBeforeClearingEachBall)
{
    CPlayerShipAI* ship = AddShip(nullptr);
    CSprite* shipSprite = field_->GetList(kListShip)->GetHead();
    CPowerUpNormalBall normal;
    CBallAI* only = AddBall(100.0f, 300.0f, {0.0f, 0.0f});
    Give(only);
    // The one ball in the field cannot hand the starfish to itself, so the ship holds it until its
    // next update gives it back to the cleared ball.
    normal.Activate({nullptr, true});
    EXPECT_FALSE(Carries(only));
    EXPECT_EQ(ship->m_StarfishCount, 1u);
    shipSprite->Update();
    EXPECT_TRUE(Carries(only));
    EXPECT_EQ(ship->m_StarfishCount, 0u);

    only->RemovePlugIn(only->FindPlugInOfClass(CBallPlugInStarFish::SGetClassInfo()));
    CBallAI* second = AddBall(200.0f, 300.0f, {0.0f, 0.0f});
    Give(second);
    // The first ball is free and receives the second one's starfish. It still has it at the end,
    // so the clearing must not reach a ball after that ball has been given one.
    normal.Activate({nullptr, true});
    EXPECT_TRUE(Carries(only));
    EXPECT_FALSE(Carries(second));
    EXPECT_EQ(ship->m_StarfishCount, 0u);
}

TEST_F(StarfishTest, AGoalSoundsTwentyFourPlainHitsAndNeverBreaks)
{
    CBallAI* ball = AddBall(100.0f, 300.0f, {0.0f, -1.0f});
    CBrickStarfishGoal* goal = AddGoal(100.0f, 280.0f);
    for (uint32_t hit = 1; hit <= 30; ++hit)
    {
        Hit(ball, goal);
        // The sound count follows the hits up to 24 and then stands still: hit 24 gives 24, and
        // hits 25 to 30 still give 24.
        EXPECT_EQ(Plays("Edge.wav"), std::min(hit, 24u)) << hit;
    }
    EXPECT_FALSE(Dead(goal->m_Sprite));
    EXPECT_EQ(Plays("Done.wav"), 0u);
    EXPECT_EQ(Plays("Pop Brick.wav"), 0u);
}

TEST_F(StarfishTest, AGoalTakesTheStarfishAndBreaks)
{
    CBallAI* ball = AddBall(100.0f, 300.0f, {0.0f, -1.0f});
    Give(ball);
    CBrickStarfishGoal* goal = AddGoal(100.0f, 280.0f);
    const uint32_t scoreBefore = field_->GetScore();
    Hit(ball, goal);
    EXPECT_TRUE(Dead(goal->m_Sprite));
    EXPECT_FALSE(Carries(ball));
    EXPECT_EQ(Plays("Done.wav"), 1u);
    EXPECT_EQ(Plays("Pop Brick.wav"), 1u);
    EXPECT_EQ(Plays("Edge.wav"), 0u);
    // The 50 points come from the Score line of the sheet text that GoalSheet writes.
    EXPECT_EQ(field_->GetScore(), scoreBefore + 50u);
    CSequence* boom = GetSequenceList().GetAt(GetSequenceList().Find("Goal Boom", 0));
    bool effect = false;
    // The effect is a separate sprite in the front layer, recognised by its sequence pointer; its
    // place in the list does not matter.
    for (CSprite* s = field_->GetList(kListFrontLayer)->GetHead(); s; s = s->m_Next)
        effect = effect || s->m_Sequence == boom;
    EXPECT_TRUE(effect);
}

TEST_F(StarfishTest, AGoalStandsExplosionsAndAcid)
{
    CBrickBase* neighbour = AddBrick(130.0f, 280.0f);
    CBrickStarfishGoal* goal = AddGoal(100.0f, 280.0f);
    // The neighbour stands 30 pixels to the side, the width of the goal's image, and is itself
    // destroyed, so a real explosion takes place next to the goal.
    EXPECT_TRUE(neighbour->Explode(1.0f, 0.0f));
    EXPECT_FALSE(Dead(goal->m_Sprite));
    BrickAcidContact acid;
    goal->OnAcidContact(&acid);
    EXPECT_TRUE(acid.refuse);
    // The round still needs the goal, but it reports that it cannot be hit, and a missile's target
    // search skips such bricks.
    EXPECT_FALSE(goal->CanBeHitFrom({0.0f, 0.0f}));
    EXPECT_TRUE(goal->MustBeDestroyedToCompleteRound());
}

TEST_F(StarfishTest, TheStarfishFollowsTheBrickPhaseOrTheClock)
{
    CBrickBase* brick = AddBrick(100.0f, 100.0f);
    CBrickPlugInStarFish* starfish = Hide(brick);
    FrameCursor& cursor = brick->m_Sprite->GetLayer(0)->cursor;
    cursor.phase = 0.5f;
    // The generator is copied into a temporary, so this peeks at its next number without advancing
    // it. The same peek after the draw shows whether the draw used the generator.
    const uint32_t lightningBefore = R250Random(LightningRandom()).NextInt(1000000);
    const uint32_t gameBefore = R250Random(GameRandom).NextInt(1000000);
    // Phase 0.5 of 8 frames is frame 4, drawn 5 wide. This first draw also picks the clock offset,
    // from the lightning generator and not from the game's, whose sequence must stay as it was.
    EXPECT_EQ(DrawnWidths(brick), std::vector<int32_t>{5}); // frame 4
    EXPECT_LT(starfish->m_ClockOffset, 32768u);
    EXPECT_NE(R250Random(LightningRandom()).NextInt(1000000), lightningBefore);
    EXPECT_EQ(R250Random(GameRandom).NextInt(1000000), gameBefore);
    // 1.0 times 8 would be frame 8, one past the end, so it is held at frame 7, drawn 8 wide. The
    // negative phase below is held at frame 0.
    cursor.phase = 1.0f;
    EXPECT_EQ(DrawnWidths(brick), std::vector<int32_t>{8}); // the last frame
    cursor.phase = -1.0f;
    EXPECT_EQ(DrawnWidths(brick), std::vector<int32_t>{1});

    // With this value the starfish stops following the brick and runs by the clock. The phase is
    // still -1, so following it would give width 1 each time.
    SetSequenceProperty(*cursor.sequence, "Use Every", "99");
    CSequence* image = GetSequenceList().GetAt(starfish->m_Image);
    for (uint32_t ms : {0u, 100u, 450u, 2000u})
    {
        // The steps add up: the draws happen 0, 100, 550 and 2550 milliseconds after the loop
        // starts.
        clock_.AdvanceMilliseconds(ms);
        const uint32_t expected =
            FrameIndexFromClock(float(image->GetFramesPerSecondEffective()), kStarfishFrames, starfish->m_ClockOffset);
        EXPECT_EQ(DrawnWidths(brick), std::vector<int32_t>{int32_t(expected + 1)}) << ms;
    }
    // The property sits on a sequence in the global list and not on this brick, so it is put back.
    SetSequenceProperty(*cursor.sequence, "Use Every", "1");
}

TEST_F(StarfishTest, AStarfishWithoutFramesDrawsNothing)
{
    CBrickBase* brick = AddBrick(100.0f, 100.0f);
    CBrickPlugInStarFish* starfish = Hide(brick);
    starfish->m_Image = GetSequenceList().Find("Starfish Ball Overlay", 0);
    // The image index stays valid while its sequence has no frames, so the draw has to cope with a
    // frame count of zero.
    GetSequenceList().GetAt(starfish->m_Image)->ClearFrames();
    EXPECT_TRUE(DrawnWidths(brick).empty());
}

TEST_F(StarfishTest, TheBallOverlayFollowsTheBallSize)
{
    CBallAI* ball = AddBall(100.0f, 300.0f, {0.0f, 0.0f});
    Give(ball);
    CBallPlugIn* starfish = ball->FindPlugInOfClass(CBallPlugInStarFish::SGetClassInfo());
    // The normal size comes first because the ball is not made large again. Each pass has its own
    // log, so entry 0 belongs to that pass.
    for (bool small : {false, true})
    {
        if (small)
            ball->MakeSmall();
        DrawLog log;
        starfish->DrawOverlay(&log);
        ASSERT_EQ(log.calls.size(), 1u);
        EXPECT_EQ(log.calls[0].width, small ? 5 : 12);
    }
}

TEST_F(StarfishTest, TheClassesLoadAndSaveBackAsTextAndBinary)
{
    CBrickPlugInStarFish brickStarfish;
    brickStarfish.ResetToDefaults();
    brickStarfish.m_Type = CBrickPlugInStarFish::kJustPlayAnEffect;
    ExpectRoundTrips(brickStarfish);
    CBallPlugInStarFish ballStarfish;
    ballStarfish.ResetToDefaults();
    // Set to an image other than the overlay's own, so a field lost in saving would not pass
    // unnoticed as a default.
    ballStarfish.m_SmallImage = GetSequenceList().Find("Goal", 0);
    ExpectRoundTrips(ballStarfish);
    // A sheet names tutorial pages: the list needs its "none" item.
    folder_.WriteText("Resources/!None.Tutorial.txt", "");
    GetTutorialList().Setup("Tutorial", "Resources", 0);
    CBrickStyleSheetStarfishGoal sheet;
    sheet.ResetToDefaults();
    sheet.m_IndestructibleSound = GetSoundList().Find("Edge.wav", 0);
    sheet.m_CompletedSound = GetSoundList().Find("Done.wav", 0);
    ExpectRoundTrips(sheet);
    // Saving writes the newer key, while the sheet text in GoalSheet uses the older "Damaged
    // Sound" for the same field.
    EXPECT_NE(SavedText(sheet).find("Indestructible Sound=Edge.wav"), std::string::npos);
    CBrickStarfishGoal goal;
    goal.ResetToDefaults();
    goal.m_StyleSheetIndex = GoalSheet();
    ExpectRoundTrips(goal);
    EXPECT_STREQ(goal.GetTypeDisplayName(), "Starfish Goal");
    EXPECT_EQ(goal.GetStyleSheetClass(), CBrickStyleSheetStarfishGoal::SGetClassInfo());
    EXPECT_EQ(sheet.GetBrickClass(), CBrickStarfishGoal::SGetClassInfo());
    EXPECT_STREQ(CBrickPlugInStarFish::SGetClassInfo()->GetCategory().CStr(), "Underwater");
    EXPECT_STREQ(CBallPlugInStarFish::SGetClassInfo()->GetCategory().CStr(), "Underwater");
    // The fixture's tear-down does not touch the tutorial list, so the test empties what it set
    // up.
    GetTutorialList().RemoveAll();
}

TEST_F(StarfishTest, TheOlderSoundKeyLoads)
{
    // The cast gives null if the loader made a sheet of another class, and the check below then
    // stops the test before the pointer is used.
    CBrickStyleSheetStarfishGoal* sheet =
        dynamic_cast<CBrickStyleSheetStarfishGoal*>(GetStyleSheetList().GetAt(GoalSheet()));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->m_IndestructibleSound, GetSoundList().Find("Edge.wav", VirtualArrayBase::kNoIndex));
}
} // namespace
