/*
 * Runs the root window of the interface: it feeds mouse and keyboard input into the window tree,
 * draws the tree through a clipping proxy frame and owns the tooltip box drawn over it. Update
 * first replays queued button events at the points where they happened, then handles the current
 * pointer, wheel, held buttons and typed keys, and only then updates the tree. The toolkit's
 * previousHeldButtons is shared by the replay and the later check of held buttons, so that a press
 * is handled once. Windows referred to between calls are kept in handles, which are looked up
 * again before use.
 */
#include "ui/CScreenWindow.h"

#include <cstdlib>
#include <cxxabi.h>
#include <string>
#include <typeinfo>

#include "images/CFont.h"
#include "images/CFrame.h"
#include "images/COffsetClippedProxyFrame.h"
#include "images/CSequence.h"
#include "images/LevelEditorState.h"
#include "images/TextAlign.h"
#include "objects/CoreMessages.h"
#include "objects/MessageListener.h"
#include "platform/Clock.h"
#include "platform/Keys.h"
#include "shell/KeyboardState.h"
#include "shell/UiTrace.h"
#include "shell/TypedKeys.h"
#include "ui/CJEditBox.h"
#include "ui/InterfaceSound.h"
#include "ui/JWindowToolkit.h"
#include "foundation/StillHash.h"

namespace
{

// The system's keyboard repeat settings in milliseconds: the delay for the
// setting 0-3, the time between repeats for the speed 0-31.
uint32_t SystemRepeatDelay()
{
    const float d = float(Keys_GetRepeatDelaySetting());
    return uint32_t((d * 0.33333334f * 0.75f + 0.25f) * 1000.0f);
}

// While a key or a click is handled, the windows it opens take the keys
// typed after it.
class InputMarkScope
{
public:
    explicit InputMarkScope(uint32_t keysTypedBefore) { GetKeyboardState().SetInputMark(keysTypedBefore); }
    ~InputMarkScope() { GetKeyboardState().ClearInputMark(); }
    InputMarkScope(const InputMarkScope&) = delete;
    InputMarkScope& operator=(const InputMarkScope&) = delete;
};

// Speed 31 gives about 33 ms between repeats, speed 0 about 400. ScheduleMouseRepeat uses both
// functions where a window passes 0.
uint32_t SystemRepeatRate()
{
    const float s = float(Keys_GetRepeatSpeedSetting());
    return uint32_t(((31.0f - s) * 0.032258064f * 0.36666667f + 0.033333335f) * 1000.0f);
}

} // namespace

CScreenWindow* GetScreenWindowInstance()
{
    return JWindow_GetToolkit().screenWindow;
}

CScreenWindow::CScreenWindow(CFrameInterface* screenFrame, CFont* font)
    : CJWindow(nullptr, "~CScreenWindow"), m_screenFrame(screenFrame)
{
    JWindowToolkit& toolkit = JWindow_GetToolkit();
    // The first screen window registers itself and a later one does not replace it. The destructor
    // likewise clears the entry only if it is its own.
    if (!toolkit.screenWindow)
        toolkit.screenWindow = this;
    m_tooltipWindowOnly = false;
    m_inputEnabled = true;
    // The call turns the software cursor on and returns what was set before, which the destructor
    // puts back.
    m_previousSoftwareCursor = GetMouseState().ShowSoftwareCursor();
    for (ButtonRepeat& repeat : m_repeats)
        repeat = ButtonRepeat();
    if (font)
        toolkit.defaultFont = font;
    SetActive(true);
    // Clicks made before the toolkit was there (on a splash) are not its.
    GetMouseState().ClearButtonEvents();
    KeyboardState& keys = GetKeyboardState();
    keys.ClearAll(false);
    keys.ClearTypedKeys(true);
    m_proxy = new COffsetClippedProxyFrame(screenFrame);
    FrameRect frameRect{0, 0, 0, 0};
    if (screenFrame)
        screenFrame->GetRect(&frameRect);
    SetRect(FrameRect{0, 0, frameRect.right, frameRect.bottom});
    m_proxy->SetTarget(screenFrame);
}

CScreenWindow::~CScreenWindow()
{
    // The tree goes while the screen window is still whole, so windows that
    // end a capture or a tooltip on their way out still find it: the closed
    // windows first, then the open ones.
    JWindow_DeleteClosedWindows();
    // The loop relies on a child's deletion taking it off the list, so m_firstChild is read afresh
    // each time. Captured buttons are released while the child still exists.
    while (CJWindow* child = m_firstChild)
    {
        if (child->GetCapturedButtons())
            child->ReleaseMouse();
        delete child;
    }
    // What their deletion closed.
    JWindow_DeleteClosedWindows();
    GetMouseState().SetSoftwareCursorVisible(m_previousSoftwareCursor);
    KeyboardState& keys = GetKeyboardState();
    keys.ClearAll(true);
    keys.ClearTypedKeys(true);
    delete m_proxy;
    m_proxy = nullptr;
    JWindowToolkit& toolkit = JWindow_GetToolkit();
    if (toolkit.screenWindow == this)
        toolkit.screenWindow = nullptr;
}

// ---- input -----------------------------------------------------------------------------------

void CScreenWindow::SetCursorImage(CSequence* cursor)
{
    MouseState& mouse = GetMouseState();
    if (cursor && cursor != mouse.GetCursorImage())
        mouse.SetCursorImage(cursor, true, false);
}

// Repeats the last move with no distance. After a press, release or key the window under a resting
// pointer may be another one, and this lets it choose the cursor.
void CScreenWindow::RefreshPointer()
{
    CSequence* cursor = nullptr;
    OnMouseMove(m_lastMouse, MousePoint{0, 0}, &cursor);
    SetCursorImage(cursor);
}

void CScreenWindow::DispatchMouseMove()
{
    MousePoint position{0, 0};
    GetMouseState().GetPosition(&position);
    DispatchMouseMoveTo(position);
}

// Sends a move only if the point differs from the last one, with the distance between the two.
// Going from (10, 10) to (14, 9) gives a delta of (4, -1).
void CScreenWindow::DispatchMouseMoveTo(const MousePoint& position)
{
    if (position.x == m_lastMouse.x && position.y == m_lastMouse.y)
        return;
    const MousePoint delta{position.x - m_lastMouse.x, position.y - m_lastMouse.y};
    // Stored first: a handler that moves the pointer (WarpPointer) or ends
    // a capture leaves its own point here.
    m_lastMouse = position;
    CSequence* cursor = nullptr;
    OnMouseMove(position, delta, &cursor);
    SetCursorImage(cursor);
}

// The order matters: m_currentButton is set and the old repeat cleared before OnMouseDown, because
// a handler that calls ScheduleMouseRepeat files its repeat under m_currentButton. Clearing
// afterwards would lose it.
void CScreenWindow::PressButton(int button, const MousePoint& point)
{
    JWindow_GetToolkit().focusVisible = false;
    m_currentButton = button;
    m_repeats[button].window.Reset();
    m_repeats[button].due = false;
    OnMouseDown(button, point);
    RefreshPointer();
}

// The repeat is cleared only after OnMouseUp, so a handler can still ask IsMouseRepeatDue whether
// the button had been repeating.
void CScreenWindow::ReleaseButton(int button, const MousePoint& point)
{
    m_currentButton = button;
    OnMouseUp(button, point);
    RefreshPointer();
    m_repeats[button].window.Reset();
}

// Handles the queued presses and releases in order, moving the pointer to each event's own point
// first. A button that already has the reported state is skipped.
void CScreenWindow::ReplayButtonEvents()
{
    MouseState& mouse = GetMouseState();
    JWindowToolkit& toolkit = JWindow_GetToolkit();
    MouseButtonEvent event;
    // A handler may turn input off (a key capture): what follows is the
    // capture's, and EnableInput drops it.
    while (m_inputEnabled && mouse.PopButtonEvent(&event))
    {
        DispatchMouseMoveTo(event.point);
        const InputMarkScope mark(event.keysTypedBefore);
        for (int button = 0; button < kButtonCount; ++button)
        {
            const uint32_t bit = 1u << button;
            if (!(event.buttons & bit))
                continue;
            if (!event.down)
            {
                // A release counts only if its press was handled here. The bit is cleared before
                // the handler runs, so the handler finds the new state.
                if (toolkit.previousHeldButtons & bit)
                {
                    toolkit.previousHeldButtons &= ~bit;
                    ReleaseButton(button, event.point);
                }
                continue;
            }
            if (toolkit.previousHeldButtons & bit)
                continue;
            if (event.doubleClick)
            {
                bool taken = false;
                // The double click stands alone only if a window handled it and left taken false.
                // Otherwise it goes on below as an ordinary press.
                if (OnDoubleClick(button, event.point, &taken) && !taken)
                {
                    // The double click was the whole gesture: no press, and
                    // no release later.
                    mouse.TakeDoubleClick(bit);
                    continue;
                }
                mouse.TakeDoubleClick(bit, false);
            }
            toolkit.previousHeldButtons |= bit;
            PressButton(button, event.point);
        }
    }
}

// Stores the new point as the last one too, so the next update finds no movement and sends no move
// for the jump.
void CScreenWindow::WarpPointer(int32_t x, int32_t y)
{
    GetMouseState().SetPosition(x, y);
    m_lastMouse = MousePoint{x, y};
}

void CScreenWindow::Update(float seconds)
{
    // The input and update passes: a window closed in them is deleted as
    // the outermost ends.
    WindowPassScope pass;
    const uint32_t now = Clock_GetTickCount();
    DropOrphanedTooltip();
    if (!m_inputEnabled)
        return;
    // Button changes first, each where it happened, so that a press and a
    // release between two updates are still a click.
    ReplayButtonEvents();
    // Asked again, because a handler run by the replay may have turned input off.
    if (!m_inputEnabled)
        return;
    DispatchMouseMove();

    MouseState& mouse = GetMouseState();
    MousePoint point{0, 0};
    mouse.GetPosition(&point);
    if (const int steps = mouse.TakeWheelDelta())
        OnMouseWheel(steps, point);

    // What the queue could not tell (changes dropped from a full queue)
    // still follows the held buttons; then the repeats of held buttons.
    uint32_t held = mouse.GetButtons();
    for (int button = 0; button < kButtonCount; ++button)
    {
        const uint32_t bit = 1u << button;
        if (!(mouse.GetDoubleClicks() & bit))
            continue;
        bool taken = false;
        // The same rule as in the replay. A double click that was the whole gesture drops the
        // button from held; any other puts it in, so it is pressed below.
        const bool whole = OnDoubleClick(button, point, &taken) && !taken;
        mouse.TakeDoubleClick(bit, whole);
        if (whole)
            held &= ~bit;
        else
            held |= bit;
    }

    JWindowToolkit& toolkit = JWindow_GetToolkit();
    // Read after the replay, which keeps it current. If the replay handled a press of button 0,
    // previous and held are both 1, and 1 & ~1 leaves nothing to press again.
    const uint32_t previous = toolkit.previousHeldButtons;
    const uint32_t pressed = held & ~previous;
    for (int button = 0; button < kButtonCount; ++button)
    {
        const uint32_t bit = 1u << button;
        ButtonRepeat& repeat = m_repeats[button];
        if (pressed & bit)
        {
            PressButton(button, point);
        }
        else if (CJWindow* window = repeat.window.Get();
                 (held & bit) && window && Clock_TickDifference(now, repeat.nextTime) > 0)
        {
            // The timer runs on while the pointer is elsewhere.
            repeat.nextTime = now + repeat.rate;
            repeat.due = true;
            if (window->HoldsScreenPoint(point))
            {
                m_currentButton = button;
                window->OnMouseRepeat(button, point);
            }
        }
        if ((previous & bit) && !(held & bit))
            ReleaseButton(button, point);
    }
    toolkit.previousHeldButtons = held;

    KeyboardState& keys = GetKeyboardState();
    // PopTypedKey returns 0 once the queue is empty, which ends the loop.
    while (const uint8_t key = keys.PopTypedKey())
    {
        // A box takes no key typed before it opened, nor before the key or
        // click that opened it: those were meant for what was in front then
        // (the next letters of a field's text).
        if (CJWindow* box = FrontModalWindow(); box && box->CameAfterKey(keys.GetPoppedKeyNumber()))
            continue;
        const InputMarkScope mark(keys.GetPoppedKeyNumber());
        // A key typed with Alt is offered as a hot key first. If nobody takes it, it goes on as an
        // ordinary key.
        if (keys.WasPoppedKeyTypedWithAlt() && OnHotKey(key))
            continue;
        OnKeyDown(key);
        RefreshPointer();
    }
    // Keys nobody read for a long while filled the queue: the oldest went.
    if (const uint32_t dropped = keys.TakeDroppedKeyCount())
    {
        JWindow_PlayErrorSound();
        const std::string line = "Keys: " + std::to_string(dropped) + " typed keys dropped";
        UiTrace_Write(line.c_str());
    }

    CJWindow::Update(seconds);
    // A window the pass closed (a deferred close) takes its box along.
    DropOrphanedTooltip();
}

// Goes down from the screen through first children only, as long as they are active, and returns
// the first modal one. Null means no box is in front.
CJWindow* CScreenWindow::FrontModalWindow()
{
    for (CJWindow* window = GetFirstChild(); window && window->IsActiveFlag(); window = window->GetFirstChild())
        if (window->IsModal())
            return window;
    return nullptr;
}

// Offers the key in a fixed order: the window tree, a field that takes characters, hot keys,
// message listeners and last the clipboard keys. Each step runs only if those before it refused
// the key. Insert without Shift or Control stays unhandled.
bool CScreenWindow::OnKeyDown(int key)
{
    if (CJWindow::OnKeyDown(key))
        return true;
    // A character is the field's to take or refuse; hot keys then need Alt.
    const bool character = key >= TypedKey::kSpace && key != TypedKey::kDefaultButton;
    if (character && GetKeyboardWindow()->TakesTypedCharacters())
        return true;
    if (OnHotKey(key))
        return true;
    CCharacterTypedMessage typed{uint32_t(key)};
    if (MessageListenerList_Get().Broadcast(typed))
        return true;
    const bool shift = GetKeyboardState().IsShiftDown();
    const bool ctrl = GetKeyboardState().IsControlDown();
    switch (key)
    {
    case TypedKey::kCtrlC:
    case TypedKey::kCtrlD: return Copy(true);
    case TypedKey::kCtrlV: return Paste(true);
    case TypedKey::kCtrlX: return Cut(true);
    case TypedKey::kInsert:
        if (shift)
            return Paste(true);
        if (ctrl)
            return Copy(true);
        return false;
    case TypedKey::kDelete: return shift ? Cut(true) : Delete(true);
    default: return false;
    }
}

// Input gathered while it was off is dropped, so that keys and clicks meant for the capture do not
// reach the windows. Calling it while input is on changes nothing and drops nothing.
void CScreenWindow::EnableInput()
{
    if (m_inputEnabled)
        return;
    m_inputEnabled = true;
    GetMouseState().ShowSoftwareCursor();
    GetMouseState().ClearButtonEvents();
    KeyboardState& keys = GetKeyboardState();
    keys.ClearAll(true);
    keys.ClearTypedKeys(true);
}

void CScreenWindow::DisableInput()
{
    if (!m_inputEnabled)
        return;
    m_inputEnabled = false;
    GetMouseState().HideSoftwareCursor();
}

// Starts a repeat for the button being handled. A handler may call this on each repeat: if the
// window already has the button's repeat, the call returns and the timer runs on. A delay or rate
// of 0 means the system's setting.
void CScreenWindow::ScheduleMouseRepeat(CJWindow* window, uint32_t delayMs, uint32_t rateMs)
{
    ButtonRepeat& repeat = m_repeats[m_currentButton];
    if (repeat.window.Names(window) && repeat.window.Get())
        return;
    if (delayMs == 0)
        delayMs = SystemRepeatDelay();
    if (rateMs == 0)
        rateMs = SystemRepeatRate();
    repeat.window = window;
    repeat.rate = rateMs;
    repeat.nextTime = Clock_GetTickCount() + delayMs;
}

// True from the first repeat of the current button until its next press or the end of its repeat
// window.
bool CScreenWindow::IsMouseRepeatDue() const
{
    const ButtonRepeat& repeat = m_repeats[m_currentButton];
    return repeat.due && repeat.window.Get();
}

namespace
{
// The class name of a window, the trace's name for one without a title.
std::string KindName(CJWindow& window)
{
    // typeid gives the class name in the compiler's encoded form. The demangler returns a malloc'd
    // string, or null on failure, so the result is copied and then freed; free accepts null.
    const char* mangled = typeid(window).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    std::free(plain);
    return name;
}
} // namespace

DString Ui_TraceTitle(CJWindow& window)
{
    DString title = window.GetTraceTitle();
    if (title.IsEmpty())
        title = DString(KindName(window).c_str());
    return title;
}

// Logs a window when it first joins the screen. One still in m_tracedWindows was only taken out
// and put back, so it gets no second line. The title is stored because ForgetWindow needs it for
// the closing line.
void CScreenWindow::TraceOpened(CJWindow* child)
{
    m_lastRemoved.Reset();
    if (!child)
        return;
    for (const auto& traced : m_tracedWindows)
        if (traced.first.Names(child))
            return; // given back
    DString title = Ui_TraceTitle(*child);
    m_tracedWindows.emplace_back(child, title);
    std::string line = "Window: ";
    line += title.CStr();
    UiTrace_Write(line.c_str());
}

void CScreenWindow::AddChild(CJWindow* child, WindowPlacement placement, CJWindow* reference, int32_t x, int32_t y,
                             uint32_t flags)
{
    CJWindow::AddChild(child, placement, reference, x, y, flags);
    TraceOpened(child);
}

void CScreenWindow::AddChildInFront(CJWindow* child, WindowPlacement placement, CJWindow* reference, int32_t x,
                                    int32_t y, uint32_t flags)
{
    CJWindow::AddChildInFront(child, placement, reference, x, y, flags);
    TraceOpened(child);
}

void CScreenWindow::RemoveChild(CJWindow* child)
{
    CJWindow::RemoveChild(child);
    // Only remembered here. ForgetWindow decides whether the removal was a close, and adding any
    // window in between clears the note.
    m_lastRemoved = child;
}

// Takes the window off the traced list and writes "Closed" only if it was also the last one
// removed from the screen.
void CScreenWindow::ForgetWindow(CJWindow* window)
{
    const bool removedLast = m_lastRemoved.Names(window);
    for (auto it = m_tracedWindows.begin(); it != m_tracedWindows.end(); ++it)
        if (it->first.Names(window))
        {
            if (removedLast)
            {
                std::string line = "Closed: ";
                line += it->second.CStr();
                UiTrace_Write(line.c_str());
            }
            m_tracedWindows.erase(it);
            break;
        }
    if (removedLast)
        m_lastRemoved.Reset();
}

// ---- tooltips ----------------------------------------------------------------------------------

bool CScreenWindow::UpdateTooltip(const MousePoint&)
{
    HideTooltip();
    return true;
}

void CScreenWindow::SetTooltipWindow(CJWindow* window, bool only)
{
    m_tooltipWindow = window;
    m_tooltipWindowOnly = only;
}

// Empty text with no window clears the box. Since preferBox is false, a separate tooltip window
// that is in use gets its text emptied as well.
void CScreenWindow::HideTooltip()
{
    ShowTooltip(false, nullptr, -1, DString(), -1, -1, 1);
}

void CScreenWindow::ClearTooltipBox()
{
    m_underline = false;
    m_tooltipText.Empty();
    m_wrappedTooltipText.Empty();
    m_tooltipOwner.Reset();
}

// Clears the box when its owner is gone or no longer shown. Update, Draw and MixOwnStillState call
// it, so a box does not outlast its owner on screen.
void CScreenWindow::DropOrphanedTooltip()
{
    if (m_tooltipText.IsEmpty())
        return;
    CJWindow* owner = m_tooltipOwner.Get();
    if (!owner || !owner->IsShown())
        ClearTooltipBox();
}

void CScreenWindow::ShowTooltipText(bool preferBox, CJWindow* window, const DString& text, int32_t x, int32_t y)
{
    ShowTooltip(preferBox, window, -1, text, x, y, 1);
}

// Shows text in the separate tooltip window or in the box drawn by Draw. An x of -1 means below
// the pointer, and an underlineStart of -1 means no underline.
void CScreenWindow::ShowTooltip(bool preferBox, CJWindow* window, int32_t underlineStart, const DString& text,
                                int32_t x, int32_t y, int32_t underlineLength)
{
    CJWindow* tooltipWindow = m_tooltipWindow.Get();
    // The separate window is used unless the caller prefers the box, and even then if it was set
    // as the only place. If it is hidden while the level editor is open, the box is used after
    // all.
    if (tooltipWindow && (!preferBox || m_tooltipWindowOnly))
    {
        const bool shown = tooltipWindow->IsShown();
        if (shown || !LevelEditor_IsOpen())
        {
            tooltipWindow->SetTextString(text);
            ClearTooltipBox();
            return;
        }
    }
    // The same text again only changes the owner. The box keeps its place and does not follow the
    // pointer.
    if (text.IsNotEmpty() && text.Compare(m_tooltipText) == 0)
    {
        m_tooltipOwner = window;
        return;
    }
    ClearTooltipBox();
    if (text.IsEmpty() || !window)
        return;
    m_tooltipOwner = window;
    m_tooltipFont = window->GetFont();
    m_tooltipBackground = window->GetColor1();
    // A fully transparent background is made opaque in the same colour, since the text would
    // otherwise stand on whatever is behind the box.
    if (m_tooltipBackground.alpha == 0)
        m_tooltipBackground.Set(m_tooltipBackground.red, m_tooltipBackground.green, m_tooltipBackground.blue, 255);
    m_tooltipTextColor = window->GetTextColor();
    m_tooltipText = text;
    if (!m_tooltipFont)
        return;

    int32_t left = x, top = y;
    if (x == -1)
    {
        MouseState& mouse = GetMouseState();
        MousePoint position{0, 0};
        mouse.GetPosition(&position);
        left = position.x;
        top = position.y + 20;
        if (CSequence* cursor = mouse.GetCursorImage())
        {
            CFrame* frame = cursor->GetFrame(0);
            // The top goes below the cursor picture by its height. The 20 pixels above serve when
            // there is no cursor image.
            top = position.y + (frame ? frame->GetHeight() : 0);
        }
    }
    // Lines are wrapped at 80 percent of the screen's width, 640 on a screen 800 wide.
    m_tooltipFont->WrapText(&m_wrappedTooltipText, text, int32_t(float(Width()) * 0.8f));
    FrameRect box{left, top, left + int32_t(m_tooltipFont->GetWidestLineWidth(m_wrappedTooltipText)),
                  top + int32_t(m_tooltipFont->GetTextHeightD(m_wrappedTooltipText, 2))};
    if (underlineStart != -1)
    {
        const int32_t lineHeight = int32_t(m_tooltipFont->GetLineHeight());
        m_underline = true;
        m_underlineY = lineHeight + 1;
        m_underlineStartX = int32_t(m_tooltipFont->GetTextWidthD(text, underlineStart));
        m_underlineEndX = int32_t(m_tooltipFont->GetTextWidthD(text, underlineStart + underlineLength));
        // Makes room for the underline, which lies one pixel under the first line's height.
        if (box.bottom - box.top < lineHeight + 3)
            box.bottom = box.top + lineHeight + 3;
    }
    // Draw puts a ring 2 pixels outside the box, and these limits keep it on the screen. On a
    // width of 800 a box from 700 to 850 moves left by 53 and ends at 797. The left edge is
    // checked after the right, so a box that is too wide keeps its beginning visible.
    if (box.right > Width() - 3)
        box.Offset(Width() - 3 - box.right, 0);
    if (box.left < 2)
        box.Offset(2 - box.left, 0);
    if (box.bottom > Height() - 3)
        box.Offset(0, Height() - 3 - box.bottom);
    m_tooltipBox = box;
}

// Notes a field whose word is to be drawn over the tree. Draw empties the list before drawing the
// windows and reads it afterwards, so a field has to register during each drawing.
void CScreenWindow::ShowFieldWord(CJEditBox* field)
{
    m_wordFields.emplace_back(field);
}

// ---- drawing ----------------------------------------------------------------------------------

void CScreenWindow::DrawAll()
{
    if (m_visible)
        Draw(m_proxy);
}

namespace
{
// Searches the tree for one window whose opaque area contains the whole rectangle. Two windows
// that cover it only between them do not count, so the answer may be false for a covered
// rectangle. Children of an invisible window are not searched.
bool HiddenByTree(CJWindow* parent, const FrameRect& rect)
{
    for (CJWindow* child = parent->GetFirstChild(); child; child = child->GetNextSibling())
    {
        FrameRect opaque;
        if (child->GetOpaqueScreenRect(&opaque) && opaque.Contains(rect))
            return true;
        if (child->IsVisible() && HiddenByTree(child, rect))
            return true;
    }
    return false;
}
} // namespace

bool CScreenWindow::HidesRect(const FrameRect& rect)
{
    return m_visible && !rect.IsEmpty() && HiddenByTree(this, rect);
}

// The tooltip box is drawn over the tree; it comes and goes with the clock,
// which changes its text.
bool CScreenWindow::MixOwnStillState(uint64_t& hash)
{
    // Done before hashing, so that the hash describes the box Draw would show.
    DropOrphanedTooltip();
    StillHash_MixBytes(hash, m_tooltipText.CStr(), m_tooltipText.GetLength());
    StillHash_Mix(hash, m_tooltipBox);
    StillHash_Mix(hash, m_underline);
    return true;
}

// A null frame leaves the proxy's target alone, and Draw then returns before using it.
void CScreenWindow::SetScreenFrame(CFrameInterface* screenFrame)
{
    m_screenFrame = screenFrame;
    if (m_proxy && m_screenFrame)
        m_proxy->SetTarget(m_screenFrame);
}

// Ignores the frame it is given and draws through m_proxy. The order is the layering: the windows,
// then the words of the fields, then the tooltip box.
void CScreenWindow::Draw(CFrameInterface*)
{
    if (!m_proxy || !m_screenFrame)
        return;
    FrameRect frameRect;
    m_screenFrame->GetRect(&frameRect);
    // The screen frame has a new width, so the window takes its size and the proxy is pointed at
    // the frame again.
    if (frameRect.right != m_rect.right)
    {
        SetRect(FrameRect{0, 0, frameRect.right, frameRect.bottom});
        m_proxy->SetTarget(m_screenFrame);
    }
    const FrameRect own{0, 0, m_contentWidth, m_contentHeight};
    m_proxy->SetOffset(m_screenRect.left, m_screenRect.top);
    m_proxy->SetClipRect(&own);
    m_wordFields.clear();
    CJWindow::Draw(m_proxy);
    // Set again, because drawing the tree uses the same proxy and may leave another offset and
    // clip.
    m_proxy->SetOffset(m_screenRect.left, m_screenRect.top);
    m_proxy->SetClipRect(&own);
    // A box in front hides the words of the fields behind it.
    CJWindow* modal = FrontModalWindow();
    for (const WindowHandleOf<CJEditBox>& handle : m_wordFields)
    {
        CJEditBox* field = handle.Get();
        CJWindow* inside = field;
        // Climbs from the field until it meets the modal box or runs out of parents. With no modal
        // box the loop does not run, and inside stays the field itself.
        while (modal && inside && inside != modal)
            inside = inside->GetParent();
        if (field && inside)
            field->DrawWord(m_proxy, own);
    }
    DropOrphanedTooltip();
    if (m_tooltipText.IsEmpty() || !m_tooltipFont)
        return;
    // The ring is one pixel outside the background, which is itself one pixel larger than the text
    // on each side.
    const FrameRect& box = m_tooltipBox;
    const FrameRect back{box.left - 1, box.top - 1, box.right + 1, box.bottom + 1};
    m_proxy->FillRect(&back, m_tooltipBackground);
    const FrameRect ring{box.left - 2, box.top - 2, box.right + 2, box.bottom + 2};
    m_proxy->DrawRectOutline(&ring, m_tooltipTextColor);
    m_tooltipFont->DrawMultiLineText(m_proxy, box.left, box.top, m_wrappedTooltipText, 2, TextAlign::kLeft, nullptr);
    if (m_underline)
        m_proxy->DrawLine(box.left + m_underlineStartX, box.top + m_underlineY, box.left + m_underlineEndX,
                          box.top + m_underlineY, m_textColor);
}
