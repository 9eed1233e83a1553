// Run tables 12 to 23: 5-6-5 runs blended into a 5-6-5 row by alpha, by the
// opacity level or by both; 18 to 23 are the vector forms with their own
// rounding in groups of four.
#include "blit/Span16Kernels.h"
#include "foundation/CpuInfo.h"

using namespace span;

namespace
{
// Pairs each pixel kernel with the span builder of its shape: copy or fill, with or without a
// per-pixel alpha. Groups is passed to all six kernels, so the plain and vector sets differ in
// this one flag alone.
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

// constinit makes the compiler evaluate Initial(), so the tables can be used even during static
// initialization. They are not const because InstallAlpha16LongRuns changes them in place.
constinit SpanAlphaCopyTable SpanAlphaCopy16 = Plain::AC::Initial();
constinit SpanAlphaFillTable SpanAlphaFill16 = Plain::AF::Initial();
constinit SpanCopyTable SpanOpacityCopy16 = Plain::OC::Initial();
constinit SpanFillTable SpanOpacityFill16 = Plain::OF::Initial();
constinit SpanAlphaCopyTable SpanAlphaOpacityCopy16 = Plain::AOC::Initial();
constinit SpanAlphaFillTable SpanAlphaOpacityFill16 = Plain::AOF::Initial();

// These exist whatever the CPU is; the caller chooses between them and the plain set, as the
// constructor of CBlendBlitType does.
constinit SpanAlphaCopyTable SpanAlphaCopy16Mmx = Vector::AC::Initial();
constinit SpanAlphaFillTable SpanAlphaFill16Mmx = Vector::AF::Initial();
constinit SpanCopyTable SpanOpacityCopy16Mmx = Vector::OC::Initial();
constinit SpanFillTable SpanOpacityFill16Mmx = Vector::OF::Initial();
constinit SpanAlphaCopyTable SpanAlphaOpacityCopy16Mmx = Vector::AOC::Initial();
constinit SpanAlphaFillTable SpanAlphaOpacityFill16Mmx = Vector::AOF::Initial();

void span::InstallAlpha16LongRuns()
{
#if defined(__SSE2__)
    // A build without SSE2 skips the CPU query and leaves the flag as it was.
    g_alpha16Groups = DetectCPU().HasMMX();
#endif
    // Each table goes to the alias that made its initial entries. Plain and vector tables share
    // their types, as do alpha and alpha-with-opacity ones, so the compiler would not notice a
    // wrong pairing, which would mix different blends in one table.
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
