#pragma once
// Little-endian loads and stores for file formats. Every field we read or
// write is little-endian whatever the host; these work byte by byte, so the
// pointer needs no alignment.
#include <cstdint>

inline uint16_t LoadLe16(const uint8_t* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

inline uint32_t LoadLe32(const uint8_t* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}

// Stores the low 16 bits of value.
inline void StoreLe16(uint8_t* p, uint32_t value)
{
    p[0] = uint8_t(value);
    p[1] = uint8_t(value >> 8);
}

inline void StoreLe32(uint8_t* p, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(value >> (8 * i));
}
