// Run tables 12 to 23: 5-6-5 runs blended into a 5-6-5 row by alpha, by the
// opacity level or by both; 18 to 23 are the vector forms with their own
// rounding in groups of four.
#include "blit/BlitState.h"
#include "blit/RunSpanTables.h"
#include "blit/SpanKernels.h"

using namespace span;

namespace
{
// Pixel i gets BlendShift565 with alpha(i); with Groups, the first n & ~3
// pixels instead get BlendRound565 with groupAlpha(i).
template <bool Groups, class Source, class Alpha, class GroupAlpha>
inline void BlendRun565(uint8_t* dst, uint32_t count, Source source, Alpha alpha, GroupAlpha groupAlpha)
{
    uint32_t i = 0;
    if constexpr (Groups) {
        const uint32_t grouped = count & ~3u;
        for (; i < grouped; i += 4) {
            uint16_t out[4];
            for (uint32_t k = 0; k < 4; ++k)
                out[k] = BlendRound565(Load16(dst + 2 * (i + k)), source(i + k), groupAlpha(i + k));
            std::memcpy(dst + 2 * i, out, sizeof out);
        }
    }
    for (; i < count; ++i)
        Store16(dst + 2 * i, BlendShift565(Load16(dst + 2 * i), source(i), alpha(i)));
}

template <bool Groups>
struct AlphaCopy
{
    static void Run(uint8_t* dst, const uint8_t* src, const uint8_t* alpha, uint32_t count)
    {
        auto source = [src](uint32_t i) { return Load16(src + 2 * i); };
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
        auto source = [src](uint32_t i) { return Load16(src + 2 * i); };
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
        auto source = [src](uint32_t i) { return Load16(src + 2 * i); };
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
