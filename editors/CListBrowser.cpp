/*
 * Builds the browser's controls, stretches them when the window is resized and carries a new item
 * from the button to the list. Each call of OnFilled replaces the new-object request, and "New" is
 * enabled only while there is one. A press on "New" hands that request to the Save-As dialog
 * together with an action that calls back into the browser. The request has to outlive that
 * dialog, so the completion step refreshes the rows without a full refill.
 */
#include "editors/CListBrowser.h"

#include <initializer_list>

#include "editors/SaveAsWindows.h"
#include "objects/BoundMethodAction.h"
#include "objects/EditorHooks.h"
#include "objects/VirtualArrayBase.h"
#include "ui/CJButton.h"
#include "ui/CJComboBox.h"
#include "ui/CJListBox.h"

namespace
{

constexpr uint32_t kListBrowserRows = 15;
constexpr int32_t kListBrowserWidth = 260;

} // namespace

CListBrowser::CListBrowser(CJWindow* parent) : CRegistryListDialog(parent, DString("List Browser"))
{
    AddChooser(WindowPlacement::kTopLeft, nullptr, kListBrowserWidth);
    AddItemList(kListBrowserRows);
    m_edit = new CJButton(this, "Edit", nullptr);
    AddChild(m_edit, WindowPlacement::kBelowPrevious, m_items, 0, kDefaultOffset, 0);
    m_new = new CJButton(this, "New", nullptr);
    AddChild(m_new, WindowPlacement::kRightOfPrevious, m_edit, kDefaultOffset, kDefaultOffset, 0);
    // Both gaps are measured on the finished layout, and SetRect keeps them. With a height of 400
    // and the list ending at 360 the gap is 40, so at a height of 500 the list ends at 460.
    m_spaceUnderList = Height() - m_items->GetRect().bottom;
    m_spaceUnderButtons = Height() - m_edit->GetRect().bottom;
    FillItems();
    BringChildToFront(m_items);
    // Until this is set, SetRect only passes the rectangle on, because the controls and gaps it
    // works with are not there yet. It comes before LoadPlacement so that a size set there reaches
    // the controls too.
    m_built = true;
    LoadPlacement(nullptr, true);
}

CListBrowser::~CListBrowser()
{
    delete m_request;
}

void CListBrowser::OnFilled()
{
    delete m_request;
    m_request = GetList() ? GetList()->CreateNewItemRequest() : nullptr;
    m_new->SetEnabled(m_request != nullptr);
}

void CListBrowser::OnChildNotify(CJWindow* child, int code)
{
    if (child && child == m_new && code == WindowNotify::kChosen)
        CreateNewItem();
    else
        CRegistryListDialog::OnChildNotify(child, code);
}

void CListBrowser::CreateNewItem()
{
    if (!m_request)
        return;
    DString folder = m_request->location;
    // Without a valid selected row the request's own location stands. An item row gives the folder
    // of the item's name, a folder row its own path.
    if (m_items->GetValidSelectedRow() >= 0)
    {
        const uint32_t index = GetSelectedIndex();
        folder = index != VirtualArrayBase::kNoIndex ? SaveAsWindows_FolderOf(GetList()->GetItemName(index))
                                                     : GetFolderPath(m_items->GetSelectedItemId());
    }
    SaveAsWindows_OpenForNewItem(m_request, folder,
                                 new BoundMethodActionOf<CListBrowser>(this, &CListBrowser::CompleteNewItem), this);
}

void CListBrowser::CompleteNewItem()
{
    VirtualArrayBase* list = GetList();
    // With no list or no request the index is kNoIndex, which the next check turns away just like
    // a failed add.
    const uint32_t index = list && m_request ? list->AddItemFromRequest(m_request) : VirtualArrayBase::kNoIndex;
    if (index >= (list ? list->GetCount() : 0))
        return;
    // The rows only: the request stays, its dialog is running this action.
    ShowItems();
    m_items->SelectItem(index, false);
}

void CListBrowser::SetRect(const FrameRect& rect)
{
    CRegistryListDialog::SetRect(rect);
    if (!m_built)
        return;
    const int32_t left = m_items->GetRect().left;
    const int32_t width = GetClientWidth() - GetMargin() - left;
    // A window too small for a sensible size leaves the control as it was. The limits differ: a
    // width of 20 still resizes the list but not the chooser.
    if (width > 10)
        m_items->SetWidth(width);
    if (width > 30)
        m_chooser->SetWidth(width);
    const int32_t height = Height() - m_spaceUnderList - m_items->GetRect().top;
    if (height > 29)
        m_items->SetHeight(height);
    // The buttons keep their row, as far above the bottom as they were.
    for (CJWindow* button : {m_edit, m_new})
        button->SetY(Height() - m_spaceUnderButtons - button->Height());
}

CListBrowser* OpenListBrowser()
{
    return CRegistryListDialog::OpenInHost<CListBrowser>();
}
