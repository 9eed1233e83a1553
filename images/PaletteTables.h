#pragma once
// The palette-derived tables of 8-bit drawing, all made from the game
// palette in one place: the inverse colour tables, the two blend tables and
// the palette-index to 5-6-5 table. The display builds them when it sets an
// 8-bit mode; until then their readers draw nothing.
#include <cstdint>

class CPalette;

// The game palette's file: 256 entries of three bytes blue, green, red.
inline constexpr const char* kGamePaletteFileName = "Cache/Palettes/GamePalette.pal";
inline constexpr uint32_t kGamePaletteFileSize = 768;

// Makes the palette our own fixed 256 colours: 0 black, a 6 x 6 x 6 colour
// cube, then a ramp of greys.
void FillFixedPalette(CPalette& palette);

// Reads the game palette file into the palette (kRgb); false, leaving the
// palette as it was, when the file is absent or not exactly 768 bytes.
bool LoadGamePaletteFile(CPalette& palette);

// Fills FixedPalette when it is empty; the game palette from its file when
// present, else a copy of FixedPalette; then the tables below from it.
void BuildPaletteTables();

// From a kRgb palette: InversePalette555 (kInverse555) and InversePalette16
// (kInverse565), each colour's nearest entry among 1 .. 255;
// TranslucencyTableA and TranslucencyTableB (kBlend), [r][c] the entry
// nearest to 20 % of r and 80 % of c (A) or 40 % and 60 % (B); and
// PaletteTo565Table; then runs the hooks below. Nothing changes when the palette holds no colours.
void BuildPaletteTablesFrom(const CPalette& palette);

// Tables of other modules made from the same palette (the blend blit
// types'): BuildPaletteTablesFrom calls each hook after its own tables. A
// hook added twice runs once.
using PaletteTablesHook = void (*)(const CPalette& palette);
void PaletteTables_AddHooks(PaletteTablesHook hook);

// The black-bias blend table (kBlend) of a kRgb palette: [s][d] at
// s x 256 + d is the entry among 1 .. 255 nearest to s x a + d x (1 - a),
// a being the largest channel of s / 255; a black source gives the entry
// nearest to d's own colour.
void BuildBlackBiasBlendTable(CPalette& table, const CPalette& palette);
// rows[s] = 256 x the entry among 1 .. 255 nearest to the colour of s at
// percent % of its brightness: the row of a black-bias table that draws s
// weakened.
void BuildDimmedSourceRows(uint32_t rows[256], const CPalette& palette, uint32_t percent);
