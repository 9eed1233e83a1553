/*
 * Packs 8-bit colour components into 16-bit pixels by adding up one table entry for each
 * component. While the tables are still zero, rounding arithmetic takes their place. Both packers
 * use the same test to choose between the two ways.
 */
#include "foundation/Pixel16.h"

#include <algorithm>

uint32_t Blue5Table[256];
uint32_t Green555Table[256];
uint32_t Red555Table[256];
uint32_t Red565Table[256];
uint32_t Green565Table[256];

// v x 255 / 31 rounded, but 11 gives 91.
const uint8_t Expand5To8[32] = {0,   8,   16,  25,  33,  41,  49,  58,  66,  74,  82,  91,  99,  107, 115, 123,
                                132, 140, 148, 156, 165, 173, 181, 189, 197, 206, 214, 222, 230, 239, 247, 255};

// v x 255 / 63 rounded.
const uint8_t Expand6To8[64] = {0,   4,   8,   12,  16,  20,  24,  28,  32,  36,  40,  45,  49,  53,  57,  61,
                                65,  69,  73,  77,  81,  85,  89,  93,  97,  101, 105, 109, 113, 117, 121, 125,
                                130, 134, 138, 142, 146, 150, 154, 158, 162, 166, 170, 174, 178, 182, 186, 190,
                                194, 198, 202, 206, 210, 215, 219, 223, 227, 231, 235, 239, 243, 247, 251, 255};

namespace
{
bool ComponentTablesBuilt()
{
    // Once filled, this entry is 128 x 31 / 255 = 15.6, rounded to 16.
    return Blue5Table[128] != 0;
}

uint32_t Round5(uint32_t c)
{
    // The cap serves 252 to 255: (252 + 4) >> 3 is 32, one too many for 5 bits.
    return std::min((c + 4) >> 3, 31u);
}
} // namespace

uint16_t RgbToPixel16(uint32_t red, uint32_t green, uint32_t blue)
{
    if (ComponentTablesBuilt())
        return uint16_t(Red565Table[red & 255] + Green565Table[green & 255] + Blue5Table[blue & 255]);
    // White gives (31 x 64 + 63) x 32 + 31 = 65535.
    return uint16_t((Round5(red) * 64 + std::min((green + 2) >> 2, 63u)) * 32 + Round5(blue));
}

uint16_t RgbToPixel15(uint32_t red, uint32_t green, uint32_t blue)
{
    if (ComponentTablesBuilt())
        return uint16_t(Red555Table[red & 255] + Green555Table[green & 255] + Blue5Table[blue & 255]);
    return uint16_t((Round5(red) * 32 + Round5(green)) * 32 + Round5(blue));
}
