#pragma once
// What play asks of the game object. With a game object each call goes to
// it; without one (play tests, tools that run play alone) the calls answer
// what a test installed or set, so play code runs with or without the whole
// game around it. Every call is also counted or recorded, for tests.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/FrameRect.h"
#include "game/app/CBrickGame.h"

class CFrameInterface;
class CGameStats;
class CFrameOverlayOptions;
class CMessage;
class CPlayfield;
class TextMacroList;

// The game's one playfield: the game object's; without one, the playfield
// a test installed last (null until then; the test keeps ownership).
CPlayfield* GetPlayfield();
void SetPlayfieldForTests(CPlayfield* playfield);

// The game object's state; without one, a test's (Playing unless set).
BrickGameState& CurrentBrickGameState();

// The game's message handler for senders that call it directly: it keeps
// what it is handed and passes it on to the game object when one exists.
struct GameMessageRecord
{
    uint32_t typeId;
    float brightness; // of a "CChangedGammaMessage", else 0
};
bool BrickGame_HandleMessage(CMessage& message);
std::vector<GameMessageRecord>& GetGameMessageLog();

// What the game object does for play's round life: with a game object each
// call goes to it. Without one (play tests),
// EnterInterlude and EnterMainMenu set the test's state and are counted and
// the others are counted or recorded; the splash presenter's picture and
// overlay are recorded and its waits counted. Counted with a game object too.
struct GameObjectCalls
{
    uint32_t interludes = 0;
    uint32_t mainMenus = 0;
    uint32_t roundNameTickers = 0;
    uint32_t mainMenuPatterns = 0;
    uint32_t drawFrameResets = 0;
    uint32_t splashWaits = 0;
    uint32_t inGameMenus = 0;
    std::vector<std::string> screenShots; // name patterns
    std::vector<std::pair<CFrameInterface*, CFrameOverlayOptions*>> splashes;
    // Redraw requests made without a game object (with one they are the
    // game's pending rectangle, and nothing is kept here).
    std::vector<FrameRect> invalidatedRects;
};
GameObjectCalls& GetGameObjectCalls();
bool BrickGame_IsPlaying();
void BrickGame_EnterInterlude();
void BrickGame_EnterMainMenu();
void BrickGame_BuildRoundNameTicker();
void BrickGame_SelectMainMenuBrickPattern();
void BrickGame_SaveScreenShot(const char* namePattern);
// A rectangle of the screen to be redrawn at the next draw
// (CBrickGame::InvalidateRect).
void BrickGame_InvalidateRect(const FrameRect& rect);
// What the screen shows while a splash is up: the picture centred on black,
// drawn into target (the game's frame, which the screenshot saves).
void DrawShownSplash(CFrameInterface* target, CFrameInterface* picture);
void BrickGame_ResetDrawFrame();
void BrickGame_ShowSplash(CFrameInterface* frame, CFrameOverlayOptions* overlay, TextMacroList* macros,
                          float seconds);
void BrickGame_WaitForSplash();
// The in-game menu over the game's screen window, opened as the Escape key
// opens it.
void BrickGame_OpenInGameMenu();

// The statistics window at the end of a game: with a game object it opens
// over the screen window, centred, on the current game's difficulty with
// the game to highlight (or none) and the message. Every call is recorded.
struct StatisticsWindowRecord
{
    const CGameStats* highlighted;
    std::string message;
};
void CStatisticsWindow_Open(const CGameStats* highlighted, const char* message);
std::vector<StatisticsWindowRecord>& GetStatisticsWindowLog();

// Puts the test's state, the counts and the logs above back to their start
// (Playing, none); the installed playfield stays.
void ResetBrickGameCalls();
