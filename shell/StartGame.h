#pragma once
// The shell's start and the process-wide values of the running shell:
// start-up parameter, command line, the main window's active and minimised
// state, and the switching between full screen and a window.

// What the engine's entry point (StartGame, game/app/StartGame.h) runs once
// the hooks are filled and the command line is stored: the single-instance
// check, the main window, the game and the frame loop. Returns -1 when
// another copy is running and 1 when the program folder cannot be written;
// otherwise it never returns (closing the window ends the process with 0).
// A window that cannot be made, or a display that opens in neither kind,
// ends the process with status 255.
int Shell_Start(int parameter);

// One pass of the frame loop that Shell_Start turns: profiler frame,
// messages, one step of the game while it is in the foreground or runs in
// the background, then a sleep until its next update is due (none while the
// profiler runs its fixed steps).
void RunFrameLoopPass();

// The name of the single-instance lock.
inline constexpr const char* kSingleInstanceLockName = "VopCurrentlyRunningMutex";
inline constexpr const char* kMainWindowTitle = "Pellorin Umbervaults";

int GetStartGameParameter();

// The command-line copy that the switch readers use.
void SetCommandLineText(const char* text);
const char* GetCommandLineText();

// Written by the window procedure and the message pump.
bool Shell_IsActive();
bool Shell_IsMinimized();
void Shell_SetActive(bool active);
void Shell_SetMinimized(bool minimized);
// Active and not minimised.
bool Shell_IsForeground();
// Set once the game set-up has returned; painting waits for it.
bool Shell_IsSetupDone();
void Shell_SetSetupDone(bool done);

// Which display kind could not be set; each stays set once set.
bool Shell_HasFullScreenFailed();
bool Shell_HasWindowedFailed();

// Full screen, falling back to a window when the display cannot do it.
void EnterFullScreenMode();
// A window with an 800 x 600 client area; without noFallback it falls back
// to full screen when the display cannot do it.
void EnterWindowedMode(bool noFallback);

int GetDefaultScreenWidth();
int GetDefaultScreenHeight();
