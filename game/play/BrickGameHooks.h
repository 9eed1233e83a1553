#pragma once
// What the game's lower folders (play, bricks, power-ups, rounds and the
// front end) ask of the game object, which sits above them in game/app. The
// game object implements BrickGameHooks and installs itself while it exists;
// the calls below then go to it. Without one (play tests, tools that run play
// alone) they answer what a test installed or set, so play code runs with or
// without the whole game around it (a test or a tool that wants them
// answered or recorded installs its own BrickGameHooks).
#include <cstdint>

#include "foundation/FrameRect.h"

// The background's detail levels, by the numbers the settings store.
constexpr uint32_t kDetailNoBackground = 0;
constexpr uint32_t kDetailStillBackground = 1;
constexpr uint32_t kDetailAnimatedBackground = 2; // the midground, the creatures and the shadows too

class CControlSet;
class CFrameInterface;
class CGameStats;
class CFrameOverlayOptions;
class CMessage;
class CPlayfield;
class CScreenWindow;
class TextMacroList;

// Playing: a round runs (a game, a demo or a commercial); MainMenu: the main
// menu is open over a backdrop round; Interlude: neither.
enum class BrickGameState : uint32_t
{
    Playing = 0,
    MainMenu = 1,
    Interlude = 2,
};

// The game object as the folders below it see it.
class BrickGameHooks
{
public:
    // Play's round life.
    virtual CPlayfield* GetOwnPlayfield() const = 0;
    virtual BrickGameState& GameStateRef() = 0;
    virtual bool IsPlaying() const = 0;
    virtual bool HandleGameMessage(CMessage& message) = 0;
    virtual void EnterInterlude() = 0;
    // force: even from a round that is being played.
    virtual void EnterMainMenu(bool force) = 0;
    virtual void BuildRoundNameTicker() = 0;
    virtual void SelectMainMenuBrickPatternOf(const char* filter) = 0;

    // The screen: the frame every picture is composed in, redraws, the
    // background's detail level (kDetail...) and the channel's logo over it.
    virtual CFrameInterface* GetComposedFrame() const = 0;
    virtual void InvalidateRect(const FrameRect& rect) = 0;
    virtual void InvalidateScreen() = 0;
    virtual void ResetDrawFrame() = 0;
    virtual uint32_t GetDetailLevel() const = 0;
    virtual void ApplyDetailLevel(uint32_t level) = 0;
    virtual void DrawChannelLogo(CFrameInterface* target) = 0;

    // The completed-game screens: the splash shown and waited for, and a
    // screenshot of what is on the display.
    virtual void ShowSplash(CFrameInterface* frame, CFrameOverlayOptions* overlay, TextMacroList* macros,
                            float seconds) = 0;
    virtual void WaitForSplash() = 0;
    virtual void SaveDisplayedScreenShot(const char* namePattern) = 0;

    // The players' controls (0..2; null past them).
    virtual CControlSet* GetPlayerControls(uint32_t player) const = 0;

    // The front end's commands and the windows the game opens over its
    // screen window.
    virtual CScreenWindow* GetScreenWindow() const = 0;
    virtual void StartNewGame(uint32_t difficulty, uint32_t roundIndex) = 0;
    virtual void ContinueSavedGame() = 0;
    // True when it consumed the key.
    virtual bool ConfirmEditMode() = 0;
    virtual void ShowInGameMenu() = 0;
    virtual void OpenStatisticsWindow(const CGameStats* highlighted, const char* message) = 0;

protected:
    ~BrickGameHooks() = default;
};

// The game object while one exists (it installs itself, and null as it
// goes), else null.
void BrickGame_SetHooks(BrickGameHooks* game);
BrickGameHooks* GetBrickGameHooks();

// The game's one playfield: the game object's; without one, null.
CPlayfield* GetPlayfield();

// The game object's state; without one, the process's own (Playing unless set).
BrickGameState& CurrentBrickGameState();

// The game's message handler for senders that call it directly: passed on
// to the game object when one exists, else not handled.
bool BrickGame_HandleMessage(CMessage& message);

// What the game object does for play's round life: with a game object each
// call goes to it. Without one, EnterInterlude and EnterMainMenu set the
// process's state and the others do nothing.
bool BrickGame_IsPlaying();
void BrickGame_EnterInterlude();
void BrickGame_EnterMainMenu();
void BrickGame_BuildRoundNameTicker();
void BrickGame_SelectMainMenuBrickPattern();
// The main menu's next backdrop pattern whose name holds filter (null: any);
// nothing without a game object.
void SelectMainMenuBrickPattern(const char* filter);
void BrickGame_SaveScreenShot(const char* namePattern);
// A rectangle of the screen to be redrawn at the next draw
// (CBrickGame::InvalidateRect).
void BrickGame_InvalidateRect(const FrameRect& rect);
void BrickGame_ResetDrawFrame();
void BrickGame_ShowSplash(CFrameInterface* frame, CFrameOverlayOptions* overlay, TextMacroList* macros, float seconds);
void BrickGame_WaitForSplash();
// The in-game menu over the game's screen window, opened as the Escape key
// opens it.
void BrickGame_OpenInGameMenu();

// The statistics window at the end of a game: with a game object it opens
// over the screen window, centred, on the current game's difficulty with
// the game to highlight (or none) and the message.
void CStatisticsWindow_Open(const CGameStats* highlighted, const char* message);

// What the playfield draws with and reads: the game object's, else no
// frame, kDetailAnimatedBackground and no control sets.
CFrameInterface* BrickGame_GetScreenFrame();
uint32_t BrickGame_GetBackgroundDetailLevel();
// Applies the level and stores it in the settings.
void BrickGame_ApplyBackgroundDetailLevel(uint32_t level);
// The whole background to be redrawn; nothing without a game object.
void BrickGame_InvalidateScreen();
CControlSet* BrickGame_GetControlSet(uint32_t player);
// The channel's logo over the playfield; nothing without a game object.
void BrickGame_DrawChannelLogo(CFrameInterface* target);
// 1, or 57 while the crazy-points code is on.
int32_t GetScoreDisplayFactor();
void SetScoreDisplayFactor(int32_t factor);
