/*
 * Gives toolkit tests a small screen to act on and a log of what its windows were told. A test
 * calls MakeScreen first, adds recording windows that all write to log_, changes the mouse state
 * with MoveMouse, Press or Release, and then calls Step, which moves the fake clock and updates
 * the screen so that windows see the input. Toolkit and input state are global, so SetUp and
 * TearDown both reset them.
 */
#pragma once
// The toolkit's tests: a fresh toolkit state, cleared mouse and keyboard, a
// fake clock, the level editor closed, and small windows that record the
// calls they get. Geometry uses a font of line height 10 (layout unit 2,
// margin and spacing 8).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "images/CFrame.h"
#include "images/LevelEditorState.h"
#include "tests/images/KnownWidthFont.h"
#include "objects/CoreMessages.h"
#include "objects/MessageListener.h"
#include "platform/TestSeams.h"
#include "tests/shell/ShellTestFixture.h"
#include "shell/KeyboardState.h"
#include "shell/MouseState.h"
#include "ui/CScreenWindow.h"
#include "ui/JWindowToolkit.h"
#include "ui/TestSeams.h"
#include "ui/WindowHandle.h"

// Every call a recording window gets, as "name:event" lines.
using CallLog = std::vector<std::string>;

// A window whose answers are set by its public flags. Most handlers note the call and then either
// claim it, when their flag is set, or leave it to CJWindow, so a test can place a taker anywhere
// in a window tree and read from the log who got what.
class RecordingWindow : public CJWindow
{
public:
    RecordingWindow(CJWindow* parent, const char* name, CallLog* log, int32_t width = 0, int32_t height = 0)
        : CJWindow(parent, name), m_name(name), m_log(log)
    {
        SetSize(width, height);
    }
    // Writes to the log while being destroyed, so the log must outlive the window.
    ~RecordingWindow() override { Note("deleted"); }

    bool OnMouseDown(int button, const MousePoint& point) override
    {
        Note("down" + std::to_string(button));
        // The repeat is scheduled before the press is claimed or passed on, so repeatOnPress works
        // with or without takesPress.
        if (repeatOnPress)
            ScheduleMouseRepeat(repeatDelay, repeatRate);
        if (takesPress)
            return true;
        return CJWindow::OnMouseDown(button, point);
    }
    void OnMouseRepeat(int button, const MousePoint&) override
    {
        Note("repeat" + std::to_string(button));
        // Lets a test delete a window from inside its own handler. It has to stay the last
        // statement, since no member may be touched after it.
        if (deleteOnRepeat)
            delete this;
    }
    bool OnMouseUp(int button, const MousePoint& point) override
    {
        // The base goes first so that the captured buttons are those left after this release. With
        // two captured, letting go of the first notes nothing and the second notes "up".
        const bool result = CJWindow::OnMouseUp(button, point);
        if (result && GetCapturedButtons() == 0)
            Note("up" + std::to_string(button));
        return result;
    }
    bool OnDoubleClick(int button, const MousePoint& point, bool* taken) override
    {
        Note("double" + std::to_string(button));
        if (takesDoubleClick)
        {
            // Claiming the double click and setting *taken are separate, so a test can return true
            // and leave the caller's value as it was.
            if (setsTaken)
                *taken = true;
            return true;
        }
        return CJWindow::OnDoubleClick(button, point, taken);
    }
    bool OnMouseTrack(const MousePoint&, const MousePoint&, uint32_t, CSequence** cursor) override
    {
        // The caller may pass no cursor slot. The result is tracks alone, whether or not a cursor
        // was given.
        if (tracks && cursor && trackCursor)
            *cursor = trackCursor;
        return tracks;
    }
    void OnClick(const MousePoint& point, uint32_t buttons) override
    {
        // Buttons 1 at (3, 4) on a window named "a" gives "a:click1@3,4".
        Note("click" + std::to_string(buttons) + "@" + std::to_string(point.x) + "," + std::to_string(point.y));
    }
    void OnCaptureCancelled(uint32_t buttons) override { Note("cancelled" + std::to_string(buttons)); }
    bool OnMouseWheel(int steps, const MousePoint& point) override
    {
        if (takesWheel)
        {
            Note("wheel" + std::to_string(steps));
            return true;
        }
        return CJWindow::OnMouseWheel(steps, point);
    }
    bool OnKeyDown(int key) override
    {
        // A key the base handles is not noted, even with takesKeys set.
        if (CJWindow::OnKeyDown(key))
            return true;
        if (!takesKeys)
            return false;
        Note("key" + std::to_string(key));
        return true;
    }
    bool ActivateByHotKey() override
    {
        Note("hotkey");
        return true;
    }
    void OnVisibilityChanged(bool show) override { Note(show ? "shown" : "hidden"); }
    void OnChildNotify(CJWindow* child, int code) override
    {
        // A null child means the notice is about this window itself; a child's first paint is
        // passed on without a line.
        if (code == WindowNotify::kFirstPaint && !child)
            Note("firstpaint");
        CJWindow::OnChildNotify(child, code);
    }
    void Update(float seconds) override
    {
        // Off by default, as otherwise each Step would add lines to the logs that tests compare
        // whole.
        if (logsUpdates)
            Note("update");
        CJWindow::Update(seconds);
    }
    bool Cut(bool doIt) override { return Edit("cut", doIt); }
    bool Copy(bool doIt) override { return Edit("copy", doIt); }
    bool Paste(bool doIt) override { return Edit("paste", doIt); }
    bool Delete(bool doIt) override { return Edit("delete", doIt); }
    CSequence* GetCursor(const MousePoint& point) override { return cursor ? cursor : CJWindow::GetCursor(point); }
    bool UpdateTooltip(const MousePoint& point) override
    {
        if (tooltip.empty())
            return CJWindow::UpdateTooltip(point);
        ShowTooltipText(true, DString(tooltip.c_str()), -1, -1);
        return true;
    }
    bool WantsHotKey() override { return wantsHotKey; }

    bool takesPress = false;
    bool tracks = false;
    bool takesDoubleClick = false;
    bool setsTaken = false;
    bool takesWheel = false;
    bool takesKeys = false;
    bool takesEdits = false;
    bool wantsHotKey = false;
    bool logsUpdates = false;
    bool repeatOnPress = false;
    bool deleteOnRepeat = false;
    uint32_t repeatDelay = 0;
    uint32_t repeatRate = 0;
    CSequence* cursor = nullptr;
    CSequence* trackCursor = nullptr;
    std::string tooltip;

private:
    void Note(const std::string& event)
    {
        if (m_log)
            m_log->push_back(m_name + ":" + event);
    }
    // Shared by the four edit commands. Cut(true) notes "cut1" and Cut(false) "cut0", so the log
    // tells a real command from a query; without takesEdits both give false and note nothing.
    bool Edit(const char* command, bool doIt)
    {
        if (!takesEdits)
            return false;
        Note(std::string(command) + (doIt ? "1" : "0"));
        return true;
    }

    std::string m_name;
    // Not owned, and may be null, in which case nothing is noted.
    CallLog* m_log;
};

// The names of the sounds broadcast while it lives.
class SoundRecorder : public MessageListener
{
public:
    bool HandleMessage(CMessage& message) override
    {
        // The type id is checked first because the cast below is only valid for a sound message.
        if (message.GetTypeId() != CPlaySoundMessage::TypeId())
            return false;
        sounds.push_back(static_cast<CPlaySoundMessage&>(message).soundName.CStr());
        return true;
    }
    std::vector<std::string> sounds;
};

class UiTest : public testing::Test
{
protected:
    void SetUp() override
    {
        PrepareFrameTests();
        JWindow_ResetToolkit();
        // Set after the reset, which starts the toolkit state afresh. The toolkit keeps a pointer
        // to a member of this fixture, so TearDown resets it again before font_ goes.
        JWindow_GetToolkit().defaultFont = &font_;
        LevelEditor_SetOpen(false);
        ClearInput();
    }
    void TearDown() override
    {
        // Windows go first, while the toolkit and log_ they use are still there. The pointer is
        // null in tests that never called MakeScreen.
        UiTestSeams::DeleteWindow(screen_);
        screen_ = nullptr;
        ClearInput();
        // The mouse state outlives the test, so it must not keep a cursor image that belonged to
        // it.
        GetMouseState().SetCursorImage(nullptr, false, false);
        LevelEditor_SetOpen(false);
        JWindow_ResetToolkit();
    }

    static void ClearInput()
    {
        ResetShellInput();
        // Puts the pointer at the origin, so no test starts where the last one left it.
        GetMouseState().OnSystemMove(0, 0);
    }

    // A screen window over a 32-bit frame of 200 x 150.
    CScreenWindow& MakeScreen()
    {
        // The frame gets its size before the screen window is built over it. Call this once per
        // test, since TearDown deletes only the window screen_ points to.
        frame_.Create(200, 150, 32);
        screen_ = new CScreenWindow(&frame_, nullptr);
        return *screen_;
    }

    // A recording window added to the parent at (x, y) with placement 0.
    RecordingWindow* Add(CJWindow& parent, const char* name, int32_t x, int32_t y, int32_t width, int32_t height)
    {
        auto* window = new RecordingWindow(&parent, name, &log_, width, height);
        window->SetPosition(x, y);
        parent.AddChild(window, WindowPlacement::kNone, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset,
                        CJWindow::kNoGrow);
        return window;
    }

    static void MoveMouse(int x, int y) { GetMouseState().OnSystemMove(x, y); }
    static void Press(int button, int x, int y, bool doubleClick = false)
    {
        // The move comes first so that the press happens at the given point. Buttons are numbered
        // from 0 here and become bits: 0 gives 1, 1 gives 2, 2 gives 4.
        MoveMouse(x, y);
        GetMouseState().OnButtonDown(1u << button, doubleClick);
    }
    static void Release(int button) { GetMouseState().OnButtonUp(1u << button); }
    // Outside a pass a closed window waits for the frame's end; this is it.
    static void DeleteClosed() { JWindow_DeleteClosedWindows(); }
    void Step(uint32_t milliseconds = 16)
    {
        // The clock moves before the update, so code that reads the time and code that uses the
        // seconds passed in agree: 16 milliseconds is 0.016. Needs MakeScreen first, as screen_ is
        // used unchecked.
        clock_.AdvanceMilliseconds(milliseconds);
        screen_->Update(milliseconds / 1000.0f);
    }

    ScopedScreenDepth depth_{32};
    FakeClock clock_;
    // Declared after clock_, whose address it takes, and so destroyed before it.
    ScopedClockSource clockSource_{&clock_};
    KnownWidthFont font_;
    CFrame frame_;
    CScreenWindow* screen_ = nullptr;
    CallLog log_;
};
