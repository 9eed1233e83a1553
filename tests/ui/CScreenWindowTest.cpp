// Input through the screen window: presses, captures, double clicks,
// repeats, the wheel, keys, hot keys, editing keys, and the tooltip box.
#include "tests/ui/UiTestFixture.h"

#include <vector>

#include "images/CSequence.h"
#include "platform/Keys.h"
#include "ui/TestSeams.h"

namespace
{

using ScreenInputTest = UiTest;

// Both windows hold the point (20, 20) and both take presses. The one in front is disabled, so the
// walk from front to back passes it by and the window behind gets the press. That press also
// reorders the children: "front" was made the first child just before, and "back" is the first
// child afterwards.
TEST_F(ScreenInputTest, APressOnADisabledWindowGoesToTheWindowBehind)
{
    CScreenWindow& screen = MakeScreen();
    RecordingWindow* back = Add(screen, "back", 0, 0, 100, 100);
    RecordingWindow* front = Add(screen, "front", 10, 10, 50, 50);
    screen.BringChildToFront(front);
    back->takesPress = front->takesPress = true;
    front->SetEnabled(false);
    Press(0, 20, 20);
    Step();
    EXPECT_EQ(log_, CallLog{"back:down0"});
    EXPECT_EQ(screen.GetFirstChild(), back) << "the window asked comes to the front";
}

// The window behind fills 200 x 150, is active and takes presses, keys and the wheel, so if the
// modal window let anything through, it would show in the log. (5, 5) lies well outside the 40 x
// 40 centred dialog, yet the press is logged as the dialog's.
TEST_F(ScreenInputTest, AModalFrontWindowTakesPressesOutsideItAndAHiddenOneStopsEveryWalk)
{
    CScreenWindow& screen = MakeScreen();
    RecordingWindow* back = Add(screen, "back", 0, 0, 200, 150);
    back->takesPress = back->takesKeys = back->takesWheel = true;
    back->SetActive(true);
    auto* dialog = new RecordingWindow(&screen, "dialog", &log_, 40, 40);
    dialog->takesPress = true;
    screen.OpenModalWindow(dialog, WindowPlacement::kCentred);
    Press(0, 5, 5);
    Step();
    Release(0);
    Step();
    EXPECT_EQ(log_, CallLog{"dialog:down0"});

    log_.clear();
    // Hiding does not end the modal state. After the dialog's own "hidden" entry, a press, a wheel
    // turn and a typed key are all swallowed: the dialog gets none of them and neither does the
    // active window behind it.
    dialog->SetVisible(false, false);
    Press(0, 5, 5);
    Step();
    GetMouseState().AddWheel(1.0f);
    GetKeyboardState().DeliverTypedKey('k');
    Step();
    EXPECT_EQ(log_, CallLog{"dialog:hidden"}) << "nothing reaches the window behind";
}

// The press gives the button the capture, so the release at (150, 100), far outside its 20 x 20
// area, is still its own. The click comes before the up notice and carries the point of the
// release, not that of the press.
TEST_F(ScreenInputTest, AReleaseOutsideTheCapturingWindowArrivesAsItsClick)
{
    CScreenWindow& screen = MakeScreen();
    RecordingWindow* button = Add(screen, "button", 10, 10, 20, 20);
    button->tracks = true;
    Press(0, 15, 15);
    Step();
    EXPECT_EQ(button->GetCapturedButtons(), 1u);
    MoveMouse(150, 100);
    Step();
    Release(0);
    Step();
    EXPECT_EQ(log_, (CallLog{"button:down0", "button:click1@150,100", "button:up0"}));
    EXPECT_EQ(button->GetCapturedButtons(), 0u);
}

// The pointer goes back to where the press was made, (12, 14), and not to the last point before
// the drag to (90, 70). The window is told of the cancelling in place of a click, and the later
// release of the still held button adds nothing to the log.
TEST_F(ScreenInputTest, EscapeDuringADragPutsThePointerBackAndCancelsTheCapture)
{
    CScreenWindow& screen = MakeScreen();
    RecordingWindow* handle = Add(screen, "handle", 10, 10, 20, 20);
    handle->tracks = true;
    handle->SetActive(true);
    Press(0, 12, 14);
    Step();
    MoveMouse(90, 70);
    Step();
    GetKeyboardState().DeliverTypedKey(27);
    Step();
    int x = 0, y = 0;
    GetMouseState().GetPosition(&x, &y);
    EXPECT_EQ(std::make_tuple(x, y), std::make_tuple(12, 14));
    EXPECT_EQ(log_, (CallLog{"handle:down0", "handle:cancelled1"}));
    Release(0);
    Step();
    EXPECT_EQ(log_.size(), 2u) << "a cancelled capture gets no click";
}

// A press and its release that reach the program between two updates (a
// tap, a scripted click) give the windows what a slow click gives them: each
// change in its order and at its own point.
TEST_F(ScreenInputTest, ChangesBetweenTwoUpdatesArriveAsSlowOnesDo)
{
    // One change of the button with its point. The doubleClick flag counts for presses; the
    // release branch below does not read it.
    struct Change
    {
        bool down;
        int x, y;
        bool doubleClick;
    };
    // A click on the spot, a press released elsewhere, and a double click whose second press
    // carries the flag.
    const std::vector<std::vector<Change>> gestures = {
        {{true, 10, 10, false}, {false, 10, 10, false}},
        {{true, 10, 10, false}, {false, 60, 70, false}},
        {{true, 10, 10, false}, {false, 10, 10, false}, {true, 10, 10, true}, {false, 10, 10, false}},
    };
    for (const std::vector<Change>& gesture : gestures)
    {
        // Index 0 holds the log of the slow run, with an update after each change, and index 1
        // that of the quick run, where the whole gesture waits for one update.
        CallLog logs[2];
        for (int quick = 0; quick < 2; ++quick)
        {
            // Each run starts without input left from the run before; a leftover change would be
            // delivered to the new window and spoil the comparison.
            ClearInput();
            log_.clear();
            CScreenWindow& screen = MakeScreen();
            RecordingWindow* window = Add(screen, "w", 0, 0, 100, 100);
            window->tracks = true;
            // One update with the window in place before the gesture, so both runs start from a
            // screen that has already been updated once.
            Step();
            for (const Change& change : gesture)
            {
                if (change.down)
                    Press(1, change.x, change.y, change.doubleClick);
                else
                {
                    // Release takes no point, so the pointer has to be moved first: the release
                    // happens wherever the pointer stands.
                    MoveMouse(change.x, change.y);
                    Release(1);
                }
                if (!quick)
                    Step();
            }
            // In the quick run this update delivers everything. In the slow run the changes have
            // already arrived, so it must add nothing.
            Step();
            // Copied before the screen is deleted, so whatever the windows log while they go stays
            // out of the comparison.
            logs[quick] = log_;
            UiTestSeams::DeleteWindow(screen_);
            // The fixture's pointer would otherwise still name the deleted screen when the next
            // run makes its own.
            screen_ = nullptr;
        }
        // Two empty logs would be equal as well, so the slow run must have logged something for
        // the comparison to mean anything.
        EXPECT_FALSE(logs[0].empty());
        EXPECT_EQ(logs[1], logs[0]) << "gesture of " << gesture.size() << " changes";
    }
}

// A click on a splash before the toolkit's screen exists is not the toolkit's.
TEST_F(ScreenInputTest, ChangesMadeBeforeTheScreenWindowAreDropped)
{
    Press(1, 10, 10);
    Release(1);
    CScreenWindow& screen = MakeScreen();
    Add(screen, "w", 0, 0, 100, 100);
    // Two updates, so a change that arrived one update late would show too.
    Step();
    Step();
    EXPECT_TRUE(log_.empty());
}

// The window takes the double click itself and leaves the flag unset. The press is then used up:
// no down, no capture, and so neither click nor up when the button is released.
TEST_F(ScreenInputTest, ADoubleClickTakenWithoutTheFlagGivesNoSecondPressAndNoRelease)
{
    CScreenWindow& screen = MakeScreen();
    RecordingWindow* list = Add(screen, "list", 0, 0, 100, 100);
    list->tracks = true;
    list->takesDoubleClick = true;
    Press(0, 10, 10, true);
    Step();
    Release(0);
    Step();
    EXPECT_EQ(log_, CallLog{"list:double0"});

    // With the flag set the second press is a press as well.
    log_.clear();
    list->setsTaken = true;
    Press(0, 10, 10, true);
    Step();
    Release(0);
    Step();
    EXPECT_EQ(log_, (CallLog{"list:double0", "list:down0", "list:click1@10,10", "list:up0"}));
}

// Times count from the press at 0, with the first repeat due after 500 ms. A repeat needs the
// clock to be past the due time, not at it: nothing happens at 500, and it fires at 501.
TEST_F(ScreenInputTest, ARepeatFiresOnlyOverItsWindowWhileItsTimerRunsOn)
{
    CScreenWindow& screen = MakeScreen();
    RecordingWindow* arrow = Add(screen, "arrow", 0, 0, 20, 20);
    arrow->takesPress = true;
    arrow->repeatOnPress = true;
    Press(0, 5, 5);
    Step(0);
    Step(500); // the system delay: not later yet
    EXPECT_EQ(log_, CallLog{"arrow:down0"});
    Step(1);
    EXPECT_EQ(log_.back(), "arrow:repeat0");
    MoveMouse(100, 100);
    // These updates come at 535 and 569, each more than 33 ms after the last counted repeat (501,
    // then 535). Both are counted and restart the interval, but the pointer is away, so the window
    // is not called.
    Step(34);
    Step(34);
    EXPECT_EQ(log_.size(), 2u) << "nothing while the pointer is elsewhere";
    // The timer ran on meanwhile: the next repeat is 33 ms after the last
    // one it counted while the pointer was elsewhere.
    MoveMouse(5, 5);
    // The clock is at 570, one millisecond after the repeat counted at 569, so coming back over
    // the window does not fire at once. The Step(33) after it reaches 603, past 569 + 33 = 602,
    // and the repeat is delivered.
    Step(1);
    EXPECT_EQ(log_.size(), 2u);
    Step(33);
    EXPECT_EQ(log_.size(), 3u);
    EXPECT_EQ(log_.back(), "arrow:repeat0");
    // The due flag can still be read after the update that delivered the repeat.
    EXPECT_TRUE(arrow->IsMouseRepeatDue());
}

// The press comes about 200 ms before the 32-bit tick wraps, so the due time 500 ms later is a
// small number while the tick is still huge. A plain "tick greater than due" would fire at the
// first Step(100). The repeat must come as it does elsewhere: not at 500 ms, but at 501.
TEST_F(ScreenInputTest, RepeatsSurviveTheWrapOfTheMillisecondTick)
{
    clock_.AdvanceMilliseconds(0xFFFFFFFFull - 200);
    CScreenWindow& screen = MakeScreen();
    RecordingWindow* arrow = Add(screen, "arrow", 0, 0, 20, 20);
    arrow->takesPress = true;
    arrow->repeatOnPress = true;
    Press(0, 5, 5);
    Step(0); // due 500 ms later, past the wrap
    Step(100);
    Step(400);
    EXPECT_EQ(log_.size(), 1u);
    Step(1);
    EXPECT_EQ(log_.back(), "arrow:repeat0");
}

// The window goes 5 ms after the press, before its first repeat at 10 ms. The repeat record must
// go with it, since a later update would otherwise call a deleted window.
TEST_F(ScreenInputTest, AWindowDestroyedWhileItsButtonRepeatsIsNeverCalledAgain)
{
    CScreenWindow& screen = MakeScreen();
    RecordingWindow* arrow = Add(screen, "arrow", 0, 0, 20, 20);
    arrow->takesPress = true;
    arrow->repeatOnPress = true;
    arrow->repeatDelay = 10;
    arrow->repeatRate = 10;
    Press(0, 5, 5);
    Step(0);
    // CloseLater only marks the window here; the next update deletes it.
    arrow->CloseLater();
    Step(5);
    EXPECT_EQ(log_.back(), "arrow:deleted");
    // A new window in the same place, under a button that is still held, must not inherit the
    // repeat. The two steps of 50 ms are far longer than the delay and rate of 10.
    RecordingWindow* other = Add(screen, "other", 0, 0, 20, 20);
    other->takesPress = true;
    Step(50);
    Step(50);
    EXPECT_EQ(log_, (CallLog{"arrow:down0", "arrow:deleted"}));
    // The window that had the press is gone, so this release has no receiver. The update has to
    // get through it without one.
    Release(0);
    Step();
}

// The window is deleted inside its own repeat call, so the update must not touch it once that call
// returns. The second Step(501) would repeat again if anything of the timer were left.
TEST_F(ScreenInputTest, AWindowMayDeleteItselfFromItsRepeat)
{
    CScreenWindow& screen = MakeScreen();
    RecordingWindow* arrow = Add(screen, "arrow", 0, 0, 20, 20);
    arrow->takesPress = true;
    arrow->repeatOnPress = true;
    arrow->deleteOnRepeat = true;
    Press(0, 5, 5);
    Step(0);
    Step(501);
    Step(501);
    EXPECT_EQ(log_, (CallLog{"arrow:down0", "arrow:repeat0", "arrow:deleted"}));
    EXPECT_FALSE(screen.HasChildren());
}

// With Alt held, a letter is first looked up among the hot keys. 'x' belongs to no window and goes
// on to the field as key 120, its character code. 'o' matches the letter marked by & in
// "&Options", whatever its case, and brings that window to the front.
TEST_F(ScreenInputTest, AltLettersGoToHotKeysAndOtherwiseArriveAsKeys)
{
    CScreenWindow& screen = MakeScreen();
    RecordingWindow* field = Add(screen, "field", 0, 0, 50, 20);
    field->takesKeys = true;
    RecordingWindow* options = Add(screen, "&Options", 0, 30, 50, 20);
    options->SetTabStop(true);
    KeyboardState& keys = GetKeyboardState();
    keys.OnKeyDown(KeyCode::LeftAlt);
    keys.DeliverTypedKey('x');
    keys.DeliverTypedKey('o');
    Step();
    EXPECT_EQ(log_, (CallLog{"field:key120", "&Options:hotkey"}));
    EXPECT_EQ(screen.GetFirstChild(), options);

    log_.clear();
    SoundRecorder sounds;
    // A disabled window still keeps its letter: the key gives the error sound and is not passed on
    // to the field, which would have logged it.
    options->SetEnabled(false);
    keys.DeliverTypedKey('o');
    Step();
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(sounds.sounds, std::vector<std::string>{"Player Error.wav"});
    // Alt is let go again so that it does not stay held in the keyboard state.
    keys.OnKeyUp(KeyCode::LeftAlt);
}

// The same key means different things by modifier: 16 pastes with Shift, copies with 29 and does
// nothing alone, while 17 cuts with Shift and deletes alone. The last three keys give their
// command with no modifier held.
TEST_F(ScreenInputTest, EditingKeysMapToTheCommands)
{
    CScreenWindow& screen = MakeScreen();
    RecordingWindow* edit = Add(screen, "edit", 0, 0, 50, 20);
    edit->takesEdits = true;
    KeyboardState& keys = GetKeyboardState();
    // A modifier of 0 means that none is held, and a null command that the window must log
    // nothing.
    struct Case
    {
        int modifier;
        int key;
        const char* command;
    };
    const Case cases[] = {
        {KeyCode::LeftShift, 16, "edit:paste1"},
        {29, 16, "edit:copy1"},
        {0, 16, nullptr},
        {KeyCode::RightShift, 17, "edit:cut1"},
        {0, 17, "edit:delete1"},
        {0, 22, "edit:paste1"},
        {0, 4, "edit:copy1"},
        {0, 24, "edit:cut1"},
    };
    for (const Case& c : cases)
    {
        log_.clear();
        if (c.modifier)
            keys.OnKeyDown(c.modifier);
        keys.DeliverTypedKey(c.key);
        Step();
        if (c.modifier)
            keys.OnKeyUp(c.modifier);
        // Keys left over from one case would change what the next one maps to.
        keys.ClearAll(true);
        EXPECT_EQ(log_, c.command ? CallLog{c.command} : CallLog{}) << c.key << " with " << c.modifier;
    }
}

// The pointer at (150, 120) is outside the 40 x 40 list, so no child is under it and the wheel
// falls back to the active one.
TEST_F(ScreenInputTest, TheWheelOverAnEmptyAreaReachesTheFocusedChild)
{
    CScreenWindow& screen = MakeScreen();
    RecordingWindow* list = Add(screen, "list", 0, 0, 40, 40);
    list->takesWheel = true;
    // The list became active just by being added; the test depends on that and stops here if it is
    // not so.
    ASSERT_TRUE(list->IsActiveFlag());
    MoveMouse(150, 120);
    GetMouseState().AddWheel(-2.0f);
    Step();
    EXPECT_EQ(log_, CallLog{"list:wheel-2"});
}

// With the editor closed, Tab leaves the first child in front and the focus mark off. Once it is
// open, the same key brings the next tab stop to the front, makes it active and turns the focus
// mark on.
TEST_F(ScreenInputTest, TabMovesTheFocusOnlyWhileTheLevelEditorIsOpen)
{
    CScreenWindow& screen = MakeScreen();
    RecordingWindow* a = Add(screen, "a", 0, 0, 40, 20);
    RecordingWindow* b = Add(screen, "b", 0, 30, 40, 20);
    a->SetTabStop(true);
    b->SetTabStop(true);
    GetKeyboardState().DeliverTypedKey(9);
    Step();
    EXPECT_EQ(screen.GetFirstChild(), a);
    EXPECT_FALSE(JWindow_GetToolkit().focusVisible);

    LevelEditor_SetOpen(true);
    GetKeyboardState().DeliverTypedKey(9);
    Step();
    EXPECT_EQ(screen.GetFirstChild(), b);
    EXPECT_TRUE(b->IsActiveFlag());
    EXPECT_TRUE(JWindow_GetToolkit().focusVisible);
}

// A pending CloseLater waits as well, because the deletion is part of the update. The first update
// after EnableInput still updates the window and then deletes it.
TEST_F(ScreenInputTest, WhileInputIsDisabledTheTreeIsNotUpdated)
{
    CScreenWindow& screen = MakeScreen();
    RecordingWindow* dialog = Add(screen, "dialog", 0, 0, 40, 20);
    dialog->logsUpdates = true;
    screen.DisableInput();
    dialog->CloseLater();
    Step();
    Step();
    EXPECT_TRUE(log_.empty());
    screen.EnableInput();
    Step();
    EXPECT_EQ(log_, (CallLog{"dialog:update", "dialog:deleted"}));
}

// Entry 0 of the toolkit's table is the fallback for an index without a cursor of its own. The
// field hands back a cursor that is in no table entry, and the mouse takes it as it is.
TEST_F(ScreenInputTest, TheCursorAWindowGivesBackBecomesTheMouseImage)
{
    CSequence arrow, text;
    JWindow_GetToolkit().cursors[0] = &arrow;
    EXPECT_EQ(CJWindow::GetWindowCursor(15), &arrow) << "an empty entry gives the default";
    EXPECT_EQ(CJWindow::GetWindowCursor(99), &arrow);
    CScreenWindow& screen = MakeScreen();
    RecordingWindow* field = Add(screen, "field", 10, 10, 50, 20);
    field->cursor = &text;
    MoveMouse(20, 20);
    Step();
    EXPECT_EQ(GetMouseState().GetCursorImage(), &text);
    MoveMouse(150, 120);
    Step();
    EXPECT_EQ(GetMouseState().GetCursorImage(), &text) << "the screen itself gives none back";
}

// ---- the tooltip box ----

class TooltipTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        MakeScreen();
        owner_ = Add(*screen_, "owner", 0, 0, 10, 10);
    }
    const FrameRect& Show(const char* text, int32_t x, int32_t y)
    {
        screen_->ShowTooltipText(false, owner_, DString(text), x, y);
        return screen_->GetTooltipBox();
    }
    RecordingWindow* owner_ = nullptr;
};

// The box keeps its size and is pushed inwards. "abc" at 190 would end at 220; its right edge
// stops at 197, so it starts at 197 - 30 = 167. On the left it stops at 2, and at the bottom at
// 147, which puts the top at 147 - 12 = 135.
TEST_F(TooltipTest, TheBoxStaysInsideTheScreen)
{
    // "abc" is 30 wide in the test font; a line is 10 high plus the gap of 2.
    EXPECT_EQ(Corners(Show("abc", 190, 20)), std::make_tuple(167, 20, 197, 32));
    EXPECT_EQ(Corners(Show("abcd", -20, 20)), std::make_tuple(2, 20, 42, 32));
    EXPECT_EQ(Corners(Show("ab", 50, 149)), std::make_tuple(50, 135, 70, 147));
}

// Four fifths of 200 is 160. A word is 40 wide and a space 5, so three words take 130 and a fourth
// would make 175: the line breaks after the third. The box is 130 wide from x = 2 and two lines of
// 12 high.
TEST_F(TooltipTest, AWideTextIsWrappedToFourFifthsOfTheScreen)
{
    Show("aaaa aaaa aaaa aaaa aaaa", 0, 0); // 220 pixels on one line, the screen 200
    EXPECT_EQ(std::string(screen_->GetWrappedTooltipText().CStr()), "aaaa aaaa aaaa\naaaa aaaa");
    EXPECT_EQ(Corners(screen_->GetTooltipBox()), std::make_tuple(2, 0, 132, 24));
}

// A position of -1, -1 asks for the pointer's: x = 40 is kept and y becomes 50 + 20 = 70. The
// second call with the same text leaves the box there, although the pointer has moved.
TEST_F(TooltipTest, TheSameTextAgainDoesNotMoveTheBoxAndWithoutCursorItStandsBelowThePointer)
{
    MoveMouse(40, 50);
    EXPECT_EQ(Corners(Show("ab", -1, -1)), std::make_tuple(40, 70, 60, 82));
    MoveMouse(90, 90);
    EXPECT_EQ(Corners(Show("ab", -1, -1)), std::make_tuple(40, 70, 60, 82));
    screen_->HideTooltip();
    EXPECT_TRUE(screen_->GetTooltipText().IsEmpty());
}

TEST_F(TooltipTest, TheWindowUnderThePointerShowsItsTooltipAndTheScreenHidesIt)
{
    owner_->tooltip = "Hint";
    MoveMouse(5, 5);
    Step();
    EXPECT_STREQ(screen_->GetTooltipText().CStr(), "Hint");
    MoveMouse(100, 100);
    Step();
    EXPECT_TRUE(screen_->GetTooltipText().IsEmpty());
}

TEST_F(TooltipTest, NoBoxIsDrawnOnceTheWindowThatShowedItIsClosedOrHidden)
{
    // A dialog that closes under a key or a game's start moves no pointer:
    // the box must go with its window all the same, before the next draw.
    enum class Gone
    {
        Closed,
        ParentClosed,
        Hidden,
    };
    // The area is as wide as "Hint", 40 pixels, and lies below the parent, which ends at y = 80.
    // Closing or hiding the windows therefore changes none of these pixels, and a difference can
    // come from the tooltip alone.
    const FrameRect box{40, 110, 80, 130};
    auto boxPixels = [&] {
        std::vector<uint32_t> pixels;
        for (int32_t y = box.top; y < box.bottom; ++y)
            for (int32_t x = box.left; x < box.right; ++x)
                pixels.push_back(frame_.GetPixel(x, y));
        return pixels;
    };
    for (Gone how : {Gone::Closed, Gone::ParentClosed, Gone::Hidden})
    {
        SCOPED_TRACE(int(how));
        RecordingWindow* parent = Add(*screen_, "parent", 20, 20, 100, 60);
        RecordingWindow* owner = Add(*parent, "owner", 0, 0, 20, 10);
        // Closing may delete the parent, so a handle is kept in place of the bare pointer and
        // asked again at the end.
        const WindowHandle parentHandle(parent);
        frame_.Fill(CColor(0, 0, 0, 255));
        screen_->Draw(nullptr);
        // The same area without a box, taken afresh in each round as the picture to come back to.
        const std::vector<uint32_t> clear = boxPixels();
        screen_->ShowTooltipText(false, owner, DString("Hint"), box.left, box.top);
        screen_->Draw(nullptr);
        ASSERT_NE(boxPixels(), clear) << "the box shows while its window stands";

        switch (how)
        {
        case Gone::Closed: owner->Close(); break;
        case Gone::ParentClosed: parent->Close(); break;
        case Gone::Hidden: owner->SetVisible(false, false); break;
        }
        // The frame is wiped first, or the pixels of the earlier box would still be there. No
        // update runs before this draw, so the draw itself has to notice that the window is gone.
        frame_.Fill(CColor(0, 0, 0, 255));
        screen_->Draw(nullptr);
        EXPECT_EQ(boxPixels(), clear) << "no box drawn after its window went";
        EXPECT_TRUE(screen_->GetTooltipText().IsEmpty());
        Step();
        EXPECT_TRUE(screen_->GetTooltipText().IsEmpty()) << "nor shown again by the update";
        // Where the parent is still there it is closed too, so the next round starts without
        // windows of this one.
        if (CJWindow* left = parentHandle.Get())
            left->Close();
        DeleteClosed();
    }
}

} // namespace
