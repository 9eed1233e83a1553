#include "editors/RegistryListDialog.h"

#include <cstdio>
#include <string>

#include "editors/CLevelEditor.h"
#include "editors/CPropertyWindow.h"
#include "foundation/DataError.h"
#include "foundation/Ini.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/Playfield.h"
#include "game/stats/CStats.h"
#include "game/rounds/CRoundSet.h"
#include "game/rounds/RoundSetMending.h"
#include "objects/CObject.h"
#include "objects/ListRegistry.h"
#include "objects/OwnItemReads.h"
#include "objects/TrackedVirtualArray.h"
#include "objects/VirtualArrayOf.h"
#include "objects/VirtualArrayFolderTree.h"
#include "shell/TypedKeys.h"
#include "ui/CJButton.h"
#include "ui/CJComboBox.h"
#include "ui/CJListBox.h"
#include "ui/FolderTreeListSource.h"

namespace
{

constexpr int32_t kChooserWidthUnits = 75;
// The stored name is read into a buffer of this size, terminator included.
constexpr uint32_t kSelectedListSize = 100;
const char kSelectedListKey[] = "Selected List";

} // namespace

CRegistryListDialog::CRegistryListDialog(CJWindow* parent, const DString& title) : CJDialog(parent, title)
{
    AddCloseButton();
    AddTransparencyToggle();
    AddResizeGrip();
}

CRegistryListDialog::~CRegistryListDialog() = default;

uint32_t CRegistryListDialog::RegistryIndexOf(const VirtualArrayBase* list)
{
    ListRegistry* registry = ListRegistry_Get();
    for (uint32_t i = 0; list && i < registry->GetCount(); ++i)
        if (registry->GetEntry(i)->list == list)
            return i;
    return VirtualArrayBase::kNoIndex;
}

CJWindow* CRegistryListDialog::GetHost()
{
    return PropertyWindow_GetHost();
}

void CRegistryListDialog::ShowInHost(CJWindow* host, CRegistryListDialog* dialog)
{
    host->AddChildInFront(dialog, WindowPlacement::kCentred, nullptr, kDefaultOffset, kDefaultOffset, kNoGrow);
    // A place of its own, read again now that the dialog is in its parent.
    dialog->LoadPlacement(nullptr, true);
}

void CRegistryListDialog::AddChooser(WindowPlacement placement, CJWindow* reference, int32_t width)
{
    ListRegistry* registry = ListRegistry_Get();
    m_chooser = new CJComboBox(this, registry, nullptr, kChooserWidthUnits);
    m_chooser->SetWidth(width);
    // The registry's own order: entry 0 is the default.
    m_chooser->SetSortMode(0);
    m_chooser->RefreshList();
    AddChild(m_chooser, placement, reference, kDefaultOffset, kDefaultOffset, 0);

    char name[kSelectedListSize] = {};
    if (registry->GetCount() != 0)
        if (const char* first = registry->GetItemName(0))
            std::snprintf(name, sizeof name, "%s", first);
    Ini_ReadString(GetWindowSettingsFile(), GetTextCStr(), kSelectedListKey, name, sizeof name);
    const uint32_t found = registry->Find(name, VirtualArrayBase::kNoIndex);
    m_chooser->SelectItem(found < registry->GetCount() ? found : 0, true);
}

void CRegistryListDialog::AddItemList(uint32_t rows)
{
    m_items = new CJListBox(this, static_cast<VirtualArrayBase*>(nullptr), nullptr, 0, 0);
    m_items->SetHeightInRows(rows);
    m_items->SetWidth(m_chooser->Width());
    AddChild(m_items, WindowPlacement::kBelowPrevious, m_chooser, 0, kDefaultOffset, 0);
}

void CRegistryListDialog::FillItems()
{
    const uint32_t entry = m_chooser->GetSelectedItemId();
    ListRegistry* registry = ListRegistry_Get();
    m_listEntry = entry < registry->GetCount() ? entry : VirtualArrayBase::kNoIndex;
    m_list = m_listEntry != VirtualArrayBase::kNoIndex ? registry->GetEntry(m_listEntry)->list : nullptr;
    ShowItems();
    if (m_edit)
        m_edit->SetEnabled(m_list && m_list->HasItemObjects());
    OnFilled();
}

void CRegistryListDialog::ShowItems()
{
    m_items->SelectItem(ListControlSource::kNoItem, true);
    // The old source goes only once the list box holds the new one.
    std::unique_ptr<FolderTreeListSource> old = std::move(m_treeSource);
    VirtualArrayFolderTree* tree = m_list ? m_list->GetFolderTree() : nullptr;
    m_shownTree = tree;
    m_shownCount = tree ? tree->GetItemCount() : 0;
    if (tree)
    {
        m_treeSource = std::make_unique<FolderTreeListSource>(tree);
        m_items->SetSource(m_treeSource.get(), nullptr, false);
    }
    else
    {
        m_items->SetList(m_list, nullptr);
    }
    old.reset();
    m_items->SelectItem(ListControlSource::kNoItem, true);
}

void CRegistryListDialog::Update(float seconds)
{
    if (m_list)
    {
        // A list that left the registry is being destroyed: nothing to show.
        m_listEntry = RegistryIndexOf(m_list);
        if (m_listEntry == VirtualArrayBase::kNoIndex)
        {
            m_list = nullptr;
            ShowItems();
        }
    }
    if (m_list && m_items)
    {
        VirtualArrayFolderTree* tree = m_list->GetFolderTree();
        if (tree != m_shownTree || (tree && tree->GetItemCount() != m_shownCount))
            ShowItems();
    }
    CJDialog::Update(seconds);
}

uint32_t CRegistryListDialog::GetSelectedIndex()
{
    if (!m_list || !m_items || m_items->GetValidSelectedRow() < 0)
        return VirtualArrayBase::kNoIndex;
    const uint32_t id = m_items->GetSelectedItemId();
    return id < m_list->GetCount() ? id : VirtualArrayBase::kNoIndex;
}

DString CRegistryListDialog::GetFolderPath(uint32_t id)
{
    DString path;
    if (m_treeSource && m_list && id >= m_list->GetCount() && id != ListControlSource::kNoItem)
        m_treeSource->GetPath(path, id);
    return path;
}

void CRegistryListDialog::OpenSelectedItem()
{
    const uint32_t index = GetSelectedIndex();
    if (index == VirtualArrayBase::kNoIndex || !m_list->HasItemObjects())
        return;
    auto* sets = dynamic_cast<RoundSetList*>(m_list);
    const uint32_t boxes = sets ? sets->GetDamageBoxesShown() : 0;
    // The item holds its own file: it is its own owner.
    if (CObject* item = m_list->GetAt(index))
    {
        LevelEditor_OpenPropertyWindow(item, item);
        return;
    }
    // An item that could not be read says so, and why, each time it is
    // asked for, unless its read just said it in a box of its own.
    DString path;
    if (auto* typed = dynamic_cast<VirtualArrayOfBase*>(m_list))
        typed->GetItemPath(index, &path);
    else
        path = m_list->GetItemName(index);
    const bool justSaid = sets && sets->GetDamageBoxesShown() != boxes;
    const std::string report = justSaid ? std::string()
                               : sets   ? sets->DamageReport(index)
                                        : OwnItemReads_Report(path.CStr());
    // A damaged set of the designer's opens as far as it reads, to be mended.
    CRoundSet* mended = sets ? RoundSet_OpenForMending(index) : nullptr;
    DString text;
    if (mended)
        text.Format("\"%s\" could not be read whole: it opens in the editor as far as it reads, each missing piece "
                    "named, and a brick whose style sheet is gone crossed out in red until you choose another. Saved "
                    "before that, the set still names the missing sheet; it reads whole at the next start once "
                    "nothing is missing.",
                    path.CStr());
    else
        text.Format("\"%s\" could not be read, so it is not opened.", path.CStr());
    for (const std::string& more : {mended ? sets->MendingNote(index) : std::string(), report})
    {
        if (more.empty())
            continue;
        text += "\r\n\r\n";
        text += more.c_str();
    }
    ShowMessageBox(mended ? "Damaged Set Opened" : "Item Not Opened", text.CStr());
    if (mended)
        EditMendedSet(index);
}

void CRegistryListDialog::EditMendedSet(uint32_t index)
{
    // As a set chosen in the editor's round-set dialog: the set becomes the
    // chosen one and the editor opens on its first round, the editor open
    // now leaving (saved) first.
    auto choose = [index] {
        GetStats().SetSelectedRoundSet(index);
        if (CPlayfield* field = GetPlayfield())
            field->SetRoundIndex(0, false);
    };
    if (CLevelEditor* editor = CLevelEditor::Get())
    {
        editor->SelectBrick(nullptr, false);
        CLevelEditor::SwitchAfterEvent(choose);
        return;
    }
    choose();
    CreateLevelEditor();
}

void CRegistryListDialog::OnListChosen()
{
    const uint32_t entry = m_chooser->GetSelectedItemId();
    if (entry == m_listEntry || entry >= ListRegistry_Get()->GetCount())
        return;
    DString name;
    m_chooser->GetSelectedText(name);
    Ini_WriteString(GetWindowSettingsFile(), GetTextCStr(), kSelectedListKey, name.CStr());
    FillItems();
}

void CRegistryListDialog::OnChildNotify(CJWindow* child, int code)
{
    if (child && child == m_chooser && (code == WindowNotify::kChosen || code == WindowNotify::kChanged))
        OnListChosen();
    else if (child && child == m_items && code == WindowNotify::kChanged)
        OnSelectionChanged();
    else if (child && (child == m_items || child == m_edit) && code == WindowNotify::kChosen)
        OpenSelectedItem();
    else
        CJDialog::OnChildNotify(child, code);
}

bool CRegistryListDialog::OnKeyDown(int key)
{
    if (m_closing)
        return false;
    if (CJDialog::OnKeyDown(key))
        return true;
    if (key == TypedKey::kEnter)
    {
        OpenSelectedItem();
        return true;
    }
    if (key == TypedKey::kEscape)
    {
        // The toolkit deletes it at its next update; it stays shown till
        // then, so that its placement is saved as shown.
        m_closing = true;
        CloseLater();
        return true;
    }
    return false;
}
