// The level editor's selection: picking bricks by point, grid shape or
// rubber band, moving the selected bricks with or without the snap, and
// the outline the playfield draws round each brick.
#include "editors/CLevelEditor.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdint>
#include <vector>

#include "editors/CLevelEditorStatusWindow.h"
#include "editors/CPropertyWindow.h"
#include "foundation/Polygon2D.h"
#include "game/bricks/BrickOverlay.h"
#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickStyleSheet.h"
#include "game/bricks/CScriptPosition.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CSprite.h"
#include "game/play/CSpriteList.h"
#include "game/play/Playfield.h"
#include "game/rounds/CBrickLayout.h"
#include "images/CFrameInterface.h"
#include "objects/ObjectVisitor.h"
#include "objects/ObjectWatchers.h"
#include "shell/KeyboardState.h"
#include "ui/LevelEditorWindow.h"
#include "ui/SmallWindows.h"

namespace
{

// New and pasted bricks snap from farther away than dragged ones.
constexpr int32_t kPlacingSnapRadius = 20;
constexpr int32_t kBandLimit = 9999;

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

struct WholeBox
{
    WholePoint low;
    WholePoint high;
};

// Appends the vertices of a brick's grid shape at its position, in whole
// pixels; with a box, those inside it only.
void AddGridVertices(CBrickBase* brick, std::vector<WholePoint>* points, const WholeBox* within = nullptr)
{
    const Polygon2D* shape = brick->GetGridPolygon();
    if (!shape)
        return;
    for (uint32_t i = 0; i < shape->GetVertexCount(); ++i)
    {
        const Vector2D& p = shape->GetPoint(i);
        const WholePoint q{int64_t(std::nearbyint(p.x + brick->m_BrickPosition.x)),
                           int64_t(std::nearbyint(p.y + brick->m_BrickPosition.y))};
        if (!within || (q.x >= within->low.x && q.x <= within->high.x && q.y >= within->low.y && q.y <= within->high.y))
            points->push_back(q);
    }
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

} // namespace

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
    if (CJWindow* listener = m_pickListener.Get())
    {
        listener->OnChildNotify(this, WindowNotify::kChanged);
        return;
    }
    ClosePropertyWindow();
    // The file holding the round owns the window, as for the primary brick's:
    // it is what a save writes, and the window saves it as it closes.
    // The window shows the brick, but the keys stay the editor's (Delete,
    // "p", the arrows) until the designer clicks into it; Return opens it
    // with the keyboard.
    if (CBrickBase* sole = GetSoleSelectedBrick())
        if (CPropertyWindow* window = PropertyWindow_Open(sole, GetObjectHoldingRound(), false))
            window->SetKeysWaitForPress(true);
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

void CLevelEditor::MoveSelection(int32_t dx, int32_t dy)
{
    if (!MayChangeRound())
        return;
    // The move stops where a selected brick would start to leave the
    // playfield; a brick already partly off is never pushed further out.
    if (m_round)
    {
        const FrameRect area = m_round->GetBrickArea();
        for (CBrickBase* brick : m_selection.Bricks())
        {
            CBrickStyleSheet* sheet = brick->GetStyleSheet();
            if (!sheet)
                continue;
            FrameRect bounds;
            sheet->m_CollisionPoly.GetBoundsAt(brick->GetStartingCentre(), &bounds);
            // A shape larger than the playfield (a bumper) moves freely along that axis.
            if (bounds.right - bounds.left <= area.right - area.left)
                dx = std::clamp(dx, std::min(0, area.left - bounds.left), std::max(0, area.right - bounds.right));
            if (bounds.bottom - bounds.top <= area.bottom - area.top)
                dy = std::clamp(dy, std::min(0, area.top - bounds.top), std::max(0, area.bottom - bounds.bottom));
        }
    }
    if (MoveGoesUnderBackgroundBrick(dx, dy))
        return;
    const bool alt = GetKeyboardState().IsAltDown();
    for (CBrickBase* brick : m_selection.Bricks())
    {
        if (alt && (dx != 0 || dy != 0))
        {
            MoveScriptPositions keep({-float(dx), -float(dy)});
            brick->EditWith(&keep);
        }
        brick->PlaceAt({brick->m_BrickPosition.x + float(dx), brick->m_BrickPosition.y + float(dy)});
    }
}

bool CLevelEditor::MoveGoesUnderBackgroundBrick(int32_t dx, int32_t dy)
{
    if (m_backgroundBricks.empty() || (dx == 0 && dy == 0))
        return false;
    const DString said = m_notLaidText;
    for (CBrickBase* brick : m_selection.Bricks())
    {
        if (BackgroundBrickUnder(brick))
            continue;
        const Vector2D from = brick->m_BrickPosition;
        brick->m_BrickPosition.x += float(dx);
        brick->m_BrickPosition.y += float(dy);
        const bool under = BackgroundBrickUnder(brick) != nullptr;
        brick->m_BrickPosition = from;
        if (under)
            return true;
    }
    m_notLaidText = said;
    return false;
}

void CLevelEditor::SnapMoveSelection(int32_t dx, int32_t dy, int32_t radius)
{
    if (radius < 0)
        radius = CLevelEditorStatusWindow::kSnapRadius;
    const int64_t limit = int64_t(radius) * radius;
    // The selection's vertices, in its order, and the box a vertex of another
    // brick must lie in to be within the radius of one of them.
    std::vector<WholePoint> own;
    for (CBrickBase* brick : m_selection.Bricks())
        if (brick->m_Sprite)
            AddGridVertices(brick, &own);
    WholeBox reach{{INT64_MAX, INT64_MAX}, {INT64_MIN, INT64_MIN}};
    for (const WholePoint& p : own)
    {
        reach.low = {std::min(reach.low.x, p.x + m_remainderX - radius),
                     std::min(reach.low.y, p.y + m_remainderY - radius)};
        reach.high = {std::max(reach.high.x, p.x + m_remainderX + radius),
                      std::max(reach.high.y, p.y + m_remainderY + radius)};
    }
    // The other bricks' vertices in that box, gathered once in list order:
    // every vertex of the selection meets them in that order (those left out
    // are out of reach of all).
    std::vector<WholePoint> others;
    for (CSprite* sprite = FirstBrickSprite(); sprite; sprite = sprite->m_Next)
    {
        CBrickBase* other = BrickOf(sprite);
        if (other && !m_selection.Contains(other))
            AddGridVertices(other, &others, &reach);
    }
    bool hit = false;
    WholePoint from{0, 0};
    WholePoint to{0, 0};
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

void CLevelEditor::SnapPlacedSelection()
{
    m_remainderX = 0;
    m_remainderY = 0;
    SnapMoveSelection(0, 0, kPlacingSnapRadius);
    m_remainderX = 0;
    m_remainderY = 0;
}

void CLevelEditor::ToggleBricksInBand(const MousePoint&)
{
    if (!GetKeyboardState().IsControlDown())
        SelectBrick(nullptr, false);
    auto clamp = [](int32_t v) { return std::max(-kBandLimit, std::min(kBandLimit, v)); };
    FrameRect band{clamp(std::min(m_band1x, m_band2x)), clamp(std::min(m_band1y, m_band2y)),
                   clamp(std::max(m_band1x, m_band2x)), clamp(std::max(m_band1y, m_band2y))};
    if (band.right - band.left < 2)
        ++band.right;
    if (band.bottom - band.top < 2)
        ++band.bottom;
    // Every brick met is toggled first and the selection's followers told
    // once: telling them per brick opened and closed the property window
    // for each.
    bool toggled = false;
    for (CSprite* sprite = FirstBrickSprite(); sprite; sprite = sprite->m_Next)
    {
        CBrickBase* brick = BrickOf(sprite);
        if (!brick || !sprite->IntersectsRect(band))
            continue;
        toggled = true;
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
    }
    if (toggled)
        SelectionChanged();
}

void LevelEditor_DrawSpriteOutline(CFrameInterface* target, CSprite* sprite)
{
    if (!target || !sprite)
        return;
    if (CBrickBase* brick = BrickOf(sprite))
    {
        // A selected brick's outline is drawn by the editor, over every
        // brick (CLevelEditor::Draw): neighbours drawn later would cover it.
        if (CLevelEditor::Get() && CLevelEditor::Get()->GetSelection().Contains(brick))
            return;
        BrickOverlayContext context;
        context.target = target;
        context.sprite = brick->m_Sprite;
        context.SetUpdateCounter(CLevelEditor::GetFrameCounter());
        brick->DrawDebugOverlay(context);
        return;
    }
    if (Polygon2D* shape = sprite->GetCollisionPolygon())
        shape->Draw(target, sprite->m_IntPosition.x, sprite->m_IntPosition.y, CColor(0, 128, 0, 255), false, false);
}
