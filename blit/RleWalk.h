#pragma once
// The walk of one run-length row, shared by the row renderers of every
// run-length storage. A row is a sequence of runs, each an opcode byte b and
// its stored pixels right behind it:
//   b >= 0x80         skip b & 0x7F pixels, nothing stored;
//   0x40 <= b < 0x80  literal: b & 0x3F stored pixels;
//   b < 0x40          fill: one stored pixel repeated b & 0x3F times.
// An alpha row, where there is one, holds one byte per stored pixel. Nothing
// marks the end of a row: the walk stops at the right edge of the destination
// rectangle. Planes are validated once when a frame is loaded, so the walk
// checks nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "blit/RunSpanTables.h"
#include "foundation/FrameRect.h"
#include "images/CFrameInterface.h"

namespace rle
{
// The stored pixel of a fill as a colour word, in its low 8, 16 or 24 bits.
template <uint32_t SourceBytes>
inline uint32_t LoadColour(const uint8_t* p)
{
    if constexpr (SourceBytes == 1)
        return p[0];
    else if constexpr (SourceBytes == 2)
        return uint32_t(p[0]) | uint32_t(p[1]) << 8;
    else
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
}

// A copy table and a fill table without alpha.
struct Plain
{
    const SpanCopyTable* copy;
    const SpanFillTable* fill;
    void Copy(uint8_t* dst, const uint8_t* src, const uint8_t*, uint32_t n) const { (*copy)[n](dst, src, n); }
    void Fill(uint8_t* dst, uint32_t colour, const uint8_t*, uint32_t n) const { (*fill)[n](dst, colour, n); }
};

// A copy table and a fill table that take the pixels' alpha bytes.
struct WithAlpha
{
    const SpanAlphaCopyTable* copy;
    const SpanAlphaFillTable* fill;
    void Copy(uint8_t* dst, const uint8_t* src, const uint8_t* alpha, uint32_t n) const
    {
        (*copy)[n](dst, src, alpha, n);
    }
    void Fill(uint8_t* dst, uint32_t colour, const uint8_t* alpha, uint32_t n) const
    {
        (*fill)[n](dst, colour, *alpha, n);
    }
};

// The kernels a pair of tables is made of, called directly: the same pixels
// without a call through a table per run.
template <class CopyKernel, class FillKernel>
struct PlainKernels
{
    __attribute__((always_inline)) void Copy(uint8_t* dst, const uint8_t* src, const uint8_t*, uint32_t n) const
    {
        CopyKernel::Run(dst, src, n);
    }
    __attribute__((always_inline)) void Fill(uint8_t* dst, uint32_t colour, const uint8_t*, uint32_t n) const
    {
        FillKernel::Run(dst, colour, n);
    }
};

template <class CopyKernel, class FillKernel>
struct AlphaKernels
{
    __attribute__((always_inline)) void Copy(uint8_t* dst, const uint8_t* src, const uint8_t* alpha, uint32_t n) const
    {
        CopyKernel::Run(dst, src, alpha, n);
    }
    __attribute__((always_inline)) void Fill(uint8_t* dst, uint32_t colour, const uint8_t* alpha, uint32_t n) const
    {
        FillKernel::Run(dst, colour, *alpha, n);
    }
};

// Whole-row form: the row lies wholly inside the destination rectangle, so no
// run is cut. x is the destination column of the row's first pixel.
template <uint32_t SourceBytes, uint32_t DestBytes, bool HasAlpha, class Tables>
inline void WalkRow(const uint8_t* row, const uint8_t* alpha, int32_t x, int32_t right, uint8_t* dst,
                    const Tables& tables)
{
    while (x < right)
    {
        const uint32_t b = *row++;
        if (b & 0x80)
        {
            x += int32_t(b & 0x7F);
            continue;
        }
        const uint32_t n = b & 0x3F;
        if (b & 0x40)
        {
            tables.Copy(dst + std::ptrdiff_t(x) * DestBytes, row, alpha, n);
            row += n * SourceBytes;
            if constexpr (HasAlpha)
                alpha += n;
        }
        else
        {
            tables.Fill(dst + std::ptrdiff_t(x) * DestBytes, LoadColour<SourceBytes>(row), alpha, n);
            row += SourceBytes;
            if constexpr (HasAlpha)
                ++alpha;
        }
        x += int32_t(n);
    }
}

// Clipped form: runs are cut at left and right; only the edges of runs are
// tested, and no table is called with a count of 0.
template <uint32_t SourceBytes, uint32_t DestBytes, bool HasAlpha, class Tables>
inline void WalkRowClipped(const uint8_t* row, const uint8_t* alpha, int32_t x, int32_t left, int32_t right,
                           uint8_t* dst, const Tables& tables)
{
    while (x < right)
    {
        const uint32_t b = *row++;
        if (b & 0x80)
        {
            x += int32_t(b & 0x7F);
            continue;
        }
        int32_t n = int32_t(b & 0x3F);
        if (b & 0x40)
        {
            if (x < left)
            {
                // Pass over the stored pixels left of the rectangle.
                const int32_t k = std::min(left - x, n);
                row += uint32_t(k) * SourceBytes;
                if constexpr (HasAlpha)
                    alpha += k;
                x += k;
                n -= k;
            }
            if (n > 0)
            {
                const int32_t m = std::min(x + n, right) - x;
                tables.Copy(dst + std::ptrdiff_t(x) * DestBytes, row, alpha, uint32_t(m));
                row += uint32_t(m) * SourceBytes;
                if constexpr (HasAlpha)
                    alpha += m;
                x += m;
            }
        }
        else
        {
            if (x < left)
            {
                const int32_t k = std::min(left - x, n);
                x += k;
                n -= k;
            }
            if (n > 0)
            {
                const int32_t m = std::min(x + n, right) - x;
                tables.Fill(dst + std::ptrdiff_t(x) * DestBytes, LoadColour<SourceBytes>(row), alpha, uint32_t(m));
                x += m;
            }
            row += SourceBytes;
            if constexpr (HasAlpha)
                ++alpha;
        }
    }
}
} // namespace rle

namespace rle
{
// One row of a single-row renderer: the row's first pixel lands at
// destination column destRect.left - sourceRect.left of destRow.
template <uint32_t SourceBytes, uint32_t DestBytes, bool HasAlpha, bool Clipped, class Tables>
inline void DrawRow(const Tables& tables, const uint8_t* row, const uint8_t* alpha, const FrameRect* sourceRect,
                    uint8_t* destRow, const FrameRect* destRect)
{
    const int32_t x = destRect->left - sourceRect->left;
    if constexpr (Clipped)
        WalkRowClipped<SourceBytes, DestBytes, HasAlpha>(row, alpha, x, destRect->left, destRect->right, destRow,
                                                         tables);
    else
        WalkRow<SourceBytes, DestBytes, HasAlpha>(row, alpha, x, destRect->right, destRow, tables);
}
} // namespace rle

namespace rle
{
// A row function known at compile time, so the row loops below call it
// directly (and may inline it) rather than through a pointer.
template <auto Function>
struct Call
{
    template <class... Args>
    void operator()(Args... args) const
    {
        Function(args...);
    }
};

// fn(y, destination row) for source rows sourceRect.top .. bottom - 1, each
// with the next destination row from destRect.top on.
template <class Fn>
inline void ForEachDestRow(const FrameRect* sourceRect, CFrameInterface* dest, const FrameRect* destRect, Fn fn)
{
    const uint32_t bytes = dest->GetBytesPerPixel();
    uint8_t* destRow = dest->GetBits() + size_t(dest->GetPlane0RowOffsets()[destRect->top]) * bytes;
    const size_t destStep = size_t(dest->GetPitch()) * bytes;
    for (int32_t y = sourceRect->top; y < sourceRect->bottom; ++y, destRow += destStep)
        fn(y, destRow);
}

// row(row bytes, alpha row or null, sourceRect, destination row, destRect)
// for each source row of the rectangle.
template <class Row>
inline void DrawRows(Row row, const uint8_t* bits, const uint32_t* rows, const uint8_t* alphaBits,
                     const uint32_t* alphaRows, const FrameRect* sourceRect, CFrameInterface* dest,
                     const FrameRect* destRect)
{
    ForEachDestRow(sourceRect, dest, destRect, [&](int32_t y, uint8_t* destRow) {
        row(bits + rows[y], alphaBits ? alphaBits + alphaRows[y] : nullptr, sourceRect, destRow, destRect);
    });
}

// Plane 0 through opaqueRow, then plane 4 with plane 3 through alphaRow; a
// plane without data (plane 4 without plane 3 included) is passed over. The
// planes go row by row: the two rows of one y touch only that destination
// row, so the pixels are the same as plane after plane, for half the loop.
template <class OpaqueRow, class AlphaRow>
inline void DrawAlphaPasses(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                            const FrameRect* destRect, OpaqueRow opaqueRow, AlphaRow alphaRow)
{
    const uint8_t* opaqueBits = source->GetBits();
    const uint8_t* alphaBytes = source->GetPlane3Bits();
    // Translucent pixels without their alpha bytes cannot be drawn.
    const uint8_t* alphaBits = alphaBytes ? source->GetPlane4Bits() : nullptr;
    if (!opaqueBits && !alphaBits)
        return;
    const uint32_t* opaqueRows = opaqueBits ? source->GetPlane0RowOffsets() : nullptr;
    const uint32_t* alphaRows = alphaBits ? source->GetPlane4RowOffsets() : nullptr;
    const uint32_t* alphaByteRows = alphaBits ? source->GetPlane3RowOffsets() : nullptr;
    // One loop per combination of planes, so no row tests what the frame has.
    auto draw = [&](auto opaque, auto translucent) {
        ForEachDestRow(sourceRect, dest, destRect, [&](int32_t y, uint8_t* destRow) {
            if constexpr (decltype(opaque)::value)
                opaqueRow(opaqueBits + opaqueRows[y], nullptr, sourceRect, destRow, destRect);
            if constexpr (decltype(translucent)::value)
                alphaRow(alphaBits + alphaRows[y], alphaBytes + alphaByteRows[y], sourceRect, destRow, destRect);
        });
    };
    if (!alphaBits)
        draw(std::true_type{}, std::false_type{});
    else if (!opaqueBits)
        draw(std::false_type{}, std::true_type{});
    else
        draw(std::true_type{}, std::true_type{});
}

// The planes of a frame by number: 0 the pixels, 1-4 the extra planes.
inline const uint8_t* PlaneBits(CFrameInterface* frame, uint32_t plane)
{
    switch (plane)
    {
    case 0: return frame->GetBits();
    case 1: return frame->GetPlane1Bits();
    case 2: return frame->GetPlane2Bits();
    case 3: return frame->GetPlane3Bits();
    default: return frame->GetPlane4Bits();
    }
}

inline const uint32_t* PlaneRows(CFrameInterface* frame, uint32_t plane)
{
    switch (plane)
    {
    case 0: return frame->GetPlane0RowOffsets();
    case 1: return frame->GetPlane1RowOffsets();
    case 2: return frame->GetPlane2RowOffsets();
    case 3: return frame->GetPlane3RowOffsets();
    default: return frame->GetPlane4RowOffsets();
    }
}

// The plane an 8-bit frame draws at level step + i: plane 0, then the more
// translucent planes 4, 3, 2 and 1.
inline constexpr uint32_t kPlaneAtStepPlus[5] = {0, 4, 3, 2, 1};

// Each level's plane over all its rows before the next, the most
// translucent last; levels past 4 are not drawn.
template <class RowOfLevel>
inline void DrawLevels8(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                        const FrameRect* destRect, uint32_t step, const RowOfLevel (&rowOfLevel)[5])
{
    if (step > 4)
        return;
    for (uint32_t level = step; level <= 4; ++level)
    {
        const uint32_t plane = kPlaneAtStepPlus[level - step];
        if (const uint8_t* bits = PlaneBits(source, plane))
            DrawRows(rowOfLevel[level], bits, PlaneRows(source, plane), nullptr, nullptr, sourceRect, dest, destRect);
    }
}

// A row renderer over span tables chosen at run time, for types whose tables
// are data rather than names: whole rows when the blit covers the source's
// full width, runs cut at the rectangle otherwise.
template <uint32_t SourceBytes, uint32_t DestBytes, bool HasAlpha, class Tables>
struct TableRow
{
    Tables tables;
    bool wholeRows;
    void operator()(const uint8_t* row, const uint8_t* alpha, const FrameRect* sourceRect, uint8_t* destRow,
                    const FrameRect* destRect) const
    {
        if (wholeRows)
            DrawRow<SourceBytes, DestBytes, HasAlpha, false>(tables, row, alpha, sourceRect, destRow, destRect);
        else
            DrawRow<SourceBytes, DestBytes, HasAlpha, true>(tables, row, alpha, sourceRect, destRow, destRect);
    }
};

inline bool CoversWholeRows(CFrameInterface* source, const FrameRect* sourceRect)
{
    return sourceRect->left == 0 && sourceRect->right == int32_t(source->GetWidth());
}

// A 16-bit frame with alpha planes: the opaque pass through `opaque`, then
// the translucent one through `translucent`.
inline void DrawAlpha16Frame(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                             const FrameRect* destRect, const Plain& opaque, const WithAlpha& translucent)
{
    const bool whole = CoversWholeRows(source, sourceRect);
    DrawAlphaPasses(source, sourceRect, dest, destRect, TableRow<2, 2, false, Plain>{opaque, whole},
                    TableRow<2, 2, true, WithAlpha>{translucent, whole});
}

// An 8-bit frame with translucency planes, each level through its tables.
template <uint32_t DestBytes>
inline void DrawPlanes8Frame(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                             const FrameRect* destRect, uint32_t step, const Plain (&levels)[5])
{
    const bool whole = CoversWholeRows(source, sourceRect);
    using Row = TableRow<1, DestBytes, false, Plain>;
    const Row rows[5] = {
        {levels[0], whole}, {levels[1], whole}, {levels[2], whole}, {levels[3], whole}, {levels[4], whole}};
    DrawLevels8(source, sourceRect, dest, destRect, step, rows);
}
} // namespace rle
