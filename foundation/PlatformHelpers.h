#pragma once
// Thin helpers over the platform layer: folders, other programs and the
// desktop's opener, registry strings, two arithmetic helpers and what the
// engine asks of the main window.
#include <cstdint>

#include "foundation/DString.h"

class SpawnedProcess;

// --- folders (buffers get the text and its terminator; false when it does not fit) ---

// The executable's folder, ending with its separator.
bool GetProgramFolder(char* buffer, uint32_t size);
// Makes the program's folder the current folder (first thing at start).
bool SetCurrentFolderToProgram();
// The executable's full path.
bool GetModulePath(char* buffer, uint32_t size);
// The user's temporary folder, ending with '/'.
bool GetTempFolder(char* buffer, uint32_t size);

// --- other programs and the shell -------------------------------------------------------

// Starts program in workingFolder (null: ours). Arguments (null or empty:
// none) travel as one argument, or, when argumentsReady, split into words at
// white space with double quotes grouping; never through a shell. `hidden`
// asks for no window, which programs here do not open anyway. `process`
// (may be null) receives the started program. True when it started.
bool LaunchProgram(const char* program, const char* arguments, bool hidden, SpawnedProcess* process,
                   const char* workingFolder, bool argumentsReady);
// True while the program runs; false for a null or empty handle.
bool IsProcessRunning(SpawnedProcess* process);
// Opens a document, folder or web address with the user's preferred program
// and brings the desktop to the front for it. When no program can be
// started for it (no opener, or the opener gives up at once), a message box
// says so and the answer is false.
bool ShellOpen(const char* target);

// --- registry strings ---------------------------------------------------------------------

// The value from the user's store, else from the machine's, else empty;
// found (may be null) tells whether either had it.
DString RegReadString(const char* keyPath, const char* valueName, bool* found = nullptr);
// Tries the machine's store, then the user's; true when either took it.
// The machine store takes no writes, so values land where they are read first.
bool RegWriteString(const char* keyPath, const char* valueName, const char* value);

// --- arithmetic and time ------------------------------------------------------------------

// a x 2^shift / b with a wide intermediate, rounded to nearest with halves
// away from zero. -1 for a zero divisor, a shift outside 0..62 or a result
// outside 32 bits, as the platform's multiply-divide answers.
int32_t MulDivShift(int32_t a, int32_t b, int32_t shift);
// The millisecond tick masked to its low 24 bits.
uint32_t GetTickCount24();

// --- the main window ------------------------------------------------------------------------

// What these helpers need of the main window; the shell installs it when
// it opens the window. Null members fall back to the answers given below.
struct MainWindowHooks
{
    void (*postClose)() = nullptr;
    uint32_t (*desktopBitsPerPixel)() = nullptr;
};
void MainWindow_SetHooks(const MainWindowHooks& hooks);

// Asks the main window to close (the menu's quit entry); nothing without one.
void PostCloseToMainWindow();
// Makes way for an outside window: a full-screen game window covers the
// desktop and would hide it, so it is minimised (it comes back full screen).
// A game in a window stays, as outside windows open over it.
void BringDesktopToFront();
// Colour bits per pixel of the screen; 32 until a window reports otherwise.
uint32_t GetDesktopBitsPerPixel();
