#pragma once
// The converter step that stores a plain frame as run-length planes, the
// form in which translucent images are drawn (plane format in RlePlanes.h):
//   - five-band form (8-bit targets): pixels sorted by alpha into plane 0
//     (230-255) and planes 4, 3, 2, 1 (179-229, 128-178, 77-127, 26-76);
//     alpha 25 and below is dropped; storage kind 2;
//   - opaque-and-alpha form (16-bit targets): plane 0 holds alpha 251-255,
//     planes 4 and 3 the same encoding of alpha 6-250; 5 and below is
//     dropped; storage kind 4;
//   - 8-bit and 16-bit frames are encoded as they are into plane 0.
// Payloads keep the source pixels (four bytes for 32-bit frames); the depth
// step, which runs after this one, converts them to the target depth.
// Frames for 24- and 32-bit targets stay plain so that the 32-bit blitters
// blend their translucent pixels.
#include <cstdint>
#include <vector>

#include "images/FrameConverter.h"

class RunLengthConverterStep : public FrameConverter
{
public:
    static constexpr int32_t kTypeId = ConverterStep::kRunLength;
    enum Form : uint32_t
    {
        kFiveBands = 0,
        kOpaqueAndAlpha = 1,
    };

    explicit RunLengthConverterStep(Form form);
    FrameConverter* Clone() const override;
    // False, leaving the frame plain, when it is already run-length, has
    // another depth than 8, 16, 24 or 32, or goes to a target for which it
    // is not encoded.
    bool ApplyStep(CFrame& frame, const FrameRect& whole) override;
    Form GetForm() const { return m_form; }

private:
    bool IsDitheringToTarget() const;
    Form m_form;
};

// A fill needs more than this many like pixels (8 at start-up). 64 makes
// every run a copy ("RLE All Copy").
void SetFillThreshold(uint32_t threshold);
uint32_t GetFillThreshold();

// The pixel kinds of the row encoder.
enum class RleEncoder
{
    k8,           // 1-byte values, 0 transparent, alike when equal
    k16,          // 2-byte values, the same
    kIndex,       // 4-byte pixels, alpha 0 transparent, alike by palette index
    k565,         // 4-byte pixels, alike by 5-6-5 pixel
    k565AndAlpha, // 4-byte pixels, alike by 5-6-5 pixel and alpha >> 3
};

// Appends one row's opcodes and payloads. Pixels of the 4-byte encoders
// count as transparent unless low < alpha <= high (alpha 0 by default), so
// one alpha band of a picture is encoded without copying it.
void EncodeRow(const uint8_t* row, uint32_t width, RleEncoder encoder, std::vector<uint8_t>& out, uint32_t low = 0,
               uint32_t high = 255);

// Recolours a row of 32-bit pixels onto the 5-6-5 grid with dithering.
class ErrorDiffusionDitherer;
void DitherRowTo565(uint8_t* row, uint32_t count, ErrorDiffusionDitherer& ditherer);
