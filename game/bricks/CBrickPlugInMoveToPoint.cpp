/*
 * Takes a brick from where it stands at Start to an end point within a set time. Start records the
 * starting place and zeroes m_T; Update raises m_T to 1, eases it and interpolates. The end point
 * is asked for its position on each moving update, so it may shift on the way, while the start
 * stays fixed. Once m_T is 1, Update just reports done until Start runs again.
 */
#include "game/bricks/CBrickPlugInMoveToPoint.h"

#include "foundation/Math.h"
#include "game/bricks/BrickOverlay.h"
#include "game/bricks/CBrickBase.h"
#include "game/bricks/CScriptPositionPointRelativeToBrickStartingPosition.h"
#include "game/bricks/MovePlugInGeometry.h"
#include "game/play/CLayeredSprite.h"
#include "objects/CFloatProperty.h"
#include "objects/CObjectProperty.h"

IMPLEMENT_CLASS(CBrickPlugInMoveToPoint, CBrickPlugIn, 1.0f, &CBrickPlugInMoveToPoint::RegisterProperties);

void CBrickPlugInMoveToPoint::RegisterProperties(CClassInfo& info)
{
    using P = CBrickPlugInMoveToPoint;
    info.SetCategory("Move");
    info.AddProperty(NewScriptPositionProperty("End Point", Member(&P::m_EndPoint),
                                               CScriptPositionPointRelativeToBrickStartingPosition::SGetClassInfo()));
    info.AddProperty(new CFloatProperty("Time To Complete", "Seconds", Member(&P::m_Time),
                                        CPropertyDescriptor::kEditorEditable, 2.0f, {}, 0.0f, 1000000.0f, 0.1f));
    info.AddProperty(NewEaseProperty(Member(&P::m_Ease), false));
    // This acts on the ease property added just above, so no other property may be added in
    // between.
    info.GetLastProperty()->SetSkipWhenDefault(false);
}

CBrickPlugInMoveToPoint::CBrickPlugInMoveToPoint()
{
    ConstructOwnPropertyValues();
    ResetToDefaults();
}

CBrickPlugInMoveToPoint::~CBrickPlugInMoveToPoint()
{
    DestructOwnPropertyValues();
}

void CBrickPlugInMoveToPoint::ResetToDefaults()
{
    CBrickPlugIn::ResetToDefaults();
    ReplaceOwnedPosition(this, "End Point", new CScriptPositionPointRelativeToBrickStartingPosition(100.0f, 0.0f));
}

void CBrickPlugInMoveToPoint::Start(void*)
{
    m_T = 0.0f;
    if (m_Brick && m_Brick->m_Sprite)
        m_StartPosition = m_Brick->m_Sprite->m_Position;
}

void CBrickPlugInMoveToPoint::Update(PlugInUpdateInfo* info)
{
    if (m_T >= 1.0f)
    {
        info->done = true;
        return;
    }
    // A brick that may not move also holds its clock: m_T waits, and the move later resumes from
    // the same place.
    if (!PlugInMayMove(m_Brick))
        return;
    // The property's range includes 0, which would be a division by zero below.
    if (m_Time == 0.0f)
        m_Time = 0.0001f;
    m_T += (1.0f / m_Time) * info->seconds;
    // At 2 seconds, updates of 0.5 add 0.25 each and the fourth gets here. The cap keeps a long
    // step from passing the end, and the brick is still placed below.
    if (m_T >= 1.0f)
    {
        m_T = 1.0f;
        info->done = true;
    }
    const Vector2D end = ScriptPositionOf(m_EndPoint, m_Brick);
    const float e = EaseOfPercent(m_T, m_Ease);
    MovePlugInBrick(m_Brick,
                    {Math_LerpRound(m_StartPosition.x, end.x, e), Math_LerpRound(m_StartPosition.y, end.y, e)});
}

void CBrickPlugInMoveToPoint::DrawEditorOverlay(const PlugInOverlayInfo& info)
{
    if (!info.brick || !info.brick->target || !m_Brick || !m_Brick->m_Sprite)
        return;
    const CColor color = MoveOverlayColor(info);
    const Vector2D end = ScriptPositionOf(m_EndPoint, m_Brick);
    const Vector2D at = m_Brick->m_Sprite->m_Position;
    DrawOverlayCircle(info.brick->target, end, 2.0f, color);
    DrawOverlayCircle(info.brick->target, at, 2.0f, color);
    DrawOverlayLine(info.brick->target, at, end, color);
}
