/*
 * Finds references between the items of registered lists in both directions and shows them in two
 * tables. A change of selection runs Search, which empties both collectors, sends one through the
 * objects of the registered lists and the other through the selected item's object, then hands
 * their rows to the tables. A row's id is its position in the collector's results, and that is how
 * Follow gets from an activated row back to a list and an item. Following a row selects that item,
 * which starts the next search. The layout in SetRect depends on distances measured while the
 * constructor builds the controls.
 */
#include "editors/CAssetDependencyBrowser.h"

#include <algorithm>
#include <initializer_list>

#include "editors/TestSeams.h"
#include "foundation/LocalizedText.h"
#include "objects/CListItemProperty.h"
#include "objects/CObject.h"
#include "objects/ListRegistry.h"
#include "objects/TrackedVirtualArray.h"
#include "shell/MessagePump.h"
#include "ui/CJButton.h"
#include "ui/CJComboBox.h"
#include "ui/CJHeader.h"
#include "ui/CJListBox.h"

namespace
{

// Shared by both headers, and so are the width keys made of them.
const LocalizedText s_dependencyTypeColumn("Type");
const LocalizedText s_dependencyNameColumn("Name");
const LocalizedText s_dependencyPropertyColumn("Property");
const LocalizedText s_dependencyPathColumn("Path");

constexpr int32_t kDependencyTableWidth = 500;
constexpr int32_t kDependencyTableHeight = 100;
constexpr uint32_t kDependencyTableRows = 9;
constexpr uint32_t kDependencyItemRows = 7;

// Null stands for ProcessSystemEvents; Search's scan calls whichever applies once per registry
// entry.
AssetDependencyBrowserPump g_dependencyPump = nullptr;

// The part after the last '\' or '/'.
const char* FileNamePart(const char* name)
{
    // "walls/old\brick.dat" gives "brick.dat". A name without a separator comes back whole, and
    // one ending in a separator gives an empty string.
    const char* part = name;
    for (const char* c = name; *c; ++c)
        if (*c == '/' || *c == '\\')
            part = c + 1;
    return part;
}

} // namespace

// ---- the collectors ------------------------------------------------------------------------------

void ReferenceCollector::Clear()
{
    // Both go together, since the ids of the rows are positions in the results.
    m_results.clear();
    m_rows.RemoveAll();
}

DString ReferenceCollector::RowText(VirtualArrayBase* list, uint32_t index, const CListItemPropertyBase* property)
{
    ListRegistry* registry = ListRegistry_Get();
    // A list that is not in the registry leaves the type column empty.
    const uint32_t entry = CRegistryListDialog::RegistryIndexOf(list);
    const char* name = list ? list->GetItemName(index) : nullptr;
    if (!name)
        name = "";
    DString text(entry != VirtualArrayBase::kNoIndex ? registry->GetEntry(entry)->name : DString());
    text += '\t';
    text += FileNamePart(name);
    text += '\t';
    // Without a property the column stays empty, but its tab is still written, so the full name
    // remains in the fourth column.
    if (property)
        text += property->GetNameString();
    text += '\t';
    text += name;
    return text;
}

void ReferenceCollector::Add(VirtualArrayBase* list, uint32_t index, const CListItemPropertyBase* property)
{
    m_results.push_back(Result{index, list});
    // The id is the position of the result just added, so the third row has id 2.
    m_rows.Add(RowText(list, index, property), uint32_t(m_results.size() - 1));
}

void UsedByCollector::SetTarget(VirtualArrayBase* list, uint32_t index)
{
    m_targetList = list;
    m_targetIndex = index;
}

void UsedByCollector::SetScanned(VirtualArrayBase* list, uint32_t index)
{
    m_scannedList = list;
    m_scannedIndex = index;
}

void UsedByCollector::VisitItemReference(uint32_t index, CListItemPropertyBase* property)
{
    // The last test keeps an unset target from matching a property that has no list. The row added
    // is for the object being scanned, not for the target it refers to.
    if (property && index == m_targetIndex && property->GetList() == m_targetList && m_targetList)
        Add(m_scannedList, m_scannedIndex, property);
}

void UsesCollector::VisitItemReference(uint32_t index, CListItemPropertyBase* property)
{
    VirtualArrayBase* list = property ? property->GetList() : nullptr;
    // The registry lookup comes first, so a list that is not registered is never asked for its
    // count.
    if (CRegistryListDialog::RegistryIndexOf(list) == VirtualArrayBase::kNoIndex || index >= list->GetCount())
        return;
    // Only index 0 is tested for the mark; an item named "!x" at index 3 is still listed.
    const char* first = index == 0 ? list->GetItemName(0) : nullptr;
    if (first && first[0] == '!')
        return;
    Add(list, index, property);
}

// ---- the dialog ----------------------------------------------------------------------------------

CAssetDependencyBrowser::CAssetDependencyBrowser(CJWindow* parent)
    : CRegistryListDialog(parent, DString("Asset Dependency Browser"))
{
    // Controls are placed below one another as they are added, so the order of these calls is the
    // layout from top to bottom.
    m_upperHeader = AddHeader(WindowPlacement::kTopLeft);
    m_usedByTable = AddTable(m_upperHeader, m_usedBy.GetRows());
    AddChooser(WindowPlacement::kBelowPrevious, m_usedByTable, kDependencyTableWidth);
    AddItemList(kDependencyItemRows);
    m_lowerHeader = AddHeader(WindowPlacement::kBelowPrevious);
    m_usesTable = AddTable(m_lowerHeader, m_uses.GetRows());
    m_edit = new CJButton(this, "Edit", nullptr);
    AddChild(m_edit, WindowPlacement::kBelowPrevious, m_usesTable, 0, kDefaultOffset, 0);
    // Measured at the built size, before a stored placement can change it. SetRect keeps both
    // distances: with a height of 400 and the table ending at 360, 40 pixels stay under it.
    m_spaceUnderUses = Height() - m_usesTable->GetRect().bottom;
    m_editBelowUses = m_edit->GetRect().top - m_usesTable->GetRect().bottom;
    FillItems();
    BringChildToFront(m_items);
    // Set before the placement is loaded, so that a rectangle from there lays out the controls.
    // Until now SetRect stopped after the base class's part, because the controls it moves did not
    // all exist.
    m_built = true;
    LoadPlacement(nullptr, true);
    m_upperHeader->LoadColumnWidths();
    m_lowerHeader->LoadColumnWidths();
}

CAssetDependencyBrowser::~CAssetDependencyBrowser()
{
    // Only one header saves: with shared keys, a second save would overwrite the first.
    m_upperHeader->SaveColumnWidths();
}

CJHeader* CAssetDependencyBrowser::AddHeader(WindowPlacement placement)
{
    auto* header = new CJHeader(this);
    header->SetWidth(kDependencyTableWidth);
    header->AddColumn(s_dependencyTypeColumn.GetText(), 120, nullptr, 0, 1, 0);
    header->AddColumn(s_dependencyNameColumn.GetText(), 120, nullptr, 0, 1, 0);
    header->AddColumn(s_dependencyPropertyColumn.GetText(), 90, nullptr, 0, 1, 0);
    header->AddColumn(s_dependencyPathColumn.GetText(), 190, nullptr, 0, 1, 0);
    header->SetColumnFlag(3, false);
    header->LayoutColumns();
    AddChild(header, placement, nullptr, kDefaultOffset, kDefaultOffset, 0);
    return header;
}

CJListBox* CAssetDependencyBrowser::AddTable(CJHeader* header, CNamedValueList& rows)
{
    // Unsorted: the rows stay in the order found.
    auto* table = new CJListBox(this, &rows, nullptr, 0, 0);
    table->SetHeader(header);
    table->SetSize(kDependencyTableWidth, kDependencyTableHeight);
    table->SetHeightInRows(kDependencyTableRows);
    AddChild(table, WindowPlacement::kBelowPrevious, header, 0, 0, 0);
    return table;
}

AssetDependencyBrowserPump AssetDependencyBrowser_SetSearchPump(AssetDependencyBrowserPump pump)
{
    // The former pump is returned so that a caller can put it back afterwards.
    const AssetDependencyBrowserPump old = g_dependencyPump;
    g_dependencyPump = pump;
    return old;
}

void CAssetDependencyBrowser::SetSubject(uint32_t registryIndex, uint32_t itemIndex)
{
    // The chooser goes first, because the item index counts within the list it selects.
    m_chooser->SelectItem(registryIndex, false);
    m_items->SelectItem(itemIndex, false);
}

void CAssetDependencyBrowser::OnSelectionChanged()
{
    Search();
}

void CAssetDependencyBrowser::Search()
{
    const uint32_t index = GetSelectedIndex();
    // Cleared even when nothing is selected, so the tables then turn empty instead of showing the
    // former item's references.
    m_usedBy.Clear();
    m_uses.Clear();
    if (index != VirtualArrayBase::kNoIndex)
    {
        SearchUsedBy(GetList(), index);
        SearchUses(GetList(), index);
    }
    ShowTables();
}

void CAssetDependencyBrowser::SearchUsedBy(VirtualArrayBase* target, uint32_t index)
{
    // Must precede the scan, as each reference met is compared with this target.
    m_usedBy.SetTarget(target, index);
    ListRegistry* registry = ListRegistry_Get();
    // A list registered under two names is scanned once: its objects would
    // otherwise be listed twice.
    std::vector<VirtualArrayBase*> scanned;
    // The registry is read afresh each round: loading an item may register a list.
    for (uint32_t entry = 0; entry < registry->GetCount(); ++entry)
    {
        (g_dependencyPump ? g_dependencyPump : &ProcessSystemEvents)();
        // The pump can run other handlers, and these may change the registry, so the bound is
        // tested again before the entry is read.
        if (entry >= registry->GetCount())
            break;
        VirtualArrayBase* list = registry->GetEntry(entry)->list;
        if (!list || !list->HasItemObjects() || std::find(scanned.begin(), scanned.end(), list) != scanned.end())
            continue;
        scanned.push_back(list);
        // The count is read on every round, as GetAt may load an item. Items without an object are
        // passed over.
        for (uint32_t item = 0; item < list->GetCount(); ++item)
            if (CObject* object = list->GetAt(item))
            {
                // Set before the visit, because the collector is only told of the reference and
                // needs to know whose object it is in.
                m_usedBy.SetScanned(list, item);
                object->AcceptVisitor(&m_usedBy);
            }
    }
}

void CAssetDependencyBrowser::SearchUses(VirtualArrayBase* list, uint32_t index)
{
    // Items of such a list have no object to visit, so the lower table stays empty.
    if (!list->HasItemObjects())
        return;
    if (CObject* object = list->GetAt(index))
        object->AcceptVisitor(&m_uses);
}

void CAssetDependencyBrowser::ShowTables()
{
    // The collectors changed their rows behind the tables, so each table is given its list again
    // and starts without a selection.
    m_usedByTable->SetList(&m_usedBy.GetRows(), nullptr);
    m_usedByTable->SelectItem(ListControlSource::kNoItem, true);
    m_usesTable->SetList(&m_uses.GetRows(), nullptr);
    m_usesTable->SelectItem(ListControlSource::kNoItem, true);
}

void CAssetDependencyBrowser::Follow(const ReferenceCollector& collector, CJListBox* table)
{
    if (table->GetValidSelectedRow() < 0)
        return;
    const uint32_t row = table->GetSelectedItemId();
    if (row >= collector.GetResults().size())
        return;
    // A copy, not a reference: SetSubject leads to a new search, which clears the vector this
    // comes from.
    const ReferenceCollector::Result result = collector.GetResults()[row];
    // The pointer may be out of date since the search. It is looked up in the registry by value
    // first, and used only when found there.
    const uint32_t entry = RegistryIndexOf(result.list);
    if (entry == VirtualArrayBase::kNoIndex || result.index >= result.list->GetCount())
        return;
    SetSubject(entry, result.index);
}

void CAssetDependencyBrowser::OnChildNotify(CJWindow* child, int code)
{
    // The tables are null while the constructor runs, so a null child must not count as a match.
    if (child && child == m_usedByTable)
    {
        if (code == WindowNotify::kChosen)
            Follow(m_usedBy, m_usedByTable);
    }
    else if (child && child == m_usesTable)
    {
        if (code == WindowNotify::kChosen)
            Follow(m_uses, m_usesTable);
    }
    else
    {
        CRegistryListDialog::OnChildNotify(child, code);
    }
}

void CAssetDependencyBrowser::SetRect(const FrameRect& rect)
{
    CRegistryListDialog::SetRect(rect);
    if (!m_built)
        return;
    // From the item list's left edge to the right margin: a client width of 600, a margin of 8 and
    // a left edge of 8 give 584.
    const int32_t width = GetClientWidth() - GetMargin() - m_items->GetRect().left;
    // In a very narrow dialog the controls keep their last widths; the chooser below stops
    // shrinking earlier, at 30.
    if (width > 10)
    {
        for (CJHeader* header : {m_upperHeader, m_lowerHeader})
        {
            header->SetWidth(width);
            header->LayoutColumns();
        }
        m_usedByTable->SetWidth(width);
        m_usesTable->SetWidth(width);
        m_items->SetWidth(width);
    }
    if (width > 30)
        m_chooser->SetWidth(width);
    // The lower table alone takes up a change of height. With a height of 500, 40 kept below and
    // its top at 300, it becomes 160 high; at 29 or less it keeps its former height.
    const int32_t height = Height() - m_spaceUnderUses - m_usesTable->GetRect().top;
    if (height > 29)
        m_usesTable->SetHeight(height);
    // Placed last, since it follows the table's new bottom edge.
    m_edit->SetY(m_usesTable->GetRect().bottom + m_editBelowUses);
}

CAssetDependencyBrowser* OpenAssetDependencyBrowser(VirtualArrayBase* list, uint32_t index)
{
    auto* browser = CRegistryListDialog::OpenInHost<CAssetDependencyBrowser>();
    const uint32_t entry = CRegistryListDialog::RegistryIndexOf(list);
    // The registry test guards the call of GetCount. If the list or the index does not fit, the
    // browser is still opened and returned, with its own selection.
    if (browser && entry != VirtualArrayBase::kNoIndex && index < list->GetCount())
        browser->SetSubject(entry, index);
    return browser;
}
