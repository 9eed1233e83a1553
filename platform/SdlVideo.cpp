#include "platform/SdlVideo.h"

#include "platform/ComposeCache.h"
#include "platform/Platform.h"
#include "platform/SdlWindow.h"

#include <SDL.h>
#include <cstdlib>
#include <optional>

bool SdlVideo_AcquireSubsystem(uint32_t sdlInitFlags)
{
    if (SDL_WasInit(sdlInitFlags) == sdlInitFlags)
        return true;
    // The display opens with X's compose table read from its cache.
    std::optional<ComposeCacheScope> composeCache;
    if ((sdlInitFlags & SDL_INIT_VIDEO) && !SDL_WasInit(SDL_INIT_VIDEO) && !Platform_IsHeadless())
        composeCache.emplace();
    if (SDL_InitSubSystem(sdlInitFlags) != 0)
        return false;
    static const bool quitAtExit = std::atexit(SDL_Quit) == 0;
    (void)quitAtExit;
    if (sdlInitFlags & SDL_INIT_VIDEO)
        SdlWindow_InstallDisplayLossHandler();
    return true;
}

bool SdlVideo_Acquire()
{
    // Headless means no real display even when DISPLAY happens to be set.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && Platform_IsHeadless() && !SDL_GetHint(SDL_HINT_VIDEODRIVER))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // The window's close is its own event, which the game may answer by
    // staying (a save that failed is shown first); a quit is a signal's.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    return SdlVideo_AcquireSubsystem(SDL_INIT_VIDEO);
}
