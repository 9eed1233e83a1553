#pragma once
// The main window's SDL side, shared inside platform/.
struct SDL_Window;

// The main window; null when there is none.
SDL_Window* SdlWindow_Get();

// The event queue reports minimise and restore here as it translates them.
void SdlWindow_NoteMinimized(bool minimized);

// SDL takes a change of the window (full screen and back) as done at once,
// while on X11 a window manager carries it out a moment later, and without
// one nobody does: SDL would draw for a size the window does not have.
// Waits a moment for the X server's size to become SDL's, makes it so
// itself when nobody did, and answers whether they now agree. True on other
// video drivers.
bool SdlWindow_SettleGeometry(SDL_Window* window);

// Whether a window manager would carry out SDL's full-screen request: on X11
// one that says so on the root window, as every current one does; true on
// other video drivers.
bool SdlWindow_HasWindowManager(SDL_Window* window);

// A lost connection to the X server ends the process at once, with a line on
// standard error, after the saves of Process_AddAbruptExitSave. Set after
// SDL's video starts, so that SDL's own handler does not replace it.
void SdlWindow_InstallDisplayLossHandler();

// Asks the window manager to iconify the window, as a user's own minimise
// does: on X11 with the ICCCM request alone, so nothing changes when no
// window manager runs (SDL's own minimise first leaves full screen, which
// nobody would undo then).
void SdlWindow_Iconify(SDL_Window* window);
