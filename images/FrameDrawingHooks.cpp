#include "images/FrameDrawingHooks.h"

namespace
{
// Constant-initialised, so any start-up code may install its answer.
constinit FrameDrawingHooks s_frameDrawingHooks;
} // namespace

void FrameDrawing_SetHooks(const FrameDrawingHooks& hooks)
{
    s_frameDrawingHooks = hooks;
}

const FrameDrawingHooks& FrameDrawing_GetHooks()
{
    return s_frameDrawingHooks;
}
