/*
 * Exercises CSmokeGenerator, which emits animated particles on a countdown, and CSmokeGeneratorAI,
 * which runs a collection of generators for a sprite. An Update lowers the countdown, emits when
 * it is due and reloads it from the spawn rate, while live particles age through their animation
 * and then disappear. The tests watch the countdown, the particle list and the draw calls. Active
 * smokes share the counter g_ActiveSmokeCount, so the last test needs it at 0 before it starts and
 * checks that it returns there.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/rounds/AmbientFixture.h"
#include "game/play/CLayeredSprite.h"
#include "game/rounds/CSmokeGenerator.h"

namespace
{
class SmokeTest : public AmbientTest
{
protected:
    SmokeTest()
    {
        // Eight frames at 16 a second, so a particle lasts half a second. "Empty" has no frames,
        // which leaves its particles no time to live.
        AddSequence("Puff", 8, "16");
        AddSequence("Empty", 0);
        m_Generator.m_Sequence = Index("Puff");
    }

    // The updates (counted from 1) in which a particle was emitted.
    std::vector<int> EmittingUpdates(int updates)
    {
        std::vector<int> emitted;
        for (int i = 1; i <= updates; ++i)
        {
            const float before = m_Generator.m_Countdown;
            m_Generator.Update(CSmokeGeneratorAI::kStepSeconds, 10, 20);
            if (m_Generator.m_Countdown > before)
                emitted.push_back(i);
        }
        return emitted;
    }

    CSmokeGenerator m_Generator;
};

TEST_F(SmokeTest, AGeneratorEmitsEveryTenthUpdateAtRateTen)
{
    // The countdown starts at 0, so the first update emits at once. Rate 10 then means a wait of
    // 0.1 s, which here comes to ten updates.
    EXPECT_EQ(EmittingUpdates(25), (std::vector<int>{1, 11, 21}));
    const SmokeParticle& first = m_Generator.GetParticles()[0];
    // The oldest particle is still at the point passed to Update when it was emitted.
    EXPECT_EQ(first.x, 10.0f);
    EXPECT_EQ(first.y, 20.0f);
}

TEST_F(SmokeTest, RateZeroNeverEmitsAndLetsTheLiveParticlesFinish)
{
    m_Generator.Update(CSmokeGeneratorAI::kStepSeconds, 0, 0);
    ASSERT_EQ(m_Generator.GetParticles().GetCount(), 1u);
    m_Generator.m_SpawnRate = 0.0f;
    // A countdown below zero would be due at any other rate. The 100 updates also outlast a
    // particle's life, which is 45 updates, so the list must run empty.
    m_Generator.m_Countdown = -1.0f;
    for (int i = 0; i < 100; ++i)
        m_Generator.Update(CSmokeGeneratorAI::kStepSeconds, 0, 0);
    EXPECT_EQ(m_Generator.GetParticles().GetCount(), 0u);
}

TEST_F(SmokeTest, ADrawAtOrBelowZeroEmitsAgainInTheNextUpdate)
{
    m_Generator.m_SpawnRate = 1.0f;
    // With a variance this much larger than the rate, some draws of the rate come out at zero or
    // below.
    m_Generator.m_SpawnRateVariance = 100.0f;
    // A particle made in this update has aged one step.
    const float fresh = 0.0f + 16.0f * CSmokeGeneratorAI::kStepSeconds;
    int checked = 0;
    bool previousNonPositive = false;
    for (int i = 0; i < 200; ++i)
    {
        m_Generator.Update(CSmokeGeneratorAI::kStepSeconds, 0, 0);
        const PoolArray<SmokeParticle>& particles = m_Generator.GetParticles();
        // The newest particle is the last in the array, and the count is checked first because an
        // empty array has no last element. The exact float comparison works only while fresh is
        // computed with the same arithmetic as the age.
        const bool emitted = particles.GetCount() && particles[particles.GetCount() - 1].age == fresh;
        // Looks at the previous update's result, so it must come before previousNonPositive is
        // overwritten below.
        if (previousNonPositive)
        {
            EXPECT_TRUE(emitted) << i;
            ++checked;
        }
        // Still below zero after an update means it emitted and drew r <= 0.
        previousNonPositive = m_Generator.m_Countdown < 0.0f;
    }
    // Without this the loop could pass without having tested a single such draw.
    EXPECT_GT(checked, 0) << "some draws gave r <= 0";
}

TEST_F(SmokeTest, AParticleLivesAsLongAsItsAnimation)
{
    // At 0.01 a second the next particle is about 100 s away, so the list holds just the first
    // one.
    m_Generator.m_SpawnRate = 0.01f;
    int updates = 0;
    // The list is empty until the first Update emits, so the condition can only be tested after
    // it. The limit of 100 ends the loop if the particle never dies.
    do
    {
        m_Generator.Update(CSmokeGeneratorAI::kStepSeconds, 0, 0);
        ++updates;
    } while (m_Generator.GetParticles().GetCount() && updates < 100);
    EXPECT_EQ(updates, 45);

    CSmokeGenerator empty;
    empty.m_Sequence = Index("Empty");
    empty.Update(CSmokeGeneratorAI::kStepSeconds, 0, 0);
    EXPECT_EQ(empty.GetParticles().GetCount(), 0u);
    // The particle has come and gone within one Update, so only the reloaded countdown shows that
    // it was emitted.
    EXPECT_GT(empty.m_Countdown, 0.0f) << "emitted, then gone";
}

TEST_F(SmokeTest, RaisingTheRateShortensTheCountdownAndTheSequenceClearsTheParticles)
{
    CClassInfo* info = CSmokeGenerator::SGetClassInfo();
    // The rate is set through its property, not the field, because the property also adjusts the
    // countdown.
    m_Generator.SetPropertyFromText(info->FindProperty("SpawnRate", nullptr), DString("1"), nullptr);
    m_Generator.m_Countdown = 0.8f;
    m_Generator.SetPropertyFromText(info->FindProperty("SpawnRate", nullptr), DString("10"), nullptr);
    // The wait is cut to one period of the new rate: 0.8 is more than 1 / 10, so it becomes 0.1.
    // Going back to rate 1 allows up to 1 s but must not lengthen the 0.1 that is left.
    EXPECT_FLOAT_EQ(m_Generator.m_Countdown, 0.1f);
    m_Generator.SetPropertyFromText(info->FindProperty("SpawnRate", nullptr), DString("1"), nullptr);
    EXPECT_FLOAT_EQ(m_Generator.m_Countdown, 0.1f);

    // A step of 0.2 s passes the remaining 0.1, so one particle exists for the next check.
    m_Generator.Update(0.2f, 0, 0);
    ASSERT_EQ(m_Generator.GetParticles().GetCount(), 1u);
    // The name is the one already in use; setting it clears the particles all the same.
    m_Generator.SetPropertyFromText(info->FindProperty("Sequence", nullptr), DString("Puff"), nullptr);
    EXPECT_EQ(m_Generator.GetParticles().GetCount(), 0u);
}

TEST_F(SmokeTest, AtMostFourSmokesAreActiveInTheProgram)
{
    ASSERT_EQ(g_ActiveSmokeCount, 0u);
    CSmokeGeneratorAI prototype;
    auto* generator = new CSmokeGenerator;
    generator->m_Sequence = Index("Puff");
    prototype.m_Collection.m_Position = {30, 40};
    CClassInfo* info = CSmokeGeneratorCollection::SGetClassInfo();
    auto* array = static_cast<CArrayProperty*>(info->FindProperty("Smoke Generator", nullptr));
    array->SetCount(&prototype.m_Collection, 1);
    // SetCount has already put a generator into the slot, so it is deleted before the prepared one
    // takes its place.
    delete prototype.m_Collection.m_SmokeGenerators[0];
    prototype.m_Collection.m_SmokeGenerators[0] = generator;
    // Gives the prototype a live particle, without which the check that clones start empty would
    // prove nothing.
    prototype.m_Collection.Update(0.05f);
    ASSERT_EQ(generator->GetParticles().GetCount(), 1u);

    std::vector<std::unique_ptr<CLayeredSprite>> sprites;
    // Borrowed pointers: the AIs go with their sprites, so these must not be used after
    // sprites.clear().
    std::vector<CSmokeGeneratorAI*> smokes;
    for (int i = 0; i < 5; ++i)
    {
        auto* ai = static_cast<CSmokeGeneratorAI*>(prototype.Clone(0, ~0u));
        sprites.push_back(std::make_unique<CLayeredSprite>());
        // Read after Clone, so that only attaching is measured. It takes exactly one draw even for
        // the fifth smoke, which stays inactive.
        const uint32_t draws = AmbientRandom.GetDrawCount();
        sprites.back()->AddAI(ai);
        EXPECT_EQ(AmbientRandom.GetDrawCount(), draws + 1);
        smokes.push_back(ai);
    }
    EXPECT_EQ(g_ActiveSmokeCount, 4u);
    for (int i = 0; i < 5; ++i)
    {
        CSmokeGenerator* own = smokes[i]->m_Collection.m_SmokeGenerators[0];
        ASSERT_NE(own, generator);
        EXPECT_EQ(own->GetParticles().GetCount(), 0u) << "a clone starts without particles";
        EXPECT_EQ(own->m_Countdown, 0.0f);
        EXPECT_EQ(smokes[i]->m_Active, i < 4);
        sprites[i]->Update();
        EXPECT_EQ(own->GetParticles().GetCount(), i < 4 ? 1u : 0u) << "an active clone emits at once";
        DrawLog log;
        sprites[i]->Draw(&log);
        EXPECT_EQ(log.calls.size(), i < 4 ? 1u : 0u);
        if (i < 4)
        {
            // The particle is drawn at the collection's position, (30, 40), which the clones took
            // from the prototype.
            EXPECT_EQ(log.calls[0].left, 30);
            EXPECT_EQ(log.calls[0].top, 40);
        }
    }
    DrawLog preview;
    smokes[4]->StepPreview();
    smokes[4]->DrawPreview(nullptr, &preview);
    EXPECT_EQ(preview.calls.size(), 1u) << "the preview runs an inactive smoke too";
    sprites.clear();
    // Destroying the sprites gives the active places back.
    EXPECT_EQ(g_ActiveSmokeCount, 0u);
}
} // namespace
