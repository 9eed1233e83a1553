#pragma once
// A small position-based mass-spring simulator: point masses pushed by force
// elements and held together by distance constraints, advanced in fixed
// sub-steps of 1/60 s. Velocities are implicit (each node remembers where it
// was one sub-step earlier); constraints are satisfied by repeated
// projection until the largest correction falls below a tolerance. The
// solver gathers its corrections inside the nodes and allocates nothing.
#include <cstdint>

#include "foundation/PoolAllocated.h"
#include "foundation/PoolArray.h"
#include "foundation/Vector2D.h"

struct SpringNode
{
    Vector2D position;
    float inverseMass; // 0 pins the node against the constraints
    Vector2D previous;
    Vector2D velocity; // displacement during the previous sub-step
    Vector2D correctionSum;
    uint32_t correctionCount;
};

static_assert(sizeof(SpringNode) == 40);

class CSpringSystem;

// A force or a constraint: they differ only by the list that holds them.
class SpringElement : public PoolAllocated
{
public:
    virtual ~SpringElement() = default;
    virtual void Apply(CSpringSystem& system) = 0;
};

class CDistanceConstraint : public SpringElement
{
public:
    CDistanceConstraint(uint32_t a, uint32_t b, float restLength) : m_A(a), m_B(b), m_RestLength(restLength) {}
    // Gathers each node's share of the error, weighted by its inverse mass.
    // Coincident or doubly pinned nodes give no direction to correct along:
    // they gather nothing and count nothing.
    void Apply(CSpringSystem& system) override;

    uint32_t m_A;
    uint32_t m_B;
    float m_RestLength;
};

class CSpringSystem
{
public:
    static constexpr float kSubStep = 1.0f / 60.0f;

    CSpringSystem() = default;
    ~CSpringSystem();
    CSpringSystem(const CSpringSystem&) = delete;
    CSpringSystem& operator=(const CSpringSystem&) = delete;

    // Rebuilds the nodes; the element lists stay.
    void Reset(uint32_t nodeCount, float tolerance, uint32_t maxIterations);
    // n nodes at the origin at rest; their inverse mass is the owner's to set.
    // Without the storage the array stays empty.
    void SetNodeCount(uint32_t n);
    // The system owns the element; a null one is ignored.
    void AddForce(SpringElement* element);
    void AddConstraint(SpringElement* element);
    void DeleteAllForces();
    void DeleteAllConstraints();
    // Runs as many whole sub-steps as the time gathered allows.
    void Step(float seconds);
    // Moves every node by the mean of its gathered corrections and clears
    // them; the largest squared move.
    float ApplyCorrections();
    void UpdateVelocities();

    uint32_t GetNodeCount() const { return m_Nodes.GetCount(); }
    SpringNode& GetNode(uint32_t index) { return m_Nodes[index]; }
    const SpringNode& GetNode(uint32_t index) const { return m_Nodes[index]; }
    // Places a node at rest with its inverse mass.
    void PlaceNode(uint32_t index, const Vector2D& position, float inverseMass);
    float GetAccumulator() const { return m_Accumulator; }
    // Solver iterations of the last sub-step.
    uint32_t GetLastIterations() const { return m_LastIterations; }

private:
    static void DeleteAll(PoolArray<SpringElement*>& list);
    void SubStep();

    PoolArray<SpringNode> m_Nodes;
    float m_Accumulator = 0.0f;
    float m_Tolerance = 0.1f;
    uint32_t m_MaxIterations = 10;
    PoolArray<SpringElement*> m_Constraints;
    PoolArray<SpringElement*> m_Forces;
    uint32_t m_LastIterations = 0;
};
