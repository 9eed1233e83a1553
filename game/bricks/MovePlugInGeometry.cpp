/*
 * Provides stateless helpers for moving bricks along paths, drawing those paths in the editor and
 * registering the properties that describe them. A plug-in can resolve its script positions to
 * points, project a brick onto the line between them and ease the resulting fraction.
 * PlugInMayMove has to be asked before MovePlugInBrick, which does not check its brick. The
 * property builders keep names, ranges and special values the same wherever they are used.
 */
#include "game/bricks/MovePlugInGeometry.h"

#include <cmath>

#include "foundation/Math.h"
#include "game/bricks/BrickOverlay.h"
#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickPlugIn.h"
#include "game/bricks/CScriptPosition.h"
#include "game/play/CLayeredSprite.h"
#include "images/CFrameInterface.h"
#include "objects/CClassInfo.h"
#include "objects/CFloatProperty.h"
#include "objects/CObjectProperty.h"

namespace
{
constexpr float kTwoPi = 6.2831855f;
} // namespace

// One turn is corrected at most, which suits atan2 results: -1.57 becomes about 4.71. The second
// test must not become an else, because a tiny negative angle plus 2 pi can round to 2 pi itself
// and then has to return to 0.
float NormalizeAngle(float angle)
{
    if (angle < 0.0f)
        angle += kTwoPi;
    if (angle >= kTwoPi)
        angle -= kTwoPi;
    return angle;
}

float ProjectOntoLine(const Vector2D& a, const Vector2D& b, const Vector2D& p, float* angle)
{
    const float lineAngle = NormalizeAngle(std::atan2(b.y - a.y, b.x - a.x));
    if (angle)
        *angle = lineAngle;
    float s = 0.0f;
    float c = 0.0f;
    Math_FastSinCos(lineAngle, &s, &c);
    // The dot product with the line's own direction gives its length. From (0, 0) to (10, 0) with
    // p at (4, 3), length is 10 and along is 4, so the result is 0.4.
    const float length = c * (b.x - a.x) + s * (b.y - a.y);
    const float along = c * (p.x - a.x) + s * (p.y - a.y);
    if (along < 0.0f)
        return 0.0f;
    if (along > length)
        return 1.0f;
    // Guards the division against a tiny length. The end tests have already run, so a point beyond
    // b gives 1 even on such a short line.
    if (std::fabs(length) <= 1.0f)
        return 0.0f;
    return along / length;
}

CColor MoveOverlayColor(const PlugInOverlayInfo& info)
{
    // A highlight of 255 gives (255, 255, 100), and 128 gives (128, 128, 50). Without a brick the
    // colour is opaque black.
    const float b = info.brick ? float(info.brick->highlight) / 255.0f : 0.0f;
    const auto full = uint8_t(std::lrintf(255.0f * b));
    const auto part = uint8_t(std::lrintf(100.0f * b));
    return CColor(full, full, part, 255);
}

void DrawOverlayCircle(CFrameInterface* target, const Vector2D& centre, float radius, const CColor& color)
{
    if (!target)
        return;
    // Enough segments that a circle of the radius looks round.
    const int segments = radius < 8.0f ? 8 : (radius < 64.0f ? 32 : 64);
    // Starts at angle 0; the last step reaches the full turn and closes the circle. A radius of 20
    // takes 32 segments of 11.25 degrees.
    Vector2D previous{centre.x + radius, centre.y};
    for (int i = 1; i <= segments; ++i)
    {
        float s = 0.0f;
        float c = 0.0f;
        Math_FastSinCos(kTwoPi * float(i) / float(segments), &s, &c);
        const Vector2D next{centre.x + radius * c, centre.y + radius * s};
        DrawOverlayLine(target, previous, next, color);
        previous = next;
    }
}

void DrawOverlayLine(CFrameInterface* target, const Vector2D& a, const Vector2D& b, const CColor& color)
{
    if (target)
        target->DrawLine(int(std::lrintf(a.x)), int(std::lrintf(a.y)), int(std::lrintf(b.x)), int(std::lrintf(b.y)),
                         color);
}

Vector2D ScriptPositionOf(CObject* position, CBrickBase* brick)
{
    Vector2D point{0.0f, 0.0f};
    // The cast also yields null for a null position or an object of another class, which leaves
    // the point at (0, 0).
    if (auto* script = dynamic_cast<CScriptPosition*>(position))
        script->GetPosition(&point, brick);
    return point;
}

bool PlugInMayMove(CBrickBase* brick)
{
    return brick && brick->m_Sprite && brick->CanBeMovedByPlugIns();
}

void MovePlugInBrick(CBrickBase* brick, const Vector2D& target)
{
    // MoveTo takes the address of a flag, but its value is not passed on, so callers do not learn
    // whether the brick moved.
    bool moved = true;
    brick->MoveTo(target, false, false, &moved);
}

CObjectProperty* NewScriptPositionProperty(const char* name, TypedMember<CObject*> member, CClassInfo* defaultClass)
{
    auto* property = new CObjectProperty(name, member, CScriptPosition::SGetClassInfo(),
                                         CPropertyDescriptor::kEditorEditable, defaultClass, {});
    property->SetAllowNone(false);
    property->SetShowTypeRow(true);
    return property;
}

CFloatProperty* NewStopProperty(const char* unit, TypedMember<float> member, bool withAtEnd)
{
    // The named values -1 and -2 lie below the range's minimum of 0, so they cannot be confused
    // with a real stop value.
    auto* stop = new CFloatProperty("Stop", unit, member, CPropertyDescriptor::kEditorEditable, -2.0f, {}, 0.0f,
                                    1000000.0f, 0.25f);
    if (withAtEnd)
        stop->AddNamedValue(-1.0f, "At End");
    stop->AddNamedValue(-2.0f, "Never");
    stop->SetSkipWhenDefault(true);
    return stop;
}

CFloatProperty* NewEaseProperty(TypedMember<float> member, bool looping)
{
    auto* ease = new CFloatProperty("Ease InOut", "%", member, CPropertyDescriptor::kEditorEditable, 20.0f, {}, 0.0f,
                                    100.0f, 1.0f);
    const char* help = "The percentage of the time spent accelerating and decelerating: the default 20 % "
                       "accelerates for the first 10 %, moves at constant speed for 80 % and decelerates for the "
                       "last 10 %; 0 % is jerky at the ends, 100 % always accelerates or decelerates.";
    // Looping changes only the help text; range, default and saving stay the same.
    ease->SetHelpText(looping ? "Ignored when looping; used only by the back-and-forth settings. The percentage is "
                                "the share of the time spent accelerating and decelerating: the default 20 % "
                                "accelerates for the first 10 %, moves at constant speed for 80 % and decelerates "
                                "for the last 10 %; 0 % is jerky at the ends, 100 % always accelerates or "
                                "decelerates."
                              : help);
    ease->SetSkipWhenDefault(true);
    return ease;
}

void ReplaceOwnedPosition(CObject* owner, const char* property, CObject* position)
{
    // Ownership passes to this function in either case: the property takes the position, or it is
    // deleted when the owner has no object property of that name. The caller must not delete it
    // afterwards.
    auto* descriptor = dynamic_cast<CObjectProperty*>(owner->GetClassInfo()->FindProperty(property, nullptr));
    if (descriptor)
        descriptor->SetValue(owner, position);
    else
        delete position;
}

float EaseOfPercent(float t, float percent)
{
    // The percentage covers both ends, so each gets half as a fraction: 20 becomes 0.1 and 100
    // becomes 0.5. At 0 or below, t is returned unchanged.
    return percent > 0.0f ? Math_EaseBlend(t, percent * 0.005f) : t;
}
