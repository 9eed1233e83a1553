// Drawing of a list box: the selection bar, the typed-search mark and the
// caret, the rows between the first and the last visible one with their
// tree icons and lines, the cells of a header's columns, and the smooth
// scrolling step.
#include <algorithm>
#include <climits>

#include "blit/BlitTypeRegistration.h"
#include "images/CFont.h"
#include "images/CFrameInterface.h"
#include "images/TextAlign.h"
#include "objects/VirtualArrayBase.h"
#include "platform/Clock.h"
#include "ui/CJHeader.h"
#include "ui/CJListBox.h"
#include "ui/CJScrollBar.h"
#include "ui/JWindowToolkit.h"
#include "ui/ScopedBlitOpacity.h"
#include "ui/ScopedClip.h"
#include "foundation/StillHash.h"

namespace
{

// The values index both kIconNames and the toolkit's listIcons, so the order here and the order of
// the names must stay the same.
enum ListIcon
{
    kFolderOpenIcon = 0,
    kFolderClosedIcon = 1,
    kFileIcon = 2,
};

constexpr const char* kIconNames[3] = {"Folder Open Icon", "Folder Closed Icon", "File Icon"};

// The icon's frame; the names are looked up in the icon list once.
CFrameInterface* ListIconFrame(int which)
{
    JWindowToolkit& toolkit = JWindow_GetToolkit();
    VirtualArrayBase* list = toolkit.iconList;
    // Leaving before the flag is set lets a later call do the lookup once an icon list exists.
    if (!list)
        return nullptr;
    if (!toolkit.listIconsLookedUp)
    {
        // The flag is set whatever the lookup finds. A name that is not in the list stays at
        // kNoIndex, and its icon is simply not drawn.
        toolkit.listIconsLookedUp = true;
        for (int i = 0; i < 3; ++i)
        {
            toolkit.listIcons[i] = list->Find(kIconNames[i], VirtualArrayBase::kNoIndex);
            if (toolkit.listIcons[i] != VirtualArrayBase::kNoIndex)
                list->MarkItemUsed(toolkit.listIcons[i]);
        }
    }
    const uint32_t index = toolkit.listIcons[which];
    // The index was stored by an earlier call, so it is held against the present count before the
    // list is read.
    if (index == VirtualArrayBase::kNoIndex || index >= list->GetCount())
        return nullptr;
    return dynamic_cast<CFrameInterface*>(list->GetAt(index));
}

bool MaskBit(uint32_t mask, uint32_t level)
{
    // Shifting a 32-bit value by 32 or more is undefined, so deeper levels answer false, which
    // draws them as if more siblings followed. With mask 4, level 2 gives true and level 1 false.
    return level < 32 && (mask >> level) & 1u;
}

} // namespace

// A search shown for a while, a one-row field's blink and a scroll on its way
// change with the clock.
bool CJListBox::MixOwnStillState(uint64_t& hash)
{
    if (m_searchText.IsNotEmpty() || m_scrollPosition != m_scrollTarget ||
        (m_active && m_visibleRows == 1 && m_fieldLook))
        return false;
    StillHash_Mix(hash, m_selected);
    StillHash_Mix(hash, m_scrollPosition);
    StillHash_Mix(hash, m_sortMode);
    StillHash_Mix(hash, m_rows.size());
    const size_t end = std::min(m_rows.size(), size_t(m_scrollPosition) + m_pageRows + 1);
    for (size_t row = m_scrollPosition; row < end; ++row)
    {
        StillHash_Mix(hash, m_rows[row].item);
        StillHash_Mix(hash, m_rows[row].depth);
        StillHash_Mix(hash, m_rows[row].expanded);
    }
    return true;
}

void CJListBox::Draw(CFrameInterface* frame)
{
    DrawList(frame, false);
}

// What is painted first lies underneath: border, selection bar, search mark, caret, rows, then
// child windows. Rows and bar share one vertical formula, so a change to the row origin has to be
// made in both places.
void CJListBox::DrawList(CFrameInterface* frame, bool raisedBorder)
{
    if (!frame)
        return;
    const bool disabled = !IsEnabled();
    // Both objects live until the end of the function, so a disabled box dims its rows, its icons
    // and also the child windows drawn by CJWindow::Draw.
    const ScopedBlitOpacity maskOpacity(GetTransparentMaskBlitType(), disabled, 0.4f);
    const ScopedBlitOpacity biasOpacity(GetBlendBlackBiasBlitType(), disabled, 0.6f);

    const int32_t u = GetUnit();
    const int32_t h = GetRowHeight();
    int32_t iconWidth = m_treeMode ? GetIconWidth() : 0;
    if (m_border)
        DrawBevel(m_font, frame, FrameRect{0, 0, GetContentWidth(), GetContentHeight()}, m_textColor, m_color4,
                  raisedBorder, 1 | 2 | 4 | 8, false);
    // A field shows its text flush left: dropping both widths also moves the caret and the search
    // mark, which are placed from the same two values.
    int32_t indent = GetIndentWidth();
    if (m_fieldLook || m_fieldMode)
        indent = iconWidth = 0;

    const int32_t selected = GetValidSelectedRow();
    // Worked in 64 bits, because row times height can exceed 32. With unit 2, row height 16, row 5
    // and scroll position 40 the top is 2 + 1 + 80 - 40 = 43. The clamp to half the int range
    // leaves room for adding the row height later.
    const int64_t selectedTop = int64_t(u) + 1 + int64_t(selected) * h - int64_t(m_scrollPosition);
    const int32_t ys = int32_t(std::clamp<int64_t>(selectedTop, INT_MIN / 2, INT_MAX / 2));
    // A box one row high that holds several rows gets no bar; with a single row in the list it
    // does.
    if (selected >= 0 && (m_visibleRows > 1 || m_rows.size() == 1))
        DrawSelectionBar(frame, ys);

    int32_t caretX = u + 1;
    if (selected >= 0)
    {
        const Row& row = m_rows[size_t(selected)];
        // This is where the text of the selected row starts, the same sum as cell plus iconWidth
        // in the row loop below. Unit 2, depth 1, offset 1, indent 12 and icon width 16 give 3 +
        // 24 + 16 = 43.
        caretX = u + 1 + int32_t(row.depth + m_indentOffset) * indent + iconWidth;
    }
    // An old search also ends here, without a further key. At exactly 2000 ticks it is still
    // shown.
    if (m_searchText.IsNotEmpty() && Clock_TickDifference(Clock_GetTickCount(), m_lastKeyTime) > 2000)
        ClearSearch();
    else if (m_searchText.IsNotEmpty() && selected >= 0 && m_font)
    {
        DString text;
        GetRowText(text, uint32_t(selected));
        // The search ignores case, so the widths are measured on the row's own letters and not on
        // the typed ones. For "Big Sample" and a typed "sam" with offset 4, the mark starts after
        // "Big " and is as wide as "Sam".
        const int32_t before = int32_t(m_font->GetTextWidthD(text, m_matchOffset));
        const int32_t match =
            int32_t(m_font->GetTextWidthD(text.Mid(unsigned(m_matchOffset)), int32_t(m_searchText.GetLength())));
        const FrameRect mark{caretX + before, ys, caretX + before + match, ys + h};
        frame->FillRect(&mark, m_textColor);
        caretX += before + match;
    }
    // Bit 8 of the tick count flips every 256 ticks, so the caret is on for 256 and off for 256.
    if (m_active && m_visibleRows == 1 && m_fieldLook && IsEnabled() && (Clock_GetTickCount() & 256u))
        frame->DrawLine(caretX, 1, caretX, GetContentHeight() - 2, m_textColor);

    if (h > 0)
    {
        // The border and unit are taken off both sides; a box smaller than that has a view of 0
        // instead of a negative one.
        const int64_t view = std::max(Height() - (2 * u + 2), 0);
        const size_t first = m_scrollPosition / uint32_t(h);
        // Rounded up so that a partly visible last row is drawn too. With height 16, scroll
        // position 40 and view 100, first is 2 and end is 155 / 16 = 9, so rows 2 to 8 are drawn.
        const size_t end = std::min<size_t>(m_rows.size(), size_t((view + m_scrollPosition - 1 + h) / h));
        // The first row may start above the view: row 2 at height 16 and scroll position 40 begins
        // 8 pixels above the normal start.
        int32_t y = u + 1 + int32_t(int64_t(first) * h - int64_t(m_scrollPosition));
        const bool treeLook = m_treeMode && !m_fieldLook && !m_fieldMode;
        // Without an indent offset, rows at depth 0 stand at the left edge with no column for a
        // line, so their loop from level 1 runs zero times. With an offset, level 0 has a column
        // of its own.
        const uint32_t firstLevel = m_indentOffset != 0 ? 0 : 1;
        for (size_t i = first; i < end; ++i, y += h)
        {
            const Row& row = m_rows[i];
            const int32_t cell = u + 1 + int32_t(row.depth + m_indentOffset) * indent;
            DrawRow(frame, u + 1, y, cell - (u + 1) + iconWidth, m_rowSpacing / 2, row);
            if (!treeLook)
                continue;
            if (iconWidth != 0)
            {
                const int32_t cx = cell + iconWidth / 2;
                if (!row.hasChildren)
                    DrawFileIcon(frame, cx, y + h / 2);
                else if (row.expanded)
                    DrawFolderOpenIcon(frame, cx, y + h / 2);
                else
                    DrawFolderClosedIcon(frame, cx, y + h / 2);
            }
            // Each level takes one indent column, and the row's own level lies just left of its
            // icon. For depth 2 starting at level 1 and a mask with bit 2 alone set, level 1 gets
            // a vertical line, as its branch goes on below, and level 2 a corner, as the row is
            // the last child. An ancestor that was itself the last child leaves its column blank.
            for (uint32_t level = firstLevel; level <= row.depth; ++level)
            {
                const int32_t x = u + 1 + int32_t(level - firstLevel) * indent;
                const bool last = MaskBit(row.lastChildMask, level);
                if (level == row.depth)
                {
                    if (last)
                        DrawCornerLine(frame, x, y, level, !row.hasChildren);
                    else
                        DrawTeeLine(frame, x, y, level, !row.hasChildren);
                }
                else if (!last)
                    DrawVerticalLine(frame, x, y, level, !row.hasChildren);
            }
        }
    }

    CJWindow::Draw(frame);
    // The scroll moves on after everything is drawn, so bar, mark and rows of one pass all use the
    // same position.
    StepScroll();
}

void CJListBox::DrawSelectionBar(CFrameInterface* frame, int32_t y)
{
    const int32_t u = GetUnit();
    int32_t right = GetContentWidth() - (u + 1);
    // The bar stops at the scroll bar; if that leaves no width, nothing is filled.
    if (m_scrollBar)
        right = std::min(right, m_scrollBar->GetRect().left);
    const FrameRect bar{u + 1, y, right, y + GetRowHeight()};
    if (bar.left < bar.right)
        frame->FillRect(&bar, m_color5);
}

void CJListBox::DrawRow(CFrameInterface* frame, int32_t x, int32_t y, int32_t textOffset, int32_t halfSpacing,
                        const Row& row)
{
    // Without a source no row counts as unselectable. The two opacity objects below must outlive
    // the DrawRowText call to have an effect on the text.
    const bool dimmed = m_source && !m_source->IsSelectable(row.item);
    const ScopedBlitOpacity normal(GetNormalBlitType(), dimmed, 0.5f);
    const ScopedBlitOpacity mask(GetTransparentMaskBlitType(), dimmed, 0.5f);
    DString text;
    // A row without an item keeps the empty text.
    if (m_source && row.item != ListControlSource::kNoItem)
        m_source->GetDisplayText(text, row.item);
    DrawRowText(frame, x + textOffset, y + halfSpacing, text);
}

void CJListBox::DrawRowText(CFrameInterface* frame, int32_t x, int32_t y, const DString& text)
{
    if (!m_font)
        return;
    // Half the int range stands for "no scroll bar", far enough right to cut nothing while sums
    // with it still fit.
    const int32_t barLeft = m_scrollBar ? m_scrollBar->GetRect().left : INT_MAX / 2;
    // With fewer than two columns the text is drawn whole, without being split at tabs.
    if (!m_header || m_header->GetColumnCount() < 2)
    {
        const ScopedClip clip(frame, FrameRect{INT_MIN / 2, INT_MIN / 2, barLeft, INT_MAX / 2});
        if (!clip.IsEmpty())
            m_font->DrawText(frame, x, y, text, TextAlign::kLeft, 0);
        return;
    }
    const int32_t margin = m_header->GetTextMargin();
    // The rows stand inset from the left border by the cells' offset: a
    // cell ends as far inside the right border, and a right-aligned one
    // keeps its margin from there instead of sitting on the border.
    const int32_t innerRight = std::min(Width() - (GetUnit() + 1), barLeft);
    unsigned start = 0;
    int32_t left = 0;
    for (uint32_t column = 0; column < m_header->GetColumnCount(); ++column)
    {
        // Tabs part the cells: "a\tb\tc" is read from offsets 0, 2 and 4. Text beyond the last
        // column is dropped, and columns beyond the last tab stay empty.
        const int tab = text.FindChar('\t', start);
        const DString cell = tab < 0 ? text.Mid(start) : text.MidN(start, unsigned(tab) - start);
        const CJHeader::Column& c = *m_header->GetColumn(column);
        const int32_t right = std::min(x + left + c.width, innerRight);
        const FrameRect span{x + left, INT_MIN / 2, right, INT_MAX / 2};
        {
            // Each cell has its own clip, so long text is cut at the column's edge instead of
            // running into the next one.
            const ScopedClip clip(frame, span);
            if (!clip.IsEmpty())
            {
                // The offset is the point the text is aligned to, so it has to match the alignment
                // handed to DrawText. With x 20, left 100, width 80 and innerRight 190, right is
                // 190, and a right-aligned cell with margin 4 gets 190 - 120 - 4 = 66. Centred
                // text uses the full column width even where the cell is cut off.
                const int32_t offset = c.alignment == 2   ? right - (x + left) - margin
                                       : c.alignment == 1 ? c.width / 2
                                                          : margin;
                m_font->DrawText(frame, x + left + offset, y, cell, c.alignment, c.styleFlag ? '8' : 0);
            }
        }
        left += c.width;
        if (tab < 0)
            break;
        start = unsigned(tab) + 1;
    }
}

// ---- tree lines and icons -------------------------------------------------------------------------------

void CJListBox::DrawCornerLine(CFrameInterface* frame, int32_t x, int32_t y, uint32_t, bool)
{
    // The stem ends at the middle of the row, because no sibling follows below. An odd indent is
    // rounded down: 13 gives a half of 6, and the arm ends at x + 12.
    const int32_t w = GetIndentWidth() / 2;
    const int32_t v = GetRowHeight() / 2;
    frame->DrawLine(x + w, y, x + w, y + v, m_color2);
    frame->DrawLine(x + w, y + v, x + 2 * w, y + v, m_color2);
}

void CJListBox::DrawDownCornerLine(CFrameInterface* frame, int32_t x, int32_t y, uint32_t, bool)
{
    const int32_t w = GetIndentWidth() / 2;
    const int32_t v = GetRowHeight() / 2;
    frame->DrawLine(x + w, y + v, x + w, y + 2 * v, m_color2);
    frame->DrawLine(x + w, y + v, x + 2 * w, y + v, m_color2);
}

void CJListBox::DrawTeeLine(CFrameInterface* frame, int32_t x, int32_t y, uint32_t, bool)
{
    // Unlike the corner, the stem runs on through the row to meet the line of the next sibling.
    const int32_t w = GetIndentWidth() / 2;
    const int32_t v = GetRowHeight() / 2;
    frame->DrawLine(x + w, y, x + w, y + 2 * v, m_color2);
    frame->DrawLine(x + w, y + v, x + 2 * w, y + v, m_color2);
}

void CJListBox::DrawVerticalLine(CFrameInterface* frame, int32_t x, int32_t y, uint32_t, bool)
{
    const int32_t w = GetIndentWidth() / 2;
    frame->DrawLine(x + w, y, x + w, y + GetRowHeight(), m_color2);
}

void CJListBox::DrawIcon(CFrameInterface* frame, int which, int32_t x, int32_t y)
{
    // The given point is the icon's centre. An icon that was not found draws nothing.
    if (CFrameInterface* icon = ListIconFrame(which))
        frame->DrawAt(icon, x - int32_t(icon->GetWidth()) / 2, y - int32_t(icon->GetHeight()) / 2,
                      GetTransparentMaskBlitType());
}

void CJListBox::DrawFolderOpenIcon(CFrameInterface* frame, int32_t x, int32_t y)
{
    DrawIcon(frame, kFolderOpenIcon, x, y);
}

void CJListBox::DrawFolderClosedIcon(CFrameInterface* frame, int32_t x, int32_t y)
{
    DrawIcon(frame, kFolderClosedIcon, x, y);
}

void CJListBox::DrawFileIcon(CFrameInterface* frame, int32_t x, int32_t y)
{
    DrawIcon(frame, m_leafIconAsOpenFolder ? kFolderOpenIcon : kFileIcon, x, y);
}

int32_t CJListBox::GetIconWidth()
{
    // The widest of the three is used for all rows, so texts of one depth start at the same place
    // whatever their icon. If none is found the result is 0, and DrawList leaves the icons out.
    int32_t widest = 0;
    for (int which = 0; which < 3; ++which)
        if (CFrameInterface* icon = ListIconFrame(which))
            widest = std::max(widest, int32_t(icon->GetWidth()));
    return widest;
}
