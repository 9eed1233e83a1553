// Bricks under the acid ball: when a dissolve ends, drawn or not; what a
// dissolving brick still counts for; the bricks that refuse; the rail, the
// power-up brick and the change area meeting a dissolve.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/game/bricks/BrickTypeFixture.h"
#include "blit/BlitTypeRegistration.h"
#include "game/bricks/CBrickChangeArea.h"
#include "game/bricks/CBrickExploder.h"
#include "game/bricks/CBrickNormal.h"
#include "game/bricks/CBrickNudge.h"
#include "game/bricks/CBrickOptional.h"
#include "game/bricks/CBrickPlugAcid.h"
#include "game/bricks/CBrickPowerup.h"
#include "game/bricks/CBrickRail.h"
#include "game/bricks/CBrickSpeedChange.h"
#include "game/play/CBallAI.h"
#include "game/play/CSpriteList.h"
#include "game/powerups/CBallPlugInAcidBall.h"
#include "tests/support/RleFrames.h"

namespace
{
// Counts the "BrickDestroyed" messages its brick's scripts hear.
class AcidTestDestroyCounter : public CBrickPlugIn
{
public:
    // The counter is borrowed, so the int behind it must live until the brick can send no more
    // messages.
    explicit AcidTestDestroyCounter(int* count) : m_Count(count) {}
    void OnMessage(CMessage* message) override
    {
        if (message->GetTypeId() == MessageType_BrickDestroyed())
            ++*m_Count;
    }
    int* m_Count;
};

// A white frame of w x h with its hot spot in the middle, in the form frames
// take at the screen depth: 5-6-5 run-length with alpha planes at 16 bits,
// plain with alpha at 32.
CFrame* WhiteFrame(uint32_t depth, int w, int h)
{
    // The caller takes over the new frame; AddFrames hands it straight to a sequence.
    auto* frame = new CFrame();
    if (depth == 16)
    {
        // 0xFFFF sets all sixteen bits of a 5-6-5 pixel, which is white, though each value travels
        // in 32 bits.
        const std::vector<uint32_t> values(size_t(w) * h, 0xFFFFu);
        const std::vector<uint8_t> alpha(size_t(w) * h, 255);
        MakeRleAlphaFrame(*frame, values.data(), alpha.data(), uint32_t(w), uint32_t(h), 16);
    }
    else
    {
        // Filling with 255 sets colour and alpha bytes alike, so the frame is opaque white.
        frame->Create(uint32_t(w), uint32_t(h), 32);
        frame->FillWithByte(255);
    }
    // The offset is minus half the size: a 64 x 64 mask gets (-32, -32), the 40 x 24 brick picture
    // (-20, -12).
    frame->SetOffset(int16_t(-w / 2), int16_t(-h / 2));
    return frame;
}
} // namespace

// A test adds a brick, puts an acid ball on it with AcidBallAt, makes the hit with Touch and then
// counts brick updates. No collision search and no ball movement come into it, so update numbers
// count from the touch itself.
class AcidBricksTest : public BrickTypeTest
{
protected:
    // The files must be written before the lists are set up from them, and the style sheets are
    // set up last because they name sequences and sounds from the other lists.
    AcidBricksTest()
    {
        for (const char* name : {"Ball", "Small Ball"})
            WriteSequence(name);
        for (const char* name : {"Ball Hit Brick", "Ball Hit Brick Small"})
            m_Dir.WriteText(std::string("Resources/") + name + ".PGen", "CParticleGeneratorInfo\r\n{\r\n}\r\n");
        for (const char* name : {"Acid.wav", "Boost.wav", "Move.wav"})
            m_Dir.WriteText(std::string("Sounds/") + name, "");
        m_Dir.WriteText("Resources/Power Ups/Beta.PowerUp", "CPowerUpBase\r\n{\r\n\tName=Beta\r\n}\r\n");
        WriteSheet("PowerUp", "CBrickStyleSheetPowerup", "\tPrimary Sequence=Brick\r\n\tDestroyed Seq=Boom\r\n");
        WriteSheet("Rail", "CBrickStyleSheetRail",
                   "\tPrimary Sequence=Brick\r\n\tMoving Sequence=On\r\n\tStart Move Sound=Move.wav\r\n"
                   "\tMove Direction=Move By Side Hit\r\n");
        WriteSheet("Booster", "CBrickStyleSheetSpeedChange",
                   "\tPrimary Sequence=Brick\r\n\tSound=Boost.wav\r\n\tMultiplier=1.5\r\n");
        WriteSheet("Nudge", "CBrickStyleSheetNudge", "\tPrimary Sequence=Brick\r\n\tNudge Sound=Damaged.wav\r\n");
        WriteSheet("Exploder", "CBrickStyleSheetExploder", "\tPrimary Sequence=Brick\r\n\tDestroyed Seq=Boom\r\n");
        WriteSheet("Change Area", "CBrickStyleSheetChangeArea", "\tPrimary Sequence=Brick\r\n");
        WriteSheet("Target", "CBrickStyleSheetNormal", "\tPrimary Sequence=StageA\r\n");
        GetSoundList().Reload("Sounds", "Sounds", ".wav", ".ogg");
        GetSequenceList().RemoveAll();
        GetSequenceList().Setup("Sequences", "Resources", 0);
        GetParticleGeneratorList().RemoveAll();
        GetParticleGeneratorList().Setup("Particle Generators", "Resources", 0);
        GetPowerUpList().RemoveAll();
        GetPowerUpList().Setup("PowerUp", "Resources/Power Ups", 0);
        GetStyleSheetList().RemoveAll();
        GetStyleSheetList().Setup("BrickStyleSheet", "Resources/Brick Style Sheets", 0);
        // The acid's mask: 10 frames at 20 fps.
        m_Mask16 = AddFrames("Acid Mask 16", 16, 64, 64, 10);
        // The masks are added after the sequence list was emptied and set up, or they would be
        // lost. Ten frames at 20 fps last half a second, which is 30 updates at 60 a second.
        m_Mask32 = AddFrames("Acid Mask 32", 32, 64, 64, 10);
    }
    ~AcidBricksTest() override
    {
        // The field is emptied before the power-up list, so no brick or dropped power-up is left
        // while that list changes.
        m_Field.ClearAllLists();
        GetPowerUpList().RemoveAll();
        GetPowerUpList().Setup("PowerUp", "Resources/Power Ups", 0);
    }

    // A sequence of white frames at 20 fps in the sequence list; its index.
    static uint32_t AddFrames(const char* name, uint32_t depth, int w, int h, int frames)
    {
        SequenceList& list = GetSequenceList();
        const uint32_t index = list.AddItem(DString(name));
        CSequence* sequence = list.GetAt(index);
        for (int i = 0; i < frames; ++i)
            sequence->AddFrame(WhiteFrame(depth, w, h), false, false);
        // The rate goes in through the property's text form, as a value read from a file would.
        CPropertyDescriptor* fps = sequence->GetClassInfo()->FindProperty("Frames Per Second", nullptr);
        sequence->SetPropertyFromText(fps, DString("20"), nullptr);
        return index;
    }

    // A large acid ball just below the brick's centre, moving up.
    CBallAI* AcidBallAt(CBrickBase* brick, uint32_t mask = 0)
    {
        CBallAI* ball = m_Field.CreateBall();
        const Vector2D at = brick->m_Sprite->m_Position;
        ball->m_Sprite->SetPosition({at.x, at.y + 10.0f});
        // Y grows downwards, so a negative velocity moves the ball up towards the brick from its
        // place 10 below.
        ball->m_Sprite->m_Velocity = {0.0f, -5.0f};
        auto* acid = new CBallPlugInAcidBall();
        // A mask of 0 stands for the 16-bit mask, so sequence 0 cannot be asked for here.
        acid->m_DissolveEffectMask = mask != 0 ? mask : m_Mask16;
        acid->m_DissolveSound = GetSoundList().Find("Acid.wav", 0);
        ball->AddPlugIn(acid);
        return ball;
    }
    // Calls the ball's hit handler directly. The normal (0, 1) points down, out of the brick's
    // underside, so the brick is struck from below whatever the ball's real position.
    static void Touch(CBallAI* ball, CBrickBase* brick)
    {
        ball->HitBrick(ball->m_Sprite, brick->m_Sprite, false, {0.0f, 1.0f});
    }

    CSpriteList* Bricks() const { return m_Field.GetList(kListBricks); }
    // One update of every live brick, in list order (the dead stay in the
    // list, so pointers stay good).
    void StepBricks(int updates = 1)
    {
        // Bricks()->UpdateAll() would also drop dead sprites from the list; this loop leaves them
        // in, so a test can still ask its old pointer whether the brick is destroyed.
        for (int i = 0; i < updates; ++i)
            for (CSprite* s = Bricks()->GetHead(); s; s = s->m_Next)
                if (!(s->m_Flags & CSprite::SPRITE_DEAD))
                    s->Update();
    }
    // The live brick whose sprite stands at (x, y), or null.
    CBrickBase* BrickAt(float x, float y) const
    {
        // The positions are compared exactly, which works for bricks that stand where they were
        // put. Destroyed bricks are passed over, so a replacement is found even where the old
        // brick stood.
        for (CSprite* s = Bricks()->GetHead(); s; s = s->m_Next)
        {
            CBrickBase* brick = GetBrickOfSprite(s);
            if (brick && !brick->IsDestroyed() && s->m_Position.x == x && s->m_Position.y == y)
                return brick;
        }
        return nullptr;
    }

    // Indices in the sequence list, filled in by the constructor; the mask's depth has to match
    // the depth drawn at.
    uint32_t m_Mask16 = 0;
    uint32_t m_Mask32 = 0;
};

// The mask plays for 30 updates and the brick goes in the next one. Running each depth with and
// without drawing shows that updates alone drive the dissolve, so a brick that is never drawn ends
// just as soon.
TEST_F(AcidBricksTest, ATenFrameMaskAtTwentyFpsEndsTheBrickInUpdate31DrawnOrNotAtEitherDepth)
{
    struct Case
    {
        uint32_t depth;
        bool drawn;
    };
    const Case cases[] = {{16, false}, {16, true}, {32, false}, {32, true}};
    for (const Case& c : cases)
    {
        m_Field.ClearAllLists();
        CBrickNormal* brick = Add<CBrickNormal>("Normal", 200, 150);
        // The picture is made once per depth: the undrawn case adds it, and the drawn case that
        // follows finds it by name.
        const std::string look = "Acid Brick " + std::to_string(c.depth);
        uint32_t lookIndex = SequenceIndex(look.c_str());
        if (lookIndex == VirtualArrayBase::kNoIndex)
            lookIndex = AddFrames(look.c_str(), c.depth, 40, 24, 1);
        brick->m_Sprite->GetLayer(0)->cursor.SetSequence(GetSequenceList().GetAt(lookIndex));
        CBallAI* ball = AcidBallAt(brick, c.depth == 16 ? m_Mask16 : m_Mask32);
        Touch(ball, brick);
        ASSERT_TRUE(CBrickPlugAcid::IsDissolving(*brick));

        CFrame target;
        target.Create(400, 300, c.depth);
        uint32_t endedAt = 0;
        // The limit leaves nine updates to spare. If the brick never goes, endedAt stays 0 and the
        // check after the loop fails with that value.
        for (uint32_t update = 1; update <= 40 && !endedAt; ++update)
        {
            StepBricks();
            if (brick->IsDestroyed())
                endedAt = update;
            else if (c.drawn)
                brick->m_Sprite->Draw(&target);
        }
        EXPECT_EQ(endedAt, 31u) << c.depth << (c.drawn ? " drawn" : "");
        // The drawn brick went through the dissolve: its middle shows.
        if (c.drawn)
        {
            // Row offset plus column counts pixels, so the sum is scaled to bytes: by 2 at 16
            // bits, by 4 at 32. The pixel is the brick's centre, (200, 150).
            EXPECT_NE(target.GetBits()[(size_t(target.GetPlane0RowOffsets()[150]) + 200) * (c.depth / 8)], 0)
                << c.depth;
        }
    }
}

TEST_F(AcidBricksTest, ADissolvingBrickTakesNoPartInPlayAndCountsWithoutEffectsWhenItGoes)
{
    CBrickNormal* brick = Add<CBrickNormal>("Normal", 200, 150);
    int destroyedMessages = 0;
    brick->m_PlugIns.AddPlugIn(new AcidTestDestroyCounter(&destroyedMessages));
    // Points, bricks destroyed and sounds are running totals, so each is noted before the touch
    // and compared as a difference.
    const int32_t points = PointsScored();
    const uint32_t destroyed = GetStats().GetCurrentGame().m_BricksDestroyed;
    const uint32_t sounds = Plays("Acid.wav");
    Touch(AcidBallAt(brick), brick);
    EXPECT_EQ(Plays("Acid.wav") - sounds, 1u);
    CSprite* sprite = brick->m_Sprite;
    EXPECT_FALSE(sprite->m_Flags & CSprite::SPRITE_COLLIDABLE);
    EXPECT_TRUE(sprite->m_Flags & CSprite::SPRITE_NO_SHADOW);
    EXPECT_TRUE(sprite->m_Flags & CSprite::SPRITE_NOT_RECORDED);
    // The touch itself scores nothing; the 5 points come with the destruction in update 31.
    EXPECT_EQ(PointsScored(), points);

    StepBricks(31);
    ASSERT_TRUE(brick->IsDestroyed());
    EXPECT_EQ(PointsScored() - points, 5);
    EXPECT_EQ(GetStats().GetCurrentGame().m_BricksDestroyed - destroyed, 1u);
    EXPECT_EQ(destroyedMessages, 1);
    // Effects and sparks are compared with 0 and not with a noted total, so nothing earlier in
    // this test may spawn any.
    EXPECT_EQ(EffectsSpawned(), 0u);
    EXPECT_EQ(SparksSpawned(), 0u);
}

TEST_F(AcidBricksTest, ASmallAcidBallHitsTheBricksThatRefuseAcidAsAnyBallWould)
{
    struct Case
    {
        const char* what;
        // A function and not a brick, because the field is emptied before each case and would take
        // bricks made in advance with it.
        std::function<CBrickBase*()> add;
        std::function<bool(CBrickBase*, CBallAI*)> hitAsUsual;
    };
    // The nudge case notes its sound count while this table is built, before any case runs. Its
    // check for exactly one more play therefore also needs the earlier cases to leave Damaged.wav
    // unplayed.
    const Case cases[] = {
        {"speed changer", [this] { return Add<CBrickSpeedChange>("Booster", 200, 150); },
         [](CBrickBase*, CBallAI* ball) { return ball->m_SpeedChangeTotal > 0; }},
        {"exploder", [this] { return Add<CBrickExploder>("Exploder", 200, 150); },
         [](CBrickBase* brick, CBallAI*) { return brick->IsDestroyed(); }},
        {"optional", [this] { return Add<CBrickOptional>("Optional", 200, 150); },
         [](CBrickBase* brick, CBallAI*) { return brick->IsDestroyed(); }},
        // Its update runs no plug-ins, so a dissolve would never end.
        {"nudge", [this] { return Add<CBrickNudge>("Nudge", 200, 150); },
         [nudged = Plays("Damaged.wav")](CBrickBase*, CBallAI*) { return Plays("Damaged.wav") == nudged + 1; }},
    };
    for (const Case& c : cases)
    {
        m_Field.ClearAllLists();
        CBrickBase* brick = c.add();
        CBallAI* ball = AcidBallAt(brick);
        // Made small before the hit, so that the strength checked next is the one the brick meets.
        ball->MakeSmall();
        EXPECT_EQ(ball->GetHitStrength(), 1.0f) << c.what;
        Touch(ball, brick);
        EXPECT_FALSE(CBrickPlugAcid::IsDissolving(*brick)) << c.what;
        EXPECT_TRUE(c.hitAsUsual(brick, ball)) << c.what;
    }
}

TEST_F(AcidBricksTest, AMovingRailTouchedByAcidTurnsAsIfHitFromBelowAndDissolvesOnTheWay)
{
    auto* rail = Add<CBrickRail>("Rail", 100, 400);
    // The rail moves against the hit normal: (-1, 0) sends it right, and the (0, 1) of Touch later
    // sends it up.
    rail->OnHit(&m_Large, {-1.0f, 0.0f}); // sets it going right
    StepBricks(2);
    const float x = rail->m_Sprite->m_Position.x;
    EXPECT_GT(x, 120.0f);
    Touch(AcidBallAt(rail), rail);
    EXPECT_TRUE(rail->m_Moving);
    EXPECT_EQ(rail->m_Velocity.x, 0.0f);
    EXPECT_NEAR(rail->m_Velocity.y, -7.7f, 1e-5f);
    EXPECT_TRUE(CBrickPlugAcid::IsDissolving(*rail));
    // Thirty updates at 7.7 take the rail 231 up, from 400 to 169. It is still alive then, and the
    // single update after that is the 31st, which ends it.
    StepBricks(30);
    ASSERT_FALSE(rail->IsDestroyed());
    EXPECT_NEAR(rail->m_Sprite->m_Position.y, 400.0f - 30 * 7.7f, 0.01f);
    EXPECT_EQ(rail->m_Sprite->m_Position.x, x);
    StepBricks();
    EXPECT_TRUE(rail->IsDestroyed());
}

TEST_F(AcidBricksTest, APowerUpBrickUnderAcidDropsTwentyUpdatesAfterTheTouchAndNotWhenItGoes)
{
    auto* brick = Add<CBrickPowerup>("PowerUp", 200, 150);
    brick->AddForcedPowerUp(GetPowerUpList().Find("Beta", VirtualArrayBase::kNoIndex));
    Touch(AcidBallAt(brick), brick);
    CSpriteList* dropped = m_Field.GetList(kListPowerUps);
    // Nineteen updates drop nothing and the 20th drops the power-up. Eleven more make 31, when the
    // brick goes without a second drop.
    StepBricks(19);
    EXPECT_EQ(dropped->Count(), 0u);
    StepBricks();
    EXPECT_EQ(dropped->Count(), 1u);
    StepBricks(11);
    EXPECT_TRUE(brick->IsDestroyed());
    EXPECT_EQ(dropped->Count(), 1u);
}

TEST_F(AcidBricksTest, AChangeAreaCatchingADissolvingBrickMakesANewBrickWithoutTheAcid)
{
    auto* area = Add<CBrickChangeArea>("Change Area", 200, 150);
    area->m_ChangeToStyle = Sheet("Target");
    // The brick stands 30 from the area's centre, half of the default radius of 60, so its change
    // comes after about half of the 0.25 second delay. That is some 7 updates, long before the
    // acid would end it in update 31.
    CBrickNormal* brick = Add<CBrickNormal>("Normal", 230, 150);
    Touch(AcidBallAt(brick), brick);
    ASSERT_TRUE(CBrickPlugAcid::IsDissolving(*brick));
    EXPECT_TRUE(area->OnHit(&m_Large, {0.0f, 1.0f}));

    CBrickBase* changed = nullptr;
    // UpdateAll may remove the replaced brick, so the old pointer is not used again and the brick
    // is looked up by place each time. Twenty updates are too few for the dissolve to finish
    // first.
    for (int update = 0; update < 20 && !changed; ++update)
    {
        Bricks()->UpdateAll();
        CBrickBase* now = BrickAt(230, 150);
        if (now && now->m_StyleSheetIndex == Sheet("Target"))
            changed = now;
    }
    ASSERT_NE(changed, nullptr);
    EXPECT_FALSE(CBrickPlugAcid::IsDissolving(*changed));
    CSprite* sprite = changed->m_Sprite;
    EXPECT_TRUE(sprite->IsLiveForCollision());
    EXPECT_FALSE(sprite->m_Flags & CSprite::SPRITE_NO_SHADOW);
    EXPECT_EQ(sprite->m_BlitType, GetTransparentMaskBlitType());
    // Forty updates are more than the 31 a dissolve takes, so acid carried over to the new brick
    // would have destroyed it by now.
    for (int update = 0; update < 40; ++update)
        Bricks()->UpdateAll();
    EXPECT_EQ(BrickAt(230, 150), changed);
}
