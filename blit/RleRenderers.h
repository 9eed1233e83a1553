#pragma once
// Run-length row renderers: a run-length frame is drawn by walking its rows
// and handing each run to a run-span table, never by expanding it. The
// renderers into 16 bits call the kernels their tables are made of, inlined
// into the walk; the pixels are the same.
//
// 8-bit frames carry up to five translucency planes: with the blit's
// translucency step s, plane 0 is drawn at level s and planes 4, 3, 2, 1 at
// s + 1 .. s + 4; a plane whose level passes 4 is not drawn. 16-bit frames
// carry their opaque pixels in plane 0, their translucent ones in plane 4
// and those pixels' alpha bytes in plane 3; the opaque pass is drawn first.
//
// Rectangles arrive as blitters get them: in pixel space, of equal size, the
// destination clipped. Source rows srcRect.top .. srcRect.bottom - 1 are
// drawn. Whole-row forms expect the source rectangle to span the frame's
// full width; the clipped forms cut runs at the destination rectangle.
#include <cstdint>

#include "foundation/FrameRect.h"

class CFrameInterface;

// One row: (row bytes, alpha row or null, source rectangle, pixel 0 of the
// destination row, destination rectangle).
using RleRowFunction = void (*)(const uint8_t* row, const uint8_t* alpha, const FrameRect* sourceRect, uint8_t* destRow,
                                const FrameRect* destRect);

using Rle8FrameRenderer = void (*)(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                                   const FrameRect* destRect, uint32_t step);
using Rle16FrameRenderer = void (*)(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                                    const FrameRect* destRect);

#define PELLORIN_RLE_ROW_RENDERER(Name)                                                                                \
    void Name(const uint8_t* row, const uint8_t* alpha, const FrameRect* sourceRect, uint8_t* destRow,                 \
              const FrameRect* destRect)

#define PELLORIN_RLE16_FRAME_RENDERER(Name)                                                                            \
    void Name(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest, const FrameRect* destRect)

// ---- Frame-level renderers --------------------------------------------------

// 8-bit planes into an 8-bit frame (levels through the blend tables) and into
// a 16-bit frame (every drawn plane opaque through the display palette).
void DrawRle8Planes(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                    const FrameRect* destRect, uint32_t step);
void DrawRle8PlanesClipped(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                           const FrameRect* destRect, uint32_t step);
void DrawRle8PlanesTo16(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                        const FrameRect* destRect, uint32_t step);
void DrawRle8PlanesTo16Clipped(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                               const FrameRect* destRect, uint32_t step);

// 16-bit frames with alpha, whole rows. The opacity forms read
// CurrentOpacityRow, which the blitter sets first.
PELLORIN_RLE16_FRAME_RENDERER(DrawRleAlpha16Rows);
PELLORIN_RLE16_FRAME_RENDERER(DrawRleAlpha16RowsOpacity);
PELLORIN_RLE16_FRAME_RENDERER(DrawRleAlpha16RowsMmx);
PELLORIN_RLE16_FRAME_RENDERER(DrawRleAlpha16RowsOpacityMmx);
PELLORIN_RLE16_FRAME_RENDERER(DrawRleAlpha16RowsTo24);
PELLORIN_RLE16_FRAME_RENDERER(DrawRleAlpha16RowsTo32);
// The same passes with runs cut at the destination rectangle, through the
// clipped row renderers below.
PELLORIN_RLE16_FRAME_RENDERER(DrawRleAlpha16RowsClipped);
PELLORIN_RLE16_FRAME_RENDERER(DrawRleAlpha16RowsOpacityClipped);
PELLORIN_RLE16_FRAME_RENDERER(DrawRleAlpha16RowsClippedMmx);
PELLORIN_RLE16_FRAME_RENDERER(DrawRleAlpha16RowsOpacityClippedMmx);
PELLORIN_RLE16_FRAME_RENDERER(DrawRleAlpha16RowsTo24Clipped);
PELLORIN_RLE16_FRAME_RENDERER(DrawRleAlpha16RowsTo32Clipped);

// ---- Single-row renderers ---------------------------------------------------

PELLORIN_RLE_ROW_RENDERER(DrawRle8Level4Row);
PELLORIN_RLE_ROW_RENDERER(DrawRle8Level4RowClipped);
PELLORIN_RLE_ROW_RENDERER(DrawRle8RowTo16);
PELLORIN_RLE_ROW_RENDERER(DrawRle8RowTo16Clipped);

// Plane 0 of a 16-bit frame into 16-bit rows.
PELLORIN_RLE_ROW_RENDERER(DrawRle16RowClipped);
PELLORIN_RLE_ROW_RENDERER(DrawRle16OpacityRowClipped);
PELLORIN_RLE_ROW_RENDERER(DrawRle16OpacityRowClippedMmx);

// Plane 4 with its alpha row into 16-bit rows.
PELLORIN_RLE_ROW_RENDERER(DrawRle16AlphaRow);
PELLORIN_RLE_ROW_RENDERER(DrawRle16AlphaRowClipped);
PELLORIN_RLE_ROW_RENDERER(DrawRle16AlphaRowMmx);
PELLORIN_RLE_ROW_RENDERER(DrawRle16AlphaRowClippedMmx);
PELLORIN_RLE_ROW_RENDERER(DrawRle16AlphaOpacityRow);
PELLORIN_RLE_ROW_RENDERER(DrawRle16AlphaOpacityRowClipped);
PELLORIN_RLE_ROW_RENDERER(DrawRle16AlphaOpacityRowMmx);
PELLORIN_RLE_ROW_RENDERER(DrawRle16AlphaOpacityRowClippedMmx);

// A 16-bit frame converted into 24-bit and 32-bit rows; the opacity has no
// effect there.
PELLORIN_RLE_ROW_RENDERER(DrawRle16RowTo24Clipped);
PELLORIN_RLE_ROW_RENDERER(DrawRle16AlphaRowTo24);
PELLORIN_RLE_ROW_RENDERER(DrawRle16AlphaRowTo24Clipped);
PELLORIN_RLE_ROW_RENDERER(DrawRle16RowTo32Clipped);
PELLORIN_RLE_ROW_RENDERER(DrawRle16AlphaRowTo32);
PELLORIN_RLE_ROW_RENDERER(DrawRle16AlphaRowTo32Clipped);

// ---- Row drivers shared with the blitters -------------------------------------

// True when the source rectangle spans the source's full width: then no run
// is cut and the whole-row forms apply.
bool IsWholeRowBlit(CFrameInterface* source, const FrameRect* sourceRect);

// Calls rowFunction for source rows sourceRect.top .. bottom - 1 of a plane
// (and of its alpha plane when alphaBits is not null), each into the next
// destination row from destRect.top on.
void DrawRleRows(RleRowFunction rowFunction, const uint8_t* bits, const uint32_t* rows, const uint8_t* alphaBits,
                 const uint32_t* alphaRows, const FrameRect* sourceRect, CFrameInterface* dest,
                 const FrameRect* destRect);

// The two passes of a frame with alpha planes: plane 0 through opaqueRow,
// then plane 4 with plane 3 through alphaRow; a plane without data is
// passed over.
void DrawRleAlphaPasses(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                        const FrameRect* destRect, RleRowFunction opaqueRow, RleRowFunction alphaRow);

#undef PELLORIN_RLE_ROW_RENDERER
#undef PELLORIN_RLE16_FRAME_RENDERER
