#pragma once
// Our own nearest-neighbour scaler, for presenting into the window's pixels
// without a renderer: a rectangle of the frame, in the frame's depth, goes
// into 0x00RRGGBB window pixels inside the viewport. Each window pixel takes
// the frame pixel under its centre, as a GPU's nearest sampling does, and
// 16-bit channels widen as SDL's conversions for its renderers do, so the
// picture equals the renderer's. Internal to platform/ (and its
// tests and benchmarks).
#include "platform/Display.h"

#include <cstdint>
#include <vector>

// The frame as the scaler reads it.
struct DisplayScaleSource
{
    const uint8_t* pixels = nullptr;
    int pitch = 0; // bytes
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0; // 8, 16, 24 or 32
    bool rgb565 = true;
    const uint32_t* palette = nullptr; // 256 colours of 8-bit pixels
};

// Widens n 16-bit pixels (5-6-5 or 5-5-5) to 0x00RRGGBB. The vector form
// (SSE2, where built) gives the same words as the plain one.
void DisplayScaler_Widen16(const uint16_t* in, uint32_t* out, int n, bool rgb565, bool vector);

class DisplayScaler
{
public:
    // The frame's size and where it shows in the window (DisplayViewport::Fit).
    void SetViewport(const DisplayViewport& view);
    const DisplayViewport& GetViewport() const { return m_view; }
    // The window rectangle whose pixels sample the frame rectangle (clipped
    // to the frame); empty when none do.
    DisplayRect ToWindow(const DisplayRect& frameRect) const;
    // Writes the window rectangle of frameRect into the window's 32-bit
    // pixels (pitch in bytes), each ORed with `alpha` (0 or 0xFF000000).
    // `vector` picks the vector form of the 16-bit widening.
    void Scale(const DisplayScaleSource& frame, const DisplayRect& frameRect, uint32_t* window, int windowPitch,
               uint32_t alpha, bool vector);

private:
    DisplayViewport m_view;
    std::vector<int> m_sourceX; // per viewport column: the frame column under its centre
    std::vector<int> m_sourceY;
    std::vector<int> m_firstX; // per frame column 0 .. width: the first viewport column at or past it
    std::vector<int> m_firstY;
    std::vector<uint32_t> m_row; // one frame row widened to 32 bits
};
