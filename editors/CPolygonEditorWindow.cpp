/*
 * Lets the user draw and reshape a polygon with mouse and keyboard. SetTarget copies the target's
 * polygon into m_polygon, the edits work on that copy, and HandOver gives the whole of it back
 * after a change. While m_creating is set, left clicks append points until a right click or
 * ApplyChanges ends the shape; otherwise a click picks a point or inserts one on an edge, and
 * m_dragging lets mouse moves carry it along. m_selection holds point indices in the order they
 * were picked, and when it is empty, moves, flips, turns and Copy take the whole shape.
 * CPolygonPoints is the form in which points travel through the clipboard.
 */
#include "editors/CPolygonEditorWindow.h"

#include <cmath>
#include <numbers>

#include "foundation/Color.h"
#include "foundation/LocalizedText.h"
#include "foundation/Math.h"
#include "images/CFrameInterface.h"
#include "images/CSequence.h"
#include "images/SequenceList.h"
#include "objects/BoundMethodAction.h"
#include "objects/CArrayProperty.h"
#include "objects/CBoolProperty.h"
#include "objects/CFloatProperty.h"
#include "objects/ObjectClipboard.h"
#include "shell/KeyboardState.h"
#include "shell/MouseState.h"
#include "shell/TypedKeys.h"
#include "ui/CJMenu.h"
#include "ui/CJMenuEntry.h"
#include "ui/LevelEditorWindow.h"

IMPLEMENT_CLASS(CPolygonPoints, CObject, 1.0f, &CPolygonPoints::RegisterProperties);

namespace
{
const LocalizedText s_emptyShapeTitle("Empty Shape", "Title of the box after Delete in the polygon tool");
const LocalizedText s_emptyShapeText("The shape is cleared: click the points of a new one. An empty shape is never "
                                     "given to the brick or saved; until the new one has a point, the brick keeps "
                                     "the shape it had.",
                                     "Text of the box after Delete in the polygon tool");
} // namespace

namespace
{

// Tested by PickAt before it inserts on an edge and by CursorAt, so the cursor offers a new point
// only where a click would add one.
constexpr uint32_t kMostPointsForInsert = Polygon2D::kMaxPoints;
const CColor kBandColour(200, 200, 200, 255);
const CColor kPointColour(255, 255, 255, 255);

bool PolygonCtrlHeld()
{
    return GetKeyboardState().IsControlDown();
}

bool PolygonShiftHeld()
{
    return GetKeyboardState().IsShiftDown();
}

bool PolygonAltHeld()
{
    return GetKeyboardState().IsAltDown();
}

// The clipboard's polygon cursors; the toolkit's arrow while the data lacks them.
CSequence* PolygonCursor(const char* name)
{
    SequenceList& list = GetSequenceList();
    const uint32_t index = list.Find(name, VirtualArrayBase::kNoIndex);
    // A missing name is answered with the arrow, but an entry that is no CSequence gives null from
    // the cast below.
    if (index == VirtualArrayBase::kNoIndex)
        return CJWindow::GetWindowCursor(0);
    return dynamic_cast<CSequence*>(list.GetAt(index));
}

} // namespace

// --- clipboard form ------------------------------------------------------------------------------

CPolygonPoints::CPolygonPoints()
{
    ConstructOwnPropertyValues();
}

CPolygonPoints::~CPolygonPoints()
{
    DestructOwnPropertyValues();
}

// Xs and Ys are parallel arrays: entry i of both makes one point. The element descriptor is made
// anew for each array, so neither shares it with the other.
void CPolygonPoints::RegisterProperties(CClassInfo& info)
{
    using P = CPolygonPoints;
    constexpr uint32_t kShown = CPropertyDescriptor::kEditorEditable;
    auto element = [](const char* name) {
        return new CFloatProperty(name, BlockMember<float>(), kShown, 0.0f, {}, 0.0f, 0.0f, 1.0f);
    };
    info.AddProperty(new CArrayProperty("Xs", Member(&P::m_xCount), Member(&P::m_xCapacity), Member(&P::m_xs), "m_xs",
                                        false, element("X"), kShown));
    info.AddProperty(new CArrayProperty("Ys", Member(&P::m_yCount), Member(&P::m_yCapacity), Member(&P::m_ys), "m_ys",
                                        false, element("Y"), kShown));
    info.AddProperty(new CBoolProperty("IsWhole", Member(&P::m_isWhole), kShown, false, {}));
}

// Finds the arrays by the names given in RegisterProperties and uses the result without a null
// test, so a renamed property must be renamed here too. Each coordinate is stored only if its slot
// was granted, so the counts can differ after a failure; Paste checks for that.
void CPolygonPoints::Append(float x, float y)
{
    CClassInfo* info = SGetClassInfo();
    auto* xs = static_cast<CArrayProperty*>(info->FindProperty("Xs", nullptr));
    auto* ys = static_cast<CArrayProperty*>(info->FindProperty("Ys", nullptr));
    if (void* slot = xs->AppendElement(this))
        *static_cast<float*>(slot) = x;
    if (void* slot = ys->AppendElement(this))
        *static_cast<float*>(slot) = y;
}

// --- the window ----------------------------------------------------------------------------------

CPolygonEditorWindow::CPolygonEditorWindow() = default;

CPolygonEditorWindow::~CPolygonEditorWindow() = default;

// Takes the last of more than two points as the closing one and leaves it out: 4 stored points
// give 3, while 1 or 2 are given in full.
uint32_t CPolygonEditorWindow::EditableCount() const
{
    const uint32_t count = m_polygon.GetCount();
    return count > 2 ? count - 1 : count;
}

// An empty polygon is held back, so after Delete the target keeps its last shape until a first new
// point is placed.
void CPolygonEditorWindow::HandOver()
{
    // No brick is without a shape.
    if (m_target && m_polygon.GetCount() > 0)
        m_target->SetPolygon(m_polygon);
}

// The list is searched from end to end since it is not sorted. Its order carries meaning:
// SelectNextPoint starts from the first entry, FlipOrder pairs entries from both ends and Paste
// fills them in turn.
bool CPolygonEditorWindow::IsSelected(uint32_t index) const
{
    for (uint32_t selected : m_selection)
        if (selected == index)
            return true;
    return false;
}

// Selection, drag and creation state all refer to the previous polygon, so they are dropped with
// it. A null target, or one without a polygon, leaves an empty shape. Nothing pending is handed to
// the old target; ApplyChanges has to come first for that.
void CPolygonEditorWindow::SetTarget(CPolygonEditTarget* target)
{
    m_target = target;
    Polygon2D* source = target ? target->GetPolygon() : nullptr;
    if (source)
        m_polygon.CopyFrom(*source);
    else
        m_polygon.Clear();
    m_creating = false;
    m_dragging = false;
    m_merge = false;
    m_selection.clear();
}

// With keepOpen the points stay as clicked, and no hand-over is needed because OnMouseDown has
// already passed on each one. Otherwise the closed form differs from what the target last got, so
// it is handed over.
void CPolygonEditorWindow::FinishCreating(bool keepOpen)
{
    m_dragging = false;
    if (!keepOpen)
    {
        m_polygon.CloseShape();
        HandOver();
    }
    m_creating = false;
}

// Ends unfinished work as a right click would: a shape being drawn is closed, or left open while
// Shift is held.
void CPolygonEditorWindow::ApplyChanges()
{
    m_dragging = false;
    if (m_creating)
        FinishCreating(PolygonShiftHeld());
}

// Returns the index of the nearest point within reach, or -1 for none, for an empty polygon or
// without a target. FindNearestPoint reports a squared distance, hence the comparison with
// kPickSquared. An excluded index of -1 excludes nothing.
int32_t CPolygonEditorWindow::VertexNear(const Vector2D& at, int32_t excluded) const
{
    if (!m_target || m_polygon.GetCount() == 0)
        return -1;
    float squared = 0.0f;
    const int32_t found = m_polygon.FindNearestPoint(at, &squared, excluded);
    return found >= 0 && squared <= kPickSquared ? found : -1;
}

// Makes the same test as PickAt does before inserting, but changes nothing, so CursorAt can call
// it on any pointer position.
bool CPolygonEditorWindow::EdgeNear(const Vector2D& at) const
{
    if (m_polygon.GetCount() < 2)
        return false;
    float distance = 0.0f;
    float along = 0.0f;
    const int32_t edge = m_polygon.FindNearestEdge(at, kEdgeReach, &distance, -1, &along);
    return edge >= 0 && distance <= kEdgeReach;
}

// The dragged point itself is excluded; it lies under the pointer and would otherwise be found as
// its own merge target.
bool CPolygonEditorWindow::MergeTargetNear(const Vector2D& at) const
{
    return m_selection.size() == 1 && VertexNear(at, int32_t(m_selection[0])) >= 0;
}

// Returns whether the click was used. Points are tried before edges, because a point also lies on
// the edges it joins and would otherwise get a new point beside it instead of being picked.
bool CPolygonEditorWindow::PickAt(const Vector2D& at)
{
    const int32_t vertex = VertexNear(at, -1);
    const bool ctrl = PolygonCtrlHeld();
    if (vertex >= 0)
    {
        const auto index = uint32_t(vertex);
        if (!ctrl)
        {
            // A plain click on a point already selected keeps the whole selection, so that a group
            // can be dragged by one of its members.
            if (!IsSelected(index))
                m_selection.assign(1, index);
        }
        else if (IsSelected(index))
            std::erase(m_selection, index);
        else
            m_selection.push_back(index);
        m_merge = false;
        m_dragging = true;
        return true;
    }
    // A Ctrl click that misses the points must not lose a selection being gathered, so it ends
    // before the clearing below.
    if (ctrl)
        return true;
    m_selection.clear();
    if (!m_target || m_polygon.GetCount() < 2)
        return false;
    float distance = 0.0f;
    float along = 0.0f;
    const int32_t edge = m_polygon.FindNearestEdge(at, kEdgeReach, &distance, -1, &along);
    if (edge < 0 || distance > kEdgeReach)
        return false;
    // At the limit the click still counts as used, but no point is added and no drag begins.
    if (m_polygon.GetCount() >= kMostPointsForInsert)
        return true;
    m_polygon.InsertPoint(at.x, at.y, edge);
    HandOver();
    // The new point follows the edge's first point: a hit on edge 2 makes it point 3. It is
    // selected and dragged at once, so one press both inserts and places it.
    m_selection.assign(1, uint32_t(edge) + 1);
    m_dragging = true;
    return true;
}

// Button 0 draws or picks, button 1 finishes the drawing or opens the menu. A left click on an
// empty polygon starts a new shape without any further command.
bool CPolygonEditorWindow::OnMouseDown(int button, const MousePoint& point)
{
    const Vector2D at = WindowToPolygon(point);
    if (button == 0)
    {
        if (!m_creating && m_polygon.GetCount() != 0)
            return PickAt(at);
        m_anchor = at;
        // The band restarts at each click, so the line drawn by Draw runs from the newest point to
        // the pointer.
        m_band = {0.0f, 0.0f};
        if (!m_creating)
        {
            m_creating = true;
            m_polygon.Clear();
            m_selection.clear();
        }
        // Index -1 appends at the end, and the hand-over after it lets the target follow the shape
        // point by point.
        m_polygon.InsertPoint(at.x, at.y, -1);
        HandOver();
        return true;
    }
    if (button == 1)
    {
        if (m_creating)
            FinishCreating(PolygonShiftHeld());
        else
            OpenPointMenu();
    }
    return true;
}

bool CPolygonEditorWindow::OnMouseUp(int button, const MousePoint&)
{
    if (button != 0 || !m_dragging)
        return false;
    // Dropping a single point on another merges them by removing the dragged one. Later indices
    // shift down by the removal, so the selection is cleared rather than left pointing at other
    // points.
    if (m_merge && m_selection.size() == 1)
    {
        m_polygon.RemovePoint(m_selection[0]);
        m_selection.clear();
        HandOver();
    }
    m_merge = false;
    m_dragging = false;
    return true;
}

bool CPolygonEditorWindow::OnMouseMove(const MousePoint& point, const MousePoint& delta, CSequence**)
{
    const Vector2D at = WindowToPolygon(point);
    // The step is the difference of two converted positions, so the window's offset from the
    // polygon cancels out and only the movement remains.
    const Vector2D to = WindowToPolygon(MousePoint{point.x + delta.x, point.y + delta.y});
    const float dx = to.x - at.x;
    const float dy = to.y - at.y;
    m_band.x += dx;
    m_band.y += dy;
    if (!m_dragging)
        return false;
    MoveSelection(dx, dy);
    // Worked out again on every move, so dragging the point away from its neighbour calls the
    // merge off.
    if (m_selection.size() == 1 && m_target)
        m_merge = MergeTargetNear(to);
    return true;
}

// Also serves the arrow keys, with steps of one unit. Every call hands the polygon over, so the
// target follows a drag while it goes on.
void CPolygonEditorWindow::MoveSelection(float dx, float dy)
{
    if (m_selection.empty())
    {
        uint32_t count = m_polygon.GetCount();
        // The closing point gets no move of its own: a closed shape of 4 stored points is moved by
        // calls for 0, 1 and 2, leaving the last to MovePoint.
        if (m_polygon.IsClosed())
            --count;
        for (uint32_t i = 0; i < count; ++i)
            m_polygon.MovePoint(i, dx, dy);
    }
    else
    {
        for (uint32_t index : m_selection)
            m_polygon.MovePoint(index, dx, dy);
    }
    HandOver();
}

// The centre of the bounding box, not the mean of the points: x values 0, 0 and 10 give 5. It is
// rounded to whole units, so whole coordinates stay whole when flipped; in the default rounding
// mode halves go to the even number, so 1 and 4 give 2. An empty selection gives the origin.
Vector2D CPolygonEditorWindow::GetSelectionCentre() const
{
    if (m_selection.empty())
        return {0.0f, 0.0f};
    const Vector2D& first = m_polygon.GetPoint(m_selection[0]);
    float minX = first.x, maxX = first.x, minY = first.y, maxY = first.y;
    for (uint32_t index : m_selection)
    {
        const Vector2D& p = m_polygon.GetPoint(index);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {std::nearbyint((minX + maxX) * 0.5f), std::nearbyint((minY + maxY) * 0.5f)};
}

void CPolygonEditorWindow::SelectAllPoints()
{
    m_selection.clear();
    const uint32_t count = EditableCount();
    for (uint32_t i = 0; i < count; ++i)
        m_selection.push_back(i);
}

// Steps from the first entry of the selection and leaves one point selected. Without a selection,
// point 0 counts as current, so the first step goes to point 1. With 3 editable points the order
// is 0, 1, 2, 0.
void CPolygonEditorWindow::SelectNextPoint()
{
    if (m_polygon.GetCount() < 2)
        return;
    const uint32_t current = m_selection.empty() ? 0 : m_selection[0];
    const uint32_t next = current + 1 >= EditableCount() ? 0 : current + 1;
    m_selection.assign(1, next);
}

void CPolygonEditorWindow::SelectPreviousPoint()
{
    if (m_polygon.GetCount() < 2)
        return;
    const uint32_t current = m_selection.empty() ? 0 : m_selection[0];
    // From point 0, or with nothing selected, it wraps to the last editable point: 2 in a closed
    // triangle.
    const uint32_t previous = current == 0 ? EditableCount() - 1 : current - 1;
    m_selection.assign(1, previous);
}

// The transforms read only m_selection, so an empty one is filled with all points for the call and
// emptied again after it. The polygon is handed over once, when all points have their new places.
template <class Transform>
void CPolygonEditorWindow::OnSelectionOrAll(Transform transform)
{
    const bool all = m_selection.empty();
    if (all)
        SelectAllPoints();
    transform();
    if (all)
        m_selection.clear();
    HandOver();
}

void CPolygonEditorWindow::FlipHorizontally()
{
    OnSelectionOrAll([this] {
        const Vector2D c = GetSelectionCentre();
        for (uint32_t index : m_selection)
        {
            const Vector2D p = m_polygon.GetPoint(index);
            // Mirrors x about the centre: with a centre of 2, x 1 becomes 3 and x 4 becomes 0.
            m_polygon.SetPoint(index, c.x - (p.x - c.x), p.y);
        }
    });
}

void CPolygonEditorWindow::FlipVertically()
{
    OnSelectionOrAll([this] {
        const Vector2D c = GetSelectionCentre();
        for (uint32_t index : m_selection)
        {
            const Vector2D p = m_polygon.GetPoint(index);
            m_polygon.SetPoint(index, p.x, c.y - (p.y - c.y));
        }
    });
}

// Exchanges coordinates between the ends of the selection and works inwards, while the indices
// stay: for 0, 1, 2, 3 it swaps 0 with 3 and 1 with 2. With an odd number the middle point stays.
// On a whole shape this reverses the direction in which the outline runs.
void CPolygonEditorWindow::FlipOrder()
{
    OnSelectionOrAll([this] {
        const size_t k = m_selection.size();
        for (size_t i = 0; i < k / 2; ++i)
        {
            const uint32_t a = m_selection[i];
            const uint32_t b = m_selection[k - 1 - i];
            // Both positions are copied before either is written, or the second SetPoint would
            // store what the first had just put there.
            const Vector2D pa = m_polygon.GetPoint(a);
            const Vector2D pb = m_polygon.GetPoint(b);
            m_polygon.SetPoint(a, pb.x, pb.y);
            m_polygon.SetPoint(b, pa.x, pa.y);
        }
    });
}

// A positive angle turns clockwise on screen, as y grows downwards. For a quarter turn s is -1 and
// k is 0, so a point 10 to the right of the centre lands 10 below it. Only the centre is rounded,
// so turned points may get fractional coordinates.
void CPolygonEditorWindow::RotateSelection(float angle)
{
    OnSelectionOrAll([this, angle] {
        const Vector2D c = GetSelectionCentre();
        float s = 0.0f;
        float k = 1.0f;
        Math_FastSinCos(-angle, &s, &k);
        for (uint32_t index : m_selection)
        {
            const Vector2D p = m_polygon.GetPoint(index);
            const float dx = p.x - c.x;
            const float dy = p.y - c.y;
            m_polygon.SetPoint(index, c.x + k * dx + s * dy, c.y - s * dx + k * dy);
        }
    });
}

// Draws points that nearly share an x or a y onto their common average, each axis by itself. With
// fewer than two points selected it takes all. Results are written as it goes, so later points are
// compared with positions already aligned.
void CPolygonEditorWindow::SmartAlign()
{
    if (m_selection.size() < 2)
        SelectAllPoints();
    const size_t k = m_selection.size();
    for (size_t i = 0; i < k; ++i)
    {
        // A copy, because the writing loop below also reaches point i and must go on comparing
        // with its old position.
        const Vector2D p = m_polygon.GetPoint(m_selection[i]);
        float sumX = p.x, sumY = p.y;
        int countX = 0, countY = 0;
        for (size_t j = 0; j < k; ++j)
        {
            if (j == i)
                continue;
            const Vector2D& q = m_polygon.GetPoint(m_selection[j]);
            if (std::fabs(p.x - q.x) <= kAlignReach)
            {
                sumX += q.x;
                ++countX;
            }
            if (std::fabs(p.y - q.y) <= kAlignReach)
            {
                sumY += q.y;
                ++countY;
            }
        }
        if (countX == 0 && countY == 0)
            continue;
        // The sum began with the point's own value, hence the extra one in the divisor: 10 with
        // neighbours 11 and 12 in reach gives 33 / 3 = 11.
        const float newX = countX > 0 ? sumX / float(countX + 1) : p.x;
        const float newY = countY > 0 ? sumY / float(countY + 1) : p.y;
        for (uint32_t index : m_selection)
        {
            Vector2D q = m_polygon.GetPoint(index);
            if (std::fabs(p.x - q.x) <= kAlignReach)
                q.x = newX;
            if (std::fabs(p.y - q.y) <= kAlignReach)
                q.y = newY;
            m_polygon.SetPoint(index, q.x, q.y);
        }
    }
    HandOver();
    m_selection.clear();
}

// Digits name the fraction of a full turn, with 0, 1 and 2 standing for 10, 11 and 12: '8' gives
// 45 degrees, '0' gives 36 and '2' gives 30. R gives 45 degrees. Zero means that the key is no
// rotation key, which OnKeyDown relies on.
float PolygonEditor_KeyAngle(int key)
{
    constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
    if (key >= '3' && key <= '9')
        return kTurn / float(key - '0');
    if (key >= '0' && key <= '2')
        return kTurn / float(key - '0' + 10);
    if (key == 'R' || key == 'r')
        return std::numbers::pi_v<float> / 4.0f;
    return 0.0f;
}

// Alt is read when the entry is carried out, not when the menu opens, and reverses the turn. A
// divisor of 6 gives 60 degrees.
void CPolygonEditorWindow::RotateByMenu(int divisor)
{
    const float angle = 2.0f * std::numbers::pi_v<float> / float(divisor);
    RotateSelection(PolygonAltHeld() ? -angle : angle);
}

// The menu hangs on the level editor's root window, or on the editor itself if it has no root;
// without an editor nothing is created. The entries are bound to this window, which must still
// exist when one is chosen.
void CPolygonEditorWindow::OpenPointMenu()
{
    CJWindow* editor = GetLevelEditor();
    if (!editor)
        return;
    using Command = BoundMethodActionOf<CPolygonEditorWindow>;
    auto* menu = new CJPopupMenu(editor);
    auto add = [&](const char* text, void (CPolygonEditorWindow::*method)()) {
        menu->AddItem(new CJMenuItem(menu, text, new Command(this, method), 0));
    };
    add("Select &All Points", &CPolygonEditorWindow::SelectAllPoints);
    add("Select Next Point  &Tab&", &CPolygonEditorWindow::SelectNextPoint);
    menu->AddSeparator();
    add("&Flip Order/Normal", &CPolygonEditorWindow::FlipOrder);
    add("Flip &Horizontally", &CPolygonEditorWindow::FlipHorizontally);
    add("Flip &Vertically", &CPolygonEditorWindow::FlipVertically);
    menu->AddSeparator();
    add("Rotate 1/&6th Turn", &CPolygonEditorWindow::RotateSixth);
    add("Rotate 1/&8th Turn", &CPolygonEditorWindow::RotateEighth);
    add("Rotate 1/&12th Turn", &CPolygonEditorWindow::RotateTwelfth);
    add("Smart A&lign", &CPolygonEditorWindow::SmartAlign);
    CJWindow* root = editor->GetRootWindow();
    (root ? root : editor)->AddChildInFront(menu, WindowPlacement::kAtMouse, nullptr, 0, 0, 0);
}

// Returns false for keys it does not use, and for every key while a shape is being drawn.
bool CPolygonEditorWindow::OnKeyDown(int key)
{
    if (m_creating)
        return false;
    switch (key)
    {
    case TypedKey::kUp: MoveSelection(0.0f, -1.0f); return true;
    case TypedKey::kDown: MoveSelection(0.0f, 1.0f); return true;
    case TypedKey::kLeft: MoveSelection(-1.0f, 0.0f); return true;
    case TypedKey::kRight: MoveSelection(1.0f, 0.0f); return true;
    case TypedKey::kTab:
        if (PolygonShiftHeld())
            SelectPreviousPoint();
        else
            SelectNextPoint();
        return true;
    case TypedKey::kDelete: Delete(true); return true;
    case TypedKey::kContextMenu: OpenPointMenu(); return true;
    // Escape ends the drag but leaves the points where it has brought them. Without a drag the key
    // is passed on.
    case TypedKey::kEscape:
        if (!m_dragging)
            return false;
        // Ended first: the release puts the pointer back, and that move must
        // not carry the points along.
        m_dragging = false;
        m_merge = false;
        if (CJWindow* editor = GetLevelEditor())
            editor->ReleaseMouse();
        return true;
    case 'A':
    case 'a': SelectAllPoints(); return true;
    case 'F':
    case 'f': FlipOrder(); return true;
    case 'H':
    case 'h': FlipHorizontally(); return true;
    case 'L':
    case 'l': SmartAlign(); return true;
    case 'V':
    case 'v': FlipVertically(); return true;
    default: break;
    }
    // Reached by keys the switch does not know; the digits and R are told from the rest by a
    // nonzero angle.
    const float angle = PolygonEditor_KeyAngle(key);
    if (angle == 0.0f)
        return false;
    RotateSelection(PolygonAltHeld() ? -angle : angle);
    return true;
}

// With doIt false it only answers whether copying is possible. A whole shape is stored in its own
// coordinates, closing point included. A selection is stored relative to its centre, with
// m_isWhole left as ResetToDefaults sets it.
bool CPolygonEditorWindow::Copy(bool doIt)
{
    if (m_creating)
        return false;
    if (!doIt)
        return true;
    CPolygonPoints points;
    points.ResetToDefaults();
    if (m_selection.empty())
    {
        points.m_isWhole = true;
        for (uint32_t i = 0; i < m_polygon.GetCount(); ++i)
            points.Append(m_polygon.GetPoint(i).x, m_polygon.GetPoint(i).y);
    }
    else
    {
        // Offsets let the points be placed elsewhere: x 10 and 20 are stored as -5 and 5, and
        // pasted over two points centred on 40 they become 35 and 45.
        const Vector2D c = GetSelectionCentre();
        for (uint32_t index : m_selection)
            points.Append(m_polygon.GetPoint(index).x - c.x, m_polygon.GetPoint(index).y - c.y);
    }
    ObjectClipboard_Get().PutObject(&points);
    return true;
}

bool CPolygonEditorWindow::Cut(bool doIt)
{
    if (!Copy(doIt))
        return false;
    if (doIt)
        Delete(true);
    return true;
}

// A whole shape replaces the polygon. Other points only reposition the selection, the first copied
// going to the first picked, and need exactly as many points selected; with another number nothing
// changes, though the call still returns true.
bool CPolygonEditorWindow::Paste(bool doIt)
{
    if (m_creating)
        return false;
    ObjectClipboard& clipboard = ObjectClipboard_Get();
    if (!clipboard.HoldsKindOf(CPolygonPoints::SGetClassInfo()))
        return false;
    if (!doIt)
        return true;
    CObject* object = clipboard.GetObject(false);
    auto* points = dynamic_cast<CPolygonPoints*>(object);
    // Arrays of different lengths pair no points: nothing is pasted.
    if (points && points->m_xCount == points->m_yCount)
    {
        if (points->m_isWhole)
        {
            m_polygon.Clear();
            m_selection.clear();
            for (uint32_t i = 0; i < points->m_xCount; ++i)
                m_polygon.InsertPoint(points->m_xs[i], points->m_ys[i], -1);
            HandOver();
        }
        else if (points->m_xCount == m_selection.size())
        {
            // Taken before the loop, since each SetPoint would otherwise shift the centre for the
            // points that follow.
            const Vector2D c = GetSelectionCentre();
            for (uint32_t k = 0; k < points->m_xCount; ++k)
                m_polygon.SetPoint(m_selection[k], c.x + points->m_xs[k], c.y + points->m_ys[k]);
            HandOver();
        }
    }
    // The object obtained from the clipboard is released here on every path, including when it was
    // not usable.
    delete object;
    return true;
}

// Clears the whole shape whatever is selected, and makes no hand-over. As the polygon is then
// empty, the next left click starts a new one.
bool CPolygonEditorWindow::Delete(bool doIt)
{
    if (m_creating)
        return false;
    if (!doIt)
        return true;
    m_polygon.Clear();
    m_selection.clear();
    // In front of the editor that holds the tool.
    CJWindow* host = GetLevelEditorWindow();
    (host ? host : this)->OpenModalMessageBox(s_emptyShapeTitle.GetText(), DString(s_emptyShapeText.GetText()));
    return true;
}

// Foretells what a press would do, so its tests must keep the order of OnMouseDown and PickAt:
// drawing first, then points, then edges. During a drag, kDelete announces that letting go here
// would merge the point away.
CPolygonEditorWindow::CursorKind CPolygonEditorWindow::CursorAt(const MousePoint& point)
{
    const Vector2D at = WindowToPolygon(point);
    if (m_creating)
        return CursorKind::kAddPoint;
    if (m_dragging)
        return MergeTargetNear(at) ? CursorKind::kDelete : CursorKind::kMoving;
    if (m_target && VertexNear(at, -1) >= 0)
        return CursorKind::kMoving;
    // With Ctrl held a click beside the points inserts nothing, so the edge is not offered.
    if (m_target && !PolygonCtrlHeld() && EdgeNear(at))
        return m_polygon.GetCount() < kMostPointsForInsert ? CursorKind::kAddPoint : CursorKind::kArrow;
    return m_polygon.GetCount() == 0 ? CursorKind::kNewPolygon : CursorKind::kArrow;
}

CSequence* CPolygonEditorWindow::GetCursor(const MousePoint& point)
{
    switch (CursorAt(point))
    {
    case CursorKind::kMoving: return GetWindowCursor(6);
    case CursorKind::kAddPoint: return PolygonCursor("Add Point");
    case CursorKind::kDelete: return PolygonCursor("Delete");
    case CursorKind::kNewPolygon: return PolygonCursor("New Polygon");
    case CursorKind::kArrow: break;
    }
    return GetWindowCursor(0);
}

// Added to a polygon position it gives the window position. If the window's corner shows polygon
// point (30, 20), the offset is (-30, -20) and point (35, 20) is drawn at (5, 0). It covers a
// shift only, no scaling.
Vector2D CPolygonEditorWindow::DrawOffset()
{
    const Vector2D origin = WindowToPolygon(MousePoint{0, 0});
    return {-origin.x, -origin.y};
}

// Draws only the points and, during creation, the line to the pointer. A selected point at x 10
// gets an outline from 8 to 14.
void CPolygonEditorWindow::Draw(CFrameInterface* frame)
{
    if (!frame)
        return;
    const Vector2D o = DrawOffset();
    if (m_creating)
        frame->DrawLineSubPixel(m_anchor.x + o.x, m_anchor.y + o.y, m_anchor.x + m_band.x + o.x,
                                m_anchor.y + m_band.y + o.y, kBandColour);
    for (uint32_t i = 0; i < m_polygon.GetCount(); ++i)
    {
        const Vector2D& p = m_polygon.GetPoint(i);
        const float px = p.x + o.x;
        const float py = p.y + o.y;
        if (IsSelected(i))
        {
            frame->DrawRectOutlineXY(int(px - 2.0f), int(py - 2.0f), int(px + 4.0f), int(py + 4.0f), kPointColour);
            continue;
        }
        // An unselected point is a block of two by two pixels: x 7.6 fills columns 7 and 8.
        const int x = int(px);
        const int y = int(py);
        const int x1 = int(px + 1.0f);
        const int y1 = int(py + 1.0f);
        frame->SetPixel(x, y, kPointColour);
        frame->SetPixel(x1, y, kPointColour);
        frame->SetPixel(x, y1, kPointColour);
        frame->SetPixel(x1, y1, kPointColour);
    }
}
