/*
 * Carries a brick to and fro between two position objects. Start picks m_T, the place on the line
 * from 0 to 1, and the brick's offset from it; Update advances m_T by time, turns it back at the
 * ends, eases it and passes the resulting place to MovePlugInBrick. The points are asked for their
 * positions on each moving update, so the line may shift meanwhile. m_Legs counts the distance
 * travelled in legs, and its value -1 marks a finished run until Start clears it.
 */
#include "game/bricks/CBrickPlugInMoveBetweenPoints.h"

#include <cmath>

#include "foundation/Math.h"
#include "game/bricks/BrickOverlay.h"
#include "game/bricks/CBrickBase.h"
#include "game/bricks/CScriptPositionPointRelativeToBrickStartingPosition.h"
#include "game/bricks/MovePlugInGeometry.h"
#include "game/play/CLayeredSprite.h"
#include "objects/CFloatProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/CObjectProperty.h"
#include "objects/StaticNamedValueList.h"

namespace
{
using P = CBrickPlugInMoveBetweenPoints;

StaticNamedValueList& StartTypeNames()
{
    // The null name has to mark the end of the table, since the value 0 also belongs to
    // kStartFromRelativePosition.
    static const NamedValueRow rows[] = {
        {P::kStartFromRelativePosition, "Start From Relative Position Along Line", nullptr},
        {P::kStayInSync, "Stay In Sync With Other Bricks On Same Line", nullptr},
        {P::kStartFromPoint1, "Start From Point 1", nullptr},
        {0, nullptr, nullptr},
    };
    static StaticNamedValueList list(rows);
    return list;
}
} // namespace

IMPLEMENT_CLASS(CBrickPlugInMoveBetweenPoints, CBrickPlugIn, 1.0f, &CBrickPlugInMoveBetweenPoints::RegisterProperties);

void CBrickPlugInMoveBetweenPoints::RegisterProperties(CClassInfo& info)
{
    info.SetCategory("Move");
    CClassInfo* relative = CScriptPositionPointRelativeToBrickStartingPosition::SGetClassInfo();
    info.AddProperty(NewScriptPositionProperty("Point 1", Member(&P::m_Point1), relative));
    info.AddProperty(NewScriptPositionProperty("Point 2", Member(&P::m_Point2), relative));
    info.AddProperty(new CFloatProperty("Time To Complete One Leg", "Seconds", Member(&P::m_LegTime),
                                        CPropertyDescriptor::kEditorEditable, 2.0f, {}, 0.0f, 1000000.0f, 0.1f));
    info.GetLastProperty()->SetOldName("Time To Compleat One Leg");
    info.AddProperty(NewStopProperty("After Leg", Member(&P::m_Stop), true));
    info.AddProperty(NewEaseProperty(Member(&P::m_Ease), false));
    auto* start = new CListItemProperty("Start Type", Member(&P::m_StartType), &StartTypeNames(),
                                        CPropertyDescriptor::kEditorEditable, "Start From Relative Position Along Line",
                                        {}, false);
    start->SetSkipWhenDefault(true);
    info.AddProperty(start);
}

CBrickPlugInMoveBetweenPoints::CBrickPlugInMoveBetweenPoints()
{
    ConstructOwnPropertyValues();
    ResetToDefaults();
}

CBrickPlugInMoveBetweenPoints::~CBrickPlugInMoveBetweenPoints()
{
    DestructOwnPropertyValues();
}

void CBrickPlugInMoveBetweenPoints::ResetToDefaults()
{
    CBrickPlugIn::ResetToDefaults();
    ReplaceOwnedPosition(this, "Point 1", new CScriptPositionPointRelativeToBrickStartingPosition(0.0f, 0.0f));
    ReplaceOwnedPosition(this, "Point 2", new CScriptPositionPointRelativeToBrickStartingPosition(100.0f, 0.0f));
}

void CBrickPlugInMoveBetweenPoints::Start(void*)
{
    m_T = 0.0f;
    m_Direction = 1.0f;
    m_Legs = 0.0f;
    if (!m_Brick || !m_Brick->m_Sprite)
        return;
    const Vector2D p1 = ScriptPositionOf(m_Point1, m_Brick);
    const Vector2D p2 = ScriptPositionOf(m_Point2, m_Brick);
    const Vector2D at = m_Brick->m_Sprite->m_Position;
    // The other two types keep m_T at 0. Bricks that stay in sync thus share one phase wherever
    // they lie, provided they start together and have equal leg times.
    if (m_StartType == kStartFromRelativePosition)
        m_T = ProjectOntoLine(p1, p2, at, nullptr);
    // With points (0, 0) and (100, 0), a brick at (30, 10) and m_T at 0.3, the offset is (0, 10).
    // In sync, with m_T at 0, it is (30, 10).
    m_Offset = {at.x - Math_LerpRound(p1.x, p2.x, m_T), at.y - Math_LerpRound(p1.y, p2.y, m_T)};
    if (m_StartType == kStartFromPoint1)
        m_Offset = {0.0f, 0.0f};
}

void CBrickPlugInMoveBetweenPoints::Update(PlugInUpdateInfo* info)
{
    // m_Legs is -1 after a run that ended at a point; a stop of -2 meets neither test and goes on
    // without end.
    if (m_Legs == -1.0f || (m_Stop > 0.0f && m_Legs >= m_Stop))
    {
        info->done = true;
        return;
    }
    if (!PlugInMayMove(m_Brick))
        return;
    if (m_LegTime == 0.0f)
        m_LegTime = 0.0001f;
    float step = (1.0f / m_LegTime) * info->seconds;
    m_Legs += step;
    // With a stop of 1, a step of 0.1 that takes m_Legs from 0.95 to 1.05 is cut to 0.05. Legs are
    // distance, not arrivals: from m_T 0.3, one leg goes up to 1 and back to 0.7.
    if (m_Stop > 0.0f && m_Legs >= m_Stop)
    {
        info->done = true;
        step -= m_Legs - m_Stop; // the last leg ends exactly at its end
    }
    m_T += step * m_Direction;
    if (m_T <= 0.0f)
    {
        // There is no return here, because the code below must still place the brick on the end
        // point in this update.
        if (m_Stop == -1.0f)
        {
            info->done = true;
            m_Legs = -1.0f;
            m_T = 0.0f;
        }
        else
        {
            // The overshoot is turned back into the line: -0.05 becomes 0.05, now heading for
            // point 2.
            m_T = std::fmod(-m_T, 1.0f);
        }
        m_Direction = -m_Direction;
    }
    if (m_T >= 1.0f)
    {
        if (m_Stop == -1.0f)
        {
            info->done = true;
            m_Legs = -1.0f;
            m_T = 1.0f;
        }
        else
        {
            // 1.05 becomes 0.95. Exactly 1 stays 1, and the reversed direction leads away from it
            // on the next step.
            m_T = 1.0f - std::fmod(m_T, 1.0f);
        }
        m_Direction = -m_Direction;
    }
    const Vector2D p1 = ScriptPositionOf(m_Point1, m_Brick);
    const Vector2D p2 = ScriptPositionOf(m_Point2, m_Brick);
    const float e = EaseOfPercent(m_T, m_Ease);
    MovePlugInBrick(m_Brick, {Math_LerpRound(p1.x, p2.x, e) + m_Offset.x, Math_LerpRound(p1.y, p2.y, e) + m_Offset.y});
}

void CBrickPlugInMoveBetweenPoints::DrawEditorOverlay(const PlugInOverlayInfo& info)
{
    if (!info.brick || !info.brick->target || !m_Brick)
        return;
    const CColor color = MoveOverlayColor(info);
    const Vector2D p1 = ScriptPositionOf(m_Point1, m_Brick);
    const Vector2D p2 = ScriptPositionOf(m_Point2, m_Brick);
    // m_Offset is left out, so a brick lying beside this line may travel parallel to it rather
    // than on it.
    DrawOverlayCircle(info.brick->target, p1, 2.0f, color);
    DrawOverlayCircle(info.brick->target, p2, 2.0f, color);
    DrawOverlayLine(info.brick->target, p1, p2, color);
}
