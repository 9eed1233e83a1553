#pragma once
// Leaf routines of the plain-frame blitters: row copies of each pixel size,
// 32-bit to 5-6-5 conversion and the 24-bit blend. Pointers need no
// alignment; the rows of a copy do not overlap.
#include <cstdint>

void CopyRow8(uint8_t* dst, const uint8_t* src, uint32_t count);
void CopyRow16(uint8_t* dst, const uint8_t* src, uint32_t count);
void CopyRow24(uint8_t* dst, const uint8_t* src, uint32_t count);
void CopyRow32(uint8_t* dst, const uint8_t* src, uint32_t count);

// The top 5, 6 and 5 bits of red, green and blue; the alpha byte is ignored.
void ConvertPixel32To565(uint8_t* dst, const uint8_t* src);
// Two pixels stored as one 32-bit word, the first in the low half.
void ConvertPixelPair32To565(uint8_t* dst, const uint8_t* src);
void ConvertRow32To565(uint8_t* dst, const uint8_t* src, uint32_t count);

struct Pixel24
{
    uint8_t blue, green, red;
};
// Each byte d + (s - d) x a / 255, the quotient rounded toward zero: a = 0
// gives d, a = 255 gives s.
Pixel24 LerpPixel24(Pixel24 d, Pixel24 s, uint32_t a);
