/*
 * Defines the 8-bit and opaque 16-bit run tables, the conversion tables and the start-up step that
 * completes them. Each small struct supplies a static Run for one kind of pixel, and CopySpans or
 * FillSpans turns it into a table of functions indexed by run length. The conversion tables
 * instead hold one ordinary loop in all their entries. InstallSpanTables has to run before
 * drawing, because it fills the conversion tables and the long-run entries of the others. The
 * blend runs ask their palette for its table on every call, so no pointer to it is kept between
 * runs.
 */
#include "blit/RunSpanTables.h"

#include <cstring>

#include "blit/BlitState.h"
#include "blit/Span16Kernels.h"
#include "foundation/CpuInfo.h"
#include "images/Palette.h"
#include "images/PixelFormat.h"

using namespace span;

namespace
{
struct Copy8
{
    static void Run(uint8_t* dst, const uint8_t* src, uint32_t count) { std::memcpy(dst, src, count); }
};

struct Fill8
{
    static void Run(uint8_t* dst, uint32_t colour, uint32_t count) { std::memset(dst, int(colour & 0xFF), count); }
};

// The 256 x 256 blend table, or null while it is empty.
const uint8_t* BlendTable(const CPalette& palette)
{
    // The kind is checked first, so a palette of another kind yields null and the callers leave
    // the destination as it was.
    return palette.GetKind() == CPalette::kBlend ? palette.GetTable() : nullptr;
}

// Levels 1 to 4: table A or B, the destination as row (levels 1, 2) or as
// column (levels 3, 4).
template <const CPalette& Palette, bool DestinationRow>
struct LevelCopy8
{
    static void Run(uint8_t* dst, const uint8_t* src, uint32_t count)
    {
        const uint8_t* table = BlendTable(Palette);
        if (!table)
            return;
        // Each destination byte is read before it is overwritten. With dst 2 and src 5 the row
        // form reads entry 2 x 256 + 5 = 517, the column form 5 x 256 + 2 = 1282; two bytes reach
        // at most 65535, the last entry.
        for (uint32_t i = 0; i < count; ++i)
            dst[i] = DestinationRow ? table[dst[i] * 256u + src[i]] : table[src[i] * 256u + dst[i]];
    }
};

template <const CPalette& Palette, bool DestinationRow>
struct LevelFill8
{
    static void Run(uint8_t* dst, uint32_t colour, uint32_t count)
    {
        const uint8_t* table = BlendTable(Palette);
        if (!table)
            return;
        // Without the mask, higher colour bits would push the index past the table's 65536
        // entries.
        const uint32_t c = colour & 0xFF;
        // The fixed operand picks one row (or column) for the whole run.
        if (DestinationRow)
            for (uint32_t i = 0; i < count; ++i)
                dst[i] = table[dst[i] * 256u + c];
        else
            for (uint32_t i = 0; i < count; ++i)
                dst[i] = table[c * 256u + dst[i]];
    }
};

using Level1Copy = CopySpans<LevelCopy8<TranslucencyTableA, true>>;
using Level1Fill = FillSpans<LevelFill8<TranslucencyTableA, true>>;
using Level2Copy = CopySpans<LevelCopy8<TranslucencyTableB, true>>;
using Level2Fill = FillSpans<LevelFill8<TranslucencyTableB, true>>;
using Level3Copy = CopySpans<LevelCopy8<TranslucencyTableB, false>>;
using Level3Fill = FillSpans<LevelFill8<TranslucencyTableB, false>>;
using Level4Copy = CopySpans<LevelCopy8<TranslucencyTableA, false>>;
using Level4Fill = FillSpans<LevelFill8<TranslucencyTableA, false>>;

// The masks follow the shifts because a fill colour may carry bits above the low 16. For 0xF81F,
// blue and red both use Expand5To8[31] and green uses Expand6To8[0].
inline void Store565As24(uint8_t* dst, uint32_t pixel)
{
    dst[0] = Expand5To8[pixel & 31];
    dst[1] = Expand6To8[(pixel >> 5) & 63];
    dst[2] = Expand5To8[(pixel >> 11) & 31];
}

inline void Store565As32(uint8_t* dst, uint32_t pixel, uint8_t alpha)
{
    Store565As24(dst, pixel);
    dst[3] = alpha;
}
} // namespace

// constinit makes the compiler reject a table whose starting contents need run-time code, so these
// are in place before any dynamic initialiser runs.
constinit SpanCopyTable SpanCopy8 = CopySpans<Copy8>::Initial();
constinit SpanFillTable SpanFill8 = FillSpans<Fill8>::Initial();
constinit SpanCopyTable SpanLevel1Copy8 = Level1Copy::Initial();
constinit SpanFillTable SpanLevel1Fill8 = Level1Fill::Initial();
constinit SpanCopyTable SpanLevel2Copy8 = Level2Copy::Initial();
constinit SpanFillTable SpanLevel2Fill8 = Level2Fill::Initial();
constinit SpanCopyTable SpanLevel3Copy8 = Level3Copy::Initial();
constinit SpanFillTable SpanLevel3Fill8 = Level3Fill::Initial();
constinit SpanCopyTable SpanLevel4Copy8 = Level4Copy::Initial();
constinit SpanFillTable SpanLevel4Fill8 = Level4Fill::Initial();
constinit SpanCopyTable SpanCopy16 = CopySpans<Copy16>::Initial();
constinit SpanFillTable SpanFill16 = FillSpans<Fill16>::Initial();

// All entries are null until InstallSpanTables fills them; a run drawn earlier would call through
// a null pointer.
SpanCopyTable SpanPaletteCopy8To16Table{};
SpanFillTable SpanPaletteFill8To16Table{};
SpanCopyTable SpanCopy565To24Table{};
SpanFillTable SpanFill565To24Table{};
SpanCopyTable SpanCopy565To32Table{};
SpanFillTable SpanFill565To32Table{};
SpanAlphaCopyTable SpanAlphaCopy565To24Table{};
SpanAlphaFillTable SpanAlphaFill565To24Table{};
SpanAlphaCopyTable SpanAlphaCopy565To32Table{};
SpanAlphaFillTable SpanAlphaFill565To32Table{};

void SpanPaletteCopy8To16(uint8_t* dst, const uint8_t* src, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        StorePixel16(dst + 2 * i, uint16_t(PaletteTo565Table[src[i]]));
}

void SpanPaletteFill8To16(uint8_t* dst, uint32_t colour, uint32_t count)
{
    // The index is translated once, then the run is a plain 16-bit fill.
    Fill16::Run(dst, PaletteTo565Table[colour & 0xFF], count);
}

void SpanCopy565To24(uint8_t* dst, const uint8_t* src, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        Store565As24(dst + 3 * i, LoadPixel16(src + 2 * i));
}

void SpanFill565To24(uint8_t* dst, uint32_t colour, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        Store565As24(dst + 3 * i, colour);
}

void SpanCopy565To32(uint8_t* dst, const uint8_t* src, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        Store565As32(dst + 4 * i, LoadPixel16(src + 2 * i), 255);
}

void SpanFill565To32(uint8_t* dst, uint32_t colour, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        Store565As32(dst + 4 * i, colour, 255);
}

// The alpha pointer is accepted only to match the table's function type and is never read.
void SpanAlphaCopy565To24(uint8_t* dst, const uint8_t* src, const uint8_t*, uint32_t count)
{
    SpanCopy565To24(dst, src, count);
}

void SpanAlphaFill565To24(uint8_t* dst, uint32_t colour, uint32_t, uint32_t count)
{
    SpanFill565To24(dst, colour, count);
}

void SpanAlphaCopy565To32(uint8_t* dst, const uint8_t* src, const uint8_t* alpha, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        Store565As32(dst + 4 * i, LoadPixel16(src + 2 * i), alpha[i]);
}

void SpanAlphaFill565To32(uint8_t* dst, uint32_t colour, uint32_t alpha, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        Store565As32(dst + 4 * i, colour, uint8_t(alpha));
}

// Returns the addresses of the tables, not copies, so long-run entries installed later are seen
// through a set fetched earlier. All six come from the same family, plain or vector.
Alpha16SpanSet GetAlpha16SpanSet()
{
    if (DetectCPU().HasMMX())
        return {&SpanAlphaCopy16Mmx,   &SpanAlphaFill16Mmx,        &SpanOpacityCopy16Mmx,
                &SpanOpacityFill16Mmx, &SpanAlphaOpacityCopy16Mmx, &SpanAlphaOpacityFill16Mmx};
    return {&SpanAlphaCopy16,   &SpanAlphaFill16,        &SpanOpacityCopy16,
            &SpanOpacityFill16, &SpanAlphaOpacityCopy16, &SpanAlphaOpacityFill16};
}

void InstallSpanTables()
{
    // Any sum of two bytes, at most 510, has an entry, so a lookup replaces a clamp: 200 + 100 =
    // 300 reads 255.
    for (uint32_t i = 0; i < 512; ++i)
        AddSaturationTable[i] = i < 255 ? i : 255;

    // The short entries are set too, since these loops honour the count at any length.
    SpanPaletteCopy8To16Table.fill(&SpanPaletteCopy8To16);
    SpanPaletteFill8To16Table.fill(&SpanPaletteFill8To16);
    SpanCopy565To24Table.fill(&SpanCopy565To24);
    SpanFill565To24Table.fill(&SpanFill565To24);
    SpanCopy565To32Table.fill(&SpanCopy565To32);
    SpanFill565To32Table.fill(&SpanFill565To32);
    SpanAlphaCopy565To24Table.fill(&SpanAlphaCopy565To24);
    SpanAlphaFill565To24Table.fill(&SpanAlphaFill565To24);
    SpanAlphaCopy565To32Table.fill(&SpanAlphaCopy565To32);
    SpanAlphaFill565To32Table.fill(&SpanAlphaFill565To32);

    // The twelve tables defined above get their long-run entries through the same template that
    // built them; pairing a table with another kernel would make runs of 17 pixels and more draw
    // differently from shorter ones.
    CopySpans<Copy8>::InstallLongRuns(SpanCopy8);
    FillSpans<Fill8>::InstallLongRuns(SpanFill8);
    Level1Copy::InstallLongRuns(SpanLevel1Copy8);
    Level1Fill::InstallLongRuns(SpanLevel1Fill8);
    Level2Copy::InstallLongRuns(SpanLevel2Copy8);
    Level2Fill::InstallLongRuns(SpanLevel2Fill8);
    Level3Copy::InstallLongRuns(SpanLevel3Copy8);
    Level3Fill::InstallLongRuns(SpanLevel3Fill8);
    Level4Copy::InstallLongRuns(SpanLevel4Copy8);
    Level4Fill::InstallLongRuns(SpanLevel4Fill8);
    CopySpans<Copy16>::InstallLongRuns(SpanCopy16);
    FillSpans<Fill16>::InstallLongRuns(SpanFill16);
    // The remaining run-span tables, the 16-bit blends and the 24-bit ones, are completed by these
    // two calls.
    InstallAlpha16LongRuns();
    InstallSpan24LongRuns();
}
