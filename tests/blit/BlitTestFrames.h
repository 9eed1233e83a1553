#pragma once
// Frames for the blitter tests. A run-length row is written as opcodes:
// Skip(n), Literal(pixels[, alphas]) and Fill(pixel, n[, alpha]); 16-bit
// pixels are stored little-endian, alpha bytes go to a separate row.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "images/CBlitType.h"
#include "images/CFrame.h"

// Draws the source's columns from `left` on, all rows, at the same place of
// the destination through the blit type's blitter.
inline void BlitColumns(CFrame& dest, CFrame& source, CBlitType* type, int32_t left = 0)
{
    const FrameRect rect{left, 0, source.GetWidth(), source.GetHeight()};
    dest.BlitPreclipped(&source, &rect, &rect, type);
}

// A plain 16-bit frame whose pixel is its column + 256 x its row, so a
// drawn pixel tells where it came from.
inline void MakeCoordinates16(CFrame& frame, uint32_t width, uint32_t height)
{
    frame.Create(width, height, 16);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
        {
            const uint16_t v = uint16_t(x + 256 * y);
            std::memcpy(frame.GetBits() + (size_t(frame.GetPlane0RowOffsets()[y]) + x) * 2, &v, 2);
        }
}

class RleRow
{
public:
    explicit RleRow(uint32_t pixelBytes) : m_pixelBytes(pixelBytes) {}

    RleRow& Skip(uint8_t n)
    {
        bytes.push_back(uint8_t(0x80 | n));
        return *this;
    }
    RleRow& Literal(std::initializer_list<uint16_t> pixels, std::initializer_list<uint8_t> alphas = {})
    {
        bytes.push_back(uint8_t(0x40 | pixels.size()));
        for (uint16_t p : pixels)
            Put(p);
        alpha.insert(alpha.end(), alphas);
        return *this;
    }
    RleRow& Fill(uint16_t pixel, uint8_t n, int alphaByte = -1)
    {
        bytes.push_back(n);
        Put(pixel);
        if (alphaByte >= 0)
            alpha.push_back(uint8_t(alphaByte));
        return *this;
    }

    std::vector<uint8_t> bytes;
    std::vector<uint8_t> alpha;

private:
    void Put(uint16_t p)
    {
        bytes.push_back(uint8_t(p));
        if (m_pixelBytes == 2)
            bytes.push_back(uint8_t(p >> 8));
    }
    uint32_t m_pixelBytes;
};

// Gives the frame one plane made of the rows (their opcodes, or their alpha
// bytes when `alphaBytes`), with its row-offset table.
inline void AttachRlePlane(CFrame& frame, uint32_t plane, const std::vector<RleRow>& rows, bool alphaBytes = false)
{
    size_t size = 4;
    for (const RleRow& r : rows)
        size += (alphaBytes ? r.alpha : r.bytes).size();
    auto* data = static_cast<uint8_t*>(std::malloc(size + 1));
    auto* offsets = static_cast<uint32_t*>(std::malloc(sizeof(uint32_t) * (rows.size() + 2)));
    const uint32_t total = uint32_t(size);
    std::memcpy(data, &total, 4);
    uint32_t at = 4;
    for (size_t y = 0; y < rows.size(); ++y)
    {
        const std::vector<uint8_t>& src = alphaBytes ? rows[y].alpha : rows[y].bytes;
        offsets[y] = at;
        if (!src.empty())
            std::memcpy(data + at, src.data(), src.size());
        at += uint32_t(src.size());
    }
    frame.SetPlane(plane, data, offsets);
}

// An empty run-length frame of the size, depth and storage kind
// (CFrame::kStorageRle or kStorageRleAlpha).
inline void MakeRleFrame(CFrame& frame, uint16_t width, uint16_t height, uint32_t depth, uint32_t storage)
{
    frame.SetSize(width, height);
    frame.SetFlags(CFrame::DepthFlagFor(depth) | storage);
}

// A 16-bit frame with alpha: opaque rows in plane 0, translucent rows in
// plane 4 with their alpha bytes in plane 3. Empty lists leave a plane out.
inline void MakeRleAlpha16Frame(CFrame& frame, uint16_t width, const std::vector<RleRow>& opaque,
                                const std::vector<RleRow>& translucent)
{
    MakeRleFrame(frame, width, uint16_t(opaque.empty() ? translucent.size() : opaque.size()), 16,
                 CFrame::kStorageRleAlpha);
    if (!opaque.empty())
        AttachRlePlane(frame, 0, opaque);
    if (!translucent.empty())
    {
        AttachRlePlane(frame, 4, translucent);
        AttachRlePlane(frame, 3, translucent, true);
    }
}
