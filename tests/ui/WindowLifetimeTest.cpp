// Closing inside a pass: a window closed by a child's update or by a
// handler is unlinked at once and deleted when the pass is over, and the
// handles of a closed window read null.
#include "tests/ui/UiTestFixture.h"
#include "ui/TestSeams.h"

#include <functional>

namespace
{

// A recording window that runs a step of the test's from its update or from
// a press it gets, then goes on touching itself as a handler that does not
// know what the step closed would.
class SteppingWindow : public RecordingWindow
{
public:
    SteppingWindow(CJWindow* parent, const char* name, CallLog* log) : RecordingWindow(parent, name, log, 20, 20)
    {
        logsUpdates = true;
    }
    void Update(float seconds) override
    {
        RecordingWindow::Update(seconds);
        if (std::function<void()> step = std::move(onUpdate))
            step();
        SetTextCStr("updated");
    }
    bool OnMouseDown(int button, const MousePoint& point) override
    {
        RecordingWindow::OnMouseDown(button, point);
        if (std::function<void()> step = std::move(onPress))
            step();
        SetTextCStr("pressed");
        return false; // not taken: the walk would go on to the next sibling
    }
    std::function<void()> onUpdate;
    std::function<void()> onPress;
};

class WindowLifetimeTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        MakeScreen();
    }
    SteppingWindow* AddStepping(CJWindow& parent, const char* name, int32_t x, int32_t y)
    {
        auto* window = new SteppingWindow(&parent, name, &log_);
        window->SetPosition(x, y);
        parent.AddChild(window, WindowPlacement::kNone, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset,
                        CJWindow::kNoGrow);
        return window;
    }
};

// A child's update closes the window it lives in, by Close or by Destroy (a
// command closing the dialog it belongs to): the pass ends without visiting
// the dialog's other children, and the dialog goes with them afterwards.
TEST_F(WindowLifetimeTest, AChildWhoseUpdateClosesItsParentLeavesThePassWhole)
{
    for (const bool destroy : {false, true})
    {
        SCOPED_TRACE(destroy ? "Destroy" : "Close");
        RecordingWindow* dialog = Add(*screen_, "dialog", 0, 0, 100, 100);
        RecordingWindow* after = Add(*screen_, "after", 100, 0, 10, 10);
        after->logsUpdates = true;
        SteppingWindow* closer = AddStepping(*dialog, "closer", 0, 0);
        RecordingWindow* sibling = Add(*dialog, "sibling", 30, 0, 10, 10);
        sibling->logsUpdates = true;
        closer->onUpdate = [dialog, destroy] {
            if (destroy)
                dialog->Destroy();
            else
                dialog->Close();
        };
        log_.clear();
        Step();
        EXPECT_EQ(log_,
                  (CallLog{"closer:update", "after:update", "dialog:deleted", "closer:deleted", "sibling:deleted"}));
        EXPECT_EQ(screen_->GetFirstChild(), after);
        after->Destroy();
        DeleteClosed();
        log_.clear();
    }
}

// A press handler closes the dialog it runs in and answers false: the walk
// stops there (the press closed the dialog) and reaches no window behind.
TEST_F(WindowLifetimeTest, AHandlerThatClosesItsOwnDialogEndsThePressWalk)
{
    RecordingWindow* behind = Add(*screen_, "behind", 0, 0, 100, 100);
    RecordingWindow* dialog = Add(*screen_, "dialog", 0, 0, 100, 100);
    screen_->BringChildToFront(dialog);
    SteppingWindow* closer = AddStepping(*dialog, "closer", 0, 0);
    Add(*dialog, "under", 0, 0, 20, 20);
    closer->onPress = [dialog] { dialog->Close(); };
    log_.clear();
    Press(0, 5, 5);
    Step();
    Release(0);
    Step();
    EXPECT_EQ(log_, (CallLog{"dialog:down0", "closer:down0", "dialog:deleted", "closer:deleted", "under:deleted"}));
    EXPECT_EQ(screen_->GetFirstChild(), behind);
}

// Handles of a window, and of a control inside it, read null from the close
// on; the window itself waits for the end of the pass.
TEST_F(WindowLifetimeTest, AHandleReadsNullOnceItsWindowIsClosedOrDeleted)
{
    RecordingWindow* dialog = Add(*screen_, "dialog", 0, 0, 100, 100);
    RecordingWindow* control = Add(*dialog, "control", 0, 0, 10, 10);
    const WindowHandle dialogHandle(dialog);
    const WindowHandleOf<RecordingWindow> controlHandle(control);
    EXPECT_EQ(dialogHandle.Get(), dialog);
    EXPECT_EQ(controlHandle.Get(), control);
    EXPECT_FALSE(WindowHandle().Get());

    dialog->Close();
    EXPECT_EQ(dialogHandle.Get(), nullptr);
    EXPECT_EQ(controlHandle.Get(), nullptr) << "inside a closed window";
    EXPECT_EQ(screen_->GetFirstChild(), nullptr) << "unlinked at once";
    EXPECT_EQ(log_, CallLog{}) << "deleted only when the pass is over";
    dialog->Destroy(); // a second close does nothing: it is deleted once
    DeleteClosed();
    EXPECT_EQ(log_, (CallLog{"dialog:deleted", "control:deleted"}));
    EXPECT_EQ(dialogHandle.Get(), nullptr);

    // Deleted outright, the same; a new window never takes an old id.
    RecordingWindow* plain = Add(*screen_, "plain", 0, 0, 10, 10);
    const WindowHandle plainHandle(plain);
    UiTestSeams::DeleteWindow(plain);
    EXPECT_EQ(plainHandle.Get(), nullptr);
    RecordingWindow* next = Add(*screen_, "next", 0, 0, 10, 10);
    EXPECT_EQ(plainHandle.Get(), nullptr);
    EXPECT_EQ(WindowHandle(next).Get(), next);
}

} // namespace
