// Ball skins and the converter: looks and trails by size, the trail's
// direction, the overlays, which plug-ins replace which, the released
// extra balls, the classes' records and their files.
#include "tests/game/powerups/BallPlugInWorld.h"

#include "game/play/PlayAngles.h"
#include "images/SequenceList.h"
#include "objects/CClassInfo.h"
#include "objects/ClassRegistry.h"

// Checks the plug-ins from the outside: a test places balls in the play world, hands them
// plug-ins, triggers one hook such as an update, a draw or a brick hit, and reads what changed.
// Results come from the sprite's first layer, the particles in the front list, the extra-ball list
// or the pixels of a frame. Plug-ins go to the ball as raw pointers, and some tests keep that
// pointer to change settings afterwards. Counts cover a whole list, so leftovers have to be
// cleared before the next check.
class BallSkinTest : public BallPlugInWorldTest
{};

namespace
{
// The colour of the frame's pixel, 0 where nothing was drawn.
uint16_t PixelAt(CFrame& frame, int x, int y)
{
    // The row table counts in pixels, so x is added before the sum is doubled to bytes: a row
    // offset of 640 and x 5 give byte 1290. The frame must be 16 bits deep and the point inside
    // it, as nothing here checks either.
    const uint8_t* p = frame.GetBits() + (size_t(frame.GetPlane0RowOffsets()[y]) + size_t(x)) * 2;
    // The low byte comes first, so bytes 0x34 and 0x12 give 0x1234.
    return uint16_t(p[0] | (p[1] << 8));
}
} // namespace

TEST_F(BallSkinTest, ClassesAreRegisteredUnderTheirParents)
{
    struct Case
    {
        const char* name;
        const char* parent;
        bool abstract;
    };
    // The parents matter beyond the registry: the fire and rail balls sit under CBallPlugInType1
    // and so count as skins when one skin replaces another, while the bomb and converter sit
    // directly under the base and stay beside a skin.
    const Case cases[] = {{"CBallPlugIn", "CObject", true},
                          {"CBallPlugInType1", "CBallPlugIn", false},
                          {"CBallConverterBall", "CBallPlugIn", false},
                          {"CBallPlugInFireBall", "CBallPlugInType1", false},
                          {"CBallPlugInRailBall", "CBallPlugInType1", false},
                          {"CBallPlugInBombBall", "CBallPlugIn", false}};
    for (const Case& c : cases)
    {
        CClassInfo* info = ClassRegistry_Get().FindByName(c.name);
        // A fatal check, because the following lines read through the pointer; the same holds for
        // the parent below.
        ASSERT_NE(info, nullptr) << c.name;
        EXPECT_EQ(info->IsAbstract(), c.abstract) << c.name;
        ASSERT_NE(info->GetParent(), nullptr) << c.name;
        EXPECT_STREQ(info->GetParent()->GetName(), c.parent) << c.name;
    }
}

TEST_F(BallSkinTest, ASkinShowsTheLookAndTrailsOfTheBallsSizeAndTheAdditionalTrailOnBoth)
{
    CBallAI* small = AddBall(200.0f, 300.0f, {0.0f, 3.0f});
    // Made small before the skin arrives, so the skin has to read the ball's present size when it
    // is added. The plain ball at the end takes the opposite order and changes size with the
    // plug-in already in place.
    small->MakeSmall();
    small->AddPlugIn(MakeSkin());
    EXPECT_EQ(LookOf(small), SequenceObject("Skin Small"));
    // One direct call gives one burst from each generator in use. With 3 particles per generator,
    // that is 3 small, 3 extra and none of the large trail.
    small->GetPlugIns()[0]->OnBallUpdate();
    EXPECT_EQ(Particles("Small Trail Dot"), 3u);
    EXPECT_EQ(Particles("Trail Dot"), 0u);
    EXPECT_EQ(Particles("Extra Trail Dot"), 3u);

    // The small ball's six particles would otherwise still be counted: the extra trail would show
    // 6 instead of 3, and the small trail 3 instead of 0.
    field_->GetList(kListFrontLayer)->DeleteAll();
    CBallAI* large = AddBall(400.0f, 300.0f, {0.0f, 3.0f});
    large->AddPlugIn(MakeSkin());
    EXPECT_EQ(LookOf(large), SequenceObject("Skin"));
    large->GetPlugIns()[0]->OnBallUpdate();
    EXPECT_EQ(Particles("Trail Dot"), 3u);
    EXPECT_EQ(Particles("Small Trail Dot"), 0u);
    EXPECT_EQ(Particles("Extra Trail Dot"), 3u);

    // Made normal, the ball is plain again.
    large->MakeNormal();
    EXPECT_EQ(LookOf(large), SequenceObject("Ball"));

    // The default small look is the plain small ball.
    CBallAI* plain = AddBall(300.0f, 300.0f, {0.0f, 3.0f});
    plain->AddPlugIn(new CBallPlugInType1());
    plain->MakeSmall();
    EXPECT_EQ(LookOf(plain), SequenceObject("Small Ball"));
}

TEST_F(BallSkinTest, TrailsPointBackAlongTheFlightAndStopWhenTheRoundIsOver)
{
    CBallAI* ball = AddBall(300.0f, 300.0f, {3.0f, 0.0f});
    ball->AddPlugIn(MakeSkin());
    // Goes through the sprite rather than the plug-in, so this also covers the route from the
    // sprite's update by way of the ball to its plug-ins.
    ball->GetSprite()->Update();
    // Fatal, so that the loop below cannot pass by walking an empty list. The loop also meets the
    // extra trail's particles, which must point back as well.
    ASSERT_EQ(Particles("Trail Dot"), 3u);
    for (CSprite* s = field_->GetList(kListFrontLayer)->GetHead(); s; s = s->m_Next)
    {
        EXPECT_LT(s->m_Velocity.x, 0.0f);
        EXPECT_LE(std::fabs(s->m_Velocity.y), 0.001f * std::fabs(s->m_Velocity.x)) << "straight back";
    }

    // Emptied first, so that a count of 0 proves this update threw nothing.
    field_->GetList(kListFrontLayer)->DeleteAll();
    ball->m_RoundOver = true;
    ball->GetSprite()->Update();
    EXPECT_EQ(field_->GetList(kListFrontLayer)->Count(), 0u);
}

TEST_F(BallSkinTest, OverlaysDrawOnTheBallAndTheBombShowsItsCharge)
{
    CBallAI* ball = AddBall(300.0f, 300.0f, {0.0f, 0.0f});
    auto* converter = new CBallConverterBall();
    converter->m_OverlaySequence = Sequence("Wide Overlay");
    ball->AddPlugIn(converter);
    auto* bomb = new CBallPlugInBombBall();
    bomb->m_IdleOverlaySequence = Sequence("Idle");
    bomb->m_ChargedOverlaySequence = Sequence("Wide Overlay");
    ball->AddPlugIn(bomb);

    struct Case
    {
        bool converterOverlay;
        bool charged;
        bool wideDrawn; // the 12-pixel overlay reaches 5 pixels from the ball
    };
    // The bomb's idle overlay is 4 pixels wide and cannot reach (305, 305). That pixel is lit only
    // if the converter's overlay is set or the bomb is charged, and the third case has neither.
    const Case cases[] = {{true, false, true}, {false, true, true}, {false, false, false}};
    for (const Case& c : cases)
    {
        converter->m_OverlaySequence = c.converterOverlay ? Sequence("Wide Overlay") : 0;
        bomb->m_Charged = c.charged;
        // A new frame for each case keeps the wide overlay of one case from lighting the pixel in
        // the next.
        CFrame target;
        target.Create(640, 480, 16);
        ball->AfterDraw(ball->GetSprite(), &target);
        EXPECT_NE(PixelAt(target, 300, 300), 0) << "the idle or charged bomb is always drawn";
        EXPECT_EQ(PixelAt(target, 305, 305) != 0, c.wideDrawn) << c.converterOverlay << c.charged;
    }

    // A skin's overlay, unless it has none.
    CBallAI* skinned = AddBall(100.0f, 100.0f, {0.0f, 0.0f});
    CBallPlugInType1* skin = MakeSkin();
    skin->m_OverlaySequence = Sequence("Wide Overlay");
    skinned->AddPlugIn(skin);
    CFrame target;
    target.Create(640, 480, 16);
    skinned->AfterDraw(skinned->GetSprite(), &target);
    EXPECT_NE(PixelAt(target, 105, 105), 0);
    // Changed while the skin is attached: the next draw must already follow it, with 0 meaning no
    // overlay. The dark centre pixel also shows that AfterDraw does not draw the ball's own look.
    skin->m_OverlaySequence = 0;
    CFrame empty;
    empty.Create(640, 480, 16);
    skinned->AfterDraw(skinned->GetSprite(), &empty);
    EXPECT_EQ(PixelAt(empty, 100, 100), 0);
}

TEST_F(BallSkinTest, OneSkinOfTheFamilyAtATimeWhileBombAndConverterStay)
{
    CBallAI* ball = AddBall(300.0f, 300.0f, {0.0f, 3.0f});
    ball->AddPlugIn(MakeSkin());
    ball->AddPlugIn(new CBallPlugInBombBall());
    ball->AddPlugIn(new CBallConverterBall());
    ASSERT_EQ(ball->GetPlugIns().size(), 3u) << "a converter keeps the skin";
    ball->AddPlugIn(new CBallPlugInFireBall());
    ASSERT_EQ(ball->GetPlugIns().size(), 3u);
    // The search by the skin base class also finds derived classes, so the class of the found
    // object is compared to prove it is the fire ball and not the old skin.
    EXPECT_EQ(ball->FindPlugInOfClass(CBallPlugInType1::SGetClassInfo())->GetClassInfo(),
              CBallPlugInFireBall::SGetClassInfo());
    EXPECT_NE(ball->FindPlugInOfClass(CBallPlugInBombBall::SGetClassInfo()), nullptr) << "the bomb stays";
    EXPECT_NE(ball->FindPlugInOfClass(CBallConverterBall::SGetClassInfo()), nullptr);
    ball->AddPlugIn(new CBallPlugInRailBall());
    // The rail ball does not derive from the fire ball; they only share the skin base, and that is
    // enough for one to push out the other.
    EXPECT_EQ(ball->FindPlugInOfClass(CBallPlugInFireBall::SGetClassInfo()), nullptr);
    EXPECT_NE(ball->FindPlugInOfClass(CBallPlugInRailBall::SGetClassInfo()), nullptr);
    EXPECT_EQ(ball->GetPlugIns().size(), 3u);
}

TEST_F(BallSkinTest, AConverterTurnsEachDestroyedBrickIntoASmallExtraBallFallingWithinItsAngle)
{
    CBallAI* ball = AddBall(200.0f, 80.0f, {0.0f, -5.0f});
    ball->AddPlugIn(new CBallConverterBall());
    CSpriteList* extras = field_->GetList(kListExtraBalls);
    // Both start outside the allowed range of about -0.786 to 0.786 radians, so the first ball
    // replaces both values.
    float lowest = 1.0f;
    float highest = -1.0f;
    for (int i = 0; i < 40; ++i)
    {
        CPlayTestBrick* brick = AddBrick(200.0f, 45.0f);
        ball->HitBrick(ball->GetSprite(), brick->m_Sprite, false, {0.0f, 1.0f});
        ASSERT_TRUE(brick->IsDestroyed());
        // Nothing moves or removes the extra balls between hits, so the list grows by exactly one
        // per brick and its tail is the newest.
        ASSERT_EQ(extras->Count(), uint32_t(i + 1));
        CSprite* made = extras->GetTail();
        CBallAI* extra = GetBallOfSprite(made);
        ASSERT_NE(extra, nullptr);
        EXPECT_TRUE(extra->m_IsExtraBall);
        EXPECT_TRUE(extra->m_IsSmall);
        EXPECT_TRUE(extra->GetPlugIns().empty());
        // The new ball starts at the brick's place, not at the ball's y of 80. Its whole-number
        // and previous positions have to be set along with the exact one.
        EXPECT_EQ(made->m_Position.x, 200.0f);
        EXPECT_EQ(made->m_Position.y, 45.0f);
        EXPECT_EQ(made->m_IntPosition.x, 200);
        EXPECT_EQ(made->GetPreviousPosition()->y, 45.0f);
        const Vector2D& v = made->m_Velocity;
        // A converter left at its defaults releases at 200 pixels per second, which is 3.33 per
        // update at 60 updates per second.
        EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y), 200.0f / 60.0f, 1e-3f);
        // Screen y grows downward, so (0, 3.33) gives 0 and (-2.36, 2.36) gives +45 degrees:
        // positive means to the left.
        const float fromDown = std::atan2(-v.x, v.y); // 0 straight down
        EXPECT_LE(std::fabs(fromDown), 45.0f * kPlayPi / 180.0f + 1e-3f);
        lowest = std::min(lowest, fromDown);
        highest = std::max(highest, fromDown);
    }
    EXPECT_LT(lowest, 0.0f);
    EXPECT_GT(highest, 0.0f) << "spread to both sides";
    EXPECT_EQ(field_->GetList(kListBalls)->Count(), 1u) << "the released balls are extra balls";
}

TEST_F(BallSkinTest, EachPlugInSavesLoadsAndSavesTheSameBytes)
{
    CBallPlugInType1* skin = MakeSkin();
    skin->m_BounceSound = Sound("Bounce.wav");
    skin->m_SmallBounceSound = Sound("Thrust.wav");
    // This skin is not given to a ball, so the test has to free it.
    std::unique_ptr<CObject> owned(skin);
    ExpectRoundTrips(*skin);
    // Equal bytes alone would not reveal a field that both saving and loading leave out, so the
    // text is searched too. The generator is written by its name, not by its index in the list.
    EXPECT_NE(SavedText(*skin).find("Small Particle Generator=Small Trail"), std::string::npos) << SavedText(*skin);

    CBallConverterBall converter;
    converter.m_OverlaySequence = Sequence("Overlay");
    converter.m_StartingSpeed = 320.0f;
    converter.m_StartingAngle = 30.5f;
    ExpectRoundTrips(converter);

    CBallPlugInFireBall fireBall;
    fireBall.m_OverlaySequence = Sequence("Boom");
    fireBall.m_ParticleGenerator = Generator("Trail");
    ExpectRoundTrips(fireBall);
    CBallPlugInRailBall railBall;
    railBall.m_PrimarySequence = Sequence("Skin");
    ExpectRoundTrips(railBall);

    CBallPlugInBombBall bomb;
    bomb.m_IdleOverlaySequence = Sequence("Idle");
    bomb.m_ChargedOverlaySequence = Sequence("Charged");
    bomb.m_DetonateSequence = Sequence("Boom");
    bomb.m_DetonateSound = Sound("Score.WAV");
    bomb.m_RadiusOfExplosionX = 60.0f;
    bomb.m_RadiusOfExplosionY = 30.0f;
    bomb.m_ExplosionDelay = 0.25f;
    ExpectRoundTrips(bomb);
    EXPECT_NE(SavedText(bomb).find("Explosion Delay=0.25"), std::string::npos) << SavedText(bomb);

    // The clone a power-up hands to a ball keeps the settings.
    std::unique_ptr<CObject> clone(bomb.Clone(0, 0));
    // Clone returns a new object, owned here by the test, and it must match in its settings
    // without being attached to a ball.
    EXPECT_TRUE(clone->IsEqual(&bomb));
}
