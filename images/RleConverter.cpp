/*
 * Turns a plain frame into run-length planes. ApplyStep picks an encoding by the frame's bit
 * depth, the target depth and the form; the pixels are packed, divided among planes by alpha where
 * they have it, and each plane goes row by row through EncodeRow. InstallPlanes then puts the
 * planes in place of the frame's own buffer, so all encoding must be finished by then. Planes made
 * from 32-bit pixels still hold 32-bit pixels: the index or 5-6-5 key only decides which ones
 * count as alike.
 */
#include "images/RleConverter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "images/CFrame.h"
#include "images/DepthConverter.h"
#include "images/ErrorDiffusionDitherer.h"
#include "images/Palette.h"
#include "images/PixelFormat.h"
#include "images/PixelOps.h"
#include "images/RlePlanes.h"

namespace
{
uint32_t g_fillThreshold = 8;

constexpr float kInv255 = 0.003921569f;

uint32_t PixelBytes(RleEncoder encoder)
{
    switch (encoder)
    {
    case RleEncoder::k8: return 1;
    case RleEncoder::k16: return 2;
    default: return 4;
    }
}

bool IsTransparent(const uint8_t* p, RleEncoder encoder, uint32_t low, uint32_t high)
{
    switch (encoder)
    {
    case RleEncoder::k8: return p[0] == 0;
    case RleEncoder::k16: return p[0] == 0 && p[1] == 0;
    // Low is excluded and high included, so neighbouring bands that share a limit never both take
    // a pixel: alpha 229 belongs to 178-229, not to 229-255.
    default: return p[3] <= low || p[3] > high;
    }
}

// Pixels are alike when their keys are equal.
uint32_t LikenessKey(const uint8_t* p, RleEncoder encoder)
{
    switch (encoder)
    {
    case RleEncoder::k8: return p[0];
    case RleEncoder::k16: return LoadPixel16(p);
    // A table lookup, so InversePalette555 must be built first; without its table every key is 0
    // and all pixels count as alike. Alpha is not part of this key.
    case RleEncoder::kIndex: return InversePalette555.FindNearest(p[2], p[1], p[0], 1, 255);
    case RleEncoder::k565: return RgbToPixel16(p[2], p[1], p[0]);
    // Alpha counts in steps of eight: 200 and 207 both give 25 and may share a fill, 208 gives 26
    // and ends it.
    case RleEncoder::k565AndAlpha: return (uint32_t(RgbToPixel16(p[2], p[1], p[0])) << 8) | (p[3] >> 3);
    }
    return 0;
}

// Like pixels from `from`, counted up to limit.
uint32_t CountAlike(const uint32_t* keys, uint32_t from, uint32_t limit)
{
    uint32_t n = 1;
    while (n < limit && keys[from + n] == keys[from])
        ++n;
    return limit ? n : 0;
}

struct EncodedPlane
{
    uint8_t* bytes = nullptr;
    uint32_t* rows = nullptr;
};

// One plane of the pixels with low < alpha <= high (the others read as
// transparent), encoded into a new buffer and row table.
EncodedPlane EncodePlane(const uint8_t* pixels, uint32_t width, uint32_t height, RleEncoder encoder, uint32_t low = 0,
                         uint32_t high = 255)
{
    const uint32_t bytes = PixelBytes(encoder);
    // The first four bytes keep the place of the length, so row offsets count from the plane's
    // start and the first row begins at 4.
    std::vector<uint8_t> out(4, 0);
    out.reserve(std::max<size_t>(1024, size_t(width) * height * bytes * 2));
    EncodedPlane plane;
    plane.rows = BuildRowOffsetTable(0, height);
    if (!plane.rows)
        return plane;
    for (uint32_t y = 0; y < height; ++y)
    {
        plane.rows[y] = uint32_t(out.size());
        EncodeRow(pixels + size_t(y) * width * bytes, width, encoder, out, low, high);
    }
    const uint32_t length = uint32_t(out.size());
    std::memcpy(out.data(), &length, 4);
    // Taken with malloc, since InstallPlanes releases the planes with free when one of them fails.
    // The length includes its own four bytes.
    plane.bytes = static_cast<uint8_t*>(std::malloc(length));
    if (!plane.bytes)
    {
        std::free(plane.rows);
        return EncodedPlane{};
    }
    std::memcpy(plane.bytes, out.data(), length);
    return plane;
}

// A copy of the 32-bit pixels with low < alpha <= high; every other pixel
// all four bytes 0.
std::vector<uint8_t> SplitAlphaBand(const uint8_t* pixels, size_t count, uint32_t low, uint32_t high)
{
    std::vector<uint8_t> band(count * 4, 0);
    for (size_t i = 0; i < count * 4; i += 4)
    {
        const uint32_t a = pixels[i + 3];
        if (a > low && a <= high)
            std::memcpy(&band[i], &pixels[i], 4);
    }
    return band;
}

bool HasPixelsInBand(const uint8_t* pixels, size_t count, uint32_t low, uint32_t high)
{
    for (size_t i = 3; i < count * 4; i += 4)
        if (pixels[i] > low && pixels[i] <= high)
            return true;
    return false;
}

// The frame's pixels row after row without padding: its own buffer when the
// rows are packed, else a packed copy held in `storage`.
const uint8_t* PackedPixels(CFrame& frame, std::vector<uint8_t>& storage)
{
    // Pitch and row offsets count pixels, not bytes, and a single row has no gap to remove. The
    // result points into the frame or into storage and must not outlive them.
    if (frame.GetPitch() == frame.GetWidth() || frame.GetHeight() < 2)
        return frame.GetBits();
    const uint32_t bytes = frame.GetBytesPerPixel();
    const size_t rowBytes = size_t(frame.GetWidth()) * bytes;
    storage.resize(rowBytes * frame.GetHeight());
    const uint32_t* rows = frame.GetPlane0RowOffsets();
    for (uint32_t y = 0; y < frame.GetHeight(); ++y)
        std::memcpy(&storage[y * rowBytes], frame.GetBits() + size_t(rows[y]) * bytes, rowBytes);
    return storage.data();
}

// A frame's 32-bit pixels without padding, with their size.
struct PackedPicture
{
    explicit PackedPicture(CFrame& frame)
        : pixels(PackedPixels(frame, storage)), width(frame.GetWidth()), height(frame.GetHeight()),
          count(size_t(width) * height)
    {}
    // Declared before pixels because members are initialised in this order, and PackedPixels fills
    // storage while pixels is being set.
    std::vector<uint8_t> storage;
    const uint8_t* pixels;
    uint32_t width;
    uint32_t height;
    size_t count;
};

// Replaces the frame's buffers by the planes (owned from here on).
bool InstallPlanes(CFrame& frame, EncodedPlane planes[5], uint32_t storage, bool needed[5])
{
    // All needed planes are checked before the frame is touched. On failure the planes are freed
    // here, so the caller has nothing to release and the frame keeps its pixels.
    for (uint32_t p = 0; p < 5; ++p)
        if (needed[p] && !planes[p].bytes)
        {
            for (uint32_t q = 0; q < 5; ++q)
            {
                std::free(planes[q].bytes);
                std::free(planes[q].rows);
            }
            return false;
        }
    // Size, offset and depth are read before FreePixels and set again after it, so they do not
    // depend on what it resets.
    const uint16_t width = frame.GetWidth();
    const uint16_t height = frame.GetHeight();
    const int16_t x = int16_t(frame.GetXOffset());
    const int16_t y = int16_t(frame.GetYOffset());
    const uint32_t depthBits = frame.GetFlags() & CFrame::kDepthMask;
    frame.FreePixels();
    frame.SetSize(width, height);
    frame.SetFlags((frame.GetFlags() & ~CFrame::kStorageMask) | storage | depthBits);
    for (uint32_t p = 0; p < 5; ++p)
        frame.SetPlane(p, planes[p].bytes, planes[p].rows);
    frame.SetOffset(x, y);
    return true;
}

void DitherToGamePalette(std::vector<uint8_t>& pixels, uint32_t width)
{
    const CPalette& palette = GetGamePalette();
    ErrorDiffusionDitherer ditherer;
    ditherer.Init(width, 0.5f, &palette, &InversePalette555);
    const bool hasColours = palette.GetKind() == CPalette::kRgb && palette.HasTable();
    for (size_t i = 0; i + 3 < pixels.size(); i += 4)
    {
        uint8_t* p = &pixels[i];
        const uint32_t index =
            ditherer.QuantizeToPalette(float(p[2]) * kInv255, float(p[1]) * kInv255, float(p[0]) * kInv255);
        uint32_t r = 0, g = 0, b = 0;
        if (hasColours)
            palette.GetEntry(index, r, g, b);
        // The pixel takes the palette entry's exact colour, or black without colours, and keeps
        // its alpha, so EncodePlane still finds the band's pixels.
        p[0] = uint8_t(b);
        p[1] = uint8_t(g);
        p[2] = uint8_t(r);
    }
}

bool EncodeFivePlanes(CFrame& frame, bool dither)
{
    const PackedPicture picture(frame);
    const uint8_t* pixels = picture.pixels;
    const uint32_t width = picture.width, height = picture.height;
    const size_t count = picture.count;
    // Plane, low, high.
    static const uint32_t bands[5][3] = {{0, 229, 255}, {4, 178, 229}, {3, 127, 178}, {2, 76, 127}, {1, 25, 76}};
    EncodedPlane planes[5];
    bool needed[5] = {};
    // Alpha 200 lies in 178-229 and goes to plane 4; alpha 25 or less falls in no band and is
    // dropped.
    for (const auto& band : bands)
    {
        const uint32_t plane = band[0], low = band[1], high = band[2];
        // Plane 0 is encoded even when it has no visible pixels; another plane without pixels
        // stays null and is not needed.
        if (plane == 0 && dither)
        {
            // The dither runs over every pixel of the band frame, the
            // transparent (black) ones included.
            std::vector<uint8_t> cut = SplitAlphaBand(pixels, count, low, high);
            DitherToGamePalette(cut, width);
            planes[0] = EncodePlane(cut.data(), width, height, RleEncoder::kIndex, low, high);
        }
        else if (plane == 0 || HasPixelsInBand(pixels, count, low, high))
            planes[plane] = EncodePlane(pixels, width, height, RleEncoder::kIndex, low, high);
        else
            continue;
        needed[plane] = true;
    }
    return InstallPlanes(frame, planes, CFrame::kStorageRle, needed);
}

bool EncodeOpaqueAndAlpha(CFrame& frame, bool dither)
{
    const PackedPicture picture(frame);
    const uint8_t* pixels = picture.pixels;
    const uint32_t width = picture.width, height = picture.height;
    const size_t count = picture.count;
    EncodedPlane planes[5];
    bool needed[5] = {true, false, false, false, false};
    if (dither)
    {
        // Alpha 251 to 255 counts as opaque, 6 to 250 goes to the alpha planes, and 5 or less is
        // dropped.
        std::vector<uint8_t> opaque = SplitAlphaBand(pixels, count, 250, 255);
        // Never falls back: the 5-6-5 grid is never far from a colour.
        ErrorDiffusionDitherer ditherer;
        ditherer.Init(width, 100.8f, nullptr, nullptr);
        for (uint32_t y = 0; y < height; ++y)
            DitherRowTo565(&opaque[size_t(y) * width * 4], width, ditherer);
        planes[0] = EncodePlane(opaque.data(), width, height, RleEncoder::k565, 250, 255);
    }
    else
        planes[0] = EncodePlane(pixels, width, height, RleEncoder::k565, 250, 255);
    if (HasPixelsInBand(pixels, count, 5, 250))
    {
        // The same bytes twice: the depth step turns plane 4 into colours
        // and plane 3 into alpha bytes.
        planes[4] = EncodePlane(pixels, width, height, RleEncoder::k565AndAlpha, 5, 250);
        planes[3] = EncodePlane(pixels, width, height, RleEncoder::k565AndAlpha, 5, 250);
        needed[3] = needed[4] = true;
    }
    return InstallPlanes(frame, planes, CFrame::kStorageRleAlpha, needed);
}

bool EncodeAsIs(CFrame& frame, RleEncoder encoder, uint32_t storage)
{
    std::vector<uint8_t> packed;
    const uint8_t* pixels = PackedPixels(frame, packed);
    EncodedPlane planes[5];
    bool needed[5] = {true, false, false, false, false};
    // The 8-bit and 16-bit encoders ignore the alpha limits and take a zero pixel as transparent.
    planes[0] = EncodePlane(pixels, frame.GetWidth(), frame.GetHeight(), encoder);
    return InstallPlanes(frame, planes, storage, needed);
}
} // namespace

void SetFillThreshold(uint32_t threshold)
{
    g_fillThreshold = threshold;
}

uint32_t GetFillThreshold()
{
    return g_fillThreshold;
}

void EncodeRow(const uint8_t* row, uint32_t width, RleEncoder encoder, std::vector<uint8_t>& out, uint32_t low,
               uint32_t high)
{
    const uint32_t bytes = PixelBytes(encoder);
    const uint32_t threshold = g_fillThreshold;
    // Worked out once per pixel, because the run counts below read the same keys again and again.
    std::vector<uint32_t> keys(width);
    for (uint32_t x = 0; x < width; ++x)
        keys[x] = LikenessKey(row + size_t(x) * bytes, encoder);
    const auto transparent = [&](uint32_t x) { return IsTransparent(row + size_t(x) * bytes, encoder, low, high); };
    const auto payload = [&](uint32_t x, uint32_t n) {
        out.insert(out.end(), row + size_t(x) * bytes, row + size_t(x + n) * bytes);
    };

    uint32_t x = 0;
    // Each pass writes a skip and then the opaque span up to the next transparent pixel. With
    // threshold 8, a row of 5 transparent, 10 alike and 3 different pixels gives 0x85, then 0x0A
    // and one pixel, then 0x43 and three pixels.
    while (x < width)
    {
        // A gap longer than kRleMaxSkip leaves the span below empty, and the next pass writes the
        // rest of the gap.
        uint32_t skip = 0;
        while (x + skip < width && skip < kRleMaxSkip && transparent(x + skip))
            ++skip;
        if (skip)
        {
            out.push_back(uint8_t(0x80 | skip));
            x += skip;
        }
        uint32_t spanEnd = x;
        while (spanEnd < width && !transparent(spanEnd))
            ++spanEnd;
        uint32_t s = x;
        while (s < spanEnd)
        {
            // Limited to the span, since a transparent pixel can have the same key. A run of 70
            // becomes a fill of 63 and, at threshold 8, a copy of the other 7.
            const uint32_t run = CountAlike(keys.data(), s, std::min(spanEnd - s, kRleMaxRun));
            if (run > threshold)
            {
                out.push_back(uint8_t(run));
                // One pixel stands for the whole run, so pixels that differ but share a key take
                // the first one's bytes.
                payload(s, 1);
                s += run;
                continue;
            }
            // Pixel s is taken unchecked, so a copy holds at least one pixel and the loop moves
            // on. Threshold 0 never gets here, as any run is then a fill.
            uint32_t n = 1;
            while (s + n < spanEnd && n < kRleMaxRun)
            {
                const uint32_t p = s + n;
                // Stop where a fill may begin. With a threshold of 63 or more no
                // fill can follow, and stopping would only cut copies into
                // single pixels.
                if (threshold && threshold < kRleMaxRun &&
                    CountAlike(keys.data(), p, std::min(spanEnd - p, threshold)) >= threshold)
                    break;
                ++n;
            }
            out.push_back(uint8_t(0x40 | n));
            payload(s, n);
            s += n;
        }
        x = spanEnd;
    }
}

void DitherRowTo565(uint8_t* row, uint32_t count, ErrorDiffusionDitherer& ditherer)
{
    for (uint32_t i = 0; i < count; ++i, row += 4)
    {
        float c[3] = {float(row[2]) * kInv255, float(row[1]) * kInv255, float(row[0]) * kInv255};
        ditherer.BeginPixel(c[0], c[1], c[2]);
        do
        {
            // Cut down to a multiple of 1/31 (1/63 for green): with no error added, 200 / 255 x 31
            // = 24.3 becomes 24, which is written back as 197.
            c[0] = float(int(c[0] * 31.0f)) * 0.032258064f;
            c[1] = float(int(c[1] * 63.0f)) * 0.015873017f;
            c[2] = float(int(c[2] * 31.0f)) * 0.032258064f;
        } while (ditherer.EndPixel(c[0], c[1], c[2]));
        for (int k = 0; k < 3; ++k)
        {
            const float scaled = c[k] * 255.0f;
            // Red, c[0], goes to byte 2. Alpha in byte 3 is left alone for the band test in
            // EncodePlane.
            row[2 - k] = uint8_t(std::nearbyint(scaled));
        }
    }
}

RunLengthConverterStep::RunLengthConverterStep(Form form) : FrameConverter(kTypeId), m_form(form) {}

FrameConverter* RunLengthConverterStep::Clone() const
{
    // Null when memory runs out; the form is the only setting handed over.
    return new (std::nothrow) RunLengthConverterStep(m_form);
}

bool RunLengthConverterStep::IsDitheringToTarget() const
{
    const FrameConverter* depthStep = FindStep(DepthConverterStep::kTypeId);
    return depthStep && static_cast<const DepthConverterStep*>(depthStep)->IsDithering();
}

bool RunLengthConverterStep::ApplyStep(CFrame& frame, const FrameRect&)
{
    // A frame without pixels counts as done; a compressed one is refused, as the encoders read
    // plain rows.
    if (!frame.GetBits())
        return true;
    if (frame.IsCompressed())
        return false;
    const int32_t target = GetEffectiveDepth();
    switch (frame.GetBitDepth())
    {
    case 8: return EncodeAsIs(frame, RleEncoder::k8, CFrame::kStorageRle);
    case 16: return EncodeAsIs(frame, RleEncoder::k16, CFrame::kStorageRleAlpha);
    case 24:
        // Widened first: every pixel gets alpha 255, black ones included.
        if (!ConvertFrameTo32(frame))
            return false;
        // With alpha 255 throughout, either encoder fills plane 0 alone. When neither case applies
        // the step returns false and the frame stays widened.
        if (target == 8 && m_form == kFiveBands)
            return EncodeFivePlanes(frame, IsDitheringToTarget());
        if (target == 16)
            return EncodeOpaqueAndAlpha(frame, IsDitheringToTarget());
        return false;
    case 32:
        // Unlike the 24-bit case, five bands are made here whatever the target depth.
        if (m_form == kFiveBands)
            return EncodeFivePlanes(frame, IsDitheringToTarget());
        // Only the 16-bit target has a run-length form with alpha that the
        // "Normal" blitters draw; other targets keep the frame plain.
        if (target == 16)
            return EncodeOpaqueAndAlpha(frame, IsDitheringToTarget());
        return false;
    default: return false;
    }
}
