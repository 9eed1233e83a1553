#pragma once
// The program's one main window. Headless (SDL's dummy driver) it exists just
// the same but shows nothing and never gets the focus by itself: a headless
// run activates it with a scripted focus event (Events_InjectFocus).
// Titles are ISO 8859-1.

// Makes the window with a client area of width x height, shown and centred.
// True when it exists afterwards (a second call keeps the first window).
bool Window_Create(const char* title, int width, int height);
// Closes the display too.
void Window_Destroy();
bool Window_Exists();

void Window_SetTitle(const char* title);
void Window_SetClientSize(int width, int height);
// 0 x 0 without a window.
void Window_GetClientSize(int& width, int& height);

// Full screen is a window covering the desktop (the display mode is never
// changed); leaving it gives back the window's client size.
bool Window_SetFullScreen(bool fullScreen);
bool Window_IsFullScreen();

// As last reported through the event queue (so scripted minimising counts).
bool Window_IsMinimized();

// Raises the window and asks for the input focus; false when the video
// driver cannot give the focus (the dummy driver), so none will come.
bool Window_Focus();

// Asks the window manager to iconify the window (without one nothing
// happens); the change comes back through the event queue.
void Window_Minimize();
