#pragma once
// The system mouse cursor over the main window. The game draws its own cursor
// into the frame; the system one is either the standard arrow or hidden.

void Cursor_ShowArrow();
void Cursor_Hide();
bool Cursor_IsShown();

// Moves the system cursor onto a frame pixel, mapped into the window as the
// frame is shown there. The move comes back as a mouse-move event.
void Cursor_SetPosition(int frameX, int frameY);

// Lets the cursor leave the window again; true when it is free.
bool Cursor_ReleaseClip();
