/*
 * Copies rows of 1- to 4-byte pixels, packs 32-bit pixels into 5-6-5 and blends 24-bit pixels.
 * Packed pixels pass through local integers with memcpy, which is what lets the pointers be
 * unaligned.
 */
#include "blit/RowCopy.h"

#include <cstring>

namespace
{
inline uint32_t Pixel32To565(const uint8_t* src)
{
    uint32_t p;
    std::memcpy(&p, src, 4);
    // The bytes 10 20 FF 00 (blue first) load as 0x00FF2010 and give 0xF800 | 0x0100 | 0x0002 =
    // 0xF902.
    return ((p >> 8) & 0xF800) | ((p >> 5) & 0x07E0) | ((p >> 3) & 0x001F);
}

inline uint8_t Lerp(uint32_t d, uint32_t s, uint32_t a)
{
    // Signed arithmetic keeps an s below d from wrapping: d = 10, s = 5, a = 128 gives 10 - 2 = 8.
    return uint8_t(int32_t(d) + (int32_t(s) - int32_t(d)) * int32_t(a) / 255);
}
} // namespace

void CopyRow8(uint8_t* dst, const uint8_t* src, uint32_t count)
{
    std::memcpy(dst, src, count);
}

void CopyRow16(uint8_t* dst, const uint8_t* src, uint32_t count)
{
    std::memcpy(dst, src, 2 * size_t(count));
}

void CopyRow24(uint8_t* dst, const uint8_t* src, uint32_t count)
{
    std::memcpy(dst, src, 3 * size_t(count));
}

void CopyRow32(uint8_t* dst, const uint8_t* src, uint32_t count)
{
    std::memcpy(dst, src, 4 * size_t(count));
}

void ConvertPixel32To565(uint8_t* dst, const uint8_t* src)
{
    const uint16_t pixel = uint16_t(Pixel32To565(src));
    std::memcpy(dst, &pixel, 2);
}

void ConvertPixelPair32To565(uint8_t* dst, const uint8_t* src)
{
    const uint32_t pair = Pixel32To565(src) | Pixel32To565(src + 4) << 16;
    std::memcpy(dst, &pair, 4);
}

void ConvertRow32To565(uint8_t* dst, const uint8_t* src, uint32_t count)
{
    uint32_t i = 0;
    for (; i + 2 <= count; i += 2)
        ConvertPixelPair32To565(dst + 2 * i, src + 4 * i);
    // An odd count leaves one pixel, which a pair store would overrun.
    if (i < count)
        ConvertPixel32To565(dst + 2 * i, src + 4 * i);
}

Pixel24 LerpPixel24(Pixel24 d, Pixel24 s, uint32_t a)
{
    return {Lerp(d.blue, s.blue, a), Lerp(d.green, s.green, a), Lerp(d.red, s.red, a)};
}
