/*
 * Joins a one-row list box, the field, with a button that opens a drop-down list over the same
 * source and filter. The field holds the real selection: text, selected item and source are read
 * from it, and each notice from the open list copies the list's selection into it. Opening
 * remembers the selection so that cancelling can put it back; choosing closes the list and tells
 * the parent. At most one list is open, and an empty m_dropDown means closed.
 */
#include "ui/CJComboBox.h"

#include <algorithm>

#include "shell/TypedKeys.h"
#include "ui/CJButton.h"
#include "ui/CJDropDownList.h"
#include "ui/CJListBox.h"

namespace
{

// U+25BC, a black down-pointing triangle.
constexpr char16_t kDropArrow = 0x25BC;

} // namespace

CJComboBox::CJComboBox(CJWindow* parent, VirtualArrayBase* list, ListItemFilter* filter, int32_t widthUnits)
    : CJWindow(parent)
{
    Construct(list, nullptr, filter, widthUnits);
}

CJComboBox::CJComboBox(CJWindow* parent, ListControlSource* source, ListItemFilter* filter, int32_t widthUnits)
    : CJWindow(parent)
{
    Construct(nullptr, source, filter, widthUnits);
}

void CJComboBox::Construct(VirtualArrayBase* list, ListControlSource* source, ListItemFilter* filter,
                           int32_t widthUnits)
{
    // The button is made first because its width is taken off the field's.
    m_button = CreateButton();
    m_width = widthUnits * GetUnit();
    // With unit 4, 50 units and a button 20 wide: 200 less 20, over 4, gives 45 units. The max
    // keeps a unit of 0 from dividing by zero.
    const int32_t fieldUnits = (m_width - m_button->Width()) / std::max(GetUnit(), 1);
    CJListBox* field =
        list ? new CJListBox(this, list, filter, fieldUnits, 1) : new CJListBox(this, source, filter, fieldUnits, 1);
    SetMargin(0);
    SetTabStop(true);
    SetOutlined(true);
    m_field = field;
    // The combo box is the one tab stop and carries the outline, so both children give theirs up.
    field->SetTabStop(false);
    field->SetOutlined(false);
    field->SetFieldLook(true);
    field->SetFieldMode(true);
    AddChild(field, WindowPlacement::kNone, nullptr, kDefaultOffset, kDefaultOffset, 0);
    m_button->SetTabStop(false);
    m_button->SetOutlined(false);
    AddChild(m_button, WindowPlacement::kRightOf, field, -1, 0, 0);
    const int32_t u = GetUnit();
    SetSize(std::min(field->GetRowsWidth(), field->GetMaximumWidth()) + 2 * u + 3, Height());
    BringChildToFront(field);
}

void CJComboBox::FitToItems()
{
    if (!m_field || !m_button)
        return;
    // The field's own width for its rows; the button overlaps it by a pixel.
    const int32_t fieldWidth = m_field->GetRowsWidth() + 2 * GetUnit() + 3;
    SetSize(fieldWidth + m_button->Width() - 1, Height());
}

CJComboBox::~CJComboBox()
{
    CloseDropDown();
}

CJButton* CJComboBox::CreateButton()
{
    DString arrow;
    arrow.AppendRepeated(kDropArrow, 1);
    return new CJButton(this, arrow, nullptr);
}

// ---- the field's face ----------------------------------------------------------------------------

void CJComboBox::SetText(const DString& text)
{
    if (m_field)
        m_field->SetText(text);
    else
        CJWindow::SetText(text);
}

const char* CJComboBox::GetTextCStr()
{
    return m_field ? m_field->GetTextCStr() : CJWindow::GetTextCStr();
}

const DString& CJComboBox::GetText()
{
    return m_field ? m_field->GetText() : CJWindow::GetText();
}

void CJComboBox::SetRect(const FrameRect& rect)
{
    CJWindow::SetRect(rect);
    if (!m_button || !m_field)
        return;
    const int32_t buttonWidth = m_button->Width();
    // The extra pixel makes the two overlap: at width 120 with a button of 20 the field is 101
    // wide and the button starts at 100.
    const int32_t fieldWidth = Width() - buttonWidth + 1;
    const int32_t fieldHeight = m_field->GetRowHeight() + 2 * GetUnit() + 2;
    if (fieldWidth > 4 && (fieldWidth != m_field->Width() || fieldHeight != m_field->Height()))
        m_field->SetSize(fieldWidth, fieldHeight);
    const FrameRect& b = m_button->GetRect();
    if (b.left != Width() - buttonWidth || b.top != 0 || b.bottom != Height())
        m_button->SetRectXYWH(Width() - buttonWidth, 0, buttonWidth, Height());
}

void CJComboBox::BringChildToFront(CJWindow*)
{
    // Whatever child is passed, the field goes to the front.
    CJWindow::BringChildToFront(m_field);
}

uint32_t CJComboBox::GetSelectedItemId()
{
    return m_field ? m_field->GetSelectedItemId() : ListControlSource::kNoItem;
}

void CJComboBox::GetSelectedText(DString& out)
{
    out.Clear();
    if (m_field)
        m_field->GetSelectedText(out);
}

void CJComboBox::SetList(VirtualArrayBase* list, ListItemFilter* filter)
{
    m_field->SetList(list, filter);
    // An open list must show the same items as the field, since its selection is copied there by
    // id.
    if (m_dropDown)
        m_dropDown->SetList(list, filter);
}

ListControlSource* CJComboBox::GetSource()
{
    return m_field->GetSource();
}

void CJComboBox::SelectItem(uint32_t id, bool silent)
{
    m_field->SelectItem(id, silent);
}

void CJComboBox::RefreshList()
{
    m_field->SetSource(m_field->GetSource(), m_field->GetFilter(), false);
}

void CJComboBox::SetSortMode(int32_t mode)
{
    m_field->SetSortMode(mode);
    if (m_dropDown)
        m_dropDown->SetSortMode(mode);
}

// ---- the drop-down --------------------------------------------------------------------------------

void CJComboBox::OpenDropDown()
{
    if (m_dropDown.Get())
        return;
    // For CancelDropDown, as browsing the list changes the field.
    m_remembered = m_field->GetSelectedItemId();
    auto* list = new CJDropDownList(this, this, m_field->GetSource(), m_field->GetFilter());
    m_dropDown = list;
    if (list->GetSortMode() != m_field->GetSortMode())
    {
        list->SetSortMode(m_field->GetSortMode());
        list->SetSource(m_field->GetSource(), m_field->GetFilter(), false);
    }
    // Silent, or the list's notice would come back through OnChildNotify as a new selection.
    list->SelectItem(m_remembered, true);
    const int32_t selected = list->GetValidSelectedRow();
    if (selected >= 0)
    {
        // The chosen row stands in the middle of the list.
        const int32_t visible = int32_t(list->GetVisibleRows());
        const int32_t count = int32_t(list->GetRowCount());
        // With 100 rows and 10 visible, row 50 gives first 45, row 98 is held at 90 and row 2 at
        // 0.
        const int32_t first = std::max(std::min(selected - visible / 2, count - visible), 0);
        list->JumpTo(uint32_t(list->GetRowHeight() * first));
    }
}

void CJComboBox::CloseDropDown()
{
    // The list may be the window whose handler runs this: it goes after the pass.
    CJDropDownList* list = m_dropDown.Get();
    // Emptied before Destroy, so a late notice from the list no longer matches and a new list may
    // be opened.
    m_dropDown.Reset();
    if (list)
        list->Destroy();
}

void CJComboBox::TakeFocusBack()
{
    if (CJWindow* parent = GetParent())
        parent->BringChildToFront(this);
}

void CJComboBox::ChooseFromDropDown()
{
    // Closed and refocused first, so the parent's handler finds the combo box at rest. The field
    // already has the choice from the list's notices.
    CloseDropDown();
    TakeFocusBack();
    NotifyParent(WindowNotify::kChosen);
}

void CJComboBox::CancelDropDown()
{
    CloseDropDown();
    // Undoes what browsing copied into the field; not silent, so the parent can hear of the change
    // back.
    m_field->SelectItem(m_remembered, false);
    TakeFocusBack();
}

// ---- input --------------------------------------------------------------------------------------------

bool CJComboBox::OnMouseDown(int button, const MousePoint& point)
{
    if (m_opensOnFieldClick && button == 0 && m_field->HoldsScreenPoint(point))
    {
        OpenDropDown();
        return true;
    }
    return CJWindow::OnMouseDown(button, point);
}

bool CJComboBox::OnMouseUp(int button, const MousePoint& point)
{
    // The base call comes first: a click of the drop button during it leaves the pending press
    // polled below.
    const bool result = CJWindow::OnMouseUp(button, point);
    if (m_button && m_button->ConsumePress())
        OpenDropDown();
    return result;
}

bool CJComboBox::OnKeyDown(int key)
{
    if (!m_dropDown)
    {
        switch (key)
        {
        case TypedKey::kF4: OpenDropDown(); return true;
        case TypedKey::kUp:
        case TypedKey::kDown:
            // The key that opens the list is also passed on to it, so the first arrow already acts
            // there.
            OpenDropDown();
            if (CJDropDownList* list = m_dropDown.Get())
                list->OnKeyDown(key);
            return true;
        case TypedKey::kEnter:
            if (!m_enterActivates)
                break;
            NotifyParent(WindowNotify::kChosen);
            return true;
        default: break;
        }
        return CJWindow::OnKeyDown(key);
    }
    if (key == TypedKey::kEnter)
    {
        // The field already holds the list's selection, so closing keeps it; this path itself
        // sends the parent no notice.
        CloseDropDown();
        BringChildToFront(m_field);
        return true;
    }
    return CJWindow::OnKeyDown(key);
}

void CJComboBox::OnChildNotify(CJWindow* child, int code)
{
    if (child && child == m_field)
    {
        // The field's first paint is kept from the parent; its other notices pass as the combo
        // box's own.
        if (code != WindowNotify::kFirstPaint)
            NotifyParent(code);
        return;
    }
    if (child && child == m_dropDown.Get())
    {
        m_field->SelectItem(m_dropDown->GetSelectedItemId(), false);
        return;
    }
    // The drop button opens the list through its press, not its notice.
    if (child && child == m_button)
        return;
    CJWindow::OnChildNotify(child, code);
}

// ---- the combo box that opens on a click -------------------------------------------------------------

CJDropDownCombo::CJDropDownCombo(CJWindow* parent, VirtualArrayBase* list, ListItemFilter* filter, int32_t widthUnits)
    : CJComboBox(parent, list, filter, widthUnits)
{
    Setup();
}

CJDropDownCombo::CJDropDownCombo(CJWindow* parent, ListControlSource* source, ListItemFilter* filter,
                                 int32_t widthUnits)
    : CJComboBox(parent, source, filter, widthUnits)
{
    Setup();
}

void CJDropDownCombo::Setup()
{
    // Runs after the base constructor, which has made the field and turned its field look on; the
    // next call turns that off again.
    SetOpensOnFieldClick(true);
    GetField()->SetFieldLook(false);
}
