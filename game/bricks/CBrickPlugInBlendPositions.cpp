/*
 * Carries a brick along with two points that may move. Start records where the brick stands
 * relative to the line between them, as a fraction and an offset, and Update rebuilds the position
 * from these and the points' present places. Start must therefore run with the brick and its
 * sprite in place before Update. Update never reports done, so in a sequence only an advance
 * message ends this step.
 */
#include "game/bricks/CBrickPlugInBlendPositions.h"

#include <cmath>

#include "foundation/Math.h"
#include "game/bricks/BrickOverlay.h"
#include "game/bricks/CBrickBase.h"
#include "game/bricks/CScriptPositionNamedObject.h"
#include "game/bricks/MovePlugInGeometry.h"
#include "game/play/CLayeredSprite.h"
#include "objects/CBoolProperty.h"
#include "objects/CObjectProperty.h"

IMPLEMENT_CLASS(CBrickPlugInBlendPositions, CBrickPlugIn, 1.0f, &CBrickPlugInBlendPositions::RegisterProperties);

void CBrickPlugInBlendPositions::RegisterProperties(CClassInfo& info)
{
    using P = CBrickPlugInBlendPositions;
    info.SetCategory("Move");
    CClassInfo* named = CScriptPositionNamedObject::SGetClassInfo();
    info.AddProperty(NewScriptPositionProperty("Point 1", Member(&P::m_Point1), named));
    info.AddProperty(NewScriptPositionProperty("Point 2", Member(&P::m_Point2), named));
    info.AddProperty(
        new CBoolProperty("Rotate", Member(&P::m_Rotate), CPropertyDescriptor::kEditorEditable, false, {}));
    info.GetLastProperty()->SetSkipWhenDefault(true);
}

CBrickPlugInBlendPositions::CBrickPlugInBlendPositions()
{
    ConstructOwnPropertyValues();
    ResetToDefaults();
}

CBrickPlugInBlendPositions::~CBrickPlugInBlendPositions()
{
    DestructOwnPropertyValues();
}

void CBrickPlugInBlendPositions::Start(void*)
{
    if (!m_Brick || !m_Brick->m_Sprite)
        return;
    const Vector2D p1 = ScriptPositionOf(m_Point1, m_Brick);
    const Vector2D p2 = ScriptPositionOf(m_Point2, m_Brick);
    m_Same = m_Point1 && m_Point2 && m_Point1->IsEqual(m_Point2);
    const Vector2D at = m_Brick->m_Sprite->m_Position;
    // Points in one place give no direction to project onto, so the whole distance goes into the
    // offset.
    if (p1.x == p2.x && p1.y == p2.y)
        m_T = 0.0f;
    else
        m_T = ProjectOntoLine(p1, p2, at, &m_StartAngle);
    // With points (0,0) and (100,0) and the brick at (30,20), the fraction is 0.3 and the offset
    // (0,20). If the second point moves to (200,0), Update puts the brick at (60,20). Both methods
    // use Math_LerpRound, so points that rest leave the brick where it was.
    m_Offset = {at.x - Math_LerpRound(p1.x, p2.x, m_T), at.y - Math_LerpRound(p1.y, p2.y, m_T)};
}

void CBrickPlugInBlendPositions::Update(PlugInUpdateInfo*)
{
    if (!PlugInMayMove(m_Brick))
        return;
    const Vector2D p1 = ScriptPositionOf(m_Point1, m_Brick);
    if (m_Same)
    {
        MovePlugInBrick(m_Brick, {p1.x + m_Offset.x, p1.y + m_Offset.y});
        return;
    }
    const Vector2D p2 = ScriptPositionOf(m_Point2, m_Brick);
    const Vector2D on{Math_LerpRound(p1.x, p2.x, m_T), Math_LerpRound(p1.y, p2.y, m_T)};
    if (!m_Rotate)
    {
        MovePlugInBrick(m_Brick, {on.x + m_Offset.x, on.y + m_Offset.y});
        return;
    }
    // The offset is turned by as much as the line has turned since Start. A quarter turn from
    // angle 0 gives sine -1 and cosine 0, so (10,0) becomes (0,10).
    const float turned = m_StartAngle - NormalizeAngle(std::atan2(p2.y - p1.y, p2.x - p1.x));
    float s = 0.0f;
    float c = 0.0f;
    Math_FastSinCos(turned, &s, &c);
    MovePlugInBrick(m_Brick, {on.x + m_Offset.x * c + m_Offset.y * s, on.y + m_Offset.y * c - m_Offset.x * s});
}

void CBrickPlugInBlendPositions::DrawEditorOverlay(const PlugInOverlayInfo& info)
{
    if (!info.brick || !info.brick->target || !info.brick->selected || !m_Point1 || !m_Point2 || !m_Brick ||
        !m_Brick->m_Sprite)
        return;
    CFrameInterface* target = info.brick->target;
    const CColor color = MoveOverlayColor(info);
    const Vector2D p1 = ScriptPositionOf(m_Point1, m_Brick);
    const Vector2D p2 = ScriptPositionOf(m_Point2, m_Brick);
    const Vector2D at = m_Brick->m_Sprite->m_Position;
    // Projected anew from the sprite's present position, so the overlay does not depend on Start
    // having run.
    const float t = ProjectOntoLine(p1, p2, at, nullptr);
    const Vector2D nearest{Math_LerpRound(p1.x, p2.x, t), Math_LerpRound(p1.y, p2.y, t)};
    DrawOverlayCircle(target, p1, 2.0f, color);
    DrawOverlayCircle(target, p2, 2.0f, color);
    DrawOverlayLine(target, p1, p2, color);
    DrawOverlayCircle(target, nearest, 2.0f, color);
    DrawOverlayLine(target, nearest, at, color);
}
