#include "editors/CLevelEditor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "editors/CPropertyWindow.h"
#include "editors/CBrickPolygonEditor.h"
#include "editors/CLevelEditorStatusWindow.h"
#include "editors/EditorSave.h"
#include "foundation/Polygon2D.h"
#include "game/bricks/BrickOverlay.h"
#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickChangeArea.h"
#include "game/bricks/CBrickStyleSheet.h"
#include "game/bricks/CScriptPosition.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CSpriteList.h"
#include "game/play/EditorPlacement.h"
#include "game/play/LevelEditorHooks.h"
#include "game/play/Playfield.h"
#include "game/rounds/CBackgroundDefinition.h"
#include "game/rounds/CBrickLayout.h"
#include "game/rounds/CRoundSet.h"
#include "game/stats/CStats.h"
#include "game/play/Tutorial.h"
#include "images/CFontList.h"
#include "images/CFrameInterface.h"
#include "images/LevelEditorState.h"
#include "objects/BoundMethodAction.h"
#include "objects/CArrayProperty.h"
#include "objects/CClassInfo.h"
#include "objects/EditorServices.h"
#include "objects/ObjectClipboard.h"
#include "objects/ObjectVisitor.h"
#include "shell/KeyboardState.h"
#include "shell/MouseState.h"
#include "shell/TypedKeys.h"
#include "ui/CScreenWindow.h"
#include "ui/CSkinTheme.h"
#include "ui/LevelEditorWindow.h"
#include "ui/SmallWindows.h"

namespace
{

CLevelEditor* g_editor = nullptr;
uint32_t g_frameCounter = 0;

constexpr uint32_t kLeft = 1;
constexpr uint32_t kRight = 2;
constexpr uint32_t kMiddle = 4;
// The squared distance a left drag must cover before bricks move.
constexpr uint32_t kDragThreshold = 25;
// New and pasted bricks snap from farther away than dragged ones.
constexpr int32_t kPlacingSnapRadius = 20;
// The longest step of a right drag between two places it paints at.
constexpr int32_t kPaintStep = 4;
// A new brick closer than this to another brick's position is dropped.
constexpr float kStackedDistance = 5.0f;
constexpr int32_t kBandLimit = 9999;

// What a switch does once the event that asked for it is handled.
std::vector<std::function<void()>>& QueuedSwitches()
{
    static std::vector<std::function<void()>> s_queue;
    return s_queue;
}

// The switch running now: the one to try again when the designer chooses to
// leave without the edits.
std::function<void()>& RunningSwitch()
{
    static std::function<void()> s_running;
    return s_running;
}

// Deletes the open editor, which saves its round.
void CloseEditor()
{
    delete g_editor;
}

uint32_t PlayerDifficulty()
{
    const CPlayerStats* player = GetStats().GetCurrentPlayer();
    return player ? player->m_LastSelectedDifficulty : 1;
}

// The playfield's round index, or 0 past the current set's end.
uint32_t ValidRoundIndex(const CPlayfield& field)
{
    const uint32_t index = field.GetRoundIndex();
    return index < CurrentRoundSet_GetRoundCount() ? index : 0;
}

CArrayProperty& RoundBricksProperty()
{
    static CArrayProperty& bricks =
        *static_cast<CArrayProperty*>(CBrickLayout::SGetClassInfo()->FindProperty("Bricks", nullptr));
    return bricks;
}

bool ControlHeld()
{
    return GetKeyboardState().IsControlDown();
}

bool ShiftHeld()
{
    return GetKeyboardState().IsShiftDown();
}

// Every object inside the visited one, itself first.
class CollectObjects : public ObjectVisitor
{
public:
    void Visit(CObject* object) override { objects.push_back(object); }
    std::vector<CObject*> objects;
};

// Every script position inside a brick moves by the offset.
class MoveScriptPositions : public ObjectVisitor
{
public:
    explicit MoveScriptPositions(const Vector2D& offset) : m_offset(offset) {}
    void Visit(CObject* object) override
    {
        if (auto* position = dynamic_cast<CScriptPosition*>(object))
            position->MoveBy(m_offset);
    }

private:
    Vector2D m_offset;
};

struct WholePoint
{
    int64_t x;
    int64_t y;
};

// Appends the vertices of a brick's grid shape at its position, in whole
// pixels.
void AddGridVertices(CBrickBase* brick, std::vector<WholePoint>* points)
{
    const Polygon2D* shape = brick->GetGridPolygon();
    if (!shape)
        return;
    for (uint32_t i = 0; i < shape->GetVertexCount(); ++i)
    {
        const Vector2D& p = shape->GetPoint(i);
        points->push_back({int64_t(std::nearbyint(p.x + brick->m_BrickPosition.x)),
                           int64_t(std::nearbyint(p.y + brick->m_BrickPosition.y))});
    }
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

CBrickBase* BrickOf(CSprite* sprite)
{
    return sprite ? dynamic_cast<CBrickBase*>(sprite->m_AI) : nullptr;
}

CSprite* FirstBrickSprite()
{
    CPlayfield* field = GetPlayfield();
    return field ? field->GetList(kListBricks)->GetHead() : nullptr;
}

// A page the data lacks is skipped: an editor needs none of them.
void ShowEditorPage(const char* name, bool force)
{
    const uint32_t page = GetTutorialList().Find(name, VirtualArrayBase::kNoIndex);
    if (page != VirtualArrayBase::kNoIndex)
        ShowTutorialPage(page, force);
}

void PropertyEdited(CObject*)
{
    if (CLevelEditor* editor = CLevelEditor::Get())
        editor->AfterPropertyEdit();
}

} // namespace

void InstallLevelEditorHooks()
{
    LevelEditorHooks& hooks = LevelEditor_Hooks();
    hooks.create = &CreateLevelEditor;
    hooks.clearSelection = &LevelEditor_ClearSelection;
    hooks.drawSpriteOutline = &LevelEditor_DrawSpriteOutline;
}

// --- life ------------------------------------------------------------------------------------

CLevelEditor::CLevelEditor(CJWindow* parent) : CJWindow(parent, "Editor")
{
    Open(parent, true);
}

CLevelEditor::CLevelEditor(CJWindow* parent, CBrickLayout* round) : CJWindow(parent, "Editor"), m_round(round)
{
    Open(parent, false);
}

void CLevelEditor::Open(CJWindow* parent, bool setUpRound)
{
    m_selection.SetOwnsBricks(false);
    g_editor = this;
    ForgetReportedSaveFailures();
    m_ofGame = setUpRound;
    LevelEditor_SetOpen(true);
    SetLevelEditorWindow(this);
    PropertyWindow_SetHost(this);
    PropertyWindow_SetEditListener(&PropertyEdited);
    CheatCodes::Disable();
    m_polygonEditor = CreateBrickPolygonEditor(this);
    SetSkinTheme(GetDefaultSkinTheme());
    // The game's editor writes in the data's "Med Gold"; one over a caller's
    // round keeps the toolkit's font.
    CFontList& fonts = FontList();
    const uint32_t font = setUpRound ? fonts.Find("Med Gold", VirtualArrayBase::kNoIndex) : VirtualArrayBase::kNoIndex;
    if (font != VirtualArrayBase::kNoIndex)
        SetFont(fonts.GetAt(font));
    // Linked first: the palette finds the screen through its parents.
    if (parent)
        parent->AddChildInFront(this, WindowPlacement::kAtOffset, nullptr, 0, 0, kNoGrow | kPixelOffsets);
    SetRect({0, 0, 9999, 9999});

    SelectBrick(nullptr, false);
    CPlayfield* field = GetPlayfield();
    if (setUpRound && field)
    {
        m_roundIndex = ValidRoundIndex(*field);
        field->SetUpRound(m_roundIndex, PlayerDifficulty(), false, false, false, false);
        m_round = GetCurrentLayout(*field);
        m_roundSet = GetCurrentRoundSet();
    }

    m_statusWindow = new CLevelEditorStatusWindow(this);
    // It placed itself (at the top right, or where the designer left it).
    AddChild(m_statusWindow, WindowPlacement::kNone, nullptr, kDefaultOffset, kDefaultOffset, kNoGrow);
    BringChildToFront(m_statusWindow);

    // The game's own rounds are never changed, whoever may write their files.
    m_gameRound = setUpRound && IsObjectGameData(GetObjectHoldingRound());
    m_writable = !setUpRound || (m_round && !m_gameRound && m_round->IsWritableRoundOfCurrentSet());
    ShowEditorPage("Editor", false);
    if (setUpRound)
    {
        // The clones the round's start put there.
        if (field)
            field->GetList(kListBricks)->DeleteAll();
        SelectBrick(nullptr, false);
        ReplaceBricks();
    }
    else if (m_statusWindow)
        m_statusWindow->Recount();
}

CLevelEditor::~CLevelEditor()
{
    CheatCodes::Enable();
    DetachToolWindow(m_toolWindow);
    if (m_polygonEditor)
    {
        CJWindow* polygonEditor = std::exchange(m_polygonEditor, nullptr);
        delete polygonEditor;
    }
    m_pickListener = nullptr;
    // Its owner is saved as it closes, before the round is.
    ClosePropertyWindow();
    if (PropertyWindow_GetHost() == this)
    {
        PropertyWindow_SetHost(nullptr);
        PropertyWindow_SetEditListener(nullptr);
    }
    CPlayfield* field = GetPlayfield();
    // The set this editor opened on: a round-set choice has already made another current.
    if (m_ofGame && field && m_roundSet && field->GetRoundIndex() < m_roundSet->GetRoundCount() && m_round)
    {
        m_round->KeepBricksInPlayArea();
        // An unwritable round keeps its file; the designer was told.
        if (m_writable && !m_savedBeforeLeaving)
            SaveObjectOrReport(GetObjectHoldingRound(), true);
    }
    if (m_ofGame)
        DetachBricksFromPlayfieldSprites();
    m_selection.Clear();
    m_primary = nullptr;
    // Switches asked of an editor that goes another way (the game's end) go with it.
    QueuedSwitches().clear();
    if (g_editor == this)
        g_editor = nullptr;
    LevelEditor_SetOpen(false);
    if (GetLevelEditorWindow() == this)
        SetLevelEditorWindow(nullptr);
}

CLevelEditorToolWindow* CLevelEditor::Tool() const
{
    return dynamic_cast<CLevelEditorToolWindow*>(m_toolWindow);
}

CLevelEditor* CLevelEditor::Get()
{
    return g_editor;
}

uint32_t CLevelEditor::GetFrameCounter()
{
    return g_frameCounter;
}

CObject* CLevelEditor::GetObjectHoldingRound() const
{
    if (!m_ofGame)
        return m_round;
    return m_roundSet ? m_roundSet->GetObjectHoldingRound(m_roundIndex) : nullptr;
}

// --- selection -------------------------------------------------------------------------------

void CLevelEditor::SelectBrick(CBrickBase* brick, bool add)
{
    if (!brick || !add)
        m_selection.Clear();
    if (brick)
        m_selection.Append(brick);
    m_primary = brick;
    SelectionChanged();
}

void CLevelEditor::SetSelection(const std::vector<CBrickBase*>& bricks)
{
    m_selection.Clear();
    for (CBrickBase* brick : bricks)
        m_selection.Append(brick);
    m_primary = m_selection.GetAt(0);
    SelectionChanged();
}

CBrickBase* CLevelEditor::GetSoleSelectedBrick() const
{
    return m_selection.GetCount() == 1 ? m_selection.GetAt(0) : nullptr;
}

void CLevelEditor::SelectionChanged()
{
    if (m_statusWindow)
        m_statusWindow->SetSelectionCount(m_selection.GetCount());
    if (m_pickListener)
    {
        m_pickListener->OnChildNotify(this, WindowNotify::kChanged);
        return;
    }
    ClosePropertyWindow();
    if (CBrickBase* sole = GetSoleSelectedBrick())
        PropertyWindow_Open(sole, m_round, false);
    if (CLevelEditorToolWindow* tool = Tool())
        tool->ToolHook();
}

void CLevelEditor::OpenPrimaryPropertyWindow()
{
    if (!m_primary)
        return;
    ClosePropertyWindow();
    PropertyWindow_Open(m_primary, GetObjectHoldingRound(), false);
}

// --- the round --------------------------------------------------------------------------------

void CLevelEditor::ReplaceBricks()
{
    if (m_round && GetPlayfield())
    {
        EditorPlacementScope placing;
        m_round->PlaceForEditor(false);
    }
    if (m_statusWindow)
        m_statusWindow->Recount();
}

void CLevelEditor::AfterPropertyEdit()
{
    // An editor over a caller's round leaves the playfield's sprites to it.
    if (!m_ofGame)
        return;
    ReplaceBricks();
    if (m_statusWindow && m_statusWindow->RefreshRoundName())
        if (CPlayfield* field = GetPlayfield())
            field->ShowRoundName();
}

void CLevelEditor::MoveSelection(int32_t dx, int32_t dy)
{
    if (!m_writable)
    {
        m_cannotModifyPending = true;
        return;
    }
    const bool alt = GetKeyboardState().IsAltDown();
    for (CBrickBase* brick : m_selection.ToVector())
    {
        brick->m_BrickPosition.x += float(dx);
        brick->m_BrickPosition.y += float(dy);
        if (alt)
        {
            MoveScriptPositions keep({-float(dx), -float(dy)});
            brick->AcceptVisitor(&keep);
        }
    }
}

void CLevelEditor::SnapMoveSelection(int32_t dx, int32_t dy, int32_t radius)
{
    if (radius < 0)
        radius = CLevelEditorStatusWindow::kSnapRadius;
    const int64_t limit = int64_t(radius) * radius;
    // The other bricks' vertices, gathered once in list order: every vertex of
    // the selection meets them in that order.
    std::vector<WholePoint> others;
    for (CSprite* sprite = FirstBrickSprite(); sprite; sprite = sprite->m_Next)
    {
        CBrickBase* other = BrickOf(sprite);
        if (other && !m_selection.Contains(other))
            AddGridVertices(other, &others);
    }
    bool hit = false;
    WholePoint from{0, 0};
    WholePoint to{0, 0};
    std::vector<WholePoint> own;
    for (CBrickBase* brick : m_selection.ToVector())
    {
        if (!brick->m_Sprite)
            continue;
        own.clear();
        AddGridVertices(brick, &own);
        for (const WholePoint& p : own)
        {
            for (const WholePoint& q : others)
            {
                const int64_t ex = p.x + m_remainderX - q.x;
                const int64_t ey = p.y + m_remainderY - q.y;
                if (ex * ex + ey * ey <= limit)
                {
                    hit = true;
                    from = p;
                    to = q;
                    break;
                }
            }
            if (hit)
                break;
        }
        if (hit)
            break;
    }
    if (hit)
    {
        const auto jumpX = int32_t(to.x - from.x);
        const auto jumpY = int32_t(to.y - from.y);
        MoveSelection(jumpX, jumpY);
        m_remainderX += dx - jumpX;
        m_remainderY += dy - jumpY;
        return;
    }
    MoveSelection(m_remainderX + dx, m_remainderY + dy);
    m_remainderX = 0;
    m_remainderY = 0;
}

CBrickBase* CLevelEditor::BrickAtPoint(int32_t x, int32_t y) const
{
    CBrickBase* found = nullptr;
    double best = 9999999.0;
    for (CSprite* sprite = FirstBrickSprite(); sprite; sprite = sprite->m_Next)
    {
        if (!sprite->HitTestPoint(x, y))
            continue;
        const double ex = double(sprite->m_Position.x) - x;
        const double ey = double(sprite->m_Position.y) - y;
        const double distance = ex * ex + ey * ey;
        if (distance < best)
        {
            best = distance;
            found = BrickOf(sprite);
        }
    }
    return found;
}

CBrickBase* CLevelEditor::BrickWithGridAt(int32_t x, int32_t y) const
{
    for (CSprite* sprite = FirstBrickSprite(); sprite; sprite = sprite->m_Next)
    {
        CBrickBase* brick = BrickOf(sprite);
        const Polygon2D* shape = brick ? brick->GetGridPolygon() : nullptr;
        if (shape && shape->GetCount() > 2 &&
            shape->ContainsPoint(float(x) - sprite->m_Position.x, float(y) - sprite->m_Position.y))
            return brick;
    }
    return nullptr;
}

void CLevelEditor::AppendToRound(CBrickBase* brick)
{
    if (void* slot = RoundBricksProperty().AppendElement(static_cast<CObject*>(m_round)))
        *static_cast<CObject**>(slot) = brick;
    else
        delete brick;
}

CBrickBase* CLevelEditor::CreateBrickAtMouse(int32_t x, int32_t y)
{
    const uint32_t style = m_statusWindow ? m_statusWindow->GetSelectedStyle() : 0;
    BrickStyleSheetList& sheets = GetStyleSheetList();
    if (!m_round || style == 0 || style >= sheets.GetCount())
        return nullptr;
    CBrickStyleSheet* sheet = sheets.GetAt(style);
    CClassInfo* brickClass = sheet ? sheet->GetBrickClass() : nullptr;
    auto* brick = brickClass ? dynamic_cast<CBrickBase*>(brickClass->CreateObject(0, 0)) : nullptr;
    if (!brick)
        return nullptr;
    brick->ResetToDefaults();
    brick->SetStyleSheet(style);
    brick->m_BrickPosition = {float(x) - CBrickBase::kSpriteOffsetX, float(y) - CBrickBase::kSpriteOffsetY};
    if (auto* area = dynamic_cast<CBrickChangeArea*>(brick); area && area->m_ChangeToStyle == 0)
    {
        const uint32_t yellow = sheets.Find("PowerUpYellow", VirtualArrayBase::kNoIndex);
        if (yellow != VirtualArrayBase::kNoIndex)
            area->m_ChangeToStyle = yellow;
    }
    AppendToRound(brick);
    SelectBrick(nullptr, false);
    ReplaceBricks();
    return brick;
}

void CLevelEditor::DeleteBricks(const std::vector<CBrickBase*>& bricks)
{
    if (!m_round || bricks.empty())
        return;
    for (CBrickBase* brick : bricks)
        LevelEditor_ForgetBeforeDelete(brick);
    for (CBrickBase* brick : bricks)
        m_selection.Remove(brick);
    if (m_primary && !m_selection.Contains(m_primary))
        m_primary = m_selection.GetAt(0);
    // The sprites lose their bricks first: the sprites go at the next placing.
    DetachBricksFromPlayfieldSprites();
    for (CBrickBase* brick : bricks)
        for (uint32_t i = 0; i < m_round->m_BrickCount; ++i)
            if (m_round->m_InitialBrickLayout[i] == brick)
            {
                RoundBricksProperty().SetCount(static_cast<CObject*>(m_round), m_round->m_BrickCount - 1, i);
                break;
            }
}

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
    if (!m_writable)
    {
        m_cannotModifyPending = true;
        return;
    }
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
        return;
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
        m_remainderX = 0;
        m_remainderY = 0;
        SnapMoveSelection(0, 0, kPlacingSnapRadius);
        m_remainderX = 0;
        m_remainderY = 0;
        if (Overlaps(brick))
            brick->m_BrickPosition = laid;
    }
    float nearest = -1.0f;
    for (uint32_t i = 0; i < m_round->m_BrickCount; ++i)
    {
        CBrickBase* other = m_round->m_InitialBrickLayout[i];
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
    ReplaceBricks();
}

std::vector<CBrickBase*> CLevelEditor::BricksNear(CBrickBase* brick, float reach) const
{
    std::vector<CBrickBase*> near;
    const Vector2D at = brick->m_BrickPosition;
    for (uint32_t i = 0; i < m_round->m_BrickCount; ++i)
    {
        CBrickBase* other = m_round->m_InitialBrickLayout[i];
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
    brick->m_BrickPosition.x += best.x;
    brick->m_BrickPosition.y += best.y;
    return true;
}

void CLevelEditor::WheelStyles(int steps)
{
    if (m_pickListener || m_selection.GetCount() == 0 || !m_round)
        return;
    if (!m_writable)
    {
        m_cannotModifyPending = true;
        return;
    }
    CBrickBase* first = m_selection.GetAt(0);
    for (CBrickBase* brick : m_selection.ToVector())
        if (brick->GetClassInfo() != first->GetClassInfo())
            return;
    BrickStyleSheetList& sheets = GetStyleSheetList();
    const uint32_t count = sheets.GetCount();
    const uint32_t start = first->m_StyleSheetIndex;
    const uint32_t common = GetBackgroundList().Find("Common", VirtualArrayBase::kNoIndex);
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
            CBrickStyleSheet* sheet = sheets.GetAt(index);
            if (sheet && first->AcceptsStyleSheet(sheet) &&
                (sheet->m_Theme == m_round->m_BackgroundType ||
                 (common != VirtualArrayBase::kNoIndex && sheet->m_Theme == common)))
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

// --- clipboard -------------------------------------------------------------------------------

bool CLevelEditor::OthersAnswer(ClipboardCommand command, bool act, bool* answer)
{
    // The tool window when it wants clipboard commands, else the child that
    // has the focus. Not every visible child: a sole brick's property window
    // stays open beside the palette and its text rows take any Delete.
    CLevelEditorToolWindow* tool = Tool();
    const bool toTool = tool && tool->ToolQuery();
    CJWindow* focused = GetFirstChild();
    CJWindow* target = toTool ? tool : focused && focused->IsVisible() ? focused : nullptr;
    if (!target)
        return false;
    switch (command)
    {
    case ClipboardCommand::kCut: *answer = target->Cut(act); break;
    case ClipboardCommand::kCopy: *answer = target->Copy(act); break;
    case ClipboardCommand::kPaste: *answer = target->Paste(act); break;
    case ClipboardCommand::kDelete: *answer = target->Delete(act); break;
    }
    return toTool || *answer;
}

bool CLevelEditor::Copy(bool act)
{
    if (bool answer = false; OthersAnswer(ClipboardCommand::kCopy, act, &answer))
        return answer;
    const bool applies = m_selection.GetCount() != 0;
    if (applies && act)
        ObjectClipboard_Get().PutObject(&m_selection);
    return applies;
}

bool CLevelEditor::Cut(bool act)
{
    if (bool answer = false; OthersAnswer(ClipboardCommand::kCut, act, &answer))
        return answer;
    const bool applies = Copy(act);
    if (applies && act)
        DeleteSelection();
    return applies;
}

bool CLevelEditor::Paste(bool act)
{
    if (bool answer = false; OthersAnswer(ClipboardCommand::kPaste, act, &answer))
        return answer;
    ObjectClipboard& clipboard = ObjectClipboard_Get();
    const bool applies = clipboard.HoldsKindOf(CSelectedBricks::SGetClassInfo());
    if (!applies || !act)
        return applies;
    if (!m_writable)
    {
        m_cannotModifyPending = true;
        return true;
    }
    CObject* object = clipboard.GetObject(false);
    auto* clipped = dynamic_cast<CSelectedBricks*>(object);
    if (!clipped || !m_round)
    {
        delete object;
        return true;
    }
    SelectBrick(nullptr, false);
    MousePoint mouse{0, 0};
    GetMouseState().GetPosition(&mouse);
    std::vector<CBrickBase*> clones;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    for (uint32_t i = 0; i < clipped->GetCount(); ++i)
    {
        CBrickBase* source = clipped->GetAt(i);
        auto* clone = source ? dynamic_cast<CBrickBase*>(source->Clone(0, 0)) : nullptr;
        if (!clone)
            continue;
        if (clones.empty())
        {
            offsetX = float(mouse.x) - CBrickBase::kSpriteOffsetX - clone->m_BrickPosition.x;
            offsetY = float(mouse.y) - CBrickBase::kSpriteOffsetY - clone->m_BrickPosition.y;
        }
        clone->m_BrickPosition.x += offsetX;
        clone->m_BrickPosition.y += offsetY;
        AppendToRound(clone);
        clones.push_back(clone);
    }
    delete clipped;
    ReplaceBricks();
    SetSelection(clones);
    m_primary = clones.empty() ? nullptr : clones.back();
    if (SnapEnabled())
    {
        m_remainderX = 0;
        m_remainderY = 0;
        SnapMoveSelection(0, 0, kPlacingSnapRadius);
        m_remainderX = 0;
        m_remainderY = 0;
        ReplaceBricks();
    }
    return true;
}

bool CLevelEditor::Delete(bool act)
{
    if (bool answer = false; OthersAnswer(ClipboardCommand::kDelete, act, &answer))
        return answer;
    const bool applies = m_selection.GetCount() != 0;
    if (act)
        DeleteSelection();
    return applies;
}

void CLevelEditor::DeleteSelection()
{
    if (m_writable)
        DeleteBricks(m_selection.ToVector());
    else if (m_selection.GetCount() != 0)
        m_cannotModifyPending = true;
    SelectBrick(nullptr, false);
    ReplaceBricks();
}

// --- leaving -------------------------------------------------------------------------------------

bool CLevelEditor::RunQueuedSwitches()
{
    std::vector<std::function<void()>> queue = std::move(QueuedSwitches());
    QueuedSwitches().clear();
    for (std::function<void()>& task : queue)
    {
        RunningSwitch() = task;
        task();
    }
    RunningSwitch() = nullptr;
    return !queue.empty();
}

void CLevelEditor::SwitchAfterEvent(std::function<void()> change)
{
    QueuedSwitches().push_back([change = std::move(change)] {
        if (g_editor && !g_editor->SaveBeforeLeaving())
            return;
        CloseEditor();
        if (change)
            change();
        CreateLevelEditor();
    });
}

void CLevelEditor::SwitchToRound(uint32_t index)
{
    SwitchAfterEvent([index] {
        if (CPlayfield* field = GetPlayfield())
            field->SetRoundIndex(index, false);
    });
}

void CLevelEditor::TestPlay(bool markers)
{
    QueuedSwitches().push_back([markers] {
        if (g_editor && !g_editor->SaveBeforeLeaving())
            return;
        if (g_editor)
            g_editor->SelectBrick(nullptr, false);
        CloseEditor();
        CPlayfield* field = GetPlayfield();
        if (!field)
            return;
        field->SetUpRound(ValidRoundIndex(*field), PlayerDifficulty(), false, true, markers, false);
        field->AbandonGame(false);
    });
}

void CLevelEditor::ExitToMainMenu()
{
    QueuedSwitches().push_back([] {
        if (g_editor && !g_editor->SaveBeforeLeaving())
            return;
        LevelEditor_ClearSelection();
        BrickGame_EnterMainMenu();
    });
}

void CLevelEditor::LeaveUnsaved()
{
    m_leaveUnsaved = true;
    m_savedBeforeLeaving = true;
    if (m_retrySwitch)
        QueuedSwitches().push_back(m_retrySwitch);
    else
        ExitToMainMenu();
}

bool CLevelEditor::SaveBeforeLeaving()
{
    CPlayfield* field = GetPlayfield();
    if (!m_ofGame || !m_writable || m_leaveUnsaved || !field || !m_roundSet || !m_round ||
        field->GetRoundIndex() >= m_roundSet->GetRoundCount())
        return true;
    CObject* holder = GetObjectHoldingRound();
    const bool toldBefore = WasSaveFailureReported(holder);
    // A brick's property window hands its edits to the round as it closes,
    // saving it: a failure it reports now keeps the editor as ours would.
    ClosePropertyWindow();
    if (!toldBefore && WasSaveFailureReported(holder))
        return false;
    m_round->KeepBricksInPlayArea();
    m_savedBeforeLeaving = true;
    if (toldBefore)
    {
        // Told already and leaving again: the editor stays unless the
        // designer chooses to leave without the edits.
        if (SaveObjectQuietly(holder))
            return true;
        m_retrySwitch = RunningSwitch();
        AskToLeaveUnsaved(holder, new BoundMethodActionOf<CLevelEditor>(this, &CLevelEditor::LeaveUnsaved));
        m_savedBeforeLeaving = false;
        return false;
    }
    if (SaveObjectOrReport(holder, true))
        return true;
    m_savedBeforeLeaving = false;
    return false;
}

// --- windows -------------------------------------------------------------------------------------

void CLevelEditor::AttachToolWindow(CJWindow* w)
{
    if (m_toolWindow && m_toolWindow != w)
        CloseToolWindow();
    m_toolWindow = w;
    if (w)
        w->SetActive(true);
}

void CLevelEditor::DetachToolWindow(CJWindow* w)
{
    if (!w || m_toolWindow != w)
        return;
    m_toolWindow = nullptr;
    w->SetActive(false);
}

void CLevelEditor::CloseToolWindow()
{
    CJWindow* window = m_toolWindow;
    DetachToolWindow(window);
    // Closed at its parent's next update: the caller may be running inside it.
    if (window && window != m_polygonEditor)
        window->CloseLater();
}

void CLevelEditor::BeginPickMode(CJWindow* listener)
{
    if (m_statusWindow)
        m_statusWindow->SetVisible(false, false);
    CloseToolWindow();
    m_pickListener = listener;
}

void CLevelEditor::EndPickMode()
{
    if (m_statusWindow)
        m_statusWindow->SetVisible(true, false);
    m_pickListener = nullptr;
}

void CLevelEditor::AddChild(CJWindow* child, WindowPlacement placement, CJWindow* reference, int32_t x, int32_t y,
                            uint32_t flags)
{
    CJWindow::AddChild(child, placement, reference, x, y, flags);
    if (CScreenWindow* screen = GetScreenWindowInstance())
        screen->TraceOpened(child);
}

void CLevelEditor::AddChildInFront(CJWindow* child, WindowPlacement placement, CJWindow* reference, int32_t x,
                                   int32_t y, uint32_t flags)
{
    CJWindow::AddChildInFront(child, placement, reference, x, y, flags);
    if (CScreenWindow* screen = GetScreenWindowInstance())
        screen->TraceOpened(child);
}

// --- frames --------------------------------------------------------------------------------------

void CLevelEditor::Update(float seconds)
{
    // A switch asked for by this update's events: the editor may go here.
    if (RunQueuedSwitches())
        return;
    g_frameCounter += seconds < 1.0f ? 1 : 5;
    CJWindow::Update(seconds);
    if (m_cannotModifyPending && GetMouseState().GetButtons() == 0)
    {
        m_cannotModifyPending = false;
        // A round of the designer's own says what keeps it as it is.
        if (m_gameRound || !m_ofGame ||
            !ReportRoundKept(GetObjectHoldingRound(), m_round && m_round->m_ReadWithWarnings))
            ShowEditorPage("Editor Cannot Modify", true);
    }
}

void CLevelEditor::Draw(CFrameInterface* frame)
{
    if (CLevelEditorToolWindow* tool = Tool())
        tool->ToolHook();
    // The playfield drew each brick's outline with the brick, so neighbours
    // drawn later cover part of a selected one's: the selection's outlines
    // again on top of every brick, under the editor's own windows.
    if (frame)
        for (CBrickBase* brick : m_selection.ToVector())
            if (brick && brick->m_Sprite)
            {
                BrickOverlayContext context;
                context.target = frame;
                context.sprite = brick->m_Sprite;
                context.updateCounter = g_frameCounter;
                context.selected = true;
                context.highlight = 255;
                brick->DrawDebugOverlay(context);
            }
    CJWindow::Draw(frame);
    if (!frame)
        return;
    // The polygon tool is attached outside the window tree, so the base
    // class never draws it; a tool dialog in the tree has been drawn.
    if (m_toolWindow && !m_toolWindow->GetParent())
        m_toolWindow->Draw(frame);
    if (m_band1x != -1 || m_band1y != -1)
        frame->DrawRectOutlineXY(m_band1x, m_band1y, m_band2x, m_band2y, CColor(255, 255, 255, 255));
    if (m_round)
        m_round->DrawCaptureRect(frame);
}

// --- mouse ---------------------------------------------------------------------------------------

bool CLevelEditor::OnMouseDown(int button, const MousePoint& point)
{
    m_pressing = true;
    const bool taken = CJWindow::OnMouseDown(button, point);
    m_pressing = false;
    if (Tool() && !taken)
        return Tool()->OnMouseDown(button, point);
    return taken;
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
    return Tool() && Tool()->OnMouseMove(point, delta, cursor);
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

void CLevelEditor::ToggleBricksInBand(const MousePoint&)
{
    if (!ControlHeld())
        SelectBrick(nullptr, false);
    auto clamp = [](int32_t v) { return std::max(-kBandLimit, std::min(kBandLimit, v)); };
    FrameRect band{clamp(std::min(m_band1x, m_band2x)), clamp(std::min(m_band1y, m_band2y)),
                   clamp(std::max(m_band1x, m_band2x)), clamp(std::max(m_band1y, m_band2y))};
    if (band.right - band.left < 2)
        ++band.right;
    if (band.bottom - band.top < 2)
        ++band.bottom;
    std::vector<CBrickBase*> met;
    for (CSprite* sprite = FirstBrickSprite(); sprite; sprite = sprite->m_Next)
        if (CBrickBase* brick = BrickOf(sprite); brick && sprite->IntersectsRect(band))
            met.push_back(brick);
    for (CBrickBase* brick : met)
    {
        if (m_selection.Contains(brick))
        {
            m_selection.Remove(brick);
            m_primary = m_selection.GetAt(0);
        }
        else
        {
            m_selection.Append(brick);
            m_primary = brick;
        }
        SelectionChanged();
    }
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
    if (m_pickListener)
        m_pickListener->OnChildNotify(this, WindowNotify::kChosen);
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
        if (!m_writable)
        {
            m_cannotModifyPending = true;
            return true;
        }
        MousePoint mouse{0, 0};
        GetMouseState().GetPosition(&mouse);
        CreateBrickAtMouse(mouse.x, mouse.y);
        return true;
    }
    case TypedKey::kDelete: Delete(true); return true;
    case TypedKey::kF7: TestPlay(true); return true;
    case TypedKey::kEscape: ExitToMainMenu(); return true;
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

// --- free functions ------------------------------------------------------------------------------

void CreateLevelEditor()
{
    if (g_editor)
        return;
    CScreenWindow* screen = GetScreenWindowInstance();
    if (!screen)
        return;
    new CLevelEditor(screen);
}

void LevelEditor_ClearSelection()
{
    if (!g_editor)
        return;
    g_editor->SelectBrick(nullptr, false);
    ClosePropertyWindow();
    CloseEditor();
}

void LevelEditor_ForgetBeforeDelete(CObject* object)
{
    if (!object)
        return;
    ClosePropertyWindow();
    CollectObjects inside;
    object->AcceptVisitor(&inside);
    for (CObject* each : inside.objects)
        ForgetObjectInPropertyHistory(each);
}

void LevelEditor_GiveUniqueName(CBrickBase* brick)
{
    if (!brick)
        return;
    CBrickLayout* round = g_editor ? g_editor->GetRound() : nullptr;
    if (!round)
        if (CPlayfield* field = GetPlayfield())
            round = GetCurrentLayout(*field);
    if (!round)
        return;
    const char* category = brick->GetCategoryName();
    brick->SetName(round->NewBrickName(DString(category ? category : "Brick")));
}

void LevelEditor_DrawSpriteOutline(CFrameInterface* target, CSprite* sprite)
{
    if (!target || !sprite)
        return;
    if (CBrickBase* brick = BrickOf(sprite))
    {
        BrickOverlayContext context;
        context.target = target;
        context.sprite = brick->m_Sprite;
        context.updateCounter = g_frameCounter;
        context.selected = g_editor && g_editor->GetSelection().Contains(brick);
        context.highlight = context.selected ? 255 : 0;
        brick->DrawDebugOverlay(context);
        return;
    }
    if (Polygon2D* shape = sprite->GetCollisionPolygon())
        shape->Draw(target, sprite->m_IntPosition.x, sprite->m_IntPosition.y, CColor(0, 128, 0, 255), false, false);
}
