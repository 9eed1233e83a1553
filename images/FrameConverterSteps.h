#pragma once
// The small steps of the frame converter chain: hot spot, alpha clean-up,
// cropping, colour fix-ups and palette building. Run-length encoding and
// depth conversion have files of their own.
#include "images/FrameConverter.h"

// 2: the hot spot moves to the centre of the frame.
class CentreHotSpotStep : public FrameConverter
{
public:
    CentreHotSpotStep() : FrameConverter(ConverterStep::kCentreHotSpot) {}
    FrameConverter* Clone() const override;
    bool ApplyStep(CFrame& frame, const FrameRect& whole) override;
};

// 3: alpha below the threshold becomes 0. 32-bit frames only.
class ClearFaintAlphaStep : public FrameConverter
{
public:
    explicit ClearFaintAlphaStep(uint32_t threshold)
        : FrameConverter(ConverterStep::kClearFaintAlpha), m_threshold(threshold)
    {}
    FrameConverter* Clone() const override;
    bool ApplyStep(CFrame& frame, const FrameRect& whole) override;

private:
    uint32_t m_threshold;
};

// 4: brightness becomes alpha (16-, 24- and 32-bit targets), or dark pixels
// become transparent (8-bit targets).
class AlphaFromBrightnessStep : public FrameConverter
{
public:
    AlphaFromBrightnessStep() : FrameConverter(ConverterStep::kAlphaFromBrightness) {}
    FrameConverter* Clone() const override;
    bool ApplyStep(CFrame& frame, const FrameRect& whole) override;
};

// 5: pixels whose brightest channel is below the threshold become 0.
// 32-bit frames only.
class ClearDarkPixelsStep : public FrameConverter
{
public:
    explicit ClearDarkPixelsStep(uint32_t threshold)
        : FrameConverter(ConverterStep::kClearDarkPixels), m_threshold(threshold)
    {}
    FrameConverter* Clone() const override;
    bool ApplyStep(CFrame& frame, const FrameRect& whole) override;

private:
    uint32_t m_threshold;
};

// 6: crops to the visible pixels, the image staying where it was drawn.
class CropToVisibleStep : public FrameConverter
{
public:
    CropToVisibleStep() : FrameConverter(ConverterStep::kCropToVisible) {}
    FrameConverter* Clone() const override;
    bool ApplyStep(CFrame& frame, const FrameRect& whole) override;
};

// 7: colours stored premultiplied by alpha are divided back. 32-bit only.
class UndoPremultipliedAlphaStep : public FrameConverter
{
public:
    UndoPremultipliedAlphaStep() : FrameConverter(ConverterStep::kUndoPremultipliedAlpha) {}
    FrameConverter* Clone() const override;
    bool ApplyStep(CFrame& frame, const FrameRect& whole) override;
};

// 10: the frame's palette entries 1 .. 254 from a histogram of its colours.
class PaletteFromColoursStep : public FrameConverter
{
public:
    PaletteFromColoursStep() : FrameConverter(ConverterStep::kPaletteFromColours) {}
    FrameConverter* Clone() const override;
    bool ApplyStep(CFrame& frame, const FrameRect& whole) override;
};
