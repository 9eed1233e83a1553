/*
 * Exercises a flocking simulation from the sight rule of one boid up to a background definition
 * that carries a flock through saving and loading. FlockTest seeds both random generators, so
 * scattering and wandering repeat from run to run. Tests either let Reinitialise scatter the boids
 * or overwrite the list from GetBoids with exact places, then update or draw and look at the boids
 * or the pixels. CFlockingSimulationAI wraps such a flock as the behaviour of a sprite.
 */
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tests/game/rounds/RoundsFixture.h"
#include "foundation/R250Random.h"
#include "game/bricks/CBrickBase.h"
#include "game/play/CLayeredSprite.h"
#include "game/rounds/CFlockingSimulation.h"
#include "game/play/GeneralObjectList.h"
#include "tests/objects/MemoryObjectFile.h"

namespace
{
constexpr float kPi = 3.14159265f;
constexpr float kFlockDegree = kPi / 180.0f;

Boid At(float x, float y, float heading)
{
    return {x, y, heading, 100.0f, heading};
}

// The bounds are fixed, so the frame passed in must be at least 64 by 64 pixels.
bool FrameIsBlank(CFrame& frame)
{
    for (uint32_t y = 0; y < 64; ++y)
        for (uint32_t x = 0; x < 64; ++x)
            if (Pixel32(frame, x, y) != 0)
                return false;
    return true;
}

// Takes the shorter way round the circle, for headings from 0 up to 2 pi. For 0.1 and 6.2 the
// plain difference is 6.1, which is more than pi, so the result is about 0.18. Without this, a
// small turn across zero would look like a nearly full one.
float AngleBetween(float a, float b)
{
    float d = std::fabs(a - b);
    return d > kPi ? 2.0f * kPi - d : d;
}

class FlockTest : public ::testing::Test
{
protected:
    FlockTest()
    {
        AmbientRandom.SeedFromTick(3);
        R250Random::GetShared().SeedFromTick(5);
    }
};

TEST_F(FlockTest, ABoidSeesCloseBoidsAheadAndToItsSidesOnly)
{
    const Boid self = At(100.0f, 100.0f, 0.0f);
    struct Case
    {
        float distance;
        float degrees;
        bool seen;
    };
    // The pairs sit on either side of the limits: 49 pixels is seen and 50 is not, 100 degrees to
    // either side is seen and straight behind is not. Distance zero stands for the boid itself,
    // which must not count as its own neighbour.
    const Case cases[] = {{49.0f, 100.0f, true},
                          {49.0f, -100.0f, true},
                          {49.0f, 180.0f, false},
                          {50.0f, 0.0f, false},
                          {0.0f, 0.0f, false}};
    for (const Case& c : cases)
    {
        const float angle = c.degrees * kFlockDegree;
        // The other boid lies on a circle around self. As self heads along angle zero, the angle
        // of the place is also the angle from its line of sight.
        const Boid other = At(100.0f + c.distance * std::cos(angle), 100.0f + c.distance * std::sin(angle), 0.0f);
        EXPECT_EQ(CFlockingSimulation::CanSee(self, other), c.seen) << c.distance << " px at " << c.degrees;
    }
}

TEST_F(FlockTest, ALoneBoidWandersWithinItsTurningRate)
{
    CFlockingSimulation flock;
    flock.Reinitialise(1, {400, 300}, 10.0f, 125.0f, 20.0f, 0.5f, 2.0f * kPi);
    R250Random& shared = R250Random::GetShared();
    for (int i = 0; i < 20; ++i)
    {
        const float before = flock.GetBoids()[0].heading;
        const uint32_t draws = shared.GetDrawCount();
        flock.Update(CFlockingSimulationAI::kStepSeconds);
        const Boid& boid = flock.GetBoids()[0];
        EXPECT_EQ(shared.GetDrawCount(), draws + 1) << "a new target heading on every update";
        // The limit is a ninetieth of a full turn, about 0.07 radians or 4 degrees. The small
        // addition absorbs float rounding.
        EXPECT_LE(AngleBetween(before, boid.heading), 2.0f * kPi / 90.0f + 1e-5f);
        EXPECT_GE(boid.heading, 0.0f);
        EXPECT_LT(boid.heading, 2.0f * kPi);
        // After the update the target equals the heading actually reached, so no unfinished turn
        // carries over into the next update.
        EXPECT_EQ(boid.targetHeading, boid.heading);
    }
}

TEST_F(FlockTest, TheLeashAndTheFloorOverrideTheNeighbours)
{
    CFlockingSimulation flock;
    // Starts with no boids because the test sets the list itself. The last argument is large
    // enough for a one-second update to complete any turn, so the final heading shows which rule
    // won rather than how far the boid could turn.
    flock.Reinitialise(0, {400, 300}, 100.0f, 125.0f, 20.0f, 0.5f, 10.0f * kPi);
    // Too far right of the centre, a neighbour ahead: heads left for the centre.
    flock.GetBoids() = {At(700.0f, 300.0f, 0.0f), At(720.0f, 300.0f, 0.0f)};
    flock.UpdateBoid(flock.GetBoids()[0], 1.0f);
    EXPECT_NEAR(flock.GetBoids()[0].heading, kPi, 0.01f);
    // Below the floor line (600 - 100) and too far: straight up.
    flock.GetBoids() = {At(700.0f, 550.0f, 0.0f), At(720.0f, 550.0f, 0.0f)};
    flock.UpdateBoid(flock.GetBoids()[0], 1.0f);
    // The angle 1.5 pi points up because y grows downwards. The centre lies up and to the left of
    // (700, 550), so a heading of straight up shows that the floor rule also beats the pull
    // towards the centre.
    EXPECT_NEAR(flock.GetBoids()[0].heading, 1.5f * kPi, 0.01f);
}

TEST_F(FlockTest, OnlyTheCountAndVelocityScatterTheFlockAnew)
{
    CFlockingSimulation flock;
    CClassInfo* info = CFlockingSimulation::SGetClassInfo();
    // The values go in as text through the class properties, the same route as loading, so the
    // flock has to react to the property being set and not to a direct call.
    info->FindProperty("Num Boids", nullptr)->FromText(&flock, DString("0"), nullptr);
    EXPECT_TRUE(flock.GetBoids().empty());
    CFrame frame;
    frame.Create(64, 64, 32);
    frame.Clear();
    flock.Draw(&frame);
    EXPECT_TRUE(FrameIsBlank(frame));

    info->FindProperty("Num Boids", nullptr)->FromText(&flock, DString("5"), nullptr);
    ASSERT_EQ(flock.GetBoids().size(), 5u);
    const Boid first = flock.GetBoids()[0];
    // Moving the centre leaves the boids where they are. It takes effect when the velocity change
    // below scatters them again.
    info->FindProperty("Center Position", nullptr)->FromText(&flock, DString("100,100"), nullptr);
    EXPECT_EQ(flock.GetBoids()[0].x, first.x);
    EXPECT_EQ(flock.GetBoids()[0].heading, first.heading);

    info->FindProperty("Velocity", nullptr)->FromText(&flock, DString("200"), nullptr);
    ASSERT_EQ(flock.GetBoids().size(), 5u);
    EXPECT_NE(flock.GetBoids()[0].x, first.x);
    for (const Boid& boid : flock.GetBoids())
    {
        // The distance is measured from the new centre (100, 100), which proves that the scatter
        // used it. The half pixel above 300 leaves room for rounding.
        EXPECT_LE(std::hypot(boid.x - 100.0f, boid.y - 100.0f), 300.5f);
        // Each boid gets its own speed around the set velocity: for 200 that means from 170 to
        // 250.
        EXPECT_GE(boid.speed, 0.85f * 200.0f);
        EXPECT_LE(boid.speed, 1.25f * 200.0f);
    }
}

TEST_F(FlockTest, ABoidWithoutAnimationShowsAsAnArrow)
{
    CFlockingSimulation flock;
    flock.Reinitialise(0, {400, 300}, 100.0f, 125.0f, 20.0f, 0.5f, kPi);
    // The boid is placed inside the 64 by 64 frame, otherwise a blank frame would prove nothing.
    flock.GetBoids() = {At(30.0f, 30.0f, 0.0f)};
    CFrame frame;
    frame.Create(64, 64, 32);
    frame.Clear();
    flock.Draw(&frame);
    EXPECT_FALSE(FrameIsBlank(frame));
}

TEST_F(FlockTest, TheBehaviourRunsItsFlockOnlyWhenActive)
{
    CFlockingSimulationAI prototype;
    prototype.m_Flock.Reinitialise(4, {400, 300}, 100.0f, 125.0f, 20.0f, 0.5f, kPi);
    std::unique_ptr<CFlockingSimulationAI> clone(static_cast<CFlockingSimulationAI*>(prototype.Clone(0, ~0u)));
    // The clone has to bring the boids along, since the checks below read its first boid without
    // calling Reinitialise.
    ASSERT_EQ(clone->m_Flock.GetBoids().size(), 4u);

    CLayeredSprite sprite;
    // A probability of 0 and later 1 makes the outcome of OnAttach certain, so the test does not
    // depend on the random draw.
    clone->m_IsActiveProbability = 0.0f;
    clone->OnAttach(&sprite);
    EXPECT_FALSE(clone->m_Active);
    // The damping is set even when the flock stays inactive.
    EXPECT_EQ(sprite.m_Damping, 1.0f);
    const float x = clone->m_Flock.GetBoids()[0].x;
    clone->Update(&sprite, 0);
    EXPECT_EQ(clone->m_Flock.GetBoids()[0].x, x);

    clone->m_IsActiveProbability = 1.0f;
    clone->OnAttach(&sprite);
    EXPECT_TRUE(clone->m_Active);
    clone->Update(&sprite, 0);
    EXPECT_NE(clone->m_Flock.GetBoids()[0].x, x);
}

TEST_F(RoundsTest, ABackgroundWithAFlockSavesAndLoadsUnchanged)
{
    const std::string text = "CBackgroundDefinition\r\n{\r\n\tDraw Shadows=1\r\n"
                             "\tSprite Generators=Array\r\n\t{\r\n\t\tArray Count=1\r\n\t\tArray Item=\r\n"
                             "\t\t{\r\n\t\t\tType=CFlockingSimulationAI\r\n\t\t\t{\r\n"
                             "\t\t\t\tIs Active Probability=0.5\r\n\t\t\t}\r\n\t\t\tCount=3\r\n"
                             "\t\t\tLayer=Background Sprites\r\n\t\t}\r\n\t}\r\n}\r\n";
    CBackgroundDefinition definition;
    MemoryObjectFile input(text);
    ASSERT_TRUE(definition.ReadAscii(&input, false));
    ASSERT_EQ(definition.m_SpriteGeneratorCount, 1u);
    const CBackgroundSpriteGenerator& generator = definition.m_SpriteGenerators[0];
    EXPECT_EQ(generator.m_Count, 3u);
    EXPECT_EQ(generator.m_Layer, kBackgroundSprites);
    // The cast shows that the class named in the text was really created, not just some object.
    ASSERT_NE(dynamic_cast<CFlockingSimulationAI*>(generator.m_Type), nullptr);

    MemoryObjectFile output;
    definition.WriteAscii(&output, true);
    // Floats are written with six digits, so the second save is the one that
    // must come back unchanged.
    CBackgroundDefinition again;
    MemoryObjectFile reread(output.Bytes());
    ASSERT_TRUE(again.ReadAscii(&reread, false));
    MemoryObjectFile second;
    again.WriteAscii(&second, true);
    EXPECT_EQ(second.Bytes(), output.Bytes());
}

TEST(GeneralObjects, TheListTakesObjectFilesOfAnyClass)
{
    GeneralObjectList& list = GetGeneralObjectList();
    // With CObject as the item class, objects of any class derived from it fit into the list.
    EXPECT_EQ(list.GetItemClass(), CObject::SGetClassInfo());
    std::vector<DString> extensions;
    list.GetExtensions(&extensions);
    ASSERT_EQ(extensions.size(), 1u);
    EXPECT_STREQ(extensions[0].CStr(), ".Object.txt");
}

} // namespace
