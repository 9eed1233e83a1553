// Focus and keys of the window base: which window is active, bringing a
// child to the front, tab stops, keys passed to the active child, and the hot
// keys a window's text marks with '&'.
#include <algorithm>

#include "foundation/DString.h"
#include "images/LevelEditorState.h"
#include "shell/KeyboardState.h"
#include "shell/TypedKeys.h"
#include "ui/CJDropDownList.h"
#include "ui/CJMenu.h"
#include "ui/CJWindow.h"
#include "ui/InterfaceSound.h"
#include "ui/JWindowToolkit.h"

namespace
{

// The text of a key SetShortcutKey appends, or null for its character.
const char* ShortcutKeyName(int key)
{
    switch (key)
    {
    case TypedKey::kHome: return "Home";
    case TypedKey::kPageUp: return "Page Up";
    case TypedKey::kEnter: return "Enter";
    case TypedKey::kEnd: return "End";
    case TypedKey::kPageDown: return "Page Down";
    case TypedKey::kDelete: return "Delete";
    case TypedKey::kF7: return "F7";
    case TypedKey::kF6: return "F6";
    default: return nullptr;
    }
}

// Modal windows that close as they lose the front: a window opened or
// brought forward takes it from them.
bool ClosesAsItLosesTheFront(CJWindow* window)
{
    // A dynamic_cast of a null pointer gives null, so a null window answers false here, and
    // classes derived from either type count as well.
    return dynamic_cast<CJDropDownList*>(window) || dynamic_cast<CJPopupMenu*>(window);
}

int ToUpper(int c)
{
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

} // namespace

// Changes ASCII letters only: 'Q' (81) becomes 'q' (113), while digits and codes above 127 pass
// through. Hot keys are stored in this form, so a pressed key must go through here before it is
// compared with m_hotKey.
int JWindow_ToLower(int character)
{
    return character >= 'A' && character <= 'Z' ? character - 'A' + 'a' : character;
}

// Searches the whole tree below the window but does not test the window itself. A hidden child
// ends its branch, so a modal window under a hidden one does not count. Null gives false.
bool JWindow_HoldsModal(CJWindow* window)
{
    for (CJWindow* child = window ? window->GetFirstChild() : nullptr; child; child = child->GetNextSibling())
        if (child->IsShown() && (child->IsModal() || JWindow_HoldsModal(child)))
            return true;
    return false;
}

// ---- the active window -------------------------------------------------------------------

bool CJWindow::IsActive()
{
    // A window waiting for a press shows without the keyboard.
    if (m_keysWaitForPress)
        return false;
    // A child gives its parent's answer, so its own m_active counts only when it has no parent. To
    // ask whether one child is the active one among its siblings, the code reads m_active
    // directly.
    return m_parent ? m_parent->IsActive() : m_active;
}

// The flag travels down the front children only: this window, its first child, that child's first
// child and so on. Windows behind the front keep the state they had.
void CJWindow::SetActive(bool active)
{
    m_active = active;
    if (!m_firstChild)
        return;
    // A count rather than a flag, because each level of the descent raises it again; it is back at
    // its old value only when the outermost call has finished.
    uint32_t& passing = JWindow_GetToolkit().activationPassing;
    ++passing;
    m_firstChild->SetActive(active);
    --passing;
}

// Finds the last window of the modal run at the front of the list, or null when there is none.
// With modal A, hidden B, modal C and plain D from front to back, B is skipped, D ends the walk
// and the answer is C.
CJWindow* CJWindow::LastOfModalStack(const CJWindow* except) const
{
    CJWindow* last = nullptr;
    for (CJWindow* window = m_firstChild; window; window = window->m_next)
    {
        // A hidden window (one closing) holds no place in the stack, nor
        // one that closes as it loses the front.
        if (window == except || !window->m_visible || ClosesAsItLosesTheFront(window))
            continue;
        if (!window->m_modal)
            break;
        last = window;
    }
    return last;
}

// The order of the child list is the front-to-back order, with m_firstChild in front. The call
// works from the outside in: first the parents bring this window forward, then this window
// reorders its own children and hands over the activation.
void CJWindow::BringChildToFront(CJWindow* child)
{
    if (!child || child->m_active || child->m_parent != this)
        return;
    // Done before the list is touched, because it can make this window active, and that activates
    // the present first child. The code below then moves the activation from that child to the new
    // one.
    if (!m_active && m_parent)
        m_parent->BringChildToFront(this);
    if (child == m_firstChild)
        return;
    // A modal window keeps the front: the child goes behind the modal stack.
    if (CJWindow* last = child->m_modal ? nullptr : LastOfModalStack(child))
    {
        // A child already directly behind the stack needs no relinking. In either case the
        // activation stays with the modal window in front.
        if (last->m_next != child)
        {
            UnlinkChild(child);
            LinkChildBehind(child, last);
        }
        return;
    }
    if (m_active && m_firstChild)
        m_firstChild->SetActive(false);
    // A window that closes when it loses the focus (a drop-down list) may
    // have left the list: read it again.
    if (!m_firstChild || child->m_parent != this)
        return;
    // If the old front closed itself just now, the child may already be first; rotating would then
    // follow its null m_prev.
    if (child != m_firstChild)
    {
        // Rotate: the windows in front of the child go, in order, behind the last.
        CJWindow* oldFirst = m_firstChild;
        // Must be read before the child's m_prev is cleared, as it becomes the new last window.
        // Bringing C forward in A B C D closes the list into a ring, D to A, and cuts it between B
        // and C, which gives C D A B.
        CJWindow* before = child->m_prev;
        m_lastChild->m_next = oldFirst;
        oldFirst->m_prev = m_lastChild;
        before->m_next = nullptr;
        m_lastChild = before;
        child->m_prev = nullptr;
        m_firstChild = child;
    }
    if (m_active)
        child->SetActive(true);
}

// Makes sure the front window inside the child can take the focus. Nothing changes if the front is
// already a visible tab stop, or if the child holds no other one.
void CJWindow::FocusFirstTabStopOf(CJWindow* child)
{
    CJWindow* front = child->m_firstChild;
    if (!front || (front->m_tabStop && front->m_visible))
        return;
    // This flag is shared by the whole toolkit, so the value found here is put back once the tab
    // stop has been brought forward.
    bool& focusVisible = JWindow_GetToolkit().focusVisible;
    const bool saved = focusVisible;
    focusVisible = true;
    if (CJWindow* stop = front->GetNextTabStop())
        child->BringChildToFront(stop);
    focusVisible = saved;
}

// ---- keyboard ------------------------------------------------------------------------------------

bool CJWindow::OnKeyDown(int key)
{
    // Each child offers the key to its own children before it acts on it, so the innermost active
    // window has the first say and this window handles only what they leave.
    for (CJWindow* child = m_firstChild; child; child = child->m_next)
    {
        if (child->m_active && child->m_visible && child->m_enabled && !child->m_keysWaitForPress &&
            child->OnKeyDown(key))
            return true;
        // What a shown modal window leaves is no one else's.
        if (child->m_modal)
        {
            if (child->m_visible)
                return true;
            // A hidden modal window does not swallow the key, but the siblings behind it are not
            // asked; the key falls through to this window's own handling.
            break;
        }
    }
    // Tab moves the focus here only while the level editor is open. With fewer than two children
    // there is nowhere to go, so the key is reported as unused and a parent may try it.
    if (key == TypedKey::kTab && LevelEditor_IsOpen())
    {
        if (!m_firstChild || m_firstChild == m_lastChild)
            return false;
        return FocusChild(!GetKeyboardState().IsShiftDown());
    }
    // Escape first lets go of a captured mouse. Without a capture it is left unused, so a window
    // further out can act on it.
    if (key == TypedKey::kEscape && m_capturedButtons)
    {
        ReleaseMouse();
        return true;
    }
    return false;
}

// Follows the front children down with the same tests OnKeyDown makes before passing a key on. The
// result is never null: a window with no suitable front child is itself the answer.
CJWindow* CJWindow::GetKeyboardWindow()
{
    CJWindow* window = this;
    for (;;)
    {
        CJWindow* front = window->m_firstChild;
        if (!front || !front->m_active || !front->m_visible || !front->m_enabled || front->m_keysWaitForPress)
            return window;
        window = front;
    }
}

// The step is a pointer to member, m_next or m_prev, so one body searches both ways. From B in A B
// C, stepping by m_next looks at C, then wraps to A. The window itself is never returned, so a
// lone tab stop gives null.
CJWindow* CJWindow::FindTabStop(CJWindow* CJWindow::*step, CJWindow* wrapStart)
{
    for (CJWindow* w = this->*step; w; w = w->*step)
        if (w->m_tabStop && w->m_visible)
            return w;
    // Wrapping needs a parent's list to start over in. If the search began at wrapStart, the first
    // loop has already seen every sibling.
    if (m_parent && wrapStart != this)
        for (CJWindow* w = wrapStart; w && w != this; w = w->*step)
            if (w->m_tabStop && w->m_visible)
                return w;
    return nullptr;
}

CJWindow* CJWindow::GetNextTabStop()
{
    return FindTabStop(&CJWindow::m_next, m_parent ? m_parent->m_firstChild : nullptr);
}

CJWindow* CJWindow::GetPreviousTabStop()
{
    return FindTabStop(&CJWindow::m_prev, m_parent ? m_parent->m_lastChild : nullptr);
}

bool CJWindow::FocusChild(bool forward)
{
    if (!m_firstChild)
        return false;
    JWindow_GetToolkit().focusVisible = true;
    // The search starts at the front child. With no modal window holding the front,
    // BringChildToFront rotates the list without changing its cyclic order, so repeated Tabs turn
    // A B C into B C A, then C A B, and visit each stop in turn.
    CJWindow* stop = forward ? m_firstChild->GetNextTabStop() : m_firstChild->GetPreviousTabStop();
    if (!stop)
        return false;
    // OnKeyDown skips a window while this is set, so it is cleared before the window comes to the
    // front.
    stop->m_keysWaitForPress = false;
    BringChildToFront(stop);
    return true;
}

// Returns true when the key was used, which includes a match that was found disabled and answered
// with the error sound.
bool CJWindow::OnHotKey(int key)
{
    const int lower = JWindow_ToLower(key & 0xFF);
    bool refused = false;
    for (CJWindow* child = m_firstChild; child; child = child->m_next)
    {
        // A window waiting for a press keeps its hot keys for then.
        if (child->m_keysWaitForPress)
            continue;
        // The windows inside a child come before the child's own hot key, so the innermost match
        // wins.
        if (child->OnHotKey(key))
            return true;
        // Zero means no hot key; without this test a key whose low byte is zero would match every
        // window that has none.
        if (child->m_hotKey != 0 && child->m_hotKey == lower)
        {
            // A window that is no tab stop, such as a label, passes its hot key on to the next tab
            // stop, unless it is marked to keep the key or no stop exists.
            CJWindow* chosen = child;
            if (!child->m_tabStop && !child->m_hotKeyOnItself)
                if (CJWindow* next = child->GetNextTabStop())
                    chosen = next;
            if (chosen->IsEnabled())
            {
                // A hidden window leaves its child order as it is, but the chosen child is still
                // activated.
                if (IsShown())
                    BringChildToFront(chosen);
                chosen->ActivateByHotKey();
                return true;
            }
            // A disabled match does not end the search: a later sibling with the same key may
            // still take it, and the sound plays only if none does.
            refused = true;
        }
        if (child->m_modal)
            break;
    }
    if (!refused)
        return false;
    JWindow_PlayErrorSound();
    return true;
}

// ---- text and hot keys --------------------------------------------------------------------------

void CJWindow::ClearHotKey()
{
    m_hotKeyPosition = kNoHotKeyPosition;
    m_hotKeyLength = 0;
    m_hotKey = 0;
}

// Takes the '&' markers out of the text and keeps what they marked. "&File" becomes "File" with
// position 0, length 1 and hot key 'f'. Any earlier hot key is dropped first, even when the new
// text has no marker.
void CJWindow::SetText(const DString& text)
{
    m_text.Empty();
    ClearHotKey();
    if (text.IsEmpty())
        return;
    m_text = text;
    if (!m_parseAmpersand)
        return;
    const int position = m_text.FindChar('&');
    if (position < 0)
        return;
    m_text.Delete(unsigned(position), 1);
    if (m_text.GetAt(unsigned(position)) == 1)
        m_text.Delete(unsigned(position), 1);
    // A second '&' closes an underlined span, which then has no hot key of its own. "&Page Up&"
    // becomes "Page Up" with position 0, length 7 and hot key 0.
    const int second = m_text.FindChar('&', unsigned(position));
    uint8_t length = 1;
    uint8_t hotKey = 0;
    if (second >= 0)
    {
        length = uint8_t(std::min(second - position, 255));
        m_text.Delete(unsigned(second), 1);
    }
    else
    {
        hotKey = uint8_t(JWindow_ToLower(m_text.GetAt(unsigned(position)) & 0xFF));
    }
    // A position past the 8-bit field cannot be underlined.
    if (position >= kNoHotKeyPosition)
        return;
    m_hotKeyPosition = uint8_t(position);
    m_hotKeyLength = length;
    m_hotKey = hotKey;
}

// Sets the key alone; the underline stays where it was, so a caller that wants one sets the
// position and length itself.
void CJWindow::SetHotKey(int character)
{
    m_hotKey = uint8_t(JWindow_ToLower(character & 0xFF));
}

// Acts only on a text without an underline. A character that the text does not contain leaves the
// window without a hot key, whereas SetShortcutKey would append it.
void CJWindow::SetHotKeyFromText(int character)
{
    if (m_hotKeyPosition != kNoHotKeyPosition)
        return;
    const int lower = JWindow_ToLower(character & 0xFF);
    // Lower case is tried over the whole text before upper case, so 's' in "Save as" underlines
    // the last letter, not the first.
    int index = m_text.FindChar(char16_t(lower));
    if (index < 0)
        index = m_text.FindChar(char16_t(ToUpper(lower)));
    if (index < 0 || index >= kNoHotKeyPosition)
        return;
    m_hotKeyPosition = uint8_t(index);
    m_hotKeyLength = 1;
    m_hotKey = uint8_t(lower);
}

void CJWindow::SetShortcutKey(int key)
{
    const int lower = JWindow_ToLower(key & 0xFF);
    if (m_hotKeyPosition == kNoHotKeyPosition)
    {
        int index = m_text.FindChar(char16_t(lower));
        if (index < 0)
            index = m_text.FindChar(char16_t(ToUpper(lower)));
        if (index >= 0)
        {
            if (index < kNoHotKeyPosition)
            {
                m_hotKeyPosition = uint8_t(index);
                m_hotKeyLength = 1;
            }
        }
        else
        {
            // A key that is not in the text is added in brackets: 'x' turns "Options" into
            // "Options (x)", with start 9 and length 1. A named key underlines its whole name.
            m_text.AppendText(" (");
            const unsigned start = m_text.GetLength();
            if (const char* name = ShortcutKeyName(key))
                m_text.AppendText(name);
            else
                m_text.AppendRepeated(char16_t(key & 0xFF), 1);
            const unsigned length = m_text.GetLength() - start;
            m_text.AppendText(")");
            if (start < kNoHotKeyPosition)
            {
                m_hotKeyPosition = uint8_t(start);
                m_hotKeyLength = uint8_t(length);
            }
        }
    }
    else
    {
        // A text that already has an underline keeps its position, cut to one character; only the
        // key is replaced.
        m_hotKeyLength = 1;
    }
    m_hotKey = uint8_t(lower);
}

// Gives each child that wants a hot key the first free character of its text, working from front
// to back. With "Save" and "Select", the first takes 's' and the second falls back to 'e'. A child
// whose characters are all taken stays without one.
void CJWindow::AssignHotKeys()
{
    for (CJWindow* child = m_firstChild; child; child = child->m_next)
    {
        if (child->m_hotKey != 0 || !child->WantsHotKey())
            continue;
        const DString& text = child->GetText();
        for (unsigned i = 0; i < text.GetLength() && i < kNoHotKeyPosition; ++i)
        {
            const char16_t c = text.GetAt(i);
            // Spaces and control characters make no usable key, and m_hotKey has only 8 bits.
            if (c <= 32 || c > 255)
                continue;
            const int lower = JWindow_ToLower(c);
            bool taken = false;
            // Looks at all the children, including those further back, so a hot key set beforehand
            // is not given out twice.
            for (CJWindow* other = m_firstChild; other && !taken; other = other->m_next)
                taken = other->m_hotKey == lower;
            if (taken)
                continue;
            child->SetHotKey(c);
            child->m_hotKeyPosition = uint8_t(i);
            child->m_hotKeyLength = 1;
            break;
        }
    }
}
