#pragma once
// The one-block compressed file: tag byte 1, packed size P, unpacked size N
// (both u32, little-endian), then P bytes of zlib stream.
#include <cstdint>
#include <string>
#include <vector>

class CFile;

// Packs data into a complete block in memory; false when zlib fails.
bool Compress_PackBlock(const void* data, uint32_t size, int level, std::vector<uint8_t>& block);

// Writes a block at the file's position. When compression fails a block with
// packed size 0 is still written; false then, and when a write falls short.
bool Compress_WriteBlock(CFile& file, const void* data, uint32_t size, int level);

// What a file opened as compressed (kFileCompressed: round sets, statistics,
// the set facts' cache) may unpack to: the largest real ones are a few MB.
constexpr uint32_t kMaxCompressedFileSize = 64u << 20;

// Reads a block at the file's position into a std::malloc block of `size`
// bytes; null when the tag is not 1, a size does not fit the file, the
// stated size is over maxSize, or the stream does not inflate to exactly N
// bytes (inflating stops there: a stream that would give more is refused
// without being unpacked further).
uint8_t* Compress_ReadBlock(CFile& file, uint32_t& size, uint32_t maxSize = 0xFFFFFFFFu);

// What a block cut short (a copy stopped, a full disk) still unpacks to:
// the stream inflated as far as its bytes go, never past maxSize nor the
// stated size. Empty when bytes hold no block or nothing of it inflates.
std::string Compress_UnpackAsFarAsItGoes(const std::string& bytes, uint32_t maxSize);
