// The rows of a list box: building them from the source, opening and
// closing branches, filtering, sorting, selection and the scroll bar.
#include "ui/CJListBox.h"

#include <algorithm>
#include <cmath>

#include "images/CFont.h"
#include "objects/BoundMethodAction.h"
#include "objects/CListItemProperty.h"
#include "objects/VirtualArrayBase.h"
#include "ui/CJHeader.h"
#include "ui/CJScrollBar.h"

namespace
{

// Sources whose named list is shorter than this open completely.
constexpr uint32_t kSmallList = 15;

// A shift by 32 or more is undefined for a 32-bit value, so deeper levels get 0, which leaves a
// mask unchanged when it is or-ed in.
uint32_t DepthBit(uint32_t depth)
{
    return depth < 32 ? 1u << depth : 0u;
}

} // namespace

// Skips one tab for each column before the wanted one, then cuts at the next tab or at the end of
// the text. For "a\tb\tc", column 1 gives "b", column 2 gives "c", and column 3 gives an empty
// string because the third tab is not found.
DString CJListBox::CellText(const DString& text, uint32_t column)
{
    unsigned start = 0;
    for (uint32_t i = 0; i < column; ++i)
    {
        const int tab = text.FindChar('\t', start);
        if (tab < 0)
            return DString();
        start = unsigned(tab) + 1;
    }
    const int end = text.FindChar('\t', start);
    return end < 0 ? text.Mid(start) : text.MidN(start, unsigned(end) - start);
}

CJListBox::CJListBox(CJWindow* parent, VirtualArrayBase* list, ListItemFilter* filter, int32_t widthUnits,
                     int32_t sortMode)
    : CJWindow(parent, "~CJListBox"), m_adapter(list)
{
    // The adapter member is already initialised when the body runs, so its address can serve as
    // the source. A null list gives no source at all, and the box starts without rows.
    Construct(list ? &m_adapter : nullptr, filter, widthUnits, sortMode);
}

CJListBox::CJListBox(CJWindow* parent, ListControlSource* source, ListItemFilter* filter, int32_t widthUnits,
                     int32_t sortMode)
    : CJWindow(parent, "~CJListBox")
{
    Construct(source, filter, widthUnits, sortMode);
}

// Both constructors end here. The unit, spacing and sort mode must be set before SetSource,
// because sorting reads the mode and the row height includes the spacing. Virtual calls made from
// here reach this class's own versions, not those of a derived class.
void CJListBox::Construct(ListControlSource* source, ListItemFilter* filter, int32_t widthUnits, int32_t sortMode)
{
    SetTabStop(true);
    SetOutlined(true);
    const int32_t u = GetUnit();
    m_maximumWidth = widthUnits * u;
    m_rowSpacing = 2 * u;
    m_sortMode = sortMode;
    if (source)
        SetSource(source, filter, false);
    // The width follows the widest row up to the maximum. The height adds the same 2 * u + 2
    // border that ViewHeight and SetRect subtract again.
    SetSize(std::min(m_rowsWidth, m_maximumWidth) + 2 * u + 3, GetRowHeight() * int32_t(m_visibleRows) + 2 * u + 2);
    // Switched on only after the first sizing, so that a SetRect before this point cannot derive
    // m_pageRows from the height.
    m_autoRows = true;
    m_indentOffset = 0;
}

CJListBox::~CJListBox() = default;

// ---- rows -------------------------------------------------------------------------------------------

void CJListBox::SetList(VirtualArrayBase* list, ListItemFilter* filter)
{
    m_adapter.SetList(list);
    SetSource(&m_adapter, filter, false);
}

// Drops the rows and builds them again, either from the root's children or from one row for the
// root itself. Scroll and selection are reset first, so the steps that run during the build never
// see an index into the old rows.
void CJListBox::SetSource(ListControlSource* source, ListItemFilter* filter, bool rootAsRow)
{
    // Must be read before the rows are cleared, since the id is looked up through the selected
    // row.
    const uint32_t remembered = GetSelectedItemId();
    m_source = source;
    m_filter = filter;
    m_scrollTarget = 0;
    m_scrollPosition = 0;
    m_selected = -1;
    m_treeMode = false;
    m_rows.clear();
    if (source && !rootAsRow)
    {
        AddChildren(source->GetRoot(), 0, 0, 0);
        VirtualArrayBase* list = source->GetList();
        // The size is read again on each pass, so rows inserted by ExpandRow are visited too and
        // nested branches open down to the leaves.
        if (list && list->GetCount() < kSmallList)
            for (size_t i = 0; i < m_rows.size(); ++i)
                if (m_rows[i].hasChildren && !m_rows[i].expanded)
                    ExpandRow(int32_t(i));
    }
    else if (source)
    {
        Row root;
        root.item = source->GetRoot();
        // Set without asking the source, because ExpandRow ignores a row that is not marked as
        // having children.
        root.hasChildren = true;
        root.lastChildMask = 1;
        m_rows.push_back(root);
        ExpandRow(0);
    }
    // The tree flag has to be settled before MeasureContentWidth, which adds room for icons and
    // indents only in tree mode.
    for (const Row& row : m_rows)
        m_treeMode = m_treeMode || row.hasChildren;
    MeasureContentWidth();
    UpdateVisibleRows();
    if (remembered != ListControlSource::kNoItem && remembered < m_rows.size())
        SelectItem(remembered, true);
    UpdateScrollBar();
}

// In tree mode the width grows by the icon and four indents, then by half of the sum. A widest
// text of 100 with a 16 pixel icon and an indent of 8 gives 148, then 222. Without a font or
// source the text part is 0.
void CJListBox::MeasureContentWidth()
{
    int32_t widest = 0;
    DString text;
    if (m_font && m_source)
        for (const Row& row : m_rows)
        {
            m_source->GetDisplayText(text, row.item);
            widest = std::max(widest, int32_t(m_font->GetTextWidthD(text, -1)));
        }
    if (m_treeMode)
    {
        widest += GetIconWidth() + 4 * GetIndentWidth();
        widest += widest / 2;
    }
    m_rowsWidth = widest;
}

// Ids below the list's count are list items and go to AcceptItem; higher ids are folders and are
// judged by their path. Without a filter or a named list every child passes.
bool CJListBox::Accepts(uint32_t child)
{
    VirtualArrayBase* list = m_source->GetList();
    if (!m_filter || !list)
        return true;
    if (child < list->GetCount())
    {
        // Item 0 gets in past the filter when the filter offers a none item and the name contains
        // "none" in any letter case.
        if (child == 0 && m_filter->OffersNoneItem())
        {
            DString name;
            list->GetNameAt(&name, 0);
            if (name.FindTextNoCase("none") >= 0)
                return true;
        }
        return m_filter->AcceptItem(list, child);
    }
    DString path;
    m_source->GetPath(path, child);
    return m_filter->AcceptFolder(path.CStr());
}

// Inserts the accepted children as one closed, contiguous block starting at position, so rows
// behind it move down. The result counts direct children only, not rows added when one of them is
// opened at the end.
uint32_t CJListBox::AddChildren(uint32_t parent, uint32_t depth, uint32_t position, uint32_t lastChildMask)
{
    const uint32_t count = m_source->GetChildCount(parent);
    const uint32_t begin = position;
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint32_t child = m_source->GetChild(parent, i);
        if (!m_source->IsShown(child) || !Accepts(child))
            continue;
        Row row;
        row.item = child;
        row.hasChildren = m_source->GetChildCount(child) > 0;
        row.depth = depth;
        row.parent = parent;
        row.lastChildMask = lastChildMask;
        m_rows.insert(m_rows.begin() + position, row);
        ++position;
    }
    const uint32_t inserted = position - begin;
    SortRows(begin, position);
    // The last-child bit can be set only after sorting, because sorting decides which sibling ends
    // up last. The other siblings keep just the bits inherited from their ancestors.
    if (inserted > 0)
        m_rows[position - 1].lastChildMask |= DepthBit(depth);
    // With one or two children the last one is opened at once, which repeats through ExpandRow, so
    // a chain of single folders unfolds in one go. This comes last because it inserts rows behind
    // the block.
    if (inserted == 1 || inserted == 2)
        ExpandRow(int32_t(position - 1));
    return inserted;
}

// Out-of-range rows, leaves and rows already open are ignored, so callers may pass -1 from FindRow
// directly.
void CJListBox::ExpandRow(int32_t row)
{
    if (row < 0 || size_t(row) >= m_rows.size() || !m_source)
        return;
    Row& target = m_rows[size_t(row)];
    if (!target.hasChildren || target.expanded)
        return;
    // Marked open before the children go in, so a repeated call on this row cannot insert them
    // twice.
    target.expanded = true;
    // Inserting into the vector can move its storage and leave the reference dangling, so the
    // values are passed from a copy.
    const Row copy = target;
    AddChildren(copy.item, copy.depth + 1, uint32_t(row) + 1, copy.lastChildMask);
    UpdateVisibleRows();
    UpdateScrollBar();
}

void CJListBox::CollapseRow(int32_t row)
{
    if (row < 0 || size_t(row) >= m_rows.size() || !m_rows[size_t(row)].expanded)
        return;
    m_rows[size_t(row)].expanded = false;
    // The open descendants follow the row, each deeper than it.
    const uint32_t depth = m_rows[size_t(row)].depth;
    size_t end = size_t(row) + 1;
    while (end < m_rows.size() && m_rows[end].depth > depth)
        ++end;
    m_rows.erase(m_rows.begin() + row + 1, m_rows.begin() + ptrdiff_t(end));
    UpdateVisibleRows();
    UpdateScrollBar();
}

int32_t CJListBox::FindRow(uint32_t id) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].item == id)
            return int32_t(i);
    return -1;
}

// Opens the ancestors from the top down: if the parent has no row yet, the parent's own path is
// opened first. The depth limit ends the recursion if the parent links form a loop. An item that
// the filter refuses still has no row afterwards.
void CJListBox::OpenPathTo(uint32_t id, uint32_t depth)
{
    if (!m_source || id == ListControlSource::kNoItem || depth > 4096)
        return;
    const uint32_t root = m_source->GetRoot();
    if (id == root || m_source->GetChildCount(root) == 0)
        return;
    const uint32_t parent = m_source->GetParent(id);
    if (parent == id)
        return;
    const int32_t row = FindRow(parent);
    if (row >= 0)
    {
        ExpandRow(row);
        return;
    }
    OpenPathTo(parent, depth + 1);
    // The parent may still be missing if it was filtered out; FindRow then gives -1 and ExpandRow
    // does nothing.
    ExpandRow(FindRow(parent));
}

// The visible count never exceeds the row count, so it has to be refreshed after rows are added or
// removed and before the scroll range is computed from it.
void CJListBox::UpdateVisibleRows()
{
    m_visibleRows = std::min(m_pageRows, uint32_t(m_rows.size()));
}

// ---- sorting -----------------------------------------------------------------------------------------

void CJListBox::SortKey(DString& out, uint32_t id)
{
    // The whole display text is the key unless the header has a valid sort column. For a numeric
    // column only digits and points remain, so "1,250 kg" becomes "1250".
    m_source->GetDisplayText(out, id);
    if (m_header && m_header->GetSortColumn() < m_header->GetColumnCount())
    {
        const uint32_t column = m_header->GetSortColumn();
        out = CellText(out, column);
        if (m_header->IsNumericSort(column))
            out.KeepOnlyChars("0123456789.");
    }
    out.TrimLeft();
}

// The order is decided by the custom function if set, else by number or by text as the sort column
// says. The custom function receives column 0 when no header column applies.
int CJListBox::CompareKeys(const DString& a, const DString& b, uint32_t idA, uint32_t idB)
{
    const bool columns = m_header && m_header->GetSortColumn() < m_header->GetColumnCount();
    const uint32_t column = columns ? m_header->GetSortColumn() : 0;
    int result;
    if (m_compare)
        result = m_compare(column, a, b, m_source, idA, idB);
    else if (columns && m_header->IsNumericSort(column))
    {
        // Compared, not subtracted: the values come from data and saturate.
        const int va = a.ToInt();
        const int vb = b.ToInt();
        result = (va > vb) - (va < vb);
    }
    else
        result = a.Compare(b);
    // The sign is mapped to 1 or -1 instead of negated, since a custom function may return the
    // lowest int, which has no positive counterpart.
    if (columns && m_header->GetDescending(column) == 1)
        result = result < 0 ? 1 : result > 0 ? -1 : 0;
    return result;
}

namespace
{

// One sibling during a sort, with its key computed once rather than at each comparison. The end
// field is filled only by SortAllRows; SortRows handles closed rows that have no descendants yet.
struct SortUnit
{
    DString key;
    uint32_t id;
    size_t head;
    size_t end; // one past the head's open descendants
};

} // namespace

// Sorts a freshly inserted block of siblings, which must all be closed, since rows are moved one
// by one without descendants. Heap sort is not stable, so siblings with equal keys may come out in
// any order.
void CJListBox::SortRows(uint32_t begin, uint32_t end)
{
    if (m_sortMode != 1 || end - begin < 2)
        return;
    std::vector<SortUnit> units(end - begin);
    for (uint32_t i = begin; i < end; ++i)
    {
        units[i - begin].id = m_rows[i].item;
        units[i - begin].head = i;
        SortKey(units[i - begin].key, m_rows[i].item);
    }
    // A heap sort stays inside the rows whatever a compare function answers.
    auto less = [this](const SortUnit& x, const SortUnit& y) { return CompareKeys(x.key, y.key, x.id, y.id) < 0; };
    std::make_heap(units.begin(), units.end(), less);
    std::sort_heap(units.begin(), units.end(), less);
    std::vector<Row> sorted;
    sorted.reserve(units.size());
    for (const SortUnit& unit : units)
        sorted.push_back(m_rows[unit.head]);
    std::copy(sorted.begin(), sorted.end(), m_rows.begin() + begin);
}

void CJListBox::SortAllRows()
{
    if (m_sortMode != 1 || m_rows.empty() || !m_source)
        return;
    // Sorting changes the row indexes, so the selection is remembered by item id and looked up
    // again afterwards. The parent is not notified, because the selected item stays the same.
    const uint32_t selectedItem = GetSelectedItemId();
    // Each group of siblings is sorted with its open branches attached, and
    // the last-child bits follow the new order.
    std::vector<Row> out;
    out.reserve(m_rows.size());
    auto less = [this](const SortUnit& x, const SortUnit& y) { return CompareKeys(x.key, y.key, x.id, y.id) < 0; };
    struct Sorter
    {
        CJListBox* list;
        decltype(less)& compare;
        std::vector<Row>& out;
        // Sorts the siblings in begin to end and appends each one, followed by its sorted branch,
        // to out. The range must not be empty, as its first row gives the depth. With A open over
        // A1 and then B, the masks are 0, 2 and 1; once B sorts before A, the order B, A, A1 has
        // 0, 1 and 3.
        void Group(size_t begin, size_t end, uint32_t inheritedMask)
        {
            std::vector<SortUnit> units;
            const uint32_t depth = list->m_rows[begin].depth;
            for (size_t i = begin; i < end;)
            {
                size_t j = i + 1;
                // Deeper rows that follow directly are the open descendants of row i, so the next
                // sibling starts at j.
                while (j < end && list->m_rows[j].depth > depth)
                    ++j;
                SortUnit unit;
                unit.id = list->m_rows[i].item;
                unit.head = i;
                unit.end = j;
                list->SortKey(unit.key, unit.id);
                units.push_back(unit);
                i = j;
            }
            std::make_heap(units.begin(), units.end(), compare);
            std::sort_heap(units.begin(), units.end(), compare);
            for (size_t k = 0; k < units.size(); ++k)
            {
                Row row = list->m_rows[units[k].head];
                row.lastChildMask = inheritedMask | (k + 1 == units.size() ? DepthBit(row.depth) : 0u);
                out.push_back(row);
                if (units[k].head + 1 < units[k].end)
                    Group(units[k].head + 1, units[k].end, row.lastChildMask);
            }
        }
    } sorter{this, less, out};
    sorter.Group(0, m_rows.size(), 0);
    // The old rows are read until every group is written, so the new order replaces them only
    // here.
    m_rows.swap(out);
    if (selectedItem != ListControlSource::kNoItem)
        m_selected = FindRow(selectedItem);
}

// ---- selection ---------------------------------------------------------------------------------------

int32_t CJListBox::GetValidSelectedRow() const
{
    return m_selected >= 0 && size_t(m_selected) < m_rows.size() ? m_selected : -1;
}

uint32_t CJListBox::GetSelectedItemId()
{
    const int32_t row = GetValidSelectedRow();
    return row >= 0 ? m_rows[size_t(row)].item : ListControlSource::kNoItem;
}

void CJListBox::GetSelectedText(DString& out)
{
    out.Clear();
    const int32_t row = GetValidSelectedRow();
    if (row >= 0)
        GetRowText(out, uint32_t(row));
}

// Leaves the text empty when there is no source, the row is out of range or the row has no item.
void CJListBox::GetRowText(DString& out, uint32_t row)
{
    out.Clear();
    if (m_source && row < m_rows.size() && m_rows[row].item != ListControlSource::kNoItem)
        m_source->GetDisplayText(out, m_rows[row].item);
}

int32_t CJListBox::GetRowHeight()
{
    return (m_font ? int32_t(m_font->GetLineHeight()) : 0) + m_rowSpacing;
}

// If the item has no row even after its ancestors were opened, the selection is cleared instead of
// staying on the old item.
void CJListBox::SelectItem(uint32_t id, bool silent)
{
    if (id == ListControlSource::kNoItem)
    {
        SelectRow(-1, silent);
        return;
    }
    int32_t row = FindRow(id);
    if (row < 0)
    {
        OpenPathTo(id, 0);
        row = FindRow(id);
    }
    SelectRow(row, silent);
}

// An index outside the rows clears the selection, while a row the source calls unselectable leaves
// the old one in place. Scrolling is adjusted even when the row was selected already; the parent
// is told only about a change.
void CJListBox::SelectRow(int32_t row, bool silent)
{
    if (m_rows.empty() || row < 0 || size_t(row) >= m_rows.size())
        row = -1;
    if (row >= 0 && m_source && !m_source->IsSelectable(m_rows[size_t(row)].item))
        return;
    const int32_t old = m_selected;
    m_selected = row;
    if (row >= 0)
    {
        const int64_t h = GetRowHeight();
        const int64_t top = int64_t(row) * h;
        const int64_t view = ViewHeight();
        // Visibility is measured against the scroll target, not the current position, so quick
        // successive selections build on where the list is heading. With rows of 20 and a view of
        // 100, row 7 spans 140 to 160, so a target of 0 becomes 60.
        int64_t target = m_scrollTarget;
        if (top < target)
            target = top;
        else if (top + h > target + view)
            target = top + h - view;
        target = std::clamp<int64_t>(target, 0, GetLargestScroll());
        m_scrollTarget = uint32_t(target);
    }
    // With fewer than two visible rows the list jumps to the target instead of gliding there step
    // by step.
    if (m_visibleRows < 2)
    {
        m_scrollPosition = m_scrollTarget;
        if (m_scrollBar)
            m_scrollBar->SetPosition(float(m_scrollPosition), true);
    }
    if (old != row && !silent)
        NotifyParent(WindowNotify::kChanged);
}

// ---- size and scrolling ---------------------------------------------------------------------------------

int32_t CJListBox::ViewHeight()
{
    return std::max(Height() - (2 * GetUnit() + 2), 0);
}

// The rows that do not fit, in pixels: 50 rows of 20 with 10 visible give 800. The product is
// formed in 64 bits and capped so that large lists cannot overflow.
uint32_t CJListBox::GetLargestScroll()
{
    const uint32_t count = uint32_t(m_rows.size());
    if (count <= m_visibleRows)
        return 0;
    return uint32_t(std::min<int64_t>(int64_t(GetRowHeight()) * (count - m_visibleRows), INT32_MAX));
}

void CJListBox::ClampTarget()
{
    m_scrollTarget = std::min(m_scrollTarget, GetLargestScroll());
}

void CJListBox::JumpTo(uint32_t position)
{
    m_scrollPosition = position;
    m_scrollTarget = position;
    ClampTarget();
    if (m_scrollBar)
        m_scrollBar->SetPosition(float(m_scrollPosition), true);
}

// Ten rows of 20 with a unit of 2 give a height of 206. SetRect takes off the same 6 pixels and
// divides by 20, which yields ten rows again.
void CJListBox::SetHeightInRows(uint32_t rows)
{
    m_pageRows = rows;
    UpdateVisibleRows();
    const int32_t u = GetUnit();
    SetSize(Width(), int32_t(rows) * GetRowHeight() + 2 * u + 2);
    UpdateScrollBar();
}

void CJListBox::SetHeader(CJHeader* header)
{
    m_header = header;
    if (header)
        header->SetClickAction(new BoundMethodActionOf<CJListBox>(this, &CJListBox::SortAllRows));
}

void CJListBox::SetRect(const FrameRect& rect)
{
    CJWindow::SetRect(rect);
    if (m_autoRows)
    {
        const int32_t h = GetRowHeight();
        // Only whole rows count. The check on h below also prevents a division by zero when there
        // is neither a font nor spacing.
        const int32_t room = Height() - 2 * (GetUnit() + 1);
        m_pageRows = h > 0 && room > 0 ? uint32_t(room / h) : 0;
        UpdateVisibleRows();
    }
    UpdateScrollBar();
}

CJScrollBar* CJListBox::CreateScrollBar()
{
    return new CJScrollBar(this, 1);
}

// Called after each change of rows or size. It creates the bar when first needed, moves it when
// the box changed, and destroys it when all rows fit or fewer than two are visible.
void CJListBox::UpdateScrollBar() // NOLINT(bugprone-virtual-near-miss)
{
    const size_t count = m_rows.size();
    const bool needed = Width() > 0 && Height() > 0 && count > 1 && m_visibleRows > 1 && m_visibleRows < count;
    if (!needed)
    {
        if (CJScrollBar* bar = m_scrollBar)
        {
            // The field is cleared before the bar is destroyed, so code running during Destroy
            // cannot reach the dying bar through it.
            m_scrollBar = nullptr;
            bar->Destroy();
        }
        // A selection made before the box had its size may have scrolled;
        // rows that all fit now show from the first.
        ClampTarget();
        m_scrollPosition = std::min(m_scrollPosition, GetLargestScroll());
        return;
    }
    if (!m_scrollBar)
    {
        m_scrollBar = CreateScrollBar();
        const int32_t width = m_scrollBar->Width();
        m_scrollBar->SetRectXYWH(Width() - width, 0, width, Height());
        AddChild(m_scrollBar, WindowPlacement::kNone, nullptr, kDefaultOffset, kDefaultOffset, kNoGrow);
    }
    else
    {
        const int32_t width = m_scrollBar->Width();
        const FrameRect& r = m_scrollBar->GetRect();
        if (r.left != Width() - width || r.top != 0 || r.bottom != Height())
            m_scrollBar->SetRectXYWH(Width() - width, 0, width, Height());
    }
    ClampTarget();
    m_scrollBar->SetRange(0.0f, float(GetLargestScroll()));
    m_scrollBar->SetStep(float(GetRowHeight()));
    m_scrollBar->SetPage(float(Height()));
    m_scrollBar->SetPosition(float(m_scrollPosition), true);
}

// A far target is approached by jumping to one row height before it, then by 4 pixels a step. With
// rows of 20, going from 0 to 100 passes 80, 84, 88, 92 and 96. The final branch lands exactly on
// the target, so the position never swings past it.
void CJListBox::StepScroll()
{
    if (m_scrollPosition == m_scrollTarget)
        return;
    const int64_t h = GetRowHeight();
    // The positions are unsigned, so the difference is taken in signed 64 bits to keep upward
    // scrolling negative.
    const int64_t d = int64_t(m_scrollTarget) - int64_t(m_scrollPosition);
    const int64_t sign = d < 0 ? -1 : 1;
    if (d * sign > h)
        m_scrollPosition = uint32_t(int64_t(m_scrollTarget) - sign * h);
    else if (d * sign > 4)
        m_scrollPosition = uint32_t(int64_t(m_scrollPosition) + sign * 4);
    else
        m_scrollPosition = m_scrollTarget;
    if (m_scrollBar)
        m_scrollBar->SetPosition(float(m_scrollPosition), true);
}

// A change of the own scroll bar sets position and target together, so dragging it moves the rows
// at once without gliding. Other codes from the bar stop here; notifications from other children
// go on to the base class.
void CJListBox::OnChildNotify(CJWindow* child, int code)
{
    if (child && child == m_scrollBar)
    {
        if (code == WindowNotify::kChanged)
        {
            const float value = m_scrollBar->GetPosition();
            const uint32_t position = value > 0.0f ? uint32_t(std::lround(value)) : 0u;
            m_scrollPosition = position;
            m_scrollTarget = std::min(position, GetLargestScroll());
            m_scrollBar->SetPosition(float(m_scrollTarget), true);
        }
        return;
    }
    CJWindow::OnChildNotify(child, code);
}
