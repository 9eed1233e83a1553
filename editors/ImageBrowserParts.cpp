/*
 * Supplies the small pieces of a browser for images in folders: a tree source that passes on only
 * the folders of another source, a bar dragged sideways between two limits, thumbnail parts for
 * folders and for images not loaded, and the cutting of a name to its last part. The bar's drag
 * runs from OnMouseDown through OnMouseTrack to MoveTo, which tells the parent.
 */
#include "editors/ImageBrowserParts.h"

#include <algorithm>

#include "images/CFont.h"
#include "images/CFontList.h"
#include "images/TextAlign.h"
#include "objects/VirtualArrayBase.h"
#include "objects/VirtualArrayFolderTree.h"

namespace
{

constexpr int kSplitBarHoverCursor = 7;
constexpr int kSplitBarDragCursor = 8;
constexpr int32_t kSplitBarSide = 8;
const char kNotLoadedText[] = "Not Loaded";

// The tree rebuilt when its list has grown or shrunk since it was built.
VirtualArrayFolderTree* CurrentTree(VirtualArrayFolderTree* tree)
{
    // Only the counts are compared, so a change that keeps the list's length does not cause a
    // rebuild.
    if (tree && tree->GetList() && tree->GetItemCount() != tree->GetList()->GetCount())
        tree->Rebuild(tree->GetList());
    return tree;
}

} // namespace

// ---- FolderOnlyTreeSource ---------------------------------------------------------------------

FolderOnlyTreeSource::FolderOnlyTreeSource(VirtualArrayFolderTree* tree) : m_tree(CurrentTree(tree)), m_all(tree) {}

bool FolderOnlyTreeSource::IsFolder(uint32_t id) const
{
    // Ids below the item count are items and those from it upward are folders: with 10 items, 9 is
    // an item and 10 a folder.
    return m_tree && id != kNoItem && id >= m_tree->GetItemCount();
}

uint32_t FolderOnlyTreeSource::GetChildCount(uint32_t id)
{
    const uint32_t all = m_all.GetChildCount(id);
    uint32_t folders = 0;
    for (uint32_t k = 0; k < all; ++k)
        folders += IsFolder(m_all.GetChild(id, k)) ? 1 : 0;
    return folders;
}

uint32_t FolderOnlyTreeSource::GetChild(uint32_t parent, uint32_t index)
{
    const uint32_t all = m_all.GetChildCount(parent);
    for (uint32_t k = 0; k < all; ++k)
    {
        const uint32_t child = m_all.GetChild(parent, k);
        // The index counts down on folders only, because the left test runs first. For item,
        // folder A, item, folder B and index 1, A lowers it to 0 and B is returned.
        if (IsFolder(child) && index-- == 0)
            return child;
    }
    return kNoItem;
}

// ---- CSplitBar -------------------------------------------------------------------------------

CSplitBar::CSplitBar(CJWindow* parent) : CJWindow(parent, "Split Bar")
{
    SetSize(kSplitBarSide, kSplitBarSide);
}

void CSplitBar::SetLimits(int32_t low, int32_t high)
{
    m_low = low;
    // Clamping needs low not above high. Limits of 100 and 60 become 100 and 100, which holds the
    // bar in place.
    m_high = std::max(low, high);
}

void CSplitBar::MoveTo(int32_t x)
{
    x = std::clamp(x, m_low, m_high);
    // The parent hears only of real moves, not of a drag held against a limit.
    if (x == m_rect.left)
        return;
    SetX(x);
    NotifyParent(WindowNotify::kChanged);
}

bool CSplitBar::OnMouseDown(int button, const MousePoint& point)
{
    m_dragX = m_rect.left;
    return CJWindow::OnMouseDown(button, point);
}

bool CSplitBar::OnMouseTrack(const MousePoint&, const MousePoint& delta, uint32_t buttons, CSequence** cursor)
{
    if (!(buttons & 1))
        return false;
    if (cursor)
        *cursor = GetWindowCursor(kSplitBarDragCursor);
    // The sum is kept unclamped, so the bar stays with the pointer. With a limit of 200, a drag to
    // 230 and back to 210 leaves the bar at 200; it moves again only below that.
    m_dragX += delta.x;
    MoveTo(m_dragX);
    return true;
}

CSequence* CSplitBar::GetCursor(const MousePoint&)
{
    return GetWindowCursor(kSplitBarHoverCursor);
}

// ---- thumbnails ------------------------------------------------------------------------------

FrameRect* CFolderBrowsableImage::GetRect(FrameRect* out)
{
    if (!out)
        return out;
    *out = FrameRect{0, 0, 0, 0};
    return m_frame.GetRect(out);
}

CFont* CNotLoadedBrowsableImage::FindFont()
{
    CFontList& fonts = FontList();
    for (const char* name : {"Character Dialog", "Med Gold"})
    {
        // The first name found wins. Without either, the second font serves if the list has one,
        // else null, which Draw and GetRect both allow for.
        const uint32_t index = fonts.Find(name, VirtualArrayBase::kNoIndex);
        if (index != VirtualArrayBase::kNoIndex)
            return fonts.GetAt(index);
    }
    return fonts.GetCount() > 1 ? fonts.GetAt(1) : nullptr;
}

void CNotLoadedBrowsableImage::Draw(CFrameInterface* target, int32_t x, int32_t y)
{
    if (m_font && target)
        m_font->DrawTextA(target, x, y, kNotLoadedText, TextAlign::kLeft, 0);
}

FrameRect* CNotLoadedBrowsableImage::GetRect(FrameRect* out)
{
    if (!out)
        return out;
    *out = FrameRect{0, 0, 0, 0};
    // Measures the same text that Draw writes; without a font the rectangle stays empty.
    if (m_font)
        *out = FrameRect{0, 0, int32_t(m_font->GetTextWidth(kNotLoadedText, -1)), m_font->GetPointSize()};
    return out;
}

DString ImageBrowser_FileNamePart(const DString& name)
{
    const std::string text = name.CStr();
    const size_t slash = text.find_last_of("/\\");
    // Cuts after the last slash of either kind: "a/b\c.png" gives "c.png", a name ending in a
    // slash gives an empty string, and one without a slash comes back whole.
    return slash == std::string::npos ? name : DString(text.substr(slash + 1).c_str());
}
