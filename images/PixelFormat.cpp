#include "images/PixelFormat.h"

#include <algorithm>

#include "images/Palette.h"

uint32_t Blue5Table[256];
uint32_t Green555Table[256];
uint32_t Red555Table[256];
uint32_t Red565Table[256];
uint32_t Green565Table[256];
uint32_t ProductTable[256][256];
uint32_t ScaledProductTable[256][256];
uint32_t TranslucencyStepTable[256];
uint32_t PaletteTo555Table[256];
uint32_t PaletteTo565Table[256];

// v x 255 / 31 rounded, but 11 gives 91.
const uint8_t Expand5To8[32] = {0,   8,   16,  25,  33,  41,  49,  58,  66,  74,  82,
                                91,  99,  107, 115, 123, 132, 140, 148, 156, 165, 173,
                                181, 189, 197, 206, 214, 222, 230, 239, 247, 255};

// v x 255 / 63 rounded.
const uint8_t Expand6To8[64] = {0,   4,   8,   12,  16,  20,  24,  28,  32,  36,  40,  45,  49,
                                53,  57,  61,  65,  69,  73,  77,  81,  85,  89,  93,  97,  101,
                                105, 109, 113, 117, 121, 125, 130, 134, 138, 142, 146, 150, 154,
                                158, 162, 166, 170, 174, 178, 182, 186, 190, 194, 198, 202, 206,
                                210, 215, 219, 223, 227, 231, 235, 239, 243, 247, 251, 255};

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

bool ComponentTablesBuilt()
{
    return Blue5Table[128] != 0;
}

uint32_t Round5(uint32_t c)
{
    return std::min((c + 4) >> 3, 31u);
}
} // namespace

uint32_t GetScreenBitDepth()
{
    return g_screenBitDepth ? g_screenBitDepth : 8;
}

void SetScreenBitDepth(uint32_t depth)
{
    g_screenBitDepth = depth;
}

void BuildPixelTables()
{
    for (uint32_t c = 0; c < 256; ++c) {
        // Single-precision products, truncated after adding a half.
        const uint32_t five = uint32_t(float(c) * 0.12156863f + 0.5f);
        const uint32_t six = uint32_t(float(c) * 0.24705882f + 0.5f);
        Blue5Table[c] = five;
        Green555Table[c] = five << 5;
        Red555Table[c] = five << 10;
        Red565Table[c] = five << 11;
        Green565Table[c] = six << 5;
    }
    for (uint32_t a = 0; a < 256; ++a)
        for (uint32_t b = 0; b < 256; ++b) {
            ProductTable[a][b] = a * b;
            ScaledProductTable[a][b] = a * b / 255;
        }
    if (TranslucencyStepTable[128] == 0)
        for (uint32_t level = 0; level < 256; ++level)
            TranslucencyStepTable[level] = 5 - level * 6 / 256;
}

uint16_t RgbToPixel16(uint32_t red, uint32_t green, uint32_t blue)
{
    if (ComponentTablesBuilt())
        return uint16_t(Red565Table[red & 255] + Green565Table[green & 255] + Blue5Table[blue & 255]);
    return uint16_t((Round5(red) * 64 + std::min((green + 2) >> 2, 63u)) * 32 + Round5(blue));
}

uint16_t RgbToPixel15(uint32_t red, uint32_t green, uint32_t blue)
{
    if (ComponentTablesBuilt())
        return uint16_t(Red555Table[red & 255] + Green555Table[green & 255] + Blue5Table[blue & 255]);
    return uint16_t((Round5(red) * 32 + Round5(green)) * 32 + Round5(blue));
}

void BuildPixel16Table(const CPalette* palette)
{
    PaletteTo555Table[0] = 0;
    PaletteTo565Table[0] = 0;
    if (!palette || palette->GetKind() != 1 || !palette->HasTable())
        return;
    for (uint32_t i = 1; i < 256; ++i) {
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
