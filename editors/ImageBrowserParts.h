#pragma once
// The pieces the image browser is built from: the folder-only row source of
// its tree, the split bar between tree and view, and the thumbnails it
// shows for folders and for items not loaded yet.
#include <cstdint>
#include <memory>

#include "foundation/CListener.h"
#include "images/FrameList.h"
#include "ui/CJWindow.h"
#include "ui/FolderTreeListSource.h"

class CFont;
class CFrame;
class VirtualArrayFolderTree;

// A named list's folder tree with its folders only: the tree's queries pass
// through, children are counted and numbered among the folders alone. Ids
// are those of FolderTreeListSource: items keep their list indices, folders
// are numbered from the list's count upward.
class FolderOnlyTreeSource final : public ListControlSource
{
public:
    // The tree is not owned; one behind its list (items added) is rebuilt.
    explicit FolderOnlyTreeSource(VirtualArrayFolderTree* tree);

    uint32_t GetRoot() override { return m_all.GetRoot(); }
    uint32_t GetParent(uint32_t id) override { return m_all.GetParent(id); }
    void GetName(DString& out, uint32_t id) override { m_all.GetName(out, id); }
    void GetDisplayText(DString& out, uint32_t id) override { m_all.GetDisplayText(out, id); }
    void GetPath(DString& out, uint32_t id) override { m_all.GetPath(out, id); }
    uint32_t GetChildCount(uint32_t id) override;
    uint32_t GetChild(uint32_t parent, uint32_t index) override;
    VirtualArrayBase* GetList() override { return m_all.GetList(); }
    bool IsSelectable(uint32_t id) override { return IsFolder(id); }
    bool IsShown(uint32_t) override { return true; }

    // Whether the id names a folder node (not an item, not kNoItem).
    bool IsFolder(uint32_t id) const;
    // Every child, items and folders, in the tree's order.
    ListControlSource& All() { return m_all; }
    VirtualArrayFolderTree* GetTree() const { return m_tree; }

private:
    VirtualArrayFolderTree* m_tree;
    FolderTreeListSource m_all;
};

// The bar between the browser's tree and view: dragged with the left
// button it moves along x, kept within the limits; each move notifies the
// parent with code 1.
class CSplitBar final : public CJWindow
{
public:
    explicit CSplitBar(CJWindow* parent);

    bool OnMouseDown(int button, const MousePoint& point) override;
    bool OnMouseTrack(const MousePoint& point, const MousePoint& delta, uint32_t buttons, CSequence** cursor) override;
    CSequence* GetCursor(const MousePoint& point) override;

    void SetLimits(int32_t low, int32_t high);
    // Clamped to the limits.
    void MoveTo(int32_t x);
    int32_t GetLow() const { return m_low; }
    int32_t GetHigh() const { return m_high; }

private:
    int32_t m_low = 20;
    int32_t m_high = 20;
    // Where the drag has taken the pointer, unclamped.
    int32_t m_dragX = 0;
};

// A folder's thumbnail: "Parent Folder" for the way up, "Large Folder" for a
// subfolder. The id is the folder's id in the browser's row source.
class CFolderBrowsableImage final : public CListener
{
public:
    // The frame is not owned; null draws nothing.
    CFolderBrowsableImage(void* owner, uint32_t id, CFrame* frame) : CListener(owner, id), m_frame(owner, id, frame) {}
    void Draw(CFrameInterface* target, int32_t x, int32_t y) override { m_frame.Draw(target, x, y); }
    void Update(float) override {}
    // The frame's rectangle; empty without one.
    FrameRect* GetRect(FrameRect* out) override;

private:
    CFrameBrowsableImage m_frame;
};

// What an item not loaded yet shows: "Not Loaded".
class CNotLoadedBrowsableImage final : public CListener
{
public:
    // The font is not owned; null draws nothing.
    CNotLoadedBrowsableImage(void* owner, uint32_t index, CFont* font) : CListener(owner, index), m_font(font) {}
    void Draw(CFrameInterface* target, int32_t x, int32_t y) override;
    void Update(float) override {}
    // (0, 0, text width, point size).
    FrameRect* GetRect(FrameRect* out) override;

    // "Character Dialog", else "Med Gold", else item 1 of the fonts list; null without fonts.
    static CFont* FindFont();

private:
    CFont* m_font;
};

// One thumbnail of the browser's view.
struct ImageBrowserEntry
{
    ImageBrowserEntry() = default;
    ~ImageBrowserEntry() { delete image; }
    ImageBrowserEntry(const ImageBrowserEntry&) = delete;
    ImageBrowserEntry& operator=(const ImageBrowserEntry&) = delete;

    CListener* image = nullptr; // owned
    bool placeholder = false;
    int32_t boxWidth = 0;
    int32_t boxHeight = 0;
    // Where the image's origin lies inside the box.
    int32_t originX = 0;
    int32_t originY = 0;
    // In the view's content coordinates.
    FrameRect box{0, 0, 0, 0};
    // Added to the origin's y when drawing: the boxes of a row stand on its bottom.
    int32_t rowOffset = 0;
    int32_t lineCount = 0;
};

// The file-name part of a name: after its last '\' or '/'.
DString ImageBrowser_FileNamePart(const DString& name);
