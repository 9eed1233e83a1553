// Run tables 24 to 31: 24-bit runs (bytes blue, green, red) copied, filled or
// blended into a 24-bit row.
#include "blit/BlitState.h"
#include "blit/RunSpanTables.h"
#include "blit/SpanKernels.h"

using namespace span;

namespace
{
// Draws 24-bit runs through eight kernels: copies and fills, each plain, weighted by alpha, by the
// current opacity, or by both. Blending kernels settle one weight per pixel and pass it to
// BlendPixel24, which applies it to the three bytes separately. SpanTableOf wraps each kernel into
// a table whose entries 17 to 63 stay null until InstallSpan24LongRuns has run.
inline void BlendPixel24(uint8_t* dst, const uint8_t* src, uint32_t e)
{
    dst[0] = Blend24(dst[0], src[0], e);
    dst[1] = Blend24(dst[1], src[1], e);
    dst[2] = Blend24(dst[2], src[2], e);
}

struct Copy24
{
    // Widening count before the multiplication keeps the byte length from wrapping at 32 bits; the
    // two runs must not overlap.
    static void Run(uint8_t* dst, const uint8_t* src, uint32_t count) { std::memcpy(dst, src, 3 * size_t(count)); }
};

struct Fill24
{
    static void Run(uint8_t* dst, uint32_t colour, uint32_t count)
    {
        // Lowest byte first: colour 0x112233 is stored as 33, 22, 11 (hex), and bits 24 to 31 are
        // ignored.
        const uint8_t pixel[3] = {uint8_t(colour), uint8_t(colour >> 8), uint8_t(colour >> 16)};
        for (uint32_t i = 0; i < count; ++i)
            std::memcpy(dst + 3 * i, pixel, 3);
    }
};

struct AlphaCopy24
{
    static void Run(uint8_t* dst, const uint8_t* src, const uint8_t* alpha, uint32_t count)
    {
        for (uint32_t i = 0; i < count; ++i)
            BlendPixel24(dst + 3 * i, src + 3 * i, alpha[i]);
    }
};

struct AlphaFill24
{
    static void Run(uint8_t* dst, uint32_t colour, uint32_t alpha, uint32_t count)
    {
        const uint8_t pixel[3] = {uint8_t(colour), uint8_t(colour >> 8), uint8_t(colour >> 16)};
        for (uint32_t i = 0; i < count; ++i)
            BlendPixel24(dst + 3 * i, pixel, alpha & 0xFF);
    }
};

struct OpacityCopy24
{
    static void Run(uint8_t* dst, const uint8_t* src, uint32_t count)
    {
        // Entry 255 is the weight of a fully opaque pixel at the current opacity. It is read once,
        // since byte stores could alias the row and force a reload per pixel.
        const uint32_t level = CurrentOpacityRow[255];
        for (uint32_t i = 0; i < count; ++i)
            BlendPixel24(dst + 3 * i, src + 3 * i, level);
    }
};

struct OpacityFill24
{
    static void Run(uint8_t* dst, uint32_t colour, uint32_t count)
    {
        // AlphaFill24 keeps only the low byte of the weight, so row entries must stay within 255
        // to match OpacityCopy24.
        AlphaFill24::Run(dst, colour, CurrentOpacityRow[255], count);
    }
};

struct AlphaOpacityCopy24
{
    static void Run(uint8_t* dst, const uint8_t* src, const uint8_t* alpha, uint32_t count)
    {
        const uint32_t* row = CurrentOpacityRow;
        for (uint32_t i = 0; i < count; ++i)
            BlendPixel24(dst + 3 * i, src + 3 * i, row[alpha[i]]);
    }
};

struct AlphaOpacityFill24
{
    static void Run(uint8_t* dst, uint32_t colour, uint32_t alpha, uint32_t count)
    {
        // The mask keeps the row index within 0 to 255; the scaled alpha then serves the whole
        // run.
        AlphaFill24::Run(dst, colour, CurrentOpacityRow[alpha & 0xFF], count);
    }
};
} // namespace

// Constant initialisation makes entries 0 to 16 usable even by other files' static constructors.
constinit SpanCopyTable SpanCopy24 = CopySpans<Copy24>::Initial();
constinit SpanFillTable SpanFill24 = FillSpans<Fill24>::Initial();
constinit SpanAlphaCopyTable SpanAlphaCopy24 = AlphaCopySpans<AlphaCopy24>::Initial();
constinit SpanAlphaFillTable SpanAlphaFill24 = AlphaFillSpans<AlphaFill24>::Initial();
constinit SpanCopyTable SpanOpacityCopy24 = CopySpans<OpacityCopy24>::Initial();
constinit SpanFillTable SpanOpacityFill24 = FillSpans<OpacityFill24>::Initial();
constinit SpanAlphaCopyTable SpanAlphaOpacityCopy24 = AlphaCopySpans<AlphaOpacityCopy24>::Initial();
constinit SpanAlphaFillTable SpanAlphaOpacityFill24 = AlphaFillSpans<AlphaOpacityFill24>::Initial();

// Must run before any 24-bit run longer than 16 pixels is drawn through these tables; repeating it
// stores the same pointers.
void span::InstallSpan24LongRuns()
{
    CopySpans<Copy24>::InstallLongRuns(SpanCopy24);
    FillSpans<Fill24>::InstallLongRuns(SpanFill24);
    AlphaCopySpans<AlphaCopy24>::InstallLongRuns(SpanAlphaCopy24);
    AlphaFillSpans<AlphaFill24>::InstallLongRuns(SpanAlphaFill24);
    CopySpans<OpacityCopy24>::InstallLongRuns(SpanOpacityCopy24);
    FillSpans<OpacityFill24>::InstallLongRuns(SpanOpacityFill24);
    AlphaCopySpans<AlphaOpacityCopy24>::InstallLongRuns(SpanAlphaOpacityCopy24);
    AlphaFillSpans<AlphaOpacityFill24>::InstallLongRuns(SpanAlphaOpacityFill24);
}
