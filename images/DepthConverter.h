#pragma once
// The converter step that brings a frame's pixels to the chain's target
// depth: 8-bit palette indices, 16-bit 5-6-5 or 24-bit pixels. It converts
// plain frames and the two run-length forms the run-length step makes,
// rewriting run-length planes in place, and can dither the plain
// conversions to 8 and 16 bits. Asked for as id 11 (no dithering) or 12
// (dithering), it is stored under 11, so a chain holds one depth step.
//
// A combination that cannot be converted leaves the frame and its depth as
// they were and the step reports false: a frame never claims more bytes
// per pixel than its buffers hold.
#include "images/FrameConverter.h"

class CPalette;

class DepthConverterStep : public FrameConverter
{
public:
    static constexpr int32_t kTypeId = ConverterStep::kDepth;

    DepthConverterStep(bool dither, int32_t targetDepth);
    FrameConverter* Clone() const override;
    bool ApplyStep(CFrame& frame, const FrameRect& whole) override;
    bool IsDithering() const { return m_dither; }

private:
    bool m_dither;
};

// Plain 16-, 24- and 32-bit frames become palette indices (entries 1 .. 255
// of the search palette, colours of the game palette when dithering); the
// translucency-plane form with 32-bit payloads gets 8-bit payloads. False,
// leaving the frame, for other forms.
bool ConvertFrameTo8(CFrame& frame, const CPalette& searchPalette, bool dither);
// Plain 24- and 32-bit frames become 5-6-5 (plain 8-bit ones are redrawn);
// the opaque-and-alpha form with 32-bit payloads gets 5-6-5 payloads in
// planes 0 and 4 and alpha bytes in plane 3.
bool ConvertFrameTo16(CFrame& frame, bool dither);
// Plain 32-bit frames without translucency (every alpha 250 or above) drop
// their alpha; translucent ones stay plain 32-bit so that the 32-bit
// blitters blend them (true, unchanged). Plain 8- and 16-bit frames are
// redrawn; the opaque-and-alpha form with 32-bit payloads gets 24-bit
// payloads and alpha bytes.
bool ConvertFrameTo24(CFrame& frame);
