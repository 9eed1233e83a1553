#pragma once
// The message pump and the main window's procedure. The pump empties the
// event queue, records keyboard, mouse and wheel input in KeyboardState and
// MouseState, and hands every event to GameWindowProc, which reacts to
// activation, sizing, painting, the cursor leaving and entering, and close.
// Input reaches the window tree only later, from the screen window.
#include "platform/Events.h"

// Empties the event queue. A call made while the pump runs (from inside a
// handler) returns at once and leaves the queue to the outer call.
void ProcessSystemEvents();
// How many events the pump has taken since the process started: a frame
// that follows none may be drawn from unchanged input.
uint64_t MessagePump_GetEventCount();
// The same without the pointer's moves, for a frame that follows the
// pointer itself.
uint64_t MessagePump_GetEventCountBesideMoves();

// The typed-key code of a navigation or function key by its Windows
// virtual key; 0 for every other key. Tab and the main digits give a code
// only while either Ctrl key is down.
int TranslateVirtualKey(int virtualKey);

// The window procedure. A close ends the process (status 0) after all
// sounds are stopped.
void GameWindowProc(const PlatformEvent& event);

// The input effect of one event on the keyboard and mouse states.
void RecordInputEvent(const PlatformEvent& event);
