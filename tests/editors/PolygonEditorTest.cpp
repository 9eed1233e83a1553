// The polygon tool on a test window that converts by a fixed offset and a
// target that records every polygon handed over: selection, dragging and
// merging, drawing a new polygon, the clipboard, the transforms, keys,
// cursors and what it draws.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "editors/CPolygonEditorWindow.h"
#include "foundation/Math.h"
#include "images/CFrame.h"
#include "tests/images/FrameTestHelpers.h"
#include "ui/CJMessageDialog.h"
#include "tests/support/FrameHash.h"
#include "objects/ObjectClipboard.h"
#include "platform/Keys.h"
#include "shell/TypedKeys.h"
#include "ui/CJMenu.h"
#include "ui/CJMenuEntry.h"
#include "ui/LevelEditorWindow.h"
#include "tests/ui/UiTestFixture.h"
#include "ui/TestSeams.h"

namespace
{

// Exercises the polygon tool without a real level editor. The fixture puts a forwarding host on a
// small screen, makes the tool and gives it a target whose polygon the test chooses. Mouse events
// are mostly sent straight to the tool at polygon coordinates, shifted by the fixed offset below,
// and keys are held in the shared keyboard state. Results are read in two places: the tool's
// working polygon, and the list of polygons handed to the target. A closed shape carries a copy of
// its first point at the end, so a square reads as five points.
constexpr int32_t kOffsetX = 10;
constexpr int32_t kOffsetY = 20;
constexpr float kPi = std::numbers::pi_v<float>;

using Point = std::pair<float, float>;
using Points = std::vector<Point>;
using Cursor = CPolygonEditorWindow::CursorKind;

// Hands out its own source polygon but never writes an edit back to it. Each hand-over is appended
// as a copy, so an empty list means that nothing was handed over.
class RecordingPolygonTarget : public CPolygonEditTarget
{
public:
    Polygon2D* GetPolygon() override { return &source; }
    void SetPolygon(const Polygon2D& polygon) override { handed.push_back(polygon); }

    Polygon2D source;
    std::vector<Polygon2D> handed;
};

class OffsetPolygonEditor : public CPolygonEditorWindow
{
public:
    // Undoes At for whole coordinates: window (110, 120) is polygon (100, 100).
    Vector2D WindowToPolygon(const MousePoint& point) override
    {
        return {float(point.x - kOffsetX), float(point.y - kOffsetY)};
    }
};

// Keeps the closing copy, so expected lists for closed shapes must repeat the first point at the
// end.
Points PointsOf(const Polygon2D& polygon)
{
    Points points;
    for (uint32_t i = 0; i < polygon.GetCount(); ++i)
        points.emplace_back(polygon.GetPoint(i).x, polygon.GetPoint(i).y);
    return points;
}

uint32_t Rgb(CFrame& frame, int x, int y)
{
    CColor colour(0, 0, 0, 0);
    frame.GetPixelColor(x, y, &colour);
    // Packs the colour as 0xRRGGBB and leaves alpha out, so white reads as 0xFFFFFF whatever its
    // alpha.
    return uint32_t(colour.red) << 16 | uint32_t(colour.green) << 8 | colour.blue;
}

Polygon2D Make(const Points& points, bool closed)
{
    std::vector<Vector2D> list;
    for (const Point& p : points)
        list.push_back({p.first, p.second});
    Polygon2D polygon;
    polygon.SetPoints(list.data(), uint32_t(list.size()));
    if (closed)
        polygon.CloseShape();
    return polygon;
}

// Hands its mouse moves to the tool, as the level editor does.
class ForwardingHost : public CJWindow
{
public:
    using CJWindow::CJWindow;
    bool OnMouseMove(const MousePoint& point, const MousePoint& delta, CSequence** cursor) override
    {
        // Until the fixture sets the tool, a move is reported as not handled.
        return tool && tool->OnMouseMove(point, delta, cursor);
    }
    CPolygonEditorWindow* tool = nullptr;
};

class PolygonEditorTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Room for the point menu at the mouse.
        frame_.Create(640, 480, 32);
        screen_ = new CScreenWindow(&frame_, nullptr);
        host_ = new ForwardingHost(screen_);
        host_->SetRectXYWH(0, 0, 200, 150);
        screen_->AddChild(host_, WindowPlacement::kNone, nullptr, 0, 0, CJWindow::kNoGrow | CJWindow::kPixelOffsets);
        // The host becomes the level editor window before the tool is made, and TearDown undoes
        // the two in the opposite order.
        SetLevelEditorWindow(host_);
        editor_ = new OffsetPolygonEditor();
        host_->tool = editor_;
    }
    void TearDown() override
    {
        // The tool is deleted by hand, while the level editor window and the screen are still
        // there.
        UiTestSeams::DeleteWindow(editor_);
        SetLevelEditorWindow(nullptr);
        UiTest::TearDown();
    }

    // The editor on the target holding the points.
    void Edit(const Points& points, bool closed)
    {
        target_.source = Make(points, closed);
        editor_->SetTarget(&target_);
        // Cleared after SetTarget, so Handed shows only what the test does from here on.
        target_.handed.clear();
    }
    void EditSquare() { Edit({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true); }
    // A mouse event at a polygon point.
    bool Down(int button, float x, float y) { return editor_->OnMouseDown(button, At(x, y)); }
    // The points move by the delta, not to the position: MoveBy(100, 100, -94, 0) takes a point at
    // x 100 to x 6, although the position passed is still the old one.
    bool MoveBy(float x, float y, int dx, int dy) { return editor_->OnMouseMove(At(x, y), {dx, dy}, nullptr); }
    bool Up(float x, float y) { return editor_->OnMouseUp(0, At(x, y)); }
    // Fractions are cut off, so a point at x 39.75 would be pressed at 39. Use whole coordinates
    // where the exact spot matters.
    static MousePoint At(float x, float y) { return {int32_t(x) + kOffsetX, int32_t(y) + kOffsetY}; }
    Points Now() const { return PointsOf(editor_->GetWorkingPolygon()); }
    // Gives an empty list when nothing was handed over, which looks the same as an empty polygon
    // handed over. Tests that care check target_.handed itself.
    Points Handed() const { return target_.handed.empty() ? Points{} : PointsOf(target_.handed.back()); }
    // Ctrl-click toggles, so the points given must not be selected already, and an index given
    // twice would end up unselected. Points are found by position, so each needs a spot of its
    // own.
    void Select(std::initializer_list<uint32_t> points)
    {
        // Ctrl-clicks add each point in turn.
        GetKeyboardState().OnKeyDown(KeyCode::LeftControl);
        for (uint32_t index : points)
        {
            const Vector2D p = editor_->GetWorkingPolygon().GetPoint(index);
            Down(0, p.x, p.y);
            Up(p.x, p.y);
        }
        GetKeyboardState().OnKeyUp(KeyCode::LeftControl);
        GetKeyboardState().ClearAll(true);
    }
    static void Hold(int key) { GetKeyboardState().OnKeyDown(key); }
    // Releases every key, not just the one held last.
    static void Let() { GetKeyboardState().ClearAll(true); }

    ForwardingHost* host_ = nullptr;
    OffsetPolygonEditor* editor_ = nullptr;
    RecordingPolygonTarget target_;
};

TEST_F(PolygonEditorTest, TabWalksTheEditablePointsAndNeverSelectsTheClosingCopy)
{
    EditSquare();
    std::vector<uint32_t> walked;
    // The square has editable points 0 to 3 and its closing copy at 4, so the fourth press must go
    // from 3 back to 0.
    for (int i = 0; i < 4; ++i)
    {
        editor_->OnKeyDown(TypedKey::kTab);
        walked.push_back(editor_->GetSelectedPoints().at(0));
    }
    EXPECT_EQ(walked, (std::vector<uint32_t>{1, 2, 3, 0})) << "from none, 1 first";
    Hold(KeyCode::LeftShift);
    editor_->OnKeyDown(TypedKey::kTab);
    Let();
    EXPECT_EQ(editor_->GetSelectedPoints(), std::vector<uint32_t>{3}) << "Shift+Tab from 0";
}

TEST_F(PolygonEditorTest, DraggingMovesTheSelectionOrTheWholePolygonAndMergesOntoAPoint)
{
    EditSquare();
    // Ctrl-click the only selected point: the selection empties and the drag moves everything.
    Select({2});
    Hold(KeyCode::LeftControl);
    // Point 2 is still selected, so this press takes it out of the selection but starts a drag all
    // the same. Ctrl is needed only for the press and is let go before the move.
    EXPECT_TRUE(Down(0, 100, 100));
    Let();
    EXPECT_TRUE(editor_->GetSelectedPoints().empty());
    MoveBy(100, 100, 5, 0);
    EXPECT_TRUE(Up(105, 100));
    EXPECT_EQ(Handed(), (Points{{5, 0}, {105, 0}, {105, 100}, {5, 100}, {5, 0}})) << "the closing copy with point 0";

    // A point dragged to within 10 of another shows the merge and is removed on release.
    EditSquare();
    EXPECT_TRUE(Down(0, 100, 100));
    // Takes point 2 to (6, 100), which is 6 away from point 3 at (0, 100) and so inside the merge
    // distance.
    MoveBy(100, 100, -94, 0);
    EXPECT_TRUE(editor_->IsMerging());
    EXPECT_EQ(editor_->CursorAt(At(6, 100)), Cursor::kDelete);
    Up(6, 100);
    // The dragged point is the one that goes; point 3 keeps its place and does not move to the
    // release position.
    EXPECT_EQ(Handed(), (Points{{0, 0}, {100, 0}, {0, 100}, {0, 0}})) << "still closed";
    EXPECT_TRUE(editor_->GetSelectedPoints().empty());
}

TEST_F(PolygonEditorTest, ClipboardCarriesWholePolygonsAndSelectionsAboutTheirCentre)
{
    EditSquare();
    ASSERT_TRUE(editor_->Copy(true));
    // The object returned belongs to the test, which deletes it after the checks.
    auto* copied = dynamic_cast<CPolygonPoints*>(ObjectClipboard_Get().GetObject(false));
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->m_isWhole);
    EXPECT_EQ(copied->m_xCount, 5u) << "the closing copy included";
    delete copied;
    Edit({}, false);
    ASSERT_TRUE(editor_->Paste(true));
    EXPECT_EQ(Handed(), PointsOf(Make({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true)));

    // Three points relative to their centre (50, 50), pasted about another centre.
    EditSquare();
    Select({0, 1, 2});
    ASSERT_TRUE(editor_->Copy(true));
    Edit({{200, 200}, {220, 200}, {220, 220}, {200, 220}, {0, 0}}, false);
    Select({0, 1, 3});
    ASSERT_TRUE(editor_->Paste(true));
    // The centre is the middle of the bounds, not the average of the points: (200, 200), (220,
    // 200) and (200, 220) give (210, 210). The copied offsets (-50, -50), (50, -50) and (50, 50)
    // then give (160, 160), (260, 160) and (260, 260). Points 2 and 4 are not selected and stay.
    EXPECT_EQ(Handed(), (Points{{160, 160}, {260, 160}, {220, 220}, {260, 260}, {0, 0}})) << "about (210, 210)";
    Edit({{200, 200}, {220, 200}, {220, 220}, {200, 220}, {0, 0}}, false);
    Select({0, 4});
    ASSERT_EQ(editor_->GetSelectedPoints().size(), 2u);
    const Points before = Now();
    editor_->Paste(true);
    EXPECT_EQ(Now(), before) << "three values onto two points";

    // Arrays of different lengths pair nothing.
    CPolygonPoints uneven;
    uneven.ResetToDefaults();
    uneven.m_isWhole = true;
    uneven.Append(1, 2);
    uneven.Append(3, 4);
    uneven.Append(5, 6);
    ASSERT_TRUE(ObjectClipboard_Get().PutObject(&uneven));
    // Reading the object back gives a separate copy whose counts can be changed.
    auto* read = dynamic_cast<CPolygonPoints*>(ObjectClipboard_Get().GetObject(false));
    ASSERT_NE(read, nullptr);
    // Only the count is lowered, so the object put on the clipboard has three x values and two y
    // values.
    read->m_yCount = 2;
    ASSERT_TRUE(ObjectClipboard_Get().PutObject(read));
    // Put back before the delete, so the object is destroyed with the count its array was built
    // with.
    read->m_yCount = 3;
    delete read;
    editor_->Paste(true);
    EXPECT_EQ(Now(), before);
    // Nothing has cleared the list since the last Edit, so this covers both refused pastes.
    EXPECT_TRUE(target_.handed.empty());
}

TEST_F(PolygonEditorTest, SmartAlignSnapsNearCoordinatesAndEmptiesTheSelection)
{
    Edit({{0, 0}, {10, 100}, {200, 5}}, true);
    editor_->SmartAlign();
    // X values 0 and 10 meet at 5, and Y values 0 and 5 at 2.5, while 200 and 100 have no near
    // neighbour and stay. The closing copy follows point 0.
    EXPECT_EQ(Handed(), (Points{{5, 2.5f}, {5, 100}, {200, 2.5f}, {5, 2.5f}}));
    EXPECT_TRUE(editor_->GetSelectedPoints().empty());
}

TEST_F(PolygonEditorTest, RotationKeysTurnByTheirFractionAndAltTurnsBack)
{
    struct Case
    {
        int key;
        float angle;
    };
    // A digit gives the fraction of a full turn: 3 and 9 stand for themselves, while 0, 1 and 2
    // stand for 10, 11 and 12. R is an eighth of a turn.
    for (const Case& c : {Case{'3', 2 * kPi / 3}, Case{'0', 2 * kPi / 10}, Case{'1', 2 * kPi / 11},
                          Case{'2', 2 * kPi / 12}, Case{'R', kPi / 4}, Case{'9', 2 * kPi / 9}})
        EXPECT_FLOAT_EQ(PolygonEditor_KeyAngle(c.key), c.angle) << char(c.key);

    // A point and its centre: turning about the selection's centre.
    for (const bool alt : {false, true})
    {
        for (const int key : {'3', '0', '1'})
        {
            // Nothing is selected, so the whole line turns about its middle (20, 0), with point 1
            // at a radius of 20.
            Edit({{0, 0}, {40, 0}}, false);
            if (alt)
                Hold(KeyCode::LeftAlt);
            EXPECT_TRUE(editor_->OnKeyDown(key));
            Let();
            const float a = alt ? -PolygonEditor_KeyAngle(key) : PolygonEditor_KeyAngle(key);
            float s = 0;
            float k = 0;
            // The expected point uses the fast sine and cosine too, because an exact comparison
            // could fail against the standard ones. For '3', k is about -0.5 and s about -0.87,
            // which puts point 1 near (10, 17.3).
            Math_FastSinCos(-a, &s, &k);
            EXPECT_EQ(Handed().at(1), (Point{20 + k * 20, -s * 20})) << char(key) << (alt ? " with Alt" : "");
        }
    }

    // One whole-number point turns about itself.
    Edit({{0, 0}, {40, 0}}, false);
    Select({1});
    editor_->OnKeyDown('R');
    EXPECT_EQ(Now(), (Points{{0, 0}, {40, 0}}));
}

TEST_F(PolygonEditorTest, DrawingANewPolygonStopsAtThreeHundredPointsAndAClosingRightPress)
{
    // Spreads the presses over rows of 150, so none falls on the point before it, which would add
    // nothing. The press beyond the limit is still taken, but the count stays at 300.
    for (int i = 0; i < 301; ++i)
        EXPECT_TRUE(Down(0, float(i % 150), float(i / 150)));
    EXPECT_EQ(editor_->GetWorkingPolygon().GetCount(), 300u);
    Edit({}, false);
    Down(0, 1, 1);
    Down(0, 50, 1);
    Down(0, 50, 1);
    EXPECT_EQ(Now(), (Points{{1, 1}, {50, 1}})) << "a press on the last point adds none";
    Down(0, 50, 50);
    // Left presses while drawing hand the shape over too, so the list is cleared to leave only
    // what the closing press sends.
    target_.handed.clear();
    // The position of the right press is not added as a point; the shape is closed with a copy of
    // (1, 1).
    EXPECT_TRUE(Down(1, 0, 0));
    EXPECT_FALSE(editor_->IsCreating());
    EXPECT_EQ(Handed(), (Points{{1, 1}, {50, 1}, {50, 50}, {1, 1}}));

    Edit({}, false);
    Down(0, 1, 1);
    Down(0, 50, 1);
    target_.handed.clear();
    // With Shift held, the right press ends the drawing without closing the shape and hands
    // nothing over.
    Hold(KeyCode::LeftShift);
    Down(1, 0, 0);
    Let();
    EXPECT_FALSE(editor_->IsCreating());
    EXPECT_EQ(Now(), (Points{{1, 1}, {50, 1}})) << "open";
    EXPECT_TRUE(target_.handed.empty());
}

TEST_F(PolygonEditorTest, EditsAndKeysWhileDrawingGoElsewhereAndDeleteClearsTheShapeButNeverHandsItOverEmpty)
{
    Down(0, 1, 1);
    // A refused key returns false, which leaves it for others to handle. The casts give the list a
    // single element type, as a braced list in a range for needs.
    for (int key : {int('3'), TypedKey::kTab, TypedKey::kDelete, TypedKey::kUp, int('a')})
        EXPECT_FALSE(editor_->OnKeyDown(key)) << key;
    EXPECT_FALSE(editor_->Cut(false));
    EXPECT_FALSE(editor_->Copy(false));
    EXPECT_FALSE(editor_->Paste(false));
    EXPECT_FALSE(editor_->Delete(false));

    // Cleared for a new shape, and said so: the target never gets an empty one.
    EditSquare();
    Select({1});
    EXPECT_TRUE(editor_->OnKeyDown(TypedKey::kDelete));
    // Only point 1 was selected, yet the Delete key clears the whole shape.
    EXPECT_EQ(Now(), Points{});
    EXPECT_TRUE(target_.handed.empty());
    EXPECT_TRUE(editor_->GetSelectedPoints().empty());
    auto* box = dynamic_cast<CJMessageDialog*>(screen_->GetFirstChild());
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->GetTextCStr(), "Empty Shape");
    UiTestSeams::DeleteWindow(box);
    Down(0, 5, 5);
    EXPECT_EQ(Handed(), (Points{{5, 5}})) << "the new shape's first point";
}

TEST_F(PolygonEditorTest, EscapeEndsADragWhereItIsAndIsOtherwiseNotTaken)
{
    EditSquare();
    EXPECT_FALSE(editor_->OnKeyDown(TypedKey::kEscape));
    // Moves go through the screen here, and the host passes them on to the tool. This first one
    // sets the pointer's starting place, so the next gives a delta of (3, 4).
    screen_->DispatchMouseMoveTo(At(100, 0));
    Down(0, 100, 0);
    screen_->DispatchMouseMoveTo(At(103, 4));
    // The release puts the pointer back where the editor window was pressed.
    EXPECT_TRUE(editor_->OnKeyDown(TypedKey::kEscape));
    EXPECT_FALSE(editor_->IsDragging());
    // Escape keeps what the drag has done so far; the point does not return to (100, 0).
    EXPECT_EQ(Now().at(1), (Point{103, 4}));
}

TEST_F(PolygonEditorTest, EdgePressesInsertBelowThreeHundredPoints)
{
    EditSquare();
    EXPECT_TRUE(Down(0, 50, 5));
    // The new point lands where the press was, 5 off the edge, not on the edge itself. It takes
    // index 1, between the two ends of that edge.
    EXPECT_EQ(Handed(), (Points{{0, 0}, {50, 5}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}));
    EXPECT_EQ(editor_->GetSelectedPoints(), std::vector<uint32_t>{1});
    Up(50, 5);
    EXPECT_FALSE(Down(0, 50, 50)) << "far from every edge";

    // 299 vertices and the closing copy; the edge (297, 0)-(297, 200) is far from them.
    Points many;
    // 298 points along the top and one at (297, 200) make 299, and closing adds the 300th. The
    // limit counts the closing copy.
    for (int i = 0; i < 298; ++i)
        many.push_back({float(i), 0});
    many.push_back({297, 200});
    Edit(many, true);
    ASSERT_EQ(editor_->GetWorkingPolygon().GetCount(), 300u);
    EXPECT_EQ(editor_->CursorAt(At(300, 100)), Cursor::kArrow) << "no insert at 300 points";
    // The spot is only 3 from the edge and about 100 from the nearest vertex, so the point limit
    // is what stops the insert. The press still returns true.
    EXPECT_TRUE(Down(0, 300, 100));
    EXPECT_EQ(editor_->GetWorkingPolygon().GetCount(), 300u);
    EXPECT_TRUE(target_.handed.empty());
}

TEST_F(PolygonEditorTest, RightPressOpensThePointMenuAtTheMouseAndAltTurnsItsRotationsBack)
{
    EditSquare();
    MoveMouse(60, 70);
    // The press is given polygon point (0, 0), but the menu has to open at the real mouse position
    // set above.
    EXPECT_TRUE(Down(1, 0, 0));
    auto* menu = dynamic_cast<CJPopupMenu*>(screen_->GetFirstChild());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetScreenRect().left, 60);
    EXPECT_EQ(menu->GetScreenRect().top, 70);
    std::vector<std::string> texts;
    CJMenuEntry* sixth = nullptr;
    // Entries are read in child order, which is the order expected below; the empty texts are part
    // of that list.
    for (CJWindow* entry = menu->GetFirstChild(); entry; entry = entry->GetNextSibling())
    {
        texts.emplace_back(entry->GetTextCStr());
        if (texts.back() == "Rotate 1/6th Turn")
            sixth = dynamic_cast<CJMenuEntry*>(entry);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Select All Points", "Select Next Point  Tab", "", "Flip Order/Normal",
                                               "Flip Horizontally", "Flip Vertically", "", "Rotate 1/6th Turn",
                                               "Rotate 1/8th Turn", "Rotate 1/12th Turn", "Smart Align"}));
    ASSERT_NE(sixth, nullptr);
    // The polygon is replaced while the menu is open, so the entry must act on the one current
    // when it is chosen.
    Edit({{0, 0}, {40, 0}}, false);
    Hold(KeyCode::LeftAlt);
    sixth->Choose();
    Let();
    float s = 0;
    float k = 0;
    // A sixth of a turn is pi/3, and Alt makes it negative. The rotation test passes the angle
    // negated, so here it goes in positive: k is about 0.5 and s about 0.87, giving roughly (30,
    // -17.3).
    Math_FastSinCos(kPi / 3, &s, &k);
    EXPECT_EQ(Handed().at(1), (Point{20 + k * 20, -s * 20})) << "-pi/3";
}

TEST_F(PolygonEditorTest, CursorsFollowWhatAPressWouldDo)
{
    EXPECT_EQ(editor_->CursorAt(At(0, 0)), Cursor::kNewPolygon) << "no points";
    EditSquare();
    // This spot also lies on an edge of the square, so it shows that a vertex wins over an edge.
    EXPECT_EQ(editor_->CursorAt(At(100, 3)), Cursor::kMoving) << "over a vertex";
    EXPECT_EQ(editor_->CursorAt(At(50, 5)), Cursor::kAddPoint) << "near an edge";
    EXPECT_EQ(editor_->CursorAt(At(50, 50)), Cursor::kArrow);
    Down(0, 100, 100);
    // The same spot gave an arrow just before; during a drag the cursor no longer depends on what
    // is under it.
    EXPECT_EQ(editor_->CursorAt(At(50, 50)), Cursor::kMoving) << "dragging";
    Up(100, 100);
    Edit({}, false);
    Down(0, 1, 1);
    EXPECT_EQ(editor_->CursorAt(At(50, 50)), Cursor::kAddPoint) << "creating";
}

TEST_F(PolygonEditorTest, DrawsDotsBoxesAndTheRubberBand)
{
    Edit({{10, 10}, {40, 10}}, false);
    Select({1});
    CFrame frame;
    frame.Create(100, 100, 32);
    editor_->Draw(&frame);
    // Point 0 at (10, 10) is drawn at (20, 30) once the offset is added, and its dot covers the
    // pixels to (21, 31).
    for (auto [x, y] : {std::pair{20, 30}, {21, 30}, {20, 31}, {21, 31}})
        EXPECT_EQ(Rgb(frame, x, y), 0xFFFFFFu) << x << "," << y;
    EXPECT_EQ(Rgb(frame, 22, 32), 0u) << "two by two";
    // The selected point 1 is at (50, 30) in the frame, so its box starts at (48, 28), and the
    // middle stays black.
    EXPECT_EQ(Rgb(frame, 48, 28), 0xFFFFFFu) << "the box's corner (P - 2)";
    EXPECT_EQ(Rgb(frame, 50, 30), 0u) << "hollow";

    Edit({}, false);
    Down(0, 5, 5);
    // Moves the free end of the band to (25, 5). In the frame it runs from (15, 25) to (35, 25),
    // and the pixel read below is its middle.
    MoveBy(5, 5, 20, 0);
    CFrame band;
    band.Create(100, 100, 32);
    editor_->Draw(&band);
    // The sub-pixel line blends its colour in: a grey of about 200.
    const uint32_t grey = Rgb(band, 25, 25);
    // Repeating the low byte in all three channels gives the same value only if red, green and
    // blue are equal, as 0xC8 gives 0xC8C8C8.
    EXPECT_EQ(grey, (grey & 0xFF) * 0x010101u);
    EXPECT_NEAR(double(grey & 0xFF), 200.0, 2.0);
}

TEST_F(PolygonEditorTest, ABricksPolygonWithOnePointSelectedDrawsAsPinned)
{
    // A brick's collision polygon (39.5 x 22), outlined as the level editor
    // draws it, then the tool's dots and the selected point's box.
    Edit({{0.25f, -11}, {39.75f, -11}, {39.75f, 11}, {0.25f, 11}}, true);
    // From no selection, Tab picks point 1. It needs no press, which At would place at a cut-off
    // coordinate here.
    editor_->OnKeyDown(TypedKey::kTab);
    for (const uint32_t depth : {16u, 32u})
    {
        ScopedScreenDepth screenDepth(depth);
        CFrame frame;
        frame.Create(64, 56, depth);
        // Cleared first so that pixels nothing draws on are the same in every run.
        frame.Clear();
        // Uses the tool's own offset so the outline lines up with the dots, and comes first so
        // that the dots and box lie on top. Swapping the two draws could change the pixels where
        // they overlap.
        editor_->GetWorkingPolygon().Draw(&frame, kOffsetX, kOffsetY, CColor(0, 128, 0, 255), false, false);
        editor_->Draw(&frame);
        const std::string name = "polygon-editor-brick-" + std::to_string(depth);
        DumpSceneIfAsked(frame, name.c_str());
        // Each depth has its own expected hash. On a mismatch the message prints the actual one in
        // hex.
        EXPECT_EQ(FrameHash(frame), depth == 16 ? 0x9111182d02ebc65aull : 0xc5c3ded0d8137502ull)
            << depth << " bits: " << std::hex << FrameHash(frame);
    }
}

} // namespace
