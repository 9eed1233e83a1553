/*
 * Browses lists of items by folder, with a folder tree, a thumbnail view and their buttons in one
 * dialog. ShowList is the way in for a list: it hands the tree source to both halves, then
 * ShowSelectedFolder fills the view from the folder picked in the tree. Notices from the controls
 * come back through OnChildNotify, and OpenEntry decides whether a pick enters a folder, runs the
 * select action or opens a property window. The constructor must create the controls before
 * m_placementLoaded lets SetRect lay them out.
 */
#include "editors/CImageBrowser.h"

#include <algorithm>

#include "editors/CLevelEditor.h"
#include "editors/CLevelEditorStatusWindow.h"
#include "editors/CPropertyWindow.h"
#include "editors/TestSeams.h"
#include "foundation/FrameRect.h"
#include "foundation/Ini.h"
#include "objects/TrackedVirtualArray.h"
#include "objects/VirtualArrayBase.h"
#include "objects/VirtualArrayFolderTree.h"
#include "shell/KeyboardState.h"
#include "shell/TypedKeys.h"
#include "ui/CJButton.h"
#include "ui/CJCheckBox.h"
#include "ui/CJComboBox.h"
#include "ui/CJListBox.h"
#include "ui/CJStaticText.h"
#include "ui/CScreenWindow.h"

namespace
{

constexpr int kWithListChooser = 1;
constexpr int32_t kBrowserLeft = 20;
constexpr int32_t kBrowserTop = 20;
constexpr int32_t kBrowserWidth = 600;
constexpr int32_t kBrowserHeight = 400;
constexpr int32_t kDefaultSplitBarPos = 130;
// The split bar keeps this far from the browser's left and right edges.
constexpr int32_t kSplitBarEdge = 20;
constexpr int32_t kTreeModeButtonWidth = 8;
constexpr int32_t kViewScrollHeight = 2001;
constexpr int32_t kListWidthUnits = 20;
constexpr char16_t kPopupModeArrow = 0x25BC;
constexpr char16_t kSideModeArrow = 0x25C4;

// The list's entry in the list registry, or null.
const ListRegistryEntry* RegistryEntryOfList(VirtualArrayBase* list)
{
    // The cast gives null for a null list and for one that is no TrackedVirtualArray, and the
    // registry is then not asked.
    auto* tracked = dynamic_cast<TrackedVirtualArray*>(list);
    return tracked ? ListRegistry_Get()->FindEntry(tracked) : nullptr;
}

void AddBrowserChild(CJWindow* parent, CJWindow* child)
{
    parent->AddChild(child, WindowPlacement::kNone, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset,
                     CJWindow::kNoGrow);
}

// A browser that would overlap the editor's palette moves beside it, to the
// left where it fits, else to the right, else narrowed to the wider side:
// its close button and grip stay reachable whichever of the two is in front.
void KeepBesidePalette(CImageBrowser* browser)
{
    CLevelEditor* editor = CLevelEditor::Get();
    CJWindow* palette = editor ? editor->GetStatusWindow() : nullptr;
    CScreenWindow* screen = GetScreenWindowInstance();
    // Only a browser that is a child of the editor is moved, and only while the palette is shown;
    // one in another host keeps its place.
    if (!palette || !screen || !palette->IsVisible() || browser->GetParent() != editor)
        return;
    const FrameRect p = palette->GetRect();
    const FrameRect b = browser->GetRect();
    FrameRect overlap = b;
    if (!ClipRect(&p, &overlap))
        return;
    // With a browser 600 wide on a screen 1024 wide, a palette at 700 to 900 leaves 700 on the
    // left, so the browser goes to 100. A palette at 400 to 600 leaves 400 and 424: neither fits,
    // so the browser starts at 600 and is cut to 424.
    const int32_t width = b.right - b.left;
    const int32_t leftRoom = p.left;
    const int32_t rightRoom = screen->Width() - p.right;
    if (width <= leftRoom)
        browser->SetRectXYWH(p.left - width, b.top, width, b.bottom - b.top);
    else if (width <= rightRoom)
        browser->SetRectXYWH(p.right, b.top, width, b.bottom - b.top);
    else if (leftRoom >= rightRoom)
        browser->SetRectXYWH(0, b.top, std::max<int32_t>(leftRoom, 1), b.bottom - b.top);
    else
        browser->SetRectXYWH(p.right, b.top, rightRoom, b.bottom - b.top);
}

} // namespace

CImageBrowser::CImageBrowser(CJWindow* parent, const DString& name, int mode, const char* selectText,
                             SelectAction onSelect, VirtualArrayBase* list)
    : CJDialog(parent, name), m_onSelect(std::move(onSelect)), m_mode(mode)
{
    // 1. The dialog and its frame controls.
    AddCloseButton();
    AddTransparencyToggle();
    AddResizeGrip();
    SetRectXYWH(kBrowserLeft, kBrowserTop, kBrowserWidth, kBrowserHeight);

    // 2.-4. The controls; LayoutBrowser places them.
    if (m_mode == kWithListChooser)
    {
        m_chooser = new CJComboBox(this, ListRegistry_Get(), nullptr, kListWidthUnits);
        AddBrowserChild(this, m_chooser);
    }
    m_tree = new CJListBox(this, static_cast<ListControlSource*>(nullptr), nullptr, kListWidthUnits, 0);
    AddBrowserChild(this, m_tree);
    m_autoLoad = new CJCheckBox(this, "Auto Load", nullptr);
    AddBrowserChild(this, m_autoLoad);
    m_loadNow = new CJButton(this, "Load Now", nullptr);
    AddBrowserChild(this, m_loadNow);
    m_splitBar = new CSplitBar(this);
    AddBrowserChild(this, m_splitBar);
    m_treeModeButton = new CJButton(this, "<", nullptr);
    m_treeModeButton->SetWidth(kTreeModeButtonWidth);
    AddBrowserChild(this, m_treeModeButton);
    m_view = new CImageBrowserView(this);
    AddBrowserChild(this, m_view);
    m_view->SetScrollRange(m_view->Width(), kViewScrollHeight);
    // Label and button exist together or not at all, so in LayoutBrowser a test of m_selectButton
    // covers both.
    if (selectText)
    {
        m_label = new CJStaticText(this, "");
        AddBrowserChild(this, m_label);
        m_selectButton = new CJButton(this, selectText, nullptr);
        m_selectButton->SetEnabled(false);
        AddBrowserChild(this, m_selectButton);
    }

    // 5. Settings.
    LoadPlacement(nullptr, true);
    const char* file = GetWindowSettingsFile();
    m_splitBar->SetX(Ini_ReadInt(file, GetSection(), "Split Bar Pos", kDefaultSplitBarPos));
    m_popupTree = Ini_ReadBool(file, GetSection(), "Popup Tree", false);
    const bool autoLoad = Ini_ReadBool(file, GetSection(), "Auto Load", true);
    m_autoLoad->SetChecked(autoLoad ? 1 : 0);
    m_view->SetAutoLoad(autoLoad);
    // From here on SetRect lays the controls out; before this some of them might not exist, and
    // LayoutBrowser uses most of them without a null test.
    m_placementLoaded = true;

    // 6.-8. Layout, the list, the keyboard to the view.
    LayoutBrowser();
    if (!list && ListRegistry_Get()->GetCount() != 0)
        list = ListRegistry_Get()->GetEntry(0)->list;
    // A list outside the registry has no maker of its own and gets the view's default preview.
    const ListRegistryEntry* entry = RegistryEntryOfList(list);
    ShowList(list, list ? list->GetFolderTree() : nullptr, entry ? entry->previewFactory : nullptr);
    BringChildToFront(m_view);
}

CImageBrowser::~CImageBrowser()
{
    // Closing hides the browser until the toolkit deletes it; its place is
    // saved as shown, or the next browser would open hidden.
    m_visible = true;
}

// ---- lists and folders -----------------------------------------------------------------------

void CImageBrowser::SetTree(VirtualArrayFolderTree* tree, ListPreviewFactory maker)
{
    // The list is taken from the tree, so a null tree shows no list at all.
    ShowList(tree ? tree->GetList() : nullptr, tree, maker);
}

void ImageBrowserSeams::SetTree(CImageBrowser* browser, VirtualArrayFolderTree* tree, ListPreviewFactory maker)
{
    browser->SetTree(tree, maker);
}

void CImageBrowser::ShowList(VirtualArrayBase* list, VirtualArrayFolderTree* tree, ListPreviewFactory maker)
{
    m_folderTree = tree;
    m_maker = maker;
    // The new source is built and given to the tree before m_source lets the old one go, so the
    // tree is not left holding a freed source. The view gets its pointer right after, before it
    // reads the source again.
    auto source = std::make_unique<FolderOnlyTreeSource>(tree);
    m_tree->SetSource(source.get(), nullptr, true);
    m_source = std::move(source);
    m_view->SetList(list, tree, m_source.get(), maker);
    // The view already holds the list here, so a change notice from the chooser would compare
    // equal in OnChildNotify and not show the list a second time.
    if (m_chooser)
        if (auto* tracked = dynamic_cast<TrackedVirtualArray*>(m_view->GetList()))
            m_chooser->SelectItem(ListRegistry_Get()->IndexOf(tracked), true);
    m_tree->SelectItem(m_source->GetRoot(), true);
    ShowSelectedFolder(false, false);
}

void CImageBrowser::ShowSelectedFolder(bool add, bool flat)
{
    // Without add the old entries and the selection go first. With add the new entries are
    // appended, so the index of the selected entry still names the same one.
    if (!add)
        m_view->Clear();
    const uint32_t folder = m_tree->GetSelectedItemId();
    if (folder != ListControlSource::kNoItem && m_source && m_source->IsFolder(folder))
        m_view->AddFolder(folder, flat);
    m_view->Layout();
    // Clear drops the selection without a notice, so the label and the select button are brought
    // up to date here.
    if (!add)
        OnSelectionChanged();
}

void CImageBrowser::SelectItem(uint32_t index)
{
    VirtualArrayBase* list = GetList();
    if (!m_source || !list || index >= list->GetCount())
    {
        // No such item: its folder cannot be asked for.
        m_tree->SelectItem(m_source ? m_source->GetRoot() : ListControlSource::kNoItem, true);
        ShowSelectedFolder(false, false);
        return;
    }
    // The folder must be shown before the item is looked up, since FindEntry searches only the
    // entries now in the view. An item not found there gives -1, which selects nothing.
    m_tree->SelectItem(m_source->GetParent(index), true);
    ShowSelectedFolder(false, false);
    m_view->Select(m_view->FindEntry(index));
}

uint32_t CImageBrowser::GetSelectedIndex() const
{
    return m_view->GetEntryId(m_view->GetSelected());
}

void CImageBrowser::ShowNewItem(uint32_t index)
{
    ShowList(GetList(), m_folderTree, m_maker);
    SelectItem(index);
}

// ---- closing ---------------------------------------------------------------------------------

void CImageBrowser::Destroy()
{
    if (!IsClosed())
        m_visible = true;
    CJDialog::Destroy();
}

void CImageBrowser::CloseBrowser()
{
    m_onSelect = nullptr;
    SetVisible(false, true);
    // The browser stays alive until a later Update, so callers further up the stack, such as
    // OpenEntry, can still return through it.
    CloseLater();
}

// ---- layout ----------------------------------------------------------------------------------

void CImageBrowser::SetRect(const FrameRect& rect)
{
    CJDialog::SetRect(rect);
    if (m_placementLoaded)
        LayoutBrowser();
}

// Places the controls from the window's size, the split bar and the tree mode. In side mode the
// chooser and tree fill the left up to the split bar, with the view on its right; in popup mode
// chooser and tree become rows at the top and the view gets the full width below. Changes of size,
// split bar or mode all end here.
void CImageBrowser::LayoutBrowser()
{
    const int32_t m = GetMargin();
    const int32_t sp = GetSpacing();
    const int32_t rowHeight = m_loadNow->Height();
    const int32_t left = m;
    const int32_t top = GetNonClientHeight();
    const int32_t right = Width() - m;
    const int32_t bottom = Height() - m;
    const int32_t selectRow = m_selectButton ? m_selectButton->Height() + sp : 0;
    m_firstLeft = left;
    m_firstTop = top;
    auto place = [](CJWindow* window, int32_t x, int32_t y, int32_t w, int32_t h) {
        // A window too small for its controls would give zero or negative sizes; they become 1.
        window->SetRectXYWH(x, y, std::max(w, 1), std::max(h, 1));
    };

    // The limits go first because the clamp reads them back: a width of 600 gives 20 to 580, so a
    // position of 700 saved by a wider browser becomes 580.
    m_splitBar->SetLimits(kSplitBarEdge, Width() - kSplitBarEdge);
    const int32_t splitX = std::clamp(m_splitBar->GetRect().left, m_splitBar->GetLow(), m_splitBar->GetHigh());
    int32_t y = top;
    FrameRect view;
    if (!m_popupTree)
    {
        if (m_chooser)
        {
            place(m_chooser, left, y, splitX - left, m_chooser->Height());
            y += m_chooser->Height() + sp;
        }
        place(m_tree, left, y, splitX - left, bottom - y);
        // With the split bar at 130 the mode button and the bar below it both take 130 to 138, and
        // the view starts at 138.
        place(m_treeModeButton, splitX, top, kTreeModeButtonWidth, rowHeight);
        m_splitBar->SetVisible(true, false);
        place(m_splitBar, splitX, top + rowHeight, kTreeModeButtonWidth, bottom - top - rowHeight);
        view = FrameRect{splitX + kTreeModeButtonWidth, top, right, bottom - selectRow};
    }
    else
    {
        if (m_chooser)
        {
            place(m_chooser, left, y, right - left, m_chooser->Height());
            y += m_chooser->Height() + sp;
        }
        place(m_tree, left, y, right - left - kTreeModeButtonWidth, rowHeight);
        place(m_treeModeButton, right - kTreeModeButtonWidth, y, kTreeModeButtonWidth, rowHeight);
        m_splitBar->SetVisible(false, false);
        // The hidden bar keeps its clamped position, so side mode comes back with the same split.
        m_splitBar->SetX(splitX);
        y += rowHeight + sp;
        view = FrameRect{left, y, right, bottom - selectRow};
    }
    place(m_view, view.left, view.top, view.right - view.left, view.bottom - view.top);
    if (m_selectButton)
    {
        const int32_t w = m_selectButton->Width();
        place(m_selectButton, view.right - w, view.bottom + sp, w, m_selectButton->Height());
        place(m_label, view.left, view.bottom + sp, view.right - view.left - w - sp, m_selectButton->Height());
    }
    // "Load Now" and "Auto Load" right-aligned in the title row.
    if (CJButton* toggle = GetTransparencyToggle())
    {
        const FrameRect& t = toggle->GetRect();
        const int32_t h = t.bottom - t.top;
        // Placed from right to left: the check box is measured from where the button has just been
        // put.
        place(m_loadNow, t.left - sp - m_loadNow->Width(), t.top, m_loadNow->Width(), h);
        place(m_autoLoad, m_loadNow->GetRect().left - sp - m_autoLoad->Width(), t.top, m_autoLoad->Width(), h);
    }
    m_view->Layout();
}

// Changes the mode without saving it; OnChildNotify saves the choice when the button is pressed.
void CImageBrowser::SetPopupTree(bool popup)
{
    m_popupTree = popup;
    m_treeModeButton->SetText(DString(popup ? kPopupModeArrow : kSideModeArrow, 1));
    LayoutBrowser();
}

// ---- input and notices -----------------------------------------------------------------------

void CImageBrowser::Update(float seconds)
{
    // Polled, because the view swaps placeholders for previews by itself and sends no notice of
    // it.
    m_loadNow->SetEnabled(m_view->HasPlaceholder());
    // Last: a close asked for deletes the browser here.
    CJDialog::Update(seconds);
}

bool CImageBrowser::OnKeyDown(int key)
{
    // The base class goes first, so Escape and Backspace act here only when nothing there has
    // taken the key.
    if (CJDialog::OnKeyDown(key))
        return true;
    if (key == TypedKey::kEscape)
    {
        CloseBrowser();
        return true;
    }
    // Backspace goes up one folder. At the root there is nowhere to go, but the key still counts
    // as taken.
    if (key == TypedKey::kBackspace)
    {
        const uint32_t folder = m_tree->GetSelectedItemId();
        if (m_source && m_source->IsFolder(folder) && folder != m_source->GetRoot())
        {
            m_tree->SelectItem(m_source->GetParent(folder), true);
            ShowSelectedFolder(false, false);
        }
        return true;
    }
    return false;
}

bool CImageBrowser::OnMouseWheel(int steps, const MousePoint& point)
{
    // The wheel over the browser is the browser's, even where nothing of it
    // scrolls: passed on, it would restyle the editor's selected brick
    // hidden under the browser. Over the view it scrolls the grid.
    CJDialog::OnMouseWheel(steps, point);
    return HoldsScreenPoint(point);
}

// The label names folders too, while the button is enabled for items alone, since opening a folder
// does not run the select action.
void CImageBrowser::OnSelectionChanged()
{
    const int32_t selected = m_view->GetSelected();
    if (m_label)
        m_label->SetText(selected >= 0 ? m_view->GetEntryName(selected) : DString());
    if (m_selectButton)
        m_selectButton->SetEnabled(selected >= 0 && m_view->GetEntryId(selected) != VirtualArrayBase::kNoIndex &&
                                   !m_view->IsFolderEntry(selected));
}

void CImageBrowser::OpenEntry()
{
    const int32_t selected = m_view->GetSelected();
    const uint32_t id = m_view->GetEntryId(selected);
    if (selected < 0 || id == VirtualArrayBase::kNoIndex)
        return;
    // Folders are tested before the select action, so a browser opened to pick an item can still
    // be walked from folder to folder.
    if (m_view->IsFolderEntry(selected))
    {
        m_tree->SelectItem(id, true);
        ShowSelectedFolder(false, false);
        return;
    }
    if (m_onSelect)
    {
        // The action may close the browser: it runs from a copy.
        const SelectAction onSelect = m_onSelect;
        onSelect(this);
        CloseBrowser();
        return;
    }
    VirtualArrayBase* list = GetList();
    if (!list || !list->HasItemObjects() || id >= list->GetCount())
        return;
    // The item holds its own file: it is its own owner.
    if (CObject* item = list->GetAt(id))
        LevelEditor_OpenPropertyWindow(item, item);
}

// The section is the browser's title, so browsers with different titles keep separate settings.
void CImageBrowser::WriteInt(const char* key, int value)
{
    Ini_WriteInt(GetWindowSettingsFile(), GetSection(), key, value);
}

void CImageBrowser::WriteBool(const char* key, bool value)
{
    Ini_WriteBool(GetWindowSettingsFile(), GetSection(), key, value);
}

void CImageBrowser::OnChildNotify(CJWindow* child, int code)
{
    // A null child has to leave first: m_chooser and m_selectButton can be null themselves and
    // would compare equal to it.
    if (!child)
    {
        CJDialog::OnChildNotify(child, code);
        return;
    }
    if (child == m_view && (code == WindowNotify::kChosen || code == WindowNotify::kChanged))
    {
        if (code == WindowNotify::kChanged)
            OnSelectionChanged();
        else
            OpenEntry();
        return;
    }
    if (child == m_selectButton && code == WindowNotify::kChosen)
    {
        OpenEntry();
        return;
    }
    if (child == m_tree && code == WindowNotify::kChanged)
    {
        // Ctrl and Alt can be held together, which adds the whole subtree's items to those shown.
        const KeyboardState& keys = GetKeyboardState();
        ShowSelectedFolder(keys.IsControlDown(), keys.IsAltDown());
        return;
    }
    if (child == m_splitBar && code == WindowNotify::kChanged)
    {
        WriteInt("Split Bar Pos", m_splitBar->GetRect().left);
        LayoutBrowser();
        return;
    }
    if (child == m_chooser && (code == WindowNotify::kChosen || code == WindowNotify::kChanged))
    {
        const uint32_t index = m_chooser->GetSelectedItemId();
        ListRegistry* registry = ListRegistry_Get();
        // An id that names no entry is ignored, and so is the list already shown, which keeps its
        // folder and selection.
        if (index < registry->GetCount())
        {
            const ListRegistryEntry* entry = registry->GetEntry(index);
            if (entry->list && entry->list != m_view->GetList())
                ShowList(entry->list, entry->list->GetFolderTree(), entry->previewFactory);
        }
        return;
    }
    if (child == m_treeModeButton && code == WindowNotify::kChosen)
    {
        SetPopupTree(!m_popupTree);
        WriteBool("Popup Tree", m_popupTree);
        return;
    }
    if (child == m_autoLoad && code == WindowNotify::kChosen)
    {
        const bool on = m_autoLoad->GetChecked() != 0;
        m_view->SetAutoLoad(on);
        WriteBool("Auto Load", on);
        return;
    }
    if (child == m_loadNow && code == WindowNotify::kChosen)
    {
        m_view->LoadAll();
        return;
    }
    CJDialog::OnChildNotify(child, code);
}

// ---- opening ---------------------------------------------------------------------------------

CImageBrowser* OpenImageBrowser(const DString& title, int mode, const char* selectText,
                                CImageBrowser::SelectAction onSelect, VirtualArrayBase* list)
{
    CJWindow* host = PropertyWindow_GetHost();
    if (!host)
        host = CLevelEditor::Get();
    if (!host)
        return nullptr;
    auto* browser = new CImageBrowser(host, title, mode, selectText, std::move(onSelect), list);
    host->AddChildInFront(browser, WindowPlacement::kNone, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset,
                          CJWindow::kNoGrow);
    // Runs after the browser has been added, because it looks at the browser's parent.
    KeepBesidePalette(browser);
    return browser;
}

void CloseImageBrowser(CImageBrowser* browser)
{
    if (!browser)
        return;
    browser->CloseBrowser();
}
