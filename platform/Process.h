#pragma once
// The running process: its command line, folders, environment and exit.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// ---- Command line --------------------------------------------------------

// Joins the arguments after the program name with single spaces; an argument
// holding white space (space, tab, CR, LF), or an empty one, is put in double
// quotes. The program path is left out, so a folder whose name looks like a
// switch never turns one on.
std::string Process_JoinArguments(int argc, const char* const* argv);

// Stores the command-line text.
void Process_SetCommandLine(int argc, const char* const* argv);
void Process_SetCommandLineText(const char* text);

// The arguments this process was started with, the program's path first
// (/proc/self/cmdline); false when they cannot be read.
bool Process_GetOwnArguments(std::vector<std::string>& out);

// Stores the arguments this process was started with, as
// Process_SetCommandLine would from main's; the engine's entry point does
// this, so the host hands it nothing but the start-up parameter. False,
// storing nothing, when they cannot be read.
bool Process_TakeOwnCommandLine();

// The stored text; empty before it is stored. Valid until the next Set call.
const char* Process_GetCommandLineText();

// ---- Folders -------------------------------------------------------------

// Full path of the running executable (from /proc/self/exe).
bool Process_GetExecutablePath(std::string& out);

// The executable's folder, ending with '/'.
bool Process_GetProgramFolder(std::string& out);

// The product's folder in the user's configuration folder ($XDG_CONFIG_HOME,
// else ~/.config, + "/Pellorin Umbervaults/"), ending with '/'. The folder is
// not created here; writers create it when they first save.
bool Process_GetUserConfigFolder(std::string& out);

// The product's folder in the user's cache folder ($XDG_CACHE_HOME, else
// ~/.cache), the same way; not created here either.
bool Process_GetUserCacheFolder(std::string& out);

// The user's temporary folder ($TMPDIR, else /tmp), ending with '/'.
std::string Process_GetTempFolder();

bool Process_SetCurrentFolder(const char* path);

// ---- Memory --------------------------------------------------------------

// The process's resident size in bytes (/proc/self/statm); 0 when unknown.
uint64_t Process_GetResidentBytes();

// ---- Environment ---------------------------------------------------------

bool Process_GetEnvironmentVariable(const char* name, std::string& out);
// A null value removes the variable.
bool Process_SetEnvironmentVariable(const char* name, const char* value);

// ---- Exit ----------------------------------------------------------------

// Status of a process ended by a fatal data error (exit code -1 on Windows).
inline constexpr int kProcessExitDataError = 255;
// Status of a process whose display went away under it.
inline constexpr int kProcessExitDisplayLost = 3;

// Ends the process with the status (only its low 8 bits reach the parent, so
// -1 arrives as 255). Static objects are destroyed as on a normal exit.
[[noreturn]] void Process_Exit(int status);

// The end of a fatal data error, after its report was shown.
[[noreturn]] void Process_ExitAfterDataError();

// A save the normal exit runs (its owner registers it with std::atexit) that
// must also run when the process ends without that exit: when the display is
// lost nothing may touch the dead connection, so the process ends at once
// (Process_ExitAbruptly) after these saves alone. A save must do nothing
// when it has run already.
void Process_AddAbruptExitSave(void (*save)());
// Writes the line to standard error, runs the abrupt-exit saves, newest
// first, and ends the process with the status without running the normal
// exit's handlers. A second call while the saves run ends it at once.
[[noreturn]] void Process_ExitAbruptly(const char* line, int status);

// Between these calls (the game's start-up, before its main loop looks at
// the event queue) SIGTERM and SIGINT end the process at once with status
// 0, as a quit ends it: start-up work does not wait on the queue where the
// window system puts the quit they ask for. The end restores the handlers
// that were there before (the window system's).
void Process_EndOnSignalsDuringStartUp();
void Process_StopEndingOnSignals();
