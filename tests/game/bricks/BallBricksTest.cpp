// The bricks around balls: the deflector that nothing destroys, the factory
// that releases balls, the floating ball, and their sheets' data.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/game/bricks/BrickTypeFixture.h"
#include "game/bricks/BrickImageBodies.h"
#include "game/bricks/CBrickBallDeflector.h"
#include "game/bricks/CBrickBallFactory.h"
#include "game/bricks/CBrickFloatingBall.h"
#include "game/bricks/CBrickNormal.h"
#include "game/play/CBallAI.h"
#include "game/play/CSpriteList.h"
#include "tests/game/play/PlayTestHelpers.h"
#include "game/powerups/ShotAI.h"
#include "objects/CObjectArrayProperty.h"
#include "tests/support/ObjectRoundTrip.h"

namespace
{
// A normal brick that keeps who destroyed it.
class RecordingBrick : public CBrickNormal
{
public:
    // The hitter is stored before the base class runs and its result is returned unchanged, so the
    // brick is destroyed just as a normal one would be.
    uint32_t OnDestroyed(const BrickDestroyInfo& info) override
    {
        m_Hitter = info.hitter;
        return CBrickNormal::OnDestroyed(info);
    }
    // Stays null until OnDestroyed runs, so comparing it with an expected brick also fails when
    // the mover was never destroyed.
    CSpriteAI* m_Hitter = nullptr;
};
} // namespace

class BallBrickTest : public BrickTypeTest
{
protected:
    // The sequences and sheets are written before the two lists are emptied and set up again,
    // because Setup can only pick up what has been written by then. Sequences are loaded ahead of
    // the style sheets, whose text refers to them by name.
    BallBrickTest()
    {
        for (const char* name : {"Ball", "Small Ball", "Release"})
            WriteSequence(name);
        WriteSheet("Deflector", "CBrickStyleSheetBallDeflector",
                   "\tPrimary Sequence=Brick\r\n\tIndestructible Sound=Edge.wav\r\n");
        // The plain factory sheet leaves out the number of balls and so gets the default of 5. The
        // two variants append that one property to the same text, so they differ from it in
        // nothing else.
        const std::string factory = "\tPrimary Sequence=Brick\r\n\tGenerate Sound=On.wav\r\n\tGenerate Seq=Release\r\n";
        WriteSheet("Factory", "CBrickStyleSheetBallFactory", factory.c_str());
        WriteSheet("Factory 1", "CBrickStyleSheetBallFactory",
                   (factory + "\tNumber of Balls to Generate=1\r\n").c_str());
        WriteSheet("Factory 0", "CBrickStyleSheetBallFactory",
                   (factory + "\tNumber of Balls to Generate=0\r\n").c_str());
        WriteSheet("Floating", "CBrickStyleSheetFloatingBall", "\tPrimary Sequence=Brick\r\n\tDestroyed Seq=Boom\r\n");
        GetSequenceList().RemoveAll();
        GetSequenceList().Setup("Sequences", "Resources", 0);
        GetStyleSheetList().RemoveAll();
        GetStyleSheetList().Setup("BrickStyleSheet", "Resources/Brick Style Sheets", 0);
    }

    CSpriteList* Balls() const { return m_Field.GetList(kListBalls); }
    // The ball last added to list 0.
    CBallAI* LastBall() const
    {
        // New sprites go to the end of the list, so the walk to the tail finds the newest one.
        // With an empty list the pointer stays null, which is why the checks below test the ball
        // for null before they use it.
        CSprite* last = nullptr;
        for (CSprite* s = Balls()->GetHead(); s; s = s->m_Next)
            last = s;
        return GetBallOfSprite(last);
    }
    // Puts a ball into play that moves straight up, as negative y points upwards. Speed and
    // velocity have to agree: a speed of 7.5 goes with a velocity of (0, -7.5).
    CBallAI* AddBall(float x, float y, float speed)
    {
        CBallAI* ball = m_Field.CreateBall();
        ball->m_Sprite->SetPosition({x, y});
        // Without this the ball would seem to have travelled here from the place where it was
        // created.
        ball->m_Sprite->ResetPreviousPosition();
        ball->m_Speed = speed;
        ball->m_Sprite->m_Velocity = {0.0f, -speed};
        return ball;
    }
    // Updates until the factory's release animation has ended (at most 100).
    static void FinishRelease(CBrickBallFactory* factory)
    {
        // The limit keeps a release that never ends from hanging the test. The assertion below
        // then records the failure, but it leaves only this helper, and the calling test goes on.
        for (int i = 0; i < 100 && factory->m_Releasing; ++i)
            factory->Update(factory->m_Sprite, 0);
        ASSERT_FALSE(factory->m_Releasing);
    }
    // The new ball stands on the brick's sprite and sweeps from there.
    static void ExpectAtBrick(CBallAI* ball, CBrickBase* brick)
    {
        // A fatal assertion returns from the enclosing function, so the helper must return void.
        // It protects the dereferences below, not those in the calling test.
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->m_Sprite->m_Position.x, brick->m_Sprite->m_Position.x);
        EXPECT_EQ(ball->m_Sprite->m_Position.y, brick->m_Sprite->m_Position.y);
        // The integer position is stored apart from the float one, so a release that set only the
        // float position would be caught here.
        EXPECT_EQ(ball->m_Sprite->m_IntPosition.x, brick->m_Sprite->m_IntPosition.x);
        EXPECT_EQ(ball->m_Sprite->m_IntPosition.y, brick->m_Sprite->m_IntPosition.y);
        EXPECT_EQ(ball->m_Sprite->GetPreviousPosition()->x, brick->m_Sprite->m_Position.x);
        EXPECT_EQ(ball->m_Sprite->GetPreviousPosition()->y, brick->m_Sprite->m_Position.y);
    }
    static void ExpectVelocity(CBallAI* ball, Vector2D v)
    {
        ASSERT_NE(ball, nullptr);
        EXPECT_FLOAT_EQ(ball->m_Sprite->m_Velocity.x, v.x);
        EXPECT_FLOAT_EQ(ball->m_Sprite->m_Velocity.y, v.y);
        // The speed field must equal the length of the velocity: for (-6, -8) it has to be 10.
        EXPECT_FLOAT_EQ(ball->m_Speed, Vector2D::Length(v));
    }
    // The speed expected when no ball in play can lend its own. It is worked out from the field's
    // current difficulty rather than written as a number.
    float OwnBallSpeed() const { return BallSpeedForDifficulty(m_Field.GetDifficulty()); }
    // A gun shot of list 2 (its contact normal is (0, 1)).
    CShotGunLaser* AddShot()
    {
        // The shot gets a bare sprite of its own, so a test can call HitBrick directly without
        // flying the shot to the brick.
        auto* shot = new CShotGunLaser();
        shot->AttachToSprite(new CSprite());
        return shot;
    }
};

TEST_F(BallBrickTest, ADeflectorOnlyPlaysItsSoundAndSurvivesEverythingWithoutCountingForCompletion)
{
    struct Row
    {
        const char* what;
        std::function<void(CBrickBallDeflector*)> act;
        // How often the act must play Edge.wav. Only the direct hit plays it; the other rows
        // expect silence.
        uint32_t sounds;
    };
    const Row rows[] = {
        {"hit",
         [this](CBrickBallDeflector* d) {
             // The hit is reported as false, whereas a factory returns true for a hit that makes
             // it release a ball.
             EXPECT_FALSE(d->OnHit(&m_Large, {0, 1}));
         },
         1},
        {"explosion", [](CBrickBallDeflector* d) { ExplodeBricksInEllipse(d->m_Sprite, 40, 24, 0); }, 0},
        {"fuse", [](CBrickBallDeflector* d) { d->LightFuse(0.1f); }, 0},
        {"delayed explosion", [](CBrickBallDeflector* d) { ExplodeBricksInEllipse(d->m_Sprite, 40, 24, 0.1f); }, 0},
        {"ship", [](CBrickBallDeflector* d) { d->OnShipContact(nullptr); }, 0},
        {"acid",
         [](CBrickBallDeflector* d) {
             // The brick answers by writing into the contact, so the refusal is read from there
             // after the call.
             BrickAcidContact acid;
             d->OnAcidContact(&acid);
             EXPECT_TRUE(acid.refuse);
         },
         0},
    };
    for (const Row& row : rows)
    {
        // Each row starts on an emptied field, so an explosion started at the deflector meets
        // nothing left over from an earlier row.
        m_Field.ClearAllLists();
        // Play counts add up over the rows, so only the difference from this value belongs to the
        // current act.
        const uint32_t before = Plays("Edge.wav");
        CBrickBallDeflector* deflector = Add<CBrickBallDeflector>("Deflector");
        EXPECT_EQ(Shown(deflector), GetSequenceList().GetAt(SequenceIndex("Brick"))) << row.what;
        row.act(deflector);
        // The fuse and the delayed explosion do nothing visible at the moment of the call. These
        // updates give them a chance to go off before the deflector is checked.
        for (int i = 0; i < 10; ++i)
            deflector->Update(deflector->m_Sprite, 0);
        EXPECT_FALSE(deflector->IsDestroyed()) << row.what;
        EXPECT_EQ(Plays("Edge.wav") - before, row.sounds) << row.what;
        EXPECT_FALSE(deflector->MustBeDestroyedToCompleteRound());
    }
    // Points and effects are checked once at the end, as one scored or spawned in an earlier row
    // would still show in the totals.
    EXPECT_EQ(PointsScored(), 0);
    EXPECT_EQ(EffectsSpawned(), 0u);
}

TEST_F(BallBrickTest, ABrickShovedIntoADeflectorIsDestroyedByADestroyingMoveAndStoppedByAPlainOne)
{
    for (const bool destroying : {true, false})
    {
        m_Field.ClearAllLists();
        // Both bricks stand at y 100, the mover 50 to the left of the deflector, so a push to the
        // right brings them together.
        CBrickBallDeflector* deflector = Add<CBrickBallDeflector>("Deflector", 200, 100);
        RecordingBrick* mover = Add<RecordingBrick>("Normal", 150, 100);
        // Starts as true, so a false value afterwards can only come from the move.
        bool movedFully = true;
        mover->MoveWithCollision({20.0f, 0.0f}, destroying, true, &movedFully);
        EXPECT_FALSE(deflector->IsDestroyed());
        EXPECT_EQ(mover->IsDestroyed(), destroying);
        // The deflector itself must be named as the hitter, although it is the other brick that
        // moves.
        if (destroying)
            EXPECT_EQ(mover->m_Hitter, deflector);
        else
        {
            EXPECT_FALSE(movedFully);
            // A free move would end at 150 + 20 = 170, so a smaller x shows that the mover was
            // stopped on the way.
            EXPECT_LT(mover->m_Sprite->m_Position.x, 170.0f);
        }
    }
}

TEST_F(BallBrickTest, AFactoryReleasesItsBallsOneAHitAndTheHitReleasingTheLastDestroysIt)
{
    struct Row
    {
        const char* sheet;
        uint32_t balls;
    };
    // The rows cover the default of 5, a single ball where the first hit is also the last, and 0,
    // for which the loop below is skipped altogether.
    for (const Row& row : {Row{"Factory", 5}, Row{"Factory 1", 1}, Row{"Factory 0", 0}})
    {
        m_Field.ClearAllLists();
        const uint32_t before = Plays("On.wav");
        CBrickBallFactory* factory = Add<CBrickBallFactory>(row.sheet);
        EXPECT_EQ(factory->m_BallsToRelease, row.balls);
        // Each accepted hit adds one ball, so the count of balls equals the number of the hit.
        // With 5 balls, hits 1 to 4 leave the factory standing and hit 5 both releases the fifth
        // ball and destroys it.
        for (uint32_t hit = 1; hit <= row.balls; ++hit)
        {
            EXPECT_TRUE(factory->OnHit(&m_Large, {0, 1})) << row.sheet << " " << hit;
            EXPECT_EQ(Balls()->Count(), hit) << row.sheet;
            EXPECT_EQ(factory->IsDestroyed(), hit == row.balls) << row.sheet << " " << hit;
            // The checks that follow concern the release animation and the return to the idle
            // sequence, which apply only to a factory that still stands.
            if (factory->IsDestroyed())
                break;
            EXPECT_EQ(Shown(factory), GetSequenceList().GetAt(SequenceIndex("Release")));
            // A hit during the release animation does nothing.
            EXPECT_FALSE(factory->OnHit(&m_Large, {0, 1}));
            EXPECT_EQ(Balls()->Count(), hit);
            // The animation has to end before the next round of the loop, or that hit would be
            // ignored like the one just tried.
            FinishRelease(factory);
            EXPECT_EQ(Shown(factory), GetSequenceList().GetAt(SequenceIndex("Brick")));
        }
        // Ignored hits must be silent as well. With 5 balls OnHit is called nine times, five
        // accepted and four ignored, and the sound is played five times.
        EXPECT_EQ(Plays("On.wav") - before, row.balls) << row.sheet;
        // Set to release none, it goes at the first hit without a ball.
        if (row.balls == 0)
        {
            EXPECT_TRUE(factory->OnHit(&m_Large, {0, 1}));
            EXPECT_TRUE(factory->IsDestroyed());
            EXPECT_EQ(Balls()->Count(), 0u);
        }
    }
}

TEST_F(BallBrickTest, AFactoryWhoseReleaseAnimationCannotEndReleasesAgainAtTheNextHit)
{
    struct Row
    {
        const char* what;
        // Changes the loaded Release sequence so that its animation can't come to an end by
        // itself.
        std::function<void(CSequence*)> spoil;
    };
    const Row rows[] = {
        {"no frames", [](CSequence* s) { s->ClearFrames(); }},
        {"0 frames a second", [](CSequence* s) { SetSequenceProperty(*s, "Frames Per Second", "0"); }},
    };
    for (const Row& row : rows)
    {
        m_Field.ClearAllLists();
        // The row before has altered the loaded Release sequence, so the list is set up afresh for
        // each row. The field is cleared first because sprites hold pointers to the sequences that
        // are removed here.
        GetSequenceList().RemoveAll();
        GetSequenceList().Setup("Sequences", "Resources", 0);
        row.spoil(GetSequenceList().GetAt(SequenceIndex("Release")));
        CBrickBallFactory* factory = Add<CBrickBallFactory>("Factory");
        // Three hits stay below the default of 5 balls, so the factory still stands after the last
        // one.
        for (uint32_t hit = 1; hit <= 3; ++hit)
        {
            EXPECT_TRUE(factory->OnHit(&m_Large, {0, 1})) << row.what;
            // A single update must already clear the releasing flag. If the flag stayed set, the
            // next hit would be ignored and the ball count would fall behind.
            factory->Update(factory->m_Sprite, 0);
            EXPECT_FALSE(factory->m_Releasing) << row.what;
            EXPECT_EQ(Balls()->Count(), hit) << row.what;
            EXPECT_EQ(Shown(factory), GetSequenceList().GetAt(SequenceIndex("Brick"))) << row.what;
        }
    }

    // No sequence at all ends as soon.
    CLayeredSprite sprite;
    // The layer exists but shows no sequence. One call must clear the flag and put the idle
    // sequence on the layer.
    sprite.AddLayer(nullptr);
    bool playing = true;
    AnimateOneShotThenIdle(&sprite, &playing, SequenceIndex("Brick"));
    EXPECT_FALSE(playing);
    EXPECT_EQ(sprite.GetLayer(0)->cursor.sequence, GetSequenceList().GetAt(SequenceIndex("Brick")));
}

TEST_F(BallBrickTest, AReleasedBallLeavesAlongTheReversedContactNormalAtTheReferenceBallsSpeed)
{
    // A shot's normal (0, 1) with a ball in play: straight up at that ball's speed.
    CBallAI* first = AddBall(300, 400, 7.5f);
    CBrickBallFactory* factory = Add<CBrickBallFactory>("Factory");
    // The shot has no ball speed to pass on, so the ball in play supplies it: (0, 1) reversed and
    // multiplied by 7.5 gives (0, -7.5).
    AddShot()->HitBrick(factory);
    ASSERT_EQ(Balls()->Count(), 2u);
    ExpectAtBrick(LastBall(), factory);
    ExpectVelocity(LastBall(), {0.0f, -7.5f});

    // A ball's hit: its own speed along the reversed normal.
    FinishRelease(factory);
    // The speed is changed from 7.5 to 10 so that the result shows which value was used. The
    // normal (0.6, 0.8) has length 1, so reversed and multiplied by 10 it gives (-6, -8).
    first->m_Speed = 10.0f;
    factory->OnHit(first, {0.6f, 0.8f});
    ASSERT_EQ(Balls()->Count(), 3u);
    ExpectVelocity(LastBall(), {-6.0f, -8.0f});

    // Without a ball in play, the new ball's own speed (not one pixel per update).
    m_Field.ClearAllLists();
    // Clearing the lists took the earlier factory and balls out of play, so the pointers from
    // above must not be used any more and a new factory is needed.
    factory = Add<CBrickBallFactory>("Factory");
    AddShot()->HitBrick(factory);
    ASSERT_EQ(Balls()->Count(), 1u);
    ExpectVelocity(LastBall(), {0.0f, -OwnBallSpeed()});
}

TEST_F(BallBrickTest, AFloatingBallReleasesItsBallTheWayTheHittingBallCameOrElseStraightUp)
{
    struct Row
    {
        const char* what;
        std::function<void(CBrickFloatingBall*)> destroy;
        bool byBall; // the expected velocity is -n times the hitting ball's speed
    };
    // A normal of length 1. With the hitting ball's speed of 6, the released ball is expected to
    // leave with (-3.6, 4.8).
    const Vector2D n{0.6f, -0.8f};
    const Row rows[] = {
        {"ball",
         [this, n](CBrickFloatingBall* f) {
             // The ball is placed to the right of the brick and above it, the side to which the
             // normal's positive x and negative y point.
             CBallAI* ball = AddBall(f->m_Sprite->m_Position.x + 5.0f, f->m_Sprite->m_Position.y - 15.0f, 6.0f);
             ball->HitBrick(ball->m_Sprite, f->m_Sprite, false, n);
         },
         true},
        {"explosion", [](CBrickFloatingBall* f) { ExplodeBricksInEllipse(f->m_Sprite, 40, 24, 0); }, false},
        {"shot", [this](CBrickFloatingBall* f) { AddShot()->HitBrick(f); }, false},
    };
    for (const Row& row : rows)
    {
        m_Field.ClearAllLists();
        // The effect count runs on from row to row, so each row compares with its own starting
        // value.
        const size_t effects = EffectsSpawned();
        CBrickFloatingBall* floating = Add<CBrickFloatingBall>("Floating");
        BrickAcidContact acid;
        floating->OnAcidContact(&acid);
        EXPECT_TRUE(acid.refuse);
        EXPECT_FALSE(floating->MustBeDestroyedToCompleteRound());
        row.destroy(floating);
        EXPECT_TRUE(floating->IsDestroyed()) << row.what;
        // The one added effect belongs to the destruction, for which the sheet names Boom as its
        // sequence.
        EXPECT_EQ(EffectsSpawned(), effects + 1) << row.what;
        CBallAI* released = LastBall();
        ExpectAtBrick(released, floating);
        if (row.byBall)
        {
            ASSERT_EQ(Balls()->Count(), 2u);
            // The hitting ball was added first and is the head of the list, while the released one
            // is the tail that LastBall returned.
            const float s = GetBallOfSprite(Balls()->GetHead())->m_Speed;
            ExpectVelocity(released, {-n.x * s, -n.y * s});
        }
        else
        {
            ASSERT_EQ(Balls()->Count(), 1u);
            ExpectVelocity(released, {0.0f, -OwnBallSpeed()});
        }
    }
}

TEST_F(BallBrickTest, TheBallBrickSheetsRoundTripNameTheirBricksAndOnlyTheDeflectorTakesObstacles)
{
    for (const char* name : {"Deflector", "Factory", "Factory 1", "Floating"})
    {
        CBrickStyleSheet* sheet = GetStyleSheetList().GetAt(Sheet(name));
        ASSERT_NE(sheet, nullptr) << name;
        ExpectRoundTrips(*sheet, SavedText(*sheet));
    }
    CBrickStyleSheetBallFactory defaults;
    // Checks the default on the object itself, apart from the factory sheet that gets it by
    // leaving the property out.
    defaults.ResetToDefaults();
    EXPECT_EQ(defaults.m_NumberOfBalls, 5u);

    struct Named
    {
        CBrickBase* brick;
        const char* name;
    };
    // These bricks get neither a sheet nor a sprite, as only their class data and their saved form
    // are looked at.
    CBrickBallDeflector deflector;
    CBrickBallFactory factory;
    CBrickFloatingBall floating;
    for (const Named& n :
         {Named{&deflector, "Ball Deflector"}, Named{&factory, "Ball Factory"}, Named{&floating, "Floating Ball"}})
    {
        EXPECT_STREQ(n.brick->GetTypeDisplayName(), n.name);
        ExpectRoundTrips(*n.brick);
        // The link is followed in both directions: the brick's sheet class creates a sheet, and
        // that sheet must name the brick's own class. CreateObject returns a new object, which the
        // pointer deletes at the end of each round.
        std::unique_ptr<CBrickStyleSheet> sheet(
            static_cast<CBrickStyleSheet*>(n.brick->GetStyleSheetClass()->CreateObject(0, 0)));
        EXPECT_EQ(sheet->GetBrickClass(), n.brick->GetClassInfo()) << n.name;
    }

    // One brick description serves for all the conversions below; only its type changes from kind
    // to kind.
    CBrickInfo info;
    info.m_PrimarySequence = SequenceIndex("Brick");
    info.m_IndestructibleSound = GetSoundList().Find("Edge.wav", VirtualArrayBase::kNoIndex);
    auto* types =
        static_cast<CObjectArrayProperty*>(CBrickInfo::SGetClassInfo()->FindProperty("Break Particle Types", nullptr));
    // One entry is enough to show that the particle types are carried over, as the converted sheet
    // must then count 1.
    types->Resize(&info, 1);
    // Each of the three sheet classes is offered each brick kind in turn. Just one pair is
    // accepted, the deflector sheet with the obstacle kind; a factory or floating ball sheet must
    // refuse them all.
    for (CClassInfo* sheetClass :
         {CBrickStyleSheetBallDeflector::SGetClassInfo(), CBrickStyleSheetBallFactory::SGetClassInfo(),
          CBrickStyleSheetFloatingBall::SGetClassInfo()})
        for (uint32_t kind = 0; kind < kClassicBrickKindCount; ++kind)
        {
            info.m_BrickType = kind;
            // A new sheet is made for each attempt, so nothing from an earlier attempt can
            // influence the answer.
            std::unique_ptr<CBrickStyleSheet> sheet(static_cast<CBrickStyleSheet*>(sheetClass->CreateObject(0, 0)));
            const bool claimed =
                sheetClass == CBrickStyleSheetBallDeflector::SGetClassInfo() && kind == kBrickKindObstacle;
            EXPECT_EQ(sheet->InitFromBrickInfo(&info), claimed) << sheetClass->GetName() << " " << kind;
            if (!claimed)
                continue;
            auto* converted = static_cast<CBrickStyleSheetBallDeflector*>(sheet.get());
            EXPECT_EQ(converted->m_PrimarySequence, info.m_PrimarySequence);
            // The description has a single sequence here, and it must fill both the primary and
            // the editor button field.
            EXPECT_EQ(converted->m_EditorButtonSequence, info.m_PrimarySequence);
            EXPECT_EQ(converted->GetPrimarySequence(), GetSequenceList().GetAt(SequenceIndex("Brick")));
            EXPECT_EQ(converted->m_IndestructibleSound, info.m_IndestructibleSound);
            EXPECT_EQ(converted->m_BreakParticleTypeCount, 1u);
            ExpectRectangle(converted->m_GridPolygon, 16.0f, 9.0f);
        }
}
