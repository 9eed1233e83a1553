#include "ui/CJWindow.h"

#include <algorithm>

#include "foundation/Ini.h"
#include "foundation/StillHash.h"
#include "images/CFont.h"
#include "images/CFrameInterface.h"
#include "images/CSequence.h"
#include "images/LevelEditorState.h"
#include "images/SequenceList.h"
#include "images/TextAlign.h"
#include "objects/VirtualArrayBase.h"
#include "shell/KeyboardState.h"
#include "shell/TypedKeys.h"
#include "ui/CJMessageDialog.h"
#include "ui/CJScrollBar.h"
#include "ui/CScreenWindow.h"
#include "ui/CSkinTheme.h"
#include "ui/InterfaceSound.h"
#include "ui/JWindowToolkit.h"

namespace
{

uint32_t ButtonMask(int button)
{
    return button >= 0 && button < 8 ? 1u << button : 0u;
}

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

int ToUpper(int c)
{
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

} // namespace

int JWindow_ToLower(int character)
{
    return character >= 'A' && character <= 'Z' ? character - 'A' + 'a' : character;
}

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
    Init(parent, text ? &value : nullptr);
}

void CJWindow::Init(CJWindow* parent, const DString* text)
{
    JWindowToolkit& toolkit = JWindow_GetToolkit();
    ClearHotKey();
    m_closeRequested = false;
    m_font = toolkit.defaultFont;
    m_theme = nullptr;
    if (parent)
        SetSkinTheme(parent->GetSkinTheme());
    if (!m_theme)
    {
        if (!toolkit.defaultTheme)
            toolkit.defaultTheme = GetDefaultSkinTheme();
        SetSkinTheme(toolkit.defaultTheme);
    }

    m_margin = -1;
    m_spacing = -1;
    SetColor2(186, 186, 186);
    SetColor1RGB(0, 0, 0);
    SetColor4(96, 86, 79);
    SetColor5(101, 91, 85);
    SetColor6(0, 0, 0);
    SetTextColor(CColor(63, 154, 255, 255));

    if (m_theme)
        m_theme->InitWindow(this, parent);

    m_parseAmpersand = true;
    m_text.Empty();
    m_transparent = parent ? parent->m_transparent : false;

    const int32_t unit = GetUnit();
    if (m_margin == -1)
        m_margin = int8_t(4 * unit);
    if (m_spacing == -1)
        m_spacing = int8_t(4 * unit);
    if (toolkit.defaultBevelWidth == -1)
        toolkit.defaultBevelWidth = 2 * unit;
    m_bevelWidth = int8_t(toolkit.defaultBevelWidth);

    if (!toolkit.texturesTaken)
        JWindow_TakeWindowTextures();

    if (text)
        SetText(*text);
}

CJWindow::~CJWindow()
{
    if (m_hasPlacement)
        SavePlacement(m_placementSection.CStr(), m_placementWithSize);
    while (m_firstChild)
        m_firstChild->Destroy();
    if (m_parent)
        m_parent->RemoveChild(this);
    // A repeat still held for this window must never call it again.
    if (CScreenWindow* screen = JWindow_GetToolkit().screenWindow)
        screen->ForgetWindow(this);
    delete m_scroll;
}

bool CJWindow::Close()
{
    Destroy();
    return true;
}

void CJWindow::Destroy()
{
    if (m_capturedButtons)
        ReleaseMouse();
    delete this;
}

bool CJWindow::CloseAllChildren()
{
    while (m_lastChild)
        if (!m_lastChild->Close())
            return false;
    return true;
}

bool CJWindow::MixStillState(uint64_t& hash)
{
    StillHash_Mix(hash, this);
    StillHash_Mix(hash, m_visible);
    if (!m_visible)
        return true;
    if (!MixOwnStillState(hash))
        return false;
    StillHash_Mix(hash, m_rect);
    StillHash_Mix(hash, m_screenRect);
    StillHash_Mix(hash, m_visibleScreenRect);
    StillHash_Mix(hash, m_enabled);
    StillHash_Mix(hash, m_active);
    StillHash_Mix(hash, m_opacity);
    StillHash_Mix(hash, m_capturedButtons);
    StillHash_Mix(hash, m_closeRequested);
    for (const CColor* color : {&m_color1, &m_textColor})
        StillHash_Mix(hash, uint32_t(color->red) | uint32_t(color->green) << 8 | uint32_t(color->blue) << 16 |
                                uint32_t(color->alpha) << 24);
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
    return false;
}

void CJWindow::Update(float seconds)
{
    for (CJWindow* child = m_firstChild; child;)
    {
        CJWindow* next = child->m_next;
        child->Update(seconds);
        child = next;
    }
    if (AreScrollBarsEnabled())
        UpdateScrollBars();
    if (m_closeRequested)
        Close();
}

// ---- the child list -------------------------------------------------------------------

void CJWindow::FocusFirstTabStopOf(CJWindow* child)
{
    CJWindow* front = child->m_firstChild;
    if (!front || (front->m_tabStop && front->m_visible))
        return;
    bool& focusVisible = JWindow_GetToolkit().focusVisible;
    const bool saved = focusVisible;
    focusVisible = true;
    if (CJWindow* stop = front->GetNextTabStop())
        child->BringChildToFront(stop);
    focusVisible = saved;
}

void CJWindow::LinkChild(CJWindow* child, bool inFront, WindowPlacement placement, CJWindow* reference, int32_t x,
                         int32_t y, uint32_t flags)
{
    FocusFirstTabStopOf(child);
    child->m_parent = this;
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
    if (placement != WindowPlacement::kNone)
        child->Place(placement, reference, x, y, flags);
    else
        child->SetRect(child->m_rect);
}

void CJWindow::AddChild(CJWindow* child, WindowPlacement placement, CJWindow* reference, int32_t x, int32_t y,
                        uint32_t flags)
{
    if (!child)
        return;
    flags |= m_defaultFlags;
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
    CJWindow* previousFront = m_firstChild;
    LinkChild(child, true, placement, reference, x, y, flags | m_defaultFlags);
    if (m_active)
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
    child->m_parent = nullptr;
    // A bar that leaves, however it goes, is no longer shown.
    if (m_scroll && m_scroll->vertical == child)
        m_scroll->vertical = nullptr;
    if (m_scroll && m_scroll->horizontal == child)
        m_scroll->horizontal = nullptr;
    if (child->m_active)
    {
        if (m_firstChild)
            m_firstChild->SetActive(true);
        child->SetActive(false);
    }
}

void CJWindow::BringChildToFront(CJWindow* child)
{
    if (!child || child->m_active || child->m_parent != this)
        return;
    if (!m_active && m_parent)
        m_parent->BringChildToFront(this);
    if (child == m_firstChild)
        return;
    if (m_active && m_firstChild)
        m_firstChild->SetActive(false);
    // A window that closes when it loses the focus (a drop-down list) may
    // have left the list: read it again.
    if (!m_firstChild || child->m_parent != this)
        return;
    if (child != m_firstChild)
    {
        // Rotate: the windows in front of the child go, in order, behind the last.
        CJWindow* oldFirst = m_firstChild;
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

void CJWindow::SendChildToBack(CJWindow* child)
{
    if (!m_firstChild || m_firstChild == m_lastChild)
        return;
    RemoveChild(child);
    AddChild(child, WindowPlacement::kNone, nullptr, kDefaultOffset, kDefaultOffset, kNoGrow);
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
    for (CJWindow* child = m_firstChild; child; child = child->m_next)
        if (child->m_visible && child->m_rect.Contains(point.x, point.y))
            return child;
    return nullptr;
}

void CJWindow::OpenWindow(CJWindow* window, WindowPlacement placement)
{
    CJWindow* owner = m_parent ? m_parent : this;
    owner->AddChildInFront(window, placement, nullptr, kDefaultOffset, kDefaultOffset, 0);
}

void CJWindow::OpenModalWindow(CJWindow* window, WindowPlacement placement)
{
    if (!window)
        return;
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
        else if (m_next)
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

bool CJWindow::IsActive()
{
    return m_parent ? m_parent->IsActive() : m_active;
}

void CJWindow::SetActive(bool active)
{
    m_active = active;
    if (m_firstChild)
        m_firstChild->SetActive(active);
}

void CJWindow::SetTransparent(bool transparent)
{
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
    return m_font ? int32_t(m_font->GetLineHeight() / 5) : 0;
}

void CJWindow::SetBevelWidth(int32_t n)
{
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

// ---- geometry --------------------------------------------------------------------------------

void CJWindow::SetRect(const FrameRect& rect)
{
    m_rect = rect;
    m_contentWidth = m_scroll && m_scroll->contentWidth ? m_scroll->contentWidth : Width();
    m_contentHeight = m_scroll && m_scroll->contentHeight ? m_scroll->contentHeight : Height();
    m_screenRect = rect;
    if (m_parent)
    {
        const int32_t dx = m_parent->m_screenRect.left - m_parent->ScrollX();
        const int32_t dy = m_parent->m_screenRect.top - m_parent->ScrollY();
        m_screenRect.Offset(dx, dy);
        const FrameRect& clip = m_parent->m_visibleScreenRect;
        m_visibleScreenRect =
            FrameRect{std::max(m_screenRect.left, clip.left), std::max(m_screenRect.top, clip.top),
                      std::min(m_screenRect.right, clip.right), std::min(m_screenRect.bottom, clip.bottom)};
        if (m_visibleScreenRect.left >= m_visibleScreenRect.right ||
            m_visibleScreenRect.top >= m_visibleScreenRect.bottom)
            m_visibleScreenRect = FrameRect{0, 0, 0, 0};
    }
    else
    {
        m_visibleScreenRect = rect;
    }
    m_visibleContentRect = m_visibleScreenRect;
    m_visibleContentRect.Offset(ScrollX() - m_screenRect.left, ScrollY() - m_screenRect.top);
    if (AreScrollBarsEnabled())
        UpdateScrollBars();
    for (CJWindow* child = m_firstChild; child; child = child->m_next)
        child->SetRect(child->m_rect);
}

void CJWindow::SetSize(int32_t width, int32_t height)
{
    SetRect(FrameRect{m_rect.left, m_rect.top, m_rect.left + width, m_rect.top + height});
}

void CJWindow::SetPosition(int32_t x, int32_t y)
{
    SetRect(FrameRect{x, y, x + Width(), y + Height()});
}

void CJWindow::SetRectXYWH(int32_t x, int32_t y, int32_t width, int32_t height)
{
    SetRect(FrameRect{x, y, x + width, y + height});
}

void CJWindow::CenterHorizontallyInParent()
{
    if (m_parent)
        SetX((m_parent->Width() - Width()) / 2);
}

void CJWindow::AlignRightInParent()
{
    if (m_parent)
        SetX(m_parent->Width() - m_parent->m_margin - Width());
}

void CJWindow::LimitWidthToText(const DString& text)
{
    if (!m_font)
        return;
    const int32_t width = int32_t(m_font->GetTextWidthD(text, -1));
    if (Width() > width)
        SetSize(width, Height());
}

bool CJWindow::RectsOverlap(const FrameRect& a, const FrameRect& b)
{
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

void CJWindow::GrowToFit(CJWindow* child, int32_t margin)
{
    if (!child)
        return;
    const int32_t m = margin == kDefaultOffset ? m_margin : margin * GetUnit();
    // Signed: a child reaching left of or above the window never shrinks it.
    const int32_t width = std::max(Width(), child->m_rect.right + m);
    const int32_t height = std::max(Height(), child->m_rect.bottom + m);
    if (width == Width() && height == Height())
        return;
    SetSize(width, height);
    if (m_parent && !(m_parent->m_defaultFlags & kNoGrow))
        m_parent->GrowToFit(this, kDefaultOffset);
}

void CJWindow::Place(WindowPlacement placement, CJWindow* reference, int32_t x, int32_t y, uint32_t flags)
{
    using P = WindowPlacement;
    flags |= m_defaultFlags;
    if (placement == P::kNone)
        return;
    if (placement == P::kBelowPrevious && !m_prev)
        placement = P::kTopLeft;

    CJWindow* parent = m_parent;
    const int32_t parentMargin = parent ? parent->m_margin : 0;
    const int32_t parentSpacing = parent ? parent->m_spacing : 0;
    const int32_t unit = GetUnit();
    int32_t dx;
    if (x == kDefaultOffset)
    {
        switch (placement)
        {
        case P::kTopLeft:
        case P::kTopRight:
        case P::kTopRightOverCaption:
        case P::kBottomRight:
        case P::kBottomLeft: dx = parentMargin; break;
        case P::kBelowRightAligned:
        case P::kBelowPreviousRightAligned:
        case P::kPastRightEdge:
        case P::kAtMouse: dx = 0; break;
        default: dx = parentSpacing; break;
        }
    }
    else
    {
        dx = (flags & kPixelOffsets) ? x : x * unit;
    }
    int32_t dy;
    if (y == kDefaultOffset)
        dy = (placement == P::kBelowRightAligned || placement == P::kBelowPreviousRightAligned) ? parentSpacing
             : placement == P::kAtMouse                                                         ? 1
                                                                                                : dx;
    else
        dy = (flags & kPixelOffsets) ? y : y * unit;

    const int32_t w = Width();
    const int32_t h = Height();
    const int32_t pw = parent ? parent->Width() : 0;
    const int32_t ph = parent ? parent->Height() : 0;
    const int32_t vw = parent ? parent->m_visibleScreenRect.right - parent->m_visibleScreenRect.left : 0;
    const int32_t vh = parent ? parent->m_visibleScreenRect.bottom - parent->m_visibleScreenRect.top : 0;
    const int32_t t = parent ? parent->GetNonClientHeight() : 0;
    const int32_t n = parent ? parent->GetNonClientWidth() : 0;
    const bool usesSibling = placement == P::kBelowPreviousRightAligned || placement == P::kCentredBelowPrevious ||
                             placement == P::kRightOfPrevious || placement == P::kRightOfPreviousCentred ||
                             placement == P::kRightOfPreviousBottomAligned || placement == P::kLeftOfPrevious ||
                             placement == P::kAbovePreviousCentred || placement == P::kCentredOnPrevious ||
                             placement == P::kBelowPrevious;
    CJWindow* ref = usesSibling ? m_prev : reference;
    const FrameRect r = ref ? ref->m_rect : FrameRect{0, 0, 0, 0};
    const int32_t rw = r.right - r.left;
    const int32_t rh = r.bottom - r.top;

    bool placed = true;
    int32_t left = 0, top = 0;
    switch (placement)
    {
    case P::kTopLeft:
        left = n + dx;
        top = t + dy;
        break;
    case P::kTopRight:
        left = pw - w - dx;
        top = t + dy;
        break;
    case P::kTopRightOverCaption:
        left = pw - w - dx;
        top = dy;
        break;
    case P::kBottomRight:
        left = pw - w - dx;
        top = ph - h - dy;
        break;
    case P::kAtOffset:
        left = n + dx;
        top = t + dy;
        if (flags & kKeepInParent)
        {
            left = w < pw ? std::clamp(left, 0, pw - w) : 0;
            top = h < ph ? std::clamp(top, 0, ph - h) : 0;
        }
        break;
    case P::kCentred:
        left = (vw - w) / 2;
        top = (vh - h) / 2;
        if (top + h > vh)
            top = vh - h;
        break;
    case P::kBelow:
    case P::kBelowPrevious:
        left = r.left;
        top = r.bottom + dy;
        break;
    case P::kBelowRightAligned:
    case P::kBelowPreviousRightAligned:
        left = r.right - w + dx;
        top = r.bottom + dy;
        break;
    case P::kCentredBelow:
    case P::kCentredBelowPrevious:
        left = (vw - w) / 2;
        top = r.bottom + dy;
        break;
    case P::kRightOf:
    case P::kRightOfPrevious:
        left = r.right + dx;
        top = r.top;
        break;
    case P::kRightOfCentred:
    case P::kRightOfPreviousCentred:
        left = r.right + dx;
        top = r.top - (h - rh) / 2;
        break;
    case P::kRightOfBottomAligned:
    case P::kRightOfPreviousBottomAligned:
        left = r.right + dx;
        top = r.bottom - h;
        break;
    case P::kPastRightEdge:
        SetSize(w, ph);
        left = pw;
        top = 0;
        break;
    case P::kLeftOf:
    case P::kLeftOfPrevious:
        left = r.left - w - dx;
        top = r.top;
        break;
    case P::kAtMouse: PlaceAtMouse(dx, dy, pw, ph, &left, &top); break;
    case P::kBottomLeft:
        left = dx;
        top = ph - h - dy;
        break;
    case P::kAboveCentred:
    case P::kAbovePreviousCentred:
        left = r.left + (rw - w) / 2;
        top = r.top - h - dy;
        break;
    case P::kCentredOn:
    case P::kCentredOnPrevious:
        left = r.left + (rw - w) / 2;
        top = r.top + (rh - h) / 2;
        break;
    default: placed = false; break;
    }
    if (placed)
        SetPosition(left, top);
    if (!(flags & kNoGrow) && parent)
        parent->GrowToFit(this, (flags & kGrowNoMargin) ? 0 : kDefaultOffset);
}

void CJWindow::PlaceAtMouse(int32_t dx, int32_t dy, int32_t pw, int32_t ph, int32_t* outLeft, int32_t* outTop)
{
    MouseState& mouse = GetMouseState();
    int mx = 0, my = 0;
    mouse.GetPosition(&mx, &my);
    const int pointerX = mx, pointerY = my;
    const int32_t w = Width();
    const int32_t h = Height();
    int32_t screenWidth = pw, screenHeight = ph;
    if (CScreenWindow* screen = JWindow_GetToolkit().screenWindow)
    {
        screenWidth = screen->Width();
        screenHeight = screen->Height();
    }
    if (screenWidth - mx < w && mx - w >= 0)
        mx -= w;
    if (screenHeight - my < h && my - h >= 0)
        my -= h;
    const int32_t requestedLeft = mx + dx;
    const int32_t requestedTop = my + dy;
    int32_t left = requestedLeft, top = requestedTop;
    if (left + w > pw)
        left = pw - w;
    if (top + h > ph)
        top = ph - h;
    left = std::max(left, 0);
    top = std::max(top, 0);
    // The pointer moves by what the clamping moved the window, from where it
    // is (not from the flipped point), so it keeps its place on the window.
    if (left != requestedLeft || top != requestedTop)
        mouse.SetPosition(pointerX + left - requestedLeft, pointerY + top - requestedTop);
    *outLeft = left;
    *outTop = top;
}

void CJWindow::LayoutChildrenInRows(CJWindow* first, CJWindow* last, int32_t leftMargin, bool atBottom,
                                    bool equalWidths, int32_t spacing)
{
    if (!first || !last)
        return;
    if (spacing == -999)
        spacing = m_spacing;
    if (equalWidths)
        AlignColumns(first, last, TextAlign::kLeft);
    int32_t total = 0;
    for (CJWindow* w = first; w; w = w->m_next)
    {
        total += w->Width();
        if (w == last)
            break;
        total += spacing;
    }
    int32_t x = (Width() - total - leftMargin) / 2 + leftMargin;
    const int32_t rowTop = Height() - first->Height() - m_margin;
    for (CJWindow* w = first; w; w = w->m_next)
    {
        const int32_t y = atBottom ? rowTop : w->m_rect.top;
        w->SetRect(FrameRect{x, y, x + w->Width(), y + w->Height()});
        x += w->Width() + spacing;
        if (w == last)
            break;
    }
}

void CJWindow::AlignColumns(CJWindow* first, CJWindow* last, int mode)
{
    if (!first || !last)
        return;
    int32_t widest = 0;
    for (CJWindow* w = first; w; w = w->m_next)
    {
        widest = std::max(widest, w->Width());
        if (w == last)
            break;
    }
    last->SetSize(widest, last->Height());
    for (CJWindow* w = first; w && w != last; w = w->m_next)
    {
        const int32_t gained = widest - w->Width();
        w->SetSize(widest, w->Height());
        if (mode == 1)
            w->SetX(w->m_rect.left - gained / 2);
        else if (mode == 2)
            w->SetX(w->m_rect.left - gained);
    }
}

// ---- mouse input ---------------------------------------------------------------------------------

bool CJWindow::HoldsScreenPoint(const MousePoint& point) const
{
    return m_visibleScreenRect.Contains(point.x, point.y);
}

bool CJWindow::WalkPress(int button, const MousePoint& point, bool* taken, bool bringToFront)
{
    bool asked = false;
    for (CJWindow* child = m_firstChild; child;)
    {
        if (child->m_visible && child->m_enabled &&
            ((child == m_firstChild && child->m_modal) || child->HoldsScreenPoint(point)))
        {
            if (bringToFront && !asked && child != m_firstChild)
                BringChildToFront(child);
            asked = true;
            const bool handled = taken ? child->OnDoubleClick(button, point, taken) : child->OnMouseDown(button, point);
            if (handled)
                return true;
        }
        if (child->m_modal)
            break;
        child = child->m_next;
    }
    return false;
}

bool CJWindow::OnMouseDown(int button, const MousePoint& point)
{
    if (WalkPress(button, point, nullptr, true))
        return true;
    m_pressPoint = point;
    m_dragDistance = 0;
    CSequence* cursor = nullptr;
    const uint32_t mask = ButtonMask(button);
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
    return WalkPress(button, point, taken ? taken : &ignored, false);
}

bool CJWindow::OnMouseUp(int button, const MousePoint& point)
{
    const uint32_t mask = ButtonMask(button);
    if (m_capturedButtons & mask)
    {
        m_capturedButtons = uint8_t(m_capturedButtons & ~mask);
        OnClick(point, mask);
        return true;
    }
    for (CJWindow* child = m_firstChild; child; child = child->m_next)
    {
        if (child->OnMouseUp(button, point))
            return true;
        if (child->m_modal)
            break;
    }
    return false;
}

bool CJWindow::OnMouseMove(const MousePoint& point, const MousePoint& delta, CSequence** cursor)
{
    if (m_capturedButtons && OnMouseTrack(point, delta, m_capturedButtons, cursor))
        return true;
    bool hit = false;
    for (CJWindow* child = m_firstChild; child; child = child->m_next)
    {
        if (child->m_visible && (child->m_enabled || child->m_movesWhileDisabled))
        {
            const bool inside = child->HoldsScreenPoint(point);
            bool deliver = !hit || !inside;
            if (!hit && inside)
            {
                hit = true;
                deliver = true;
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
    if (m_firstChild && !hit && m_visible && m_enabled && HoldsScreenPoint(point))
        UpdateTooltip(point);
    return false;
}

bool CJWindow::OnMouseTrack(const MousePoint&, const MousePoint&, uint32_t, CSequence**)
{
    return false;
}

void CJWindow::OnClick(const MousePoint&, uint32_t) {}

void CJWindow::OnCaptureCancelled(uint32_t) {}

bool CJWindow::OnMouseWheel(int steps, const MousePoint& point)
{
    for (CJWindow* child = m_firstChild; child; child = child->m_next)
    {
        if (child->m_visible && child->m_enabled && (child->HoldsScreenPoint(point) || child->m_active) &&
            child->OnMouseWheel(steps, point))
            return true;
        if (child->m_modal)
            break;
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
        if (child->m_visible && child->m_enabled && child->BroadcastToChildren(a, b))
            any = true;
        if (child->m_modal)
            break;
    }
    return any;
}

bool CJWindow::GetDragOffset(const MousePoint& point, const MousePoint& delta, MousePoint* offset, uint32_t threshold)
{
    if (m_dragDistance < threshold)
    {
        const int64_t dx = int64_t(point.x) - m_pressPoint.x;
        const int64_t dy = int64_t(point.y) - m_pressPoint.y;
        const uint64_t squared = uint64_t(dx * dx + dy * dy);
        const uint32_t distance = squared > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(squared);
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

// ---- keyboard ------------------------------------------------------------------------------------

bool CJWindow::OnKeyDown(int key)
{
    for (CJWindow* child = m_firstChild; child; child = child->m_next)
    {
        if (child->m_active && child->m_visible && child->m_enabled && child->OnKeyDown(key))
            return true;
        if (child->m_modal)
            break;
    }
    if (key == TypedKey::kTab && LevelEditor_IsOpen())
    {
        if (!m_firstChild || m_firstChild == m_lastChild)
            return false;
        return FocusChild(!GetKeyboardState().IsShiftDown());
    }
    if (key == TypedKey::kEscape && m_capturedButtons)
    {
        ReleaseMouse();
        return true;
    }
    return false;
}

CJWindow* CJWindow::FindTabStop(CJWindow* CJWindow::*step, CJWindow* wrapStart)
{
    for (CJWindow* w = this->*step; w; w = w->*step)
        if (w->m_tabStop && w->m_visible)
            return w;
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
    CJWindow* stop = forward ? m_firstChild->GetNextTabStop() : m_firstChild->GetPreviousTabStop();
    if (!stop)
        return false;
    BringChildToFront(stop);
    return true;
}

bool CJWindow::OnHotKey(int key)
{
    const int lower = JWindow_ToLower(key & 0xFF);
    bool refused = false;
    for (CJWindow* child = m_firstChild; child; child = child->m_next)
    {
        if (child->OnHotKey(key))
            return true;
        if (child->m_hotKey != 0 && child->m_hotKey == lower)
        {
            CJWindow* chosen = child;
            if (!child->m_tabStop && !child->m_hotKeyOnItself)
                if (CJWindow* next = child->GetNextTabStop())
                    chosen = next;
            if (chosen->IsEnabled())
            {
                if (IsShown())
                    BringChildToFront(chosen);
                chosen->ActivateByHotKey();
                return true;
            }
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

void CJWindow::OnChildNotify(CJWindow* child, int code)
{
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

// ---- text and hot keys --------------------------------------------------------------------------

void CJWindow::ClearHotKey()
{
    m_hotKeyPosition = kNoHotKeyPosition;
    m_hotKeyLength = 0;
    m_hotKey = 0;
}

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

void CJWindow::SetHotKey(int character)
{
    m_hotKey = uint8_t(JWindow_ToLower(character & 0xFF));
}

void CJWindow::SetHotKeyFromText(int character)
{
    if (m_hotKeyPosition != kNoHotKeyPosition)
        return;
    const int lower = JWindow_ToLower(character & 0xFF);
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
        m_hotKeyLength = 1;
    }
    m_hotKey = uint8_t(lower);
}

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
            if (c <= 32 || c > 255)
                continue;
            const int lower = JWindow_ToLower(c);
            bool taken = false;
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

// ---- tooltips and cursors --------------------------------------------------------------------

bool CJWindow::UpdateTooltip(const MousePoint& point)
{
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
    if (m_theme)
        if (CFrameInterface* texture = m_theme->GetWindowTexture(this))
            return texture;
    const JWindowToolkit& toolkit = JWindow_GetToolkit();
    return IsActive() ? toolkit.windowTexture : toolkit.inactiveWindowTexture;
}
