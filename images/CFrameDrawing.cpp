// Clearing, filling, lines, single pixels, colour queries, hit tests and
// shading of frames.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "foundation/ByteOrder.h"
#include "foundation/CpuInfo.h"
#include "images/CFrame.h"
#include "images/ColorPalette.h"
#include "images/FrameDrawingHooks.h"
#include "images/Palette.h"
#include "images/PixelFormat.h"
#include "images/PixelOps.h"
#include "images/RlePlanes.h"

namespace
{
// The stored value covering x in row y (a literal's or a run's), or null.
const uint8_t* FindRleValue(const uint8_t* block, const uint32_t* rows, uint32_t y, uint32_t width, uint32_t x,
                            uint32_t bytesPerValue, uint32_t* valueIndex = nullptr)
{
    // Stays null both when no item reaches x and when the item over x is neither a literal nor a
    // run, so a gap in the row reads as not covered.
    const uint8_t* found = nullptr;
    uint32_t index = 0;
    WalkRleRow(block, rows, y, width, bytesPerValue,
               [&](uint32_t kind, uint32_t position, uint32_t count, const uint8_t* data) {
                   // Items come in order along the row, so the first one that ends past x is the
                   // one holding it. Returning true stops the walk there.
                   if (position + count > x)
                   {
                       if (kind == 1)
                       {
                           // A literal stores one value per pixel. With a literal of 3 at position
                           // 4 and x = 5, the value is the second one and the index grows by 1.
                           found = data + (x - position) * bytesPerValue;
                           index += x - position;
                       }
                       else if (kind == 2)
                           found = data;
                       return true;
                   }
                   // Counts stored values, not pixels: a run adds 1 however long it is, and a gap
                   // adds nothing. GetPixelColor needs this count to find the matching alpha byte.
                   index += kind == 1 ? count : kind == 2 ? 1 : 0;
                   return false;
               });
    if (valueIndex)
        *valueIndex = index;
    return found;
}

// True when one of the planes, in the given order, covers (x, y).
bool CoveredInPlanes(uint8_t* const planes[5], uint32_t* const rows[5], std::initializer_list<uint32_t> order,
                     uint32_t y, uint32_t width, uint32_t x, uint32_t bytesPerValue)
{
    // The first plane that covers the pixel ends the search. Planes without data or without a row
    // table are skipped, so callers may list planes a frame does not have.
    for (uint32_t plane : order)
        if (planes[plane] && rows[plane] && FindRleValue(planes[plane], rows[plane], y, width, x, bytesPerValue))
            return true;
    return false;
}

uint16_t Blend565Single(uint16_t d, uint16_t s, uint32_t k5, uint32_t k6)
{
    return BlendShift565(d, s, int32_t(k5), int32_t(k6));
}

// The four-pixel vector form's arithmetic, per pixel.
uint16_t Blend565Vector(uint16_t d, uint16_t s, uint32_t k5, uint32_t k6)
{
    // k5 must lie in 0..31 and k6 in 0..63, or the unsigned weights 31 - k5 and 63 - k6 wrap
    // around.
    const uint32_t rd = d >> 11, gd = (d >> 5) & 63, bd = d & 31;
    const uint32_t rs = s >> 11, gs = (s >> 5) & 63, bs = s & 31;
    // The 16 rounds to nearest, and (z + z / 32) / 32 stands in for a division by 31. For source
    // 31 over 0 with k5 = 16, z is 512, and (512 + 16) / 32 gives 16, the same as 496 / 31.
    const uint32_t zr = rs * k5 + rd * (31 - k5) + 16;
    const uint32_t zb = bs * k5 + bd * (31 - k5) + 16;
    const uint32_t r = (zr + zr / 32) / 32;
    const uint32_t b = (zb + zb / 32) / 32;
    // Green divides by 63 in the same way, scaled by 16 first. The largest x is 16 * (63 * 63 +
    // 32) = 64016, and adding x / 64 makes 65016, which still fits 16 unsigned bits and yields 63.
    const uint32_t x = 16 * (gs * k6 + gd * (63 - k6) + 32);
    const uint32_t g = (x + x / 64) / 1024;
    return uint16_t((r << 11) | (g << 5) | b);
}

#if defined(__SSE2__)
// Blend565Vector on eight pixels at once, the same arithmetic lane by lane:
// every sum and product stays below 65536.
void Blend565VectorEight(uint8_t* p, uint16_t s, uint32_t k5, uint32_t k6)
{
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i five = _mm_set1_epi16(31);
    const __m128i rd = _mm_srli_epi16(d, 11);
    const __m128i gd = _mm_and_si128(_mm_srli_epi16(d, 5), _mm_set1_epi16(63));
    const __m128i bd = _mm_and_si128(d, five);
    const __m128i keep5 = _mm_set1_epi16(int16_t(31 - k5));
    // The source's share and the rounding term are the same for every pixel, so they are worked
    // out once and copied into all lanes. Only the destination's share is multiplied per lane.
    const __m128i zr = _mm_add_epi16(_mm_set1_epi16(int16_t((s >> 11) * k5 + 16)), _mm_mullo_epi16(rd, keep5));
    const __m128i zb = _mm_add_epi16(_mm_set1_epi16(int16_t((s & 31) * k5 + 16)), _mm_mullo_epi16(bd, keep5));
    const __m128i r = _mm_srli_epi16(_mm_add_epi16(zr, _mm_srli_epi16(zr, 5)), 5);
    const __m128i b = _mm_srli_epi16(_mm_add_epi16(zb, _mm_srli_epi16(zb, 5)), 5);
    const __m128i gx = _mm_slli_epi16(_mm_add_epi16(_mm_set1_epi16(int16_t(((s >> 5) & 63) * k6 + 32)),
                                                    _mm_mullo_epi16(gd, _mm_set1_epi16(int16_t(63 - k6)))),
                                      4);
    // Green sums can pass 32767, so the shifts must be the logical ones. An arithmetic shift would
    // take the top bit for a sign and spoil bright greens.
    const __m128i g = _mm_srli_epi16(_mm_add_epi16(gx, _mm_srli_epi16(gx, 6)), 10);
    const __m128i out = _mm_or_si128(_mm_slli_epi16(r, 11), _mm_or_si128(_mm_slli_epi16(g, 5), b));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), out);
}
#endif

// Overwrites one pixel without blending. The index counts only at one byte per pixel, alpha is
// stored only at four, and any other size writes nothing.
void WritePixelValue(uint8_t* p, uint32_t bytesPerPixel, const CColor& color, uint8_t index)
{
    switch (bytesPerPixel)
    {
    case 1: *p = index; break;
    case 2: StorePixel16(p, color.pixel); break;
    case 3:
        p[0] = color.blueCopy;
        p[1] = color.greenCopy;
        p[2] = color.redCopy;
        break;
    case 4:
        p[0] = color.blue;
        p[1] = color.green;
        p[2] = color.red;
        p[3] = color.alpha;
        break;
    }
}

// Uses the index held in the colour when its flag says it is valid, and otherwise looks it up on a
// copy, leaving the caller's colour unchanged. The result is therefore not remembered, which is
// why callers fetch it once before their loops.
uint8_t IndexOf(const CColor& color)
{
    if (color.flags & CColor::kIndexValid)
        return color.paletteIndex;
    CColor copy = color;
    return LookUpPaletteIndex(copy);
}

// The pixels a rectangle fill covers: rows top to bottom of the first plane,
// each from column left, width pixels long.
struct FillRectArea
{
    uint8_t* plane;
    // Offsets of the row starts counted in pixels, not bytes. Row() adds the column first and then
    // scales the sum by the pixel size.
    const uint32_t* rows;
    int32_t left;
    int32_t top;
    // The first row below the area; it is not filled itself.
    int32_t bottom;
    uint32_t width;

    uint8_t* Row(int32_t y, uint32_t bytesPerPixel) const { return plane + (size_t(rows[y]) + left) * bytesPerPixel; }
};

// Every pixel of the area takes the same bytes, pixel by pixel.
template <uint32_t Bytes>
void FillRectWithPixel(const FillRectArea& area, const uint8_t (&pixel)[Bytes])
{
    for (int32_t y = area.top; y < area.bottom; ++y)
    {
        uint8_t* p = area.Row(y, Bytes);
        for (uint32_t x = 0; x < area.width; ++x)
            std::memcpy(p + x * Bytes, pixel, Bytes);
    }
}

void FillRect8(const FillRectArea& area, uint8_t index)
{
    for (int32_t y = area.top; y < area.bottom; ++y)
        std::memset(area.Row(y, 1), index, area.width);
}

// A colour short of opaque blends: on a processor with the vector form, the
// pixels in the whole row's groups of four take its rounding, the rest the
// single pixel's.
void FillRect16(const FillRectArea& area, const FrameRect& whole, const CColor& color)
{
    if (color.alpha == 255)
    {
        // Low byte first, the order in which the frame keeps its 16-bit pixels.
        const uint8_t half[2] = {uint8_t(color.pixel), uint8_t(color.pixel >> 8)};
        FillRectWithPixel(area, half);
        return;
    }
    // Alpha is cut to the precision of the channels, 0..31 for red and blue and 0..63 for green.
    // Alpha 128 gives 16 and 32.
    const uint32_t k5 = color.alpha >> 3;
    const uint32_t k6 = color.alpha >> 2;
    const bool vector = DetectCPU().HasMMX();
    // Columns below this count use the vector rounding. A whole width of 10 gives 8, so columns 8
    // and 9 take the single form; without the vector form it is 0 and all columns do.
    const uint32_t groups = vector ? uint32_t(whole.GetWidth()) / 4 * 4 : 0;
    // Columns are counted from the left edge of the whole rectangle, not of the cut area.
    // Refilling only a part then gives each pixel the same rounding as filling everything at once.
    const uint32_t from = uint32_t(area.left - whole.left);
    const uint32_t to = from + area.width;
    for (int32_t y = area.top; y < area.bottom; ++y)
    {
        uint8_t* p = area.plane + (size_t(area.rows[y]) + whole.left) * 2;
        uint32_t x = from;
#if defined(__SSE2__)
        // The eight-pixel step may start at any column, since each lane is computed on its own,
        // but must not pass the groups. With groups = 20, from = 3 and to = 21 it covers 3..18;
        // the loop below then does 19 in the vector form and 20 in the single one.
        for (const uint32_t end = std::min(to, groups); x + 8 <= end; x += 8)
            Blend565VectorEight(p + x * 2, color.pixel, k5, k6);
#endif
        for (; x < to; ++x)
        {
            const uint16_t d = LoadPixel16(p + x * 2);
            StorePixel16(p + x * 2,
                         x < groups ? Blend565Vector(d, color.pixel, k5, k6) : Blend565Single(d, color.pixel, k5, k6));
        }
    }
}

// Alpha plays no part at this depth: the colour replaces the pixels even when it is not opaque.
void FillRect24(const FillRectArea& area, const CColor& color)
{
    const uint8_t pixel[3] = {color.blueCopy, color.greenCopy, color.redCopy};
    FillRectWithPixel(area, pixel);
}

// Nearly clear leaves the frame as it is, nearly opaque writes the colour
// with its alpha, and between the colour bytes blend.
void FillRect32(const FillRectArea& area, const CColor& color)
{
    if (color.alpha < 8)
        return;
    if (color.alpha >= 248)
    {
        const uint8_t word[4] = {color.blue, color.green, color.red, color.alpha};
        FillRectWithPixel(area, word);
        return;
    }
    // Each colour byte d becomes d + floor((s - d) * a / 256), which is
    // (s * a + d * (256 - a)) / 256: red and blue side by side in one
    // word, green in another; the fourth byte stays.
    const uint32_t a = color.alpha;
    const uint32_t source = uint32_t(color.blue) | uint32_t(color.green) << 8 | uint32_t(color.red) << 16;
    // Two products can share one word because s * a + d * (256 - a) is at most 255 * 256 = 65280,
    // so blue never carries into red. For s = 200, d = 100 and a = 64 the sum is 32000, and 32000
    // >> 8 is 125.
    const uint32_t redBlue = (source & 0xFF00FFu) * a;
    const uint32_t green = (source & 0x00FF00u) * a;
#if defined(__SSE2__)
    // Four pixels at once in 16-bit lanes: the fourth byte's lane is
    // kept by taking it times 256 and adding nothing.
    const __m128i keep = _mm_setr_epi16(int16_t(256 - a), int16_t(256 - a), int16_t(256 - a), 256, int16_t(256 - a),
                                        int16_t(256 - a), int16_t(256 - a), 256);
    // Products above 32767 turn negative in the cast, but their 16 bits are unchanged, and the
    // lanes are later shifted as unsigned values.
    const __m128i add = _mm_setr_epi16(int16_t(color.blue * a), int16_t(color.green * a), int16_t(color.red * a), 0,
                                       int16_t(color.blue * a), int16_t(color.green * a), int16_t(color.red * a), 0);
    const __m128i zero = _mm_setzero_si128();
#endif
    for (int32_t y = area.top; y < area.bottom; ++y)
    {
        uint8_t* p = area.Row(y, 4);
        uint32_t x = 0;
#if defined(__SSE2__)
        for (; x + 4 <= area.width; x += 4, p += 16)
        {
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            // After the shift each lane holds 0..255, so the final pack to bytes never has to
            // saturate.
            const __m128i low =
                _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep), add), 8);
            const __m128i high =
                _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keep), add), 8);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(low, high));
        }
#endif
        // Finishes the up to three pixels left over by the vector loop, which has already moved p
        // along, or the whole row where there is no vector loop. Both give the same bytes.
        for (; x < area.width; ++x, p += 4)
        {
            uint32_t d;
            std::memcpy(&d, p, 4);
            d = (d & 0xFF000000u) | (((redBlue + (d & 0xFF00FFu) * (256 - a)) >> 8) & 0xFF00FFu) |
                (((green + (d & 0x00FF00u) * (256 - a)) >> 8) & 0x00FF00u);
            std::memcpy(p, &d, 4);
        }
    }
}

// The shade table of 24-bit frames and the ratio it was built for.
uint8_t s_shadeTable24[256];
// Zero matches the zero-filled table, so a first request with ratio 0 is already correct without
// building it.
float s_shadeRatio24 = 0.0f;
} // namespace

// Common entry check of the rectangle operations. On success the result is in pixel coordinates,
// ready to index m_rows and the plane; it is false when there are no plain pixels to touch or the
// clip fails.
bool CFrame::ClipToPixels(const FrameRect* rect, FrameRect* out)
{
    if (!m_planes[0] || IsCompressed() || !m_rows[0])
        return false;
    *out = *rect;
    FrameRect clip;
    GetRect(&clip);
    if (!ClipRect(&clip, out))
        return false;
    // The offset comes off only after clipping, which works in the caller's coordinates. With an x
    // offset of 10, a left edge of 12 becomes column 2. Callers must not subtract it again.
    out->Offset(-m_xOffset, -m_yOffset);
    return true;
}

void CFrame::Clear()
{
    if (m_planes[0] && !IsCompressed())
        std::memset(m_planes[0], 0, size_t(GetPixelBufferSize()));
}

void CFrame::ClearRect(const FrameRect* rect)
{
    FrameRect r;
    if (!ClipToPixels(rect, &r))
        return;
    const uint32_t bpp = GetBytesPerPixel();
    // 32-bit frames are left as they are.
    if (bpp == 0 || bpp == 4)
        return;
    for (int32_t y = r.top; y < r.bottom; ++y)
        std::memset(m_planes[0] + (size_t(m_rows[0][y]) + r.left) * bpp, 0, size_t(r.GetWidth()) * bpp);
}

void CFrame::FillWithByte(uint8_t value)
{
    // Sets bytes, not pixels: at 16 bits the value 0x12 makes every pixel 0x1212. The row table is
    // not consulted; the pixels are taken as one block from the start of the plane.
    if (m_planes[0] && !IsCompressed())
        std::memset(m_planes[0], value, size_t(m_width) * m_height * GetBytesPerPixel());
}

// Replaces every pixel and never blends, unlike FillRect, where the alpha of a 16-bit or 32-bit
// colour counts. At 32 bits the colour's alpha is stored as it is.
void CFrame::Fill(const CColor& color)
{
    if (!m_planes[0] || IsCompressed() || !m_rows[0])
        return;
    const uint32_t bpp = GetBytesPerPixel();
    if (bpp == 1)
    {
        std::memset(m_planes[0], IndexOf(color), size_t(m_width) * m_height);
        return;
    }
    for (uint32_t y = 0; y < m_height; ++y)
    {
        uint8_t* p = m_planes[0] + size_t(m_rows[0][y]) * bpp;
        for (uint32_t x = 0; x < m_width; ++x)
            WritePixelValue(p + x * bpp, bpp, color, 0);
    }
}

void CFrame::FillRect(const FrameRect* rect, const CColor& color)
{
    FillRectWithin(rect, color, nullptr);
}

// Fills only the part of rect inside within, with exactly the pixels a full fill would leave
// there. Both rectangles are in the caller's coordinates, and a null within sets no limit.
void CFrame::FillRectWithin(const FrameRect* rect, const CColor& color, const FrameRect* within)
{
    FrameRect r;
    if (!ClipToPixels(rect, &r))
        return;
    // The 16-bit blend's form follows the place in the whole row.
    const FrameRect whole = r;
    if (within)
    {
        FrameRect cut = *within;
        cut.Offset(-m_xOffset, -m_yOffset);
        // An empty result has to stop here, because the width is turned into an unsigned number
        // below and a negative one would become huge.
        if (!ClipRect(&cut, &r) || r.IsEmpty())
            return;
    }
    const FillRectArea area{m_planes[0], m_rows[0], r.left, r.top, r.bottom, uint32_t(r.GetWidth())};
    switch (GetBytesPerPixel())
    {
    case 1: FillRect8(area, IndexOf(color)); break;
    case 2: FillRect16(area, whole, color); break;
    case 3: FillRect24(area, color); break;
    case 4: FillRect32(area, color); break;
    default: break;
    }
}

void CFrame::DrawLine(int x1, int y1, int x2, int y2, const CColor& color)
{
    DrawLineWithin(x1, y1, x2, y2, color, FrameRect{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX});
}

void CFrame::DrawLineWithin(int x1, int y1, int x2, int y2, const CColor& color, const FrameRect& within)
{
    if (!m_planes[0] || IsCompressed() || !m_rows[0])
        return;
    x1 -= m_xOffset;
    x2 -= m_xOffset;
    y1 -= m_yOffset;
    y2 -= m_yOffset;
    // In pixels, as the end points.
    const int64_t left = int64_t(within.left) - m_xOffset;
    const int64_t right = int64_t(within.right) - m_xOffset;
    const int64_t top = int64_t(within.top) - m_yOffset;
    const int64_t bottom = int64_t(within.bottom) - m_yOffset;
    const FrameRect clip{0, 0, m_width, m_height};
    // The line is clipped to the frame only, not to within. The walk then takes the same steps for
    // any limit, so a line redrawn in pieces joins up exactly.
    if (!ClipLineToRect(&clip, &x1, &y1, &x2, &y2))
        return;
    const uint32_t bpp = GetBytesPerPixel();
    if (!bpp)
        return;
    const uint8_t index = bpp == 1 ? IndexOf(color) : 0;
    // Limits the drawing to within, whose right and bottom edges are excluded. Pixels outside are
    // passed over while the walk goes on.
    const auto plot = [&](int x, int y) {
        if (x >= left && x < right && y >= top && y < bottom)
            WritePixelValue(m_planes[0] + (size_t(m_rows[0][y]) + x) * bpp, bpp, color, index);
    };
    const int dx = x2 > x1 ? x2 - x1 : x1 - x2;
    const int dy = y2 > y1 ? y2 - y1 : y1 - y2;
    const int sx = x2 >= x1 ? 1 : -1;
    const int sy = y2 >= y1 ? 1 : -1;
    int x = x1;
    int y = y1;
    plot(x, y);
    // Steps along the longer axis, moving along the other when the error
    // reaches the longer delta.
    const auto walk = [&](int& major, int& minor, int majorEnd, int dMajor, int dMinor, int sMajor, int sMinor) {
        // major and minor refer to x and y themselves, in either order, so plot(x, y) sees each
        // step. From (0,0) to (4,2) the error starts at 2, and the points after the first are
        // (1,1), (2,1), (3,2) and (4,2). For a single point the loop does not run, and only the
        // plot above draws.
        int e = dMajor >> 1;
        while (major != majorEnd)
        {
            major += sMajor;
            e += dMinor;
            if (e >= dMajor)
            {
                e -= dMajor;
                minor += sMinor;
            }
            plot(x, y);
        }
    };
    if (dx >= dy)
        walk(x, y, x2, dx, dy, sx, sy);
    else
        walk(y, x, y2, dy, dx, sy, sx);
}

// Sub-pixel lines are drawn by the blitters' 16.16 line drawer.
void CFrame::DrawLineSubPixel(float x1, float y1, float x2, float y2, const CColor& color)
{
    const SubPixelSegment segment{x1, y1, x2, y2};
    // The qualified name calls CFrame's own version, whatever the class of the object.
    CFrame::DrawLinesSubPixel(&segment, 1, color);
}

void CFrame::DrawLinesSubPixel(const SubPixelSegment* segments, uint32_t count, const CColor& color)
{
    // Without an installed drawer or without pixels nothing is drawn and nothing is reported. The
    // segments go on in the caller's coordinates, with the offset not yet taken off; the null
    // means no limit.
    if (SubPixelLinesDrawer draw = FrameDrawing_GetHooks().drawSubPixelLines; draw && m_planes[0])
        draw(this, segments, count, color, nullptr);
}

void CFrame::DrawLinesSubPixelWithin(const SubPixelSegment* segments, uint32_t count, const CColor& color,
                                     const FrameRect& within)
{
    // The drawer gets the address of the caller's rectangle, which is only sure to exist during
    // this call.
    if (SubPixelLinesDrawer draw = FrameDrawing_GetHooks().drawSubPixelLines; draw && m_planes[0])
        draw(this, segments, count, color, &within);
}

void CFrame::SetPixel(int x, int y, const CColor& color)
{
    x -= m_xOffset;
    y -= m_yOffset;
    // The bounds are tested after the offset is removed, as the row table is indexed by pixel row.
    if (!m_planes[0] || IsCompressed() || !m_rows[0] || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    const uint32_t bpp = GetBytesPerPixel();
    if (!bpp)
        return;
    WritePixelValue(m_planes[0] + (size_t(m_rows[0][y]) + x) * bpp, bpp, color, bpp == 1 ? IndexOf(color) : 0);
}

// Returns the stored value for plain frames, not a converted colour. Compressed frames only answer
// all ones for covered and 0 for not. A position outside also gives 0, which can not be told from
// a stored 0.
uint32_t CFrame::GetPixel(int x, int y)
{
    x -= m_xOffset;
    y -= m_yOffset;
    if (!m_planes[0] || !m_rows[0] || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    const uint32_t depth = GetBitDepth();
    switch (GetStorageKind())
    {
    case kStoragePlain:
    {
        const uint32_t bpp = GetBytesPerPixel();
        const uint8_t* p = m_planes[0] + (size_t(m_rows[0][y]) + x) * bpp;
        switch (bpp)
        {
        case 1: return p[0];
        case 2: return LoadPixel16(p);
        case 3: return p[0] | (p[1] << 8) | (uint32_t(p[2]) << 16);
        case 4: return LoadLe32(p);
        default: return 0;
        }
    }
    case kStorageRle:
        // The plane order does not change this yes-or-no answer, only how soon it is found.
        return CoveredInPlanes(m_planes, m_rows, {0, 4, 3, 2, 1}, uint32_t(y), m_width, uint32_t(x), 1) ? 0xFFFFFFFFu
                                                                                                        : 0;
    case kStorageRleAlpha:
        if (depth != 16)
            return 0;
        // IsPixelOpaque takes the offset off itself, so it is added back here. It calls GetPixel
        // only for plain storage, so the two do not call each other endlessly.
        return IsPixelOpaque(x + m_xOffset, y + m_yOffset) ? 0xFFFFFFFFu : 0;
    default: return 0;
    }
}

bool CFrame::IsPixelOpaque(int x, int y)
{
    const int px = x - m_xOffset;
    const int py = y - m_yOffset;
    if (!m_planes[0] || !m_rows[0] || px < 0 || py < 0 || px >= m_width || py >= m_height)
        return false;
    const uint32_t depth = GetBitDepth();
    switch (GetStorageKind())
    {
    // Any non-zero stored value counts as opaque. A 16-bit black pixel, stored as 0, does not,
    // while a black 32-bit pixel with some alpha does.
    case kStoragePlain: return GetPixel(x, y) != 0;
    case kStorageRle:
    {
        return depth == 8 && CoveredInPlanes(m_planes, m_rows, {0, 4, 3, 2, 1}, uint32_t(py), m_width, uint32_t(px), 1);
    }
    case kStorageRleAlpha:
    {
        if (depth != 8 && depth != 16 && depth != 24)
            return false;
        // Plane 3 is not searched because it holds alpha bytes rather than pixels. The alpha
        // itself is not read, so a pixel in plane 4 counts as covered even where its alpha is 0.
        return CoveredInPlanes(m_planes, m_rows, {0, 4}, uint32_t(py), m_width, uint32_t(px), depth / 8);
    }
    default: return false;
    }
}

// The result tells whether the position could be answered, not whether something is visible: an
// uncovered pixel of a compressed frame still returns true. Outside the frame the colour is set to
// all zeros and the result is false.
bool CFrame::GetPixelColor(int x, int y, CColor* out)
{
    x -= m_xOffset;
    y -= m_yOffset;
    if (!m_planes[0] || !m_rows[0] || x < 0 || y < 0 || x >= m_width || y >= m_height)
    {
        out->Set(0, 0, 0, 0);
        return false;
    }
    const auto from565 = [&](uint16_t v, uint8_t alpha) {
        out->Set(Expand5To8[v >> 11], Expand6To8[(v >> 5) & 63], Expand5To8[v & 31], alpha);
    };
    switch (GetStorageKind())
    {
    case kStoragePlain:
    {
        const uint32_t bpp = GetBytesPerPixel();
        const uint8_t* p = m_planes[0] + (size_t(m_rows[0][y]) + x) * bpp;
        switch (bpp)
        {
        case 1: SetColorFromPaletteIndex(*out, p[0]); break;
        case 2: from565(LoadPixel16(p), 255); break;
        case 3: out->Set(p[2], p[1], p[0], 255); break;
        case 4: out->Set(p[2], p[1], p[0], p[3]); break;
        default: break;
        }
        return true;
    }
    case kStorageRle:
    {
        // Defined for palette indices only.
        if (GetBitDepth() != 8)
        {
            out->Set(0, 0, 0, 0);
            return true;
        }
        // Gives 0 both for a pixel that is not covered and for a stored index of 0, so either one
        // lets the search go on to the next plane.
        const auto valueOf = [&](uint32_t plane) -> uint8_t {
            if (!m_planes[plane] || !m_rows[plane])
                return 0;
            const uint8_t* v = FindRleValue(m_planes[plane], m_rows[plane], uint32_t(y), m_width, uint32_t(x), 1);
            return v ? *v : 0;
        };
        // Planes are asked in the order 0, 4, 3, 2, 1 and the first non-zero index wins. If none
        // has one, the colour of palette entry 0 is returned.
        uint8_t index = valueOf(0);
        if (!index)
            index = valueOf(4);
        if (!index)
            index = valueOf(3);
        if (!index)
            index = valueOf(2);
        if (!index)
            index = valueOf(1);
        SetColorFromPaletteIndex(*out, index);
        return true;
    }
    case kStorageRleAlpha:
    {
        if (GetBitDepth() != 16)
        {
            out->Set(0, 0, 0, 0);
            return true;
        }
        if (const uint8_t* v = FindRleValue(m_planes[0], m_rows[0], uint32_t(y), m_width, uint32_t(x), 2))
        {
            // A stored value of 0 does not end the search; the pixel may still be found in plane
            // 4.
            if (LoadPixel16(v))
            {
                from565(LoadPixel16(v), 255);
                return true;
            }
        }
        if (m_planes[4] && m_rows[4] && m_planes[3] && m_rows[3])
        {
            // Plane 3 has one alpha byte for each value stored in plane 4. In a row with a literal
            // of 3, a gap and a run of 5, every pixel of the run has index 3 and so shares the
            // fourth alpha of the row.
            uint32_t valueIndex = 0;
            if (const uint8_t* v =
                    FindRleValue(m_planes[4], m_rows[4], uint32_t(y), m_width, uint32_t(x), 2, &valueIndex))
            {
                uint32_t size3;
                std::memcpy(&size3, m_planes[3], 4);
                // The plane's first four bytes give its size, and the row offset counts from the
                // same start. Adding in 64 bits keeps the sum from wrapping before it is compared,
                // and a position past the end reads as alpha 0, that is, as no pixel.
                const uint64_t at = uint64_t(m_rows[3][y]) + valueIndex;
                const uint8_t alpha = at < size3 ? m_planes[3][at] : 0;
                if (alpha)
                {
                    from565(LoadPixel16(v), alpha);
                    return true;
                }
            }
        }
        out->Set(0, 0, 0, 0);
        return true;
    }
    default: return false;
    }
}

void CFrame::ShadeRect(const FrameRect* rect, const CPalette* table)
{
    FrameRect r;
    if (!table || !table->HasTable() || !ClipToPixels(rect, &r))
        return;
    const uint8_t* shade = table->GetTable();
    const uint32_t depth = GetBitDepth();
    if (depth == 8)
    {
        for (int32_t y = r.top; y < r.bottom; ++y)
        {
            uint8_t* row = m_planes[0] + m_rows[0][y] + r.left;
            // At 8 bits the table maps palette index to palette index, so the row is rewritten in
            // place.
            for (int32_t x = 0; x < r.GetWidth(); ++x)
                row[x] = shade[row[x]];
        }
        return;
    }
    // These depths have no indices to map, so the table is reduced to one brightness ratio. Other
    // depths, 32 bits among them, are left as they are.
    if (depth != 16 && depth != 24)
        return;
    // The table's effect on mid grey, measured through the game palette;
    // without a palette table, or with a black grey entry, there is no ratio.
    const CPalette& game = GetGamePalette();
    if (!game.HasTable() || game.GetKind() != CPalette::kRgb)
        return;
    const uint8_t g = game.FindNearest(128, 128, 128, 0, 256);
    const uint8_t* entries = game.GetTable();
    // Palette entries are three bytes each. Only the first is compared, as a single measure of the
    // grey's brightness, and a zero would make the division below impossible.
    const uint8_t denominator = entries[g * 3];
    if (denominator == 0)
        return;
    const double ratio = double(entries[shade[g] * 3]) / double(denominator);
    // At 16 bits darkening is a black blend and brightening a white one. A ratio of 0.5 gives
    // black with alpha 127, a ratio of 2 white with alpha 51, and from 6 upwards the white is
    // opaque.
    if (depth == 16)
    {
        // FillRect clips the caller's rectangle again.
        if (ratio <= 1.0)
            FillRect(rect, CColor(0, 0, 0, uint8_t((1.0 - ratio) * 255)));
        else
            FillRect(rect, CColor(255, 255, 255, uint8_t(std::fmin((ratio - 1.0) * 0.2, 1.0) * 255)));
        return;
    }
    const float ratio24 = float(ratio);
    // The table is kept between calls and shared by all frames, so repeated shading with one ratio
    // builds it only once.
    if (ratio24 != s_shadeRatio24)
    {
        for (uint32_t i = 0; i < 256; ++i)
        {
            // Results are rounded and capped at 255: with a ratio of 1.5, 100 becomes 150, while
            // 200 would be 300 and becomes 255.
            const double v = std::nearbyint(double(i) * ratio24);
            s_shadeTable24[i] = v > 255.0 ? 255 : uint8_t(v);
        }
        s_shadeRatio24 = ratio24;
    }
    for (int32_t y = r.top; y < r.bottom; ++y)
    {
        uint8_t* row = m_planes[0] + (size_t(m_rows[0][y]) + r.left) * 3;
        // All three channels go through the same table, so the row is handled as plain bytes,
        // three per pixel.
        for (int32_t i = 0; i < r.GetWidth() * 3; ++i)
            row[i] = s_shadeTable24[row[i]];
    }
}
