#pragma once
// Pixel and row routines of the screen blit types: brightening, darkening
// and 5-6-5 to 5-5-5 conversion of 16-bit pixels, and the byte forms of
// 24- and 32-bit pixels. The steps and the tint colour are process-wide and
// set by the level setters right before a blit.
//
// Every row routine reads `count` source pixels and writes `count`
// destination pixels; pointers need no alignment. The vector ("Mmx") row
// forms convert single pixels until the destination is 8-byte aligned, then
// groups of four pixels, then the rest with the table formula.
#include <array>
#include <cstddef>
#include <cstdint>

#include "blit/BlitState.h"

// A brightness level as the 16-bit routines use it: the five-bit step
// (level >> 3) for red and blue, and the green step (level >> 2) for 6-bit
// green.
struct ScreenStep
{
    uint32_t five = 0;
    uint32_t green = 0;
};
ScreenStep ScreenStepForLevel(int32_t level);

extern ScreenStep LightenStep565;
extern ScreenStep DarkenStep565;
extern ScreenStep LightenStep555;
extern ScreenStep DarkenStep555;

// Saturation tables (low 16 bits used). Lightening: [i] = min(i, max) in
// place; darkening: [i + offset] = max(i, 0) in place, offset 64 for 6-bit
// green and 32 for 5-bit channels.
namespace screen_tables
{
template <uint32_t Size, int32_t Offset, int32_t Max, uint32_t Shift>
constexpr std::array<uint16_t, Size> Saturating()
{
    std::array<uint16_t, Size> t{};
    for (int32_t i = 0; i < int32_t(Size); ++i)
    {
        const int32_t v = i - Offset;
        t[std::size_t(i)] = uint16_t((v < 0 ? 0 : v > Max ? Max : v) << Shift);
    }
    return t;
}
} // namespace screen_tables

inline constexpr auto LightenGreen565 = screen_tables::Saturating<128, 0, 63, 5>();
inline constexpr auto LightenRed565 = screen_tables::Saturating<64, 0, 31, 11>();
inline constexpr auto LightenBlue = screen_tables::Saturating<64, 0, 31, 0>();
inline constexpr auto DarkenGreen565 = screen_tables::Saturating<128, 64, 63, 5>();
inline constexpr auto DarkenRed565 = screen_tables::Saturating<64, 32, 31, 11>();
inline constexpr auto DarkenBlue = screen_tables::Saturating<64, 32, 31, 0>();
inline constexpr auto LightenRed555 = screen_tables::Saturating<64, 0, 31, 10>();
inline constexpr auto LightenGreen555 = screen_tables::Saturating<64, 0, 31, 5>();
inline constexpr auto DarkenRed555 = screen_tables::Saturating<64, 32, 31, 10>();
inline constexpr auto DarkenGreen555 = screen_tables::Saturating<64, 32, 31, 5>();

// ---- One pixel ---------------------------------------------------------------

inline uint16_t LightenPixel565(uint32_t p, ScreenStep s)
{
    return uint16_t(LightenRed565[((p >> 11) & 31) + s.five] | LightenGreen565[((p >> 5) & 63) + s.green] |
                    LightenBlue[(p & 31) + s.five]);
}

inline uint16_t DarkenPixel565(uint32_t p, ScreenStep s)
{
    return uint16_t(DarkenRed565[((p >> 11) & 31) + 32 - s.five] | DarkenGreen565[((p >> 5) & 63) + 64 - s.green] |
                    DarkenBlue[(p & 31) + 32 - s.five]);
}

// Red and green down one bit (green loses its lowest bit), blue stays.
inline uint16_t Pixel565To555(uint32_t p)
{
    return uint16_t(((p & 0xFFC0) >> 1) | (p & 0x001F));
}

// The plain 5-5-5 formulas: convert, then step each five-bit channel.
inline uint16_t Lighten555Pixel(uint32_t p, ScreenStep s)
{
    const uint32_t q = Pixel565To555(p);
    return uint16_t(LightenRed555[(q >> 10) + s.five] | LightenGreen555[((q >> 5) & 31) + s.five] |
                    LightenBlue[(q & 31) + s.five]);
}

inline uint16_t Darken555Pixel(uint32_t p, ScreenStep s)
{
    const uint32_t q = Pixel565To555(p);
    return uint16_t(DarkenRed555[(q >> 10) + 32 - s.five] | DarkenGreen555[((q >> 5) & 31) + 32 - s.five] |
                    DarkenBlue[(q & 31) + 32 - s.five]);
}

// The groups of the vector 5-5-5 forms step in 5-6-5 first and convert
// afterwards, so 6-bit green moves by the green step before it loses a bit.
inline uint16_t Lighten555GroupPixel(uint32_t p, ScreenStep s)
{
    return Pixel565To555(LightenPixel565(p, s));
}

inline uint16_t Darken555GroupPixel(uint32_t p, ScreenStep s)
{
    return Pixel565To555(DarkenPixel565(p, s));
}

// 8-bit channels: byte + tint saturated, and byte x tint / 256.
inline uint32_t LightenByte(uint32_t byte, uint32_t tint)
{
    return AddSaturationTable[byte + tint];
}

inline uint32_t DarkenByte(uint32_t byte, uint32_t tint)
{
    return (byte * tint) >> 8;
}

// ---- Rows --------------------------------------------------------------------

void LightenRow16(uint8_t* dst, const uint8_t* src, uint32_t count);
void LightenRow16Mmx(uint8_t* dst, const uint8_t* src, uint32_t count);
void DarkenRow16(uint8_t* dst, const uint8_t* src, uint32_t count);
void DarkenRow16Mmx(uint8_t* dst, const uint8_t* src, uint32_t count);

// The conversion has one form: its word and vector steps give the same
// pixels.
void ConvertRow565To555(uint8_t* dst, const uint8_t* src, uint32_t count);
void Lighten555Row16(uint8_t* dst, const uint8_t* src, uint32_t count);
void Lighten555Row16Mmx(uint8_t* dst, const uint8_t* src, uint32_t count);
void Darken555Row16(uint8_t* dst, const uint8_t* src, uint32_t count);
void Darken555Row16Mmx(uint8_t* dst, const uint8_t* src, uint32_t count);
// The top five bits of each 8-bit channel; the fourth byte is ignored.
void ConvertRow32To555(uint8_t* dst, const uint8_t* src, uint32_t count);
