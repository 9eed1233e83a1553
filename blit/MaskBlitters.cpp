/*
 * Draws sprites with transparent parts: colour-keyed 8- and 16-bit pixels, 32-bit pixels blended
 * by their alpha byte, and run-length 24-bit planes drawn through run tables. For plain frames a
 * blitter hands ForEachRow a row function, which decides per pixel whether to skip, blend or copy.
 * The thresholds differ between destination depths, so a change to one row function does not carry
 * over to the others. The run-length path picks tables and clipping once per blit and passes two
 * row renderers to DrawRleAlphaPasses. The tinted blitters hand their colour over in the global
 * CurrentTintColor, which must be set before the first row runs.
 */
#include "blit/MaskBlitters.h"

#include <cstring>
#include <type_traits>

#include "blit/BlitRows.h"
#include "blit/RleRenderers.h"
#include "blit/RleWalk.h"
#include "blit/RowCopy.h"
#include "blit/RunSpanTables.h"
#include "images/PixelOps.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using blit::ForEachRow;

namespace
{
uint32_t LoadWord(const uint8_t* p)
{
    // Going through memcpy keeps the read valid at any address; a row pointer need not be a
    // multiple of 4.
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

void StoreWord(uint8_t* p, uint32_t v)
{
    std::memcpy(p, &v, 4);
}

// Blue, green and red of d moved toward s by e/256, each rounded toward
// minus infinity; red and blue share one multiplication. The alpha byte of
// the result is 0.
uint32_t BlendWord32(uint32_t d, uint32_t s, uint32_t e)
{
    // A negative blue difference borrows from the red half, but adding d back cancels the borrow,
    // so both channels come out exact for e up to 256. The wrapped high bits fall to the mask. For
    // one channel, d = 200, s = 100, e = 128 gives 200 - 50 = 150; d = 10, s = 0, e = 8 gives 10 -
    // 1 = 9, because -80 / 256 rounds down to -1.
    const uint32_t rb = (((((s & 0x00FF00FFu) - (d & 0x00FF00FFu)) * e) >> 8) + (d & 0x00FF00FFu)) & 0x00FF00FFu;
    // Green needs its own multiplication: its product would run into red's bits if the three
    // shared one word. The mask also drops the fraction left below bit 8.
    const uint32_t g = (((((s & 0x0000FF00u) - (d & 0x0000FF00u)) * e) >> 8) + (d & 0x0000FF00u)) & 0x0000FF00u;
    return rb | g;
}

// The 32-bit blend with the effective alpha effective(a): below 8 skipped,
// 248 and above copied with the source's alpha byte.
template <class Effective>
void Blend32Row(uint8_t* dst, const uint8_t* src, uint32_t count, Effective effective)
{
    for (uint32_t x = 0; x < count; ++x, src += 4, dst += 4)
    {
        const uint32_t s = LoadWord(src);
        const uint32_t e = effective(s >> 24);
        if (e < 8)
            continue;
        // The thresholds apply to the effective alpha, but a copied word carries the source's own
        // alpha byte, not the effective one.
        StoreWord(dst, e >= 248 ? s : BlendWord32(LoadWord(dst), s, e));
    }
}

// The source's blue, green and red scaled by the tint's, and the effective
// alpha (alpha x tint alpha) >> 8.
struct Tinted
{
    // The top byte is 0; the tinted alpha travels separately in the other field.
    uint32_t word;
    uint32_t alpha;
};

// Dividing by 256 instead of 255 means that even a tint channel of 255 lowers a nonzero source
// channel by one: (255 x 255) >> 8 is 254, and 1 becomes 0. With a tint alpha of 255, a source
// alpha of 249 is the lowest that still reaches 248.
Tinted Tint(uint32_t s, uint32_t tint)
{
    const uint32_t t0 = ((s & 0xFF) * (tint & 0xFF)) >> 8;
    const uint32_t t1 = (((s >> 8) & 0xFF) * ((tint >> 8) & 0xFF)) >> 8;
    const uint32_t t2 = (((s >> 16) & 0xFF) * ((tint >> 16) & 0xFF)) >> 8;
    return {t0 | t1 << 8 | t2 << 16, ((s >> 24) * (tint >> 24)) >> 8};
}

// Hands each pixel whose tinted alpha is 8 or more to apply(dst, tinted);
// the tint is CurrentTintColor.
template <class Apply>
void TintedRow(uint8_t* dst, const uint8_t* src, uint32_t count, Apply apply)
{
    // Read once per row, so a direct caller of the tinted rows has to set CurrentTintColor first,
    // as the two tinted blitters do.
    const uint32_t tint = CurrentTintColor;
    for (uint32_t x = 0; x < count; ++x, src += 4, dst += 4)
        if (const Tinted t = Tint(LoadWord(src), tint); t.alpha >= 8)
            apply(dst, t);
}

// ---- Run-length 24-bit sources --------------------------------------------------

// A 24-bit run table drawn into 4-byte pixels: the run's destination pixels
// are packed into 3-byte form, drawn there, and written back into bytes 0 to
// 2 of each pixel; byte 3 keeps its value.
template <class Inner>
struct Into32
{
    // The wrapped run tables, which know only 3-byte destination pixels.
    Inner inner;

    static void Pack(uint8_t* packed, const uint8_t* dst, uint32_t n)
    {
        for (uint32_t i = 0; i < n; ++i)
            std::memcpy(packed + 3 * i, dst + 4 * i, 3);
    }
    static void Unpack(uint8_t* dst, const uint8_t* packed, uint32_t n)
    {
        for (uint32_t i = 0; i < n; ++i)
            std::memcpy(dst + 4 * i, packed + 3 * i, 3);
    }
    void Copy(uint8_t* dst, const uint8_t* src, const uint8_t* alpha, uint32_t n) const
    {
        // Room for kSpanTableSize pixels, so n must not exceed that. The current destination
        // pixels are packed first because a blending run reads them as well as writes them.
        uint8_t packed[kSpanTableSize * 3];
        Pack(packed, dst, n);
        inner.Copy(packed, src, alpha, n);
        Unpack(dst, packed, n);
    }
    void Fill(uint8_t* dst, uint32_t colour, const uint8_t* alpha, uint32_t n) const
    {
        uint8_t packed[kSpanTableSize * 3];
        Pack(packed, dst, n);
        inner.Fill(packed, colour, alpha, n);
        Unpack(dst, packed, n);
    }
};

// One row of a 24-bit run-length plane through a copy and a fill table,
// into 3-byte or 4-byte pixels.
template <auto& CopyTable, auto& FillTable, uint32_t DestBytes, bool Clipped>
void Rle24Row(const uint8_t* row, const uint8_t* alpha, const FrameRect* sourceRect, uint8_t* destRow,
              const FrameRect* destRect)
{
    // Whether the run tables take alpha is read off the type of the copy table, so the wrapper and
    // the flag given to DrawRow cannot disagree. The reference has to be stripped first, since the
    // template parameter is itself a reference and would never compare equal to the plain type.
    constexpr bool kAlpha = std::is_same_v<std::remove_cvref_t<decltype(CopyTable)>, SpanAlphaCopyTable>;
    using Tables = std::conditional_t<kAlpha, rle::WithAlpha, rle::Plain>;
    const Tables tables{&CopyTable, &FillTable};
    if constexpr (DestBytes == 3)
        rle::DrawRow<3, 3, kAlpha, Clipped>(tables, row, alpha, sourceRect, destRow, destRect);
    else
        rle::DrawRow<3, 4, kAlpha, Clipped>(Into32<Tables>{tables}, row, alpha, sourceRect, destRow, destRect);
}

// Plane 0 rows: tables 24-25 at opacity 1.0, 28-29 at any other.
template <uint32_t DestBytes, bool Clipped, bool Faded>
void DrawRle24OpaqueRow(const uint8_t* row, const uint8_t* alpha, const FrameRect* sourceRect, uint8_t* destRow,
                        const FrameRect* destRect)
{
    if constexpr (Faded)
        Rle24Row<SpanOpacityCopy24, SpanOpacityFill24, DestBytes, Clipped>(row, alpha, sourceRect, destRow, destRect);
    else
        Rle24Row<SpanCopy24, SpanFill24, DestBytes, Clipped>(row, alpha, sourceRect, destRow, destRect);
}

// Plane 4 rows with their alpha rows: tables 26-27 at opacity 1.0, 30-31 at
// any other.
template <uint32_t DestBytes, bool Clipped, bool Faded>
void DrawRle24AlphaRow(const uint8_t* row, const uint8_t* alpha, const FrameRect* sourceRect, uint8_t* destRow,
                       const FrameRect* destRect)
{
    if constexpr (Faded)
        Rle24Row<SpanAlphaOpacityCopy24, SpanAlphaOpacityFill24, DestBytes, Clipped>(row, alpha, sourceRect, destRow,
                                                                                     destRect);
    else
        Rle24Row<SpanAlphaCopy24, SpanAlphaFill24, DestBytes, Clipped>(row, alpha, sourceRect, destRow, destRect);
}

// The two passes in whole or clipped rows.
template <uint32_t DestBytes, bool Clipped, bool Faded>
void DrawRleAlpha24Rows(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                        const FrameRect* destRect)
{
    // The opaque and the alpha renderer are instantiated with the same three arguments, so both
    // passes agree on pixel size, clipping and opacity path.
    DrawRleAlphaPasses(source, sourceRect, dest, destRect, &DrawRle24OpaqueRow<DestBytes, Clipped, Faded>,
                       &DrawRle24AlphaRow<DestBytes, Clipped, Faded>);
}

template <uint32_t DestBytes>
void BlitRleAlpha24(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                    const FrameRect* destRect, CBlitType* type)
{
    // Opacity and clipping are settled here, once per blit, and become template arguments; the row
    // code then carries no test for either. A clipped renderer is needed as soon as the source
    // rectangle does not cover whole rows.
    const bool opaque = blit::PrepareOpacity(type);
    if (IsWholeRowBlit(source, sourceRect))
        (opaque ? DrawRleAlpha24Rows<DestBytes, false, false>
                : DrawRleAlpha24Rows<DestBytes, false, true>)(source, sourceRect, dest, destRect);
    else
        (opaque ? DrawRleAlpha24Rows<DestBytes, true, false>
                : DrawRleAlpha24Rows<DestBytes, true, true>)(source, sourceRect, dest, destRect);
}

void StorePixel24(uint8_t* d, const Pixel24& p)
{
    d[0] = p.blue;
    d[1] = p.green;
    d[2] = p.red;
}
} // namespace

// ---- Rows and pixels ------------------------------------------------------------

#if defined(__SSE2__)
// Blend32Row at the source's own alpha, four pixels at a time. Each channel of
// BlendWord32 is d + floor((s - d) x e / 256); with the difference times 128
// and the weight times 2 in signed 16-bit lanes, the high half of their
// product is that floor exactly. Below 8 the destination stays, from 248 the
// source word is copied.
inline __m128i BlendFour32(__m128i d, __m128i s)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha = _mm_srli_epi32(s, 24);
    const __m128i skip = _mm_cmplt_epi32(alpha, _mm_set1_epi32(8));
    const __m128i copy = _mm_cmpgt_epi32(alpha, _mm_set1_epi32(247));
    // Twice the alpha of each pixel in all four of its 16-bit channel lanes.
    const __m128i twice = _mm_slli_epi32(alpha, 1);
    // Twice an alpha is at most 510, so the copy shifted up by 16 does not overlap the lower one.
    // Unpacking pairs with itself below then gives each pixel four equal weights.
    const __m128i pairs = _mm_or_si128(twice, _mm_slli_epi32(twice, 16));
    auto half = [](__m128i dh, __m128i sh, __m128i e2) {
        // The difference lies between -255 and 255, so times 128 it stays within a signed 16-bit
        // lane (at most 32640 in size). For d = 200, s = 100 and alpha 128: -100 x 128 = -12800,
        // times 256 is -3276800, whose high half is -50, giving 150 as in BlendWord32.
        return _mm_add_epi16(dh, _mm_mulhi_epi16(_mm_slli_epi16(_mm_sub_epi16(sh, dh), 7), e2));
    };
    const __m128i low = half(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi32(pairs, pairs));
    const __m128i high = half(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi32(pairs, pairs));
    // The sums already lie in 0 to 255, so packing does not clamp them. The mask clears the alpha
    // byte, which was blended along with the colours, to match the 0 that BlendWord32 leaves.
    const __m128i blended = _mm_and_si128(_mm_packus_epi16(low, high), _mm_set1_epi32(0x00FFFFFF));
    // Skipped pixels keep the whole destination word, alpha byte included. The skip and copy masks
    // cannot both be set for one pixel, so the order of the two selections does not matter.
    const __m128i kept = _mm_or_si128(_mm_and_si128(skip, d), _mm_andnot_si128(skip, blended));
    return _mm_or_si128(_mm_and_si128(copy, s), _mm_andnot_si128(copy, kept));
}
#endif

// Inlined into the blitter's row loop as well.
inline __attribute__((always_inline)) void BlendRow32(uint8_t* dst, const uint8_t* src, uint32_t count)
{
    // Declared outside the vector loop because the scalar tail continues from where that loop
    // stops.
    uint32_t x = 0;
#if defined(__SSE2__)
    // Alpha below 8 has its top five bits clear, 248 and above has them set.
    const __m128i top = _mm_set1_epi32(int(0xF8000000u));
    for (; x + 4 <= count; x += 4)
    {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * x));
        const __m128i bits = _mm_and_si128(s, top);
        // Runs of clear or solid pixels, the bulk of a sprite, skip the blend.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(bits, _mm_setzero_si128())) == 0xFFFF)
            continue;
        __m128i* at = reinterpret_cast<__m128i*>(dst + 4 * x);
        // If all four pixels are solid, the source is stored without reading the destination. A
        // mixed group goes through BlendFour32, which sorts out the three cases per pixel.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(bits, top)) == 0xFFFF)
            _mm_storeu_si128(at, s);
        else
            _mm_storeu_si128(at, BlendFour32(_mm_loadu_si128(at), s));
    }
    if (x == count)
        return;
#endif
    // Handles the last one to three pixels, or the whole row without SSE2; a row of 7 is one
    // vector group and three pixels here. Both paths must give identical results, so a threshold
    // or rounding changed in one has to be changed in the other.
    Blend32Row(dst + 4 * x, src + 4 * x, count - x, [](uint32_t a) { return a; });
}

// Wraps the blend in the argument list shared with the tinted rows; the last three arguments go
// unread.
void AlphaRow32(uint8_t* dst, const uint8_t* src, uint32_t count, const uint8_t*, int32_t, int32_t)
{
    BlendRow32(dst, src, count);
}

void TintAlphaRow32(uint8_t* dst, const uint8_t* src, uint32_t count, const uint8_t*, int32_t, int32_t)
{
    TintedRow(dst, src, count, [](uint8_t* d, const Tinted& t) {
        const uint32_t word = LoadWord(d);
        // The OR belongs to the blend branch only. A blended pixel therefore keeps the
        // destination's alpha byte, while a copied one gets 0 there, the top byte of the tinted
        // word. AlphaRow32 differs in both cases.
        StoreWord(d, t.alpha >= 248 ? t.word : BlendWord32(word, t.word, t.alpha) | (word & 0xFF000000u));
    });
}

void TintAdditiveRow32(uint8_t* dst, const uint8_t* src, uint32_t count, const uint8_t*, int32_t, int32_t)
{
    // No copy case: a nearly opaque pixel is added like any other.
    TintedRow(dst, src, count, [](uint8_t* d, const Tinted& t) {
        // The contribution is scaled by the tinted alpha before it is added: channel 100 at alpha
        // 128 adds 50, so a destination of 250 looks up entry 300. Tinted channels and alpha reach
        // 254 at most, which adds 252, so the table must cover indices up to 507. Byte 3 of the
        // destination is not written.
        for (uint32_t c = 0; c < 3; ++c)
            d[c] = uint8_t(AddSaturationTable[d[c] + ((((t.word >> (8 * c)) & 0xFF) * t.alpha) >> 8)]);
    });
}

uint16_t BlendPixel32To16(uint32_t dest, uint32_t source, uint32_t k)
{
    // With k = 255 an alpha of 255 gives e = 254, and an alpha of 1 gives 0. A k of 256 would pass
    // the alpha through unchanged; anything larger could push e past 255 and overshoot the source
    // colour.
    const int32_t e = int32_t(((source >> 24) * k) >> 8);
    // Signed arithmetic is required because s - d may be negative. Division truncates toward zero,
    // unlike the shift in BlendWord32: d = 10, s = 0, e = 8 stays 10 here and becomes 9 there.
    auto channel = [e](int32_t d, int32_t s) { return uint32_t(d + (s - d) * e / 255); };
    // The red index is not masked, so dest must hold nothing above its low 16 bits.
    const uint32_t r = channel(Expand5To8[dest >> 11], int32_t((source >> 16) & 0xFF));
    const uint32_t g = channel(Expand6To8[(dest >> 5) & 0x3F], int32_t((source >> 8) & 0xFF));
    const uint32_t b = channel(Expand5To8[dest & 0x1F], int32_t(source & 0xFF));
    return RgbToPixel16(r, g, b);
}

// ---- Colour-keyed copies -------------------------------------------------------------

void BlitMask8To8(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                  const FrameRect* destRect, CBlitType* type)
{
    ForEachRow<1, 1>(source, sourceRect, dest, destRect, type, [](uint8_t* d, const uint8_t* s, uint32_t n) {
        for (uint32_t x = 0; x < n; ++x)
            if (s[x])
                d[x] = s[x];
    });
}

void BlitMask8To16(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                   const FrameRect* destRect, CBlitType* type)
{
    ForEachRow<1, 2>(source, sourceRect, dest, destRect, type, [](uint8_t* d, const uint8_t* s, uint32_t n) {
        // The key is the palette index, not the colour: a nonzero index whose palette entry is
        // black is still drawn.
        for (uint32_t x = 0; x < n; ++x)
            if (s[x])
                StorePixel16(d + 2 * x, PaletteTo565Table[s[x]]);
    });
}

void BlitMask8To24(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                   const FrameRect* destRect, CBlitType* type)
{
    // The true argument asks for the keyed form; the Normal blitters call the same helper with
    // false.
    blit::PaletteRows<3, true>(source, sourceRect, dest, destRect, type);
}

void BlitMask8To32(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                   const FrameRect* destRect, CBlitType* type)
{
    blit::PaletteRows<4, true>(source, sourceRect, dest, destRect, type);
}

void BlitMask16To16(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                    const FrameRect* destRect, CBlitType* type)
{
    ForEachRow<2, 2>(source, sourceRect, dest, destRect, type, [](uint8_t* d, const uint8_t* s, uint32_t n) {
        // The whole 16-bit value is the key, so pure black cannot be drawn, while the darkest
        // blue, value 1, can.
        for (uint32_t x = 0; x < n; ++x)
            if (const uint32_t v = LoadPixel16(s + 2 * x))
                StorePixel16(d + 2 * x, v);
    });
}

void BlitMask16To24(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                    const FrameRect* destRect, CBlitType* type)
{
    ForEachRow<2, 3>(source, sourceRect, dest, destRect, type, [](uint8_t* d, const uint8_t* s, uint32_t n) {
        // d advances in the loop header so that skipped pixels move it too. The converter is
        // called for one pixel at a time because the key has to be tested between pixels.
        for (uint32_t x = 0; x < n; ++x, d += 3)
            if (LoadPixel16(s + 2 * x))
                SpanCopy565To24(d, s + 2 * x, 1);
    });
}

// ---- 32-bit sources ----------------------------------------------------------------

void BlitMask32To16(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                    const FrameRect* destRect, CBlitType* type)
{
    ForEachRow<4, 2>(source, sourceRect, dest, destRect, type, [](uint8_t* d, const uint8_t* s, uint32_t n) {
        // The weight is the constant 255, so this row applies no opacity of the type. There is no
        // skip or copy case either: pixels with alpha 0 are also widened, repacked and written.
        for (uint32_t x = 0; x < n; ++x)
            StorePixel16(d + 2 * x, BlendPixel32To16(LoadPixel16(d + 2 * x), LoadWord(s + 4 * x), 255));
    });
}

void BlitMask32To24(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                    const FrameRect* destRect, CBlitType* type)
{
    // At any other opacity the row shared with BlitNormal32To24 takes over. Its limits differ from
    // those below: it skips source alphas up to 5 and copies once the scaled alpha is above 250.
    if (!(type->GetOpacity() == 1.0f))
    {
        ForEachRow<4, 3>(source, sourceRect, dest, destRect, type, blit::Alpha32To24RowAtOpacity);
        return;
    }
    ForEachRow<4, 3>(source, sourceRect, dest, destRect, type, [](uint8_t* d, const uint8_t* s, uint32_t n) {
        for (uint32_t x = 0; x < n; ++x, s += 4, d += 3)
        {
            const uint32_t a = s[3];
            if (a == 0)
                continue;
            // Alphas 1 to 252 are blended and 253 to 255 copied. Three bytes are copied because
            // the destination has no place for the alpha.
            if (a >= 253)
                std::memcpy(d, s, 3);
            else
                StorePixel24(d, LerpPixel24({d[0], d[1], d[2]}, {s[0], s[1], s[2]}, a));
        }
    });
}

void BlitMask32To32(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                    const FrameRect* destRect, CBlitType* type)
{
    // Full opacity uses the source alpha as it is, which allows the vector row; otherwise each
    // alpha first goes through a table, and the scalar row is used.
    if (type->GetOpacity() == 1.0f)
    {
        ForEachRow<4, 4>(source, sourceRect, dest, destRect, type,
                         [](uint8_t* d, const uint8_t* s, uint32_t n) { BlendRow32(d, s, n); });
        return;
    }
    ForEachRow<4, 4>(source, sourceRect, dest, destRect, type, [](uint8_t* d, const uint8_t* s, uint32_t n) {
        // Kept in a local because byte writes to the destination may alias the global pointer,
        // which would force a reload for each pixel. The entry for the source alpha becomes the
        // effective alpha: an entry of 7 skips the pixel, and one of 128 blends it halfway.
        const uint32_t* row = CurrentOpacityRow;
        Blend32Row(d, s, n, [row](uint32_t a) { return row[a]; });
    });
}

void BlitMaskRleAlpha24To24(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                            const FrameRect* destRect, CBlitType* type)
{
    BlitRleAlpha24<3>(source, sourceRect, dest, destRect, type);
}

void BlitMaskRleAlpha24To32(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                            const FrameRect* destRect, CBlitType* type)
{
    // Four-byte pixels go through the packing wrapper, so each run costs two extra copies compared
    // with the 24-bit form.
    BlitRleAlpha24<4>(source, sourceRect, dest, destRect, type);
}

// ---- Tinted ------------------------------------------------------------------------

void BlitTintAlpha32To32(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                         const FrameRect* destRect, CBlitType* type)
{
    // Must precede ForEachRow, since the row function takes the tint from the global and not from
    // type. The value is not restored afterwards.
    CurrentTintColor = type->GetTint();
    ForEachRow<4, 4>(source, sourceRect, dest, destRect, type,
                     [](uint8_t* d, const uint8_t* s, uint32_t n) { TintAlphaRow32(d, s, n, nullptr, 0, 0); });
}

void BlitTintAdditive32To32(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                            const FrameRect* destRect, CBlitType* type)
{
    // Set before the rows for the same reason as in the alpha form; the two blitters differ only
    // in the row function they run.
    CurrentTintColor = type->GetTint();
    ForEachRow<4, 4>(source, sourceRect, dest, destRect, type,
                     [](uint8_t* d, const uint8_t* s, uint32_t n) { TintAdditiveRow32(d, s, n, nullptr, 0, 0); });
}
