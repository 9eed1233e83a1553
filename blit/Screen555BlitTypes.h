#pragma once
// The display's blit types for 16-bit screens whose pixels are 5-5-5. Inside
// the program every 16-bit pixel is 5-6-5; on such a display everything
// drawn with "Normal" goes through one of these, which convert on the way,
// and two of them brighten or darken as the 5-6-5 screen types do.
#include "blit/ScreenBrightnessBlitTypes.h"

class CScreen555BlitType : public CBlitType
{
public:
    CScreen555BlitType();
};

class CScreenLighten555BlitType : public CScreenLevelBlitType
{
public:
    CScreenLighten555BlitType();
    // Sets LightenStep555 and the tint.
    void SetLevel(int level);
};

class CScreenDarken555BlitType : public CScreenLevelBlitType
{
public:
    CScreenDarken555BlitType();
    // Sets DarkenStep555 and the tint.
    void SetLevel(int level);
};

#define PELLORIN_SCREEN555_BLITTER(Name) extern const BlitterFunction Name

PELLORIN_SCREEN555_BLITTER(Blit555From8);
PELLORIN_SCREEN555_BLITTER(Blit555From16);
PELLORIN_SCREEN555_BLITTER(Blit555From24);
PELLORIN_SCREEN555_BLITTER(Blit555From32);
PELLORIN_SCREEN555_BLITTER(Lighten555Blit16To16);
PELLORIN_SCREEN555_BLITTER(Lighten555Blit16To16Mmx);
PELLORIN_SCREEN555_BLITTER(Lighten555Blit24To16);
PELLORIN_SCREEN555_BLITTER(Lighten555Blit32To16);
PELLORIN_SCREEN555_BLITTER(Darken555Blit16To16);
PELLORIN_SCREEN555_BLITTER(Darken555Blit16To16Mmx);
PELLORIN_SCREEN555_BLITTER(Darken555Blit24To16);
PELLORIN_SCREEN555_BLITTER(Darken555Blit32To16);
// Run-length sources, which would otherwise vanish on a 5-5-5 display:
// 8-bit ones through the palette-index to 5-5-5 table, 16-bit ones with
// alpha converted (and brightened or darkened) by the plain formula, their
// translucent pixels blended in 5-5-5 by their alpha.
PELLORIN_SCREEN555_BLITTER(Blit555FromRle8);
PELLORIN_SCREEN555_BLITTER(Blit555FromRle16);
PELLORIN_SCREEN555_BLITTER(Lighten555RleBlit16To16);
PELLORIN_SCREEN555_BLITTER(Darken555RleBlit16To16);

#undef PELLORIN_SCREEN555_BLITTER
