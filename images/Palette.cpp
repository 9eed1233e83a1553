/*
 * Manages a palette's single heap table, whose size and meaning depend on its kind, and finds
 * nearest colours through it. RGB tables are searched by weighted distance, while inverse tables
 * are indexed by a packed pixel, one kind being filled on demand from a base palette. The remap
 * builder scales each colour's lightness through HSL and looks up the closest entry.
 */
#include "images/Palette.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "images/PixelFormat.h"

namespace
{
uint32_t AbsDiff(uint32_t a, uint32_t b)
{
    return a > b ? a - b : b - a;
}

constexpr float kOneOver255 = 0.003921569f;
constexpr float kOneOver128 = 1.0f / 128.0f;
constexpr float kOneOver60 = 0.016666668f;

uint8_t ToByte(float channel)
{
    channel = std::clamp(channel, 0.0f, 1.0f);
    return uint8_t(channel * 255.0f + 0.5f);
}
} // namespace

// Each macro level covers four times the range of the one below, so SQ64(64u) yields the squares
// of 64 to 127.
const uint32_t SquareTable[256] = {
#define SQ4(i) (i) * (i), ((i) + 1) * ((i) + 1), ((i) + 2) * ((i) + 2), ((i) + 3) * ((i) + 3)
#define SQ16(i) SQ4(i), SQ4((i) + 4), SQ4((i) + 8), SQ4((i) + 12)
#define SQ64(i) SQ16(i), SQ16((i) + 16), SQ16((i) + 32), SQ16((i) + 48)
    SQ64(0u), SQ64(64u), SQ64(128u), SQ64(192u)
#undef SQ64
#undef SQ16
#undef SQ4
};

// Sizes are in bytes. An unknown kind gives 0, which SetKind treats as having no table.
uint32_t CPalette::GetTableSize(int32_t kind)
{
    switch (kind)
    {
    case kRgb: return 768;
    case kRemap: return 256;
    case kQuad: return 1024;
    case kBlend:
    case kInverse565: return 65536;
    case kInverse555:
    case kInverseCached: return 32768;
    default: return 0;
    }
}

void CPalette::Free()
{
    std::free(m_table);
    m_table = nullptr;
}

// Setting the same kind again keeps the table and its contents. A new table gets the low byte of
// each index, so entry 300 holds 44. If allocation fails the kind is still set and the table stays
// null.
void CPalette::SetKind(int32_t kind)
{
    if (kind != m_kind || kind == kNoTable)
        Free();
    m_kind = kind;
    const uint32_t size = GetTableSize(kind);
    if (!m_table && size)
    {
        m_table = static_cast<uint8_t*>(std::malloc(size));
        if (m_table)
            for (uint32_t i = 0; i < size; ++i)
                m_table[i] = uint8_t(i);
    }
}

void CPalette::CopyFrom(const CPalette& source)
{
    // A source without a table leaves this palette as it was.
    if (!source.m_table || &source == this)
        return;
    SetKind(source.m_kind);
    if (m_table)
        std::memcpy(m_table, source.m_table, GetTableSize(source.m_kind));
}

// Needs an RGB table and an index below 256; neither is checked. Entries are stored blue, green,
// red.
void CPalette::SetEntry(uint32_t index, uint8_t red, uint8_t green, uint8_t blue)
{
    uint8_t* entry = m_table + 3 * index;
    entry[0] = blue;
    entry[1] = green;
    entry[2] = red;
}

void CPalette::GetEntry(uint32_t index, uint32_t& red, uint32_t& green, uint32_t& blue) const
{
    const uint8_t* entry = m_table + 3 * index;
    blue = entry[0];
    green = entry[1];
    red = entry[2];
}

// The range includes first and excludes last, and limits only the RGB search. Equal distances keep
// the lowest index, and an empty range gives 0.
uint8_t CPalette::FindNearest(uint32_t red, uint32_t green, uint32_t blue, uint32_t first, uint32_t last) const
{
    // An emptied palette keeps its kind: look at the table, not the kind alone.
    if (!m_table)
        return 0;
    switch (m_kind)
    {
    case kRgb:
    {
        red &= 255;
        green &= 255;
        blue &= 255;
        last = std::min(last, 256u);
        uint32_t best = 0;
        uint32_t bestDistance = 0xFFFFFFFFu;
        for (uint32_t i = first; i < last; ++i)
        {
            const uint8_t* entry = m_table + 3 * i;
            // The weights add up to 100, so the largest sum, 6502500, fits easily. Green off by 2
            // costs 236, more than blue off by 4 at 176.
            const uint32_t distance = 59u * SquareTable[AbsDiff(entry[1], green)] +
                                      30u * SquareTable[AbsDiff(entry[2], red)] +
                                      11u * SquareTable[AbsDiff(entry[0], blue)];
            if (distance < bestDistance)
            {
                bestDistance = distance;
                best = i;
                if (distance == 0)
                    break;
            }
        }
        return uint8_t(best);
    }
    case kInverse555: return m_table[RgbToPixel15(red, green, blue) & 0x7FFF];
    case kInverseCached:
    {
        // The table is a cache: filling it does not change what the palette answers.
        uint8_t& entry = m_table[RgbToPixel15(red, green, blue) & 0x7FFF];
        // Zero marks a slot not yet filled. An RGB base is searched over 1 to 254, so its answer
        // is never mistaken for an empty slot. The first colour to reach a slot decides for all
        // that share its 15 bits.
        if (entry == 0 && m_base && m_base != this)
            entry = m_base->FindNearest(red, green, blue, 1, 255);
        return entry;
    }
    case kInverse565: return m_table[RgbToPixel16(red, green, blue)];
    default: return 0;
    }
}

void CPalette::BuildHslRemapTable(const CPalette& source, uint32_t factor, uint32_t first, uint32_t end,
                                  uint32_t searchFirst, uint32_t searchEnd, const CPalette* target)
{
    // Remapping a palette into itself must not read the table it replaces.
    CPalette copy;
    const CPalette* colours = &source;
    if (&source == this || target == this)
    {
        copy.CopyFrom(*this);
        colours = &copy;
    }
    const CPalette& search = target ? (target == this ? copy : *target) : *colours;

    SetKind(kRemap);
    if (!m_table)
        return;
    end = std::min(end, 256u);
    // SetKind may have kept an older remap table, so identity is written afresh. It remains for
    // entries outside the range, for factor 128 and when there are no RGB colours.
    for (uint32_t i = 0; i < 256; ++i)
        m_table[i] = uint8_t(i);
    if (factor == 128 || !colours->HasTable() || colours->GetKind() != kRgb)
        return;
    // Factor 128 means unchanged lightness. With 64, a grey of 200 is looked up as 100.
    const float scale = float(factor) * kOneOver128;
    for (uint32_t i = first; i < end; ++i)
    {
        uint32_t red, green, blue;
        colours->GetEntry(i, red, green, blue);
        float hue, saturation, lightness;
        RgbToHsl(float(red) * kOneOver255, float(green) * kOneOver255, float(blue) * kOneOver255, hue, saturation,
                 lightness);
        float r, g, b;
        HslToRgb(hue, saturation, scale * lightness, r, g, b);
        m_table[i] = search.FindNearest(ToByte(r), ToByte(g), ToByte(b), searchFirst, searchEnd);
    }
}

void RgbToHsl(float red, float green, float blue, float& hue, float& saturation, float& lightness)
{
    const float max = std::max(red, std::max(green, blue));
    const float min = std::min(red, std::min(green, blue));
    lightness = (max + min) * 0.5f;
    // Greys have no hue, and returning here avoids dividing by zero.
    if (max == min)
    {
        saturation = 0.0f;
        hue = 0.0f;
        return;
    }
    const float d = max - min;
    saturation = lightness <= 0.5f ? d / (max + min) : d / (2.0f - max - min);
    if (red == max)
        hue = (green - blue) / d;
    else if (green == max)
        hue = 2.0f + (blue - red) / d;
    else
        hue = 4.0f + (red - green) / d;
    // Hue was in steps of 60 degrees. Red 1, green 0, blue 0.5 gives -0.5, then -30, then 330.
    hue *= 60.0f;
    if (hue < 0.0f)
        hue += 360.0f;
}

// Rises from m1 to m2 over the first 60 degrees, holds until 180, falls back by 240 and stays at
// m1. One wrap is enough because the caller shifts a hue of 0 to 360 by at most 120.
float HueToChannel(float m1, float m2, float hue)
{
    if (hue > 360.0f)
        hue -= 360.0f;
    else if (hue < 0.0f)
        hue += 360.0f;
    if (hue < 60.0f)
        return m1 + (m2 - m1) * hue * kOneOver60;
    if (hue < 180.0f)
        return m2;
    if (hue < 240.0f)
        return m1 + (m2 - m1) * (240.0f - hue) * kOneOver60;
    return m1;
}

void HslToRgb(float hue, float saturation, float lightness, float& red, float& green, float& blue)
{
    // m2 is the highest channel and m1 the lowest. Hue 30, saturation 1, lightness 0.5 give 1 and
    // 0, and so red 1, green 0.5, blue 0.
    const float m2 =
        lightness <= 0.5f ? lightness * (1.0f + saturation) : lightness + saturation - lightness * saturation;
    const float m1 = 2.0f * lightness - m2;
    if (saturation == 0.0f)
    {
        red = green = blue = lightness;
        return;
    }
    red = HueToChannel(m1, m2, hue + 120.0f);
    green = HueToChannel(m1, m2, hue);
    blue = HueToChannel(m1, m2, hue - 120.0f);
}
