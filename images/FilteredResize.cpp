/*
 * Scales pictures with a separable cubic filter, working on 16-bit copies of the pixels. The
 * registered blitters meet in FilteredBlit, which converts the source rectangle, has the shared
 * resampler fill a second frame of the destination's size, and draws that frame. Resample first
 * brings the weight tables of both axes up to date, then filters rows into m_intermediate and
 * columns from there into the result. Tables and intermediate live in the one shared resampler and
 * pass from one resize to the next; a table is rebuilt when its sizes or scale change.
 */
#include "images/FilteredResize.h"

#include <cmath>

#include "images/CFrame.h"
#include "images/DepthConverter.h"
#include "images/PixelFormat.h"
#include "images/PixelOps.h"

namespace
{
// Channel value + 128 (so -128 .. 383) to its 5-6-5 bits, clamped.
struct PackTables
{
    // Entries are already shifted to their place in the pixel, so ResampleLine can simply add one
    // value from each table.
    uint16_t blue[512];
    uint16_t green[512];
    uint16_t red[512];

    PackTables()
    {
        for (int i = 0; i < 512; ++i)
        {
            const float v = float(i - 128);
            // The factors are 31/255 and 63/255, and 0.5 rounds to nearest. Entry 256 stands for
            // value 128: 15.56 + 0.5 gives 16 for blue, 31.62 + 0.5 gives 32 for green, stored as
            // 32 << 5 = 1024.
            int b = int(v * 0.12156863f + 0.5f);
            int g = int(v * 0.24705882f + 0.5f);
            b = b < 0 ? 0 : b > 31 ? 31 : b;
            g = g < 0 ? 0 : g > 63 ? 63 : g;
            blue[i] = uint16_t(b);
            green[i] = uint16_t(g << 5);
            red[i] = uint16_t(b << 11);
        }
    }
};

const PackTables& Pack()
{
    static const PackTables tables;
    return tables;
}

// Rounds a filtered sum to its table index. The filter can overshoot 0 .. 255: -20.3 becomes index
// 108, which stands for -20 and packs as 0. Sums beyond the table stop at its first or last entry.
uint32_t PackIndex(float sum)
{
    const int i = int(sum + 128.5f);
    return uint32_t(i < 0 ? 0 : i > 511 ? 511 : i);
}

// A line of 5-6-5 pixels (stride in pixels) to blue, green, red floats.
void Expand(const uint16_t* pixels, uint32_t count, size_t stride, std::vector<float>& out)
{
    out.resize(size_t(count) * 3);
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint16_t p = pixels[i * stride];
        out[i * 3 + 0] = float(Expand5To8[p & 31]);
        out[i * 3 + 1] = float(Expand6To8[(p >> 5) & 63]);
        out[i * 3 + 2] = float(Expand5To8[p >> 11]);
    }
}

// Writes one destination pixel per table entry. The line must hold three floats for each source
// pixel the table names; stride is 1 for a row and the destination width for a column.
void ResampleLine(const std::vector<float>& line, const FilteredResize::Table& table, uint16_t* out, size_t stride)
{
    const PackTables& pack = Pack();
    for (size_t d = 0; d < table.size(); ++d)
    {
        float b = 0.0f, g = 0.0f, r = 0.0f;
        for (const FilteredResize::Contribution& c : table[d])
        {
            const float* s = &line[size_t(c.index) * 3];
            b += c.weight * s[0];
            g += c.weight * s[1];
            r += c.weight * s[2];
        }
        out[d * stride] = uint16_t(pack.blue[PackIndex(b)] + pack.green[PackIndex(g)] + pack.red[PackIndex(r)]);
    }
}

// Mirrors an index at the edges and keeps it inside for sources of one or
// two pixels, where the mirror alone can still fall outside.
int32_t EdgeIndex(int32_t j, int32_t size)
{
    // The two ends mirror differently: the first pixel is not repeated, the last one is. With size
    // 8, -1 gives 1 and -2 gives 2, while 8 gives 7 and 9 gives 6.
    if (j < 0)
        j = -j;
    else if (j >= size)
        j = 2 * size - j - 1;
    return j < 0 ? 0 : j >= size ? size - 1 : j;
}

// The 16-bit rows of a plain frame as a packed copy.
std::vector<uint16_t> Packed565(CFrame& frame)
{
    const uint32_t w = frame.GetWidth();
    const uint32_t h = frame.GetHeight();
    std::vector<uint16_t> pixels(size_t(w) * h);
    // Row offsets count pixels, not bytes, hence the factor 2 below.
    const uint32_t* rows = frame.GetPlane0RowOffsets();
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            pixels[size_t(y) * w + x] = LoadPixel16(frame.GetBits() + (size_t(rows[y]) + x) * 2);
    return pixels;
}

void FilteredBlit(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                  const FrameRect* destRect, uint32_t destDepth)
{
    CBlitType* normal = BlitType_GetNormal();
    if (!normal)
        return;
    const uint32_t sw = uint32_t(sourceRect->right - sourceRect->left);
    const uint32_t sh = uint32_t(sourceRect->bottom - sourceRect->top);
    const uint32_t dw = uint32_t(destRect->right - destRect->left);
    const uint32_t dh = uint32_t(destRect->bottom - destRect->top);
    if (!sw || !sh || !dw || !dh)
        return;
    // Any depth to 5-6-5 through "Normal": S holds exactly the source rectangle.
    CFrame s;
    s.Create(sw, sh, 16);
    const FrameRect sWhole{0, 0, int32_t(sw), int32_t(sh)};
    s.BlitPreclipped(source, sourceRect, &sWhole, normal);
    CFrame d;
    d.Create(dw, dh, 16);
    // The destination is still untouched here, so a missing buffer or a source format "Normal"
    // cannot turn into 16 bits draws nothing.
    if (!s.GetBits() || !d.GetBits() || !normal->FindBlitter(source, &s))
        return;
    FilteredResize::Get().Resample(d, s);
    // The reduction to 8 bits has to follow the filter, because Resample accepts 16-bit frames
    // only. For other depths d stays at 16 bits and the blitter below converts it.
    if (destDepth == 8)
    {
        FrameConverter reduce;
        reduce.AddStepObject(new DepthConverterStep(true, 8));
        reduce.Apply(d);
    }
    const FrameRect dWhole{0, 0, int32_t(dw), int32_t(dh)};
    if (BlitterFunction blitter = normal->FindBlitter(&d, dest))
        blitter(&d, &dWhole, dest, destRect, normal);
}
} // namespace

// Even in x and zero from distance 2 on. Both pieces give 0.0556 at distance 1, so they join
// without a step; at 0 the weight is 0.8889, and 0.8889 + 2 * 0.0556 makes 1.
float FilteredResize_Filter(float x)
{
    const float a = std::fabs(x);
    if (a < 1.0f)
        return (7.0f * a * a * a - 12.0f * a * a + 5.3333335f) * 0.16666667f;
    // This piece dips below zero, to about -0.035 at 1.5, which is why sums can leave the range of
    // a channel.
    if (a < 2.0f)
        return (-2.3333333f * a * a * a + 12.0f * a * a - 20.0f * a + 10.666667f) * 0.16666667f;
    return 0.0f;
}

FilteredResize& FilteredResize::Get()
{
    static FilteredResize resampler;
    return resampler;
}

// Destination pixel i is centred on source position i / scale. From 4 to 8 pixels, i = 3 lies at
// 1.5 and takes pixels 0 to 3 with weights -0.035, 0.535, 0.535 and -0.035. Indices mirrored at an
// edge stay separate contributions and add up.
void FilteredResize::BuildWeights(Axis& axis, uint32_t sourceSize, uint32_t destSize, float scale)
{
    axis.table.assign(destSize, {});
    const int32_t n = int32_t(sourceSize);
    for (uint32_t i = 0; i < destSize; ++i)
    {
        const float centre = float(i) / scale;
        std::vector<FilteredResize::Contribution>& entry = axis.table[i];
        if (scale >= 1.0f)
        {
            entry.reserve(5);
            const int32_t left = int32_t(std::ceil(centre - 2.0f));
            const int32_t right = int32_t(std::floor(centre + 2.0f));
            for (int32_t j = left; j <= right; ++j)
                entry.push_back({EdgeIndex(j, n), FilteredResize_Filter(centre - float(j))});
        }
        else
        {
            // When shrinking, the filter is stretched over more source pixels and its weights are
            // multiplied by scale, so that they still sum to about 1. From 8 to 4 pixels the width
            // is 4, up to 9 contributions.
            const float width = 2.0f / scale;
            entry.reserve(size_t(2.0f * width + 1.0f));
            const int32_t left = int32_t(std::ceil(centre - width));
            const int32_t right = int32_t(std::floor(centre + width));
            for (int32_t j = left; j <= right; ++j)
                entry.push_back({EdgeIndex(j, n), FilteredResize_Filter((centre - float(j)) * scale) * scale});
        }
    }
    axis.scale = scale;
    axis.destSize = destSize;
    axis.sourceSize = sourceSize;
}

void FilteredResize::EnsureWeights(Axis& axis, uint32_t sourceSize, uint32_t destSize)
{
    // Sizes must not be zero, which Resample checks first. A new Axis has scale 0, which no real
    // size pair gives, so its first use builds the table.
    const float scale = float(destSize) / float(sourceSize);
    if (axis.scale != scale || axis.destSize != destSize || axis.sourceSize != sourceSize)
        BuildWeights(axis, sourceSize, destSize, scale);
}

void FilteredResize::BuildWeightsX(uint32_t sourceSize, uint32_t destSize, float scale)
{
    BuildWeights(m_x, sourceSize, destSize, scale);
}

void FilteredResize::BuildWeightsY(uint32_t sourceSize, uint32_t destSize, float scale)
{
    BuildWeights(m_y, sourceSize, destSize, scale);
}

void FilteredResize::Resample(CFrame& dest, CFrame& source)
{
    const uint32_t sw = source.GetWidth(), sh = source.GetHeight();
    const uint32_t dw = dest.GetWidth(), dh = dest.GetHeight();
    if (!sw || !sh || !dw || !dh || source.GetBitDepth() != 16 || dest.GetBitDepth() != 16 || !source.GetBits() ||
        !dest.GetBits() || source.IsCompressed() || dest.IsCompressed())
        return;
    EnsureWeights(m_x, sw, dw);
    EnsureWeights(m_y, sh, dh);
    const std::vector<uint16_t> pixels = Packed565(source);
    // Rows go first, so this holds the final width but still the source height: 100 x 50 to 20 x
    // 10 passes through 20 x 50.
    m_intermediate.assign(size_t(dw) * sh, 0);
    std::vector<float> line;
    for (uint32_t y = 0; y < sh; ++y)
    {
        Expand(&pixels[size_t(y) * sw], sw, 1, line);
        ResampleLine(line, m_x.table, &m_intermediate[size_t(y) * dw], 1);
    }
    std::vector<uint16_t> result(size_t(dw) * dh);
    for (uint32_t x = 0; x < dw; ++x)
    {
        // Column x starts at element x, and its next pixel lies dw elements further on.
        Expand(&m_intermediate[x], sh, dw, line);
        ResampleLine(line, m_y.table, &result[x], dw);
    }
    const uint32_t* rows = dest.GetPlane0RowOffsets();
    for (uint32_t y = 0; y < dh; ++y)
        for (uint32_t x = 0; x < dw; ++x)
            StorePixel16(dest.GetBits() + (size_t(rows[y]) + x) * 2, result[size_t(y) * dw + x]);
}

void FilteredResize_Blit8(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                          const FrameRect* destRect, CBlitType*)
{
    FilteredBlit(source, sourceRect, dest, destRect, 8);
}

void FilteredResize_Blit16Or24(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                               const FrameRect* destRect, CBlitType*)
{
    FilteredBlit(source, sourceRect, dest, destRect, dest->GetBitDepth());
}

void FilteredResize_Blit32To24(CFrameInterface* source, const FrameRect* sourceRect, CFrameInterface* dest,
                               const FrameRect* destRect, CBlitType*)
{
    FilteredBlit(source, sourceRect, dest, destRect, 24);
}

CBlitType* GetFilteredResizeBlitType()
{
    // Both statics live until the program ends, so the pointer stays valid; the blitters are
    // registered once, on the first call.
    static CBlitType* type = [] {
        static CBlitType instance;
        instance.AddBlitter(8, 0, 8, 0, &FilteredResize_Blit8);
        instance.AddBlitter(16, 0, 16, 0, &FilteredResize_Blit16Or24);
        instance.AddBlitter(24, 0, 24, 0, &FilteredResize_Blit16Or24);
        instance.AddBlitter(32, 0, 24, 0, &FilteredResize_Blit32To24);
        return &instance;
    }();
    return type;
}
