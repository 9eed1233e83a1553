/*
 * Derives the lookup tables of 8-bit drawing from one 256-colour palette. BuildPaletteTables
 * settles the fixed and game palettes first and hands the game palette to BuildPaletteTablesFrom,
 * which refills the inverse, blend and 16-bit tables and then runs the registered hooks. Colour
 * searches cover entries 1 to 255, so a mixed colour does not land on index 0, the transparent
 * one. The tables are shared globals and match a new palette only after another build.
 */
#include "images/PaletteTables.h"

#include <algorithm>

#include "foundation/CFile.h"
#include "images/Palette.h"
#include "images/PixelFormat.h"

namespace
{
constexpr uint32_t kMaxHooks = 8;
PaletteTablesHook g_paletteHooks[kMaxHooks];
uint32_t g_hookCount = 0;

// Percent weights of row and column colour, rounded to the nearest unit.
uint32_t Mix(uint32_t row, uint32_t column, uint32_t rowPercent)
{
    // The 50 rounds to nearest: 255 over 0 at 20 % is (5100 + 50) / 100 = 51. rowPercent must not
    // exceed 100, or the unsigned subtraction wraps.
    return (row * rowPercent + column * (100 - rowPercent) + 50) / 100;
}

void BuildBlendTable(CPalette& table, const CPalette& palette, uint32_t rowPercent)
{
    // SetKind drops a table of another kind, so table and palette must be different objects.
    table.SetKind(CPalette::kBlend);
    uint8_t* out = table.GetTable();
    if (!out)
        return;
    for (uint32_t r = 0; r < 256; ++r)
    {
        uint32_t rr, rg, rb;
        palette.GetEntry(r, rr, rg, rb);
        for (uint32_t c = 0; c < 256; ++c)
        {
            uint32_t cr, cg, cb;
            palette.GetEntry(c, cr, cg, cb);
            out[r * 256 + c] =
                palette.FindNearest(Mix(rr, cr, rowPercent), Mix(rg, cg, rowPercent), Mix(rb, cb, rowPercent), 1, 256);
        }
    }
}
} // namespace

void FillFixedPalette(CPalette& palette)
{
    palette.SetKind(CPalette::kRgb);
    if (!palette.HasTable())
        return;
    palette.SetEntry(0, 0, 0, 0);
    uint32_t index = 1;
    for (uint32_t r = 0; r < 6; ++r)
        for (uint32_t g = 0; g < 6; ++g)
            for (uint32_t b = 0; b < 6; ++b)
                palette.SetEntry(index++, uint8_t(r * 51), uint8_t(g * 51), uint8_t(b * 51));
    // 39 greys inside the cube's five grey steps: eight in each, seven in the
    // last.
    for (uint32_t step = 0; step < 5; ++step)
    {
        // Black, 216 cube colours and 4 x 8 + 7 greys make exactly 256, so index never passes 255.
        const uint32_t count = step < 4 ? 8 : 7;
        for (uint32_t k = 1; k <= count; ++k)
        {
            // Dividing by count + 1 keeps the greys strictly between two cube greys: step 0 gives
            // 5 to 45 between 0 and 51, step 4 gives 210 to 248 between 204 and 255.
            const uint8_t grey = uint8_t(step * 51 + k * 51 / (count + 1));
            palette.SetEntry(index++, grey, grey, grey);
        }
    }
}

bool LoadGamePaletteFile(CPalette& palette)
{
    CFile file;
    if (!file.Open(kGamePaletteFileName, kFileRead | kFileNoNotify))
        return false;
    uint8_t bytes[kGamePaletteFileSize];
    if (file.GetSize() != kGamePaletteFileSize || file.Read(bytes, kGamePaletteFileSize) != kGamePaletteFileSize)
        return false;
    palette.SetKind(CPalette::kRgb);
    if (!palette.HasTable())
        return false;
    for (uint32_t i = 0; i < 256; ++i)
        palette.SetEntry(i, bytes[3 * i + 2], bytes[3 * i + 1], bytes[3 * i]);
    return true;
}

void BuildPaletteTables()
{
    if (!FixedPalette.HasTable() || FixedPalette.GetKind() != CPalette::kRgb)
        FillFixedPalette(FixedPalette);
    CPalette& game = GetGamePalette();
    if (!LoadGamePaletteFile(game))
        game.CopyFrom(FixedPalette);
    BuildPaletteTablesFrom(game);
}

void BuildPaletteTablesFrom(const CPalette& palette)
{
    if (palette.GetKind() != CPalette::kRgb || !palette.HasTable())
        return;

    InversePalette555.SetKind(CPalette::kInverse555);
    if (uint8_t* out = InversePalette555.GetTable())
        for (uint32_t i = 0; i < 32768; ++i)
            out[i] = palette.FindNearest(Expand5To8[i >> 10], Expand5To8[(i >> 5) & 31], Expand5To8[i & 31], 1, 256);

    InversePalette16.SetKind(CPalette::kInverse565);
    if (uint8_t* out = InversePalette16.GetTable())
        for (uint32_t i = 0; i < 65536; ++i)
            out[i] = palette.FindNearest(Expand5To8[i >> 11], Expand6To8[(i >> 5) & 63], Expand5To8[i & 31], 1, 256);

    BuildBlendTable(TranslucencyTableA, palette, 20);
    BuildBlendTable(TranslucencyTableB, palette, 40);
    BuildPixel16Table(&palette);
    // Last, so a hook can read the finished tables above; hooks run in the order they were added.
    for (uint32_t i = 0; i < g_hookCount; ++i)
        g_paletteHooks[i](palette);
}

void PaletteTables_AddHooks(PaletteTablesHook hook)
{
    // A null, repeated or ninth hook is dropped without notice. One added after a build first runs
    // at the next build.
    if (!hook || std::find(g_paletteHooks, g_paletteHooks + g_hookCount, hook) != g_paletteHooks + g_hookCount ||
        g_hookCount == kMaxHooks)
        return;
    g_paletteHooks[g_hookCount++] = hook;
}

void BuildBlackBiasBlendTable(CPalette& table, const CPalette& palette)
{
    table.SetKind(CPalette::kBlend);
    uint8_t* out = table.GetTable();
    if (!out || palette.GetKind() != CPalette::kRgb || !palette.HasTable())
        return;
    for (uint32_t s = 0; s < 256; ++s)
    {
        uint32_t sr, sg, sb;
        palette.GetEntry(s, sr, sg, sb);
        // The source's own brightness is its weight: a 128 grey over white gives (128 x 128 + 255
        // x 127 + 127) / 255 = 191, while a white source hides the destination.
        const uint32_t a = std::max({sr, sg, sb});
        for (uint32_t d = 0; d < 256; ++d)
        {
            uint32_t dr, dg, db;
            palette.GetEntry(d, dr, dg, db);
            auto mix = [a](uint32_t sc, uint32_t dc) { return (sc * a + dc * (255 - a) + 127) / 255; };
            out[s * 256 + d] = palette.FindNearest(mix(sr, dr), mix(sg, dg), mix(sb, db), 1, 256);
        }
    }
}

void BuildDimmedSourceRows(uint32_t rows[256], const CPalette& palette, uint32_t percent)
{
    for (uint32_t s = 0; s < 256; ++s)
    {
        uint32_t r, g, b;
        palette.GetEntry(s, r, g, b);
        // Stored already times 256, so a reader adds only the destination index to reach its table
        // byte.
        rows[s] =
            uint32_t(palette.FindNearest(Mix(r, 0, percent), Mix(g, 0, percent), Mix(b, 0, percent), 1, 256)) * 256;
    }
}
