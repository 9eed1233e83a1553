#pragma once
// The display's blit types for 16-bit screens whose pixels are 5-5-5. Inside
// the program every 16-bit pixel is 5-6-5; on such a display everything
// drawn with "Normal" goes through one of these, which convert on the way,
// and two of them brighten or darken as the 5-6-5 screen types do.
#include "images/CBlitType.h"

class CScreen555BlitType : public CBlitType
{
public:
    CScreen555BlitType();
};

class CScreenLighten555BlitType : public CBlitType
{
public:
    CScreenLighten555BlitType();
    // Clamps to 0 .. 255 and sets LightenStep555 and the tint colour
    // (level, level, level, 255).
    void SetLevel(int level);
    int32_t GetScreenLevel() const { return m_level; }

private:
    int32_t m_level = 0;
};

class CScreenDarken555BlitType : public CBlitType
{
public:
    CScreenDarken555BlitType();
    // Clamps to 0 .. 255 and sets DarkenStep555 and the tint colour
    // (255 - level, ..., 255).
    void SetLevel(int level);
    int32_t GetScreenLevel() const { return m_level; }

private:
    int32_t m_level = 0;
};

#define PELLORIN_SCREEN555_BLITTER(Name)                                                                          \
    void Name(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest, const FrameRect* destRect, \
              CBlitType* type)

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
