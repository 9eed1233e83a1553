#pragma once
// The drawing mode of a brick the acid ball dissolves: the brick shows only
// where a mask animation is opaque, placed where the ball touched it, with an
// overlay animation painted over what remains. One per dissolving brick,
// unnamed; it holds the dissolve's clock.
//
// Source and destination pairs: 16-bit run-length frames with alpha planes
// onto plain 16-bit frames, and the forms frames take for 32-bit screens
// (plain 24-bit, plain 32-bit with alpha) onto plain 32-bit frames. Other
// pairs draw nothing. The animations play once: past their end the last
// frame stays.
#include <cstdint>

#include "images/CBlitType.h"
#include "images/CFrame.h"

class CSequence;

class CDissolveBlitType : public CBlitType
{
public:
    // Sequence list indices (0: none); the offset places the animations'
    // hot spot relative to the brick frame's.
    CDissolveBlitType(uint32_t maskSequence = 0, uint32_t overlaySequence = 0, int32_t offsetX = 0,
                      int32_t offsetY = 0);

    void Advance(float seconds);
    // The once-played mask or overlay has passed its last frame at the
    // current time. Also true when neither can ever end (none, no frames or
    // no frame rate), so that a dissolve cannot last for ever.
    bool HasPassedEnd() const;

    uint32_t GetMaskSequence() const { return m_MaskSequence; }
    uint32_t GetOverlaySequence() const { return m_OverlaySequence; }
    int32_t GetOffsetX() const { return m_OffsetX; }
    int32_t GetOffsetY() const { return m_OffsetY; }
    float GetElapsed() const { return m_Elapsed; }

    bool m_Done = false;

private:
    template <class Form>
    friend struct DissolveBlitter;

    // The frame shown at the current time, or null.
    CFrame* FrameNow(uint32_t sequenceIndex) const;

    // Grown to the largest area drawn so far and reused.
    CFrame m_Colour;     // the brick's colours with the overlay over them
    CFrame m_BrickCover; // 8-bit: the brick's coverage, then the shown share
    CFrame m_MaskCover;  // 8-bit: the mask's coverage
    uint32_t m_MaskSequence = 0;
    uint32_t m_OverlaySequence = 0;
    int32_t m_OffsetX = 0;
    int32_t m_OffsetY = 0;
    float m_Elapsed = 0.0f; // seconds
};
