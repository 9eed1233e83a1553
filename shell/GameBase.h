#pragma once
// The engine's half of the game object. The game derives from CGameBase,
// passes its timing to the constructor and overrides the update, draw and
// key slots; the base starts the engine services, runs the timed main-loop
// step, ends every draw with the frame-rate overlay and the present, and
// keeps the pause counts and the cursor choice. There is one game object,
// reachable through GetGameObject from its construction to its destruction.
#include <cstdint>

#include "foundation/DString.h"
#include "objects/MessageListener.h"

class CFont;
class CGameBase;
class CJWindow;
class CMessage;
class CScreenWindow;
class CSplashPresenter;
class CFrameInterface;
class VirtualArrayBase;

// Hands one message type (or every type, id -1) to a member of the game.
class GameMessageHandler : public MessageListener
{
public:
    using Handler = bool (CGameBase::*)(CMessage& message);
    GameMessageHandler(CGameBase* owner, Handler handler, uint32_t messageId);
    bool HandleMessage(CMessage& message) override;

private:
    CGameBase* m_owner;
    Handler m_handler;
    uint32_t m_messageId;
};

class CGameBase : public MessageListener
{
public:
    // Steps in seconds: no update runs before minimumStep has gathered, none
    // is longer than maximumStep, and no pass advances more than clamp.
    // introMusic may be null; movieNames is not used.
    CGameBase(float minimumStep, float maximumStep, float clamp, CSplashPresenter* splash, const char* introMusic,
              const char** movieNames);
    ~CGameBase() override;

    bool HandleMessage(CMessage& message) override;
    // Rebuilds the sound list "Sounds".
    virtual void Startup(CSplashPresenter* splash);
    // The engine update: frame timers, sound and music, the screen's fade
    // and the window tree. The game's update calls it.
    virtual void Update(float seconds);
    // The end of every draw: frame-rate overlay and present. False when the
    // program is in the background (nothing is shown).
    virtual bool Draw();
    virtual bool DoIdleProcessing(CMessage& message);
    virtual void ResetScreenBuffers() {}
    // False when the cursor already is of that kind.
    virtual bool SetGameCursor(bool useGameCursor);
    virtual bool OnCharacterTyped(int character);
    // Gives the toolkit its default font and its lists (the frame list for
    // icons, the texture list for window textures); a screen frame gets a
    // screen window.
    virtual void InitWindowSystem(CFrameInterface* screenFrame, VirtualArrayBase* frameList,
                                  VirtualArrayBase* windowTextureList, CFont* defaultFont, CFont* titleFont);
    // Reports that nothing shows.
    virtual void ReportProgrammingText(const DString& text) { (void)text; }
    void ReportProgrammingText(const char* text) { ReportProgrammingText(DString(text)); }
    virtual void ReportBlitText(const DString& text) { (void)text; }
    void ReportBlitText(const char* text) { ReportBlitText(DString(text)); }
    // The screen window draws the window tree.
    virtual void DrawWindows();
    // Null when the toolkit is not there.
    virtual CScreenWindow* CreateScreenWindow(CFrameInterface* screenFrame, CFont* font);
    // Opens the window on the screen window, centred or at placement 0.
    virtual void OpenWindow(CJWindow* window, bool centred);
    virtual void ClearListUsageMarks(int, int);
    virtual void Pause(bool soft);
    virtual void Resume(bool soft);
    virtual bool IsPaused();
    virtual bool RunsWhileSoftPaused() { return false; }
    // The window is being closed (its close button, Alt+F4, SIGTERM or
    // SIGINT): the last moment to keep what the player would lose with it.
    virtual void OnWindowClosing() {}
    // The player closed the window (its close button, Alt+F4): false keeps
    // the game running, as when what it would lose could not be saved and
    // the player is being told. A signal's quit does not ask.
    virtual bool MayCloseWindow() { return true; }

    // One main-loop step; returns the time until the next update is due.
    float RunFrame();

    bool RunsInBackground() const { return m_runsInBackground != 0; }
    void SetRunsInBackground(bool on) { m_runsInBackground = on ? 1 : 0; }
    void SetForeground(bool foreground) { m_foreground = foreground ? 1 : 0; }
    bool IsForeground() const { return m_foreground != 0; }
    CScreenWindow* GetScreenWindow() const { return m_screenWindow; }
    CFont* GetTitleFont() const { return m_titleFont; }
    // Kind 0: the screen window has children; 1: its front child shows
    // with an opacity above 0.333. Nothing without a screen window.
    bool IsWindowOpen(int kind);
    void SetDisplayFPS(bool on);
    bool GetDisplayFPS() const { return m_displayFPS != 0; }
    void SetDrawDivisor(uint32_t divisor) { m_drawDivisor = divisor ? divisor : 1; }

    void ResetFrameTimers();
    // Start the update and processing timers, and the draw timer, once per
    // step: the game calls them first in its update and draw.
    void StartUpdateTimers();
    void StartDrawTimer();

    uint32_t GetStepNumber() const { return m_stepNumber; }
    double GetTotalTime() const { return m_totalTime; }
    // What the main loop adds after each update; for callers that step the
    // game themselves.
    void AddToTotalTime(float seconds) { m_totalTime += seconds; }
    float GetCarry() const { return m_carry; }
    // The main loop's next pass measures from now: called as the loop
    // begins, so the time start-up took is no step of the game.
    void RestartStepClock();
    bool IsGameCursor() const { return m_gameCursor != 0; }

protected:
    CFont* m_titleFont = nullptr;
    CScreenWindow* m_screenWindow = nullptr;

private:
    bool OnIdleMessage(CMessage& message);
    bool OnCharacterMessage(CMessage& message);
    bool OnPlaySoundMessage(CMessage& message);
    void DrawFrameRateOverlay(float processingRate, float drawRate, float allFrameRate);

    uint8_t m_displayFPS = 0;
    uint32_t m_drawDivisor = 1;
    uint32_t m_overlayLines = 0;
    uint8_t m_runsInBackground = 0;
    uint8_t m_foreground = 0;
    int32_t m_hardPauses = 0;
    int32_t m_softPauses = 0;
    uint32_t m_stepNumber = 0;
    double m_totalTime = 0.0;
    double m_lastCounter = 0.0;
    float m_carry = 0.0f;
    float m_minimumStep;
    float m_maximumStep;
    float m_clamp;
    uint8_t m_gameCursor = 1;
    GameMessageHandler m_idleHandler;
    GameMessageHandler m_characterHandler;
    GameMessageHandler m_playSoundHandler;
};

// The one game object; null when there is none.
CGameBase* GetGameObject();
// Deletes the game object (its destructor clears the pointer).
void DeleteGameObject();

// Set once the process has begun to end (the game object's deletion); a new
// game object clears it.
bool IsShuttingDown();
void SetShutdownFlag();
// Set when the process ends on a quit nobody gave in the game's window (a
// signal, the session's end), which must not wait: the exit saves keep what
// the player made and leave out what a later start can make again.
bool IsQuittingAtOnce();
void SetQuittingAtOnce(bool atOnce);

// Reports of the object model and the blitters; silent while no game
// object shows them.
void ReportProgrammingError(const char* text);
void ReportBlitError(const char* text);

// The game set-up that the entry point runs: splash, game object, start-up
// and main menu. The game's is installed at start-up (InstallEngineHooks,
// game/app/EngineHooks.h), tests put theirs in place; with none installed
// RunGame sets nothing up.
// Returns the previous function.
using RunGameFunction = void (*)();
RunGameFunction RunGame_SetHooks(RunGameFunction function);
void RunGame();
