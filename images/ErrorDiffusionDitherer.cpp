/*
 * Reduces colours pixel by pixel and passes each rounding error on to neighbours not yet visited.
 * BeginPixel takes the error waiting for a pixel, the caller picks a colour, and EndPixel either
 * asks for a second try or spreads the new error. The rings and the position in them carry this
 * state between calls, so the two must alternate in row order.
 */
#include "images/ErrorDiffusionDitherer.h"

#include <cmath>
#include <cstdlib>

#include "images/Palette.h"

void ErrorDiffusionDitherer::Init(uint32_t width, float threshold, const CPalette* colorPalette,
                                  const CPalette* searchPalette)
{
    Release();
    m_width = width;
    m_ringLength = width + 1;
    m_position = 0;
    m_column = 0;
    m_pixelColumn = 0;
    m_threshold = threshold;
    m_thresholdSquared = threshold * threshold;
    m_fallbackTaken = false;
    m_colorPalette = colorPalette;
    m_searchPalette = searchPalette;
    // Zeroed slots mean the first row starts without error.
    for (float*& ring : m_rings)
        ring = static_cast<float*>(std::calloc(m_ringLength, sizeof(float)));
}

void ErrorDiffusionDitherer::Release()
{
    for (float*& ring : m_rings)
    {
        std::free(ring);
        ring = nullptr;
    }
}

void ErrorDiffusionDitherer::BeginPixel(float& c0, float& c1, float& c2)
{
    float* c[3] = {&c0, &c1, &c2};
    for (uint32_t k = 0; k < 3; ++k)
    {
        // The colour before any correction is kept for the distance test and the second try.
        m_own[k] = *c[k];
        // A ring that could not be allocated carries no error.
        if (m_rings[k])
        {
            *c[k] -= m_rings[k][m_position];
            // The slot must be emptied: with width 4 the ring has 5 slots, and pixel 0's slot 0
            // next collects error for pixel 5, below right.
            m_rings[k][m_position] = 0.0f;
        }
    }
    // From here on m_position is the slot of the pixel to the right, which EndPixel counts on.
    if (++m_position == m_ringLength)
        m_position = 0;
    m_pixelColumn = m_column;
    if (++m_column == m_width)
        m_column = 0;
    for (uint32_t k = 0; k < 3; ++k)
    {
        *c[k] = Clamped(*c[k]);
        m_adjusted[k] = *c[k];
    }
    m_fallbackTaken = false;
}

bool ErrorDiffusionDitherer::EndPixel(float& q0, float& q1, float& q2)
{
    float* q[3] = {&q0, &q1, &q2};
    if (!m_fallbackTaken)
    {
        const float d0 = m_own[0] - q0;
        const float d1 = m_own[1] - q1;
        const float d2 = m_own[2] - q2;
        if (d2 * d2 + d1 * d1 + d0 * d0 > m_thresholdSquared)
        {
            m_fallbackTaken = true;
            for (uint32_t k = 0; k < 3; ++k)
            {
                *q[k] = m_own[k];
                // The refused correction is dropped, so the error is then measured from the
                // pixel's own colour.
                m_adjusted[k] = m_own[k];
            }
            return true;
        }
    }
    // The error is chosen minus wanted, and BeginPixel subtracts it: a pixel that came out too
    // dark makes its neighbours brighter.
    uint32_t slots[3];
    SlotsBelow(m_position, slots);
    for (uint32_t k = 0; k < 3; ++k)
        if (m_rings[k])
            Spread(m_rings[k], m_position, slots, m_pixelColumn, *q[k] - m_adjusted[k]);
    return false;
}

uint32_t ErrorDiffusionDitherer::QuantizeToPalette(float red, float green, float blue)
{
    BeginPixel(red, green, blue);
    // Runs at most twice, since EndPixel refuses a colour only once per pixel.
    for (;;)
    {
        const float r255 = red * 255.0f;
        const float g255 = green * 255.0f;
        const float b255 = blue * 255.0f;
        const uint32_t r = uint32_t(std::nearbyint(r255));
        const uint32_t g = uint32_t(std::nearbyint(g255));
        const uint32_t b = uint32_t(std::nearbyint(b255));
        const uint32_t index = m_searchPalette ? m_searchPalette->FindNearest(r, g, b, 1, 256) : 0;
        // Without a usable RGB colour palette the chosen colour counts as black.
        uint32_t er = 0, eg = 0, eb = 0;
        if (m_colorPalette && m_colorPalette->GetKind() == CPalette::kRgb && m_colorPalette->HasTable())
            m_colorPalette->GetEntry(index, er, eg, eb);
        red = float(er) * 0.003921569f;
        green = float(eg) * 0.003921569f;
        blue = float(eb) * 0.003921569f;
        if (!EndPixel(red, green, blue))
            return index;
    }
}
