#pragma once
// A school of small creatures swimming around a centre: each boid steers
// toward what it sees of its neighbours, away from the nearest when too
// close and along their mean heading, is pulled back when it strays too far
// or too low, and turns at a limited rate. The flock's own draws come from
// the shared generator; boids are never saved.
#include <cstdint>
#include <vector>

#include "game/rounds/CBackgroundDefinition.h"
#include "game/rounds/CSteppedAmbientAI.h"
#include "objects/CPointProperty.h"

class CFrameInterface;

struct Boid
{
    float x;
    float y;
    float heading; // radians in [0, 2pi), 0 = right, clockwise on screen
    float speed;   // pixels per second
    float targetHeading;
};

class CFlockingSimulation : public CObject
{
    DECLARE_CLASS(CFlockingSimulation)
public:
    // How far a boid sees, and how far to either side of its heading.
    static constexpr float kSightDistance = 50.0f;
    static constexpr float kSightHalfAngle = 1.8325958f; // 105 degrees

    CFlockingSimulation();
    ~CFlockingSimulation() override;

    virtual void Update(float seconds);
    virtual void Draw(CFrameInterface* target);

    void Reinitialise(uint32_t count, const IntPoint& centre, float maxDistance, float velocity,
                      float perceptionDistance, float tooCloseRatio, float turningRate);
    void UpdateBoid(Boid& boid, float seconds);
    // Other boids at the same position are never seen.
    static bool CanSee(const Boid& boid, const Boid& other);

    std::vector<Boid>& GetBoids() { return m_Boids; }

    uint32_t m_Sequence = 0;
    uint32_t m_NumBoids = 20;
    IntPoint m_CenterPosition{400, 300};
    float m_MaxDistFromCenter = 300.0f;
    uint32_t m_MinDistanceFromBottom = 100;
    float m_Velocity = 125.0f;
    float m_PerceptionDistance = 20.0f;
    float m_TooCloseRatio = 0.5f;
    float m_TurningRate = 6.2831855f;

private:
    static void RegisterProperties(CClassInfo& info);
    void SetNumBoids(uint32_t count);
    void SetVelocity(float velocity);

    std::vector<Boid> m_Boids;
    // Refilled for every boid; grows to the largest neighbour count only.
    std::vector<const Boid*> m_Neighbours;
};

// The ambient behaviour that runs one whole flock; the host sprite's own
// position plays no part.
class CFlockingSimulationAI : public CSteppedAmbientAI
{
    DECLARE_CLASS(CFlockingSimulationAI)
public:
    CFlockingSimulationAI();
    ~CFlockingSimulationAI() override;

    CFlockingSimulation m_Flock;

private:
    static void RegisterProperties(CClassInfo& info);
    void Step(float seconds) override { m_Flock.Update(seconds); }
    void DrawCreatures(CFrameInterface* target, bool) override { m_Flock.Draw(target); }
};
