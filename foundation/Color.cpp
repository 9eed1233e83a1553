#include "foundation/Color.h"

#include "images/Palette.h"
#include "images/PixelFormat.h"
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
    flags &= ~kUseFixedPalette;
}

void CColor::FromPaletteIndex(uint8_t index)
{
    uint32_t r = 0, g = 0, b = 0;
    const CPalette& palette = GetGamePalette();
    if (palette.GetKind() == 1 && palette.HasTable())
        palette.GetEntry(index, r, g, b);
    SetComponents(uint8_t(r), uint8_t(g), uint8_t(b), 255);
    paletteIndex = index;
    flags |= kIndexValid | kUseFixedPalette;
}

void CColor::FromRGB565(uint16_t pixel565)
{
    SetComponents(Expand5To8[pixel565 >> 11], Expand6To8[(pixel565 >> 5) & 63], Expand5To8[pixel565 & 31], 255);
    flags |= kUseFixedPalette;
}

uint8_t CColor::GetPaletteIndex()
{
    const CPalette& game = GetGamePalette();
    if (!(flags & kUseFixedPalette) && game.GetKind() == 1 && game.HasTable())
        paletteIndex = game.FindNearest(redCopy, greenCopy, blueCopy, 1, 256);
    else
        paletteIndex = FixedPalette.FindNearest(redCopy, greenCopy, blueCopy, 0, 256);
    flags |= kIndexValid;
    return paletteIndex;
}

constinit const CColor BlackColor{};
