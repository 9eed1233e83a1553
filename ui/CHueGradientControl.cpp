/*
 * Lets the user pick hue along x and saturation down y, at one fixed lightness. The gradient is
 * computed pixel by pixel into a frame the control owns, and recomputed only when the lightness
 * changes; drawing just copies it. Dragging with the button held turns the pointer's position into
 * hue and saturation and notifies the parent.
 */
#include "ui/CHueGradientControl.h"

#include <algorithm>

#include "blit/BlitTypeRegistration.h"
#include "images/CFrame.h"
#include "images/Palette.h"
#include "images/PixelFormat.h"

namespace
{

constexpr int kSetXYCursor = 4;
constexpr int kMovingCursor = 6;

uint8_t Channel(float value)
{
    // Clamping comes first because converting an out-of-range float to uint8_t is undefined; the
    // fraction is cut off, so 0.5 gives 127.
    return uint8_t(std::clamp(value, 0.0f, 1.0f) * 255.0f);
}

} // namespace

CHueGradientControl::CHueGradientControl(CJWindow* parent) : CJWindow(parent, "~CHueGradientControl")
{
    m_gradient = new CFrame;
    m_gradient->Create(kWidth, kHeight, GetScreenBitDepth());
    // Needs the frame created first, since it takes its loop bounds from it.
    FillGradient();
    SetSize(kWidth, kHeight);
}

CHueGradientControl::~CHueGradientControl()
{
    delete m_gradient;
}

CColor CHueGradientControl::ColorOf(float hue, float saturation, float lightness)
{
    float red = 0.0f, green = 0.0f, blue = 0.0f;
    HslToRgb(hue, saturation, lightness, red, green, blue);
    return CColor(Channel(red), Channel(green), Channel(blue), 255);
}

void CHueGradientControl::FillGradient()
{
    const int32_t width = int32_t(m_gradient->GetWidth());
    const int32_t height = int32_t(m_gradient->GetHeight());
    for (int32_t y = 0; y < height; ++y)
    {
        // Dividing by the size less one lets the last row reach exactly 1, and likewise the last
        // column 360; the frame must therefore be at least 2 pixels each way.
        const float saturation = float(y) / float(height - 1);
        for (int32_t x = 0; x < width; ++x)
            m_gradient->SetPixel(x, y, ColorOf(float(x) / float(width - 1) * 360.0f, saturation, m_lightness));
    }
}

void CHueGradientControl::SetLightness(float lightness)
{
    if (lightness == m_lightness)
        return;
    m_lightness = lightness;
    FillGradient();
}

void CHueGradientControl::Draw(CFrameInterface* frame)
{
    if (!frame)
        return;
    frame->DrawAt(m_gradient, 0, 0, GetNormalBlitType());
    const FrameRect outline{0, 0, m_contentWidth, m_contentHeight};
    frame->DrawRectOutline(&outline, m_color4);
    CJWindow::Draw(frame);
}

bool CHueGradientControl::OnMouseTrack(const MousePoint& point, const MousePoint& delta, uint32_t buttons,
                                       CSequence** cursor)
{
    const FrameRect& visible = m_visibleScreenRect;
    const bool inside = visible.Contains(point.x, point.y);
    // The size test also guards the divisions below.
    if (!(buttons & 1u) || !inside || Width() <= 0 || Height() <= 0)
        return CJWindow::OnMouseTrack(point, delta, buttons, cursor);
    // Relative to the control's left edge: 50 pixels into a width of 200 gives hue 90.
    m_hue = float(point.x - m_screenRect.left) / float(Width()) * 360.0f;
    m_saturation = float(point.y - m_screenRect.top) / float(Height());
    // Sent after both values are stored, so a parent reading them in its handler gets the new
    // ones.
    NotifyParent(WindowNotify::kChanged);
    if (cursor)
        *cursor = GetWindowCursor(kMovingCursor);
    return true;
}

CSequence* CHueGradientControl::GetCursor(const MousePoint&)
{
    return GetWindowCursor(kSetXYCursor);
}
