/*
 * Turns presses, releases and hot keys on a menu's children into Choose, which either opens the
 * entry's submenu or runs its action and then closes the menus. A popup is held by m_subMenu while
 * closed, when the entry owns it, and by the m_openPopup handle while it is open in the window
 * tree. Choose moves it from the first to the second. An action may delete the entry or its menu,
 * so the handlers return straight after Choose without reading a member.
 */
#include "ui/CJMenuEntry.h"

#include "foundation/StillHash.h"
#include "images/CFont.h"
#include "images/CFrameInterface.h"
#include "images/PixelFormat.h"
#include "images/TextAlign.h"
#include "objects/BoundMethodAction.h"
#include "ui/CJMenu.h"
#include "ui/JWindowToolkit.h"

namespace
{

const char16_t kArrow = u'\u25BA';

} // namespace

// ---- CJMenuEntry --------------------------------------------------------------------------------

CJMenuEntry::CJMenuEntry(CJWindow* parent) : CJWindow(parent)
{
    // Without this a disabled entry would get no moves, and OnMouseMove could not highlight it.
    SetMovesWhileDisabled(true);
}

// Only the closed submenu is deleted here; an open popup belongs to the window tree and is known
// only by its handle.
CJMenuEntry::~CJMenuEntry()
{
    delete m_action;
    delete m_subMenu;
}

CJMenu* CJMenuEntry::GetMenu() const
{
    return dynamic_cast<CJMenu*>(m_parent);
}

void CJMenuEntry::DrawArrow(CFrameInterface* frame)
{
    if (m_showArrow && m_font && frame)
        m_font->DrawText(frame, m_contentWidth - m_bevelWidth, m_bevelWidth, DString(kArrow, 1), TextAlign::kRight, 0);
}

void CJMenuEntry::Draw(CFrameInterface* frame)
{
    CJWindow::Draw(frame);
    DrawArrow(frame);
}

bool CJMenuEntry::MixOwnStillState(uint64_t& hash)
{
    StillHash_Mix(hash, m_highlighted);
    StillHash_Mix(hash, m_showArrow);
    StillHash_Mix(hash, m_hotKeyPosition);
    StillHash_Mix(hash, m_hotKeyLength);
    StillHash_Mix(hash, m_bevelWidth);
    StillHash_MixColor(hash, m_color4);
    return true;
}

// A separator fails twice, having no tab stop and being disabled, so neither a press nor a release
// can choose it.
bool CJMenuEntry::CanActOn(int button, const MousePoint& point)
{
    return (button == 0 || button == 1) && m_active && m_tabStop && IsEnabled() && HoldsScreenPoint(point);
}

bool CJMenuEntry::OnMouseDown(int button, const MousePoint& point)
{
    if (CJWindow::OnMouseDown(button, point))
        return true;
    // m_subMenu is null once the popup is open, so a second press does not open it again.
    if (!m_subMenu || !CanActOn(button, point))
        return false;
    Choose();
    return true;
}

bool CJMenuEntry::OnMouseUp(int button, const MousePoint& point)
{
    if (CJWindow::OnMouseUp(button, point))
        return true;
    if (!CanActOn(button, point))
        return false;
    Choose();
    return true;
}

bool CJMenuEntry::OnMouseMove(const MousePoint& point, const MousePoint&, CSequence**)
{
    if (m_tabStop && HoldsScreenPoint(point))
    {
        // The front child is the entry that Enter chooses, so the pointer and the keyboard share
        // one selection.
        m_highlighted = true;
        if (m_parent)
            m_parent->BringChildToFront(this);
        return true;
    }
    m_highlighted = false;
    return false;
}

bool CJMenuEntry::OnHotKey(int key)
{
    if (CJWindow::OnHotKey(key))
        return true;
    if (!m_subMenu)
        return false;
    // A closed popup is outside the tree, so its items ask their actions now, before one of them
    // can answer the key.
    m_subMenu->UpdateEnabledState();
    return m_subMenu->OnHotKey(key);
}

bool CJMenuEntry::ActivateByHotKey()
{
    Choose();
    return true;
}

void CJMenuEntry::UpdateEnabledState()
{
    // An action without a test leaves the enabled state as it was set elsewhere.
    if (m_action && m_action->HasTest())
        SetEnabled(m_action->IsEnabled());
}

void CJMenuEntry::Choose()
{
    CJMenu* menu = GetMenu();
    if (m_subMenu)
    {
        // A menu outside the tree (a closed popup answering a shortcut) has
        // nowhere to put a submenu: it stays closed.
        if (!menu || !menu->GetParent())
            return;
        // The popup changes hands here: m_subMenu is cleared so that the destructor cannot delete
        // a window the tree now holds. The owner link is set before OpenSubMenu, since closing the
        // popup relies on it to find the way back.
        CJPopupMenu* popup = m_subMenu;
        m_subMenu = nullptr;
        m_openPopup = popup;
        popup->m_ownerEntry = this;
        popup->SetVisible(true, false);
        menu->OpenSubMenu(this, popup);
        return;
    }
    if (menu)
        menu->HideMenu();
    // The action may close any of them (a window that rebuilds its own menu bar).
    const WindowHandle entry(this);
    // Both handles are taken before Invoke and read null once their window is deleted. If the
    // entry survives, it dismisses through its menu; if only the menu survives, that is dismissed
    // directly; if both are gone, nothing is left to close.
    const WindowHandleOf<CJMenu> menuLeft(menu);
    // The test is asked again at this moment; a refusal skips the action, but the menus still
    // close.
    if (m_action && m_action->IsEnabled())
        m_action->Invoke();
    if (entry.Get())
        DismissMenus();
    else if (CJMenu* still = menuLeft.Get())
        still->Dismiss();
}

// Needs an open popup, as the pointer is used without a test. The caller owns the popup
// afterwards.
void CJMenuEntry::DetachOpenPopup()
{
    // It leaves the tree so that only one place holds it.
    CJPopupMenu* popup = m_openPopup.Get();
    m_openPopup.Reset();
    popup->m_ownerEntry.Reset();
    if (CJWindow* parent = popup->GetParent())
        parent->RemoveChild(popup);
}

bool CJMenuEntry::DismissMenus()
{
    CJMenu* menu = GetMenu();
    if (!menu)
        return false;
    menu->Dismiss();
    return true;
}

// ---- CJMenuItem ---------------------------------------------------------------------------------

CJMenuItem::CJMenuItem(CJWindow* parent, const char* text, BoundMethodAction* action, int shortcutKey)
    : CJMenuEntry(parent)
{
    m_action = action;
    SetTabStop(true);
    SetText(DString(text ? text : ""));
    if (shortcutKey != 0)
    {
        // The key's name may have been appended to the text.
        SetShortcutKey(shortcutKey);
        SizeToText();
    }
}

void CJMenuItem::SizeToText()
{
    if (!m_font)
        return;
    SetSize(int32_t(m_font->GetTextWidthD(m_text, -1)) + 2 * m_bevelWidth,
            int32_t(m_font->GetLineHeight()) + 2 * m_bevelWidth);
}

void CJMenuItem::SetText(const DString& text)
{
    CJWindow::SetText(text);
    SizeToText();
}

void CJMenuItem::Draw(CFrameInterface* frame)
{
    if (!frame)
        return;
    // The highlight is painted first so that the text stays readable on top of it. An 8-bit screen
    // shades through a palette, and shows no highlight when the toolkit has none.
    if (m_active && m_highlighted)
    {
        const FrameRect whole{0, 0, m_contentWidth, m_contentHeight};
        if (GetScreenBitDepth() == 8)
        {
            if (const CPalette* shade = JWindow_GetToolkit().shadeDark)
                frame->ShadeRect(&whole, shade);
        }
        else
        {
            frame->FillRect(&whole, CColor(0, 0, 0, 128));
        }
    }
    DrawText(frame, m_bevelWidth, m_bevelWidth, TextAlign::kLeft);
    CJWindow::Draw(frame);
    DrawArrow(frame);
}

void CJMenuItem::SetSubMenu(CJPopupMenu* popup, bool showArrow)
{
    // Closed, not deleted: the menu being replaced may be open, in a pass.
    if (m_subMenu && m_subMenu != popup)
        m_subMenu->Destroy();
    // A popup that is open from this very entry is taken out of the tree first, so it ends up
    // closed and owned by m_subMenu alone.
    if (popup && popup == m_openPopup.Get())
        DetachOpenPopup();
    m_subMenu = popup;
    m_showArrow = showArrow;
}

// ---- CJMenuSeparator ----------------------------------------------------------------------------

CJMenuSeparator::CJMenuSeparator(CJWindow* parent) : CJMenuEntry(parent)
{
    SetEnabled(false);
    SetTabStop(false);
    SetSize(1, 4);
}

void CJMenuSeparator::Draw(CFrameInterface* frame)
{
    DrawBevel(m_font, frame, FrameRect{0, 0, m_contentWidth, m_contentHeight}, m_textColor, m_color4, false, 15, false);
}
