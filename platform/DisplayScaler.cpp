/*
 * Turns a rectangle of the frame into 32-bit window pixels by table lookup. SetViewport must come
 * first: it builds, per axis, a table from viewport position to frame position and its inverse.
 * Scale uses the inverse through ToWindow to find which window pixels a frame rectangle owns, then
 * walks those rows, widening each newly sampled frame row to 32 bits and spreading it over the
 * columns. A frame row that repeats is copied from the window row above.
 */
#include "platform/DisplayScaler.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{

// Per output position, the input position under its centre:
// floor((2 * out + 1) * inSize / (2 * outSize)); and per input position
// 0 .. inSize, the first output position sampling it or a later one.
void BuildTables(int inSize, int outSize, std::vector<int>& source, std::vector<int>& first)
{
    // Stretching 2 to 4 gives source {0, 0, 1, 1} and first {0, 2, 4}; shrinking 4 to 2 gives
    // source {1, 3} and first {0, 0, 1, 1, 2}, where equal neighbours mark an input position that
    // no output samples.
    source.assign(static_cast<size_t>(std::max(outSize, 0)), 0);
    // Starting from outSize leaves first[inSize] at the viewport's end, so an exclusive right or
    // bottom edge can be looked up like any other.
    first.assign(static_cast<size_t>(std::max(inSize, 0)) + 1, outSize);
    if (inSize <= 0 || outSize <= 0)
        return;
    for (int out = 0; out < outSize; ++out)
        source[out] =
            static_cast<int>(std::min<int64_t>((2 * int64_t{out} + 1) * inSize / (2 * int64_t{outSize}), inSize - 1));
    int in = 0;
    for (int out = 0; out < outSize; ++out)
        while (in <= source[out])
            first[in++] = out;
}

// Channels widen to 8 bits as SDL converts 16-bit pixels for its
// renderers: 5 bits to value x 255 / 31 rounded down, 6 bits to
// 4 x value + value / 24 (63 becomes 254).
inline uint32_t Widen5(uint32_t value)
{
    // 16 becomes 4080 / 31 = 131, and 31 becomes exactly 255.
    return value * 255 / 31;
}

inline uint32_t Widen6(uint32_t value)
{
    return 4 * value + value / 24;
}

inline uint32_t Widen565(uint32_t v)
{
    return Widen5(v >> 11) << 16 | Widen6((v >> 5) & 63) << 8 | Widen5(v & 31);
}

inline uint32_t Widen555(uint32_t v)
{
    return Widen5((v >> 10) & 31) << 16 | Widen5((v >> 5) & 31) << 8 | Widen5(v & 31);
}

#if defined(__SSE2__)
// Eight pixels at a time, each channel widened in its 16-bit lane with
// multiplies and shifts that equal the divisions for every channel value
// (x 1053 >> 7 is x 255 / 31; x 2731 >> 16 is x / 24). Then green-blue and
// red are interleaved into 32-bit words.
inline __m128i Widen5x8(__m128i channel)
{
    // The largest product, 31 x 1053 = 32643, fits a 16-bit lane, so the low half of the multiply
    // is the whole result. For 16: 16848 >> 7 = 131, as in Widen5.
    return _mm_srli_epi16(_mm_mullo_epi16(channel, _mm_set1_epi16(1053)), 7);
}

// Returns how many pixels it wrote, a multiple of eight; the caller finishes the rest. With n = 21
// it writes 16 and leaves 5.
int Widen16Vector(const uint16_t* in, uint32_t* out, int n, bool rgb565)
{
    const __m128i five = _mm_set1_epi16(31);
    int i = 0;
    for (; i + 8 <= n; i += 8)
    {
        // Loads and stores are the unaligned forms, since a rectangle may start at any column.
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        __m128i r, g;
        if (rgb565)
        {
            r = Widen5x8(_mm_srli_epi16(v, 11));
            g = _mm_and_si128(_mm_srli_epi16(v, 5), _mm_set1_epi16(63));
            g = _mm_add_epi16(_mm_slli_epi16(g, 2), _mm_mulhi_epu16(g, _mm_set1_epi16(2731)));
        }
        else
        {
            r = Widen5x8(_mm_and_si128(_mm_srli_epi16(v, 10), five));
            g = Widen5x8(_mm_and_si128(_mm_srli_epi16(v, 5), five));
        }
        const __m128i b = Widen5x8(_mm_and_si128(v, five));
        const __m128i gb = _mm_or_si128(_mm_slli_epi16(g, 8), b);
        // The green-blue word comes first and so lands in the low half of each 32-bit pixel, with
        // red above it and the top byte zero.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi16(gb, r));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4), _mm_unpackhi_epi16(gb, r));
    }
    return i;
}
#endif

// One frame row's pixels first .. first + n - 1 as 0x00RRGGBB.
void WidenRow(const DisplayScaleSource& frame, const uint8_t* row, int first, int n, uint32_t* out, bool vector)
{
    switch (frame.bitsPerPixel)
    {
    case 8:
        for (int i = 0; i < n; ++i)
            out[i] = frame.palette[row[first + i]] & 0xFFFFFF;
        break;
    case 16: DisplayScaler_Widen16(reinterpret_cast<const uint16_t*>(row) + first, out, n, frame.rgb565, vector); break;
    case 24:
    {
        const uint8_t* p = row + static_cast<ptrdiff_t>(first) * 3; // blue, green, red
        for (int i = 0; i < n; ++i, p += 3)
            out[i] = (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
        break;
    }
    default:
        // The fourth byte of a 32-bit frame pixel is cleared afterwards, so the alpha ORed in by
        // Scale alone decides the top byte.
        std::memcpy(out, row + static_cast<ptrdiff_t>(first) * 4, static_cast<size_t>(n) * 4);
        for (int i = 0; i < n; ++i)
            out[i] &= 0xFFFFFF;
        break;
    }
}

} // namespace

void DisplayScaler_Widen16(const uint16_t* in, uint32_t* out, int n, bool rgb565, bool vector)
{
    int i = 0;
#if defined(__SSE2__)
    if (vector)
        i = Widen16Vector(in, out, n, rgb565);
#else
    (void)vector;
#endif
    // Takes over where the vector form stopped, or does the whole row from 0 without it.
    if (rgb565)
        for (; i < n; ++i)
            out[i] = Widen565(in[i]);
    else
        for (; i < n; ++i)
            out[i] = Widen555(in[i]);
}

void DisplayScaler::SetViewport(const DisplayViewport& view)
{
    m_view = view;
    BuildTables(view.frameWidth, view.width, m_sourceX, m_firstX);
    BuildTables(view.frameHeight, view.height, m_sourceY, m_firstY);
    // Wide enough for a full frame row, so Scale can widen whatever column range it needs without
    // allocating.
    m_row.resize(static_cast<size_t>(std::max(view.frameWidth, 0)));
}

// Both edges go through the same table, so frame rectangles that touch give window rectangles that
// touch, without gap or overlap. With a frame 2 wide shown 4 wide at x = 10, column 1 covers
// window columns 12 to 13 (left 12, right 14).
DisplayRect DisplayScaler::ToWindow(const DisplayRect& frameRect) const
{
    const int left = std::clamp(frameRect.left, 0, m_view.frameWidth);
    // Clamping to left rather than 0 turns an inverted rectangle into an empty one.
    const int right = std::clamp(frameRect.right, left, m_view.frameWidth);
    const int top = std::clamp(frameRect.top, 0, m_view.frameHeight);
    const int bottom = std::clamp(frameRect.bottom, top, m_view.frameHeight);
    if (m_view.frameWidth <= 0 || m_view.frameHeight <= 0)
        return {};
    const DisplayRect rect{m_view.x + m_firstX[left], m_view.y + m_firstY[top], m_view.x + m_firstX[right],
                           m_view.y + m_firstY[bottom]};
    return rect.IsEmpty() ? DisplayRect{} : rect;
}

void DisplayScaler::Scale(const DisplayScaleSource& frame, const DisplayRect& frameRect, uint32_t* window,
                          int windowPitch, uint32_t alpha, bool vector)
{
    const DisplayRect out = ToWindow(frameRect);
    // The tables hold positions for the viewport's frame size; with a frame of another size they
    // could point outside its pixels, so nothing is drawn.
    if (out.IsEmpty() || frame.width != m_view.frameWidth || frame.height != m_view.frameHeight)
        return;
    // The frame columns the window columns sample.
    const int firstColumn = m_sourceX[out.left - m_view.x];
    const int columns = m_sourceX[out.right - 1 - m_view.x] - firstColumn + 1;
    const int width = out.right - out.left;
    // Equal widths make m_sourceX the identity, so the row can be widened straight into the
    // window. Height plays no part, as rows go through m_sourceY either way.
    const bool unscaled = m_view.width == m_view.frameWidth;
    const uint32_t* previous = nullptr;
    int previousRow = -1;
    for (int y = out.top; y < out.bottom; ++y)
    {
        auto* target =
            reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(window) + static_cast<ptrdiff_t>(y) * windowPitch) +
            out.left;
        const int row = m_sourceY[y - m_view.y];
        // m_sourceY never decreases, so window rows sharing a frame row are adjacent. The copied
        // row already carries its alpha.
        if (row == previousRow)
        {
            std::memcpy(target, previous, static_cast<size_t>(width) * 4);
            continue;
        }
        const uint8_t* source = frame.pixels + static_cast<ptrdiff_t>(row) * frame.pitch;
        if (unscaled)
        {
            WidenRow(frame, source, firstColumn, columns, target, vector);
        }
        else
        {
            // m_row[0] holds firstColumn, hence the subtraction when the columns are looked up
            // below.
            WidenRow(frame, source, firstColumn, columns, m_row.data(), vector);
            const int* columnOf = m_sourceX.data() + (out.left - m_view.x);
            const uint32_t* widened = m_row.data();
            for (int x = 0; x < width; ++x)
                target[x] = widened[columnOf[x] - firstColumn];
        }
        if (alpha)
            for (int x = 0; x < width; ++x)
                target[x] |= alpha;
        previous = target;
        previousRow = row;
    }
}
