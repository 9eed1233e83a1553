// The brick layers on a test playfield: which brick comes next, how the
// machines speed up, park or retreat, and that a round laid out, or cut
// short, shows every brick and serves the first ball exactly once.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <typeinfo>
#include <vector>

#include "tests/game/bricks/BrickTestHelpers.h"
#include "game/bricks/CBrickLayerArm.h"
#include "game/bricks/CBrickLayerArms.h"
#include "game/bricks/CBrickLayerVarnokPloter.h"
#include "game/play/CParticleGeneratorInfo.h"
#include "tests/game/play/PlayTestHelpers.h"
#include "game/rounds/CBrickLayout.h"
#include "images/CSequenceOfCoordinates.h"
#include "images/SequenceList.h"
#include "objects/CArrayProperty.h"
#include "objects/CObjectProperty.h"
#include "tests/objects/MemoryObjectFile.h"
#include "sound/SoundList.h"

namespace
{
// One serve adds one for each brick that hears it, so three bricks and a single serve make 3, and
// 6 would mean a second serve.
int g_ballInPlay = 0;
} // namespace

// Counts the first ball of each round on every brick.
class CLayerTestBrick : public CTestBrick
{
    DECLARE_CLASS(CLayerTestBrick)
public:
    CLayerTestBrick() { ConstructOwnPropertyValues(); }
    ~CLayerTestBrick() override { DestructOwnPropertyValues(); }
    void OnBallInPlay() override { ++g_ballInPlay; }
};
IMPLEMENT_CLASS(CLayerTestBrick, CTestBrick, 0.0f, nullptr);

namespace
{
// The sound, sequence and particle generator lists are global, so the constructor replaces their
// contents and the destructor sets them up anew. In the sequence and generator lists "!None" goes
// in first after the clearing and so has index 0, which a new arm's gear uses.
class BrickLayerTest : public BrickTest
{
protected:
    BrickLayerTest()
    {
        PreparePlayTests();
        g_ballInPlay = 0;
        for (const char* name : {"!None.wav", "Brick Placed.WAV"})
            m_Dir.WriteText(std::string("Sounds/") + name, "");
        GetSoundList().Reload("Sounds", "Sounds", ".wav", ".ogg");
        SequenceList& sequences = GetSequenceList();
        sequences.RemoveAll();
        for (const char* name : {"!None", "Brick Layer/Left Gears", "Brick Layer/Right Gears", "Brick Layer/Bar"})
            AddSequence(name, 1, "15");
        AddSequence("Brick Layer/Carriage", 4, "15");
        PGenArray& generators = GetParticleGeneratorList();
        generators.RemoveAll();
        generators.AddItem(DString("!None"));
        generators.AddItem(DString("brick layer"));
        m_Field.m_BrickLayer = nullptr;
        // A round of the round list: the serve reaches the bricks and puts
        // no ball in play, which needs no ship.
        m_Field.SetRoundIndex(0, true);
    }
    ~BrickLayerTest() override
    {
        m_Field.ClearAllLists();
        GetSequenceList().RemoveAll();
        GetSequenceList().Setup("Sequences", "Resources", 0);
        GetParticleGeneratorList().RemoveAll();
        GetParticleGeneratorList().Setup("Particle Generators", "Resources", 0);
        GetSoundList().Reload("Sounds", "No Such Folder", ".wav", ".ogg");
    }

    // count frames, frame i i + 1 pixels wide, at the rate.
    static CSequence* AddSequence(const char* name, uint32_t count, const char* fps)
    {
        SequenceList& list = GetSequenceList();
        CSequence* sequence = list.GetAt(list.AddItem(DString(name)));
        // The width tells the frames apart in a draw log: frame 0 is 1 pixel wide and frame 2 is
        // 3.
        for (uint32_t i = 0; i < count; ++i)
            sequence->AddFrame(MakeSolidFrame(16, i + 1, 2), false, false);
        SetSequenceProperty(*sequence, "Frames Per Second", fps);
        return sequence;
    }

    // A brick of the round whose sprite will stand at (x, y).
    CLayerTestBrick* AddToRound(float x, float y, bool spawnedByLayer = true)
    {
        auto* brick = new CLayerTestBrick();
        // The offset is taken off here because laying the round out adds it again, so tests can
        // speak of sprite positions. The brick goes to the end of the round, and the tests don't
        // delete it.
        brick->m_BrickPosition = {x - CBrickBase::kSpriteOffsetX, y - CBrickBase::kSpriteOffsetY};
        brick->m_SpawnedByBrickLayer = spawnedByLayer;
        m_Round.InsertBrick(m_Round.GetBrickCount(), brick);
        return brick;
    }

    // The sprite on the playfield that stands at (x, y), else null.
    CSprite* SpriteAt(float x, float y) const
    {
        for (CSprite* s = m_Field.GetList(kListBricks)->GetHead(); s; s = s->m_Next)
            if (s->m_Position.x == x && s->m_Position.y == y)
                return s;
        return nullptr;
    }
    size_t Shown() const
    {
        size_t n = 0;
        for (CSprite* s = m_Field.GetList(kListBricks)->GetHead(); s; s = s->m_Next)
            n += (s->m_Flags & CSprite::SPRITE_ACTIVE) ? 1 : 0;
        return n;
    }
    // Updates the layer until it is idle (at most limit updates); the
    // number of updates it took.
    static int RunUntilIdle(CBrickLayer& layer, int limit = 5000)
    {
        // The limit keeps a layer that doesn't finish from hanging the test run; a result below
        // the limit proves that it finished.
        int updates = 0;
        while (layer.IsBusy() && updates < limit)
        {
            layer.Update();
            ++updates;
        }
        return updates;
    }

    // Frees the sprite and puts in its very storage a hidden sprite whose
    // brick no layer lays, as an allocator hands freed storage out again.
    CSprite* ReplaceInItsStorage(CSprite* sprite)
    {
        // Building the newcomer in place needs the old sprite to be exactly a CLayeredSprite, so
        // that size and alignment fit. The destructor is called directly and the storage isn't
        // freed, which makes the same address certain. The sprite leaves the list first, as the
        // list must not hold a destroyed one.
        EXPECT_EQ(typeid(*sprite), typeid(CLayeredSprite));
        m_Field.GetList(kListBricks)->Unlink(sprite);
        sprite->~CSprite();
        auto* newcomer = ::new (static_cast<void*>(sprite)) CLayeredSprite();
        auto* brick = new CLayerTestBrick();
        brick->m_SpawnedByBrickLayer = false;
        brick->AttachToSprite(newcomer);
        newcomer->SetActive(false); // hidden, as the bricks waiting are
        m_Field.GetList(kListBricks)->Append(newcomer);
        return newcomer;
    }

    // How often the sound was asked to play so far.
    static uint32_t Plays(const char* sound)
    {
        // The total keeps running from one laying to the next, so a test that lays twice compares
        // the difference. The sound has to be in the list, since the stamp is dereferenced at
        // once.
        SoundList& list = GetSoundList();
        return list.GetUsageStamp(list.Find(sound, VirtualArrayBase::kNoIndex))->totalUses;
    }

    CBrickLayout m_Round;
};

TEST_F(BrickLayerTest, ThePlotterLaysTheNearestBrickOfTheRowFirstEachOnceThenParksAndServes)
{
    // The first search point is (318, 400). Height is weighted by 5/3: 40 below counts as 66.7,
    // squared 4444, while 50 to the side is 2500. The brick farther away in plain distance
    // therefore comes first, which keeps the plotter working along a row.
    AddToRound(318.0f, 440.0f); // 40 below the first search point: 4444
    AddToRound(368.0f, 400.0f); // 50 to the side: 2500
    AddToRound(100.0f, 100.0f);
    CBrickLayerVarnokPloter plotter;
    plotter.Start(&m_Round);
    ASSERT_EQ(m_Field.GetList(kListBricks)->Count(), 3u);
    EXPECT_EQ(Shown(), 0u) << "every brick waits for the layer";
    EXPECT_TRUE(plotter.IsBusy());
    EXPECT_EQ(plotter.m_CurrentBrick.Sprite(), SpriteAt(368.0f, 400.0f));

    std::vector<CSprite*> order;
    for (int i = 0; i < 5000 && plotter.IsBusy(); ++i)
    {
        // A change in the number of shown sprites means that this update placed a brick, and the
        // scan then records the one not yet in the list.
        const size_t before = Shown();
        plotter.Update();
        if (Shown() != before)
            for (CSprite* s = m_Field.GetList(kListBricks)->GetHead(); s; s = s->m_Next)
                if ((s->m_Flags & CSprite::SPRITE_ACTIVE) && std::find(order.begin(), order.end(), s) == order.end())
                    order.push_back(s);
    }
    EXPECT_FALSE(plotter.IsBusy());
    EXPECT_EQ(order,
              (std::vector<CSprite*>{SpriteAt(368.0f, 400.0f), SpriteAt(318.0f, 440.0f), SpriteAt(100.0f, 100.0f)}));
    EXPECT_EQ(Plays("Brick Placed.WAV"), 3u);
    EXPECT_EQ(g_ballInPlay, 3) << "one serve: each brick hears it once";
    EXPECT_FLOAT_EQ(plotter.m_CarriagePosition.x, 34.0f);
    EXPECT_FLOAT_EQ(plotter.m_CarriagePosition.y, 500.0f);
}

TEST_F(BrickLayerTest, ThePlotterSpeedsUpAfterTheSecondAndTheTwentiethBrick)
{
    CBrickLayerVarnokPloter plotter;
    plotter.Start(&m_Round);
    struct Case
    {
        uint32_t placed;
        float speed;
        float expected;
    };
    // With two bricks placed, an update adds 0.05 while the speed is below 7; with twenty it adds
    // a further 0.01 while below 11. At 20 and 1.0 both apply, giving 1.06; at 20 and 7.0 just the
    // second, giving 7.01. The bound is tested before adding, so 6.99 may pass it and become 7.04.
    for (const Case& c : {Case{1, 1.0f, 1.0f}, Case{2, 1.0f, 1.05f}, Case{2, 7.0f, 7.0f}, Case{19, 6.99f, 7.04f},
                          Case{20, 1.0f, 1.06f}, Case{20, 7.0f, 7.01f}, Case{20, 11.0f, 11.0f}})
    {
        // The state is forced back for each case, and the target lies far off, so that one update
        // makes one full step.
        plotter.m_State = kLayerMoving;
        plotter.m_Layout = &m_Round;
        plotter.m_CarriagePosition = {0.0f, 0.0f};
        plotter.m_Target = {600.0f, 600.0f};
        plotter.m_Placed = c.placed;
        plotter.m_Speed = c.speed;
        plotter.Update();
        EXPECT_FLOAT_EQ(plotter.m_Speed, c.expected) << c.placed << " " << c.speed;
        // The step uses the speed already raised in this update: 1.05 times 3.3333333 is 3.5.
        EXPECT_FLOAT_EQ(plotter.m_CarriagePosition.x, c.expected * 3.3333333f) << "x step grows with the speed";
        EXPECT_FLOAT_EQ(plotter.m_CarriagePosition.y, 2.5f) << "y step stays";
    }
}

TEST_F(BrickLayerTest, WithNothingToLayThePlotterParksAndServesAndAnUnflaggedBrickShowsItselfAfterwards)
{
    AddToRound(200.0f, 200.0f, false);
    CBrickLayerVarnokPloter plotter;
    plotter.Start(&m_Round);
    // The playfield has to know the layer, because the waiting brick stays hidden in its own
    // update for as long as that layer is busy.
    m_Field.m_BrickLayer = &plotter;
    EXPECT_FLOAT_EQ(plotter.m_Speed, 2.0f);
    EXPECT_FLOAT_EQ(plotter.m_Target.x, 34.0f);
    EXPECT_FLOAT_EQ(plotter.m_Target.y, 500.0f);
    CSprite* brick = SpriteAt(200.0f, 200.0f);
    ASSERT_NE(brick, nullptr);
    // From y 620 to 500 at 2.5 a step: 48 steps, then the arrival is seen.
    for (int i = 0; i < 48; ++i)
    {
        plotter.Update();
        GetBrickOfSprite(brick)->Update(brick, 0);
    }
    EXPECT_TRUE(plotter.IsBusy());
    EXPECT_FALSE(brick->m_Flags & CSprite::SPRITE_ACTIVE) << "never visited, and held while the layer works";
    // This 49th update notices the arrival, ends the layer and serves. The brick hears the serve
    // while still hidden, since it shows itself in its own update, which comes later.
    plotter.Update();
    EXPECT_FALSE(plotter.IsBusy());
    EXPECT_EQ(g_ballInPlay, 1);
    EXPECT_EQ(Plays("Brick Placed.WAV"), 0u);
    EXPECT_FALSE(brick->m_Flags & CSprite::SPRITE_ACTIVE);
    GetBrickOfSprite(brick)->Update(brick, 0);
    EXPECT_TRUE(brick->m_Flags & CSprite::SPRITE_ACTIVE) << "its own first update after the layer";
}

TEST_F(BrickLayerTest, EnterOrSpaceShowsEveryBrickAndServesOnceAndAnIdleLayerIgnoresFinish)
{
    for (float x : {100.0f, 200.0f, 300.0f})
        AddToRound(x, 150.0f);
    // 13 and 32 are the character codes of Enter and Space. The second pass lays the same round
    // again, and its count of 3 shown sprites means that those of the first pass are gone by then.
    for (int key : {13, 32})
    {
        SCOPED_TRACE(key);
        g_ballInPlay = 0;
        CBrickLayerVarnokPloter plotter;
        m_Field.m_BrickLayer = &plotter;
        plotter.Finish();
        EXPECT_EQ(g_ballInPlay, 0) << "idle: nothing";
        plotter.Start(&m_Round);
        for (int i = 0; i < 30; ++i)
            m_Field.Update(1.0f / 60.0f);
        ASSERT_TRUE(m_Field.IsBrickLayerBusy());
        // SkipBrickLaying returns true when there was laying to cut short; the same key a moment
        // later gives false, and Finish then adds no second serve.
        EXPECT_TRUE(m_Field.SkipBrickLaying(key));
        EXPECT_FALSE(plotter.IsBusy());
        EXPECT_EQ(Shown(), 3u);
        EXPECT_EQ(g_ballInPlay, 3);
        EXPECT_FALSE(m_Field.SkipBrickLaying(key));
        plotter.Finish();
        EXPECT_EQ(g_ballInPlay, 3);
        // The plotter dies at the end of this pass, so the playfield must let go of it.
        m_Field.m_BrickLayer = nullptr;
    }
}

// An arm sequence of four frames whose tips reach x 100, 200, 100, 200 at
// heights 0, 0, 100, 100, on an arm that lays the bricks of [left, right).
CBrickLayerArm* AddArm(CBrickLayerArms& arms, int32_t left, int32_t right)
{
    SequenceList& sequences = GetSequenceList();
    // The sequence is built by the first call and shared by later ones in the same test. Its
    // coordinates have to be attached before the tips can be added, one tip per frame in frame
    // order.
    uint32_t index = sequences.Find("Arm", VirtualArrayBase::kNoIndex);
    if (index == VirtualArrayBase::kNoIndex)
    {
        CSequence* sequence = sequences.GetAt(index = sequences.AddItem(DString("Arm")));
        for (uint32_t i = 0; i < 4; ++i)
            sequence->AddFrame(MakeSolidFrame(16, i + 1, 2), false, false);
        sequence->AddDynamicValue(&CSequenceOfCoordinates::Property());
        CSequenceOfCoordinates* tips = CSequenceOfCoordinates::GetForObject(sequence);
        auto* points =
            static_cast<CArrayProperty*>(CSequenceOfCoordinates::SGetClassInfo()->FindProperty("Coordinates", nullptr));
        for (const IntPoint& p : {IntPoint{100, 0}, IntPoint{200, 0}, IntPoint{100, 100}, IntPoint{200, 100}})
            *static_cast<IntPoint*>(points->AppendElement(tips)) = p;
    }
    auto* array = static_cast<CArrayProperty*>(CBrickLayerArms::SGetClassInfo()->FindProperty("Arms", nullptr));
    CObject* base = &arms;
    // The count goes up first, so the new slot is the last one, at m_ArmCount - 1. The defaults
    // are set before the test's own values, which they would otherwise overwrite.
    array->SetCount(base, arms.m_ArmCount + 1);
    auto* arm = new CBrickLayerArm();
    arm->ResetToDefaults();
    arm->m_Arm = index;
    arm->m_LeftBounds = left;
    arm->m_RightBounds = right;
    *static_cast<CBrickLayerArm**>(array->GetElement(base, arms.m_ArmCount - 1)) = arm;
    return arm;
}

TEST_F(BrickLayerTest, AnArmReachesWithTheTipNearestTheBrick)
{
    CBrickLayerArms arms;
    CBrickLayerArm* arm = AddArm(arms, 0, 640);
    EXPECT_EQ(arm->FindArmFrame({200.0f, 100.0f}), 0u) << "no sequence before the start";
    arm->Start(&m_Round);
    // The arm's height is added to that of the tips: 150 for frames 0 and 1, 250 for frames 2 and
    // 3. Height settles the pair and x the tip within it, so x 190 takes the tip at 200, not the
    // one at 100.
    arm->m_Y = 150.0f; // tips at heights 150 and 250 on the screen
    struct Case
    {
        Vector2D point;
        uint32_t frame;
    };
    for (const Case& c : {Case{{200.0f, 300.0f}, 3},  // both halves: the one nearer in height
                          Case{{190.0f, 200.0f}, 1},  // equally near: the first half
                          Case{{200.0f, 500.0f}, 3},  // low on the screen: the second half only
                          Case{{200.0f, 120.0f}, 1},  // high on the screen: the first half only
                          Case{{150.0f, 200.0f}, 0}}) // equal in x: the first tip
        EXPECT_EQ(arm->FindArmFrame(c.point), c.frame) << c.point.x << "," << c.point.y;
}

TEST_F(BrickLayerTest, ArmsLayTheirOwnBricksAndAnArmWithNoneRetreatsWhileTheOthersGoOn)
{
    // The three bricks have x below 320, so the first arm's range holds them all and the second's
    // none.
    AddToRound(200.0f, 300.0f);
    AddToRound(100.0f, 200.0f);
    AddToRound(150.0f, 400.0f);
    CBrickLayerArms arms;
    CBrickLayerArm* worker = AddArm(arms, 0, 320);
    CBrickLayerArm* idle = AddArm(arms, 320, 640);
    arms.Start(&m_Round);
    EXPECT_TRUE(arms.IsBusy());
    EXPECT_EQ(idle->m_Layout, nullptr) << "nothing between its bounds";
    // An arm with nothing to lay is still busy after Start and needs this one update to become
    // idle. The machine as a whole stays busy while the other arm works.
    arms.Update();
    EXPECT_FALSE(idle->IsBusy()) << "already off screen: idle at once";
    EXPECT_TRUE(worker->IsBusy());
    EXPECT_TRUE(arms.IsBusy());

    const int updates = RunUntilIdle(arms);
    EXPECT_LT(updates, 5000);
    EXPECT_EQ(Shown(), 3u);
    EXPECT_EQ(Plays("Brick Placed.WAV"), 3u);
    EXPECT_EQ(g_ballInPlay, 3);
    EXPECT_FLOAT_EQ(worker->m_Y, 720.0f) << "retreated";
    // The serve was made when the laying ended; neither a further update nor Finish may make
    // another.
    arms.Update();
    arms.Finish();
    EXPECT_EQ(g_ballInPlay, 3) << "once per round";

    g_ballInPlay = 0;
    arms.Start(&m_Round);
    arms.Update();
    arms.Finish();
    EXPECT_EQ(Shown(), 3u);
    EXPECT_EQ(g_ballInPlay, 3);
    // Cut short, the arm ends at 999, unlike the 720 it reaches by retreating on its own.
    EXPECT_FLOAT_EQ(worker->m_Y, 999.0f);
    EXPECT_FALSE(arms.IsBusy());
}

TEST_F(BrickLayerTest, ABrickDestroyedOnItsWayIsSkipped)
{
    AddToRound(368.0f, 400.0f);
    AddToRound(100.0f, 100.0f);
    CBrickLayerVarnokPloter plotter;
    plotter.Start(&m_Round);
    CSprite* first = SpriteAt(368.0f, 400.0f);
    ASSERT_EQ(plotter.m_CurrentBrick.Sprite(), first);
    // One update sets the plotter on its way to the brick chosen by Start. The brick is then
    // deleted, so the remembered choice has to notice that; the plotter goes on to the other
    // brick, the one left to hear the serve.
    plotter.Update();
    m_Field.GetList(kListBricks)->Unlink(first);
    delete first;
    RunUntilIdle(plotter);
    EXPECT_EQ(Plays("Brick Placed.WAV"), 1u);
    EXPECT_EQ(Shown(), 1u);
    EXPECT_EQ(g_ballInPlay, 1);
}

// The brick on its way destroyed, and a brick of another kind at once in its
// storage: neither machine lays the newcomer for the brick it chose.
TEST_F(BrickLayerTest, ABrickInTheStorageOfOneDestroyedOnItsWayIsNotLaidForIt)
{
    AddToRound(368.0f, 400.0f);
    AddToRound(100.0f, 100.0f);
    for (const bool arm : {false, true})
    {
        SCOPED_TRACE(arm ? "arms" : "plotter");
        CBrickLayerVarnokPloter plotter;
        CBrickLayerArms arms;
        CBrickLayer& layer = arm ? static_cast<CBrickLayer&>(arms) : plotter;
        // AddArm is called inside this line, ahead of Start, so that the arm takes part in the
        // round. The reference stays tied to the machine's own field and so shows the brick chosen
        // later.
        const ChosenBrick& chosen = arm ? AddArm(arms, 0, 640)->m_CurrentBrick : plotter.m_CurrentBrick;
        const uint32_t playsBefore = Plays("Brick Placed.WAV");
        layer.Start(&m_Round);
        layer.Update();
        CSprite* first = chosen.Sprite();
        ASSERT_NE(first, nullptr);
        const Vector2D firstAt = first->m_Position;
        CSprite* newcomer = ReplaceInItsStorage(first);
        // With the address unchanged, comparing pointers can't tell the newcomer from the chosen
        // brick; the layer has to notice the change another way.
        ASSERT_EQ(newcomer, first) << "the same address";
        RunUntilIdle(layer);
        EXPECT_EQ(Plays("Brick Placed.WAV") - playsBefore, 1u) << "the other brick alone";
        EXPECT_FALSE(newcomer->m_Flags & CSprite::SPRITE_ACTIVE) << "nobody laid it";
        for (CSprite* s = m_Field.GetList(kListBricks)->GetHead(); s; s = s->m_Next)
            if (s != newcomer)
            {
                EXPECT_TRUE(s->m_Flags & CSprite::SPRITE_ACTIVE);
                EXPECT_FALSE(s->m_Position.x == firstAt.x && s->m_Position.y == firstAt.y);
            }
        m_Field.ClearAllLists();
    }
}

TEST_F(BrickLayerTest, TheMachinesDrawTheirSequencesWhileBusy)
{
    CBrickLayerVarnokPloter plotter;
    DrawLog log;
    plotter.Draw(&log);
    EXPECT_TRUE(log.calls.empty()) << "idle";
    plotter.Start(&m_Round); // nothing to lay: on its way to park
    plotter.m_PlacingProgress = 0.5f;
    plotter.Draw(&log);
    // Gears at 1 - fmod(620, 15) / 15 of their single frame, the bar, then
    // the carriage at half its four frames.
    ASSERT_EQ(log.calls.size(), 4u);
    // The two gears and the bar share one position; the carriage is drawn last and so on top of
    // them.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(log.calls[i].left, 320);
        EXPECT_EQ(log.calls[i].top, 620);
    }
    EXPECT_EQ(log.calls[3].left, 34);
    EXPECT_EQ(log.calls[3].width, 3) << "frame 2 of 4";
    EXPECT_EQ(log.calls[3].type, GetNormalBlitType());

    CBrickLayerArms arms;
    CBrickLayerArm* arm = AddArm(arms, 0, 640);
    AddToRound(200.0f, 300.0f);
    arms.Start(&m_Round);
    // 2.7 has to be cut to frame 2, which is 3 wide; rounding would give frame 3 and a width of 4.
    // The height 300.4 likewise gives row 300.
    arm->m_FramePosition = 2.7f;
    arm->m_Y = 300.4f;
    log.calls.clear();
    arms.Draw(&log);
    ASSERT_EQ(log.calls.size(), 2u) << "the gear (\"!None\") and the arm";
    EXPECT_EQ(log.calls[1].left, 0);
    EXPECT_EQ(log.calls[1].top, 300);
    EXPECT_EQ(log.calls[1].width, 3) << "the whole part of the frame position";
}

TEST_F(BrickLayerTest, ArmsKeepTheirArmsInTheirTextAndANewArmHasItsDefaults)
{
    CBrickLayerArm fresh;
    fresh.ResetToDefaults();
    EXPECT_EQ(fresh.m_YPositionWhenOffScreen, 720);
    EXPECT_EQ(fresh.m_PlacedParticle, GetParticleGeneratorList().Find("brick layer", VirtualArrayBase::kNoIndex));
    EXPECT_EQ(fresh.m_Gear, 0u);
    EXPECT_FLOAT_EQ(fresh.m_Y, 1000.0f);

    CBrickLayerArms arms;
    CBrickLayerArm* arm = AddArm(arms, 10, 300);
    // The height and the particle differ from the defaults checked above, so reading back 650 and
    // 0 proves that they were in the text. Writing the text again and comparing it whole catches
    // what the field checks leave out.
    arm->m_YPositionWhenOffScreen = 650;
    arm->m_InitialPositionInArmSequence = 50.0f;
    arm->m_PlacedParticle = 0;
    AddArm(arms, 300, 620);
    MemoryObjectFile text;
    arms.WriteAscii(&text, true);
    CBrickLayerArms read;
    MemoryObjectFile input(text.Bytes());
    ASSERT_TRUE(read.ReadAscii(&input, false)) << text.Bytes();
    ASSERT_EQ(read.m_ArmCount, 2u);
    EXPECT_EQ(read.m_Arms[0]->m_Arm, arm->m_Arm);
    EXPECT_EQ(read.m_Arms[0]->m_LeftBounds, 10);
    EXPECT_EQ(read.m_Arms[0]->m_RightBounds, 300);
    EXPECT_EQ(read.m_Arms[0]->m_YPositionWhenOffScreen, 650);
    EXPECT_FLOAT_EQ(read.m_Arms[0]->m_InitialPositionInArmSequence, 50.0f);
    EXPECT_EQ(read.m_Arms[0]->m_PlacedParticle, 0u);
    EXPECT_EQ(read.m_Arms[1]->m_LeftBounds, 300);
    MemoryObjectFile again;
    read.WriteAscii(&again, true);
    EXPECT_EQ(again.Bytes(), text.Bytes());

    // Half-way into the reach: frame 1.5 of the four.
    read.Start(&m_Round);
    // The 50 is a percentage of the last frame's index, 3, which gives 1.5; of the frame count it
    // would be 2. Start also puts the arm at its off-screen height, though this round has no brick
    // to lay.
    EXPECT_FLOAT_EQ(read.m_Arms[0]->m_FramePosition, 1.5f);
    EXPECT_FLOAT_EQ(read.m_Arms[0]->m_Y, 650.0f);
}
} // namespace
