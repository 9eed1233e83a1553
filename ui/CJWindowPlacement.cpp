// Geometry and placement of the window base: its rectangle on the parent and
// on the screen, the placements a child is put at beside its parent or its
// previous sibling, growing a parent to hold its children, and rows and
// columns of children.
#include <algorithm>

#include "images/CFont.h"
#include "images/TextAlign.h"
#include "shell/MouseState.h"
#include "ui/CJWindow.h"
#include "ui/CScreenWindow.h"
#include "ui/JWindowToolkit.h"

// ---- geometry --------------------------------------------------------------------------------

void CJWindow::SetRect(const FrameRect& rect)
{
    // The other setters of size and position end here, because everything below is derived from
    // m_rect: the content size, the screen rectangles, the scroll bars and the children's places.
    m_rect = rect;
    // A content size of zero, or no scroll state at all, means that the content is as large as the
    // window.
    m_contentWidth = m_scroll && m_scroll->contentWidth ? m_scroll->contentWidth : Width();
    m_contentHeight = m_scroll && m_scroll->contentHeight ? m_scroll->contentHeight : Height();
    m_screenRect = rect;
    if (m_parent)
    {
        // m_rect is measured in the parent's content, so the parent's scroll offset is taken off.
        // With the parent at 100 on the screen and scrolled by 30, a child at 50 lands at 120.
        const int32_t dx = m_parent->m_screenRect.left - m_parent->ScrollX();
        const int32_t dy = m_parent->m_screenRect.top - m_parent->ScrollY();
        m_screenRect.Offset(dx, dy);
        // The parent's visible rectangle is already cut by the windows around it, so cutting by
        // this one is enough.
        const FrameRect& clip = m_parent->m_visibleScreenRect;
        m_visibleScreenRect =
            FrameRect{std::max(m_screenRect.left, clip.left), std::max(m_screenRect.top, clip.top),
                      std::min(m_screenRect.right, clip.right), std::min(m_screenRect.bottom, clip.bottom)};
        // A window wholly outside the clip would get crossed edges; all zeros gives every such
        // window the same empty rectangle.
        if (m_visibleScreenRect.left >= m_visibleScreenRect.right ||
            m_visibleScreenRect.top >= m_visibleScreenRect.bottom)
            m_visibleScreenRect = FrameRect{0, 0, 0, 0};
    }
    else
    {
        m_visibleScreenRect = rect;
    }
    // The visible part again, now in this window's own content coordinates. With the window at 120
    // on the screen, visible from 150 and scrolled by 10, it starts at 40.
    m_visibleContentRect = m_visibleScreenRect;
    m_visibleContentRect.Offset(ScrollX() - m_screenRect.left, ScrollY() - m_screenRect.top);
    if (AreScrollBarsEnabled())
        UpdateScrollBars();
    // While a ChildLayoutBatch is open the children keep their old screen rectangles; the batch
    // lays them out when it ends.
    if (m_childLayoutBatches != 0)
        return;
    // The children's own rectangles do not change, but their screen rectangles depend on this one.
    // Each call recurses, so moving a window recalculates the whole tree below it.
    for (CJWindow* child = m_firstChild; child; child = child->m_next)
        child->SetRect(child->m_rect);
}

// Holds back the layout of the children for as long as it lives. Batches may be nested, since the
// window counts them. The window must outlive the batch, because the destructor uses it.
CJWindow::ChildLayoutBatch::ChildLayoutBatch(CJWindow* window) : m_window(window)
{
    ++m_window->m_childLayoutBatches;
}

CJWindow::ChildLayoutBatch::~ChildLayoutBatch()
{
    // Only the outermost batch reaches zero and lays out the children, once for all the changes
    // made in between.
    if (--m_window->m_childLayoutBatches == 0)
        m_window->SetRect(m_window->m_rect);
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

// Only ever narrows the window: one already narrower than the text keeps its width, and so does
// one without a font.
void CJWindow::LimitWidthToText(const DString& text)
{
    if (!m_font)
        return;
    const int32_t width = int32_t(m_font->GetTextWidthD(text, -1));
    if (Width() > width)
        SetSize(width, Height());
}

// The comparisons are strict, so rectangles that merely touch do not overlap: 0 to 10 and 10 to 20
// give 10 < 10, which is false. An empty rectangle overlaps nothing.
bool CJWindow::RectsOverlap(const FrameRect& a, const FrameRect& b)
{
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

// Widens and heightens this window until the child and a margin fit, then asks the parent to do
// the same for this window. A width of 100 with a child reaching 120 and a margin of 5 becomes
// 125.
void CJWindow::GrowToFit(CJWindow* child, int32_t margin)
{
    if (!child)
        return;
    // The window's own margin is already in pixels; one passed by the caller is in units.
    const int32_t m = margin == kDefaultOffset ? m_margin : margin * GetUnit();
    // Signed: a child reaching left of or above the window never shrinks it.
    const int32_t width = std::max(Width(), child->m_rect.right + m);
    const int32_t height = std::max(Height(), child->m_rect.bottom + m);
    // Also ends the climb: if this window did not grow, its parent has nothing new to hold.
    if (width == Width() && height == Height())
        return;
    SetSize(width, height);
    if (m_parent && !(m_parent->m_defaultFlags & kNoGrow))
        m_parent->GrowToFit(this, kDefaultOffset);
}

// Works in four steps: the offsets, the reference rectangle, the position, and then the growth of
// the parent. The window's default flags are added to those passed in.
void CJWindow::Place(WindowPlacement placement, CJWindow* reference, int32_t x, int32_t y, uint32_t flags)
{
    using P = WindowPlacement;
    flags |= m_defaultFlags;
    // Leaves before the last step too, so the window stays where it is and the parent does not
    // grow.
    if (placement == P::kNone)
        return;
    // The first child has no sibling to go below. This comes before the offsets are chosen, so the
    // window gets the parent's margin and not its spacing.
    if (placement == P::kBelowPrevious && !m_prev)
        placement = P::kTopLeft;

    CJWindow* parent = m_parent;
    const int32_t parentMargin = parent ? parent->m_margin : 0;
    const int32_t parentSpacing = parent ? parent->m_spacing : 0;
    const int32_t unit = GetUnit();
    int32_t dx;
    // Without a given offset, a window at an edge of the parent keeps the parent's margin, and one
    // beside another window keeps the spacing.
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
    // In the other cases a missing y takes over dx, so an x given alone also sets the vertical
    // distance.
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
    // These placements measure from the previous sibling and ignore the reference passed in.
    const bool usesSibling = placement == P::kBelowPreviousRightAligned || placement == P::kCentredBelowPrevious ||
                             placement == P::kRightOfPrevious || placement == P::kRightOfPreviousCentred ||
                             placement == P::kRightOfPreviousBottomAligned || placement == P::kLeftOfPrevious ||
                             placement == P::kAbovePreviousCentred || placement == P::kCentredOnPrevious ||
                             placement == P::kBelowPrevious;
    CJWindow* ref = usesSibling ? m_prev : reference;
    // Without a reference the rectangle is all zeros, so the window is placed from the parent's
    // origin.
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
        // std::clamp needs its low bound to be no greater than its high one, so a window as large
        // as the parent or larger goes to 0 instead.
        if (flags & kKeepInParent)
        {
            left = w < pw ? std::clamp(left, 0, pw - w) : 0;
            top = h < ph ? std::clamp(top, 0, ph - h) : 0;
        }
        break;
    case P::kCentred:
        left = (vw - w) / 2;
        top = (vh - h) / 2;
        // True only for a window taller than the visible height, which then shows its bottom edge.
        // With vh 100 and h 140, top is first -20, the bottom would be at 120, and top becomes
        // -40.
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
        // Lines up the two middles: a reference at 10 with height 20 and a window of height 30
        // give a top of 5.
        top = r.top - (h - rh) / 2;
        break;
    case P::kRightOfBottomAligned:
    case P::kRightOfPreviousBottomAligned:
        left = r.right + dx;
        top = r.bottom - h;
        break;
    case P::kPastRightEdge:
        // The window takes the parent's height and lies just outside its right edge. Unless
        // kNoGrow is set, the growth below then widens the parent to take it in.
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
    // Must follow SetPosition, since GrowToFit reads the window's final rectangle.
    if (!(flags & kNoGrow) && parent)
        parent->GrowToFit(this, (flags & kGrowNoMargin) ? 0 : kDefaultOffset);
}

// Opens the window at the pointer, turns it to the other side where room is short, then keeps it
// inside the parent's size, moving the pointer along if needed.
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
    // Turned only if the window fits on the other side. On a screen 800 wide with the pointer at
    // 750, a window of 100 has only 50 left, so it starts from 650.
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
    // Comes after the right and bottom limits, so a window larger than the parent shows its top
    // left corner.
    left = std::max(left, 0);
    top = std::max(top, 0);
    // The pointer moves by what the clamping moved the window, from where it
    // is (not from the flipped point), so it keeps its place on the window.
    if (left != requestedLeft || top != requestedTop)
        mouse.SetPosition(pointerX + left - requestedLeft, pointerY + top - requestedTop);
    *outLeft = left;
    *outTop = top;
}

// Centres the windows from first to last side by side. Both must be children of this window, with
// last at or after first in the list; otherwise the walk runs on to the end of the list.
void CJWindow::LayoutChildrenInRows(CJWindow* first, CJWindow* last, int32_t leftMargin, bool atBottom,
                                    bool equalWidths, int32_t spacing)
{
    if (!first || !last)
        return;
    if (spacing == -999)
        spacing = m_spacing;
    // Must come before the widths are added up, as it changes them.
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
    // Centres the row in what is left beside leftMargin: a width of 300, a total of 200 and a
    // margin of 20 give 40 + 20 = 60.
    int32_t x = (Width() - total - leftMargin) / 2 + leftMargin;
    // The height of the first window sets the top of the whole row, so taller windows after it
    // reach lower.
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
        // Mode 1 keeps the window's middle in place, mode 2 its right edge, and other modes its
        // left edge. A window at 50 with width 60, widened to 80, goes to 40 in mode 1 and to 30
        // in mode 2.
        const int32_t gained = widest - w->Width();
        w->SetSize(widest, w->Height());
        if (mode == 1)
            w->SetX(w->m_rect.left - gained / 2);
        else if (mode == 2)
            w->SetX(w->m_rect.left - gained);
    }
}
