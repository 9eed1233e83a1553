#pragma once
// CRC-32 of zip archives (reflected, polynomial 0xEDB88320), computed by zlib.
// A running value starts at Crc32_Init, takes bytes through Crc32Update and
// is finished by Crc32_Final.
#include <cstdint>

inline uint32_t Crc32_Init()
{
    return 0xFFFFFFFFu;
}
uint32_t Crc32Update(uint32_t crc, const uint8_t* data, uint32_t length);
inline uint32_t Crc32_Final(uint32_t crc)
{
    return ~crc;
}
uint32_t Crc32(const void* data, uint32_t length);
