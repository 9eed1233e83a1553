#pragma once
// Stand-in for the screen's brightness and 5-5-5 blit types: each getter
// sets the type's level and returns the type, or null while the type does
// not exist yet, in which case the screen draws with "Normal".
class CBlitType;

CBlitType* ScreenBlitTypes_GetLighten(int level);
CBlitType* ScreenBlitTypes_GetDarken(int level);
CBlitType* ScreenBlitTypes_GetLighten555(int level);
CBlitType* ScreenBlitTypes_GetDarken555(int level);
CBlitType* ScreenBlitTypes_Get555();
