#include "blit/CWrappedBlitType.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "images/CFrame.h"

namespace
{
// Masks of the source's stored log2 sizes, so every read stays inside it;
// false for a source without pixels to repeat.
bool WrapMasks(CFrameInterface* source, uint32_t& maskW, uint32_t& maskH)
{
    if (!source->GetWidth() || !source->GetHeight() || !source->GetBits() || !source->GetPlane0RowOffsets())
        return false;
    maskW = (1u << source->GetLog2Width()) - 1;
    maskH = (1u << source->GetLog2Height()) - 1;
    return true;
}

// n pixels of Bytes each, pixel k from column (start + k) & mask: the row is
// copied in stretches that end where the texture wraps.
template <uint32_t Bytes>
void CopyWrapped(uint8_t* dst, uint32_t n, const uint8_t* row, uint32_t start, uint32_t mask)
{
    while (n)
    {
        const uint32_t column = start & mask;
        const uint32_t stretch = std::min(n, mask + 1 - column);
        std::memcpy(dst, row + size_t(column) * Bytes, size_t(stretch) * Bytes);
        dst += size_t(stretch) * Bytes;
        start += stretch;
        n -= stretch;
    }
}

// 24- or 32-bit texels into 32-bit pixels, fourth byte 255: a texture is an
// opaque fill whatever its own fourth byte holds.
template <uint32_t SourceBytes>
void CopyWrappedTo32(uint8_t* dst, uint32_t n, const uint8_t* row, uint32_t start, uint32_t mask)
{
    for (uint32_t k = 0; k < n; ++k, dst += 4)
    {
        std::memcpy(dst, row + size_t((start + k) & mask) * SourceBytes, 3);
        dst[3] = 255;
    }
}

using WrappedRow = void (*)(uint8_t* dst, uint32_t n, const uint8_t* row, uint32_t start, uint32_t mask);

template <uint32_t SourceBytes, uint32_t DestBytes, WrappedRow Row>
void BlitWrapped(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest, const FrameRect* destRect,
                 CBlitType*)
{
    uint32_t maskW, maskH;
    const int32_t width = destRect->right - destRect->left;
    const int32_t height = destRect->bottom - destRect->top;
    if (width <= 0 || height <= 0 || !WrapMasks(source, maskW, maskH))
        return;
    const uint8_t* srcBits = source->GetBits();
    const uint32_t* srcRows = source->GetPlane0RowOffsets();
    uint8_t* dst = dest->GetBits() + (size_t(dest->GetPlane0RowOffsets()[destRect->top]) + destRect->left) * DestBytes;
    const size_t destStep = size_t(dest->GetPitch()) * DestBytes;
    for (int32_t j = 0; j < height; ++j, dst += destStep)
    {
        const uint32_t row = (uint32_t(sourceRect->top) + uint32_t(j)) & maskH;
        Row(dst, uint32_t(width), srcBits + size_t(srcRows[row]) * SourceBytes, uint32_t(sourceRect->left), maskW);
    }
}

// Rewrites the stored pixels of one run-length row with the texture row:
// a fill takes the texel of its first column, a literal one texel per
// pixel. Opcodes and alpha bytes stay; returns nothing past the row's width.
void RetextureRow(uint8_t* row, uint32_t width, const uint8_t* texture, uint32_t left, uint32_t mask)
{
    uint32_t column = 0;
    while (column < width)
    {
        const uint32_t b = *row++;
        if (b & 0x80)
        {
            column += b & 0x7F;
            continue;
        }
        const uint32_t n = b & 0x3F;
        if (b & 0x40)
        {
            if (n)
                CopyRow16Wrapped(row, n, texture, left + column, mask);
            row += 2 * size_t(n);
        }
        else
        {
            CopyRow16Wrapped(row, 1, texture, left + column, mask);
            row += 2;
        }
        column += n;
    }
}

// The destination frame's own pixels take the texture; its rectangle plays
// no part.
void BlitWrapped16ToRleAlpha16(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                               const FrameRect*, CBlitType*)
{
    uint32_t maskW, maskH;
    if (!WrapMasks(source, maskW, maskH))
        return;
    const uint8_t* srcBits = source->GetBits();
    const uint32_t* srcRows = source->GetPlane0RowOffsets();
    const uint32_t width = dest->GetWidth();
    for (uint32_t plane : {0u, 4u})
    {
        uint8_t* bits = plane == 0 ? dest->GetBits() : dest->GetPlane4Bits();
        const uint32_t* rows = plane == 0 ? dest->GetPlane0RowOffsets() : dest->GetPlane4RowOffsets();
        if (!bits || !rows)
            continue;
        for (uint32_t r = 0; r < dest->GetHeight(); ++r)
        {
            const uint32_t textureRow = (uint32_t(sourceRect->top) + r) & maskH;
            RetextureRow(bits + rows[r], width, srcBits + size_t(srcRows[textureRow]) * 2, uint32_t(sourceRect->left),
                         maskW);
        }
    }
}
} // namespace

void CopyRow16Wrapped(uint8_t* dest, uint32_t n, const uint8_t* sourceRow, uint32_t start, uint32_t mask)
{
    CopyWrapped<2>(dest, n, sourceRow, start, mask);
}

CWrappedBlitType::CWrappedBlitType()
{
    AddBlitter(8, 0, 8, 0, &BlitWrapped<1, 1, &CopyWrapped<1>>);
    AddBlitter(16, 0, 16, 0, &BlitWrapped<2, 2, &CopyWrapped<2>>);
    AddBlitter(24, 0, 24, 0, &BlitWrapped<3, 3, &CopyWrapped<3>>);
    AddBlitter(24, 0, 32, 0, &BlitWrapped<3, 4, &CopyWrappedTo32<3>>);
    // At 32 bits the interface textures load as 32-bit frames: without this
    // pair every window drawn with them would be left unpainted.
    AddBlitter(32, 0, 32, 0, &BlitWrapped<4, 4, &CopyWrappedTo32<4>>);
    AddBlitter(16, 0, 16, CFrame::kStorageRleAlpha, &BlitWrapped16ToRleAlpha16);
}
