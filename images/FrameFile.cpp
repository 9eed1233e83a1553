// Frame files: a 36-byte header, then each present plane's bytes followed by
// its row-offset table. Everything read is checked against the planes'
// layout before the frame takes it, so a damaged file is refused and never
// drawn out of bounds.
#include <bit>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/ByteOrder.h"
#include "foundation/CFile.h"
#include "foundation/CFileStream.h"
#include "images/CFrame.h"
#include "images/PictureLimits.h"

// A frame read from memory uses the file's planes and row tables in place.
static_assert(std::endian::native == std::endian::little, "frame planes are used in place as little-endian data");

namespace
{
constexpr uint8_t kFrameFileVersion = 0x35;
constexpr uint32_t kHeaderSize = 36;

uint32_t DepthOfFlags(uint32_t flags)
{
    switch (flags & CFrame::kDepthMask)
    {
    case CFrame::kDepth8: return 8;
    case CFrame::kDepth16: return 16;
    case CFrame::kDepth24: return 24;
    case CFrame::kDepth32: return 32;
    default: return 0; // none, or more than one depth bit
    }
}

// Walks row y of a run-length block: every opcode and stored value inside
// the block, the runs covering exactly the width. Counts the stored values.
bool CheckRleRow(const uint8_t* block, uint32_t size, uint32_t offset, uint32_t width, uint32_t bytesPerValue,
                 uint32_t* valueCount)
{
    if (offset < 4 || offset > size)
        return false;
    uint32_t at = offset;
    uint32_t position = 0;
    uint32_t values = 0;
    while (position < width)
    {
        if (at >= size)
            return false;
        const uint8_t b = block[at++];
        uint32_t count;
        uint32_t stored;
        if (b & 0x80)
        {
            count = b & 0x7F;
            stored = 0;
        }
        else
        {
            count = b & 0x3F;
            stored = (b & 0x40) ? count : 1;
        }
        if (count == 0 || position + count > width)
            return false;
        if (uint64_t(at) + uint64_t(stored) * bytesPerValue > size)
            return false;
        at += stored * bytesPerValue;
        values += stored;
        position += count;
    }
    *valueCount = values;
    return true;
}

struct PlaneData
{
    const uint8_t* bytes = nullptr;
    const uint32_t* rows = nullptr; // height entries
};

// Checks the planes as the header describes them.
bool CheckPlanes(uint32_t flags, uint32_t width, uint32_t height, const uint32_t counts[5], const PlaneData planes[5],
                 uint32_t* plainPitch)
{
    const uint32_t depth = DepthOfFlags(flags);
    if (!depth)
        return false;
    const uint32_t bytesPerValue = depth / 8;
    const uint32_t storage = flags & CFrame::kStorageMask;
    if (storage == CFrame::kStoragePlain)
    {
        for (uint32_t p = 1; p < 5; ++p)
            if (counts[p])
                return false;
        if (!counts[0])
            return width == 0 || height == 0;
        if (height == 0 || counts[0] % (height * bytesPerValue) != 0)
            return false;
        const uint32_t pitch = counts[0] / (height * bytesPerValue);
        if (pitch < width)
            return false;
        for (uint32_t y = 0; y < height; ++y)
            if (planes[0].rows[y] != y * pitch)
                return false;
        *plainPitch = pitch;
        return true;
    }
    if (storage != CFrame::kStorageRle && storage != CFrame::kStorageRleAlpha)
        return false;
    if (storage == CFrame::kStorageRleAlpha && counts[4] && !counts[3])
        return false;
    for (uint32_t p = 0; p < 5; ++p)
    {
        if (!counts[p])
            continue;
        if (counts[p] < 4 || LoadLe32(planes[p].bytes) != counts[p])
            return false;
        // In the alpha form plane 3 has no opcodes: one byte per value of plane 4.
        if (storage == CFrame::kStorageRleAlpha && p == 3)
            continue;
        for (uint32_t y = 0; y < height; ++y)
        {
            uint32_t values = 0;
            if (!CheckRleRow(planes[p].bytes, counts[p], planes[p].rows[y], width, bytesPerValue, &values))
                return false;
            if (storage == CFrame::kStorageRleAlpha && p == 4)
            {
                const uint32_t alphaAt = planes[3].rows[y];
                if (alphaAt < 4 || uint64_t(alphaAt) + values > counts[3])
                    return false;
            }
        }
    }
    return true;
}
} // namespace

bool CFrame::WriteFrameFile(CFile* stream)
{
    uint8_t header[kHeaderSize] = {};
    header[0] = kFrameFileVersion;
    header[1] = uint8_t(GetBitDepth());
    StoreLe16(header + 2, uint32_t(-GetXOffset()));
    StoreLe16(header + 4, uint32_t(-GetYOffset()));
    StoreLe16(header + 6, m_width);
    StoreLe16(header + 8, m_height);
    // The borrowed bit describes this process's memory, not the file.
    StoreLe32(header + 12, m_flags & ~kBorrowed);
    // What the reader would refuse is not written: a cache entry of the
    // game's own must read back at the next start.
    if (!PictureLimit{}.Allows(m_width, m_height))
        return false;
    uint32_t counts[5] = {};
    if (IsCompressed())
    {
        for (uint32_t p = 0; p < 5; ++p)
            counts[p] = m_planes[p] ? LoadLe32(m_planes[p]) : 0;
    }
    else if (m_planes[0])
    {
        const uint64_t size = GetPixelBufferSize();
        counts[0] = size > 0xFFFFFFFFu ? 0 : uint32_t(size);
    }
    for (uint32_t p = 0; p < 5; ++p)
    {
        if (counts[p] > kMaxFramePlaneBytes)
            return false;
        StoreLe32(header + 16 + p * 4, counts[p]);
    }
    bool ok = stream->Write(header, kHeaderSize) == kHeaderSize;
    for (uint32_t p = 0; p < 5 && ok; ++p)
    {
        if (!counts[p])
            continue;
        ok = stream->Write(m_planes[p], counts[p]) == counts[p];
        if (ok && m_height)
        {
            ok = m_rows[p] != nullptr;
            std::vector<uint8_t> table(ok ? size_t(m_height) * 4 : 0);
            for (size_t y = 0; ok && y < m_height; ++y)
                StoreLe32(table.data() + y * 4, m_rows[p][y]);
            ok = ok && stream->Write(table.data(), uint32_t(table.size())) == table.size();
        }
    }
    return ok;
}

bool CFrame::ReadFrameFile(CFile* stream)
{
    uint8_t header[kHeaderSize];
    if (stream->Read(header, kHeaderSize) != kHeaderSize || header[0] != kFrameFileVersion)
        return false;
    const int16_t hotX = int16_t(LoadLe16(header + 2));
    const int16_t hotY = int16_t(LoadLe16(header + 4));
    const uint32_t width = LoadLe16(header + 6);
    const uint32_t height = LoadLe16(header + 8);
    // The borrowed bit is never taken from a file.
    const uint32_t flags = LoadLe32(header + 12) & ~kBorrowed;
    // Beyond the limit the writer keeps to, the file is not one the game
    // wrote: it fails like any damaged file, and the caller builds the
    // frame again from its source.
    if (!PictureLimit{}.Allows(width, height))
        return false;
    uint32_t counts[5];
    for (uint32_t p = 0; p < 5; ++p)
    {
        counts[p] = LoadLe32(header + 16 + p * 4);
        if (counts[p] > kMaxFramePlaneBytes)
            return false;
    }
    const uint32_t rowBytes = height * 4;

    PlaneData planes[5];
    bool borrowed = false;
    const uint32_t start = stream->Tell();
    // A one-row table in the file has no second entry for the pitch.
    if (height >= 2 && stream->GetStream() && stream->GetStream()->IsMemory())
    {
        // Used in place when every row table lies on a 4-byte boundary.
        borrowed = true;
        for (uint32_t p = 0; p < 5 && borrowed; ++p)
        {
            if (!counts[p])
                continue;
            planes[p].bytes = stream->ReadDirect(counts[p]);
            const uint8_t* rows = planes[p].bytes ? stream->ReadDirect(rowBytes) : nullptr;
            if (!planes[p].bytes || (rowBytes && !rows))
                return false;
            if (reinterpret_cast<uintptr_t>(rows) % alignof(uint32_t) != 0)
                borrowed = false;
            planes[p].rows = reinterpret_cast<const uint32_t*>(rows);
        }
        if (!borrowed)
        {
            stream->Seek(start);
            planes[0] = planes[1] = planes[2] = planes[3] = planes[4] = PlaneData{};
        }
    }

    uint8_t* ownedBytes[5] = {};
    uint32_t* ownedRows[5] = {};
    const auto release = [&]() {
        for (uint32_t p = 0; p < 5; ++p)
        {
            std::free(ownedBytes[p]);
            std::free(ownedRows[p]);
        }
    };
    if (!borrowed)
    {
        for (uint32_t p = 0; p < 5; ++p)
        {
            if (!counts[p])
                continue;
            ownedBytes[p] = static_cast<uint8_t*>(std::malloc(counts[p]));
            ownedRows[p] = BuildRowOffsetTable(width, height);
            if (!ownedBytes[p] || !ownedRows[p] || stream->Read(ownedBytes[p], counts[p]) != counts[p] ||
                stream->Read(ownedRows[p], rowBytes) != rowBytes)
            {
                release();
                return false;
            }
            const auto* rowTable = reinterpret_cast<const uint8_t*>(ownedRows[p]);
            for (uint32_t y = 0; y < height; ++y)
                ownedRows[p][y] = LoadLe32(rowTable + y * 4);
            planes[p].bytes = ownedBytes[p];
            planes[p].rows = ownedRows[p];
        }
    }

    uint32_t pitch = width;
    if (!CheckPlanes(flags, width, height, counts, planes, &pitch))
    {
        release();
        return false;
    }

    FreePixels();
    m_xOffset = int16_t(-hotX);
    m_yOffset = int16_t(-hotY);
    SetSize(uint16_t(width), uint16_t(height));
    m_flags = flags | (borrowed ? kBorrowed : 0);
    for (uint32_t p = 0; p < 5; ++p)
    {
        m_planes[p] = const_cast<uint8_t*>(planes[p].bytes);
        m_rows[p] = const_cast<uint32_t*>(planes[p].rows);
    }
    // A one-row plain frame keeps its pitch in the table's second entry.
    if (!borrowed && m_rows[0] && (flags & kStorageMask) == kStoragePlain)
        m_rows[0][1] = pitch;
    return true;
}
