#include "editors/CListItemEditor.h"

#include <cstring>

#include "editors/CImageBrowser.h"
#include "editors/CPropertyWindow.h"
#include "editors/SaveAsWindows.h"
#include "foundation/Str.h"
#include "objects/BoundMethodAction.h"
#include "objects/CListItemProperty.h"
#include "objects/EditorHooks.h"
#include "objects/ListRegistry.h"
#include "objects/PropertyMember.h"
#include "objects/TrackedVirtualArray.h"
#include "objects/VirtualArrayBase.h"
#include "ui/CJButton.h"
#include "ui/CJComboBox.h"
#include "ui/CJWindow.h"
#include "ui/CScreenWindow.h"
#include "ui/ListControlSource.h"

namespace
{

// The list's items after a first "(none)" row, for a property that may
// name no item.
class NoneFirstSource final : public ListControlAdapter
{
public:
    static constexpr uint32_t kNone = 0xFFFFFFFEu;
    using ListControlAdapter::ListControlAdapter;

    uint32_t GetParent(uint32_t) override { return kNoItem; }
    void GetName(DString& out, uint32_t id) override
    {
        if (id == kNone)
            out = DString("(none)");
        else
            ListControlAdapter::GetName(out, id);
    }
    void GetDisplayText(DString& out, uint32_t id) override
    {
        if (id == kNone)
            out = DString("(none)");
        else
            ListControlAdapter::GetDisplayText(out, id);
    }
    uint32_t GetChildCount(uint32_t id) override
    {
        return id == kNoItem ? ListControlAdapter::GetChildCount(id) + 1 : 0;
    }
    uint32_t GetChild(uint32_t parent, uint32_t index) override
    {
        if (parent != kNoItem)
            return kNoItem;
        return index == 0 ? kNone : ListControlAdapter::GetChild(parent, index - 1);
    }
};

// The property's own filter narrowed to the items the edited object may
// hold, and to the folders that hold one of them.
class CheckedItemFilter final : public ListItemFilter
{
public:
    CheckedItemFilter(CListItemPropertyBase* property, void* base) : m_property(property), m_base(base) {}

    bool AcceptItem(VirtualArrayBase* list, uint32_t index) override
    {
        ListItemFilter* own = m_property->GetUserData();
        return (!own || own->AcceptItem(list, index)) && m_property->RefuseItem(m_base, index).IsEmpty();
    }
    // A first item the object may not hold (a brick's "!None") is not offered.
    bool OffersNoneItem() override { return m_property->RefuseItem(m_base, 0).IsEmpty(); }
    bool AcceptFolder(const char* folderName) override
    {
        ListItemFilter* own = m_property->GetUserData();
        if (own && !own->AcceptFolder(folderName))
            return false;
        VirtualArrayBase* list = m_property->GetList();
        const size_t length = std::strlen(folderName);
        for (uint32_t i = 0; list && i < list->GetCount(); ++i)
        {
            const char* name = list->GetItemName(i);
            if (Str_CompareNoCaseN(name, folderName, length) == 0 && name[length] == '/' && AcceptItem(list, i))
                return true;
        }
        return false;
    }

private:
    CListItemPropertyBase* m_property;
    void* m_base;
};

// The list's entry in the list registry, or null.
const ListRegistryEntry* RegistryEntryOf(VirtualArrayBase* list)
{
    auto* tracked = dynamic_cast<TrackedVirtualArray*>(list);
    return tracked ? ListRegistry_Get()->FindEntry(tracked) : nullptr;
}

} // namespace

CListItemEditor::CListItemEditor(CListItemPropertyBase* descriptor, CPropertyDescriptor* owner, CPropertyWindow* window,
                                 void* base)
    : CPropertyEditor(descriptor, owner, window, base), m_property(descriptor)
{}

CListItemEditor::~CListItemEditor()
{
    CloseOwnWindows();
}

void CListItemEditor::CloseOwnWindows()
{
    CloseImageBrowser(m_browser.Get());
    m_browser.Reset();
    // A Save-As dialog still open for the request closes with it.
    delete m_request;
    m_request = nullptr;
}

uint32_t CListItemEditor::GetValue() const
{
    return MemberValue<uint32_t>(GetBase(), m_property->GetMemberOffset());
}

void CListItemEditor::SetValue(uint32_t index)
{
    m_property->SetValue(GetBase(), index);
}

void CListItemEditor::CreateControls(bool enabled)
{
    m_list = m_property->GetList();
    if (!m_list)
        return;
    CJWindow* page = GetPage();
    ListItemFilter* filter = m_property->GetUserData();
    if (m_property->HasItemCheck())
    {
        m_checkedFilter = std::make_unique<CheckedItemFilter>(m_property, GetBase());
        filter = m_checkedFilter.get();
    }
    if (m_property->GetAllowNone() && m_property->RefuseItem(GetBase(), VirtualArrayBase::kNoIndex).IsEmpty())
    {
        m_noneSource = std::make_unique<NoneFirstSource>(m_list);
        if (m_list->GetFolderTree())
            m_choice = new CJDropDownCombo(page, m_noneSource.get(), filter, 75);
        else
            m_choice = new CJComboBox(page, m_noneSource.get(), filter, 75);
    }
    else if (m_list->GetFolderTree())
        m_choice = new CJDropDownCombo(page, m_list, filter, 75);
    else
        m_choice = new CJComboBox(page, m_list, filter, 75);
    m_choice->SetEnabled(enabled);
    AddControl(m_choice);
    if (m_list->HasItemObjects() && m_property->GetShowEdit())
    {
        m_edit = new CJButton(page, "Edit", nullptr);
        AddControl(m_edit);
    }
    if (m_list->HasItemAction())
    {
        m_action = new CJButton(page, m_list->GetItemActionName(), nullptr);
        AddControl(m_action);
    }
    // A list that reads a folder of its own can be browsed by that folder.
    const ListRegistryEntry* entry = RegistryEntryOf(m_list);
    if (entry && entry->folder.IsNotEmpty() && m_list->GetFolderTree())
    {
        m_browse = new CJButton(page, "Browse", nullptr);
        AddControl(m_browse);
    }
    if (m_property->GetShowNew())
    {
        m_request = m_list->CreateNewItemRequest();
        if (m_request)
        {
            m_new = new CJButton(page, "New", nullptr);
            AddControl(m_new);
        }
    }
    SetEnabled(enabled);
}

bool CListItemEditor::OnControlEvent(CJWindow* control, int event)
{
    if (!m_choice || !control)
        return false;
    if (control == m_choice)
    {
        // The choice reports a pick from its drop-down and a changed field
        // alike; only a new item counts.
        const uint32_t index = m_choice->GetSelectedItemId();
        ApplyChoice(m_noneSource && index == NoneFirstSource::kNone ? VirtualArrayBase::kNoIndex : index);
        // The rows of the other properties may depend on whether an item is named.
        if (m_noneSource && event == WindowNotify::kChosen)
            RebuildWindow();
        return true;
    }
    if (event != WindowNotify::kChosen)
        return false;
    if (control == m_edit)
    {
        // The item holds its own file: it is its own owner.
        CObject* item = m_list->GetAt(GetValue());
        LevelEditor_OpenPropertyWindow(item, item);
        return true;
    }
    if (control == m_action)
    {
        m_list->DoItemAction(GetValue());
        return true;
    }
    if (control == m_browse)
    {
        OpenBrowser();
        return true;
    }
    if (control == m_new && m_request)
    {
        // A new item is first offered of the class the row holds now: a
        // brick's new style sheet is of the brick's own kind.
        CObject* current = m_list->HasItemObjects() ? m_list->GetAt(GetValue()) : nullptr;
        m_request->preferredClass = current ? current->GetClassInfo() : nullptr;
        SaveAsWindows_OpenForNewItem(m_request, SaveAsWindows_FolderOf(m_list->GetItemName(GetValue())),
                                     new BoundMethodActionOf<CListItemEditor>(this, &CListItemEditor::CompleteNewItem),
                                     GetWindow());
        return true;
    }
    return false;
}

void CListItemEditor::ApplyChoice(uint32_t index)
{
    const bool isItem = index < m_list->GetCount();
    if (!(isItem || (m_noneSource && index == VirtualArrayBase::kNoIndex)) || index == GetValue())
        return;
    // The browser shows every item: one the object may not hold is refused
    // and the row shows the value kept.
    if (RefusedShown(index))
        return;
    SetValue(index);
    if (isItem)
        m_list->DoItemAction2(index);
}

bool CListItemEditor::RefusedShown(uint32_t index)
{
    const DString refused = m_property->RefuseItem(GetBase(), index);
    if (refused.IsEmpty())
        return false;
    Refresh();
    // The property's own name without its page: "Style Sheet Not Changed".
    const char* name = m_property->GetName();
    const char* slash = std::strrchr(name, '/');
    DString title(slash ? slash + 1 : name);
    title += " Not Changed";
    if (CScreenWindow* screen = GetScreenWindowInstance())
        screen->OpenModalMessageBox(title, refused);
    return true;
}

void CListItemEditor::OpenBrowser()
{
    CloseImageBrowser(m_browser.Get());
    const ListRegistryEntry* entry = RegistryEntryOf(m_list);
    DString title;
    title.Format("%s Browser", entry ? entry->name.CStr() : "");
    // A handle: closed by its own button or Escape, it reads null here.
    CImageBrowser* browser = OpenImageBrowser(
        title, 0, "Select", [this](CImageBrowser* chosen) { SelectFromBrowser(chosen); }, m_list);
    m_browser = browser;
    if (browser)
        browser->SelectItem(GetValue());
}

void CListItemEditor::SelectFromBrowser(CImageBrowser* browser)
{
    const uint32_t index = browser->GetSelectedIndex();
    if (index < m_list->GetCount())
    {
        m_choice->SelectItem(index, true);
        ApplyChoice(index);
    }
    if (browser == m_browser.Get())
        m_browser.Reset();
    CloseImageBrowser(browser);
}

void CListItemEditor::CompleteNewItem()
{
    const uint32_t index = m_list->AddItemFromRequest(m_request);
    if (index >= m_list->GetCount())
        return;
    m_choice->RefreshList();
    if (RefusedShown(index))
        return;
    m_choice->SelectItem(index, true);
    SetValue(index);
    if (m_list->HasItemObjects())
    {
        CObject* item = m_list->GetAt(index);
        LevelEditor_OpenPropertyWindow(item, item);
    }
}

void CListItemEditor::SetEnabled(bool enabled)
{
    for (CJWindow* control : GetControls())
        control->SetEnabled(enabled);
}

void CListItemEditor::Refresh()
{
    if (!m_choice)
        return;
    const uint32_t value = GetValue();
    m_choice->SelectItem(m_noneSource && value >= m_list->GetCount() ? NoneFirstSource::kNone : value, true);
}
