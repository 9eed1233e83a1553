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

// Shows the data-error box and ends the process with the data-error status
// (255, the -1 of the original platform).
[[noreturn]] void FatalDataError(const char* title, const char* text);
