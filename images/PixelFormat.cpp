/*
 * Holds the image state shared by frames and blitters, and fills its lookup tables.
 * BuildPixelTables makes the tables that depend on no palette, while BuildPixel16Table has to run
 * again for each new palette. The palettes start without a table and are filled from outside, and
 * the switches are plain stored values that the setters do not check.
 */
#include "images/PixelFormat.h"

#include "images/Palette.h"

uint32_t ProductTable[256][256];
uint32_t ScaledProductTable[256][256];
uint32_t TranslucencyStepTable[256];
uint32_t PaletteTo555Table[256];
uint32_t PaletteTo565Table[256];

CPalette FixedPalette;
CPalette InversePalette555;
CPalette InversePalette16;
CPalette TranslucencyTableA;
CPalette TranslucencyTableB;

namespace
{
uint32_t g_screenBitDepth = 0;
CPalette g_gamePalette;

bool g_genericImageFiles = true;
bool g_noJpeg = false;
bool g_cacheLossless = false;
int g_cacheJpegQuality = 65;
} // namespace

uint32_t GetScreenBitDepth()
{
    // 0 means no depth has been set, so setting 0 brings back the default of 8.
    return g_screenBitDepth ? g_screenBitDepth : 8;
}

void SetScreenBitDepth(uint32_t depth)
{
    g_screenBitDepth = depth;
}

void BuildPixelTables()
{
    for (uint32_t c = 0; c < 256; ++c)
    {
        // Single-precision products, truncated after adding a half.
        const uint32_t five = uint32_t(float(c) * 0.12156863f + 0.5f);
        // The factors are 31 / 255 and 63 / 255: 128 gives 16 of 31 and 32 of 63, and 255 gives
        // the full 31 and 63.
        const uint32_t six = uint32_t(float(c) * 0.24705882f + 0.5f);
        Blue5Table[c] = five;
        Green555Table[c] = five << 5;
        Red555Table[c] = five << 10;
        Red565Table[c] = five << 11;
        Green565Table[c] = six << 5;
    }
    for (uint32_t a = 0; a < 256; ++a)
        for (uint32_t b = 0; b < 256; ++b)
        {
            ProductTable[a][b] = a * b;
            ScaledProductTable[a][b] = a * b / 255;
        }
    // Entry 128 is 5 - 768 / 256 = 2 once filled, so 0 there means not built yet.
    if (TranslucencyStepTable[128] == 0)
        for (uint32_t level = 0; level < 256; ++level)
            TranslucencyStepTable[level] = 5 - level * 6 / 256;
}

void BuildPixel16Table(const CPalette* palette)
{
    // Cleared before the check: without a usable palette entry 0 is still transparent and the
    // others keep their old values.
    PaletteTo555Table[0] = 0;
    PaletteTo565Table[0] = 0;
    if (!palette || palette->GetKind() != CPalette::kRgb || !palette->HasTable())
        return;
    for (uint32_t i = 1; i < 256; ++i)
    {
        uint32_t red, green, blue;
        palette->GetEntry(i, red, green, blue);
        if (red == 0 && green == 0 && blue == 0)
            blue = 8;
        PaletteTo555Table[i] = RgbToPixel15(red, green, blue);
        PaletteTo565Table[i] = RgbToPixel16(red, green, blue);
    }
}

CPalette& GetGamePalette()
{
    return g_gamePalette;
}

void SetGenericImageFiles(bool on)
{
    g_genericImageFiles = on;
}

bool UseGenericImageFiles()
{
    return g_genericImageFiles;
}

void SetNoJpeg(bool on)
{
    g_noJpeg = on;
}

bool IsNoJpeg()
{
    return g_noJpeg;
}

void SetCacheLossless(bool on)
{
    g_cacheLossless = on;
}

bool IsCacheLossless()
{
    return g_cacheLossless;
}

void SetCacheJpegQuality(int quality)
{
    g_cacheJpegQuality = quality;
}

int GetCacheJpegQuality()
{
    return g_cacheJpegQuality;
}
