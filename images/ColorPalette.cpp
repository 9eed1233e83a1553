/*
 * Converts between a colour's RGB values and its palette index, one function for each direction.
 * Both leave the index in the colour and mark it valid.
 */
#include "images/ColorPalette.h"

#include "foundation/Color.h"
#include "images/Palette.h"
#include "images/PixelFormat.h"

void SetColorFromPaletteIndex(CColor& color, uint8_t index)
{
    uint32_t r = 0, g = 0, b = 0;
    const CPalette& palette = GetGamePalette();
    if (palette.GetKind() == CPalette::kRgb && palette.HasTable())
        palette.GetEntry(index, r, g, b);
    color.Set(uint8_t(r), uint8_t(g), uint8_t(b), 255);
    color.paletteIndex = index;
    color.flags |= CColor::kIndexValid;
}

uint8_t LookUpPaletteIndex(CColor& color)
{
    const CPalette& game = GetGamePalette();
    // A game palette without an RGB table falls back to the fixed palette even when the flag is
    // clear, and there the search includes entry 0.
    if (!(color.flags & CColor::kUseFixedPalette) && game.GetKind() == CPalette::kRgb && game.HasTable())
        color.paletteIndex = game.FindNearest(color.redCopy, color.greenCopy, color.blueCopy, 1, 256);
    else
        color.paletteIndex = FixedPalette.FindNearest(color.redCopy, color.greenCopy, color.blueCopy, 0, 256);
    color.flags |= CColor::kIndexValid;
    return color.paletteIndex;
}
