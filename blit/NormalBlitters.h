#pragma once
// The blitters of the "Normal" blit type: copies and format conversions
// between plain 8-, 16-, 24- and 32-bit frames, and run-length sources.
// Rectangles are in pixel space and of equal size, the destination already
// clipped.
#include "images/CBlitType.h"

#define PELLORIN_NORMAL_BLITTER(Name)                                                                                  \
    void Name(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest, const FrameRect* destRect,  \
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

// Run-length sources. A source rectangle spanning the frame's full width is
// drawn in whole rows, any other in clipped rows. The 8-bit forms draw at
// the type's translucency step; the 16-bit forms with alpha planes draw the
// opaque plane, then the translucent plane, at the type's opacity (into 24
// and 32 bits the opacity has no effect). The Mmx form blends through the
// vector run tables.
PELLORIN_NORMAL_BLITTER(BlitRle8To8);
PELLORIN_NORMAL_BLITTER(BlitRle8To16);
PELLORIN_NORMAL_BLITTER(BlitRleAlpha16To16);
PELLORIN_NORMAL_BLITTER(BlitRleAlpha16To16Mmx);
PELLORIN_NORMAL_BLITTER(BlitRleAlpha16To24);
PELLORIN_NORMAL_BLITTER(BlitRleAlpha16To32);

#undef PELLORIN_NORMAL_BLITTER
