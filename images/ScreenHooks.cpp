/*
 * Keeps two function pointers and passes each question on to them at call time, so no answer is
 * stored here and none can go stale.
 */
#include "images/ScreenHooks.h"

namespace
{

ScreenFrameQuery g_getFrame = nullptr;
ScreenBrightnessQuery g_getBrightness = nullptr;

} // namespace

void Screen_SetHooks(ScreenFrameQuery getFrame, ScreenBrightnessQuery getBrightness)
{
    g_getFrame = getFrame;
    g_getBrightness = getBrightness;
}

CFrameInterface* ScreenHooks_GetScreenFrame()
{
    return g_getFrame ? g_getFrame() : nullptr;
}

float ScreenHooks_GetEffectiveBrightness()
{
    return g_getBrightness ? g_getBrightness() : 1.0f;
}
