/*
 * Builds 32-bit test frames from literal pixel lists and reads or writes single pixels in blue,
 * green, red, alpha byte order.
 */
#pragma once
// 32-bit frames from pixel lists for the converter tests.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "tests/images/FrameTestHelpers.h"
#include "images/PixelFormat.h"

struct Bgra
{
    uint8_t b, g, r, a;
};

// Pixels fill the frame row by row; a short list leaves the rest as Create made it.
inline void MakeFrame32(CFrame& frame, uint32_t width, uint32_t height, const std::vector<Bgra>& pixels)
{
    frame.Create(width, height, 32);
    for (uint32_t i = 0; i < width * height && i < pixels.size(); ++i)
    {
        uint8_t* p = PixelAt(frame, i % width, i / width);
        p[0] = pixels[i].b;
        p[1] = pixels[i].g;
        p[2] = pixels[i].r;
        p[3] = pixels[i].a;
    }
}

// Writes three bytes only, so on a 32-bit frame alpha keeps its value.
inline void SetPixel24(CFrame& frame, uint32_t x, uint32_t y, uint8_t b, uint8_t g, uint8_t r)
{
    uint8_t* p = PixelAt(frame, x, y);
    p[0] = b;
    p[1] = g;
    p[2] = r;
}

inline Bgra BgraAt(CFrame& frame, uint32_t x, uint32_t y)
{
    const uint8_t* p = PixelAt(frame, x, y);
    return {p[0], p[1], p[2], p[3]};
}
