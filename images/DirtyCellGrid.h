#pragma once
// Which parts of a picture were drawn, in cells of 32 x 32 pixels. Each
// dirty cell keeps the exact extent touched inside it, so small sprites
// cost small copies; a row of cells touched at the same height is walked as
// one rectangle (ForEachRun).
#include <cstdint>

#include "foundation/FrameRect.h"

struct DirtyCell
{
    uint8_t dirty; // 0 or 1
    // The touched extent from the cell's upper-left corner, right and
    // bottom exclusive, each 0 to the cell size. Meaningless when clean.
    uint8_t left;
    uint8_t top;
    uint8_t right;
    uint8_t bottom;
};

class DirtyCellGrid
{
public:
    DirtyCellGrid();
    virtual ~DirtyCellGrid();
    DirtyCellGrid(const DirtyCellGrid&) = delete;
    DirtyCellGrid& operator=(const DirtyCellGrid&) = delete;

    // Every cell clean afterwards.
    void SetSize(int32_t width, int32_t height);
    bool IsDirty(uint32_t column, uint32_t row) const;
    const DirtyCell* GetCell(uint32_t column, uint32_t row) const;
    // Rectangles outside the whole cells, or empty ones, mark nothing.
    void MarkRect(const FrameRect* rect);
    void MarkPixel(int32_t x, int32_t y);
    void MarkAll();
    void ClearAll();
    // Both grids have the same columns and rows.
    void CopyFrom(const DirtyCellGrid& other);
    void UnionWith(const DirtyCellGrid& other);

    // Calls fn(rect) for every run of dirty cells in columns first .. last
    // of rows firstRow .. lastRow (clamped to the grid), row by row: a cell
    // whose extent reaches its right edge joins the next cell when that one
    // is dirty, starts at 0 and has the same top and bottom.
    template <class Fn>
    void ForEachRun(uint32_t firstColumn, uint32_t lastColumn, uint32_t firstRow, uint32_t lastRow, Fn&& fn) const;
    template <class Fn>
    void ForEachRun(Fn&& fn) const
    {
        if (m_columns && m_rows)
            ForEachRun(0, m_columns - 1, 0, m_rows - 1, fn);
    }

    uint32_t GetColumns() const { return m_columns; }
    uint32_t GetRows() const { return m_rows; }
    uint32_t GetCellWidth() const { return m_cellWidth; }
    uint32_t GetCellHeight() const { return m_cellHeight; }
    uint32_t GetXShift() const { return m_xShift; }
    uint32_t GetYShift() const { return m_yShift; }

private:
    void FreeTables();
    DirtyCell* CellAt(uint32_t column, uint32_t row) const { return &m_cells[m_rowStarts[row] + column]; }

    int32_t m_width = 0;
    int32_t m_height = 0;
    uint32_t m_columns = 0;
    uint32_t m_rows = 0;
    uint32_t* m_rowStarts = nullptr;
    DirtyCell* m_cells = nullptr;
    uint32_t m_cellWidth = 32;
    uint32_t m_cellHeight = 32;
    uint32_t m_xShift = 5;
    uint32_t m_yShift = 5;
};

template <class Fn>
void DirtyCellGrid::ForEachRun(uint32_t firstColumn, uint32_t lastColumn, uint32_t firstRow, uint32_t lastRow,
                               Fn&& fn) const
{
    if (!m_columns || !m_rows)
        return;
    if (lastColumn >= m_columns)
        lastColumn = m_columns - 1;
    if (lastRow >= m_rows)
        lastRow = m_rows - 1;
    for (uint32_t row = firstRow; row <= lastRow; ++row)
    {
        const int32_t cy = int32_t(row << m_yShift);
        for (uint32_t column = firstColumn; column <= lastColumn; ++column)
        {
            const DirtyCell* cell = CellAt(column, row);
            if (!cell->dirty)
                continue;
            const int32_t cx = int32_t(column << m_xShift);
            FrameRect run{cx + cell->left, cy + cell->top, cx + cell->right, cy + cell->bottom};
            while (cell->right == m_cellWidth && column < lastColumn)
            {
                const DirtyCell* next = CellAt(column + 1, row);
                if (!next->dirty || next->left != 0 || next->top != cell->top || next->bottom != cell->bottom)
                    break;
                run.right += next->right;
                cell = next;
                ++column;
            }
            fn(run);
        }
    }
}
