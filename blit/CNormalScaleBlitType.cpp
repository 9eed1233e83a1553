#include "blit/CNormalScaleBlitType.h"

#include <cstddef>
#include <cstring>
#include <vector>

#include "images/CFrameInterface.h"
#include "images/PixelFormat.h"
#include "images/PixelOps.h"

namespace
{
struct CopyIndex
{
    static void Put(uint8_t* d, const uint8_t* s) { d[0] = s[0]; }
};
struct IndexTo565
{
    static void Put(uint8_t* d, const uint8_t* s) { StorePixel16(d, PaletteTo565Table[s[0]]); }
};
struct Copy16
{
    static void Put(uint8_t* d, const uint8_t* s) { std::memcpy(d, s, 2); }
};
// 24-bit pixels into the first three bytes; a 32-bit destination keeps its
// fourth byte.
struct Copy24
{
    static void Put(uint8_t* d, const uint8_t* s) { std::memcpy(d, s, 3); }
};

template <uint32_t SourceBytes, uint32_t DestBytes, class Transfer>
void BlitScale(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest, const FrameRect* destRect,
               CBlitType*)
{
    const int32_t dstW = destRect->right - destRect->left;
    const int32_t dstH = destRect->bottom - destRect->top;
    // A destination clipped by as much as the source is wide or high leaves
    // an empty or inverted source rectangle, whose samples would fall
    // outside it.
    if (dstW <= 0 || dstH <= 0 || sourceRect->right <= sourceRect->left || sourceRect->bottom <= sourceRect->top)
        return;
    const uint32_t stepX = ScaleStep(uint32_t(sourceRect->right - sourceRect->left), uint32_t(dstW));
    const uint32_t stepY = ScaleStep(uint32_t(sourceRect->bottom - sourceRect->top), uint32_t(dstH));
    const uint8_t* srcBits = source->GetBits();
    const uint32_t* srcRows = source->GetPlane0RowOffsets();
    uint8_t* dst = dest->GetBits() + (size_t(dest->GetPlane0RowOffsets()[destRect->top]) + destRect->left) * DestBytes;
    const size_t destStep = size_t(dest->GetPitch()) * DestBytes;
    // Both accumulators start at the rectangle's edge taken as a 16.16
    // number, a small fraction of a pixel. Every row samples the same
    // columns: their byte offsets are worked out once.
    std::vector<uint32_t> columns(static_cast<size_t>(dstW));
    uint32_t u = uint32_t(sourceRect->left);
    for (int32_t x = 0; x < dstW; ++x, u += stepX)
        columns[size_t(x)] = (u >> 16) * SourceBytes;
    // The columns only ever step by whole pixels at a time, one way: when
    // the first and the last are the row's first and last, all are in turn
    // (an unscaled row).
    const bool inOrder = columns.front() == 0 && columns.back() == uint32_t(dstW - 1) * SourceBytes;
    uint32_t v = uint32_t(sourceRect->top);
    for (int32_t y = 0; y < dstH; ++y, dst += destStep, v += stepY)
    {
        const uint8_t* srcRow =
            srcBits + (size_t(srcRows[sourceRect->top + int32_t(v >> 16)]) + size_t(sourceRect->left)) * SourceBytes;
        uint8_t* d = dst;
        if (inOrder)
            for (int32_t x = 0; x < dstW; ++x, d += DestBytes)
                Transfer::Put(d, srcRow + size_t(x) * SourceBytes);
        else
            for (int32_t x = 0; x < dstW; ++x, d += DestBytes)
                Transfer::Put(d, srcRow + columns[size_t(x)]);
    }
}
} // namespace

uint32_t ScaleStep(uint32_t srcSize, uint32_t dstSize)
{
    uint32_t step = srcSize * 65536u / dstSize;
    while (step >= 2 && ((step * dstSize) >> 16) > srcSize)
        step -= 2;
    return step;
}

CNormalScaleBlitType::CNormalScaleBlitType()
{
    AddBlitter(8, 0, 8, 0, &BlitScale<1, 1, CopyIndex>);
    AddBlitter(8, 0, 16, 0, &BlitScale<1, 2, IndexTo565>);
    AddBlitter(16, 0, 16, 0, &BlitScale<2, 2, Copy16>);
    AddBlitter(24, 0, 24, 0, &BlitScale<3, 3, Copy24>);
    AddBlitter(24, 0, 32, 0, &BlitScale<3, 4, Copy24>);
}
