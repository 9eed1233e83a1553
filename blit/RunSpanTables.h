#pragma once
// Run-span tables: the innermost loops of run-length drawing. Each table maps
// a run length n (0 to 63) to a function that draws exactly the n pixels
// dst[0] .. dst[n-1] of one run, in ascending order, and touches nothing
// else. Entry 0 does nothing; entries 1 to 16 are code fixed to their length
// (the count argument is ignored); entries 17 to 63 hold the table's long-run
// function, installed by InstallSpanTables at start-up.
//
// Pointers are bytes and need no alignment: 16-bit pixels of a run-length row
// can lie at odd addresses. Fill colours and alpha words carry their value in
// the low 8, 16 or 24 bits; the higher bits are ignored.
#include <array>
#include <cstdint>

#include "images/PixelOps.h"

using SpanCopyFunction = void (*)(uint8_t* dst, const uint8_t* src, uint32_t count);
using SpanFillFunction = void (*)(uint8_t* dst, uint32_t colour, uint32_t count);
using SpanAlphaCopyFunction = void (*)(uint8_t* dst, const uint8_t* src, const uint8_t* alpha, uint32_t count);
using SpanAlphaFillFunction = void (*)(uint8_t* dst, uint32_t colour, uint32_t alpha, uint32_t count);

inline constexpr uint32_t kSpanTableSize = 64;
// Runs of this length and longer go to the table's long-run function.
inline constexpr uint32_t kFirstLongRun = 17;

using SpanCopyTable = std::array<SpanCopyFunction, kSpanTableSize>;
using SpanFillTable = std::array<SpanFillFunction, kSpanTableSize>;
using SpanAlphaCopyTable = std::array<SpanAlphaCopyFunction, kSpanTableSize>;
using SpanAlphaFillTable = std::array<SpanAlphaFillFunction, kSpanTableSize>;

// The entry for a run of n pixels; longer runs take the last entry, a
// long-run function, which honours the count.
template <class Table>
inline auto SpanEntry(const Table& table, uint32_t n)
{
    return table[n < kSpanTableSize ? n : kSpanTableSize - 1];
}

// ---- The 32 run-span tables, in pairs: copy (a run of pixels) and fill (one
// pixel repeated) -------------------------------------------------------------

// 0-1: 8-bit opaque.
extern SpanCopyTable SpanCopy8;
extern SpanFillTable SpanFill8;
// 2-9: 8-bit at translucency levels 1 to 4 through the blend tables:
// level 1 A[dst][src], level 2 B[dst][src], level 3 B[src][dst], level 4
// A[src][dst]. They draw nothing while their table is empty.
extern SpanCopyTable SpanLevel1Copy8;
extern SpanFillTable SpanLevel1Fill8;
extern SpanCopyTable SpanLevel2Copy8;
extern SpanFillTable SpanLevel2Fill8;
extern SpanCopyTable SpanLevel3Copy8;
extern SpanFillTable SpanLevel3Fill8;
extern SpanCopyTable SpanLevel4Copy8;
extern SpanFillTable SpanLevel4Fill8;
// 10-11: 16-bit opaque.
extern SpanCopyTable SpanCopy16;
extern SpanFillTable SpanFill16;

// 12-17: 5-6-5 blends through BlendShift565; the effective alpha is the
// pixel's alpha byte, the run's alpha, the opacity level L
// (CurrentOpacityRow[255]) or CurrentOpacityRow[alpha].
extern SpanAlphaCopyTable SpanAlphaCopy16;
extern SpanAlphaFillTable SpanAlphaFill16;
extern SpanCopyTable SpanOpacityCopy16;
extern SpanFillTable SpanOpacityFill16;
extern SpanAlphaCopyTable SpanAlphaOpacityCopy16;
extern SpanAlphaFillTable SpanAlphaOpacityFill16;

// 18-23: the vector forms of 12-17. Each group of four pixels blends through
// BlendRound565 (in table 22 with the alpha (alpha x L) >> 8); the last
// n mod 4 pixels, and runs below four, as the plain tables do.
extern SpanAlphaCopyTable SpanAlphaCopy16Mmx;
extern SpanAlphaFillTable SpanAlphaFill16Mmx;
extern SpanCopyTable SpanOpacityCopy16Mmx;
extern SpanFillTable SpanOpacityFill16Mmx;
extern SpanAlphaCopyTable SpanAlphaOpacityCopy16Mmx;
extern SpanAlphaFillTable SpanAlphaOpacityFill16Mmx;

// 24-31: 24-bit pixels (bytes blue, green, red); the blends go through
// Blend24 with the effective alpha chosen as in 12-17.
extern SpanCopyTable SpanCopy24;
extern SpanFillTable SpanFill24;
extern SpanAlphaCopyTable SpanAlphaCopy24;
extern SpanAlphaFillTable SpanAlphaFill24;
extern SpanCopyTable SpanOpacityCopy24;
extern SpanFillTable SpanOpacityFill24;
extern SpanAlphaCopyTable SpanAlphaOpacityCopy24;
extern SpanAlphaFillTable SpanAlphaOpacityFill24;

// The six 16-bit blend tables a blitter draws through: 12-17, or 18-23 when
// the processor check reports the vector forms.
struct Alpha16SpanSet
{
    SpanAlphaCopyTable* alphaCopy;
    SpanAlphaFillTable* alphaFill;
    SpanCopyTable* opacityCopy;
    SpanFillTable* opacityFill;
    SpanAlphaCopyTable* alphaOpacityCopy;
    SpanAlphaFillTable* alphaOpacityFill;
};
Alpha16SpanSet GetAlpha16SpanSet();

// ---- Conversion runs: one function in all 64 entries of its table (entry 0
// included, where it writes nothing). They replace, never blend. -------------

// Palette indices to 5-6-5 through PaletteTo565Table.
void SpanPaletteCopy8To16(uint8_t* dst, const uint8_t* src, uint32_t count);
void SpanPaletteFill8To16(uint8_t* dst, uint32_t colour, uint32_t count);
// 5-6-5 to 24-bit and to 32-bit with alpha 255, through Expand5To8/Expand6To8.
void SpanCopy565To24(uint8_t* dst, const uint8_t* src, uint32_t count);
void SpanFill565To24(uint8_t* dst, uint32_t colour, uint32_t count);
void SpanCopy565To32(uint8_t* dst, const uint8_t* src, uint32_t count);
void SpanFill565To32(uint8_t* dst, uint32_t colour, uint32_t count);
// The same with alpha: 24-bit ignores it, 32-bit stores it as the alpha byte.
void SpanAlphaCopy565To24(uint8_t* dst, const uint8_t* src, const uint8_t* alpha, uint32_t count);
void SpanAlphaFill565To24(uint8_t* dst, uint32_t colour, uint32_t alpha, uint32_t count);
void SpanAlphaCopy565To32(uint8_t* dst, const uint8_t* src, const uint8_t* alpha, uint32_t count);
void SpanAlphaFill565To32(uint8_t* dst, uint32_t colour, uint32_t alpha, uint32_t count);

extern SpanCopyTable SpanPaletteCopy8To16Table;
extern SpanFillTable SpanPaletteFill8To16Table;
extern SpanCopyTable SpanCopy565To24Table;
extern SpanFillTable SpanFill565To24Table;
extern SpanCopyTable SpanCopy565To32Table;
extern SpanFillTable SpanFill565To32Table;
extern SpanAlphaCopyTable SpanAlphaCopy565To24Table;
extern SpanAlphaFillTable SpanAlphaFill565To24Table;
extern SpanAlphaCopyTable SpanAlphaCopy565To32Table;
extern SpanAlphaFillTable SpanAlphaFill565To32Table;

// Fills AddSaturationTable, entries 17 to 63 of the 32 run-span tables and
// every entry of the ten conversion tables, and lets tables 18-23 blend their
// groups with SSE2 (the same pixels) when the processor check reports vector
// forms. Runs once at start-up, before anything is drawn; running it again
// changes nothing.
void InstallSpanTables();

// ---- Per-pixel blends
// ---------------------------------------------------------

// The vector forms' blend: weights against 31 and 63, rounded, so e >= 252
// gives s and e <= 3 gives d exactly. Every intermediate fits 16 bits.
inline uint16_t BlendRound565(uint32_t d, uint32_t s, uint32_t e)
{
    const uint32_t e6 = (e >> 2) & 63;
    const uint32_t e5 = e6 >> 1;
    const uint32_t tr = (s >> 11) * e5 + (d >> 11) * (31 - e5) + 16;
    const uint32_t tb = (s & 31) * e5 + (d & 31) * (31 - e5) + 16;
    const uint32_t tg = ((s >> 1) & 0x3F0) * e6 + ((d >> 1) & 0x3F0) * (63 - e6) + 512;
    const uint32_t r = (tr + (tr >> 5)) >> 5;
    const uint32_t b = (tb + (tb >> 5)) >> 5;
    const uint32_t g = ((tg + (tg >> 6)) >> 5) & 0x07E0;
    return uint16_t((r << 11) | g | b);
}

// One byte: d + (s - d) x e / 256, the quotient rounded toward zero.
inline uint8_t Blend24(uint32_t d, uint32_t s, uint32_t e)
{
    return uint8_t(int32_t(d) + (int32_t(s) - int32_t(d)) * int32_t(e) / 256);
}
