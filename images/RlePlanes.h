#pragma once
// The run-length plane format shared by the encoder and the depth
// conversion. A plane buffer begins with a u32 holding its total byte length
// (these 4 bytes included); the row-offset table gives, per row, the byte
// offset of the row's first opcode from the start of the buffer. Opcodes:
//   1nnnnnnn  skip n transparent pixels (n 1-127), no payload
//   01nnnnnn  copy: n pixels follow (n 1-63)
//   00nnnnnn  fill: one pixel follows, repeated n times (n 1-63)
// A row ends when its opcodes cover the frame width.
#include <cstdint>
#include <cstring>

inline constexpr uint32_t kRleMaxSkip = 127;
inline constexpr uint32_t kRleMaxRun = 63;

// Converts one payload pixel from `in` to `out`.
using RlePayloadMap = void (*)(const uint8_t* in, uint8_t* out);

// Rewrites a plane in place: every payload pixel of inBytes bytes becomes
// outBytes bytes (outBytes <= inBytes) through map; the opcodes are kept or,
// with keepOpcodes false, dropped (the plane then holds only payloads, and
// the row table gives each row's first one). Stores the new length and
// updates the row table. A null plane is left alone; a row whose opcodes
// leave the buffer or overrun the width ends there.
void RewriteRlePlane(uint8_t* plane, uint32_t* rows, uint32_t width, uint32_t height, uint32_t inBytes,
                     uint32_t outBytes, bool keepOpcodes, RlePayloadMap map);

// Walks one run-length row. Calls visit(kind, position, count, payload) for
// every opcode until the width is covered; kind 0 skip, 1 literal, 2 run.
// Stops early when visit returns true, or at the end of the block.
template <class Visit>
inline void WalkRleRow(const uint8_t* block, const uint32_t* rows, uint32_t y, uint32_t width, uint32_t bytesPerValue,
                       Visit visit)
{
    uint32_t blockSize;
    std::memcpy(&blockSize, block, 4);
    uint32_t at = rows[y];
    uint32_t position = 0;
    while (position < width && at < blockSize)
    {
        const uint8_t b = block[at++];
        uint32_t kind;
        uint32_t count;
        uint32_t dataBytes;
        if (b & 0x80)
        {
            kind = 0;
            count = b & 0x7F;
            dataBytes = 0;
        }
        else if (b & 0x40)
        {
            kind = 1;
            count = b & 0x3F;
            dataBytes = count * bytesPerValue;
        }
        else
        {
            kind = 2;
            count = b & 0x3F;
            dataBytes = bytesPerValue;
        }
        if (at + dataBytes > blockSize)
            return;
        if (visit(kind, position, count, block + at))
            return;
        at += dataBytes;
        position += count;
    }
}
