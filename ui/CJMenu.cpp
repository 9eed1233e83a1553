/*
 * Runs menus as windows whose children are entries: a bar sets them side by side, a popup stacks
 * them, and both share drawing, arrow keys and clipboard calls. An entry's popup is placed by
 * OpenSubMenu and added to a window outside the menu itself. Closing an owned popup detaches it
 * and hands it back to its entry, so the same object can open again. Dismiss goes further and
 * passes the closing on to the owner entry. Enter and the clipboard calls act on the first child,
 * which stands for the current entry.
 */
#include "ui/CJMenu.h"

#include "foundation/StillHash.h"
#include "images/TextAlign.h"
#include "shell/TypedKeys.h"
#include "ui/CJMenuEntry.h"
#include "ui/CScreenWindow.h"

namespace
{

// Popups at pixel offsets, kept inside the window that takes them.
constexpr uint32_t kPopupFlags = CJWindow::kPixelOffsets | CJWindow::kKeepInParent;

} // namespace

// ---- CJMenu -------------------------------------------------------------------------------------

CJMenu::CJMenu(CJWindow* parent) : CJWindow(parent, "Menu")
{
    m_bevelWidth = 0;
    m_spacing = 0;
    m_margin = 2;
}

CJMenu::~CJMenu() = default;

void CJMenu::Draw(CFrameInterface* frame)
{
    if (!frame)
        return;
    // The texture covers the whole area, so it has to come before the bevel and the entries.
    const FrameRect whole{0, 0, m_contentWidth, m_contentHeight};
    FillWithBackgroundTexture(frame, whole);
    DrawBevel(m_font, frame, whole, m_textColor, m_color4, true, 15, false);
    CJWindow::Draw(frame);
}

bool CJMenu::MixOwnStillState(uint64_t& hash)
{
    StillHash_MixColor(hash, m_color4);
    return true;
}

bool CJMenu::Close()
{
    auto* popup = dynamic_cast<CJPopupMenu*>(this);
    // A bar, or a popup without an owner entry, closes like any other window.
    if (!m_ownerEntry.Get() || !popup)
        return CJWindow::Close();
    // Back to the entry, closed, for the next opening.
    CJMenuEntry* entry = m_ownerEntry.Get();
    // The pointer is about to be overwritten, so a different submenu held there is destroyed
    // first.
    if (entry->m_subMenu && entry->m_subMenu != popup)
        entry->m_subMenu->Destroy();
    entry->m_subMenu = popup;
    if (entry->m_openPopup.Get() == popup)
        entry->m_openPopup.Reset();
    m_ownerEntry.Reset();
    // The popup is removed from its parent but not destroyed, as the entry now keeps it.
    if (m_parent)
        m_parent->RemoveChild(this);
    return true;
}

CJMenuEntry* CJMenu::GetFrontEntry() const
{
    return dynamic_cast<CJMenuEntry*>(m_firstChild);
}

bool CJMenu::ChooseFrontEntry()
{
    CJMenuEntry* entry = GetFrontEntry();
    // The entry is not touched after Choose. Enter counts as handled even when the entry is
    // disabled or there is none.
    if (entry && entry->IsEnabled())
        entry->Choose();
    return true;
}

bool CJMenu::OnKeyDown(int key)
{
    if (key == TypedKey::kEnter)
        return ChooseFrontEntry();
    return CJWindow::OnKeyDown(key);
}

bool CJMenu::OnKeyDownWithArrows(int key, int previousKey, int nextKey)
{
    if (key == previousKey)
        FocusPreviousChild();
    else if (key == nextKey)
        FocusNextChild();
    else if (key == TypedKey::kEnter)
        return ChooseFrontEntry();
    else
        return CJWindow::OnKeyDown(key);
    return true;
}

void CJMenu::SetActive(bool active)
{
    UpdateEnabledState();
    CJWindow::SetActive(active);
}

bool CJMenu::Cut(bool doIt)
{
    return m_firstChild && m_firstChild->Cut(doIt);
}

bool CJMenu::Copy(bool doIt)
{
    return m_firstChild && m_firstChild->Copy(doIt);
}

bool CJMenu::Paste(bool doIt)
{
    return m_firstChild && m_firstChild->Paste(doIt);
}

bool CJMenu::Delete(bool doIt)
{
    return m_firstChild && m_firstChild->Delete(doIt);
}

bool CJMenu::UpdateTooltip(const MousePoint&)
{
    // An empty text replaces whatever tooltip was up, and returning true keeps the base class from
    // choosing another.
    ShowTooltipText(false, DString(), -1, -1);
    return true;
}

void CJMenu::OpenSubMenu(CJMenuEntry* entry, CJPopupMenu* popup)
{
    if (!entry || !popup || !m_parent)
        return;
    int32_t screenWidth, screenHeight;
    if (CScreenWindow* screen = GetScreenWindow())
    {
        screenWidth = screen->Width();
        screenHeight = screen->Height();
    }
    else
    {
        CJWindow* root = GetRootWindow();
        screenWidth = root->Width();
        screenHeight = root->Height();
    }
    const FrameRect& at = entry->GetScreenRect();
    int32_t x = at.right;
    int32_t y = at.top;
    // Too little room on the right moves the popup to the left of this menu: with screen width
    // 800, entry right edge 780, menu width 120 and popup width 150, x is 510. If that would be
    // negative, x stays on the right and kKeepInParent has to hold the popup inside.
    if (screenWidth - x < popup->Width())
    {
        const int32_t left = at.right - Width() - popup->Width();
        if (left >= 0)
            x = left;
    }
    if (screenHeight - y < popup->Height())
    {
        // Lines up the popup's bottom with the entry's: top 560, entry height 20 and popup height
        // 100 give 480.
        const int32_t top = y + entry->Height() - popup->Height();
        if (top >= 0)
            y = top;
    }
    m_parent->AddChildInFront(popup, WindowPlacement::kAtOffset, nullptr, x, y, kPopupFlags);
}

void CJMenu::Dismiss()
{
    if (!m_parent)
        return;
    // Copied first, because Close resets m_ownerEntry. A handle is used so that the entry is
    // looked up again after the closing.
    const WindowHandleOf<CJMenuEntry> owner = m_ownerEntry;
    if (!Close())
        return;
    if (CJMenuEntry* entry = owner.Get())
        entry->DismissMenus();
}

void CJMenu::AddSeparator()
{
    auto* last = dynamic_cast<CJMenuEntry*>(m_lastChild);
    // No separator comes first or follows another one, so callers may ask for one freely between
    // groups.
    if (!last || last->IsSeparator())
        return;
    AddItem(new CJMenuSeparator(this));
}

// ---- CJMenuBar ----------------------------------------------------------------------------------

CJMenuBar::CJMenuBar(CJWindow* parent) : CJMenu(parent) {}

bool CJMenuBar::OnMouseDown(int button, const MousePoint& point)
{
    CJWindow::OnMouseDown(button, point);
    // The bar uses up the press even when no entry took it.
    return true;
}

bool CJMenuBar::OnKeyDown(int key)
{
    return OnKeyDownWithArrows(key, TypedKey::kLeft, TypedKey::kRight);
}

void CJMenuBar::OpenSubMenu(CJMenuEntry* entry, CJPopupMenu* popup)
{
    if (!entry || !popup || !m_parent)
        return;
    CJWindow* root = GetRootWindow();
    const FrameRect& at = entry->GetScreenRect();
    // Opens below the entry if it fits, otherwise above: with root height 600, entry from 560 to
    // 580 and popup height 100, y is 460.
    const int32_t y = at.bottom + popup->Height() <= root->Height() ? at.bottom : at.top - popup->Height();
    root->AddChildInFront(popup, WindowPlacement::kAtOffset, nullptr, at.left, y, kPopupFlags);
}

void CJMenuBar::AddItem(CJMenuEntry* entry)
{
    if (entry)
        AddChild(entry, m_firstChild ? WindowPlacement::kRightOfPrevious : WindowPlacement::kTopLeft, nullptr,
                 kDefaultOffset, kDefaultOffset, 0);
}

// ---- CJPopupMenu --------------------------------------------------------------------------------

CJPopupMenu::CJPopupMenu(CJWindow* parent) : CJMenu(parent)
{
    SetModal(true);
}

bool CJPopupMenu::OnMouseDown(int button, const MousePoint& point)
{
    // A press that nothing took and that lies outside dismisses the popup along with the menus it
    // came from, whereas Escape closes this popup alone.
    if (!CJWindow::OnMouseDown(button, point) && !HoldsScreenPoint(point))
        Dismiss();
    return true;
}

bool CJPopupMenu::OnKeyDown(int key)
{
    if (key != TypedKey::kEscape)
        return OnKeyDownWithArrows(key, TypedKey::kUp, TypedKey::kDown);
    Close();
    return true;
}

void CJPopupMenu::AddItem(CJMenuEntry* entry)
{
    if (!entry)
        return;
    AddChild(entry, m_firstChild ? WindowPlacement::kBelowPrevious : WindowPlacement::kTopLeft, nullptr, kDefaultOffset,
             kDefaultOffset, 0);
    // Runs over all entries after each addition, so the earlier ones are lined up with the new
    // one.
    AlignColumns(m_firstChild, m_lastChild, TextAlign::kLeft);
}

void CJPopupMenu::HideMenu()
{
    SetVisible(false, true);
}
