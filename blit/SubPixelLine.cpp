#include "blit/SubPixelLine.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "blit/RunSpanTables.h"
#include "foundation/Color.h"
#include "foundation/FrameRect.h"
#include "foundation/PlatformHelpers.h"
#include "images/CFrameInterface.h"
#include "images/ColorPalette.h"
#include "images/FrameDrawingHooks.h"
#include "images/Palette.h"
#include "images/PaletteTables.h"
#include "images/PixelFormat.h"
#include "images/PixelOps.h"

namespace
{
// The largest frame side whose 16.16 edge fits 32 bits.
constexpr int32_t kMaxSide = 32767;
// How far past the frame a far end point is cut, in pixels.
constexpr double kCutMargin = 2.0;

struct PaletteChannels
{
    uint8_t red[256];
    uint8_t green[256];
    uint8_t blue[256];
    bool built = false;
};

PaletteChannels& Channels()
{
    static PaletteChannels channels;
    return channels;
}

// What the walk reads of its frame, and the pixels it may change: the
// frame's, or those of a rectangle within it.
struct Surface
{
    uint8_t* bits;
    const uint32_t* rows;
    int32_t width;
    int32_t height;
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = width;
    int32_t bottom = height;
};

Surface SurfaceOf(CFrameInterface* frame)
{
    return {frame->GetBits(), frame->GetPlane0RowOffsets(), frame->GetWidth(), frame->GetHeight()};
}

// The walk: x1 .. x2 over whole pixels of the major axis, the minor
// coordinate growing by the rounded gradient. blend(pixel, weight) draws one
// pixel; the fast walk, whose pixels all lie inside, tests none. Only the
// surface's changeable pixels are drawn, each as the whole walk draws it.
template <uint32_t Bytes, class Blend>
void Walk(const Surface& surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Blend blend)
{
    uint8_t* bits = surface.bits;
    const uint32_t* rows = surface.rows;
    if (!bits || !rows)
        return;
    const bool alongY = std::abs(int64_t(x2) - x1) < std::abs(int64_t(y2) - y1);
    int32_t major1 = alongY ? y1 : x1, minor1 = alongY ? x1 : y1;
    int32_t major2 = alongY ? y2 : x2, minor2 = alongY ? x2 : y2;
    if (major2 < major1)
    {
        std::swap(major1, major2);
        std::swap(minor1, minor2);
    }
    const int32_t first = major1 >> 16, last = major2 >> 16;
    // A walk of one step never adds the gradient.
    int32_t g = 0;
    if (first != last)
    {
        const int32_t majorDelta = major2 - major1, minorDelta = minor2 - minor1;
        g = MulDivShift(minorDelta, majorDelta, 16);
        if (std::llabs(int64_t(majorDelta >> 16) * g) > std::llabs(int64_t(minorDelta)))
            g += g > 0 ? -1 : 1;
    }
    const int32_t left = surface.left, top = surface.top, right = surface.right, bottom = surface.bottom;
    const int32_t minorLow = alongY ? left : top, minorHigh = alongY ? right : bottom;
    const int32_t majorLow = alongY ? top : left, majorHigh = alongY ? bottom : right;
    // The minor pixels stay within a pixel before and two after the ends'.
    const int32_t a = minor1 >> 16, b = minor2 >> 16;
    const bool fast = a > minorLow && b > minorLow && a <= minorHigh - 3 && b <= minorHigh - 3 && first >= majorLow &&
                      last < majorHigh;
    auto put = [&](int32_t x, int32_t y, uint32_t w) {
        if (fast || (x >= left && y >= top && x < right && y < bottom))
            blend(bits + (size_t(rows[y]) + size_t(x)) * Bytes, w);
    };
    int32_t m = minor1;
    for (int32_t c = first; c <= last; ++c, m += g)
    {
        const uint32_t f = uint32_t(m >> 8) & 0xFF;
        if (alongY)
        {
            put(m >> 16, c, 255 - f);
            put((m >> 16) + 1, c, f);
        }
        else
        {
            const int32_t row = std::max(m >> 16, 0);
            put(c, row, 255 - f);
            put(c, row + 1, f);
        }
    }
}

// For each of a pixel's colour bytes d and the colour's c:
// d + trunc((c - d) x w / 255), in 16-bit lanes. |c - d| x w stays below
// 65281, where (p + 1 + (p >> 8)) >> 8 is p / 255; the sign comes back after.
// The fourth byte comes out 0.
inline uint32_t Toward255(uint32_t pixel, __m128i colour, uint32_t w)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i d = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int32_t(pixel)), zero);
    const __m128i p =
        _mm_mullo_epi16(_mm_sub_epi16(_mm_max_epi16(d, colour), _mm_min_epi16(d, colour)), _mm_set1_epi16(int16_t(w)));
    const __m128i q = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(p, _mm_set1_epi16(1)), _mm_srli_epi16(p, 8)), 8);
    const __m128i down = _mm_cmpgt_epi16(d, colour);
    const __m128i moved = _mm_add_epi16(d, _mm_sub_epi16(_mm_xor_si128(q, down), down));
    return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(moved, zero))) & 0x00FFFFFFu;
}

// Cuts a segment to the box in double precision, keeping its direction;
// false when nothing of it lies inside.
bool CutToBox(double p[4], double left, double top, double right, double bottom)
{
    const double dx = p[2] - p[0], dy = p[3] - p[1];
    double t0 = 0.0, t1 = 1.0;
    const double edges[4][2] = {{-dx, p[0] - left}, {dx, right - p[0]}, {-dy, p[1] - top}, {dy, bottom - p[1]}};
    for (const auto& e : edges)
    {
        if (e[0] == 0.0)
        {
            if (e[1] < 0.0)
                return false;
            continue;
        }
        const double t = e[1] / e[0];
        if (e[0] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const double x = p[0], y = p[1];
    p[0] = x + t0 * dx;
    p[1] = y + t0 * dy;
    p[2] = x + t1 * dx;
    p[3] = y + t1 * dy;
    return true;
}

void Draw8(const Surface& surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t index)
{
    const PaletteChannels& ch = Channels();
    const uint8_t* inverse =
        InversePalette555.GetKind() == CPalette::kInverse555 ? InversePalette555.GetTable() : nullptr;
    if (!ch.built || !inverse)
        return;
    const uint32_t i = index & 0xFF;
    const uint32_t cr = ch.red[i], cg = ch.green[i], cb = ch.blue[i];
    Walk<1>(surface, x1, y1, x2, y2, [&](uint8_t* p, uint32_t w) {
        const uint32_t d = *p;
        const uint32_t r = Blend24(ch.red[d], cr, w), g = Blend24(ch.green[d], cg, w), b = Blend24(ch.blue[d], cb, w);
        *p = inverse[Red555Table[r] | Green555Table[g] | Blue5Table[b]];
    });
}

void Draw16(const Surface& surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t pixel)
{
    Walk<2>(surface, x1, y1, x2, y2,
            [pixel](uint8_t* p, uint32_t w) { StorePixel16(p, BlendShift565(LoadPixel16(p), pixel & 0xFFFF, w)); });
}

void Draw24(const Surface& surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour)
{
    Walk<3>(surface, x1, y1, x2, y2, [colour](uint8_t* p, uint32_t w) {
        for (uint32_t k = 0; k < 3; ++k)
            p[k] = Blend24(p[k], (colour >> (8 * k)) & 0xFF, w);
    });
}

void Draw32(const Surface& surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour)
{
    const uint32_t alpha = colour >> 24;
    const __m128i bytes = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int32_t(colour & 0x00FFFFFFu)), _mm_setzero_si128());
    Walk<4>(surface, x1, y1, x2, y2, [bytes, alpha](uint8_t* p, uint32_t w) {
        // Weight 0 (the far pixel of a line on a whole coordinate, as every
        // grid outline is) keeps the colour bytes.
        const uint32_t weight = (w * alpha) >> 8;
        if (weight == 0)
        {
            p[3] = 0;
            return;
        }
        uint32_t pixel;
        std::memcpy(&pixel, p, 4);
        pixel = Toward255(pixel, bytes, weight);
        std::memcpy(p, &pixel, 4);
    });
}

// What a run of segments reads of its frame once: null bits when the frame
// takes no sub-pixel line.
struct LineTarget
{
    Surface surface{nullptr, nullptr, 0, 0};
    uint32_t depth = 0;
    float ox = 0.0f;
    float oy = 0.0f;
};

LineTarget LineTargetOf(CFrameInterface* frame, const FrameRect* within)
{
    LineTarget target;
    // A run-length plane 0 is a stream of runs, not pixels.
    if (!frame || !frame->GetBits() || (frame->GetFlags() & 0x0E))
        return target;
    const int32_t width = frame->GetWidth(), height = frame->GetHeight();
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
        return target;
    Surface surface = SurfaceOf(frame);
    const int32_t ox = frame->GetXOffset(), oy = frame->GetYOffset();
    if (within)
    {
        // In pixels, held to the frame.
        const auto held = [](int64_t v, int32_t side) { return int32_t(std::clamp<int64_t>(v, 0, side)); };
        surface.left = held(int64_t(within->left) - ox, width);
        surface.right = held(int64_t(within->right) - ox, width);
        surface.top = held(int64_t(within->top) - oy, height);
        surface.bottom = held(int64_t(within->bottom) - oy, height);
        if (surface.left >= surface.right || surface.top >= surface.bottom)
            return target;
    }
    target.surface = surface;
    target.depth = frame->GetFlags() & 0x1E0;
    target.ox = float(ox);
    target.oy = float(oy);
    return target;
}

// The segment in 16.16 pixel coordinates clipped to the frame; false when
// nothing of it is drawn.
bool ToFixed(const LineTarget& target, const SubPixelSegment& segment, int32_t fixed[4])
{
    const int32_t width = target.surface.width, height = target.surface.height;
    const float v[4] = {segment.x1 - target.ox, segment.y1 - target.oy, segment.x2 - target.ox, segment.y2 - target.oy};
    // Within 32767 pixels the product fits 32 bits, and the conversion
    // truncates toward zero; scaling by 65536 is exact in float as in double.
    if (std::all_of(v, v + 4, [](float c) { return std::fabs(c) <= float(kMaxSide); }))
        for (int i = 0; i < 4; ++i)
            fixed[i] = int32_t(v[i] * 65536.0f);
    else
    {
        double p[4] = {v[0], v[1], v[2], v[3]};
        if (!std::all_of(p, p + 4, [](double c) { return std::isfinite(c); }))
            return false;
        // Beyond 32767 pixels the 16.16 conversion would leave 32 bits.
        if (!CutToBox(p, -kCutMargin, -kCutMargin, std::min(double(width) + kCutMargin, double(kMaxSide)),
                      std::min(double(height) + kCutMargin, double(kMaxSide))))
            return false;
        for (int i = 0; i < 4; ++i)
            fixed[i] = int32_t(p[i] * 65536.0);
    }
    const FrameRect area{0, 0, width * 65536, height * 65536};
    return ClipLineToRect(&area, &fixed[0], &fixed[1], &fixed[2], &fixed[3]);
}

template <class Draw>
void ForEachFixed(const LineTarget& target, const SubPixelSegment* segments, uint32_t count, Draw draw)
{
    for (uint32_t i = 0; i < count; ++i)
        if (int32_t fixed[4]; ToFixed(target, segments[i], fixed))
            draw(fixed);
}
} // namespace

void SubPixelLine_DrawMany(CFrameInterface* frame, const SubPixelSegment* segments, uint32_t count,
                           const CColor& colour, const FrameRect* within)
{
    const LineTarget target = LineTargetOf(frame, within);
    if (!target.surface.bits || count == 0)
        return;
    const Surface& surface = target.surface;
    switch (target.depth)
    {
    case 0x20:
    {
        CColor c = colour;
        const uint32_t index = (c.flags & CColor::kIndexValid) ? c.paletteIndex : LookUpPaletteIndex(c);
        ForEachFixed(target, segments, count, [&](int32_t* f) {
            for (int i = 0; i < 4; ++i)
                f[i] &= ~0xFFFF;
            Draw8(surface, f[0], f[1], f[2], f[3], index);
        });
        break;
    }
    case 0x40:
        ForEachFixed(target, segments, count,
                     [&](const int32_t* f) { Draw16(surface, f[0], f[1], f[2], f[3], colour.pixel); });
        break;
    case 0x80:
    {
        const uint32_t packed = colour.blueCopy | uint32_t(colour.greenCopy) << 8 | uint32_t(colour.redCopy) << 16;
        ForEachFixed(target, segments, count,
                     [&](const int32_t* f) { Draw24(surface, f[0], f[1], f[2], f[3], packed); });
        break;
    }
    case 0x100:
    {
        const uint32_t packed =
            colour.blue | uint32_t(colour.green) << 8 | uint32_t(colour.red) << 16 | uint32_t(colour.alpha) << 24;
        ForEachFixed(target, segments, count,
                     [&](const int32_t* f) { Draw32(surface, f[0], f[1], f[2], f[3], packed); });
        break;
    }
    default: break;
    }
}

void SubPixelLine_Draw8(CFrameInterface* frame, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t index)
{
    Draw8(SurfaceOf(frame), x1, y1, x2, y2, index);
}

void SubPixelLine_Draw16(CFrameInterface* frame, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t pixel)
{
    Draw16(SurfaceOf(frame), x1, y1, x2, y2, pixel);
}

void SubPixelLine_Draw24(CFrameInterface* frame, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour)
{
    Draw24(SurfaceOf(frame), x1, y1, x2, y2, colour);
}

void SubPixelLine_Draw32(CFrameInterface* frame, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour)
{
    Draw32(SurfaceOf(frame), x1, y1, x2, y2, colour);
}

void SubPixelLine_BuildPaletteTables(const CPalette& palette)
{
    if (palette.GetKind() != CPalette::kRgb || !palette.HasTable())
        return;
    PaletteChannels& ch = Channels();
    for (uint32_t i = 0; i < 256; ++i)
    {
        uint32_t r, g, b;
        palette.GetEntry(i, r, g, b);
        ch.red[i] = uint8_t(r);
        ch.green[i] = uint8_t(g);
        ch.blue[i] = uint8_t(b);
    }
    ch.built = true;
}

void InstallSubPixelLineHooks()
{
    PaletteTables_AddHooks(&SubPixelLine_BuildPaletteTables);
    FrameDrawingHooks hooks = FrameDrawing_GetHooks();
    hooks.drawSubPixelLines = &SubPixelLine_DrawMany;
    FrameDrawing_SetHooks(hooks);
}
