#pragma once
// What the images ask of the display: its screen frame and the brightness
// it shows at after fading. The display installs its answers when it makes
// its screen frame; tests install their own. Nothing installed: no screen
// frame and a brightness of 1.0.
class CFrameInterface;

using ScreenFrameQuery = CFrameInterface* (*)();
using ScreenBrightnessQuery = float (*)();

// Null arguments remove the answers.
void Screen_SetHooks(ScreenFrameQuery getFrame, ScreenBrightnessQuery getBrightness);
// The frame of the screen's back buffer; null when there is none.
CFrameInterface* ScreenHooks_GetScreenFrame();
float ScreenHooks_GetEffectiveBrightness();
