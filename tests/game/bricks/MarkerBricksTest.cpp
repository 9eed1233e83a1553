// The switch, the teleporters, the trapped ball and the position marker.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/game/bricks/BrickTypeFixture.h"
#include "foundation/R250Random.h"
#include "game/bricks/CBrickNormal.h"
#include "game/bricks/CBrickPositionMarker.h"
#include "game/bricks/CBrickSwitch.h"
#include "game/bricks/CBrickTeleporter.h"
#include "game/bricks/CBrickTrappedBall.h"
#include "game/play/CBallAI.h"
#include "game/powerups/ShotAI.h"
#include "tests/objects/MemoryObjectFile.h"
#include "tests/support/ObjectRoundTrip.h"

// Logs the messages that reach it; on a hit it triggers its brick, as a
// script's hit trigger does.
class CTriggerOnHitPlugIn : public CBrickPlugIn
{
    DECLARE_CLASS(CTriggerOnHitPlugIn)
public:
    // The constructor and destructor pair up: each class that declares its own property values
    // builds them in its own constructor and tears them down in its own destructor, so a subclass
    // has to repeat both calls.
    CTriggerOnHitPlugIn() { ConstructOwnPropertyValues(); }
    ~CTriggerOnHitPlugIn() override { DestructOwnPropertyValues(); }
    void OnMessage(CMessage* message) override
    {
        // The message is logged before the trigger below is sent. If the brick passes that trigger
        // back to its plug-ins, this method runs again inside itself, and "Triggered" then lands
        // after the hit that caused it. The nesting ends there, because a trigger is not a hit.
        m_Heard.push_back(GetMessageTypeName(message->GetTypeId()));
        if (message->GetTypeId() == MessageType_BrickHitByBallOrShot() && m_Target)
        {
            // The message lives on the stack, which is enough because the brick handles it within
            // this call, while the hit is still being processed.
            CMessage triggered(MessageType_Triggered());
            m_Target->OnMessage(&triggered);
        }
    }

    // Not owned. While it is null the plug-in only logs, so a test must set it before the first
    // hit that is meant to trigger something.
    CBrickBase* m_Target = nullptr;
    std::vector<std::string> m_Heard;
};
IMPLEMENT_CLASS(CTriggerOnHitPlugIn, CBrickPlugIn, 0.0f, nullptr);

// Remembers who destroyed it.
class CShoveProbeBrick : public CBrickNormal
{
    DECLARE_CLASS(CShoveProbeBrick)
public:
    CShoveProbeBrick() { ConstructOwnPropertyValues(); }
    ~CShoveProbeBrick() override { DestructOwnPropertyValues(); }
    // Notes the hitter first and then leaves the destruction to the normal brick, so the probe
    // changes nothing about how the brick dies.
    uint32_t OnDestroyed(const BrickDestroyInfo& info) override
    {
        m_Hitter = info.hitter;
        return CBrickNormal::OnDestroyed(info);
    }

    // Stays null for a brick that was never destroyed, which is how a plain, stopping move is told
    // from a destroying one.
    CSpriteAI* m_Hitter = nullptr;
};
IMPLEMENT_CLASS(CShoveProbeBrick, CBrickNormal, 0.0f, nullptr);

class MarkerBricksTest : public BrickTypeTest
{
protected:
    // Writes the asset files first and loads the lists afterwards. The style sheets come last
    // because they name sequences and sounds, which have to be in their lists by then.
    MarkerBricksTest()
    {
        for (const char* name : {"Ball", "Small Ball"})
            WriteSequence(name);
        // Empty files will do, since the tests only count how often a sound is played by its name.
        for (const char* name : {"Switching.wav", "Teleport.wav"})
            m_Dir.WriteText(std::string("Sounds/") + name, "");
        WriteSheet("Switch", "CBrickStyleSheetSwitch",
                   "\tIdle Sequence=Brick\r\n\tSwitching Sequence=On\r\n\tSwitching Sound=Switching.wav\r\n"
                   "\tIndestructible Sound=Edge.wav\r\n");
        // The teleporter sheets differ only in type and group, so one helper writes them. All of
        // them show "Brick" at rest and "On" while activated.
        const auto teleporter = [this](const char* name, const char* type, const char* group) {
            WriteSheet(name, "CBrickStyleSheetTeleporter",
                       (std::string("\tType=") + type + "\r\n\tTeleporter Group Name=" + group +
                        "\r\n\tPrimary Sequence=Brick\r\n\tActivated Sequence=On\r\n\tTeleport Sound=Teleport.wav\r\n")
                           .c_str());
        };
        // The groups cover distinct cases: Red has an entrance and exits, Green has an entrance
        // but no exit, and Blue has an exit but no entrance.
        teleporter("Entrance Red", "Entrance", "Red");
        teleporter("Entrance Green", "Entrance", "Green");
        teleporter("Exit Red", "Exit", "Red");
        // The lower-case group name is deliberate: this exit must count as one of group "Red", so
        // group names have to be compared without regard to case.
        teleporter("Exit Lower", "Exit", "red");
        teleporter("Exit Blue", "Exit", "Blue");
        WriteSheet("Trapped", "CBrickStyleSheetTrappedBall", "\tEditor Sequence=Stage1\r\n");
        WriteSheet("Marker", "CBrickStyleSheetPositionMarker", "\tPrimary Sequence=Brick\r\n");
        for (const char* name : {"Ball Hit Brick", "Ball Hit Brick Small"})
            m_Dir.WriteText(std::string("Resources/") + name + ".PGen", "CParticleGeneratorInfo\r\n{\r\n}\r\n");
        GetSoundList().Reload("Sounds", "Sounds", ".wav", ".ogg");
        // The lists are reached through global accessors and outlive a single test, so each is
        // emptied before it is filled from this fixture's directory.
        GetParticleGeneratorList().RemoveAll();
        GetParticleGeneratorList().Setup("Particle Generators", "Resources", 0);
        GetSequenceList().RemoveAll();
        GetSequenceList().Setup("Sequences", "Resources", 0);
        GetStyleSheetList().RemoveAll();
        GetStyleSheetList().Setup("BrickStyleSheet", "Resources/Brick Style Sheets", 0);
    }
    // The marker test switches both settings on. They are put back here, after the test body, so
    // that they are reset even when an ASSERT leaves the body early.
    ~MarkerBricksTest() override
    {
        LevelEditor_SetPlacing(false);
        m_Field.m_ShowEditorOnlyBricks = false;
    }

    CSequence* Sequence(const char* name) { return GetSequenceList().GetAt(SequenceIndex(name)); }

    // A ball of list 0 at (x, y) with the velocity.
    CBallAI* AddBall(float x, float y, Vector2D velocity)
    {
        auto* sprite = new CLayeredSprite();
        sprite->SetPosition({x, y});
        // Makes the previous position equal to the new one, so the ball does not appear to have
        // travelled from the sprite's initial place to (x, y).
        sprite->ResetPreviousPosition();
        auto* ball = new CBallAI();
        ball->AttachToSprite(sprite, nullptr, false);
        // The velocity is set after the AI is attached, so the ball ends up with exactly the value
        // the test asked for.
        sprite->m_Velocity = velocity;
        m_Field.GetList(kListBalls)->Append(sprite);
        return ball;
    }

    // Updates of the brick's image until its one-shot ends (at most 10 s).
    template <class T>
    static void AnimateUntilIdle(T* brick, bool T::*playing)
    {
        // 600 updates at 60 per second are the 10 seconds. The limit keeps a one-shot that never
        // ends from hanging the test, so the caller must still check the flag or the image
        // afterwards. The member pointer lets one loop serve both the switch's and the
        // teleporter's flag.
        for (int i = 0; i < 600 && brick->*playing; ++i)
            brick->AnimateImage();
    }
};

namespace
{
float Length(const Vector2D& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}
} // namespace

// ---- the switch ------------------------------------------------------------------------------------------------

TEST_F(MarkerBricksTest, ASwitchTriggeredByItsHitPlaysTheSwitchingSoundOnlyAndASecondTriggerGoesToThePlugIns)
{
    CBrickSwitch* brick = Add<CBrickSwitch>("Switch");
    auto* plugIn = new CTriggerOnHitPlugIn();
    // Aiming the plug-in at the very brick that carries it closes the circle: the hit reaches the
    // plug-in, which triggers the switch before OnHit has returned.
    plugIn->m_Target = brick;
    brick->m_PlugIns.AddPlugIn(plugIn);
    EXPECT_EQ(Shown(brick), Sequence("Brick"));

    EXPECT_FALSE(brick->OnHit(&m_Large, {0, 1})) << "a hit has no effect on the switch";
    // The switch was triggered inside its own hit, so the switching sound takes the place of the
    // indestructible sound and only one of the two is heard.
    EXPECT_EQ(Plays("Switching.wav"), 1u);
    EXPECT_EQ(Plays("Edge.wav"), 0u);
    EXPECT_TRUE(brick->m_Switching);
    EXPECT_EQ(Shown(brick), Sequence("On"));
    // Only the hit is logged. The switch used the trigger itself to start switching and did not
    // hand it on to the plug-ins.
    EXPECT_EQ(plugIn->m_Heard, (std::vector<std::string>{"CBrickHitByBallOrShotMessage"}));

    // Hit again while switching: the trigger passes to the plug-ins, the hit sounds.
    brick->OnHit(&m_Large, {0, 1});
    // Still one: a trigger that arrives during switching does not restart it. As the hit started
    // nothing this time, its ordinary sound is played.
    EXPECT_EQ(Plays("Switching.wav"), 1u);
    EXPECT_EQ(Plays("Edge.wav"), 1u);
    EXPECT_EQ(plugIn->m_Heard,
              (std::vector<std::string>{"CBrickHitByBallOrShotMessage", "CBrickHitByBallOrShotMessage", "Triggered"}));

    AnimateUntilIdle(brick, &CBrickSwitch::m_Switching);
    EXPECT_FALSE(brick->m_Switching);
    // Once the one-shot has ended, the switch returns to its idle image and has neither been
    // destroyed nor scored.
    EXPECT_EQ(Shown(brick), Sequence("Brick"));
    EXPECT_FALSE(brick->IsDestroyed());
    EXPECT_EQ(PointsScored(), 0);
}

TEST_F(MarkerBricksTest, ASwitchTriggeredOutsideAHitStillSoundsAtItsNextHit)
{
    CBrickSwitch* brick = Add<CBrickSwitch>("Switch");
    CMessage triggered(MessageType_Triggered());
    // Sent straight to the brick with no hit in progress. The hit sound may be held back only for
    // the hit that did the triggering, so nothing must linger from this trigger to silence the
    // later hit.
    brick->OnMessage(&triggered);
    EXPECT_EQ(Plays("Switching.wav"), 1u);
    // Switching has to be over before the next hit, so that the edge sound below cannot be put
    // down to a switch that was still busy.
    AnimateUntilIdle(brick, &CBrickSwitch::m_Switching);
    brick->OnHit(&m_Large, {0, 1});
    EXPECT_EQ(Plays("Edge.wav"), 1u);
}

TEST_F(MarkerBricksTest, ABrickShovedIntoASwitchByADestroyingMoveIsDestroyedByTheSwitchAPlainMoveStops)
{
    CBrickSwitch* receiver = Add<CBrickSwitch>("Switch", 145.0f, 300.0f);
    // The same shove is made twice from the same place, first with a destroying move and then with
    // a plain one, against a single switch that has to survive both.
    for (bool destroying : {true, false})
    {
        SCOPED_TRACE(destroying);
        CShoveProbeBrick* mover = Add<CShoveProbeBrick>("Normal", 100.0f, 300.0f);
        bool movedFully = true;
        mover->MoveWithCollision({10.0f, 0.0f}, destroying, true, &movedFully);
        EXPECT_EQ(mover->IsDestroyed(), destroying);
        // The destroyed brick must name the switch as its hitter, although it was the brick that
        // moved and the switch that stood still.
        EXPECT_EQ(mover->m_Hitter, destroying ? receiver : nullptr);
        if (!destroying)
        {
            EXPECT_FALSE(movedFully);
        }
        EXPECT_FALSE(receiver->IsDestroyed());
        // Clears the mover away at the end of the pass. The next one is placed on the same spot
        // and must meet only the switch.
        mover->m_Sprite->m_Flags |= CSprite::SPRITE_DEAD;
    }
}

// ---- what none of them gives way to ------------------------------------------------------------------------------

TEST_F(MarkerBricksTest, SwitchesTeleportersAndMarkersSurviveEverythingAndNeverCount)
{
    struct Case
    {
        CBrickBase* brick;
        const char* name;
        const char* category;
        bool indestructible;
        bool present;
        bool passes;
        bool collides;
    };
    // In each row, a brick that lets the ball pass also does not collide with bricks. Only the
    // switch is solid, and it is also the only one reported as indestructible. The teleporters and
    // the marker survive without that answer, by refusing each attempt on its own.
    const Case cases[] = {
        {Add<CBrickSwitch>("Switch", 100, 100), "Switch", "Brick", true, true, false, true},
        {Add<CBrickTeleporter>("Entrance Red", 200, 100), "Teleporter", "Brick", false, false, true, false},
        {Add<CBrickTeleporter>("Exit Red", 300, 100), "Teleporter", "Brick", false, false, true, false},
        {Add<CBrickPositionMarker>("Marker", 400, 100), "Position Marker", "Marker", false, true, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.brick->GetTypeDisplayName(), c.name);
        EXPECT_STREQ(c.brick->GetCategoryName(), c.category);
        EXPECT_EQ(c.brick->IsIndestructible(), c.indestructible);
        EXPECT_EQ(c.brick->IsPresentAtRoundStart(), c.present);
        EXPECT_EQ(c.brick->LetsHitterPass(&m_Large), c.passes);
        EXPECT_EQ(c.brick->CollidesWithBricks(), c.collides);
        EXPECT_FALSE(c.brick->MustBeDestroyedToCompleteRound());
        BrickAcidContact acid;
        c.brick->OnAcidContact(&acid);
        // The brick answers through the contact structure: setting refuse turns the acid away.
        EXPECT_TRUE(acid.refuse);
        // A false result means that the destruction or the explosion was refused.
        EXPECT_FALSE(c.brick->Destroy({&m_Large, false}));
        EXPECT_FALSE(c.brick->Explode(1.1f, 0.0f));
        c.brick->OnShipContact(nullptr);
        c.brick->LightFuse(0.0f);
        // A few updates after the attempts give a delayed effect, such as the fuse lit with time
        // zero, the chance to show before the brick is checked.
        for (int i = 0; i < 3; ++i)
            c.brick->Update(c.brick->m_Sprite, 0);
        EXPECT_FALSE(c.brick->IsDestroyed());
    }
    EXPECT_EQ(PointsScored(), 0);

    // A brick moves through the ones that do not collide with bricks.
    CBrickNormal* mover = Add<CBrickNormal>("Normal", 150.0f, 100.0f);
    bool movedFully = false;
    mover->MoveWithCollision({300.0f, 0.0f}, false, true, &movedFully);
    // From 150 the full 300 pixels lead to 450, straight across the teleporters at 200 and 300 and
    // the marker at 400. The switch at 100 lies behind the start and is not in the way.
    EXPECT_FLOAT_EQ(mover->m_Sprite->m_Position.x, 450.0f);
    EXPECT_TRUE(movedFully);
}

// ---- the teleporters ---------------------------------------------------------------------------------------------

TEST_F(MarkerBricksTest, ABallThroughAnEntranceComesOutOfARandomExitOfItsGroupAtTheSameOffset)
{
    CBrickTeleporter* entrance = Add<CBrickTeleporter>("Entrance Red", 200, 300);
    CBrickTeleporter* upper = Add<CBrickTeleporter>("Exit Red", 400, 100);
    Add<CBrickTeleporter>("Exit Blue", 500, 500);
    CBrickTeleporter* lower = Add<CBrickTeleporter>("Exit Lower", 100, 400);
    const CBrickTeleporter* exits[] = {upper, lower}; // list order, the other group left out
    // The test expects each teleport to speed the ball up by one step of the current difficulty.
    const float step = BallSpeedStepForDifficulty(m_Field.GetDifficulty());
    std::set<const CBrickTeleporter*> used;
    // One seed shows only one pick. Eight seeds are run so that both exits get their turn, which
    // is checked after the loop.
    for (uint32_t seed = 1; seed <= 8; ++seed)
    {
        SCOPED_TRACE(seed);
        GameRandom.SeedFromTick(seed);
        // A copy of the seeded generator foretells the pick without using up a number of the
        // game's own: 0 means the upper exit and 1 the lower one.
        R250Random expected = GameRandom;
        const CBrickTeleporter* exit = exits[expected.NextInt(2)];
        used.insert(exit);
        // Clears what the previous seed left behind, so that a set flag further down can only come
        // from this teleport.
        for (CBrickTeleporter* t : {upper, lower})
            t->m_Animating = false;
        // Plays are counted over the whole test, so each pass compares with the count taken before
        // its own teleport.
        const uint32_t sounds = Plays("Teleport.wav");
        const Vector2D velocity{1.5f, -3.0f};
        // The ball lies (5.25, 2) from the entrance's centre at (200, 300). That offset must be
        // found again at the exit: through the upper one, at (400, 100), it comes out at (405.25,
        // 102).
        CBallAI* ball = AddBall(205.25f, 302.0f, velocity);
        ball->HitBrick(ball->m_Sprite, entrance->m_Sprite, true, {0.0f, 1.0f});
        const Vector2D at = exit->m_Sprite->m_Position;
        EXPECT_FLOAT_EQ(ball->m_Sprite->m_Position.x, at.x + 5.25f);
        EXPECT_FLOAT_EQ(ball->m_Sprite->m_Position.y, at.y + 2.0f);
        // The whole-number position must follow the jump at once, rounded to nearest: 405.25
        // becomes 405. Otherwise it would still point at the entrance.
        EXPECT_EQ(ball->m_Sprite->m_IntPosition.x, int32_t(std::lrintf(at.x + 5.25f)));
        EXPECT_EQ(ball->m_Sprite->m_IntPosition.y, int32_t(std::lrintf(at.y + 2.0f)));
        const Vector2D v = ball->m_Sprite->m_Velocity;
        // The velocity (1.5, -3) has a length of about 3.354, and the step is added to that
        // length, not to each component.
        EXPECT_NEAR(Length(v), Length(velocity) + step, 1e-4f);
        // The cross product of the old and the new velocity is zero when they lie on one line,
        // whatever their lengths are.
        EXPECT_NEAR(v.x * velocity.y - v.y * velocity.x, 0.0f, 1e-4f) << "the direction is kept";
        EXPECT_EQ(Plays("Teleport.wav"), sounds + 1);
        // Equal draw counts show that a teleport takes exactly one random number, so other users
        // of the game's generator see a predictable series.
        EXPECT_EQ(GameRandom.GetDrawCount(), expected.GetDrawCount());
        // Only the chosen exit plays its activated image. The other exit of the group and the
        // entrance stay at rest.
        for (const CBrickTeleporter* t : exits)
            EXPECT_EQ(t->m_Animating, t == exit);
        EXPECT_EQ(Shown(const_cast<CBrickTeleporter*>(exit)), Sequence("On"));
        EXPECT_FALSE(entrance->m_Animating);
    }
    EXPECT_EQ(used.size(), 2u) << "both exits of the group get picked";

    AnimateUntilIdle(upper, &CBrickTeleporter::m_Animating);
    EXPECT_EQ(Shown(upper), Sequence("Brick"));
}

TEST_F(MarkerBricksTest, ABallWithoutAnExitOfItsGroupAnExitAndAShotThroughAnEntranceAreLeftAlone)
{
    CBrickTeleporter* green = Add<CBrickTeleporter>("Entrance Green", 200, 300);
    CBrickTeleporter* exit = Add<CBrickTeleporter>("Exit Red", 400, 100);
    CBrickTeleporter* red = Add<CBrickTeleporter>("Entrance Red", 300, 300);
    // Two reasons for staying put are tried: no exit belongs to group Green, and an exit is not a
    // way in. The ball starts one pixel off the centre, so even a jump onto the teleporter itself
    // would be noticed.
    for (CBrickTeleporter* teleporter : {green, exit})
    {
        const Vector2D velocity{1.5f, -3.0f};
        const Vector2D start = teleporter->m_Sprite->m_Position;
        CBallAI* ball = AddBall(start.x + 1.0f, start.y, velocity);
        ball->HitBrick(ball->m_Sprite, teleporter->m_Sprite, true, {0.0f, 1.0f});
        EXPECT_FLOAT_EQ(ball->m_Sprite->m_Position.x, start.x + 1.0f);
        EXPECT_FLOAT_EQ(ball->m_Sprite->m_Position.y, start.y);
        EXPECT_FLOAT_EQ(ball->m_Sprite->m_Velocity.x, velocity.x);
        EXPECT_FLOAT_EQ(ball->m_Sprite->m_Velocity.y, velocity.y);
    }
    auto* shot = new CShotGunLaser();
    auto* sprite = new CLayeredSprite();
    // The shot is put together by hand, so the AI must be added to the sprite and also be told
    // which sprite it drives.
    sprite->AddAI(shot);
    shot->m_Sprite = sprite;
    sprite->SetPosition({301.0f, 300.0f});
    m_Field.GetList(kListShots)->Append(sprite);
    // This entrance does have an exit in its group, so a ball would be moved here. That the shot
    // is not moved comes from its being a shot.
    shot->HitBrick(red);
    EXPECT_FLOAT_EQ(sprite->m_Position.x, 301.0f);
    EXPECT_FALSE(sprite->m_Flags & CSprite::SPRITE_DEAD) << "the shot flies through";
    EXPECT_EQ(Plays("Teleport.wav"), 0u);
    EXPECT_FALSE(exit->m_Animating);
}

TEST_F(MarkerBricksTest, PickRandomTeleporterBrickPicksAnExitOfAnyGroupOrNone)
{
    Add<CBrickTeleporter>("Entrance Red", 200, 300);
    // With only an entrance on the field there is nothing to pick, and the result is null, which
    // callers must expect.
    EXPECT_EQ(PickRandomTeleporterBrick(), nullptr);
    CBrickTeleporter* exits[] = {Add<CBrickTeleporter>("Exit Red", 400, 100),
                                 Add<CBrickTeleporter>("Exit Blue", 500, 500)};
    GameRandom.SeedFromTick(3);
    R250Random expected = GameRandom;
    CBrickTeleporter* picked = PickRandomTeleporterBrick();
    // The exits are numbered in the order they were added and across groups, so Red and Blue have
    // the same chance here.
    EXPECT_EQ(picked, exits[expected.NextInt(2)]);

    picked->ShowSequence();
    EXPECT_TRUE(picked->m_Animating);
    EXPECT_EQ(Shown(picked), Sequence("On"));
    // A phase of zero means that the activated image starts from its beginning.
    EXPECT_FLOAT_EQ(picked->m_Sprite->GetLayer(0)->cursor.phase, 0.0f);
}

// ---- the trapped ball --------------------------------------------------------------------------------------------

TEST_F(MarkerBricksTest, ATrappedBallIsReleasedAtTheServeAsASmallExtraBallAndTheBrickGoesWithoutScore)
{
    struct Case
    {
        float angle;
        int32_t speed;
        float vx, vy;
    };
    // The speed is given in pixels per second, but a sprite's velocity is per update, hence the
    // division by 60. At 45 degrees, 200 becomes 3.333 per update, or about 2.357 along each axis.
    const float diagonal = 200.0f / 60.0f * std::sqrt(0.5f);
    // Angles are in degrees, with 0 towards positive x and 90 towards positive y. So 90 at speed
    // 520 gives (0, 8.667), and 180 at speed 50 gives (-0.833, 0).
    for (const Case& c : {Case{45.0f, 200, diagonal, diagonal}, Case{90.0f, 520, 0.0f, 520.0f / 60.0f},
                          Case{180.0f, 50, -50.0f / 60.0f, 0.0f}})
    {
        SCOPED_TRACE(c.angle);
        // Empties the lists of the previous pass, so that the count of extra balls starts from
        // zero again.
        m_Field.ClearAllLists();
        CBrickTrappedBall* brick = Add<CBrickTrappedBall>("Trapped", 300.5f, 200.0f);
        brick->m_StartingAngle = c.angle;
        brick->m_StartingSpeed = c.speed;
        EXPECT_EQ(Shown(brick), Sequence("Stage1"));
        brick->OnBallInPlay();
        // The second call must find the ball already gone. Without that rule, a repeated serve
        // would release another ball from the same brick.
        brick->OnBallInPlay();
        CSpriteList* extra = m_Field.GetList(kListExtraBalls);
        ASSERT_EQ(extra->Count(), 1u) << "released once";
        CSprite* sprite = extra->GetHead();
        CBallAI* ball = GetBallOfSprite(sprite);
        ASSERT_NE(ball, nullptr);
        EXPECT_TRUE(ball->m_IsExtraBall);
        EXPECT_TRUE(ball->m_IsSmall);
        EXPECT_NEAR(sprite->m_Velocity.x, c.vx, 2e-3f);
        EXPECT_NEAR(sprite->m_Velocity.y, c.vy, 2e-3f);
        EXPECT_FLOAT_EQ(sprite->m_Position.x, 300.5f);
        EXPECT_FLOAT_EQ(sprite->m_Position.y, 200.0f);
        // Half a pixel is chosen on purpose: 300.5 rounds to the even number 300, where rounding
        // halves up would give 301.
        EXPECT_EQ(sprite->m_IntPosition.x, 300);
        // The previous position must match as well, or the new ball would seem to have moved here
        // from elsewhere in its first update.
        EXPECT_FLOAT_EQ(sprite->GetPreviousPosition()->x, 300.5f);
        EXPECT_FLOAT_EQ(sprite->GetPreviousPosition()->y, 200.0f);
        EXPECT_EQ(m_Field.GetList(kListBalls)->Count(), 0u);
        // The brick is only marked dead and does not go through normal destruction, which is why
        // the score and the destroyed count below stay at zero.
        EXPECT_TRUE(brick->m_Sprite->m_Flags & CSprite::SPRITE_DEAD);
    }
    EXPECT_EQ(PointsScored(), 0);
    EXPECT_EQ(GetStats().GetCurrentGame().m_BricksDestroyed, 0u);
}

TEST_F(MarkerBricksTest, TheServeOfAnUnrecordedRoundReleasesTrappedBallsToo)
{
    m_Field.m_RoundListIndex = 0; // a backdrop's round
    // Checks the precondition first. If the field did not take this for an unrecorded round, the
    // rest would pass or fail for the wrong reason.
    ASSERT_TRUE(m_Field.IsUnrecordedRound());
    Add<CBrickTrappedBall>("Trapped", 300.0f, 200.0f);
    Add<CBrickTrappedBall>("Trapped", 400.0f, 200.0f);
    m_Field.BeginBallInPlay();
    // One ball for each of the two bricks: the serve reaches all trapped balls and does not stop
    // at the first.
    EXPECT_EQ(m_Field.GetList(kListExtraBalls)->Count(), 2u);
    m_Field.m_RoundListIndex = UINT32_MAX;
}

// ---- the position marker -----------------------------------------------------------------------------------------

TEST_F(MarkerBricksTest, AMarkerShowsItsImageOnlyWhileTheEditorPlacesOrShowsEditorBricks)
{
    struct Case
    {
        bool placing;
        bool showEditorOnly;
        uint32_t layers;
    };
    // Either setting alone is enough to show the marker. With both off the sprite has no layer at
    // all, so there is nothing to draw.
    for (const Case& c : {Case{false, false, 0}, Case{false, true, 1}, Case{true, false, 1}})
    {
        SCOPED_TRACE(std::to_string(c.placing) + std::to_string(c.showEditorOnly));
        // Both settings must be in place before the marker is added, because its layers are
        // checked right after that, with no update in between.
        LevelEditor_SetPlacing(c.placing);
        m_Field.m_ShowEditorOnlyBricks = c.showEditorOnly;
        CBrickPositionMarker* marker = Add<CBrickPositionMarker>("Marker");
        // An ASSERT, since the image can only be looked up when the layer is really there.
        ASSERT_EQ(marker->m_Sprite->GetLayerCount(), c.layers);
        if (c.layers)
        {
            EXPECT_EQ(Shown(marker), Sequence("Brick"));
        }
        EXPECT_EQ(marker->GetCollisionPolygon(marker->m_Sprite)->GetCount(), 0u) << "nothing to hit";
    }
}

// ---- data --------------------------------------------------------------------------------------------------------

TEST_F(MarkerBricksTest, SheetsAndBricksRoundTripAndHaveTheirDefaults)
{
    for (const char* name : {"Switch", "Entrance Red", "Exit Lower", "Trapped", "Marker"})
    {
        SCOPED_TRACE(name);
        CBrickStyleSheet* sheet = GetStyleSheetList().GetAt(Sheet(name));
        ASSERT_NE(sheet, nullptr);
        ExpectRoundTrips(*sheet);
    }
    auto* exit = static_cast<CBrickStyleSheetTeleporter*>(GetStyleSheetList().GetAt(Sheet("Exit Lower")));
    EXPECT_EQ(exit->m_Type, uint32_t(kTeleporterExit));
    // The group name is kept as it was written. Ignoring case belongs to the comparison, not to
    // loading, so a saved sheet does not change its spelling.
    EXPECT_STREQ(exit->m_GroupName.CStr(), "red");
    EXPECT_NE(SavedText(*exit).find("\tType=Exit\r\n"), std::string::npos);

    CBrickTrappedBall trapped;
    EXPECT_FLOAT_EQ(trapped.m_StartingAngle, 45.0f);
    EXPECT_EQ(trapped.m_StartingSpeed, 200);
    // Values away from the defaults are needed here, so that the round trip shows they were stored
    // and not just set again by the constructor.
    trapped.m_StartingAngle = 122.5f;
    trapped.m_StartingSpeed = 480;
    const std::string text = SavedText(trapped);
    EXPECT_NE(text.find("\tStarting Speed=480"), std::string::npos) << text;
    ExpectRoundTrips(trapped, text);
    CBrickSwitch switchBrick;
    CBrickTeleporter teleporter;
    CBrickPositionMarker marker;
    for (CBrickBase* brick : {static_cast<CBrickBase*>(&switchBrick), static_cast<CBrickBase*>(&teleporter),
                              static_cast<CBrickBase*>(&marker)})
        ExpectRoundTrips(*brick);

    struct Shapes
    {
        CClassInfo* sheetClass;
        uint32_t points; // 0: empty shapes
        float collisionX, collisionY, gridX, gridY;
    };
    // The rectangles are given by their x and y extents, first for collision and then for the
    // grid, and each counts 5 points. The marker has no points in either, which matches its having
    // nothing to hit.
    for (const Shapes& s : {Shapes{CBrickStyleSheetSwitch::SGetClassInfo(), 5, 19.75f, 11.0f, 20.0f, 12.0f},
                            Shapes{CBrickStyleSheetTeleporter::SGetClassInfo(), 5, 10.875f, 11.0f, 11.0f, 20.0f},
                            Shapes{CBrickStyleSheetTrappedBall::SGetClassInfo(), 5, 11.0f, 11.0f, 12.0f, 12.0f},
                            Shapes{CBrickStyleSheetPositionMarker::SGetClassInfo(), 0, 0, 0, 0, 0}})
    {
        SCOPED_TRACE(s.sheetClass->GetName());
        std::unique_ptr<CBrickStyleSheet> sheet(static_cast<CBrickStyleSheet*>(s.sheetClass->CreateObject(0, 0)));
        // The first pass looks at the shapes as constructed, the second after a reset. Both routes
        // must lead to the same defaults.
        for (bool reset : {false, true})
        {
            if (reset)
                sheet->ResetToDefaults();
            ASSERT_EQ(sheet->m_CollisionPoly.GetCount(), s.points);
            ASSERT_EQ(sheet->m_GridPolygon.GetCount(), s.points);
            if (s.points)
            {
                ExpectRectangle(sheet->m_CollisionPoly, s.collisionX, s.collisionY);
                ExpectRectangle(sheet->m_GridPolygon, s.gridX, s.gridY);
            }
        }
        // The link must hold both ways: the sheet names its brick class, and a brick of that class
        // names this sheet class in return.
        std::unique_ptr<CBrickBase> brick(static_cast<CBrickBase*>(sheet->GetBrickClass()->CreateObject(0, 0)));
        EXPECT_EQ(brick->GetStyleSheetClass(), s.sheetClass);
    }
    CBrickStyleSheetTeleporter fresh;
    EXPECT_EQ(fresh.m_Type, uint32_t(kTeleporterEntrance));
}

TEST_F(MarkerBricksTest, OnlyTheTrappedBallSheetClaimsALegacyKindTheTrappedBall)
{
    CBrickInfo info;
    info.m_PrimarySequence = SequenceIndex("Stage2");
    for (CClassInfo* sheetClass :
         {CBrickStyleSheetSwitch::SGetClassInfo(), CBrickStyleSheetTeleporter::SGetClassInfo(),
          CBrickStyleSheetTrappedBall::SGetClassInfo(), CBrickStyleSheetPositionMarker::SGetClassInfo()})
    {
        // Each legacy kind is offered to each of the four sheet classes. Two sheets claiming one
        // kind would make the conversion depend on the order in which they are asked.
        for (uint32_t kind = 0; kind < kClassicBrickKindCount; ++kind)
        {
            info.m_BrickType = kind;
            // A new sheet for each attempt, because a successful claim fills the sheet and would
            // otherwise colour the next one.
            std::unique_ptr<CBrickStyleSheet> sheet(static_cast<CBrickStyleSheet*>(sheetClass->CreateObject(0, 0)));
            const bool claims =
                sheetClass == CBrickStyleSheetTrappedBall::SGetClassInfo() && kind == kBrickKindTrappedBall;
            EXPECT_EQ(sheet->InitFromBrickInfo(&info), claims) << sheetClass->GetName() << " " << kind;
            if (claims)
            {
                auto* trapped = static_cast<CBrickStyleSheetTrappedBall*>(sheet.get());
                // The one sequence of the old brick serves both as the image in the editor and as
                // that of its button.
                EXPECT_EQ(trapped->m_EditorSequence, info.m_PrimarySequence);
                EXPECT_EQ(trapped->m_EditorButtonSequence, info.m_PrimarySequence);
                // A converted brick gets 15.75 by 8.75 for collision and 16 by 9 for the grid, not
                // the 11 by 11 and 12 by 12 of a newly created trapped ball sheet.
                ExpectRectangle(trapped->m_CollisionPoly, 15.75f, 8.75f);
                ExpectRectangle(trapped->m_GridPolygon, 16.0f, 9.0f);
                ExpectRoundTrips(*trapped);
            }
        }
    }
    // The loop has left the last kind in the record, so the trapped ball must be set again before
    // its name in the saved text is checked.
    info.m_BrickType = kBrickKindTrappedBall;
    const std::string text = SavedText(info);
    EXPECT_NE(text.find("\tBrick Type=Trapped Ball\r\n"), std::string::npos) << text;
}
