/*
 * Emits, moves, ages and draws smoke particles, and limits how many behaviours may run at once. An
 * active behaviour passes each step to its collection, which hands its position to the generators
 * it holds, and drawing goes down the same way. Particles keep their own positions once emitted,
 * so moving the collection affects new smoke alone. The behaviours share one counter of active
 * places, taken in OnAttach and given back in the destructor.
 */
#include "game/rounds/CSmokeGenerator.h"

#include <cmath>

#include "foundation/R250Random.h"
#include "images/CFrame.h"
#include "images/CSequence.h"
#include "images/SequenceList.h"
#include "objects/CArrayProperty.h"
#include "objects/CEmbeddedObjectProperty.h"
#include "objects/CFloatProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/CObjectProperty.h"

uint32_t g_ActiveSmokeCount = 0;

namespace
{

// Uniform in [-|spread|, +|spread|).
float Drift(float spread)
{
    // The absolute value keeps the bounds in order when the spread is negative.
    const float s = std::fabs(spread);
    return AmbientRandom.NextFloat(-s, s);
}
} // namespace

IMPLEMENT_CLASS(CSmokeGenerator, CObject, 1.0f, &CSmokeGenerator::RegisterProperties);

void CSmokeGenerator::RegisterProperties(CClassInfo& info)
{
    using Self = CSmokeGenerator;
    info.AddProperty(new CListItemProperty("Sequence", Member(&Self::m_Sequence), &GetSequenceList(), kEditable,
                                           nullptr, &Self::SetSequence, false));
    info.AddProperty(
        new CFloatPointProperty("Starting Velocity", Member(&Self::m_StartingVelocity), kEditable, 0.0f, 0.0f, {}));
    info.AddProperty(
        new CFloatPointProperty("Velocity Variance", Member(&Self::m_VelocityVariance), kEditable, 0.0f, 0.0f, {}));
    info.AddProperty(new CFloatProperty("SpawnRate", "Per Second", Member(&Self::m_SpawnRate), kEditable, 10.0f,
                                        &Self::SetSpawnRate, 0.0f, 100.0f, 0.1f));
    info.AddProperty(new CFloatProperty("SpawnRate Variance", "Per Second", Member(&Self::m_SpawnRateVariance),
                                        kEditable, 0.0f, {}, 0.0f, 100.0f, 0.1f));
}

CSmokeGenerator::CSmokeGenerator()
{
    ConstructOwnPropertyValues();
}

CSmokeGenerator::~CSmokeGenerator()
{
    DestructOwnPropertyValues();
}

void CSmokeGenerator::SetSequence(uint32_t sequence)
{
    // A particle's age counts frames of the animation it was born under, so it means nothing under
    // another one and the particles go.
    m_Sequence = sequence;
    m_Particles.Clear();
}

void CSmokeGenerator::SetSpawnRate(float rate)
{
    m_SpawnRate = rate;
    // Shortens a wait left from a slower rate: going from 0.5 to 10 per second with 1.7 s left
    // cuts the wait to 0.1 s. A rate of zero leaves the countdown alone and also avoids the
    // division.
    if (rate > 0.0f && m_Countdown > 1.0f / rate)
        m_Countdown = 1.0f / rate;
}

void CSmokeGenerator::Update(float seconds, int32_t x, int32_t y)
{
    // The countdown falls even at a rate of zero, so a generator switched on after a pause emits
    // at its next update.
    m_Countdown -= seconds;
    if (m_SpawnRate > 0.0f && m_Countdown < 0.0f)
    {
        m_Particles.Add({float(x), float(y), m_StartingVelocity.x, m_StartingVelocity.y, 0.0f});
        const float rate = m_SpawnRate + AmbientRandom.NextFloat(-m_SpawnRateVariance, m_SpawnRateVariance);
        // The wait starts afresh and the overshoot is dropped, with one particle at most per
        // update. At rate 100 the wait of 0.01 s is shorter than the behaviour's step of 1/90 s,
        // so about 90 a second appear. The variance can push the rate to zero or below, hence the
        // test before dividing.
        if (rate > 0.0f)
            m_Countdown = 1.0f / rate;
    }

    CSequence* sequence = GetSequenceList().GetAt(m_Sequence);
    // Without a sequence both values are zero, so the removal loop below drops the particles in
    // this same update.
    const float frameRate = sequence ? float(sequence->GetFramesPerSecondEffective()) : 0.0f;
    const float frames = sequence ? float(sequence->GetFrameCount()) : 0.0f;
    for (uint32_t i = 0; i < m_Particles.GetCount(); ++i)
    {
        SmokeParticle& p = m_Particles[i];
        // The velocity changes before the position, so the new drift already counts in this step.
        // A particle just emitted is moved and aged too.
        p.vx += Drift(seconds * m_VelocityVariance.x);
        p.vy += Drift(seconds * m_VelocityVariance.y);
        p.x += seconds * p.vx;
        p.y += seconds * p.vy;
        p.age += frameRate * seconds;
    }
    // Runs backwards so that a removal cannot make the loop skip a particle. A 10-frame animation
    // at 20 frames per second reaches age 10 after about half a second, and the particle goes
    // before frame 10 is asked for.
    for (uint32_t i = m_Particles.GetCount(); i-- > 0;)
    {
        if (frames <= m_Particles[i].age)
            m_Particles.RemoveAt(i);
    }
}

void CSmokeGenerator::Draw(CFrameInterface* target)
{
    CSequence* sequence = GetSequenceList().GetAt(m_Sequence);
    if (!sequence)
        return;
    for (uint32_t i = 0; i < m_Particles.GetCount(); ++i)
    {
        const SmokeParticle& p = m_Particles[i];
        // The age is rounded down, so ages from 3.0 up to 4.0 show frame 3.
        if (CFrame* frame = sequence->GetFrame(uint32_t(std::floor(p.age))))
            target->DrawAt(frame, int(std::lround(p.x)), int(std::lround(p.y)), sequence->GetBlitType());
    }
}

IMPLEMENT_CLASS(CSmokeGeneratorCollection, CObject, 1.0f, &CSmokeGeneratorCollection::RegisterProperties);

void CSmokeGeneratorCollection::RegisterProperties(CClassInfo& info)
{
    using Self = CSmokeGeneratorCollection;
    info.AddProperty(new CPointProperty("Position", Member(&Self::m_Position), kEditable, 0, 0, {}));
    auto* generator = new CObjectProperty("Smoke Generator", BlockMember<CObject*>(), CSmokeGenerator::SGetClassInfo(),
                                          kEditable, CSmokeGenerator::SGetClassInfo(), {});
    // Empty entries are allowed, which is why Update and Draw test each pointer.
    generator->SetAllowNone(true);
    info.AddProperty(new CArrayProperty("Smoke Generator", Member(&Self::m_SmokeGeneratorCount),
                                        Member(&Self::m_SmokeGeneratorCapacity), Member(&Self::m_SmokeGenerators),
                                        "m_SmokeGenerators", false, generator, kEditable));
}

CSmokeGeneratorCollection::CSmokeGeneratorCollection()
{
    ConstructOwnPropertyValues();
}

CSmokeGeneratorCollection::~CSmokeGeneratorCollection()
{
    DestructOwnPropertyValues();
}

void CSmokeGeneratorCollection::Update(float seconds)
{
    for (uint32_t i = 0; i < m_SmokeGeneratorCount; ++i)
        if (CSmokeGenerator* generator = m_SmokeGenerators[i])
            generator->Update(seconds, m_Position.x, m_Position.y);
}

void CSmokeGeneratorCollection::Draw(CFrameInterface* target)
{
    for (uint32_t i = 0; i < m_SmokeGeneratorCount; ++i)
        if (CSmokeGenerator* generator = m_SmokeGenerators[i])
            generator->Draw(target);
}

IMPLEMENT_CLASS(CSmokeGeneratorAI, CSpriteAIBackground, 1.0f, &CSmokeGeneratorAI::RegisterProperties);

void CSmokeGeneratorAI::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(new CEmbeddedObjectProperty("Smoke Generator", Member(&CSmokeGeneratorAI::m_Collection),
                                                 CSmokeGeneratorCollection::SGetClassInfo(), kEditable));
    AddActiveProbability<CSmokeGeneratorAI>(info);
}

CSmokeGeneratorAI::CSmokeGeneratorAI()
{
    ConstructOwnPropertyValues();
}

CSmokeGeneratorAI::~CSmokeGeneratorAI()
{
    // Only a behaviour that took a place returns one; the test above zero keeps the unsigned count
    // from wrapping.
    if (m_Active && g_ActiveSmokeCount > 0)
        --g_ActiveSmokeCount;
    DestructOwnPropertyValues();
}

void CSmokeGeneratorAI::OnAttach(CSprite* sprite)
{
    // The draw is taken whatever the count; a second attach never takes a
    // second place.
    const bool wanted = OnAttachActivity(sprite, m_IsActiveProbability);
    // An active behaviour keeps its place here even if the new draw fails, so the count stays in
    // step with m_Active. With four active, a fifth stays inactive, and a place freed later does
    // not wake it without another attach.
    if (wanted && !m_Active && g_ActiveSmokeCount < kMaxActive)
    {
        ++g_ActiveSmokeCount;
        m_Active = true;
    }
}
