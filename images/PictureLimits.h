#pragma once
// The largest picture any reader of outside data decodes (JPEG, TGA, frame
// and cache files), checked from the header before anything is allocated:
// a few hundred bytes can declare a picture that takes gigabytes and
// minutes to fill. The game's own pictures are at most 800 x 600.
#include <cstdint>

inline constexpr uint64_t kMaxPicturePixels = uint64_t(2048) * 2048;

// A reader's limit: a size on each side (a thumbnail's, for one) and the
// pixel count every reader shares.
struct PictureLimit
{
    uint32_t maxWidth = 0xFFFF;
    uint32_t maxHeight = 0xFFFF;

    bool Allows(uint64_t width, uint64_t height) const
    {
        return width <= maxWidth && height <= maxHeight && width * height <= kMaxPicturePixels;
    }
};

// The bytes a frame file's plane may take for a picture within the limit:
// 32-bit values, each with its own run-length opcode at worst, and the
// plane's length word. The frame file's writer and reader both keep to it.
inline constexpr uint64_t kMaxFramePlaneBytes = kMaxPicturePixels * 5 + 4;
