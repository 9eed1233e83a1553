#pragma once
// The image state every frame, converter and blitter shares: the screen
// depth, the conversion of 8-bit components to 5-5-5 and 5-6-5 pixels, the
// palette-index tables, the multiplication and translucency-step tables,
// the shared palettes and the switches of the frame source cache.
#include <cstdint>

#include "foundation/Pixel16.h"

class CPalette;

// ---- Screen depth ----------------------------------------------------------

// 8, 16, 24 or 32; 8 until a display mode is chosen.
uint32_t GetScreenBitDepth();
void SetScreenBitDepth(uint32_t depth);

// ---- Tables ----------------------------------------------------------------

// [a][b] = a x b.
extern uint32_t ProductTable[256][256];
// [a][b] = a x b / 255 rounded down; row a is the multiplier row of level a.
extern uint32_t ScaledProductTable[256][256];
// [level] = 5 - level x 6 / 256: 5 is invisible, 0 opaque.
extern uint32_t TranslucencyStepTable[256];

// Palette index to 5-5-5 and 5-6-5 pixel for the current 8-bit palette
// (BuildPixel16Table); entry 0 is the transparent 0.
extern uint32_t PaletteTo555Table[256];
extern uint32_t PaletteTo565Table[256];

// Builds the component tables (foundation/Pixel16.h), the product and
// scaled-product tables (again on every call) and the translucency-step
// table (once). Called once at start-up, before any frame is built.
void BuildPixelTables();

// Fills PaletteTo555Table and PaletteTo565Table from a palette of 256
// three-byte entries. A black entry other than 0 is taken as blue 8, so only
// index 0 becomes the transparent pixel 0.
void BuildPixel16Table(const CPalette* palette);

// ---- Shared palettes ---------------------------------------------------------

// The game's current palette ("Cache/Palettes/GamePalette.pal").
CPalette& GetGamePalette();
// The engine's fixed palette: for colours flagged for it, and while the game
// palette is empty.
extern CPalette FixedPalette;
// Nearest game-palette index for each 5-5-5 colour (24-to-8-bit blitters,
// the converters and the ditherer).
extern CPalette InversePalette555;
// Nearest game-palette index for each 5-6-5 pixel (16-to-8-bit blitters).
extern CPalette InversePalette16;
// 256 x 256 byte blend tables of 8-bit drawing, [row][column] at row x 256 +
// column: A holds 20 % row + 80 % column, B 40 % row + 60 % column.
extern CPalette TranslucencyTableA;
extern CPalette TranslucencyTableB;

// ---- Switches of the frame source cache ----------------------------------------

// On unless "/NoCompression": frames and sequences keep depth-independent
// source caches and build the display-depth files from them.
void SetGenericImageFiles(bool on);
bool UseGenericImageFiles();
// "/NoJPEG": source caches are always written in the planar form.
void SetNoJpeg(bool on);
bool IsNoJpeg();
// Set around one build by the stand-alone frame: planar form and JPEG quality
// of the next source cache (false and 65 otherwise).
void SetCacheLossless(bool on);
bool IsCacheLossless();
void SetCacheJpegQuality(int quality);
int GetCacheJpegQuality();
