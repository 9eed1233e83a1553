// Dialogs through the screen window: moving by a drag on the surface,
// resizing from the edges and the grip with the minimum size, the edge
// bands and their cursors, the frame controls, the title height and the
// editing commands; the tool dialog's handle.
#include "tests/ui/ButtonTestSupport.h"
#include "tests/ui/UiTestFixture.h"

#include "foundation/LocalizedText.h"
#include "images/CSequence.h"
#include "ui/CJButton.h"
#include "ui/CJDialog.h"
#include "ui/CResizeControl.h"
#include "ui/TestSeams.h"

namespace
{

// Font line height 10: unit 2, edge bands 4, corner reach 12.
class DialogTest : public UiTest
{
protected:
    // The base set-up and MakeScreen() come first because AddDialog() needs screen_. Each toolkit
    // cursor slot then gets the address of its own CSequence, so CursorIndex() can tell by
    // identity which slot a window answered with.
    void SetUp() override
    {
        UiTest::SetUp();
        MakeScreen();
        for (int i = 0; i < JWindowToolkit::kCursorCount; ++i)
            JWindow_GetToolkit().cursors[i] = &cursors_[i];
    }
    // A dialog at (x, y) of w x h in the screen window.
    CJDialog* AddDialog(const char* title, int32_t x, int32_t y, int32_t w, int32_t h)
    {
        // No grip is added here, so a size below the minimum width is kept as given.
        auto* dialog = new CJDialog(screen_, DString(title));
        dialog->SetRectXYWH(x, y, w, h);
        screen_->AddChild(dialog, WindowPlacement::kNone, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset,
                          CJWindow::kNoGrow);
        return dialog;
    }
    // Steps after the press and again after the move, so the press is handled first. The button is
    // still down on return: a test can look at the dialog in mid-drag, and must call Release(0)
    // before it starts another drag.
    void Drag(int fromX, int fromY, int toX, int toY)
    {
        Press(0, fromX, fromY);
        Step();
        MoveMouse(toX, toY);
        Step();
    }
    // Reads the position back from the mouse state, because a resize stopped at the minimum puts
    // the pointer somewhere other than where MoveMouse() left it.
    static MousePoint Pointer()
    {
        MousePoint p{0, 0};
        GetMouseState().GetPosition(&p);
        return p;
    }
    // Compares addresses, not contents. A cursor in no toolkit slot, a null one included, gives
    // -1.
    int CursorIndex(CSequence* cursor) const
    {
        for (int i = 0; i < JWindowToolkit::kCursorCount; ++i)
            if (cursor == &cursors_[i])
                return i;
        return -1;
    }
    static int ChildCount(CJWindow* window)
    {
        int n = 0;
        for (CJWindow* c = window->GetFirstChild(); c; c = c->GetNextSibling())
            ++n;
        return n;
    }

    CSequence cursors_[JWindowToolkit::kCursorCount];
};

void ExpectRect(const FrameRect& r, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.right, right);
    EXPECT_EQ(r.bottom, bottom);
}

// takesPress makes the window behind ready for a press that falls through, so an empty log_ shows
// that the dialog kept it. The pointer goes from (60, 60) to (75, 70), a delta of (15, 10), which
// turns left 20 into 35 and top 20 into 30.
TEST_F(DialogTest, APressOnTheSurfaceStartsAMoveAndADragMovesByTheDelta)
{
    RecordingWindow* behind = Add(*screen_, "behind", 0, 0, 200, 150);
    behind->takesPress = true;
    CJDialog* dialog = AddDialog("Tool", 20, 20, 100, 80);
    screen_->BringChildToFront(dialog);

    Press(0, 60, 60);
    Step();
    EXPECT_EQ(dialog->GetCapturedButtons(), 1u) << "the press with its zero delta is taken";
    ExpectRect(dialog->GetRect(), 20, 20, 120, 100);
    MoveMouse(75, 70);
    Step();
    ExpectRect(dialog->GetRect(), 35, 30, 135, 110);
    Release(0);
    Step();
    EXPECT_EQ(dialog->GetCapturedButtons(), 0u);
    // log_.front() is evaluated only when the expectation fails, that is, when log_ has an entry;
    // on an empty log_ it would be undefined.
    EXPECT_TRUE(log_.empty()) << log_.front();

    // The right button does not move it but is still kept from the window behind.
    Press(1, 60, 60);
    Step();
    Release(1);
    Step();
    EXPECT_EQ(dialog->GetCapturedButtons(), 0u);
    EXPECT_TRUE(log_.empty());
}

// The dialog's captured buttons stay 0 while the close button is pressed, so the child took the
// press and no move began. After the release the dialog has left the screen, so the test asks the
// screen for its first child and no longer touches dialog or close.
TEST_F(DialogTest, APressOnAChildButtonGoesToTheButtonAndTheCloseButtonClosesTheDialog)
{
    CJDialog* dialog = AddDialog("Tool", 20, 20, 100, 80);
    dialog->AddCloseButton();
    CJButton* close = dialog->GetCloseButton();
    const FrameRect r = close->GetScreenRect();
    EXPECT_EQ(r.right, 120 - 4) << "top-right corner, 2 units in";
    EXPECT_EQ(r.top, 20 + 4);
    EXPECT_EQ(close->Width(), 13);
    EXPECT_FALSE(close->IsTabStop());
    EXPECT_STREQ(close->GetTooltipText().CStr(), "Close");

    Press(0, r.left + 3, r.top + 3);
    Step();
    EXPECT_TRUE(close->IsPressed());
    EXPECT_EQ(dialog->GetCapturedButtons(), 0u);
    Release(0);
    Step();
    EXPECT_EQ(screen_->GetFirstChild(), nullptr) << "closed at once";
}

TEST_F(DialogTest, EdgeMasksFollowTheBandsAndCorners)
{
    CJDialog* dialog = AddDialog("", 0, 0, 100, 80);
    struct Case
    {
        int32_t x, y;
        // A sum of left 1, top 2, right 4 and bottom 8.
        uint32_t edges;
    };
    // A band includes its limit: on the 100 x 80 dialog x 4 is left and x 5 is not, x 96 is right
    // and x 95 is not. Within a band the corner reach adds the neighbouring edge: (4, 12) gives 1
    // + 2 = 3, (4, 13) only 1. On the right the reach starts at 100 - 12 = 88, so (88, 4) gives 6
    // and (87, 4) gives 2. Points beyond the dialog, such as (-3, 40), still count for the edge
    // they lie past.
    const Case cases[] = {
        {50, 40, 0}, {4, 40, 1},  {5, 40, 0},  {50, 4, 2},  {50, 5, 0},  {96, 40, 4},   {95, 40, 0},
        {50, 76, 8}, {50, 75, 0}, {4, 4, 3},   {4, 12, 3},  {4, 13, 1},  {12, 4, 3},    {13, 4, 2},
        {96, 4, 6},  {88, 4, 6},  {87, 4, 2},  {96, 12, 6}, {96, 13, 4}, {96, 76, 12},  {96, 68, 12},
        {96, 67, 4}, {4, 76, 9},  {12, 76, 9}, {13, 76, 8}, {-3, 40, 1}, {100, 90, 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dialog->GetResizeEdges(MousePoint{c.x, c.y}), c.edges) << c.x << "," << c.y;
}

TEST_F(DialogTest, EdgeCursorsShowOnlyWithAResizeGrip)
{
    CJDialog* dialog = AddDialog("", 0, 0, 100, 80);
    struct Case
    {
        int32_t x, y;
        int hover;
    };
    // Left/right 7, top/bottom 9, left-top and right-bottom 11, the other diagonals 13.
    const Case cases[] = {{2, 40, 7},   {98, 40, 7}, {50, 2, 9},  {50, 78, 9}, {2, 2, 11},
                          {98, 78, 11}, {98, 2, 13}, {2, 78, 13}, {50, 40, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CursorIndex(dialog->GetCursor(MousePoint{c.x, c.y})), 0) << "no grip: " << c.x << "," << c.y;
    dialog->AddResizeGrip();
    for (const Case& c : cases)
        EXPECT_EQ(CursorIndex(dialog->GetCursor(MousePoint{c.x, c.y})), c.hover) << c.x << "," << c.y;
    // Mask 5 would be left plus right, a pair without a cursor, so both lookups answer -1 instead
    // of an index.
    EXPECT_EQ(CJDialog::HoverCursorIndex(5), -1);
    EXPECT_EQ(CJDialog::DragCursorIndex(5), -1);

    // The drag shows the moving form: hover + 1.
    Press(0, 98, 40);
    // (98, 40) lies in the right band, so the press starts a resize. Moving 12 pixels to x 110
    // widens the dialog from 100 to 112.
    Step();
    EXPECT_EQ(CursorIndex(GetMouseState().GetCursorImage()), 8);
    MoveMouse(110, 40);
    Step();
    EXPECT_EQ(dialog->Width(), 112);
    EXPECT_EQ(CursorIndex(GetMouseState().GetCursorImage()), 8);
}

// x 21 is one pixel inside the left edge, where a press would resize if there were a grip. Without
// one the whole dialog shifts by 20. The minimum width is still reported as 43, yet a 5 x 5
// rectangle is accepted.
TEST_F(DialogTest, WithoutAGripEdgesMoveTheDialogAndNoMinimumApplies)
{
    CJDialog* dialog = AddDialog("Tool", 20, 20, 100, 80);
    EXPECT_EQ(dialog->GetMinimumWidth(), 43u);
    Drag(21, 60, 41, 60);
    ExpectRect(dialog->GetRect(), 40, 20, 140, 100);
    Release(0);
    Step();
    dialog->SetRectXYWH(0, 0, 5, 5);
    ExpectRect(dialog->GetRect(), 0, 0, 5, 5);
}

TEST_F(DialogTest, TheLeftEdgeStopsAtTheMinimumWidthAndThePointerStaysOnIt)
{
    CJDialog* dialog = AddDialog("Tool", 50, 20, 10, 10);
    ASSERT_EQ(dialog->GetMinimumWidth(), 43u);
    dialog->AddResizeGrip();
    dialog->SetRectXYWH(50, 20, 100, 80);

    // The press holds the dialog one pixel inside its left edge. The stopped edge lands at 150 -
    // 43 = 107, and the pointer is put at 107 + 1 = 108 to keep that distance.
    Drag(51, 60, 131, 60);
    // Asked: left 130, right 150; the minimum keeps 43 with the right edge at 150.
    ExpectRect(dialog->GetRect(), 107, 20, 150, 100);
    EXPECT_EQ(Pointer().x, 108) << "back on the left edge";
    EXPECT_EQ(Pointer().y, 60);

    // Dragging on past it keeps both: the pointer's way back is no drag.
    MoveMouse(113, 60);
    // The 5 pixels from 108 to 113 would narrow the dialog further, so they are refused. The next
    // move, to 98, is measured from 108 and not from 113: 10 to the left, which gives left 97.
    Step();
    ExpectRect(dialog->GetRect(), 107, 20, 150, 100);
    EXPECT_EQ(Pointer().x, 108);
    MoveMouse(98, 60);
    Step();
    // Back out, it follows again.
    ExpectRect(dialog->GetRect(), 97, 20, 150, 100);
    Release(0);
    Step();

    // The top edge the same way.
    Drag(120, 21, 120, 101);
    // Moving 80 down would take the top from 20 to 100, the bottom edge itself. The minimum height
    // of 10 stops it at 90, and the pointer again stays one pixel inside.
    ExpectRect(dialog->GetRect(), 97, 90, 150, 100);
    EXPECT_EQ(Pointer().y, 91);
}

TEST_F(DialogTest, TheGripGrowsTheRightAndBottomAndStopsAtTheMinimum)
{
    CJDialog* dialog = AddDialog("Tool", 20, 20, 10, 10);
    dialog->AddResizeGrip();
    dialog->SetRectXYWH(20, 20, 100, 80);
    CResizeControl* grip = dialog->GetResizeGrip();
    ASSERT_EQ(grip->Width(), 10) << "as wide as its glyph";
    const FrameRect g = grip->GetScreenRect();
    EXPECT_EQ(g.right, 120 - 2) << "bottom-right corner, 1 unit in";
    EXPECT_EQ(g.bottom, 100);
    EXPECT_EQ(CursorIndex(grip->GetCursor(MousePoint{1, 1})), 11);

    // g is a copy from before the drag, so later coordinates still refer to the grip's first
    // place. The grip starts at x 108, so the press is at x 110. The move of (15, 10) takes right
    // and bottom from 120 and 100 to 135 and 110.
    Drag(g.left + 2, g.top + 2, g.left + 17, g.top + 12);
    ExpectRect(dialog->GetRect(), 20, 20, 135, 110);
    EXPECT_EQ(CursorIndex(GetMouseState().GetCursorImage()), 12);
    EXPECT_EQ(grip->GetScreenRect().right, 135 - 2) << "the grip follows the corner";
    MoveMouse(g.left - 100, g.top - 100);
    // This asks for a right and bottom edge beyond the dialog's own left and top. The minimum of
    // 43 x 10 stops them at 20 + 43 = 63 and 20 + 10 = 30.
    Step();
    ExpectRect(dialog->GetRect(), 20, 20, 63, 30);
    // The pointer goes back where it held the grip: 10 left of the right
    // edge and 8 above the bottom the minimum stopped.
    EXPECT_EQ(Pointer().x, 53);
    EXPECT_EQ(Pointer().y, 22);
    Release(0);
    Step();
}

// The press at screen (70, 80) is local (50, 60), which lies in no band. Only with the scroll
// position of 20 added does y become 80, past the bottom band's start at 76. Otherwise the drag
// would move the dialog instead of its bottom edge.
TEST_F(DialogTest, APressAddsTheScrollPositionBeforeItAsksForTheEdges)
{
    CJDialog* dialog = AddDialog("", 20, 20, 100, 80);
    dialog->AddResizeGrip();
    dialog->SetScrollRange(100, 200);
    dialog->SetScrollPosition(0, 20);
    // Local y 60 + 20 lies in the bottom band.
    Drag(70, 80, 70, 90);
    EXPECT_EQ(dialog->GetResizeGrip()->GetEdges(), 8u);
    ExpectRect(dialog->GetRect(), 20, 20, 120, 110);
}

// A titled dialog takes its minimum width as its width from the start, 43 here against a minimum
// of 10 without a title.
TEST_F(DialogTest, TheTitleSetsTheTitleHeightAndTheSmallestWidth)
{
    CJDialog empty(nullptr);
    EXPECT_EQ(empty.GetNonClientHeight(), 0);
    EXPECT_EQ(empty.GetBevelWidth(), 4);
    EXPECT_EQ(empty.GetMinimumWidth(), 10u);
    EXPECT_EQ(empty.GetMinimumHeight(), 10u);
    CJDialog titled(nullptr, DString("Tool"));
    EXPECT_EQ(titled.GetNonClientHeight(), 10 + 4 * 2 + 2);
    EXPECT_EQ(titled.Width(), 43);
    EXPECT_EQ(titled.Height(), 10);
    EXPECT_TRUE(titled.IsMovable());
    EXPECT_EQ(titled.GetTitleFont(), &font_);
}

// With no children there is nobody to pass a command to, so each one fails both as a question and
// as an order. Later the front child refuses while the back one would accept, and the refusal must
// stand.
TEST_F(DialogTest, EditingCommandsGoToTheFrontChildOnly)
{
    CJDialog* dialog = AddDialog("", 0, 0, 100, 80);
    for (bool doIt : {false, true})
    {
        EXPECT_FALSE(dialog->Cut(doIt));
        EXPECT_FALSE(dialog->Copy(doIt));
        EXPECT_FALSE(dialog->Paste(doIt));
        EXPECT_FALSE(dialog->Delete(doIt));
    }
    RecordingWindow* back = Add(*dialog, "back", 0, 0, 10, 10);
    back->takesEdits = true;
    RecordingWindow* front = Add(*dialog, "front", 20, 0, 10, 10);
    dialog->BringChildToFront(front);
    EXPECT_FALSE(dialog->Copy(true)) << "the back child is not asked";
    front->takesEdits = true;
    EXPECT_TRUE(dialog->Paste(true));
    EXPECT_EQ(log_, (CallLog{"front:paste1"}));
}

TEST_F(DialogTest, TheToggleStandsBesideTheCloseButtonAndTogglesTransparency)
{
    CJDialog* dialog = AddDialog("Tool", 20, 20, 100, 80);
    auto* child = new CJWindow(dialog);
    dialog->AddChild(child, WindowPlacement::kNone, nullptr, 0, 0, CJWindow::kNoGrow);
    dialog->AddCloseButton();
    dialog->AddTransparencyToggle();
    dialog->AddCloseButton();
    dialog->AddTransparencyToggle();
    dialog->AddResizeGrip();
    dialog->AddResizeGrip();
    // The four are the plain child, the close button, the toggle and the grip.
    EXPECT_EQ(ChildCount(dialog), 4) << "a second call adds nothing";

    // The sizes go down to 1 x 1, and the toggle must keep its 5 pixel gap and the same top as the
    // close button in each.
    const FrameRect rects[] = {{20, 20, 120, 100}, {0, 0, 160, 40}, {30, 40, 80, 90}, {10, 10, 11, 11}};
    for (const FrameRect& r : rects)
    {
        dialog->SetRect(r);
        const FrameRect& close = dialog->GetCloseButton()->GetRect();
        const FrameRect& toggle = dialog->GetTransparencyToggle()->GetRect();
        EXPECT_EQ(toggle.right + 5, close.left) << r.left << "," << r.top << "," << r.right;
        EXPECT_EQ(toggle.top, close.top);
    }

    dialog->SetRectXYWH(20, 20, 100, 80);
    // The toggle's place is read once for both rounds, which works because each round puts the
    // dialog back to the same rectangle. Setting that rectangle must leave the toggle's checked
    // state alone.
    const FrameRect t = dialog->GetTransparencyToggle()->GetScreenRect();
    for (bool expected : {true, false})
    {
        Press(0, t.left + 3, t.top + 3);
        Step();
        Release(0);
        Step();
        EXPECT_EQ(dialog->IsTransparent(), expected);
        EXPECT_EQ(child->IsTransparent(), expected);
        dialog->SetRectXYWH(20, 20, 100, 80);
        EXPECT_EQ(dialog->GetTransparencyToggle()->GetChecked(), expected ? 1 : 0);
    }
}

// The handlers take points in the coordinates of the dialog's own rectangle: (60, 60) is on it,
// (5, 5) outside. A taken double-click captures button 0 as a press does, so OnMouseUp() ends that
// capture before the refusals are checked.
TEST_F(DialogTest, ADoubleClickOnTheSurfaceIsTakenAsAPressAndTheTooltipStopsAtTheDialog)
{
    CJDialog* dialog = AddDialog("", 20, 20, 100, 80);
    bool taken = false;
    EXPECT_TRUE(dialog->OnDoubleClick(0, MousePoint{60, 60}, &taken));
    EXPECT_TRUE(taken);
    EXPECT_EQ(dialog->GetCapturedButtons(), 1u);
    dialog->OnMouseUp(0, MousePoint{60, 60});
    taken = false;
    EXPECT_FALSE(dialog->OnDoubleClick(0, MousePoint{5, 5}, &taken));
    EXPECT_FALSE(taken);
    EXPECT_FALSE(dialog->OnMouseDown(0, MousePoint{5, 5}));

    RecordingWindow* label = Add(*dialog, "label", 0, 0, 20, 10);
    label->tooltip = "hint";
    MoveMouse(25, 25);
    Step();
    EXPECT_STREQ(screen_->GetTooltipText().CStr(), "hint");
    MoveMouse(70, 70);
    Step();
    EXPECT_TRUE(screen_->GetTooltipText().IsEmpty()) << "the dialog shows an empty tooltip";
    // The pointer returns to the label, which covers x 20 to 40 and y 20 to 30 on the screen,
    // because the last check needs a tooltip that is showing when the dialog goes.
    MoveMouse(25, 25);
    Step();
    ASSERT_STREQ(screen_->GetTooltipText().CStr(), "hint");
    UiTestSeams::DeleteWindow(dialog);
    EXPECT_TRUE(screen_->GetTooltipText().IsEmpty()) << "a closing dialog hides the tooltip";
}

// The second argument picks the side of the 16 pixel strip: 0 puts it at the left and adds to the
// non-client width, 1 at the top and adds to the height.
TEST_F(DialogTest, AToolDialogHasAHandleStripAndTighterSpacing)
{
    CJToolDialog left(nullptr, 0);
    EXPECT_EQ(left.GetNonClientWidth(), 16);
    EXPECT_EQ(left.GetNonClientHeight(), 0);
    EXPECT_EQ(left.GetMargin(), 4);
    EXPECT_EQ(left.GetSpacing(), 2);
    CJToolDialog top(nullptr, 1);
    EXPECT_EQ(top.GetNonClientWidth(), 0);
    EXPECT_EQ(top.GetNonClientHeight(), 16);

    // The grip lines: raised bevels inside x 3-9 and 10-16 (left handle).
    CFrame frame;
    frame.Create(40, 30, 32);
    frame.Fill(CColor(100, 100, 100));
    left.SetRectXYWH(0, 0, 40, 30);
    left.SetTransparent(true);
    left.DrawDecoration(&frame);
    // The reference is read after the drawing, from x 20, right of the strip, so the comparisons
    // do not depend on a fixed colour.
    const uint32_t plain = frame.GetPixel(20, 15);
    EXPECT_NE(frame.GetPixel(3, 15), plain);
    EXPECT_NE(frame.GetPixel(10, 15), plain);
    EXPECT_EQ(frame.GetPixel(9, 15), plain) << "between the two lines";
}

} // namespace

namespace
{

TEST(DialogTextsTest, TheDialogModuleRegistersItsTextsForTranslation)
{
    struct Wanted
    {
        const char* english;
        // Null means that the record's comment is not compared.
        const char* comment;
        bool found;
    } wanted[] = {
        {"Close", nullptr, false},
        {"OK", nullptr, false},
        {"English",
         "In the following line, do not localize the word English. Instead, replace English with the name of the "
         "local language.",
         false},
    };
    // Scans the whole registry, so the order of registration does not matter. Texts are compared
    // as std::string because comparing the char pointers would compare addresses. "English" counts
    // as found only in a record that also carries the translator's comment.
    for (uint32_t i = 0; i < LocalizedText_GetRegisteredCount(); ++i)
    {
        const LocalizedTextRecord& record = LocalizedText_GetRegistered(i);
        for (Wanted& w : wanted)
            if (std::string(record.text->GetEnglish()) == w.english &&
                (!w.comment || (record.comment && std::string(record.comment) == w.comment)))
                w.found = true;
    }
    for (const Wanted& w : wanted)
        EXPECT_TRUE(w.found) << w.english;
    EXPECT_STREQ(Dialog_OkText().CStr(), "OK");
    EXPECT_STREQ(Dialog_CloseText().CStr(), "Close");
}

} // namespace
