#pragma once
// Where the sprites of one list drew at a whole draw of the playfield, by
// 32 x 32-pixel cells of the frame: the area redraws and cover questions
// that follow the whole draw visit only the sprites near their rectangle
// instead of the whole list. It answers only while the list is as it was
// when the index was made (the list's version) and for the whole draw it was
// made at; otherwise it visits nothing and says so, and the caller walks the
// list.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "foundation/FrameRect.h"
#include "game/play/CSpriteList.h"

class CSprite;

class SpriteCellIndex
{
public:
    // Which whole draw, into which frame.
    struct Stamp
    {
        uint64_t wholeDraw = 0;
        uint64_t frameSerial = 0;
        bool operator==(const Stamp&) const = default;
    };

    static constexpr int32_t kCellShift = 5;

    // From each sprite's bounds of the whole draw (m_DrawnBounds); a sprite
    // that drew nothing is in no cell. An index of too many cells is not
    // made (the list is walked instead).
    void Build(const CSpriteList& list, const Stamp& stamp);
    void Forget() { m_ListVersion = 0; }

    // Calls visit(sprite, its bounds) for every sprite whose bounds meet
    // rect, in the list's order when ordered is set, until visit answers
    // true. False,
    // nothing visited, when the index does not describe the list as it is
    // now at that whole draw.
    template <class Visit>
    bool ForEachMeeting(const CSpriteList& list, const Stamp& stamp, const FrameRect& rect, bool ordered,
                        Visit visit) const;

private:
    struct Entry
    {
        uint32_t ordinal; // the sprite's place in the list
        FrameRect bounds;
    };

    // Calls take(entry) once for every entry meeting rect, cell by cell.
    template <class Take>
    void ForEachEntryMeeting(const FrameRect& rect, Take take) const;

    Stamp m_Stamp;
    uint64_t m_ListVersion = 0;
    // The list's sprites in order; read only while the version matches.
    std::vector<CSprite*> m_Sprites;
    // The cells' entries, row by row, each cell's in list order.
    std::vector<uint32_t> m_CellStarts;
    std::vector<Entry> m_Entries;
    // The first cell's column and row, and the grid's size in cells.
    int32_t m_Column0 = 0;
    int32_t m_Row0 = 0;
    int32_t m_Columns = 0;
    int32_t m_Rows = 0;
    // The entries gathered over several cells, to be put in order.
    mutable std::vector<uint32_t> m_Gathered;
};

template <class Take>
void SpriteCellIndex::ForEachEntryMeeting(const FrameRect& rect, Take take) const
{
    if (rect.IsEmpty() || m_Columns == 0)
        return;
    const int32_t c0 = std::max(rect.left >> kCellShift, m_Column0);
    const int32_t r0 = std::max(rect.top >> kCellShift, m_Row0);
    const int32_t c1 = std::min((rect.right - 1) >> kCellShift, m_Column0 + m_Columns - 1);
    const int32_t r1 = std::min((rect.bottom - 1) >> kCellShift, m_Row0 + m_Rows - 1);
    for (int32_t row = r0; row <= r1; ++row)
        for (int32_t column = c0; column <= c1; ++column)
        {
            const size_t cell = size_t(row - m_Row0) * size_t(m_Columns) + size_t(column - m_Column0);
            const int32_t cellLeft = column << kCellShift;
            const int32_t cellTop = row << kCellShift;
            for (uint32_t i = m_CellStarts[cell], end = m_CellStarts[cell + 1]; i < end; ++i)
            {
                const Entry& entry = m_Entries[i];
                const FrameRect& b = entry.bounds;
                if (!b.Meets(rect))
                    continue;
                // Taken in the first cell of the rectangle it is in.
                if ((column > c0 && b.left < cellLeft) || (row > r0 && b.top < cellTop))
                    continue;
                if (take(entry))
                    return;
            }
        }
}

template <class Visit>
bool SpriteCellIndex::ForEachMeeting(const CSpriteList& list, const Stamp& stamp, const FrameRect& rect, bool ordered,
                                     Visit visit) const
{
    if (m_ListVersion == 0 || m_ListVersion != list.GetVersion() || !(m_Stamp == stamp))
        return false;
    const bool oneCell = (rect.left >> kCellShift) == ((rect.right - 1) >> kCellShift) &&
                         (rect.top >> kCellShift) == ((rect.bottom - 1) >> kCellShift);
    if (!ordered || oneCell)
    {
        ForEachEntryMeeting(rect, [&](const Entry& entry) { return visit(m_Sprites[entry.ordinal], entry.bounds); });
        return true;
    }
    m_Gathered.clear();
    ForEachEntryMeeting(rect, [&](const Entry& entry) {
        m_Gathered.push_back(uint32_t(&entry - m_Entries.data()));
        return false;
    });
    std::sort(m_Gathered.begin(), m_Gathered.end(),
              [&](uint32_t a, uint32_t b) { return m_Entries[a].ordinal < m_Entries[b].ordinal; });
    for (uint32_t at : m_Gathered)
        if (visit(m_Sprites[m_Entries[at].ordinal], m_Entries[at].bounds))
            break;
    return true;
}
