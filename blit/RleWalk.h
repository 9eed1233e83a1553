#pragma once
// The walk of run-length rows: each opcode byte b skips (b & 0x7F) pixels
// when b >= 0x80, else introduces (b & 0x3F) stored pixels (bit 0x40) or one
// stored pixel repeated (b & 0x3F) times. Every run goes to the entry of its
// length in a run-span table. Rows with an alpha row (the translucent plane of
// a 16-bit frame) consume one alpha byte per stored pixel.
//
// The whole-row walk never cuts a run; the clipped walk draws only the
// columns [left, right), passes over the data of what lies left of them and
// never calls a span with a count of 0.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "blit/RunSpanTables.h"
#include "images/CFrameInterface.h"

namespace rle
{
// Span entry n for a run of n pixels; a count past the table goes to its
// last entry, the long-run function, which honours the count.
template <class Table>
inline auto Entry(const Table& table, uint32_t n)
{
    return table[n < kSpanTableSize ? n : kSpanTableSize - 1];
}

template <class Copy, class Fill>
struct RowSpans
{
    const Copy* copy;
    const Fill* fill;
};
using PlainSpans = RowSpans<SpanCopyTable, SpanFillTable>;
using AlphaSpans = RowSpans<SpanAlphaCopyTable, SpanAlphaFillTable>;

template <uint32_t SourceBytes>
inline uint32_t LoadStored(const uint8_t* p)
{
    if constexpr (SourceBytes == 1)
        return p[0];
    else
        return uint32_t(p[0]) | (uint32_t(p[1]) << 8);
}

// One row. x is the destination column of the row's first pixel; dstRow
// addresses column 0 of the destination row.
template <uint32_t SourceBytes, uint32_t DestBytes, bool Clipped, class Spans>
void WalkRow(const uint8_t* row, const uint8_t* alpha, uint8_t* dstRow, int32_t x, int32_t left, int32_t right,
             const Spans& spans)
{
    constexpr bool kAlpha = std::is_same_v<Spans, AlphaSpans>;
    while (x < right)
    {
        const uint32_t b = *row++;
        int32_t n = int32_t(b & 0x3F);
        if (b >= 0x80)
        {
            x += int32_t(b & 0x7F);
            continue;
        }
        const bool literal = (b & 0x40) != 0;
        if constexpr (Clipped)
        {
            if (x + n <= left)
            {
                // Wholly left of the visible columns.
                x += n;
                row += literal ? size_t(n) * SourceBytes : SourceBytes;
                if constexpr (kAlpha)
                    alpha += literal ? n : 1;
                continue;
            }
            if (x < left)
            {
                const int32_t k = left - x;
                if (literal)
                {
                    row += size_t(k) * SourceBytes;
                    if constexpr (kAlpha)
                        alpha += k;
                }
                n -= k;
                x = left;
            }
            if (x + n > right)
                n = right - x;
        }
        uint8_t* dst = dstRow + ptrdiff_t(x) * DestBytes;
        if (Clipped && n == 0)
        {
            // A zero-length run: only its data is passed over.
            row += literal ? 0 : SourceBytes;
            if constexpr (kAlpha)
                alpha += literal ? 0 : 1;
        }
        else if (literal)
        {
            if constexpr (kAlpha)
            {
                Entry(*spans.copy, uint32_t(n))(dst, row, alpha, uint32_t(n));
                alpha += n;
            }
            else
                Entry(*spans.copy, uint32_t(n))(dst, row, uint32_t(n));
            row += size_t(n) * SourceBytes;
        }
        else
        {
            const uint32_t value = LoadStored<SourceBytes>(row);
            if constexpr (kAlpha)
                Entry(*spans.fill, uint32_t(n))(dst, value, *alpha++, uint32_t(n));
            else
                Entry(*spans.fill, uint32_t(n))(dst, value, uint32_t(n));
            row += SourceBytes;
        }
        x += n;
    }
}

// Whether a blit covers whole source rows, so its runs are never cut.
inline bool CoversWholeRows(CFrameInterface* source, const FrameRect* sourceRect)
{
    return sourceRect->left == 0 && sourceRect->right == int32_t(source->GetWidth());
}

// Walks rows sourceRect.top .. bottom - 1 of one plane (and its alpha plane)
// into the destination rows from destRect.top.
template <uint32_t SourceBytes, uint32_t DestBytes, class Spans>
void WalkPlane(const uint8_t* plane, const uint32_t* rows, const uint8_t* alphaPlane, const uint32_t* alphaRows,
               const FrameRect* sourceRect, CFrameInterface* dest, const FrameRect* destRect, bool wholeRows,
               const Spans& spans)
{
    if (!plane)
        return;
    uint8_t* dstRow = dest->GetBits() + size_t(dest->GetPlane0RowOffsets()[destRect->top]) * DestBytes;
    const size_t step = size_t(dest->GetPitch()) * DestBytes;
    const int32_t x = destRect->left - sourceRect->left;
    for (int32_t y = sourceRect->top; y < sourceRect->bottom; ++y, dstRow += step)
    {
        const uint8_t* row = plane + rows[y];
        const uint8_t* alpha = alphaPlane ? alphaPlane + alphaRows[y] : nullptr;
        if (wholeRows)
            WalkRow<SourceBytes, DestBytes, false>(row, alpha, dstRow, x, destRect->left, destRect->right, spans);
        else
            WalkRow<SourceBytes, DestBytes, true>(row, alpha, dstRow, x, destRect->left, destRect->right, spans);
    }
}

// A 16-bit frame with an alpha plane: every row of the opaque plane 0, then
// every row of the translucent plane 4 with plane 3's alpha bytes. A plane
// without data is skipped.
inline void DrawAlpha16Frame(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                             const FrameRect* destRect, const PlainSpans& opaque, const AlphaSpans& translucent)
{
    const bool whole = CoversWholeRows(source, sourceRect);
    WalkPlane<2, 2>(source->GetBits(), source->GetPlane0RowOffsets(), nullptr, nullptr, sourceRect, dest, destRect,
                    whole, opaque);
    if (source->GetPlane3Bits())
        WalkPlane<2, 2>(source->GetPlane4Bits(), source->GetPlane4RowOffsets(), source->GetPlane3Bits(),
                        source->GetPlane3RowOffsets(), sourceRect, dest, destRect, whole, translucent);
}

// An 8-bit frame with translucency planes at translucency step `step`: plane
// 0 at level step, planes 4, 3, 2, 1 at step + 1 .. step + 4, levels above 4
// left out; the levels drawn 0 to 4, each over all its rows.
template <uint32_t DestBytes>
void DrawPlanes8Frame(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                      const FrameRect* destRect, uint32_t step, const PlainSpans levels[5])
{
    if (step > 4)
        return;
    const bool whole = CoversWholeRows(source, sourceRect);
    struct Plane
    {
        uint8_t* bits;
        uint32_t* rows;
    };
    const Plane planes[5] = {{source->GetBits(), source->GetPlane0RowOffsets()},
                             {source->GetPlane4Bits(), source->GetPlane4RowOffsets()},
                             {source->GetPlane3Bits(), source->GetPlane3RowOffsets()},
                             {source->GetPlane2Bits(), source->GetPlane2RowOffsets()},
                             {source->GetPlane1Bits(), source->GetPlane1RowOffsets()}};
    for (uint32_t level = step; level <= 4; ++level)
    {
        const Plane& p = planes[level - step];
        WalkPlane<1, DestBytes>(p.bits, p.rows, nullptr, nullptr, sourceRect, dest, destRect, whole, levels[level]);
    }
}
} // namespace rle
