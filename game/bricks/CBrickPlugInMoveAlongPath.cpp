/*
 * Moves a brick along the polygon of a path brick, as a loop or back and forth. Start finds the
 * point of the path nearest to the brick and keeps it as a fraction; Update advances that fraction
 * by the time passed, handles the ends, and asks the path for the matching position. The path is
 * looked up by reference each time, and while none is found Update neither moves the brick nor
 * reports done.
 */
#include "game/bricks/CBrickPlugInMoveAlongPath.h"

#include "foundation/Math.h"
#include "game/bricks/BrickOverlay.h"
#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickPathPolygon.h"
#include "game/bricks/MovePlugInGeometry.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/Playfield.h"
#include "objects/CEmbeddedObjectProperty.h"
#include "objects/CFloatProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/StaticNamedValueList.h"

namespace
{
using P = CBrickPlugInMoveAlongPath;

StaticNamedValueList& LoopTypeNames()
{
    static const NamedValueRow rows[] = {
        {P::kLoopForward, "Loop Forward", nullptr},
        {P::kLoopBackwards, "Loop Backwards", nullptr},
        {P::kBackAndForth, "Back And Forth", nullptr},
        {P::kForthAndBack, "Forth And Back", nullptr},
        {0, nullptr, nullptr},
    };
    static StaticNamedValueList list(rows);
    return list;
}
} // namespace

IMPLEMENT_CLASS(CBrickPlugInMoveAlongPath, CBrickPlugIn, 1.0f, &CBrickPlugInMoveAlongPath::RegisterProperties);

void CBrickPlugInMoveAlongPath::RegisterProperties(CClassInfo& info)
{
    constexpr uint32_t kEditable = CPropertyDescriptor::kEditorEditable;
    info.SetCategory("Move");
    info.AddProperty(
        new CEmbeddedObjectProperty("Path", Member(&P::m_Path), CScriptReferenceToTarget::SGetClassInfo(), kEditable));
    info.AddProperty(new CFloatProperty("Time To Complete One Loop", "Seconds", Member(&P::m_LoopTime), kEditable, 5.0f,
                                        {}, 0.0f, 1000000.0f, 0.1f));
    info.GetLastProperty()->SetOldName("Time To Compleat One Loop");
    info.AddProperty(NewStopProperty("After Loop", Member(&P::m_Stop), true));
    auto* loop = new CListItemProperty("Loop Type", Member(&P::m_LoopType), &LoopTypeNames(), kEditable, "Loop Forward",
                                       {}, false);
    loop->SetSkipWhenDefault(true);
    info.AddProperty(loop);
    info.AddProperty(NewEaseProperty(Member(&P::m_Ease), true));
}

CBrickPlugInMoveAlongPath::CBrickPlugInMoveAlongPath()
{
    ConstructOwnPropertyValues();
}

CBrickPlugInMoveAlongPath::~CBrickPlugInMoveAlongPath()
{
    DestructOwnPropertyValues();
}

void CBrickPlugInMoveAlongPath::ReadCustomProperties(const DString& name, const DString& value, CFile* file)
{
    // Path Name is not among the registered properties; its value goes into the name of the path
    // reference. Other names are left to the base class.
    if (name.CompareTextNoCase("Path Name") == 0)
        m_Path.m_Name = value;
    else
        CBrickPlugIn::ReadCustomProperties(name, value, file);
}

CBrickPathPolygon* CBrickPlugInMoveAlongPath::FindPath() const
{
    CPlayfield* field = GetPlayfield();
    return field ? dynamic_cast<CBrickPathPolygon*>(field->FindBrickByReference(&m_Path)) : nullptr;
}

void CBrickPlugInMoveAlongPath::Start(void*)
{
    // The property allows 0, and Update divides by this time.
    if (m_LoopTime == 0.0f)
        m_LoopTime = 0.1f;
    m_Loops = 0.0f;
    // These values stand when one of the returns below is taken; Loop Backwards and Forth And Back
    // begin at 1 and count down.
    const bool forward = m_LoopType == kLoopForward || m_LoopType == kBackAndForth;
    m_T = forward ? 0.0f : 1.0f;
    m_Direction = forward ? 1.0f : -1.0f;
    CBrickPathPolygon* path = FindPath();
    if (!path || !path->m_Sprite || !m_Brick || !m_Brick->m_Sprite)
        return;
    const Polygon2D& polygon = path->m_Polygon;
    if (polygon.GetCount() <= 1)
        return;
    const Vector2D at = m_Brick->m_Sprite->m_Position;
    const Vector2D origin = path->m_Sprite->m_Position;
    // Four points give 3 for a loop and 2 for back and forth. Back and forth over two points gives
    // 0, and the brick then starts from the end chosen above.
    const int32_t last = int32_t(polygon.GetCount()) - (IsBackAndForth() ? 2 : 1);
    if (last <= 0)
        return;
    float distance = 0.0f;
    float along = 0.0f;
    // Path points are relative to the path's sprite, so the brick's position is made relative too.
    const int32_t edge = polygon.FindNearestEdge({at.x - origin.x, at.y - origin.y}, 99999.0f, &distance, last, &along);
    float d = edge >= 0 ? along : 0.0f;
    if (edge > 0)
        d += polygon.GetPathLength(uint32_t(edge));
    const float total = polygon.GetPathLength(uint32_t(last));
    // A path of no length up to its end starts at its start.
    m_T = total > 0.0f ? d / total : 0.0f;
}

void CBrickPlugInMoveAlongPath::Update(PlugInUpdateInfo* info)
{
    CBrickPathPolygon* path = FindPath();
    if (!path)
        return;
    // m_Stop above 0 is a number of loops, -1 stops at the next end of the path, and 0 sets no
    // limit. m_Loops of -1 records that such an end was reached; done is set again on each later
    // update.
    if (m_Loops == -1.0f || (m_Stop > 0.0f && m_Loops >= m_Stop))
    {
        info->done = true;
        return;
    }
    if (!PlugInMayMove(m_Brick) || path->m_Polygon.GetCount() < 2)
        return;
    // A loop time of 5 seconds at 1/60 gives 1/300, so 300 updates a loop. Back and forth counts
    // one pass from end to end as a loop, so there and back is 2.
    const float step = (1.0f / m_LoopTime) * info->seconds;
    m_Loops += step;
    if (m_Stop > 0.0f && m_Loops >= m_Stop)
        info->done = true;
    m_T += step * m_Direction;
    const bool backAndForth = IsBackAndForth();
    if (m_T <= 0.0f)
    {
        if (m_Stop == -1.0f)
        {
            info->done = true;
            m_Loops = -1.0f;
        }
        // Turning back drops the overshoot and sets the fraction exactly on the end. A loop keeps
        // the overshoot, so -0.002 becomes 0.998 and the speed stays even.
        if (backAndForth)
        {
            m_Direction = -m_Direction;
            m_T = 0.0f;
        }
        else
        {
            m_T += 1.0f;
        }
    }
    if (m_T >= 1.0f)
    {
        if (m_Stop == -1.0f)
        {
            info->done = true;
            m_Loops = -1.0f;
        }
        if (backAndForth)
        {
            m_Direction = -m_Direction;
            m_T = 1.0f;
        }
        else
        {
            m_T -= 1.0f;
        }
    }
    // The ease setting acts only back and forth; a loop runs through its ends at even speed.
    const float u = backAndForth ? EaseOfPercent(m_T, m_Ease) : m_T;
    Vector2D point;
    path->GetPointAlongPath(u, backAndForth, -1.0f, &point);
    MovePlugInBrick(m_Brick, point);
}

void CBrickPlugInMoveAlongPath::DrawEditorOverlay(const PlugInOverlayInfo& info)
{
    if (!info.brick || !info.brick->target || !info.brick->selected)
        return;
    if (CBrickPathPolygon* path = FindPath())
        path->DrawPath(info.brick->target, IsBackAndForth(), CColor(0, 255, 0, 255));
}
