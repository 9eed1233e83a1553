#pragma once
// The kernels of the 16-bit run-span tables: each struct's static Run draws
// one run. The tables are made of them, and the 16-bit row renderers call
// them directly, so a run costs no call through a table.
#include <cstdint>
#include <cstring>

#include "blit/BlitState.h"
#include "blit/RunSpanTables.h"
#include "blit/SpanKernels.h"
#include "images/PixelOps.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace span
{
// Lets the vector forms blend their groups with SSE2; set once at start-up
// from the processor check.
inline bool g_alpha16Groups = false;

// Copies bytes between buffers that do not overlap; short copies are a few
// overlapping moves instead of a call.
PELLORIN_SPAN_INLINE void CopyBytes(uint8_t* dst, const uint8_t* src, size_t n)
{
    if (n > 128)
    {
        std::memcpy(dst, src, n);
        return;
    }
    auto move = [&](auto word, size_t at) {
        std::memcpy(&word, src + at, sizeof word);
        std::memcpy(dst + at, &word, sizeof word);
    };
    if (n >= 16)
    {
#if defined(__SSE2__)
        size_t i = 0;
        for (; i + 16 <= n; i += 16)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)));
        if (i < n)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + n - 16),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + n - 16)));
#else
        std::memcpy(dst, src, n);
#endif
    }
    else if (n >= 8)
    {
        move(uint64_t(), 0);
        move(uint64_t(), n - 8);
    }
    else if (n >= 4)
    {
        move(uint32_t(), 0);
        move(uint32_t(), n - 4);
    }
    else if (n >= 2)
    {
        move(uint16_t(), 0);
        move(uint16_t(), n - 2);
    }
    else if (n == 1)
    {
        dst[0] = src[0];
    }
}

struct Copy16
{
    static PELLORIN_SPAN_INLINE void Run(uint8_t* dst, const uint8_t* src, uint32_t count)
    {
        CopyBytes(dst, src, 2 * size_t(count));
    }
};

struct Fill16
{
    static PELLORIN_SPAN_INLINE void Run(uint8_t* dst, uint32_t colour, uint32_t count)
    {
        const uint16_t pixel = uint16_t(colour);
        for (uint32_t i = 0; i < count; ++i)
            StorePixel16(dst + 2 * i, pixel);
    }
};

#if defined(__SSE2__)
// BlendRound565 lane by lane, with e6 = weight >> 2 in each lane: the same
// 16-bit unsigned arithmetic, so the result is the same bit for bit.
PELLORIN_SPAN_INLINE __m128i BlendRoundLanes(__m128i d, __m128i s, __m128i e6)
{
    const __m128i e5 = _mm_srli_epi16(e6, 1);
    const __m128i mask5 = _mm_set1_epi16(0x001F);
    const __m128i e5Rest = _mm_sub_epi16(_mm_set1_epi16(31), e5);
    const __m128i e6Rest = _mm_sub_epi16(_mm_set1_epi16(63), e6);
    auto channel5 = [&](__m128i sc, __m128i dc) {
        __m128i t =
            _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(sc, e5), _mm_mullo_epi16(dc, e5Rest)), _mm_set1_epi16(16));
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 5)), 5);
    };
    const __m128i b = channel5(_mm_and_si128(s, mask5), _mm_and_si128(d, mask5));
    const __m128i r = channel5(_mm_srli_epi16(s, 11), _mm_srli_epi16(d, 11));
    const __m128i mask6 = _mm_set1_epi16(0x03F0);
    __m128i t = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(_mm_srli_epi16(s, 1), mask6), e6),
                                            _mm_mullo_epi16(_mm_and_si128(_mm_srli_epi16(d, 1), mask6), e6Rest)),
                              _mm_set1_epi16(512));
    const __m128i g = _mm_and_si128(_mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 6)), 5), _mm_set1_epi16(0x07E0));
    return _mm_or_si128(_mm_or_si128(_mm_slli_epi16(r, 11), g), b);
}

// BlendRound565 on four pixels at once.
// The source pixels and weights come in the low four lanes, built in
// registers: four narrow stores read back as one wide load would stall.
PELLORIN_SPAN_INLINE void BlendRoundGroupSse2(uint8_t* dst, __m128i s, __m128i weight)
{
    const __m128i d = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(dst));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst), BlendRoundLanes(d, s, _mm_srli_epi16(weight, 2)));
}
#endif

#if defined(__SSE2__)
// BlendShift565 lane by lane, with k6 in each lane and k5 = k6 >> 1: each
// difference times its weight fits a signed 16-bit lane (at most 63 x 64),
// and the arithmetic shift rounds toward minus infinity as the scalar form
// does, so the pixels are the same. k6 = 64 gives the source exactly.
PELLORIN_SPAN_INLINE __m128i BlendShiftLanesK(__m128i d, __m128i s, __m128i k6)
{
    const __m128i k5 = _mm_srli_epi16(k6, 1);
    const __m128i mask5 = _mm_set1_epi16(31);
    const __m128i mask6 = _mm_set1_epi16(63);
    auto toward = [](__m128i dc, __m128i sc, __m128i k, int shift) {
        return _mm_add_epi16(dc, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(sc, dc), k), shift));
    };
    const __m128i r = toward(_mm_srli_epi16(d, 11), _mm_srli_epi16(s, 11), k5, 5);
    const __m128i g =
        toward(_mm_and_si128(_mm_srli_epi16(d, 5), mask6), _mm_and_si128(_mm_srli_epi16(s, 5), mask6), k6, 6);
    const __m128i b = toward(_mm_and_si128(d, mask5), _mm_and_si128(s, mask5), k5, 5);
    return _mm_or_si128(_mm_or_si128(_mm_slli_epi16(r, 11), _mm_slli_epi16(g, 5)), b);
}

// The same with the alpha byte e in each lane: k6 = e >> 2, k5 = e >> 3.
PELLORIN_SPAN_INLINE __m128i BlendShiftLanes(__m128i d, __m128i s, __m128i e)
{
    return BlendShiftLanesK(d, s, _mm_srli_epi16(e, 2));
}

// The last two or three pixels of a run in one vector blend.
template <uint32_t Count, class K>
PELLORIN_SPAN_INLINE void BlendShiftTail(uint8_t* dst, uint32_t i, const K& k)
{
    static_assert(Count == 2 || Count == 3);
    auto lanes = [](uint32_t a, uint32_t b, uint32_t c) {
        return _mm_setr_epi16(short(a), short(b), short(c), 0, 0, 0, 0, 0);
    };
    uint8_t* p = dst + 2 * i;
    const uint32_t third = Count == 3 ? 2 : 1;
    const __m128i d = lanes(LoadPixel16(p), LoadPixel16(p + 2), LoadPixel16(p + 2 * third));
    const __m128i s = lanes(k.Source(i), k.Source(i + 1), k.Source(i + third));
    const __m128i e = lanes(k.Alpha(i), k.Alpha(i + 1), k.Alpha(i + third));
    const __m128i out = BlendShiftLanes(d, s, e);
    const uint32_t low = uint32_t(_mm_cvtsi128_si32(out));
    std::memcpy(p, &low, 4);
    if constexpr (Count == 3)
        StorePixel16(p + 4, uint32_t(_mm_extract_epi16(out, 2)));
}
#endif

// Pixel i gets BlendShift565 with alpha(i); with Groups, the first n & ~3
// pixels instead get BlendRound565 with groupAlpha(i). The kernel K gives
// source(i), alpha(i) and groupAlpha(i) per pixel and, for the SSE2 groups,
// SourceGroup(i) and GroupAlphaGroup(i): four 16-bit lanes loaded straight
// from the run. Inlined into every fixed-length entry and row walk, so short
// runs are straight-line code.
template <bool Groups, class K>
PELLORIN_SPAN_INLINE void BlendRun565(uint8_t* dst, uint32_t count, const K& k)
{
    // Lone pixels are the commonest run at a sprite's edge.
    if (count == 1)
    {
        StorePixel16(dst, BlendShift565(LoadPixel16(dst), k.Source(0), k.Alpha(0)));
        return;
    }
    uint32_t i = 0;
    if constexpr (Groups)
    {
        const uint32_t grouped = count & ~3u;
#if defined(__SSE2__)
        if (g_alpha16Groups)
        {
            for (; i < grouped; i += 4)
                BlendRoundGroupSse2(dst + 2 * i, k.SourceGroup(i), k.GroupAlphaGroup(i));
        }
#endif
        for (; i < grouped; i += 4)
        {
            uint16_t out[4];
            for (uint32_t j = 0; j < 4; ++j)
                out[j] = BlendRound565(LoadPixel16(dst + 2 * (i + j)), k.Source(i + j), k.GroupAlpha(i + j));
            std::memcpy(dst + 2 * i, out, sizeof out);
        }
    }
#if defined(__SSE2__)
    const uint32_t rest = count - i;
    if (rest == 2)
    {
        BlendShiftTail<2>(dst, i, k);
        return;
    }
    if (rest == 3)
    {
        BlendShiftTail<3>(dst, i, k);
        return;
    }
#endif
    for (; i < count; ++i)
        StorePixel16(dst + 2 * i, BlendShift565(LoadPixel16(dst + 2 * i), k.Source(i), k.Alpha(i)));
}

#if defined(__SSE2__)
// Four 16-bit lanes: pixels or weights of a group.
inline __m128i LoadFourPixels(const uint8_t* p)
{
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
}

inline __m128i LoadFourBytes(const uint8_t* p)
{
    uint32_t word;
    std::memcpy(&word, p, 4);
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(word)), _mm_setzero_si128());
}

inline __m128i Lanes(uint32_t value)
{
    return _mm_set1_epi16(short(value));
}
#endif

// The pixels of a run: copied from the source or one colour repeated.
struct CopiedPixels
{
    const uint8_t* src;
    uint32_t Source(uint32_t i) const { return LoadPixel16(src + 2 * i); }
#if defined(__SSE2__)
    __m128i SourceGroup(uint32_t i) const
    {
        return LoadFourPixels(src + 2 * i);
    }
#endif
};

struct FilledPixels
{
    uint32_t colour;
    uint32_t Source(uint32_t) const { return colour & 0xFFFF; }
#if defined(__SSE2__)
    __m128i SourceGroup(uint32_t) const
    {
        return Lanes(colour & 0xFFFF);
    }
#endif
};

// The weights of a run: the pixels' alpha bytes, or one weight throughout.
struct PixelWeights
{
    const uint8_t* alpha;
    uint32_t Alpha(uint32_t i) const { return alpha[i]; }
    uint32_t GroupAlpha(uint32_t i) const { return alpha[i]; }
#if defined(__SSE2__)
    __m128i GroupAlphaGroup(uint32_t i) const
    {
        return LoadFourBytes(alpha + i);
    }
#endif
};

struct OneWeight
{
    uint32_t weight;
    uint32_t Alpha(uint32_t) const { return weight; }
    uint32_t GroupAlpha(uint32_t) const { return weight; }
#if defined(__SSE2__)
    __m128i GroupAlphaGroup(uint32_t) const
    {
        return Lanes(weight);
    }
#endif
};

// The pixels' alpha bytes scaled by the opacity: per pixel through the
// opacity row; the groups multiply by the level and divide by 256, not 255.
struct ScaledPixelWeights
{
    const uint8_t* alpha;
    const uint32_t* row;
    uint32_t level;
    uint32_t Alpha(uint32_t i) const { return row[alpha[i]]; }
    uint32_t GroupAlpha(uint32_t i) const { return (alpha[i] * level) >> 8; }
#if defined(__SSE2__)
    // alpha x level < 2^16, so the low half of the product is all of it.
    __m128i GroupAlphaGroup(uint32_t i) const
    {
        return _mm_srli_epi16(_mm_mullo_epi16(LoadFourBytes(alpha + i), Lanes(level)), 8);
    }
#endif
};

template <class Pixels, class Weights>
struct RunOf : Pixels, Weights
{
    RunOf(Pixels p, Weights w) : Pixels(p), Weights(w) {}
};

template <bool Groups>
struct AlphaCopy
{
    static PELLORIN_SPAN_INLINE void Run(uint8_t* dst, const uint8_t* src, const uint8_t* alpha, uint32_t count)
    {
        BlendRun565<Groups>(dst, count, RunOf(CopiedPixels{src}, PixelWeights{alpha}));
    }
};

template <bool Groups>
struct AlphaFill
{
    static PELLORIN_SPAN_INLINE void Run(uint8_t* dst, uint32_t colour, uint32_t alpha, uint32_t count)
    {
        BlendRun565<Groups>(dst, count, RunOf(FilledPixels{colour}, OneWeight{alpha & 0xFF}));
    }
};

template <bool Groups>
struct OpacityCopy
{
    static PELLORIN_SPAN_INLINE void Run(uint8_t* dst, const uint8_t* src, uint32_t count)
    {
        BlendRun565<Groups>(dst, count, RunOf(CopiedPixels{src}, OneWeight{CurrentOpacityRow[255]}));
    }
};

template <bool Groups>
struct OpacityFill
{
    static PELLORIN_SPAN_INLINE void Run(uint8_t* dst, uint32_t colour, uint32_t count)
    {
        BlendRun565<Groups>(dst, count, RunOf(FilledPixels{colour}, OneWeight{CurrentOpacityRow[255]}));
    }
};

template <bool Groups>
struct AlphaOpacityCopy
{
    static PELLORIN_SPAN_INLINE void Run(uint8_t* dst, const uint8_t* src, const uint8_t* alpha, uint32_t count)
    {
        const uint32_t* row = CurrentOpacityRow;
        BlendRun565<Groups>(dst, count, RunOf(CopiedPixels{src}, ScaledPixelWeights{alpha, row, row[255]}));
    }
};

template <bool Groups>
struct AlphaOpacityFill
{
    static PELLORIN_SPAN_INLINE void Run(uint8_t* dst, uint32_t colour, uint32_t alpha, uint32_t count)
    {
        BlendRun565<Groups>(dst, count, RunOf(FilledPixels{colour}, OneWeight{CurrentOpacityRow[alpha & 0xFF]}));
    }
};

} // namespace span
