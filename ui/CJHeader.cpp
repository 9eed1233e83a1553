/*
 * Shows a row of column titles whose edges can be dragged and whose titles can be clicked to
 * choose the sort column. Columns lie side by side, so any change of width goes through
 * LayoutColumns to renew the left positions; with a fill width set, the last column takes up what
 * is left over. OnMouseTrack decides at the start of a press whether it is a resize or a click,
 * and OnMouseUp completes the click. The parent hears of both through notifications, followed by
 * an optional action. Widths can be stored under the parent's settings section, keyed by column
 * title.
 */
#include "ui/CJHeader.h"

#include <algorithm>
#include <cstdlib>

#include "blit/BlitTypeRegistration.h"
#include "foundation/Ini.h"
#include "images/CFont.h"
#include "images/CFrameInterface.h"
#include "objects/BoundMethodAction.h"
#include "ui/ScopedClip.h"
#include "ui/TextFit.h"
#include "foundation/StillHash.h"

CJHeader::CJHeader(CJWindow* parent) : CJWindow(parent, "~CJHeader")
{
    SetSize(100, (m_font ? m_font->GetPointSize() : 0) + 1);
}

CJHeader::~CJHeader()
{
    // The header owns its two actions, its columns and their images, but not the fonts passed to
    // AddColumn, which must outlive it.
    delete m_clickAction;
    delete m_resizeAction;
    for (size_t i = m_columns.size(); i-- > 0;)
    {
        delete m_columns[i]->image;
        delete m_columns[i];
    }
}

// ---- columns ------------------------------------------------------------------------------------

void CJHeader::AddColumn(const DString& title, int32_t width, CFont* font, int32_t alignment, int32_t textSort,
                         int32_t descending)
{
    auto* column = new Column;
    // Starts where the last column ends. The fill width is not applied here; the last column is
    // fitted at the next LayoutColumns.
    column->left = m_columns.empty() ? 0 : m_columns.back()->left + m_columns.back()->width;
    column->width = width;
    // A header that has no width yet gives 0 instead of dividing by zero.
    column->widthFraction = Width() > 0 ? float(width) / float(Width()) : 0.0f;
    column->title = title;
    column->font = font ? font : m_font;
    column->alignment = alignment;
    column->textSort = textSort;
    column->descending = descending;
    m_columns.push_back(column);
}

void CJHeader::ResizeColumn(uint32_t index, int32_t width, bool limit)
{
    if (index >= m_columns.size())
        return;
    // With the limit on, a column keeps a minimum width and leaves at least that much for the last
    // one. If the minimum were 10, with a fill width of 300 and three columns of 100, dragging the
    // first to 250 gives 300 - 100 - 10 = 190, so the last starts at 290 and is 10 wide.
    if (limit)
    {
        width = std::max(width, kMinimumWidth);
        const uint32_t last = uint32_t(m_columns.size() - 1);
        if (m_fillWidth != 0 && index != last)
        {
            int32_t others = 0;
            for (uint32_t i = 0; i < last; ++i)
                if (i != index)
                    others += m_columns[i]->width;
            if (others + width > m_fillWidth - kMinimumWidth)
                width = m_fillWidth - others - kMinimumWidth;
        }
    }
    m_columns[index]->width = width;
    // Laid out before anyone is told, so the parent and the action read the final positions and
    // widths.
    LayoutColumns();
    NotifyParent(WindowNotify::kChanged);
    if (m_resizeAction)
        m_resizeAction->Invoke();
}

void CJHeader::LayoutColumns()
{
    int32_t left = 0;
    for (Column* column : m_columns)
    {
        column->left = left;
        left += column->width;
    }
    // The last column grows or shrinks to end at the fill width: widths 120, 80 and 50 in 300 put
    // it at 200 and make it 100 wide. If the others already reach the fill width, it keeps its
    // own.
    if (m_fillWidth != 0 && !m_columns.empty() && m_columns.back()->left < m_fillWidth)
        m_columns.back()->width = m_fillWidth - m_columns.back()->left;
}

void CJHeader::SetColumnFlag(uint32_t index, bool resizable)
{
    if (index < m_columns.size())
        m_columns[index]->resizable = resizable;
}

void CJHeader::SetColumnStyleFlag(uint32_t index, bool on)
{
    if (index < m_columns.size())
        m_columns[index]->styleFlag = on;
}

void CJHeader::SetColumnImage(uint32_t index, CFrameInterface* image)
{
    if (index >= m_columns.size())
    {
        // The image belongs to the header as soon as it is passed in, so one for a column that
        // does not exist is deleted here.
        delete image;
        return;
    }
    // Setting the same image again must not delete it, as the pointer is stored once more below.
    // The two action setters follow the same rule.
    if (m_columns[index]->image != image)
        delete m_columns[index]->image;
    m_columns[index]->image = image;
}

void CJHeader::SetClickAction(BoundMethodAction* action)
{
    if (m_clickAction != action)
        delete m_clickAction;
    m_clickAction = action;
}

void CJHeader::SetResizeAction(BoundMethodAction* action)
{
    if (m_resizeAction != action)
        delete m_resizeAction;
    m_resizeAction = action;
}

int32_t CJHeader::GetColumnWidth(uint32_t index) const
{
    return index < m_columns.size() ? m_columns[index]->width : 0;
}

bool CJHeader::GetColumnStyleFlag(uint32_t index) const
{
    return index < m_columns.size() && m_columns[index]->styleFlag;
}

bool CJHeader::IsNumericSort(uint32_t index) const
{
    // An index out of range answers false, as though the column sorted by text.
    return index < m_columns.size() && m_columns[index]->textSort == 0;
}

int32_t CJHeader::GetDescending(uint32_t index) const
{
    return index < m_columns.size() ? m_columns[index]->descending : 0;
}

// ---- saved widths ----------------------------------------------------------------------------------

DString CJHeader::WidthKey(const Column& column)
{
    // The title is the key: "Name" is saved as "Name Column Width". Columns with equal titles
    // share one entry, and a changed title no longer finds its old width.
    DString key = column.title;
    key += " Column Width";
    return key;
}

const DString* CJHeader::SettingsSection() const
{
    CJWindow* parent = GetParent();
    const DString* section = parent ? parent->GetPlacementSection() : nullptr;
    // Null when there is no parent or its section is missing or empty; saving and loading then do
    // nothing.
    return section && section->IsNotEmpty() ? section : nullptr;
}

void CJHeader::SaveColumnWidths()
{
    const DString* section = SettingsSection();
    if (!section)
        return;
    for (const Column* column : m_columns)
        Ini_WriteInt(GetWindowSettingsFile(), section->CStr(), WidthKey(*column).CStr(), column->width);
}

void CJHeader::LoadColumnWidths()
{
    const DString* section = SettingsSection();
    if (!section)
        return;
    for (Column* column : m_columns)
    {
        // The current width is the default, so a column without a saved entry keeps the width it
        // has.
        const int width =
            Ini_ReadInt(GetWindowSettingsFile(), section->CStr(), WidthKey(*column).CStr(), column->width);
        // A damaged file gives no column narrower than a drag could leave it.
        column->width = std::max(width, kMinimumWidth);
    }
    LayoutColumns();
}

// ---- input -------------------------------------------------------------------------------------------

int32_t CJHeader::EdgeAt(int32_t x) const
{
    for (size_t i = 0; i < m_columns.size(); ++i)
    {
        const Column& c = *m_columns[i];
        // Reaches 3 pixels to either side of the column's last pixel: with left 100 and width 50
        // that pixel is 149, and x from 146 to 152 hits it. The sums are taken in 64 bits so that
        // extreme values do not overflow.
        if (c.resizable && std::abs(int64_t(x) - (int64_t(c.left) + c.width - 1)) < 4)
            return int32_t(i);
    }
    return -1;
}

int32_t CJHeader::ColumnAt(int32_t x) const
{
    int64_t right = 0;
    for (size_t i = 0; i < m_columns.size(); ++i)
    {
        right += m_columns[i]->width;
        if (right >= x)
            return int32_t(i);
    }
    return -1;
}

bool CJHeader::OnMouseTrack(const MousePoint& point, const MousePoint& delta, uint32_t buttons, CSequence** cursor)
{
    if (m_locked || !(buttons & 1))
        return CJWindow::OnMouseTrack(point, delta, buttons, cursor);
    const int32_t x = point.x - m_screenRect.left + ScrollX();
    // Chosen only while the button is not yet captured, that is, at the start of a press. Later
    // moves keep the choice, so a drag goes on even when the pointer leaves the edge. An edge is
    // tried first, which means a press close to one resizes and does not count as a click.
    if (!(m_capturedButtons & 1))
    {
        m_resizingColumn = EdgeAt(x);
        if (m_resizingColumn < 0)
        {
            m_pressedColumn = ColumnAt(x);
            m_columnPressed = m_pressedColumn >= 0;
        }
    }
    if (m_resizingColumn >= 0)
    {
        // Adds this move's delta to the current width, so the column changes step by step and the
        // parent is told at each one.
        ResizeColumn(uint32_t(m_resizingColumn), m_columns[size_t(m_resizingColumn)]->width + delta.x, true);
        if (cursor)
            *cursor = GetWindowCursor(8);
        return true;
    }
    if (m_columnPressed)
    {
        // Followed during the whole press: releasing over another column chooses nothing, and
        // coming back before the release makes it a click again.
        m_overPressedColumn = ColumnAt(x) == m_pressedColumn;
        return true;
    }
    return CJWindow::OnMouseTrack(point, delta, buttons, cursor);
}

bool CJHeader::OnMouseUp(int button, const MousePoint& point)
{
    if (button == 0)
    {
        m_resizingColumn = -1;
        if (m_columnPressed)
        {
            m_columnPressed = false;
            if (m_overPressedColumn && m_pressedColumn >= 0 && size_t(m_pressedColumn) < m_columns.size())
            {
                const uint32_t pressed = uint32_t(m_pressedColumn);
                // Only a click on the column already sorted by turns its direction. With column 0
                // current, a first click on column 2 selects it with the direction it had, and a
                // second click reverses it.
                if (pressed == m_sortColumn)
                    m_columns[pressed]->descending = m_columns[pressed]->descending ? 0 : 1;
                // Stored before the notification and the action, so both find the new sort column
                // and direction.
                m_sortColumn = pressed;
                m_pressedColumn = -1;
                NotifyParent(WindowNotify::kChosen);
                if (m_clickAction)
                    m_clickAction->Invoke();
            }
        }
    }
    return CJWindow::OnMouseUp(button, point);
}

void CJHeader::OnCaptureCancelled(uint32_t buttons)
{
    if (buttons & 1)
    {
        // Drops the press without choosing a column. Widths already dragged stay, since each step
        // was applied at once.
        m_resizingColumn = -1;
        m_columnPressed = false;
    }
    CJWindow::OnCaptureCancelled(buttons);
}

CSequence* CJHeader::GetCursor(const MousePoint& point)
{
    if (!m_locked && EdgeAt(point.x) >= 0)
        return GetWindowCursor(7);
    return CJWindow::GetCursor(point);
}

// ---- drawing ---------------------------------------------------------------------------------------

bool CJHeader::MixOwnStillState(uint64_t& hash)
{
    StillHash_Mix(hash, m_overPressedColumn);
    StillHash_Mix(hash, m_columnPressed);
    for (const Column* column : m_columns)
    {
        StillHash_Mix(hash, column->left);
        StillHash_Mix(hash, column->width);
        StillHash_MixBytes(hash, column->title.CStr(), column->title.GetLength());
    }
    return true;
}

void CJHeader::Draw(CFrameInterface* frame)
{
    if (!frame)
        return;
    const int32_t height = Height();
    const int32_t textTop = (height - (m_font ? int32_t(m_font->GetLineHeight()) : 0)) / 2;
    for (const Column* column : m_columns)
    {
        // An image takes the place of the title and is centred in the column both ways.
        if (column->image)
        {
            const int32_t x = column->left + (column->width - int32_t(column->image->GetWidth())) / 2;
            const int32_t y = (height - int32_t(column->image->GetHeight())) / 2;
            frame->DrawAt(column->image, x, y, GetNormalBlitType());
        }
        else if (column->font)
        {
            const ScopedClip clip(frame, FrameRect{column->left, 0, column->left + column->width, height});
            if (!clip.IsEmpty())
            {
                // The x passed on is the point the alignment refers to. For a column at 100, 80
                // wide, with a margin of 4, that is 104 for left, 140 for centre (1) and 176 for
                // right (2), and the title is fitted to 80 - 8 = 72 pixels.
                int32_t x = column->left + m_textMargin;
                if (column->alignment == 1)
                    x = column->left + column->width / 2;
                else if (column->alignment == 2)
                    x = column->left + column->width - m_textMargin;
                const DString title = TextFit_ToWidth(column->font, column->title, column->width - 2 * m_textMargin);
                column->font->DrawText(frame, x, textTop, title, column->alignment, 0);
            }
        }
        if (column->resizable)
        {
            // The line lies on the column's last pixel, the same one EdgeAt measures from, so what
            // can be grabbed is where the line is seen.
            const int32_t x = column->left + column->width - 1;
            frame->DrawLine(x, 0, x, height - 1, m_lineColor);
        }
    }
    frame->DrawLine(0, height - 1, Width() - 1, height - 1, m_lineColor);
}
