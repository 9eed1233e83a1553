#pragma once
// The display's screen blit types, one instance each, made by
// RegisterBlitTypes (they have no name in BlitTypeNames). The display draws
// through them in place of "Normal": on a 5-6-5 screen through the
// brightening or darkening type while a fade or the brightness setting
// asks for it, on a 5-5-5 screen always through one of the 5-5-5 types.
//
// The steps and the tint colour the level setters write are process-wide:
// call the setter of the type you draw with right before every blit.
#include "blit/Screen555BlitTypes.h"
#include "blit/ScreenBrightnessBlitTypes.h"

// Makes the instances; RegisterBlitTypes calls it. Later calls do nothing.
void RegisterScreenBlitTypes();

CScreenLightenBlitType* GetScreenLightenBlitType();
CScreenDarkenBlitType* GetScreenDarkenBlitType();
CScreen555BlitType* GetScreen555BlitType();
CScreenLighten555BlitType* GetScreenLighten555BlitType();
CScreenDarken555BlitType* GetScreenDarken555BlitType();

// Set the level of the one instance of each brightening or darkening type,
// clamped to 0 .. 255 (level L: 5-bit channels move by L >> 3, 6-bit green
// by L >> 2, 8-bit channels by L or by the factor (255 - L) / 256).
void ScreenBrightnessBlit_SetLightenLevelA(int level);
void ScreenBrightnessBlit_SetDarkenLevelA(int level);
void ScreenBrightnessBlit_SetLightenLevelB(int level);
void ScreenBrightnessBlit_SetDarkenLevelB(int level);
