/*
 * Moves a flock of boids that steer by the neighbours they see, and draws it as part of a sprite's
 * background AI. Reinitialise scatters the boids at random around the centre; Update then turns
 * and moves them one by one, and Draw shows each with the sequence frame for its heading, or as a
 * small cross of lines. Some settings are read afresh on each update, while the count and the
 * velocity are built into the boids, so changing either scatters the flock anew.
 */
#include "game/rounds/CFlockingSimulation.h"

#include <algorithm>
#include <cmath>

#include "foundation/Color.h"
#include "foundation/Math.h"
#include "foundation/R250Random.h"
#include "images/CFrame.h"
#include "images/CSequence.h"
#include "images/SequenceList.h"
#include "objects/CEmbeddedObjectProperty.h"
#include "objects/CFloatProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/CUIntProperty.h"
#include "objects/UnitConverter.h"
#include "shell/StartGame.h"

namespace
{
constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 6.2831855f;

// Corrects by one full turn at most, so the angle must lie within three half turns of zero. A
// target of 0.1 less a heading of 6.2 gives -6.1, which becomes about 0.18: the short way across
// zero.
float WrapToHalfTurn(float angle)
{
    if (angle > kPi)
        return angle - kTwoPi;
    if (angle < -kPi)
        return angle + kTwoPi;
    return angle;
}

// The display's height, asked once.
float ScreenHeight()
{
    static const float height = float(GetDefaultScreenHeight());
    return height;
}
} // namespace

IMPLEMENT_CLASS(CFlockingSimulation, CObject, 1.0f, &CFlockingSimulation::RegisterProperties);

void CFlockingSimulation::RegisterProperties(CClassInfo& info)
{
    using Self = CFlockingSimulation;
    info.AddProperty(
        new CListItemProperty("Sequence", Member(&Self::m_Sequence), &GetSequenceList(), kEditable, nullptr, {}, true));
    info.AddProperty(
        new CUIntProperty("Num Boids", Member(&Self::m_NumBoids), kEditable, 20, &Self::SetNumBoids, 0, 0));
    info.AddProperty(new CPointProperty("Center Position", Member(&Self::m_CenterPosition), kEditable, 400, 300, {}));
    info.AddProperty(new CFloatProperty("Max Dist From Center", "Pixels", Member(&Self::m_MaxDistFromCenter), kEditable,
                                        300.0f, {}, 0.0f, 1000.0f, 1.0f));
    info.AddProperty(new CUIntProperty("Min Distance From Bottom", "Pixels", Member(&Self::m_MinDistanceFromBottom),
                                       kEditable, 100, {}, 0, 0));
    info.AddProperty(new CFloatProperty("Velocity", "Pixels/Sec", Member(&Self::m_Velocity), kEditable, 125.0f,
                                        &Self::SetVelocity, 0.0f, 1000.0f, 1.0f));
    // UpdateBoid uses this only to scale the crowding distance; how far a boid sees is set by
    // kSightDistance.
    info.AddProperty(new CFloatProperty("Boid Perception Distance", "Pixels", Member(&Self::m_PerceptionDistance),
                                        kEditable, 20.0f, {}, 0.0f, 100.0f, 1.0f));
    auto* ratio =
        new CFloatProperty("Too Close Ratio", Member(&Self::m_TooCloseRatio), kEditable, 0.5f, {}, 0.0f, 0.8f, 0.01f);
    ratio->SetUnitConverter(Units_Percent());
    info.AddProperty(ratio);
    // Held in radians per second, since UpdateBoid multiplies it by seconds and adds the result to
    // a heading. The default is one full turn a second.
    auto* turning = new CFloatProperty("Turning Rate", Member(&Self::m_TurningRate), kEditable, kTwoPi, {}, 0.0f,
                                       5.0f * kTwoPi, 0.01f);
    turning->SetUnitConverter(Units_Degrees());
    info.AddProperty(turning);
}

CFlockingSimulation::CFlockingSimulation()
{
    // Must come before Reinitialise, which takes its arguments from the property members.
    ConstructOwnPropertyValues();
    Reinitialise(m_NumBoids, m_CenterPosition, m_MaxDistFromCenter, m_Velocity, m_PerceptionDistance, m_TooCloseRatio,
                 m_TurningRate);
}

CFlockingSimulation::~CFlockingSimulation()
{
    DestructOwnPropertyValues();
}

void CFlockingSimulation::SetNumBoids(uint32_t count)
{
    Reinitialise(count, m_CenterPosition, m_MaxDistFromCenter, m_Velocity, m_PerceptionDistance, m_TooCloseRatio,
                 m_TurningRate);
}

// Each boid carries its own speed, drawn when it is made, so a new velocity has to go through
// Reinitialise.
void CFlockingSimulation::SetVelocity(float velocity)
{
    Reinitialise(m_NumBoids, m_CenterPosition, m_MaxDistFromCenter, velocity, m_PerceptionDistance, m_TooCloseRatio,
                 m_TurningRate);
}

// The callers here pass m_CenterPosition itself as the centre, so the reference can alias the
// member assigned below.
void CFlockingSimulation::Reinitialise(uint32_t count, const IntPoint& centre, float maxDistance, float velocity,
                                       float perceptionDistance, float tooCloseRatio, float turningRate)
{
    m_NumBoids = count;
    m_CenterPosition = centre;
    m_MaxDistFromCenter = maxDistance;
    m_Velocity = velocity;
    m_PerceptionDistance = perceptionDistance;
    m_TooCloseRatio = tooCloseRatio;
    m_TurningRate = turningRate;
    m_Boids.clear();
    // Grows by at least a fifth, so that raising the count step by step does not reallocate each
    // time: from a capacity of 20, a count of 21 reserves 24.
    if (m_Boids.capacity() < count)
        m_Boids.reserve(std::max<size_t>(count, m_Boids.capacity() + m_Boids.capacity() / 5));
    R250Random& random = R250Random::GetShared();
    for (uint32_t i = 0; i < count; ++i)
    {
        const float angle = random.NextFloat(0.0f, kTwoPi);
        // An even spread of radii, not of area, so the boids start denser near the centre.
        const float radius = random.NextFloat(0.0f, maxDistance);
        Boid boid;
        boid.x = float(centre.x) + Math_FastCos(angle) * radius;
        boid.y = float(centre.y) + Math_FastSin(angle) * radius;
        boid.heading = random.NextFloat(0.0f, kTwoPi);
        // Varied per boid: a velocity of 125 gives speeds from about 106 to 156.
        boid.speed = random.NextFloat(0.85f, 1.25f) * velocity;
        boid.targetHeading = boid.heading;
        m_Boids.push_back(boid);
    }
}

bool CFlockingSimulation::CanSee(const Boid& boid, const Boid& other)
{
    const float dx = other.x - boid.x;
    const float dy = other.y - boid.y;
    // Keeps a boid from seeing itself, as UpdateBoid passes it the whole flock. Another boid on
    // exactly the same spot is unseen too.
    if (dx == 0.0f && dy == 0.0f)
        return false;
    if (dx * dx + dy * dy >= kSightDistance * kSightDistance)
        return false;
    return std::fabs(WrapToHalfTurn(Math_FastAtan2(dy, dx) - boid.heading)) < kSightHalfAngle;
}

// Picks a target heading, then turns towards it within the turning rate and moves. The rules run
// from weakest to strongest, each overwriting the target: the flock, the way back to the centre,
// the floor.
void CFlockingSimulation::UpdateBoid(Boid& boid, float seconds)
{
    // Holds pointers into m_Boids, refilled for each boid, so m_Boids must not grow or shrink
    // while this runs.
    m_Neighbours.clear();
    for (const Boid& other : m_Boids)
    {
        if (CanSee(boid, other))
            m_Neighbours.push_back(&other);
    }

    if (m_Neighbours.empty())
        boid.targetHeading = R250Random::GetShared().NextFloat(0.0f, kTwoPi);
    else
    {
        const float count = float(m_Neighbours.size());
        Vector2D mean{0.0f, 0.0f};
        float headings = 0.0f;
        for (const Boid* other : m_Neighbours)
        {
            mean.x += other->x;
            mean.y += other->y;
            headings += other->heading;
        }
        // A unit vector towards the middle of the neighbours, so their distance does not outweigh
        // the heading added below.
        Vector2D steer = Vector2D::Normalised({mean.x / count - boid.x, mean.y / count - boid.y});

        const float tooClose = m_TooCloseRatio * m_PerceptionDistance;
        // Starts at the squared crowding distance, so only a closer neighbour is taken: with the
        // defaults, 0.5 * 20 = 10 pixels, or 100 squared.
        float nearest = tooClose * tooClose;
        const Boid* closest = nullptr;
        for (const Boid* other : m_Neighbours)
        {
            const float dx = other->x - boid.x;
            const float dy = other->y - boid.y;
            const float distance = dx * dx + dy * dy;
            if (distance < nearest)
            {
                nearest = distance;
                closest = other;
            }
        }
        // Crowding replaces the pull towards the group instead of adding to it.
        if (closest)
            steer = Vector2D::Normalised({boid.x - closest->x, boid.y - closest->y});

        const float meanHeading = headings / count;
        steer.x += Math_FastCos(meanHeading);
        steer.y += Math_FastSin(meanHeading);
        // If the two vectors cancel out, the target stays as the last update left it, equal to the
        // heading, and the boid flies straight on.
        if (steer.x != 0.0f || steer.y != 0.0f)
            boid.targetHeading = Math_FastAtan2(steer.y, steer.x);
    }

    const float toCentreX = float(m_CenterPosition.x) - boid.x;
    const float toCentreY = float(m_CenterPosition.y) - boid.y;
    if (toCentreX * toCentreX + toCentreY * toCentreY > m_MaxDistFromCenter * m_MaxDistFromCenter)
        boid.targetHeading = Math_FastAtan2(toCentreY, toCentreX);

    const float height = ScreenHeight();
    // Y grows downwards. On a height of 600, a distance of 100 puts the floor at 500; a distance
    // of 700 would fall above the screen, so the screen's bottom edge is used.
    const float floor = float(m_MinDistanceFromBottom) > height ? height : height - float(m_MinDistanceFromBottom);
    // Straight up. Tested last, so it wins over the way back to the centre.
    if (boid.y > floor)
        boid.targetHeading = Math_FastAtan2(-1.0f, 0.0f);

    const float limit = m_TurningRate * seconds;
    const float delta = Math_Clamp(WrapToHalfTurn(boid.targetHeading - boid.heading), -limit, limit);
    boid.heading += delta;
    // One correction is enough, as the turn is at most half a turn either way. WrapToHalfTurn and
    // the frame choice in Draw rely on this range.
    if (boid.heading < 0.0f)
        boid.heading += kTwoPi;
    else if (boid.heading >= kTwoPi)
        boid.heading -= kTwoPi;
    boid.targetHeading = boid.heading;

    boid.x += Math_FastCos(boid.heading) * boid.speed * seconds;
    boid.y += Math_FastSin(boid.heading) * boid.speed * seconds;
}

// Boids change in place, so a later one already sees the new positions and headings of those
// before it.
void CFlockingSimulation::Update(float seconds)
{
    for (Boid& boid : m_Boids)
        UpdateBoid(boid, seconds);
}

void CFlockingSimulation::Draw(CFrameInterface* target)
{
    // Index 0 means no sequence; then, or when the list yields none, the boids are drawn as lines.
    CSequence* sequence = m_Sequence ? GetSequenceList().GetAt(m_Sequence) : nullptr;
    const CColor white(255, 255, 255);
    for (const Boid& boid : m_Boids)
    {
        if (sequence)
        {
            const uint32_t frames = sequence->GetFrameCount();
            // The frames divide a full turn evenly, starting at heading 0, to the right. With 16
            // frames, a heading of 1.6 gives 4.07, so frame 4.
            uint32_t k = uint32_t(Math_TruncToInt(float(frames) * boid.heading / kTwoPi));
            // A tiny negative heading plus a full turn can round to exactly kTwoPi, which gives k
            // == frames; that wraps to frame 0.
            if (k >= frames)
                k -= frames;
            if (CFrame* frame = sequence->GetFrame(k))
                target->DrawAt(frame, int(std::lround(boid.x)), int(std::lround(boid.y)), sequence->GetBlitType());
            continue;
        }
        const float c = Math_FastCos(boid.heading);
        const float s = Math_FastSin(boid.heading);
        const auto line = [&](float x1, float y1, float x2, float y2) {
            target->DrawLine(int(std::lround(x1)), int(std::lround(y1)), int(std::lround(x2)), int(std::lround(y2)),
                             white);
        };
        // The body runs from 5 pixels ahead to 10 behind, and the bar crosses it at the boid's
        // position, nearer the front, which shows the direction. At heading 0 the bar goes from 2
        // pixels above to 2 below.
        line(boid.x + 5.0f * c, boid.y + 5.0f * s, boid.x - 10.0f * c, boid.y - 10.0f * s);
        line(boid.x + 2.0f * s, boid.y - 2.0f * c, boid.x - 2.0f * s, boid.y + 2.0f * c);
    }
}

IMPLEMENT_CLASS(CFlockingSimulationAI, CSpriteAIBackground, 1.0f, &CFlockingSimulationAI::RegisterProperties);

void CFlockingSimulationAI::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(new CEmbeddedObjectProperty("Flacking Simulation Generator",
                                                 Member(&CFlockingSimulationAI::m_Flock),
                                                 CFlockingSimulation::SGetClassInfo(), kEditable));
    AddActiveProbability<CFlockingSimulationAI>(info);
}

CFlockingSimulationAI::CFlockingSimulationAI()
{
    // Sets up the registered properties, m_Flock among them; the destructor's call is its
    // counterpart.
    ConstructOwnPropertyValues();
}

CFlockingSimulationAI::~CFlockingSimulationAI()
{
    DestructOwnPropertyValues();
}
