#include "blit/RleRenderers.h"

#include <type_traits>

#include "blit/RleWalk.h"
#include "blit/RunSpanTables.h"
#include "images/CFrameInterface.h"

namespace
{
// One row through a copy and a fill table.
template <auto& CopyTable, auto& FillTable, uint32_t SourceBytes, uint32_t DestBytes, bool Clipped>
void RowOf(const uint8_t* row, const uint8_t* alpha, const FrameRect* sourceRect, uint8_t* destRow,
           const FrameRect* destRect)
{
    constexpr bool kAlpha = std::is_same_v<std::remove_cvref_t<decltype(CopyTable)>, SpanAlphaCopyTable>;
    using Tables = std::conditional_t<kAlpha, rle::WithAlpha, rle::Plain>;
    rle::DrawRow<SourceBytes, DestBytes, kAlpha, Clipped>(Tables{&CopyTable, &FillTable}, row, alpha, sourceRect,
                                                         destRow, destRect);
}

// Each plane over all its rows before the next, the most translucent last.
void DrawRle8Levels(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                    const FrameRect* destRect, uint32_t step, const RleRowFunction (&rowOfLevel)[5])
{
    rle::DrawLevels8(source, sourceRect, dest, destRect, step, rowOfLevel);
}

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
#define PELLORIN_RLE_ROW(Name, CopyTable, FillTable, SourceBytes, DestBytes, Clipped)                            \
    void Name(const uint8_t* row, const uint8_t* alpha, const FrameRect* sourceRect, uint8_t* destRow,            \
              const FrameRect* destRect)                                                                          \
    {                                                                                                             \
        RowOf<CopyTable, FillTable, SourceBytes, DestBytes, Clipped>(row, alpha, sourceRect, destRow, destRect); \
    }

bool IsWholeRowBlit(CFrameInterface* source, const FrameRect* sourceRect)
{
    return rle::CoversWholeRows(source, sourceRect);
}

void DrawRleRows(RleRowFunction rowFunction, const uint8_t* bits, const uint32_t* rows, const uint8_t* alphaBits,
                 const uint32_t* alphaRows, const FrameRect* sourceRect, CFrameInterface* dest,
                 const FrameRect* destRect)
{
    rle::DrawRows(rowFunction, bits, rows, alphaBits, alphaRows, sourceRect, dest, destRect);
}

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

void DrawRle8PlanesClipped(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                           const FrameRect* destRect, uint32_t step)
{
    DrawRle8Levels(source, sourceRect, dest, destRect, step, kRle8Levels<true>);
}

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

PELLORIN_RLE_ROW(DrawRle8Level4Row, SpanLevel4Copy8, SpanLevel4Fill8, 1, 1, false)

PELLORIN_RLE_ROW(DrawRle8Level4RowClipped, SpanLevel4Copy8, SpanLevel4Fill8, 1, 1, true)

PELLORIN_RLE_ROW(DrawRle8RowTo16, SpanPaletteCopy8To16Table, SpanPaletteFill8To16Table, 1, 2, false)

PELLORIN_RLE_ROW(DrawRle8RowTo16Clipped, SpanPaletteCopy8To16Table, SpanPaletteFill8To16Table, 1, 2, true)

// ---- 16-bit frames with alpha into 16 bits -------------------------------------

PELLORIN_RLE_ROW(DrawRle16RowClipped, SpanCopy16, SpanFill16, 2, 2, true)

PELLORIN_RLE_ROW(DrawRle16OpacityRowClipped, SpanOpacityCopy16, SpanOpacityFill16, 2, 2, true)

PELLORIN_RLE_ROW(DrawRle16OpacityRowClippedMmx, SpanOpacityCopy16Mmx, SpanOpacityFill16Mmx, 2, 2, true)

PELLORIN_RLE_ROW(DrawRle16AlphaRow, SpanAlphaCopy16, SpanAlphaFill16, 2, 2, false)

PELLORIN_RLE_ROW(DrawRle16AlphaRowClipped, SpanAlphaCopy16, SpanAlphaFill16, 2, 2, true)

PELLORIN_RLE_ROW(DrawRle16AlphaRowMmx, SpanAlphaCopy16Mmx, SpanAlphaFill16Mmx, 2, 2, false)

PELLORIN_RLE_ROW(DrawRle16AlphaRowClippedMmx, SpanAlphaCopy16Mmx, SpanAlphaFill16Mmx, 2, 2, true)

PELLORIN_RLE_ROW(DrawRle16AlphaOpacityRow, SpanAlphaOpacityCopy16, SpanAlphaOpacityFill16, 2, 2, false)

PELLORIN_RLE_ROW(DrawRle16AlphaOpacityRowClipped, SpanAlphaOpacityCopy16, SpanAlphaOpacityFill16, 2, 2, true)

PELLORIN_RLE_ROW(DrawRle16AlphaOpacityRowMmx, SpanAlphaOpacityCopy16Mmx, SpanAlphaOpacityFill16Mmx, 2, 2, false)

PELLORIN_RLE_ROW(DrawRle16AlphaOpacityRowClippedMmx, SpanAlphaOpacityCopy16Mmx, SpanAlphaOpacityFill16Mmx, 2, 2, true)

void DrawRleAlpha16Rows(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                        const FrameRect* destRect)
{
    rle::DrawAlphaPasses(source, sourceRect, dest, destRect,
                         rle::Call<&RowOf<SpanCopy16, SpanFill16, 2, 2, false>>{},
                         rle::Call<&DrawRle16AlphaRow>{});
}

void DrawRleAlpha16RowsOpacity(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                               const FrameRect* destRect)
{
    rle::DrawAlphaPasses(source, sourceRect, dest, destRect,
                         rle::Call<&RowOf<SpanOpacityCopy16, SpanOpacityFill16, 2, 2, false>>{},
                         rle::Call<&DrawRle16AlphaOpacityRow>{});
}

void DrawRleAlpha16RowsMmx(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                           const FrameRect* destRect)
{
    rle::DrawAlphaPasses(source, sourceRect, dest, destRect,
                         rle::Call<&RowOf<SpanCopy16, SpanFill16, 2, 2, false>>{},
                         rle::Call<&DrawRle16AlphaRowMmx>{});
}

void DrawRleAlpha16RowsOpacityMmx(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                                  const FrameRect* destRect)
{
    rle::DrawAlphaPasses(source, sourceRect, dest, destRect,
                         rle::Call<&RowOf<SpanOpacityCopy16Mmx, SpanOpacityFill16Mmx, 2, 2, false>>{},
                         rle::Call<&DrawRle16AlphaOpacityRowMmx>{});
}

// ---- 16-bit frames with alpha into 24 and 32 bits ------------------------------

PELLORIN_RLE_ROW(DrawRle16RowTo24Clipped, SpanCopy565To24Table, SpanFill565To24Table, 2, 3, true)

PELLORIN_RLE_ROW(DrawRle16AlphaRowTo24, SpanAlphaCopy565To24Table, SpanAlphaFill565To24Table, 2, 3, false)

PELLORIN_RLE_ROW(DrawRle16AlphaRowTo24Clipped, SpanAlphaCopy565To24Table, SpanAlphaFill565To24Table, 2, 3, true)

PELLORIN_RLE_ROW(DrawRle16RowTo32Clipped, SpanCopy565To32Table, SpanFill565To32Table, 2, 4, true)

PELLORIN_RLE_ROW(DrawRle16AlphaRowTo32, SpanAlphaCopy565To32Table, SpanAlphaFill565To32Table, 2, 4, false)

PELLORIN_RLE_ROW(DrawRle16AlphaRowTo32Clipped, SpanAlphaCopy565To32Table, SpanAlphaFill565To32Table, 2, 4, true)

void DrawRleAlpha16RowsTo24(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                            const FrameRect* destRect)
{
    rle::DrawAlphaPasses(source, sourceRect, dest, destRect,
                         rle::Call<&RowOf<SpanCopy565To24Table, SpanFill565To24Table, 2, 3, false>>{},
                         rle::Call<&DrawRle16AlphaRowTo24>{});
}

void DrawRleAlpha16RowsTo32(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                            const FrameRect* destRect)
{
    rle::DrawAlphaPasses(source, sourceRect, dest, destRect,
                         rle::Call<&RowOf<SpanCopy565To32Table, SpanFill565To32Table, 2, 4, false>>{},
                         rle::Call<&DrawRle16AlphaRowTo32>{});
}
