#pragma once
// TGA files built byte by byte for the image-file tests.
#include <cstdint>
#include <string>
#include <vector>

using TgaBytes = std::vector<uint8_t>;

// An 18-byte header, an ID field of idLength bytes, then body as given.
inline TgaBytes MakeTga(uint8_t imageType, uint8_t bitsPerPixel, uint16_t width, uint16_t height, uint8_t descriptor,
                        const TgaBytes& body, uint8_t idLength = 0, uint8_t colorMapType = 0)
{
    TgaBytes b = {idLength,
                  colorMapType,
                  imageType,
                  0,
                  0,
                  0,
                  0,
                  0,
                  0,
                  0,
                  0,
                  0,
                  uint8_t(width),
                  uint8_t(width >> 8),
                  uint8_t(height),
                  uint8_t(height >> 8),
                  bitsPerPixel,
                  descriptor};
    b.insert(b.end(), idLength, 0xEE);
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// Pixel bytes of a w x h image in memory order (blue, green, red[, alpha]),
// different at every pixel, top row first.
inline TgaBytes PatternPixels(uint32_t width, uint32_t height, uint32_t bytesPerPixel)
{
    TgaBytes b;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            for (uint32_t c = 0; c < bytesPerPixel; ++c)
                b.push_back(uint8_t(x * 37 + y * 11 + c * 71 + (c == 3 ? 5 : 0)));
    return b;
}

// The rows of a top-first pixel block in bottom-first order.
inline TgaBytes FlipRows(const TgaBytes& pixels, uint32_t rowBytes)
{
    TgaBytes b;
    for (size_t y = pixels.size() / rowBytes; y-- > 0;)
        b.insert(b.end(), pixels.begin() + y * rowBytes, pixels.begin() + (y + 1) * rowBytes);
    return b;
}

inline std::string AsFileBytes(const TgaBytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}
