// Input of a list box: the keys that move the selection and open or close
// branches, search by typing, presses, drags, double clicks and the wheel,
// and the tooltips of rows too wide for their room.
#include <algorithm>

#include "foundation/Path.h"
#include "images/CFont.h"
#include "objects/CoreMessages.h"
#include "objects/MessageListener.h"
#include "objects/VirtualArrayBase.h"
#include "platform/Clock.h"
#include "shell/TypedKeys.h"
#include "ui/CJHeader.h"
#include "ui/CJListBox.h"

namespace
{

// The search starts again after this long without a typed key.
constexpr int32_t kSearchTimeoutMs = 2000;

} // namespace

// ---- keyboard -------------------------------------------------------------------------------------------

bool CJListBox::OnKeyDown(int key)
{
    // The order decides who gets a key: child windows and the base first, then the tree, then
    // selection moves, and the search last. In tree mode '+', '-', '*' and '/' are therefore
    // commands and cannot be typed into a search.
    if (CJWindow::OnKeyDown(key))
        return true;
    if (m_treeMode && OnTreeKey(key))
        return true;
    if (OnMoveKey(key))
        return true;
    if (key == TypedKey::kTab)
    {
        // With no search going on, Tab is left unhandled for the caller.
        if (m_searchText.IsEmpty())
            return false;
        m_lastKeyTime = Clock_GetTickCount();
        const uint32_t selected = GetSelectedItemId();
        // Tab looks for the next match, starting one item after the selected one. For the last
        // item this start equals the count, which SearchByNames wraps to 0. The key counts as
        // handled even if nothing is found.
        SearchByNames(selected == ListControlSource::kNoItem ? 0 : selected + 1);
        return true;
    }
    // A slash completes the search up to the next slash in the selected row. With "maps/day/one"
    // selected and "ma" typed, the search becomes "maps", and TypeKey then adds the slash itself
    // to make "maps/".
    if (key == '/' && !m_treeMode)
    {
        const int32_t selected = GetValidSelectedRow();
        if (selected >= 0)
        {
            DString text;
            GetRowText(text, uint32_t(selected));
            const unsigned length = m_searchText.GetLength();
            const int slash = text.FindChar('/', length);
            if (text.GetLength() > length && slash >= 0)
            {
                m_searchText = text.MidN(0, unsigned(slash));
                // Without a fresh time TypeKey could take the completed text for an expired search
                // and clear it.
                m_lastKeyTime = Clock_GetTickCount();
            }
        }
    }
    return TypeKey(key);
}

bool CJListBox::OnTreeKey(int key)
{
    const int32_t selected = GetValidSelectedRow();
    switch (key)
    {
    case TypedKey::kLeft:
        if (selected >= 0)
        {
            // Left works in two steps: an open branch is closed first, and the next press goes to
            // the parent. At depth 0 a closed row stays as it is, and the key is still used up.
            const Row& row = m_rows[size_t(selected)];
            if (row.expanded)
                CollapseRow(selected);
            else if (row.depth > 0)
                SelectItem(row.parent, false);
        }
        return true;
    case TypedKey::kRight:
    case '+': ExpandRow(selected); return true;
    case '*':
        // The size is read anew on each turn, so rows that an expansion puts below the current one
        // are reached in the same pass, and nested branches open too.
        for (size_t i = 0; i < m_rows.size(); ++i)
            if (m_rows[i].hasChildren && !m_rows[i].expanded)
                ExpandRow(int32_t(i));
        return true;
    case '-': CollapseRow(selected); return true;
    case '/':
        for (size_t i = 0; i < m_rows.size(); ++i)
            CollapseRow(int32_t(i));
        return true;
    default: return false;
    }
}

// Walks from the given row, itself included, by step 1 or -1. If row 3 of 0 to 4 is not
// selectable, starting at 3 gives 4 going down and 2 going up. A start outside the rows, or
// running off the end, gives -1.
int32_t CJListBox::FirstSelectable(int32_t from, int step)
{
    for (int64_t i = from; i >= 0 && i < int64_t(m_rows.size()); i += step)
        if (!m_source || m_source->IsSelectable(m_rows[size_t(i)].item))
            return int32_t(i);
    return -1;
}

bool CJListBox::OnMoveKey(int key)
{
    const int32_t selected = GetValidSelectedRow();
    const int32_t count = int32_t(m_rows.size());
    const int32_t page = int32_t(m_visibleRows);
    int32_t found;
    switch (key)
    {
    case TypedKey::kHome: found = FirstSelectable(0, 1); break;
    case TypedKey::kUp:
        // At the top row there is nowhere to go, so Up just ends the search and keeps the
        // selection.
        if (selected == 0)
        {
            ClearSearch();
            return true;
        }
        found = selected < 0 ? FirstSelectable(0, 1) : FirstSelectable(selected - 1, -1);
        break;
    case TypedKey::kPageUp:
        // The jump is a full page, and from there the walk goes back toward the old row, so it
        // does not overshoot a page. From row 12 with page 10 it starts at row 2 and goes down.
        found = selected < 0 || selected < page ? FirstSelectable(0, 1) : FirstSelectable(selected - page, 1);
        break;
    case TypedKey::kDown:
        if (selected >= 0 && selected == count - 1)
        {
            ClearSearch();
            return true;
        }
        found = selected < 0 ? FirstSelectable(0, 1) : FirstSelectable(selected + 1, 1);
        break;
    case TypedKey::kEnd: found = FirstSelectable(count - 1, -1); break;
    case TypedKey::kPageDown:
        if (selected < 0)
            found = FirstSelectable(0, 1);
        else if (int64_t(selected) + page >= count)
            found = FirstSelectable(count - 1, -1);
        else
            found = FirstSelectable(selected + page, -1);
        break;
    default: return false;
    }
    SelectRow(found, false);
    ClearSearch();
    return true;
}

void CJListBox::ClearSearch()
{
    // The text and its offset belong together: DrawList uses the offset to place the mark, so both
    // are reset at once.
    m_searchText.Clear();
    m_matchOffset = 0;
    m_lastKeyTime = 0;
}

void CJListBox::PlayErrorSound()
{
    if (!m_errorSound)
        return;
    CPlaySoundMessage sound(DString("Player Error.wav"));
    MessageListenerList_Get().Broadcast(sound);
}

bool CJListBox::TypeKey(int key)
{
    // Printable ASCII and Backspace feed the search. Another key ends it and is reported as
    // unhandled.
    if ((key < 32 || key > 126) && key != TypedKey::kBackspace)
    {
        ClearSearch();
        return false;
    }
    const uint32_t now = Clock_GetTickCount();
    // This comes before the key is added, so a late key begins a new search instead of extending
    // the old one.
    if (m_searchText.IsNotEmpty() && Clock_TickDifference(now, m_lastKeyTime) > kSearchTimeoutMs)
        ClearSearch();
    // A blank is no search: it may start none (the Shoot key pressed out of
    // habit would select the first name holding one), only go on with one.
    if (key == ' ' && m_searchText.IsEmpty())
        return true;
    m_lastKeyTime = now;
    const bool hadText = m_searchText.IsNotEmpty();
    if (key == TypedKey::kBackspace)
    {
        if (!hadText)
            return false;
        m_searchText.Delete(m_searchText.GetLength() - 1, 1);
        // An emptied search selects nothing new.
        if (m_searchText.IsEmpty())
        {
            m_matchOffset = 0;
            return true;
        }
    }
    else
    {
        m_searchText += char(key);
    }
    // After "ab", an "x" that finds nothing is taken off again with a sound, leaving "ab". A first
    // character that finds nothing stays and makes no sound.
    if (!Search(0) && hadText)
    {
        m_searchText.Delete(m_searchText.GetLength() - 1, 1);
        PlayErrorSound();
    }
    return true;
}

// The passes rank the matches, so the row order counts just within a pass: for "am", "Amber" wins
// over an earlier "Sample". They start at the top row; firstListItem matters for the fallback
// alone, which is why Tab calls SearchByNames directly.
bool CJListBox::Search(uint32_t firstListItem)
{
    if (!m_source)
        return false;
    DString text;
    const unsigned length = m_searchText.GetLength();
    // Leaves starting with the text, leaves containing it, any row containing it.
    for (int pass = 0; pass < 3; ++pass)
        for (size_t i = 0; i < m_rows.size(); ++i)
        {
            if (pass < 2 && m_rows[i].hasChildren)
                continue;
            GetRowText(text, uint32_t(i));
            int32_t offset = -1;
            if (pass == 0)
                offset = text.CompareNoCaseN(m_searchText, length) == 0 ? 0 : -1;
            else
                offset = text.FindStringNoCase(m_searchText);
            if (offset < 0)
                continue;
            SelectRow(int32_t(i), false);
            m_matchOffset = offset;
            return true;
        }
    // The source's list may hold items that have no row at present, so its names are tried last.
    return SearchByNames(firstListItem);
}

bool CJListBox::SearchByNames(uint32_t firstListItem)
{
    VirtualArrayBase* list = m_source ? m_source->GetList() : nullptr;
    const uint32_t count = list ? list->GetCount() : 0;
    for (uint32_t k = 0; k < count; ++k)
    {
        // Goes once round the list from the start item: 8 of 10 gives 8, 9, 0 and so on to 7. The
        // sum is 64 bits wide so that a large start cannot wrap before the remainder is taken.
        // With a count of 0 the loop body, and so the division, is not reached.
        const uint32_t index = uint32_t((uint64_t(firstListItem) + k) % count);
        const char* name = list->GetItemName(index);
        // The folder part of a name is left out of the comparison, and an item without a name
        // counts as empty.
        const DString fileName(Path_GetFileName(name ? name : ""));
        const int offset = fileName.FindStringNoCase(m_searchText);
        if (offset < 0)
            continue;
        SelectItem(index, false);
        // Checked after the selection: an item that still has no row is no match, and the search
        // goes on.
        if (FindRow(index) < 0)
            continue;
        m_matchOffset = offset;
        return true;
    }
    return false;
}

// ---- mouse ----------------------------------------------------------------------------------------------

bool CJListBox::OnMouseDown(int button, const MousePoint& point)
{
    // The press itself selects no row here; that happens in OnMouseTrack while the button is held.
    return CJWindow::OnMouseDown(button, point);
}

bool CJListBox::OnMouseTrack(const MousePoint& point, const MousePoint& delta, uint32_t buttons, CSequence** cursor)
{
    if (!(buttons & 1) || m_inDoubleClick || !HoldsScreenPoint(point))
        return CJWindow::OnMouseTrack(point, delta, buttons, cursor);
    const int64_t h = GetRowHeight();
    // Turns the screen point into a distance from the top of the first row. With scroll position
    // 40, unit 2 and a point 30 below the window's top it is 68, which is row 4 at height 16.
    const int64_t y = int64_t(m_scrollPosition) - GetUnit() + point.y - m_screenRect.top + ScrollY();
    // The test for y below 0 is needed because division rounds toward zero, so -5 / 16 would pick
    // row 0. A one-row box takes a row this way just while nothing is selected.
    if (h > 0 && y >= 0 && y / h < int64_t(m_rows.size()) && (m_visibleRows >= 2 || GetValidSelectedRow() < 0))
        SelectRow(int32_t(y / h), false);
    return true;
}

bool CJListBox::OnDoubleClick(int button, const MousePoint& point, bool* taken)
{
    if (button != 0)
        return false;
    bool childTook = false;
    // While the base handles the double click, the flag makes OnMouseTrack pass its calls on, so
    // no row is selected by them.
    m_inDoubleClick = true;
    const bool handled = CJWindow::OnDoubleClick(button, point, &childTook);
    m_inDoubleClick = false;
    if (handled)
    {
        if (taken)
            *taken = true;
        return true;
    }
    const int32_t selected = GetValidSelectedRow();
    // The double click acts on the selected row, not on the row under the point. A branch opens or
    // closes, and the parent is told of the choice for branches and leaves alike.
    if (selected >= 0)
    {
        if (m_rows[size_t(selected)].hasChildren)
        {
            if (m_rows[size_t(selected)].expanded)
                CollapseRow(selected);
            else
                ExpandRow(selected);
        }
        NotifyParent(WindowNotify::kChosen);
    }
    return true;
}

bool CJListBox::OnMouseWheel(int steps, const MousePoint& point)
{
    // A one-row box has nothing to scroll, so the wheel moves the selection by one key press,
    // however many steps are given.
    if (m_visibleRows < 2)
        return OnMoveKey(steps > 0 ? TypedKey::kUp : TypedKey::kDown);
    // Just the target is set here; the drawing pass brings the position after it. With target 40
    // and height 16, one step gives 24, and three give -8, which is clamped to 0. In unsigned
    // arithmetic that would wrap to a huge value.
    const int64_t target = int64_t(m_scrollTarget) - int64_t(steps) * GetRowHeight();
    m_scrollTarget = uint32_t(std::clamp<int64_t>(target, 0, GetLargestScroll()));
    (void)point;
    return true;
}

// ---- tooltips --------------------------------------------------------------------------------------------

bool CJListBox::UpdateTooltip(const MousePoint& point)
{
    if (!m_tooltips || !m_source)
        return CJWindow::UpdateTooltip(point);
    const int64_t h = GetRowHeight();
    const int32_t u = GetUnit();
    int64_t row = -1;
    // A field shows its selected row, so the pointer's height does not matter.
    if (m_fieldMode)
        row = GetValidSelectedRow();
    else if (m_visibleRows > 0 && h > 0)
    {
        const int64_t y = int64_t(m_scrollPosition) + point.y - m_screenRect.top + ScrollY() - u;
        row = y >= 0 ? y / h : -1;
    }
    bool haveColumn = true;
    uint32_t column = 0;
    int32_t columnLeft = 0;
    if (m_header && m_header->GetColumnCount() >= 2)
    {
        haveColumn = false;
        // Takes off column widths until the pointer falls inside one. With widths 100 and 80 and x
        // 130, the first leaves 30, so column 1 is found with its left edge at 100. A point
        // exactly on a boundary belongs to the left column, and one past the last column gets no
        // row tooltip.
        int64_t x = int64_t(point.x) - m_screenRect.left + ScrollX();
        for (uint32_t c = 0; c < m_header->GetColumnCount(); ++c)
        {
            const int32_t width = m_header->GetColumnWidth(c);
            if (width >= x)
            {
                haveColumn = true;
                column = c;
                break;
            }
            x -= width;
            columnLeft += width;
        }
    }
    if (row < 0 || row >= int64_t(m_rows.size()) || !haveColumn)
        return CJWindow::UpdateTooltip(point);

    const uint32_t item = m_rows[size_t(row)].item;
    VirtualArrayBase* list = m_source->GetList();
    if (list && item < list->GetCount())
    {
        const DString& description = list->GetItemDescription(item);
        // A description wins over the row's text and is shown even if the text fits.
        if (description.IsNotEmpty())
        {
            ShowTooltipText(true, description, -1, -1);
            return true;
        }
    }
    DString text;
    m_source->GetDisplayText(text, item);
    int32_t room = Width();
    if (m_header && m_header->GetColumnCount() >= 2)
    {
        text = CellText(text, column);
        room = m_header->GetColumnWidth(column);
    }
    // The inset on both sides counts against the room: with unit 2, a text 95 wide needs 101 and
    // gets a tooltip in a column of 100.
    if (m_font && int64_t(m_font->GetTextWidthD(text, -1)) + 2 * u + 2 > room)
    {
        // The tooltip is placed over the cut text itself, in screen coordinates. Row 4 at height
        // 16, scroll position 40 and unit 2 puts it 64 - 40 + 2 + 3 = 29 below the window's top.
        const int32_t x = u + 1 + m_screenRect.left + columnLeft;
        const int32_t y = int32_t(h * row - int64_t(m_scrollPosition) + u + m_screenRect.top + 3);
        ShowTooltipText(false, text, x, y);
        return true;
    }
    return CJWindow::UpdateTooltip(point);
}
