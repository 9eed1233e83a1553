/*
 * Implements the window tree: setup from the parent's theme, closing and deletion, the child list,
 * updates, and the routing of mouse and editing commands. Each window links its children from
 * m_firstChild, the front, to m_lastChild, the back, and input walks go front to back until a
 * modal child ends them. Destroy unlinks a window and queues it in the window registry instead of
 * deleting it, so calls still running inside it can return. Calls into a child may close or move
 * windows, so the walks check parents and links again afterwards. Capture begins in OnMouseDown,
 * feeds OnMouseTrack during moves and ends in OnMouseUp or ReleaseMouse.
 */
#include "ui/CJWindow.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

#include "foundation/Ini.h"
#include "foundation/StillHash.h"
#include "images/CFont.h"
#include "images/CFrameInterface.h"
#include "images/CSequence.h"
#include "images/SequenceList.h"
#include "objects/VirtualArrayBase.h"
#include "shell/KeyboardState.h"
#include "ui/CJMessageDialog.h"
#include "ui/CJScrollBar.h"
#include "ui/CScreenWindow.h"
#include "ui/CSkinTheme.h"
#include "ui/JWindowToolkit.h"
#include "ui/TestSeams.h"
#include "ui/WindowHandle.h"
#include "ui/WindowRegistry.h"

namespace
{

uint32_t ButtonMask(int button)
{
    // Button 2 gives mask 4. Numbers outside 0 to 7 give 0, since the captured buttons are kept in
    // 8 bits.
    return button >= 0 && button < 8 ? 1u << button : 0u;
}

// The children each Update visits, nested updates stacked above their
// callers' (one buffer for the whole tree, no allocation per pass).
std::vector<WindowHandle>& UpdateStack()
{
    static std::vector<WindowHandle> stack;
    return stack;
}

} // namespace

// ---- construction and destruction ---------------------------------------------------------------

CJWindow::CJWindow(CJWindow* parent)
{
    Init(parent, nullptr);
}

CJWindow::CJWindow(CJWindow* parent, const DString& text)
{
    Init(parent, &text);
}

CJWindow::CJWindow(CJWindow* parent, const char* text)
{
    const DString value(text ? text : "");
    // A null text skips SetText altogether, while an empty string still calls it.
    Init(parent, text ? &value : nullptr);
}

void CJWindow::Init(CJWindow* parent, const DString* text)
{
    m_windowId = WindowRegistry_Add(this);
    JWindowToolkit& toolkit = JWindow_GetToolkit();
    ClearHotKey();
    m_closeRequested = false;
    m_typedKeysAtStart = GetKeyboardState().GetKeysTypedBeforeNewWindow();
    m_font = toolkit.defaultFont;
    // Cleared so that the test below catches both a missing parent and a parent without a theme.
    m_theme = nullptr;
    if (parent)
        SetSkinTheme(parent->GetSkinTheme());
    if (!m_theme)
    {
        if (!toolkit.defaultTheme)
            toolkit.defaultTheme = GetDefaultSkinTheme();
        SetSkinTheme(toolkit.defaultTheme);
    }

    // -1 marks a value as not set. Whatever InitWindow leaves at -1 gets the default of four units
    // further down.
    m_margin = -1;
    m_spacing = -1;
    SetColor2(186, 186, 186);
    SetColor1RGB(0, 0, 0);
    SetColor4(96, 86, 79);
    SetColor5(101, 91, 85);
    SetColor6(0, 0, 0);
    SetTextColor(CColor(63, 154, 255, 255));

    // Runs after the default colours, so the theme can replace them, and before the unit is read,
    // so a font set here counts for the margins.
    if (m_theme)
        m_theme->InitWindow(this, parent);

    m_parseAmpersand = true;
    m_text.Empty();
    m_transparent = parent ? parent->m_transparent : false;

    // With a line height of 15 the unit is 3, so the default margin and spacing are 12.
    const int32_t unit = GetUnit();
    if (m_margin == -1)
        m_margin = int8_t(4 * unit);
    if (m_spacing == -1)
        m_spacing = int8_t(4 * unit);
    // The first window to get here fixes the bevel for those after it from its own font; later
    // ones reuse the stored width, whatever their unit.
    if (toolkit.defaultBevelWidth == -1)
        toolkit.defaultBevelWidth = 2 * unit;
    m_bevelWidth = int8_t(toolkit.defaultBevelWidth);

    if (!toolkit.texturesTaken)
        JWindow_TakeWindowTextures();

    // The object is still a CJWindow during this constructor, so an override of SetText in a
    // derived class is not reached.
    if (text)
        SetText(*text);
}

CJWindow::~CJWindow()
{
    WindowRegistry_Remove(m_windowId);
    // A window deleted by another path must leave the queue of closed windows, or the queue would
    // keep a dangling pointer.
    if (m_closed)
        WindowRegistry_DropClosed(this);
    // A closed window saved its placement as it closed; the section stays
    // for its children's settings (a header's column widths).
    if (m_hasPlacement && !m_closed)
        SavePlacement(m_placementSection.CStr(), m_placementWithSize);
    // The children go now, while this window is whole: they may name it.
    while (CJWindow* child = m_firstChild)
    {
        // Released while the child is still linked, because ReleaseMouse finds the screen window
        // through the parent chain.
        if (child->m_capturedButtons)
            child->ReleaseMouse();
        // The child's destructor calls RemoveChild on this window, which moves m_firstChild on and
        // lets the loop end.
        delete child;
    }
    if (m_parent)
        m_parent->RemoveChild(this);
    if (CScreenWindow* screen = JWindow_GetToolkit().screenWindow)
        screen->ForgetWindow(this);
    // Goes after the children, because RemoveChild looks into m_scroll as each of them leaves.
    delete m_scroll;
}

void CJWindow::operator delete(CJWindow* window, std::destroying_delete_t)
{
    // The allocation starts at the whole object, which a base of a class
    // with several need not.
    void* const memory = dynamic_cast<void*>(window);
    // A destroying delete receives a live object: the delete expression has run no destructor, so
    // it is called here. The address above had to be taken first, as dynamic_cast needs the object
    // alive.
    window->~CJWindow();
    ::operator delete(memory);
}

bool CJWindow::Close()
{
    Destroy();
    return true;
}

void CJWindow::Destroy()
{
    // A second call does nothing, so the window is queued and its placement saved once.
    if (m_closed)
        return;
    // Comes before RemoveChild, since the screen window is found through the parent.
    if (m_capturedButtons)
        ReleaseMouse();
    // Saved now: a window opened before this one is deleted reads it.
    if (m_hasPlacement)
        SavePlacement(m_placementSection.CStr(), m_placementWithSize);
    // Set before the parent is told, so that a call back into Destroy from there returns at once.
    m_closed = true;
    WindowRegistry_Remove(m_windowId);
    if (m_parent)
        m_parent->RemoveChild(this);
    if (CScreenWindow* screen = JWindow_GetToolkit().screenWindow)
        screen->ForgetWindow(this);
    // Deletion is left to the queue because the caller may be one of this window's own methods.
    WindowRegistry_QueueClosed(this);
}

bool CJWindow::IsInClosedWindow() const
{
    // Closing cuts a window from its parent but leaves its children linked to it, so a descendant
    // finds the closed window by climbing.
    for (const CJWindow* window = this; window; window = window->m_parent)
        if (window->m_closed)
            return true;
    return false;
}

bool CJWindow::CloseAllChildren()
{
    // Relies on a Close that answers true having unlinked the child; otherwise the loop would meet
    // the same child again without end. A child that answers false stops it, and those behind it
    // are already gone.
    while (m_lastChild)
        if (!m_lastChild->Close())
            return false;
    return true;
}

// Mixes what this window and its subtree look like into the hash. False means that some window in
// it cannot describe its state, and the hash must not be used.
bool CJWindow::MixStillState(uint64_t& hash)
{
    StillHash_Mix(hash, this);
    StillHash_Mix(hash, m_visible);
    // A hidden window adds only its address and the flag; its children do not count.
    if (!m_visible)
        return true;
    // The exact class must be the one that declared its still state. A class derived from it
    // without its own declaration answers false, because it may draw something the inherited mix
    // leaves out.
    if (typeid(*this) != StillStateClass() || !MixOwnStillState(hash))
        return false;
    StillHash_Mix(hash, m_rect);
    StillHash_Mix(hash, m_screenRect);
    StillHash_Mix(hash, m_visibleScreenRect);
    StillHash_Mix(hash, m_enabled);
    StillHash_Mix(hash, m_active);
    StillHash_Mix(hash, m_opacity);
    StillHash_Mix(hash, m_capturedButtons);
    StillHash_Mix(hash, m_closeRequested);
    StillHash_MixColor(hash, m_color1);
    StillHash_MixColor(hash, m_textColor);
    StillHash_Mix(hash, m_theme);
    StillHash_Mix(hash, m_font);
    StillHash_Mix(hash, ScrollX());
    StillHash_Mix(hash, ScrollY());
    StillHash_MixBytes(hash, m_text.CStr(), m_text.GetLength());
    for (CJWindow* child = m_firstChild; child; child = child->m_next)
        if (!child->MixStillState(hash))
            return false;
    return true;
}

bool CJWindow::MixOwnStillState(uint64_t&)
{
    // A plain container draws its children and the corner between its
    // scroll bars alone (StillStateClass keeps any other class out).
    return true;
}

namespace
{
std::vector<StillStateClassEntry>& StillStateClasses()
{
    // Built at first use, so a call made during the static initialisation of another source file
    // finds the list ready.
    static std::vector<StillStateClassEntry> classes;
    return classes;
}
} // namespace

bool JWindow_ListStillStateClass(const std::type_info& type, const char* name, const char* file)
{
    StillStateClasses().push_back({&type, name, file});
    // The constant result lets the call serve as the initialiser of a variable.
    return true;
}

const std::vector<StillStateClassEntry>& JWindow_GetStillStateClasses()
{
    return StillStateClasses();
}

void CJWindow::Update(float seconds)
{
    // The children as the pass begins. One that an earlier child's update
    // closes (this window too) reads null, one moved elsewhere has another
    // parent: both are passed over. Closed windows live until the pass ends.
    // Children an update adds behind the ones visited (a window it opens)
    // are visited next, in the same pass.
    std::vector<WindowHandle>& stack = UpdateStack();
    // Entries from base upwards belong to this call. Nested updates push above them and shrink the
    // stack back to their own base before returning.
    const std::size_t base = stack.size();
    for (CJWindow* child = m_firstChild; child; child = child->m_next)
        stack.emplace_back(child);
    std::size_t begin = base;
    while (begin < stack.size())
    {
        const std::size_t end = stack.size();
        // Entries are reached by index on each turn, since a nested update may grow the vector and
        // move its storage.
        for (std::size_t i = begin; i < end; ++i)
            if (CJWindow* child = stack[i].Get(); child && child->m_parent == this)
                child->Update(seconds);
        // With children A and B, where B's update adds C at the back, the first round covers
        // entries 0 to 1 and the second only entry 2.
        begin = end;
        if (m_closed)
            break;
        CJWindow* last = nullptr;
        // Finds the hindmost visited child that is still ours; the search for newcomers starts
        // behind it, or at the front when none is left. A window added in front of it waits for a
        // later pass.
        for (std::size_t i = end; i-- > base && !last;)
            if (CJWindow* child = stack[i].Get(); child && child->m_parent == this)
                last = child;
        // The children behind it may include ones already visited, if the order changed meanwhile,
        // so those on the stack are filtered out.
        for (CJWindow* child = last ? last->m_next : m_firstChild; child; child = child->m_next)
            if (std::none_of(stack.begin() + std::ptrdiff_t(base), stack.begin() + std::ptrdiff_t(end),
                             [child](const WindowHandle& seen) { return seen.Names(child); }))
                stack.emplace_back(child);
    }
    // Must happen on the closed path too, or the caller's update would find foreign entries above
    // its own.
    stack.resize(base);
    if (m_closed)
        return;
    if (AreScrollBarsEnabled())
        UpdateScrollBars();
    // A requested close waits until the children are updated and the scroll bars are done.
    if (m_closeRequested)
        Close();
}

// ---- the child list -------------------------------------------------------------------

void CJWindow::LinkChild(CJWindow* child, bool inFront, WindowPlacement placement, CJWindow* reference, int32_t x,
                         int32_t y, uint32_t flags)
{
    FocusFirstTabStopOf(child);
    child->m_parent = this;
    // Whatever opens while a modal window is shown opens behind the modal
    // stack, unless it is modal itself (a report box, a popup, a drop-down).
    if (CJWindow* last = inFront && !child->m_modal ? LastOfModalStack(child) : nullptr)
    {
        // The new window goes directly behind the last window of the modal stack, so the modal one
        // keeps the front and its hold on input.
        LinkChildBehind(child, last);
        PlaceLinkedChild(child, placement, reference, x, y, flags);
        return;
    }
    // One piece of code serves both ends: the references and member pointers pick the end and the
    // direction. In front, the child's m_next becomes the old first child and its m_prev null; at
    // the back it is the mirror image.
    CJWindow*& end = inFront ? m_firstChild : m_lastChild;
    CJWindow*& otherEnd = inFront ? m_lastChild : m_firstChild;
    CJWindow* CJWindow::*outward = inFront ? &CJWindow::m_prev : &CJWindow::m_next;
    CJWindow* CJWindow::*inward = inFront ? &CJWindow::m_next : &CJWindow::m_prev;
    child->*outward = nullptr;
    child->*inward = end;
    if (end)
        end->*outward = child;
    else
        otherEnd = child;
    end = child;
    PlaceLinkedChild(child, placement, reference, x, y, flags);
}

// Expects the child to be linked already. With kNone the rectangle keeps its values, but SetRect
// still runs so that overrides can lay out their contents.
void CJWindow::PlaceLinkedChild(CJWindow* child, WindowPlacement placement, CJWindow* reference, int32_t x, int32_t y,
                                uint32_t flags)
{
    if (placement != WindowPlacement::kNone)
        child->Place(placement, reference, x, y, flags);
    else
        child->SetRect(child->m_rect);
}

// Despite its name, before is the window that ends up directly in front of the child. It must be a
// child of this window and not null.
void CJWindow::LinkChildBehind(CJWindow* child, CJWindow* before)
{
    child->m_parent = this;
    child->m_prev = before;
    child->m_next = before->m_next;
    if (before->m_next)
        before->m_next->m_prev = child;
    else
        m_lastChild = child;
    before->m_next = child;
}

// Mends the neighbours and the list ends but leaves m_parent and the active state to the caller,
// which RemoveChild takes care of.
void CJWindow::UnlinkChild(CJWindow* child)
{
    if (child->m_prev)
        child->m_prev->m_next = child->m_next;
    else
        m_firstChild = child->m_next;
    if (child->m_next)
        child->m_next->m_prev = child->m_prev;
    else
        m_lastChild = child->m_prev;
    child->m_next = nullptr;
    child->m_prev = nullptr;
}

void CJWindow::AddChild(CJWindow* child, WindowPlacement placement, CJWindow* reference, int32_t x, int32_t y,
                        uint32_t flags)
{
    if (!child)
        return;
    flags |= m_defaultFlags;
    // Read before linking: only the first child of an active window becomes active here, as later
    // ones are added behind an existing front.
    const bool hadChild = m_firstChild != nullptr;
    LinkChild(child, false, placement, reference, x, y, flags);
    if (!(flags & kNoGrow))
        GrowToFit(child, (flags & kGrowNoMargin) ? 0 : kDefaultOffset);
    if (!hadChild && m_active)
        child->SetActive(true);
}

void CJWindow::AddChildInFront(CJWindow* child, WindowPlacement placement, CJWindow* reference, int32_t x, int32_t y,
                               uint32_t flags)
{
    if (!child)
        return;
    // Taken before linking, which replaces m_firstChild.
    CJWindow* previousFront = m_firstChild;
    LinkChild(child, true, placement, reference, x, y, flags | m_defaultFlags);
    // Behind a modal window it waits without the front.
    if (m_active && child == m_firstChild)
    {
        if (previousFront)
            previousFront->SetActive(false);
        // The previous front window may have closed itself; the child is
        // still ours only when it is still linked here.
        if (child->m_parent == this)
            child->SetActive(true);
    }
}

void CJWindow::RemoveChild(CJWindow* child)
{
    if (!child || child->m_parent != this)
        return;
    // Unlinked first, so that m_firstChild below already names the successor when the front child
    // leaves.
    UnlinkChild(child);
    child->m_parent = nullptr;
    // A bar that leaves, however it goes, is no longer shown.
    if (m_scroll && m_scroll->vertical == child)
        m_scroll->vertical = nullptr;
    if (m_scroll && m_scroll->horizontal == child)
        m_scroll->horizontal = nullptr;
    // The new front child is made active before the leaving one is told that it no longer is, and
    // the leaving one has no parent by then.
    if (child->m_active)
    {
        if (m_firstChild)
            m_firstChild->SetActive(true);
        child->SetActive(false);
    }
}

void CJWindow::SendChildToBack(CJWindow* child)
{
    if (!m_firstChild || m_firstChild == m_lastChild)
        return;
    // Removing passes the active state to the next front child. Adding again with kNone and
    // kNoGrow keeps the child's rectangle and this window's size.
    RemoveChild(child);
    AddChild(child, WindowPlacement::kNone, nullptr, kDefaultOffset, kDefaultOffset, kNoGrow);
}

// Changes the order without RemoveChild, so no activation changes hands. The front child neither
// moves nor gives up its place.
void CJWindow::MoveChildBefore(CJWindow* child, CJWindow* before)
{
    if (!child || child->m_parent != this || child == m_firstChild || child == before)
        return;
    // A before from elsewhere, or the front child itself, counts as null, which means the back of
    // the list.
    if (before && (before->m_parent != this || before == m_firstChild))
        before = nullptr;
    // Not the front child: it has one in front of it.
    child->m_prev->m_next = child->m_next;
    if (child->m_next)
        child->m_next->m_prev = child->m_prev;
    else
        m_lastChild = child->m_prev;
    if (before)
    {
        child->m_prev = before->m_prev;
        child->m_next = before;
        // before is not the front child and the moved child is already out of the list, so m_prev
        // is set here and names the right neighbour.
        before->m_prev->m_next = child;
        before->m_prev = child;
    }
    else
    {
        // m_lastChild was corrected by the unlinking above, so a child that was already last
        // returns to the same place.
        child->m_prev = m_lastChild;
        child->m_next = nullptr;
        m_lastChild->m_next = child;
        m_lastChild = child;
    }
}

CJWindow* CJWindow::GetRootWindow()
{
    CJWindow* window = this;
    while (window->m_parent)
        window = window->m_parent;
    return window;
}

CScreenWindow* CJWindow::GetScreenWindow()
{
    CJWindow* root = GetRootWindow();
    // The cast is made only after the root has confirmed its kind. A tree without a screen window
    // yields null, which the callers test for.
    return root->IsScreenWindow() ? static_cast<CScreenWindow*>(root) : nullptr;
}

CJWindow* CJWindow::FindChildByText(const DString& text)
{
    for (CJWindow* child = m_firstChild; child; child = child->m_next)
        if (child->GetText().Compare(text) == 0)
            return child;
    return nullptr;
}

CJWindow* CJWindow::FindChildAt(const MousePoint& point)
{
    // Compares with m_rect, not the screen rectangle as HoldsScreenPoint does. Disabled children
    // are found too.
    for (CJWindow* child = m_firstChild; child; child = child->m_next)
        if (child->m_visible && child->m_rect.Contains(point.x, point.y))
            return child;
    return nullptr;
}

void CJWindow::OpenWindow(CJWindow* window, WindowPlacement placement)
{
    // The window opens as a sibling of this one; a root has no parent and takes it as a child.
    CJWindow* owner = m_parent ? m_parent : this;
    owner->AddChildInFront(window, placement, nullptr, kDefaultOffset, kDefaultOffset, 0);
}

void CJWindow::OpenModalWindow(CJWindow* window, WindowPlacement placement)
{
    if (!window)
        return;
    // Set before opening, because LinkChild reads the flag to decide whether the window goes
    // behind the modal stack.
    window->m_modal = true;
    OpenWindow(window, placement);
}

void CJWindow::OpenMessageBox(CJWindow* owner, const DString& title, const DString& text, int)
{
    if (!owner)
        return;
    auto* dialog = new CJMessageDialog(owner, title, text, nullptr, nullptr, nullptr, false);
    dialog->SetModal(true);
    owner->OpenWindow(dialog, WindowPlacement::kCentred);
}

void CJWindow::OpenModalMessageBox(const DString& title, const DString& text)
{
    OpenMessageBox(this, title, text, 0);
}

// ---- state ------------------------------------------------------------------------------------

void CJWindow::SetVisible(bool show, bool passFocus)
{
    if (m_visible == show)
        return;
    m_visible = show;
    OnVisibilityChanged(show);
    if (passFocus && m_parent)
    {
        if (show)
            m_parent->BringChildToFront(this);
        // Only the front window has the front to hand on.
        else if (m_next && m_parent->m_firstChild == this)
            m_parent->BringChildToFront(m_next);
    }
}

bool CJWindow::IsShown()
{
    return m_visible && (!m_parent || m_parent->IsShown());
}

void CJWindow::UpdateEnabledState()
{
    for (CJWindow* child = m_firstChild; child; child = child->m_next)
        child->UpdateEnabledState();
}

void CJWindow::SetTransparent(bool transparent)
{
    // Passed down the whole subtree; a window created later copies the flag from its parent in
    // Init.
    m_transparent = transparent;
    for (CJWindow* child = m_firstChild; child; child = child->m_next)
        child->SetTransparent(transparent);
}

void CJWindow::NotifyChildrenWhileVisible()
{
    if (!m_visible)
        return;
    for (CJWindow* child = m_firstChild; child; child = child->m_next)
        child->NotifyChildrenWhileVisible();
}

int32_t CJWindow::GetUnit()
{
    // A fifth of the line height: 20 gives 4. Without a font it is 0, and so are the sizes derived
    // from it.
    return m_font ? int32_t(m_font->GetLineHeight() / 5) : 0;
}

void CJWindow::SetBevelWidth(int32_t n)
{
    // n counts units, so 2 with a unit of 4 gives 8 pixels. The result also becomes the default
    // for windows created afterwards.
    m_bevelWidth = int8_t(n * GetUnit());
    JWindow_GetToolkit().defaultBevelWidth = m_bevelWidth;
}

void CJWindow::SetTextFromInt(int value)
{
    DString text;
    text.AppendInt(value, 0, 0);
    SetText(text);
}

void CJWindow::SetTextFromFloat(float value)
{
    DString text;
    text.AppendFloat(value, 0, 0, 0);
    SetText(text);
}

// ---- mouse input ---------------------------------------------------------------------------------

bool CJWindow::HoldsScreenPoint(const MousePoint& point) const
{
    return m_visibleScreenRect.Contains(point.x, point.y);
}

// Offers a press to the children from front to back. A non-null taken makes it a double click,
// otherwise a plain press. A modal front child is asked wherever the press lands.
bool CJWindow::WalkPress(int button, const MousePoint& point, bool* taken, bool bringToFront)
{
    bool asked = false;
    for (CJWindow* child = m_firstChild; child;)
    {
        if (child->m_visible && child->m_enabled &&
            ((child == m_firstChild && child->m_modal) || child->HoldsScreenPoint(point)))
        {
            child->m_keysWaitForPress = false;
            // Only the first child asked may come to the front, so a press that falls through to
            // deeper children does not raise them.
            if (bringToFront && !asked && child != m_firstChild)
                BringChildToFront(child);
            asked = true;
            const bool handled = taken ? child->OnDoubleClick(button, point, taken) : child->OnMouseDown(button, point);
            // A press that closed this window was taken, whatever it answered.
            if (handled || IsInClosedWindow())
                return true;
        }
        // A shown modal window takes every press of the windows under it,
        // its parent's own included, whether it used the press or not.
        if (child->m_modal)
            return child->m_visible;
        // A child that closed itself during the call is unlinked and has a null m_next, so the
        // walk ends there. It can still be read because closed windows are queued, not deleted at
        // once.
        child = child->m_next;
    }
    return false;
}

bool CJWindow::OnMouseDown(int button, const MousePoint& point)
{
    if (WalkPress(button, point, nullptr, true))
        return true;
    // Reset before OnMouseTrack runs, because GetDragOffset measures from this point and distance.
    m_pressPoint = point;
    m_dragDistance = 0;
    CSequence* cursor = nullptr;
    const uint32_t mask = ButtonMask(button);
    // The zero delta asks whether the window wants the press. True captures the button, and moves
    // then reach OnMouseTrack until the release.
    if (!OnMouseTrack(point, MousePoint{0, 0}, mask, &cursor))
        return false;
    m_capturedButtons = uint8_t(m_capturedButtons | mask);
    MouseState& mouse = GetMouseState();
    if (cursor && cursor != mouse.GetCursorImage())
        mouse.SetCursorImage(cursor, true, false);
    return true;
}

bool CJWindow::OnDoubleClick(int button, const MousePoint& point, bool* taken)
{
    bool ignored = false;
    // WalkPress reads a null pointer as a plain press, so a local flag stands in when the caller
    // passes none.
    return WalkPress(button, point, taken ? taken : &ignored, false);
}

bool CJWindow::OnMouseUp(int button, const MousePoint& point)
{
    const uint32_t mask = ButtonMask(button);
    if (m_capturedButtons & mask)
    {
        // Cleared before OnClick, so a click that closes the window does not also cancel this
        // button. With mask 5 held, releasing button 0 leaves 4.
        m_capturedButtons = uint8_t(m_capturedButtons & ~mask);
        OnClick(point, mask);
        return true;
    }
    // Hidden and disabled children are asked as well, and the point is not tested, since the
    // window holding the capture may no longer lie under the pointer.
    for (CJWindow* child = m_firstChild; child; child = child->m_next)
    {
        if (child->OnMouseUp(button, point))
            return true;
        if (child->m_modal)
            return child->m_visible;
    }
    return false;
}

bool CJWindow::OnMouseMove(const MousePoint& point, const MousePoint& delta, CSequence** cursor)
{
    // A window with a capture is served before its children, wherever the pointer is.
    if (m_capturedButtons && OnMouseTrack(point, delta, m_capturedButtons, cursor))
        return true;
    bool hit = false;
    for (CJWindow* child = m_firstChild; child; child = child->m_next)
    {
        if (child->m_visible && (child->m_enabled || child->m_movesWhileDisabled))
        {
            const bool inside = child->HoldsScreenPoint(point);
            // Among children under the pointer only the frontmost gets the move. Those not under
            // it get it too, so one that holds a capture keeps tracking outside its bounds.
            bool deliver = !hit || !inside;
            if (!hit && inside)
            {
                hit = true;
                deliver = true;
                // A child with children of its own is left to find the tooltip further down,
                // unless it asks to be included.
                if (!child->m_firstChild || child->m_tooltipWithChildren)
                    child->UpdateTooltip(point);
                if (cursor)
                    *cursor = child->GetCursor(
                        MousePoint{point.x - child->m_screenRect.left, point.y - child->m_screenRect.top});
            }
            if (deliver && child->OnMouseMove(point, delta, cursor))
                return true;
        }
        if (child->m_modal)
            break;
    }
    // Covers the gaps between the children. A window without children is served by its parent's
    // walk above.
    if (m_firstChild && !hit && m_visible && m_enabled && HoldsScreenPoint(point))
        UpdateTooltip(point);
    return false;
}

bool CJWindow::OnMouseTrack(const MousePoint&, const MousePoint&, uint32_t, CSequence**)
{
    // Refuses the press, so a window that does not override this captures nothing.
    return false;
}

void CJWindow::OnClick(const MousePoint&, uint32_t) {}

void CJWindow::OnCaptureCancelled(uint32_t) {}

bool CJWindow::OnMouseWheel(int steps, const MousePoint& point)
{
    for (CJWindow* child = m_firstChild; child; child = child->m_next)
    {
        // The active child gets the wheel even when the pointer is elsewhere.
        if (child->m_visible && child->m_enabled && (child->HoldsScreenPoint(point) || child->m_active) &&
            child->OnMouseWheel(steps, point))
            return true;
        if (child->m_modal)
        {
            // A shown modal child uses up the wheel, while a hidden one only ends the walk and
            // leaves this window's scroll bars their turn.
            if (child->m_visible)
                return true;
            break;
        }
    }
    if (AreScrollBarsEnabled())
    {
        if (CJScrollBar* bar = m_scroll->vertical; bar && bar->OnMouseWheel(steps, point))
            return true;
        if (CJScrollBar* bar = m_scroll->horizontal; bar && bar->OnMouseWheel(steps, point))
            return true;
    }
    return false;
}

bool CJWindow::BroadcastToChildren(uint32_t a, uint32_t b)
{
    bool any = false;
    for (CJWindow* child = m_firstChild; child; child = child->m_next)
    {
        // Unlike the mouse walks this does not stop at the first child that answers true; the rest
        // are still told.
        if (child->m_visible && child->m_enabled && child->BroadcastToChildren(a, b))
            any = true;
        if (child->m_modal)
            break;
    }
    return any;
}

// Turns a drag into an offset, with the threshold given as a squared distance. At threshold 25 a
// move to (3, 3) from the press gives 18 and no offset, and (3, 4) gives 25 and the whole offset
// (3, 4), so the travel held back is not lost. After that only the delta counts.
bool CJWindow::GetDragOffset(const MousePoint& point, const MousePoint& delta, MousePoint* offset, uint32_t threshold)
{
    if (m_dragDistance < threshold)
    {
        const int64_t dx = int64_t(point.x) - m_pressPoint.x;
        const int64_t dy = int64_t(point.y) - m_pressPoint.y;
        const uint64_t squared = uint64_t(dx * dx + dy * dy);
        // Capped at the 32-bit limit, so a long way does not wrap round to a small distance.
        const uint32_t distance = squared > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(squared);
        // Keeps the largest distance so far, so moving back to the press point does not undo
        // progress towards the threshold.
        m_dragDistance = std::max(m_dragDistance, distance);
        if (m_dragDistance < threshold)
        {
            *offset = MousePoint{0, 0};
            return false;
        }
        *offset = MousePoint{int32_t(dx), int32_t(dy)};
        return true;
    }
    *offset = delta;
    return delta.x != 0 || delta.y != 0;
}

void CJWindow::ReleaseMouse()
{
    // The pointer returns to the press point and a move is sent while the capture still stands,
    // which lets the tracking window follow the drag back to its start. The cancel call then gets
    // the buttons still held, and only afterwards are they cleared.
    GetMouseState().SetPosition(m_pressPoint.x, m_pressPoint.y);
    if (CScreenWindow* screen = GetScreenWindow())
        screen->DispatchMouseMove();
    OnCaptureCancelled(m_capturedButtons);
    m_capturedButtons = 0;
}

void CJWindow::ScheduleMouseRepeat(uint32_t delayMs, uint32_t rateMs)
{
    if (CScreenWindow* screen = GetScreenWindow())
        screen->ScheduleMouseRepeat(this, delayMs, rateMs);
}

bool CJWindow::IsMouseRepeatDue()
{
    CScreenWindow* screen = GetScreenWindow();
    return screen && screen->IsMouseRepeatDue();
}

void CJWindow::OnChildNotify(CJWindow* child, int code)
{
    // A first paint notice stops at the direct parent. Other codes climb until an override handles
    // them, and child stays the window that sent them.
    if (code != WindowNotify::kFirstPaint && m_parent)
        m_parent->OnChildNotify(child, code);
}

void CJWindow::NotifyParent(int code)
{
    if (m_parent)
        m_parent->OnChildNotify(this, code);
}

namespace
{

// The editing walk: visible children, front to back, up to a modal one.
template <class Command>
bool AskVisibleChildren(CJWindow* first, Command command)
{
    // Disabled children are asked too, and a modal child ends the walk even when hidden.
    for (CJWindow* child = first; child; child = child->GetNextSibling())
    {
        if (child->IsVisible() && command(child))
            return true;
        if (child->IsModal())
            break;
    }
    return false;
}

} // namespace

bool CJWindow::Cut(bool doIt)
{
    // A plain window edits nothing itself: each child runs its own walk in turn until an override
    // answers true. The three commands below work the same way.
    return AskVisibleChildren(m_firstChild, [doIt](CJWindow* w) { return w->Cut(doIt); });
}

bool CJWindow::Copy(bool doIt)
{
    return AskVisibleChildren(m_firstChild, [doIt](CJWindow* w) { return w->Copy(doIt); });
}

bool CJWindow::Paste(bool doIt)
{
    return AskVisibleChildren(m_firstChild, [doIt](CJWindow* w) { return w->Paste(doIt); });
}

bool CJWindow::Delete(bool doIt)
{
    return AskVisibleChildren(m_firstChild, [doIt](CJWindow* w) { return w->Delete(doIt); });
}

// ---- tooltips and cursors --------------------------------------------------------------------

bool CJWindow::UpdateTooltip(const MousePoint& point)
{
    // Climbs until an ancestor overrides it, with the point unchanged; a root answers false.
    return m_parent ? m_parent->UpdateTooltip(point) : false;
}

void CJWindow::ShowTooltip(bool preferBox, int32_t underlineStart, const DString& text, int32_t x, int32_t y,
                           int32_t underlineLength)
{
    if (CScreenWindow* screen = GetScreenWindow())
        screen->ShowTooltip(preferBox, this, underlineStart, text, x, y, underlineLength);
}

void CJWindow::ShowTooltipText(bool preferBox, const DString& text, int32_t x, int32_t y)
{
    if (CScreenWindow* screen = GetScreenWindow())
        screen->ShowTooltipText(preferBox, this, text, x, y);
}

CSequence* CJWindow::GetCursor(const MousePoint&)
{
    return GetWindowCursor(0);
}

void CJWindow::RegisterCursor(int index, const char* sequenceName, VirtualArrayBase* list)
{
    if (index < 0 || index >= JWindowToolkit::kCursorCount || !sequenceName)
        return;
    if (!list)
        list = &GetSequenceList();
    const uint32_t item = list->FindOrReportMissing(sequenceName, VirtualArrayBase::kNoIndex);
    // An item of another type becomes null here, and GetWindowCursor then falls back to cursor 0.
    JWindow_GetToolkit().cursors[index] = dynamic_cast<CSequence*>(list->GetAt(item));
}

CSequence* CJWindow::GetWindowCursor(int index)
{
    const JWindowToolkit& toolkit = JWindow_GetToolkit();
    if (index >= 0 && index < JWindowToolkit::kCursorCount && toolkit.cursors[index])
        return toolkit.cursors[index];
    return toolkit.cursors[0];
}

CFrameInterface* CJWindow::GetBackgroundTexture()
{
    // The theme has the first say. The toolkit's pair, chosen by the active state, is used only
    // without a theme or when it offers no texture for this window.
    if (m_theme)
        if (CFrameInterface* texture = m_theme->GetWindowTexture(this))
            return texture;
    const JWindowToolkit& toolkit = JWindow_GetToolkit();
    return IsActive() ? toolkit.windowTexture : toolkit.inactiveWindowTexture;
}
