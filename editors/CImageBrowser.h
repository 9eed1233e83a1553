#pragma once
// The image browser: a named list's folders as a tree on the left and the
// chosen folder's subfolders and items as thumbnails on the right. It opens
// from the level editor's menu with a chooser of every registered list, and
// from a list-item row's "Browse" with a select button that hands the
// picked item to the row.
#include <cstdint>
#include <functional>
#include <memory>

#include "editors/CImageBrowserView.h"
#include "objects/ListRegistry.h"
#include "ui/CJDialog.h"

class CJButton;
class CJCheckBox;
class CJComboBox;
class CJListBox;
class CJStaticText;
class CSplitBar;
class VirtualArrayBase;

class CImageBrowser final : public CJDialog
{
public:
    using SelectAction = std::function<void(CImageBrowser* browser)>;
    // Mode 1 has a chooser of the registered lists. With a select text the
    // browser has a label and a select button that runs the action on a
    // picked item. A null list is the registry's first.
    CImageBrowser(CJWindow* parent, const DString& name, int mode, const char* selectText, SelectAction onSelect,
                  VirtualArrayBase* list);
    ~CImageBrowser() override;

    void SetRect(const FrameRect& rect) override;
    void Update(float seconds) override;
    bool OnKeyDown(int key) override;
    bool OnMouseWheel(int steps, const MousePoint& point) override;
    void OnChildNotify(CJWindow* child, int code) override;

    // Shows the item's folder and selects the item there; an index that
    // names no item shows the root with nothing selected.
    void SelectItem(uint32_t index);
    // The id of the selected entry's image (the list index of an item);
    // kNoIndex with nothing selected.
    uint32_t GetSelectedIndex() const;
    void LoadEntry(uint32_t entry) { m_view->LoadEntry(entry); }
    // After "Create new": the tree anew, the item selected in its folder.
    void ShowNewItem(uint32_t index);
    // Hides the browser and leaves its deletion to the toolkit; the select
    // action is dropped, so no later pick reaches its caller.
    void CloseBrowser();
    // Its place is saved as shown, or the next browser would open hidden.
    void Destroy() override;

    // Lays the controls out in side or popup mode.
    void LayoutBrowser();
    void SetPopupTree(bool popup);
    bool IsPopupTree() const { return m_popupTree; }
    // Shows the folder selected in the tree: with Ctrl added to the entries
    // shown, with Alt the whole subtree's items.
    void ShowSelectedFolder(bool add, bool flat);

    CImageBrowserView* GetView() const { return m_view; }
    CJListBox* GetTree() const { return m_tree; }
    CJComboBox* GetChooser() const { return m_chooser; }
    CSplitBar* GetSplitBar() const { return m_splitBar; }
    CJButton* GetTreeModeButton() const { return m_treeModeButton; }
    CJCheckBox* GetAutoLoadBox() const { return m_autoLoad; }
    CJButton* GetLoadNowButton() const { return m_loadNow; }
    CJStaticText* GetLabel() const { return m_label; }
    CJButton* GetSelectButton() const { return m_selectButton; }
    VirtualArrayBase* GetList() const { return m_view->GetList(); }
    const char* GetSection() { return GetText().CStr(); }

private:
    // Shows a list: its tree (not owned) and its maker (null: the default).
    friend struct ImageBrowserSeams;
    void SetTree(VirtualArrayFolderTree* tree, ListPreviewFactory maker);
    // SetTree for a list whose tree may be null.
    void ShowList(VirtualArrayBase* list, VirtualArrayFolderTree* tree, ListPreviewFactory maker);
    // Code 0 from the view or the select button.
    void OpenEntry();
    void OnSelectionChanged();
    // The dialog's settings file and section.
    void WriteInt(const char* key, int value);
    void WriteBool(const char* key, bool value);

    CJComboBox* m_chooser = nullptr;
    CJListBox* m_tree = nullptr;
    CSplitBar* m_splitBar = nullptr;
    CJButton* m_treeModeButton = nullptr;
    CJCheckBox* m_autoLoad = nullptr;
    CJButton* m_loadNow = nullptr;
    CImageBrowserView* m_view = nullptr;
    CJStaticText* m_label = nullptr;
    CJButton* m_selectButton = nullptr;
    SelectAction m_onSelect;
    VirtualArrayFolderTree* m_folderTree = nullptr;
    ListPreviewFactory m_maker = nullptr;
    std::unique_ptr<FolderOnlyTreeSource> m_source;
    int32_t m_firstLeft = 0;
    int32_t m_firstTop = 0;
    bool m_placementLoaded = false;
    int m_mode = 0;
    bool m_popupTree = false;
};

// Opens a browser over the list under the title, in front in the property
// window's host (else the level editor); mode 1 adds the list chooser. With
// a select text, picking an item runs onSelect. Null when there is nowhere
// to open it.
CImageBrowser* OpenImageBrowser(const DString& title, int mode, const char* selectText,
                                CImageBrowser::SelectAction onSelect, VirtualArrayBase* list);
// Closes a browser that OpenImageBrowser gave; null is ignored.
void CloseImageBrowser(CImageBrowser* browser);
