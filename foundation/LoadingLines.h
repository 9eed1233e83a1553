#pragma once
// Lines of the loading screen. Until the loading screen exists they are log
// lines: each goes to standard error (or to a hook that tests install).
#include <functional>

void LoadingLines_AddLine(const char* text);

// Returns the previous hook; an empty hook restores the log line.
using LoadingLinesHook = std::function<void(const char* text)>;
LoadingLinesHook LoadingLines_SetHook(LoadingLinesHook hook);
