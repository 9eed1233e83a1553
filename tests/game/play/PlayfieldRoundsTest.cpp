// The life of a round: set-up and start, the first ball, completion, the
// bonuses and the tally, the next round and the end of the set, the
// difficulty suggestions, the end of a game, saved games and the overlays.
#include <cmath>
#include <filesystem>

#include "tests/game/play/PlayWorld.h"
#include "game/bricks/CBrickOptional.h"
#include "game/play/CBallCountDownDisplayOptions.h"
#include "game/rounds/CBrickLayout.h"
#include "game/rounds/CRoundSet.h"
#include "game/stats/CStats.h"
#include "game/stats/TestSeams.h"
#include "game/play/GeneralObjectList.h"
#include "game/play/Tutorial.h"
#include "images/CFontList.h"
#include "images/FontFace.h"
#include "images/FrameOverlay.h"
#include "images/TimedTextBox.h"
#include "objects/CArrayProperty.h"
#include "tests/support/BoardText.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TestBrickLayer.h"
#include "tests/support/PlayTestReset.h"
#include "tools/playtest/RecordingBrickGame.h"

namespace
{
// One update of a sixtieth of a second. The tests count time in updates: 45 of them are 0.75 s, 60
// are one second.
constexpr float kStep = 1.0f / 60.0f;

// The fixture set "Fixture" of three rounds "One", "Two", "Three", selected
// for the player; no brick layer unless a test gives one, so a round is
// laid out at once; the play sounds, the tally's burst, the completed-game
// frames and overlays, and the game's text box font.
class PlayfieldRoundsTest : public PlayWorldTest
{
protected:
    // The base fixture comes first because the folder, field, board and sound log used below are
    // its members. The statistics are put in place before the round set, since the set is selected
    // on whatever GetStats() returns.
    void SetUp() override
    {
        PlayWorldTest::SetUp();
        stats_.Load(); // no file: one guest
        // Game() reads stats_ directly while Progress() goes through GetStats(). The two speak of
        // the same statistics only while this override holds.
        OverrideStats(&stats_);
        const std::string project = std::string(PELLORIN_TEST_DATA_DIR) + "/../../data/Resources/";
        std::filesystem::create_directories(folder_.File("Resources/Fonts"));
        std::filesystem::copy_file(project + "!default.ttf", folder_.File("Resources/!default.ttf"));
        std::filesystem::copy_file(project + "Fonts/Big White.FONT.TXT",
                                   folder_.File("Resources/Fonts/Big White.FONT.TXT"));
        // The list of font files is built from the folder, so the copies above have to exist
        // first. Forget() drops what an earlier test left.
        FontFileList::Forget();
        FontFileList::Build();
        FontList().Setup("Fonts", "Resources|Fonts", 0);

        AddSequence("Small Gore", 8, 8, 3);
        AddFrame("Splash", 8, 8);
        AddFrame("Completed Game", 8, 8);
        for (const char* name : {"Completed Game", "Completed Generic"})
            FrameOverlayOptionsList().AddItem(DString(name));

        auto* set = new CRoundSetUserMade;
        set->ResetToDefaults();
        set->m_DisplayName = "Fixture";
        const char* names[] = {"One", "Two", "Three"};
        for (uint32_t i = 0; i < 3; ++i)
        {
            // Rounds are counted from 0 in the code and from 1 on the board: index 1 is the round
            // named "Two" and is announced as "Round 2". The rounds start without bricks, so one
            // completes at its first update unless a test adds a brick.
            auto* round = new CBrickLayout;
            round->ResetToDefaults();
            round->m_DisplayName.text = names[i];
            set->InsertRound(i, round);
        }
        // Kept so that tests can change the set and its rounds. The set is handed to the round set
        // list below, and nothing in this fixture deletes it.
        set_ = set;
        GetStats().SetSelectedRoundSet(GetRoundSetList().AddSavedSet("Fixture", set));
    }
    // The shared lists are emptied while the base fixture still stands; its own TearDown comes
    // last.
    void TearDown() override
    {
        GetGeneralObjectList().RemoveAll();
        FrameOverlayOptionsList().RemoveAll();
        FontList().RemoveAll();
        FontFileList::Forget();
        PlayWorldTest::TearDown(); // the play test state's statistics again
    }

    // The play test state back to its start, playing on this test's statistics.
    void ResetPlayTestStateOnOwnStats()
    {
        // The reset puts other statistics in place, so the override has to follow it. stats_
        // itself is not reloaded: games, progress and career totals carry over from one case of a
        // test to the next.
        ResetPlayTestStateAndLog();
        OverrideStats(&stats_);
    }
    CGameStats& Game() { return stats_.GetCurrentGame(); }
    bool BoardHas(const std::string& text) { return BoardSays(*board_, text); }
    CPlayerStatsForRoundSet* Progress() { return GetStats().GetCurrentRoundSetStats(); }
    uint32_t Balls() { return field_->GetList(kListBalls)->Count(); }
    // A new game from the round, the ball served, nothing of the start left
    // on the board.
    void NewGame(uint32_t round, uint32_t difficulty = 1)
    {
        field_->SetUpRound(round, difficulty, false, false, false, false);
        // Without this the "Round" caption and "Begin" of the set-up would still be on the board
        // when a test looks for its own text.
        board_->Clear();
    }
    // Updates until the round is complete; the updates run.
    int UpdateUntilComplete(int limit = 10)
    {
        int n = 0;
        while (!field_->IsRoundComplete() && n < limit)
        {
            field_->Update(kStep);
            ++n;
        }
        return n;
    }
    CBrickOptional* AddOptionalBrick(float x, float y)
    {
        auto* brick = new CBrickOptional();
        // x and y say where the sprite is to stand. A brick's position differs from its sprite's
        // by a fixed offset, which is taken off here.
        brick->m_BrickPosition = {x - CBrickBase::kSpriteOffsetX, y - CBrickBase::kSpriteOffsetY};
        auto* sprite = new CLayeredSprite();
        brick->AttachToSprite(sprite);
        field_->GetList(kListBricks)->Append(sprite);
        return brick;
    }

    CStats stats_;
    CRoundSet* set_ = nullptr;
};

// Three games are set up one after another on the same playfield without a reset between them. The
// sound counts therefore add up over all three, while the board is cleared for each and shows only
// the last, at difficulty 3.
TEST_F(PlayfieldRoundsTest, SetUpGivesSpareBallsShipAndAServedBallAndRecordsTheRoundStart)
{
    struct Case
    {
        uint32_t difficulty;
        uint32_t spare;
        bool small;
    };
    GetDefaultTextStyle()->SetBox(0, 0, 800, 600); // as the game's first draw sets it
    for (const Case& c : {Case{0, 4, false}, Case{1, 2, false}, Case{3, 2, true}})
    {
        board_->Clear();
        field_->SetUpRound(1, c.difficulty, false, false, false, false);
        EXPECT_EQ(field_->GetSpareBalls(), c.spare) << c.difficulty;
        // One ball even at the second and third set-up: the ball of the game before is gone. The
        // assertion stops the test before the head of an empty list is read.
        ASSERT_EQ(Balls(), 1u);
        EXPECT_EQ(GetBallOfSprite(field_->GetList(kListBalls)->GetHead())->m_IsSmall, c.small) << c.difficulty;
    }
    CSprite* ship = field_->GetList(kListShip)->GetHead();
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(field_->GetList(kListShip)->Count(), 1u);
    EXPECT_EQ(ship->m_Position.x, 320.0f);
    EXPECT_EQ(ship->m_Position.y, 560.0f);
    // The served ball is both in the ball list and held by the ship; it is the same sprite, not a
    // second one.
    EXPECT_EQ(GetPlayerShipAI()->GetHeldBall(), field_->GetList(kListBalls)->GetHead());
    EXPECT_EQ(field_->GetRoundIndex(), 1u);
    EXPECT_EQ(field_->GetCurrentRound(), set_->GetRound(1));
    EXPECT_EQ(Game().m_StartingRoundNumber, 1u);
    EXPECT_EQ(Plays("Start Round.wav"), 3u);
    EXPECT_EQ(Plays("Ball In Play.wav"), 3u);
    // The caption shown while the bricks are laid, then again with "Begin".
    EXPECT_EQ(BoardLines(), (std::vector<std::string>{"Round 2", "0:Two", "Begin"}));
    EXPECT_EQ(board_->GetDisplayTime(), 4.0f);
    EXPECT_STREQ(GetDefaultTextStyle()->GetText().CStr(), "Fixture\nTwo") << "not the standard set";
    // The start of the round is noted for a later save. These are the values of the last case: two
    // spare balls, begun at round index 1.
    EXPECT_EQ(GetStats().GetSuspendScratch().m_BallsLeft, 2u);
    EXPECT_EQ(GetStats().GetSuspendScratch().m_StartingRoundNumber, 1u);

    // The first overlay draw after the update that follows the serve
    // refreshes the thumbnail.
    EXPECT_FALSE(field_->m_RoundLaidOut);
    field_->Update(kStep);
    EXPECT_TRUE(field_->m_RoundLaidOut);
    CDirtyRectFrame target;
    target.Create(800, 600, 16);
    field_->DrawOverlays(&target);
    EXPECT_FALSE(field_->m_RoundLaidOut);
}

// A brick layer that puts the round on the playfield as the game's layers
// do and is done after a given number of its updates, ending as they end:
// every brick it lays shows and the ball is served.
class LayerDoneAfterUpdates : public TestBrickLayer
{
public:
    // The round puts its bricks on the playfield here, before the layer has shown them, so they
    // are in the brick list from the start. A null layout is passed to the base and otherwise left
    // alone.
    void Start(PlayRound* layout) override
    {
        TestBrickLayer::Start(layout);
        if (layout)
            layout->StartRound(true);
    }
    // With doneAfter at 3, the first two updates only count; the third shows the bricks and begins
    // play. Later updates go on counting but do nothing else.
    void Update() override
    {
        ++updates;
        if (busy && updates >= doneAfter)
        {
            // Lowered before play begins, so that a later Update() or Finish() finds the layer
            // idle and the ball is not served twice.
            busy = false;
            ShowAllAndBeginPlay();
        }
    }
    // Each call is counted, but only one that comes while the layer is busy ends the laying. After
    // a normal end in Update() this changes nothing but the count.
    void Finish() override
    {
        ++finishes;
        if (!busy)
            return;
        busy = false;
        ShowAllAndBeginPlay();
    }
    int doneAfter = 3;
};

// Each way a laying can end is played with the same two bricks. The flag that asks for a thumbnail
// must not be up while a brick is still hidden, so the shown bricks are counted at the first
// moment it is seen.
TEST_F(PlayfieldRoundsTest, TheThumbnailIsTakenOnceEveryBrickOfTheRoundShows)
{
    // One brick the layer lays, one that shows itself once the layer is
    // done; both must go, so the round does not end at once.
    CBrickLayout* round = set_->GetRound(1);
    auto* bricks = static_cast<CArrayProperty*>(CBrickLayout::SGetClassInfo()->FindProperty("Bricks", nullptr));
    for (bool laidByLayer : {true, false})
    {
        auto* brick = new CPlayTestBrick();
        brick->m_BrickPosition = {100.0f + (laidByLayer ? 0.0f : 100.0f), 100.0f};
        // The first brick, at x 100, is left to the layer; the second, at x 200, is not. A
        // thumbnail taken as soon as the layer's own bricks show could miss the second.
        brick->m_SpawnedByBrickLayer = laidByLayer;
        // The bricks go into the round of the set, not onto the playfield, so every NewGame(1)
        // below lays them afresh.
        round->InsertBrick(round->GetBrickCount(), brick);
    }
    enum class Layer
    {
        None,         // the round is laid out at once
        DoneInUpdate, // the layer finishes during a playfield update
        CutShort,     // a key cuts it short between updates
    };
    CDirtyRectFrame target;
    target.Create(800, 600, 16);
    for (Layer kind : {Layer::None, Layer::DoneInUpdate, Layer::CutShort})
    {
        LayerDoneAfterUpdates layer;
        // Set before NewGame(), which starts the round and with it the layer.
        if (kind != Layer::None)
            field_->m_BrickLayer = &layer;
        NewGame(1);
        // Both are on the playfield already, shown or not; that is why the loop below has to look
        // at the active flag and not at the length of the list.
        ASSERT_EQ(field_->GetList(kListBricks)->Count(), 2u);
        bool captured = false;
        for (int update = 0; update < 10 && !captured; ++update)
        {
            // One update has run by now and the layer needs three, so it is cut short while still
            // busy. This happens between two updates, the way a key press would.
            if (kind == Layer::CutShort && update == 1)
                field_->FinishBrickLaying();
            // Looked at before the update, as a draw between two updates would see it. Ten rounds
            // of the loop leave room for the layer's three updates.
            if (field_->m_RoundLaidOut)
            {
                uint32_t shown = 0;
                for (CSprite* sprite = field_->GetList(kListBricks)->GetHead(); sprite; sprite = sprite->m_Next)
                    shown += (sprite->m_Flags & CSprite::SPRITE_ACTIVE) ? 1 : 0;
                EXPECT_EQ(shown, 2u) << "layer kind " << int(kind) << ", update " << update;
                field_->DrawOverlays(&target);
                captured = true;
            }
            field_->Update(kStep);
        }
        EXPECT_TRUE(captured) << "layer kind " << int(kind);
        // The layer lives only for this pass of the loop, so the playfield must not keep its
        // address.
        field_->m_BrickLayer = nullptr;
    }
}

TEST_F(PlayfieldRoundsTest, RoundsOfTheRoundListOrWithoutScoreBoardAreUnrecorded)
{
    EXPECT_FALSE(field_->IsUnrecordedRound());
    // With true the number is a place in the round list, and the index in the set becomes
    // UINT32_MAX, meaning none. With false, below, it is the other way round. Index 4 lies past
    // the three rounds of the set, which does not matter to these calls.
    field_->SetRoundIndex(4, true);
    EXPECT_EQ(field_->GetRoundIndex(), UINT32_MAX);
    EXPECT_EQ(field_->GetRoundListIndex(), 4u);
    EXPECT_TRUE(field_->IsUnrecordedRound());
    field_->SetRoundIndex(4, false);
    EXPECT_EQ(field_->GetRoundListIndex(), UINT32_MAX);
    CBackgroundDefinition backdrop;
    backdrop.m_ShowScoreboard = false;
    field_->SetBackground(&backdrop);
    EXPECT_TRUE(field_->IsUnrecordedRound());
    // With no background set, what follows comes from the StartRound() call alone.
    field_->SetBackground(nullptr);

    // A backdrop: no serve, no sound, an inactive ship; the bricks gone,
    // only the backdrop's pattern changes.
    AddShip(nullptr);
    // No SetUpRound() has run, so the ship was added by hand; otherwise there would be none to
    // find inactive.
    field_->StartRound(0, true);
    EXPECT_EQ(Balls(), 0u);
    EXPECT_EQ(Plays("Start Round.wav"), 0u);
    EXPECT_FALSE(field_->GetList(kListShip)->GetHead()->m_Flags & CSprite::SPRITE_ACTIVE);
    field_->Update(kStep);
    // The round has no bricks, and in a game that would complete it at the first update. A
    // backdrop does not complete.
    EXPECT_FALSE(field_->IsRoundComplete());
    EXPECT_EQ(GetGameObjectCalls().mainMenuPatterns, 1u);

    DString number;
    FormatRoundNumber(number, 0);
    EXPECT_STREQ(number.CStr(), "1");
    EXPECT_EQ(CurrentRoundSet_GetRoundCount(), 3u);
}

// The tally is followed update by update from the completing one. Rows come in pairs where the
// exact update matters: nothing by 44 and 1000 points by 45 put the bonus in update 45 and no
// other.
TEST_F(PlayfieldRoundsTest, CompletionBonusThenTallyStepsAndTheNextRound)
{
    NewGame(1);
    // Keeps the empty round from completing at the first update, so the moment of completion is
    // the test's to choose.
    CPlayTestBrick* last = AddBrick(300.0f, 100.0f);
    field_->Update(kStep);
    EXPECT_FALSE(field_->IsRoundComplete());
    const float clock = field_->m_RoundTime;
    EXPECT_EQ(clock, kStep);

    // Three balls left: the held one and two in flight.
    AddBall(200.0f, 300.0f, {0.0f, -3.0f});
    CBallAI* special = AddBall(400.0f, 300.0f, {0.0f, -3.0f});
    // A small ball is worth 1000 points in the tally, an ordinary one 500. The balls bring 500 +
    // 500 + 1000 on top of the 1000 for the round, 3000 in all.
    special->MakeSmall();
    // Only marked here. The next update removes the brick and finds the round complete in the same
    // pass.
    last->m_Sprite->m_Flags |= CSprite::SPRITE_DEAD;
    const uint32_t before = Game().m_PointsScored;
    field_->Update(kStep); // the completing update: u = 0 below
    EXPECT_TRUE(field_->IsRoundComplete());
    EXPECT_TRUE(Progress()->HasCompletedRound(1)) << "a first completion";
    const float atCompletion = field_->m_RoundTime;
    // The completing update still counts towards the round's time, so the clock stands at two
    // steps.
    EXPECT_EQ(atCompletion, clock + kStep);

    struct Step
    {
        int update;
        uint32_t points;   // scored by the update
        const char* board; // shown by it, or null
    };
    // The first ball is counted at update 164, and the others 19 updates apart, at 183 and 202.
    // The next round starts 60 updates after the last of them, at 262.
    const Step steps[] = {
        {44, 0, nullptr},           {45, 1000, "Round Complete"},
        {164, 500, "Bonus Points"}, {182, 0, nullptr},
        {183, 500, nullptr},        {202, 1000, nullptr}, // the small ball
        {261, 0, nullptr},          {262, 0, nullptr},    // nothing left: the next round starts
    };
    int update = 0;
    uint32_t score = before;
    for (const Step& s : steps)
    {
        board_->Clear();
        // The update numbers are counted from completion, not from the row before, so the counter
        // runs on through all rows.
        while (update < s.update)
        {
            field_->Update(kStep);
            ++update;
        }
        // Everything scored since the previous row, not just by the last update. The row for 202
        // thus covers updates 184 to 202.
        EXPECT_EQ(Game().m_PointsScored - score, s.points) << s.update;
        score = Game().m_PointsScored;
        if (s.board)
        {
            EXPECT_TRUE(BoardHas(s.board)) << s.update;
        }
        if (s.update == 44)
        {
            EXPECT_EQ(field_->m_RoundTime, atCompletion) << "the clock stops at completion";
            EXPECT_EQ(Game().m_SecondsPlayed, atCompletion);
        }
        if (s.update == 45)
        {
            EXPECT_EQ(Plays("Level Ending Tune.WAV"), 1u);
            EXPECT_FALSE(BoardHas("No Ship Bonus")) << "the ship is active";
            for (CSprite* b = field_->GetList(kListBalls)->GetHead(); b; b = b->m_Next)
                EXPECT_EQ(b->m_Velocity.x == 0.0f && b->m_Velocity.y == 0.0f, true);
        }
    }
    // Once for each ball counted; the bonus at update 45 does not play it.
    EXPECT_EQ(Plays("Score.WAV"), 3u);
    EXPECT_EQ(field_->GetRoundIndex(), 2u);
    EXPECT_EQ(Balls(), 1u) << "the next round serves";
}

// A layer that stays busy until told otherwise holds back completion. After that a single power-up
// holds back the next round, while the bonuses are paid as usual.
TEST_F(PlayfieldRoundsTest, TheTallyWaitsForPowerUpsAndRewardsOptionalBricksAndAMissingShip)
{
    TestBrickLayer layer;
    field_->m_BrickLayer = &layer;
    NewGame(1);
    EXPECT_EQ(layer.starts, 1);
    AddOptionalBrick(100.0f, 100.0f);
    AddOptionalBrick(200.0f, 100.0f);
    field_->Update(kStep);
    EXPECT_FALSE(field_->IsRoundComplete()) << "not while the bricks are laid";
    layer.busy = false;
    field_->Update(kStep);
    ASSERT_TRUE(field_->IsRoundComplete()) << "optional bricks need not go";
    // Done after completion, so that the bonus finds no active ship: 1000 for the round and 3000
    // more make the 4000 expected below.
    field_->GetList(kListShip)->GetHead()->SetActive(false);
    // With no balls to count, the tally has only the two optional bricks to pay for.
    field_->GetList(kListBalls)->DeleteAll();
    auto* powerUp = new CSprite();
    field_->GetList(kListPowerUps)->Append(powerUp);
    const uint32_t before = Game().m_PointsScored;
    for (int i = 0; i < 45; ++i)
        field_->Update(kStep);
    EXPECT_EQ(Game().m_PointsScored - before, 4000u) << "1000 and the No Ship Bonus";
    EXPECT_TRUE(BoardHas("No Ship Bonus"));
    // Time for both bricks: at the pace of the test above, the first is counted 119 updates after
    // the bonus and the second 19 later, which is 138 of these 158. Each is removed as it is paid,
    // so the list ends empty.
    for (int i = 0; i < 120 + 19 + 19; ++i)
        field_->Update(kStep);
    EXPECT_EQ(Game().m_PointsScored - before, 5000u) << "500 for each optional brick";
    EXPECT_EQ(field_->GetList(kListBricks)->Count(), 0u);
    for (int i = 0; i < 10; ++i)
        field_->Update(kStep);
    EXPECT_EQ(field_->GetRoundIndex(), 1u) << "a power-up still falls";
    // The power-up was all that held the next round back, as that round begins within two updates
    // of its end.
    powerUp->m_Flags |= CSprite::SPRITE_DEAD;
    field_->Update(kStep);
    field_->Update(kStep);
    EXPECT_EQ(field_->GetRoundIndex(), 2u);
    // The next round goes through the layer again, just as the first did.
    EXPECT_EQ(layer.starts, 2);
    field_->m_BrickLayer = nullptr;
}

// Each case plays the last round, index 2, with nothing left to tally. The completion screen
// depends on the progress before the game and on cheating; the trophy setting only changes which
// screen it is.
TEST_F(PlayfieldRoundsTest, TheLastRoundEndsTheGameWithTheScreenOnlyTheFirstTimeAndNeverForCheats)
{
    struct Case
    {
        bool completedBefore;
        bool cheated;
        bool trophy;
        bool screen;
    };
    for (const Case& c : {Case{false, false, true, true}, Case{false, false, false, true},
                          Case{true, false, true, false}, Case{false, true, true, false}})
    {
        ResetPlayTestStateOnOwnStats();
        // The highest completed round is an index: 2 means the last round was done before, 1 that
        // only the round before it was.
        Progress()->m_HighestRoundCompleted = c.completedBefore ? 2 : 1;
        set_->m_AwardTrophy = c.trophy;
        NewGame(2);
        Game().m_UsedCheat = c.cheated;
        field_->GetList(kListBalls)->DeleteAll();
        // The round has neither a brick nor a ball. Completion wins: the round ends as completed,
        // not as a lost ball.
        field_->Update(kStep);
        ASSERT_TRUE(field_->IsRoundComplete());
        int n = 0;
        // n is the number of updates run, because the count is not reached once the game is over.
        // A game that never ended would leave n at 401 and fail the check below.
        while (!field_->IsGameOver() && n++ < 400)
            field_->Update(kStep);
        EXPECT_EQ(n, 164) << "the first tally step, u + 164";
        EXPECT_EQ(field_->m_GameOverDelay, 0.0f);
        // A cheated game leaves the progress as it was.
        EXPECT_EQ(Progress()->m_HighestRoundCompleted, c.cheated ? 1u : 2u);
        const RecordedGameCalls& calls = GetGameObjectCalls();
        // The log is emptied by the reset in each case, so these counts are of one game. The
        // assertion guards the read of the first splash below.
        ASSERT_EQ(calls.splashes.size(), c.screen ? 1u : 0u) << c.completedBefore << c.cheated;
        if (!c.screen)
            continue;
        EXPECT_EQ(Plays("Completed Game.wav") > 0, true);
        // A set that awards a trophy shows its own frame and has a screen shot taken; any other
        // set shows the ordinary splash, without one.
        EXPECT_EQ(calls.splashes[0].first,
                  GetFrameList().GetAt(GetFrameList().Find(c.trophy ? "Completed Game" : "Splash", 0)));
        EXPECT_EQ(calls.splashWaits, 1u);
        EXPECT_EQ(calls.screenShots.size(), c.trophy ? 1u : 0u);
        EXPECT_EQ(calls.drawFrameResets, 1u);
    }
}

// Counted from starting round 10, the cases are 31 rounds with no spare ball, 22 with three, and
// 21 with two, which is not enough. The last case repeats the first with difficulty 2 chosen last,
// and that alone keeps the suggestion away.
TEST_F(PlayfieldRoundsTest, HarderSettingIsSuggestedAfterManyRoundsFromTheStart)
{
    struct Case
    {
        uint32_t round;
        uint32_t spare;
        uint32_t lastDifficulty;
        bool shown;
    };
    for (const Case& c : {Case{41, 0, 1, true}, Case{32, 3, 0, true}, Case{31, 2, 1, false}, Case{41, 0, 2, false}})
    {
        // This test does not reset the play state between cases, so requests from the case before
        // would still be in the list.
        GetNamedTutorialRequests().clear();
        NewGame(0);
        Game().m_StartingRoundNumber = 10;
        GetStats().GetCurrentPlayer()->m_LastSelectedDifficulty = c.lastDifficulty;
        // Set by hand because the fixture set has only three rounds. The check is then called
        // directly, with no bricks and no balls left.
        field_->m_RoundIndex = c.round;
        field_->m_SpareBalls = c.spare;
        field_->GetList(kListBalls)->DeleteAll();
        field_->CheckRoundComplete();
        EXPECT_EQ(GetNamedTutorialRequests(),
                  c.shown ? std::vector<std::string>{"Suggest Harder Setting"} : std::vector<std::string>{})
            << c.round << " " << c.spare;
    }
}

// Ranks depend on the games already recorded, and the cases build on each other: the 1200 points
// archived by the third push the 1100 of the fourth down one place among the player's own games.
TEST_F(PlayfieldRoundsTest, TheEndOfAGameRecordsRanksOrReturnsToTheMenu)
{
    // Other games of this set at difficulty 1: 60 of other players and 30
    // of this one, each of 5000 points.
    CGameStats other;
    other.ResetToDefaults();
    other.m_PointsScored = 5000;
    other.m_LevelOfDifficulty = 1;
    auto* rival = new CPlayerStats;
    rival->ResetToDefaults();
    GetStats().AddPlayer(rival);
    CPlayerStatsForRoundSet* theirs = GetStats().GetCurrentPlayer()->GetStatsForRoundSetNamed("Fixture");
    for (int i = 0; i < 60; ++i)
        theirs->AppendGame(other);
    // From here on Progress() is the record of player 1, who plays the cases; the 60 games above
    // belong to the other player.
    GetStats().SetCurrentPlayer(1);
    GetStats().SetSelectedRoundSet(GetRoundSetList().Find("Fixture", 0));
    // With these 24, a score of 1200 comes 60 + 24 + 1 = 85th of all and 25th of the player's own,
    // which still qualifies. The 1100 that follows is 26th and does not.
    for (int i = 0; i < 24; ++i)
        Progress()->AppendGame(other);

    struct Case
    {
        uint32_t points;
        bool cheated;
        const char* message;
        bool archived;
    };
    const Case cases[] = {
        {0, false, nullptr, false},
        {1200, true, "Your score of 1,200 does not qualify you for the high scores list because you cheated.", false},
        {1200, false, "Your score of 1,200 ranks number 85 in the high scores list.", true}, // own rank 25
        {1100, false, "Your score of 1,100 is not high enough to qualify you for the high scores list.", false}, // 26
        {9000, false, "Your score of 9,000 ranks number 1 in the high scores list and is your personal best.", true},
    };
    for (const Case& c : cases)
    {
        ResetPlayTestStateOnOwnStats();
        NewGame(1);
        Game().m_PointsScored = c.points;
        Game().m_UsedCheat = c.cheated;
        // Taken before the game ends, because the archived games of earlier cases are still in the
        // record.
        const uint32_t games = Progress()->GetGameCount();
        field_->EndGame();
        const std::vector<StatisticsWindowRecord>& windows = GetStatisticsWindowLog();
        // A game without points skips the statistics window and goes straight back to the main
        // menu.
        if (!c.message)
        {
            EXPECT_EQ(CurrentBrickGameState(), BrickGameState::MainMenu);
            EXPECT_TRUE(windows.empty());
            EXPECT_EQ(Progress()->m_CareerTotals.m_GamesFinished, 0u) << "nothing recorded";
            continue;
        }
        EXPECT_EQ(CurrentBrickGameState(), BrickGameState::Interlude);
        ASSERT_EQ(windows.size(), 1u);
        EXPECT_EQ(windows[0].message, c.message);
        EXPECT_EQ(Progress()->GetGameCount(), games + (c.archived ? 1 : 0)) << c.message;
        // A row is highlighted only if the game went into the list; a refused score has none to
        // point at.
        EXPECT_EQ(windows[0].highlighted != nullptr, c.archived);
        EXPECT_EQ(GetStats().GetCurrentGame().m_EndingRoundNumber, 1u);
    }
}

// Four games are lost one after another without a reset between them, so both the count of game
// overs and the list of requests run on through the loop.
TEST_F(PlayfieldRoundsTest, EasierSettingIsSuggestedOnTheFourthGameOverInTheChosenBlock)
{
    GetStats().GetCurrentPlayer()->m_LastSelectedDifficulty = 1;
    Progress()->m_LastSelectedCheckPoint = 2;
    Progress()->m_HighestRoundCompleted = 15;
    for (int game = 1; game <= 4; ++game)
    {
        NewGame(0);
        // With a brick left the round is not complete, so an update that finds no ball and no
        // spare ball ends the game.
        AddBrick(300.0f, 100.0f);
        field_->m_RoundIndex = 23;
        field_->m_SpareBalls = 0;
        field_->GetList(kListBalls)->DeleteAll();
        field_->Update(kStep);
        ASSERT_TRUE(field_->IsGameOver());
        // Nothing clears the requests, so the third check also shows that the first three games
        // asked for nothing.
        EXPECT_EQ(GetNamedTutorialRequests().size(), game == 4 ? 1u : 0u) << game;
    }
    EXPECT_EQ(Progress()->m_ConsecutiveGameOvers, 4u);
    EXPECT_EQ(GetNamedTutorialRequests()[0], "Suggest Easier Setting");
}

// What is saved is the start of the round, not the moment of saving: the 950 points fall back to
// 700. Of the balls at the start and at saving the smaller number counts: 2 and 1 give 1, 2 and 3
// give 2.
TEST_F(PlayfieldRoundsTest, ASavedGameResumesWithTheRoundStartScoreAndTheFewerBalls)
{
    struct Case
    {
        int ballsChange; // after the round start
        uint32_t resumedBalls;
    };
    for (const Case& c : {Case{-1, 1}, Case{+1, 2}})
    {
        ResetPlayTestStateOnOwnStats();
        NewGame(0);
        field_->NextRound();
        AddBrick(300.0f, 100.0f);
        Game().m_PointsScored = 700;
        field_->NextRound(); // round 2 starts with 700 points and 2 spare balls
        AddBrick(300.0f, 100.0f);
        Game().m_PointsScored = 950;
        // Worked out as signed, since the change can be -1.
        field_->m_SpareBalls = uint32_t(int(field_->m_SpareBalls) + c.ballsChange);
        field_->SaveGameForLater();
        ASSERT_NE(Progress()->GetSuspendedGame(), nullptr);
        EXPECT_TRUE(std::filesystem::exists("Stats.dat"));

        // Puts round 0 and a fresh score in play, so the values checked below can only have come
        // from the saved game.
        NewGame(0); // another game meanwhile
        field_->ResumeSavedGame();
        EXPECT_EQ(field_->GetRoundIndex(), 2u);
        EXPECT_EQ(field_->GetSpareBalls(), c.resumedBalls);
        EXPECT_EQ(Game().m_PointsScored, 700u);
        // Resuming uses up the saved game; it can not be resumed twice.
        EXPECT_EQ(Progress()->GetSuspendedGame(), nullptr);
        // The round start is noted anew with the balls resumed, so saving again does not bring
        // back a lost ball.
        EXPECT_EQ(GetStats().GetSuspendScratch().m_BallsLeft, c.resumedBalls);
    }
    const uint32_t round = field_->GetRoundIndex();
    field_->ResumeSavedGame(); // none left: nothing happens
    EXPECT_EQ(field_->GetRoundIndex(), round);
}

// A suspended game play could not have made (read from a damaged or edited
// Stats.dat) is reported, naming the player, and dropped: the game in play
// stays as it was and nothing of it reaches the statistics. The last round of
// the set, the hardest level and many spare balls still resume.
TEST_F(PlayfieldRoundsTest, AnImpossibleSuspendedGameIsReportedAndNotResumed)
{
    struct Case
    {
        uint32_t start, end, difficulty, balls;
        float seconds;
        // Except for the first, each case breaks one rule. With three rounds the last index is 2,
        // so 3 is past the end; 4294967197 is what -99 becomes as an unsigned number; level 4 is
        // past the hardest, 3; and a game can not end before the round it began at.
        bool resumes;
    } cases[] = {
        {0, 2, 3, 1000, 10.0f, true},        {0, 3, 1, 2, 0.0f, false},       {0, 4000000000u, 1, 2, 0.0f, false},
        {0, 1, 1, 4294967197u, 0.0f, false}, {0, 1, 4, 2, 0.0f, false},       {2, 1, 1, 2, 0.0f, false},
        {0, 1, 1, 2, -1.0f, false},          {0, 1, 1, 2, float(NAN), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.start << "-" << c.end << " d" << c.difficulty << " b" << c.balls);
        ResetPlayTestStateOnOwnStats();
        NewGame(0);
        // Differs from the 1500 of the saved game, so a refused game that leaked into the one in
        // play would show.
        Game().m_PointsScored = 300;
        auto* saved = new CSuspendedGameStats;
        saved->ResetToDefaults();
        saved->m_StartingRoundNumber = c.start;
        saved->m_EndingRoundNumber = c.end;
        saved->m_LevelOfDifficulty = c.difficulty;
        saved->m_BallsLeft = c.balls;
        saved->m_SecondsPlayed = c.seconds;
        saved->m_PointsScored = 1500;
        Progress()->SetSuspendedGame(saved);
        // Made anew for each case and before the resume, so it holds the reports of that case
        // only.
        ReportCapture reports;
        field_->ResumeSavedGame();
        // The suspended game is gone either way, resumed or refused, so a damaged one is reported
        // once and not at every try.
        EXPECT_EQ(Progress()->GetSuspendedGame(), nullptr);
        EXPECT_EQ(Progress()->m_HighestRoundCompleted, 0u);
        if (c.resumes)
        {
            EXPECT_TRUE(reports.Reports().empty());
            EXPECT_EQ(field_->GetRoundIndex(), c.end);
            EXPECT_EQ(field_->GetSpareBalls(), c.balls);
            continue;
        }
        ASSERT_EQ(reports.Reports().size(), 1u);
        EXPECT_EQ(reports.Reports()[0].title, "Suspended Game Damaged");
        EXPECT_NE(reports.Reports()[0].text.find("\"Anonymous Guest\" in \"Stats.dat\""), std::string::npos)
            << reports.Reports()[0].text;
        EXPECT_EQ(field_->GetRoundIndex(), 0u);
        EXPECT_EQ(Game().m_PointsScored, 300u);
    }
}

// Every value of a suspended game is checked, not only its rounds, level,
// balls and time: a counter read from a negative number, a score past what a
// game makes, a finished count or cheat mark other than 0 or 1, a time of
// years refuse it as the others do, and the statistics saved afterwards hold
// nothing impossible. Values play can make still resume.
TEST_F(PlayfieldRoundsTest, ASuspendedGameWithACounterPlayCanNotMakeIsRefused)
{
    // Values are given as text, the way the file holds them. 2147483647, the largest signed 32-bit
    // number, still resumes as a score, while 4000000000 lies above it; 36000 seconds are ten
    // hours.
    const struct
    {
        const char* property;
        const char* value;
        bool resumes;
    } cases[] = {
        {"Points Scored", "-500", false},   {"Points Scored", "4000000000", false},
        {"Bricks Destroyed", "-7", false},  {"Coins Collected", "-5", false},
        {"Balls Lost", "-2", false},        {"Games Finished", "-1", false},
        {"Games Finished", "2", false},     {"Used Cheat", "7", false},
        {"Seconds Played", "1e30", false},  {"Points Scored", "2147483647", true},
        {"Bricks Destroyed", "5000", true}, {"Used Cheat", "1", true},
        {"Games Finished", "0", true},      {"Seconds Played", "36000", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.property << "=" << c.value);
        ResetPlayTestStateOnOwnStats();
        // Makes sure that the file read back at the end was written during this case.
        std::filesystem::remove("Stats.dat");
        NewGame(0);
        auto* saved = new CSuspendedGameStats;
        saved->ResetToDefaults();
        // A game that would resume as it stands: round index 1 and two spare balls. Only the value
        // set below can be the reason for a refusal.
        saved->m_EndingRoundNumber = 1;
        saved->m_BallsLeft = 2;
        CPropertyDescriptor* property = CSuspendedGameStats::SGetClassInfo()->FindProperty(c.property, nullptr);
        ASSERT_NE(property, nullptr);
        property->FromText(static_cast<CObject*>(saved), DString(c.value), nullptr);
        Progress()->SetSuspendedGame(saved);
        ReportCapture reports;
        field_->ResumeSavedGame();
        EXPECT_EQ(Progress()->GetSuspendedGame(), nullptr);
        if (c.resumes)
        {
            EXPECT_TRUE(reports.Reports().empty());
            EXPECT_EQ(field_->GetRoundIndex(), 1u);
            continue;
        }
        ASSERT_EQ(reports.Reports().size(), 1u);
        EXPECT_EQ(reports.Reports()[0].title, "Suspended Game Damaged");
        EXPECT_EQ(field_->GetRoundIndex(), 0u);
        // The score of the fresh game, untouched by the refused one.
        EXPECT_EQ(Game().m_PointsScored, 0u);
        // What was saved reads back with no suspended game and no value
        // play can not make.
        CStats back;
        ASSERT_EQ(ReadStatsFile(back, "Stats.dat"), StatsFile::kRead);
        const CPlayerStatsForRoundSet* record = back.GetPlayer(back.GetCurrentPlayerIndex())->GetRoundSetRecord(0);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->GetSuspendedGame(), nullptr);
        // A refused value could also have been added to the career totals, taken as a career best
        // or copied into the current game, so all three are looked at.
        for (const CGameStats* game : std::initializer_list<const CGameStats*>{
                 &record->m_CareerTotals, &record->m_CareerBest, &back.GetCurrentGame()})
            EXPECT_FALSE(game->HasImpossibleScore() || game->HasNegativeCounter() || game->HasImpossibleTime());
    }
}

// The playfield is resumed after a pause and drawn at three moments of the wait. The number comes
// from the time left; the image is looked for at one pixel above the ball.
TEST_F(PlayfieldRoundsTest, TheCountDownShowsThreeTwoOneOverEachBallWhilePlayWaits)
{
    CFrame* image = AddFrame("Count", 4, 4);
    const FrameRect all{0, 0, 4, 4};
    // Filled with white, so that a pixel of it differs from the cleared target.
    image->FillRect(&all, CColor(255, 255, 255));
    folder_.WriteText("Resources/Ball Count Down Display Options.Object.txt",
                      "CBallCountDownDisplayOptions\r\n{\r\n\tFont To Use=Fonts/Big White\r\n"
                      "\tFrame To Use=Count\r\n}\r\n");
    // Reads the options file written just above, which therefore has to be there first.
    GetGeneralObjectList().Setup("General Objects", "Resources", 0);

    NewGame(0);
    AddBrick(300.0f, 100.0f);
    CBallAI* ball = AddBall(300.0f, 300.0f, {3.0f, -4.0f});
    field_->Update(kStep);
    const Vector2D at = ball->GetSprite()->m_Position;
    // The pause lasts 2.1 s on the test's own clock; the resume then sets a wait of 2.5 s.
    clock_.AdvanceMilliseconds(2100);
    field_->OnResumeAfterPause();
    ASSERT_EQ(field_->GetResumeDelay(), 2.5f);

    CDirtyRectFrame target;
    target.Create(800, 600, 16);
    // Taken once for all the draws, since the ball does not move while play waits.
    const int32_t x = int32_t(ball->GetSprite()->m_Position.x);
    const int32_t y = int32_t(ball->GetSprite()->m_Position.y);
    auto shown = [&]() {
        // Cleared before each draw, or the image of an earlier one would still be found.
        target.Clear();
        field_->DrawOverlays(&target);
        return target.GetPixel(x, y - 30) != 0;
    };
    struct Step
    {
        int updates;
        int number;
    };
    // The updates add up over the steps. 2.5 s are left at first, 2.0 after 30 updates and 1.0
    // after 60 more.
    for (const Step& s : {Step{0, 3}, Step{30, 2}, Step{60, 1}})
    {
        for (int i = 0; i < s.updates; ++i)
            field_->Update(kStep);
        // Rounds up to whole seconds: 2.5 + 0.999 is cut to 3, and a full 2.0 gives 2.999 and
        // stays 2.
        EXPECT_EQ(int(field_->GetResumeDelay() + 0.999f), s.number) << s.updates;
        EXPECT_TRUE(shown()) << "the image 30 px above the ball";
    }
    EXPECT_EQ(ball->GetSprite()->m_Position.x, at.x) << "the balls wait";
    for (int i = 0; i < 61; ++i) // 2.5 s of float steps end one update late
        field_->Update(kStep);
    EXPECT_EQ(field_->GetResumeDelay(), 0.0f);
    EXPECT_FALSE(shown());
}
} // namespace
