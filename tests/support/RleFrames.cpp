/*
 * Builds run-length frames from plain pixel arrays. Begin empties the frame and sets its size and
 * flags, EncodeRow appends each row to a growing Plane, and Attach copies the finished plane into
 * blocks for the frame.
 */
#include "tests/support/RleFrames.h"

#include <cstdlib>
#include <cstring>

#include "images/CFrame.h"

namespace
{
struct Plane
{
    // Holding the length's place from the start makes row offsets count from the block's
    // beginning, so the first row is at 4.
    std::vector<uint8_t> bytes{0, 0, 0, 0}; // the length word comes first
    std::vector<uint32_t> rows;
    bool any = false;

    void PutValue(uint32_t value, uint32_t bytesPerValue)
    {
        for (uint32_t i = 0; i < bytesPerValue; ++i)
            bytes.push_back(uint8_t(value >> (8 * i)));
    }
};

// Encodes one row of the pixels for which present(x) holds; the alpha plane,
// when given, gets one byte per stored value.
template <class Present>
void EncodeRow(Plane& plane, Plane* alphaPlane, const uint32_t* values, const uint8_t* alpha, uint32_t width,
               uint32_t bytesPerValue, Present present)
{
    plane.rows.push_back(uint32_t(plane.bytes.size()));
    if (alphaPlane)
        alphaPlane->rows.push_back(uint32_t(alphaPlane->bytes.size()));
    auto same = [&](uint32_t a, uint32_t b) {
        // One fill stores a single alpha byte for the whole run, so alpha must match as well as
        // the value.
        return present(b) && values[a] == values[b] && (!alphaPlane || alpha[a] == alpha[b]);
    };
    auto equalRun = [&](uint32_t x) {
        uint32_t n = 1;
        while (x + n < width && n < 63 && same(x, x + n))
            ++n;
        return n;
    };
    uint32_t x = 0;
    while (x < width)
    {
        if (!present(x))
        {
            uint32_t n = 1;
            while (x + n < width && n < 127 && !present(x + n))
                ++n;
            // The top bit marks a skip and seven bits hold its length: 200 absent pixels become
            // 127 and 73, written ff c9 in hex.
            plane.bytes.push_back(uint8_t(0x80 | n));
            x += n;
            continue;
        }
        plane.any = true;
        if (const uint32_t n = equalRun(x); n >= kRleFillThreshold)
        {
            // A fill has both top bits clear, hence the limit of 63, and is followed by one value.
            plane.bytes.push_back(uint8_t(n));
            plane.PutValue(values[x], bytesPerValue);
            if (alphaPlane)
                alphaPlane->bytes.push_back(alpha[x]);
            x += n;
            continue;
        }
        uint32_t n = 1;
        // The literal stretch stops where a long enough equal run begins, so that run becomes a
        // fill on the next pass. Three differing pixels give 43 in hex and three values.
        while (x + n < width && n < 63 && present(x + n) && equalRun(x + n) < kRleFillThreshold)
            ++n;
        plane.bytes.push_back(uint8_t(0x40 | n));
        for (uint32_t i = 0; i < n; ++i)
        {
            plane.PutValue(values[x + i], bytesPerValue);
            if (alphaPlane)
                alphaPlane->bytes.push_back(alpha[x + i]);
        }
        x += n;
    }
}

// Hands a finished plane to the frame (heap blocks the frame owns).
void Attach(CFrame& frame, uint32_t index, Plane& plane, uint32_t height)
{
    // A plane that stored no pixel is left out of the frame, even though it holds skips.
    if (!plane.any)
        return;
    const uint32_t size = uint32_t(plane.bytes.size());
    std::memcpy(plane.bytes.data(), &size, 4);
    auto* bytes = static_cast<uint8_t*>(std::malloc(size));
    auto* rows = static_cast<uint32_t*>(std::malloc(sizeof(uint32_t) * (height < 2 ? 2 : height)));
    std::memcpy(bytes, plane.bytes.data(), size);
    std::memcpy(rows, plane.rows.data(), sizeof(uint32_t) * height);
    frame.SetPlane(index, bytes, rows);
}

void Begin(CFrame& frame, uint32_t width, uint32_t height, uint32_t flags)
{
    frame.FreePixels();
    frame.SetSize(uint16_t(width), uint16_t(height));
    frame.SetFlags(flags);
}
} // namespace

void MakeRleAlphaFrame(CFrame& frame, const uint32_t* values, const uint8_t* alpha, uint32_t width, uint32_t height,
                       uint32_t depth)
{
    Begin(frame, width, height, CFrame::DepthFlagFor(depth) | CFrame::kStorageRleAlpha);
    const uint32_t bytesPerValue = depth / 8;
    Plane opaque, translucent, alphaBytes;
    for (uint32_t y = 0; y < height; ++y)
    {
        const uint32_t* v = values + size_t(y) * width;
        const uint8_t* a = alpha + size_t(y) * width;
        // Alpha sends each pixel to one plane at most, and the other plane skips it. For alphas 0,
        // 128, 255 the opaque row opens with a skip of 2, and the translucent row skips 1, stores
        // one pixel and skips 1.
        EncodeRow(opaque, nullptr, v, a, width, bytesPerValue, [a](uint32_t x) { return a[x] == 255; });
        EncodeRow(translucent, &alphaBytes, v, a, width, bytesPerValue,
                  [a](uint32_t x) { return a[x] != 0 && a[x] != 255; });
    }
    // EncodeRow sets this mark only on the value plane; without the copy, Attach would drop the
    // alpha bytes.
    alphaBytes.any = translucent.any;
    Attach(frame, 0, opaque, height);
    Attach(frame, 4, translucent, height);
    Attach(frame, 3, alphaBytes, height);
}

void MakeRle8Frame(CFrame& frame, const std::vector<uint8_t> (&planes)[5], uint32_t width, uint32_t height)
{
    Begin(frame, width, height, CFrame::kDepth8 | CFrame::kStorageRle);
    std::vector<uint32_t> values(width);
    for (uint32_t p = 0; p < 5; ++p)
    {
        // An empty vector means no such plane; any other must hold width x height bytes, where 0
        // means no pixel.
        if (planes[p].empty())
            continue;
        Plane plane;
        for (uint32_t y = 0; y < height; ++y)
        {
            const uint8_t* row = planes[p].data() + size_t(y) * width;
            for (uint32_t x = 0; x < width; ++x)
                values[x] = row[x];
            EncodeRow(plane, nullptr, values.data(), nullptr, width, 1, [row](uint32_t x) { return row[x] != 0; });
        }
        Attach(frame, p, plane, height);
    }
}
