/*
 * Computes the checksum in pieces or in one call, inverting on both sides of zlib so that pieces
 * chain.
 */
#include "foundation/Crc32.h"

#include <zlib.h>

uint32_t Crc32Update(uint32_t crc, const uint8_t* data, uint32_t length)
{
    // zlib takes and returns finished values.
    return ~static_cast<uint32_t>(crc32(~crc & 0xFFFFFFFFu, data, length));
}

uint32_t Crc32(const void* data, uint32_t length)
{
    return Crc32_Final(Crc32Update(Crc32_Init(), static_cast<const uint8_t*>(data), length));
}
