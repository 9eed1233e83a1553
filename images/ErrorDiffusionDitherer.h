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

#include "foundation/NoCoverage.h"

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
    // A whole row at once, as BeginPixel and EndPixel would do it pixel by
    // pixel (the same sums in the same order), with the state in locals:
    // pixels holds each pixel's own channels and gets its quantised ones;
    // quantize(float* c) quantises three channels in place. The row must
    // start at a row's first pixel.
    template <class Quantize>
    void DitherRow(float (*pixels)[3], Quantize quantize);

private:
    // The ring slots of the pixels below left, below and below right of the
    // one just begun (the ring now at position p).
    PELLORIN_NO_COVERAGE void SlotsBelow(uint32_t p, uint32_t (&slots)[3]) const
    {
        // p + width - 2, - 1 and + 0, wrapped once at most (p is inside the
        // ring), without a division per pixel and channel.
        const uint32_t length = m_ringLength;
        if (m_width < 2) // the sums wrap round 0 there
        {
            slots[0] = (p + m_width - 2) % length;
            slots[1] = (p + m_width - 1) % length;
            slots[2] = (p + m_width) % length;
            return;
        }
        const auto wrap = [length](uint32_t slot) { return slot >= length ? slot - length : slot; };
        slots[0] = wrap(p + m_width - 2);
        slots[1] = wrap(p + m_width - 1);
        slots[2] = wrap(p + m_width);
    }
    // Spreads one channel's error e of the pixel in column x.
    PELLORIN_NO_COVERAGE void Spread(float* ring, uint32_t p, const uint32_t (&slots)[3], uint32_t x, float e) const
    {
        ring[p] += 0.4375f * e;
        if (x > 0)
            ring[slots[0]] += 0.1875f * e;
        ring[slots[1]] += 0.3125f * e;
        if (x < m_width - 1)
            ring[slots[2]] += 0.0625f * e;
    }
    PELLORIN_NO_COVERAGE static float Clamped(float c) { return c < 0.0f ? 0.0f : c > 1.0f ? 1.0f : c; }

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

template <class Quantize>
PELLORIN_NO_COVERAGE void ErrorDiffusionDitherer::DitherRow(float (*pixels)[3], Quantize quantize)
{
    float* const rings[3] = {m_rings[0], m_rings[1], m_rings[2]};
    if (m_column != 0 || !rings[0] || !rings[1] || !rings[2])
    {
        for (uint32_t x = 0; x < m_width; ++x)
        {
            float* c = pixels[x];
            BeginPixel(c[0], c[1], c[2]);
            do
                quantize(c);
            while (EndPixel(c[0], c[1], c[2]));
        }
        return;
    }
    const uint32_t width = m_width;
    const uint32_t length = m_ringLength;
    const float thresholdSquared = m_thresholdSquared;
    uint32_t p = m_position;
    for (uint32_t x = 0; x < width; ++x)
    {
        float* c = pixels[x];
        const float own[3] = {c[0], c[1], c[2]};
        for (uint32_t k = 0; k < 3; ++k)
        {
            c[k] = Clamped(own[k] - rings[k][p]);
            rings[k][p] = 0.0f;
        }
        float adjusted[3] = {c[0], c[1], c[2]};
        p = p + 1 == length ? 0 : p + 1;
        quantize(c);
        const float d0 = own[0] - c[0];
        const float d1 = own[1] - c[1];
        const float d2 = own[2] - c[2];
        if (d2 * d2 + d1 * d1 + d0 * d0 > thresholdSquared)
        {
            for (uint32_t k = 0; k < 3; ++k)
                c[k] = adjusted[k] = own[k];
            quantize(c);
        }
        uint32_t slots[3];
        SlotsBelow(p, slots);
        for (uint32_t k = 0; k < 3; ++k)
            Spread(rings[k], p, slots, x, c[k] - adjusted[k]);
    }
    m_position = p;
}
