#include "shell/MouseState.h"

#include <cmath>

#include "platform/Cursor.h"

void MouseState::GetPosition(int* x, int* y) const
{
    *x = m_x;
    *y = m_y;
}

void MouseState::GetPosition(MousePoint* point) const
{
    point->x = m_x;
    point->y = m_y;
}

void MouseState::SetPosition(int x, int y)
{
    m_x = x;
    m_y = y;
    SetSystemCursorPos(x, y);
}

void MouseState::OnSystemMove(int x, int y)
{
    m_x = x;
    m_y = y;
}

void MouseState::OnButtonDown(uint32_t button, bool doubleClick)
{
    m_buttons |= button;
    if (doubleClick)
        m_doubleClicks |= button;
}

void MouseState::OnButtonUp(uint32_t button)
{
    m_buttons &= ~button;
}

bool MouseState::TakeDoubleClick(uint32_t mask)
{
    if (!(m_doubleClicks & mask))
        return false;
    m_doubleClicks &= ~mask;
    m_buttons &= ~mask;
    return true;
}

int MouseState::TakeWheelDelta()
{
    const int notches = int(m_wheel);
    m_wheel -= float(notches);
    return notches;
}

CursorImageStandIn* MouseState::SetCursorImage(CursorImageStandIn* image, bool loop, bool reverse)
{
    CursorImageStandIn* previous = m_image;
    m_image = image;
    m_loop = loop;
    m_reverse = reverse;
    const int frames = image ? image->GetFrameCount() : 0;
    if (reverse)
        m_animation = float(frames - 1);
    else if (!(m_animation < float(frames)))
        m_animation = 0.0f;
    return previous;
}

void MouseState::AnimateCursor(float seconds)
{
    if (!m_image)
        return;
    const int frames = m_image->GetFrameCount();
    if (frames < 2)
        return;
    const float last = float(frames - 1);
    const float step = m_image->GetFrameRate() * seconds;
    if (!m_reverse)
    {
        m_animation += step;
        if (m_animation >= float(frames))
            m_animation = m_loop ? 0.0f : last;
    }
    else
    {
        m_animation -= step;
        if (m_animation < 0.0f)
            m_animation = m_loop ? last : 0.0f;
    }
}

void MouseState::DrawCursor(void* frame)
{
    if (m_image && m_softwareVisible)
        m_image->DrawFrame(frame, int(std::floor(m_animation)), m_x, m_y);
}

bool MouseState::GetCursorRect(FrameRect* rect) const
{
    if (!m_image || !m_softwareVisible)
        return false;
    FrameRect r = m_image->GetFrameRect(int(std::floor(m_animation)));
    rect->left = r.left + m_x;
    rect->top = r.top + m_y;
    rect->right = r.right + m_x;
    rect->bottom = r.bottom + m_y;
    return true;
}

void MouseState::UseSystemCursor()
{
    m_systemCursorMode = true;
    ShowSystemArrowCursor();
    ReleaseCursorClip();
}

void MouseState::UseGameCursor()
{
    m_systemCursorMode = false;
    HideSystemCursor();
}

bool MouseState::SetSoftwareCursorVisible(bool visible)
{
    const bool previous = m_softwareVisible;
    if (visible != previous)
    {
        m_softwareVisible = visible;
        RefreshSystemCursor();
    }
    return previous;
}

bool MouseState::HideSoftwareCursor()
{
    const bool previous = m_softwareVisible;
    m_softwareVisible = false;
    RefreshSystemCursor();
    return previous;
}

bool MouseState::ShowSoftwareCursor()
{
    const bool previous = m_softwareVisible;
    m_softwareVisible = true;
    RefreshSystemCursor();
    return previous;
}

void MouseState::RefreshSystemCursor()
{
    if (m_systemCursorMode || (m_softwareVisible && !m_image))
        ShowSystemArrowCursor();
    else
        HideSystemCursor();
}

void MouseState::ReleaseClip()
{
    ReleaseCursorClip();
}

MouseState& GetMouseState()
{
    static MouseState* mouse = [] {
        HideSystemCursor();
        return new MouseState;
    }();
    return *mouse;
}

void SetSystemCursorPos(int x, int y)
{
    Cursor_SetPosition(x, y);
}

void ShowSystemArrowCursor()
{
    Cursor_ShowArrow();
}

void HideSystemCursor()
{
    Cursor_Hide();
}

bool ReleaseCursorClip()
{
    return Cursor_ReleaseClip();
}
