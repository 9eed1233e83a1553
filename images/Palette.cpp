#include "images/Palette.h"

#include <cstdlib>
#include <cstring>

uint32_t CPalette::GetTableSize(int32_t kind)
{
    switch (kind) {
    case 1:
        return 768;
    case 2:
        return 256;
    case 3:
        return 1024;
    case 4:
    case 7:
        return 65536;
    case 5:
    case 6:
        return 32768;
    default:
        return 0;
    }
}

void CPalette::Free()
{
    std::free(m_table);
    m_table = nullptr;
}

void CPalette::SetKind(int32_t kind)
{
    if (kind != m_kind || kind == 0)
        Free();
    m_kind = kind;
    const uint32_t size = GetTableSize(kind);
    if (!m_table && size) {
        m_table = static_cast<uint8_t*>(std::malloc(size));
        if (m_table)
            for (uint32_t i = 0; i < size; ++i)
                m_table[i] = uint8_t(i);
    }
}

void CPalette::CopyFrom(const CPalette& source)
{
    if (!source.m_table || &source == this)
        return;
    SetKind(source.m_kind);
    if (m_table)
        std::memcpy(m_table, source.m_table, GetTableSize(source.m_kind));
}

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

uint8_t CPalette::FindNearest(uint32_t red, uint32_t green, uint32_t blue, uint32_t first, uint32_t last) const
{
    // An emptied palette keeps its kind: look at the table, not the kind alone.
    if (m_kind != 1 || !m_table)
        return 0;
    if (last > 256)
        last = 256;
    uint32_t best = 0;
    uint32_t bestDistance = 0xFFFFFFFFu;
    for (uint32_t i = first; i < last; ++i) {
        const uint8_t* entry = m_table + 3 * i;
        const int db = int(entry[0]) - int(blue);
        const int dg = int(entry[1]) - int(green);
        const int dr = int(entry[2]) - int(red);
        const uint32_t distance = 59u * uint32_t(dg * dg) + 30u * uint32_t(dr * dr) + 11u * uint32_t(db * db);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
            if (distance == 0)
                break;
        }
    }
    return uint8_t(best);
}
