/*
 * Keeps the pointer's position, buttons, wheel and cursor image between the message pump, which
 * writes them, and the game, which reads and takes them. A button change goes two ways: into bit
 * masks that hold the present state and into a ring of events that keeps the order. The Take and
 * Pop methods consume what they return, so two readers of the same input would rob each other. The
 * cursor half advances an animation position in frames and decides whether the system arrow shows.
 */
#include "shell/MouseState.h"

#include <cmath>

#include "blit/BlitTypeRegistration.h"
#include "images/CFrame.h"
#include "images/CSequence.h"
#include "platform/Cursor.h"
#include "shell/KeyboardState.h"

namespace
{

// No image counts as zero frames, so the callers need no null check of their own.
int FrameCount(const CSequence* image)
{
    return image ? int(image->GetFrameCount()) : 0;
}

} // namespace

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
    // Unlike SetPosition this leaves the system cursor alone, because the position came from the
    // system.
    m_x = x;
    m_y = y;
}

void MouseState::OnButtonDown(uint32_t button, bool doubleClick)
{
    m_buttons |= button;
    // OnButtonUp leaves this mask alone, so a press that is already over still shows up in
    // TakePressedButtons.
    m_pressedSinceTaken |= button;
    if (doubleClick)
        m_doubleClicks |= button;
    QueueButtonEvent(button, true, doubleClick);
}

void MouseState::OnButtonUp(uint32_t button)
{
    m_buttons &= ~button;
    QueueButtonEvent(button, false, false);
}

uint32_t MouseState::TakePressedButtons()
{
    const uint32_t pressed = m_pressedSinceTaken;
    m_pressedSinceTaken = 0;
    return pressed;
}

bool MouseState::TakeDoubleClick(uint32_t mask, bool releaseHeld)
{
    if (!(m_doubleClicks & mask))
        return false;
    // Every bit of the mask is cleared, also those without a double click: with mask 3 and only
    // bit 1 set, a held right button is let go too when releaseHeld is true.
    m_doubleClicks &= ~mask;
    if (releaseHeld)
        m_buttons &= ~mask;
    return true;
}

void MouseState::QueueButtonEvent(uint32_t buttons, bool down, bool doubleClick)
{
    if (m_eventCount == kButtonEventCapacity)
    {
        // The ring is full: stepping past the oldest event frees its slot for the new one. With
        // first 5 and count 32, first becomes 6 and count 31, so the new event lands in slot (6 +
        // 31) % 32 = 5.
        m_eventFirst = (m_eventFirst + 1) % kButtonEventCapacity;
        --m_eventCount;
    }
    m_events[(m_eventFirst + m_eventCount) % kButtonEventCapacity] =
        MouseButtonEvent{buttons, down, doubleClick, MousePoint{m_x, m_y}, GetKeyboardState().GetTypedKeyCount()};
    ++m_eventCount;
}

bool MouseState::PopButtonEvent(MouseButtonEvent* event)
{
    if (m_eventCount == 0)
        return false;
    *event = m_events[m_eventFirst];
    m_eventFirst = (m_eventFirst + 1) % kButtonEventCapacity;
    --m_eventCount;
    return true;
}

int MouseState::TakeWheelDelta()
{
    // The cast cuts toward zero in both directions: 2.75 gives 2 and keeps 0.75, -1.5 gives -1 and
    // keeps -0.5, so slow scrolling adds up to whole notches.
    const int notches = int(m_wheel);
    m_wheel -= float(notches);
    return notches;
}

CSequence* MouseState::SetCursorImage(CSequence* image, bool loop, bool reverse)
{
    CSequence* previous = m_image;
    m_image = image;
    m_loop = loop;
    m_reverse = reverse;
    const int frames = FrameCount(image);
    // Only a forward image may carry on from the old position: at 2.5 a four-frame image goes on
    // with frame 2, while a two-frame image starts again at 0.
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
    const int frames = FrameCount(m_image);
    // A still image has nothing to advance.
    if (frames < 2)
        return;
    const float last = float(frames - 1);
    const float step = float(m_image->GetFramesPerSecondEffective()) * seconds;
    if (!m_reverse)
    {
        m_animation += step;
        // The overshoot is dropped, not carried over: with four frames, 3.9 plus 0.3 goes to 0
        // when looping and otherwise stays on frame 3.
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

void MouseState::DrawCursor(CFrameInterface* frame)
{
    if (!m_image || !m_softwareVisible || !frame)
        return;
    // The position is fractional, so 2.7 still draws frame 2. GetCursorRect picks its frame the
    // same way and must stay in step with this.
    CFrame* image = m_image->GetFrame(uint32_t(std::floor(m_animation)));
    if (!image)
        return;
    CBlitType* type = m_image->GetBlitType();
    frame->DrawAt(image, m_x, m_y, type ? type : GetNormalBlitType());
}

bool MouseState::GetCursorRect(FrameRect* rect) const
{
    if (!m_image || !m_softwareVisible)
        return false;
    CFrame* image = m_image->GetFrame(uint32_t(std::floor(m_animation)));
    if (!image)
        return false;
    FrameRect r;
    image->GetRect(&r);
    // The frame's own rectangle is relative to its hot spot, so adding the mouse position puts it
    // where DrawCursor draws.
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
    // The system cursor is touched only on a real change; HideSoftwareCursor and
    // ShowSoftwareCursor refresh it each time.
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
    // The initializer runs once, on the first call, and the object is never deleted, so the
    // reference stays valid until the process ends.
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
