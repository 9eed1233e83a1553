/*
 * Tests how the playfield handles lost balls, the end of a game, abandoning one and resuming after
 * a pause. Each test sets up sprites and playfield fields by hand, runs Update in fixed steps or
 * calls one method, then reads the results from the lists, statistics, sound counts and message
 * board. A fake clock drives the pause test, so no real time passes.
 */
#include "tests/game/play/PlayWorld.h"

#include "game/play/LevelEditorHooks.h"
#include "game/play/CTimedCallbackList.h"
#include "game/play/TestSeams.h"
#include "game/stats/CStats.h"
#include "tests/support/TestBrickLayer.h"

#include <cstdio>
#include "tools/playtest/RecordingBrickGame.h"

namespace
{
constexpr float kStep = 1.0f / 60.0f;

// Does nothing when fired; only its presence in the callback list matters to the tests.
struct Pending : TimedCallback
{
    void Fire() override {}
};

class PlayfieldBallsTest : public PlayWorldTest
{
protected:
    // The lines shown, then the display time and "blink" when it blinks.
    std::vector<std::string> Board()
    {
        // The time and the blink mark follow the text lines, so one comparison covers the whole
        // display: {"Game Over", "0s", "blink"} is one line that blinks.
        std::vector<std::string> shown = BoardLines();
        char time[32];
        std::snprintf(time, sizeof time, "%gs", double(board_->GetDisplayTime()));
        shown.push_back(time);
        if (board_->IsBlinking())
            shown.push_back("blink");
        return shown;
    }
    uint32_t Balls() { return field_->GetList(kListBalls)->Count(); }
};

TEST_F(PlayfieldBallsTest, LossServesASpareBallThenEndsTheGameAfterTheDelay)
{
    CPlayerShipAI* ship = AddShip(nullptr);
    AddBrick(300.0f, 100.0f); // the round goes on
    field_->m_SpareBalls = 1;
    // No ball is in play, so this update counts a loss. The one spare is served into the ship's
    // hold, which takes the spares from 1 to 0.
    field_->Update(kStep);
    EXPECT_EQ(Plays("Lost Ball.WAV"), 1u);
    ASSERT_EQ(Balls(), 1u);
    EXPECT_EQ(ship->GetHeldBall(), field_->GetList(kListBalls)->GetHead());
    EXPECT_EQ(field_->GetSpareBalls(), 0u);
    EXPECT_EQ(GetStats().GetCurrentGame().m_BallsLost, 1u);
    EXPECT_EQ(Board(), (std::vector<std::string>{"Out of bounds", "penalty", "4s"}));

    // The last ball gone while a callback is pending: play waits, and an
    // extra life meanwhile lets it go on.
    field_->GetList(kListBalls)->DeleteAll();
    GetTimedCallbackList().Add(new Pending, 10.0f, 1);
    field_->Update(kStep);
    EXPECT_FALSE(field_->IsGameOver());
    EXPECT_EQ(Balls(), 0u);
    field_->AddSpareBall();
    EXPECT_EQ(GetScoreBoardFlash(ScoreBoardValue::Balls).m_FrameCounter, 0) << "the spare balls flash";
    field_->Update(kStep);
    EXPECT_EQ(Balls(), 1u);
    EXPECT_EQ(field_->GetSpareBalls(), 0u);
    // Clears the pending callback; otherwise the next loss would wait too and the game would not
    // end.
    GetTimedCallbackList().FireAllNow();

    GetStats().GetCurrentGame().m_PointsScored = 500;
    field_->GetList(kListBalls)->DeleteAll();
    field_->Update(kStep);
    EXPECT_TRUE(field_->IsGameOver());
    EXPECT_EQ(Plays("Game Over.WAV"), 1u);
    EXPECT_EQ(Board(), (std::vector<std::string>{"Game Over", "0s", "blink"}));
    int updates = 0;
    // The limit of 200 keeps a game that never ends from hanging the test.
    while (CurrentBrickGameState() == BrickGameState::Playing && updates < 200)
    {
        field_->Update(kStep);
        ++updates;
    }
    // The delay of 2 seconds is 120 steps of a sixtieth; the pinned count includes the updates
    // needed on top of that.
    EXPECT_EQ(updates, 122) << "EndGame runs in the 122nd update after the loss";
    EXPECT_EQ(CurrentBrickGameState(), BrickGameState::Interlude);
    EXPECT_EQ(GetStatisticsWindowLog().size(), 1u);
    EXPECT_FALSE(LevelEditor_IsReopenRequested());
}

TEST_F(PlayfieldBallsTest, NoLossWhileTheRoundIsUnrecordedCompleteOrBeingLaid)
{
    AddShip(nullptr);
    AddBrick(300.0f, 100.0f);
    field_->SetRoundIndex(0, true);
    field_->Update(kStep);
    // Each condition is undone before the next is set, so each update is held back by one reason
    // alone.
    field_->SetRoundIndex(0, false);
    TestBrickLayer layer;
    layer.busy = true;
    field_->m_BrickLayer = &layer;
    field_->Update(kStep);
    // The layer is a local, so the playfield must not keep its pointer past this test.
    field_->m_BrickLayer = nullptr;
    field_->m_RoundComplete = true;
    field_->Update(kStep);
    EXPECT_FALSE(field_->IsGameOver());
    EXPECT_EQ(Plays("Game Over.WAV"), 0u);
}

TEST_F(PlayfieldBallsTest, ServedBallsAreSmallOnDifficultyThree)
{
    AddShip(nullptr);
    GetStats().GetCurrentGame().m_LevelOfDifficulty = 3;
    // Served directly and not after a loss, so the count of lost balls stays 0.
    field_->ServeBall(false);
    ASSERT_EQ(Balls(), 1u);
    EXPECT_TRUE(GetBallOfSprite(field_->GetList(kListBalls)->GetHead())->m_IsSmall);
    EXPECT_EQ(GetStats().GetCurrentGame().m_BallsLost, 0u);
}

TEST_F(PlayfieldBallsTest, GameOverModesEditorAndAbandoning)
{
    field_->SetGameOver(0);
    EXPECT_TRUE(field_->IsGameOver());
    EXPECT_EQ(field_->m_GameOverDelay, 0.0f);
    field_->m_StartedFromEditor = true;
    field_->SetGameOver(1);
    EXPECT_EQ(field_->m_GameOverDelay, 2.0f);
    EXPECT_TRUE(LevelEditor_IsReopenRequested());

    GetStats().GetCurrentGame().m_PointsScored = 900;
    field_->AbandonGame(true); // over already: kept
    EXPECT_EQ(GetStats().GetCurrentGame().m_PointsScored, 900);
    // The flag is cleared by hand so that the next calls are not turned away as already over. From
    // the main menu nothing is marked; while playing, the points go to 0 and the cheat mark is
    // set.
    field_->m_GameOver = false;
    CurrentBrickGameState() = BrickGameState::MainMenu;
    field_->AbandonGame(true);
    EXPECT_FALSE(GetStats().GetCurrentGame().m_UsedCheat);
    CurrentBrickGameState() = BrickGameState::Playing;
    field_->AbandonGame(false);
    EXPECT_EQ(GetStats().GetCurrentGame().m_PointsScored, 0);
    EXPECT_TRUE(GetStats().GetCurrentGame().m_UsedCheat);
    // False clears the board, while true below puts up the cheating message.
    EXPECT_EQ(Board(), std::vector<std::string>{"0s"});
    field_->AbandonGame(true);
    EXPECT_EQ(Board(), (std::vector<std::string>{"You are", "cheating", "4s"}));
}

TEST_F(PlayfieldBallsTest, OnlyAPauseOfTwoPointOneSecondsSlowsTheMovingBalls)
{
    CBallAI* moving = AddBall(300.0f, 300.0f, {3.0f, -4.0f});
    AddBall(200.0f, 300.0f, {0.0f, 0.0f});
    field_->Update(kStep);
    const Vector2D before = moving->GetSprite()->m_Velocity;
    clock_.AdvanceMilliseconds(2099);
    field_->OnResumeAfterPause();
    EXPECT_EQ(field_->GetResumeDelay(), 0.0f);
    // The resume at 2099 ms did not restart the measured time, so one more millisecond makes 2100
    // and the delay is set.
    clock_.AdvanceMilliseconds(1);
    field_->OnResumeAfterPause();
    EXPECT_EQ(field_->GetResumeDelay(), 2.5f);
    const Vector2D after = moving->GetSprite()->m_Velocity;
    EXPECT_LT(std::hypot(after.x, after.y), 0.5f * std::hypot(before.x, before.y));

    // At rest only: no delay.
    field_->m_ResumeDelay = 0.0f;
    // The head is the moving ball, added first; the other already rests. The pause is still long
    // enough, so only the lack of movement can keep the delay at 0.
    field_->GetList(kListBalls)->GetHead()->m_Velocity = {0.0f, 0.0f};
    field_->OnResumeAfterPause();
    EXPECT_EQ(field_->GetResumeDelay(), 0.0f);
}
} // namespace
