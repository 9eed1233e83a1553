/*
 * Gives play code free functions for reaching the game object, which is looked up again with
 * CBrickGame::Get on each call. While a game exists the request goes on to it; without one the
 * calls fall back on a playfield and a state kept here, or do nothing more. Many calls are first
 * counted or logged, game or no game, so a caller can see what was asked even when nothing could
 * carry it out. ResetBrickGameCalls brings those logs and the state back to their starting values.
 */
#include "game/play/BrickGameCalls.h"

#include "blit/BlitTypeRegistration.h"
#include "game/frontend/InGameMenu.h"
#include "game/frontend/StatisticsWindow.h"
#include "game/rounds/CStats.h"
#include "images/CFrameInterface.h"
#include "objects/CoreMessages.h"
#include "shell/SplashPresenter.h"
#include "ui/CScreenWindow.h"

namespace
{
CPlayfield* g_playfield = nullptr;
BrickGameState g_state = BrickGameState::Playing;
std::vector<GameMessageRecord> g_gameMessages;
GameObjectCalls g_gameCalls;
std::vector<StatisticsWindowRecord> g_statisticsWindows;
} // namespace

CPlayfield* GetPlayfield()
{
    // An existing game's answer is final, even if it has no playfield; the one set for tests
    // counts only without a game.
    if (CBrickGame* game = CBrickGame::Get())
        return game->GetOwnPlayfield();
    return g_playfield;
}

void SetPlayfieldForTests(CPlayfield* playfield)
{
    g_playfield = playfield;
}

BrickGameState& CurrentBrickGameState()
{
    // Hands out a reference, so callers can set the state through it as well as read it.
    if (CBrickGame* game = CBrickGame::Get())
        return game->GameStateRef();
    return g_state;
}

bool BrickGame_HandleMessage(CMessage& message)
{
    float brightness = 0.0f;
    // The type test must come before the static_cast, which checks nothing itself. Messages of
    // other types are logged with a brightness of 0.
    if (message.GetTypeId() == CChangedGammaMessage::TypeId())
        brightness = static_cast<CChangedGammaMessage&>(message).brightness;
    g_gameMessages.push_back({message.GetTypeId(), brightness});
    if (CBrickGame* game = CBrickGame::Get())
        return game->HandleGameMessage(message);
    return false;
}

std::vector<GameMessageRecord>& GetGameMessageLog()
{
    return g_gameMessages;
}

GameObjectCalls& GetGameObjectCalls()
{
    return g_gameCalls;
}

bool BrickGame_IsPlaying()
{
    return CurrentBrickGameState() == BrickGameState::Playing;
}

void BrickGame_EnterInterlude()
{
    ++g_gameCalls.interludes;
    if (CBrickGame* game = CBrickGame::Get())
        game->EnterInterlude();
    else
        CurrentBrickGameState() = BrickGameState::Interlude;
}

void BrickGame_EnterMainMenu()
{
    ++g_gameCalls.mainMenus;
    if (CBrickGame* game = CBrickGame::Get())
        game->EnterMainMenu(false);
    else
        CurrentBrickGameState() = BrickGameState::MainMenu;
}

void BrickGame_BuildRoundNameTicker()
{
    ++g_gameCalls.roundNameTickers;
    if (CBrickGame* game = CBrickGame::Get())
        game->BuildRoundNameTicker();
}

void BrickGame_SelectMainMenuBrickPattern()
{
    ++g_gameCalls.mainMenuPatterns;
    SelectMainMenuBrickPattern(nullptr);
}

namespace
{
// The game's presenter of the completed-game screens; made on first use.
CSplashPresenter& GameSplash()
{
    // The callers below return early when there is no game, so without one the presenter is never
    // built.
    static CSplashPresenter presenter;
    return presenter;
}
} // namespace

void DrawShownSplash(CFrameInterface* target, CFrameInterface* picture)
{
    // The black shows wherever the picture is smaller than the target. The sizes become int before
    // the subtraction, so a picture larger than the target gets a negative offset instead of a
    // wrapped unsigned one: 640 on 800 starts at 80, 800 on 640 at -80.
    target->Fill(CColor(0, 0, 0, 255));
    target->DrawAt(picture, (int(target->GetWidth()) - int(picture->GetWidth())) / 2,
                   (int(target->GetHeight()) - int(picture->GetHeight())) / 2, GetNormalBlitType());
}

void BrickGame_SaveScreenShot(const char* namePattern)
{
    g_gameCalls.screenShots.emplace_back(namePattern);
    CBrickGame* game = CBrickGame::Get();
    if (!game)
        return;
    // The win screen is on the display, not in the game's frame: it goes
    // there first, or the file would hold the playfield behind it.
    CFrameInterface* frame = CBrickGame::GetScreenFrame();
    if (CFrameInterface* shown = GameSplash().GetPicture())
        DrawShownSplash(frame, shown);
    game->SaveScreenShot(namePattern, frame);
}

void BrickGame_InvalidateRect(const FrameRect& rect)
{
    // Logged only without a game, unlike the counted calls.
    if (CBrickGame* game = CBrickGame::Get())
        game->InvalidateRect(rect);
    else
        g_gameCalls.invalidatedRects.push_back(rect);
}

void BrickGame_ResetDrawFrame()
{
    ++g_gameCalls.drawFrameResets;
    if (CBrickGame* game = CBrickGame::Get())
        game->ResetDrawFrame();
}

void BrickGame_ShowSplash(CFrameInterface* frame, CFrameOverlayOptions* overlay, TextMacroList* macros, float seconds)
{
    g_gameCalls.splashes.push_back({frame, overlay});
    if (!CBrickGame::Get())
        return;
    GameSplash().SetDisplayTime(seconds);
    GameSplash().Show(frame, overlay, macros);
}

void BrickGame_WaitForSplash()
{
    ++g_gameCalls.splashWaits;
    if (!CBrickGame::Get())
        return;
    // The picture is released only after the wait, as it must last while it is on display.
    GameSplash().WaitSkippable();
    GameSplash().Release();
}

void BrickGame_OpenInGameMenu()
{
    ++g_gameCalls.inGameMenus;
    CBrickGame* game = CBrickGame::Get();
    if (!game)
        return;
    if (CJWindow* menu = OpenInGameMenu(game->GetScreenWindow()))
        game->OpenWindow(menu, false);
}

void CStatisticsWindow_Open(const CGameStats* highlighted, const char* message)
{
    // A null message is logged as an empty text, while the window below is given the null itself.
    g_statisticsWindows.push_back({highlighted, message ? message : ""});
    CBrickGame* game = CBrickGame::Get();
    if (!game || !game->GetScreenWindow())
        return;
    const int32_t difficulty = int32_t(GetStats().GetCurrentGame().m_LevelOfDifficulty);
    game->OpenWindow(new CStatisticsWindow(game->GetScreenWindow(), difficulty, highlighted, message), true);
}

std::vector<StatisticsWindowRecord>& GetStatisticsWindowLog()
{
    return g_statisticsWindows;
}

void ResetBrickGameCalls()
{
    // The playfield set for tests is not touched and stays in force.
    g_statisticsWindows.clear();
    g_state = BrickGameState::Playing;
    g_gameMessages.clear();
    g_gameCalls = {};
}
