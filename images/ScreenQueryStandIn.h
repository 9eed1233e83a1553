#pragma once
// Stand-in for the display's screen frame and its effective brightness, as
// the dirty-rectangle frame asks for them, until the display exists. Tests
// (and later the display) install the frame and the brightness here.
class CFrameInterface;

// The frame of the screen's back buffer; null when there is none.
CFrameInterface* ScreenQuery_GetScreenFrame();
// The screen's brightness after fading; 1.0 when nothing was set.
float ScreenQuery_GetEffectiveBrightness();
void ScreenQuery_Set(CFrameInterface* screenFrame, float effectiveBrightness);
