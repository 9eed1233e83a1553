#pragma once
// The main window's SDL side, shared inside platform/.
struct SDL_Window;

// The main window; null when there is none.
SDL_Window* SdlWindow_Get();

// The event queue reports minimise and restore here as it translates them.
void SdlWindow_NoteMinimized(bool minimized);
