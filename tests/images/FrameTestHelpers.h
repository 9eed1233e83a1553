#pragma once
// Small frames with known pixels for the frame and blitter tests.
#include <cstdint>
#include <cstring>
#include <tuple>

#include "blit/BlitTypeRegistration.h"
#include "foundation/Color.h"
#include "foundation/R250Random.h"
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

inline uint32_t Pixel32(CFrame& frame, uint32_t x, uint32_t y)
{
    uint32_t v;
    std::memcpy(&v, PixelAt(frame, x, y), 4);
    return v;
}

// A plain 32-bit frame whose pixel (x, y) has blue 16x + 8, green 16y + 8,
// red 128 and the given alpha.
inline void MakePattern32(CFrame& frame, uint32_t width, uint32_t height, uint8_t alpha = 255)
{
    frame.Create(width, height, 32);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
        {
            uint8_t* p = PixelAt(frame, x, y);
            p[0] = uint8_t(x * 16 + 8);
            p[1] = uint8_t(y * 16 + 8);
            p[2] = 128;
            p[3] = alpha;
        }
}

// left, top, right, bottom, for comparing rectangles in expectations.
// Every pixel an opaque colour of the random sequence the seed starts.
inline void FillRandomOpaque(CFrame& frame, uint32_t seed)
{
    R250Random random;
    random.SeedFromTick(seed);
    for (uint32_t y = 0; y < frame.GetHeight(); ++y)
        for (uint32_t x = 0; x < frame.GetWidth(); ++x)
            frame.SetPixel(
                int(x), int(y),
                CColor(uint8_t(random.NextInt(256)), uint8_t(random.NextInt(256)), uint8_t(random.NextInt(256)), 255));
}

inline std::tuple<int32_t, int32_t, int32_t, int32_t> Corners(const FrameRect& r)
{
    return {r.left, r.top, r.right, r.bottom};
}

// Sets the screen depth for one test and restores it.
class ScopedScreenDepth
{
public:
    explicit ScopedScreenDepth(uint32_t depth) : m_old(GetScreenBitDepth()) { SetScreenBitDepth(depth); }
    ~ScopedScreenDepth() { SetScreenBitDepth(m_old); }

private:
    uint32_t m_old;
};
