/*
 * Feeds small amounts of time to a spring system and checks the node positions, velocities and
 * counters that come out. Time passed to Step gathers in an accumulator and is spent in sub-steps
 * of one sixtieth of a second, so each step length decides how many sub-steps run. CountingForce
 * reports that number through an int owned by the test, and MakeChain lays out nodes joined by
 * distance constraints.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "game/rounds/CSpringSystem.h"

namespace
{
// Counts its sub-steps; optionally moves every node right by one.
class CountingForce : public SpringElement
{
public:
    CountingForce(int* calls, bool push) : m_Calls(calls), m_Push(push) {}
    void Apply(CSpringSystem& system) override
    {
        ++*m_Calls;
        // Writes positions directly and takes no account of mass, so pinned nodes are pushed too.
        // With m_Push off the condition fails at once and the force just counts.
        for (uint32_t i = 0; m_Push && i < system.GetNodeCount(); ++i)
            system.GetNode(i).position.x += 1.0f;
    }

private:
    int* m_Calls;
    bool m_Push;
};

// A chain of nodes along x at the given places; node 0 pinned when asked.
void MakeChain(CSpringSystem& system, const std::vector<float>& xs, float rest, uint32_t iterations, bool pinFirst)
{
    // Reset sets the node count, so it has to run before nodes are placed and linked.
    system.Reset(uint32_t(xs.size()), 0.1f, iterations);
    for (uint32_t i = 0; i < xs.size(); ++i)
        system.PlaceNode(i, {xs[i], 0.0f}, (pinFirst && i == 0) ? 0.0f : 1.0f);
    for (uint32_t i = 1; i < xs.size(); ++i)
        system.AddConstraint(new CDistanceConstraint(i - 1, i, rest));
}

TEST(SpringSystem, SubStepsRunOnlyWhenMoreThanOneSixtiethHasGathered)
{
    CSpringSystem system;
    int calls = 0;
    system.AddForce(new CountingForce(&calls, false));
    system.Step(1.0f / 60.0f);
    EXPECT_EQ(calls, 0);
    // Exactly one sixtieth is not enough. Now two have gathered: one is spent on a sub-step and
    // the one left over has to wait again.
    system.Step(1.0f / 60.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(system.GetAccumulator(), 1.0f / 60.0f);
}

TEST(SpringSystem, ConstraintsPullAStretchedPairTogetherByTheirShares)
{
    CSpringSystem system;
    // The pair is 12 apart with a rest length of 10. The excess of 2 is split evenly between equal
    // masses, giving 0 to 1 and 12 to 11. The velocity of -1 is the distance moved in the
    // sub-step, not a distance per second.
    MakeChain(system, {0.0f, 12.0f}, 10.0f, 1, false);
    system.AddConstraint(nullptr);
    system.Step(0.02f);
    EXPECT_NEAR(system.GetNode(0).position.x, 1.0f, 0.01f);
    EXPECT_NEAR(system.GetNode(1).position.x, 11.0f, 0.01f);
    EXPECT_NEAR(system.GetNode(1).velocity.x, -1.0f, 0.01f);
    EXPECT_EQ(system.GetNode(0).previous.x, system.GetNode(0).position.x);

    // No iterations: the constraints never act, the forces still do.
    int calls = 0;
    MakeChain(system, {0.0f, 12.0f}, 10.0f, 0, false);
    system.AddForce(new CountingForce(&calls, true));
    system.Step(0.02f);
    EXPECT_EQ(system.GetNode(0).position.x, 1.0f);
    EXPECT_EQ(system.GetNode(1).position.x, 13.0f);
}

TEST(SpringSystem, ASatisfiedChainStopsAfterOneIteration)
{
    CSpringSystem system;
    MakeChain(system, {0.0f, 10.0f, 20.0f, 30.0f}, 10.0f, 10, true);
    system.Step(0.02f);
    EXPECT_EQ(system.GetLastIterations(), 1u);
    EXPECT_EQ(system.GetNode(3).position.x, 30.0f);
}

TEST(SpringSystem, APinnedNodeMovesOnlyByForces)
{
    CSpringSystem system;
    // The gaps start at 15 and 5, so node 1 has to settle near 10 while node 0, with mass zero,
    // takes no correction.
    MakeChain(system, {0.0f, 15.0f, 20.0f}, 10.0f, 10, true);
    for (int i = 0; i < 5; ++i)
        system.Step(0.02f);
    EXPECT_EQ(system.GetNode(0).position.x, 0.0f);
    EXPECT_NEAR(system.GetNode(1).position.x, 10.0f, 0.5f);

    int calls = 0;
    system.AddForce(new CountingForce(&calls, true));
    system.Step(0.05f);
    ASSERT_GT(calls, 0);
    // Node 0 started at 0 and gains one per sub-step, so its position equals the call count
    // exactly if no constraint drags it back.
    EXPECT_EQ(system.GetNode(0).position.x, float(calls));
}

TEST(SpringSystem, CoincidentOrDoublyPinnedNodesGatherNothing)
{
    struct Case
    {
        float second;
        float mass;
    };
    // Nodes at the same place give no direction to correct along, and two masses of zero give no
    // shares to split by. Either would risk a division by zero, hence the NaN check.
    for (const Case& c : {Case{0.0f, 1.0f}, Case{15.0f, 0.0f}})
    {
        CSpringSystem system;
        system.Reset(2, 0.1f, 10);
        system.PlaceNode(0, {0.0f, 0.0f}, c.mass);
        system.PlaceNode(1, {c.second, 0.0f}, c.mass);
        system.AddConstraint(new CDistanceConstraint(0, 1, 10.0f));
        system.Step(0.02f);
        for (uint32_t i = 0; i < 2; ++i)
        {
            EXPECT_FALSE(std::isnan(system.GetNode(i).position.x)) << c.second;
            EXPECT_EQ(system.GetNode(i).correctionCount, 0u);
        }
        EXPECT_EQ(system.GetNode(1).position.x, c.second);
    }
}

TEST(SpringSystem, ResetKeepsTheElementsAndDeletingEmptiesTheLists)
{
    CSpringSystem system;
    int calls = 0;
    system.AddForce(new CountingForce(&calls, false));
    system.Reset(3, 0.1f, 10);
    EXPECT_EQ(system.GetNodeCount(), 3u);
    system.Step(0.02f);
    EXPECT_EQ(calls, 1);
    system.DeleteAllForces();
    // The time gathered is again enough for a sub-step, so an unchanged count shows that the force
    // is gone.
    system.Step(0.02f);
    EXPECT_EQ(calls, 1);
}
} // namespace
