#pragma once
// Reports of bad game data. A data error is fatal by convention: the caller
// shows the report and then ends the process with the data-error status.

// Shows the modal data-error box over the main window, with the system's
// arrow pointer while it is up, and returns.
void ShowDataError(const char* title, const char* text);

// The data-error box of a report the process ends after: its text goes to
// standard error too (MessageBox_ShowFatal).
void ShowFatalError(const char* title, const char* text);

// A plain modal message box with one OK button.
void ShowMessageBox(const char* title, const char* text);
// The same, shown once per run for the same title and text (a report a
// repeated read or search would make again); false when it was shown before.
bool ShowMessageBoxOnce(const char* title, const char* text);
// Lets every report of ShowMessageBoxOnce show again.
void ForgetMessageBoxesShownOnce();

// Once the game's own windows are up, the two boxes above (not the ones the
// process ends after) are the game's message box instead of the system's:
// the game object installs post while it can show one, and takes it away
// (null) as it goes. post opens the box later, from the game's own loop, and
// returns at once; false when it can not take the report, which the system
// box then shows. The report still reaches MessageBox_Log.
using ReportBoxPost = bool (*)(const char* title, const char* text);
void ReportBox_SetHooks(ReportBoxPost post);

// Shows the data-error box and ends the process with the data-error status
// (255, the -1 of the original platform).
[[noreturn]] void FatalDataError(const char* title, const char* text);
