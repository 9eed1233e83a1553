/*
 * Reduces a frame to one number for comparing scenes, and can write it out as a picture. The hash
 * takes size and depth first, then raw row bytes, while the dump asks the frame for each pixel's
 * colour.
 */
#include "tests/support/FrameHash.h"

#include <cstdio>
#include <cstdlib>

#include "foundation/Color.h"
#include "images/CFrameInterface.h"

namespace
{
constexpr uint64_t kFnvOffset = 1469598103934665603ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

void Mix(uint64_t& h, const uint8_t* bytes, uint64_t count)
{
    for (uint64_t i = 0; i < count; ++i)
    {
        h ^= bytes[i];
        h *= kFnvPrime;
    }
}

void MixWord(uint64_t& h, uint32_t v)
{
    // Split by shifts, low byte first, so the host's byte order does not matter: 800 gives 20 03
    // 00 00 in hex.
    const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    Mix(h, b, 4);
}
} // namespace

uint64_t FrameHash(CFrameInterface& frame)
{
    uint8_t* bits = frame.GetBits();
    uint32_t* rows = frame.GetPlane0RowOffsets();
    const uint32_t bpp = frame.GetBytesPerPixel();
    if (!bits || !rows || bpp == 0 || (frame.GetFlags() & 0x0006) != 0)
        return 0;
    uint64_t h = kFnvOffset;
    MixWord(h, frame.GetWidth());
    MixWord(h, frame.GetHeight());
    MixWord(h, frame.GetBitDepth());
    // Row offsets count pixels, not bytes: offset 1600 at 2 bytes per pixel starts at byte 3200.
    for (uint32_t y = 0; y < frame.GetHeight(); ++y)
        Mix(h, bits + uint64_t(rows[y]) * bpp, uint64_t(frame.GetWidth()) * bpp);
    return h;
}

void DumpSceneIfAsked(CFrameInterface& frame, const char* name)
{
    const char* folder = std::getenv("PELLORIN_DUMP_SCENES");
    if (!folder)
        return;
    char path[512];
    std::snprintf(path, sizeof path, "%s/%s.ppm", folder, name);
    FILE* file = std::fopen(path, "wb");
    if (!file)
        return;
    // Binary PPM: after this header come three bytes per pixel, top row first.
    std::fprintf(file, "P6\n%d %d\n255\n", frame.GetWidth(), frame.GetHeight());
    for (int y = 0; y < frame.GetHeight(); ++y)
        for (int x = 0; x < frame.GetWidth(); ++x)
        {
            CColor c;
            frame.GetPixelColor(x, y, &c);
            const unsigned char rgb[3] = {c.red, c.green, c.blue};
            std::fwrite(rgb, 1, 3, file);
        }
    std::fclose(file);
}
