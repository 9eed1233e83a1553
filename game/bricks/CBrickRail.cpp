/*
 * Runs a brick that stands until something strikes it, then travels at constant velocity,
 * destroying or shoving the bricks it meets. Hits, acid and destroying shoves all end in
 * StartMoving, which turns the sheet's direction setting and an incoming vector into a pixel
 * velocity and sets m_Moving. AnimateImage then makes one step per update. The other overrides
 * consult m_Moving to tell a standing rail from a travelling one, and applying the sheet's image
 * puts the rail back at rest. On screen y grows downwards, so "up" is negative.
 */
#include "game/bricks/CBrickRail.h"

#include <algorithm>
#include <cmath>

#include "foundation/LocalizedText.h"
#include "foundation/Math.h"
#include "game/bricks/BrickImageBodies.h"
#include "game/bricks/BrickOverlay.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CParticleGeneratorInfo.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/Playfield.h"
#include "images/SequenceList.h"
#include "objects/CBoolProperty.h"
#include "objects/CFloatProperty.h"
#include "objects/CListItemProperty.h"
#include "sound/SoundList.h"

namespace
{
constexpr float kFullTurn = 6.2831855f;
// Updates the editor's turning arrow takes for one turn.
constexpr uint32_t kArrowTurnUpdates = 120;
const LocalizedText s_brickRailTypeName("Rail Brick", "Brick type name in the level editor");
} // namespace

// The list is a function-local static, built at the first call, so property registration can ask
// for it whatever the order in which the program's globals are set up.
StaticNamedValueList& RailDirections()
{
    static const NamedValueRow rows[] = {
        {kRailMoveLeft, "Move Left", nullptr},
        {kRailMoveRight, "Move Right", nullptr},
        {kRailMoveUp, "Move Up", nullptr},
        {kRailMoveDown, "Move Down", nullptr},
        {kRailMoveBySideHit, "Move By Side Hit", nullptr},
        {kRailMoveByCollisionNormal, "Move By Collision Normal", nullptr},
        {kRailMoveInDirectionArtIsFacing, "Move In Direction Art Is Facing", nullptr},
        {0, nullptr, nullptr},
    };
    static StaticNamedValueList list(rows);
    return list;
}

// ---- the sheet ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickStyleSheetRail, CBrickStyleSheetBasicDestructible, 0.0f,
                &CBrickStyleSheetRail::RegisterProperties);

void CBrickStyleSheetRail::RegisterProperties(CClassInfo& info)
{
    using Sheet = CBrickStyleSheetRail;
    info.AddProperty(new CListItemProperty("Particles/Moving Particle Gen", Member(&Sheet::m_MovingParticleGen),
                                           &GetParticleGeneratorList(), kEditable, "!None", {}, true));
    info.AddProperty(new CListItemProperty("Moving Sequence", Member(&Sheet::m_MovingSequence), &GetSequenceList(),
                                           kEditable, nullptr, {}, true));
    info.AddProperty(new CListItemProperty("Start Move Sound", Member(&Sheet::m_StartMoveSound), &GetSoundList(),
                                           kEditable, nullptr, {}, true));
    // The default is given by its text, so it has to match a row of RailDirections.
    info.AddProperty(new CListItemProperty("Move Direction", Member(&Sheet::m_MoveDirection), &RailDirections(),
                                           kEditable, "Move Left", {}, false));
    info.AddProperty(
        new CBoolProperty("Shove Bricks (Not Destroy)", Member(&Sheet::m_ShoveBricks), kEditable, false, {}));
}

CBrickStyleSheetRail::CBrickStyleSheetRail()
{
    ConstructOwnPropertyValues();
}

CBrickStyleSheetRail::~CBrickStyleSheetRail()
{
    DestructOwnPropertyValues();
}

CClassInfo* CBrickStyleSheetRail::GetBrickClass()
{
    return CBrickRail::SGetClassInfo();
}

// ---- the brick ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickRail, CBrickBasicDestructible, 0.0f, &CBrickRail::RegisterProperties);

void CBrickRail::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(new CFloatProperty("Move Speed", "Bricks per step", Member(&CBrickRail::m_MoveSpeed), kEditable,
                                        0.35f, {}, 0.0f, 0.0f, 0.05f));
}

CBrickRail::CBrickRail()
{
    ConstructOwnPropertyValues();
}

CBrickRail::~CBrickRail()
{
    DestructOwnPropertyValues();
}

const char* CBrickRail::GetTypeDisplayName()
{
    return s_brickRailTypeName.CStr();
}

CClassInfo* CBrickRail::GetStyleSheetClass()
{
    return CBrickStyleSheetRail::SGetClassInfo();
}

CBrickStyleSheetRail* CBrickRail::GetSheet()
{
    CBrickStyleSheet* sheet = GetAcceptedStyleSheet();
    // The cast is unchecked and relies on the accepted sheet being a rail sheet or null.
    return sheet ? static_cast<CBrickStyleSheetRail*>(sheet) : nullptr;
}

float CBrickRail::Speed() const
{
    // A speed read from a damaged file must not fling the sprite to NaN.
    return std::isfinite(m_MoveSpeed) ? m_MoveSpeed : 0.0f;
}

// The vector is a surface normal pointing back at whatever struck, so the hit-dependent modes move
// against it and the fixed ones ignore it. A call on a moving rail picks the direction afresh.
// Without a sheet nothing changes.
void CBrickRail::StartMoving(const Vector2D& v)
{
    CBrickStyleSheetRail* sheet = GetSheet();
    if (!sheet)
        return;
    Vector2D direction{-1.0f, 0.0f};
    switch (sheet->m_MoveDirection)
    {
    case kRailMoveRight: direction = {1.0f, 0.0f}; break;
    case kRailMoveUp: direction = {0.0f, -1.0f}; break;
    case kRailMoveDown: direction = {0.0f, 1.0f}; break;
    // The larger component names the side: (0.8, -0.6) gives (-1, 0), a move to the left. Equal
    // components count as a vertical hit.
    case kRailMoveBySideHit:
        // Away from the side that was hit.
        if (std::fabs(v.x) > std::fabs(v.y))
            direction = {v.x > 0.0f ? -1.0f : 1.0f, 0.0f};
        else
            direction = {0.0f, v.y > 0.0f ? -1.0f : 1.0f};
        break;
    // The length of v carries over into the velocity, so callers should pass a unit vector to get
    // the plain speed.
    case kRailMoveByCollisionNormal: direction = {-v.x, -v.y}; break;
    case kRailMoveInDirectionArtIsFacing:
    {
        // The first layer's phase is read as a turn that starts at up and runs counter-clockwise:
        // 0 moves up, 0.25 left, 0.5 down, 0.75 right. Without a layer the phase counts as 0. This
        // must be read before the moving sequence and its random phase replace the cursor below.
        const float phase = m_Sprite && m_Sprite->GetLayerCount() > 0 ? m_Sprite->GetLayer(0)->cursor.phase : 0.0f;
        float sine = 0.0f;
        float cosine = 1.0f;
        Math_FastSinCos(-(kFullTurn - kFullTurn * phase), &sine, &cosine);
        direction = {-sine, -cosine};
        break;
    }
    default: // "Move Left", and any value a damaged file holds
        break;
    }
    ShowOnFirstLayer(sheet->m_MovingSequence);
    if (m_Sprite && m_Sprite->GetLayerCount() > 0)
        m_Sprite->GetLayer(0)->cursor.SetRandomPhase();
    PlaySoundById(sheet->m_StartMoveSound);
    const float speed = Speed();
    // Each axis is scaled by its own cell size: at 0.35 a rail covers 13.825 pixels per update
    // sideways but 7.7 vertically.
    m_Velocity = {kCellWidth * speed * direction.x, kCellHeight * speed * direction.y};
    m_Moving = true;
}

void CBrickRail::OnAcidContact(BrickAcidContact*)
{
    // This stands for a normal pointing down, so both hit-dependent modes send the rail up.
    StartMoving({0.0f, 1.0f});
}

void CBrickRail::ApplyStyleSheetImage()
{
    m_Moving = false;
    m_Velocity = {0.0f, 0.0f};
    CBrickBasicDestructible::ApplyStyleSheetImage();
}

void CBrickRail::AnimateImage()
{
    if (m_Moving)
    {
        MoveWithCollision(m_Velocity, true, true, nullptr);
        // The step may have ended in the rail's own destruction; sparks and animation are then
        // skipped.
        if (IsDestroyed())
            return;
        CBrickStyleSheetRail* sheet = GetSheet();
        CPlayfield* field = GetPlayfield();
        if (sheet && field && sheet->m_MovingParticleGen != 0)
            field->SpawnSparksOverBrick(m_Sprite, GetParticleGeneratorList().GetAt(sheet->m_MovingParticleGen), sheet);
    }
    LoopFirstLayer(m_Sprite);
}

uint32_t CBrickRail::HitReaction(CSpriteAI*, const Vector2D& normal)
{
    StartMoving(normal);
    return kHitNoEffect;
}

// A rail already under way keeps its course here, but the shover is still dealt with.
void CBrickRail::OnBumpedByBrick(CBrickBase* mover, const Vector2D& motion, bool destroying)
{
    if (!destroying)
        return;
    if (!m_Moving)
    {
        // The motion is reversed into a normal and cut to unit length, since StartMoving would
        // otherwise take the shove's length as extra speed. A shove of (5, 0) becomes (-1, 0) and
        // drives a collision-normal rail right. A zero motion skips the division.
        const float length = Vector2D::Length(motion);
        StartMoving(length > 0.0f ? Vector2D{-motion.x / length, -motion.y / length} : Vector2D{-motion.x, -motion.y});
    }
    DestroyShovedBrick(this, mover, destroying);
}

void CBrickRail::OnBumpIntoBrick(CBrickBase* other, Vector2D* remaining, bool destroying)
{
    CBrickStyleSheetRail* sheet = GetSheet();
    // A moving rail with no sheet destroys as well; a standing one leaves the bump to the base
    // class.
    if (m_Moving && !(sheet && sheet->m_ShoveBricks))
    {
        BrickDestroyInfo info;
        info.hitter = this;
        other->Destroy(info);
        return;
    }
    CBrickBasicDestructible::OnBumpIntoBrick(other, remaining, destroying);
}

void CBrickRail::DestroyNow()
{
    if (!m_Moving)
        CBrickBasicDestructible::DestroyNow();
}

void CBrickRail::DrawDebugOverlay(const BrickOverlayContext& context)
{
    CBrickBase::DrawDebugOverlay(context);
    CBrickStyleSheetRail* sheet = GetSheet();
    if (!context.target || !m_Sprite || !context.selected || context.highlight == 0 || !sheet || m_MoveSpeed == 0.0f)
        return;
    // The clamp comes before the narrowing: a highlight of 300 would otherwise wrap to an alpha of
    // 44.
    const CColor blue(0, 0, 255, uint8_t(std::min<uint32_t>(context.highlight, 255)));
    const Vector2D at = m_Sprite->m_Position;
    // An arrow along an axis is as long as the rail's travel in one update.
    const float w = kCellWidth * Speed();
    const float h = kCellHeight * Speed();
    const auto arrow = [&](float dx, float dy) { DrawArrow(context.target, at, {w * dx, h * dy}, blue); };
    switch (sheet->m_MoveDirection)
    {
    case kRailMoveRight: arrow(1.0f, 0.0f); break;
    case kRailMoveUp: arrow(0.0f, -1.0f); break;
    case kRailMoveDown: arrow(0.0f, 1.0f); break;
    case kRailMoveBySideHit:
        arrow(-1.0f, 0.0f);
        arrow(1.0f, 0.0f);
        arrow(0.0f, -1.0f);
        arrow(0.0f, 1.0f);
        break;
    case kRailMoveByCollisionNormal:
    case kRailMoveInDirectionArtIsFacing:
    {
        // The direction is only known at the hit: an arrow that turns.
        const float angle = kFullTurn * float(context.UpdateCounter() % kArrowTurnUpdates) / float(kArrowTurnUpdates);
        float sine = 0.0f;
        float cosine = 1.0f;
        Math_FastSinCos(angle, &sine, &cosine);
        // The arrow starts at the right and turns clockwise: at counter 30 of 120 it points down.
        arrow(cosine, sine);
        break;
    }
    default: arrow(-1.0f, 0.0f); break;
    }
}
