#pragma once
// Smoke rising from fixed points of a background: a generator emits
// particles at a randomised rate, each drifting with a random velocity
// change, showing its animation once and going when it ends. A collection
// groups generators at one point; the behaviour runs one collection, and at
// most four behaviours are active in the whole program.
#include <cstdint>

#include "foundation/PoolArray.h"
#include "foundation/Vector2D.h"
#include "game/rounds/CBackgroundDefinition.h"
#include "game/rounds/CSteppedAmbientAI.h"
#include "objects/CPointProperty.h"

class CFrameInterface;

struct SmokeParticle
{
    float x;
    float y;
    float vx; // pixels per second
    float vy;
    float age; // in frames of the animation
};
static_assert(sizeof(SmokeParticle) == 20);

class CSmokeGenerator : public CObject
{
    DECLARE_CLASS(CSmokeGenerator)
public:
    CSmokeGenerator();
    ~CSmokeGenerator() override;

    // Emits at most one particle at the point, then moves, ages and removes.
    virtual void Update(float seconds, int32_t x, int32_t y);
    virtual void Draw(CFrameInterface* target);

    PoolArray<SmokeParticle>& GetParticles() { return m_Particles; }
    const PoolArray<SmokeParticle>& GetParticles() const { return m_Particles; }

    uint32_t m_Sequence = 0;
    Vector2D m_StartingVelocity{0.0f, 0.0f};
    Vector2D m_VelocityVariance{0.0f, 0.0f};
    float m_SpawnRate = 10.0f;
    float m_SpawnRateVariance = 0.0f;
    float m_Countdown = 0.0f; // seconds to the next particle, not saved

private:
    static void RegisterProperties(CClassInfo& info);
    void SetSequence(uint32_t sequence);
    void SetSpawnRate(float rate);

    PoolArray<SmokeParticle> m_Particles;
};

class CSmokeGeneratorCollection : public CObject
{
    DECLARE_CLASS(CSmokeGeneratorCollection)
public:
    CSmokeGeneratorCollection();
    ~CSmokeGeneratorCollection() override;

    virtual void Update(float seconds);
    virtual void Draw(CFrameInterface* target);

    IntPoint m_Position{0, 0};
    CSmokeGenerator** m_SmokeGenerators = nullptr; // owned, entries may be null
    uint32_t m_SmokeGeneratorCount = 0;
    uint32_t m_SmokeGeneratorCapacity = 0;

private:
    static void RegisterProperties(CClassInfo& info);
};

// Program-wide count of active smoke behaviours.
extern uint32_t g_ActiveSmokeCount;

class CSmokeGeneratorAI : public CSteppedAmbientAI
{
    DECLARE_CLASS(CSmokeGeneratorAI)
public:
    static constexpr uint32_t kMaxActive = 4;

    CSmokeGeneratorAI();
    // An active behaviour gives its place back.
    ~CSmokeGeneratorAI() override;

    // At most kMaxActive behaviours are active at once.
    void OnAttach(CSprite* sprite) override;

    CSmokeGeneratorCollection m_Collection;

private:
    static void RegisterProperties(CClassInfo& info);
    void Step(float seconds) override { m_Collection.Update(seconds); }
    void DrawCreatures(CFrameInterface* target, bool) override { m_Collection.Draw(target); }
};
