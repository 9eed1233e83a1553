/*
 * Sorts the drawn bounds of a sprite list into a grid of square cells, kept as one flat array of
 * entries with a start offset per cell. Build copies the sprite pointers and bounds, then writes
 * the stamp and the list's version last; the lookups in the header compare both before they read
 * the rest.
 */
#include "game/play/SpriteCellIndex.h"

#include "game/play/CSprite.h"

namespace
{
// More cells than a frame of 8,192 pixels square has: bounds that wide are
// not worth indexing.
constexpr int64_t kMostCells = int64_t(1) << 16;
} // namespace

void SpriteCellIndex::Build(const CSpriteList& list, const Stamp& stamp)
{
    // Version 0 means no index, so the early return for too large a grid leaves the lookups
    // refusing to answer.
    Forget();
    m_Sprites.clear();
    m_Entries.clear();
    m_CellStarts.clear();
    m_Columns = m_Rows = 0;
    FrameRect extent{0, 0, 0, 0};
    for (CSprite* s = list.GetHead(); s; s = s->m_Next)
    {
        m_Sprites.push_back(s);
        const FrameRect& b = s->m_DrawnBounds;
        extent.Include(b);
    }
    if (!extent.IsEmpty())
    {
        m_Column0 = extent.left >> kCellShift;
        m_Row0 = extent.top >> kCellShift;
        // The right edge is exclusive, hence the - 1: left 30 and right 64 cover columns 0 to 1,
        // which makes 2, where 64 >> 5 would add a third.
        const int64_t columns = int64_t((extent.right - 1) >> kCellShift) - m_Column0 + 1;
        const int64_t rows = int64_t((extent.bottom - 1) >> kCellShift) - m_Row0 + 1;
        if (columns * rows > kMostCells)
            return;
        m_Columns = int32_t(columns);
        m_Rows = int32_t(rows);
        // Counted first, then placed: each cell's entries in one run, in
        // list order.
        m_CellStarts.assign(size_t(columns * rows) + 1, 0);
        const auto forEachCell = [&](const FrameRect& b, auto take) {
            for (int32_t row = (b.top >> kCellShift) - m_Row0; row <= ((b.bottom - 1) >> kCellShift) - m_Row0; ++row)
                for (int32_t column = (b.left >> kCellShift) - m_Column0;
                     column <= ((b.right - 1) >> kCellShift) - m_Column0; ++column)
                    take(size_t(row) * size_t(m_Columns) + size_t(column));
        };
        // Counting one place further on lets the running sum turn counts into starts: counts 2, 0,
        // 3 stand as 0, 2, 0, 3 and become 0, 2, 2, 5.
        for (const CSprite* s : m_Sprites)
            if (!s->m_DrawnBounds.IsEmpty())
                forEachCell(s->m_DrawnBounds, [&](size_t cell) { ++m_CellStarts[cell + 1]; });
        for (size_t cell = 1; cell < m_CellStarts.size(); ++cell)
            m_CellStarts[cell] += m_CellStarts[cell - 1];
        m_Entries.resize(m_CellStarts.back());
        // A copy advances as the cells fill, because the lookups still need the starts themselves.
        // Going through the ordinals upwards gives each cell its list order.
        std::vector<uint32_t> next(m_CellStarts.begin(), m_CellStarts.end() - 1);
        for (uint32_t ordinal = 0; ordinal < m_Sprites.size(); ++ordinal)
        {
            const FrameRect& b = m_Sprites[ordinal]->m_DrawnBounds;
            if (!b.IsEmpty())
                forEachCell(b, [&](size_t cell) { m_Entries[next[cell]++] = {ordinal, b}; });
        }
    }
    // A list that drew nothing also gets here: with no columns its lookups visit nothing but still
    // count as answered.
    m_Stamp = stamp;
    m_ListVersion = list.GetVersion();
}
