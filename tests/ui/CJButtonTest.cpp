/*
 * Puts push, toggle and switch buttons into the notice-recording holder window and checks when a
 * press becomes a click and what the click sets off. Most mouse tests queue input with Press,
 * MoveMouse and Release, and need a Step after it so that an update delivers it. Others call
 * Click, ActivateByHotKey, OnKeyDown or the mouse handlers directly, which isolates one decision
 * from the window tree. Outcomes are read from an ActionCounter, the holder's notices, the sound
 * recorder and the button's own state. Buttons made with a partner join that partner's ring,
 * through which checking, tab stops and key moves work.
 */
#include "tests/ui/ButtonTestSupport.h"
#include "tests/ui/UiTestFixture.h"
#include "platform/Events.h"
#include "shell/MessagePump.h"
#include "ui/CJButton.h"
#include "ui/TestSeams.h"

namespace
{

class ButtonTest : public ControlTest
{
protected:
    // The template argument picks the button class, and a partner links the new button into that
    // button's group. Only a position is given, so the size is the one the button works out for
    // itself.
    template <class Button = CJButton>
    Button* AddButton(const char* text, int32_t x, int32_t y, CJButton* partner = nullptr)
    {
        return Place(new Button(holder_, DString(text), partner), x, y);
    }

    // A left press at (x, y), moves through the points, the release.
    void Tap(int x, int y, std::initializer_list<std::pair<int, int>> moves = {})
    {
        // Each event gets its own update, so the button sees the press before the first move and
        // also sees the points in between. With no moves, the release falls on the press point.
        Press(0, x, y);
        Step();
        for (const auto& [mx, my] : moves)
        {
            MoveMouse(mx, my);
            Step();
        }
        Release(0);
        Step();
    }
};

TEST_F(ButtonTest, ClicksOnlyWhenReleasedInside)
{
    ActionCounter counter;
    CJButton* button = AddButton("OK", 10, 10);
    button->SetAction(counter.Make());
    // A button without width could not be hit, and the check for no click after an outside release
    // would then pass for the wrong reason.
    ASSERT_GT(button->Width(), 0);

    // The press is 5 pixels inside the button's corner at (10, 10), while (150, 120) is still in
    // the holder but off the button.
    Tap(15, 15, {{150, 120}});
    EXPECT_EQ(counter.runs, 0) << "released outside";
    EXPECT_FALSE(button->IsPressed());

    Tap(15, 15, {{150, 120}, {16, 16}});
    EXPECT_EQ(counter.runs, 1) << "left and came back";
    // Reading the press also clears it, so the second call returns false.
    EXPECT_TRUE(button->ConsumePress());
    EXPECT_FALSE(button->ConsumePress());
    // Two taps leave one sound, so the abandoned first tap must stay silent.
    EXPECT_EQ(sounds_.sounds, std::vector<std::string>{"UI/Button Action.wav"});
}

// A tap's press and release both reach the pump before the next update.
TEST_F(ButtonTest, APressAndReleaseTakenByOnePumpClick)
{
    ActionCounter counter;
    CJButton* button = AddButton("OK", 10, 10);
    button->SetAction(counter.Make());
    // No update runs between these events. When Step comes, the mouse button is already up again,
    // so code that only looked at its current state would miss the click.
    Events_InjectMouseMove(15, 15);
    Events_InjectMouseButton(kMouseLeft, true, 1, 15, 15);
    Events_InjectMouseButton(kMouseLeft, false, 1, 15, 15);
    ProcessSystemEvents();
    Step();
    EXPECT_EQ(counter.runs, 1);
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(ButtonTest, SecondPressWhilePressedIsSwallowed)
{
    CJButton* button = AddButton("OK", 10, 10);
    Press(0, 15, 15);
    Step();
    ASSERT_TRUE(button->IsPressed());
    // The point is off the button, yet the call returns true: while a press is held, a further one
    // is taken and leaves the pressed state alone.
    EXPECT_TRUE(button->OnMouseDown(0, MousePoint{150, 120}));
    EXPECT_TRUE(button->IsPressed());
}

TEST_F(ButtonTest, WithoutActionNotifiesParentWithCodeZero)
{
    AddButton("OK", 10, 10);
    // With no action set, the click goes to the holder's OnChildNotify, which joins the button's
    // text and the code 0 into "OK:0".
    Tap(15, 15);
    EXPECT_EQ(holder_->notices, std::vector<std::string>{"OK:0"});
}

TEST_F(ButtonTest, RightPressWithoutActionReachesWindowBehind)
{
    // This window covers the button's area and accepts presses, so whatever the button declines
    // shows up in the log.
    RecordingWindow* behind = Add(*holder_, "behind", 0, 0, 100, 100);
    behind->takesPress = true;
    CJButton* button = AddButton("OK", 10, 10);
    holder_->BringChildToFront(button);

    Press(1, 15, 15);
    Step();
    Release(1);
    Step();
    EXPECT_EQ(log_, (CallLog{"behind:down1"}));

    ActionCounter counter;
    button->SetRightClickAction(counter.Make());
    // Emptied so that the check below proves the second right press stopped at the button.
    log_.clear();
    Press(1, 15, 15);
    Step();
    Release(1);
    Step();
    EXPECT_EQ(counter.runs, 1);
    EXPECT_TRUE(log_.empty());
}

TEST_F(ButtonTest, AutoRepeatClicksPerRepeatAndTapClicksOnce)
{
    ActionCounter counter;
    CJButton* button = AddButton("OK", 10, 10);
    button->SetAction(counter.Make());
    button->SetAutoRepeat(true);

    // Held for less than the repeat delay, the button clicks through its release, as a plain one
    // would.
    Press(0, 15, 15);
    Step();
    Step(100);
    Release(0);
    Step();
    EXPECT_EQ(counter.runs, 1) << "a tap shorter than the delay";

    counter.runs = 0;
    Press(0, 15, 15);
    Step();
    // Forty steps of 50 hold the press for 2000 in all. Only more than one click is required,
    // which keeps the test independent of the exact repeat rate.
    for (int i = 0; i < 40; ++i)
        Step(50);
    const int repeats = counter.runs;
    EXPECT_GT(repeats, 1);
    Release(0);
    Step();
    EXPECT_EQ(counter.runs, repeats) << "the release adds no click";
}

TEST_F(ButtonTest, DoubleClickRunsItsActionOrIsNotTaken)
{
    CJButton* button = AddButton("OK", 10, 10);
    bool taken = false;
    EXPECT_FALSE(button->OnDoubleClick(0, MousePoint{15, 15}, &taken));

    ActionCounter counter;
    button->SetDoubleClickAction(counter.Make());
    EXPECT_TRUE(button->OnDoubleClick(0, MousePoint{15, 15}, &taken));
    // Mouse button 1 is refused even with an action set, so the counter stays at one.
    EXPECT_FALSE(button->OnDoubleClick(1, MousePoint{15, 15}, &taken));
    EXPECT_EQ(counter.runs, 1);
}

TEST_F(ButtonTest, TransparentPixelOfPressedImageDoesNotPress)
{
    CFrame pressed;
    pressed.Create(20, 20, 32);
    pressed.Fill(ColorTransparent);
    // Only columns 0 to 9 of the 20 are opaque; the right half stays transparent.
    const FrameRect opaque{0, 0, 10, 20};
    pressed.FillRect(&opaque, ColorWhite);
    CFrame border;
    border.Create(20, 20, 32);
    border.Fill(ColorWhite);

    CJButton* button = AddButton("Img", 10, 10);
    button->SetImage(&pressed, true, false);
    // The border is opaque all over, so a refused press can only come from the pressed image's own
    // pixels.
    button->SetBorderImage(&border);
    EXPECT_EQ(button->Width(), 20) << "a pressed image takes the bevel away";

    // With the button at x 10 and no bevel, x 25 is image column 15, which is transparent; x 12
    // below is column 2, which is opaque.
    Press(0, 25, 15);
    Step();
    EXPECT_FALSE(button->IsPressed());
    Release(0);
    Step();
    Press(0, 12, 15);
    Step();
    EXPECT_TRUE(button->IsPressed());
}

TEST_F(ButtonTest, SetImageWithNullClearsAndKeepsSize)
{
    CFrame image;
    image.Create(30, 12, 32);
    CJButton* button = AddButton("&Go", 10, 10);
    button->SetImage(&image, false, false);
    // The button grows to the image plus a bevel on both sides, and its caption becomes the
    // tooltip without the ampersand.
    const int32_t b = button->GetBevelWidth();
    EXPECT_EQ(button->Width(), 30 + 2 * b);
    EXPECT_EQ(button->Height(), 12 + 2 * b);
    EXPECT_STREQ(button->GetTooltipText().CStr(), "Go");

    // Null drops the image, but the centring flag is still applied and the width stays at the old
    // image's.
    button->SetImage(nullptr, false, true);
    EXPECT_EQ(button->GetNormalImage(), nullptr);
    EXPECT_TRUE(button->IsImageCentred());
    EXPECT_EQ(button->Width(), 30 + 2 * b);
}

TEST_F(ButtonTest, ToggleGroupActsAsRadioButtons)
{
    auto* a = AddButton<CJToggleButton>("Aa", 10, 10);
    auto* b = AddButton<CJToggleButton>("Bb", 10, 40, a);
    // The tab stop follows the checked member, so the group is entered at one place.
    a->SetChecked(1);
    EXPECT_TRUE(a->IsTabStop());
    EXPECT_FALSE(b->IsTabStop());

    a->Click();
    EXPECT_EQ(a->GetChecked(), 1) << "a checked member ignores clicks";
    EXPECT_FALSE(a->ActivateByHotKey()) << "and its hot key";
    // Empty here means that neither SetChecked nor the ignored click made a sound.
    EXPECT_TRUE(sounds_.sounds.empty());

    // One click checks b, unchecks a through the ring, moves the tab stop and plays a single
    // sound.
    b->Click();
    EXPECT_EQ(b->GetChecked(), 1);
    EXPECT_EQ(a->GetChecked(), 0);
    EXPECT_TRUE(b->IsTabStop());
    EXPECT_FALSE(a->IsTabStop());
    EXPECT_EQ(sounds_.sounds, std::vector<std::string>{"UI/Button Switch.wav"});
}

TEST_F(ButtonTest, SwitchInGroupUnchecksItself)
{
    auto* a = AddButton<CJSwitchButton>("Aa", 10, 10);
    auto* b = AddButton<CJSwitchButton>("Bb", 10, 40, a);
    b->Click();
    EXPECT_EQ(b->GetChecked(), 1);
    // Unlike a toggle button, a checked switch can be clicked off, which leaves the group with
    // nothing checked. Each of the three clicks plays a sound.
    b->Click();
    EXPECT_EQ(b->GetChecked(), 0);
    a->Click();
    EXPECT_EQ(a->GetChecked(), 1);
    EXPECT_EQ(sounds_.sounds.size(), 3u);
    EXPECT_EQ(sounds_.sounds[0], "UI/Button Switch.wav");
}

TEST_F(ButtonTest, DisabledButtonIgnoresHotKey)
{
    ActionCounter counter;
    CJButton* button = AddButton("OK", 10, 10);
    button->SetAction(counter.Make());
    button->SetEnabled(false);
    // The refused hot key must not run the action either: the count is one after both calls.
    EXPECT_FALSE(button->ActivateByHotKey());
    button->SetEnabled(true);
    EXPECT_TRUE(button->ActivateByHotKey());
    EXPECT_EQ(counter.runs, 1);
}

TEST_F(ButtonTest, DeletedGroupMemberLeavesTheRing)
{
    auto* a = AddButton<CJToggleButton>("Aa", 10, 10);
    auto* b = AddButton<CJToggleButton>("Bb", 10, 40, a);
    auto* c = AddButton<CJToggleButton>("Cc", 10, 70, b);
    // Deleting the middle member has to join its neighbours, as a link still pointing at b would
    // lead to a destroyed window.
    UiTestSeams::DeleteWindow(b);
    EXPECT_EQ(a->GetGroupNext(), c);
    EXPECT_EQ(c->GetGroupNext(), a);
    c->SetChecked(1);
    EXPECT_EQ(a->GetChecked(), 0);
}

TEST_F(ButtonTest, InTheLevelEditorSpaceClicksAndArrowsMoveThroughTheGroup)
{
    auto* a = AddButton<CJToggleButton>("Aa", 10, 10);
    auto* b = AddButton<CJToggleButton>("Bb", 10, 40, a);
    auto* c = AddButton<CJToggleButton>("Cc", 10, 70, b);
    EXPECT_FALSE(a->OnKeyDown(32)) << "the editor is closed";
    LevelEditor_SetOpen(true);
    EXPECT_TRUE(a->OnKeyDown(32));
    EXPECT_EQ(a->GetChecked(), 1);
    // Key 12 steps forward and 11 steps back, counted from the button that receives the key and
    // not from the checked one. Both go to a, so the first checks b and the second wraps round to
    // c. The member reached also becomes the holder's first child.
    EXPECT_TRUE(a->OnKeyDown(12));
    EXPECT_EQ(b->GetChecked(), 1);
    EXPECT_EQ(holder_->GetFirstChild(), b);
    EXPECT_TRUE(a->OnKeyDown(11));
    EXPECT_EQ(c->GetChecked(), 1) << "the ring wraps backwards";
    EXPECT_EQ(holder_->GetFirstChild(), c);
}

// A button that takes the mouse only for a drag out of a press (the window's
// own press handling asks too, before the button is pressed).
class DragButton : public CJButton
{
public:
    using CJButton::CJButton;
    // Refusing while unpressed lets the press go on to the button as usual. Once pressed, it
    // accepts only while the left button alone is held.
    bool OnMouseTrack(const MousePoint&, const MousePoint&, uint32_t buttons, CSequence**) override
    {
        if (!IsPressed())
            return false;
        ++tracks;
        return buttons == 1;
    }
    // Counts the questions asked during a press, including those answered with false.
    int tracks = 0;
};

TEST_F(ButtonTest, ADragStartsOnlyPastFourPixelsAndThenDoesNotClick)
{
    ActionCounter counter;
    auto* button = AddButton<DragButton>("Drag me", 10, 10);
    button->SetAction(counter.Make());
    button->SetDragStart(true);
    // From x 14 to 18 is 4 pixels, squared 16, which is still a click; x 19 below gives 25 and
    // starts the drag.
    Tap(14, 14, {{18, 14}});
    EXPECT_EQ(button->tracks, 0) << "a squared distance of 16 is no drag";
    EXPECT_EQ(counter.runs, 1);

    Tap(14, 14, {{19, 14}, {20, 14}});
    EXPECT_GE(button->tracks, 1);
    EXPECT_EQ(counter.runs, 1) << "a drag does not click";
    EXPECT_FALSE(button->IsPressed());
}

} // namespace
