#pragma once
// The engine's colour value: blue, green, red and alpha, plus the colour
// converted for the screen (the 5-6-5 pixel, kept current by every setter,
// and the nearest palette index for 8-bit modes, looked up by
// images/ColorPalette.h). A plain value, copied by assignment.
#include <cstdint>

class CColor
{
public:
    enum : uint32_t
    {
        kIndexValid = 1u << 0,      // paletteIndex holds the looked-up index
        kUseFixedPalette = 1u << 1, // look up in FixedPalette, not the game palette
    };

    // Opaque black, no flags.
    CColor() = default;
    // Sets the components and flags the colour for the fixed palette.
    CColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255);

    // An arbitrary opaque colour from three readings of the millisecond
    // clock: what colour members show until something sets them.
    static CColor Random();

    // Every setter writes the components and their copies and recomputes
    // the pixel; the index-valid flag stays as it was.
    void Set(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255);
    void SetForCurrentPalette(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255);
    // A 5-6-5 pixel widened to 8-bit components, opaque.
    void FromRGB565(uint16_t pixel565);

    uint8_t blue = 0;
    uint8_t green = 0;
    uint8_t red = 0;
    uint8_t alpha = 255;
    // The components again, as a three-byte pixel for palette lookups.
    uint8_t blueCopy = 0;
    uint8_t greenCopy = 0;
    uint8_t redCopy = 0;
    uint16_t pixel = 0; // in the current 16-bit format
    uint8_t paletteIndex = 0;
    uint32_t flags = 0;

private:
    void SetComponents(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
};

// Opaque black, its 16-bit pixel 0; never changed. Constant-initialised, so
// it is ready before any start-up code runs.
extern const CColor BlackColor;
