#pragma once
// The mouse as the message pump leaves it (position in frame pixels, held
// buttons, double clicks, wheel notches) and the cursor: the system arrow or
// the game's own animated image, which the game draws into the frame.
// Button bits: left 1, right 2, middle 4, extra buttons 8 and 16.
// Main thread only.
#include <cstdint>

#include "foundation/FrameRect.h"

class CFrameInterface;
class CSequence;

struct MousePoint
{
    int32_t x;
    int32_t y;
};

// One change of the held buttons, at the pointer's position when it came.
struct MouseButtonEvent
{
    uint32_t buttons; // the bits that went down or up
    bool down;
    bool doubleClick;
    MousePoint point;
    // How many keys had been typed when it came (KeyboardState's count).
    uint32_t keysTypedBefore;
};

class MouseState
{
public:
    void GetPosition(int* x, int* y) const;
    void GetPosition(MousePoint* point) const;
    // Stores the position and moves the system cursor there.
    void SetPosition(int x, int y);
    // The position as the pump reports it.
    void OnSystemMove(int x, int y);

    // Both also queue the change, so that a press and its release that come
    // between two updates still reach the toolkit as a click.
    void OnButtonDown(uint32_t button, bool doubleClick);
    void OnButtonUp(uint32_t button);
    uint32_t GetButtons() const { return m_buttons; }
    // The buttons that went down since the last call, held or not: a press
    // and its release between two reads still count once.
    uint32_t TakePressedButtons();
    uint32_t GetDoubleClicks() const { return m_doubleClicks; }
    // When any bit of the mask has a double click: takes those bits from the
    // double clicks (and, with releaseHeld, from the held buttons) and
    // returns true.
    bool TakeDoubleClick(uint32_t mask, bool releaseHeld = true);

    // The queued changes, oldest first. When nobody takes them the oldest
    // are dropped; the held bits stay exact either way.
    static constexpr uint32_t kButtonEventCapacity = 32;
    bool PopButtonEvent(MouseButtonEvent* event);
    void ClearButtonEvents() { m_eventCount = 0; }

    // Wheel distance in notches (the pump adds distance / 120).
    void AddWheel(float notches) { m_wheel += notches; }
    // The whole notches so far, truncated toward zero; the rest stays.
    int TakeWheelDelta();
    float GetWheelRemainder() const { return m_wheel; }

    // Returns the previous image. Reverse starts on the last frame; otherwise
    // the frame is kept when the new image has it.
    CSequence* SetCursorImage(CSequence* image, bool loop, bool reverse);
    CSequence* GetCursorImage() const { return m_image; }
    void AnimateCursor(float seconds);
    float GetAnimationPosition() const { return m_animation; }
    // The image's frame at the animation position, with the image's blit
    // type, its hot spot on the mouse.
    void DrawCursor(CFrameInterface* frame);
    // The drawn frame's rectangle at the mouse; false when nothing is drawn.
    bool GetCursorRect(FrameRect* rect) const;

    // System-cursor mode: the arrow, no clipping.
    void UseSystemCursor();
    // The game's cursor: the system one hidden.
    void UseGameCursor();
    // Return the previous visible flag.
    bool HideSoftwareCursor();
    bool ShowSoftwareCursor();
    bool SetSoftwareCursorVisible(bool visible);
    // Shows the arrow when in system-cursor mode, or when the software cursor
    // should show but there is no image; hides it otherwise.
    void RefreshSystemCursor();
    void ReleaseClip();

    bool IsSystemCursorMode() const { return m_systemCursorMode; }

private:
    CSequence* m_image = nullptr;
    float m_animation = 0.0f;
    bool m_systemCursorMode = false;
    bool m_softwareVisible = false;
    int32_t m_x = 0;
    int32_t m_y = 0;
    void QueueButtonEvent(uint32_t buttons, bool down, bool doubleClick);

    uint32_t m_buttons = 0;
    uint32_t m_pressedSinceTaken = 0;
    uint32_t m_doubleClicks = 0;
    MouseButtonEvent m_events[kButtonEventCapacity] = {};
    uint32_t m_eventFirst = 0;
    uint32_t m_eventCount = 0;
    float m_wheel = 0.0f;
    bool m_loop = false;
    bool m_reverse = false;
};

// Made on first use, which hides the system cursor.
MouseState& GetMouseState();

// Operating-system wrappers.
void SetSystemCursorPos(int x, int y);
void ShowSystemArrowCursor();
void HideSystemCursor();
bool ReleaseCursorClip();
