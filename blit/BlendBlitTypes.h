#pragma once
// "Blend Black Bias" and "Blend Test Light": pictures whose black areas
// vanish and whose bright areas show. Their frames are built with an alpha
// equal to each pixel's brightest channel; at draw time 16-bit run-length
// frames blend by that alpha, plain 16-bit frames copy or blend with the
// constant opacity, and 8-bit frames go through the type's own 256 x 256
// blend table, which is built whenever the palette tables are.
#include <cstdint>

#include "images/CBlitType.h"

class CBlendBlitType : public CBlitType
{
public:
    CBlendBlitType();
    ~CBlendBlitType() override;
};

// Row offsets into the blend table for translucency levels 1 to 4: [s] is
// the row that draws source index s weakened to 80, 60, 40 or 20 %. Built
// with the blend tables.
extern uint32_t BlendSourceMap[4][256];

// Builds BlendSourceMap and the blend table of every blend blit type from
// a kRgb palette. Runs as a hook of BuildPaletteTablesFrom.
void BlendBlitTypes_BuildTables(const CPalette& palette);

#define PELLORIN_BLEND_BLITTER(Name)                                                                                   \
    void Name(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest, const FrameRect* destRect,  \
              CBlitType* type)

// 8-bit onto 8-bit through the blend table; nothing while there is none.
PELLORIN_BLEND_BLITTER(BlitBlend8To8);
// 16-bit onto 16-bit: a copy at opacity 1.0, else the first 4 x (w / 4)
// pixels of each row in rounded groups of four and the rest as "Normal"
// blends them.
PELLORIN_BLEND_BLITTER(BlitBlend16To16Mmx);
// Run-length 8-bit with translucency planes onto 8-bit, each level through
// the blend table; nothing while there is none.
PELLORIN_BLEND_BLITTER(BlitBlendRle8To8);

#undef PELLORIN_BLEND_BLITTER

// The whole-row and clipped run-length 8-bit renderer of the blend types at
// a translucency step, with the blend table. A step above 4 draws nothing.
void DrawBlendRle8Planes(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                         const FrameRect* destRect, uint32_t step, const uint8_t* blendTable);
