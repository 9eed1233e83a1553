// The bricks that move: magnets flying together or apart, the nudge brick's
// fixed slide and the rail that runs once set going; their sheets' data.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/bricks/BrickTypeFixture.h"
#include "game/bricks/BrickOverlay.h"
#include "game/bricks/CBrickMagnetic.h"
#include "game/bricks/CBrickNormal.h"
#include "game/bricks/CBrickNudge.h"
#include "game/bricks/CBrickRail.h"
#include "game/play/CSpriteList.h"
#include "images/CFrame.h"
#include "tests/objects/MemoryObjectFile.h"
#include "tests/support/ObjectRoundTrip.h"
#include "tests/support/TestBrickLayer.h"

namespace
{
// A normal brick that keeps who destroyed it.
class MoverVictimBrick : public CBrickNormal
{
public:
    // Notes the hitter and the count first, then hands over to CBrickNormal, so the brick is still
    // destroyed in the normal way.
    uint32_t OnDestroyed(const BrickDestroyInfo& info) override
    {
        m_DestroyedBy = info.hitter;
        ++m_Destructions;
        return CBrickNormal::OnDestroyed(info);
    }
    // Null both before the brick is destroyed and when it is destroyed without a hitter, as by a
    // flying magnet. A test that expects null must therefore check IsDestroyed() as well.
    CSpriteAI* m_DestroyedBy = nullptr;
    int m_Destructions = 0;
};
} // namespace

// Adds the sheets and sounds of the three moving brick types to the base fixture and steps the
// bricks by hand. Each test places bricks, hits or shoves them, then counts updates, so positions
// can be worked out exactly from the speed.
class MoverBricksTest : public BrickTypeTest
{
protected:
    // The files are written first, then the sounds are loaded, then the sheets. A sheet holds a
    // sound as an index into the sound list, so the list must be complete before any sheet that
    // names Attract.wav or Move.wav is read.
    MoverBricksTest()
    {
        for (const char* name : {"Attract.wav", "Repel.wav", "Move.wav"})
            m_Dir.WriteText(std::string("Sounds/") + name, "");
        // The magnet sheets differ in name and group alone, so a difference in behaviour between
        // two magnets comes from the group. Attracting shows StageA and repelling StageB, which
        // lets a test tell the two flights apart by sequence.
        const auto magnet = [this](const char* name, const char* group) {
            WriteSheet(name, "CBrickStyleSheetMagnetic",
                       (std::string("\tPrimary Sequence=Brick\r\n\tDestroyed Seq=Boom\r\n\tActivated Sequence=On\r\n"
                                    "\tActivated Sound=On.wav\r\n\tStart Attracting Sound=Attract.wav\r\n"
                                    "\tAttracting Sequence=StageA\r\n\tStart Repelling Sound=Repel.wav\r\n"
                                    "\tRepelling Sequence=StageB\r\n\tMoving Particle Gen=Break\r\n"
                                    "\tDeactivated Sound=Off.wav\r\n\tMagnetic Group Name=") +
                        group + "\r\n")
                           .c_str());
        };
        magnet("Magnet Red", "Red");
        magnet("Magnet Red Lower", "red");
        magnet("Magnet Blue", "Blue");
        // No step is given here, so a brick of this sheet sounds but stays put until a test sets
        // m_NudgeStepX.
        WriteSheet("Nudge", "CBrickStyleSheetNudge",
                   "\tPrimary Sequence=Brick\r\n\tDestroyed Seq=Boom\r\n\tNudge Sound=Damaged.wav\r\n");
        WriteSheet("Rail", "CBrickStyleSheetRail",
                   "\tPrimary Sequence=Brick\r\n\tMoving Particle Gen=Break\r\n\tMoving Sequence=On\r\n"
                   "\tStart Move Sound=Move.wav\r\n\tMove Direction=Move By Side Hit\r\n");
        GetSoundList().Reload("Sounds", "Sounds", ".wav", ".ogg");
        // The list is emptied and read again so that every sheet in it gets its indices from the
        // sound list just loaded.
        GetStyleSheetList().RemoveAll();
        GetStyleSheetList().Setup("BrickStyleSheet", "Resources/Brick Style Sheets", 0);
    }

    CSequence* Sequence(const char* name) { return GetSequenceList().GetAt(SequenceIndex(name)); }
    CSpriteList* Bricks() const { return m_Field.GetList(kListBricks); }

    // One update of every live brick, in list order, as the playfield's
    // list update does (the dead stay in the list, so pointers stay good).
    void StepBricks()
    {
        // A brick killed by an earlier one in the same pass is skipped when its turn comes. The
        // list order therefore matters: of two magnets, the one added first moves first.
        for (CSprite* s = Bricks()->GetHead(); s; s = s->m_Next)
            if (!(s->m_Flags & CSprite::SPRITE_DEAD))
                s->Update();
    }
    // The rail sheet, its direction mode set for the test.
    static CBrickStyleSheetRail* RailSheet(uint32_t direction, bool shove = false)
    {
        // This changes the one sheet in the list, which all bricks of the "Rail" sheet share. The
        // setting lasts until the next call, so a test calls this before it hits its rail. The
        // cast holds because the constructor writes "Rail" as a CBrickStyleSheetRail.
        auto* sheet = static_cast<CBrickStyleSheetRail*>(GetStyleSheetList().GetAt(Sheet("Rail")));
        sheet->m_MoveDirection = direction;
        sheet->m_ShoveBricks = shove;
        return sheet;
    }
    static float X(CBrickBase* brick) { return brick->m_Sprite->m_Position.x; }
    static float Y(CBrickBase* brick) { return brick->m_Sprite->m_Position.y; }
};

// ---- magnets -----------------------------------------------------------------------------------

TEST_F(MoverBricksTest, TwoMagnetsOfOneGroupFlyTogetherAcceleratingAndDestroyEachOtherWhereTheyMeet)
{
    // The group is compared without regard to case.
    CBrickMagnetic* a = Add<CBrickMagnetic>("Magnet Red", 200, 300);
    CBrickMagnetic* b = Add<CBrickMagnetic>("Magnet Red Lower", 400, 300);
    // Plays() gives a running total, so each test takes the count beforehand and checks the
    // difference.
    const uint32_t activated = Plays("On.wav");
    const uint32_t attracting = Plays("Attract.wav");

    EXPECT_TRUE(a->OnHit(&m_Large, {0, 1}));
    // With no other magnet switched on, the first one can only wait. It is the second hit, on b,
    // that sets both flying.
    EXPECT_EQ(a->m_MagnetState, CBrickMagnetic::kWaiting);
    EXPECT_EQ(Shown(a), Sequence("On"));
    EXPECT_EQ(Plays("On.wav") - activated, 1u);

    EXPECT_TRUE(b->OnHit(&m_Large, {0, 1}));
    // Hitting b changes a as well: both get the attracting state, its sequence and their own start
    // sound, hence two plays below.
    for (CBrickMagnetic* m : {a, b})
    {
        EXPECT_EQ(m->m_MagnetState, CBrickMagnetic::kAttracting);
        EXPECT_EQ(Shown(m), Sequence("StageA"));
        EXPECT_FALSE(m->CanBeMovedByPlugIns());
    }
    EXPECT_EQ(Plays("On.wav") - activated, 1u) << "the second one starts flying instead";
    EXPECT_EQ(Plays("Attract.wav") - attracting, 2u);
    // The start speed is 0.15 of the full 14 pixels an update at which repelling magnets fly: 14 *
    // 0.15 = 2.1. Both magnets lie at y 300, so there is no vertical part.
    EXPECT_NEAR(a->m_FlyVelocity.x, 2.1f, 1e-5f);
    EXPECT_NEAR(b->m_FlyVelocity.x, -2.1f, 1e-5f);
    EXPECT_EQ(a->m_FlyVelocity.y, 0.0f);

    // 2.1 pixels in the first update, then 1.1 times as far each update.
    StepBricks();
    EXPECT_NEAR(X(a), 202.1f, 1e-4f);
    EXPECT_NEAR(X(b), 397.9f, 1e-4f);
    EXPECT_EQ(SparksSpawned(), 2u);
    StepBricks();
    // The second step is 2.1 * 1.1 = 2.31, which brings the magnet to 204.41.
    EXPECT_NEAR(X(a), 202.1f + 2.31f, 1e-4f);

    // A hit or a fuse does not stop them.
    EXPECT_FALSE(a->OnHit(&m_Large, {0, 1}));
    // A fuse of 1 would run out at the next update, so the magnet's further flight shows that the
    // fuse is ignored.
    a->m_Fuse = 1;
    // Starts at 2 for the updates already made. The limit of 60 ends the loop if the magnets do
    // not meet.
    int updates = 2;
    while (!a->IsDestroyed() && !b->IsDestroyed() && updates < 60)
    {
        StepBricks();
        ++updates;
    }
    EXPECT_TRUE(a->IsDestroyed());
    EXPECT_TRUE(b->IsDestroyed());
    // The magnets start 200 pixels apart and touch at 39.5, so each has about 80 to cover. After n
    // updates each has gone 21 * (1.1^n - 1) pixels: 75.5 after 16 and 85.1 after 17, so they meet
    // at about the 17th.
    EXPECT_LT(updates, 30);
    // They stop where they meet; had they passed through each other, a would be on the right.
    EXPECT_LT(X(a), X(b));
    EXPECT_LT(X(b) - X(a), 39.5f) << "they touch";
    EXPECT_EQ(EffectsSpawned(), 0u) << "magnets go without destruction effects";
}

TEST_F(MoverBricksTest, MagnetsOfTwoGroupsFlyApartAtFullSpeedDestroyingWhatTheyHitUntilTheyLeaveThePlayfield)
{
    CBrickMagnetic* a = Add<CBrickMagnetic>("Magnet Red", 200, 300);
    CBrickMagnetic* b = Add<CBrickMagnetic>("Magnet Blue", 400, 300);
    // This brick lies in the row along which the red magnet flies left from x 200. The one after
    // it is 200 pixels higher, clear of both magnets.
    MoverVictimBrick* inPath = Add<MoverVictimBrick>("Normal", 120, 300);
    MoverVictimBrick* aside = Add<MoverVictimBrick>("Normal", 120, 100);
    const uint32_t repelling = Plays("Repel.wav");
    a->OnHit(&m_Large, {0, 1});
    b->OnHit(&m_Large, {0, 1});
    EXPECT_EQ(a->m_MagnetState, CBrickMagnetic::kRepelling);
    EXPECT_EQ(b->m_MagnetState, CBrickMagnetic::kRepelling);
    EXPECT_EQ(Shown(b), Sequence("StageB"));
    EXPECT_EQ(Plays("Repel.wav") - repelling, 2u);
    // The full speed is 840 / 60 = 14 pixels an update, from the default m_MoveSpeed of 840. The
    // sign points away from the other magnet.
    EXPECT_FLOAT_EQ(a->m_FlyVelocity.x, -14.0f);
    EXPECT_FLOAT_EQ(b->m_FlyVelocity.x, 14.0f);

    StepBricks();
    EXPECT_FLOAT_EQ(X(a), 186.0f);
    EXPECT_FLOAT_EQ(X(b), 414.0f);
    EXPECT_FLOAT_EQ(b->m_FlyVelocity.x, 14.0f) << "repelling magnets do not speed up";
    // With the one above this makes 31 updates, or 434 pixels of flight: a would reach -234 and b
    // 834, both beyond the side edges.
    for (int i = 0; i < 30; ++i)
        StepBricks();
    EXPECT_TRUE(inPath->IsDestroyed());
    // A flying magnet destroys without naming itself as the hitter, unlike a rail, which passes
    // itself.
    EXPECT_EQ(inPath->m_DestroyedBy, nullptr);
    EXPECT_FALSE(aside->IsDestroyed());
    EXPECT_TRUE(a->IsDestroyed()) << "off the left edge";
    EXPECT_TRUE(b->IsDestroyed()) << "off the right edge";
}

TEST_F(MoverBricksTest, AMagnetLeftOnAloneGoesNextUpdateAndAnOnMagnetHitAgainTurnsOff)
{
    struct Row
    {
        const char* what;
        bool withOtherMagnet;
        int hits;
        bool destroyed;
        const char* shows;
    };
    // A magnet that is on needs another magnet in the field, even one that is off, or it goes at
    // its next update. One that is off may stand alone, as the last row shows.
    const Row rows[] = {
        {"alone, on", false, 1, true, "On"},
        {"beside an off magnet, on", true, 1, false, "On"},
        {"on, then off", true, 2, false, "Brick"},
        {"alone, on, then off", false, 2, false, "Brick"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // A magnet left from the row before would count as company and keep a lone one alive.
        m_Field.ClearAllLists();
        const uint32_t off = Plays("Off.wav");
        const uint32_t popped = Plays("Pop Brick.wav");
        CBrickMagnetic* magnet = Add<CBrickMagnetic>("Magnet Red", 200, 300);
        if (row.withOtherMagnet)
            Add<CBrickMagnetic>("Magnet Red", 400, 300);
        for (int hit = 0; hit < row.hits; ++hit)
            EXPECT_TRUE(magnet->OnHit(&m_Large, {0, 1}));
        // Checked before the update, since a lone magnet that is on is destroyed in it.
        EXPECT_EQ(Shown(magnet), Sequence(row.shows));
        EXPECT_EQ(Plays("Off.wav") - off, row.hits == 2 ? 1u : 0u);
        StepBricks();
        EXPECT_EQ(magnet->IsDestroyed(), row.destroyed);
        // The magnet goes silently: no pop sound and no effect.
        EXPECT_EQ(Plays("Pop Brick.wav"), popped);
        EXPECT_EQ(EffectsSpawned(), 0u);
    }

    // "Activated" starts the round switched on.
    m_Field.ClearAllLists();
    // Built by hand rather than with Add() because m_Activated and the sheet index must be set
    // before AttachToSprite(), which picks the starting state and sequence from them.
    auto* on = new CBrickMagnetic();
    on->m_Activated = true;
    on->m_BrickPosition = {100.0f, 100.0f};
    on->m_StyleSheetIndex = Sheet("Magnet Blue");
    on->AttachToSprite(new CLayeredSprite());
    Bricks()->Append(on->m_Sprite);
    EXPECT_EQ(on->m_MagnetState, CBrickMagnetic::kWaiting);
    EXPECT_EQ(Shown(on), Sequence("On"));
    EXPECT_TRUE(on->MustBeDestroyedToCompleteRound());
}

// ---- the nudge brick ----------------------------------------------------------------------------

TEST_F(MoverBricksTest, ANudgeRightBrickHitTwiceQuicklySlides32PixelsIn7UpdatesOnceShovingWhatIsInItsWay)
{
    // The step "Nudge Right" converts to.
    static_cast<CBrickStyleSheetNudge*>(GetStyleSheetList().GetAt(Sheet("Nudge")))->m_NudgeStepX = 32;

    CBrickNudge* nudge = Add<CBrickNudge>("Nudge", 100, 300);
    // The centres are 45 pixels apart and a brick is 39.5 wide, so the gap is 5.5. The first step
    // of 5 leaves the brick alone and the second reaches it.
    MoverVictimBrick* ahead = Add<MoverVictimBrick>("Normal", 145, 300);
    const uint32_t sounds = Plays("Damaged.wav");
    EXPECT_TRUE(nudge->OnHit(&m_Large, {0, 1}));
    // The second hit comes while the slide is pending. It sounds again but adds no distance, so
    // the brick still ends at 132 and not at 164.
    EXPECT_TRUE(nudge->OnHit(&m_Large, {0, 1}));
    EXPECT_EQ(Plays("Damaged.wav") - sounds, 2u) << "every hit sounds";
    EXPECT_FALSE(nudge->CanBeMovedByPlugIns());

    // A step of 32 is used up at 5 pixels an update: six updates make 30, the seventh moves the
    // last 2, and the eighth shows that the brick has stopped.
    const float expected[] = {105, 110, 115, 120, 125, 130, 132, 132};
    for (float x : expected)
    {
        StepBricks();
        EXPECT_FLOAT_EQ(X(nudge), x);
        EXPECT_FLOAT_EQ(Y(nudge), 300.0f);
    }
    // The left over distance is what marks a slide as running. Once it is zero, plug-ins may move
    // the brick again and a new hit can load the next 32 pixels.
    EXPECT_EQ(nudge->m_NudgeLeftOver.x, 0.0f);
    EXPECT_TRUE(nudge->CanBeMovedByPlugIns());
    EXPECT_FALSE(nudge->IsDestroyed());
    EXPECT_FALSE(nudge->MustBeDestroyedToCompleteRound());
    EXPECT_FALSE(ahead->IsDestroyed()) << "shoved, not destroyed";
    // Contact puts the pushed brick about 39.5 ahead of the nudge brick, near 171.5 when that one
    // rests at 132. The limits leave some room for the collision step.
    EXPECT_GT(X(ahead) - X(nudge), 39.0f) << "pushed along in front";
    EXPECT_GT(X(ahead), 165.0f);

    // The next hit starts the next nudge.
    nudge->OnHit(&m_Large, {0, 1});
    StepBricks();
    // The first 5 pixels of a new slide from 132.
    EXPECT_FLOAT_EQ(X(nudge), 137.0f);
}

TEST_F(MoverBricksTest, ANudgeBricksOwnStepShowsItOnceTheLayerIsIdleBurnsItsFuseAndNothingElse)
{
    TestBrickLayer layer;
    // A busy layer holds back the showing of the brick but not its fuse, which the update count at
    // the end proves.
    layer.busy = true;
    m_Field.m_BrickLayer = &layer;
    CBrickNudge* nudge = Add<CBrickNudge>("Nudge", 100, 300);
    nudge->m_SpawnedByBrickLayer = false;
    nudge->m_Sprite->SetActive(false);
    nudge->LightFuse(0.5f);
    nudge->m_Nudge = {3.0f, 0.0f}; // a drift the base update would move by
    // Kept to show that the updates leave the animation untouched, so an exact comparison is right
    // further down.
    const float phase = nudge->m_Sprite->GetLayer(0)->cursor.phase;

    StepBricks();
    EXPECT_EQ(nudge->m_Sprite->m_Flags & CSprite::SPRITE_ACTIVE, 0u) << "the layer is busy";
    layer.busy = false;
    StepBricks();
    EXPECT_NE(nudge->m_Sprite->m_Flags & CSprite::SPRITE_ACTIVE, 0u) << "shown at its first idle update";
    // Counts the busy update and the idle one already made. The limit of 100 ends the loop if the
    // fuse does not burn down.
    int updates = 2;
    while (!nudge->IsDestroyed() && updates < 100)
    {
        StepBricks();
        ++updates;
    }
    // 0.5 seconds at 60 updates a second make 30, and the first of them was the busy one.
    EXPECT_EQ(updates, 30) << "the fuse counted down while the layer was busy too";
    EXPECT_FLOAT_EQ(X(nudge), 100.0f) << "no damping move";
    EXPECT_EQ(nudge->m_Sprite->GetLayer(0)->cursor.phase, phase) << "no animation";
    EXPECT_FALSE(nudge->m_PlugInsStarted);
    // The layer is a local of this test, while the field belongs to the fixture and outlives it,
    // so the pointer must be cleared before the layer goes out of scope.
    m_Field.m_BrickLayer = nullptr;
}

TEST_F(MoverBricksTest, ANudgeSheetReadFromAFileDoesNotMoveAndADamagedLeftOverIsDropped)
{
    // The sheet's step is zero after reading, so the hit plays its sound but loads no distance.
    CBrickNudge* still = Add<CBrickNudge>("Nudge", 100, 300);
    const uint32_t sounds = Plays("Damaged.wav");
    EXPECT_TRUE(still->OnHit(&m_Large, {0, 1}));
    EXPECT_EQ(Plays("Damaged.wav") - sounds, 1u);
    StepBricks();
    EXPECT_FLOAT_EQ(X(still), 100.0f);

    CBrickNudge* damaged = Add<CBrickNudge>("Nudge", 300, 300);
    // Just x is not a number, yet the whole left over is dropped: the valid 4 in y does not move
    // the brick either. Otherwise a position that had once taken up a NaN would stay NaN through
    // every later addition.
    damaged->m_NudgeLeftOver = {std::nanf(""), 4.0f};
    StepBricks();
    EXPECT_FLOAT_EQ(X(damaged), 300.0f);
    EXPECT_FLOAT_EQ(Y(damaged), 300.0f);
    EXPECT_TRUE(damaged->CanBeMovedByPlugIns());
}

// ---- the rail -----------------------------------------------------------------------------------

TEST_F(MoverBricksTest, ARailSetsOffInTheDirectionItsModeTakesFromTheHit)
{
    struct Row
    {
        const char* what;
        uint32_t mode;
        Vector2D normal;
        float phase;
        Vector2D velocity;
    };
    // The speed is in brick sizes per update: the default 0.35 times the width of 39.5 or the
    // height of 22. Sideways and vertical moves thus differ in pixels.
    const float w = 39.5f * 0.35f; // 13.825
    const float h = 22.0f * 0.35f; // 7.7
    // The rail moves against the normal, and y grows downward, so {0, 1}, a hit from below, sends
    // it up. The fixed modes get a normal that would give another direction by side hit. With
    // {0.6, 0.8} the side mode takes the larger part, at full speed, while the normal mode keeps
    // both: -0.6 * 13.825 = -8.295 and -0.8 * 7.7 = -6.16. An art phase of 0.25 is a quarter turn
    // from up to left.
    const Row rows[] = {
        {"left", kRailMoveLeft, {0, 1}, 0, {-w, 0}},
        {"right", kRailMoveRight, {0, 1}, 0, {w, 0}},
        {"up", kRailMoveUp, {1, 0}, 0, {0, -h}},
        {"down", kRailMoveDown, {1, 0}, 0, {0, h}},
        {"side hit from below", kRailMoveBySideHit, {0, 1}, 0, {0, -h}},
        {"side hit on its left", kRailMoveBySideHit, {-1, 0}, 0, {w, 0}},
        {"side hit on its right", kRailMoveBySideHit, {1, 0}, 0, {-w, 0}},
        {"side hit from above", kRailMoveBySideHit, {0, -1}, 0, {0, h}},
        {"side hit, mostly from below", kRailMoveBySideHit, {0.6f, 0.8f}, 0, {0, -h}},
        {"collision normal", kRailMoveByCollisionNormal, {0.6f, 0.8f}, 0, {-0.6f * w, -0.8f * h}},
        {"art facing up", kRailMoveInDirectionArtIsFacing, {0, 1}, 0.0f, {0, -h}},
        {"art facing left", kRailMoveInDirectionArtIsFacing, {0, 1}, 0.25f, {-w, 0}},
        {"art facing down", kRailMoveInDirectionArtIsFacing, {0, 1}, 0.5f, {0, h}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        m_Field.ClearAllLists();
        RailSheet(row.mode);
        CBrickRail* rail = Add<CBrickRail>("Rail", 300, 300);
        // The phase must be set before the hit, which reads it for the direction and then changes
        // the sequence.
        rail->m_Sprite->GetLayer(0)->cursor.SetPhase(row.phase);
        const uint32_t sounds = Plays("Move.wav");
        // The return value does not tell whether the rail set off; m_Moving does.
        EXPECT_FALSE(rail->OnHit(&m_Large, row.normal)) << "a hit has no effect of its own";
        EXPECT_TRUE(rail->m_Moving);
        // The art's facing goes through the sine table (4000 steps a turn).
        EXPECT_NEAR(rail->m_Velocity.x, row.velocity.x, 0.02f);
        EXPECT_NEAR(rail->m_Velocity.y, row.velocity.y, 0.02f);
        EXPECT_EQ(Shown(rail), Sequence("On"));
        EXPECT_EQ(Plays("Move.wav") - sounds, 1u);
        StepBricks();
        // Compared with the rail's own velocity rather than the row's, so the tolerance allowed
        // for the sine table does not enter here.
        EXPECT_FLOAT_EQ(X(rail), 300.0f + rail->m_Velocity.x);
        EXPECT_FLOAT_EQ(Y(rail), 300.0f + rail->m_Velocity.y);
    }
    EXPECT_GE(SparksSpawned(), 1u);
}

TEST_F(MoverBricksTest, AMovingRailTurnsAtAHitOrAcidKeepsGoingWhenShovedAndOutlastsAFuse)
{
    RailSheet(kRailMoveBySideHit);
    CBrickRail* rail = Add<CBrickRail>("Rail", 300, 300);
    EXPECT_TRUE(rail->CanBeMovedByPlugIns());
    EXPECT_TRUE(rail->MustBeDestroyedToCompleteRound());

    BrickAcidContact acid;
    rail->OnAcidContact(&acid);
    EXPECT_FALSE(acid.refuse);
    EXPECT_TRUE(rail->m_Moving);
    // One update's move is 22 * 0.35 = 7.7 pixels, and negative y is up.
    EXPECT_NEAR(rail->m_Velocity.y, -7.7f, 1e-5f) << "acid moves it as a hit from below";
    EXPECT_FALSE(rail->CanBeMovedByPlugIns());

    rail->OnHit(&m_Large, {-1, 0});
    EXPECT_NEAR(rail->m_Velocity.x, 13.825f, 1e-4f) << "a hit on its left turns it right";
    // A new hit replaces the velocity and does not add to it, so the upward 7.7 is gone.
    EXPECT_EQ(rail->m_Velocity.y, 0.0f);

    // A destroying shove from below does not turn a moving rail, but the shover goes.
    MoverVictimBrick* shover = Add<MoverVictimBrick>("Normal", 300, 330);
    // The first flag makes this a destroying move. The centres are 30 apart and a brick is 22
    // high, so a move of 10 closes the gap of 8 and touches the rail. A standing rail would be
    // sent up by this.
    shover->MoveWithCollision({0.0f, -10.0f}, true, true, nullptr);
    EXPECT_TRUE(shover->IsDestroyed());
    EXPECT_EQ(shover->m_DestroyedBy, rail);
    EXPECT_NEAR(rail->m_Velocity.x, 13.825f, 1e-4f);

    rail->m_Fuse = 1;
    StepBricks();
    EXPECT_FALSE(rail->IsDestroyed()) << "a fuse cannot stop a moving rail";

    // Standing still, a fuse does.
    CBrickRail* standing = Add<CBrickRail>("Rail", 100, 100);
    standing->m_Fuse = 1;
    StepBricks();
    EXPECT_TRUE(standing->IsDestroyed());
}

TEST_F(MoverBricksTest, AShoveByADestroyingMoveStartsAStandingRailAwayAndDestroysTheShoverAPlainMoveDoesNot)
{
    RailSheet(kRailMoveBySideHit);
    for (const bool destroying : {true, false})
    {
        SCOPED_TRACE(destroying);
        m_Field.ClearAllLists();
        CBrickRail* rail = Add<CBrickRail>("Rail", 145, 300);
        MoverVictimBrick* shover = Add<MoverVictimBrick>("Normal", 100, 300);
        // The gap is 145 - 100 - 39.5 = 5.5 pixels, so a move of 10 makes contact whichever way
        // the flag is set. What happens to both bricks then depends on the flag alone.
        shover->MoveWithCollision({10.0f, 0.0f}, destroying, true, nullptr);
        EXPECT_EQ(rail->m_Moving, destroying);
        EXPECT_EQ(shover->IsDestroyed(), destroying);
        if (destroying)
        {
            EXPECT_EQ(shover->m_DestroyedBy, rail);
            // The rail leaves in the direction of the push, to the right, at its own speed of
            // 13.825 and not at the shover's 10.
            EXPECT_NEAR(rail->m_Velocity.x, 13.825f, 1e-4f) << "along the shove";
            EXPECT_EQ(rail->m_Velocity.y, 0.0f);
        }
    }
}

TEST_F(MoverBricksTest, AMovingRailDestroysTheBricksInItsPathOrWithShoveOnPushesThemUntilItLeavesThePlayfield)
{
    // The same row of bricks is run with both settings of the sheet. The brick at y 200 is out of
    // the rail's reach in either case.
    for (const bool shove : {false, true})
    {
        SCOPED_TRACE(shove);
        m_Field.ClearAllLists();
        RailSheet(kRailMoveRight, shove);
        CBrickRail* rail = Add<CBrickRail>("Rail", 100, 300);
        MoverVictimBrick* first = Add<MoverVictimBrick>("Normal", 200, 300);
        MoverVictimBrick* second = Add<MoverVictimBrick>("Normal", 300, 300);
        MoverVictimBrick* aside = Add<MoverVictimBrick>("Normal", 200, 200);
        rail->OnHit(&m_Large, {0, 1});
        for (int i = 0; i < 10; ++i)
            StepBricks();
        // The rail goes its full 138.25 pixels to 238.25 in ten updates, so neither destroying nor
        // pushing a brick slows it. It reaches the first brick in the fifth update, when 169.125
        // passes 200 - 39.5 = 160.5.
        EXPECT_FLOAT_EQ(X(rail), 100.0f + 10.0f * 13.825f);
        EXPECT_EQ(first->IsDestroyed(), !shove);
        if (shove)
        {
            EXPECT_GT(X(first), 200.0f) << "pushed";
            EXPECT_GE(X(first) - X(rail), 39.0f);
        }
        else
        {
            EXPECT_EQ(first->m_DestroyedBy, rail);
            // The brick is destroyed where it stood, without being pushed first.
            EXPECT_FLOAT_EQ(X(first), 200.0f);
        }
        for (int i = 0; i < 40 && !rail->IsDestroyed(); ++i)
            StepBricks();
        EXPECT_TRUE(rail->IsDestroyed()) << "off the right edge";
        // The second brick is gone by then in both settings, but the rail is checked as its hitter
        // just for the destroying one.
        EXPECT_TRUE(second->IsDestroyed());
        if (!shove)
        {
            EXPECT_EQ(second->m_DestroyedBy, rail);
        }
        EXPECT_FALSE(aside->IsDestroyed());
    }
}

TEST_F(MoverBricksTest, ASelectedRailsOverlayDrawsBlueArrowsOfTheDirectionsItMayTake)
{
    struct Row
    {
        const char* what;
        uint32_t mode;
        bool selected;
        float speed;
        uint32_t counter;
        // Each arrow ends one update's move from the rail's centre, rounded to a pixel: 60 +
        // 13.825 gives 74, 60 - 13.825 gives 46, and 40 - 7.7 and 40 + 7.7 give 32 and 48. Modes
        // whose direction is not known before the hit show one turning arrow; 30 counts take it
        // from right to down, a quarter turn.
        std::vector<std::pair<int, int>> tips; // blue pixels
    };
    // The rail stands at (60, 40); at speed 0.35 a cell is 13.825 by 7.7.
    const Row rows[] = {
        {"side hit: all four", kRailMoveBySideHit, true, 0.35f, 0, {{74, 40}, {46, 40}, {60, 32}, {60, 48}}},
        {"right", kRailMoveRight, true, 0.35f, 0, {{74, 40}}},
        {"turning, start", kRailMoveByCollisionNormal, true, 0.35f, 0, {{74, 40}}},
        {"turning, a quarter on", kRailMoveInDirectionArtIsFacing, true, 0.35f, 30, {{60, 48}}},
        {"not selected", kRailMoveBySideHit, false, 0.35f, 0, {}},
        {"speed 0", kRailMoveBySideHit, true, 0.0f, 0, {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        m_Field.ClearAllLists();
        RailSheet(row.mode);
        CBrickRail* rail = Add<CBrickRail>("Rail", 60, 40);
        // The speed belongs to the brick, not to the sheet, so it has to be set again for each new
        // rail.
        rail->m_MoveSpeed = row.speed;
        CFrame frame;
        frame.Create(120, 80, 32);
        BrickOverlayContext context;
        context.target = &frame;
        context.sprite = rail->m_Sprite;
        context.SetUpdateCounter(row.counter);
        context.selected = row.selected;
        context.highlight = row.selected ? 255 : 0;
        rail->DrawDebugOverlay(context);
        // Exactly pure blue counts, so overlay parts in other colours are not taken for arrows.
        const auto blue = [&frame](int x, int y) {
            CColor c;
            frame.GetPixelColor(x, y, &c);
            return c.red == 0 && c.green == 0 && c.blue == 255;
        };
        size_t bluePixels = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 120; ++x)
                bluePixels += blue(x, y) ? 1 : 0;
        EXPECT_EQ(bluePixels > 0, !row.tips.empty());
        for (const auto& [x, y] : row.tips)
            EXPECT_TRUE(blue(x, y)) << x << "," << y;
        if (row.tips.size() == 1)
        {
            // (46, 40) is the tip of the left arrow, which none of the rows with a single tip
            // should draw.
            EXPECT_FALSE(blue(46, 40)) << "one arrow only";
        }
    }
}

TEST_F(MoverBricksTest, AMoverWhoseSpeedCameDamagedFromAFileSetsOffWithoutMoving)
{
    RailSheet(kRailMoveRight);
    CBrickRail* rail = Add<CBrickRail>("Rail", 300, 100);
    // Neither NaN nor infinity may reach a position, as no later sum could bring it back to a
    // usable number. The state still changes, so these movers count as set off but stay where they
    // are.
    rail->m_MoveSpeed = std::nanf("");
    CBrickMagnetic* a = Add<CBrickMagnetic>("Magnet Red", 200, 300);
    CBrickMagnetic* b = Add<CBrickMagnetic>("Magnet Blue", 400, 300);
    a->m_MoveSpeed = std::numeric_limits<float>::infinity();
    rail->OnHit(&m_Large, {0, 1});
    a->OnHit(&m_Large, {0, 1});
    b->OnHit(&m_Large, {0, 1});
    EXPECT_TRUE(rail->m_Moving);
    EXPECT_TRUE(a->IsFlying());
    StepBricks();
    EXPECT_FLOAT_EQ(X(rail), 300.0f);
    EXPECT_FLOAT_EQ(X(a), 200.0f);
    // Each magnet takes its speed from its own m_MoveSpeed, so b makes its normal 14 pixels
    // although a stands still.
    EXPECT_FLOAT_EQ(X(b), 414.0f) << "its partner flies as usual";
    EXPECT_FALSE(rail->IsDestroyed());
    EXPECT_FALSE(a->IsDestroyed());
}

// ---- data ---------------------------------------------------------------------------------------

TEST_F(MoverBricksTest, TheMoverSheetsAndBricksRoundTripHaveTheirDefaultsAndNameEachOther)
{
    for (const char* name : {"Magnet Red", "Nudge", "Rail"})
    {
        SCOPED_TRACE(name);
        CBrickStyleSheet* sheet = GetStyleSheetList().GetAt(Sheet(name));
        ASSERT_NE(sheet, nullptr);
        ExpectRoundTrips(*sheet);
    }
    auto* red = static_cast<CBrickStyleSheetMagnetic*>(GetStyleSheetList().GetAt(Sheet("Magnet Red")));
    EXPECT_STREQ(red->m_MagneticGroupName.CStr(), "Red");
    EXPECT_EQ(red->m_StartRepellingSound, GetSoundList().Find("Repel.wav", VirtualArrayBase::kNoIndex));
    auto* rail = static_cast<CBrickStyleSheetRail*>(GetStyleSheetList().GetAt(Sheet("Rail")));
    // Read from the sheet file. A fresh sheet has kRailMoveLeft, so this value cannot be a default
    // left in place.
    EXPECT_EQ(rail->m_MoveDirection, uint32_t(kRailMoveBySideHit));
    rail->m_ShoveBricks = true;
    const std::string railText = SavedText(*rail);
    EXPECT_NE(railText.find("\tMove Direction=Move By Side Hit\r\n"), std::string::npos) << railText;
    ExpectRoundTrips(*rail, railText);

    CBrickStyleSheetRail freshRail;
    EXPECT_EQ(freshRail.m_MoveDirection, uint32_t(kRailMoveLeft));
    EXPECT_FALSE(freshRail.m_ShoveBricks);
    CBrickStyleSheetNudge freshNudge;
    EXPECT_EQ(freshNudge.m_NudgeStepX, 0);
    EXPECT_EQ(freshNudge.m_NudgeStepY, 0);

    CBrickMagnetic magnet;
    EXPECT_FLOAT_EQ(magnet.m_MoveSpeed, 840.0f);
    EXPECT_FALSE(magnet.m_Activated);
    CBrickRail railBrick;
    EXPECT_FLOAT_EQ(railBrick.m_MoveSpeed, 0.35f);
    CBrickNudge nudge;
    ExpectRoundTrips(magnet);
    ExpectRoundTrips(railBrick);
    ExpectRoundTrips(nudge);
    // Values that differ from the defaults, so that a field lost in saving or reading would show
    // up.
    magnet.m_MoveSpeed = 600.0f;
    magnet.m_Activated = true;
    railBrick.m_MoveSpeed = 0.5f;
    nudge.m_NudgeLeftOver = {3.5f, -2.0f};
    for (CBrickBase* brick :
         {static_cast<CBrickBase*>(&magnet), static_cast<CBrickBase*>(&railBrick), static_cast<CBrickBase*>(&nudge)})
    {
        SCOPED_TRACE(brick->GetClassInfo()->GetName());
        const std::string text = SavedText(*brick);
        EXPECT_TRUE(text.find("Move Speed=") != std::string::npos ||
                    text.find("Nudge Movement Left Over=") != std::string::npos)
            << text;
        ExpectRoundTrips(*brick, text);
    }

    struct Named
    {
        CBrickBase* brick;
        const char* name;
        bool counts;
    };
    // A nudge brick cannot be required for the end of a round, since hits just move it and do not
    // destroy it.
    for (const Named& n :
         {Named{&magnet, "Magnetic Brick", true}, Named{&nudge, "Nudge", false}, Named{&railBrick, "Rail Brick", true}})
    {
        EXPECT_STREQ(n.brick->GetTypeDisplayName(), n.name);
        EXPECT_EQ(n.brick->MustBeDestroyedToCompleteRound(), n.counts) << n.name;
        // CreateObject() hands over a new object, which the pointer frees. The check then goes
        // full circle: the brick names its sheet class, and that sheet names the brick's class
        // again.
        std::unique_ptr<CBrickStyleSheet> sheet(
            static_cast<CBrickStyleSheet*>(n.brick->GetStyleSheetClass()->CreateObject(0, 0)));
        EXPECT_EQ(sheet->GetBrickClass(), n.brick->GetClassInfo()) << n.name;
    }

    // The earlier name of the nudge sound still reads, and saves under the new one.
    CBrickStyleSheetNudge old;
    MemoryObjectFile oldFile("CBrickStyleSheetNudge\r\n{\r\n\tDamaged Sound=Edge.wav\r\n}\r\n");
    // The file text uses the earlier key, and the read must succeed before the sound index means
    // anything.
    ASSERT_TRUE(old.ReadAscii(&oldFile, false));
    EXPECT_EQ(old.m_NudgeSound, GetSoundList().Find("Edge.wav", VirtualArrayBase::kNoIndex));
    const std::string saved = SavedText(old);
    EXPECT_NE(saved.find("\tNudge Sound=Edge.wav\r\n"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("Damaged Sound"), std::string::npos) << saved;
}

TEST_F(MoverBricksTest, OnlyTheNudgeSheetClaimsLegacyKindsTheFourNudges)
{
    struct Step
    {
        uint32_t kind;
        int32_t x, y;
    };
    // Each step is twice the 16 by 9 given for the grid polygon below: 32 sideways and 18 up or
    // down, negative for left and up.
    const Step steps[] = {{kBrickKindNudgeUp, 0, -18},
                          {kBrickKindNudgeDown, 0, 18},
                          {kBrickKindNudgeLeft, -32, 0},
                          {kBrickKindNudgeRight, 32, 0}};
    CBrickInfo info;
    info.m_PrimarySequence = SequenceIndex("Stage1");
    info.m_DestroyedSeq = SequenceIndex("Boom");
    // The two sounds differ on purpose, so the test can tell that the nudge sheet takes the
    // indestructible one and not the damaged one.
    info.m_IndestructibleSound = GetSoundList().Find("Edge.wav", VirtualArrayBase::kNoIndex);
    info.m_DamagedSound = GetSoundList().Find("Damaged.wav", VirtualArrayBase::kNoIndex);
    for (CClassInfo* sheetClass : {CBrickStyleSheetMagnetic::SGetClassInfo(), CBrickStyleSheetNudge::SGetClassInfo(),
                                   CBrickStyleSheetRail::SGetClassInfo()})
        for (uint32_t kind = 0; kind < kClassicBrickKindCount; ++kind)
        {
            SCOPED_TRACE(std::string(sheetClass->GetName()) + " " + std::to_string(kind));
            info.m_BrickType = kind;
            // A new sheet for every kind, so nothing from an earlier conversion can carry over.
            std::unique_ptr<CBrickStyleSheet> sheet(static_cast<CBrickStyleSheet*>(sheetClass->CreateObject(0, 0)));
            // Stays null unless a nudge sheet meets one of the four nudge kinds, so it serves both
            // as the expected answer and as the expected step.
            const Step* step = nullptr;
            for (const Step& s : steps)
                if (s.kind == kind && sheetClass == CBrickStyleSheetNudge::SGetClassInfo())
                    step = &s;
            EXPECT_EQ(sheet->InitFromBrickInfo(&info), step != nullptr);
            if (!step)
                continue;
            // The cast is valid because a step is found for the nudge sheet class alone.
            auto* nudge = static_cast<CBrickStyleSheetNudge*>(sheet.get());
            EXPECT_EQ(nudge->m_NudgeStepX, step->x);
            EXPECT_EQ(nudge->m_NudgeStepY, step->y);
            EXPECT_EQ(nudge->m_NudgeSound, info.m_IndestructibleSound);
            EXPECT_EQ(nudge->m_PrimarySequence, info.m_PrimarySequence);
            EXPECT_EQ(nudge->m_DestroyedSeq, info.m_DestroyedSeq);
            EXPECT_EQ(nudge->m_EditorButtonSequence, info.m_PrimarySequence);
            ExpectRectangle(nudge->m_GridPolygon, 16.0f, 9.0f);
            // The step is not saved: the converted sheet reads back still.
            ExpectRoundTrips(*nudge);
        }
}
