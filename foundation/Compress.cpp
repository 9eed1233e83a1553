/*
 * Packs memory into a block of a nine-byte header and a zlib stream, and unpacks such blocks
 * again. Writing builds the whole block in memory first and then sends it to the file in one call.
 * Reading checks the header's sizes against the file and the caller's limit before it allocates
 * anything, and accepts a complete stream or nothing. The salvage function instead keeps whatever
 * inflates before the data ends.
 */
#include "foundation/Compress.h"

#include <cstdlib>
#include <cstring>
#include <zlib.h>

#include "foundation/ByteOrder.h"
#include "foundation/CFile.h"

namespace
{

// One tag byte and two 4-byte sizes.
constexpr uint32_t kHeaderSize = 9;
// Deflate expands at most 1032:1.
constexpr uint64_t kMaxExpansion = 1032;

} // namespace

bool Compress_PackBlock(const void* data, uint32_t size, int level, std::vector<uint8_t>& block)
{
    // compressBound gives zlib's worst case for this size, so incompressible data still fits the
    // buffer.
    uLongf packed = compressBound(size);
    block.assign(kHeaderSize + packed, 0);
    const int result = compress2(block.data() + kHeaderSize, &packed, static_cast<const Bytef*>(data), size, level);
    // Failure becomes packed size 0, which leaves a block of the header alone.
    if (result != Z_OK || packed > 0xFFFFFFFFu)
        packed = 0;
    block.resize(kHeaderSize + packed);
    block[0] = 1;
    StoreLe32(&block[1], static_cast<uint32_t>(packed));
    StoreLe32(&block[5], size);
    return packed != 0;
}

bool Compress_WriteBlock(CFile& file, const void* data, uint32_t size, int level)
{
    std::vector<uint8_t> block;
    const bool packed = Compress_PackBlock(data, size, level, block);
    const bool written = file.Write(block.data(), uint32_t(block.size())) == block.size();
    return packed && written;
}

uint8_t* Compress_ReadBlock(CFile& file, uint32_t& size, uint32_t maxSize)
{
    uint8_t tag = 0;
    if (file.Read(&tag, 1) != 1 || tag != 1)
        return nullptr;
    uint32_t packedSize = 0;
    uint32_t unpackedSize = 0;
    file.ReadU32(packedSize).ReadU32(unpackedSize);
    const uint32_t position = file.Tell();
    const uint32_t fileSize = file.GetSize();
    // Testing the position first keeps the subtraction from wrapping. The expansion test refuses
    // impossible sizes before allocation: 10 packed bytes may state at most 10 * 1032 + 64 =
    // 10384.
    if (position > fileSize || packedSize > fileSize - position || unpackedSize > maxSize ||
        unpackedSize > uint64_t(packedSize) * kMaxExpansion + 64)
        return nullptr;
    std::vector<uint8_t> packed(packedSize);
    if (file.Read(packed.data(), packedSize) != packedSize)
        return nullptr;
    // malloc(0) may return null, which would look like a failure, so an empty block asks for one
    // byte.
    auto* unpacked = static_cast<uint8_t*>(std::malloc(unpackedSize ? unpackedSize : 1));
    if (!unpacked)
        return nullptr;
    // Goes in as the room available and comes back as the bytes produced.
    uLongf length = unpackedSize;
    if (uncompress(unpacked, &length, packed.data(), packedSize) != Z_OK || length != unpackedSize)
    {
        std::free(unpacked);
        return nullptr;
    }
    size = unpackedSize;
    return unpacked;
}

std::string Compress_UnpackAsFarAsItGoes(const std::string& bytes, uint32_t maxSize)
{
    if (bytes.size() <= kHeaderSize || bytes[0] != 1)
        return {};
    const uint32_t stated = LoadLe32(reinterpret_cast<const uint8_t*>(bytes.data() + 5));
    const uint32_t limit = stated < maxSize ? stated : maxSize;
    std::string out;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return {};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + kHeaderSize));
    stream.avail_in = uInt(bytes.size() - kHeaderSize);
    char chunk[16384];
    int result = Z_OK;
    while (result == Z_OK && out.size() < limit)
    {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        result = inflate(&stream, Z_SYNC_FLUSH);
        const size_t got = sizeof chunk - stream.avail_out;
        // Clips the last chunk to the limit: with a limit of 20000, a full first chunk of 16384
        // leaves room for 3616.
        out.append(chunk, got < limit - out.size() ? got : limit - out.size());
        if (got == 0)
            break;
    }
    inflateEnd(&stream);
    return out;
}
