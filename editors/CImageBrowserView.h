#pragma once
// The right side of the image browser: the shown folder's subfolders and
// items as thumbnails with their names, flowed in rows. Items whose objects
// are not loaded show "Not Loaded" until they are loaded, one at a time in
// the background (Auto Load) or all at once (Load Now).
#include <cstdint>
#include <memory>
#include <vector>

#include "editors/ImageBrowserParts.h"
#include "objects/ListRegistry.h"
#include "ui/CJWindow.h"

class CFont;
class CFrame;
class NewObjectRequest;
class VirtualArrayBase;

class CImageBrowserView final : public CJWindow
{
public:
    explicit CImageBrowserView(CJWindow* parent);
    ~CImageBrowserView() override;

    void Update(float seconds) override;
    void Draw(CFrameInterface* frame) override;
    bool OnMouseDown(int button, const MousePoint& point) override;
    bool OnDoubleClick(int button, const MousePoint& point, bool* taken) override;
    bool OnKeyDown(int key) override;

    // A new list: its tree (not owned; null for a list without folders)
    // and its maker (null: the default one); the view is emptied.
    void SetList(VirtualArrayBase* list, VirtualArrayFolderTree* tree, FolderOnlyTreeSource* source,
                 ListPreviewFactory maker);
    // No entries, nothing selected or hovered, no load due, scrolled home.
    void Clear();
    // Adds the folder's entries: without flat, the parent (not for the
    // root), the subfolders, then the items; flat, every item below it,
    // a subfolder's before the folder's own.
    void AddFolder(uint32_t folder, bool flat);

    // Replaces the placeholder of entry i by its item's thumbnail.
    void LoadEntry(uint32_t i);
    // Loads placeholders until none is left.
    void LoadAll();
    // The entry the next background load takes: the selection, the hover
    // entry, the first placeholder; -1 for none.
    int32_t NextPlaceholder() const;
    bool HasPlaceholder() const { return NextPlaceholder() >= 0; }
    void SetAutoLoad(bool on);
    bool IsAutoLoad() const { return m_autoLoad; }
    // A load due now, unless one is due already.
    void ScheduleLoadNow();
    bool IsLoadDue() const { return m_loadDue; }
    uint32_t GetNextLoadTime() const { return m_nextLoad; }

    // Lays the entries out when the layout is dirty or the client width changed.
    void Layout();
    bool IsLayoutDirty() const { return m_layoutDirty; }

    // Selects entry i (-1: none), scrolls it into view, loads it when it is
    // a placeholder and notifies the parent with code 1.
    void Select(int32_t i);
    int32_t GetSelected() const { return m_selected; }
    int32_t GetHover() const { return m_hover; }
    // The entry whose image has the id, or -1.
    int32_t FindEntry(uint32_t id) const;
    // The id of entry i's image; kNoIndex for none.
    uint32_t GetEntryId(int32_t i) const;
    // The file-name part of entry i's name.
    DString GetEntryName(int32_t i);
    bool IsFolderEntry(int32_t i) const;

    uint32_t GetEntryCount() const { return uint32_t(m_entries.size()); }
    const ImageBrowserEntry& GetEntry(uint32_t i) const { return *m_entries[i]; }
    VirtualArrayBase* GetList() const { return m_list; }
    NewObjectRequest* GetRequest() const { return m_request; }
    const DString& GetFolderPath() const { return m_folderPath; }
    CFont* GetNameFont();

    // The view menu at the mouse.
    void OpenMenu();
    void OpenSelected();
    void BrowseDependencies();
    void CreateNew();
    bool HasSelection() { return m_selected >= 0; }

private:
    void AddItemEntry(uint32_t index);
    void AddFolderEntry(uint32_t folder, bool parent);
    void AddFlatItems(uint32_t folder);
    // The box of an entry from its image's bounds and name.
    void MeasureEntry(ImageBrowserEntry& entry);
    void ScrollIntoView(int32_t i);
    // The tree's name of the entry's id.
    DString GetNameOf(const ImageBrowserEntry& entry);
    void CompleteCreate();
    bool IsPlaceholder(int32_t i) const
    {
        return i >= 0 && i < int32_t(m_entries.size()) && m_entries[size_t(i)]->placeholder;
    }
    CFrame* FolderFrame(bool parent);

    NewObjectRequest* m_request = nullptr; // owned
    std::vector<std::unique_ptr<ImageBrowserEntry>> m_entries;
    bool m_layoutDirty = false;
    // The client width the entries were laid out in.
    int32_t m_layoutWidth = -1;
    int32_t m_selected = -1;
    int32_t m_hover = -1;
    VirtualArrayBase* m_list = nullptr;
    VirtualArrayFolderTree* m_tree = nullptr;
    FolderOnlyTreeSource* m_source = nullptr; // the browser's
    // The tick of the next background load; 0 is a tick like any other.
    uint32_t m_nextLoad = 0;
    bool m_loadDue = false;
    ListPreviewFactory m_maker = nullptr;
    bool m_hasOwnMaker = false;
    bool m_autoLoad = true;
    CFont* m_nameFont = nullptr;
    bool m_nameFontLookedUp = false;
    CFont* m_placeholderFont = nullptr;
    bool m_placeholderFontLookedUp = false;
    CFrame* m_folderFrames[2] = {nullptr, nullptr};
    bool m_folderFramesLookedUp = false;
    DString m_folderPath;
};
