#pragma once
// The blitters of "Transparent Mask" and of the two tinted 32-bit types.
// 8-bit and 16-bit sources are colour-keyed (the value 0 is transparent) and
// ignore the opacity; 32-bit sources blend by their alpha byte; run-length
// 24-bit sources with alpha planes copy their opaque runs and blend their
// translucent ones. Rectangles arrive as for every blitter: in pixel space,
// of equal size, the destination clipped.
#include <cstdint>

#include "images/CBlitType.h"

#define PELLORIN_MASK_BLITTER(Name)                                                                                    \
    void Name(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest, const FrameRect* destRect,  \
              CBlitType* type)

PELLORIN_MASK_BLITTER(BlitMask8To8);
PELLORIN_MASK_BLITTER(BlitMask8To16);
PELLORIN_MASK_BLITTER(BlitMask8To24);
PELLORIN_MASK_BLITTER(BlitMask8To32);
PELLORIN_MASK_BLITTER(BlitMask16To16);
PELLORIN_MASK_BLITTER(BlitMask16To24);
PELLORIN_MASK_BLITTER(BlitMask32To16);
PELLORIN_MASK_BLITTER(BlitMask32To24);
PELLORIN_MASK_BLITTER(BlitMask32To32);
PELLORIN_MASK_BLITTER(BlitMaskRleAlpha24To24);
PELLORIN_MASK_BLITTER(BlitMaskRleAlpha24To32);
// Scale the source by the type's tint (CBlitType::GetTint), which they hand
// to the rows as CurrentTintColor; drawn at opacity 1.0 only.
PELLORIN_MASK_BLITTER(BlitTintAlpha32To32);
PELLORIN_MASK_BLITTER(BlitTintAdditive32To32);

#undef PELLORIN_MASK_BLITTER

// ---- Rows and pixels ------------------------------------------------------------

// One row of the 32-bit alpha blend at opacity 1.0: alpha below 8 is
// skipped, 248 and above copies the source word (alpha byte included), any
// other blends blue, green and red as d + floor((s - d) x alpha / 256) and
// leaves 0 in the alpha byte. The palette and position are not used.
void AlphaRow32(uint8_t* dst, const uint8_t* src, uint32_t count, const uint8_t* palette, int32_t x, int32_t y);
// The tinted rows (same arguments): the source channels are first scaled by
// the tint, the alpha by the tint's alpha.
void TintAlphaRow32(uint8_t* dst, const uint8_t* src, uint32_t count, const uint8_t* palette, int32_t x, int32_t y);
void TintAdditiveRow32(uint8_t* dst, const uint8_t* src, uint32_t count, const uint8_t* palette, int32_t x, int32_t y);

// A 32-bit source word (alpha in the top byte) over a 5-6-5 pixel with the
// extra weight k: e = (alpha x k) >> 8, each widened channel moved by
// (s - d) x e / 255 toward zero, then RgbToPixel16.
uint16_t BlendPixel32To16(uint32_t dest, uint32_t source, uint32_t k);
