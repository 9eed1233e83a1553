#pragma once
// A colour's place in the 8-bit palettes: which palette a colour looks up
// follows its kUseFixedPalette flag (foundation/Color.h).
#include <cstdint>

class CColor;

// The entry of the game's current palette (black when it is empty), opaque,
// with the index stored as valid.
void SetColorFromPaletteIndex(CColor& color, uint8_t index);

// Looks up the nearest palette entry (never entry 0 of the game palette),
// stores it in the colour and marks it valid.
uint8_t LookUpPaletteIndex(CColor& color);
