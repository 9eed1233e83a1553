/*
 * Answers null to every request for a brightness or 5-5-5 blit type, whatever level is passed in.
 */
#include "shell/ScreenBlitTypesStandIn.h"

CBlitType* ScreenBlitTypes_GetLighten(int)
{
    return nullptr;
}

CBlitType* ScreenBlitTypes_GetDarken(int)
{
    return nullptr;
}

CBlitType* ScreenBlitTypes_GetLighten555(int)
{
    return nullptr;
}

CBlitType* ScreenBlitTypes_GetDarken555(int)
{
    return nullptr;
}

CBlitType* ScreenBlitTypes_Get555()
{
    return nullptr;
}
