/*
 * Keeps a polygon as a path and finds points on it by distance. GetPointAlongPath turns a fraction
 * into a distance, walks the edges until it finds the one holding that distance, and takes a point
 * on the straight edge or on the spline piece belonging to it. DrawPath calls it about once per
 * pixel of length to plot a curve. Lengths are measured along the straight edges even when the
 * path is curved, so speed along a curve is only roughly even.
 */
#include "game/bricks/CBrickPathPolygon.h"

#include <cmath>

#include "foundation/Color.h"
#include "foundation/LocalizedText.h"
#include "game/bricks/BrickOverlay.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/EditorPlacement.h"
#include "game/play/Playfield.h"
#include "images/CFrameInterface.h"
#include "images/SequenceList.h"
#include "objects/CBoolProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/Polygon2DProperty.h"

namespace
{
const LocalizedText s_brickPathPolygonTypeName("Path Polygon", "Brick type name in the level editor");
} // namespace

// ---- the sheet ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickStyleSheetPathPolygon, CBrickStyleSheet, 0.0f, &CBrickStyleSheetPathPolygon::RegisterProperties);

void CBrickStyleSheetPathPolygon::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(new CListItemProperty("Primary Sequence", Member(&CBrickStyleSheetPathPolygon::m_PrimarySequence),
                                           &GetSequenceList(), kEditable, nullptr, {}, true));
}

CBrickStyleSheetPathPolygon::CBrickStyleSheetPathPolygon()
{
    ConstructOwnPropertyValues();
    m_CollisionPoly = Polygon2D();
    m_GridPolygon = Polygon2D();
}

CBrickStyleSheetPathPolygon::~CBrickStyleSheetPathPolygon()
{
    DestructOwnPropertyValues();
}

void CBrickStyleSheetPathPolygon::ResetToDefaults()
{
    // The base reset runs first, so any shapes it leaves are replaced by empty ones, as in the
    // constructor.
    CBrickStyleSheet::ResetToDefaults();
    m_CollisionPoly = Polygon2D();
    m_GridPolygon = Polygon2D();
}

CClassInfo* CBrickStyleSheetPathPolygon::GetBrickClass()
{
    return CBrickPathPolygon::SGetClassInfo();
}

CSequence* CBrickStyleSheetPathPolygon::GetPrimarySequence()
{
    return GetSequenceList().GetAt(m_PrimarySequence);
}

// ---- the spline --------------------------------------------------------------------------------

void EvaluateCubicBSpline(const Vector2D& p0, const Vector2D& p1, const Vector2D& p2, const Vector2D& p3, float t,
                          Vector2D* out)
{
    // Cubic coefficients, evaluated by Horner's rule. For 0, 6, 12, 18 they are a = 0, b = 0, c =
    // 6, d = 6, so t = 0.5 gives 9. At t = 0 the result is (q0 + 4 q1 + q2) / 6, so the curve
    // generally passes near its points, not through them; t = 1 meets the start of the next piece.
    const auto axis = [t](float q0, float q1, float q2, float q3) {
        const float a = (-q0 + 3.0f * q1 - 3.0f * q2 + q3) / 6.0f;
        const float b = (3.0f * q0 - 6.0f * q1 + 3.0f * q2) / 6.0f;
        const float c = (3.0f * q2 - 3.0f * q0) / 6.0f;
        const float d = (q0 + 4.0f * q1 + q2) / 6.0f;
        return ((a * t + b) * t + c) * t + d;
    };
    *out = {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y)};
}

// ---- the brick ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickPathPolygon, CBrickBase, 0.0f, &CBrickPathPolygon::RegisterProperties);

void CBrickPathPolygon::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(new Polygon2DProperty("m_Polygon", Member(&CBrickPathPolygon::m_Polygon), kEditable, nullptr));
    info.AddProperty(new CBoolProperty("Curved Path", Member(&CBrickPathPolygon::m_CurvedPath), kEditable, false, {}));
    // Both settings apply to the property added last, so they must stay directly behind "Curved
    // Path".
    info.GetLastProperty()->SetOldName("Experimental Curved Path");
    info.GetLastProperty()->SetSkipWhenDefault(true);
}

CBrickPathPolygon::CBrickPathPolygon()
{
    ConstructOwnPropertyValues();
}

CBrickPathPolygon::~CBrickPathPolygon()
{
    DestructOwnPropertyValues();
}

const char* CBrickPathPolygon::GetTypeDisplayName()
{
    return s_brickPathPolygonTypeName.CStr();
}

CClassInfo* CBrickPathPolygon::GetStyleSheetClass()
{
    return CBrickStyleSheetPathPolygon::SGetClassInfo();
}

Polygon2D* CBrickPathPolygon::GetCollisionPolygon(CSprite* sprite)
{
    // Asking for the shape also switches off collision on the sprite. The caller gets the brick's
    // own polygon, not a copy, so changes to it change the path.
    if (sprite)
        sprite->m_Flags &= ~uint32_t(CSprite::SPRITE_COLLIDABLE);
    return &m_Polygon;
}

void CBrickPathPolygon::ApplyStyleSheetImage()
{
    if (!m_Sprite)
        return;
    CPlayfield* field = GetPlayfield();
    // Outside the editor no layer is added, which is what keeps the path invisible in play.
    const bool editorShows = LevelEditor_IsPlacing() || (field && field->ShowsEditorOnlyBricks());
    CBrickStyleSheet* sheet = GetAcceptedStyleSheet();
    if (editorShows && sheet)
    {
        m_Sprite->AddLayer(sheet->GetPrimarySequence());
        if (m_Sprite->GetLayerCount() > 0)
            m_Sprite->GetLayer(0)->cursor.SetRandomPhase();
    }
    // Cleared on both routes, shown or not, so the path lets things pass in the editor as well.
    m_Sprite->m_Flags &= ~uint32_t(CSprite::SPRITE_COLLIDABLE);
}

void CBrickPathPolygon::DrawDebugOverlay(const BrickOverlayContext& context)
{
    DrawPlugInOverlays(context);
    if (context.selected && context.target)
        DrawPath(context.target, true, CColor(200, 255, 255, 255));
}

float CBrickPathPolygon::MeasurePath(bool open) const
{
    // Signed, so that 0 or 1 points give n <= 0 and length 0 instead of wrapping round. With 5
    // points n is 4 for a closed path and 3 for an open one, which leaves out the last edge.
    const int32_t n = int32_t(m_Polygon.GetCount()) - 1 - (open ? 1 : 0);
    // Index 0 of GetPathLength is the whole path, not an empty one.
    return n > 0 ? m_Polygon.GetPathLength(uint32_t(n)) : 0.0f;
}

void CBrickPathPolygon::GetPointAlongPath(float f, bool open, float length, Vector2D* out)
{
    const uint32_t count = m_Polygon.GetCount();
    const Vector2D at = m_Sprite ? m_Sprite->m_Position : Vector2D{0.0f, 0.0f};
    if (count == 0)
    {
        *out = at;
        return;
    }
    const int32_t n = int32_t(count) - 1 - (open ? 1 : 0);
    // A caller asking for many points can pass the length in and spare a measurement for each
    // point.
    if (length < 0.0f)
        length = MeasurePath(open);
    float d = f * length;
    // Stays the answer when the distance runs past the last edge, for example with f above 1.
    Vector2D point = m_Polygon.GetPoint(count - 1);
    for (uint32_t i = 0; i + 1 < count; ++i)
    {
        const float edge = m_Polygon.GetEdgeLength(i);
        // With edges of 10 and 20 and f = 0.5, d starts at 15, the first edge takes 10, and the
        // point lies 5 along the second. A distance equal to the edge stays on that edge, at its
        // end.
        if (d > edge)
        {
            d -= edge;
            continue;
        }
        // The spline needs four points; a shorter path follows its straight edges even with the
        // flag set.
        if (m_CurvedPath && count >= 4)
        {
            // A repeated point makes an edge of length 0: its start, not NaN.
            const float t = edge > 0.0f ? d / edge : 0.0f;
            // The neighbours wrap round the path. For 5 points, closed, n is 4: edge 0 uses points
            // 3, 0, 1, 2 and edge 3 uses points 2, 3, 0, 1.
            const int32_t a = i == 0 ? n - 1 : int32_t(i) - 1;
            const int32_t c = int32_t(i) < n - 1 ? int32_t(i) + 1 : 0;
            const auto p = [this, count](int32_t k) { return m_Polygon.GetPoint(uint32_t(k) % count); };
            EvaluateCubicBSpline(p(a), p(int32_t(i)), p(c), p(c + 1), t, &point);
        }
        else
        {
            m_Polygon.GetPointOnEdge(i, d, &point);
        }
        break;
    }
    *out = {point.x + at.x, point.y + at.y};
}

uint32_t CBrickPathPolygon::DrawPath(CFrameInterface* frame, bool open, const CColor& color)
{
    if (!frame)
        return 0;
    const Vector2D at = m_Sprite ? m_Sprite->m_Position : Vector2D{0.0f, 0.0f};
    if (!m_CurvedPath)
    {
        m_Polygon.Draw(frame, int(std::lrintf(at.x)), int(std::lrintf(at.y)), color, false, open);
        return 0;
    }
    if (m_Polygon.GetCount() <= 1)
        return 0;
    const float length = MeasurePath(open);
    // f = k / L from a whole-number counter: a float f += 1 / L stops moving
    // on very long paths. A damaged path's NaN length draws nothing.
    const double steps = std::ceil(double(length));
    // The negated test also catches NaN, for which every comparison is false. The cap is checked
    // before the cast, since converting a double too large for uint32_t is undefined. A length of
    // 99.2 gives 100 steps, k from 0 to 99.
    const uint32_t limit = !(steps > 0.0) ? 0u : (steps >= double(kMaxDrawSteps) ? kMaxDrawSteps : uint32_t(steps));
    for (uint32_t k = 0; k < limit; ++k)
    {
        Vector2D point;
        GetPointAlongPath(float(double(k) / double(length)), open, length, &point);
        frame->SetPixel(int(std::lrintf(point.x)), int(std::lrintf(point.y)), color);
    }
    return limit;
}
