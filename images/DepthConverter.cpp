/*
 * Brings a frame to 8, 16 or 24 bits, reusing its pixel buffers wherever a pixel gets smaller.
 * ApplyStep picks a ConvertFrameTo function by target depth, and that function then chooses by
 * storage form. Plain pixels run through ConvertPlainRowsInPlace, run-length payloads through
 * RewritePlane, and some plain frames of lower depth go to RedrawFrameAtDepth instead. The
 * conversions done here test the form and depth before the first write and set the new depth after
 * the last one, so a refused frame is still intact.
 */
#include "images/DepthConverter.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <new>

#include "foundation/NoCoverage.h"
#include "images/CFrame.h"
#include "images/ErrorDiffusionDitherer.h"
#include "images/Palette.h"
#include "images/PixelFormat.h"
#include "images/PixelOps.h"
#include "images/RlePlanes.h"

namespace
{
// Reciprocals of 255 and 31: they turn a channel byte, or a level from 0 to 31, into a float where
// 1.0 is full intensity.
constexpr float kInv255 = 0.003921569f;
constexpr float kInv31 = 0.032258064f;

// Converts a plain frame's rows front to back in place, packing them
// (outBytes <= the frame's bytes per pixel), then marks the new depth.
// convertRow(in, out) reads a whole row before it writes: a packed row never
// reaches past its own input. The rows' work is inlined here: no coverage
// tracing.
template <class ConvertRow>
PELLORIN_NO_COVERAGE void ConvertPlainRowsInPlace(CFrame& frame, uint32_t outBytes, uint32_t depth,
                                                  ConvertRow convertRow)
{
    // The old pixel size, pitch and row table are needed throughout the loop, so they must be read
    // before the depth and the table change below.
    const uint32_t inBytes = frame.GetBytesPerPixel();
    uint8_t* bits = frame.GetBits();
    uint32_t* rows = frame.GetPlane0RowOffsets();
    const uint32_t width = frame.GetWidth();
    const uint32_t height = frame.GetHeight();
    // Row offsets count pixels, not bytes. With width 3, pitch 4 and 4 bytes going to 2, row 1 is
    // read from byte 16 and written at byte 6, so the output never overtakes rows still to be
    // read.
    for (uint32_t y = 0; y < height; ++y)
        convertRow(bits + size_t(rows[y]) * inBytes, bits + size_t(y) * width * outBytes);
    // The rows now lie width pixels apart, so a table made for a wider pitch would point at the
    // wrong places. The pixel buffer stays the same; the old table is freed only after the frame
    // has its new one.
    if (height && frame.GetPitch() != width)
    {
        frame.SetPlane(0, bits, BuildRowOffsetTable(width, height));
        std::free(rows);
    }
    frame.SetBitDepth(depth);
}

// The same pixel by pixel.
template <class Convert>
void ConvertPlainInPlace(CFrame& frame, uint32_t outBytes, uint32_t depth, Convert convert)
{
    const uint32_t inBytes = frame.GetBytesPerPixel();
    const uint32_t width = frame.GetWidth();
    ConvertPlainRowsInPlace(frame, outBytes, depth, [&](const uint8_t* in, uint8_t* out) {
        uint8_t pixel[4];
        for (uint32_t x = 0; x < width; ++x, in += inBytes, out += outBytes)
        {
            // Input and output share the buffer, and the first output pixel lies on top of the
            // first input pixel. The copy lets convert write its bytes in any order; it holds at
            // most 4 bytes.
            for (uint32_t i = 0; i < inBytes; ++i)
                pixel[i] = in[i];
            convert(pixel, out);
        }
    });
}

// The colour of a plain pixel: bytes 2, 1, 0 of 24- and 32-bit pixels, the
// expanded channels of a 5-6-5 pixel.
void PixelColor(const uint8_t* p, uint32_t bytes, uint32_t& red, uint32_t& green, uint32_t& blue)
{
    // A 16-bit pixel holds red in its top 5 bits, green in the middle 6 and blue in the low 5. The
    // tables widen each to 0 to 255, so callers handle all depths alike.
    if (bytes == 2)
    {
        const uint32_t v = LoadPixel16(p);
        red = Expand5To8[v >> 11];
        green = Expand6To8[(v >> 5) & 63];
        blue = Expand5To8[v & 31];
        return;
    }
    red = p[2];
    green = p[1];
    blue = p[0];
}

bool ConvertPlainFrameTo8(CFrame& frame, const CPalette& searchPalette, bool dither)
{
    // Kept outside the lambdas because PixelColor needs the input size for every pixel. One-byte
    // pixels are already indices and are refused.
    const uint32_t bytes = frame.GetBytesPerPixel();
    if (bytes < 2)
        return false;
    if (dither)
    {
        // One ditherer serves the whole frame, because the error of each row is carried into the
        // row below. It relies on pixels arriving left to right and top to bottom, as
        // ConvertPlainInPlace delivers them.
        ErrorDiffusionDitherer ditherer;
        ditherer.Init(frame.GetWidth(), 0.5f, &GetGamePalette(), &searchPalette);
        ConvertPlainInPlace(frame, 1, 8, [&](const uint8_t* p, uint8_t* out) {
            uint32_t r, g, b;
            PixelColor(p, bytes, r, g, b);
            *out = uint8_t(ditherer.QuantizeToPalette(float(r) * kInv255, float(g) * kInv255, float(b) * kInv255));
        });
        return true;
    }
    ConvertPlainInPlace(frame, 1, 8, [&](const uint8_t* p, uint8_t* out) {
        uint32_t r, g, b;
        PixelColor(p, bytes, r, g, b);
        *out = searchPalette.FindNearest(r, g, b, 1, 255);
    });
    return true;
}

// Run-length payload maps. The 8-bit one searches InversePalette555, the
// search palette of every run-length conversion.
void Map32To8(const uint8_t* in, uint8_t* out)
{
    *out = InversePalette555.FindNearest(in[2], in[1], in[0], 1, 255);
}

// The colour is computed from all three input bytes before the store, so the output may overlap
// the input.
void Map32To16(const uint8_t* in, uint8_t* out)
{
    StorePixel16(out, RgbToPixel16(in[2], in[1], in[0]));
}

// Copying upwards from byte 0 stays correct when the output starts at or before the input.
void Map32To24(const uint8_t* in, uint8_t* out)
{
    out[0] = in[0];
    out[1] = in[1];
    out[2] = in[2];
}

void MapToAlpha(const uint8_t* in, uint8_t* out)
{
    *out = in[3];
}

// Rewrites one plane whose payload pixels have 4 bytes; callers must have checked for 32-bit
// payloads first. keepOpcodes false is used for the alpha plane, which ends up as bare alpha
// bytes.
void RewritePlane(CFrame& frame, uint32_t p, uint32_t outBytes, bool keepOpcodes, RlePayloadMap map)
{
    uint8_t* planes[5];
    uint32_t* rows[5];
    GetFramePlanes(frame, planes, rows);
    RewriteRlePlane(planes[p], rows[p], frame.GetWidth(), frame.GetHeight(), 4, outBytes, keepOpcodes, map);
}

// The opaque-and-alpha form with 32-bit payloads: colours in planes 0 and 4,
// one alpha byte per payload pixel of plane 4 in plane 3.
bool RewriteOpaqueAndAlpha(CFrame& frame, uint32_t outBytes, RlePayloadMap map, uint32_t depth)
{
    // Both tests come before any plane is touched. A second run over payloads already shrunk would
    // read them with the wrong pixel size.
    if (frame.GetStorageKind() != CFrame::kStorageRleAlpha || frame.GetBitDepth() != 32)
        return false;
    RewritePlane(frame, 0, outBytes, true, map);
    RewritePlane(frame, 4, outBytes, true, map);
    RewritePlane(frame, 3, 1, false, &MapToAlpha);
    frame.SetBitDepth(depth);
    return true;
}
} // namespace

// The base class gets the same type id with or without dithering; only m_dither tells the two
// apart.
DepthConverterStep::DepthConverterStep(bool dither, int32_t targetDepth) : FrameConverter(kTypeId), m_dither(dither)
{
    SetTargetDepth(targetDepth);
}

// Copies the stored target depth, not the one GetTargetDepth answers during a step. Gives null
// when memory runs out, so the caller must check.
FrameConverter* DepthConverterStep::Clone() const
{
    return new (std::nothrow) DepthConverterStep(m_dither, GetStoredTargetDepth());
}

bool DepthConverterStep::ApplyStep(CFrame& frame, const FrameRect&)
{
    const uint32_t target = uint32_t(GetTargetDepth());
    // Without pixels there is nothing to convert, and recording the depth is enough.
    if (!frame.GetBits())
    {
        frame.SetBitDepth(target);
        return true;
    }
    if (frame.GetBitDepth() == target)
        return true;
    switch (target)
    {
    case 8: return ConvertFrameTo8(frame, InversePalette555, m_dither);
    case 16: return ConvertFrameTo16(frame, m_dither);
    case 24: return ConvertFrameTo24(frame);
    // Any other target, such as 32, counts as success and leaves the frame as it is.
    default: return true;
    }
}

bool ConvertFrameTo8(CFrame& frame, const CPalette& searchPalette, bool dither)
{
    switch (frame.GetStorageKind())
    {
    case CFrame::kStoragePlain: return ConvertPlainFrameTo8(frame, searchPalette, dither);
    case CFrame::kStorageRle:
        // The planes are read as 4-byte payloads, so any other depth is refused before the first
        // rewrite.
        if (frame.GetBitDepth() != 32)
            return false;
        for (uint32_t p : {0u, 4u, 3u, 2u, 1u})
            RewritePlane(frame, p, 1, true, &Map32To8);
        frame.SetBitDepth(8);
        return true;
    default: return false;
    }
}

bool ConvertFrameTo16(CFrame& frame, bool dither)
{
    if (frame.IsCompressed())
        return RewriteOpaqueAndAlpha(frame, 2, &Map32To16, 16);
    const uint32_t bytes = frame.GetBytesPerPixel();
    if (bytes == 1)
        return RedrawFrameAtDepth(frame, 16);
    if (bytes != 3 && bytes != 4)
        return false;
    // Without dithering each pixel stands alone, so no row buffer is needed.
    if (!dither)
    {
        ConvertPlainInPlace(frame, 2, 16,
                            [](const uint8_t* p, uint8_t* out) { StorePixel16(out, RgbToPixel16(p[2], p[1], p[0])); });
        return true;
    }
    // A row at a time: the ditherer keeps its state in locals across a row.
    const uint32_t width = frame.GetWidth();
    // Holds one row as floats. At least one element is asked for, so a null result means failure
    // even at width 0, and that failure comes before any pixel has changed.
    auto* row = static_cast<float(*)[3]>(std::malloc(sizeof(float[3]) * (width ? width : 1)));
    if (!row)
        return false;
    ErrorDiffusionDitherer ditherer;
    // No palettes are needed: the colours are rounded by the function given to DitherRow.
    ditherer.Init(width, 0.5f, nullptr, nullptr);
    ConvertPlainRowsInPlace(frame, 2, 16, [&](const uint8_t* in, uint8_t* out) PELLORIN_NO_COVERAGE {
        // The whole row is read into floats before any of it is written back, which the in-place
        // conversion depends on.
        for (uint32_t x = 0; x < width; ++x, in += bytes)
        {
            row[x][0] = float(in[2]) * kInv255;
            row[x][1] = float(in[1]) * kInv255;
            row[x][2] = float(in[0]) * kInv255;
        }
        // Levels are cut down, not rounded: 0.5 becomes 15.5, then 15, and is stored as about
        // 0.4839. The lost part goes to the neighbours as error. The loop below turns 0.4839 into
        // 123 before packing.
        ditherer.DitherRow(row, [](float* c) PELLORIN_NO_COVERAGE {
            // 32 levels in every channel, green included.
            for (uint32_t k = 0; k < 3; ++k)
                c[k] = float(int(c[k] * 31.0f)) * kInv31;
        });
        for (uint32_t x = 0; x < width; ++x, out += 2)
        {
            uint32_t v[3];
            for (int k = 0; k < 3; ++k)
            {
                const float scaled = row[x][k] * 255.0f;
                v[k] = uint32_t(std::nearbyint(scaled));
            }
            StorePixel16(out, RgbToPixel16(v[0], v[1], v[2]));
        }
    });
    std::free(row);
    return true;
}

bool ConvertFrameTo24(CFrame& frame)
{
    if (frame.IsCompressed())
        return RewriteOpaqueAndAlpha(frame, 3, &Map32To24, 24);
    const uint32_t bytes = frame.GetBytesPerPixel();
    if (bytes == 1 || bytes == 2)
        return RedrawFrameAtDepth(frame, 24);
    if (bytes != 4)
        return false;
    // This scan must finish before the conversion starts, since packing in place destroys the
    // alpha bytes. A single pixel below 250 keeps the entire frame at 32 bits.
    const uint32_t* rows = frame.GetPlane0RowOffsets();
    for (uint32_t y = 0; y < frame.GetHeight(); ++y)
    {
        const uint8_t* p = frame.GetBits() + size_t(rows[y]) * 4;
        for (uint32_t x = 0; x < frame.GetWidth(); ++x, p += 4)
            if (p[3] < 250)
                return true;
    }
    ConvertPlainInPlace(frame, 3, 24, [](const uint8_t* p, uint8_t* out) {
        out[0] = p[0];
        out[1] = p[1];
        out[2] = p[2];
    });
    return true;
}
