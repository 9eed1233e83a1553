/*
 * Replays each mover's step from its previous position and corrects the sprite only if something
 * blocked it. AutoCollideSpriteList picks the movers, and AutoCollidePolygons reads a mover's
 * motion and writes the outcome back. In between, MoveAndSlide alternates a search by
 * PolygonCheckCollide with SlideCollisionResponse, which bends the leftover displacement and the
 * velocity separately. The SweepResult handed to a search must be reset first, because contacts
 * compete with the one it already holds.
 */
#include "game/play/PolygonCollision.h"

#include <algorithm>

#include "foundation/Polygon2D.h"
#include "foundation/ProfileSection.h"
#include "foundation/SweepMove.h"
#include "foundation/SweepResult.h"
#include "game/play/CSprite.h"
#include "game/play/CSpriteList.h"

namespace
{
ProfileSection s_autoCollideSection("AutoCollidePolygons", 0, 0.0f);
ProfileSection s_checkCollideSection("PolygonCheckCollide", 0, 0.0f);

constexpr int kMaxPasses = 5;
// An obstacle that moved this far or more in one update jumped.
constexpr float kJumpSquared = 400.0f * 400.0f;

bool HasNoPosition(const Vector2D& p)
{
    return p.x == CSprite::kNoPosition && p.y == CSprite::kNoPosition;
}

Vector2D Scaled(const Vector2D& v, float s)
{
    return {v.x * s, v.y * s};
}
} // namespace

// The normal must have unit length and point away from the surface, so a negative dot product
// means moving into it. Take v (3, 4), normal (0, -1), friction 0.1, restitution 0.5 and low
// thresholds: the part along the surface becomes (2.7, 0), the bounce adds (0, -2), and v ends as
// (2.7, -2).
void SlideCollisionResponse(Vector2D* v, const Vector2D& normal, float restitution, float bounceThreshold,
                            float friction, float stopThreshold)
{
    const float k = Vector2D::Dot(*v, normal);
    if (k >= 0.0f)
        return;
    const Vector2D n = Scaled(normal, k);
    Vector2D rest{(v->x - n.x) * (1.0f - friction), (v->y - n.y) * (1.0f - friction)};
    // The stop test sees only the sliding part, so a vector whose slide is stopped can still
    // bounce.
    if (Vector2D::Length(rest) < stopThreshold)
        rest = {0.0f, 0.0f};
    const Vector2D bounce = Scaled(n, restitution);
    // The threshold is compared after restitution is applied: an incoming 4 with restitution 0.5
    // counts as 2.
    if (Vector2D::Length(bounce) > bounceThreshold)
        rest = {rest.x - bounce.x, rest.y - bounce.y};
    *v = rest;
}

bool PolygonCheckCollide(CSpriteList* obstacles, SpriteContactCallback callback, const Vector2D& position,
                         const SweepMove& motion, SweepResult* result, CSprite** hitObstacle, CSprite* mover)
{
    ProfileScope scope(s_checkCollideSection);
    const Polygon2D* moverPolygon = mover->GetCollisionPolygon();
    if (!moverPolygon || HasNoPosition(position))
        return false;
    SweepResult best = *result;
    // Collide leaves the record alone when it finds nothing, so the copy of
    // best is only renewed after a contact.
    SweepResult candidate = best;
    bool blocked = false;
    SweepMove relative = motion;
    for (CSprite* o = obstacles->GetHead(); o; o = o->m_Next)
    {
        if ((o->m_Flags & CSprite::kLiveMask) != CSprite::kLive || o == mover)
            continue;
        const Polygon2D* polygon = o->GetCollisionPolygon();
        if (!polygon)
            continue;
        // Obstacles are swept from where their update began, matching the mover's starting
        // position.
        const Vector2D p = *o->GetPreviousPosition();
        if (HasNoPosition(p))
            continue;
        // Two sprites that share a polygon and stand on the same spot do not block each other.
        if (polygon == moverPolygon && p.x == position.x && p.y == position.y)
            continue;
        const Vector2D d{o->m_Position.x - p.x, o->m_Position.y - p.y};
        if (d.x * d.x + d.y * d.y >= kJumpSquared)
            continue;
        // The mover's motion relative to the obstacle; most obstacles stand
        // still, and then it is the motion itself.
        const SweepMove* sweep = &motion;
        if (d.x != 0.0f || d.y != 0.0f)
        {
            // Subtracting the obstacle's step lets it be treated as standing still: a mover going
            // 10 right and an obstacle going 4 right close in by 6. If the difference is zero they
            // keep their distance and cannot meet.
            const Vector2D rel{motion.direction.vector.x - d.x, motion.direction.vector.y - d.y};
            if (rel.x == 0.0f && rel.y == 0.0f)
                continue;
            relative.direction.SetFromVector(rel);
            sweep = &relative;
        }
        else if (motion.direction.vector.x == 0.0f && motion.direction.vector.y == 0.0f)
        {
            continue;
        }
        if (!moverPolygon->Collide(position, *polygon, p, *sweep, candidate))
            continue;
        // The fraction t holds for both motions, so it is applied to the mover's own displacement
        // and not to the relative one. A step of (10, 0) with t 0.3 gives an offset of (3, 0).
        const float t = std::clamp(candidate.t, 0.0f, 1.0f);
        candidate.offset = Scaled(motion.direction.vector, t);
        candidate.contact = {mover->m_Position.x + candidate.offset.x, mover->m_Position.y + candidate.offset.y};
        // The mover may be asked about several obstacles in one search, including one whose
        // contact is later replaced by another, so a call does not mean that this obstacle stops
        // it.
        if (mover->OnCollision(o, &motion))
        {
            // Let through: reported at once, the search goes on.
            if (callback)
                callback(mover, o, true, result);
            // Drops the contact that was let through; left in the record, it would compete with
            // obstacles still to be tested.
            candidate = best;
            continue;
        }
        best = candidate;
        blocked = true;
        *hitObstacle = o;
    }
    if (blocked)
        *result = best;
    return blocked;
}

bool MoveAndSlide(CSpriteList* obstacles, SpriteContactCallback callback, Vector2D* position, const SweepMove& motion,
                  SweepResult* result, CSprite** hitObstacle, CSprite* mover)
{
    SweepMove current = motion;
    // The velocity is reflected alongside the displacement but never shortened by the distance
    // covered.
    Vector2D velocity = motion.origin;
    const Vector2D start = *position;
    bool contact = false;
    int pass = 0;
    while (pass < kMaxPasses)
    {
        // Each pass needs a reset record, or the previous pass's contact would compete with the
        // new ones.
        SweepResult hit = *result;
        hit.Reset();
        // With nothing in the way, the whole leftover displacement is applied and the move is
        // finished.
        if (!PolygonCheckCollide(obstacles, callback, *position, current, &hit, hitObstacle, mover))
        {
            position->x += current.direction.vector.x;
            position->y += current.direction.vector.y;
            break;
        }
        if (hit.t <= 0.0f)
            hit.t = 0.0f;
        position->x += hit.offset.x;
        position->y += hit.offset.y;
        // Only the part of the step beyond the contact is reflected and carried into the next
        // pass.
        Vector2D remaining{current.direction.vector.x - hit.offset.x, current.direction.vector.y - hit.offset.y};
        SlideCollisionResponse(&remaining, hit.normal, motion.restitution, motion.bounceThreshold, motion.friction,
                               motion.stopThreshold);
        SlideCollisionResponse(&velocity, hit.normal, motion.restitution, motion.bounceThreshold, motion.friction,
                               motion.stopThreshold);
        const bool moving = current.direction.SetFromVector(remaining);
        // The record describes the latest contact alone; offsets of earlier passes are not added
        // up.
        result->t = hit.t;
        result->offset = hit.offset;
        result->normal = hit.normal;
        result->contact = hit.contact;
        contact = true;
        if (!moving)
            break;
        ++pass;
    }
    result->velocity = velocity;
    // Reached only if all five passes were blocked with motion left over; coming to rest on the
    // fifth breaks out with pass at 4.
    if (pass == kMaxPasses)
    {
        // Wedged: stay where the update started, with the reflected velocity.
        result->t = 0.0f;
        result->offset = {0.0f, 0.0f};
        result->contact = start;
        *position = start;
    }
    return contact;
}

void AutoCollidePolygons(CSpriteList* obstacles, SpriteContactCallback callback, CSprite* mover, SweepResult* result)
{
    ProfileScope scope(s_autoCollideSection);
    SweepMove motion;
    mover->GetMotion(&motion);
    Vector2D position = *mover->GetPreviousPosition();
    CSprite* hit = nullptr;
    // Without a contact, the mover keeps the position and velocity its own update gave it.
    if (!MoveAndSlide(obstacles, callback, &position, motion, result, &hit, mover))
        return;
    // Velocity and position are both set before the callback, so it sees the mover in its final
    // state.
    mover->SetVelocityFromSweep(*result);
    mover->SetPosition(position);
    if (callback)
        callback(mover, hit, false, result);
}

bool AutoCollideSpriteList(CSpriteList* obstacles, SpriteContactCallback callback, CSpriteList* movers)
{
    for (CSprite* mover = movers->GetHead(); mover;)
    {
        // The next sprite is fetched first, so the walk does not depend on the mover's link after
        // callbacks have run.
        CSprite* next = mover->m_Next;
        if ((mover->m_Flags & (CSprite::SPRITE_ACTIVE | CSprite::SPRITE_DEAD)) == CSprite::SPRITE_ACTIVE)
        {
            SweepResult result{};
            result.Reset();
            AutoCollidePolygons(obstacles, callback, mover, &result);
        }
        mover = next;
    }
    return false;
}
