// Run tables 12 to 23: 5-6-5 runs blended into a 5-6-5 row by alpha, by the
// opacity level or by both; 18 to 23 are the vector forms with their own
// rounding in groups of four.
#include "blit/BlitState.h"
#include "blit/RunSpanTables.h"
#include "blit/SpanKernels.h"
#include "foundation/CpuInfo.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace span;

namespace
{
// Set by InstallSpanTables from the processor check.
bool g_sse2Groups = false;

#if defined(__SSE2__)
// BlendRound565 on four pixels at once: the same 16-bit unsigned arithmetic
// lane by lane, so the result is the same bit for bit.
// The source pixels and weights come in the low four lanes, built in
// registers: four narrow stores read back as one wide load would stall.
inline void BlendRoundGroupSse2(uint8_t* dst, __m128i s, __m128i weight)
{
    const __m128i d = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(dst));
    const __m128i e6 = _mm_srli_epi16(weight, 2);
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
    const __m128i out = _mm_or_si128(_mm_or_si128(_mm_slli_epi16(r, 11), g), b);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst), out);
}
#endif

// Pixel i gets BlendShift565 with alpha(i); with Groups, the first n & ~3
// pixels instead get BlendRound565 with groupAlpha(i).
template <bool Groups, class Source, class Alpha, class GroupAlpha>
inline void BlendRun565(uint8_t* dst, uint32_t count, Source source, Alpha alpha, GroupAlpha groupAlpha)
{
    uint32_t i = 0;
    if constexpr (Groups) {
        const uint32_t grouped = count & ~3u;
        const bool sse2 = g_sse2Groups;
        for (; i < grouped; i += 4) {
#if defined(__SSE2__)
            if (sse2) {
                const __m128i s = _mm_setr_epi16(short(source(i)), short(source(i + 1)), short(source(i + 2)),
                                                 short(source(i + 3)), 0, 0, 0, 0);
                const __m128i e = _mm_setr_epi16(short(groupAlpha(i)), short(groupAlpha(i + 1)),
                                                 short(groupAlpha(i + 2)), short(groupAlpha(i + 3)), 0, 0, 0, 0);
                BlendRoundGroupSse2(dst + 2 * i, s, e);
                continue;
            }
#endif
            uint16_t s[4], e[4];
            for (uint32_t k = 0; k < 4; ++k) {
                s[k] = uint16_t(source(i + k));
                e[k] = uint16_t(groupAlpha(i + k));
            }
            uint16_t out[4];
            for (uint32_t k = 0; k < 4; ++k)
                out[k] = BlendRound565(LoadPixel16(dst + 2 * (i + k)), s[k], e[k]);
            std::memcpy(dst + 2 * i, out, sizeof out);
        }
    }
    for (; i < count; ++i)
        StorePixel16(dst + 2 * i, BlendShift565(LoadPixel16(dst + 2 * i), source(i), alpha(i)));
}

template <bool Groups>
struct AlphaCopy
{
    static void Run(uint8_t* dst, const uint8_t* src, const uint8_t* alpha, uint32_t count)
    {
        auto source = [src](uint32_t i) { return LoadPixel16(src + 2 * i); };
        auto e = [alpha](uint32_t i) { return uint32_t(alpha[i]); };
        BlendRun565<Groups>(dst, count, source, e, e);
    }
};

template <bool Groups>
struct AlphaFill
{
    static void Run(uint8_t* dst, uint32_t colour, uint32_t alpha, uint32_t count)
    {
        auto source = [colour](uint32_t) { return colour & 0xFFFF; };
        auto e = [alpha](uint32_t) { return alpha & 0xFF; };
        BlendRun565<Groups>(dst, count, source, e, e);
    }
};

template <bool Groups>
struct OpacityCopy
{
    static void Run(uint8_t* dst, const uint8_t* src, uint32_t count)
    {
        const uint32_t level = CurrentOpacityRow[255];
        auto source = [src](uint32_t i) { return LoadPixel16(src + 2 * i); };
        auto e = [level](uint32_t) { return level; };
        BlendRun565<Groups>(dst, count, source, e, e);
    }
};

template <bool Groups>
struct OpacityFill
{
    static void Run(uint8_t* dst, uint32_t colour, uint32_t count)
    {
        const uint32_t level = CurrentOpacityRow[255];
        auto source = [colour](uint32_t) { return colour & 0xFFFF; };
        auto e = [level](uint32_t) { return level; };
        BlendRun565<Groups>(dst, count, source, e, e);
    }
};

template <bool Groups>
struct AlphaOpacityCopy
{
    static void Run(uint8_t* dst, const uint8_t* src, const uint8_t* alpha, uint32_t count)
    {
        const uint32_t* row = CurrentOpacityRow;
        const uint32_t level = row[255];
        auto source = [src](uint32_t i) { return LoadPixel16(src + 2 * i); };
        auto e = [row, alpha](uint32_t i) { return row[alpha[i]]; };
        // The groups multiply by the level and divide by 256, not 255.
        auto groupE = [level, alpha](uint32_t i) { return (alpha[i] * level) >> 8; };
        BlendRun565<Groups>(dst, count, source, e, groupE);
    }
};

template <bool Groups>
struct AlphaOpacityFill
{
    static void Run(uint8_t* dst, uint32_t colour, uint32_t alpha, uint32_t count)
    {
        const uint32_t scaled = CurrentOpacityRow[alpha & 0xFF];
        auto source = [colour](uint32_t) { return colour & 0xFFFF; };
        auto e = [scaled](uint32_t) { return scaled; };
        BlendRun565<Groups>(dst, count, source, e, e);
    }
};

template <bool Groups>
struct Alpha16
{
    using AC = AlphaCopySpans<AlphaCopy<Groups>>;
    using AF = AlphaFillSpans<AlphaFill<Groups>>;
    using OC = CopySpans<OpacityCopy<Groups>>;
    using OF = FillSpans<OpacityFill<Groups>>;
    using AOC = AlphaCopySpans<AlphaOpacityCopy<Groups>>;
    using AOF = AlphaFillSpans<AlphaOpacityFill<Groups>>;
};
using Plain = Alpha16<false>;
using Vector = Alpha16<true>;
} // namespace

constinit SpanAlphaCopyTable SpanAlphaCopy16 = Plain::AC::Initial();
constinit SpanAlphaFillTable SpanAlphaFill16 = Plain::AF::Initial();
constinit SpanCopyTable SpanOpacityCopy16 = Plain::OC::Initial();
constinit SpanFillTable SpanOpacityFill16 = Plain::OF::Initial();
constinit SpanAlphaCopyTable SpanAlphaOpacityCopy16 = Plain::AOC::Initial();
constinit SpanAlphaFillTable SpanAlphaOpacityFill16 = Plain::AOF::Initial();

constinit SpanAlphaCopyTable SpanAlphaCopy16Mmx = Vector::AC::Initial();
constinit SpanAlphaFillTable SpanAlphaFill16Mmx = Vector::AF::Initial();
constinit SpanCopyTable SpanOpacityCopy16Mmx = Vector::OC::Initial();
constinit SpanFillTable SpanOpacityFill16Mmx = Vector::OF::Initial();
constinit SpanAlphaCopyTable SpanAlphaOpacityCopy16Mmx = Vector::AOC::Initial();
constinit SpanAlphaFillTable SpanAlphaOpacityFill16Mmx = Vector::AOF::Initial();

void span::InstallAlpha16LongRuns()
{
#if defined(__SSE2__)
    g_sse2Groups = DetectCPU().HasMMX();
#endif
    Plain::AC::InstallLongRuns(SpanAlphaCopy16);
    Plain::AF::InstallLongRuns(SpanAlphaFill16);
    Plain::OC::InstallLongRuns(SpanOpacityCopy16);
    Plain::OF::InstallLongRuns(SpanOpacityFill16);
    Plain::AOC::InstallLongRuns(SpanAlphaOpacityCopy16);
    Plain::AOF::InstallLongRuns(SpanAlphaOpacityFill16);
    Vector::AC::InstallLongRuns(SpanAlphaCopy16Mmx);
    Vector::AF::InstallLongRuns(SpanAlphaFill16Mmx);
    Vector::OC::InstallLongRuns(SpanOpacityCopy16Mmx);
    Vector::OF::InstallLongRuns(SpanOpacityFill16Mmx);
    Vector::AOC::InstallLongRuns(SpanAlphaOpacityCopy16Mmx);
    Vector::AOF::InstallLongRuns(SpanAlphaOpacityFill16Mmx);
}
