#include "images/FrameDrawingHooks.h"

FrameDrawingHooks& GetFrameDrawingHooks()
{
    // Constant-initialised, so any start-up code may install its answer.
    static constinit FrameDrawingHooks hooks;
    return hooks;
}
