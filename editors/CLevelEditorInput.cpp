// The level editor's mouse and keys: presses and drags that select, move
// and paint bricks (a right drag lays the palette's style, beside the
// bricks it would overlap), the wheel that steps the selection's style,
// and the keys that move, add and delete bricks or leave.
#include "editors/CLevelEditor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "editors/CLevelEditorStatusWindow.h"
#include "editors/CPropertyWindow.h"
#include "foundation/LocalizedText.h"
#include "foundation/Polygon2D.h"
#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickStyleSheet.h"
#include "game/rounds/CBackgroundDefinition.h"
#include "game/rounds/CBrickLayout.h"
#include "shell/KeyboardState.h"
#include "shell/MouseState.h"
#include "shell/TypedKeys.h"
#include "ui/LevelEditorWindow.h"
#include "ui/SmallWindows.h"

namespace
{

constexpr uint32_t kLeft = 1;
constexpr uint32_t kRight = 2;
constexpr uint32_t kMiddle = 4;
// The squared distance a left drag must cover before bricks move.
constexpr uint32_t kDragThreshold = 25;
// The longest step of a right drag between two places it paints at.
constexpr int32_t kPaintStep = 4;
// A new brick closer than this to another brick's position is dropped.
constexpr float kStackedDistance = 5.0f;

const LocalizedText s_notLaidText("The background \"%s[Background]\" lays its own brick \"%s[Brick]\" here in every "
                                  "round, over the round's bricks: a brick laid here would be hidden under it. Lay it "
                                  "beside that brick.",
                                  "Text of the box refusing a brick under a background's brick");

bool ControlHeld()
{
    return GetKeyboardState().IsControlDown();
}

bool ShiftHeld()
{
    return GetKeyboardState().IsShiftDown();
}

// A brick's grid shape with every vertex drawn one pixel towards its centre,
// so that bricks that only touch do not count as overlapping.
Polygon2D InnerShape(const Polygon2D& shape)
{
    std::vector<Vector2D> points(shape.GetPoints(), shape.GetPoints() + shape.GetCount());
    const Vector2D centre = shape.GetCentroid();
    for (Vector2D& p : points)
    {
        const float dx = centre.x - p.x;
        const float dy = centre.y - p.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        if (length > 1.0f)
        {
            p.x += dx / length;
            p.y += dy / length;
        }
    }
    Polygon2D inner;
    inner.SetPoints(points.data(), uint32_t(points.size()));
    return inner;
}

// Whether the shape at the position overlaps the grid shape of one of the bricks.
bool OverlapsAny(const Polygon2D& inner, const Vector2D& at, const std::vector<CBrickBase*>& bricks)
{
    for (CBrickBase* other : bricks)
        if (const Polygon2D* shape = other->GetGridPolygon();
            shape && inner.Intersects(at, *shape, other->m_BrickPosition))
            return true;
    return false;
}

} // namespace

void CLevelEditor::RepaintBrick(CBrickBase* brick, uint32_t style)
{
    CBrickBase* fresh = CreateBrickAtMouse(0, 0);
    if (!fresh)
        return;
    fresh->CopyFrom(brick);
    fresh->SetStyleSheet(style);
    SelectBrick(brick, false);
    DeleteSelection();
    SelectBrick(fresh, false);
}

bool CLevelEditor::SnapEnabled() const
{
    return m_statusWindow && m_statusWindow->GetSnap() && !ShiftHeld();
}

void CLevelEditor::RightButtonAt(const MousePoint& point)
{
    if (!MayChangeRound())
        return;
    const uint32_t style = m_statusWindow ? m_statusWindow->GetSelectedStyle() : 0;
    // A point inside a brick's grid shape is on that brick, though its
    // picture may be clear there: no brick is laid half over it.
    CBrickBase* under = BrickAtPoint(point.x, point.y);
    if (!under)
        under = BrickWithGridAt(point.x, point.y);
    if (CBrickBase* brick = under)
    {
        if (style != 0 && brick->m_StyleSheetIndex != style)
            RepaintBrick(brick, style);
        return;
    }
    CBrickBase* brick = CreateBrickAtMouse(point.x, point.y);
    if (!brick)
        return;
    SelectBrick(brick, false);
    if (!SnapEnabled())
    {
        RefuseUnderBackgroundBrick(brick);
        return;
    }
    // Laid over a brick, it moves beside it; laid free, the snap may still
    // pull it onto a neighbour's corner, and then it stays where it was laid.
    const Vector2D laid = brick->m_BrickPosition;
    if (Overlaps(brick))
    {
        if (!PlaceBesideNeighbours(brick))
        {
            DeleteSelection();
            return;
        }
    }
    else
    {
        SnapPlacedSelection();
        if (Overlaps(brick))
            brick->PlaceAt(laid);
    }
    float nearest = -1.0f;
    for (uint32_t i = 0; i < m_round->GetBrickCount(); ++i)
    {
        CBrickBase* other = m_round->GetBricks()[i];
        if (!other || other == brick)
            continue;
        Vector2D between;
        between.Subtract(other->m_BrickPosition, brick->m_BrickPosition);
        const float distance = Vector2D::Length(between);
        if (nearest < 0.0f || distance < nearest)
            nearest = distance;
    }
    if (nearest >= 0.0f && nearest < kStackedDistance)
    {
        DeleteSelection();
        return;
    }
    // Snapped beside a neighbour at the playfield's edge, part of it may lie
    // off the playfield: moved back it would overlap, so it is not laid.
    if (m_round->MoveBrickWhollyInside(brick) && Overlaps(brick))
    {
        DeleteSelection();
        return;
    }
    if (RefuseUnderBackgroundBrick(brick))
        return;
    ReplaceBricks();
}

bool CLevelEditor::RefuseUnderBackgroundBrick(CBrickBase* brick)
{
    if (!BackgroundBrickUnder(brick))
        return false;
    DeleteSelection();
    return true;
}

CBrickBase* CLevelEditor::BackgroundBrickUnder(CBrickBase* brick)
{
    const Polygon2D* shape = brick->GetGridPolygon();
    if (!shape || shape->GetCount() == 0)
        return nullptr;
    const Polygon2D inner = InnerShape(*shape);
    for (CSprite* sprite : m_backgroundBricks)
    {
        CBrickBase* always = GetBrickOfSprite(sprite);
        if (!always || !OverlapsAny(inner, brick->m_BrickPosition, {always}))
            continue;
        // Said once the buttons are up: once for a whole right drag, and in
        // front of the editor, which a press brings forward.
        m_notLaidText = s_notLaidText.GetText();
        m_notLaidText.ReplaceAll("%s[Background]", DString(GetBackgroundList().GetItemName(m_backgroundShown)));
        m_notLaidText.ReplaceAll("%s[Brick]", always->m_Name);
        return always;
    }
    return nullptr;
}

std::vector<CBrickBase*> CLevelEditor::BricksNear(CBrickBase* brick, float reach) const
{
    std::vector<CBrickBase*> near;
    const Vector2D at = brick->m_BrickPosition;
    for (uint32_t i = 0; i < m_round->GetBrickCount(); ++i)
    {
        CBrickBase* other = m_round->GetBricks()[i];
        if (other && other != brick && std::fabs(other->m_BrickPosition.x - at.x) < reach &&
            std::fabs(other->m_BrickPosition.y - at.y) < reach)
            near.push_back(other);
    }
    return near;
}

bool CLevelEditor::Overlaps(CBrickBase* brick) const
{
    const Polygon2D* shape = brick->GetGridPolygon();
    if (!shape || shape->GetCount() == 0)
        return false;
    const auto size = float(std::max(shape->GetRight() - shape->GetLeft(), shape->GetBottom() - shape->GetTop()));
    return OverlapsAny(InnerShape(*shape), brick->m_BrickPosition, BricksNear(brick, 2.0f * size + 2.0f));
}

bool CLevelEditor::PlaceBesideNeighbours(CBrickBase* brick)
{
    const Polygon2D* shape = brick->GetGridPolygon();
    if (!shape || shape->GetCount() == 0)
        return true;
    const Polygon2D inner = InnerShape(*shape);
    const Vector2D at = brick->m_BrickPosition;
    // Only bricks within reach can touch the brick or any place it may move to.
    const auto reach = float(std::max(shape->GetRight() - shape->GetLeft(), shape->GetBottom() - shape->GetTop()));
    const std::vector<CBrickBase*> near = BricksNear(brick, 3.0f * reach + 2.0f);
    if (!OverlapsAny(inner, at, near))
        return true;
    // The nearest move, within one brick's size, that puts one of its
    // vertices on a neighbour's vertex and overlaps nothing: edge to edge.
    // A drag's bricks go on in its direction: moves forward first, then any.
    bool found = false;
    Vector2D best{0.0f, 0.0f};
    for (int pass = 0; pass < 2 && !found; ++pass)
    {
        const bool forwardOnly = pass == 0;
        if (forwardOnly && m_paintDX == 0 && m_paintDY == 0)
            continue;
        float bestDistance = reach * reach;
        for (CBrickBase* other : near)
        {
            const Polygon2D* otherShape = other->GetGridPolygon();
            if (!otherShape)
                continue;
            for (uint32_t i = 0; i < shape->GetVertexCount(); ++i)
                for (uint32_t j = 0; j < otherShape->GetVertexCount(); ++j)
                {
                    const Vector2D& p = shape->GetPoint(i);
                    const Vector2D& q = otherShape->GetPoint(j);
                    const Vector2D move{q.x + other->m_BrickPosition.x - p.x - at.x,
                                        q.y + other->m_BrickPosition.y - p.y - at.y};
                    const float distance = move.x * move.x + move.y * move.y;
                    if (distance > bestDistance || (found && distance == bestDistance))
                        continue;
                    if (forwardOnly && move.x * float(m_paintDX) + move.y * float(m_paintDY) <= 0.0f)
                        continue;
                    if (OverlapsAny(inner, {at.x + move.x, at.y + move.y}, near))
                        continue;
                    found = true;
                    best = move;
                    bestDistance = distance;
                }
        }
    }
    if (!found)
        return false;
    brick->PlaceAt({brick->m_BrickPosition.x + best.x, brick->m_BrickPosition.y + best.y});
    return true;
}

void CLevelEditor::WheelStyles(int steps)
{
    if (m_pickListener.Get() || m_selection.GetCount() == 0 || !m_round)
        return;
    if (!MayChangeRound())
        return;
    CBrickBase* first = m_selection.GetAt(0);
    for (CBrickBase* brick : m_selection.ToVector())
        if (brick->GetClassInfo() != first->GetClassInfo())
            return;
    BrickStyleSheetList& sheets = GetStyleSheetList();
    const uint32_t count = sheets.GetCount();
    const uint32_t start = first->m_StyleSheetIndex;
    uint32_t result = start;
    if (count > 1)
    {
        const int direction = steps < 1 ? -1 : 1;
        uint32_t index = start;
        // Indices 1 … count-1 cyclically, once round at most.
        for (uint32_t tried = 0; tried + 1 < count; ++tried)
        {
            if (direction < 0)
                index = index <= 1 || index >= count ? count - 1 : index - 1;
            else
                index = index + 1 >= count ? 1 : index + 1;
            if (index == start)
                break;
            if (SheetFitsRound(first, index))
            {
                result = index;
                break;
            }
        }
    }
    for (CBrickBase* brick : m_selection.ToVector())
        brick->SetStyleSheet(result);
    ReplaceBricks();
}

// --- mouse ---------------------------------------------------------------------------------------

bool CLevelEditor::OnMouseDown(int button, const MousePoint& point)
{
    const bool onPlayfield = !WindowOverPoint(point);
    m_pressing = true;
    const bool taken = CJWindow::OnMouseDown(button, point);
    m_pressing = false;
    if (onPlayfield)
        TakeKeysBack();
    if (Tool() && !taken)
        return Tool()->OnMouseDown(button, point);
    return taken;
}

bool CLevelEditor::WindowOverPoint(const MousePoint& point)
{
    for (CJWindow* child = GetFirstChild(); child; child = child->GetNextSibling())
        if (child->IsVisible() && (child->IsModal() || child->HoldsScreenPoint(point)))
            return true;
    return false;
}

// A press on the playfield makes the editor's keys its own again: the
// window in front (a browser, whose list finds rows by their letters, a
// property window's field) waits for a press into it, as the window a click
// on a brick opens does, instead of keeping the letters meant for the
// editor. In the palette only a control that takes typed letters (the
// Background box's field) waits so; its menu keeps the editor's letters.
void CLevelEditor::TakeKeysBack()
{
    CJWindow* front = FrontWindowBesidePalette();
    if (front && !front->IsModal())
        front->SetKeysWaitForPress(true);
    else if (CLevelEditorStatusWindow* palette = m_statusWindow.Get(); palette && GetFirstChild() == palette)
        palette->LeaveKeysToEditor();
}

CJWindow* CLevelEditor::FrontWindowBesidePalette()
{
    CJWindow* front = GetFirstChild();
    return front && front != m_statusWindow.Get() && front->IsVisible() ? front : nullptr;
}

bool CLevelEditor::OnMouseUp(int button, const MousePoint& point)
{
    if (CJWindow::OnMouseUp(button, point))
        return true;
    return Tool() && Tool()->OnMouseUp(button, point);
}

bool CLevelEditor::OnMouseMove(const MousePoint& point, const MousePoint& delta, CSequence** cursor)
{
    if (CJWindow::OnMouseMove(point, delta, cursor))
        return true;
    // The tool (outside the window tree) is the playfield's: a modal window
    // has its moves too.
    return Tool() && !JWindow_HoldsModal(this) && Tool()->OnMouseMove(point, delta, cursor);
}

bool CLevelEditor::OnMouseTrack(const MousePoint& point, const MousePoint& delta, uint32_t buttons, CSequence** cursor)
{
    if (CJWindow::OnMouseTrack(point, delta, buttons, cursor))
        return true;
    if (Tool())
        return Tool()->OnMouseTrack(point, delta, buttons, cursor);
    const bool press = m_pressing;
    if (buttons & kLeft)
    {
        if (press)
        {
            m_remainderX = 0;
            m_remainderY = 0;
            m_pressX = point.x;
            m_pressY = point.y;
            CBrickBase* brick = BrickAtPoint(point.x, point.y);
            if (!brick)
            {
                m_band1x = m_band2x = point.x;
                m_band1y = m_band2y = point.y;
                if (!ControlHeld())
                    SelectBrick(nullptr, false);
            }
            else if (!ControlHeld())
            {
                m_band1x = m_band1y = m_band2x = m_band2y = -1;
                if (!m_selection.Contains(brick))
                    SelectBrick(brick, false);
            }
            else
            {
                ClosePropertyWindow();
                m_band1x = m_band2x = point.x;
                m_band1y = m_band2y = point.y;
            }
            return true;
        }
        if (m_band1x != -1 || m_band1y != -1)
        {
            m_band2x = point.x;
            m_band2y = point.y;
            return true;
        }
        MousePoint offset{0, 0};
        if (GetDragOffset(point, delta, &offset, kDragThreshold) && m_selection.GetCount() != 0)
        {
            if (SnapEnabled())
                SnapMoveSelection(offset.x, offset.y, -1);
            else
                MoveSelection(offset.x, offset.y);
            ReplaceBricks();
        }
        return true;
    }
    if (buttons & kRight)
    {
        // The moves between two events are walked in short steps: a fast
        // drag paints the same bricks as a slow one.
        const int32_t dx = point.x - m_paintX;
        const int32_t dy = point.y - m_paintY;
        // Painted at the press and at each move: a call without a move (the
        // pointer refreshed while the button is held) would lay a second
        // brick where the snap moved the first one away from.
        if (!press && dx == 0 && dy == 0)
            return true;
        const int32_t steps =
            press ? 1 : std::max(1, (std::max(std::abs(dx), std::abs(dy)) + kPaintStep - 1) / kPaintStep);
        m_paintDX = press ? 0 : dx;
        m_paintDY = press ? 0 : dy;
        for (int32_t i = 1; i <= steps && CLevelEditor::Get() == this; ++i)
            RightButtonAt(i == steps ? point : MousePoint{m_paintX + dx * i / steps, m_paintY + dy * i / steps});
        m_paintX = point.x;
        m_paintY = point.y;
        return true;
    }
    if (buttons & kMiddle)
    {
        if (CBrickBase* brick = BrickAtPoint(point.x, point.y); brick && m_statusWindow)
            m_statusWindow->SelectStyle(brick->m_StyleSheetIndex);
        return true;
    }
    return false;
}

void CLevelEditor::OnClick(const MousePoint& point, uint32_t buttons)
{
    if (Tool())
    {
        Tool()->OnClick(point, buttons);
        return;
    }
    if (!(buttons & kLeft) || (m_band1x == -1 && m_band1y == -1))
        return;
    ToggleBricksInBand(point);
    m_band1x = m_band1y = m_band2x = m_band2y = -1;
}

bool CLevelEditor::OnDoubleClick(int button, const MousePoint& point, bool* taken)
{
    if (CJWindow::OnDoubleClick(button, point, taken))
        return true;
    if (Tool())
        return Tool()->OnDoubleClick(button, point, taken);
    SelectBrick(m_selection.GetAt(0), false);
    if (button != 0 || !m_primary)
        return true;
    if (CJWindow* listener = m_pickListener.Get())
        listener->OnChildNotify(this, WindowNotify::kChosen);
    else
        OpenPrimaryPropertyWindow();
    return true;
}

bool CLevelEditor::OnMouseWheel(int steps, const MousePoint& point)
{
    if (CJWindow::OnMouseWheel(steps, point))
        return true;
    WheelStyles(steps);
    return true;
}

CSequence* CLevelEditor::GetCursor(const MousePoint& point)
{
    if (Tool())
        if (CSequence* cursor = Tool()->GetCursor(point))
            return cursor;
    return CJWindow::GetCursor(point);
}

bool CLevelEditor::UpdateTooltip(const MousePoint& point)
{
    if (Tool() && Tool()->UpdateTooltip(point))
        return true;
    return CJWindow::UpdateTooltip(point);
}

// --- keys ----------------------------------------------------------------------------------------

bool CLevelEditor::OnKeyDown(int key)
{
    // A modal dialog or report box over the editor has the keys until it is
    // answered: what it leaves neither edits, test-plays nor leaves, nor
    // reaches the game's commands.
    if (JWindow_HoldsModal(this))
    {
        CJWindow::OnKeyDown(key);
        return true;
    }
    if (Tool() && Tool()->OnKeyDown(key))
        return true;
    if (CJWindow::OnKeyDown(key))
        return true;
    const bool selected = m_selection.GetCount() != 0;
    int32_t dx = 0;
    int32_t dy = 0;
    switch (key)
    {
    case TypedKey::kUp: dy = -1; break;
    case TypedKey::kDown: dy = 1; break;
    case TypedKey::kLeft: dx = -1; break;
    case TypedKey::kRight: dx = 1; break;
    case TypedKey::kEnter:
        if (selected)
            OpenPrimaryPropertyWindow();
        return true;
    case TypedKey::kInsert:
    {
        if (!MayChangeRound())
            return true;
        MousePoint mouse{0, 0};
        GetMouseState().GetPosition(&mouse);
        CreateBrickAtMouse(mouse.x, mouse.y);
        return true;
    }
    case TypedKey::kDelete: Delete(true); return true;
    case TypedKey::kF7: TestPlay(true); return true;
    case TypedKey::kEscape:
    {
        // The window a click opened, or one the keys left for the playfield,
        // closes first, as any window does on Escape.
        CJWindow* front = FrontWindowBesidePalette();
        if (CPropertyWindow* window = CPropertyWindow::GetCurrent(); window && window->KeysWaitForPress())
            ClosePropertyWindow();
        else if (front && front->KeysWaitForPress())
            front->Close();
        else
            ExitToMainMenu();
        return true;
    }
    case TypedKey::kF6: TestPlay(false); return true;
    default: return false;
    }
    if (selected)
    {
        MoveSelection(dx, dy);
        ReplaceBricks();
    }
    return true;
}
