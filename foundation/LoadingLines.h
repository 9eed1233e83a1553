#pragma once
// Lines of the loading screen, for code below the shell that loads or builds
// data. The display's loading screen installs the hooks; without them a line
// is dropped and a pump does nothing.
#include <functional>

// A whole line: the text, then the next line starts.
void LoadingLines_AddLine(const char* text);
// A piece of a line: the position moves by xAdjust pixels first (a negative
// one goes back over what was drawn), the text follows, and with endLine the
// next line starts after it. Returns the text's width in pixels, 0 when
// nothing was drawn.
int LoadingLines_AddText(const char* text, bool endLine, int xAdjust);

// Returns the previous hook; an empty hook drops the lines again.
using LoadingLinesHook = std::function<int(const char* text, bool endLine, int xAdjust)>;
LoadingLinesHook LoadingLines_SetHooks(LoadingLinesHook hook);

// Lets the window system handle its events once during a long load or build.
using LoadingPumpHook = void (*)();
void LoadingLines_Pump();
// Returns the previous hook; null: nothing happens.
LoadingPumpHook LoadingPump_SetHooks(LoadingPumpHook hook);
