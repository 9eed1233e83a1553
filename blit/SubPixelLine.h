#pragma once
// Anti-aliased lines between end points at sub-pixel positions (Wu's line):
// each step along the major axis colours the two pixels that straddle the
// ideal line, weighted by how close it passes to each. One routine per
// depth works in 16.16 pixel coordinates of plain frames.
#include <cstdint>

class CColor;
class CFrameInterface;
class CPalette;
struct FrameRect;
struct SubPixelSegment;

// The segments in order, each as it is drawn alone; the frame is asked for
// its pixels, sizes and offsets once. Frame coordinates (the frame's drawing
// offsets apply). A segment with a NaN or infinite coordinate, a frame
// without plain pixels and a frame 32768 pixels or more wide or high draw
// nothing. End points further than 32767 pixels from the frame's origin are
// first cut to the frame's area grown by a few pixels, keeping the line's
// direction. With a rectangle (offset space), only the pixels inside it
// change, each as without one.
void SubPixelLine_DrawMany(CFrameInterface* frame, const SubPixelSegment* segments, uint32_t count,
                           const CColor& colour, const FrameRect* within = nullptr);

// 16.16 pixel coordinates inside the frame. The colour: a palette index, a
// 5-6-5 pixel, blue | green << 8 | red << 16, and that with alpha << 24.
// The 8-bit form draws nothing until the palette tables are built.
void SubPixelLine_Draw8(CFrameInterface* frame, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t index);
void SubPixelLine_Draw16(CFrameInterface* frame, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t pixel);
void SubPixelLine_Draw24(CFrameInterface* frame, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour);
void SubPixelLine_Draw32(CFrameInterface* frame, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour);

// The red, green and blue of every index of the palette the inverse 5-5-5
// table was built for. Runs as a hook of BuildPaletteTablesFrom.
void SubPixelLine_BuildPaletteTables(const CPalette& palette);

// Makes frames draw their sub-pixel lines here and adds the palette hook.
void InstallSubPixelLineHooks();
