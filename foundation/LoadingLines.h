#pragma once
// Lines of the loading screen, for code below the shell that loads or builds
// data. The display's loading screen installs the hooks; without them a line
// is dropped and a pump does nothing.
#include <functional>

void LoadingLines_AddLine(const char* text);

// Returns the previous hook; an empty hook drops the lines again.
using LoadingLinesHook = std::function<void(const char* text)>;
LoadingLinesHook LoadingLines_SetHook(LoadingLinesHook hook);

// Lets the window system handle its events once during a long load or build.
using LoadingPumpHook = void (*)();
void LoadingLines_Pump();
// Returns the previous hook; null: nothing happens.
LoadingPumpHook LoadingLines_SetPump(LoadingPumpHook hook);
