/*
 * Shows a combo box's items in a modal list, placed by the constructor inside the owner's root
 * window, and reports each outcome back to the owner. A press and release on a row, or a key,
 * leads to ChooseFromDropDown; Escape or a press outside leads to CancelDropDown, and losing
 * activity to CloseDropDown. The owner is held through a handle and checked before each use,
 * because it may be gone while the list still exists.
 */
#include "ui/CJDropDownList.h"

#include <algorithm>

#include "blit/BlitTypeRegistration.h"
#include "images/CFrameInterface.h"
#include "objects/VirtualArrayBase.h"
#include "shell/TypedKeys.h"
#include "ui/CJComboBox.h"

namespace
{

// Trees show at most this many rows more than they have, before the limit.
constexpr uint32_t kTreeExtraRows = 30;
// A tree whose source holds fewer items than this gets no extra rows.
constexpr uint32_t kSmallList = 15;

} // namespace

CJDropDownList::CJDropDownList(CJWindow* parent, CJComboBox* owner, ListControlSource* source, ListItemFilter* filter)
    : CJListBox(parent, source, filter, 999999, 1), m_owner(owner)
{
    SetModal(true);
    SetTransparent(false);
    uint32_t rows = GetRowCount();
    if (IsTreeMode())
    {
        VirtualArrayBase* list = source ? source->GetList() : nullptr;
        if (!list || list->GetCount() >= kSmallList)
            rows = GetRowCount() + kTreeExtraRows;
    }
    // The height may leave room for rows that appear when a tree is expanded. With 12 rows from a
    // source of 40 items, 12 + 30 is cut to 20, so the list is 20 rows high while 12 count as
    // visible.
    rows = std::min(rows, kMaximumRows);
    SetAutoRows(false);
    SetPageRows(rows);
    SetVisibleRows(std::min(rows, GetRowCount()));
    const int32_t u = GetUnit();
    SetSize(Width(), int32_t(rows) * GetRowHeight() + 2 * u + 2);
    UpdateScrollBar();

    CJWindow* top = owner ? owner->GetRootWindow() : nullptr;
    if (!top)
        return;
    top->AddChild(this, WindowPlacement::kNone, nullptr, kDefaultOffset, kDefaultOffset, kNoGrow);
    const FrameRect& o = owner->GetScreenRect();
    const FrameRect& t = top->GetScreenRect();
    // Positions are relative to the root window. With a root 600 high, an owner at 500..520 and a
    // list 200 high, 520 + 200 does not fit, so the list goes above, to 300. If that would be
    // negative, it is aligned with the root's bottom edge instead.
    int32_t y = o.bottom - t.top;
    if (y + Height() > top->Height())
    {
        y = o.top - t.top - Height();
        if (y < 0)
            y = top->Height() - Height();
    }
    // Under its owner, but never past the screen's right edge.
    int32_t x = o.left - t.left;
    if (x + Width() > top->Width())
        x = std::max(top->Width() - Width(), 0);
    SetPosition(x, y);
    top->BringChildToFront(this);
}

CJDropDownList::~CJDropDownList() = default;

void CJDropDownList::Draw(CFrameInterface* frame)
{
    if (!frame)
        return;
    if (!IsTransparent())
        if (CFrameInterface* texture = GetBackgroundTexture())
        {
            FrameRect source{0, 0, GetContentWidth(), GetContentHeight()};
            FrameRect dest = source;
            frame->Blit(texture, &source, &dest, GetWrappedBlitType());
        }
    DrawList(frame, true);
}

bool CJDropDownList::OnMouseDown(int button, const MousePoint& point)
{
    // A press outside is reported as handled, so it only dismisses the list.
    if (!HoldsScreenPoint(point))
    {
        if (CJComboBox* owner = m_owner.Get())
            owner->CancelDropDown();
        return true;
    }
    if (button == 0)
        m_pressInside = true;
    return CJListBox::OnMouseDown(button, point);
}

bool CJDropDownList::OnMouseUp(int button, const MousePoint& point)
{
    const bool result = CJWindow::OnMouseUp(button, point);
    if (button != 0)
        return result;
    // A choice needs both press and release inside the list. The release of a press that began
    // elsewhere, such as on the drop button, chooses nothing.
    const bool pressedInside = m_pressInside;
    m_pressInside = false;
    const int32_t selected = GetValidSelectedRow();
    if (!pressedInside || selected < 0 || !HoldsScreenPoint(point))
        return result;
    // A row with children opens or closes instead of being chosen; the keys in OnKeyDown make no
    // such distinction.
    if (GetRow(uint32_t(selected)).hasChildren)
    {
        Toggle(selected);
        return true;
    }
    if (CJComboBox* owner = m_owner.Get())
        owner->ChooseFromDropDown();
    return true;
}

void CJDropDownList::Toggle(int32_t row)
{
    if (GetRow(uint32_t(row)).expanded)
        CollapseRow(row);
    else
        ExpandRow(row);
}

bool CJDropDownList::OnKeyDown(int key)
{
    CJComboBox* owner = m_owner.Get();
    if (owner && (key == TypedKey::kF4 || key == TypedKey::kEnter) && GetSelectedItemId() != ListControlSource::kNoItem)
    {
        owner->ChooseFromDropDown();
        return true;
    }
    if (owner && key == TypedKey::kEscape)
    {
        owner->CancelDropDown();
        return true;
    }
    return CJListBox::OnKeyDown(key);
}

void CJDropDownList::SetActive(bool active)
{
    CJListBox::SetActive(active);
    // While ExpandRow runs, a loss of activity does not close the list.
    if (CJComboBox* owner = m_owner.Get(); !active && !m_expanding && owner)
        owner->CloseDropDown();
}

// The window parent is the root window, so notifications are sent to the combo box directly;
// without an owner they are dropped.
void CJDropDownList::NotifyParent(int code)
{
    if (CJComboBox* owner = m_owner.Get())
        owner->OnChildNotify(this, code);
}

void CJDropDownList::ExpandRow(int32_t row)
{
    m_expanding = true;
    CJListBox::ExpandRow(row);
    m_expanding = false;
    if (!m_owner.Get())
        return;
    // Newly shown rows may be wider, so the width is measured again up to its maximum while the
    // height stays. A list 250 wide at 600 in a parent 800 wide would end at 850 and moves to 550.
    MeasureContentWidth();
    const int32_t u = GetUnit();
    SetSize(std::min(GetRowsWidth(), GetMaximumWidth()) + 2 * u + 3, Height());
    if (CJWindow* parent = GetParent())
        if (m_rect.right > parent->Width())
            SetX(std::max(parent->Width() - Width(), 0));
}
