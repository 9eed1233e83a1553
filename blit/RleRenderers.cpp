/*
 * Gives the templated run walk concrete, callable forms for fixed pairs of pixel sizes, blends and
 * clipping. A frame-level function picks the planes and pairs each source row with a destination
 * row; a row function then walks the runs and hands the stored ones to a span table or an inlined
 * kernel. Nothing here chooses between whole-row and clipped forms: the caller does, and
 * IsWholeRowBlit gives the answer. Pixel sizes are compiled into the walk, while row starts come
 * from the destination frame, so the frame's bytes per pixel must match the form called.
 */
#include "blit/RleRenderers.h"

#include <type_traits>

#include "blit/RleWalk.h"
#include "blit/RunSpanTables.h"
#include "blit/Span16Kernels.h"
#include "images/CFrameInterface.h"

namespace
{
// One row through a copy and a fill table.
template <auto& CopyTable, auto& FillTable, uint32_t SourceBytes, uint32_t DestBytes, bool Clipped>
void RowOf(const uint8_t* row, const uint8_t* alpha, const FrameRect* sourceRect, uint8_t* destRow,
           const FrameRect* destRect)
{
    // The copy table's type alone decides whether alpha is used. decltype of an auto& parameter is
    // a reference, so without remove_cvref_t the comparison would always be false. A fill table of
    // the other kind does not convert to the chosen pair's pointer and fails to compile.
    constexpr bool kAlpha = std::is_same_v<std::remove_cvref_t<decltype(CopyTable)>, SpanAlphaCopyTable>;
    using Tables = std::conditional_t<kAlpha, rle::WithAlpha, rle::Plain>;
    // kAlpha also makes the walk advance alpha, by n bytes for a literal and by one for a fill.
    // The two sizes scale separately: with 2 and 3, a literal of 5 pixels at column 10 writes from
    // byte 30 of the row and moves the source on by 10 bytes.
    rle::DrawRow<SourceBytes, DestBytes, kAlpha, Clipped>(Tables{&CopyTable, &FillTable}, row, alpha, sourceRect,
                                                          destRow, destRect);
}

// One 16-bit row through the kernels of a copy and a fill table.
template <class Kernels, bool HasAlpha, bool Clipped>
PELLORIN_SPAN_INLINE void KernelRowOf(const uint8_t* row, const uint8_t* alpha, const FrameRect* sourceRect,
                                      uint8_t* destRow, const FrameRect* destRect)
{
    // HasAlpha is stated by hand here and must agree with Kernels: AlphaKernels with false would
    // read the same first alpha bytes for every run, because the walk would not advance them.
    rle::DrawRow<2, 2, HasAlpha, Clipped>(Kernels{}, row, alpha, sourceRect, destRow, destRect);
}

using Opaque16 = rle::PlainKernels<span::Copy16, span::Fill16>;
// Groups is false in the plain names and true in the Mmx ones. Opaque16 has no such choice, so
// DrawRleAlpha16Rows and DrawRleAlpha16RowsMmx share it for plane 0 and differ only in plane 4.
template <bool Groups>
using Opacity16 = rle::PlainKernels<span::OpacityCopy<Groups>, span::OpacityFill<Groups>>;
template <bool Groups>
using Alpha16 = rle::AlphaKernels<span::AlphaCopy<Groups>, span::AlphaFill<Groups>>;
// Paired in the passes with Opacity16 of the same Groups, so both planes take their opacity form;
// Opaque16 beside it would leave plane 0 without the opacity.
template <bool Groups>
using AlphaOpacity16 = rle::AlphaKernels<span::AlphaOpacityCopy<Groups>, span::AlphaOpacityFill<Groups>>;

// Each plane over all its rows before the next, the most translucent last.
void DrawRle8Levels(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                    const FrameRect* destRect, uint32_t step, const RleRowFunction (&rowOfLevel)[5])
{
    // rowOfLevel is indexed by level, not by plane. With step 2, plane 0 uses entry 2, plane 4
    // entry 3 and plane 3 entry 4, and planes 2 and 1 are left out. A step above 4 draws nothing.
    rle::DrawLevels8(source, sourceRect, dest, destRect, step, rowOfLevel);
}

// Entry 0 is reached only by plane 0 at step 0. The last entry names exported rows, so its choice
// has to follow Clipped like the RowOf arguments above it.
template <bool Clipped>
constexpr RleRowFunction kRle8Levels[5] = {
    &RowOf<SpanCopy8, SpanFill8, 1, 1, Clipped>,
    &RowOf<SpanLevel1Copy8, SpanLevel1Fill8, 1, 1, Clipped>,
    &RowOf<SpanLevel2Copy8, SpanLevel2Fill8, 1, 1, Clipped>,
    &RowOf<SpanLevel3Copy8, SpanLevel3Fill8, 1, 1, Clipped>,
    Clipped ? &DrawRle8Level4RowClipped : &DrawRle8Level4Row,
};

// Into 16 bits every level draws opaquely; the level only decides whether a
// plane is drawn.
template <bool Clipped>
constexpr RleRowFunction kRle8LevelsTo16[5] = {
    &RowOf<SpanPaletteCopy8To16Table, SpanPaletteFill8To16Table, 1, 2, Clipped>,
    &RowOf<SpanPaletteCopy8To16Table, SpanPaletteFill8To16Table, 1, 2, Clipped>,
    &RowOf<SpanPaletteCopy8To16Table, SpanPaletteFill8To16Table, 1, 2, Clipped>,
    &RowOf<SpanPaletteCopy8To16Table, SpanPaletteFill8To16Table, 1, 2, Clipped>,
    Clipped ? &DrawRle8RowTo16Clipped : &DrawRle8RowTo16,
};
} // namespace

// A named single-row renderer over RowOf.
#define PELLORIN_RLE_ROW(Name, CopyTable, FillTable, SourceBytes, DestBytes, Clipped)                                  \
    void Name(const uint8_t* row, const uint8_t* alpha, const FrameRect* sourceRect, uint8_t* destRow,                 \
              const FrameRect* destRect)                                                                               \
    {                                                                                                                  \
        RowOf<CopyTable, FillTable, SourceBytes, DestBytes, Clipped>(row, alpha, sourceRect, destRow, destRect);       \
    }

// Only the columns are compared; any range of rows qualifies. For a frame 64 wide, columns 0 to 64
// give true and 0 to 63 false, since the last run could then pass the right edge.
bool IsWholeRowBlit(CFrameInterface* source, const FrameRect* sourceRect)
{
    return rle::CoversWholeRows(source, sourceRect);
}

// rows holds byte offsets into bits, which must not be null. alphaRows is read only when alphaBits
// is set, so both may be null together.
void DrawRleRows(RleRowFunction rowFunction, const uint8_t* bits, const uint32_t* rows, const uint8_t* alphaBits,
                 const uint32_t* alphaRows, const FrameRect* sourceRect, CFrameInterface* dest,
                 const FrameRect* destRect)
{
    // The row count comes from sourceRect alone; destRect.bottom is not consulted. destRect.top
    // must be a valid row even for an empty source rectangle, as its offset is looked up before
    // the loop.
    rle::DrawRows(rowFunction, bits, rows, alphaBits, alphaRows, sourceRect, dest, destRect);
}

// For each y the opaque row is drawn and then the alpha row, before y + 1 starts. A row function
// passed here must therefore write only to its own destination row, and both should be of the same
// clipping form.
void DrawRleAlphaPasses(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                        const FrameRect* destRect, RleRowFunction opaqueRow, RleRowFunction alphaRow)
{
    rle::DrawAlphaPasses(source, sourceRect, dest, destRect, opaqueRow, alphaRow);
}

// ---- 8-bit planes -----------------------------------------------------------

void DrawRle8Planes(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                    const FrameRect* destRect, uint32_t step)
{
    DrawRle8Levels(source, sourceRect, dest, destRect, step, kRle8Levels<false>);
}

// Example with left 10 and right 16: a literal of 12 starting at column 7 passes over 3 stored
// pixels, copies 6 at column 10 and ends the row. The whole-row form would write all 12.
void DrawRle8PlanesClipped(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                           const FrameRect* destRect, uint32_t step)
{
    DrawRle8Levels(source, sourceRect, dest, destRect, step, kRle8Levels<true>);
}

// All five entries use the same tables, yet step still counts: at step 3 only planes 0 and 4 are
// drawn.
void DrawRle8PlanesTo16(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                        const FrameRect* destRect, uint32_t step)
{
    DrawRle8Levels(source, sourceRect, dest, destRect, step, kRle8LevelsTo16<false>);
}

void DrawRle8PlanesTo16Clipped(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                               const FrameRect* destRect, uint32_t step)
{
    DrawRle8Levels(source, sourceRect, dest, destRect, step, kRle8LevelsTo16<true>);
}

// DrawLevels8 hands these rows a null alpha pointer, so their tables must be of the kind without
// alpha.
PELLORIN_RLE_ROW(DrawRle8Level4Row, SpanLevel4Copy8, SpanLevel4Fill8, 1, 1, false)

PELLORIN_RLE_ROW(DrawRle8Level4RowClipped, SpanLevel4Copy8, SpanLevel4Fill8, 1, 1, true)

PELLORIN_RLE_ROW(DrawRle8RowTo16, SpanPaletteCopy8To16Table, SpanPaletteFill8To16Table, 1, 2, false)

PELLORIN_RLE_ROW(DrawRle8RowTo16Clipped, SpanPaletteCopy8To16Table, SpanPaletteFill8To16Table, 1, 2, true)

// ---- 16-bit frames with alpha into 16 bits -------------------------------------
// The rows of tables 10-23 through their kernels.

#define PELLORIN_RLE16_KERNEL_ROW(Name, Kernels, HasAlpha, Clipped)                                                    \
    void Name(const uint8_t* row, const uint8_t* alpha, const FrameRect* sourceRect, uint8_t* destRow,                 \
              const FrameRect* destRect)                                                                               \
    {                                                                                                                  \
        KernelRowOf<Kernels, HasAlpha, Clipped>(row, alpha, sourceRect, destRow, destRect);                            \
    }

PELLORIN_RLE16_KERNEL_ROW(DrawRle16RowClipped, Opaque16, false, true)
PELLORIN_RLE16_KERNEL_ROW(DrawRle16OpacityRowClipped, Opacity16<false>, false, true)
PELLORIN_RLE16_KERNEL_ROW(DrawRle16OpacityRowClippedMmx, Opacity16<true>, false, true)
PELLORIN_RLE16_KERNEL_ROW(DrawRle16AlphaRow, Alpha16<false>, true, false)
PELLORIN_RLE16_KERNEL_ROW(DrawRle16AlphaRowClipped, Alpha16<false>, true, true)
PELLORIN_RLE16_KERNEL_ROW(DrawRle16AlphaRowMmx, Alpha16<true>, true, false)
PELLORIN_RLE16_KERNEL_ROW(DrawRle16AlphaRowClippedMmx, Alpha16<true>, true, true)
PELLORIN_RLE16_KERNEL_ROW(DrawRle16AlphaOpacityRow, AlphaOpacity16<false>, true, false)
PELLORIN_RLE16_KERNEL_ROW(DrawRle16AlphaOpacityRowClipped, AlphaOpacity16<false>, true, true)
PELLORIN_RLE16_KERNEL_ROW(DrawRle16AlphaOpacityRowMmx, AlphaOpacity16<true>, true, false)
PELLORIN_RLE16_KERNEL_ROW(DrawRle16AlphaOpacityRowClippedMmx, AlphaOpacity16<true>, true, true)

// Each pass's rows inlined into the row loop, for the 16-bit kernels. The
// arguments are template arguments, which take no parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define PELLORIN_RLE16_KERNEL_PASSES(Name, OpaqueKernels, AlphaKernels, Clipped)                                       \
    void Name(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest, const FrameRect* destRect)  \
    {                                                                                                                  \
        rle::DrawAlphaPasses(source, sourceRect, dest, destRect,                                                       \
                             rle::Call<&KernelRowOf<OpaqueKernels, false, Clipped>>{},                                 \
                             rle::Call<&KernelRowOf<AlphaKernels, true, Clipped>>{});                                  \
    }
// NOLINTEND(bugprone-macro-parentheses)

PELLORIN_RLE16_KERNEL_PASSES(DrawRleAlpha16Rows, Opaque16, Alpha16<false>, false)
PELLORIN_RLE16_KERNEL_PASSES(DrawRleAlpha16RowsOpacity, Opacity16<false>, AlphaOpacity16<false>, false)
PELLORIN_RLE16_KERNEL_PASSES(DrawRleAlpha16RowsMmx, Opaque16, Alpha16<true>, false)
PELLORIN_RLE16_KERNEL_PASSES(DrawRleAlpha16RowsOpacityMmx, Opacity16<true>, AlphaOpacity16<true>, false)
PELLORIN_RLE16_KERNEL_PASSES(DrawRleAlpha16RowsClipped, Opaque16, Alpha16<false>, true)
PELLORIN_RLE16_KERNEL_PASSES(DrawRleAlpha16RowsOpacityClipped, Opacity16<false>, AlphaOpacity16<false>, true)
PELLORIN_RLE16_KERNEL_PASSES(DrawRleAlpha16RowsClippedMmx, Opaque16, Alpha16<true>, true)
PELLORIN_RLE16_KERNEL_PASSES(DrawRleAlpha16RowsOpacityClippedMmx, Opacity16<true>, AlphaOpacity16<true>, true)

// ---- 16-bit frames with alpha into 24 and 32 bits ------------------------------

PELLORIN_RLE_ROW(DrawRle16RowTo24Clipped, SpanCopy565To24Table, SpanFill565To24Table, 2, 3, true)

PELLORIN_RLE_ROW(DrawRle16AlphaRowTo24, SpanAlphaCopy565To24Table, SpanAlphaFill565To24Table, 2, 3, false)

PELLORIN_RLE_ROW(DrawRle16AlphaRowTo24Clipped, SpanAlphaCopy565To24Table, SpanAlphaFill565To24Table, 2, 3, true)

PELLORIN_RLE_ROW(DrawRle16RowTo32Clipped, SpanCopy565To32Table, SpanFill565To32Table, 2, 4, true)

PELLORIN_RLE_ROW(DrawRle16AlphaRowTo32, SpanAlphaCopy565To32Table, SpanAlphaFill565To32Table, 2, 4, false)

PELLORIN_RLE_ROW(DrawRle16AlphaRowTo32Clipped, SpanAlphaCopy565To32Table, SpanAlphaFill565To32Table, 2, 4, true)

// The passes of the conversions, through their named row renderers.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define PELLORIN_RLE16_PASSES(Name, OpaqueRow, AlphaRow)                                                               \
    void Name(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest, const FrameRect* destRect)  \
    {                                                                                                                  \
        rle::DrawAlphaPasses(source, sourceRect, dest, destRect, rle::Call<&OpaqueRow>{}, rle::Call<&AlphaRow>{});     \
    }
// NOLINTEND(bugprone-macro-parentheses)

namespace
{
// Local to this file, but needed before the passes below, which take their addresses as template
// arguments.
PELLORIN_RLE_ROW(DrawRle16RowTo24, SpanCopy565To24Table, SpanFill565To24Table, 2, 3, false)
PELLORIN_RLE_ROW(DrawRle16RowTo32, SpanCopy565To32Table, SpanFill565To32Table, 2, 4, false)
} // namespace

// Both rows of a pair must share destination size and clipping.
PELLORIN_RLE16_PASSES(DrawRleAlpha16RowsTo24, DrawRle16RowTo24, DrawRle16AlphaRowTo24)
PELLORIN_RLE16_PASSES(DrawRleAlpha16RowsTo32, DrawRle16RowTo32, DrawRle16AlphaRowTo32)
PELLORIN_RLE16_PASSES(DrawRleAlpha16RowsTo24Clipped, DrawRle16RowTo24Clipped, DrawRle16AlphaRowTo24Clipped)
PELLORIN_RLE16_PASSES(DrawRleAlpha16RowsTo32Clipped, DrawRle16RowTo32Clipped, DrawRle16AlphaRowTo32Clipped)
