#pragma once
// The image state every frame, converter and blitter shares: the screen
// depth, the conversion of 8-bit components to 5-5-5 and 5-6-5 pixels, the
// palette-index tables, the multiplication and translucency-step tables,
// the shared palettes and the switches of the frame source cache.
#include <cstdint>

class CPalette;

// ---- Screen depth ----------------------------------------------------------

// 8, 16, 24 or 32; 8 until a display mode is chosen.
uint32_t GetScreenBitDepth();
void SetScreenBitDepth(uint32_t depth);

// ---- Tables ----------------------------------------------------------------

// Index: an 8-bit component. Blue5Table gives c x 31 / 255 rounded; the
// others the same value (green of 5-6-5: c x 63 / 255 rounded) in place.
extern uint32_t Blue5Table[256];
extern uint32_t Green555Table[256];
extern uint32_t Red555Table[256];
extern uint32_t Red565Table[256];
extern uint32_t Green565Table[256];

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

// 5-bit and 6-bit components back to 8 bits (largest value gives 255).
extern const uint8_t Expand5To8[32];
extern const uint8_t Expand6To8[64];

// Builds the component, product and scaled-product tables (again on every
// call) and the translucency-step table (once). Called once at start-up,
// before any frame is built.
void BuildPixelTables();

// The 5-6-5 pixel and the 5-5-5 value (also the index of the 5-5-5 inverse
// table). Through the component tables once they are built, through a
// rounding formula before; the two differ by a step for a few components.
uint16_t RgbToPixel16(uint32_t red, uint32_t green, uint32_t blue);
uint16_t RgbToPixel15(uint32_t red, uint32_t green, uint32_t blue);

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
