// The playfield's balls and the end of a game: serving, spare balls, the
// loss of the last ball, the game over and the pause rule.
#include <cmath>

#include "game/play/CBallAI.h"
#include "game/play/CPlayerShipAI.h"
#include "game/play/CSprite.h"
#include "game/play/CSpriteList.h"
#include "game/play/CTimedCallbackList.h"
#include "game/play/PlayStandIns.h"
#include "game/play/PlayTexts.h"
#include "game/play/Playfield.h"
#include "platform/Clock.h"
#include "sound/SoundList.h"
#include "game/rounds/CStats.h"

namespace
{
constexpr float kGameOverDelay = 2.0f;
constexpr float kPauseThreshold = 2.1f; // seconds without an update
constexpr float kResumeDelay = 2.5f;
constexpr float kResumeSpeedFactor = 0.01f;
constexpr int32_t kResumeRecoveryUpdates = 75;
constexpr float kMovingSpeed = 0.01f; // pixels per update
constexpr float kMessageSeconds = 4.0f;
} // namespace

void CPlayfield::ServeBall(bool lostBall)
{
    if (lostBall)
    {
        ++GetStats().GetCurrentGame().m_BallsLost;
        if (m_SpareBalls > 0)
            --m_SpareBalls;
    }
    m_SpriteLists[kListBalls]->DeleteAll();
    CBallAI* ball = CreateBall();
    CSprite* ship = m_SpriteLists[kListShip]->GetHead();
    if (!ship)
        return;
    ship->SetActive(true);
    if (CPlayerShipAI* shipAI = GetPlayerShipAI())
    {
        shipAI->Reset(ship, false);
        shipAI->HoldBall(ship, ball->GetSprite(), false);
    }
    CurrentRound_ApplyAutomaticPowerUps(ship);
}

void CPlayfield::AddSpareBall()
{
    ++m_SpareBalls;
    ++SpareBallFlashTriggers();
}

void CPlayfield::SetGameOver(uint32_t mode)
{
    m_GameOver = true;
    m_GameOverDelay = mode == 1 ? kGameOverDelay : 0.0f;
    if (m_StartedFromEditor)
        ++LevelEditorOpenRequests();
}

void CPlayfield::AbandonGame(bool showMessage)
{
    if (CurrentBrickGameState() != BrickGameState::Playing || m_GameOver)
        return;
    GetStats().GetCurrentGame().m_PointsScored = 0;
    GetStats().GetCurrentGame().m_UsedCheat = true;
    if (showMessage)
        GetMegOVision()->ShowMessage(GetPlayTexts().youAreCheating.CStr(), 1, kMessageSeconds, 0);
}

void CPlayfield::CheckBallLoss()
{
    if (IsUnrecordedRound() || m_RoundComplete || IsBrickLayerBusy() || m_SpriteLists[kListBalls]->Count() != 0)
        return;
    if (m_SpareBalls > 0)
    {
        GetSoundList().PlayByName("Lost Ball.WAV");
        ServeBall(true);
        GetMegOVision()->ShowMessage(GetPlayTexts().outOfBoundsPenalty.CStr(), 1, kMessageSeconds, 0);
        return;
    }
    // A ring count-up still running may yet give an extra life.
    if (GetTimedCallbackList().HasEntries())
        return;
    GetSoundList().PlayByName("Game Over.WAV");
    GetMegOVision()->ShowMessage(GetPlayTexts().gameOver.CStr(), 1, 0.0f, 1);
    SetGameOver(1);
}

void CPlayfield::OnResumeAfterPause()
{
    const uint32_t latest = Playfield_GetLatestUpdateTick();
    if (latest != 0)
    {
        // Signed difference: the tick counter may wrap between updates.
        const int32_t elapsed = int32_t(Clock_GetTickCount() - latest);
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
        if (m_ResumeDelay == 0.0f)
            if (CBallAI* ball = GetBallOfSprite(sprite))
                ball->ChangeSpeedOverTime(kResumeSpeedFactor, kResumeRecoveryUpdates);
    }
    if (anyMoving)
        m_ResumeDelay = kResumeDelay;
}
