#include "game/play/BrickGameHooks.h"

#include "foundation/Ini.h"
#include "foundation/SettingsFile.h"
#include "objects/CoreMessages.h"

namespace
{
BrickGameHooks* g_game = nullptr;

CPlayfield* g_playfield = nullptr;
BrickGameState g_state = BrickGameState::Playing;
std::vector<GameMessageRecord> g_gameMessages;
GameObjectCalls g_gameCalls;
std::vector<StatisticsWindowRecord> g_statisticsWindows;

// What play code reads when it runs without a game object (tests, tools).
CFrameInterface* g_testScreenFrame = nullptr;
uint32_t g_testDetailLevel = 2;
uint32_t g_testInvalidations = 0;
CControlSet* g_testControlSets[3] = {};
int32_t g_scoreDisplayFactor = 1;
} // namespace

void InstallBrickGameHooks(BrickGameHooks* game)
{
    g_game = game;
}

BrickGameHooks* GetBrickGameHooks()
{
    return g_game;
}

CPlayfield* GetPlayfield()
{
    if (g_game)
        return g_game->GetOwnPlayfield();
    return g_playfield;
}

void SetPlayfieldForTests(CPlayfield* playfield)
{
    g_playfield = playfield;
}

BrickGameState& CurrentBrickGameState()
{
    if (g_game)
        return g_game->GameStateRef();
    return g_state;
}

bool BrickGame_HandleMessage(CMessage& message)
{
    float brightness = 0.0f;
    if (message.GetTypeId() == CChangedGammaMessage::TypeId())
        brightness = static_cast<CChangedGammaMessage&>(message).brightness;
    g_gameMessages.push_back({message.GetTypeId(), brightness});
    if (g_game)
        return g_game->HandleGameMessage(message);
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
    if (g_game)
        g_game->EnterInterlude();
    else
        CurrentBrickGameState() = BrickGameState::Interlude;
}

void BrickGame_EnterMainMenu()
{
    ++g_gameCalls.mainMenus;
    if (g_game)
        g_game->EnterMainMenu(false);
    else
        CurrentBrickGameState() = BrickGameState::MainMenu;
}

void BrickGame_BuildRoundNameTicker()
{
    ++g_gameCalls.roundNameTickers;
    if (g_game)
        g_game->BuildRoundNameTicker();
}

void BrickGame_SelectMainMenuBrickPattern()
{
    ++g_gameCalls.mainMenuPatterns;
    SelectMainMenuBrickPattern(nullptr);
}

void SelectMainMenuBrickPattern(const char* filter)
{
    if (g_game)
        g_game->SelectMainMenuBrickPatternOf(filter);
}

void BrickGame_SaveScreenShot(const char* namePattern)
{
    g_gameCalls.screenShots.emplace_back(namePattern);
    if (g_game)
        g_game->SaveDisplayedScreenShot(namePattern);
}

void BrickGame_InvalidateRect(const FrameRect& rect)
{
    if (g_game)
        g_game->InvalidateRect(rect);
    else
        g_gameCalls.invalidatedRects.push_back(rect);
}

void BrickGame_ResetDrawFrame()
{
    ++g_gameCalls.drawFrameResets;
    if (g_game)
        g_game->ResetDrawFrame();
}

void BrickGame_ShowSplash(CFrameInterface* frame, CFrameOverlayOptions* overlay, TextMacroList* macros, float seconds)
{
    g_gameCalls.splashes.push_back({frame, overlay});
    if (g_game)
        g_game->ShowSplash(frame, overlay, macros, seconds);
}

void BrickGame_WaitForSplash()
{
    ++g_gameCalls.splashWaits;
    if (g_game)
        g_game->WaitForSplash();
}

void BrickGame_OpenInGameMenu()
{
    ++g_gameCalls.inGameMenus;
    if (g_game)
        g_game->ShowInGameMenu();
}

void CStatisticsWindow_Open(const CGameStats* highlighted, const char* message)
{
    g_statisticsWindows.push_back({highlighted, message ? message : ""});
    if (g_game)
        g_game->OpenStatisticsWindow(highlighted, message);
}

std::vector<StatisticsWindowRecord>& GetStatisticsWindowLog()
{
    return g_statisticsWindows;
}

void ResetBrickGameCalls()
{
    g_statisticsWindows.clear();
    g_state = BrickGameState::Playing;
    g_gameMessages.clear();
    g_gameCalls = {};
}

CFrameInterface* BrickGame_GetScreenFrame()
{
    return g_game ? g_game->GetComposedFrame() : g_testScreenFrame;
}

uint32_t BrickGame_GetBackgroundDetailLevel()
{
    return g_game ? g_game->GetDetailLevel() : g_testDetailLevel;
}

void BrickGame_ApplyBackgroundDetailLevel(uint32_t level)
{
    if (g_game)
        g_game->ApplyDetailLevel(level);
    else
        g_testDetailLevel = level;
    Ini_WriteInt(SettingsFile::GetFileName(), SettingsFile::GetSection(), "Background Detail Level", int(level));
}

void BrickGame_InvalidateScreen()
{
    if (g_game)
        g_game->InvalidateScreen();
    else
        ++g_testInvalidations;
}

CControlSet* BrickGame_GetControlSet(uint32_t player)
{
    if (player >= 3)
        return nullptr;
    return g_game ? g_game->GetPlayerControls(player) : g_testControlSets[player];
}

void BrickGame_DrawChannelLogo(CFrameInterface* target)
{
    if (g_game)
        g_game->DrawChannelLogo(target);
}

int32_t GetScoreDisplayFactor()
{
    return g_scoreDisplayFactor;
}

void SetScoreDisplayFactor(int32_t factor)
{
    g_scoreDisplayFactor = factor;
}

void BrickGame_SetScreenFrameForTests(CFrameInterface* frame)
{
    g_testScreenFrame = frame;
}

void BrickGame_SetControlSetForTests(uint32_t player, CControlSet* set)
{
    if (player < 3)
        g_testControlSets[player] = set;
}

uint32_t BrickGame_GetInvalidateScreenCount()
{
    return g_testInvalidations;
}

void ResetBrickGameTestHooks()
{
    g_testScreenFrame = nullptr;
    g_testDetailLevel = 2;
    g_testInvalidations = 0;
    for (CControlSet*& set : g_testControlSets)
        set = nullptr;
    g_scoreDisplayFactor = 1;
}
