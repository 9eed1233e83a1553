#pragma once
// What the list browser and the asset dependency browser share: a dialog
// with a chooser over the list registry, remembered in the window settings
// file as "Selected List", and an item list showing the chosen list's items
// as a folder tree (or flat rows for a list without folders). An item opens
// in the level editor's property window; Escape closes the dialog.
#include <cstdint>
#include <memory>

#include "ui/CJDialog.h"

class CJButton;
class CJComboBox;
class CJListBox;
class FolderTreeListSource;
class VirtualArrayBase;
class VirtualArrayFolderTree;

class CRegistryListDialog : public CJDialog
{
public:
    CRegistryListDialog(CJWindow* parent, const DString& title);
    ~CRegistryListDialog() override;

    void OnChildNotify(CJWindow* child, int code) override;
    // The rows follow a folder tree that the list built again meanwhile
    // (another window added an item, the lists were set up anew): the old
    // rows would name folders that are gone.
    void Update(float seconds) override;
    // After the children: Enter opens the selected item, Escape closes.
    bool OnKeyDown(int key) override;

    // The item list's selection when it is an item of the current list
    // (folder rows are not), else -1.
    uint32_t GetSelectedIndex();
    // The selected item's object, opened in the property window with
    // itself as owner; nothing for a list that does not load its items. A
    // damaged set of the designer's opens in the level editor, read as far
    // as it reads, after a box saying why.
    void OpenSelectedItem();

    VirtualArrayBase* GetList() const { return m_list; }
    uint32_t GetListEntry() const { return m_listEntry; }
    CJComboBox* GetChooser() const { return m_chooser; }
    CJListBox* GetItemList() const { return m_items; }
    CJButton* GetEditButton() const { return m_edit; }

    // The registry entry of a list, or -1 when it is not registered.
    static uint32_t RegistryIndexOf(const VirtualArrayBase* list);

    // A new dialog in front in the property windows' host, centred unless
    // its place was saved; null without a host.
    template <class Dialog>
    static Dialog* OpenInHost()
    {
        CJWindow* host = GetHost();
        if (!host)
            return nullptr;
        auto* dialog = new Dialog(host);
        ShowInHost(host, dialog);
        return dialog;
    }

protected:
    // The chooser over the registry, width pixels wide, then the entry
    // "Selected List" names selected without a change report (entry 0 for
    // an unknown name).
    void AddChooser(WindowPlacement placement, CJWindow* reference, int32_t width);
    // The item list below the chooser, as wide as it.
    void AddItemList(uint32_t rows);
    // The list of the chooser's entry becomes the item list's source,
    // nothing selected; "Edit" follows whether the list loads its items.
    // Then OnFilled.
    void FillItems();
    // The same rows again from the current list (items were added).
    void ShowItems();
    // The path of a folder row of the item list; empty for an item.
    DString GetFolderPath(uint32_t id);

    // The item list was filled from another list.
    virtual void OnFilled() {}
    // The item list's selection changed.
    virtual void OnSelectionChanged() {}

    CJComboBox* m_chooser = nullptr;
    CJListBox* m_items = nullptr;
    CJButton* m_edit = nullptr;

private:
    // The set at index of the round-set list, opened for mending, edited in
    // the level editor from its first round.
    static void EditMendedSet(uint32_t index);

    static CJWindow* GetHost();
    static void ShowInHost(CJWindow* host, CRegistryListDialog* dialog);
    // The user's pick of another list is remembered and shown.
    void OnListChosen();

    // Escape closed the dialog; it takes no more keys until it goes.
    bool m_closing = false;
    VirtualArrayBase* m_list = nullptr;
    uint32_t m_listEntry = 0xFFFFFFFFu;
    std::unique_ptr<FolderTreeListSource> m_treeSource;
    // The tree and its item count when the rows were made.
    VirtualArrayFolderTree* m_shownTree = nullptr;
    uint32_t m_shownCount = 0;
};
