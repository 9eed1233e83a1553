/*
 * Answers both screen questions from two plain variables that ScreenQuery_Set overwrites together;
 * the frame is only pointed to, never deleted here.
 */
#include "images/ScreenQueryStandIn.h"

namespace {

CFrameInterface* g_screenFrame = nullptr;
float g_brightness = 1.0f;

}  // namespace

CFrameInterface* ScreenQuery_GetScreenFrame()
{
    return g_screenFrame;
}

float ScreenQuery_GetEffectiveBrightness()
{
    return g_brightness;
}

void ScreenQuery_Set(CFrameInterface* screenFrame, float effectiveBrightness)
{
    g_screenFrame = screenFrame;
    g_brightness = effectiveBrightness;
}
