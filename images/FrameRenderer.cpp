/*
 * Turns vector shapes and transformed images into anti-aliased pixels of a 32-bit frame, with AGG
 * finding the coverage. Both drawing functions load an outline into a static state, and SweepSpans
 * walks its scanlines, clips the spans to the frame and passes them to a callback that blends
 * pixel by pixel. Shapes use one colour; images map the pixel centre back through the inverse
 * matrix to pick a source pixel. StartOutline must precede the outline, because the rasteriser
 * still holds the last one.
 */
#include "images/FrameRenderer.h"

#include <algorithm>
#include <cstring>

#include <agg_basics.h>
#include <agg_rendering_buffer.h>
#include <agg_dda_line.h>
#include <agg_gamma_functions.h>
#include <agg_path_storage.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_scanline_u.h>
#include <agg_trans_affine.h>

#include "foundation/Math.h"
#include "foundation/ProfileSection.h"
#include "images/CFrame.h"
#include "images/FrameCaches.h"

namespace
{
ProfileSection s_shapeSection("CFrame_RenderShape2D", 0, 0.0f);

// Thresholds for alpha times coverage, at most 255 x 255 = 65025. The comparison includes the
// limit itself: with alpha 255, coverage 4 gives 1020 and is skipped, while coverage 5 gives 1275
// and blends.
constexpr uint32_t kSkipBelow = 1020;   // about 1.6 percent
constexpr uint32_t kOpaqueFrom = 64005; // 251 x 255
// Limit for a product of three bytes, sample alpha, coverage and tint alpha. From here on the
// product shifted right by 16 is at least 4.
constexpr uint32_t kAdditiveFrom = 0x40000;

using Rasterizer = agg::rasterizer_scanline_aa<>;
// 32-bit coordinates: frames may be wider than a 16-bit span.
using Scanline = agg::scanline32_u8;

struct RenderState
{
    // Coverage stays linear, as the blend arithmetic expects. Setting this once is enough, since
    // the rasteriser's reset keeps its gamma table.
    RenderState() { rasterizer.gamma(agg::gamma_none()); }
    agg::path_storage path;
    Rasterizer rasterizer;
    Scanline scanline;
};

// Built on first use, destroyed at exit; one set for shapes and one for
// transformed images.
RenderState& ShapeState()
{
    static RenderState state;
    return state;
}

RenderState& ImageState()
{
    static RenderState state;
    return state;
}

uint32_t Byte(uint32_t value, uint32_t index)
{
    return (value >> (index * 8)) & 0xFF;
}

uint8_t Blend(uint32_t dest, uint32_t value, uint32_t k)
{
    // Moves dest towards value by k / 65536. The unsigned difference wraps when value is smaller,
    // and the cast makes it negative again. With dest 100, value 200 and k 32640 the result is
    // 149. As k stays below 65536 the target is not quite reached: 255 over 0 at k 65025 gives
    // 253, hence the callers' separate opaque case.
    return uint8_t((int32_t(value - dest) * int32_t(k) + int32_t(dest << 16)) >> 16);
}

// Rasterises the rasteriser's outline and hands each span, clipped to the
// frame, to render(row, x, y, len, covers) where row is the frame's row.
template <class Render>
void SweepSpans(RenderState& state, AggRenderingBuffer& buffer, Render render)
{
    Rasterizer& rasterizer = state.rasterizer;
    // False means the outline left no cells, so there is nothing to draw. The call also sorts the
    // cells and must come before the bounds are read.
    if (!rasterizer.rewind_scanlines())
        return;
    Scanline& scanline = state.scanline;
    scanline.reset(rasterizer.min_x(), rasterizer.max_x());
    const int width = int(buffer.width());
    const int height = int(buffer.height());
    while (rasterizer.sweep_scanline(scanline))
    {
        const int y = scanline.y();
        if (y < 0 || y >= height)
            continue;
        uint8_t* row = buffer.row_ptr(y);
        auto span = scanline.begin();
        for (unsigned n = scanline.num_spans(); n; --n, ++span)
        {
            int x = span->x;
            int len = span->len;
            const uint8_t* covers = span->covers;
            // A span at x -3 with length 10 becomes x 0 with length 7, and covers skips 3 bytes so
            // that coverage stays with its pixel.
            if (x < 0)
            {
                len += x;
                covers -= x;
                x = 0;
            }
            // A span wholly outside the frame ends up with a length of zero or less here, which
            // the next test drops.
            if (x + len > width)
                len = width - x;
            if (len > 0)
                render(row, int(span->x), x, y, len, covers, int(span->len));
        }
    }
}

// A position in 1/256 pixel, truncated, kept inside the integer range for
// transforms of extreme scale.
int SubPixel(double value)
{
    // 10.75 becomes 2752. Without the clamp, converting a double beyond the int range would be
    // undefined.
    return int(std::clamp(value * 256.0, -1073741824.0, 1073741824.0));
}

void StartOutline(RenderState& state, int width, int height)
{
    state.rasterizer.reset();
    // The frame's own area: cells outside it are never made, and coordinates
    // far outside cannot overflow the rasteriser's integers.
    state.rasterizer.clip_box(0, 0, width, height);
}
} // namespace

// ---- pixels ----------------------------------------------------------------------------------

void RenderPixelSolid(uint8_t* pixel, uint32_t color, uint32_t cover)
{
    const uint32_t k = cover * Byte(color, 3);
    if (k <= kSkipBelow)
        return;
    // All four bytes are copied, so the frame's alpha becomes the colour's. The blended case below
    // leaves the frame's alpha as it was.
    if (k >= kOpaqueFrom)
    {
        std::memcpy(pixel, &color, 4);
        return;
    }
    for (uint32_t c = 0; c < 3; ++c)
        pixel[c] = Blend(pixel[c], Byte(color, c), k);
}

void RenderPixelSolidAdditive(uint8_t* pixel, uint32_t color, uint32_t cover)
{
    const uint32_t k = cover * Byte(color, 3);
    if (k <= kSkipBelow)
        return;
    // No opaque case here, since the old pixel counts at full coverage too. Pixel 200 plus colour
    // 128 at k 65025 is 200 + 127, held at 255.
    for (uint32_t c = 0; c < 3; ++c)
        pixel[c] = uint8_t(std::min(255u, pixel[c] + ((Byte(color, c) * k) >> 16)));
}

void RenderPixelImage(uint8_t* pixel, const uint8_t* sample, uint32_t cover)
{
    const uint32_t k = sample[3] * cover;
    if (k <= kSkipBelow)
        return;
    if (k >= kOpaqueFrom)
    {
        std::memcpy(pixel, sample, 4);
        return;
    }
    for (uint32_t c = 0; c < 3; ++c)
        pixel[c] = Blend(pixel[c], sample[c], k);
}

void RenderPixelImageTinted(uint8_t* pixel, const uint8_t* sample, uint32_t tint, uint32_t cover)
{
    // The shift brings three factors back to the scale of the two-factor thresholds: 255 x 255 x
    // 255 gives 64770, still above the opaque limit.
    const uint32_t k = (sample[3] * Byte(tint, 3) * cover) >> 8;
    if (k <= kSkipBelow)
        return;
    if (k >= kOpaqueFrom)
    {
        // The shift divides by 256, not 255, so a sample of 255 under a tint byte of 255 is
        // written as 254.
        for (uint32_t c = 0; c < 3; ++c)
            pixel[c] = uint8_t((sample[c] * Byte(tint, c)) >> 8);
        pixel[3] = 0;
        return;
    }
    for (uint32_t c = 0; c < 3; ++c)
        pixel[c] = Blend(pixel[c], (sample[c] * Byte(tint, c)) >> 8, k);
}

void RenderPixelImageAdditive(uint8_t* pixel, const uint8_t* sample, uint32_t tint, uint32_t cover)
{
    if (sample[3] == 0)
        return;
    const uint32_t k = sample[3] * cover * Byte(tint, 3);
    if (k < kAdditiveFrom)
        return;
    // With all three factors at 255, f is 253, and a sample byte of 255 under a tint byte of 255
    // adds 251.
    const uint32_t f = k >> 16;
    // Four saturating 16-bit additions, alpha included.
    for (uint32_t c = 0; c < 4; ++c)
        pixel[c] = uint8_t(std::min(255u, pixel[c] + (((sample[c] * Byte(tint, c)) * f) >> 16)));
}

bool CanRenderInto(CFrameInterface* frame)
{
    // RenderTransformedImage relies on the size tests: it computes the last column and row as
    // unsigned size minus one, which would wrap for an empty frame.
    return frame->GetBitDepth() == 32 && (frame->GetFlags() & CFrame::kStorageMask) == 0 && frame->GetBits() &&
           frame->GetPlane0RowOffsets() && frame->GetWidth() && frame->GetHeight();
}

// ---- shapes ------------------------------------------------------------------------------------

void RenderShape(CFrameInterface* dest, const Shape2D& shape, Shape2DOptions& options)
{
    ProfileScope scope(s_shapeSection);
    RenderState& state = ShapeState();
    FrameRect& rect = options.outRect;
    // The rectangle starts inside out, left at the width and right at 0, so that the minima and
    // maxima can close in on the vertices. A shape without vertices leaves it that way.
    rect.Set(dest->GetWidth(), dest->GetHeight(), 0, 0);
    state.path.remove_all();
    // Vertices are counted apart from commands: 0 (move) and 1 (line) use up one each, 4 closes
    // the polygon without one, and other commands are passed over.
    uint32_t vertex = 0;
    for (uint32_t i = 0; i < shape.count; ++i)
    {
        const uint32_t command = shape.commands[i];
        if (command == 4)
        {
            state.path.close_polygon();
            continue;
        }
        if (command != 0 && command != 1)
            continue;
        const float x = shape.vertices[vertex * 2];
        const float y = shape.vertices[vertex * 2 + 1];
        ++vertex;
        if (command == 0)
            state.path.move_to(x, y);
        else
            state.path.line_to(x, y);
        rect.left = std::min(rect.left, Math_FloorToInt(x));
        rect.right = std::max(rect.right, Math_CeilToInt(x));
        rect.top = std::min(rect.top, Math_FloorToInt(y));
        rect.bottom = std::max(rect.bottom, Math_CeilToInt(y));
    }
    StartOutline(state, dest->GetWidth(), dest->GetHeight());
    state.path.rewind(0);
    state.rasterizer.add_path(state.path);
    AggRenderingBuffer& buffer = GetAggRenderingBuffer(dest)->GetBuffer();
    const uint32_t color = options.color;
    // Bit 0 of the flags selects adding the colour instead of blending it.
    if (options.flags & 1)
        SweepSpans(state, buffer, [color](uint8_t* row, int, int x, int, int len, const uint8_t* covers, int) {
            for (int i = 0; i < len; ++i)
                RenderPixelSolidAdditive(row + (x + i) * 4, color, covers[i]);
        });
    else
        SweepSpans(state, buffer, [color](uint8_t* row, int, int x, int, int len, const uint8_t* covers, int) {
            for (int i = 0; i < len; ++i)
                RenderPixelSolid(row + (x + i) * 4, color, covers[i]);
        });
}

// ---- transformed images --------------------------------------------------------------------------

void RenderTransformedImage(CFrameInterface* dest, CFrameInterface* source, const ImageTransform& t, ImageBlend blend,
                            uint32_t tint, int outX, int outY, FrameRect* out)
{
    // Each step only when it is not the identity, in this order.
    agg::trans_affine matrix;
    // Each multiplication appends a step. With origin (10, 10), scale 2, no turn and target (100,
    // 50), source point (15, 10) goes to (5, 0), (10, 0) and then (110, 50). Scaling and turning
    // thus happen about the origin point.
    if (t.originX != 0.0f || t.originY != 0.0f)
        matrix *= agg::trans_affine_translation(-t.originX, -t.originY);
    if (t.scaleX != 1.0f || t.scaleY != 1.0f)
        matrix *= agg::trans_affine_scaling(t.scaleX, t.scaleY);
    if (t.angle != 0.0f)
    {
        float sine, cosine;
        Math_FastSinCos(t.angle * (3.14159265f / 180.0f), &sine, &cosine);
        matrix *= agg::trans_affine(cosine, sine, -sine, cosine, 0.0, 0.0);
    }
    if (t.x != 0.0f || t.y != 0.0f)
        matrix *= agg::trans_affine_translation(t.x, t.y);

    const double width = source->GetWidth();
    const double height = source->GetHeight();
    // The corners run round the edge in order; the outline below joins them in that order, and
    // swapping two would cross its sides.
    double corners[4][2] = {{0.0, 0.0}, {width, 0.0}, {width, height}, {0.0, height}};
    for (auto& corner : corners)
        matrix.transform(&corner[0], &corner[1]);
    double minX = corners[0][0], maxX = minX, minY = corners[0][1], maxY = minY;
    for (const auto& corner : corners)
    {
        minX = std::min(minX, corner[0]);
        maxX = std::max(maxX, corner[0]);
        minY = std::min(minY, corner[1]);
        maxY = std::max(maxY, corner[1]);
    }
    // Rounded outwards, so 9.2 to 20.1 is reported as 9 to 21. The area is not clipped to dest,
    // and outX and outY move this rectangle only, not the pixels drawn.
    out->Set(Math_FloorToInt(float(minX)) + outX, Math_FloorToInt(float(minY)) + outY,
             Math_CeilToInt(float(maxX)) + outX, Math_CeilToInt(float(maxY)) + outY);

    RenderState& state = ImageState();
    StartOutline(state, dest->GetWidth(), dest->GetHeight());
    state.rasterizer.move_to_d(corners[0][0], corners[0][1]);
    for (uint32_t i = 1; i < 4; ++i)
        state.rasterizer.line_to_d(corners[i][0], corners[i][1]);
    state.rasterizer.close_polygon();

    agg::trans_affine inverse = matrix;
    inverse.invert();
    AggRenderingBuffer& target = GetAggRenderingBuffer(dest)->GetBuffer();
    AggRenderingBuffer& image = GetAggRenderingBuffer(source)->GetBuffer();
    const uint32_t lastX = image.width() - 1;
    const uint32_t lastY = image.height() - 1;

    // Nearest source pixel along the span, positions in 1/256 pixel, stepped
    // with the library's integer line interpolator. Outside the source the
    // sample is transparent black.
    const auto renderSpan = [&](auto pixelRender) {
        SweepSpans(
            state, target, [&](uint8_t* row, int spanX, int x, int y, int len, const uint8_t* covers, int spanLen) {
                // Samples are taken at pixel centres. At scale 2 with no offset, pixel 6 has its
                // centre at 6.5, maps to 3.25, becomes 832 in 1/256 pixel and reads source column
                // 3.
                double x0 = spanX + 0.5, y0 = y + 0.5;
                double x1 = spanX + spanLen + 0.5, y1 = y + 0.5;
                inverse.transform(&x0, &y0);
                inverse.transform(&x1, &y1);
                agg::dda2_line_interpolator lineX(SubPixel(x0), SubPixel(x1), spanLen);
                agg::dda2_line_interpolator lineY(SubPixel(y0), SubPixel(y1), spanLen);
                static const uint8_t kTransparent[4] = {0, 0, 0, 0};
                // Stepping starts at the unclipped span start and passes over the pixels cut off
                // on the left, so clipping does not shift the image.
                for (int i = spanX; i < x + len; ++i, ++lineX, ++lineY)
                {
                    if (i < x)
                        continue;
                    // A position left of or above the source turns into a huge unsigned number:
                    // -0.5 is -128, shifted to -1, then 0xFFFFFFFF. One comparison with the last
                    // index therefore covers both sides.
                    const uint32_t sx = uint32_t(lineX.y() >> 8);
                    const uint32_t sy = uint32_t(lineY.y() >> 8);
                    // Edge pixels can be partly covered while their centre lies outside the
                    // source. The transparent sample has alpha 0, so the pixel functions leave the
                    // frame unchanged there.
                    const uint8_t* sample = sx > lastX || sy > lastY ? kTransparent : image.row_ptr(int(sy)) + sx * 4;
                    pixelRender(row + i * 4, sample, covers[i - x]);
                }
            });
    };
    switch (blend)
    {
    case ImageBlend::Normal:
        renderSpan([](uint8_t* p, const uint8_t* s, uint32_t c) { RenderPixelImage(p, s, c); });
        break;
    case ImageBlend::Tinted:
        renderSpan([tint](uint8_t* p, const uint8_t* s, uint32_t c) { RenderPixelImageTinted(p, s, tint, c); });
        break;
    case ImageBlend::Additive:
        renderSpan([tint](uint8_t* p, const uint8_t* s, uint32_t c) { RenderPixelImageAdditive(p, s, tint, c); });
        break;
    }
}
