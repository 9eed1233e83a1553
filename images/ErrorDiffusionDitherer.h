#pragma once
// Floyd-Steinberg error diffusion (7/16 right, 3/16 below left, 5/16 below,
// 1/16 below right) while pixels are reduced to palette indices or to the
// 5-6-5 grid. Pixels are fed in row order, every row complete; the pending
// error of one row plus one pixel is kept per channel in a ring of
// width + 1 slots, pixel k owning slot k mod (width + 1).
//
// Per pixel: BeginPixel, then quantise and EndPixel until it returns false
// (at most twice). A chosen colour farther than the threshold from the
// pixel's own colour is refused once: the pixel is then quantised from its
// own colour, so error never drags a pixel to a far colour.
#include <cstdint>

class CPalette;

class ErrorDiffusionDitherer
{
public:
    ErrorDiffusionDitherer() = default;
    ~ErrorDiffusionDitherer() { Release(); }
    ErrorDiffusionDitherer(const ErrorDiffusionDitherer&) = delete;
    ErrorDiffusionDitherer& operator=(const ErrorDiffusionDitherer&) = delete;

    // Channels are floats with 1.0 for full intensity; the threshold is a
    // distance in those units. The palettes are needed only by
    // QuantizeToPalette: chosen indices are searched in searchPalette and
    // their colours read from colorPalette.
    void Init(uint32_t width, float threshold, const CPalette* colorPalette, const CPalette* searchPalette);
    void Release();

    // Applies the carried error; the references then hold the clamped colour
    // to quantise.
    void BeginPixel(float& c0, float& c1, float& c2);
    // True when the caller must quantise again from the pixel's own colour,
    // now in the references; false when the pixel is finished.
    bool EndPixel(float& q0, float& q1, float& q2);
    // The palette index (among 1 .. 255 of the search palette) of one pixel.
    uint32_t QuantizeToPalette(float red, float green, float blue);

private:
    uint32_t m_width = 0;
    uint32_t m_ringLength = 0;
    uint32_t m_position = 0;
    uint32_t m_column = 0;
    uint32_t m_pixelColumn = 0;
    float* m_rings[3] = {};
    float m_adjusted[3] = {};
    float m_own[3] = {};
    float m_threshold = 0.0f;
    float m_thresholdSquared = 0.0f;
    bool m_fallbackTaken = false;
    const CPalette* m_colorPalette = nullptr;
    const CPalette* m_searchPalette = nullptr;
};
