#pragma once
// The pixel-writing half of anti-aliased drawing. The rasteriser hands back,
// line by line, spans of covered pixels with a coverage byte each; these
// renderers turn them into pixels of a plain 32-bit frame (bytes b, g, r, a)
// with the engine's own blend arithmetic. Per pixel: coverage products at or
// below 1020 leave the pixel, products at or above 64005 (251 x 255) write
// without blending.
//
// The working objects (path, rasteriser, scanline) are static and reused, so
// none of this is reentrant: game thread only.
#include <cstdint>

#include "foundation/FrameRect.h"

class CFrameInterface;
struct Shape2D;
struct Shape2DOptions;

// One pixel of a solid or image renderer, exposed for the tests of the blend
// arithmetic. cover 0..255; pixel and colour bytes b, g, r, a.
void RenderPixelSolid(uint8_t* pixel, uint32_t color, uint32_t cover);
void RenderPixelSolidAdditive(uint8_t* pixel, uint32_t color, uint32_t cover);
void RenderPixelImage(uint8_t* pixel, const uint8_t* sample, uint32_t cover);
void RenderPixelImageTinted(uint8_t* pixel, const uint8_t* sample, uint32_t tint, uint32_t cover);
void RenderPixelImageAdditive(uint8_t* pixel, const uint8_t* sample, uint32_t tint, uint32_t cover);

// True for a plain 32-bit frame with pixels: the only kind the renderers
// write into.
bool CanRenderInto(CFrameInterface* frame);

// Fills the shape into dest (which must pass CanRenderInto) and sets the
// options' rectangle to the vertices' bounds.
void RenderShape(CFrameInterface* dest, const Shape2D& shape, Shape2DOptions& options);

enum class ImageBlend
{
    Normal, // untinted
    Tinted,
    Additive, // tinted and added
};

// The transformed image draw: the source pixel (u, v) lands where
// (u - originX, v - originY) scaled by (scaleX, scaleY), turned by angle
// degrees (clockwise on the screen) and moved to (x, y) lies, all in the
// destination's pixel space. Each covered pixel samples the nearest source
// pixel through the inverse transform. Both frames must pass CanRenderInto.
// out receives the covered area, moved by (outX, outY).
struct ImageTransform
{
    float originX, originY;
    float scaleX, scaleY;
    float angle;
    float x, y;
};
void RenderTransformedImage(CFrameInterface* dest, CFrameInterface* source, const ImageTransform& transform,
                            ImageBlend blend, uint32_t tint, int outX, int outY, FrameRect* out);
