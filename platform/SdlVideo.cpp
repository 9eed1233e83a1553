#include "platform/SdlVideo.h"

#include <SDL.h>
#include <cstdlib>

bool SdlVideo_Acquire()
{
    static bool started = false;
    if (started)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    std::atexit(SDL_Quit);
    started = true;
    return true;
}
