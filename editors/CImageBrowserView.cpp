/*
 * Shows a folder's contents as a grid of thumbnails and lets the user select, open and create
 * items. SetList must come first, as it sets the list, source and preview maker that AddFolder
 * builds entries with; Layout then gives each entry its box, and Draw and the mouse code work from
 * those boxes. Items not loaded yet can stand as placeholders, which Update replaces one at a time
 * on a timer. Picks go to the parent window as notices, kChanged from Select and kChosen for
 * opening, and the parent reads the entry back through the getters.
 */
#include "editors/CImageBrowserView.h"

#include <algorithm>

#include "editors/CAssetDependencyBrowser.h"
#include "editors/CImageBrowser.h"
#include "editors/SaveAsWindows.h"
#include "images/CFont.h"
#include "images/CFontList.h"
#include "images/CFrameInterface.h"
#include "images/TextAlign.h"
#include "objects/BoundMethodAction.h"
#include "objects/EditorHooks.h"
#include "objects/TrackedVirtualArray.h"
#include "objects/VirtualArrayBase.h"
#include "objects/VirtualArrayFolderTree.h"
#include "platform/Clock.h"
#include "shell/MouseState.h"
#include "shell/TypedKeys.h"
#include "ui/CJMenu.h"
#include "ui/CJMenuEntry.h"
#include "ui/ScopedClip.h"

namespace
{

constexpr int32_t kThumbnailMinimumWidth = 80;
constexpr int32_t kThumbnailMargin = 2;
// Entries at least this wide are name rows: one line, left-aligned.
constexpr int32_t kNameRowWidth = 1000;
constexpr uint32_t kPlaceholderDelayMs = 1500;
constexpr int32_t kLongestLoadWaitMs = 10000;
constexpr uint32_t kBevelAllSides = 1 | 2 | 4 | 8;
constexpr uint32_t kLeftButtonOnly = 1;

// Left and top belong to the box, right and bottom do not: a box from 0 to 80 holds 79 but not 80,
// so neighbours never share a point.
bool BoxHolds(const FrameRect& box, int32_t x, int32_t y)
{
    return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
}

} // namespace

CImageBrowserView::CImageBrowserView(CJWindow* parent) : CJWindow(parent, "Image Browser Window")
{
    SetTabStop(true);
    SetScrollBarsEnabled(true);
    SetColor5(101, 91, 85);
}

CImageBrowserView::~CImageBrowserView()
{
    // A Save-As dialog still open for the request closes with it.
    delete m_request;
}

// ---- contents --------------------------------------------------------------------------------

void CImageBrowserView::SetList(VirtualArrayBase* list, VirtualArrayFolderTree* tree, FolderOnlyTreeSource* source,
                                ListPreviewFactory maker)
{
    // A null maker becomes MakeEmptyPreview, and m_hasOwnMaker then keeps AddItemEntry from
    // putting up placeholders.
    m_hasOwnMaker = maker != nullptr;
    m_maker = maker ? maker : &MakeEmptyPreview;
    m_tree = tree;
    m_source = source;
    Clear();
    // The same list keeps its request: a Save-As completing may be what
    // asked for the new tree, and its action belongs to the request.
    if (list != m_list || !m_request)
    {
        delete m_request;
        m_request = list ? list->CreateNewItemRequest() : nullptr;
    }
    m_list = list;
}

// Empties the view and drops any load that was due, but sends no notice; the caller has to tell
// the parent that the selection is gone.
void CImageBrowserView::Clear()
{
    m_hover = -1;
    m_loadDue = false;
    m_entries.clear();
    SetScrollPosition(0, 0);
    m_selected = -1;
    m_layoutDirty = true;
}

void CImageBrowserView::AddFolder(uint32_t folder, bool flat)
{
    if (!m_source || folder == ListControlSource::kNoItem)
        return;
    ListControlSource& all = m_source->All();
    if (flat)
    {
        AddFlatItems(folder);
    }
    else
    {
        // Kept for CreateNew, which hands it to the Save-As dialog.
        all.GetPath(m_folderPath, folder);
        // A folder other than the root starts with an entry for its parent; the entry's id is the
        // parent's, so opening it moves up.
        if (folder != all.GetRoot())
            AddFolderEntry(all.GetParent(folder), true);
        const uint32_t count = all.GetChildCount(folder);
        // The tree lists items before folders; folders are shown first.
        for (uint32_t k = 0; k < count; ++k)
            if (const uint32_t child = all.GetChild(folder, k); m_source->IsFolder(child))
                AddFolderEntry(child, false);
        for (uint32_t k = 0; k < count; ++k)
            if (const uint32_t child = all.GetChild(folder, k); !m_source->IsFolder(child))
                AddItemEntry(child);
    }
    m_layoutDirty = true;
}

// Walks the subtree depth first and adds only items. A folder's subfolders come before its own
// items: item a beside a subfolder holding b gives b, then a.
void CImageBrowserView::AddFlatItems(uint32_t folder)
{
    ListControlSource& all = m_source->All();
    const uint32_t count = all.GetChildCount(folder);
    for (uint32_t k = 0; k < count; ++k)
        if (const uint32_t child = all.GetChild(folder, k); m_source->IsFolder(child))
            AddFlatItems(child);
    for (uint32_t k = 0; k < count; ++k)
        if (const uint32_t child = all.GetChild(folder, k);
            child != ListControlSource::kNoItem && !m_source->IsFolder(child))
            AddItemEntry(child);
}

void CImageBrowserView::AddFolderEntry(uint32_t folder, bool parent)
{
    auto entry = std::make_unique<ImageBrowserEntry>();
    entry->image = new CFolderBrowsableImage(m_tree, folder, FolderFrame(parent));
    if (!entry->image)
        return;
    MeasureEntry(*entry);
    m_entries.push_back(std::move(entry));
    m_layoutDirty = true;
}

void CImageBrowserView::AddItemEntry(uint32_t index)
{
    if (!m_list || index >= m_list->GetCount())
        return;
    auto entry = std::make_unique<ImageBrowserEntry>();
    if (m_hasOwnMaker && !m_list->IsItemLoaded(index))
    {
        if (!m_placeholderFontLookedUp)
        {
            m_placeholderFontLookedUp = true;
            m_placeholderFont = CNotLoadedBrowsableImage::FindFont();
        }
        entry->image = new CNotLoadedBrowsableImage(m_tree, index, m_placeholderFont);
        entry->placeholder = true;
        // Each new placeholder pushes the first load back, so it starts 1.5 seconds after the last
        // one was added.
        m_nextLoad = Clock_GetTickCount() + kPlaceholderDelayMs;
        m_loadDue = true;
    }
    else
    {
        entry->image = m_maker(m_tree, index);
    }
    if (!entry->image)
        entry->image = MakeEmptyPreview(m_tree, index);
    if (!entry->image)
        return;
    MeasureEntry(*entry);
    m_entries.push_back(std::move(entry));
    m_layoutDirty = true;
}

CFrame* CImageBrowserView::FolderFrame(bool parent)
{
    // The flag, not the pointers, records the lookup, so a frame that is not found is searched for
    // only once.
    if (!m_folderFramesLookedUp)
    {
        m_folderFramesLookedUp = true;
        m_folderFrames[0] = FrameList_Find("Large Folder");
        m_folderFrames[1] = FrameList_Find("Parent Folder");
    }
    return m_folderFrames[parent ? 1 : 0];
}

CFont* CImageBrowserView::GetNameFont()
{
    if (!m_nameFontLookedUp)
    {
        m_nameFontLookedUp = true;
        CFontList& fonts = FontList();
        const uint32_t index = fonts.Find("Small Gold", VirtualArrayBase::kNoIndex);
        m_nameFont = index != VirtualArrayBase::kNoIndex ? fonts.GetAt(index) : nullptr;
    }
    return m_nameFont ? m_nameFont : GetFont();
}

// Works out the box size and where the image's origin lies in it. An image spanning 0 to 40 is
// widened by 20 on each side to -20 to 60, so the box is 84 wide with the margins and originX is
// 22, which centres the image. With an image height of 60 and two name lines of 10, the box is 84
// high.
void CImageBrowserView::MeasureEntry(ImageBrowserEntry& entry)
{
    FrameRect bounds{0, 0, 0, 0};
    entry.image->GetRect(&bounds);
    if (bounds.left >= bounds.right)
        bounds = FrameRect{0, 0, 0, 0};
    const int32_t width = bounds.right - bounds.left;
    if (width < kThumbnailMinimumWidth)
    {
        const int32_t d = (kThumbnailMinimumWidth - width) / 2;
        bounds.left -= d;
        bounds.right += d;
    }
    entry.boxWidth = bounds.right - bounds.left + 2 * kThumbnailMargin;
    entry.lineCount = 0;
    int32_t lineHeight = 0;
    if (CFont* font = GetNameFont())
    {
        const DString name = ImageBrowser_FileNamePart(GetNameOf(entry));
        entry.lineCount = name.IsEmpty() ? 0 : font->CountWrappedLines(name.CStr(), entry.boxWidth);
        lineHeight = font->GetPointSize();
    }
    entry.boxHeight = bounds.bottom - bounds.top + 2 * kThumbnailMargin + entry.lineCount * lineHeight;
    entry.originX = kThumbnailMargin - bounds.left;
    entry.originY = kThumbnailMargin - bounds.top;
}

DString CImageBrowserView::GetNameOf(const ImageBrowserEntry& entry)
{
    DString name;
    if (m_source && entry.image)
        m_source->All().GetName(name, entry.image->GetIndex());
    return name;
}

DString CImageBrowserView::GetEntryName(int32_t i)
{
    if (i < 0 || i >= int32_t(m_entries.size()))
        return DString();
    return ImageBrowser_FileNamePart(GetNameOf(*m_entries[size_t(i)]));
}

// Items give their list index and folders their id in the tree. An index outside the entries, such
// as the -1 of no selection, gives kNoIndex.
uint32_t CImageBrowserView::GetEntryId(int32_t i) const
{
    if (i < 0 || i >= int32_t(m_entries.size()))
        return VirtualArrayBase::kNoIndex;
    return m_entries[size_t(i)]->image->GetIndex();
}

bool CImageBrowserView::IsFolderEntry(int32_t i) const
{
    return m_source && m_source->IsFolder(GetEntryId(i));
}

int32_t CImageBrowserView::FindEntry(uint32_t id) const
{
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i]->image->GetIndex() == id)
            return int32_t(i);
    return -1;
}

// ---- loading ---------------------------------------------------------------------------------

void CImageBrowserView::LoadEntry(uint32_t i)
{
    // Does nothing for an entry that holds no placeholder, so Select can call it on every pick.
    if (!IsPlaceholder(int32_t(i)))
        return;
    const uint32_t t0 = Clock_GetTickCount();
    ImageBrowserEntry& old = *m_entries[i];
    // Copied out, as the old entry is destroyed when the new one takes its place.
    void* owner = old.image->GetOwner();
    const uint32_t index = old.image->GetIndex();
    // The returned object is not used here; asking for it lets the list bring the item in before
    // the maker runs.
    if (m_list && m_list->HasItemObjects() && index < m_list->GetCount())
        m_list->GetAt(index);
    auto entry = std::make_unique<ImageBrowserEntry>();
    entry->image = m_maker(owner, index);
    if (!entry->image)
        entry->image = MakeEmptyPreview(owner, index);
    if (entry->image)
    {
        MeasureEntry(*entry);
        m_entries[i] = std::move(entry);
    }
    else
    {
        // Out of memory: the placeholder stays, never asked for again.
        old.placeholder = false;
    }
    m_layoutDirty = true;
    const uint32_t t1 = Clock_GetTickCount();
    const int32_t took = std::max(Clock_TickDifference(t1, t0), 0);
    // The next load waits twice as long as this one took, up to ten seconds: 300 ms gives 600 ms,
    // and 6000 ms gives 10000 ms. Slow items therefore leave time for input between loads. The
    // doubling is done in 64 bits so that it cannot overflow.
    m_nextLoad = t1 + uint32_t(std::min(2 * int64_t(took), int64_t(kLongestLoadWaitMs)));
    // Set even when no placeholder is left; Update then finds none and the loading stops.
    m_loadDue = true;
}

// Loads everything in one call, without the waits. The loop ends because LoadEntry either replaces
// a placeholder or clears its flag.
void CImageBrowserView::LoadAll()
{
    for (int32_t i = NextPlaceholder(); i >= 0; i = NextPlaceholder())
        LoadEntry(uint32_t(i));
}

// What the user is looking at goes first: the selected entry, then the one under the pointer at
// the last Draw, then the order of the grid.
int32_t CImageBrowserView::NextPlaceholder() const
{
    if (IsPlaceholder(m_selected))
        return m_selected;
    if (IsPlaceholder(m_hover))
        return m_hover;
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i]->placeholder)
            return int32_t(i);
    return -1;
}

void CImageBrowserView::SetAutoLoad(bool on)
{
    m_autoLoad = on;
    if (!on)
        m_loadDue = false;
    else if (HasPlaceholder())
        ScheduleLoadNow();
}

void CImageBrowserView::ScheduleLoadNow()
{
    // A load already due keeps its time, so switching auto load on does not cut a wait short.
    if (m_loadDue)
        return;
    m_nextLoad = Clock_GetTickCount();
    m_loadDue = true;
}

void CImageBrowserView::Update(float seconds)
{
    if (m_loadDue && Clock_TickReached(Clock_GetTickCount(), m_nextLoad))
    {
        // Cleared before the load because LoadEntry sets it again for the next one. With auto load
        // off the due load lapses, and SetAutoLoad schedules a new one later.
        m_loadDue = false;
        if (m_autoLoad)
            if (const int32_t i = NextPlaceholder(); i >= 0)
                LoadEntry(uint32_t(i));
    }
    for (const auto& entry : m_entries)
        entry->image->Update(seconds);
    Layout();
    CJWindow::Update(seconds);
}

// ---- layout and drawing ----------------------------------------------------------------------

void CImageBrowserView::Layout()
{
    // A resize, or a scroll bar come or gone, changes the width to fill.
    const int32_t w = GetClientWidth();
    if (!m_layoutDirty && w == m_layoutWidth)
        return;
    m_layoutDirty = false;
    m_layoutWidth = w;
    const int32_t m = GetMargin();
    int32_t x = m;
    int32_t y = m;
    int32_t rowHeight = 0;
    int32_t widest = 0;
    size_t rowStart = 0;
    // Aligns a finished row at the bottom: an entry 84 high in a row of 120 gets a rowOffset of
    // 36, and its box grows by the same. Each box then fills the row's height, and Draw moves the
    // image down by rowOffset.
    auto closeRow = [&](size_t end) {
        for (size_t k = rowStart; k < end; ++k)
        {
            ImageBrowserEntry& e = *m_entries[k];
            e.rowOffset = rowHeight - e.boxHeight;
            e.box.bottom += e.rowOffset;
        }
    };
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        ImageBrowserEntry& e = *m_entries[i];
        // With a width of 300, a margin of 4 and boxes of 84, three entries end at 256 and the
        // fourth would reach 340, past 296, so it wraps. The test of x against m keeps an entry
        // wider than the view from closing a row that is still empty.
        if (x > m && x + e.boxWidth > w - m)
        {
            closeRow(i);
            y += rowHeight;
            x = m;
            rowHeight = 0;
            rowStart = i;
        }
        e.box = FrameRect{x, y, x + e.boxWidth, y + e.boxHeight};
        rowHeight = std::max(rowHeight, e.boxHeight);
        widest = std::max(widest, e.box.right);
        x += e.boxWidth;
    }
    closeRow(m_entries.size());
    const int32_t height = y + rowHeight + m;
    if (widest != GetScrollContentWidth() || height != GetScrollContentHeight())
        SetScrollRange(widest, height);
}

void CImageBrowserView::Draw(CFrameInterface* frame)
{
    if (!frame)
        return;
    Layout();
    FrameRect visible{0, 0, 0, 0};
    GetVisibleClientRect(0, 0, &visible);
    DrawBevel(GetFont(), frame, visible, m_textColor, m_color4, false, kBevelAllSides, false);
    const int32_t inset = GetUnit();
    MousePoint mouse{0, 0};
    GetMouseState().GetPosition(&mouse);
    // Adding the scroll position turns the pointer into content coordinates, the ones the boxes
    // use.
    const int32_t mx = mouse.x - m_screenRect.left + ScrollX();
    const int32_t my = mouse.y - m_screenRect.top + ScrollY();
    const bool pointerInside = IsEnabled() && BoxHolds(visible, mx, my) && HoldsScreenPoint(mouse) &&
                               GetMouseState().GetButtons() != kLeftButtonOnly;
    CFont* font = GetNameFont();
    const int32_t pointSize = font ? font->GetPointSize() : 0;
    int32_t hover = -1;
    {
        const ScopedClip clip(frame, visible);
        for (size_t i = 0; i < m_entries.size() && !clip.IsEmpty(); ++i)
        {
            ImageBrowserEntry& e = *m_entries[i];
            const FrameRect& box = e.box;
            if (box.bottom <= visible.top || box.top >= visible.bottom || box.right <= visible.left ||
                box.left >= visible.right)
                continue;
            const FrameRect inner{box.left + inset, box.top + inset, box.right - inset, box.bottom - inset};
            if (int32_t(i) == m_selected)
                frame->FillRect(&inner, m_color5);
            if (pointerInside && BoxHolds(box, mx, my))
            {
                DrawBevel(GetFont(), frame, box, m_textColor, m_color4, false, kBevelAllSides, false);
                DrawBevel(GetFont(), frame, inner, m_textColor, m_color4, true, kBevelAllSides, false);
                hover = int32_t(i);
            }
            e.image->Draw(frame, box.left + e.originX, box.top + e.rowOffset + e.originY);
            if (!font || e.lineCount == 0)
                continue;
            const DString name = GetEntryName(int32_t(i));
            // Wrapped names are centred and start lineCount lines above the bottom of the box, in
            // the room MeasureEntry added for them.
            if (e.boxWidth < kNameRowWidth)
                font->DrawWrappedText(frame, (box.left + box.right) / 2, box.bottom - e.lineCount * pointSize - 1, name,
                                      e.boxWidth, pointSize - int32_t(font->GetLineSpacing()), TextAlign::kCentred);
            else
                font->DrawText(frame, box.left, box.bottom - pointSize - 2, name, TextAlign::kLeft, 0);
        }
    }
    m_hover = hover;
    CJWindow::Draw(frame);
}

void CImageBrowserView::ScrollIntoView(int32_t i)
{
    if (i < 0 || i >= int32_t(m_entries.size()))
        return;
    Layout();
    FrameRect visible{0, 0, 0, 0};
    if (!GetVisibleClientRect(0, 0, &visible))
        return;
    const FrameRect& box = m_entries[size_t(i)]->box;
    // A box above the visible part is brought to its top edge. With 0 to 400 visible and a box
    // from 380 to 470, the view scrolls down by 70, just enough to show the bottom of the box.
    if (box.top < visible.top)
        SetScrollY(box.top);
    else if (box.bottom > visible.bottom)
        SetScrollY(ScrollY() + box.bottom - visible.bottom);
}

// An index outside the entries clears the selection. The notice goes out even when the selection
// stays the same, and comes last so that the parent reads the new one.
void CImageBrowserView::Select(int32_t i)
{
    m_selected = i >= 0 && i < int32_t(m_entries.size()) ? i : -1;
    if (m_selected >= 0)
    {
        ScrollIntoView(m_selected);
        LoadEntry(uint32_t(m_selected));
    }
    NotifyParent(WindowNotify::kChanged);
}

// ---- input -----------------------------------------------------------------------------------

bool CImageBrowserView::OnMouseDown(int button, const MousePoint& point)
{
    if (CJWindow::OnMouseDown(button, point))
        return true;
    if (button != 0 && button != 1)
        return false;
    Layout();
    const int32_t x = point.x - m_screenRect.left + ScrollX();
    const int32_t y = point.y - m_screenRect.top + ScrollY();
    int32_t hit = -1;
    for (size_t i = 0; i < m_entries.size() && hit < 0; ++i)
        if (BoxHolds(m_entries[i]->box, x, y))
            hit = int32_t(i);
    // A press on empty space gives -1 and clears the selection. The right button selects too,
    // before the menu opens, so the menu's commands act on the entry under the pointer.
    Select(hit);
    if (button == 1)
        OpenMenu();
    return true;
}

bool CImageBrowserView::OnDoubleClick(int button, const MousePoint& point, bool* taken)
{
    if (CJWindow::OnDoubleClick(button, point, taken))
        return true;
    // Relies on the selection made by the press before it and does no hit test of its own.
    if (button != 0 || m_selected < 0)
        return false;
    if (taken)
        *taken = true;
    // The parent may show another folder or close on this notice, so no entry is used after it.
    NotifyParent(WindowNotify::kChosen);
    return true;
}

bool CImageBrowserView::OnKeyDown(int key)
{
    if (CJWindow::OnKeyDown(key))
        return true;
    if (m_entries.empty())
        return false;
    const int32_t last = int32_t(m_entries.size()) - 1;
    switch (key)
    {
    // The arrows step by one entry, not by a row, and stop at the first and the last.
    case TypedKey::kUp:
    case TypedKey::kLeft: Select(m_selected < 0 ? 0 : std::max(m_selected - 1, 0)); return true;
    case TypedKey::kDown:
    case TypedKey::kRight: Select(m_selected < 0 ? last : std::min(m_selected + 1, last)); return true;
    case TypedKey::kEnter:
        if (m_selected < 0)
            return false;
        NotifyParent(WindowNotify::kChosen);
        return true;
    case TypedKey::kContextMenu: OpenMenu(); return true;
    default: return false;
    }
}

// ---- the view menu ---------------------------------------------------------------------------

void CImageBrowserView::OpenMenu()
{
    using Command = BoundMethodActionOf<CImageBrowserView>;
    auto* menu = new CJPopupMenu(this);
    menu->AddItem(new CJMenuItem(
        menu, "Open", new Command(this, &CImageBrowserView::OpenSelected, &CImageBrowserView::HasSelection), 0));
    menu->AddItem(
        new CJMenuItem(menu, "Browse Asset Dependencies",
                       new Command(this, &CImageBrowserView::BrowseDependencies, &CImageBrowserView::HasSelection), 0));
    if (m_request)
    {
        DString text("Create new ");
        text += m_request->classDisplayName;
        menu->AddItem(new CJMenuItem(menu, text.CStr(), new Command(this, &CImageBrowserView::CreateNew), 0));
    }
    CJWindow* root = GetRootWindow();
    (root ? root : this)->AddChildInFront(menu, WindowPlacement::kAtMouse, nullptr, 0, 0, 0);
}

void CImageBrowserView::OpenSelected()
{
    if (m_selected >= 0)
        NotifyParent(WindowNotify::kChosen);
}

void CImageBrowserView::BrowseDependencies()
{
    auto* tracked = dynamic_cast<TrackedVirtualArray*>(m_list);
    // Only a list found in the registry can be browsed for dependencies; for others the command
    // does nothing.
    if (m_selected < 0 || !tracked || !ListRegistry_Get()->FindEntry(tracked))
        return;
    OpenAssetDependencyBrowser(m_list, GetEntryId(m_selected));
}

void CImageBrowserView::CreateNew()
{
    CJWindow* host = GetParent() ? GetParent() : this;
    // The action given to the dialog brings control back to CompleteCreate, which reads the
    // finished request.
    SaveAsWindows_OpenForNewItem(m_request, m_folderPath,
                                 new BoundMethodActionOf<CImageBrowserView>(this, &CImageBrowserView::CompleteCreate),
                                 host);
}

void CImageBrowserView::CompleteCreate()
{
    if (!m_list)
        return;
    const uint32_t index = m_list->AddItemFromRequest(m_request);
    // An index past the end means that no item was added.
    if (index >= m_list->GetCount())
        return;
    // ShowNewItem leads back into SetList with the same list, so m_request survives while its own
    // action is still running.
    if (auto* browser = dynamic_cast<CImageBrowser*>(GetParent()))
        browser->ShowNewItem(index);
}
