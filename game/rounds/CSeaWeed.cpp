/*
 * Simulates a strand of weed as a chain of spring nodes and draws it as a row of sequence frames.
 * Build makes the chain from buoyancy, piece count, position and length, and the setters and
 * OnLoaded go through it, so nodes, forces and members stay in step. Update sets the sideways push
 * for the moment and steps the springs; Draw then turns the direction between neighbouring nodes
 * into a frame. CSeaWeedAI embeds one strand in a background sprite behaviour and passes loading
 * on to it.
 */
#include "game/rounds/CSeaWeed.h"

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
#include "shell/GameBase.h"

namespace
{
constexpr float kGuideLength = 30.0f;

// Radians kept in the member, degrees in the property window.
CFloatProperty* NewAngleProperty(const char* name, TypedMember<float> member, float value)
{
    auto* angle = new CFloatProperty(name, member, kEditable, value, {}, 0.0f, CSeaWeed::kFullTurn, 0.01f);
    angle->SetUnitConverter(Units_Degrees());
    return angle;
}

// The game's running time; 0 without a game object.
float GameSeconds()
{
    CGameBase* game = GetGameObject();
    return game ? float(game->GetTotalTime()) : 0.0f;
}
} // namespace

// Adds the whole velocity with no time factor, so velocity here counts as distance per call.
void CSeaWeedInertia::Apply(CSpringSystem& system)
{
    for (uint32_t i = 0; i < system.GetNodeCount(); ++i)
    {
        SpringNode& node = system.GetNode(i);
        node.position.x += node.velocity.x;
        node.position.y += node.velocity.y;
    }
}

// Nodes before m_FirstNode are left alone; Build passes 1, which keeps the lift off the root. A
// negative lift moves nodes towards smaller y.
void CSeaWeedBuoyancy::Apply(CSpringSystem& system)
{
    for (uint32_t i = m_FirstNode; i < system.GetNodeCount(); ++i)
        system.GetNode(i).position.y += m_Lift;
}

// Takes back a share of what CSeaWeedInertia adds: with Build's factor of 0.001, a velocity of 2
// loses 0.002.
void CSeaWeedDrag::Apply(CSpringSystem& system)
{
    for (uint32_t i = 0; i < system.GetNodeCount(); ++i)
    {
        SpringNode& node = system.GetNode(i);
        node.position.x -= node.velocity.x * m_Factor;
        node.position.y -= node.velocity.y * m_Factor;
    }
}

void CSeaWeedCurrent::Apply(CSpringSystem& system)
{
    for (uint32_t i = m_FirstNode; i < system.GetNodeCount(); ++i)
    {
        SpringNode& node = system.GetNode(i);
        node.position.x += m_Push.x;
        node.position.y += m_Push.y;
    }
}

IMPLEMENT_CLASS(CSeaWeed, CObject, 1.0f, &CSeaWeed::RegisterProperties);

// Position, buoyancy, length and piece count shape the chain, so they have setters that rebuild
// it. The other values are read afresh by Update and Draw and need no rebuild.
void CSeaWeed::RegisterProperties(CClassInfo& info)
{
    using Self = CSeaWeed;
    info.AddProperty(new CListItemProperty("Sequence", Member(&Self::m_Sequence), &GetSequenceList(), kEditable,
                                           nullptr, {}, false));
    info.AddProperty(NewAngleProperty("Sequence Starting Angle", Member(&Self::m_StartingAngle), 0.0f));
    info.AddProperty(NewAngleProperty("Sequence Ending Angle", Member(&Self::m_EndingAngle), kFullTurn));
    info.AddProperty(new CPointProperty("Position", Member(&Self::m_Position), kEditable, 0, 0, &Self::SetPosition));
    info.AddProperty(new CFloatProperty("Buoyancy", Member(&Self::m_Buoyancy), kEditable, 0.2f, &Self::SetBuoyancy,
                                        -10.0f, 10.0f, 0.01f));
    info.AddProperty(new CFloatProperty("Tide Frequency", "Seconds", Member(&Self::m_TideFrequency), kEditable, 10.0f,
                                        {}, 0.0f, 100.0f, 0.1f));
    info.AddProperty(
        new CFloatProperty("Tide Strength", Member(&Self::m_TideStrength), kEditable, 0.02f, {}, 0.0f, 100.0f, 0.01f));
    info.AddProperty(new CFloatProperty("Random Current Strength", Member(&Self::m_RandomCurrentStrength), kEditable,
                                        0.04f, {}, 0.0f, 100.0f, 0.01f));
    info.AddProperty(
        new CFloatProperty("Length", Member(&Self::m_Length), kEditable, 10.0f, &Self::SetLength, 1.0f, 100.0f, 1.0f));
    info.AddProperty(
        new CUIntProperty("Num Pieces", Member(&Self::m_NumPieces), kEditable, 6, &Self::SetNumPieces, 0, 0));
}

CSeaWeed::CSeaWeed()
{
    ConstructOwnPropertyValues();
    // Gives the strand a valid one-node chain at once. Build also writes its arguments to the
    // members, so these values replace what the line above left in them.
    Build(0.0f, 1, IntPoint{0, 0}, 20.0f);
}

CSeaWeed::~CSeaWeed()
{
    DestructOwnPropertyValues();
}

// The pointer is read unchecked and must not be null. As with the other setters, the rebuild lays
// the chain out straight again, so any sway is lost.
void CSeaWeed::SetPosition(const IntPoint* position)
{
    Build(m_Buoyancy, m_NumPieces, *position, m_Length);
}

void CSeaWeed::SetBuoyancy(float buoyancy)
{
    Build(buoyancy, m_NumPieces, m_Position, m_Length);
}

void CSeaWeed::SetLength(float length)
{
    Build(m_Buoyancy, m_NumPieces, m_Position, length);
}

void CSeaWeed::SetNumPieces(uint32_t pieces)
{
    Build(m_Buoyancy, pieces, m_Position, m_Length);
}

void CSeaWeed::OnLoaded(ObjectPointerSink* context)
{
    CObject::OnLoaded(context);
    // The chain is not a property, so it has to be made again from the loaded values.
    Build(m_Buoyancy, m_NumPieces, m_Position, m_Length);
}

void CSeaWeed::Build(float buoyancy, uint32_t pieces, const IntPoint& position, float length)
{
    m_Buoyancy = buoyancy;
    m_NumPieces = pieces;
    m_Position = position;
    m_Length = length;
    // Old forces and constraints go first; otherwise each rebuild would add a second set to the
    // same system.
    m_Springs.DeleteAllForces();
    m_Springs.DeleteAllConstraints();
    m_Springs.Reset(pieces, 0.001f, 100);
    m_Springs.AddForce(new CSeaWeedInertia);
    m_Springs.AddForce(new CSeaWeedBuoyancy(-buoyancy, 1));
    m_Springs.AddForce(new CSeaWeedDrag(0.001f));
    // Kept so that Update can change the push. It must be replaced on every rebuild, because
    // DeleteAllForces has just dropped the force it pointed to.
    m_Current = new CSeaWeedCurrent({0.0f, 0.0f}, 1);
    m_Springs.AddForce(m_Current);

    // Fewer nodes than asked only when the pool ran dry.
    const uint32_t nodes = m_Springs.GetNodeCount();
    if (nodes == 0)
        return;
    const float x = float(position.x);
    const float y = float(position.y);
    m_Springs.PlaceNode(0, {x, y}, 0.0f);
    // Positive buoyancy lays the chain towards smaller y, zero or negative towards larger y. With
    // y 100, length 10 and buoyancy 0.2, node 3 starts at 70.
    const float direction = buoyancy > 0.0f ? -1.0f : 1.0f;
    for (uint32_t i = 1; i < nodes; ++i)
    {
        m_Springs.AddConstraint(new CDistanceConstraint(i - 1, i, length));
        m_Springs.PlaceNode(i, {x, y + float(i) * length * direction}, 1.0f);
    }
}

void CSeaWeed::Update(float seconds)
{
    // m_TideFrequency is used as the seconds of one full swing: at 10, the push is at full
    // strength at 0 s and fully reversed at 5 s. Zero gives a constant push of full strength, as
    // the cosine stays at 1.
    const float frequency = m_TideFrequency > 0.0f ? 1.0f / m_TideFrequency : 0.0f;
    const float tide = m_TideStrength * Math_FastCos(kFullTurn * GameSeconds() * frequency);
    const float random = AmbientRandom.NextFloat(-m_RandomCurrentStrength, m_RandomCurrentStrength);
    if (m_Current)
        m_Current->m_Push = {tide + random, 0.0f};
    m_Springs.Step(seconds);
}

// Maps the span from starting to ending angle evenly onto the frames. With a span of 90 to 180
// degrees and 8 frames, 144 degrees gives 4.8, so frame 4. An angle of 315 gives 20, less one
// round 12, which is then held to frame 7. Equal angles would divide by zero, hence the early
// return.
uint32_t CSeaWeed::FrameForAngle(float angle, uint32_t count) const
{
    if (count == 0 || m_EndingAngle == m_StartingAngle)
        return 0;
    int64_t k = int64_t((angle - m_StartingAngle) * float(count) / (m_EndingAngle - m_StartingAngle));
    if (k >= int64_t(count))
        k -= count;
    if (k < 0)
        return 0;
    return k >= int64_t(count) ? count - 1 : uint32_t(k);
}

void CSeaWeed::Draw(CFrameInterface* target, bool showAngleGuides)
{
    CSequence* sequence = GetSequenceList().GetAt(m_Sequence);
    const uint32_t frames = sequence ? sequence->GetFrameCount() : 0;
    const uint32_t nodes = m_Springs.GetNodeCount();
    // Each piece needs the node after it for its direction, so six nodes draw five pieces. Writing
    // i + 1 < nodes also keeps an empty chain from wrapping below zero.
    for (uint32_t i = 0; frames != 0 && i + 1 < nodes; ++i)
    {
        const SpringNode& node = m_Springs.GetNode(i);
        const SpringNode& next = m_Springs.GetNode(i + 1);
        float angle = Math_FastAtan2(next.position.y - node.position.y, next.position.x - node.position.x);
        // Brings the angle into the 0 to full turn range the properties use. A piece pointing
        // straight up gives -90 degrees, which becomes 270; with the full range and 10 frames that
        // is frame 7.
        if (angle < 0.0f)
            angle += kFullTurn;
        else if (angle >= kFullTurn)
            angle -= kFullTurn;
        if (CFrame* frame = sequence->GetFrame(FrameForAngle(angle, frames)))
            target->DrawAt(frame, int(std::lround(node.position.x)),
                           int(std::lround(float(m_Position.y) - float(i) * m_Length)), sequence->GetBlitType());
    }

    // A range covering the full turn has no limits worth showing, so guides appear only for a
    // narrower one.
    if (!showAngleGuides || !(m_StartingAngle > 0.0f || m_EndingAngle < kFullTurn))
        return;
    const float x = float(m_Position.x);
    const float y = float(m_Position.y);
    const auto guide = [&](float angle, const CColor& colour) {
        float sine = 0.0f, cosine = 0.0f;
        Math_FastSinCos(angle, &sine, &cosine);
        target->DrawLineSubPixel(x, y, x + kGuideLength * cosine, y + kGuideLength * sine, colour);
    };
    guide(m_StartingAngle, CColor(200, 200, 255));
    guide(m_EndingAngle, CColor(200, 255, 200));
}

IMPLEMENT_CLASS(CSeaWeedAI, CSpriteAIBackground, 1.0f, &CSeaWeedAI::RegisterProperties);

void CSeaWeedAI::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(
        new CEmbeddedObjectProperty("Sea Weed", Member(&CSeaWeedAI::m_SeaWeed), CSeaWeed::SGetClassInfo(), kEditable));
    AddActiveProbability<CSeaWeedAI>(info);
}

CSeaWeedAI::CSeaWeedAI()
{
    ConstructOwnPropertyValues();
}

CSeaWeedAI::~CSeaWeedAI()
{
    DestructOwnPropertyValues();
}

void CSeaWeedAI::OnLoaded(ObjectPointerSink* context)
{
    CSpriteAIBackground::OnLoaded(context);
    // The embedded strand builds its chain in its own OnLoaded, so the call must be passed on.
    m_SeaWeed.OnLoaded(context);
}
