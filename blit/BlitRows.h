#pragma once
// The common frame of the plain-source blitters, shared by every blit type.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "blit/BlitState.h"
#include "images/CBlitType.h"
#include "images/CFrameInterface.h"
#include "images/Palette.h"
#include "images/PixelFormat.h"

namespace blit
{
// Points CurrentOpacityRow at the type's level row unless the opacity is
// exactly 1.0 (a NaN counts as not 1.0); true when it is exactly 1.0.
inline bool PrepareOpacity(CBlitType* type)
{
    if (type->GetOpacity() == 1.0f)
        return true;
    CurrentOpacityRow = ScaledProductTable[type->GetLevel()];
    return false;
}

// Sets the opacity row when the opacity is not exactly 1.0, then hands each
// row pair to rowFn(dst, src, width). The source rectangle's right and
// bottom edges are not read; the row tables are read for the first row only.
template <uint32_t SourceBytes, uint32_t DestBytes, class RowFn>
void ForEachRow(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest, const FrameRect* destRect,
                CBlitType* type, RowFn rowFn)
{
    PrepareOpacity(type);
    const int32_t width = destRect->right - destRect->left;
    const int32_t height = destRect->bottom - destRect->top;
    if (width <= 0 || height <= 0)
        return;
    const uint8_t* src =
        source->GetBits() + (size_t(source->GetPlane0RowOffsets()[sourceRect->top]) + sourceRect->left) * SourceBytes;
    uint8_t* dst = dest->GetBits() + (size_t(dest->GetPlane0RowOffsets()[destRect->top]) + destRect->left) * DestBytes;
    const size_t sourceStep = size_t(source->GetPitch()) * SourceBytes;
    const size_t destStep = size_t(dest->GetPitch()) * DestBytes;
    for (int32_t y = 0; y < height; ++y, src += sourceStep, dst += destStep)
        rowFn(dst, src, uint32_t(width));
}

// Copies the rectangle's pixels unchanged. When the rows of both frames
// follow each other without a gap across the rectangle (full-width rows of
// frames whose pitch is their width), the rectangle is one block and goes in
// one memcpy; otherwise row by row.
template <uint32_t Bytes>
void CopyRect(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest, const FrameRect* destRect,
              CBlitType* type)
{
    const int32_t width = destRect->right - destRect->left;
    const int32_t height = destRect->bottom - destRect->top;
    if (width <= 0 || height <= 0)
        return;
    const uint32_t* sourceRows = source->GetPlane0RowOffsets();
    const uint32_t* destRows = dest->GetPlane0RowOffsets();
    const auto isBlock = [height, width](const uint32_t* rows, int32_t top, uint32_t pitch) {
        return pitch == uint32_t(width) && uint64_t(rows[top + height - 1]) - rows[top] == uint64_t(height - 1) * pitch;
    };
    if (isBlock(sourceRows, sourceRect->top, source->GetPitch()) && isBlock(destRows, destRect->top, dest->GetPitch()))
    {
        PrepareOpacity(type);
        std::memcpy(dest->GetBits() + (size_t(destRows[destRect->top]) + destRect->left) * Bytes,
                    source->GetBits() + (size_t(sourceRows[sourceRect->top]) + sourceRect->left) * Bytes,
                    size_t(width) * size_t(height) * Bytes);
        return;
    }
    ForEachRow<Bytes, Bytes>(source, sourceRect, dest, destRect, type,
                             [](uint8_t* d, const uint8_t* s, uint32_t n) { std::memcpy(d, s, size_t(n) * Bytes); });
}

// The palette 8-bit sources expand through: the blit type's, else the
// game's; null while neither has colours (such a blit draws nothing).
inline const uint8_t* SourcePaletteTable(CBlitType* type)
{
    if (CPalette* palette = type->GetPalette(); palette && palette->HasTable() && palette->GetKind() == CPalette::kRgb)
        return palette->GetTable();
    const CPalette& game = GetGamePalette();
    return game.HasTable() && game.GetKind() == CPalette::kRgb ? game.GetTable() : nullptr;
}

// 8-bit source rows expanded through SourcePaletteTable into 24-bit or
// 32-bit rows (alpha byte 255); Keyed leaves index 0 undrawn. Nothing is
// drawn while there is no palette.
template <uint32_t DestBytes, bool Keyed>
void PaletteRows(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest, const FrameRect* destRect,
                 CBlitType* type)
{
    const uint8_t* palette = SourcePaletteTable(type);
    if (!palette)
        return;
    ForEachRow<1, DestBytes>(source, sourceRect, dest, destRect, type,
                             [palette](uint8_t* d, const uint8_t* s, uint32_t n) {
                                 for (uint32_t x = 0; x < n; ++x, d += DestBytes)
                                 {
                                     if (Keyed && !s[x])
                                         continue;
                                     std::memcpy(d, palette + s[x] * 3, 3);
                                     if constexpr (DestBytes == 4)
                                         d[3] = 255;
                                 }
                             });
}

// A 32-bit source row blended into a 24-bit row below full opacity: alpha 5
// or less is skipped, the weight CurrentOpacityRow[alpha] above 250 copies,
// any other weight goes through LerpPixel24.
void Alpha32To24RowAtOpacity(uint8_t* dst, const uint8_t* src, uint32_t count);
} // namespace blit
