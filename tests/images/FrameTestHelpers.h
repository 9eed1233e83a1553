#pragma once
// Small frames with known pixels for the frame and blitter tests.
#include <cstdint>
#include <cstring>

#include "blit/BlitTypeRegistration.h"
#include "images/CFrame.h"
#include "images/PixelFormat.h"

inline void PrepareFrameTests()
{
    BuildPixelTables();
    RegisterBlitTypes();
}

inline uint8_t* PixelAt(CFrame& frame, uint32_t x, uint32_t y)
{
    return frame.GetBits() + (size_t(frame.GetPlane0RowOffsets()[y]) + x) * frame.GetBytesPerPixel();
}

inline uint16_t Pixel16(CFrame& frame, uint32_t x, uint32_t y)
{
    uint16_t v;
    std::memcpy(&v, PixelAt(frame, x, y), 2);
    return v;
}

inline void SetPixel16(CFrame& frame, uint32_t x, uint32_t y, uint16_t v)
{
    std::memcpy(PixelAt(frame, x, y), &v, 2);
}

// A rectangle argument written in place: RectArg{{0, 0, 4, 2}}.
struct RectArg
{
    FrameRect r;
    operator const FrameRect*() const { return &r; }
};
