/*
 * Steers a missile toward a brick and keeps the bricks' count of missiles aiming at them. Update
 * runs the life timer, looks for a target when there is none, turns the heading by a limited step,
 * then sets thrust and image frame from that heading before the shared shot update. ChooseTarget
 * ranks the eligible bricks by turn and tests their line of sight, with Hides as a cheap first
 * test. Changes of target must go through SetTarget, which keeps the count and the pointer
 * registration in step.
 */
#include "game/powerups/ShotStingerMissile.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/Polygon2D.h"
#include "foundation/SweepMove.h"
#include "foundation/SweepResult.h"
#include "game/bricks/BrickTargetedByCount.h"
#include "game/bricks/CBrickBase.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CParticleGeneratorInfo.h"
#include "game/play/CSprite.h"
#include "game/play/CSpriteList.h"
#include "game/play/PlayAngles.h"
#include "game/play/Playfield.h"
#include "game/play/PolygonCollision.h"
#include "images/CSequence.h"
#include "objects/CFloatProperty.h"
#include "objects/CIntProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/PointerToBeNulled.h"
#include "objects/UnitConverter.h"
#include "ui/CJWindow.h"

namespace
{
// Share of the thrust used without a target: at acceleration 10 that is 0.1 per update instead of
// about 0.167.
constexpr float kNoTargetThrust = 0.6f;
constexpr float kNoTurnYet = 9999999.0f;

// Into (-pi, pi].
float WrapTurn(float a)
{
    // Keeps a turn on the shorter way round: from heading 350 to a wanted 10 degrees the
    // difference is -340, which becomes +20.
    while (a > kPlayPi)
        a -= kPlayTwoPi;
    while (a <= -kPlayPi)
        a += kPlayTwoPi;
    return a;
}

// Into [0, 2 pi).
float WrapHeading(float a)
{
    while (a >= kPlayTwoPi)
        a -= kPlayTwoPi;
    while (a < 0.0f)
        a += kPlayTwoPi;
    return a;
}

float DirectionTo(const Vector2D& from, const Vector2D& to)
{
    return PlayDirectionAngle(to.y - from.y, to.x - from.x);
}
} // namespace

// ---- CShotStingerMissile -----------------------------------------------------------------------

IMPLEMENT_CLASS(CShotStingerMissile, CShotBasic, 0.0f, &CShotStingerMissile::RegisterProperties);

void CShotStingerMissile::RegisterProperties(CClassInfo& info)
{
    using Self = CShotStingerMissile;
    info.AddProperty(new CListItemProperty("Thrust Particles", Member(&Self::m_ThrustParticles),
                                           &GetParticleGeneratorList(), kEditable, nullptr, {}, true));
    info.AddProperty(
        new CFloatProperty("Acceleration", Member(&Self::m_Acceleration), kEditable, 10.0f, {}, 0.0f, 0.0f, 1.0f));
    info.AddProperty(new CFloatProperty("Friction", Member(&Self::m_Friction), kEditable, 0.8f, {}, 0.0f, 0.0f, 0.01f));
    // Stored in radians per second, shown and typed in degrees.
    auto* turn = new CFloatProperty("Turn Speed", "Deg per Sec", Member(&Self::m_TurnSpeed), kEditable, 600.0f, {},
                                    0.0f, 0.0f, 1.0f);
    turn->SetUnitConverter(Units_Degrees());
    info.AddProperty(turn);
}

CShotStingerMissile::CShotStingerMissile()
{
    ConstructOwnPropertyValues();
}

CShotStingerMissile::~CShotStingerMissile()
{
    // Must come before the member goes away: the brick's registry holds the address of m_Target,
    // and a count left raised would make other missiles skip the brick.
    SetTarget(nullptr);
    DestructOwnPropertyValues();
}

void CShotStingerMissile::AttachToSprite(CSprite* sprite)
{
    // The base sets the image, the upward launch velocity and a damping of 1, so the missile's own
    // damping has to be written afterwards.
    CShotBasic::AttachToSprite(sprite);
    sprite->m_Damping = m_Friction;
    sprite->m_Acceleration = {0.0f, 0.0f};
    // Three quarters of a turn clockwise from right is straight up, matching the launch velocity.
    m_Heading = 1.5f * kPlayPi;
    // No delay, so the first update already searches for a target.
    m_RetargetDelay = 0;
}

CObject* CShotStingerMissile::TargetBrick() const
{
    return m_Target ? GetBrickOfSprite(m_Target) : nullptr;
}

void CShotStingerMissile::SetTarget(CSprite* brickSprite)
{
    // The old target is released before the new one is taken, so setting the same sprite again
    // lowers the count and raises it back, leaving one registration.
    if (CObject* old = TargetBrick())
    {
        SetTargetedByCount(old, GetTargetedByCount(old) - 1);
        CPointerToBeNulledArray::RemovePointer(old, &m_Target);
    }
    // Only a brick's registry can null the pointer when the sprite goes.
    m_Target = GetBrickOfSprite(brickSprite) ? brickSprite : nullptr;
    if (CObject* brick = TargetBrick())
    {
        SetTargetedByCount(brick, GetTargetedByCount(brick) + 1);
        CPointerToBeNulledArray::AddPointer(brick, &m_Target);
    }
}

Polygon2D* CShotStingerMissile::GetCollisionPolygon(CSprite*)
{
    // Built on the first call only; the points are relative to the sprite's position.
    static Polygon2D square = [] {
        Polygon2D polygon;
        polygon.InsertPoint(-1.0f, -1.0f, -1);
        polygon.InsertPoint(1.0f, -1.0f, -1);
        polygon.InsertPoint(1.0f, 1.0f, -1);
        polygon.InsertPoint(-1.0f, 1.0f, -1);
        polygon.CloseShape();
        return polygon;
    }();
    return &square;
}

CSprite* CShotStingerMissile::ChooseTarget()
{
    CPlayfield* field = GetPlayfield();
    if (!field || !m_Sprite)
        return nullptr;
    CSpriteList* bricks = field->GetList(kListBricks);
    const Vector2D from = m_Sprite->m_Position;
    // The choice is the brick in sight needing the least turn, the first of
    // the list among equal turns. The sight check sweeps through the whole
    // brick list, so the eligible bricks are tried by turn and list order and
    // the first in sight wins: in a full field most are hidden, and trying
    // them in list order would sweep nearly every one.
    struct Candidate
    {
        float turn;
        CSprite* sprite;
    };
    std::vector<Candidate> candidates;
    for (CSprite* sprite = bricks->GetHead(); sprite; sprite = sprite->m_Next)
    {
        Polygon2D* polygon = sprite->GetCollisionPolygon();
        if (!polygon)
            continue;
        FrameRect bounds;
        polygon->GetBoundsAt(sprite->m_Position, &bounds);
        // Bricks wholly outside the play area are no targets.
        if (!CJWindow::RectsOverlap(bounds, field->GetPlayRect()))
            continue;
        CBrickBase* brick = GetBrickOfSprite(sprite);
        if (!brick || !brick->MustBeDestroyedToCompleteRound() || !brick->CanBeHitFrom(from))
            continue;
        // The current target's count includes this missile, so it stays eligible; without the
        // exception the missile would rule out its own brick.
        if (GetTargetedByCount(brick) >= 1 && sprite != m_Target)
            continue;
        const float turn = std::fabs(WrapTurn(DirectionTo(from, sprite->m_Position) - m_Heading));
        // A wrapped turn is at most pi, far below the bound, so every real angle passes. A turn
        // that is not a number fails the comparison and stays out of the sort, which needs values
        // it can order.
        if (turn < kNoTurnYet)
            candidates.push_back({turn, sprite});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.turn < b.turn; });
    // The bricks behind a near one all hide behind it: the bricks found in
    // the way so far are tried alone first (the latest first), and only
    // when none of them hides the candidate does the whole list decide.
    std::vector<CSprite*> blockers;
    for (const Candidate& candidate : candidates)
    {
        // In sight: nothing of the brick list on the way but the brick itself.
        CSprite* sprite = candidate.sprite;
        // The candidate would block the sweep toward itself, so it is made non-collidable for the
        // test. Only the saved bit is put back, which leaves a sprite that was not collidable as
        // it was, and this happens before either outcome leaves the loop body.
        const uint32_t collidable = sprite->m_Flags & CSprite::SPRITE_COLLIDABLE;
        sprite->m_Flags &= ~CSprite::SPRITE_COLLIDABLE;
        SweepMove motion{};
        motion.direction.SetFromPoints(from, sprite->m_Position);
        bool blocked = false;
        for (auto b = blockers.rbegin(); b != blockers.rend() && !blocked; ++b)
            blocked = *b != sprite && Hides(*b, from, motion);
        if (!blocked)
        {
            SweepResult result{};
            result.Reset();
            CSprite* hit = nullptr;
            // The brick that stopped this sweep is remembered, because it probably hides later
            // candidates too and can then reject them without another full sweep.
            blocked = PolygonCheckCollide(bricks, nullptr, from, motion, &result, &hit, m_Sprite);
            if (blocked && hit)
                blockers.push_back(hit);
        }
        sprite->m_Flags |= collidable;
        if (!blocked)
            return sprite;
    }
    return nullptr;
}

bool CShotStingerMissile::Hides(CSprite* brick, const Vector2D& from, const SweepMove& motion)
{
    // What PolygonCheckCollide asks of each obstacle, for one brick that
    // stands still; any doubt leaves the answer to the whole sweep.
    if (!brick->IsLiveForCollision() || brick == m_Sprite)
        return false;
    const Polygon2D* polygon = brick->GetCollisionPolygon();
    const Polygon2D* own = m_Sprite->GetCollisionPolygon();
    // Equal previous and current positions show that the brick stands still; a moving one is left
    // to the full sweep.
    const Vector2D p = *brick->GetPreviousPosition();
    if (!polygon || !own || p.x != brick->m_Position.x || p.y != brick->m_Position.y)
        return false;
    if ((p.x == CSprite::kNoPosition && p.y == CSprite::kNoPosition) ||
        (from.x == CSprite::kNoPosition && from.y == CSprite::kNoPosition))
        return false;
    if ((polygon == own && p.x == from.x && p.y == from.y) ||
        (motion.direction.vector.x == 0.0f && motion.direction.vector.y == 0.0f))
        return false;
    SweepResult result{};
    result.Reset();
    // Meeting the outline is not enough: a true answer from OnCollision means the missile passes
    // through, and such a brick hides nothing.
    return own->Collide(from, *polygon, p, motion, result) && !m_Sprite->OnCollision(brick, &motion);
}

void CShotStingerMissile::Update(CSprite* sprite, uint32_t argument)
{
    // The count drops before the test, so a life of 300 ends in the 300th update, after 5 seconds.
    // A negative life is never counted down and does not expire.
    if (m_LifeLeft > 0)
        --m_LifeLeft;
    if (m_LifeLeft == 0)
    {
        Die();
        return;
    }
    if (!m_Target)
    {
        // Only a missile without a target dies above the screen; one that is homing may leave the
        // top and turn back.
        if (sprite->m_Position.y < 0.0f)
            Die();
        else if (m_RetargetDelay == 0)
        {
            SetTarget(ChooseTarget());
            // The search update is followed by three that only count 3, 2, 1 down to 0, so the
            // next search is the fourth update after it. The delay stands still while a target is
            // held, so a missile that loses its brick waits out the rest first.
            m_RetargetDelay = kSearchEvery - 1;
        }
        else
            --m_RetargetDelay;
    }
    // Tested afresh rather than as an else, so a target found just above already steers this
    // update.
    if (m_Target)
    {
        const float wanted = DirectionTo(sprite->m_Position, m_Target->m_Position);
        const float limit = m_TurnSpeed / 60.0f;
        // The turn is cut to one update's share in either direction. At 600 degrees a second that
        // is 10 degrees, so a turn of 25 takes three updates: 10, 10 and 5.
        const float turn = std::fmax(-limit, std::fmin(limit, WrapTurn(wanted - m_Heading)));
        m_Heading = WrapHeading(m_Heading + turn);
    }
    CPlayfield* field = GetPlayfield();
    if (m_ThrustParticles != 0 && field)
    {
        // Sparks leave opposite to the heading, half a turn round, wrapped again because the sum
        // can pass a full turn.
        if (CParticleGeneratorInfo* generator = GetParticleGeneratorAt(m_ThrustParticles))
            field->SpawnSparksInList(&sprite->m_Position, 2.0f, 2.0f, WrapHeading(m_Heading + kPlayPi), generator,
                                     field->GetList(kListMiddleLayer));
    }
    sprite->SetAccelerationPolar(m_Heading, m_Acceleration / 60.0f * (m_Target ? 1.0f : kNoTargetThrust));
    if (CSequence* sequence = sprite->m_Sequence)
    {
        const uint32_t frames = sequence->GetFrameCount();
        if (frames > 0)
        {
            // The frames cover a full turn clockwise, with frame 0 pointing right: of 36 frames,
            // heading 275 degrees gives 27.5 and so frame 27. The clamp below covers a heading
            // that rounds up to the full turn, which would index one past the end.
            const auto index = uint32_t(float(frames) * m_Heading / kPlayTwoPi);
            sprite->m_FrameIndex = index < frames ? index : frames - 1;
        }
    }
    CShotAI::Update(sprite, argument);
}

void CShotStingerMissile::HitBrick(PlayBrick* brick)
{
    if (brick->LetsHitterPass(this))
        return;
    const CBrickBase* hit = GetBrickOf(brick);
    // The hit direction runs from the brick's centre to the missile. Without a brick sprite both
    // points are the missile's own position and the vector to normalise is zero.
    const Vector2D at = hit && hit->m_Sprite ? hit->m_Sprite->m_Position : m_Sprite->m_Position;
    const Vector2D away = Vector2D::Normalised({m_Sprite->m_Position.x - at.x, m_Sprite->m_Position.y - at.y});
    brick->OnHit(this, away);
    Die();
}
