/*
 * Brightens, darkens or converts rows of 16-bit pixels, and packs 32-bit pixels into 5-5-5. The
 * stepping routines hand their global step by value to templates shared by both directions, so the
 * step must be set before the call and stays fixed for the row. PlainRow uses one formula
 * throughout; VectorRow uses one for single pixels and another for groups. In 5-6-5 the two agree,
 * but in 5-5-5 they can differ in green, so there the split into singles and groups is part of the
 * result.
 */
#include "blit/ScreenRows.h"

#include <cstring>

#include "images/PixelOps.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

ScreenStep LightenStep565;
ScreenStep DarkenStep565;
ScreenStep LightenStep555;
ScreenStep DarkenStep555;

// Does not clamp: the level must be 0 .. 255, so that the table indexes stay in range (green at
// most 63 + 63 = 126 of 128 entries). Level 100 gives 12 and 25.
ScreenStep ScreenStepForLevel(int32_t level)
{
    return ScreenStep{uint32_t(level) >> 3, uint32_t(level) >> 2};
}

namespace
{
template <class PixelFn>
inline void PlainRow(uint8_t* dst, const uint8_t* src, uint32_t count, PixelFn pixel)
{
    for (uint32_t i = 0; i < count; ++i)
        StorePixel16(dst + 2 * i, pixel(LoadPixel16(src + 2 * i)));
}

#if defined(__SSE2__)
// The saturating word arithmetic of the vector forms on eight pixels: each
// channel moved to the top of its 16-bit lane, stepped with unsigned
// saturation and moved back. Equal to the table formulas bit for bit.
template <bool Lighten>
inline __m128i Step565(__m128i p, ScreenStep s)
{
    const __m128i five = _mm_set1_epi16(int16_t(s.five << 11));
    const __m128i green = _mm_set1_epi16(int16_t(s.green << 10));
    auto step = [](__m128i a, __m128i b) { return Lighten ? _mm_adds_epu16(a, b) : _mm_subs_epu16(a, b); };
    // Red is already at the top of its lane. A sum past 31 saturates to 0xFFFF, and the outer mask
    // cuts that to 0xF800, which is 31 with green and blue clear.
    const __m128i r =
        _mm_and_si128(step(_mm_and_si128(p, _mm_set1_epi16(int16_t(0xF800))), five), _mm_set1_epi16(int16_t(0xF800)));
    const __m128i g =
        _mm_and_si128(_mm_srli_epi16(step(_mm_slli_epi16(_mm_and_si128(p, _mm_set1_epi16(0x07E0)), 5), green), 5),
                      _mm_set1_epi16(0x07E0));
    // The shift left pushes red and green out and the shift back brings in zeros, so blue needs no
    // mask.
    const __m128i b = _mm_srli_epi16(step(_mm_slli_epi16(p, 11), five), 11);
    return _mm_or_si128(_mm_or_si128(r, g), b);
}

inline __m128i To555(__m128i p)
{
    return _mm_or_si128(_mm_srli_epi16(_mm_and_si128(p, _mm_set1_epi16(int16_t(0xFFC0))), 1),
                        _mm_and_si128(p, _mm_set1_epi16(0x001F)));
}
#endif

// Single pixels up to an 8-byte aligned destination, groups of four, the
// rest single again. `single` is the table formula, `group` the groups'
// formula on one pixel, `group8` (SSE2) the same on eight.
template <class Single, class Group, class Group8>
inline void VectorRow(uint8_t* dst, const uint8_t* src, uint32_t count, Single single, [[maybe_unused]] Group group,
                      [[maybe_unused]] Group8 group8)
{
    uint32_t i = 0;
    // An odd destination address never becomes aligned, so such a row takes the single formula
    // throughout.
    for (; i < count && (reinterpret_cast<uintptr_t>(dst + 2 * i) & 7) != 0; ++i)
        StorePixel16(dst + 2 * i, single(LoadPixel16(src + 2 * i)));
#if defined(__SSE2__)
    for (; i + 8 <= count; i += 8)
    {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 2 * i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 2 * i), group8(p));
    }
    // One group of four at most remains, which groups the same pixels as the loop without SSE2.
    // For 17 pixels starting 4 bytes past alignment: 2 single, 8, 4, then 3 single.
    if (i + 4 <= count)
    {
        const __m128i p = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + 2 * i));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + 2 * i), group8(p));
        i += 4;
    }
#else
    for (const uint32_t grouped = i + ((count - i) & ~3u); i < grouped; ++i)
        StorePixel16(dst + 2 * i, group(LoadPixel16(src + 2 * i)));
#endif
    for (; i < count; ++i)
        StorePixel16(dst + 2 * i, single(LoadPixel16(src + 2 * i)));
}

#if defined(__SSE2__)
// The expression must use the names p and s, with s a variable at the place of use. Without SSE2
// it is dropped, as the functions it calls do not exist then.
#define PELLORIN_GROUP8(expr) [s](__m128i p) { return expr; }
#else
#define PELLORIN_GROUP8(expr) 0
#endif
} // namespace

namespace
{
template <bool Lighten>
uint16_t StepPixel565(uint32_t p, ScreenStep s)
{
    return Lighten ? LightenPixel565(p, s) : DarkenPixel565(p, s);
}

template <bool Lighten>
uint16_t StepPixel555(uint32_t p, ScreenStep s)
{
    return Lighten ? Lighten555Pixel(p, s) : Darken555Pixel(p, s);
}

template <bool Lighten>
void StepRow565(uint8_t* dst, const uint8_t* src, uint32_t count, ScreenStep s)
{
    PlainRow(dst, src, count, [s](uint32_t p) { return StepPixel565<Lighten>(p, s); });
}

template <bool Lighten>
void StepRow565Vector(uint8_t* dst, const uint8_t* src, uint32_t count, ScreenStep s)
{
    auto single = [s](uint32_t p) { return StepPixel565<Lighten>(p, s); };
    VectorRow(dst, src, count, single, single, PELLORIN_GROUP8(Step565<Lighten>(p, s)));
}

template <bool Lighten>
void StepRow555(uint8_t* dst, const uint8_t* src, uint32_t count, ScreenStep s)
{
    PlainRow(dst, src, count, [s](uint32_t p) { return StepPixel555<Lighten>(p, s); });
}

template <bool Lighten>
void StepRow555Vector(uint8_t* dst, const uint8_t* src, uint32_t count, ScreenStep s)
{
    // Pixel 0x0020 (green 1) at level 4, with steps 0 and 1, shows the difference: converted
    // first, green becomes 0; stepped first, it becomes (1 + 1) >> 1 = 1. The eight-pixel formula
    // must follow the group one.
    VectorRow(
        dst, src, count, [s](uint32_t p) { return StepPixel555<Lighten>(p, s); },
        [s](uint32_t p) { return Lighten ? Lighten555GroupPixel(p, s) : Darken555GroupPixel(p, s); },
        PELLORIN_GROUP8(To555(Step565<Lighten>(p, s))));
}
} // namespace

void LightenRow16(uint8_t* dst, const uint8_t* src, uint32_t count)
{
    StepRow565<true>(dst, src, count, LightenStep565);
}

void LightenRow16Mmx(uint8_t* dst, const uint8_t* src, uint32_t count)
{
    StepRow565Vector<true>(dst, src, count, LightenStep565);
}

void DarkenRow16(uint8_t* dst, const uint8_t* src, uint32_t count)
{
    StepRow565<false>(dst, src, count, DarkenStep565);
}

void DarkenRow16Mmx(uint8_t* dst, const uint8_t* src, uint32_t count)
{
    StepRow565Vector<false>(dst, src, count, DarkenStep565);
}

void ConvertRow565To555(uint8_t* dst, const uint8_t* src, uint32_t count)
{
    uint32_t i = 0;
#if defined(__SSE2__)
    // Needs no aligned start, as the load and store are unaligned. PlainRow takes the 0 to 7
    // pixels left, or the whole row without SSE2.
    for (; i + 8 <= count; i += 8)
    {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 2 * i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 2 * i), To555(p));
    }
#endif
    PlainRow(dst + 2 * i, src + 2 * i, count - i, [](uint32_t p) { return Pixel565To555(p); });
}

void Lighten555Row16(uint8_t* dst, const uint8_t* src, uint32_t count)
{
    StepRow555<true>(dst, src, count, LightenStep555);
}

// Grouping depends on the destination address, so the same source row can get slightly different
// greens at another position.
void Lighten555Row16Mmx(uint8_t* dst, const uint8_t* src, uint32_t count)
{
    StepRow555Vector<true>(dst, src, count, LightenStep555);
}

void Darken555Row16(uint8_t* dst, const uint8_t* src, uint32_t count)
{
    StepRow555<false>(dst, src, count, DarkenStep555);
}

void Darken555Row16Mmx(uint8_t* dst, const uint8_t* src, uint32_t count)
{
    StepRow555Vector<false>(dst, src, count, DarkenStep555);
}

void ConvertRow32To555(uint8_t* dst, const uint8_t* src, uint32_t count)
{
    // Low bits are cut, not rounded: blue 255, green 128, red 8 become 31, 16, 1, packed as
    // 0x061F.
    for (uint32_t i = 0; i < count; ++i, src += 4)
        StorePixel16(dst + 2 * i, ((src[2] >> 3) << 10) | ((src[1] >> 3) << 5) | (src[0] >> 3));
}
