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
