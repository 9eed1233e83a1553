/*
 * Records which parts of a picture were touched, as one bounding rectangle per cell. SetSize lays
 * out the cells row by row in one block, with a table of row starts. MarkRect then grows the
 * extents of the cells a rectangle meets, and MarkPixel goes through it too. Extents count only
 * while a cell's dirty flag is set, so clearing resets the flags alone and each merge has to test
 * them first.
 */
#include "images/DirtyCellGrid.h"

#include <algorithm>
#include <cstring>

#include "foundation/Memory.h"

DirtyCellGrid::DirtyCellGrid()
{
    SetSize(0, 0);
}

DirtyCellGrid::~DirtyCellGrid()
{
    FreeTables();
}

// The sizes handed to Memory_Free come from m_columns and m_rows, so these must still describe the
// old tables. Clearing the pointers makes a repeated call harmless.
void DirtyCellGrid::FreeTables()
{
    if (m_rowStarts)
        Memory_Free(m_rowStarts, size_t(m_rows) * sizeof(uint32_t));
    if (m_cells)
        Memory_Free(m_cells, size_t(m_columns) * m_rows * sizeof(DirtyCell));
    m_rowStarts = nullptr;
    m_cells = nullptr;
}

void DirtyCellGrid::SetSize(int32_t width, int32_t height)
{
    // Must come before the new counts are stored, because FreeTables works out the old block sizes
    // from them.
    FreeTables();
    m_width = width;
    m_height = height;
    m_cellWidth = 1u << m_xShift;
    m_cellHeight = 1u << m_yShift;
    // Rounds up so that a partly filled last cell is included: width 33 gives (33 + 31) >> 5 = 2
    // columns. Zero or negative sizes give none.
    m_columns = width > 0 ? (uint32_t(width) + m_cellWidth - 1) >> m_xShift : 0;
    m_rows = height > 0 ? (uint32_t(height) + m_cellHeight - 1) >> m_yShift : 0;
    // If either count is zero both become zero and no table exists. The range checks and count
    // loops elsewhere then never touch the null pointers.
    if (!m_columns || !m_rows)
    {
        m_columns = m_rows = 0;
        return;
    }
    m_rowStarts = static_cast<uint32_t*>(Memory_Alloc(size_t(m_rows) * sizeof(uint32_t)));
    for (uint32_t r = 0; r < m_rows; ++r)
        m_rowStarts[r] = r * m_columns;
    const size_t bytes = size_t(m_columns) * m_rows * sizeof(DirtyCell);
    m_cells = static_cast<DirtyCell*>(Memory_Alloc(bytes));
    std::memset(m_cells, 0, bytes);
}

// A position outside the grid reads as clean.
bool DirtyCellGrid::IsDirty(uint32_t column, uint32_t row) const
{
    return column < m_columns && row < m_rows && CellAt(column, row)->dirty;
}

// Null means outside the grid; a clean cell is still returned, so test its dirty flag before using
// its extent.
const DirtyCell* DirtyCellGrid::GetCell(uint32_t column, uint32_t row) const
{
    return column < m_columns && row < m_rows ? CellAt(column, row) : nullptr;
}

void DirtyCellGrid::MarkRect(const FrameRect* rect)
{
    // Most marks (a short line, a small sprite) lie in one cell: its extent
    // grows without the clip and the walk over cells.
    const FrameRect& r = *rect;
    if (r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom)
    {
        const uint32_t column = uint32_t(r.left) >> m_xShift;
        const uint32_t row = uint32_t(r.top) >> m_yShift;
        // Right and bottom are exclusive, so the last touched pixel is one less: a rectangle from
        // 0 to 32 stays in column 0.
        if (column == (uint32_t(r.right - 1) >> m_xShift) && row == (uint32_t(r.bottom - 1) >> m_yShift) &&
            column < m_columns && row < m_rows)
        {
            DirtyCell* cell = CellAt(column, row);
            // Extents are kept relative to the cell. For x from 40 to 50 the column is 1 and cx is
            // 32, giving left 8 and right 18. Within one cell the values cannot exceed the cell
            // size, so they fit a byte.
            const int32_t cx = int32_t(column << m_xShift);
            const int32_t cy = int32_t(row << m_yShift);
            const auto left = uint8_t(r.left - cx), top = uint8_t(r.top - cy);
            const auto right = uint8_t(r.right - cx), bottom = uint8_t(r.bottom - cy);
            // A clean cell may hold an old extent, so it is replaced, not merged.
            if (!cell->dirty)
                *cell = DirtyCell{1, left, top, right, bottom};
            else
            {
                cell->left = std::min(cell->left, left);
                cell->top = std::min(cell->top, top);
                cell->right = std::max(cell->right, right);
                cell->bottom = std::max(cell->bottom, bottom);
            }
            return;
        }
    }
    // The bounds cover whole cells, not the exact picture size: a width of 33 accepts marks up to
    // 64. An empty grid has empty bounds and takes no marks.
    const FrameRect bounds{0, 0, int32_t(m_columns * m_cellWidth), int32_t(m_rows * m_cellHeight)};
    FrameRect clipped = *rect;
    // The clip passes an empty rectangle that lies inside the bounds.
    if (!ClipRect(&bounds, &clipped) || clipped.IsEmpty())
        return;
    const uint32_t firstColumn = uint32_t(clipped.left >> m_xShift);
    const uint32_t lastColumn = uint32_t((clipped.right - 1) >> m_xShift);
    const uint32_t firstRow = uint32_t(clipped.top >> m_yShift);
    const uint32_t lastRow = uint32_t((clipped.bottom - 1) >> m_yShift);
    // Extents come from the rectangle as given, then limited to the cell.
    const auto limit = [](int32_t v, uint32_t size) { return uint8_t(std::clamp<int32_t>(v, 0, int32_t(size))); };
    for (uint32_t row = firstRow; row <= lastRow; ++row)
    {
        const int32_t cy = int32_t(row << m_yShift);
        for (uint32_t column = firstColumn; column <= lastColumn; ++column)
        {
            const int32_t cx = int32_t(column << m_xShift);
            DirtyCell* cell = CellAt(column, row);
            // For x from 20 to 70, column 0 gets 20 to 32, column 1 gets -12 to 38 limited to 0 to
            // 32, and column 2 gets 0 to 6.
            int32_t left = rect->left - cx;
            int32_t top = rect->top - cy;
            int32_t right = rect->right - cx;
            int32_t bottom = rect->bottom - cy;
            // The merge uses full integers, since the new edges can be negative or larger than a
            // byte until they are limited below.
            if (cell->dirty)
            {
                left = std::min<int32_t>(cell->left, left);
                top = std::min<int32_t>(cell->top, top);
                right = std::max<int32_t>(cell->right, right);
                bottom = std::max<int32_t>(cell->bottom, bottom);
            }
            cell->left = limit(left, m_cellWidth);
            cell->top = limit(top, m_cellHeight);
            cell->right = limit(right, m_cellWidth);
            cell->bottom = limit(bottom, m_cellHeight);
            cell->dirty = 1;
        }
    }
}

void DirtyCellGrid::MarkPixel(int32_t x, int32_t y)
{
    const FrameRect r{x, y, x + 1, y + 1};
    MarkRect(&r);
}

// Cells are marked at full size, even those that reach past the picture's right or bottom edge, so
// users of the extents may have to clip them.
void DirtyCellGrid::MarkAll()
{
    const uint32_t count = m_columns * m_rows;
    for (uint32_t i = 0; i < count; ++i)
        m_cells[i] = DirtyCell{1, 0, 0, uint8_t(m_cellWidth), uint8_t(m_cellHeight)};
}

// The extents stay behind as leftovers, and the next mark overwrites them.
void DirtyCellGrid::ClearAll()
{
    const uint32_t count = m_columns * m_rows;
    for (uint32_t i = 0; i < count; ++i)
        m_cells[i].dirty = 0;
}

void DirtyCellGrid::CopyFrom(const DirtyCellGrid& other)
{
    // The smaller count keeps the copy inside both blocks, but cells are matched by position in
    // the block, so they line up only when the column counts agree.
    const uint32_t count = std::min(m_columns * m_rows, other.m_columns * other.m_rows);
    if (count)
        std::memcpy(m_cells, other.m_cells, size_t(count) * sizeof(DirtyCell));
}

void DirtyCellGrid::UnionWith(const DirtyCellGrid& other)
{
    const uint32_t count = std::min(m_columns * m_rows, other.m_columns * other.m_rows);
    for (uint32_t i = 0; i < count; ++i)
    {
        DirtyCell& mine = m_cells[i];
        const DirtyCell& theirs = other.m_cells[i];
        if (!theirs.dirty)
            continue;
        if (!mine.dirty)
        {
            mine = theirs;
            continue;
        }
        // The result is the box around both extents, including any gap: 2 to 10 and 20 to 25
        // become 2 to 25.
        mine.left = std::min(mine.left, theirs.left);
        mine.top = std::min(mine.top, theirs.top);
        mine.right = std::max(mine.right, theirs.right);
        mine.bottom = std::max(mine.bottom, theirs.bottom);
    }
}
