/*
 * Owns the single instance of each screen blit type and forwards the level setters to them: A to
 * the 5-6-5 pair, B to the 5-5-5 pair.
 */
#include "blit/ScreenBlitTypes.h"

namespace
{
struct ScreenTypes
{
    CScreenLightenBlitType lighten;
    CScreenDarkenBlitType darken;
    CScreen555BlitType convert555;
    CScreenLighten555BlitType lighten555;
    CScreenDarken555BlitType darken555;
};

ScreenTypes& Types()
{
    // Built on the first call; later calls return the same object, so the pointers handed out
    // below stay valid until static objects are destroyed at exit.
    static ScreenTypes types;
    return types;
}
} // namespace

void RegisterScreenBlitTypes()
{
    // The result is dropped; the call is made for the construction alone.
    Types();
}

CScreenLightenBlitType* GetScreenLightenBlitType()
{
    return &Types().lighten;
}

CScreenDarkenBlitType* GetScreenDarkenBlitType()
{
    return &Types().darken;
}

CScreen555BlitType* GetScreen555BlitType()
{
    return &Types().convert555;
}

CScreenLighten555BlitType* GetScreenLighten555BlitType()
{
    return &Types().lighten555;
}

CScreenDarken555BlitType* GetScreenDarken555BlitType()
{
    return &Types().darken555;
}

void ScreenBrightnessBlit_SetLightenLevelA(int level)
{
    Types().lighten.SetLevel(level);
}

void ScreenBrightnessBlit_SetDarkenLevelA(int level)
{
    Types().darken.SetLevel(level);
}

void ScreenBrightnessBlit_SetLightenLevelB(int level)
{
    Types().lighten555.SetLevel(level);
}

void ScreenBrightnessBlit_SetDarkenLevelB(int level)
{
    Types().darken555.SetLevel(level);
}
