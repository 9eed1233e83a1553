#pragma once
// The root of the window tree on the screen. Once per main-loop update it
// turns the mouse and keyboard states into the input calls of the tree,
// repeats held buttons for the windows that asked, then updates the tree;
// once per drawn frame it draws the tree and the tooltip box over it.
#include <utility>
#include <vector>

#include "ui/CJWindow.h"
#include "ui/WindowHandle.h"

class CJEditBox;

class CScreenWindow : public CJWindow
{
public:
    static constexpr int kButtonCount = 5;

    // A font, when given, becomes the toolkit's default font.
    CScreenWindow(CFrameInterface* screenFrame, CFont* font);
    ~CScreenWindow() override;

    void Update(float seconds) override;
    // The frame the tree is drawn into, when its owner makes a new one: the
    // old one may be gone before the next draw.
    void SetScreenFrame(CFrameInterface* screenFrame);
    // Draws into the proxy over the screen frame; the argument is not used.
    void Draw(CFrameInterface* frame) override;
    bool MixOwnStillState(uint64_t& hash) override;
    JWINDOW_STILL_STATE(CScreenWindow);
    bool OnKeyDown(int key) override;
    bool IsScreenWindow() override { return true; }
    // Top-level windows are traced ("Window: <title>" when one opens,
    // "Closed: <title>" when one is destroyed); a window a dialog holds
    // while it takes that window's place, then gives back, is neither.
    void AddChild(CJWindow* child, WindowPlacement placement, CJWindow* reference, int32_t x, int32_t y,
                  uint32_t flags) override;
    void AddChildInFront(CJWindow* child, WindowPlacement placement, CJWindow* reference, int32_t x, int32_t y,
                         uint32_t flags) override;
    void RemoveChild(CJWindow* child) override;
    // The screen window never grows.
    void GrowToFit(CJWindow*, int32_t) override {}
    // Where the tooltip question ends: the tooltip hides.
    bool UpdateTooltip(const MousePoint& point) override;
    virtual void DrawAll();
    // Whether a window covers all of the rectangle (screen coordinates) with
    // pixels of its own: what is drawn before the windows does not show there.
    bool HidesRect(const FrameRect& rect);

    void EnableInput();
    void DisableInput();
    bool IsInputEnabled() const { return m_inputEnabled; }

    // A window that shows tooltip texts in place of the box (null ends it);
    // with `only` every text goes to it.
    void SetTooltipWindow(CJWindow* window, bool only);
    // x -1: at the mouse, below its cursor.
    void ShowTooltip(bool preferBox, CJWindow* window, int32_t underlineStart, const DString& text, int32_t x,
                     int32_t y, int32_t underlineLength);
    void ShowTooltipText(bool preferBox, CJWindow* window, const DString& text, int32_t x, int32_t y);
    void HideTooltip();
    // The tooltip box's text; empty once the window that showed it is closed
    // or hidden (checked as the screen updates and draws).
    const DString& GetTooltipText() const { return m_tooltipText; }
    const DString& GetWrappedTooltipText() const { return m_wrappedTooltipText; }
    const FrameRect& GetTooltipBox() const { return m_tooltipBox; }

    // A field asks, as it draws, for its word (a refused character's, its
    // owner's note) to be drawn whole over the tree in that frame, however
    // narrow the field or its window.
    void ShowFieldWord(CJEditBox* field);

    void ScheduleMouseRepeat(CJWindow* window, uint32_t delayMs, uint32_t rateMs);
    bool IsMouseRepeatDue() const;
    // Delivers a move when the mouse is elsewhere than last time.
    void DispatchMouseMove();
    void DispatchMouseMoveTo(const MousePoint& position);
    // Moves the pointer without the jump reaching the windows as a move, so
    // a drag that puts the pointer back does not drag by the way back.
    void WarpPointer(int32_t x, int32_t y);
    // A window closed or deleted: the trace's "Closed:" line when it was a
    // top-level window.
    void ForgetWindow(CJWindow* window);
    // The trace's "Window:" line of a window opened here or inside a window
    // that traces its own children.
    void TraceOpened(CJWindow* child);

private:
    // The first modal window of the active front chain, or null.
    CJWindow* FrontModalWindow();
    struct ButtonRepeat
    {
        WindowHandle window;
        uint32_t nextTime = 0;
        uint32_t rate = 0;
        bool due = false;
    };

    void PressButton(int button, const MousePoint& point);
    void ReleaseButton(int button, const MousePoint& point);
    // The mouse's queued button changes, in their order.
    void ReplayButtonEvents();
    // Asks the tree under the last mouse point for its cursor and tooltip.
    void RefreshPointer();
    // The box goes with the window that showed it: nothing else may end it
    // (no pointer moves while a dialog closes under a key).
    void DropOrphanedTooltip();
    void ClearTooltipBox();
    void SetCursorImage(CSequence* cursor);

    COffsetClippedProxyFrame* m_proxy = nullptr;
    CFrameInterface* m_screenFrame = nullptr;
    bool m_inputEnabled = true;
    bool m_previousSoftwareCursor = false;
    CFont* m_tooltipFont = nullptr;
    CColor m_tooltipBackground;
    CColor m_tooltipTextColor;
    DString m_tooltipText;
    DString m_wrappedTooltipText;
    FrameRect m_tooltipBox{0, 0, 0, 0};
    bool m_underline = false;
    int32_t m_underlineY = 0;
    int32_t m_underlineStartX = 0;
    int32_t m_underlineEndX = 0;
    // The fields whose words this frame shows.
    std::vector<WindowHandleOf<CJEditBox>> m_wordFields;
    WindowHandle m_tooltipWindow;
    // The window whose tooltip the box shows.
    WindowHandle m_tooltipOwner;
    // The traced windows still alive, with the titles they were traced
    // under, and the child removed last (a destructor removes, then forgets).
    // Named by handle: a window's id is never reused, where a freed address is.
    std::vector<std::pair<WindowHandle, DString>> m_tracedWindows;
    WindowHandle m_lastRemoved;
    bool m_tooltipWindowOnly = false;
    MousePoint m_lastMouse{0, 0};
    ButtonRepeat m_repeats[kButtonCount];
    int32_t m_currentButton = 0;
};

// The current screen window, or null.
CScreenWindow* GetScreenWindowInstance();

// The name a top-level window is traced under: its title, or its kind's
// name when it has none.
DString Ui_TraceTitle(CJWindow& window);
