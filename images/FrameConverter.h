#pragma once
// The chain of image conversions a frame or sequence passes through when it
// is built from a source image: alpha clean-up, cropping, colour fix-ups,
// run-length encoding, palette building and reduction to the display depth.
// FrameConverter is both the head of a chain and the base of its steps. A
// step has a type id (ConverterStep); a chain holds at most one step per id,
// always in ascending id order, so the order of adding does not matter.
#include <cstdint>

#include "foundation/FrameRect.h"

class CFrame;

// The step ids, in the order a chain runs them.
namespace ConverterStep
{
enum Id : int32_t
{
    kCentreHotSpot = 2,
    kClearFaintAlpha = 3,
    kAlphaFromBrightness = 4,
    kClearDarkPixels = 5,
    kCropToVisible = 6,
    kUndoPremultipliedAlpha = 7,
    kRunLength = 8,               // the form suits the target depth
    kRunLengthOpaqueAndAlpha = 9, // stored under kRunLength
    kPaletteFromColours = 10,
    kDepth = 11,
    kDepthDithered = 12, // stored under kDepth
};
} // namespace ConverterStep

class FrameConverter
{
public:
    static constexpr int32_t kFirstStepId = ConverterStep::kCentreHotSpot;
    static constexpr int32_t kLastStepId = ConverterStep::kDepthDithered;

    // Type id 0 makes a plain chain head.
    explicit FrameConverter(int32_t typeId = 0);
    // Deletes the steps behind this one.
    virtual ~FrameConverter();
    FrameConverter(const FrameConverter&) = delete;
    FrameConverter& operator=(const FrameConverter&) = delete;

    // A new unlinked step of the same id and parameters (null for a head).
    virtual FrameConverter* Clone() const;
    // Converts the frame; the head's own operation does nothing.
    virtual bool ApplyStep(CFrame& frame, const FrameRect& whole);

    // False when locked, when the id is outside the steps', when a step of the
    // id (or of the id it is stored under) is present, or when it cannot be
    // made.
    bool AddStep(int32_t id);
    // Takes ownership on success; false (the caller keeps the step) when
    // locked or when a step of the same id is present.
    bool AddStepObject(FrameConverter* step);
    // Unlinks and deletes that one step; false when locked or not found.
    bool RemoveStep(int32_t id);
    bool HasStep(int32_t id) const { return FindStep(id) != nullptr; }
    // The first step of the id behind this link, or null.
    FrameConverter* FindStep(int32_t id) const;
    // Adds a clone of each step to the other chain (its own ids are kept).
    void CopyStepsTo(FrameConverter& other) const;
    void ClearSteps();

    // The target depth, or the screen depth when it is below 1.
    int32_t GetTargetDepth() const;
    void SetTargetDepth(int32_t depth) { m_targetDepth = depth; }
    // As set: below 1 follows the screen depth.
    int32_t GetStoredTargetDepth() const { return m_targetDepth; }
    // The depth of the first depth-conversion step behind this link, else
    // this link's target depth.
    int32_t GetEffectiveDepth() const;

    // Runs every link from this one on with the whole frame's rectangle;
    // every step runs even after one fails, and the result is the AND of
    // theirs. The frame's buffers are then trimmed to their exact sizes.
    bool Apply(CFrame& frame);

    int32_t GetTypeId() const { return m_typeId; }
    FrameConverter* GetNext() const { return m_next; }
    bool IsLocked() const { return m_locked; }
    void SetLocked(bool locked) { m_locked = locked; }

private:
    FrameConverter* m_next = nullptr;
    int32_t m_typeId = 0;
    int32_t m_targetDepth = -1;
    bool m_locked = false;
};

// The process-wide default chains, cleared and refilled on every call:
// frames 3, 6, 7, 8, 12 and sequences 3, 6, 7, 8, 11.
FrameConverter& GetDefaultFrameConverters();
FrameConverter& GetDefaultSequenceConverters();

// ---- Frame buffer helpers of the steps ----------------------------------------------

// Gives the frame the pixels, size and depth of `from` (which is left
// empty); the frame's offsets and palette stay.
void FrameTakePixels(CFrame& frame, CFrame& from);
// Redraws a plain 8-, 16- or 24-bit frame as 32 bits through "Normal", so
// every pixel gets alpha 255 (colour 0 of 8- and 16-bit frames stays
// transparent). False, leaving the frame, when there is nothing to draw or
// no blitter.
bool ConvertFrameTo32(CFrame& frame);
// Redraws a plain frame at another depth through "Normal"; false, leaving
// the frame, when that pair has no blitter.
bool RedrawFrameAtDepth(CFrame& frame, uint32_t depth);
// The five plane pointers and row tables of a frame, by plane number.
void GetFramePlanes(CFrame& frame, uint8_t* planes[5], uint32_t* rows[5]);
// Gives a frame that borrows its planes from a memory file its own copies,
// so converters may write into them.
bool MakeFramePlanesOwned(CFrame& frame);
