/*
 * Shrinks the pixels of a run-length plane inside its own buffer: a read offset follows the old
 * row table while a write offset packs the result behind it, starting after the 4-byte length.
 */
#include "images/RlePlanes.h"

#include <cstring>

void RewriteRlePlane(uint8_t* plane, uint32_t* rows, uint32_t width, uint32_t height, uint32_t inBytes,
                     uint32_t outBytes, bool keepOpcodes, RlePayloadMap map)
{
    if (!plane || !rows)
        return;
    uint32_t length;
    std::memcpy(&length, plane, 4);
    uint32_t write = 4;
    uint8_t pixel[8];
    for (uint32_t y = 0; y < height; ++y)
    {
        uint32_t read = rows[y];
        rows[y] = write;
        uint32_t position = 0;
        while (position < width && read < length)
        {
            const uint8_t op = plane[read++];
            const uint32_t count = (op & 0x80) ? (op & 0x7Fu) : (op & 0x3Fu);
            const uint32_t payload = (op & 0x80) ? 0 : (op & 0x40) ? count : 1;
            // A zero count would never advance the position, so it ends the row too. The sum is
            // taken in 64 bits so that a large offset cannot wrap past the check.
            if (count == 0 || position + count > width || uint64_t(read) + uint64_t(payload) * inBytes > length)
                break;
            if (keepOpcodes)
                plane[write++] = op;
            for (uint32_t i = 0; i < payload; ++i, read += inBytes, write += outBytes)
            {
                // Through a copy: the output may overlap the pixel being read.
                std::memcpy(pixel, plane + read, inBytes);
                map(pixel, plane + write);
            }
            position += count;
        }
    }
    std::memcpy(plane, &write, 4); // NOLINT(bugprone-not-null-terminated-result): a count, not text
}
