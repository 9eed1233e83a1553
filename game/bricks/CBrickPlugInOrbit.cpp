/*
 * Turns a brick around a centre at a steady rate. Start derives the angle from the brick's place
 * relative to the centre, and the radius too if none is known yet; Update then advances the angle
 * and places the brick from centre, radius and angle. Because the centre is asked for its position
 * on each moving update, the circle travels with it. Start must come first, as it also replaces a
 * zero rotation time that Update would divide by.
 */
#include "game/bricks/CBrickPlugInOrbit.h"

#include <cmath>
#include <cstdio>

#include "foundation/Math.h"
#include "game/bricks/BrickOverlay.h"
#include "game/bricks/CBrickBase.h"
#include "game/bricks/CScriptPositionPointRelativeToBrickStartingPosition.h"
#include "game/bricks/MovePlugInGeometry.h"
#include "game/play/CLayeredSprite.h"
#include "objects/CFloatProperty.h"
#include "objects/CNumberProperty.h"
#include "objects/CObjectProperty.h"
#include "objects/ObjectFileReads.h"

namespace
{
constexpr float kTwoPi = 6.2831855f;
} // namespace

IMPLEMENT_CLASS(CBrickPlugInOrbit, CBrickPlugIn, 1.0f, &CBrickPlugInOrbit::RegisterProperties);

void CBrickPlugInOrbit::RegisterProperties(CClassInfo& info)
{
    using P = CBrickPlugInOrbit;
    info.SetCategory("Move");
    info.AddProperty(NewScriptPositionProperty("Center", Member(&P::m_Center),
                                               CScriptPositionPointRelativeToBrickStartingPosition::SGetClassInfo()));
    info.AddProperty(new CFloatProperty("Seconds Per Rotation", "Seconds", Member(&P::m_SecondsPerRotation),
                                        CPropertyDescriptor::kEditorEditable, 5.0f, {}, -1000000.0f, 1000000.0f, 0.1f));
    info.AddProperty(NewStopProperty("After Rotation", Member(&P::m_Stop), false));
}

CBrickPlugInOrbit::CBrickPlugInOrbit()
{
    ConstructOwnPropertyValues();
    ResetToDefaults();
}

CBrickPlugInOrbit::~CBrickPlugInOrbit()
{
    DestructOwnPropertyValues();
}

void CBrickPlugInOrbit::ResetToDefaults()
{
    CBrickPlugIn::ResetToDefaults();
    ReplaceOwnedPosition(this, "Center", new CScriptPositionPointRelativeToBrickStartingPosition(50.0f, 0.0f));
}

void CBrickPlugInOrbit::ReadCustomProperties(const DString& name, const DString& value, CFile* file)
{
    if (name.CompareTextNoCase("Center Point") != 0)
    {
        CBrickPlugIn::ReadCustomProperties(name, value, file);
        return;
    }
    double xy[2] = {};
    // Finiteness is tested after narrowing to float, since a value such as 1e300 is finite only as
    // a double. Text that fails leaves the present centre in place.
    if (NumberText_ReadList(value, false, xy, 2) == 2 && std::isfinite(float(xy[0])) && std::isfinite(float(xy[1])))
        ReplaceOwnedPosition(this, "Center",
                             new CScriptPositionPointRelativeToBrickStartingPosition(float(xy[0]), float(xy[1])));
    else if (file)
        ObjectFile_ReportUnparsedValue(file, name, value);
}

void CBrickPlugInOrbit::Start(void*)
{
    if (!m_Center || !m_Brick || !m_Brick->m_Sprite)
        return;
    if (m_SecondsPerRotation == 0.0f)
        m_SecondsPerRotation = 0.1f;
    m_Rotations = 0.0f;
    const Vector2D centre = ScriptPositionOf(m_Center, m_Brick);
    const Vector2D at = m_Brick->m_Sprite->m_Position;
    const float dx = at.x - centre.x;
    const float dy = at.y - centre.y;
    // With the default centre, 50 to the right of a brick at its starting place, dx is -50 and dy
    // is 0: the angle is pi and the radius 50.
    m_Angle = NormalizeAngle(std::atan2(dy, dx));
    if (!m_RadiusKnown)
    {
        m_Radius = std::sqrt(dx * dx + dy * dy);
        m_RadiusKnown = true;
    }
}

void CBrickPlugInOrbit::Update(PlugInUpdateInfo* info)
{
    // The count must pass the stop, not just reach it. With a stop of 1 and steps of 0.3, it reads
    // 1.2 after four updates and the fifth reports done.
    if (m_Stop > 0.0f && m_Rotations > m_Stop)
    {
        info->done = true;
        return;
    }
    if (!PlugInMayMove(m_Brick) || !m_Center)
        return;
    const float step = (1.0f / m_SecondsPerRotation) * info->seconds;
    // A negative rotation time turns the other way; the absolute value makes those turns count
    // towards the stop as well.
    m_Rotations += std::fabs(step);
    m_Angle = NormalizeAngle(m_Angle + step * kTwoPi);
    float s = 0.0f;
    float c = 0.0f;
    // The negated angle gives a negated sine, and the minus in the y term below undoes it, so y is
    // centre.y plus radius times sin(m_Angle). This matches the atan2 in Start.
    Math_FastSinCos(-m_Angle, &s, &c);
    const Vector2D centre = ScriptPositionOf(m_Center, m_Brick);
    MovePlugInBrick(m_Brick, {centre.x + m_Radius * c, centre.y - m_Radius * s});
}

void CBrickPlugInOrbit::DrawEditorOverlay(const PlugInOverlayInfo& info)
{
    if (!info.brick || !info.brick->target || !m_Center || !m_Brick || !m_Brick->m_Sprite)
        return;
    const CColor color = MoveOverlayColor(info);
    const Vector2D centre = ScriptPositionOf(m_Center, m_Brick);
    const Vector2D at = m_Brick->m_Sprite->m_Position;
    const float dx = at.x - centre.x;
    const float dy = at.y - centre.y;
    DrawOverlayCircle(info.brick->target, centre, 2.0f, color);
    // The distance is measured afresh because m_Radius is still 0 before the first Start.
    DrawOverlayCircle(info.brick->target, centre, std::sqrt(dx * dx + dy * dy), color);
}
