// The playfield's balls and the end of a game: serving, spare balls, the
// loss of the last ball, the game over, the end-of-game record, saved games,
// the pause rule and the overlays.
#include <cmath>

#include <utility>

#include "game/play/CBallAI.h"
#include "game/play/CMegOVision.h"
#include "game/play/CPlayerShipAI.h"
#include "game/play/CSprite.h"
#include "game/play/CSpriteList.h"
#include "game/play/CTimedCallbackList.h"
#include "game/play/CUILayout.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/LevelEditorHooks.h"
#include "game/play/Tutorial.h"
#include "game/play/PlayTexts.h"
#include "game/play/Playfield.h"
#include "blit/BlitTypeRegistration.h"
#include "foundation/File.h"
#include "game/play/PlayBrickLayer.h"
#include "game/play/CBallCountDownDisplayOptions.h"
#include "game/play/PlayRound.h"
#include "game/stats/CStats.h"
#include "game/play/GeneralObjectList.h"
#include "images/CFont.h"
#include "images/CFontList.h"
#include "images/FrameList.h"
#include "images/TextAlign.h"
#include "platform/Clock.h"
#include "shell/UiTrace.h"
#include "sound/SoundList.h"
#include "game/stats/CStats.h"

namespace
{
constexpr float kGameOverDelay = 2.0f;
constexpr float kPauseThreshold = 2.1f; // seconds without an update
// Seconds the count-down runs after a pause. DrawOverlays rounds the rest up, so the first number
// shown is 3.
constexpr float kResumeDelay = 2.5f;
constexpr float kResumeSpeedFactor = 0.01f;
constexpr int32_t kResumeRecoveryUpdates = 75;
constexpr float kMovingSpeed = 0.01f; // pixels per update
constexpr float kMessageSeconds = 4.0f;
// A score qualifies for the high scores within these ranks.
constexpr uint32_t kHighScoreRankAll = 50;
// A score is turned away only when it misses both limits: rank 60 among all players with rank 10
// among the player's own games still gets archived.
constexpr uint32_t kHighScoreRankOwn = 25;
// Compared with a plain "greater than" after the count has been raised, so the page first appears
// at the fourth counted game over.
constexpr uint32_t kGameOversBeforeEasierSetting = 3;

// The general object "Ball Count Down Display Options". Looked up at each
// draw of the count-down: the list may be set up anew between games.
CBallCountDownDisplayOptions* CountDownOptions()
{
    // The cast gives null for an object of another class, and DrawOverlays then leaves the
    // count-down undrawn.
    GeneralObjectList& list = GetGeneralObjectList();
    return dynamic_cast<CBallCountDownDisplayOptions*>(
        list.GetAt(list.FindOrReportMissing("Ball Count Down Display Options", 0)));
}
} // namespace

// Puts a fresh ball on the ship. BeginBallInPlay passes false for a round's first ball, which
// costs nothing; CheckBallLoss passes true, which books the loss and takes one spare ball.
void CPlayfield::ServeBall(bool lostBall)
{
    if (lostBall)
    {
        ++GetStats().GetCurrentGame().m_BallsLost;
        if (m_SpareBalls > 0)
            --m_SpareBalls;
    }
    // Cleared before CreateBall, which appends to this same list, so the new ball is the only one
    // in it.
    m_SpriteLists[kListBalls]->DeleteAll();
    CBallAI* ball = CreateBall();
    CSprite* ship = m_SpriteLists[kListShip]->GetHead();
    if (!ship)
        return;
    // An inactive ship would earn the no-ship bonus in UpdateRoundClock, so each serve switches it
    // on again.
    ship->SetActive(true);
    if (CPlayerShipAI* shipAI = GetPlayerShipAI())
    {
        shipAI->Reset(ship, false);
        // The fixed hold: the new ball was made at the origin, so its own
        // offset from the shield would keep it far off the ship.
        shipAI->HoldBall(ship, ball->GetSprite(), true);
    }
    if (PlayRound* round = GetCurrentRound())
        round->ApplyAutomaticPowerUps(ship);
    UiTrace_Write("Play: Ball On Ship");
    // A press that cut the round's opening short serves the ball it brought.
    if (std::exchange(m_ServeWaiting, false))
        if (CPlayerShipAI* shipAI = GetPlayerShipAI(); shipAI && shipAI->GetHeldBall() == ball->GetSprite())
            shipAI->ReleaseBall(ship);
}

void CPlayfield::AddSpareBall()
{
    ++m_SpareBalls;
    GetScoreBoardFlash(ScoreBoardValue::Balls).Trigger();
}

// Mode 1 leaves two seconds for the game over message; any other mode ends the game without a
// delay.
void CPlayfield::SetGameOver(uint32_t mode)
{
    m_GameOver = true;
    m_GameOverDelay = mode == 1 ? kGameOverDelay : 0.0f;
    if (m_StartedFromEditor)
        LevelEditor_RequestReopen();
}

// Takes the game out of the running without stopping play. With the points at zero EndGame goes
// straight to the main menu; if points are scored afterwards, the cheat mark still keeps the game
// out of the archive and stops completed rounds from being credited.
void CPlayfield::AbandonGame(bool showMessage)
{
    if (CurrentBrickGameState() != BrickGameState::Playing || m_GameOver)
        return;
    GetStats().GetCurrentGame().m_PointsScored = 0;
    GetStats().GetCurrentGame().m_UsedCheat = true;
    if (showMessage)
        GetMegOVision()->ShowMessage(GetPlayTexts().youAreCheating.CStr(), CMegOVision::kMainText, kMessageSeconds,
                                     false);
}

// Decides what an empty ball list means: a spare ball is served, or the game ends. Extra balls
// live in a list of their own and do not keep the ball in play alive.
void CPlayfield::CheckBallLoss()
{
    // The list is also empty between StartRound and the first serve, and in rounds played without
    // a ship, so these states must be ruled out before a loss is counted.
    if (IsUnrecordedRound() || m_RoundComplete || IsBrickLayerBusy() || m_SpriteLists[kListBalls]->Count() != 0)
        return;
    // With 2 spare balls the first loss leaves 1, the second leaves 0, and the third falls through
    // to the game over.
    if (m_SpareBalls > 0)
    {
        GetSoundList().PlayByName("Lost Ball.WAV");
        ServeBall(true);
        GetMegOVision()->ShowMessage(GetPlayTexts().outOfBoundsPenalty.CStr(), CMegOVision::kMainText, kMessageSeconds,
                                     false);
        return;
    }
    // A ring count-up still running may yet give an extra life.
    if (GetTimedCallbackList().HasEntries())
        return;
    GetSoundList().PlayByName("Game Over.WAV");
    GetMegOVision()->ShowMessage(GetPlayTexts().gameOver.CStr(), CMegOVision::kMainText, 0.0f, true);
    SetGameOver(1);
    SuggestEasierSetting();
}

// Counts game overs within the ten rounds of the check point the player last chose, and offers the
// tutorial page once they pile up. Players already on Easy are left alone, and so is a game
// without a player or round set statistics.
void CPlayfield::SuggestEasierSetting()
{
    CStats& stats = GetStats();
    CPlayerStats* player = stats.GetCurrentPlayer();
    CPlayerStatsForRoundSet* progress = stats.GetCurrentRoundSetStats();
    if (!player || !progress || player->m_LastSelectedDifficulty == kEasyDifficulty)
        return;
    const uint32_t checkPoint = progress->m_LastSelectedCheckPoint;
    // Check point 2 covers the round indexes 20 to 29. A game over at index 31 does not count, nor
    // does one at 25 if index 29 has been completed before.
    if (m_RoundIndex / 10 != checkPoint || progress->m_HighestRoundCompleted >= checkPoint * 10 + 9)
        return;
    if (++progress->m_ConsecutiveGameOvers > kGameOversBeforeEasierSetting)
        ShowTutorialPageNamed("Suggest Easier Setting", false);
}

// Closes a finished game along one of three paths: back to the editor, to the main menu when there
// is no score, or through the statistics to the results window. Only the last path stores
// anything.
void CPlayfield::EndGame()
{
    // A test play ends in the editor on its round: neither the score nor
    // the main menu belongs to it.
    if (m_StartedFromEditor)
    {
        LevelEditor_RequestReopen();
        return;
    }
    if (GetStats().GetCurrentGame().m_PointsScored == 0)
    {
        BrickGame_EnterMainMenu();
        return;
    }
    CStats& stats = GetStats();
    CGameStats& game = stats.GetCurrentGame();
    // The ending round and time must be filled in before the game is added to the statistics and
    // perhaps archived.
    game.m_EndingRoundNumber = m_RoundIndex;
    game.m_EndTime = int64_t(File_GetCurrentFileTime());
    AddGameToStats(stats);

    // A rank is one more than the number of better games: 49 better games give rank 50, which
    // still qualifies, and 50 give rank 51, which does not.
    const uint32_t rankAll = 1 + stats.CountBetterGamesAllPlayers(game.m_PointsScored, game.m_LevelOfDifficulty);
    CPlayerStatsForRoundSet* progress = stats.GetCurrentRoundSetStats();
    const uint32_t rankOwn =
        1 + (progress ? progress->CountBetterGames(game.m_PointsScored, game.m_LevelOfDifficulty) : 0);
    DString score;
    score.FormatWithCommas(int(game.m_PointsScored));
    const PlayTexts& texts = GetPlayTexts();
    // Stays null for a cheated or too low score; the window then gets the message without an
    // archived game.
    const CGameStats* archived = nullptr;
    DString message;
    if (game.m_UsedCheat)
        message.Format(texts.scoreCheated.CStr(), score.CStr());
    else if (rankAll > kHighScoreRankAll && rankOwn > kHighScoreRankOwn)
        message.Format(texts.scoreNotHighEnough.CStr(), score.CStr());
    else
    {
        archived = stats.ArchiveCurrentGame();
        message.Format(texts.scoreRanks.CStr(), score.CStr(), int(rankAll));
        if (rankOwn == 1)
            message += texts.personalBest.GetText();
        message += ".";
    }
    BrickGame_EnterInterlude();
    CStatisticsWindow_Open(archived, message.CStr());
}

// Stores the game as it stood when the round began, from the copy StartRound made, so points
// scored since then are not kept. Returns false without round set statistics, otherwise the result
// of writing the statistics.
bool CPlayfield::SaveGameForLater()
{
    CStats& stats = GetStats();
    CSuspendedGameStats& scratch = stats.GetSuspendScratch();
    scratch.m_EndingRoundNumber = m_RoundIndex;
    scratch.m_EndTime = int64_t(File_GetCurrentFileTime());
    CPlayerStatsForRoundSet* progress = stats.GetCurrentRoundSetStats();
    if (!progress)
        return false;
    // A separate object is stored because the scratch copy is overwritten at the next round start.
    auto* saved = new CSuspendedGameStats;
    saved->ResetToDefaults();
    saved->CopyFrom(&scratch);
    // The lower count wins, so saving neither brings back a lost ball nor keeps one won in this
    // round. Begun with 2 and now at 1 saves 1; begun with 2 and now at 3 saves 2.
    if (m_SpareBalls < saved->m_BallsLeft)
        saved->m_BallsLeft = m_SpareBalls;
    progress->SetSuspendedGame(saved);
    return stats.Save();
}

// Restarts the saved round from its beginning with the saved score, then removes the saved game so
// that it can be resumed only once.
void CPlayfield::ResumeSavedGame()
{
    CStats& stats = GetStats();
    CSuspendedGameStats* saved = stats.GetResumableGame();
    if (!saved)
        return;
    CPlayerStatsForRoundSet* progress = stats.GetCurrentRoundSetStats();
    CGameStats& game = stats.GetCurrentGame();
    // Restored before the set-up, which is told to keep the game's statistics; StartRound then
    // copies the restored values.
    game.CopyFrom(saved);
    SetUpRound(saved->m_EndingRoundNumber, saved->m_LevelOfDifficulty, true, false, false, false);
    // SetUpRound has just given the spare balls of a new game, and StartRound has noted that
    // number in the scratch copy, so both are put right afterwards.
    m_SpareBalls = saved->m_BallsLeft;
    CSuspendedGameStats& scratch = stats.GetSuspendScratch();
    scratch.CopyFrom(&game);
    scratch.m_BallsLeft = m_SpareBalls;
    // Detached only after the last value has been read from it.
    progress->SetSuspendedGame(nullptr);
    stats.Save();
}

void CPlayfield::DrawOverlays(CFrameInterface* target)
{
    if (!m_ShowScoreboard)
        return;
    if (m_BrickLayer)
        m_BrickLayer->Draw(target);
    if (m_RoundLaidOut)
    {
        // Done once per laid-out round: the flag is cleared below and StartRound clears it too.
        if (PlayRound* round = GetCurrentRound())
            round->UpdateThumbnail(false);
        m_RoundLaidOut = false;
    }
    if (m_ResumeDelay <= 0.0f)
        return;
    // Rounds up, so 2.5 shows 3 and 1.0 shows 1. A remainder below about 0.001 would still come
    // out as 0, hence the lower limit of 1.
    int32_t count = int32_t(m_ResumeDelay + 0.999f);
    if (count < 1)
        count = 1;
    DString text;
    text.Format("%d", count);
    CBallCountDownDisplayOptions* options = CountDownOptions();
    if (!options)
        return;
    CFontList& fonts = FontList();
    // An empty font list gives no font, and the frame is then drawn without a number.
    CFont* font = fonts.GetCount() ? fonts.GetAt(options->m_FontToUse) : nullptr;
    CFrame* frame = GetFrameList().GetAt(options->m_FrameToUse);
    for (CSprite* sprite = m_SpriteLists[kListBalls]->GetHead(); sprite; sprite = sprite->m_Next)
    {
        const int32_t x = int32_t(sprite->m_Position.x);
        const int32_t y = int32_t(sprite->m_Position.y);
        int32_t left = 0, top = 0;
        if (frame)
        {
            // The frame goes first so that the number lies on top of it.
            options->GetFramePosition(x, y, &left, &top);
            target->DrawAt(frame, left, top, GetNormalBlitType());
        }
        if (font)
        {
            options->GetNumberPosition(x, y, &left, &top);
            font->DrawText(target, left, top, text, TextAlign::kCentred, 0);
        }
    }
}

// After a long gap between updates, slows the moving balls and starts the count-down. Balls at
// rest, such as one waiting on the ship, need neither.
void CPlayfield::OnResumeAfterPause()
{
    // A tick of 0 skips the time test, so the pause counts as long enough.
    const uint32_t latest = Playfield_GetLatestUpdateTick();
    if (latest != 0)
    {
        // Signed difference: the tick counter may wrap between updates.
        const int32_t elapsed = int32_t(Clock_GetTickCount() - latest);
        // A gap of 2000 ms is 2.0 seconds and changes nothing; 2100 ms or more goes on. Across a
        // wrap, from 0xFFFFFFF0 to 0x10, the difference is still 32 ms.
        if (float(elapsed) * 0.001f < kPauseThreshold)
            return;
    }
    bool anyMoving = false;
    for (CSprite* sprite = m_SpriteLists[kListBalls]->GetHead(); sprite; sprite = sprite->m_Next)
    {
        const float speed = std::hypot(sprite->m_Velocity.x, sprite->m_Velocity.y);
        if (speed <= kMovingSpeed)
            continue;
        anyMoving = true;
        // A second pause during the count-down restarts the delay but must not slow the same balls
        // again.
        if (m_ResumeDelay == 0.0f)
            if (CBallAI* ball = GetBallOfSprite(sprite))
                ball->ChangeSpeedOverTime(kResumeSpeedFactor, kResumeRecoveryUpdates);
    }
    if (anyMoving)
        m_ResumeDelay = kResumeDelay;
}
