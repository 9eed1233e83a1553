// The acid ball: its class and data, what its hit does to a brick that lets
// it dissolve, refuses or falls apart at the touch, and the hole it leaves
// where it met the brick.
#include "tests/game/powerups/BallPlugInWorld.h"

#include <cmath>
#include <vector>

#include "game/bricks/CBrickPlugAcid.h"
#include "game/powerups/CBallPlugInAcidBall.h"
#include "objects/CClassInfo.h"
#include "objects/ClassRegistry.h"
#include "tests/support/RleFrames.h"

namespace
{
// A test brick that answers the acid as told and counts its hits.
class CAcidProbeBrick : public CPlayTestBrick
{
    DECLARE_CLASS(CAcidProbeBrick)
public:
    CAcidProbeBrick() { ConstructOwnPropertyValues(); }
    ~CAcidProbeBrick() override { DestructOwnPropertyValues(); }
    void OnAcidContact(BrickAcidContact* contact) override
    {
        // The brick answers through the contact record. A brick that destroys itself here does so
        // in the middle of the ball's hit, before the ball has decided what to do next.
        contact->refuse = m_Refuse;
        if (m_DestroyAtTouch)
            DestroyNow();
    }
    uint32_t HitReaction(CSpriteAI* hitter, const Vector2D& normal) override
    {
        // Counts ordinary hits. A brick that dissolves should never get here, so zero tells
        // dissolving apart from a normal hit.
        ++m_Hits;
        return CPlayTestBrick::HitReaction(hitter, normal);
    }
    bool m_Refuse = false;
    bool m_DestroyAtTouch = false;
    int m_Hits = 0;
};
IMPLEMENT_CLASS(CAcidProbeBrick, CPlayTestBrick, 1.0f, nullptr);

// A w x h sequence of one white 5-6-5 run-length frame, clear where the
// pixel is within the radius of the frame's middle; hot spot in the middle.
CSequence* AddRleSequence(const char* name, int w, int h, float holeRadius)
{
    std::vector<uint32_t> values(size_t(w) * h, 0xFFFFu);
    std::vector<uint8_t> alpha(size_t(w) * h, 255);
    // The comparison is strict: a radius of 0 clears nothing and gives a solid frame, and a radius
    // of 6 clears offsets -5 to 5 on the middle row.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (std::hypot(float(x - w / 2), float(y - h / 2)) < holeRadius)
                alpha[size_t(y) * w + x] = 0;
    auto* frame = new CFrame();
    MakeRleAlphaFrame(*frame, values.data(), alpha.data(), uint32_t(w), uint32_t(h), 16);
    // The offset moves the frame left and up by half its size, so a 40 x 24 frame drawn at a
    // position starts 20 pixels left of it and 12 above.
    frame->SetOffset(int16_t(-w / 2), int16_t(-h / 2));
    SequenceList& list = GetSequenceList();
    CSequence* sequence = list.GetAt(list.AddItem(DString(name)));
    sequence->AddFrame(frame, false, false);
    return sequence;
}
} // namespace

class AcidBallTest : public BallPlugInWorldTest
{
protected:
    static CBallPlugInAcidBall* MakeAcid()
    {
        // The caller owns the result until it passes it to a ball with AddPlugIn. Mask and overlay
        // get different sequences, so a mix-up of the two would show in the saved text.
        auto* acid = new CBallPlugInAcidBall();
        acid->m_PrimarySequence = Sequence("Skin");
        acid->m_DissolveEffectMask = Sequence("Overlay");
        acid->m_DissolveEffectOverlay = Sequence("Boom");
        acid->m_DissolveSound = Sound("Score.WAV");
        return acid;
    }
    static CBrickPlugAcid* DissolveOf(CBrickBase* brick)
    {
        // Looks at the class info before the cast, and gives null for a brick that is not
        // dissolving, so check the result before using it.
        for (uint32_t i = 0; i < brick->m_PlugIns.m_PlugInCount; ++i)
            if (brick->m_PlugIns.m_PlugIns[i]->IsKindOf(CBrickPlugAcid::SGetClassInfo()))
                return static_cast<CBrickPlugAcid*>(brick->m_PlugIns.m_PlugIns[i]);
        return nullptr;
    }
};

TEST_F(AcidBallTest, TheClassesAreRegisteredAndTheBallsSettingsSaveAndCopy)
{
    CClassInfo* ball = ClassRegistry_Get().FindByName("CBallPlugInAcidBall");
    ASSERT_NE(ball, nullptr);
    EXPECT_FALSE(ball->IsAbstract());
    EXPECT_STREQ(ball->GetParent()->GetName(), "CBallPlugInType1");
    const uint32_t n = ball->GetPropertyCount();
    // Stops the test before n - 3 can wrap around, as n is unsigned. Counting from the end keeps
    // the checks independent of how many properties the parent classes have.
    ASSERT_GE(n, 3u);
    EXPECT_STREQ(ball->GetProperty(n - 3)->GetName(), "Dissolve Effect Mask");
    EXPECT_STREQ(ball->GetProperty(n - 2)->GetName(), "Dissolve Effect Overlay");
    EXPECT_STREQ(ball->GetProperty(n - 1)->GetName(), "Dissolve Sound");
    CClassInfo* brick = ClassRegistry_Get().FindByName("CBrickPlugAcid");
    ASSERT_NE(brick, nullptr);
    EXPECT_TRUE(brick->IsAbstract());
    EXPECT_STREQ(brick->GetParent()->GetName(), "CBrickPlugIn");

    std::unique_ptr<CBallPlugInAcidBall> acid(MakeAcid());
    ExpectRoundTrips(*acid);
    const std::string text = SavedText(*acid);
    // The settings are kept as list indexes but saved as names, so the text has to show "Overlay"
    // and not a number.
    EXPECT_NE(text.find("Dissolve Effect Mask=Overlay"), std::string::npos) << text;
    EXPECT_NE(text.find("Dissolve Sound=Score"), std::string::npos) << text;
    std::unique_ptr<CObject> clone(acid->Clone(0, 0));
    EXPECT_TRUE(clone->IsEqual(acid.get()));
}

TEST_F(AcidBallTest, ASmallAcidBallHitsWithFullStrengthAndReplacesAnotherSkin)
{
    CBallAI* ball = AddBall(300.0f, 300.0f, {0.0f, -5.0f});
    ball->MakeSmall();
    EXPECT_EQ(ball->GetHitStrength(), 0.5f);
    // The order matters: the fire ball goes on first so that the acid has a skin to replace.
    ball->AddPlugIn(new CBallPlugInFireBall());
    ball->AddPlugIn(MakeAcid());
    EXPECT_EQ(ball->GetHitStrength(), 1.0f);
    EXPECT_EQ(ball->FindPlugInOfClass(CBallPlugInFireBall::SGetClassInfo()), nullptr);
    // The acid's own sequence is "Skin", yet a small ball keeps its small look.
    EXPECT_EQ(LookOf(ball), SequenceObject("Small Ball"));
}

TEST_F(AcidBallTest, ItsHitDissolvesABrickThatLetsItAndHitsOneThatRefuses)
{
    struct Case
    {
        const char* what;
        bool refuse;
        bool destroyAtTouch;
        uint32_t reaction; // of a hit: 1 absorbs, 2 destroys
        bool dissolving;
        bool destroyed;
        int hits;
        bool sparks;
        uint32_t dissolveSounds;
        uint32_t extraBalls; // the converter's: one per brick destroyed or dissolved
    };
    // In the first case reaction 2 would destroy the brick if it were hit, but no hit is made and
    // it dissolves instead. In the last case the brick is gone after the touch, so it is neither
    // hit nor dissolved, and the converter still makes its ball.
    const Case cases[] = {
        {"lets it", false, false, 2, true, false, 0, false, 1, 1},
        {"refuses, breaks", true, false, 2, false, true, 1, false, 0, 1},
        {"refuses, absorbs", true, false, 1, false, false, 1, true, 0, 0},
        {"falls apart at the touch", false, true, 2, false, true, 0, false, 0, 1},
    };
    for (const Case& c : cases)
    {
        // Empties the field so that extra balls from the case before are not counted again.
        field_->ClearAllLists();
        auto* brick = new CAcidProbeBrick();
        brick->m_Refuse = c.refuse;
        brick->m_DestroyAtTouch = c.destroyAtTouch;
        brick->m_Reaction = c.reaction;
        AddBrick(300.0f, 200.0f, brick);
        CBallAI* ball = AddBall(300.0f, 215.0f, {0.0f, -5.0f});
        ball->AddPlugIn(MakeAcid());
        ball->AddPlugIn(new CBallConverterBall());
        // Plays keeps counting across the cases, so each case compares with the number before its
        // own hit.
        const uint32_t sounds = Plays("Score.WAV");
        // The hit is made directly, without a field update. The normal points down, from the brick
        // at y 200 to the ball at y 215.
        ball->HitBrick(ball->GetSprite(), brick->m_Sprite, false, {0.0f, 1.0f});

        EXPECT_EQ(CBrickPlugAcid::IsDissolving(*brick), c.dissolving) << c.what;
        EXPECT_EQ(brick->IsDestroyed(), c.destroyed) << c.what;
        EXPECT_EQ(brick->m_Hits, c.hits) << c.what;
        EXPECT_EQ(Particles("Spark") > 0, c.sparks) << c.what;
        EXPECT_EQ(Plays("Score.WAV") - sounds, c.dissolveSounds) << c.what;
        EXPECT_EQ(field_->GetList(kListExtraBalls)->Count(), c.extraBalls) << c.what;
        if (!c.dissolving)
            continue;
        // It takes no part in play any more: balls and shots pass.
        CSprite* sprite = brick->m_Sprite;
        EXPECT_FALSE(sprite->IsLiveForCollision());
        EXPECT_TRUE(sprite->m_Flags & CSprite::SPRITE_NO_SHADOW);
        EXPECT_TRUE(sprite->m_Flags & CSprite::SPRITE_NOT_RECORDED);
        EXPECT_EQ(sprite->m_BlitType, &DissolveOf(brick)->GetDissolve());
        // A second touch starts nothing new.
        ball->HitBrick(ball->GetSprite(), sprite, false, {0.0f, 1.0f});
        // The second hit must find the dissolve already there: another plug-in or another sound
        // would mean it had started over.
        EXPECT_EQ(brick->m_PlugIns.m_PlugInCount, 1u);
        EXPECT_EQ(Plays("Score.WAV") - sounds, 1u);
    }
}

TEST_F(AcidBallTest, ABallMeetingTheBricksLeftEdgeEatsItFromThere)
{
    CAcidProbeBrick* brick = static_cast<CAcidProbeBrick*>(AddBrick(300.0f, 200.0f, new CAcidProbeBrick()));
    auto* layer = static_cast<CLayeredSprite*>(brick->m_Sprite)->GetLayer(0);
    // A solid 40 x 24 picture gives the brick known edges: it covers -20 to 19 around its centre
    // at x 300.
    layer->cursor.SetSequence(AddRleSequence("Acid Test Brick", 40, 24, 0.0f));
    CBallPlugInAcidBall* acid = MakeAcid();
    AddRleSequence("Acid Test Hole", 64, 64, 6.0f);
    acid->m_DissolveEffectMask = Sequence("Acid Test Hole");
    // Without an overlay the mask alone decides which pixels are seen.
    acid->m_DissolveEffectOverlay = 0;
    CBallAI* ball = AddBall(279.6f, 200.4f, {5.0f, 0.0f});
    ball->AddPlugIn(acid);
    ball->HitBrick(ball->GetSprite(), brick->m_Sprite, false, {-1.0f, 0.0f});
    CBrickPlugAcid* dissolve = DissolveOf(brick);
    ASSERT_NE(dissolve, nullptr);
    // The ball's centre is 279.6 - 300 = -20.4 and 200.4 - 200 = 0.4 from the brick's, which gives
    // whole offsets of -20 and 0. The hole is centred there, on the left edge.
    EXPECT_EQ(dissolve->GetDissolve().GetOffsetX(), -20);
    EXPECT_EQ(dissolve->GetDissolve().GetOffsetY(), 0);

    CFrame target;
    target.Create(640, 480, 16);
    brick->m_Sprite->Draw(&target);
    struct Pixel
    {
        int x; // relative to the brick's centre, on its middle row
        bool shown;
    };
    // The hole around -20 clears up to -15, so -14 is the first pixel shown. The mask is 64 wide
    // and reaches from -52 to 11. Pixel 12 lies beyond it and is not drawn, although the brick
    // goes on to 19.
    const Pixel pixels[] = {{-20, false}, {-15, false}, {-14, true}, {0, true}, {11, true}, {12, false}};
    for (const Pixel& p : pixels)
    {
        // Row offsets count pixels, so row and column are added first and then doubled for 16-bit
        // pixels. Row 200 is the brick's middle row, and the low byte of a pixel comes first.
        const uint8_t* at = target.GetBits() + (size_t(target.GetPlane0RowOffsets()[200]) + size_t(300 + p.x)) * 2;
        EXPECT_EQ(uint16_t(at[0] | at[1] << 8), p.shown ? 0xF7DEu : 0u) << p.x; // (30, 62, 30)
    }
}
