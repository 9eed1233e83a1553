/*
 * Passes the screen questions on to two installed functions, each checked on its own: without one,
 * the answer is null or 1.0.
 */
#include "images/ScreenQuery.h"

namespace {

ScreenFrameQuery g_getFrame = nullptr;
ScreenBrightnessQuery g_getBrightness = nullptr;

}  // namespace

void ScreenQuery_Install(ScreenFrameQuery getFrame, ScreenBrightnessQuery getBrightness)
{
    g_getFrame = getFrame;
    g_getBrightness = getBrightness;
}

CFrameInterface* ScreenQuery_GetScreenFrame()
{
    return g_getFrame ? g_getFrame() : nullptr;
}

float ScreenQuery_GetEffectiveBrightness()
{
    return g_getBrightness ? g_getBrightness() : 1.0f;
}
