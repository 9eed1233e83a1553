// Particle bursts: sizes under load, the share of weighted types, bursts at
// sprites, and what their recordings replay.
#include <cmath>

#include "sound/TestSeams.h"
#include "tests/game/play/PlayWorld.h"
#include "game/bricks/CBrickStyleSheet.h"
#include "tests/support/ReportCapture.h"

// Tests particle bursts from the call that spawns them to the sprites left on the front layer,
// both live and replayed from a recording. The fixture supplies two sequences, Spark and Smoke,
// and a minimal style sheet, because a burst without a sheet of its own needs one in the list.
// FillEffects puts load on the back layer while Particles reads the front one, so the load never
// mixes with the burst being counted. The recording tests switch the recorder on only around the
// spawn and return it to idle before replaying.
class CPlaySheet : public CBrickStyleSheet
{
    DECLARE_CLASS(CPlaySheet)
public:
    CPlaySheet() { ConstructOwnPropertyValues(); }
    ~CPlaySheet() override { DestructOwnPropertyValues(); }
    CClassInfo* GetBrickClass() override { return nullptr; }
};
IMPLEMENT_CLASS(CPlaySheet, CBrickStyleSheet, 1.0f, nullptr);

namespace
{
class SparksTest : public PlayWorldTest
{
protected:
    void SetUp() override
    {
        PlayWorldTest::SetUp();
        // The base fixture has to run first, as the Spark sequence looked up here comes from it.
        spark_ = GetSequenceList().GetAt(GetSequenceList().Find("Spark", 0));
        smoke_ = AddSequence("Smoke", 2, 2, 3);
        // Bursts without a sheet travel as the sheet list's last item.
        folder_.WriteText("Resources/Brick Style Sheets/Plain.BrickStyleSheet",
                          "CPlaySheet\r\n{\r\n\tName=Plain\r\n}\r\n");
        // Comes after the file is written, so that the list can find the sheet.
        GetStyleSheetList().Setup("BrickStyleSheet", "Resources/Brick Style Sheets", 0);
    }
    void TearDown() override
    {
        // The sheet list outlives the fixture, so it is emptied and set up afresh before the base
        // fixture cleans up.
        GetStyleSheetList().RemoveAll();
        GetStyleSheetList().Setup("BrickStyleSheet", "Resources/Brick Style Sheets", 0);
        PlayWorldTest::TearDown();
    }
    // Counted effects that live until the lists are emptied.
    void FillEffects(uint32_t count)
    {
        const Vector2D at{50.0f, 50.0f};
        for (uint32_t i = 0; i < count; ++i)
            field_->SpawnAnimatedEffectSprite(false, spark_, &at, field_->GetList(kListBackLayer), nullptr, nullptr,
                                              1.0f);
    }
    std::vector<CSprite*> Particles()
    {
        std::vector<CSprite*> out;
        for (CSprite* s = field_->GetList(kListFrontLayer)->GetHead(); s; s = s->m_Next)
            out.push_back(s);
        return out;
    }
    CSequence* spark_ = nullptr;
    CSequence* smoke_ = nullptr;
};

TEST_F(SparksTest, BurstsShrinkAboveFiveHundredLiveEffectsAndStopAtAThousand)
{
    CParticleGeneratorInfo* generator = AddGenerator("Ten", 10);
    const Vector2D at{300.0f, 300.0f};
    struct Case
    {
        uint32_t live;
        size_t particles;
    };
    // Up to 500 live effects the burst is whole, then it shrinks evenly to nothing at 1000. With
    // 750 live, half of that range is left, so 10 particles become 5.
    const Case cases[] = {{0, 10}, {500, 10}, {750, 5}, {1000, 0}, {1100, 0}};
    for (const Case& c : cases)
    {
        field_->ClearAllLists();
        FillEffects(c.live);
        // Also shows that clearing the lists took the previous case's effects and particles off
        // the live count.
        ASSERT_EQ(Playfield_GetLiveEffectCount(), c.live);
        field_->SpawnSparks(&at, 0, 5.0f, 5.0f, 0.0f, generator, nullptr, nullptr);
        EXPECT_EQ(Particles().size(), c.particles) << c.live;
    }
}

TEST_F(SparksTest, WeightedTypesShareTheBurstInListOrder)
{
    CParticleGeneratorInfo* generator = AddGenerator("Mixed", 8);
    // Weights 3 and 1 split the 8 particles into 6 sparks and 2 smokes. The split is exact rather
    // than drawn at random, so the whole sequence can be compared.
    generator->m_ParticleTypes[0].m_Weight = 3;
    generator->AddParticleType(GetSequenceList().Find("Smoke", 0), 1);
    const Vector2D at{300.0f, 300.0f};
    field_->SpawnSparks(&at, 1, 4.0f, 0.0f, 0.0f, generator, nullptr, nullptr);
    std::vector<CSequence*> sequences;
    for (CSprite* s : Particles())
        sequences.push_back(s->m_Sequence);
    EXPECT_EQ(sequences, (std::vector<CSequence*>{spark_, spark_, spark_, spark_, spark_, spark_, smoke_, smoke_}));
    for (CSprite* s : Particles())
    {
        const float dx = s->m_Position.x - 300.0f;
        const float dy = s->m_Position.y - 300.0f;
        // The disc's radius is 4, so the squared distance is held against 16, with a little room
        // for rounding.
        EXPECT_LE(dx * dx + dy * dy, 16.0f + 1e-3f) << "inside the disc";
        EXPECT_EQ(s->m_Damping, 0.95f);
        const float speed = std::sqrt(s->m_Velocity.x * s->m_Velocity.x + s->m_Velocity.y * s->m_Velocity.y);
        // Speeds spread by a quarter either way around 0.5, from 0.375 to 0.625.
        EXPECT_GE(speed, 0.75f * 0.5f - 1e-4f);
        EXPECT_LE(speed, 1.25f * 0.5f + 1e-4f);
    }

    // A zero-weight share and a zero sequence give nothing.
    field_->ClearAllLists();
    CParticleGeneratorInfo* none = AddGenerator("None", 8);
    none->m_ParticleTypes[0].m_Weight = 0;
    field_->SpawnSparks(&at, 1, 4.0f, 0.0f, 0.0f, none, nullptr, nullptr);
    // The weight is restored so that the zero sequence alone can be the reason for the second
    // empty burst.
    none->m_ParticleTypes[0].m_Weight = 10;
    none->m_ParticleTypes[0].m_ParticleType = 0;
    field_->SpawnSparks(&at, 1, 4.0f, 0.0f, 0.0f, none, nullptr, nullptr);
    EXPECT_TRUE(Particles().empty());
}

TEST_F(SparksTest, ABurstWithSoundStartsBackAlongItsAngleAtOnePoint)
{
    CParticleGeneratorInfo* generator = AddGenerator("Hit", 6);
    // Without speed the particles stay at their starting point, which is what the positions below
    // measure.
    generator->m_Velocity = 0.0f;
    auto* sprite = new CSprite();
    sprite->SetPosition({200.0f, 100.0f});
    field_->GetList(kListBackLayer)->Append(sprite);
    // The angle is a quarter turn, so going back 11 pixels along it changes only y: from 100 to
    // 89, with x still 200.
    field_->SpawnSparksFromSprite(sprite, 11, true, 3.14159265f / 2.0f, generator);
    ASSERT_EQ(Particles().size(), 6u);
    for (CSprite* s : Particles())
    {
        EXPECT_NEAR(s->m_Position.x, 200.0f, 1e-3f);
        EXPECT_NEAR(s->m_Position.y, 89.0f, 1e-3f);
    }
    // One sound for the burst, not one for each of its six particles.
    EXPECT_EQ(Plays("Default Spark.wav"), 1u);

    // Only the front layer is emptied: the sprite sits on the back layer and is used again below,
    // and clearing all lists would delete it.
    field_->GetList(kListFrontLayer)->DeleteAll();
    field_->SpawnSparksFromSprite(sprite, 11, false, 0.0f, generator);
    float farthest = 0.0f;
    for (CSprite* s : Particles())
        farthest = std::max(farthest, std::hypot(s->m_Position.x - 200.0f, s->m_Position.y - 100.0f));
    EXPECT_LE(farthest, 11.0f + 1e-3f);
    EXPECT_GT(farthest, 0.0f) << "without sound the distance is the radius";
    // The count is still 1, so the second burst was silent.
    EXPECT_EQ(Plays("Default Spark.wav"), 1u);
}

TEST_F(SparksTest, RecordedBurstsReplayInTheirFormats)
{
    // Still particles, so a replay lands where the recording said.
    CParticleGeneratorInfo* generator = AddGenerator("Still", 40);
    generator->m_Velocity = 0.0f;
    struct Case
    {
        uint32_t shape;
        float a;
        float b;
        // The farthest a replayed particle may lie from the centre on each axis. In the first case
        // 6.7 loses its fraction and 2 stays, so the rectangle reaches 6 by 2.
        float maxDx;
        float maxDy;
    };
    // A disc with b is sent in full and comes back a rectangle; a and b are
    // clamped to 30 and 15 and lose their fractions; a small disc keeps its
    // radius.
    const Case cases[] = {{1, 6.7f, 2.0f, 6.0f, 2.0f}, {0, 31.0f, 16.0f, 30.0f, 15.0f}, {1, 3.0f, 0.0f, 3.0f, 3.0f}};
    const Vector2D at{400.0f, 300.0f};
    CDemoRecorder& recorder = GetDemoRecorder();
    for (const Case& c : cases)
    {
        field_->ClearAllLists();
        // Drops the previous case's recording, so that the replay holds this burst alone.
        recorder.Reset();
        SoundTestSeams::SetDemoState(recorder, CDemoRecorder::kRecording);
        field_->SpawnSparks(&at, c.shape, c.a, c.b, 0.0f, generator, nullptr, nullptr);
        SoundTestSeams::SetDemoState(recorder, CDemoRecorder::kIdle);
        // The live particles carry the flag that keeps them out of the recording one by one; the
        // burst stands for them all.
        for (CSprite* s : Particles())
            EXPECT_TRUE(s->m_Flags & CSprite::SPRITE_NOT_RECORDED);
        // The live particles must go before the replay, or they would be counted with the replayed
        // ones.
        field_->ClearAllLists();
        Replay();
        std::vector<CSprite*> replayed = Particles();
        ASSERT_EQ(replayed.size(), 40u);
        float dx = 0.0f;
        float dy = 0.0f;
        for (CSprite* s : replayed)
        {
            dx = std::max(dx, std::fabs(s->m_Position.x - at.x));
            dy = std::max(dy, std::fabs(s->m_Position.y - at.y));
        }
        EXPECT_LE(dx, c.maxDx + 1e-3f) << c.a;
        EXPECT_LE(dy, c.maxDy + 1e-3f) << c.a;
        // The upper bounds alone would also accept a replay bunched up at the centre, so the
        // particles have to spread over more than 0.6 of each extent.
        EXPECT_GT(dx, c.maxDx * 0.6f) << c.a;
        EXPECT_GT(dy, c.maxDy * 0.6f) << c.a;
    }
}

TEST_F(SparksTest, AReplayedEffectWhoseSequenceTheListLacksEndsWithTheListsReport)
{
    const Vector2D at{10.0f, 10.0f};
    CDemoRecorder& recorder = GetDemoRecorder();
    SoundTestSeams::SetDemoState(recorder, CDemoRecorder::kRecording);
    field_->SpawnAnimatedEffectSprite(false, smoke_, &at, nullptr, nullptr, nullptr, 1.0f);
    SoundTestSeams::SetDemoState(recorder, CDemoRecorder::kIdle);

    GetSequenceList().RemoveAll();
    // The list is filled again without Smoke, so the replay meets a working list that lacks just
    // the recorded sequence.
    AddSequence("!None", 1, 1);
    AddSequence("Spark", 2, 2);
    ReportCapture capture;
    // The replay is expected to end the program, so it runs inside the capture, which hands back
    // the exit status and the reports.
    const std::optional<int> status = capture.Run([&] { Replay(); });
    // Asserted first, because reading an empty optional in the next check would be undefined.
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 255);
    ASSERT_FALSE(capture.Reports().empty());
    // Smoke is no longer in the list, so its name in the report has to come from the recording.
    EXPECT_NE(capture.Reports()[0].text.find("Smoke"), std::string::npos) << capture.Reports()[0].text;
}

} // namespace
