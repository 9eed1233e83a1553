// The playfield's update steps, drawing, backgrounds, contact passes, score
// and effects.
#include "game/play/TestSeams.h"
#include "sound/TestSeams.h"
#include "tests/game/play/PlayWorld.h"
#include "tests/support/TestBrickLayer.h"
#include "tests/support/FrameHash.h"
#include "game/stats/CStats.h"
#include "game/play/PlayBrick.h"
#include "tools/playtest/RecordingBrickGame.h"

namespace
{
// A sprite whose behaviour counts updates and shadows, in a list.
ProbeAI* AddProbe(CPlayfield& field, uint32_t list)
{
    // The sprite gets no sequence, so the probe's counters are what a test has to watch.
    auto* sprite = new CSprite();
    auto* probe = new ProbeAI();
    sprite->AddAI(probe);
    field.GetList(list)->Append(sprite);
    return probe;
}

uint16_t Pixel(CFrame& frame, uint32_t x, uint32_t y)
{
    // Row offsets count pixels, so x is added before doubling to bytes. The frame must be a 16-bit
    // one; the low byte comes first.
    const uint8_t* p = frame.GetBits() + (size_t(frame.GetPlane0RowOffsets()[y]) + x) * 2;
    return uint16_t(p[0] | (p[1] << 8));
}

class PlayfieldPlayTest : public PlayWorldTest
{
protected:
    void SetUp() override
    {
        PlayWorldTest::SetUp();
        // Sixteen bits a pixel, as Pixel() reads two bytes for each.
        target_.Create(800, 600, 16);
        // No round is played here: an empty ball list must not end a game.
        field_->SetRoundIndex(0, true);
    }
    // The updates each list's probe has seen.
    std::vector<int> UpdatesPerList()
    {
        std::vector<int> counts;
        for (ProbeAI* p : probes_)
            counts.push_back(p->updates);
        return counts;
    }
    void AddProbes()
    {
        // Emptied first so that probes_[i] is the probe in list i, the order in which
        // UpdatesPerList reports its counts.
        probes_.clear();
        for (uint32_t i = 0; i < kPlayfieldListCount; ++i)
            probes_.push_back(AddProbe(*field_, i));
    }

    CDirtyRectFrame target_;
    std::vector<ProbeAI*> probes_;
};

// Draws after its sprite, as the flocks and the ship's electricity do, lines
// and pixels that cross or pass each edge of the play area (11, 10, 626, 600).
class EdgeLinesAI : public CSpriteAI
{
public:
    // Does nothing, so the sprite stays put and AfterDraw is the behaviour's sole effect.
    void Update(CSprite*, uint32_t) override {}
    void SyncWithDemoStream() override {}
    void AfterDraw(CSprite*, CFrameInterface* target) override
    {
        const CColor white(255, 255, 255, 255);
        target->DrawLine(600, 200, 700, 260, white);
        target->DrawLine(620, 300, 640, 300, white);
        target->DrawLine(30, 40, 0, 0, white);
        target->DrawLineSubPixel(600.5f, 220.25f, 700.5f, 230.75f, white);
        target->DrawLineSubPixel(624.5f, 320.0f, 660.0f, 322.0f, white);
        target->DrawLineSubPixel(40.25f, 30.5f, 2.0f, 5.75f, white);
        // Runs across the right edge at x = 626: the first pixels from 620 lie inside the play
        // area, those up to 639 outside it.
        for (int32_t x = 620; x < 640; ++x)
            target->SetPixel(x, 340, white);
    }
};

// Global because the contact hooks are plain function pointers and LogPair ignores its context
// argument. A test clears it just before the passes it wants to log.
std::vector<std::pair<CSprite*, CSprite*>> g_pairs;
void LogPair(CSprite* a, CSprite* b, void*)
{
    g_pairs.push_back({a, b});
}

// Goes through four states of the same field in turn, so the expected counts add up: a normal
// step, game over, the resume delay and demo playback. Each state has to be ended before the next
// is set.
TEST_F(PlayfieldPlayTest, GameOverFreezesResumeMovesOnlyTheShipPlaybackOnlyMovesTheLists)
{
    AddProbes();
    TestBrickLayer layer;
    field_->m_BrickLayer = &layer;
    field_->Update(1.0f / 60.0f);
    EXPECT_EQ(UpdatesPerList(), std::vector<int>(9, 1));
    EXPECT_EQ(layer.updates, 1);
    EXPECT_EQ(GetGameObjectCalls().mainMenuPatterns, 1u) << "a backdrop without bricks to clear";
    EXPECT_EQ(field_->m_RoundTime, 1.0f / 60.0f);
    EXPECT_EQ(Playfield_GetLatestUpdateTick(), 5000u);

    field_->m_GameOver = true;
    // At 1/60 s a step, 0.02 s leaves about 0.0033 s after the first update and is used up by the
    // second. The menu opens only at the third, hence the check for none after two.
    field_->m_GameOverDelay = 0.02f;
    field_->Update(1.0f / 60.0f);
    field_->Update(1.0f / 60.0f);
    EXPECT_EQ(GetGameObjectCalls().mainMenus, 0u);
    field_->Update(1.0f / 60.0f);
    EXPECT_EQ(GetGameObjectCalls().mainMenus, 1u) << "the end of a game of 0 points";
    EXPECT_EQ(UpdatesPerList(), std::vector<int>(9, 1)) << "nothing moves";
    field_->m_GameOver = false;

    // The same two steps use up this delay, and it must end at exactly 0 rather than below it.
    // List 3, the ship's, goes from 1 update to 3 while the other lists and the brick layer stand
    // still.
    field_->m_ResumeDelay = 0.02f;
    field_->Update(1.0f / 60.0f);
    field_->Update(1.0f / 60.0f);
    EXPECT_EQ(field_->m_ResumeDelay, 0.0f);
    EXPECT_EQ(UpdatesPerList(), (std::vector<int>{1, 1, 1, 3, 1, 1, 1, 1, 1}));
    EXPECT_EQ(layer.updates, 1);

    // In playback the lists still move once, but the brick layer, the backdrop pattern and the
    // shot and ball contacts must not run.
    SoundTestSeams::SetDemoState(GetDemoRecorder(), CDemoRecorder::kPlayingBack);
    PlayfieldContactHooks logShotBall;
    logShotBall.shotBall = &LogPair;
    PlayfieldContact_SetHooks(logShotBall);
    g_pairs.clear();
    field_->Update(1.0f / 60.0f);
    // The hooks and the recorder's state outlive this field, so both are put back before the
    // checks; otherwise later tests would run with them.
    PlayfieldContact_SetHooks({});
    SoundTestSeams::SetDemoState(GetDemoRecorder(), CDemoRecorder::kIdle);
    EXPECT_EQ(UpdatesPerList(), (std::vector<int>{2, 2, 2, 4, 2, 2, 2, 2, 2}));
    EXPECT_EQ(layer.updates, 1);
    EXPECT_EQ(GetGameObjectCalls().mainMenuPatterns, 1u);
    EXPECT_TRUE(g_pairs.empty());
}

TEST_F(PlayfieldPlayTest, BackgroundsSetImagesMusicPlayRectAndRedraws)
{
    AddSequence("Layers/Mid", 40, 40);
    CBackgroundDefinition background;
    // The background holds the sequence's index in the list, not a pointer; SetBackground turns it
    // into m_MidgroundSequence.
    background.m_MidgroundImage = GetSequenceList().Find("Layers/Mid", 0);
    background.m_DrawShadows = true;
    background.m_ShowScoreboard = false;
    background.m_MusicTracks->SetSwitchSeconds(2.5f);
    background.m_MusicTracks->SetSong(1, 4);
    field_->SetBackground(&background);
    EXPECT_EQ(GetMusicMixer().GetData().GetSwitchSeconds(), 2.5f);
    EXPECT_EQ(GetMusicMixer().GetData().GetSong(1), 4u);
    EXPECT_EQ(BrickGame_GetInvalidateScreenCount(), 1u);
    // Without a score board the play area takes the full 800 pixels of width. With one it runs
    // from 11 to 626, as checked further down.
    EXPECT_EQ(field_->m_PlayRect.left, 0);
    EXPECT_EQ(field_->m_PlayRect.right, 800);
    EXPECT_NE(field_->m_MidgroundSequence, nullptr);

    ProbeAI* ship = AddProbe(*field_, kListShip);
    ProbeAI* effect = AddProbe(*field_, kListFrontLayer);
    field_->Draw(&target_);
    // The pixel (5, 5) lies left of and above the usual play area (11, 10), so it can be drawn
    // only if the clip has widened too.
    EXPECT_NE(Pixel(target_, 5, 5), 0) << "midground, not clipped without a score board";
    EXPECT_EQ(ship->afterShadows, 1);
    EXPECT_EQ(effect->afterShadows, 0) << "layers cast no shadows";
    EXPECT_EQ(ship->afterDraws, 1);

    // A fresh frame, since target_ already holds the midground. Detail level 1 must leave out both
    // the midground and the shadows, so the ship's shadow count stays at 1.
    CDirtyRectFrame lowDetail;
    lowDetail.Create(800, 600, 16);
    BrickGame_ApplyBackgroundDetailLevel(1);
    field_->Draw(&lowDetail);
    EXPECT_EQ(Pixel(lowDetail, 5, 5), 0);
    EXPECT_EQ(ship->afterShadows, 1);

    // Playback holds back the music alone: the switch time stays 2.5 although the background now
    // says 1, while the redraw count and the play area still change.
    SoundTestSeams::SetDemoState(GetDemoRecorder(), CDemoRecorder::kPlayingBack);
    background.m_ShowScoreboard = true;
    background.m_MusicTracks->SetSwitchSeconds(1.0f);
    field_->SetBackground(&background);
    SoundTestSeams::SetDemoState(GetDemoRecorder(), CDemoRecorder::kIdle);
    EXPECT_EQ(GetMusicMixer().GetData().GetSwitchSeconds(), 2.5f) << "playback leaves the mixer alone";
    EXPECT_EQ(BrickGame_GetInvalidateScreenCount(), 2u);
    EXPECT_EQ(field_->m_PlayRect.left, 11);
    EXPECT_EQ(field_->m_PlayRect.right, 626);
    field_->SetBackground(nullptr);
    EXPECT_EQ(field_->m_MidgroundSequence, nullptr);
    // The mixer is shared by the whole program, so the song and the switch time set above are
    // replaced by default data.
    GetMusicMixer().ApplyData(CMusicMixerData());
}

TEST_F(PlayfieldPlayTest, ListCodesAndAForeignListThatReplaysAsTheBackLayer)
{
    // Indexed by list number, so list 0 has code 8 and list 8 has code 2. Each code from 0 to 8
    // occurs once, which lets GetListFromCode undo GetListCode.
    const uint32_t codes[kPlayfieldListCount] = {8, 6, 4, 7, 3, 5, 0, 1, 2};
    for (uint32_t i = 0; i < kPlayfieldListCount; ++i)
    {
        EXPECT_EQ(field_->GetListCode(field_->GetList(i)), codes[i]);
        EXPECT_EQ(field_->GetListFromCode(codes[i]), field_->GetList(i));
    }
    CSpriteList foreign;
    // A list the field doesn't own gets code 0, which is also the code of list 6. Decoding
    // therefore gives the back layer instead of null.
    EXPECT_EQ(field_->GetListCode(&foreign), 0u);
    EXPECT_EQ(field_->GetListFromCode(field_->GetListCode(&foreign)), field_->GetList(kListBackLayer));
}

TEST_F(PlayfieldPlayTest, PassesRunInOrderAndMeetTheirLists)
{
    // A ball that destroys a brick in the first pass has moved by the time
    // the ship's pass sees it: it reaches the ship only after the move.
    AddShip(nullptr);
    CSprite* ship = field_->GetList(kListShip)->GetHead();
    CPlayTestBrick* brick = AddBrick(320.0f, 500.0f);
    CBallAI* ball = AddBall(320.0f, 470.0f, {0.0f, 0.0f});
    CSprite* s = ball->GetSprite();
    // Sets up one long step by hand, from y = 470 to 545, right through the brick at 500. Only a
    // test of the whole path finds the hit, and the ball must then be moved back before the later
    // passes look at it.
    s->SetPreviousPosition({320.0f, 470.0f});
    s->SetPosition({320.0f, 545.0f});
    s->m_Velocity = {0.0f, 5.0f};
    field_->RunCollisionPasses();
    EXPECT_TRUE(brick->IsDestroyed());
    EXPECT_EQ(Plays("Bounce.wav"), 0u) << "bricks play their own sounds";
    EXPECT_LT(s->m_Position.y, 545.0f) << "stopped at the brick";
    (void)ship;

    // Power-ups meet both ball lists; shots only list 0.
    field_->ClearAllLists();
    PlayfieldContactHooks hooks;
    hooks.powerUpBall = &LogPair;
    hooks.shotBall = &LogPair;
    PlayfieldContact_SetHooks(hooks);
    CSequence* box = GetSequenceList().GetAt(GetSequenceList().Find("Ball", 0));
    // Every sprite gets the same image and position, so all of them overlap and only the choice of
    // passes decides which pairs are reported.
    auto add = [&](uint32_t list) {
        auto* sprite = new CLayeredSprite();
        sprite->AddLayer(box);
        sprite->SetPosition({100.0f, 100.0f});
        field_->GetList(list)->Append(sprite);
        return sprite;
    };
    CSprite* powerUp = add(kListPowerUps);
    CSprite* shot = add(kListShots);
    CSprite* ball0 = add(kListBalls);
    CSprite* ball1 = add(kListExtraBalls);
    g_pairs.clear();
    field_->RunCollisionPasses();
    PlayfieldContact_SetHooks({});
    using Pair = std::pair<CSprite*, CSprite*>;
    // The order matters as well as the pairs: the power-up meets both ball lists, main balls
    // first, before the shot's pass begins. The shot has no pair with ball1.
    EXPECT_EQ(g_pairs, (std::vector<Pair>{{powerUp, ball0}, {powerUp, ball1}, {shot, ball0}}));
}

// Announcements depend on the amount added, not on the total: 99 stays silent, 100 is announced,
// and so is a loss of 50. The total runs 99, 199, 149, 12494 and must match the statistics at each
// step.
TEST_F(PlayfieldPlayTest, LargeScoresAreAnnounced)
{
    struct Case
    {
        int32_t points;
        const char* announced;
    };
    // Added in the style-0 font below what the board shows, for 4 s at least.
    const Case cases[] = {{99, nullptr}, {100, "0:100 Points"}, {-50, "0:-50 Points"}, {12345, "0:12,345 Points"}};
    int32_t total = 0;
    for (const Case& c : cases)
    {
        // Puts a known line on the board for 1 s in each round. An announcement must go below it
        // and raise the time to 4 s; a silent score must leave both alone.
        board_->ShowMessage("Above", 1, 1.0f, false);
        field_->AddScore(c.points);
        total += c.points;
        EXPECT_EQ(GetStats().GetCurrentGame().m_PointsScored, total);
        const std::vector<std::string> expected =
            c.announced ? std::vector<std::string>{"Above", c.announced} : std::vector<std::string>{"Above"};
        EXPECT_EQ(BoardLines(), expected) << c.points;
        EXPECT_EQ(board_->GetDisplayTime(), c.announced ? 4.0f : 1.0f) << c.points;
    }
    EXPECT_EQ(field_->GetScore(), uint32_t(total));
}

TEST_F(PlayfieldPlayTest, EffectsPlayOutUnlessTheirRateIsZeroAndAreCountedWhileAlive)
{
    CSequence* spark = AddSequence("Flash", 2, 2, 3);
    // Fractions chosen to tell rounding from truncation: 100.4 becomes 100 and 200.6 becomes 201.
    const Vector2D at{100.4f, 200.6f};
    // With no list given the effect goes to the front layer. The last argument is its rate, and at
    // 0 it never plays to an end.
    CSprite* lasting = field_->SpawnAnimatedEffectSprite(false, spark, &at, nullptr, nullptr, nullptr, 0.0f);
    EXPECT_EQ(lasting->m_IntPosition.x, 100);
    EXPECT_EQ(lasting->m_IntPosition.y, 201);
    const Vector2D up{0.0f, -0.04f};
    CSprite* rising =
        field_->SpawnAnimatedEffectSprite(false, spark, &at, field_->GetList(kListMiddleLayer), nullptr, &up, 1.0f);
    EXPECT_EQ(rising->m_Damping, 0.95f);
    EXPECT_EQ(field_->GetList(kListFrontLayer)->Count(), 1u);
    EXPECT_EQ(field_->GetList(kListMiddleLayer)->Count(), 1u);
    // Two effects exist but one is counted: the one with rate 0 is left out, as the count of 0
    // after the updates confirms while that sprite is still in its list.
    EXPECT_EQ(Playfield_GetLiveEffectCount(), 1u);
    // About 3.3 s of play, long enough for the three-frame effect at rate 1 to end and leave its
    // list.
    for (int i = 0; i < 200; ++i)
        field_->Update(1.0f / 60.0f);
    EXPECT_EQ(field_->GetList(kListFrontLayer)->Count(), 1u) << "rate 0 never ends";
    EXPECT_EQ(field_->GetList(kListMiddleLayer)->Count(), 0u);
    EXPECT_EQ(Playfield_GetLiveEffectCount(), 0u);

    for (int i = 0; i < 5; ++i)
        field_->SpawnEffectAtSprite(lasting, spark);
    EXPECT_EQ(Playfield_GetLiveEffectCount(), 5u);
    // Effects removed before they have played out must be taken off the count too, or it would
    // stay at 5.
    field_->ClearAllLists();
    EXPECT_EQ(Playfield_GetLiveEffectCount(), 0u);
}

TEST_F(PlayfieldPlayTest, GameOverIsCentredAndALargeFrameClipped)
{
    struct Case
    {
        uint32_t width;
        uint32_t height;
        int32_t left;
        int32_t top;
    };
    // (615 - w) / 2 + 11 and (600 - h) / 2, signed.
    const Case cases[] = {{100, 50, 268, 275}, {700, 50, -31, 275}, {100, 640, 268, -20}};
    field_->m_GameOver = true;
    for (const Case& c : cases)
    {
        // Drops the previous case's image, so the name "Game Over" can only lead to the frame
        // added next.
        GetFrameList().RemoveAll();
        CFrame* frame = AddFrame("Game Over", c.width, c.height);
        // The last row's offset plus the width is the frame's length in pixels, doubled for bytes;
        // this holds even where rows are spaced wider than the image.
        std::memset(frame->GetBits(), 0xFF, size_t(frame->GetPlane0RowOffsets()[c.height - 1] + c.width) * 2);
        CDirtyRectFrame target;
        target.Create(800, 600, 16);
        field_->Draw(&target);
        // The last visible column and row, after clipping to the target: 367 and 324 for the first
        // case, 668 for the wide frame, and 599 instead of 619 for the tall one.
        const int32_t right = std::min<int32_t>(c.left + int32_t(c.width), 800) - 1;
        const int32_t bottom = std::min<int32_t>(c.top + int32_t(c.height), 600) - 1;
        const int32_t left = std::max(c.left, 0);
        const int32_t top = std::max(c.top, 0);
        EXPECT_NE(Pixel(target, uint32_t(left), uint32_t(top)), 0) << c.width;
        EXPECT_NE(Pixel(target, uint32_t(right), uint32_t(bottom)), 0) << c.width;
        // A frame clipped at the left starts in column 0 and has no neighbour there; left - 1
        // would turn into a huge unsigned column.
        if (left > 0)
        {
            EXPECT_EQ(Pixel(target, uint32_t(left - 1), uint32_t(top)), 0) << c.width;
        }
        if (right < 799)
        {
            EXPECT_EQ(Pixel(target, uint32_t(right + 1), uint32_t(top)), 0) << c.width;
        }
    }
}

TEST_F(PlayfieldPlayTest, ARecordedDrawReplaysToTheSamePicture)
{
    CSequence* ball = GetSequenceList().GetAt(GetSequenceList().Find("Ball", 0));
    CSequence* spark = AddSequence("Flash", 4, 4, 3);
    for (uint32_t list : {kListBalls, kListBricks, kListFrontLayer, kListBackLayer})
    {
        auto* sprite = new CSprite();
        sprite->SetSequence(list == kListFrontLayer ? spark : ball);
        // The list number shifts each sprite by 40 across and 30 down, so the sprites stand at
        // different places and one drawn wrongly or left out changes the hash.
        sprite->SetPosition({5.0f + 40.0f * float(list), 100.0f + 30.0f * float(list)});
        field_->GetList(list)->Append(sprite);
    }
    const Vector2D at{300.0f, 300.0f};
    field_->SpawnAnimatedEffectSprite(false, spark, &at, nullptr, nullptr, nullptr, 1.0f);

    CDemoRecorder& recorder = GetDemoRecorder();
    // Recording is on for this one draw only, so the stream holds the picture and none of the
    // setup.
    SoundTestSeams::SetDemoState(recorder, CDemoRecorder::kRecording);
    field_->Draw(&target_);
    SoundTestSeams::SetDemoState(recorder, CDemoRecorder::kIdle);
    const uint64_t live = FrameHash(target_);

    // Playback lists hold only what the stream spawned.
    field_->ClearAllLists();
    CDirtyRectFrame replay;
    replay.Create(800, 600, 16);
    // Sends the replayed drawing to a new frame, so an equal hash can't come from pixels left by
    // the live draw.
    recorder.SetTargetFrame(&replay);
    Replay();
    EXPECT_EQ(FrameHash(replay), live);
}

// Skipping needs a layer that exists and is busy; the first two checks cover a missing and an idle
// one. A refused key must return false and leave the layer unfinished.
TEST_F(PlayfieldPlayTest, ABusyBrickLayerFinishesOnShootEnterOrSpaceAndWithoutAScoreBoard)
{
    EXPECT_FALSE(field_->SkipBrickLaying(13)) << "no layer";
    TestBrickLayer layer;
    field_->m_BrickLayer = &layer;
    EXPECT_FALSE(field_->SkipBrickLaying(13)) << "an idle layer";
    struct Case
    {
        int key;
        bool skips;
    };
    for (const Case& c : {Case{13, true}, Case{32, true}, Case{27, false}})
    {
        // Set again for each key, since an idle layer would refuse any of them.
        layer.busy = true;
        layer.finishes = 0;
        EXPECT_EQ(field_->SkipBrickLaying(c.key), c.skips) << c.key;
        EXPECT_EQ(layer.finishes, c.skips ? 1 : 0) << c.key;
    }

    layer.busy = true;
    layer.finishes = 0;
    // With a score board an update leaves the busy layer to go on by itself. Once a backdrop
    // without one is set, the next update finishes it at once, and still updates it, so updates
    // reaches 2.
    field_->Update(1.0f / 60.0f);
    EXPECT_EQ(layer.finishes, 0);
    CBackgroundDefinition backdrop;
    backdrop.m_ShowScoreboard = false;
    field_->SetBackground(&backdrop);
    field_->Update(1.0f / 60.0f);
    EXPECT_EQ(layer.finishes, 1);
    EXPECT_EQ(layer.updates, 2);
    field_->SetBackground(nullptr);
}

TEST_F(PlayfieldPlayTest, BricksAreFoundByNameWithoutRegardToCase)
{
    CPlayTestBrick* first = AddBrick(100.0f, 100.0f);
    CPlayTestBrick* second = AddBrick(200.0f, 100.0f);
    AddBrick(300.0f, 100.0f)->m_Name = "Other";
    first->m_Name = "Gate";
    second->m_Name = "GATE";
    AddProbe(*field_, kListBricks); // not a brick
    std::vector<PlayBrick*> found;
    field_->FindBricksByName("gate", &found);
    EXPECT_EQ(found, (std::vector<PlayBrick*>{first, second}));
    // Emptied so that the result below can come only from the lookup by empty name.
    found.clear();
    field_->FindBricksByName("", &found);
    EXPECT_TRUE(found.empty());
}

TEST_F(PlayfieldPlayTest, StaticLayersDrawTheForegroundAlwaysAndTheBackgroundAboveDetailZero)
{
    // The two sizes separate the layers: (5, 5) lies in both images, (15, 15) only in the 20 x 20
    // background. At detail 0 the first pixel can therefore come from the foreground alone.
    CFrame* back = AddFrame("Layers/Back", 20, 20);
    CFrame* front = AddFrame("Layers/Front", 10, 10);
    for (CFrame* f : {back, front})
        std::memset(f->GetBits(), 0x5A, size_t(f->GetPlane0RowOffsets()[f->GetHeight() - 1] + f->GetWidth()) * 2);
    CBackgroundDefinition background;
    background.m_BackgroundImage = GetFrameList().Find("Layers/Back", 0);
    background.m_ForegroundImage = GetFrameList().Find("Layers/Front", 0);
    field_->SetBackground(&background);
    struct Case
    {
        uint32_t detail;
        bool backDrawn;
    };
    for (const Case& c : {Case{2, true}, Case{0, false}})
    {
        BrickGame_ApplyBackgroundDetailLevel(c.detail);
        CFrame target;
        target.Create(40, 40, 16);
        field_->DrawStaticLayers(&target);
        const uint8_t* bits = target.GetBits();
        const uint32_t* rows = target.GetPlane0RowOffsets();
        EXPECT_NE(bits[rows[5] * 2 + 10], 0) << "foreground at every detail level";
        // The offset is row 15 plus 30 bytes, which is column 15 at two bytes a pixel.
        EXPECT_EQ(bits[rows[15] * 2 + 30] != 0, c.backDrawn) << c.detail;
    }
    field_->SetBackground(nullptr);
}

TEST_F(PlayfieldPlayTest, WhatTheListsDrawStaysInsideThePlayArea)
{
    // A burst of sparks moved onto the right edge, a shot across it and a
    // behaviour that draws lines and pixels past the edges.
    const Vector2D origin{600.0f, 300.0f};
    field_->SpawnSparks(&origin, 0, 6.0f, 6.0f, 0.0f, AddGenerator("Edge", 8), nullptr, nullptr);
    // Places the sparks in a column at x = 625, just inside the edge at 626, and 7 pixels apart,
    // so any spark wider than its own pixel reaches over the edge.
    float y = 250.0f;
    for (CSprite* s = field_->GetList(kListFrontLayer)->GetHead(); s; s = s->m_Next, y += 7.0f)
        s->SetPosition({625.0f, y});
    auto* shot = new CSprite();
    shot->SetSequence(GetSequenceList().GetAt(GetSequenceList().Find("Ball", 0)));
    shot->SetPosition({622.0f, 400.0f});
    field_->GetList(kListShots)->Append(shot);
    auto* lines = new CSprite();
    lines->AddAI(new EdgeLinesAI());
    field_->GetList(kListMiddleLayer)->Append(lines);

    field_->Draw(&target_);
    const PlayRect& play = field_->GetPlayRect();
    // Both counts are needed: outside alone would also be 0 if nothing were drawn, so edge shows
    // that pixels from column 620 up to the play area's right side were reached.
    uint32_t outside = 0, edge = 0;
    for (uint32_t py = 0; py < 600; ++py)
        for (uint32_t px = 0; px < 800; ++px)
        {
            const bool drawn = Pixel(target_, px, py) != 0;
            if (!play.Contains(int32_t(px), int32_t(py)))
                outside += drawn;
            else if (px >= 620)
                edge += drawn;
        }
    EXPECT_EQ(outside, 0u) << "the score board and the frame's border stay as they were";
    EXPECT_GT(edge, 60u) << "what lies inside is drawn up to the edge";
    FrameRect after;
    // The clip belongs to the target and is narrowed during the draw. If it weren't put back,
    // whatever is drawn next would be cut off at 626.
    target_.GetRect(&after);
    EXPECT_EQ(after.right, 800) << "the clip ends with the draw";
}

} // namespace
