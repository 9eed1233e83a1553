#pragma once
// Small pixel arithmetic shared by the frame operations and the blitters.
#include <cstdint>

inline uint16_t LoadPixel16(const uint8_t* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

inline void StorePixel16(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

// value / 2^shift rounded toward minus infinity: C++20 defines >> on a
// negative value as the arithmetic shift, which is that floor.
inline int32_t FloorShift(int32_t value, int shift)
{
    return value >> shift;
}

// Moves each 5-6-5 channel of d toward s by k5/32 (red, blue) and k6/64
// (green), rounding toward minus infinity. The alpha form takes k5 = e >> 3
// and k6 = e >> 2 from an alpha byte e, so e = 255 does not reach s.
inline uint16_t BlendShift565(uint16_t d, uint16_t s, int32_t k5, int32_t k6)
{
    const int32_t rd = d >> 11, gd = (d >> 5) & 63, bd = d & 31;
    const int32_t r = rd + FloorShift((int32_t(s >> 11) - rd) * k5, 5);
    const int32_t g = gd + FloorShift((int32_t((s >> 5) & 63) - gd) * k6, 6);
    const int32_t b = bd + FloorShift((int32_t(s & 31) - bd) * k5, 5);
    return uint16_t((r << 11) | (g << 5) | b);
}

inline uint16_t BlendShift565(uint32_t d, uint32_t s, uint32_t e)
{
    return BlendShift565(uint16_t(d), uint16_t(s), int32_t(e >> 3), int32_t(e >> 2));
}
