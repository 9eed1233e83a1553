/*
 * Layers fixed-width integers and length-prefixed strings over one raw read and one raw write
 * call. Both raw calls transfer nothing and return 0, so the integer and string calls built on
 * them return false.
 */
#include "objects/FileStandIns.h"

#include <cstring>

namespace
{
template <class V>
bool WriteLittleEndian(CFile* file, V value)
{
    // Bytes are taken by shifting, lowest first, so the result does not depend on the machine's
    // byte order: 0x12345678 is stored as 78 56 34 12.
    uint8_t bytes[sizeof(V)];
    for (size_t i = 0; i < sizeof(V); ++i)
        bytes[i] = uint8_t(value >> (8 * i));
    return FileStandIn_Write(file, bytes, sizeof(V)) == sizeof(V);
}

template <class V>
bool ReadLittleEndian(CFile* file, V* value)
{
    uint8_t bytes[sizeof(V)];
    if (FileStandIn_Read(file, bytes, sizeof(V)) != sizeof(V))
        return false;
    V result = 0;
    // Each byte is widened to V before the shift; as a plain int it could not be shifted by the 56
    // bits that a 64-bit value needs.
    for (size_t i = 0; i < sizeof(V); ++i)
        result |= V(bytes[i]) << (8 * i);
    *value = result;
    return true;
}
} // namespace

uint32_t FileStandIn_Write(CFile*, const void*, uint32_t)
{
    return 0;
}

uint32_t FileStandIn_Read(CFile*, void*, uint32_t)
{
    return 0;
}

void FileStandIn_WriteText(CFile*, const char*) {}

void FileStandIn_WriteStringLine(CFile*, const DString&) {}

bool FileStandIn_ReadLine(CFile*, DString&)
{
    return false;
}

bool FileStandIn_WriteU8(CFile* file, uint8_t value)
{
    return WriteLittleEndian(file, value);
}

bool FileStandIn_WriteU32(CFile* file, uint32_t value)
{
    return WriteLittleEndian(file, value);
}

bool FileStandIn_WriteU64(CFile* file, uint64_t value)
{
    return WriteLittleEndian(file, value);
}

bool FileStandIn_ReadU8(CFile* file, uint8_t* value)
{
    return ReadLittleEndian(file, value);
}

bool FileStandIn_ReadU32(CFile* file, uint32_t* value)
{
    return ReadLittleEndian(file, value);
}

bool FileStandIn_ReadU64(CFile* file, uint64_t* value)
{
    return ReadLittleEndian(file, value);
}

bool FileStandIn_WriteCString(CFile* file, const char* text)
{
    const uint32_t length = uint32_t(std::strlen(text));
    return FileStandIn_WriteU32(file, length) && FileStandIn_Write(file, text, length) == length;
}

bool FileStandIn_ReadCString(CFile* file, char* buffer, uint32_t capacity)
{
    // Capacity must be at least 1, since the terminator is written before anything is checked.
    buffer[0] = 0;
    uint32_t length = 0;
    // Equality is refused too, to leave room for the terminator: a capacity of 16 takes at most 15
    // characters.
    if (!FileStandIn_ReadU32(file, &length) || length >= capacity)
        return false;
    if (FileStandIn_Read(file, buffer, length) != length)
    {
        // A short read may have left some characters behind, so the buffer is made empty again.
        buffer[0] = 0;
        return false;
    }
    buffer[length] = 0;
    return true;
}
