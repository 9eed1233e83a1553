/*
 * Maps a floating-point position within a range onto the thumb's place in the track, and turns
 * clicks, drags and wheel turns back into positions. A user's change goes to MoveBy, which clamps
 * and stores it, tells the parent and scrolls the owner. AttachTo works the other way and takes
 * range, page and position from the owner's scroll state. Layout derives arrows and track from the
 * bar's size, and LayoutThumb derives the thumb from the track, so a new size needs both, in that
 * order.
 */
#include "ui/CJScrollBar.h"

#include <algorithm>

#include "blit/BlitTypeRegistration.h"
#include "foundation/Math.h"
#include "images/CFont.h"
#include "images/CFrameInterface.h"
#include "images/PixelFormat.h"
#include "images/TextAlign.h"
#include "ui/JWindowToolkit.h"
#include "foundation/StillHash.h"

namespace
{

constexpr int32_t kThickness = CJWindow::kScrollBarThickness;
constexpr int32_t kLength = 415;
constexpr float kWheelSteps = 12.0f;

bool IsEmpty(const FrameRect& r)
{
    return r.left >= r.right || r.top >= r.bottom;
}

bool SameRect(const FrameRect& a, const FrameRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The labels are static, so the returned references stay valid and no string is built per draw.
const DString& ArrowLabel(bool vertical, bool second)
{
    static const DString up(char16_t(0x25B2), 1);
    static const DString down(char16_t(0x25BC), 1);
    static const DString left(char16_t(0x25C4), 1);
    static const DString right(char16_t(0x25BA), 1);
    if (vertical)
        return second ? down : up;
    return second ? right : left;
}

} // namespace

CJScrollBar::CJScrollBar(CJWindow* parent, int32_t orientation) : CJWindow(parent, "~CJScrollBar")
{
    // Set before SetSize, whose Layout reads it to decide which way the arrows and the track run.
    m_orientation = orientation;
    if (IsVertical())
        SetSize(kThickness, kLength);
    else
        SetSize(kLength, kThickness);
    Layout();
}

// ---- range and position -----------------------------------------------------------------------

float CJScrollBar::Clamped(float value) const
{
    // The minimum is tested last, so it wins when the range is negative: with limits 0 and -50, a
    // value of 10 becomes -50 and then 0. NaN fails both tests and comes back unchanged.
    if (value > m_maximum)
        value = m_maximum;
    if (value < m_minimum)
        value = m_minimum;
    return value;
}

void CJScrollBar::ClampPosition()
{
    m_position = Clamped(m_position);
}

void CJScrollBar::SetRange(float minimum, float maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    LayoutThumb();
    ClampPosition();
}

void CJScrollBar::ScrollOwner()
{
    if (!m_owner)
        return;
    if (IsVertical())
        m_owner->SetScrollY(Math_TruncToInt(m_position));
    else
        m_owner->SetScrollX(Math_TruncToInt(m_position));
}

// Takes the wanted position, not a distance. The new position is stored and the thumb laid out
// before the notice, so a parent that reads the bar in its handler sees the new state. The
// comparison of value with itself fails only for NaN, which Clamped lets through.
void CJScrollBar::MoveBy(float newPosition)
{
    const float value = Clamped(newPosition);
    // Compared after the clamp: a click at an end changes nothing and tells nobody.
    if (value == m_position || !(value == value))
        return;
    m_position = value;
    LayoutThumb();
    NotifyParent(WindowNotify::kChanged);
    ScrollOwner();
}

void CJScrollBar::SetPosition(float value, bool silent)
{
    if (value == m_position)
        return;
    if (silent)
    {
        m_position = Clamped(value);
        LayoutThumb();
        return;
    }
    MoveBy(value);
}

void CJScrollBar::AttachTo(CJWindow* owner)
{
    if (!owner)
        return;
    const bool vertical = IsVertical();
    const int32_t visible = vertical ? owner->Height() : owner->Width();
    const int32_t content = vertical ? owner->GetScrollContentHeight() : owner->GetScrollContentWidth();
    auto ownerOffset = [&] { return vertical ? owner->GetScrollY() : owner->GetScrollX(); };
    // Runs after SetRange, because ClampPosition needs the new limits. The position is copied
    // without a notice, since the owner is where the value came from. The page becomes the owner's
    // visible length, so a click on the track moves by one view.
    auto takeOwnerOffset = [&] {
        if (float(ownerOffset()) != m_position)
        {
            m_position = float(ownerOffset());
            ClampPosition();
            LayoutThumb();
        }
        m_page = float(visible);
        m_step = 10.0f;
    };
    // A horizontal bar needs no separate case for content that fits: the maximum is then 0 or
    // negative, the clamp gives 0 and the thumb fills the track.
    if (!vertical)
    {
        SetRange(0.0f, float(content - visible));
        takeOwnerOffset();
        return;
    }
    // The view may not run past the content.
    if (content != 0 && ownerOffset() + visible > content)
        owner->SetScrollY(content - visible);
    // With 500 of content and 200 visible the range is 0 to 300: at position 300 the last 200
    // units are in view.
    if (content > visible)
    {
        SetRange(0.0f, float(content - visible));
        takeOwnerOffset();
        return;
    }
    // The content fits: back to the top, told once.
    const bool wasScrolled = m_position != 0.0f;
    // wasScrolled has to be read before this call, which clamps the position to 0 and so wipes out
    // the sign that the bar had been scrolled.
    SetRange(0.0f, 0.0f);
    if (wasScrolled)
    {
        m_position = 0.0f;
        LayoutThumb();
        NotifyParent(WindowNotify::kChanged);
        owner->SetScrollY(0);
    }
}

// ---- layout -------------------------------------------------------------------------------------

void CJScrollBar::SetRect(const FrameRect& rect)
{
    CJWindow::SetRect(rect);
    Layout();
    // Dock places the bar through SetRect as well; the flag keeps that inner call from entering
    // Dock again.
    if (!m_docking)
        Dock();
}

void CJScrollBar::SetSize(int32_t width, int32_t height)
{
    CJWindow::SetSize(width, height);
    Layout();
}

// Works only for a bar that is its owner's child. The owner's scroll offsets are added to the
// rectangle so that the bar keeps its place at the edge while the content moves: a vertical bar
// whose top is at 20 unscrolled gets top 60 once the owner is scrolled down by 40.
void CJScrollBar::Dock()
{
    CJWindow* owner = m_owner;
    if (!owner || owner != GetParent())
        return;
    const bool vertical = IsVertical();
    const int32_t sx = owner->GetScrollX();
    const int32_t sy = owner->GetScrollY();
    const int32_t clientWidth = owner->GetClientWidth();
    const int32_t clientHeight = owner->GetClientHeight();
    // The same place as UpdateScrollBars gives: beside or below the owner's
    // title strip and side handle, at its far edge.
    const FrameRect docked = vertical ? FrameRect{owner->Width() - Width() + sx, owner->GetNonClientHeight() + sy,
                                                  owner->Width() + sx, owner->GetNonClientHeight() + sy + clientHeight}
                                      : FrameRect{owner->GetNonClientWidth() + sx, owner->Height() - Height() + sy,
                                                  owner->GetNonClientWidth() + sx + clientWidth, owner->Height() + sy};
    // Compared before SetRect changes the bar's own size. A new client length makes the old range
    // and page stale, so AttachTo reads them again below.
    const bool lengthChanged = vertical ? Height() != clientHeight : Width() != clientWidth;
    if (!SameRect(docked, m_rect))
    {
        m_docking = true;
        SetRect(docked);
        m_docking = false;
    }
    if (lengthChanged)
        AttachTo(owner);
}

void CJScrollBar::Layout()
{
    const int32_t w = Width();
    const int32_t h = Height();
    const int32_t s = IsVertical() ? w : h;
    // Each arrow is a square as wide as the bar is thick. A vertical bar 16 wide and 100 high has
    // arrows at 0 to 16 and 84 to 100, and a track from 16 to 84. A bar shorter than its two
    // arrows gets an inverted track, which IsEmpty keeps from being drawn.
    m_firstArrow = FrameRect{0, 0, s, s};
    m_secondArrow = FrameRect{w - s, h - s, w, h};
    m_track = IsVertical() ? FrameRect{0, s, w, h - s} : FrameRect{s, 0, w - s, h};
    LayoutThumb();
}

void CJScrollBar::LayoutThumb()
{
    m_thumb = m_track;
    const float span = m_maximum - m_minimum;
    // An auto-hiding bar shows only while there is at least one whole unit to scroll. This runs
    // before the early return, so an empty range hides the bar too.
    if (m_autoHide)
        SetVisible(span >= 1.0f, false);
    // Zero means no travel, and OnMouseMove tests for it before dividing. The early return below
    // leaves it so.
    m_pixelsPerUnit = 0.0f;
    // An empty or negative range: the thumb fills the track at its start.
    if (!(span > 0.0f))
        return;
    const bool vertical = IsVertical();
    const int32_t trackLength = vertical ? m_track.bottom - m_track.top : m_track.right - m_track.left;
    const float length = float(trackLength);
    // The thumb takes the share of the track that the track's length has in range plus track. For
    // a track of 100 and a span of 300 that is 10000 / 400 = 25 pixels; the other 75 pixels cover
    // 300 units, 0.25 each, so a position 120 above the minimum puts the thumb 30 pixels in.
    const int32_t thumbLength = std::max(Math_TruncToInt(length * length / (span + length)), kMinimumThumb);
    m_pixelsPerUnit = (length - float(thumbLength)) / span;
    // A track too short for the thumb has no travel.
    const int32_t offset = m_pixelsPerUnit > 0.0f ? Math_TruncToInt((m_position - m_minimum) * m_pixelsPerUnit) : 0;
    if (vertical)
    {
        m_thumb.top = m_track.top + offset;
        m_thumb.bottom = m_thumb.top + thumbLength;
    }
    else
    {
        m_thumb.left = m_track.left + offset;
        m_thumb.right = m_thumb.left + thumbLength;
    }
}

// The order of the tests settles overlaps: on a very short bar the first arrow wins over the
// second, and the thumb is tested before the track it lies in. A point that reaches the last
// comparison is therefore outside the thumb, and being past its start means being past its end.
int32_t CJScrollBar::HitTest(const MousePoint& point) const
{
    if (m_firstArrow.Contains(point.x, point.y))
        return kFirstArrow;
    if (m_secondArrow.Contains(point.x, point.y))
        return kSecondArrow;
    if (m_thumb.Contains(point.x, point.y))
        return kThumb;
    if (!m_track.Contains(point.x, point.y))
        return kNone;
    if (IsVertical())
        return point.y >= m_thumb.top ? kTrackAfter : kTrackBefore;
    return point.x >= m_thumb.left ? kTrackAfter : kTrackBefore;
}

bool CJScrollBar::TrimRect(FrameRect* rect, const MousePoint& origin) const
{
    if (!rect)
        return false;
    FrameRect bar = m_screenRect;
    bar.Offset(-origin.x, -origin.y);
    if (!RectsOverlap(bar, *rect))
        return false;
    if (IsVertical())
    {
        // A vertical bar pushes back whichever side edge of the rectangle falls inside it. With
        // the bar at 84 to 100, a rectangle from 10 to 100 ends at 83. The min and max keep the
        // rectangle from turning inside out, and one that reaches past both sides of the bar is
        // left as it was.
        if (bar.left <= rect->left && rect->left <= bar.right)
            rect->left = std::min(bar.right + 1, rect->right);
        else if (bar.left <= rect->right && rect->right <= bar.right)
            rect->right = std::max(bar.left - 1, rect->left);
        else
            return false;
        return true;
    }
    if (rect->top == bar.top)
        rect->top = std::min(bar.bottom + 1, rect->bottom);
    else if (rect->bottom == bar.top)
        rect->bottom = std::max(bar.top - 1, rect->top);
    else
        return false;
    return true;
}

// ---- input ----------------------------------------------------------------------------------------

bool CJScrollBar::OnMouseDown(int button, const MousePoint& point)
{
    if (button != 0)
        return true;
    // The point comes in screen coordinates, while HitTest works from the bar's own corner.
    const MousePoint local{point.x - m_screenRect.left, point.y - m_screenRect.top};
    switch (HitTest(local))
    {
    case kFirstArrow:
        m_pressedPart = kFirstArrow;
        MoveBy(m_position - m_step);
        break;
    case kSecondArrow:
        m_pressedPart = kSecondArrow;
        MoveBy(m_position + m_step);
        break;
    case kThumb: m_pressedPart = kThumb; return true;
    case kTrackAfter:
        m_pressedPart = kTrackAfter;
        SetPosition(m_position + m_page, false);
        break;
    case kTrackBefore:
        m_pressedPart = kTrackBefore;
        MoveBy(m_position - m_page);
        break;
    default: return true;
    }
    // Reached by the arrows and the track only. The thumb has returned above, because it follows
    // the pointer and must not repeat.
    ScheduleMouseRepeat(0, 0);
    return true;
}

bool CJScrollBar::OnDoubleClick(int, const MousePoint&, bool* taken)
{
    if (taken)
        *taken = true;
    return true;
}

bool CJScrollBar::OnMouseUp(int button, const MousePoint&)
{
    // A release is taken only when it ends a press that began on one of the bar's parts; any other
    // is left to the caller.
    if (button != 0 || m_pressedPart == kNone)
        return false;
    m_pressedPart = kNone;
    return true;
}

bool CJScrollBar::OnMouseMove(const MousePoint&, const MousePoint& delta, CSequence** cursor)
{
    if (m_pressedPart != kThumb)
        return false;
    // Without travel a drag has nothing to move.
    if (m_pixelsPerUnit > 0.0f)
    {
        // Pixels are turned back into units: at 0.25 pixels per unit, a move of 10 pixels adds 40.
        // The position keeps its fraction between moves, so slow drags lose nothing to rounding.
        const float d = float(IsVertical() ? delta.y : delta.x);
        MoveBy(d / m_pixelsPerUnit + m_position);
    }
    if (cursor)
        *cursor = GetWindowCursor(IsVertical() ? 10 : 8);
    return true;
}

bool CJScrollBar::OnMouseWheel(int steps, const MousePoint&)
{
    // A positive turn goes towards the minimum. With the step of 10 that AttachTo sets, one wheel
    // step moves 120 units.
    MoveBy(m_position - float(steps) * m_step * kWheelSteps);
    return true;
}

CSequence* CJScrollBar::GetCursor(const MousePoint& point)
{
    const bool vertical = IsVertical();
    switch (HitTest(point))
    {
    case kThumb: return GetWindowCursor(vertical ? 9 : 7);
    case kFirstArrow: return GetWindowCursor(vertical ? 15 : 19);
    case kSecondArrow: return GetWindowCursor(vertical ? 17 : 21);
    case kTrackBefore: return GetWindowCursor(vertical ? 16 : 20);
    case kTrackAfter: return GetWindowCursor(vertical ? 18 : 22);
    default: return CJWindow::GetCursor(point);
    }
}

// ---- drawing ----------------------------------------------------------------------------------------

bool CJScrollBar::MixOwnStillState(uint64_t& hash)
{
    StillHash_Mix(hash, m_thumb);
    StillHash_Mix(hash, m_position);
    StillHash_Mix(hash, m_minimum);
    StillHash_Mix(hash, m_maximum);
    StillHash_Mix(hash, m_page);
    return true;
}

void CJScrollBar::Draw(CFrameInterface* frame)
{
    if (!frame)
        return;
    const bool vertical = IsVertical();
    // The thumb is drawn last because it lies on the track and would otherwise be covered by it.
    DrawTrack(frame, m_track, m_color4, m_textColor, false);
    DrawFirstArrow(frame, m_firstArrow, ArrowLabel(vertical, false), m_pressedPart != kFirstArrow);
    DrawSecondArrow(frame, m_secondArrow, ArrowLabel(vertical, true), m_pressedPart != kSecondArrow);
    DrawThumb(frame, m_thumb);
}

void CJScrollBar::DrawPart(CFrameInterface* frame, const FrameRect& rect, const DString* label, bool raised,
                           bool textureAtBar)
{
    if (IsEmpty(rect))
        return;
    // A pressed part's label moves one pixel right and down. For a part from 0 to 16 and a label
    // 10 wide, x is 8 - 5 = 3 raised and 4 pressed.
    const int32_t shift = raised ? 0 : 1;
    if (!m_transparent)
        if (CFrameInterface* texture = GetBackgroundTexture())
        {
            // A bar that is not its owner's child lines its texture up with the owner's.
            FrameRect source = rect;
            if (textureAtBar && m_owner != GetParent())
                source.Offset(m_rect.left, m_rect.top);
            FrameRect dest = rect;
            frame->Blit(texture, &source, &dest, GetWrappedBlitType());
        }
    DrawBevel(m_font, frame, rect, m_textColor, m_color4, raised, 15, false);
    if (label && !label->IsEmpty() && m_font)
    {
        const int32_t x =
            rect.left + (rect.right - rect.left) / 2 + shift - int32_t(m_font->GetTextWidthD(*label, -1) / 2);
        m_font->DrawMultiLineText(frame, x, rect.top + 2 + shift, *label, 0, TextAlign::kLeft, nullptr);
    }
}

void CJScrollBar::DrawTrack(CFrameInterface* frame, const FrameRect& rect, const CColor& a, const CColor& b,
                            bool raised)
{
    DrawPart(frame, rect, nullptr, raised, true);
    if (IsEmpty(rect))
        return;
    // On an 8-bit screen the track is darkened through a palette, if the toolkit has one;
    // otherwise half-opaque black is laid over it. Either way the bevel from DrawPart is darkened
    // as well, so it is drawn again afterwards.
    if (GetScreenBitDepth() == 8)
    {
        if (const CPalette* shade = JWindow_GetToolkit().shadeDarkest)
            frame->ShadeRect(&rect, shade);
    }
    else
    {
        frame->FillRect(&rect, CColor(0, 0, 0, 128));
    }
    DrawBevel(m_font, frame, rect, a, b, raised, 15, false);
}

void CJScrollBar::DrawFirstArrow(CFrameInterface* frame, const FrameRect& rect, const DString& label, bool raised)
{
    DrawPart(frame, rect, &label, raised, true);
}

void CJScrollBar::DrawSecondArrow(CFrameInterface* frame, const FrameRect& rect, const DString& label, bool raised)
{
    DrawPart(frame, rect, &label, raised, true);
}

void CJScrollBar::DrawThumb(CFrameInterface* frame, const FrameRect& rect)
{
    // The thumb stays raised even while it is dragged.
    DrawPart(frame, rect, nullptr, true, false);
}
