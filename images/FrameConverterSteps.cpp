/*
 * Pixel work for the small converter steps. Most steps pass a lambda to ForEachPixel, which
 * refuses run-length frames and frames of another pixel size, so their result tells whether the
 * frame had the right form. Cropping and palette building work on the whole frame instead and
 * report true even when they find nothing to do. The hot spot step changes only the offsets, which
 * cropping later adjusts so that the image stays in place.
 */
#include "images/FrameConverterSteps.h"

#include <algorithm>
#include <initializer_list>
#include <cmath>
#include <new>

#include "images/CFrame.h"
#include "images/ColorHistogram.h"
#include "images/Palette.h"
#include "images/PixelFormat.h"

namespace
{
// Calls visit(pixel) for every pixel of a plain frame of the given bytes
// per pixel; false when the frame is not such a frame.
template <class Visit>
bool ForEachPixel(CFrame& frame, uint32_t bytesPerPixel, Visit visit)
{
    if (frame.IsCompressed() || frame.GetBytesPerPixel() != bytesPerPixel)
        return false;
    // A frame without pixels or rows counts as done, not as a failure.
    uint8_t* bits = frame.GetBits();
    const uint32_t* rows = frame.GetPlane0RowOffsets();
    if (!bits || !rows)
        return true;
    for (uint32_t y = 0; y < frame.GetHeight(); ++y)
    {
        // Row offsets count pixels, not bytes, hence the multiplication.
        uint8_t* p = bits + size_t(rows[y]) * bytesPerPixel;
        for (uint32_t x = 0; x < frame.GetWidth(); ++x, p += bytesPerPixel)
            visit(p);
    }
    return true;
}

uint32_t BrightestChannel(const uint8_t* p)
{
    return std::max({p[0], p[1], p[2]});
}
} // namespace

FrameConverter* CentreHotSpotStep::Clone() const
{
    return new (std::nothrow) CentreHotSpotStep();
}

bool CentreHotSpotStep::ApplyStep(CFrame& frame, const FrameRect& whole)
{
    const uint32_t width = uint32_t(whole.right - whole.left);
    const uint32_t height = uint32_t(whole.bottom - whole.top);
    // Half sizes round down: a width of 5 moves the x offset by 2. The shift is relative to the
    // current offset, so a second run would move it again.
    frame.SetOffset(int16_t(frame.GetXOffset() - int32_t(width >> 1)),
                    int16_t(frame.GetYOffset() - int32_t(height >> 1)));
    return true;
}

FrameConverter* ClearFaintAlphaStep::Clone() const
{
    return new (std::nothrow) ClearFaintAlphaStep(m_threshold);
}

bool ClearFaintAlphaStep::ApplyStep(CFrame& frame, const FrameRect&)
{
    // Only the alpha byte is cleared and the colour stays. With a threshold of 5, alpha 4 becomes
    // 0 and alpha 5 is kept.
    return ForEachPixel(frame, 4, [&](uint8_t* p) {
        if (p[3] < m_threshold)
            p[3] = 0;
    });
}

FrameConverter* AlphaFromBrightnessStep::Clone() const
{
    return new (std::nothrow) AlphaFromBrightnessStep();
}

bool AlphaFromBrightnessStep::ApplyStep(CFrame& frame, const FrameRect&)
{
    if (frame.GetWidth() == 0)
        return false;
    // The depth comes from a depth step behind this one, if there is one, so the choice follows
    // the chain's final format and not the frame's present one.
    if (GetEffectiveDepth() != 8)
    {
        // The redraw gives each pixel alpha 255, so all of them pass the test below. If it fails,
        // the frame stays 24-bit and ForEachPixel leaves it alone.
        if (frame.GetBitDepth() == 24)
            ConvertFrameTo32(frame);
        ForEachPixel(frame, 4, [](uint8_t* p) {
            if (p[3] > 5)
                p[3] = uint8_t(BrightestChannel(p));
        });
        return true;
    }
    switch (frame.GetBitDepth())
    {
    case 8:
    {
        const CPalette& palette = GetGamePalette();
        if (palette.GetKind() != CPalette::kRgb || !palette.HasTable())
            break;
        ForEachPixel(frame, 1, [&](uint8_t* p) {
            if (!*p)
                return;
            uint32_t r, g, b;
            palette.GetEntry(*p, r, g, b);
            // Index 0 is the transparent one. A palette colour of (39, 10, 0) turns into it, while
            // (40, 0, 0) keeps its index.
            if (std::max({r, g, b}) < 40)
                *p = 0;
        });
        break;
    }
    case 24:
        ForEachPixel(frame, 3, [](uint8_t* p) {
            if (BrightestChannel(p) < 40)
                p[0] = p[1] = p[2] = 0;
        });
        break;
    case 32:
        ForEachPixel(frame, 4, [](uint8_t* p) {
            if (BrightestChannel(p) < 40)
                p[0] = p[1] = p[2] = p[3] = 0;
        });
        break;
    default: break;
    }
    return true;
}

FrameConverter* ClearDarkPixelsStep::Clone() const
{
    return new (std::nothrow) ClearDarkPixelsStep(m_threshold);
}

bool ClearDarkPixelsStep::ApplyStep(CFrame& frame, const FrameRect&)
{
    return ForEachPixel(frame, 4, [&](uint8_t* p) {
        if (BrightestChannel(p) < m_threshold)
            p[0] = p[1] = p[2] = p[3] = 0;
    });
}

FrameConverter* CropToVisibleStep::Clone() const
{
    return new (std::nothrow) CropToVisibleStep();
}

bool CropToVisibleStep::ApplyStep(CFrame& frame, const FrameRect&)
{
    // Bounds are found on plain pixels only; a run-length frame keeps its size.
    if (frame.IsCompressed() || !frame.GetBits())
        return true;
    const int16_t x = int16_t(frame.GetXOffset());
    const int16_t y = int16_t(frame.GetYOffset());
    // With the offset at zero the bounds compare directly with 0 and the frame's size. Every way
    // out from here must set the offset again.
    frame.SetOffset(0, 0);
    FrameRect bounds;
    frame.GetVisibleBounds(&bounds);
    if (bounds.left == 0 && bounds.top == 0 && bounds.right == frame.GetWidth() && bounds.bottom == frame.GetHeight())
    {
        frame.SetOffset(x, y);
        return true;
    }
    // Nothing is visible: the pixels go, but the offset is kept.
    if (bounds.right <= bounds.left || bounds.bottom <= bounds.top)
    {
        frame.FreePixels();
        frame.SetOffset(x, y);
        return true;
    }
    CFrame cropped;
    cropped.CopyRectFrom(&frame, &bounds);
    FrameTakePixels(frame, cropped);
    // With x = -10 and three empty columns on the left, the new offset is -7, so the remaining
    // pixels are drawn where they were.
    frame.SetOffset(int16_t(bounds.left + x), int16_t(bounds.top + y));
    return true;
}

FrameConverter* UndoPremultipliedAlphaStep::Clone() const
{
    return new (std::nothrow) UndoPremultipliedAlphaStep();
}

bool UndoPremultipliedAlphaStep::ApplyStep(CFrame& frame, const FrameRect&)
{
    return ForEachPixel(frame, 4, [](uint8_t* p) {
        const uint32_t a = p[3];
        if (a == 0 || a == 255)
            return;
        float f = float(a) * 0.003921569f;
        // A channel brighter than its alpha allows would pass 255, so the divisor grows to fit it
        // and the hue is kept. Alpha 51 gives 0.2, turning 20 into 100; if another channel is 102,
        // the divisor becomes 0.4 and 20 turns into 50. Alpha itself is not changed.
        for (int c : {2, 1, 0})
            if (float(p[c]) / f > 255.0f)
                f = float(p[c]) * 0.003921569f;
        if (f <= 0.0f)
        {
            p[0] = p[1] = p[2] = 0;
            return;
        }
        for (int c = 0; c < 3; ++c)
            p[c] = uint8_t(std::min(255, int(float(p[c]) / f + 0.5f)));
    });
}

FrameConverter* PaletteFromColoursStep::Clone() const
{
    return new (std::nothrow) PaletteFromColoursStep();
}

bool PaletteFromColoursStep::ApplyStep(CFrame& frame, const FrameRect&)
{
    ColorHistogram histogram;
    // Without a usable histogram the frame keeps the palette it has.
    if (!histogram.AddFrame(frame))
        return true;
    frame.EnsurePaletteHolder();
    if (CPalette* palette = frame.GetPalette())
        GeneratePaletteFromHistogram(*palette, histogram, 1, 254);
    return true;
}
