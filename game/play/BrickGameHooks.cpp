/*
 * Passes the calls of play code on to one installed hooks object and supplies the answers when
 * there is none. The pointer is not owned: whoever installs the object must install null before it
 * dies, or the next call goes through a dangling pointer. The state kept here counts only while
 * nothing is installed, whereas the score display factor is kept here in both cases.
 */
#include "game/play/BrickGameHooks.h"

#include "foundation/Ini.h"
#include "foundation/SettingsFile.h"

namespace
{
BrickGameHooks* g_game = nullptr;
BrickGameState g_state = BrickGameState::Playing;
int32_t g_scoreDisplayFactor = 1;
} // namespace

void BrickGame_SetHooks(BrickGameHooks* game)
{
    g_game = game;
}

BrickGameHooks* GetBrickGameHooks()
{
    return g_game;
}

CPlayfield* GetPlayfield()
{
    return g_game ? g_game->GetOwnPlayfield() : nullptr;
}

BrickGameState& CurrentBrickGameState()
{
    // The reference names the state that is current now. One held across BrickGame_SetHooks would
    // go on naming the old state, so fetch it anew for each use.
    if (g_game)
        return g_game->GameStateRef();
    return g_state;
}

bool BrickGame_HandleMessage(CMessage& message)
{
    return g_game && g_game->HandleGameMessage(message);
}

bool BrickGame_IsPlaying()
{
    return CurrentBrickGameState() == BrickGameState::Playing;
}

void BrickGame_EnterInterlude()
{
    if (g_game)
        g_game->EnterInterlude();
    else
        g_state = BrickGameState::Interlude;
}

void BrickGame_EnterMainMenu()
{
    // Not forced, so it is left to the game object whether a round in play may be broken off.
    if (g_game)
        g_game->EnterMainMenu(false);
    else
        g_state = BrickGameState::MainMenu;
}

void BrickGame_BuildRoundNameTicker()
{
    if (g_game)
        g_game->BuildRoundNameTicker();
}

void BrickGame_SelectMainMenuBrickPattern()
{
    SelectMainMenuBrickPattern(nullptr);
}

void SelectMainMenuBrickPattern(const char* filter)
{
    if (g_game)
        g_game->SelectMainMenuBrickPatternOf(filter);
}

void BrickGame_SaveScreenShot(const char* namePattern)
{
    if (g_game)
        g_game->SaveDisplayedScreenShot(namePattern);
}

void BrickGame_InvalidateRect(const FrameRect& rect)
{
    if (g_game)
        g_game->InvalidateRect(rect);
}

void BrickGame_ResetDrawFrame()
{
    if (g_game)
        g_game->ResetDrawFrame();
}

void BrickGame_ShowSplash(CFrameInterface* frame, CFrameOverlayOptions* overlay, TextMacroList* macros, float seconds)
{
    if (g_game)
        g_game->ShowSplash(frame, overlay, macros, seconds);
}

void BrickGame_WaitForSplash()
{
    if (g_game)
        g_game->WaitForSplash();
}

void BrickGame_OpenInGameMenu()
{
    if (g_game)
        g_game->ShowInGameMenu();
}

void CStatisticsWindow_Open(const CGameStats* highlighted, const char* message)
{
    if (g_game)
        g_game->OpenStatisticsWindow(highlighted, message);
}

CFrameInterface* BrickGame_GetScreenFrame()
{
    return g_game ? g_game->GetComposedFrame() : nullptr;
}

uint32_t BrickGame_GetBackgroundDetailLevel()
{
    return g_game ? g_game->GetDetailLevel() : kDetailAnimatedBackground;
}

void BrickGame_ApplyBackgroundDetailLevel(uint32_t level)
{
    if (g_game)
        g_game->ApplyDetailLevel(level);
    // Written whether or not a game object took the level, so the choice is stored in both cases.
    Ini_WriteInt(SettingsFile::GetFileName(), SettingsFile::GetSection(), "Background Detail Level", int(level));
}

void BrickGame_InvalidateScreen()
{
    if (g_game)
        g_game->InvalidateScreen();
}

CControlSet* BrickGame_GetControlSet(uint32_t player)
{
    // The number is unsigned, so one comparison keeps it within 0 to 2; for 3 and above the hooks
    // are not even asked.
    return g_game && player < 3 ? g_game->GetPlayerControls(player) : nullptr;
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
