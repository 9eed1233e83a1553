/*
 * Copies rectangles between plain frames and converts their pixel formats on the way. Each blitter
 * either passes a row function to ForEachRow, whose template arguments are the source and
 * destination bytes per pixel, or leaves the work to CopyRect or PaletteRows. Among the row
 * functions written here, only those for 8 to 8, 16 to 16 and 32 to 24 bits blend at a reduced
 * opacity. Conversions to 8 bits depend on lookup tables and draw nothing when the table is
 * absent.
 */
#include "blit/NormalBlitters.h"

#include <cstring>

#include "blit/BlitRows.h"
#include "blit/RowCopy.h"
#include "images/PixelOps.h"

using blit::ForEachRow;
using blit::SourcePaletteTable;

void BlitNormal8To8(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                    const FrameRect* destRect, CBlitType* type)
{
    if (type->GetOpacity() == 1.0f)
    {
        blit::CopyRect<1>(source, sourceRect, dest, destRect, type);
        return;
    }
    const uint8_t* blend = TranslucencyTableA.GetTable();
    // The blend needs a full 256 x 256 table; with a missing or smaller one the destination stays
    // as it is.
    if (!blend || CPalette::GetTableSize(TranslucencyTableA.GetKind()) < 65536)
        return;
    ForEachRow<1, 1>(source, sourceRect, dest, destRect, type, [blend](uint8_t* d, const uint8_t* s, uint32_t n) {
        // The destination index selects the row and the source index the column: d = 2, s = 5
        // reads entry 517. The opacity is only compared with 1.0 above; the strength of the blend
        // lies in the table.
        for (uint32_t x = 0; x < n; ++x)
            d[x] = blend[size_t(d[x]) * 256 + s[x]];
    });
}

void BlitNormal8To16(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                     const FrameRect* destRect, CBlitType* type)
{
    ForEachRow<1, 2>(source, sourceRect, dest, destRect, type, [](uint8_t* d, const uint8_t* s, uint32_t n) {
        // Index 0 is drawn like any other, unlike in BlitMask8To16.
        for (uint32_t x = 0; x < n; ++x)
            StorePixel16(d + x * 2, PaletteTo565Table[s[x]]);
    });
}

void BlitNormal8To24(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                     const FrameRect* destRect, CBlitType* type)
{
    blit::PaletteRows<3, false>(source, sourceRect, dest, destRect, type);
}

void BlitNormal8To32(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                     const FrameRect* destRect, CBlitType* type)
{
    blit::PaletteRows<4, false>(source, sourceRect, dest, destRect, type);
}

void BlitNormal16To8(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                     const FrameRect* destRect, CBlitType* type)
{
    // Through the 5-5-5 inverse table: the green field loses its lowest bit.
    const uint8_t* inverse = InversePalette555.GetTable();
    if (!inverse)
        return;
    ForEachRow<2, 1>(source, sourceRect, dest, destRect, type, [inverse](uint8_t* d, const uint8_t* s, uint32_t n) {
        for (uint32_t x = 0; x < n; ++x)
        {
            const uint32_t v = LoadPixel16(s + x * 2);
            // Red lands in bits 10 to 14, the upper five green bits in 5 to 9 and blue in 0 to 4.
            // Pure green 0x07E0 reads entry 31 x 32 = 992, and white reads 32767, so the table
            // needs 32768 entries.
            d[x] = inverse[((v >> 11) << 10) | (((v >> 6) & 31) << 5) | (v & 31)];
        }
    });
}

void BlitNormal16To16(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                      const FrameRect* destRect, CBlitType* type)
{
    if (type->GetOpacity() == 1.0f)
    {
        blit::CopyRect<2>(source, sourceRect, dest, destRect, type);
        return;
    }
    ForEachRow<2, 2>(source, sourceRect, dest, destRect, type, [](uint8_t* d, const uint8_t* s, uint32_t n) {
        // The entry for alpha 255 serves as the opacity of the whole frame, as 16-bit pixels have
        // no alpha of their own. It is cut to the precision of the channels: a level of 128 gives
        // 16 for k5 and 32 for k6.
        const int32_t level = int32_t(CurrentOpacityRow[255]);
        const int32_t k5 = level >> 3;
        const int32_t k6 = level >> 2;
        for (uint32_t x = 0; x < n; ++x)
        {
            StorePixel16(d + x * 2, BlendShift565(LoadPixel16(d + x * 2), LoadPixel16(s + x * 2), k5, k6));
        }
    });
}

// Widens 5-6-5 pixels to blue, green, red byte order, stepping d by the destination's pixel size;
// the fourth byte exists only in the 32-bit form.
template <uint32_t DestBytes>
static void Expand565Row(uint8_t* d, const uint8_t* s, uint32_t n)
{
    for (uint32_t x = 0; x < n; ++x, d += DestBytes)
    {
        const uint32_t v = LoadPixel16(s + x * 2);
        d[0] = Expand5To8[v & 31];
        d[1] = Expand6To8[(v >> 5) & 63];
        d[2] = Expand5To8[v >> 11];
        // Marks the pixel opaque, so a later blend by alpha will not skip it.
        if constexpr (DestBytes == 4)
            d[3] = 255;
    }
}

void BlitNormal16To24(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                      const FrameRect* destRect, CBlitType* type)
{
    ForEachRow<2, 3>(source, sourceRect, dest, destRect, type, Expand565Row<3>);
}

void BlitNormal16To32(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                      const FrameRect* destRect, CBlitType* type)
{
    ForEachRow<2, 4>(source, sourceRect, dest, destRect, type, Expand565Row<4>);
}

void BlitNormal24To8(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                     const FrameRect* destRect, CBlitType* type)
{
    const uint8_t* inverse = InversePalette555.GetTable();
    if (!inverse)
        return;
    ForEachRow<3, 1>(source, sourceRect, dest, destRect, type, [inverse](uint8_t* d, const uint8_t* s, uint32_t n) {
        // Blue5Table supplies an unshifted five-bit value, so it serves all three channels and the
        // shifts place them. The index layout has to match the one in BlitNormal16To8, as both
        // read the same inverse table.
        for (uint32_t x = 0; x < n; ++x, s += 3)
            d[x] = inverse[Blue5Table[s[0]] + (Blue5Table[s[1]] << 5) + (Blue5Table[s[2]] << 10)];
    });
}

void BlitNormal24To16(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                      const FrameRect* destRect, CBlitType* type)
{
    ForEachRow<3, 2>(source, sourceRect, dest, destRect, type, [](uint8_t* d, const uint8_t* s, uint32_t n) {
        // The red and green tables hold values already shifted into their fields, so the three
        // lookups are simply joined.
        for (uint32_t x = 0; x < n; ++x, s += 3)
            StorePixel16(d + x * 2, Red565Table[s[2]] | Green565Table[s[1]] | Blue5Table[s[0]]);
    });
}

void BlitNormal24To24(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                      const FrameRect* destRect, CBlitType* type)
{
    blit::CopyRect<3>(source, sourceRect, dest, destRect, type);
}

void BlitNormal24To32(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                      const FrameRect* destRect, CBlitType* type)
{
    ForEachRow<3, 4>(source, sourceRect, dest, destRect, type, [](uint8_t* d, const uint8_t* s, uint32_t n) {
        for (uint32_t x = 0; x < n; ++x, s += 3, d += 4)
        {
            std::memcpy(d, s, 3);
            d[3] = 255;
        }
    });
}

void BlitNormal32To16(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                      const FrameRect* destRect, CBlitType* type)
{
    ForEachRow<4, 2>(source, sourceRect, dest, destRect, type, [](uint8_t* d, const uint8_t* s, uint32_t n) {
        // Low bits are cut off without rounding: blue 8, green 4, red 8 gives 2048 + 32 + 1 =
        // 2081. The alpha byte is ignored, so transparent pixels overwrite the destination too.
        for (uint32_t x = 0; x < n; ++x, s += 4)
            StorePixel16(d + x * 2, ((s[2] >> 3) << 11) | ((s[1] >> 2) << 5) | (s[0] >> 3));
    });
}

void BlitNormal32To24(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                      const FrameRect* destRect, CBlitType* type)
{
    // At 1.0 the alpha byte plays no part and every pixel is copied. At any other opacity the
    // source alpha counts as well, so transparent pixels then leave the destination visible.
    if (type->GetOpacity() == 1.0f)
    {
        ForEachRow<4, 3>(source, sourceRect, dest, destRect, type, [](uint8_t* d, const uint8_t* s, uint32_t n) {
            for (uint32_t x = 0; x < n; ++x, s += 4, d += 3)
                std::memcpy(d, s, 3);
        });
        return;
    }
    ForEachRow<4, 3>(source, sourceRect, dest, destRect, type, blit::Alpha32To24RowAtOpacity);
}

void BlitNormal32To32(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                      const FrameRect* destRect, CBlitType* type)
{
    blit::CopyRect<4>(source, sourceRect, dest, destRect, type);
}

void blit::Alpha32To24RowAtOpacity(uint8_t* dst, const uint8_t* src, uint32_t count)
{
    for (uint32_t x = 0; x < count; ++x, src += 4, dst += 3)
    {
        const uint32_t a = src[3];
        // The test is on the source's own alpha, before scaling. A pixel with alpha 6 goes on even
        // if the opacity reduces its weight to 0.
        if (a <= 5)
            continue;
        const uint32_t w = CurrentOpacityRow[a];
        // A copy needs both a nearly solid pixel and a nearly full opacity, because w combines the
        // two; lower weights go through LerpPixel24.
        if (w > 250)
        {
            std::memcpy(dst, src, 3);
            continue;
        }
        const Pixel24 blended = LerpPixel24({dst[0], dst[1], dst[2]}, {src[0], src[1], src[2]}, w);
        dst[0] = blended.blue;
        dst[1] = blended.green;
        dst[2] = blended.red;
    }
}
