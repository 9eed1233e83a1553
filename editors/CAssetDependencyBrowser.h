#pragma once
// The "Asset Dependency Browser": for the item chosen in its item list, the
// objects that refer to it (used-by, the upper table) and the items its own
// object refers to (uses, the lower table). Following a row of either table
// makes its item the subject.
#include <cstdint>
#include <vector>

#include "editors/RegistryListDialog.h"
#include "objects/CNamedValueList.h"
#include "objects/ObjectVisitor.h"

class CJHeader;

// Collects the references met while objects are visited, one table row
// each: "<list>\t<file name>\t<property>\t<full name>".
class ReferenceCollector : public ObjectVisitor
{
public:
    struct Result
    {
        uint32_t index = 0;
        VirtualArrayBase* list = nullptr; // compared with the registry only
    };

    void Clear();
    const std::vector<Result>& GetResults() const { return m_results; }
    CNamedValueList& GetRows() { return m_rows; }

    void Visit(CObject*) override {}

    // The row of item index of the list, found through the property.
    static DString RowText(VirtualArrayBase* list, uint32_t index, const CListItemPropertyBase* property);

protected:
    void Add(VirtualArrayBase* list, uint32_t index, const CListItemPropertyBase* property);

private:
    std::vector<Result> m_results;
    CNamedValueList m_rows;
};

// The objects that refer to one item: each row is the object scanned.
class UsedByCollector final : public ReferenceCollector
{
public:
    void SetTarget(VirtualArrayBase* list, uint32_t index);
    void SetScanned(VirtualArrayBase* list, uint32_t index);
    void VisitItemReference(uint32_t index, CListItemPropertyBase* property) override;

private:
    VirtualArrayBase* m_targetList = nullptr;
    uint32_t m_targetIndex = 0;
    VirtualArrayBase* m_scannedList = nullptr;
    uint32_t m_scannedIndex = 0;
};

// The items one object refers to, in registered lists; a reference to
// item 0 named "!..." (a list's "none") is left out, and so is one that
// names no item of its list.
class UsesCollector final : public ReferenceCollector
{
public:
    void VisitItemReference(uint32_t index, CListItemPropertyBase* property) override;
};

class CAssetDependencyBrowser : public CRegistryListDialog
{
public:
    // The caller adds the dialog to its parent.
    explicit CAssetDependencyBrowser(CJWindow* parent);
    // Writes the columns' widths (both headers share the keys).
    ~CAssetDependencyBrowser() override;

    void OnChildNotify(CJWindow* child, int code) override;
    void SetRect(const FrameRect& rect) override;

    // Selects the registry entry in the chooser, then the item in the item
    // list, both with change reports: the tables are computed for it.
    void SetSubject(uint32_t registryIndex, uint32_t itemIndex);
    // Both tables for the item list's selection.
    void Search();

    CJHeader* GetUpperHeader() const { return m_upperHeader; }
    CJHeader* GetLowerHeader() const { return m_lowerHeader; }
    CJListBox* GetUsedByTable() const { return m_usedByTable; }
    CJListBox* GetUsesTable() const { return m_usesTable; }
    UsedByCollector& GetUsedBy() { return m_usedBy; }
    UsesCollector& GetUses() { return m_uses; }

protected:
    void OnSelectionChanged() override;

private:
    CJHeader* AddHeader(WindowPlacement placement);
    CJListBox* AddTable(CJHeader* header, CNamedValueList& rows);
    void SearchUsedBy(VirtualArrayBase* list, uint32_t index);
    void SearchUses(VirtualArrayBase* list, uint32_t index);
    // The rows of both collectors into their tables, nothing selected.
    void ShowTables();
    // A row activated in a table: its item becomes the subject.
    void Follow(const ReferenceCollector& collector, CJListBox* table);

    CJHeader* m_upperHeader = nullptr;
    CJListBox* m_usedByTable = nullptr;
    CJHeader* m_lowerHeader = nullptr;
    CJListBox* m_usesTable = nullptr;
    UsedByCollector m_usedBy;
    UsesCollector m_uses;
    int32_t m_spaceUnderUses = 0;
    int32_t m_editBelowUses = 0;
    bool m_built = false;
};

// Opens the dependency browser in front in the property windows' host, set
// to item index of the list when the list is registered and the index
// names an item; null without a host.
CAssetDependencyBrowser* OpenAssetDependencyBrowser(VirtualArrayBase* list, uint32_t index);
