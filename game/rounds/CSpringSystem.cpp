/*
 * Advances point masses in fixed sub-steps, however unevenly time arrives. Each sub-step lets the
 * forces shift the nodes, then repeats the constraints, and last derives velocities from the
 * distance moved, so corrections feed into the next sub-step's motion. Owners size the nodes with
 * Reset before placing them.
 */
#include "game/rounds/CSpringSystem.h"

#include "foundation/Math.h"

void CDistanceConstraint::Apply(CSpringSystem& system)
{
    // Reset keeps the constraints, so one may name a node that no longer exists.
    if (m_A >= system.GetNodeCount() || m_B >= system.GetNodeCount())
        return;
    SpringNode& a = system.GetNode(m_A);
    SpringNode& b = system.GetNode(m_B);
    const float dx = b.position.x - a.position.x;
    const float dy = b.position.y - a.position.y;
    const float distance = Math_FastSqrt(dx * dx + dy * dy);
    const float masses = a.inverseMass + b.inverseMass;
    if (distance == 0.0f || masses == 0.0f)
        return;
    // With a rest length of 10, nodes 12 apart and both inverse masses 1, s is 2 / 24 and each
    // node gathers a move of 1 towards the other. With a pinned, b gathers the whole 2.
    const float s = (distance - m_RestLength) / (masses * distance);
    const float sa = s * a.inverseMass;
    const float sb = -s * b.inverseMass;
    a.correctionSum.x += dx * sa;
    a.correctionSum.y += dy * sa;
    ++a.correctionCount;
    b.correctionSum.x += dx * sb;
    b.correctionSum.y += dy * sb;
    ++b.correctionCount;
}

CSpringSystem::~CSpringSystem()
{
    DeleteAllForces();
    DeleteAllConstraints();
}

void CSpringSystem::Reset(uint32_t nodeCount, float tolerance, uint32_t maxIterations)
{
    SetNodeCount(nodeCount);
    m_Tolerance = tolerance;
    m_MaxIterations = maxIterations;
    // Time left from the old nodes must not step the new ones.
    m_Accumulator = 0.0f;
}

void CSpringSystem::SetNodeCount(uint32_t n)
{
    m_Nodes.Clear();
    if (!m_Nodes.Reserve(n))
        return;
    const SpringNode rest{{0.0f, 0.0f}, 1.0f, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, 0};
    for (uint32_t i = 0; i < n; ++i)
        m_Nodes.Add(rest);
}

void CSpringSystem::PlaceNode(uint32_t index, const Vector2D& position, float inverseMass)
{
    SpringNode& node = m_Nodes[index];
    node.position = position;
    // Equal positions make the next velocity exclude the jump to this place.
    node.previous = position;
    node.velocity = {0.0f, 0.0f};
    node.inverseMass = inverseMass;
}

void CSpringSystem::AddForce(SpringElement* element)
{
    // Ownership passes with the call, so an element that cannot be stored is deleted here.
    if (element && !m_Forces.Add(element))
        delete element;
}

void CSpringSystem::AddConstraint(SpringElement* element)
{
    if (element && !m_Constraints.Add(element))
        delete element;
}

void CSpringSystem::DeleteAll(PoolArray<SpringElement*>& list)
{
    SpringElement* element = nullptr;
    while (list.Pop(&element))
        delete element;
}

void CSpringSystem::DeleteAllForces()
{
    DeleteAll(m_Forces);
}

void CSpringSystem::DeleteAllConstraints()
{
    DeleteAll(m_Constraints);
}

void CSpringSystem::Step(float seconds)
{
    m_Accumulator += seconds;
    // Two calls of 1/90 s run no sub-step, then one, leaving about 0.0056 s for later.
    while (m_Accumulator > kSubStep)
    {
        SubStep();
        m_Accumulator -= kSubStep;
    }
}

void CSpringSystem::SubStep()
{
    for (uint32_t i = 0; i < m_Forces.GetCount(); ++i)
        m_Forces[i]->Apply(*this);
    m_LastIterations = 0;
    // Squared to match ApplyCorrections, which spares a root per node: 0.1 gives 0.01. A tolerance
    // of zero is never undercut, so all iterations run.
    const float limit = m_Tolerance * m_Tolerance;
    while (m_LastIterations < m_MaxIterations)
    {
        ++m_LastIterations;
        for (uint32_t i = 0; i < m_Constraints.GetCount(); ++i)
            m_Constraints[i]->Apply(*this);
        if (ApplyCorrections() < limit)
            break;
    }
    UpdateVelocities();
}

float CSpringSystem::ApplyCorrections()
{
    float largest = 0.0f;
    for (uint32_t i = 0; i < m_Nodes.GetCount(); ++i)
    {
        SpringNode& node = m_Nodes[i];
        if (node.correctionCount != 0)
        {
            // The mean keeps a node shared by several constraints from overshooting: pulls of 3
            // and 1 along x move it by 2.
            const float count = float(node.correctionCount);
            const float cx = node.correctionSum.x / count;
            const float cy = node.correctionSum.y / count;
            node.position.x += cx;
            node.position.y += cy;
            const float squared = cx * cx + cy * cy;
            if (squared > largest)
                largest = squared;
        }
        // Cleared for the next iteration, which must gather from the new positions.
        node.correctionSum = {0.0f, 0.0f};
        node.correctionCount = 0;
    }
    return largest;
}

void CSpringSystem::UpdateVelocities()
{
    for (uint32_t i = 0; i < m_Nodes.GetCount(); ++i)
    {
        SpringNode& node = m_Nodes[i];
        node.velocity.x = node.position.x - node.previous.x;
        node.velocity.y = node.position.y - node.previous.y;
        node.previous = node.position;
    }
}
