/*
 * Moves four kinds of background sprite, each through a behaviour that sets velocity and position
 * at attach and then works once per update. Each behaviour shows its animation on the sprite's
 * first layer, which its attach step adds and its update step advances. Speeds are authored in
 * pixels per second and divided by 60 before they become a velocity. Fish and the interval
 * animation draw their random numbers from AmbientRandom, plankton and debris from GameRandom, so
 * a change in the number or order of draws shifts what later users of the same generator get.
 */
#include "game/rounds/SimpleAmbientCreatures.h"

#include "foundation/FrameRect.h"
#include "foundation/Math.h"
#include "foundation/Polygon2D.h"
#include "foundation/R250Random.h"
#include "game/bricks/CBrickBase.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/EditorPlacement.h"
#include "game/play/Playfield.h"
#include "images/CSequence.h"
#include "images/SequenceList.h"
#include "objects/CEmbeddedObjectProperty.h"
#include "objects/CFloatProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/UnitConverter.h"

namespace
{
// Divides an authored speed into a step per update: 30 pixels per second becomes 0.5.
constexpr float kUpdatesPerSecond = 60.0f;
// The playfield's area: x 626 is the play area's right edge.
constexpr float kRightEdge = 626.0f;
// Upper end of the random heights for plankton and debris; plankton that drifts below it starts
// again at the top.
constexpr uint32_t kLowestStart = 480;

CListItemProperty* NewSequenceProperty(const char* name, TypedMember<uint32_t> member)
{
    return new CListItemProperty(name, member, &GetSequenceList(), kEditable, nullptr, {}, false);
}

CFloatProperty* NewSpeedProperty(const char* name, TypedMember<float> member, float value)
{
    return new CFloatProperty(name, "Pixels Per Second", member, kEditable, value, {}, 0.0f, 0.0f, 1.0f);
}

// The member holds radians, which is what Math_FastSinCos is given; the unit converter is attached
// to the property and leaves the value in the member alone.
CFloatProperty* NewRadiansProperty(const char* name, TypedMember<float> member, float value)
{
    auto* angle = new CFloatProperty(name, "Rad", member, kEditable, value, {}, 0.0f, 0.0f, 0.01f);
    angle->SetUnitConverter(Units_Degrees());
    return angle;
}

// The creature's one layer, added at attach; null on a sprite without layers.
SpriteLayer* CreatureLayer(CSprite* sprite)
{
    // The cast gives null for a sprite that is not layered, so callers test the one returned
    // pointer and need no check of their own on the sprite's type.
    auto* layered = dynamic_cast<CLayeredSprite*>(sprite);
    return layered && layered->GetLayerCount() ? layered->GetLayer(0) : nullptr;
}

// Returns the new layer so that the caller can set its cursor, or null when the sprite can't hold
// layers.
SpriteLayer* AddCreatureLayer(CSprite* sprite, CSequence* sequence)
{
    auto* layered = dynamic_cast<CLayeredSprite*>(sprite);
    return layered ? layered->AddLayer(sequence) : nullptr;
}

// Called at the start of the fish, plankton and debris updates, so the animation keeps running
// even in an update that moves the sprite to a new place. Without a layer it does nothing.
void AdvanceLooping(CSprite* sprite)
{
    if (SpriteLayer* layer = CreatureLayer(sprite))
        layer->cursor.AdvanceLooping();
}

// Starts a creature's layer at a random phase from the play generator.
void AddCreatureLayerAtRandomPhase(CSprite* sprite, uint32_t sequence)
{
    AddLayerAtRandomPhase(dynamic_cast<CLayeredSprite*>(sprite), GetSequenceList().GetAt(sequence));
}

// A point uniform in the screen's starting area, y drawn first.
Vector2D RandomScreenPoint(R250Random& random)
{
    // Separate locals fix the order of the draws. Written straight into the braces, x would be
    // drawn first and the same generator state would give another point.
    const float y = float(random.NextRange(0, kLowestStart));
    const float x = float(random.NextRange(0, uint32_t(kRightEdge)));
    return {x, y};
}
} // namespace

// --- fish -----------------------------------------------------------------------------------

IMPLEMENT_CLASS(CFishAI, CSpriteAIBackground, 1.0f, &CFishAI::RegisterProperties);

void CFishAI::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(NewSequenceProperty("Left Sequence", Member(&CFishAI::m_LeftSequence)));
    info.AddProperty(NewSequenceProperty("Right Sequence", Member(&CFishAI::m_RightSequence)));
    info.AddProperty(NewSpeedProperty("Minimum Speed", Member(&CFishAI::m_MinimumSpeed), 30.0f));
    info.AddProperty(NewSpeedProperty("Maximum Speed", Member(&CFishAI::m_MaximumSpeed), 50.0f));
    info.AddProperty(new CFloatProperty("Min Distance From Bottom", "Pixels", Member(&CFishAI::m_MinDistanceFromBottom),
                                        kEditable, 100.0f, {}, 0.0f, 0.0f, 1.0f));
}

CFishAI::CFishAI()
{
    ConstructOwnPropertyValues();
}

CFishAI::~CFishAI()
{
    DestructOwnPropertyValues();
}

// Damping of 1 goes with a velocity that is set once per crossing. Both sequences must be resolved
// and the layer added before Respawn runs, because Respawn chooses between the two and puts its
// choice on the layer.
void CFishAI::OnAttach(CSprite* sprite)
{
    sprite->m_Damping = 1.0f;
    m_Left = GetSequenceList().GetAt(m_LeftSequence);
    m_Right = GetSequenceList().GetAt(m_RightSequence);
    // The fish's phase comes from the scenery generator, not from play's.
    if (SpriteLayer* layer = AddCreatureLayer(sprite, m_Right))
        layer->cursor.SetPhase(LevelEditor_IsPlacing() ? 0.0f : AmbientRandom.NextFloat(0.0f, 1.0f));
    Respawn(sprite, true);
}

// Chooses side, height and speed together, so that the sequence shown and the sign of the velocity
// agree. All draws come from AmbientRandom.
void CFishAI::Respawn(CSprite* sprite, bool initial)
{
    // One distance serves both sides: -30 means x = -30 for a fish going right and 626 + 30 = 656
    // for one going left.
    const float off = AmbientRandom.NextFloat(-160.0f, -30.0f);
    // With the default distance of 100 the height lies between 40 and 500. The distance has to
    // stay below 560, or the range turns upside down.
    const float y = AmbientRandom.NextFloat(40.0f, 600.0f - m_MinDistanceFromBottom);
    const bool right = AmbientRandom.NextInt(10) < 5;
    float x = right ? off : kRightEdge - off;
    if (SpriteLayer* layer = CreatureLayer(sprite))
        layer->cursor.SetSequence(right ? m_Right : m_Left);
    // Replaces only x, after the side was chosen, so a fish placed in mid-screen at attach still
    // faces the way it swims.
    if (initial)
        x = AmbientRandom.NextFloat(-100.0f, 726.0f);
    // At 30 pixels per second the fish moves 0.5 pixels per update, to the left when the sign is
    // negative. The vertical part is zero, so it keeps its height until the next Respawn.
    const float speed = AmbientRandom.NextFloat(m_MinimumSpeed, m_MaximumSpeed);
    sprite->m_Velocity = {speed / kUpdatesPerSecond * (right ? 1.0f : -1.0f), 0.0f};
    sprite->SetPosition({x, y});
}

void CFishAI::Update(CSprite* sprite, uint32_t)
{
    AdvanceLooping(sprite);
    // The limits lie 100 pixels outside the area from 0 to 626, which leaves room for the picture
    // to go out of sight before the fish is moved.
    if (sprite->m_Position.x > 726.0f || sprite->m_Position.x < -100.0f)
        Respawn(sprite, false);
}

// --- plankton -------------------------------------------------------------------------------

IMPLEMENT_CLASS(CPlanktonAI, CSpriteAIBackground, 1.0f, &CPlanktonAI::RegisterProperties);

void CPlanktonAI::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(NewSequenceProperty("Sequence", Member(&CPlanktonAI::m_Sequence)));
    info.AddProperty(NewSpeedProperty("Min Speed", Member(&CPlanktonAI::m_MinSpeed), 0.0f));
    info.AddProperty(NewSpeedProperty("Max Speed", Member(&CPlanktonAI::m_MaxSpeed), 5.0f));
}

CPlanktonAI::CPlanktonAI()
{
    ConstructOwnPropertyValues();
}

CPlanktonAI::~CPlanktonAI()
{
    DestructOwnPropertyValues();
}

// The two parts of the velocity are drawn separately from the same range, so the direction varies
// as well as the speed. With the default range of 0 to 5 pixels per second plankton drifts right
// and down, at most 5 / 60 = 0.083 pixels per update on each axis.
void CPlanktonAI::OnAttach(CSprite* sprite)
{
    sprite->m_Damping = 1.0f;
    const float low = m_MinSpeed / kUpdatesPerSecond;
    const float high = m_MaxSpeed / kUpdatesPerSecond;
    const float vy = GameRandom.NextFloat(low, high);
    const float vx = GameRandom.NextFloat(low, high);
    sprite->m_Velocity = {vx, vy};
    sprite->SetPosition(RandomScreenPoint(GameRandom));
    AddCreatureLayerAtRandomPhase(sprite, m_Sequence);
}

// Only the right and bottom edges are tested. The velocity is kept through a wrap; only the
// position changes.
void CPlanktonAI::Update(CSprite* sprite, uint32_t)
{
    AdvanceLooping(sprite);
    // Works on a copy, so SetPosition is called once at most and not at all while the sprite stays
    // inside. If both edges are passed in one update, the second test replaces the first result
    // and the sprite starts at the top.
    Vector2D position = sprite->m_Position;
    if (position.x > kRightEdge)
        position = {0.0f, float(GameRandom.NextRange(0, kLowestStart))};
    if (position.y > float(kLowestStart))
        position = {float(GameRandom.NextRange(0, uint32_t(kRightEdge))), 0.0f};
    if (position.x != sprite->m_Position.x || position.y != sprite->m_Position.y)
        sprite->SetPosition(position);
}

// --- debris ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CRandomDebrisAI, CSpriteAIBackground, 1.0f, &CRandomDebrisAI::RegisterProperties);

void CRandomDebrisAI::RegisterProperties(CClassInfo& info)
{
    using Self = CRandomDebrisAI;
    info.AddProperty(NewSequenceProperty("Sequence", Member(&Self::m_Sequence)));
    info.AddProperty(new CEmbeddedObjectProperty("Path To Confine To", Member(&Self::m_PathToConfineTo),
                                                 CScriptReferenceToTarget::SGetClassInfo(), kEditable));
    info.AddProperty(NewSpeedProperty("Min Speed", Member(&Self::m_MinSpeed), 0.0f));
    info.AddProperty(NewSpeedProperty("Max Speed", Member(&Self::m_MaxSpeed), 5.0f));
    info.AddProperty(NewRadiansProperty("Min Angle", Member(&Self::m_MinAngle), 0.0f));
    info.AddProperty(NewRadiansProperty("Max Angle", Member(&Self::m_MaxAngle), 6.2831855f));
}

CRandomDebrisAI::CRandomDebrisAI()
{
    ConstructOwnPropertyValues();
}

CRandomDebrisAI::~CRandomDebrisAI()
{
    DestructOwnPropertyValues();
}

// Draws a speed and then an angle and turns them into a velocity. As y grows downwards, 3 pixels
// per second at a quarter turn gives about {0, 0.05}, straight down. The default angles cover the
// full circle.
void CRandomDebrisAI::NewHeading(CSprite* sprite)
{
    const float speed = GameRandom.NextFloat(m_MinSpeed / kUpdatesPerSecond, m_MaxSpeed / kUpdatesPerSecond);
    const float angle = GameRandom.NextFloat(m_MinAngle, m_MaxAngle);
    float sine = 0.0f, cosine = 0.0f;
    Math_FastSinCos(angle, &sine, &cosine);
    sprite->m_Velocity = {speed * cosine, speed * sine};
}

// Finds the brick that the reference names and draws points in its polygon's bounding box until
// one falls inside the polygon. With no playfield, brick or polygon it takes a point on the screen
// instead. The path matters only here: Update does not hold the debris inside it.
Vector2D CRandomDebrisAI::StartingPosition()
{
    CPlayfield* playfield = GetPlayfield();
    CBrickBase* brick = playfield ? GetBrickOf(playfield->FindBrickByReference(&m_PathToConfineTo)) : nullptr;
    Polygon2D* polygon = brick ? brick->GetCollisionPolygon(nullptr) : nullptr;
    if (!polygon)
        return RandomScreenPoint(GameRandom);
    const Vector2D centre = brick->GetStartingCentre();
    FrameRect box;
    polygon->GetBoundsAt(centre, &box);
    // Whole-pixel point in the box, y drawn before x as in RandomScreenPoint.
    const auto draw = [&box]() {
        const int32_t y = int32_t(GameRandom.NextRange(uint32_t(box.top), uint32_t(box.bottom)));
        const int32_t x = int32_t(GameRandom.NextRange(uint32_t(box.left), uint32_t(box.right)));
        return Vector2D{float(x), float(y)};
    };
    for (uint32_t i = 0; i < kPlacementTries; ++i)
    {
        const Vector2D point = draw();
        // The polygon's points are relative to the brick's centre: with the centre at {300, 200},
        // the point {310, 190} is tested as {10, -10}.
        if (polygon->ContainsPoint(point.x - centre.x, point.y - centre.y))
            return point;
    }
    // After 100 misses, as a thin polygon may cause, one more point of the box is taken untested.
    // This bounds the work, but the point may lie outside the polygon.
    return draw();
}

void CRandomDebrisAI::OnAttach(CSprite* sprite)
{
    sprite->m_Damping = 1.0f;
    NewHeading(sprite);
    sprite->SetPosition(StartingPosition());
    AddCreatureLayerAtRandomPhase(sprite, m_Sequence);
}

// Debris that passes one limit is put on the opposite one with a new heading. The limits are 100
// pixels outside the screen area: -100 and 726 across, -100 and 580 down.
void CRandomDebrisAI::Update(CSprite* sprite, uint32_t)
{
    AdvanceLooping(sprite);
    const auto reenter = [this, sprite](float x, float y) {
        sprite->SetPosition({x, y});
        NewHeading(sprite);
    };
    // The comparisons are strict, so debris placed exactly on a limit does not meet the opposite
    // test in the same update. A limit that included its own value would send it straight back.
    if (sprite->m_Position.x > 726.0f)
        reenter(-100.0f, float(GameRandom.NextRange(0, kLowestStart)));
    if (sprite->m_Position.x < -100.0f)
        reenter(726.0f, float(GameRandom.NextRange(0, kLowestStart)));
    if (sprite->m_Position.y > 580.0f)
        reenter(float(GameRandom.NextRange(0, uint32_t(kRightEdge))), -100.0f);
    if (sprite->m_Position.y < -100.0f)
        reenter(float(GameRandom.NextRange(0, uint32_t(kRightEdge))), 580.0f);
}

// --- interval animation ---------------------------------------------------------------------

IMPLEMENT_CLASS(CAnimateAtInterval, CSpriteAIBackground, 1.0f, &CAnimateAtInterval::RegisterProperties);

void CAnimateAtInterval::RegisterProperties(CClassInfo& info)
{
    using Self = CAnimateAtInterval;
    info.AddProperty(NewSequenceProperty("Sequence", Member(&Self::m_Sequence)));
    info.AddProperty(new CPointProperty("Position", Member(&Self::m_Position), kEditable, 0, 0, {}));
    info.AddProperty(new CFloatProperty("Time Between Animations", "Second", Member(&Self::m_TimeBetweenAnimations),
                                        kEditable, 5.0f, {}, 0.0f, 100000000.0f, 0.1f));
    info.AddProperty(new CFloatProperty("Time Variation", "Second", Member(&Self::m_TimeVariation), kEditable, 0.0f, {},
                                        0.0f, 9999999.0f, 0.1f));
    // Hidden in the editor because it is run-time state: OnAttach overwrites whatever value was
    // loaded.
    info.AddProperty(new CFloatProperty("Time Until Next Animation", Member(&Self::m_TimeUntilNextAnimation),
                                        CPropertyDescriptor::kEditorHidden, 0.0f, {}, 0.0f, 0.0f, 0.1f));
}

CAnimateAtInterval::CAnimateAtInterval()
{
    ConstructOwnPropertyValues();
}

CAnimateAtInterval::~CAnimateAtInterval()
{
    DestructOwnPropertyValues();
}

// The sprite stands still at its authored point. The first countdown is the variation alone,
// without the interval, so the first animation comes early, and a negative draw starts it at the
// first update.
void CAnimateAtInterval::OnAttach(CSprite* sprite)
{
    sprite->m_Damping = 1.0f;
    sprite->m_Velocity = {0.0f, 0.0f};
    sprite->SetPosition({float(m_Position.x), float(m_Position.y)});
    AddCreatureLayer(sprite, GetSequenceList().GetAt(m_Sequence));
    m_TimeUntilNextAnimation = AmbientRandom.NextFloat(-m_TimeVariation, m_TimeVariation);
}

// The sign of the countdown is the state: zero or more means waiting, below zero means playing.
// While it plays the countdown is left alone, so the animation runs on until Advance reports its
// end.
void CAnimateAtInterval::Update(CSprite* sprite, uint32_t)
{
    if (m_TimeUntilNextAnimation >= 0.0f)
    {
        m_TimeUntilNextAnimation -= 1.0f / kUpdatesPerSecond;
        return;
    }
    SpriteLayer* layer = CreatureLayer(sprite);
    // Without frames the animation never ends: it never starts again either.
    if (layer && layer->cursor.Advance())
    {
        // Back to the start of the animation, which is what shows during the wait. An interval of
        // 5 s with a variation of 2 s gives a wait of 3 to 7 s.
        layer->cursor.SetPhase(0.0f);
        m_TimeUntilNextAnimation = m_TimeBetweenAnimations + AmbientRandom.NextFloat(-m_TimeVariation, m_TimeVariation);
    }
}
