#pragma once
// The entry points of shell/ that only tests, tools and benchmarks use:
// included from tests/, tools/ and bench/ alone (scripts/check_layers.py),
// so the shipped library links none of them in. Each section names the
// header whose interface it belongs to.
#include "shell/LoadingScreen.h"
#include "shell/UiTrace.h"

// ---- shell/StartGame.h ----------------------------------------------------------
// Clears what Shell_HasFullScreenFailed and Shell_HasWindowedFailed answer.
void Shell_ResetDisplayFallback();

// ---- shell/KeyboardState.h ------------------------------------------------------
namespace CheatCodes
{
// Forgets every code (the matcher stays among the handlers).
void RemoveAll();
} // namespace CheatCodes

// ---- shell/UiTrace.h --------------------------------------------------------------
// Replaces the listener of the user-interface trace (null: none).
void UiTrace_SetListener(UiTraceListener listener, void* context);

// What the classes keep to themselves, reached only from here.
struct ShellTestSeams
{
    // Back to the start of the screen.
    static void ResetPosition(LoadingScreen& screen) { screen.m_x = screen.m_y = 1; }
};
