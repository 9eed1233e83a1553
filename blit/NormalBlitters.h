#pragma once
// The plain-source blitters of the "Normal" blit type: copies and format
// conversions between plain 8-, 16-, 24- and 32-bit frames. Rectangles are
// in pixel space and of equal size, the destination already clipped.
#include "images/CBlitType.h"

#define PELLORIN_NORMAL_BLITTER(Name)                                                                                 \
    void Name(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest, const FrameRect* destRect, \
              CBlitType* type)

PELLORIN_NORMAL_BLITTER(BlitNormal8To8);
PELLORIN_NORMAL_BLITTER(BlitNormal8To16);
PELLORIN_NORMAL_BLITTER(BlitNormal8To24);
PELLORIN_NORMAL_BLITTER(BlitNormal8To32);
PELLORIN_NORMAL_BLITTER(BlitNormal16To8);
PELLORIN_NORMAL_BLITTER(BlitNormal16To16);
PELLORIN_NORMAL_BLITTER(BlitNormal16To24);
PELLORIN_NORMAL_BLITTER(BlitNormal16To32);
PELLORIN_NORMAL_BLITTER(BlitNormal24To8);
PELLORIN_NORMAL_BLITTER(BlitNormal24To16);
PELLORIN_NORMAL_BLITTER(BlitNormal24To24);
PELLORIN_NORMAL_BLITTER(BlitNormal24To32);
PELLORIN_NORMAL_BLITTER(BlitNormal32To16);
PELLORIN_NORMAL_BLITTER(BlitNormal32To24);
PELLORIN_NORMAL_BLITTER(BlitNormal32To32);

#undef PELLORIN_NORMAL_BLITTER
