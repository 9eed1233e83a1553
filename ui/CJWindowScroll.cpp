// Scrolling and saved placement of the window base: the scroll state with
// its docked bars, the client area, and the placement a window reads from
// and writes back to the window settings file.
#include <algorithm>

#include "blit/BlitTypeRegistration.h"
#include "foundation/DString.h"
#include "foundation/Ini.h"
#include "foundation/Math.h"
#include "images/CFrameInterface.h"
#include "ui/CJScrollBar.h"
#include "ui/CJWindow.h"
#include "ui/CScreenWindow.h"

namespace
{

// A static inside a function is built on first use, so the string is ready even for a caller that
// runs during the start of the program.
DString& SettingsFile()
{
    static DString file;
    return file;
}

} // namespace

void SetWindowSettingsFile(const char* file)
{
    SettingsFile() = DString(file ? file : "");
}

// The pointer belongs to the shared string, so use it before the next SetWindowSettingsFile or
// copy the text.
const char* GetWindowSettingsFile()
{
    return SettingsFile().CStr();
}

// ---- scroll state ---------------------------------------------------------------------------------

CJWindow::ScrollState& CJWindow::EnsureScrollState()
{
    // The state is made on first need, so a window that never scrolls carries only a null pointer.
    if (!m_scroll)
        m_scroll = new ScrollState;
    return *m_scroll;
}

// The counterpart of EnsureScrollState. A reference obtained there may be dead after this call, so
// callers finish with it first.
void CJWindow::DeleteScrollStateIfEmpty()
{
    if (m_scroll && m_scroll->IsEmpty())
    {
        delete m_scroll;
        m_scroll = nullptr;
    }
}

void CJWindow::SetScrollRange(int32_t contentWidth, int32_t contentHeight)
{
    ScrollState& state = EnsureScrollState();
    // Compared before the new values are stored, and kept in a local because the state may be
    // deleted before the result is used.
    const bool changed = state.contentWidth != contentWidth || state.contentHeight != contentHeight;
    state.contentWidth = contentWidth;
    state.contentHeight = contentHeight;
    DeleteScrollStateIfEmpty();
    // SetRect with the same rectangle works out the content size, the bars and the children's
    // places anew.
    if (changed)
        SetRect(m_rect);
}

// Stores the wanted offset, then limits it to the content. It always lays out the window again,
// because the children's screen rectangles depend on the offset.
void CJWindow::SetScrollPosition(int32_t x, int32_t y)
{
    ScrollState& state = EnsureScrollState();
    state.x = x;
    state.y = y;
    const int32_t clientWidth = GetClientWidth();
    const int32_t clientHeight = GetClientHeight();
    // A content size of zero sets no limit on that axis. With a content of 500 and a client width
    // of 200, an x of 400 would end at 600, so it becomes 300.
    if (state.contentWidth != 0 && clientWidth + state.x > state.contentWidth)
        state.x = state.contentWidth - clientWidth;
    if (state.contentHeight != 0 && clientHeight + state.y > state.contentHeight)
        state.y = state.contentHeight - clientHeight;
    // Comes last because content smaller than the client area makes the limit above negative.
    state.x = std::max(state.x, 0);
    state.y = std::max(state.y, 0);
    DeleteScrollStateIfEmpty();
    SetRect(m_rect);
}

void CJWindow::SetScrollX(int32_t x)
{
    // An unchanged offset is dropped here, which saves laying out the whole tree below the window.
    if (x != ScrollX())
        SetScrollPosition(x, ScrollY());
}

void CJWindow::SetScrollY(int32_t y)
{
    if (y != ScrollY())
        SetScrollPosition(ScrollX(), y);
}

void CJWindow::SetScrollBarsEnabled(bool enable)
{
    if (enable)
    {
        // Sets only the flag. The bars themselves are made in UpdateScrollBars, which SetRect
        // calls.
        EnsureScrollState().barsEnabled = true;
        return;
    }
    if (!m_scroll)
        return;
    m_scroll->barsEnabled = false;
    // RemoveChild clears the state's pointer as each bar goes.
    delete m_scroll->vertical;
    // Deleting a null pointer does nothing, so a bar that was never made needs no test.
    delete m_scroll->horizontal;
    DeleteScrollStateIfEmpty();
}

// The width left for content once the vertical bar and the non-client part are taken off. It
// changes as that bar comes and goes.
int32_t CJWindow::GetClientWidth()
{
    return Width() - (GetVerticalScrollBar() ? kScrollBarThickness : 0) - GetNonClientWidth();
}

int32_t CJWindow::GetClientHeight()
{
    return Height() - (GetHorizontalScrollBar() ? kScrollBarThickness : 0) - GetNonClientHeight();
}

// Cuts the client area, less the insets, by what is visible on the screen, and gives the result in
// content coordinates. Returns false and leaves out untouched when nothing remains; out may be
// null if only the answer matters.
bool CJWindow::GetVisibleClientRect(int32_t insetX, int32_t insetY, FrameRect* out)
{
    const int32_t left = m_screenRect.left + GetNonClientWidth();
    const int32_t top = m_screenRect.top + GetNonClientHeight();
    const FrameRect& visible = m_visibleScreenRect;
    const FrameRect cut{std::max(left + insetX, visible.left), std::max(top + insetY, visible.top),
                        std::min(left + GetClientWidth() - insetX, visible.right),
                        std::min(top + GetClientHeight() - insetY, visible.bottom)};
    if (cut.left >= cut.right || cut.top >= cut.bottom)
        return false;
    // From screen to content: with the client area at 100, the cut starting at 130 and a scroll of
    // 40, the result starts at 70.
    if (out)
        *out = FrameRect{cut.left - left + ScrollX(), cut.top - top + ScrollY(), cut.right - left + ScrollX(),
                         cut.bottom - top + ScrollY()};
    return true;
}

void CJWindow::UpdateScrollBars()
{
    if (!m_scroll)
        return;
    const int32_t w = Width();
    const int32_t h = Height();
    const int32_t cw = m_scroll->contentWidth;
    const int32_t ch = m_scroll->contentHeight;
    const int32_t bar = kScrollBarThickness;
    // One bar can make the other necessary. With a bar of 10, content 95 high fits a height of
    // 100, but no longer once the content is too wide and a horizontal bar takes its 10.
    const bool needVertical = ch > h || (ch + bar > h && cw > w);
    const bool needHorizontal = cw + (needVertical ? bar : 0) > w;
    const int32_t nh = needHorizontal ? 1 : 0;
    const int32_t nv = needVertical ? 1 : 0;
    // A bar is shown only where there is room: more than three thicknesses along its length and
    // one across, plus one more each way when the other bar is needed too.
    const bool showVertical = needVertical && w > bar * (1 + nh) && h > bar * (3 + nh);
    const bool showHorizontal = needHorizontal && h > bar * (1 + nv) && w > bar * (3 + nv);
    // Both bars are made or dropped before either is placed, because PlaceScrollBar shortens a bar
    // by looking at whether the other exists.
    MakeOrDropScrollBar(true, showVertical);
    MakeOrDropScrollBar(false, showHorizontal);
    if (showVertical)
        PlaceScrollBar(true);
    if (showHorizontal)
        PlaceScrollBar(false);
}

void CJWindow::MakeOrDropScrollBar(bool vertical, bool shown)
{
    if (!m_scroll)
        return;
    // A pointer to member picks the slot once, so the same code serves both bars.
    CJScrollBar* ScrollState::*slot = vertical ? &ScrollState::vertical : &ScrollState::horizontal;
    CJScrollBar* bar = m_scroll->*slot;
    if (!shown && bar)
    {
        // With the bar gone nothing on it could scroll the content back, so the offset on that
        // axis returns to zero.
        delete bar;
        (vertical ? m_scroll->y : m_scroll->x) = 0;
    }
    else if (shown && !bar)
    {
        bar = new CJScrollBar(this, vertical ? 1 : 0);
        // Stored first: attaching may scroll this window, which asks again.
        m_scroll->*slot = bar;
        // The bar is added without a position and without growing this window; PlaceScrollBar
        // gives it its rectangle afterwards.
        AddChild(bar, WindowPlacement::kNone, nullptr, 0, 0, kNoGrow | kGrowNoMargin);
        bar->SetOwner(this);
        bar->AttachTo(this);
    }
}

void CJWindow::PlaceScrollBar(bool vertical)
{
    CJScrollBar* bar = m_scroll ? (vertical ? m_scroll->vertical : m_scroll->horizontal) : nullptr;
    if (!bar)
        return;
    const int32_t w = Width();
    const int32_t h = Height();
    const int32_t sx = ScrollX();
    const int32_t sy = ScrollY();
    // The bar is a child, and SetRect shifts children by the scroll offset. Adding that offset
    // here cancels the shift and keeps the bar at the edge. Each bar also stops short of the
    // other, leaving the corner free.
    const FrameRect rect = vertical ? FrameRect{w - kScrollBarThickness + sx, GetNonClientHeight() + sy, w + sx,
                                                h - (m_scroll->horizontal ? kScrollBarThickness : 0) + sy}
                                    : FrameRect{GetNonClientWidth() + sx, h - kScrollBarThickness + sy,
                                                w - (m_scroll->vertical ? kScrollBarThickness : 0) + sx, h + sy};
    // Setting the rectangle lays out the bar again, so it is done only when an edge has moved.
    const FrameRect& current = bar->GetRect();
    if (rect.left != current.left || rect.top != current.top || rect.right != current.right ||
        rect.bottom != current.bottom)
        bar->SetRect(rect);
    // A bar that is not the one the window reports is only docked; its range and position are left
    // alone.
    if (bar != (vertical ? GetVerticalScrollBar() : GetHorizontalScrollBar()))
        return;
    // The furthest offset is the content less the client area: a content of 500 with 200 visible
    // gives a range of 0 to 300.
    const int32_t maximum =
        vertical
            ? m_scroll->contentHeight - (h - (m_scroll->horizontal ? kScrollBarThickness : 0) - GetNonClientHeight())
            : m_scroll->contentWidth - (w - (m_scroll->vertical ? kScrollBarThickness : 0) - GetNonClientWidth());
    // Compared as whole pixels, so the bar is not set again for a fraction.
    if (Math_TruncToInt(bar->GetMaximum()) != maximum || Math_TruncToInt(bar->GetMinimum()) != 0)
        bar->SetRange(0.0f, float(maximum));
    const int32_t offset = vertical ? m_scroll->y : m_scroll->x;
    if (Math_TruncToInt(bar->GetPosition()) != offset)
        bar->SetPosition(float(offset), false);
}

void CJWindow::DrawScrollBarCorner(CFrameInterface* frame)
{
    // The corner is free only when both bars exist; with one bar, that bar reaches the edge.
    if (!frame || !m_scroll || !m_scroll->vertical || !m_scroll->horizontal)
        return;
    CFrameInterface* texture = GetBackgroundTexture();
    if (!texture)
        return;
    const int32_t left = Width() - kScrollBarThickness + ScrollX();
    const int32_t top = Height() - kScrollBarThickness + ScrollY();
    // Source and destination are the same rectangle, so the corner gets the piece of texture that
    // lies at its own coordinates.
    FrameRect source{left, top, left + kScrollBarThickness, top + kScrollBarThickness};
    FrameRect dest = source;
    frame->Blit(texture, &source, &dest, GetWrappedBlitType());
}

// ---- saved placement -------------------------------------------------------------------------------

void CJWindow::LoadPlacement(const char* section, bool withSize)
{
    // Without a section the window's text names it. The member keeps the string alive for the name
    // pointer used below.
    m_placementSection = section ? DString(section) : m_text;
    m_hasPlacement = true;
    m_placementWithSize = withSize;
    const char* file = GetWindowSettingsFile();
    const char* name = m_placementSection.CStr();
    if (withSize)
    {
        // The present values serve as defaults, so an entry missing from the file leaves the
        // window as it is. A size below 1 in either direction discards both.
        const int width = Ini_ReadInt(file, name, "Width", Width());
        const int height = Ini_ReadInt(file, name, "Height", Height());
        if (width >= 1 && height >= 1)
            SetSize(width, height);
    }
    int32_t x = Ini_ReadInt(file, name, "Position X", m_rect.left);
    int32_t y = Ini_ReadInt(file, name, "Position Y", m_rect.top);
    const bool show = Ini_ReadInt(file, name, "Show Window", m_visible ? 1 : 0) != 0;
    const bool transparent = Ini_ReadInt(file, name, "Transparent Window", m_transparent ? 1 : 0) != 0;
    SetTransparent(transparent);

    // Read after the saved size is applied, since the limits below depend on it.
    const int32_t width = Width();
    const int32_t height = Height();
    // A place saved on a larger screen, or dragged partly off it, comes back
    // wholly inside what is shown (its top left first when it is larger).
    auto inside = [](int32_t at, int32_t low, int32_t high) { return std::max(low, std::min(at, high)); };
    if (m_parent)
    {
        // The visible rectangle is in screen coordinates; taking off the parent's corner makes it
        // relative to the parent. With 0 to 800 visible, a window 200 wide saved at 700 comes back
        // at 600.
        const int32_t sl = m_parent->m_screenRect.left;
        const int32_t st = m_parent->m_screenRect.top;
        const FrameRect& v = m_parent->m_visibleScreenRect;
        // A parent not laid out yet shows nothing to keep inside.
        if (v.right > v.left && v.bottom > v.top)
        {
            x = inside(x, v.left - sl, v.right - sl - width);
            y = inside(y, v.top - st, v.bottom - st - height);
        }
    }
    else if (CScreenWindow* screen = GetScreenWindowInstance())
    {
        x = inside(x, 0, screen->Width() - width);
        y = inside(y, 0, screen->Height() - height);
    }
    if (x != m_rect.left || y != m_rect.top)
        SetRect(FrameRect{x, y, x + width, y + height});
    if (show != m_visible)
        SetVisible(show, true);
    // Steps down and right by 10 until no other window under the parent has exactly this
    // rectangle, so windows saved at one place do not cover each other completely.
    if (m_parent)
        while (m_parent->IsPlaceTaken(m_screenRect, this))
            SetRect(FrameRect{m_rect.left + 10, m_rect.top + 10, m_rect.right + 10, m_rect.bottom + 10});
}

// Writes the entries that LoadPlacement reads, so the names must stay the same in both. Without a
// section it uses the window's present text.
void CJWindow::SavePlacement(const char* section, bool withSize)
{
    const DString name = section ? DString(section) : m_text;
    const char* file = GetWindowSettingsFile();
    if (withSize)
    {
        Ini_WriteInt(file, name.CStr(), "Width", Width());
        Ini_WriteInt(file, name.CStr(), "Height", Height());
    }
    Ini_WriteInt(file, name.CStr(), "Position X", m_rect.left);
    Ini_WriteInt(file, name.CStr(), "Position Y", m_rect.top);
    Ini_WriteInt(file, name.CStr(), "Show Window", m_visible ? 1 : 0);
    Ini_WriteInt(file, name.CStr(), "Transparent Window", m_transparent ? 1 : 0);
}

// Searches the whole tree below this window. Screen rectangles are compared, so windows under
// different parents can be matched; hidden ones count too.
bool CJWindow::IsPlaceTaken(const FrameRect& rect, CJWindow* except)
{
    for (CJWindow* child = m_firstChild; child; child = child->m_next)
    {
        // The window asking, and what moves with it, never count.
        if (child == except)
            continue;
        const FrameRect& r = child->m_screenRect;
        // All four edges must be equal. A mere overlap does not count, which is why a shift of 10
        // is enough to free a place.
        if (r.left == rect.left && r.top == rect.top && r.right == rect.right && r.bottom == rect.bottom)
            return true;
        if (child->HasChildren() && child->IsPlaceTaken(rect, except))
            return true;
    }
    return false;
}
