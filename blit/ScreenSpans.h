#pragma once
// Building blocks of the screen blit types: run-span tables that transform
// 16-bit pixels (brighten, darken, convert to 5-5-5) before they write or
// blend, palette-index runs into 16-bit rows, and the 24/32-bit row loop
// that steps each byte against the tint colour.
#include <algorithm>
#include <cstdint>

#include "blit/BlitRows.h"
#include "blit/RleWalk.h"
#include "blit/RunSpanTables.h"
#include "blit/ScreenRows.h"
#include "blit/SpanKernels.h"
#include "images/PixelOps.h"

namespace screen_spans
{
// A whole table, long runs included, made at compile time.
template <class Spans>
constexpr typename Spans::Table FullTable()
{
    auto table = Spans::Initial();
    for (uint32_t n = kFirstLongRun; n < kSpanTableSize; ++n)
        table[n] = &Spans::Long;
    return table;
}

// Pixel transforms; each reads its step once, when made.
struct Lighten565
{
    ScreenStep s = LightenStep565;
    uint16_t operator()(uint32_t p) const { return LightenPixel565(p, s); }
};
struct Darken565
{
    ScreenStep s = DarkenStep565;
    uint16_t operator()(uint32_t p) const { return DarkenPixel565(p, s); }
};
struct To555
{
    uint16_t operator()(uint32_t p) const { return Pixel565To555(p); }
};
struct Lighten555
{
    ScreenStep s = LightenStep555;
    uint16_t operator()(uint32_t p) const { return Lighten555Pixel(p, s); }
};
struct Darken555
{
    ScreenStep s = DarkenStep555;
    uint16_t operator()(uint32_t p) const { return Darken555Pixel(p, s); }
};

// Blends of a destination pixel towards a source pixel by an alpha byte a:
// each channel d + floor((s - d) x w / 2^bits), w = a >> 3 for five-bit
// channels and a >> 2 for 6-bit green.
struct Blend565
{
    static uint16_t Apply(uint32_t d, uint32_t s, uint32_t a) { return BlendShift565(d, s, a); }
};
struct Blend555
{
    static uint16_t Apply(uint32_t d, uint32_t s, uint32_t a)
    {
        const int32_t w = int32_t(a >> 3);
        auto channel = [w](int32_t dc, int32_t sc) { return dc + (((sc - dc) * w) >> 5); };
        const int32_t r = channel(int32_t(d >> 10) & 31, int32_t(s >> 10) & 31);
        const int32_t g = channel(int32_t(d >> 5) & 31, int32_t(s >> 5) & 31);
        const int32_t b = channel(int32_t(d) & 31, int32_t(s) & 31);
        return uint16_t((r << 10) | (g << 5) | b);
    }
};

template <class Px>
struct Copy
{
    static void Run(uint8_t* dst, const uint8_t* src, uint32_t count)
    {
        const Px px{};
        for (uint32_t i = 0; i < count; ++i)
            StorePixel16(dst + 2 * i, px(LoadPixel16(src + 2 * i)));
    }
};

template <class Px>
struct Fill
{
    static void Run(uint8_t* dst, uint32_t colour, uint32_t count)
    {
        const uint16_t v = Px{}(colour & 0xFFFF);
        for (uint32_t i = 0; i < count; ++i)
            StorePixel16(dst + 2 * i, v);
    }
};

template <class Px, class Blend>
struct AlphaCopy
{
    static void Run(uint8_t* dst, const uint8_t* src, const uint8_t* alpha, uint32_t count)
    {
        const Px px{};
        for (uint32_t i = 0; i < count; ++i)
            StorePixel16(dst + 2 * i, Blend::Apply(LoadPixel16(dst + 2 * i), px(LoadPixel16(src + 2 * i)), alpha[i]));
    }
};

template <class Px, class Blend>
struct AlphaFill
{
    static void Run(uint8_t* dst, uint32_t colour, uint32_t alpha, uint32_t count)
    {
        const uint16_t v = Px{}(colour & 0xFFFF);
        const uint32_t a = alpha & 0xFF;
        for (uint32_t i = 0; i < count; ++i)
            StorePixel16(dst + 2 * i, Blend::Apply(LoadPixel16(dst + 2 * i), v, a));
    }
};

// Palette indices through a palette-index to 16-bit pixel table.
template <const uint32_t* Table>
struct PaletteCopy
{
    static void Run(uint8_t* dst, const uint8_t* src, uint32_t count)
    {
        for (uint32_t i = 0; i < count; ++i)
            StorePixel16(dst + 2 * i, Table[src[i]]);
    }
};

template <const uint32_t* Table>
struct PaletteFill
{
    static void Run(uint8_t* dst, uint32_t colour, uint32_t count)
    {
        const uint32_t v = Table[colour & 0xFF];
        for (uint32_t i = 0; i < count; ++i)
            StorePixel16(dst + 2 * i, v);
    }
};

// The four tables of a 16-bit run-length source with alpha whose pixels
// pass through Px and whose translucent pixels blend with Blend.
template <class Px, class Blend>
struct Alpha16Tables
{
    static constexpr SpanCopyTable copy = FullTable<span::CopySpans<Copy<Px>>>();
    static constexpr SpanFillTable fill = FullTable<span::FillSpans<Fill<Px>>>();
    static constexpr SpanAlphaCopyTable alphaCopy = FullTable<span::AlphaCopySpans<AlphaCopy<Px, Blend>>>();
    static constexpr SpanAlphaFillTable alphaFill = FullTable<span::AlphaFillSpans<AlphaFill<Px, Blend>>>();

    static void Draw(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                     const FrameRect* destRect, const SpanCopyTable& opaqueCopy = copy)
    {
        rle::DrawAlpha16Frame(source, sourceRect, dest, destRect, rle::Plain{&opaqueCopy, &fill},
                              rle::WithAlpha{&alphaCopy, &alphaFill});
    }
};

// An 8-bit source with translucency planes into a 16-bit row: every plane
// the blit's translucency step selects is converted through the table,
// opaquely, as "Normal" draws such frames onto 16-bit frames.
template <const uint32_t* Table>
struct Palette8Tables
{
    static constexpr SpanCopyTable copy = FullTable<span::CopySpans<PaletteCopy<Table>>>();
    static constexpr SpanFillTable fill = FullTable<span::FillSpans<PaletteFill<Table>>>();

    static void Draw(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                     const FrameRect* destRect, CBlitType* type)
    {
        const rle::Plain spans{&copy, &fill};
        const rle::Plain levels[5] = {spans, spans, spans, spans, spans};
        rle::DrawPlanes8Frame<2>(source, sourceRect, dest, destRect, type->GetTranslucencyStep(), levels);
    }
};

// How a 24/32-bit blit writes the fourth byte of a 32-bit destination.
enum class FourthByte
{
    Zero,   // 0
    Stepped // the source's fourth byte stepped against the tint's alpha byte
};

// Each blue, green and red byte stepped against the matching byte of the
// tint colour by op(byte, tint); 16-bit destinations get pack(r, g, b).
template <uint32_t SourceBytes, uint32_t DestBytes, FourthByte Fourth, class Op, class Pack>
void TintRows(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest, const FrameRect* destRect,
              CBlitType* type, Op op, Pack pack)
{
    const uint32_t tint = CurrentTintColor;
    const uint32_t tb = tint & 0xFF, tg = (tint >> 8) & 0xFF, tr = (tint >> 16) & 0xFF, ta = tint >> 24;
    blit::ForEachRow<SourceBytes, DestBytes>(
        source, sourceRect, dest, destRect, type, [=](uint8_t* d, const uint8_t* s, uint32_t n) {
            for (uint32_t x = 0; x < n; ++x, s += SourceBytes, d += DestBytes)
            {
                const uint32_t b = op(s[0], tb), g = op(s[1], tg), r = op(s[2], tr);
                if constexpr (DestBytes == 2)
                    StorePixel16(d, pack(r, g, b));
                else
                {
                    d[0] = uint8_t(b);
                    d[1] = uint8_t(g);
                    d[2] = uint8_t(r);
                    if constexpr (DestBytes == 4)
                    {
                        if constexpr (Fourth == FourthByte::Zero)
                            d[3] = 0;
                        else
                            d[3] = uint8_t(op(s[3], ta));
                    }
                }
            }
        });
}

struct AddSaturated
{
    uint32_t operator()(uint32_t byte, uint32_t tint) const { return std::min(byte + tint, 255u); }
};
struct MultiplyDown
{
    uint32_t operator()(uint32_t byte, uint32_t tint) const { return (byte * tint) >> 8; }
};
// 16-bit pixels from 8-bit channels through the rounding component tables.
struct Pack565
{
    uint32_t operator()(uint32_t r, uint32_t g, uint32_t b) const
    {
        return Red565Table[r] | Green565Table[g] | Blue5Table[b];
    }
};
struct Pack555
{
    uint32_t operator()(uint32_t r, uint32_t g, uint32_t b) const
    {
        return Red555Table[r] | Green555Table[g] | Blue5Table[b];
    }
};
struct NoPack
{
    uint32_t operator()(uint32_t, uint32_t, uint32_t) const { return 0; }
};

// ---- Blitters made from the pieces above ---------------------------------------------

using RowFunction = void (*)(uint8_t* dst, const uint8_t* src, uint32_t count);

// Plain rows through a row routine.
template <uint32_t SourceBytes, RowFunction Row>
void RowBlitter(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest, const FrameRect* destRect,
                CBlitType* type)
{
    blit::ForEachRow<SourceBytes, 2>(source, sourceRect, dest, destRect, type, Row);
}

template <uint32_t SourceBytes, uint32_t DestBytes, FourthByte Fourth, class Op, class Pack = NoPack>
void TintBlitter(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest, const FrameRect* destRect,
                 CBlitType* type)
{
    TintRows<SourceBytes, DestBytes, Fourth>(source, sourceRect, dest, destRect, type, Op{}, Pack{});
}

template <class Px, class Blend, const SpanCopyTable* OpaqueCopy = &Alpha16Tables<Px, Blend>::copy>
void RleAlpha16Blitter(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                       const FrameRect* destRect, CBlitType*)
{
    Alpha16Tables<Px, Blend>::Draw(source, sourceRect, dest, destRect, *OpaqueCopy);
}

template <const uint32_t* Table>
void RlePalette8Blitter(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                        const FrameRect* destRect, CBlitType* type)
{
    Palette8Tables<Table>::Draw(source, sourceRect, dest, destRect, type);
}
} // namespace screen_spans
