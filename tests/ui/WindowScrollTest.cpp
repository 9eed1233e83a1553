// Scrolling of the window base and its docked scroll bars, the scroll bar on
// its own, and the placement windows save and restore.
#include "tests/ui/NotifyCounter.h"
#include "tests/ui/UiTestFixture.h"

#include "foundation/Ini.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWindow.h"
#include "ui/CJScrollBar.h"
#include "ui/TestSeams.h"

namespace
{

// A window with a title strip and a side handle.
class DecoratedWindow : public CJWindow
{
public:
    explicit DecoratedWindow(CJWindow* parent) : CJWindow(parent) {}
    // Taken off the client height and placed above it: a window 80 high keeps 60 for its client
    // area, which starts 20 down.
    int32_t GetNonClientHeight() override { return 20; }
    // Taken off the client width on the left, so a width of 100 leaves 94, starting at 6.
    int32_t GetNonClientWidth() override { return 6; }
};

FrameRect Rect(int32_t l, int32_t t, int32_t r, int32_t b)
{
    return FrameRect{l, t, r, b};
}

// Compares edge by edge, so a failure names the edge that differs.
void ExpectRect(const FrameRect& actual, const FrameRect& expected)
{
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right, expected.right);
    EXPECT_EQ(actual.bottom, expected.bottom);
}

class WindowScrollTest : public UiTest
{
protected:
    // A plain window of the size at (x, y) on the screen.
    CJWindow* AddPlain(int32_t x, int32_t y, int32_t width, int32_t height)
    {
        // The screen is the parent, so MakeScreen has to come before this and before AddBar.
        auto* window = new CJWindow(screen_);
        window->SetRectXYWH(x, y, width, height);
        screen_->AddChild(window, WindowPlacement::kNone, nullptr, 0, 0, CJWindow::kNoGrow);
        return window;
    }
    // A standalone bar of the orientation under a counting parent.
    CJScrollBar* AddBar(int32_t orientation, int32_t x, int32_t y, int32_t width, int32_t height)
    {
        // The bar reports its changes to its parent, and this one counts them. It sits at the
        // screen's origin, so the bar's position is also its place on the screen for mouse
        // presses.
        counter_ = new NotifyCounter(screen_);
        counter_->SetRectXYWH(0, 0, 200, 150);
        screen_->AddChild(counter_, WindowPlacement::kNone, nullptr, 0, 0, CJWindow::kNoGrow);
        auto* bar = new CJScrollBar(counter_, orientation);
        bar->SetRectXYWH(x, y, width, height);
        counter_->AddChild(bar, WindowPlacement::kNone, nullptr, 0, 0, CJWindow::kNoGrow);
        return bar;
    }

    // The parent made by the latest AddBar. The window tree owns it, so read its count before
    // deleting it.
    NotifyCounter* counter_ = nullptr;
};

// ---- the scroll state -----------------------------------------------------------------------

TEST_F(WindowScrollTest, TheScrollStateLivesOnlyWhileAFieldIsSet)
{
    MakeScreen();
    CJWindow* window = AddPlain(0, 0, 100, 80);
    // A range of zero on a window without a state must not create one.
    window->SetScrollRange(0, 0);
    EXPECT_FALSE(window->HasScrollState());
    window->SetScrollRange(300, 200);
    EXPECT_EQ(window->GetContentWidth(), 300);
    EXPECT_EQ(window->GetContentHeight(), 200);

    // Beyond the end the view stops at the last client width of content.
    window->SetScrollPosition(1000, 1000);
    // 300 of content less 100 of window leaves 200 to scroll, and 200 less 80 leaves 120
    // vertically.
    EXPECT_EQ(window->GetScrollX(), 200);
    EXPECT_EQ(window->GetScrollY(), 120);
    // A content smaller than the client area scrolls to 0.
    window->SetScrollRange(50, 40);
    window->SetScrollPosition(30, 30);
    EXPECT_EQ(window->GetScrollX(), 0);
    EXPECT_EQ(window->GetScrollY(), 0);
    // The scroll position is already 0, so clearing the content size leaves no field set and the
    // state goes.
    window->SetScrollRange(0, 0);
    EXPECT_FALSE(window->HasScrollState());
}

TEST_F(WindowScrollTest, BarsAppearOnlyWhereTheyFitAndGoWithTheirOffset)
{
    MakeScreen();
    CJWindow* low = AddPlain(0, 0, 150, 40);
    low->SetScrollBarsEnabled(true);
    low->SetScrollRange(0, 1000);
    EXPECT_EQ(low->GetVerticalScrollBar(), nullptr) << "40 pixels never hold a vertical bar";
    // A change of height decides anew whether a bar fits; the range is not set again here.
    low->SetHeight(46);
    ASSERT_NE(low->GetVerticalScrollBar(), nullptr);

    CJWindow* window = AddPlain(0, 0, 100, 100);
    window->SetScrollBarsEnabled(true);
    window->SetScrollRange(0, 300);
    ASSERT_NE(window->GetVerticalScrollBar(), nullptr);
    EXPECT_EQ(window->GetHorizontalScrollBar(), nullptr);
    // The bar is 15 wide and takes that from the client area, 100 - 15.
    EXPECT_EQ(window->GetClientWidth(), 85);
    window->SetScrollY(50);
    EXPECT_EQ(window->GetScrollY(), 50);
    EXPECT_EQ(window->GetVerticalScrollBar()->GetPosition(), 50.0f);
    // The bar is a child of the window it scrolls, and children shift with the content. Its
    // rectangle therefore moves down by the scroll offset of 50, which keeps it in place on the
    // screen.
    ExpectRect(window->GetVerticalScrollBar()->GetRect(), Rect(85, 50, 100, 150));
    // The content shrank: the bar goes and the view is back at the top.
    window->SetScrollRange(0, 50);
    EXPECT_EQ(window->GetVerticalScrollBar(), nullptr);
    EXPECT_EQ(window->GetScrollY(), 0);
    // The bar was the window's one child, so an empty child list shows that it was removed and not
    // just hidden.
    EXPECT_EQ(window->GetFirstChild(), nullptr);
}

TEST_F(WindowScrollTest, EnablingBarsOnAStateOnlySetsTheFlagUntilTheNextUpdate)
{
    MakeScreen();
    CJWindow* window = AddPlain(0, 0, 100, 100);
    // The range comes first here, so a scroll state exists when the bars are enabled. In the
    // opposite order, as in the test above, setting the range creates the bar at once.
    window->SetScrollRange(0, 300);
    window->SetScrollBarsEnabled(true);
    EXPECT_EQ(window->GetVerticalScrollBar(), nullptr);
    Step();
    ASSERT_NE(window->GetVerticalScrollBar(), nullptr);
    // Disabling deletes the bars; the content size keeps the state.
    window->SetScrollBarsEnabled(false);
    EXPECT_EQ(window->GetVerticalScrollBar(), nullptr);
    EXPECT_EQ(window->GetFirstChild(), nullptr);
    EXPECT_TRUE(window->HasScrollState());
}

TEST_F(WindowScrollTest, TheWheelOverAScrolledWindowScrollsItThroughItsBar)
{
    MakeScreen();
    CJWindow* window = AddPlain(0, 0, 100, 100);
    window->SetScrollBarsEnabled(true);
    window->SetScrollRange(0, 1000);
    // The wheel goes to the window under the pointer, so the pointer has to be over it before the
    // step.
    MoveMouse(20, 20);
    GetMouseState().AddWheel(-1.0f);
    Step();
    // The step is 10 because a docked bar takes it from attaching; a bar on its own starts with 1.
    // The result is well under the limit of 900.
    EXPECT_EQ(window->GetScrollY(), 120) << "12 steps of 10";
}

TEST_F(WindowScrollTest, TheVisibleClientRectIsInTheContentsMeasure)
{
    MakeScreen();
    DecoratedWindow* window = new DecoratedWindow(screen_);
    window->SetRectXYWH(10, 10, 100, 80);
    screen_->AddChild(window, WindowPlacement::kNone, nullptr, 0, 0, CJWindow::kNoGrow);
    FrameRect out{-1, -1, -1, -1};
    ASSERT_TRUE(window->GetVisibleClientRect(2, 3, &out));
    // The client area is 94 by 60. The margins 2 and 3 come off on both sides: 94 - 2 = 92 and 60
    // - 3 = 57.
    ExpectRect(out, Rect(2, 3, 92, 57));
    window->SetScrollRange(400, 400);
    window->SetScrollPosition(30, 40);
    ASSERT_TRUE(window->GetVisibleClientRect(2, 3, &out));
    // The same rectangle moved by the scroll position (30, 40), since content coordinates start at
    // the top of the content and not of the view.
    ExpectRect(out, Rect(32, 43, 122, 97));
    // Partly off the screen's right edge: the part that shows.
    window->SetScrollPosition(0, 0);
    window->SetPosition(150, 10);
    ASSERT_TRUE(window->GetVisibleClientRect(2, 3, &out));
    // The client area starts at 150 + 6 = 156 and the screen ends at 200, so 44 columns show. That
    // cut comes before the margin at 92, and no margin is taken from it.
    ExpectRect(out, Rect(2, 3, 44, 57));
    // Nothing shows: false, and the rectangle is left alone.
    window->SetPosition(300, 10);
    // Values that no visible part would give, so that any write to the rectangle shows.
    out = Rect(-1, -1, -1, -1);
    EXPECT_FALSE(window->GetVisibleClientRect(2, 3, &out));
    ExpectRect(out, Rect(-1, -1, -1, -1));
}

TEST_F(WindowScrollTest, BarsOfADecoratedOwnerStayPutThroughSetRectUpdateAndScrolling)
{
    MakeScreen();
    DecoratedWindow* window = new DecoratedWindow(screen_);
    window->SetRectXYWH(0, 0, 120, 110);
    screen_->AddChild(window, WindowPlacement::kNone, nullptr, 0, 0, CJWindow::kNoGrow);
    window->SetScrollBarsEnabled(true);
    window->SetScrollRange(400, 400);
    CJScrollBar* vertical = window->GetVerticalScrollBar();
    CJScrollBar* horizontal = window->GetHorizontalScrollBar();
    ASSERT_NE(vertical, nullptr);
    ASSERT_NE(horizontal, nullptr);
    auto check = [&](int32_t sx, int32_t sy) {
        // The strip and handle leave 114 by 90, and two bars of 15 leave 99 by 75. The vertical
        // bar thus spans 20 to 95 and the horizontal one 6 to 105, with the corner free. Both
        // offsets are added because the bars are children of the scrolled window.
        ExpectRect(vertical->GetRect(), Rect(105 + sx, 20 + sy, 120 + sx, 95 + sy));
        ExpectRect(horizontal->GetRect(), Rect(6 + sx, 95 + sy, 105 + sx, 110 + sy));
    };
    check(0, 0);
    // Setting the same rectangle lays the bars out again; an offset applied twice would show as a
    // shift.
    window->SetRect(window->GetRect());
    check(0, 0);
    Step();
    check(0, 0);
    window->SetScrollPosition(30, 40);
    check(30, 40);
    Step();
    check(30, 40);
    EXPECT_EQ(vertical->GetPosition(), 40.0f);
    EXPECT_EQ(horizontal->GetPosition(), 30.0f);
    // The maximum is the last scroll position, the content less the 75 that stay visible, not the
    // content size.
    EXPECT_EQ(vertical->GetMaximum(), 400.0f - 75.0f);
}

// ---- the scroll bar ----------------------------------------------------------------------------

TEST_F(WindowScrollTest, ANewBarAndItsThumbAfterAttaching)
{
    MakeScreen();
    // Has no parent, so no window tree deletes it and it can live on the stack.
    CJScrollBar bar(nullptr, 1);
    EXPECT_EQ(bar.Width(), 15);
    EXPECT_EQ(bar.Height(), 415);
    EXPECT_EQ(bar.GetMinimum(), 0.0f);
    EXPECT_EQ(bar.GetMaximum(), 1000.0f);
    EXPECT_EQ(bar.GetStep(), 1.0f);
    EXPECT_EQ(bar.GetPage(), 10.0f);

    TestWindow owner(nullptr);
    owner.SetRectXYWH(0, 0, 100, 250);
    owner.SetScrollRange(0, 1000);
    bar.SetOwner(&owner);
    bar.AttachTo(&owner);
    EXPECT_EQ(bar.GetStep(), 10.0f);
    // One page is the owner's visible height of 250.
    EXPECT_EQ(bar.GetPage(), 250.0f);
    EXPECT_EQ(bar.GetThumbRect().bottom - bar.GetThumbRect().top, 130);

    // In proportion to such a range the thumb would shrink to less than a pixel.
    bar.SetRange(0.0f, 1.0e6f);
    EXPECT_EQ(bar.GetThumbRect().bottom - bar.GetThumbRect().top, 4) << "never below 4 pixels";
}

TEST_F(WindowScrollTest, HoldingTheFirstArrowAtTheStartChangesNothingButKeepsRepeating)
{
    MakeScreen();
    CJScrollBar* bar = AddBar(1, 0, 0, 15, 140);
    Press(0, 5, 5);
    Step(0);
    Step(501);
    Step(40);
    // The position is already at the minimum, so neither the press nor its repeats count as a
    // change, though the repeat timer keeps running.
    EXPECT_EQ(bar->GetPosition(), 0.0f);
    EXPECT_EQ(counter_->changes, 0);
    EXPECT_TRUE(bar->IsMouseRepeatDue());
    Release(0);
    Step();
    EXPECT_EQ(bar->GetPressedPart(), CJScrollBar::kNone);

    // The second arrow steps, once per press and repeat.
    Press(0, 5, 130);
    Step(0);
    EXPECT_EQ(bar->GetPosition(), 1.0f);
    EXPECT_EQ(counter_->changes, 1);
}

TEST_F(WindowScrollTest, PagingStopsWhenTheThumbArrivesUnderThePointer)
{
    MakeScreen();
    CJScrollBar* bar = AddBar(1, 0, 0, 15, 140);
    bar->SetPage(100.0f); // 10 pixels of travel per page
    Press(0, 5, 60);
    Step(0);
    for (int i = 0; i < 60; ++i)
        Step(40);
    // The track starts at 15 and the thumb is 10 long. At 300 it covers 45 to 55, short of the
    // pointer at 60, so it pages once more; at 400 it covers 55 to 65 and paging stops, however
    // many repeats follow.
    EXPECT_EQ(bar->GetPosition(), 400.0f);
    EXPECT_LE(bar->GetThumbRect().top, 60);
    EXPECT_GT(bar->GetThumbRect().bottom, 60);
    EXPECT_EQ(counter_->changes, 4);
}

TEST_F(WindowScrollTest, WheelSilentPositionAndPressesBehindTheBar)
{
    MakeScreen();
    RecordingWindow* back = Add(*screen_, "back", 0, 0, 200, 150);
    back->takesPress = true;
    CJScrollBar* bar = AddBar(0, 10, 10, 150, 15);
    // The counting parent must lie in front of the window at the back, or the presses below would
    // not reach the bar first.
    screen_->BringChildToFront(counter_);
    TestWindow owner(nullptr);
    owner.SetRectXYWH(0, 0, 100, 100);
    owner.SetScrollRange(1000, 0);
    bar->SetOwner(&owner);

    EXPECT_TRUE(bar->OnMouseWheel(-1, MousePoint{0, 0}));
    // 12 steps of 1: the bar has an owner but was never attached, so it keeps its initial step.
    EXPECT_EQ(bar->GetPosition(), 12.0f);
    EXPECT_EQ(owner.GetScrollX(), 12);
    EXPECT_EQ(counter_->changes, 1);

    const int32_t thumbBefore = bar->GetThumbRect().left;
    // With true the thumb moves, but neither the owner nor the parent hears of it.
    bar->SetPosition(500.0f, true);
    EXPECT_GT(bar->GetThumbRect().left, thumbBefore);
    EXPECT_EQ(owner.GetScrollX(), 12);
    EXPECT_EQ(counter_->changes, 1);

    // Every button on every part is the bar's.
    for (int button : {0, 1, 2})
    {
        Press(button, 100, 15);
        Step();
        Release(button);
        Step();
    }
    // The window at the back takes presses and logs them, so an empty log means that the bar let
    // none through.
    EXPECT_TRUE(log_.empty());
}

TEST_F(WindowScrollTest, AContentThatFitsResetsTheBarAndTheOwnerOnce)
{
    MakeScreen();
    CJScrollBar* bar = AddBar(1, 0, 0, 15, 140);
    TestWindow owner(nullptr);
    owner.SetRectXYWH(0, 0, 100, 250);
    owner.SetScrollRange(0, 1000);
    owner.SetScrollY(100);
    bar->SetOwner(&owner);
    bar->AttachTo(&owner);
    EXPECT_EQ(bar->GetPosition(), 100.0f);
    // Attaching takes over the owner's position of 100, which is no change to report.
    EXPECT_EQ(counter_->changes, 0);

    // 200 of content fits into a height of 250, so nothing is left to scroll.
    owner.SetScrollRange(0, 200);
    bar->AttachTo(&owner);
    EXPECT_EQ(bar->GetPosition(), 0.0f);
    EXPECT_EQ(owner.GetScrollY(), 0);
    EXPECT_EQ(counter_->changes, 1);
}

TEST_F(WindowScrollTest, ThumbsWithoutTravelDragNowhere)
{
    MakeScreen();
    // Tracks of 4 and 2 pixels: no room beside a 4-pixel thumb.
    for (int32_t height : {34, 32})
    {
        CJScrollBar* bar = AddBar(1, 0, 0, 15, height);
        bar->SetPosition(300.0f, true);
        const MousePoint thumb{5, bar->GetThumbRect().top + 1};
        ASSERT_TRUE(bar->OnMouseDown(0, thumb));
        ASSERT_EQ(bar->GetPressedPart(), CJScrollBar::kThumb);
        // The handlers are called directly, and true means that the bar keeps the drag even though
        // nothing can move.
        EXPECT_TRUE(bar->OnMouseMove(thumb, MousePoint{0, 10}, nullptr));
        EXPECT_TRUE(bar->OnMouseMove(thumb, MousePoint{0, 0}, nullptr));
        EXPECT_EQ(bar->GetPosition(), 300.0f) << height;
        EXPECT_EQ(counter_->changes, 0);
        // Deletes the bar along with its parent, so the next round starts with a fresh count.
        UiTestSeams::DeleteWindow(counter_);
    }

    // Content narrower than the owner: the range is negative.
    CJScrollBar* bar = AddBar(0, 0, 0, 150, 15);
    TestWindow owner(nullptr);
    owner.SetRectXYWH(0, 0, 200, 100);
    // 120 of content in a width of 200 gives a range of 120 - 200 = -80.
    owner.SetScrollRange(120, 0);
    bar->SetOwner(&owner);
    bar->AttachTo(&owner);
    // With nothing to scroll the thumb fills the track and a pixel is worth no units, so dragging
    // leaves both bar and owner at 0.
    ExpectRect(bar->GetThumbRect(), bar->GetTrackRect());
    EXPECT_EQ(bar->GetPixelsPerUnit(), 0.0f);
    ASSERT_TRUE(bar->OnMouseDown(0, MousePoint{40, 5}));
    EXPECT_TRUE(bar->OnMouseMove(MousePoint{40, 5}, MousePoint{30, 0}, nullptr));
    EXPECT_EQ(bar->GetPosition(), 0.0f);
    EXPECT_EQ(owner.GetScrollX(), 0);
}

// ---- saved placement ------------------------------------------------------------------------------

class WindowPlacementTest : public WindowScrollTest
{
protected:
    void SetUp() override
    {
        WindowScrollTest::SetUp();
        file_ = dir_.File("Editor.ini");
        SetWindowSettingsFile(file_.c_str());
    }
    void TearDown() override
    {
        // The base teardown goes first, so a window deleted during it still finds this test's file
        // set.
        WindowScrollTest::TearDown();
        SetWindowSettingsFile("");
    }
    int Read(const char* section, const char* key) { return Ini_ReadInt(file_.c_str(), section, key, -99); }

    TempFolder dir_;
    std::string file_;
};

TEST_F(WindowPlacementTest, ADestroyedWindowWritesItsPlacementInOrder)
{
    MakeScreen();
    CJWindow* window = AddPlain(12, 34, 56, 78);
    window->SetTextCStr("Tools");
    // Without a section name the window's text serves as one, so the text has to be set before.
    // The file has no such section yet, and the rectangle stays as it was.
    window->LoadPlacement(nullptr, true);
    window->SetTransparent(true);
    UiTestSeams::DeleteWindow(window);
    // The whole text is compared, which pins the order of the keys as well as their values.
    EXPECT_EQ(dir_.ReadText("Editor.ini"), "[Tools]\nWidth=56\nHeight=78\nPosition X=12\nPosition Y=34\n"
                                           "Show Window=1\nTransparent Window=1\n");
}

TEST_F(WindowPlacementTest, LoadingKeepsTheSizeWhenAskedAndTheWindowOnTheScreen)
{
    MakeScreen();
    Ini_WriteInt(file_.c_str(), "Panel", "Width", 90);
    Ini_WriteInt(file_.c_str(), "Panel", "Height", 70);
    Ini_WriteInt(file_.c_str(), "Panel", "Position X", 5000);
    Ini_WriteInt(file_.c_str(), "Panel", "Position Y", 20);
    Ini_WriteInt(file_.c_str(), "Panel", "Show Window", 0);
    TestWindow window(nullptr);
    window.SetRectXYWH(0, 0, 40, 30);
    window.LoadPlacement("Panel", false);
    // False keeps the size of 40 by 30 despite the stored 90 by 70. The stored 5000 is brought
    // back to 200 - 40 = 160.
    ExpectRect(window.GetRect(), Rect(160, 20, 200, 50));
    EXPECT_FALSE(window.IsVisible());
    window.LoadPlacement("Panel", true);
    EXPECT_EQ(window.Width(), 90);
    // The stored size is applied before the window is fitted to the screen: 200 - 90 = 110, where
    // the old width would give 160.
    EXPECT_EQ(window.GetRect().left, 110);
}

TEST_F(WindowPlacementTest, APlacePartlyOffTheScreenComesBackWhollyInside)
{
    MakeScreen();
    const struct
    {
        int x, y;
        FrameRect expected;
    } cases[] = {{180, 5, Rect(160, 5, 200, 35)},   // past the right edge
                 {10, 190, Rect(10, 120, 50, 150)}, // past the bottom
                 {-25, -10, Rect(0, 0, 40, 30)},    // past the top left
                 {30, 40, Rect(30, 40, 70, 70)}};   // inside: kept
    for (const auto& c : cases)
    {
        // Written anew for each case, because deleting the previous window saved its corrected
        // place to the same section.
        Ini_WriteInt(file_.c_str(), "Part", "Position X", c.x);
        Ini_WriteInt(file_.c_str(), "Part", "Position Y", c.y);
        CJWindow* window = AddPlain(0, 0, 40, 30);
        window->LoadPlacement("Part", false);
        ExpectRect(window->GetRect(), c.expected);
        // A window left standing could make a later one cascade away from the place expected for
        // it.
        UiTestSeams::DeleteWindow(window);
    }
}

TEST_F(WindowPlacementTest, WindowsRestoredToOnePlaceCascade)
{
    MakeScreen();
    Ini_WriteInt(file_.c_str(), "Same", "Position X", 10);
    Ini_WriteInt(file_.c_str(), "Same", "Position Y", 10);
    CJWindow* first = AddPlain(0, 0, 30, 30);
    first->LoadPlacement("Same", false);
    CJWindow* second = AddPlain(0, 0, 30, 30);
    second->LoadPlacement("Same", false);
    CJWindow* third = AddPlain(0, 0, 30, 30);
    third->LoadPlacement("Same", false);
    ExpectRect(first->GetRect(), Rect(10, 10, 40, 40));
    // Each window moves on by 10 in both directions while another has its exact place: the second
    // steps past the first, the third past both.
    ExpectRect(second->GetRect(), Rect(20, 20, 50, 50));
    ExpectRect(third->GetRect(), Rect(30, 30, 60, 60));

    // A child that covers its window exactly moves with it: it never counts.
    CJWindow* covered = AddPlain(0, 0, 30, 30);
    auto* cover = new CJWindow(covered);
    // In the parent's coordinates the child covers the parent exactly, so counting it as a window
    // already there would push the parent on to (110, 70).
    cover->SetRectXYWH(0, 0, 30, 30);
    covered->AddChild(cover, WindowPlacement::kNone, nullptr, 0, 0, CJWindow::kNoGrow);
    Ini_WriteInt(file_.c_str(), "Own", "Position X", 100);
    Ini_WriteInt(file_.c_str(), "Own", "Position Y", 60);
    covered->LoadPlacement("Own", false);
    ExpectRect(covered->GetRect(), Rect(100, 60, 130, 90));
}

TEST_F(WindowPlacementTest, ASectionTheIniRefusesChangesNothing)
{
    MakeScreen();
    // Gives the file some content, so the comparison at the end would notice a lost entry as well
    // as an added one.
    Ini_WriteInt(file_.c_str(), "Other", "Position X", 3);
    const std::string before = dir_.ReadText("Editor.ini");
    CJWindow* window = AddPlain(12, 34, 56, 78);
    // The bracket would end the section header early, so the name is refused. The window keeps its
    // place, and deleting it writes nothing.
    window->LoadPlacement("Bad]Name", true);
    ExpectRect(window->GetRect(), Rect(12, 34, 68, 112));
    UiTestSeams::DeleteWindow(window);
    EXPECT_EQ(dir_.ReadText("Editor.ini"), before);
}

} // namespace
