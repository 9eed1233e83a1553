/*
 * The setters run through SetComponents, which keeps the components, their copies and the 16-bit
 * pixel in step, and then choose the palette flag; Random leaves the flags at zero.
 */
#include "foundation/Color.h"

#include "foundation/Pixel16.h"
#include "platform/Clock.h"

CColor::CColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
{
    Set(red, green, blue, alpha);
}

CColor CColor::Random()
{
    const uint8_t blue = uint8_t(Clock_GetTickCount());
    const uint8_t green = uint8_t(Clock_GetTickCount() >> 8);
    const uint8_t red = uint8_t(Clock_GetTickCount() >> 16);
    CColor color;
    color.SetComponents(red, green, blue, 255);
    return color;
}

void CColor::SetComponents(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    blue = blueCopy = b;
    green = greenCopy = g;
    red = redCopy = r;
    alpha = a;
    pixel = RgbToPixel16(r, g, b);
}

void CColor::Set(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    SetComponents(r, g, b, a);
    flags |= kUseFixedPalette;
}

void CColor::SetForCurrentPalette(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    SetComponents(r, g, b, a);
    // Clears just this bit, so an index already marked valid is still taken as valid.
    flags &= ~kUseFixedPalette;
}

void CColor::FromRGB565(uint16_t pixel565)
{
    // For example 0xF800 gives table indices 31, 0 and 0: full red, no green, no blue.
    SetComponents(Expand5To8[pixel565 >> 11], Expand6To8[(pixel565 >> 5) & 63], Expand5To8[pixel565 & 31], 255);
    flags |= kUseFixedPalette;
}

constinit const CColor BlackColor{};
