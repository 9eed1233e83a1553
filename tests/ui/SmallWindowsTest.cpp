// The action list, the sequence window and the level editor's tool window.
#include "tests/ui/ButtonTestSupport.h"
#include "tests/ui/UiTestFixture.h"
#include "images/CSequence.h"
#include "ui/CJActionList.h"
#include "ui/SmallWindows.h"

namespace
{

// Checks how an action list runs and combines its entries, how a sequence window turns elapsed
// time into a drawn frame, and what a level editor tool window reports before there is an editor.
// The sequence tests fill sequence_ with frames that differ only in their blue, advance the window
// with Update, and read the blue back from a drawn target to learn which frame was shown.
TEST(CJActionListTest, AnEmptyListRunsNothingAndIsEnabledWithoutState)
{
    CJActionList list;
    list.Invoke();
    EXPECT_TRUE(list.IsEnabled());
    EXPECT_FALSE(list.HasTest());
}

TEST(CJActionListTest, RunsInOrderAndCombinesTheEnabledStates)
{
    ActionCounter a, b;
    b.enabled = false;
    CJActionList list(a.Make());
    for (int i = 0; i < 6; ++i)
        list.Add(a.Make());
    EXPECT_TRUE(list.IsEnabled()) << "no tests";
    EXPECT_FALSE(list.HasTest());
    list.Add(b.Make(true));
    EXPECT_EQ(list.GetCount(), 8u);
    EXPECT_TRUE(list.HasTest());
    EXPECT_FALSE(list.IsEnabled());
    // Invoke does not ask IsEnabled first: the list has just reported itself disabled, yet a's
    // seven entries and b's one all run.
    list.Invoke();
    EXPECT_EQ(a.runs, 7);
    EXPECT_EQ(b.runs, 1);
}

class SequenceWindowTest : public UiTest
{
protected:
    // The sequence is a member of the fixture, so it is still alive when the base TearDown deletes
    // a screen whose child window shows it.
    void SetUp() override
    {
        UiTest::SetUp();
        sequence_.ResetToDefaults();
    }
    // Frames 12 x 8, frame k filled with blue k + 1.
    void AddFrames(int count)
    {
        for (int k = 0; k < count; ++k)
        {
            auto* frame = new CFrame();
            frame->Create(12, 8, 32);
            // Blue starts at 1 because Shown uses 0 for nothing drawn. The cast to a byte keeps
            // frames distinct up to 255 of them.
            frame->Fill(CColor(0, 0, uint8_t(k + 1)));
            sequence_.AddFrame(frame, false, false);
        }
    }
    // The blue of the frame drawn, 0 for none.
    int Shown(CJSequenceWindow& window)
    {
        CFrame target;
        target.Create(12, 8, 32);
        target.Fill(ColorBlack);
        window.Draw(&target);
        // Blue is the low byte of a 32-bit pixel, and the target was filled black, so an untouched
        // pixel gives 0.
        return int(target.GetPixel(3, 3) & 0xFF);
    }
    CSequence sequence_;
};

TEST_F(SequenceWindowTest, ShowsTheFrameOfTheRoundedPositionAndWrapsFromHalfOn)
{
    AddFrames(10);
    CJSequenceWindow window(nullptr, &sequence_, "seq");
    EXPECT_EQ(window.Width(), 12);
    EXPECT_EQ(window.Height(), 8);
    EXPECT_FALSE(window.IsEnabledFlag());

    EXPECT_EQ(Shown(window), 1);
    window.Update(0.1f); // 1.5 frames: rounds to 2 (halves to even)
    EXPECT_FLOAT_EQ(window.GetFramePosition(), 1.5f);
    EXPECT_EQ(Shown(window), 3);
    window.Update(1.0f / 30.0f); // 2.0
    EXPECT_EQ(Shown(window), 3);

    const struct
    {
        float from;
        // With ten frames, 9.4 rounds to the last index, 9, and stays. From 9.5 on rounding would
        // give 10, so ten is taken off: 9.6 becomes -0.4, which rounds to frame 0 and shows blue
        // 1.
        float to;
    } wraps[] = {{9.4f, 9.4f}, {9.5f, -0.5f}, {9.6f, -0.4f}};
    for (const auto& wrap : wraps)
    {
        window.SetFramePosition(wrap.from);
        // No time passes, so the wrap is the only thing that can change the position.
        window.Update(0.0f);
        EXPECT_NEAR(window.GetFramePosition(), wrap.to, 1e-5f) << wrap.from;
        EXPECT_EQ(Shown(window), wrap.to < 0 ? 1 : 10) << wrap.from;
    }
}

TEST_F(SequenceWindowTest, ASequenceWithoutFramesDrawsNothingAndStaysAtZero)
{
    CJSequenceWindow window(nullptr, &sequence_, "none");
    window.Update(1.0f);
    EXPECT_EQ(window.GetFramePosition(), 0.0f);
    EXPECT_EQ(Shown(window), 0);
}

TEST_F(SequenceWindowTest, ClicksPassBehindAndTheTooltipShowsInModeOne)
{
    AddFrames(2);
    CScreenWindow& screen = MakeScreen();
    RecordingWindow* behind = Add(screen, "behind", 0, 0, 100, 100);
    behind->takesPress = true;
    auto* window = new CJSequenceWindow(&screen, &sequence_, "seq");
    window->SetRectXYWH(10, 10, 12, 8);
    screen.AddChild(window, WindowPlacement::kNone, nullptr, -1000, -1000, CJWindow::kNoGrow);
    // In front of "behind" at the press point (12, 12), so the logged press shows that the
    // disabled window let it through.
    screen.BringChildToFront(window);
    window->UpdateEnabledState();
    EXPECT_FALSE(window->IsEnabledFlag());

    Press(0, 12, 12);
    Step();
    Release(0);
    Step();
    EXPECT_EQ(log_, (CallLog{"behind:down0"}));

    window->UpdateTooltip(MousePoint{12, 12});
    EXPECT_TRUE(screen.GetTooltipText().IsEmpty()) << "the window's own handling";
    window->SetTooltip(DString("Spins"));
    MoveMouse(12, 12);
    EXPECT_TRUE(window->UpdateTooltip(MousePoint{12, 12}));
    EXPECT_STREQ(screen.GetTooltipText().CStr(), "Spins");
}

TEST_F(SequenceWindowTest, AToolWindowHasNoParentUntilTheLevelEditorExists)
{
    CLevelEditorToolWindow tool;
    EXPECT_EQ(tool.GetParent(), nullptr);
    EXPECT_EQ(tool.GetLevelEditor(), nullptr);
    EXPECT_STREQ(tool.GetTextCStr(), "A Level Editor Tool");
    EXPECT_FALSE(tool.ToolQuery());
}

} // namespace
