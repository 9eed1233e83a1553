/*
 * Turns a whole-number value into the pixel place of a thumb and a pointer's place back into a
 * value. Dragging, keys and the wheel all end in SetValue, which stores the value and tells the
 * parent if it changed. GetThumbX and OnMouseTrack are inverse mappings built on the same Span and
 * Positions, so a change to one needs the matching change in the other.
 */
#include "ui/CJSlider.h"

#include "blit/BlitTypeRegistration.h"
#include "images/CFont.h"
#include "images/CFrameInterface.h"
#include "images/PixelFormat.h"
#include "shell/TypedKeys.h"
#include "ui/JWindowToolkit.h"
#include "ui/ScopedBlitOpacity.h"

namespace
{

// Dims the toolkit's edge colours for one scope.
class ScopedDimmedEdges
{
public:
    // The dimming is toolkit-wide state, so the destructor undoes it on every way out of the
    // scope. A copy would undo it twice, hence the deleted copy operations.
    explicit ScopedDimmedEdges(bool dimmed) : m_dimmed(dimmed)
    {
        if (m_dimmed)
            JWindow_DimEdgeColors(true);
    }
    ~ScopedDimmedEdges()
    {
        if (m_dimmed)
            JWindow_DimEdgeColors(false);
    }
    ScopedDimmedEdges(const ScopedDimmedEdges&) = delete;
    ScopedDimmedEdges& operator=(const ScopedDimmedEdges&) = delete;

private:
    bool m_dimmed;
};

} // namespace

CJSlider::CJSlider(CJWindow* parent, uint32_t range, uint32_t step) : CJWindow(parent, "~CJSlider")
{
    SetTabStop(true);
    SetOutlined(true);
    m_value = 0;
    m_range = range;
    if (step != 0)
        m_step = step;
    else
    {
        // Rounded to the nearest: a range of 100 gives 110 / 20 = 5, while a range of 9 gives 0
        // and falls back to 1, as a step of 0 would leave the keys without effect.
        const uint32_t twentieth = (range + 10u) / 20u;
        m_step = twentieth ? twentieth : 1u;
    }
    if (m_font)
    {
        const DString& text = m_text.IsEmpty() ? DString("XXXXXXXXXXXX") : m_text;
        const int32_t unit = int32_t(m_font->GetLineHeight() / 5u);
        SetSize(int32_t(m_font->GetTextWidthD(text, -1)) + 4 * unit + 2,
                int32_t(m_font->GetLineSpacing()) + 4 * unit + 2);
    }
}

int32_t CJSlider::ThumbSpacing()
{
    return m_font ? int32_t(m_font->GetLineSpacing()) : 0;
}

int64_t CJSlider::Span()
{
    // The thumb is one pixel wider than the spacing. In a slider 200 wide with a spacing of 19 the
    // thumb takes 20 pixels and its left edge can travel 180.
    return int64_t(Width()) - int64_t(ThumbSpacing()) - 1;
}

int32_t CJSlider::GetThumbX()
{
    const uint32_t positions = Positions();
    const int64_t span = Span();
    if (positions <= 1u || span <= 0)
        return 0;
    // Rounded to the nearest pixel; 64 bits so that a wide range cannot wrap.
    const uint64_t last = uint64_t(positions - 1u);
    // With a span of 180, a range of 11 and a value of 3 this is (540 + 5) / 10 = 54.
    return int32_t((uint64_t(span) * uint64_t(m_value) + last / 2u) / last);
}

void CJSlider::SetValue(uint32_t value, bool silent)
{
    const uint32_t old = m_value;
    // Stored before the notice, so the parent's handler reads the new value. Callers keep it below
    // the range; a larger one puts the thumb past its travel.
    m_value = value;
    if (value != old && !silent)
        NotifyParent(WindowNotify::kChanged);
}

bool CJSlider::OnMouseTrack(const MousePoint& point, const MousePoint& delta, uint32_t buttons, CSequence** cursor)
{
    if (!(buttons & 1u))
        return CJWindow::OnMouseTrack(point, delta, buttons, cursor);
    if (cursor)
        *cursor = GetWindowCursor(8);
    const int64_t span = Span();
    // Without travel there is nothing to map the pointer onto.
    if (span <= 0)
        return true;
    const int64_t last = int64_t(Positions() - 1u);
    // Half the thumb is taken off so that its centre goes under the pointer. With a spacing of 19
    // and the slider at 100, a pointer at 164 gives p = 54, and (90 + 10 * 54) / 180 gives 3, the
    // value GetThumbX draws there.
    const int64_t p = int64_t(point.x) - int64_t((ThumbSpacing() + 1) / 2) - int64_t(m_screenRect.left);
    int64_t v = (span / 2 + last * p) / span;
    if (v < 0)
        v = 0;
    if (v > last)
        v = last;
    SetValue(uint32_t(v), false);
    return true;
}

bool CJSlider::OnMouseWheel(int steps, const MousePoint&)
{
    // Only the direction counts: one wheel event moves one step, however many it reports.
    return OnKeyDown(steps > 0 ? TypedKey::kRight : TypedKey::kLeft);
}

bool CJSlider::OnKeyDown(int key)
{
    if (CJWindow::OnKeyDown(key))
        return true;
    const uint32_t last = Positions() - 1u;
    uint32_t value = m_value;
    switch (key)
    {
    case TypedKey::kHome: value = 0; break;
    // Compared before subtracting, as unsigned values would wrap: value 3 with step 5 goes to 0.
    // The sum below is made in 64 bits for the same reason.
    case TypedKey::kLeft: value = m_value <= m_step ? 0u : m_value - m_step; break;
    case TypedKey::kRight:
        value = uint64_t(m_value) + uint64_t(m_step) >= uint64_t(Positions()) ? last : m_value + m_step;
        break;
    case TypedKey::kEnd: value = last; break;
    default: return false;
    }
    SetValue(value, false);
    return true;
}

CSequence* CJSlider::GetCursor(const MousePoint& point)
{
    const int32_t thumb = GetThumbX();
    if (point.y >= 0 && point.y < Height())
    {
        if (point.x >= thumb && point.x < thumb + ThumbSpacing() + 1)
            return GetWindowCursor(7);
        if (point.x >= 0 && point.x < Width())
            return GetWindowCursor(2);
    }
    return CJWindow::GetCursor(point);
}

void CJSlider::DrawOutline(CFrameInterface* frame, const CColor& color)
{
    const int32_t thumb = GetThumbX();
    // Measured from m_rect, in the parent's coordinates, unlike Draw, which starts at 0. The ring
    // lies one pixel outside the thumb.
    const FrameRect ring{m_rect.left + thumb - 1, m_rect.top - 1, m_rect.left + thumb + ThumbSpacing() + 2,
                         m_rect.bottom + 1};
    frame->DrawRectOutline(&ring, color);
}

void CJSlider::Draw(CFrameInterface* frame)
{
    if (!frame || !m_font)
        return;
    const bool dimmed = !IsEnabled();
    // These guards last until Draw returns, so a disabled slider is dimmed throughout.
    const ScopedBlitOpacity mask(GetTransparentMaskBlitType(), dimmed, 0.4f);
    const ScopedBlitOpacity bias(GetBlendBlackBiasBlitType(), dimmed, 0.6f);
    const ScopedDimmedEdges edges(dimmed);

    const int32_t w = Width();
    const int32_t h = Height();
    const int32_t unit = int32_t(m_font->GetLineHeight() / 5u);
    DrawBevel(m_font, frame, FrameRect{0, 2 * unit + 1, w, h - 2 * unit - 1}, m_textColor, m_color4, false, 15, false);

    const int32_t grooveLeft = unit;
    const int32_t grooveRight = w - unit + 1;
    if (GetScreenBitDepth() == 8)
    {
        const JWindowToolkit& toolkit = JWindow_GetToolkit();
        if (toolkit.shadeDarkest)
            frame->ShadeRectXY(grooveLeft, h / 2, grooveRight, h / 2 + 1, toolkit.shadeDarkest);
        if (toolkit.shadeLightest)
            frame->ShadeRectXY(grooveLeft, h / 2 + 1, grooveRight, h / 2 + 2, toolkit.shadeLightest);
    }
    else
    {
        frame->FillRectXY(grooveLeft, h / 2, grooveRight, h / 2 + 1, WindowDarkerColor);
        frame->FillRectXY(grooveLeft, h / 2 + 1, grooveRight, h / 2 + 2, WindowLighterColor);
    }

    const int32_t thumb = GetThumbX();
    const FrameRect thumbRect{thumb, 0, thumb + ThumbSpacing() + 1, h};
    FillWithBackgroundTexture(frame, thumbRect);
    DrawBevel(m_font, frame, thumbRect, m_textColor, m_color4, true, 15, false);
}
