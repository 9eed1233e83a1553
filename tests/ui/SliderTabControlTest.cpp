// The slider's values from keys, wheel and pointer, and the tab control's
// pages, switches and tab layout.
#include "tests/ui/NotifyCounter.h"
#include "tests/ui/UiTestFixture.h"

#include "platform/Keys.h"
#include "shell/TypedKeys.h"
#include "ui/CJSlider.h"
#include "ui/CJTabControl.h"

namespace
{

// Drives a slider and a tab control by calling their handlers directly and by simulated presses
// followed by Step. Slider values run from 0 to range - 1, and a counting parent window records
// the change notices. Tab tests add pages, switch between them by call, key or click, and compare
// the sounds played, since only some ways of switching are audible.
class SliderTest : public UiTest
{
protected:
    CJSlider* AddSlider(uint32_t range, uint32_t step, int32_t width = 100)
    {
        // Each call makes a new parent, so parent_ and its count belong to the slider added last.
        parent_ = new NotifyCounter(screen_);
        parent_->SetRectXYWH(0, 0, 200, 150);
        screen_->AddChild(parent_, WindowPlacement::kNone, nullptr, 0, 0, CJWindow::kNoGrow);
        auto* slider = new CJSlider(parent_, range, step);
        slider->SetRectXYWH(10, 10, width, 20);
        parent_->AddChild(slider, WindowPlacement::kNone, nullptr, 0, 0, CJWindow::kNoGrow);
        return slider;
    }
    NotifyCounter* parent_ = nullptr;
};

TEST_F(SliderTest, StepsKeysAndTheWheel)
{
    MakeScreen();
    // A step of 0 lets the slider choose: 5 for a range of 100, and still 1 for a range of 5.
    EXPECT_EQ(AddSlider(100, 0)->GetStep(), 5u);
    EXPECT_EQ(AddSlider(5, 0)->GetStep(), 1u);

    CJSlider* slider = AddSlider(100, 5);
    struct Case
    {
        uint32_t from;
        int key;
        uint32_t to;
    };
    // Both ends clamp: 3 - 5 would wrap in unsigned arithmetic but gives 0, and 97 + 5 = 102 gives
    // 99.
    for (const Case& c : {Case{3, TypedKey::kLeft, 0}, Case{97, TypedKey::kRight, 99}, Case{50, TypedKey::kRight, 55},
                          Case{50, TypedKey::kLeft, 45}, Case{50, TypedKey::kHome, 0}, Case{50, TypedKey::kEnd, 99}})
    {
        // The second argument true makes the change silent, so only the key itself can notify.
        slider->SetValue(c.from, true);
        EXPECT_TRUE(slider->OnKeyDown(c.key));
        EXPECT_EQ(slider->GetValue(), c.to) << c.from << " key " << c.key;
    }
    EXPECT_FALSE(slider->OnKeyDown('a'));

    // At the ends Home and End change nothing and tell nobody.
    const int before = parent_->changes;
    slider->SetValue(0, true);
    slider->OnKeyDown(TypedKey::kHome);
    slider->SetValue(99, true);
    slider->OnKeyDown(TypedKey::kEnd);
    EXPECT_EQ(parent_->changes, before);

    slider->SetValue(50, true);
    EXPECT_TRUE(slider->OnMouseWheel(1, MousePoint{0, 0}));
    EXPECT_EQ(slider->GetValue(), 55u);
    // Only the sign of the wheel amount counts: -3 goes from 55 to 50, not to 40.
    EXPECT_TRUE(slider->OnMouseWheel(-3, MousePoint{0, 0}));
    EXPECT_EQ(slider->GetValue(), 50u) << "one step per call";
}

TEST_F(SliderTest, APressMovesTheThumbUnderThePointerAndNotifies)
{
    MakeScreen();
    CJSlider* slider = AddSlider(101, 0);
    // Thumb 11 wide: travel 100 - 10 - 1 = 89 pixels for 100 steps;
    // 45 pixels in are (44 + 100 * 45) / 89 = 51, drawn at 45.
    Press(0, 10 + 5 + 45, 15);
    Step();
    EXPECT_EQ(slider->GetValue(), 51u);
    EXPECT_EQ(parent_->changes, 1);
    EXPECT_EQ(slider->GetThumbX(), 45);
    Release(0);
    Step();

    // Silent values tell nobody; a repeated value at most once.
    slider->SetValue(10, true);
    slider->SetValue(20, false);
    slider->SetValue(20, false);
    // One notice from the press and one from the first 20; the silent 10 and the second 20 add
    // none.
    EXPECT_EQ(parent_->changes, 2);
}

TEST_F(SliderTest, SlidersWithoutRangeOrTravelKeepTheirValue)
{
    MakeScreen();
    // With range 0 there is no last value, and range - 1 would wrap to 4294967295, so End has to
    // leave the value at 0.
    CJSlider* empty = AddSlider(0, 0);
    // As wide as the thumb, so the travel is 11 - 10 - 1 = 0 and a pointer position cannot be
    // divided by it.
    CJSlider* narrow = AddSlider(50, 0, 11);
    // A value other than 0 shows that tracking keeps it instead of resetting it.
    narrow->SetValue(7, true);
    for (int key : {TypedKey::kHome, TypedKey::kLeft, TypedKey::kRight, TypedKey::kEnd})
    {
        empty->OnKeyDown(key);
        EXPECT_EQ(empty->GetValue(), 0u);
    }
    empty->OnMouseWheel(1, MousePoint{0, 0});
    EXPECT_EQ(empty->GetValue(), 0u);
    // Both sliders lie at the same place on the screen, so the handler is called directly to reach
    // each one. It returns true even though the value stays.
    EXPECT_TRUE(empty->OnMouseTrack(MousePoint{90, 15}, MousePoint{0, 0}, 1, nullptr));
    EXPECT_EQ(empty->GetValue(), 0u);
    EXPECT_TRUE(narrow->OnMouseTrack(MousePoint{90, 15}, MousePoint{0, 0}, 1, nullptr));
    EXPECT_EQ(narrow->GetValue(), 7u);
    EXPECT_EQ(narrow->GetThumbX(), 0);
    EXPECT_EQ(empty->GetThumbX(), 0);
}

// ---- the tab control -----------------------------------------------------------------------------

class TabControlTest : public UiTest
{
protected:
    CJTabControl* AddControl(int32_t width)
    {
        auto* control = new CJTabControl(screen_);
        control->SetRectXYWH(0, 0, width, 100);
        screen_->AddChild(control, WindowPlacement::kNone, nullptr, 0, 0, CJWindow::kNoGrow);
        return control;
    }
    static CJWindow* AddPage(CJTabControl* control, const char* text)
    {
        auto* page = new CJWindow(control, text);
        page->SetSize(50, 40);
        control->AddTab(page);
        return page;
    }
    // Only puts the modifiers down; the test sends the Tab itself as key 9. They stay down until
    // released.
    static void CtrlTab(bool shift)
    {
        GetKeyboardState().OnKeyDown(KeyCode::LeftControl);
        if (shift)
            GetKeyboardState().OnKeyDown(KeyCode::LeftShift);
    }
    SoundRecorder sounds_;
};

TEST_F(TabControlTest, TheNewestPageShowsAndSwitchesPlayTheSound)
{
    MakeScreen();
    CJTabControl* control = AddControl(190);
    CJWindow* a = AddPage(control, "AAA");
    CJWindow* b = AddPage(control, "BBB");
    CJWindow* c = AddPage(control, "CCC");
    EXPECT_EQ(control->GetSelected(), 2u);
    EXPECT_FALSE(a->IsVisible());
    EXPECT_FALSE(b->IsVisible());
    EXPECT_TRUE(c->IsVisible());
    control->SelectTab(0);
    EXPECT_TRUE(a->IsVisible());
    EXPECT_FALSE(c->IsVisible());
    EXPECT_TRUE(sounds_.sounds.empty()) << "SelectTab plays nothing";

    // Backwards from page 0 wraps to page 2. Once Shift is up, Control is still held, and forwards
    // from 2 wraps to 0.
    CtrlTab(true);
    EXPECT_TRUE(control->OnKeyDown(9));
    EXPECT_EQ(control->GetSelected(), 2u);
    GetKeyboardState().OnKeyUp(KeyCode::LeftShift);
    EXPECT_TRUE(control->OnKeyDown(9));
    EXPECT_EQ(control->GetSelected(), 0u);
    // Two sounds for the two key switches.
    EXPECT_EQ(sounds_.sounds, (std::vector<std::string>{"UI/Button Switch.wav", "UI/Button Switch.wav"}));

    // A click on the selected tab plays nothing; on another it switches.
    sounds_.sounds.clear();
    // Three pixels inside the tab's left edge, and near the top of the strip.
    const FrameRect& first = control->GetTabRect(0);
    Press(0, first.left + 3, 3);
    Step();
    Release(0);
    Step();
    EXPECT_TRUE(sounds_.sounds.empty());
    const FrameRect& second = control->GetTabRect(1);
    Press(0, second.left + 3, 3);
    Step();
    EXPECT_EQ(control->GetSelected(), 1u);
    EXPECT_EQ(sounds_.sounds.size(), 1u);
    EXPECT_EQ(b->GetRect().top, control->GetStripHeight());
}

TEST_F(TabControlTest, TabsThatDoNotFitOverlapEvenly)
{
    MakeScreen();
    CJTabControl* control = AddControl(260);
    // 10-pixel letters plus a bevel of 4 on both sides and 2.
    AddPage(control, "AAAAAAAAA");
    AddPage(control, "AAAAAAAAAAA");
    AddPage(control, "AAAAAAA");
    control->SetRectXYWH(0, 0, 260, 100);
    // The tabs are 9 * 10 + 10 = 100, 120 and 80 wide, 300 in all. The 40 pixels too many are
    // shared by two joints, 20 each, so the tabs start at 0, 80 and 180 and the last ends at 260.
    EXPECT_EQ(control->GetOverlap(), 20);
    EXPECT_EQ(control->GetTabRect(0).left, 0);
    EXPECT_EQ(control->GetTabRect(1).left, 100 - 20);
    EXPECT_EQ(control->GetTabRect(2).left, 220 - 40);
    EXPECT_EQ(control->GetTabRect(2).right, 260);
}

TEST_F(TabControlTest, HiddenTabsReserveNoStripAndNoPagesIgnoreInput)
{
    MakeScreen();
    CJTabControl* plain = AddControl(150);
    // Set before the page is added, so the page is laid out from the top edge.
    plain->SetTabsVisible(false);
    CJWindow* page = AddPage(plain, "Page");
    EXPECT_EQ(page->GetRect().top, 0);

    CJTabControl* empty = AddControl(150);
    // 0 is also the answer without pages, so it does not prove that a page exists; GetPageCount
    // does.
    EXPECT_EQ(empty->GetSelected(), 0u);
    // Both controls cover the same area, and the press has to land on the empty one.
    screen_->BringChildToFront(empty);
    Press(0, 5, 3);
    Step();
    Release(0);
    Step();
    CtrlTab(false);
    // Without a page to switch to, Ctrl+Tab is reported as not handled.
    EXPECT_FALSE(empty->OnKeyDown(9));
    EXPECT_EQ(empty->GetPageCount(), 0u);
    EXPECT_TRUE(sounds_.sounds.empty());
}

} // namespace
