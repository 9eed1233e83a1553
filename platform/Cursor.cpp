#include "platform/Cursor.h"

#include "platform/Display.h"
#include "platform/SdlVideo.h"
#include "platform/SdlWindow.h"

#include <SDL.h>

namespace
{

SDL_Cursor* Arrow()
{
    // Made once and kept for the process; SDL frees it at SDL_Quit. Drivers
    // without system cursors (the dummy one) leave SDL's default in place.
    static SDL_Cursor* arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    return arrow ? arrow : SDL_GetDefaultCursor();
}

} // namespace

void Cursor_ShowArrow()
{
    if (!SdlVideo_Acquire())
        return;
    if (SDL_Cursor* arrow = Arrow())
        SDL_SetCursor(arrow);
    SDL_ShowCursor(SDL_ENABLE);
}

void Cursor_Hide()
{
    if (SdlVideo_Acquire())
        SDL_ShowCursor(SDL_DISABLE);
}

bool Cursor_IsShown()
{
    return SdlVideo_Acquire() && SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
}

void Cursor_SetPosition(int frameX, int frameY)
{
    SDL_Window* window = SdlWindow_Get();
    if (!window)
        return;
    Display_GetViewport().FrameToWindow(frameX, frameY);
    SDL_WarpMouseInWindow(window, frameX, frameY);
}

bool Cursor_ReleaseClip()
{
    if (SDL_Window* window = SdlWindow_Get())
    {
        SDL_SetWindowGrab(window, SDL_FALSE);
        SDL_SetWindowMouseRect(window, nullptr);
    }
    return true;
}
