// The window base: construction, the child list, the derived rectangles,
// the placement codes and the layout helpers.
#include "tests/ui/UiTestFixture.h"

#include <functional>
#include <memory>
#include <optional>
#include <tuple>

#include "tests/support/TestWindow.h"
#include "ui/CSkinTheme.h"
#include "ui/TestSeams.h"

namespace
{

using CJWindowTest = UiTest;

std::tuple<int32_t, int32_t, int32_t, int32_t> RectOf(const FrameRect& r)
{
    return {r.left, r.top, r.right, r.bottom};
}

// A new window of that size added to the parent with the placement.
CJWindow* AddSized(CJWindow& parent, int32_t width, int32_t height, WindowPlacement placement,
                   CJWindow* reference = nullptr, int32_t x = CJWindow::kDefaultOffset,
                   int32_t y = CJWindow::kDefaultOffset, uint32_t flags = CJWindow::kNoGrow)
{
    auto* window = new CJWindow(&parent);
    // The size comes before AddChild because the right, bottom and centred placements are worked
    // out from it.
    window->SetSize(width, height);
    parent.AddChild(window, placement, reference, x, y, flags);
    return window;
}

// Joins the children's texts from the front child to the back one. A window without text leaves no
// trace in the result.
std::string Order(CJWindow& parent)
{
    std::string order;
    for (CJWindow* w = parent.GetFirstChild(); w; w = w->GetNextSibling())
        order += w->GetText().CStr();
    return order;
}

// Children "A" to "D" in that order, "A" in front.
void AddFour(CJWindow& parent, CJWindow* (&windows)[4])
{
    const char* names[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i)
    {
        windows[i] = new CJWindow(&parent, names[i]);
        // Each new child goes behind the ones before it, which makes "A" the front and "D" the
        // back.
        parent.AddChild(windows[i], WindowPlacement::kNone, nullptr, -1000, -1000, CJWindow::kNoGrow);
    }
}

TEST_F(CJWindowTest, ConstructionGivesTheDefaultsOfTheLayoutUnit)
{
    TestWindow window(nullptr, "W&ide");
    EXPECT_EQ(window.GetFont(), &font_);
    EXPECT_EQ(window.GetMargin(), 8);
    EXPECT_EQ(window.GetSpacing(), 8);
    EXPECT_EQ(window.GetBevelWidth(), 4);
    EXPECT_STREQ(window.GetTextCStr(), "Wide");
    EXPECT_EQ(window.GetHotKey(), 'i');
    EXPECT_EQ(window.GetTextColor().blue, 255);
    EXPECT_EQ(window.GetColor4().red, 96);
    EXPECT_TRUE(window.IsVisible());
    EXPECT_TRUE(window.IsEnabled());
    EXPECT_EQ(window.GetOpacity(), 1.0f);
}

TEST_F(CJWindowTest, AWindowWithoutThemeGetsTheClassicOneWhichBecomesTheDefault)
{
    ASSERT_EQ(JWindow_GetToolkit().defaultTheme, nullptr);
    TestWindow parent(nullptr);
    // The parent's theme and the default are both cleared, so the child finds neither to take over
    // and has to fall back to the classic one.
    parent.SetSkinTheme(nullptr);
    JWindow_GetToolkit().defaultTheme = nullptr;
    TestWindow child(&parent);
    EXPECT_EQ(child.GetSkinTheme(), GetDefaultSkinTheme());
    EXPECT_EQ(JWindow_GetToolkit().defaultTheme, GetDefaultSkinTheme());
    EXPECT_NE(dynamic_cast<CJWindowClassicTheme*>(child.GetSkinTheme()), nullptr);
}

TEST_F(CJWindowTest, PlacementOneStandsAtTheMarginAndGrowsTheParentAsTheFlagsSay)
{
    // The child ends at 8 + 30 = 38 and 8 + 20 = 28. Flags 0 add the margin again, giving 46 x 36;
    // kGrowNoMargin stops at 38 x 28; kNoGrow leaves 10 x 10, though the child then sticks out.
    struct Case
    {
        uint32_t flags;
        int32_t parentWidth, parentHeight;
    };
    // Child 30 x 20 at (8, 8): margin 8 around it, none, or no growth.
    for (const Case& c : {Case{0, 46, 36}, Case{CJWindow::kNoGrow, 10, 10}, Case{CJWindow::kGrowNoMargin, 38, 28}})
    {
        TestWindow parent(nullptr);
        parent.SetSize(10, 10);
        CJWindow* child = AddSized(parent, 30, 20, WindowPlacement::kTopLeft, nullptr, CJWindow::kDefaultOffset,
                                   CJWindow::kDefaultOffset, c.flags);
        EXPECT_EQ(RectOf(child->GetRect()), std::make_tuple(8, 8, 38, 28)) << c.flags;
        EXPECT_EQ(parent.Width(), c.parentWidth) << c.flags;
        EXPECT_EQ(parent.Height(), c.parentHeight) << c.flags;
    }
}

TEST_F(CJWindowTest, BringingAChildToTheFrontKeepsTheCycle)
{
    TestWindow parent(nullptr);
    parent.SetActive(true);
    CJWindow* windows[4];
    AddFour(parent, windows);
    EXPECT_EQ(Order(parent), "ABCD");
    EXPECT_TRUE(windows[0]->IsActiveFlag());
    parent.BringChildToFront(windows[2]);
    // The list is turned, not rearranged: A and B go behind D, where pulling out C alone would
    // give "CABD".
    EXPECT_EQ(Order(parent), "CDAB");
    EXPECT_TRUE(windows[2]->IsActiveFlag());
    EXPECT_FALSE(windows[0]->IsActiveFlag());

    // An active child that is not in front stays where it is.
    windows[3]->SetActive(true);
    parent.BringChildToFront(windows[3]);
    EXPECT_EQ(Order(parent), "CDAB");

    TestWindow single(nullptr);
    auto* only = new CJWindow(&single, "O");
    single.AddChild(only, WindowPlacement::kNone, nullptr, -1000, -1000, CJWindow::kNoGrow);
    single.SendChildToBack(only);
    EXPECT_EQ(single.GetFirstChild(), only);
    parent.SendChildToBack(windows[2]);
    EXPECT_EQ(Order(parent), "DABC");
}

// A child moved in the sibling order lands before the one named, or at the
// back for none or the front child; the front child never moves, and the
// active one stays active.
TEST_F(CJWindowTest, MovingAChildBeforeAnotherKeepsTheFrontAndTheFocus)
{
    // Traced from "ABCD": D before B gives ADBC, and B with no target goes to the back, ACDB. A as
    // the target is the front child, so C goes to the back too, ABDC. Moving A itself, or D before
    // D, changes nothing.
    const struct
    {
        int child, before; // -1: none
        const char* order;
    } cases[] = {{3, 1, "ADBC"}, {1, 3, "ACBD"}, {1, -1, "ACDB"}, {2, 0, "ABDC"}, {0, 2, "ABCD"}, {3, 3, "ABCD"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.order);
        TestWindow parent(nullptr);
        parent.SetActive(true);
        CJWindow* windows[4];
        AddFour(parent, windows);
        parent.MoveChildBefore(windows[c.child], c.before < 0 ? nullptr : windows[c.before]);
        EXPECT_EQ(Order(parent), c.order);
        EXPECT_TRUE(windows[0]->IsActiveFlag());
        // Order walks the forward links alone, so the outer links of both end windows are checked
        // here.
        EXPECT_EQ(parent.GetLastChild()->GetNextSibling(), nullptr);
        EXPECT_EQ(parent.GetFirstChild()->GetPreviousSibling(), nullptr);
    }
}

TEST_F(CJWindowTest, PlacementCodesTable)
{
    // Parent 100 x 80 at the screen's origin; the previous sibling R at
    // (10, 10, 40, 30); the new window 20 x 10, offsets given in pixels.
    using P = WindowPlacement;
    struct Case
    {
        WindowPlacement placement;
        int32_t x, y;
        int32_t left, top;
    };
    // Some rows traced: kTopRight has left 100 - 5 - 20 = 75; kBottomRight has top 80 - 6 - 10 =
    // 64; kBelowPreviousRightAligned has left 40 - 20 + 2 = 22, so its offset goes to the right.
    // kCentredBelowPrevious centres in the parent, (100 - 20) / 2 = 40, and takes just its top
    // from R. kAbovePreviousCentred centres on R, 10 + (30 - 20) / 2 = 15, with top 10 - 10 - 2 =
    // -2.
    const Case cases[] = {
        {P::kTopRight, 5, 6, 75, 6},
        {P::kTopRightOverCaption, 5, 6, 75, 6},
        {P::kBottomRight, 5, 6, 75, 64},
        {P::kBelow, 0, 3, 10, 33},
        {P::kBelowPreviousRightAligned, 2, 3, 22, 33},
        {P::kCentredBelowPrevious, 0, 3, 40, 33},
        {P::kRightOfPrevious, 4, 0, 44, 10},
        {P::kRightOfPreviousCentred, 4, 0, 44, 15},
        {P::kRightOfPreviousBottomAligned, 4, 0, 44, 20},
        {P::kBottomLeft, 5, 6, 5, 64},
        {P::kAbovePreviousCentred, 0, 2, 15, -2},
        {P::kCentredOnPrevious, 0, 0, 15, 15},
    };
    for (const Case& c : cases)
    {
        TestWindow parent(nullptr);
        parent.SetSize(100, 80);
        auto* reference = new CJWindow(&parent, "R");
        reference->SetRectXYWH(10, 10, 30, 20);
        parent.AddChild(reference, WindowPlacement::kNone, nullptr, -1000, -1000, CJWindow::kNoGrow);
        // kPixelOffsets makes the offsets count as given, and kNoGrow keeps the parent at 100 x
        // 80, on which the right and bottom rows of the table depend.
        CJWindow* window =
            AddSized(parent, 20, 10, c.placement, reference, c.x, c.y, CJWindow::kNoGrow | CJWindow::kPixelOffsets);
        EXPECT_EQ(window->GetRect().left, c.left) << "placement " << int(c.placement);
        EXPECT_EQ(window->GetRect().top, c.top) << "placement " << int(c.placement);
    }
}

TEST_F(CJWindowTest, PlacementEightForTheFirstChildIsPlacementOne)
{
    TestWindow parent(nullptr);
    parent.SetSize(100, 100);
    CJWindow* child = AddSized(parent, 10, 10, WindowPlacement::kBelowPrevious);
    EXPECT_EQ(RectOf(child->GetRect()), std::make_tuple(8, 8, 18, 18));
}

TEST_F(CJWindowTest, PlacementSixPutsATallWindowsBottomAtTheVisibleBottom)
{
    TestWindow parent(nullptr);
    parent.SetSize(100, 60);
    CJWindow* wide = AddSized(parent, 40, 20, WindowPlacement::kCentred);
    EXPECT_EQ(RectOf(wide->GetRect()), std::make_tuple(30, 20, 70, 40));
    // Centring 90 in 60 would give top -15 and bottom 75. The bottom is held at 60 instead, so the
    // top is 60 - 90 = -30 and what does not fit is lost at the top.
    CJWindow* tall = AddSized(parent, 40, 90, WindowPlacement::kCentred);
    EXPECT_EQ(RectOf(tall->GetRect()), std::make_tuple(30, -30, 70, 60));
}

TEST_F(CJWindowTest, PlacementAtTheMouseFlipsNearTheEdgeAndMovesThePointerWhenClamped)
{
    CScreenWindow& screen = MakeScreen();
    MoveMouse(180, 20);
    CJWindow* menu = AddSized(screen, 50, 40, WindowPlacement::kAtMouse, nullptr, -1000, -1000, 0);
    // 200 - 180 < 50: left of the pointer; offsets 0 and 1.
    EXPECT_EQ(RectOf(menu->GetRect()), std::make_tuple(130, 21, 180, 61));
    int x = 0, y = 0;
    GetMouseState().GetPosition(&x, &y);
    EXPECT_EQ(std::make_tuple(x, y), std::make_tuple(180, 20));

    // Too tall to flip above the pointer: the screen clamps it at the
    // bottom and the pointer moves along with the window.
    MoveMouse(190, 90);
    // 200 - 190 = 10 is less than 30, so left is 190 - 30 = 160. Below the pointer the window
    // would span 91 to 191; clamping the bottom to 150 lifts it by 41 to 50, and the pointer goes
    // from 90 to 90 - 41 = 49, still one pixel above the window.
    CJWindow* big = AddSized(screen, 30, 100, WindowPlacement::kAtMouse, nullptr, -1000, -1000, 0);
    EXPECT_EQ(RectOf(big->GetRect()), std::make_tuple(160, 50, 190, 150));
    GetMouseState().GetPosition(&x, &y);
    EXPECT_EQ(std::make_tuple(x, y), std::make_tuple(190, 49));
}

TEST_F(CJWindowTest, AlignColumnsInModeOneKeepsTheCentresOfAllButTheLast)
{
    TestWindow parent(nullptr);
    CJWindow* run[3];
    // The widest, 40, becomes the width of all three. The first has its centre at 10 and so
    // becomes -10 to 30; the last keeps its left edge 200 rather than its centre 205, which would
    // give 185 to 225.
    const int32_t widths[] = {20, 40, 10};
    for (int i = 0; i < 3; ++i)
    {
        run[i] = new CJWindow(&parent);
        run[i]->SetRectXYWH(100 * i, 0, widths[i], 10);
        parent.AddChild(run[i], WindowPlacement::kNone, nullptr, -1000, -1000, CJWindow::kNoGrow);
    }
    CJWindow::AlignColumns(run[0], run[2], 1);
    EXPECT_EQ(RectOf(run[0]->GetRect()), std::make_tuple(-10, 0, 30, 10));
    EXPECT_EQ(RectOf(run[1]->GetRect()), std::make_tuple(100, 0, 140, 10));
    EXPECT_EQ(RectOf(run[2]->GetRect()), std::make_tuple(200, 0, 240, 10));
}

TEST_F(CJWindowTest, ARowIsCentredWithTheSpacingAndMayStandAtTheBottom)
{
    // One flag is passed for both options, equal widths and standing at the bottom. Widths 20, 30,
    // 40 and two gaps of 8 make 106, so the row starts at (200 - 106) / 2 = 47. Made equal to the
    // widest they take 3 * 40 + 16 = 136 and start at 32, with top 50 - 10 - 8 = 32.
    struct Case
    {
        bool equalWidths;
        int32_t lefts[3];
        int32_t width;
    };
    for (const Case& c : {Case{false, {47, 75, 113}, 0}, Case{true, {32, 80, 128}, 40}})
    {
        TestWindow parent(nullptr);
        parent.SetSize(200, 50);
        CJWindow* run[3];
        for (int i = 0; i < 3; ++i)
            run[i] = AddSized(parent, 20 + 10 * i, 10, WindowPlacement::kNone);
        // An odd top shows whether the layout touches y: without the bottom option the 5 stays,
        // with it all three windows go to 32.
        run[1]->SetY(5);
        parent.LayoutChildrenInRows(run[0], run[2], 0, c.equalWidths, c.equalWidths, -999);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(run[i]->GetRect().left, c.lefts[i]) << i;
            EXPECT_EQ(run[i]->GetRect().top, c.equalWidths ? 32 : i == 1 ? 5 : 0) << i;
            if (c.width)
            {
                EXPECT_EQ(run[i]->Width(), c.width);
            }
        }
    }
}

TEST_F(CJWindowTest, LimitWidthToTextNeverWidens)
{
    TestWindow window(nullptr);
    window.SetSize(100, 10);
    window.LimitWidthToText(DString("ab")); // 20 pixels
    EXPECT_EQ(window.Width(), 20);
    window.LimitWidthToText(DString("abcdef"));
    EXPECT_EQ(window.Width(), 20);
}

TEST_F(CJWindowTest, AChildOutsideItsParentIsInvisibleUntilTheParentMovesBack)
{
    TestWindow root(nullptr);
    root.SetRectXYWH(0, 0, 200, 200);
    auto* parent = new CJWindow(&root);
    parent->SetRectXYWH(10, 10, 50, 50);
    root.AddChild(parent, WindowPlacement::kNone, nullptr, -1000, -1000, CJWindow::kNoGrow);
    auto* child = new CJWindow(parent);
    child->SetRectXYWH(20, 20, 10, 10);
    parent->AddChild(child, WindowPlacement::kNone, nullptr, -1000, -1000, CJWindow::kNoGrow);
    // Screen positions add up the offsets, 10 + 20 = 30, while the visible content rectangle is in
    // the child's own coordinates and so starts at 0.
    EXPECT_EQ(RectOf(child->GetScreenRect()), std::make_tuple(30, 30, 40, 40));
    EXPECT_EQ(RectOf(child->GetVisibleContentRect()), std::make_tuple(0, 0, 10, 10));

    // The parent now spans -100 to -50, outside the root. The child keeps its place within the
    // parent, which is why moving the parent back is enough to show it again.
    parent->SetPosition(-100, 10);
    EXPECT_EQ(RectOf(child->GetVisibleScreenRect()), std::make_tuple(0, 0, 0, 0));
    parent->SetPosition(10, 10);
    EXPECT_EQ(RectOf(child->GetVisibleScreenRect()), std::make_tuple(30, 30, 40, 40));

    // Half cut away by the parent's edge.
    child->SetPosition(45, 0);
    // On the screen the child spans 55 to 65 and the parent ends at 10 + 50 = 60, so 5 of its 10
    // pixels are left.
    EXPECT_EQ(RectOf(child->GetVisibleScreenRect()), std::make_tuple(55, 10, 60, 20));
    EXPECT_EQ(RectOf(child->GetVisibleContentRect()), std::make_tuple(0, 0, 5, 10));
}

// A row that counts the times its rectangle is passed down to it.
class CountedRow : public CJWindow
{
public:
    // The counter belongs to the caller and is shared by the rows of a list; it has to outlive
    // them.
    CountedRow(CJWindow* parent, uint64_t* count) : CJWindow(parent), m_count(count) {}
    void SetRect(const FrameRect& rect) override
    {
        ++*m_count;
        CJWindow::SetRect(rect);
    }

private:
    uint64_t* m_count;
};

// Rows added one below another under a batch, as the list windows add them:
// each is placed a bounded number of times however many come before it
// (without the batch every growth of the list passes its rectangle down to
// all rows so far), and the rows end where they end without it, visible
// rectangles included.
TEST_F(CJWindowTest, RowsAddedUnderABatchArePlacedOnceEachAndEndWhereTheyWould)
{
    // Builds a root with one list of rows and hands the root to the caller, who must delete it.
    // The rows add their placements to the given counter.
    auto build = [](uint32_t rows, bool batched, uint64_t* placements) {
        auto* root = new CJWindow(nullptr);
        root->SetRectXYWH(0, 0, 300, 200);
        auto* list = new CJWindow(root);
        root->AddChild(list, WindowPlacement::kTopLeft, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset,
                       CJWindow::kNoGrow);
        {
            // The optional lets one loop serve both ways of adding. The inner scope ends the batch
            // before the root is returned, so the caller measures a finished layout.
            std::optional<CJWindow::ChildLayoutBatch> batch;
            if (batched)
                batch.emplace(list);
            for (uint32_t i = 0; i < rows; ++i)
            {
                auto* row = new CountedRow(list, placements);
                row->SetSize(40 + int32_t(i % 3), 12);
                list->AddChild(row, i == 0 ? WindowPlacement::kTopLeft : WindowPlacement::kBelowPrevious, nullptr,
                               CJWindow::kDefaultOffset, CJWindow::kDefaultOffset, 0);
            }
        }
        return root;
    };
    constexpr uint32_t kRows = 3000;
    uint64_t placements = 0;
    std::unique_ptr<CJWindow, UiTestSeams::WindowDeleter> batched(build(kRows, true, &placements));
    // At most four placements a row, 12000 in all. Passing the rectangle down to every earlier row
    // on each addition would come to 3000 * 2999 / 2, about 4.5 million.
    EXPECT_LE(placements, uint64_t(kRows) * 4);

    uint64_t unbatchedPlacements = 0;
    std::unique_ptr<CJWindow, UiTestSeams::WindowDeleter> plain(build(40, false, &unbatchedPlacements));
    std::unique_ptr<CJWindow, UiTestSeams::WindowDeleter> small(build(40, true, &placements));
    CJWindow* a = plain->GetFirstChild();
    CJWindow* b = small->GetFirstChild();
    EXPECT_EQ(RectOf(a->GetRect()), RectOf(b->GetRect()));
    // Going on while either list has a row catches lists of different length; the assertion then
    // leaves the test before the missing row is used.
    for (CJWindow *x = a->GetFirstChild(), *y = b->GetFirstChild(); x || y;
         x = x->GetNextSibling(), y = y->GetNextSibling())
    {
        ASSERT_TRUE(x && y);
        EXPECT_EQ(RectOf(x->GetScreenRect()), RectOf(y->GetScreenRect()));
        EXPECT_EQ(RectOf(x->GetVisibleScreenRect()), RectOf(y->GetVisibleScreenRect()));
    }
}

TEST_F(CJWindowTest, SetVisibleWithTheSameValueCallsNothing)
{
    RecordingWindow window(nullptr, "w", &log_);
    // The window starts visible, so this is no change and nothing is logged; of the two calls with
    // false below, the second is the same case.
    window.SetVisible(true, false);
    EXPECT_TRUE(log_.empty());
    window.SetVisible(false, false);
    window.SetVisible(false, false);
    EXPECT_EQ(log_, CallLog{"w:hidden"});
}

TEST_F(CJWindowTest, AChildFarLeftOfItsReferenceNeverShrinksTheParent)
{
    TestWindow parent(nullptr);
    parent.SetSize(60, 40);
    auto* reference = new CJWindow(&parent);
    reference->SetRectXYWH(5, 5, 10, 10);
    parent.AddChild(reference, WindowPlacement::kNone, nullptr, -1000, -1000, CJWindow::kNoGrow);
    // Flags 0 allow the parent to grow. Without kPixelOffsets the 20 comes out as 40 pixels: the
    // right edge is 5 - 40 = -35 and the left -85, and such negative edges must not pull the
    // parent's size down.
    CJWindow* far = AddSized(parent, 50, 10, WindowPlacement::kLeftOf, reference, 20, -1000, 0);
    EXPECT_EQ(far->GetRect().right, -35);
    EXPECT_EQ(parent.Width(), 60);
    EXPECT_EQ(parent.Height(), 40);
}

TEST_F(CJWindowTest, DestroyingAParentDeletesItsSubtreeFrontFirst)
{
    auto* root = new RecordingWindow(nullptr, "root", &log_);
    auto* a = new RecordingWindow(root, "a", &log_);
    root->AddChild(a, WindowPlacement::kNone, nullptr, -1000, -1000, CJWindow::kNoGrow);
    auto* b = new RecordingWindow(root, "b", &log_);
    root->AddChild(b, WindowPlacement::kNone, nullptr, -1000, -1000, CJWindow::kNoGrow);
    auto* inner = new RecordingWindow(b, "inner", &log_);
    b->AddChild(inner, WindowPlacement::kNone, nullptr, -1000, -1000, CJWindow::kNoGrow);
    // Neither this call nor the update that follows deletes the window; DeleteClosed does.
    a->CloseLater();
    root->Update(0.1f);
    EXPECT_EQ(log_, CallLog{}) << "deleted when the passes are over";
    DeleteClosed();
    EXPECT_EQ(log_, CallLog{"a:deleted"});
    EXPECT_EQ(root->GetFirstChild(), b);
    UiTestSeams::DeleteWindow(root);
    // A window's entry comes before those of its children: root, then b, then b's child inner.
    EXPECT_EQ(log_, (CallLog{"a:deleted", "root:deleted", "b:deleted", "inner:deleted"}));
}

// A window whose update closes others first, as a command run from a
// window's update closes the game's main menu.
class ClosingWindow : public RecordingWindow
{
public:
    ClosingWindow(CJWindow* parent, const char* name, CallLog* log) : RecordingWindow(parent, name, log)
    {
        logsUpdates = true;
    }
    void Update(float seconds) override
    {
        RecordingWindow::Update(seconds);
        // This window may be among them, last: nothing of it is used after.
        const std::vector<CJWindow*> windows = std::move(closes);
        // The list was moved into a local, so the loop does not read a member of a window that has
        // just closed itself, and a second update finds nothing left to close.
        for (CJWindow* window : windows)
            window->Close();
    }
    std::vector<CJWindow*> closes;
};

// Closing the next sibling, a later one or itself and a sibling: the pass
// goes on with the windows still there, visits none that is closed, and
// the closed ones are deleted once it is over.
TEST_F(CJWindowTest, AChildClosingSiblingsDuringTheUpdatePassLeavesTheRestUpdatedOnce)
{
    struct Case
    {
        std::vector<int> closedByFirst; // indices among the four children
        CallLog expected;
    };
    // The closed windows are deleted in the order they were closed: in the last row c1 and then
    // c0, although c0 comes first among the siblings. c0 still has its update logged there,
    // because it logs before it closes anything.
    const Case cases[] = {
        {{1}, {"c0:update", "c2:update", "c3:update", "c1:deleted"}},
        {{1, 2}, {"c0:update", "c3:update", "c1:deleted", "c2:deleted"}},
        {{3}, {"c0:update", "c1:update", "c2:update", "c3:deleted"}},
        {{1, 0}, {"c0:update", "c2:update", "c3:update", "c1:deleted", "c0:deleted"}},
    };
    for (const Case& c : cases)
    {
        auto* root = new CJWindow(nullptr);
        std::vector<ClosingWindow*> children;
        for (const char* name : {"c0", "c1", "c2", "c3"})
        {
            children.push_back(new ClosingWindow(root, name, &log_));
            root->AddChild(children.back(), WindowPlacement::kNone, nullptr, -1000, -1000, CJWindow::kNoGrow);
        }
        for (int index : c.closedByFirst)
            children[0]->closes.push_back(children[size_t(index)]);
        log_.clear();
        root->Update(0.1f);
        DeleteClosed();
        EXPECT_EQ(log_, c.expected);
        UiTestSeams::DeleteWindow(root);
        log_.clear();
    }
}

} // namespace

// A modal window keeps the front, the keys and the presses whatever opens,
// closes, hides or is brought forward beneath it; a close of the front modal
// hands the front to the next window of the modal stack.
TEST_F(CJWindowTest, AModalWindowKeepsTheFrontWhateverHappensBeneathIt)
{
    // Every case starts from the order "MAB". A window that would otherwise come to the front
    // lands right behind M: bringing B forward gives MBA, and a new N gives MNAB.
    struct Case
    {
        const char* name;
        // Acts on the parent whose children are "M" (modal, in front), "A", "B".
        std::function<void(CJWindow& parent, CJWindow* a, CJWindow* b)> act;
        const char* order;
    } const cases[] = {
        {"the front-most window beneath closes", [](CJWindow&, CJWindow* a, CJWindow*) { a->Destroy(); }, "MB"},
        {"a window beneath hides handing on the front",
         [](CJWindow&, CJWindow* a, CJWindow*) { a->SetVisible(false, true); }, "MAB"},
        {"a window beneath is brought to the front",
         [](CJWindow& parent, CJWindow*, CJWindow* b) { parent.BringChildToFront(b); }, "MBA"},
        {"a hidden window beneath shows itself in front",
         [](CJWindow&, CJWindow*, CJWindow* b) {
             // Hidden first without handing on the front, because showing a window that is already
             // visible would do nothing.
             b->SetVisible(false, false);
             b->SetVisible(true, true);
         },
         "MBA"},
        {"a plain window opens in front",
         [](CJWindow& parent, CJWindow*, CJWindow*) {
             parent.AddChildInFront(new CJWindow(&parent, "N"), WindowPlacement::kNone, nullptr, -1000, -1000,
                                    CJWindow::kNoGrow);
         },
         "MNAB"},
        {"a window beneath is removed",
         [](CJWindow& parent, CJWindow* a, CJWindow*) {
             // RemoveChild takes the window out of the parent but does not delete it, so it still
             // has to be destroyed.
             parent.RemoveChild(a);
             a->Destroy();
         },
         "MB"},
    };
    for (const Case& c : cases)
    {
        // Declared before the parent, so it is destroyed after it: the recording windows write to
        // it when they are deleted.
        CallLog log;
        std::unique_ptr<CJWindow, UiTestSeams::WindowDeleter> parent(new CJWindow(nullptr));
        parent->SetActive(true);
        parent->SetSize(300, 300);
        auto* a = new RecordingWindow(parent.get(), "A", &log, 100, 100);
        auto* b = new RecordingWindow(parent.get(), "B", &log, 100, 100);
        for (RecordingWindow* w : {a, b})
        {
            // A and B would take the key and the press if either reached them, which gives their
            // absence from the log its meaning.
            w->takesKeys = true;
            w->takesPress = true;
            parent->AddChild(w, WindowPlacement::kNone, nullptr, -1000, -1000, CJWindow::kNoGrow);
        }
        auto* modal = new RecordingWindow(parent.get(), "M", &log, 10, 10);
        modal->takesKeys = true;
        modal->SetModal(true);
        // Puts M well away from the press at (5, 5), so M gets that press for being modal and not
        // for lying under the pointer.
        modal->SetPosition(200, 200);
        parent->AddChildInFront(modal, WindowPlacement::kNone, nullptr, -1000, -1000, CJWindow::kNoGrow);
        c.act(*parent, a, b);
        EXPECT_EQ(Order(*parent), c.order) << c.name;
        EXPECT_EQ(parent->GetFirstChild(), modal) << c.name;
        EXPECT_TRUE(modal->IsActiveFlag()) << c.name;
        log.clear();
        parent->OnKeyDown('x');
        parent->OnMouseDown(0, MousePoint{5, 5});
        EXPECT_EQ(log, (CallLog{"M:key120", "M:down0"}))
            << c.name << ": the keys and a press beside it are the modal's";
        // Windows destroyed by the act are deleted now, while the log they write to still exists.
        JWindow_DeleteClosedWindows();
    }

    // Two modal windows: closing the front one hands the front to the next
    // of the stack, not to a plain window opened meanwhile.
    TestWindow parent(nullptr);
    parent.SetActive(true);
    auto* plain = new CJWindow(&parent, "P");
    parent.AddChild(plain, WindowPlacement::kNone, nullptr, -1000, -1000, CJWindow::kNoGrow);
    auto* lower = new CJWindow(&parent, "L");
    parent.OpenModalWindow(lower, WindowPlacement::kNone);
    auto* upper = new CJWindow(&parent, "U");
    parent.OpenModalWindow(upper, WindowPlacement::kNone);
    parent.AddChildInFront(new CJWindow(&parent, "N"), WindowPlacement::kNone, nullptr, -1000, -1000,
                           CJWindow::kNoGrow);
    // N was opened in front but lands behind both modal windows, not just behind the upper one, so
    // the stack stays together.
    EXPECT_EQ(Order(parent), "ULNP");
    upper->Destroy();
    // Destroy takes the window out of the child list at once; its deletion waits for the call at
    // the end.
    EXPECT_EQ(Order(parent), "LNP");
    EXPECT_TRUE(lower->IsActiveFlag());
    JWindow_DeleteClosedWindows();
}
