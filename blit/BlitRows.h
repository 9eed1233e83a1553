#pragma once
// The row loop every plain-frame blitter shares: sets the opacity row when
// the opacity is not exactly 1.0, then hands each row pair to
// rowFn(dst, src, width). The source rectangle's right and bottom edges are
// not read.
#include <cstddef>
#include <cstdint>

#include "blit/BlitState.h"
#include "images/CBlitType.h"
#include "images/CFrameInterface.h"
#include "images/PixelFormat.h"

template <uint32_t SourceBytes, uint32_t DestBytes, class RowFn>
void ForEachRow(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                const FrameRect* destRect, CBlitType* type, RowFn rowFn)
{
    if (!(type->GetOpacity() == 1.0f))
        CurrentOpacityRow = ScaledProductTable[type->GetLevel()];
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
