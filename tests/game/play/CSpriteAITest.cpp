#include <gtest/gtest.h>

#include "tests/game/play/PlayTestHelpers.h"
#include "game/play/CAnimatedEffectAI.h"
#include "game/play/CHitterOfBricks.h"
#include "game/play/CSprite.h"
#include "objects/CClassInfo.h"
#include "objects/ClassRegistry.h"

namespace
{
class ChainA : public CSpriteAI
{
    DECLARE_CLASS(ChainA)
public:
    void Update(CSprite*, uint32_t) override {}
    void SyncWithDemoStream() override {}
    // Answers by itself and does not call the next behaviour, so the chain ends here whether the
    // answer is true or false.
    bool OnCollision(CSprite*, CSprite*, const SweepMove*) override
    {
        ++contacts;
        return swallow;
    }
    bool swallow = false;
    int contacts = 0;
};
IMPLEMENT_CLASS(ChainA, CSpriteAI, 1.0f, nullptr);

// Leaves OnCollision to its bases, which hand the contact on; this makes it the link that lets
// calls through.
class ChainBall : public CHitterOfBricks
{
    DECLARE_CLASS(ChainBall)
public:
    void Update(CSprite*, uint32_t) override {}
    void SyncWithDemoStream() override {}
    CSprite* GetSprite() override { return nullptr; }
};
IMPLEMENT_CLASS(ChainBall, CHitterOfBricks, 1.0f, nullptr);

// Adds nothing of its own; it exists to be found both as itself and as a ChainA.
class ChainC : public ChainA
{
    DECLARE_CLASS(ChainC)
};
IMPLEMENT_CLASS(ChainC, ChainA, 1.0f, nullptr);
} // namespace

TEST(CSpriteAITest, TheChainLinksFindsAndRemovesByClass)
{
    CSprite sprite;
    // An empty chain answers null to both the search and the removal.
    EXPECT_EQ(sprite.FindAIOfClass(CSpriteAI::SGetClassInfo()), nullptr);
    EXPECT_EQ(sprite.RemoveAIOfClass(CSpriteAI::SGetClassInfo()), nullptr);

    auto* a = new ChainA;
    auto* b = new ChainBall;
    auto* c = new ChainC;
    sprite.AddAI(a);
    sprite.AddAI(b);
    sprite.AddAI(c);
    EXPECT_EQ(a->m_NextAI, b);
    EXPECT_EQ(b->m_NextAI, c);
    // A base class finds the first behaviour derived from it.
    EXPECT_EQ(sprite.FindAIOfClass(CHitterOfBricks::SGetClassInfo()), b);
    EXPECT_EQ(sprite.FindAIOfClass(ChainA::SGetClassInfo()), a);
    EXPECT_EQ(sprite.FindAIOfClass(ChainC::SGetClassInfo()), c);

    // The removed behaviour comes back unlinked, so deleting it or adding it
    // again leaves the chain alone.
    CSpriteAI* removed = sprite.RemoveAIOfClass(CHitterOfBricks::SGetClassInfo());
    EXPECT_EQ(removed, b);
    EXPECT_EQ(b->m_NextAI, nullptr);
    // The gap is closed: a now points past the removed b to c.
    EXPECT_EQ(a->m_NextAI, c);
    sprite.AddAI(removed);
    // Adding puts a behaviour at the tail, so b comes back after c and not in its old place.
    EXPECT_EQ(c->m_NextAI, b);
    EXPECT_EQ(b->m_NextAI, nullptr);

    // Removing the head moves the head on.
    EXPECT_EQ(sprite.RemoveAIOfClass(ChainA::SGetClassInfo()), a);
    EXPECT_EQ(sprite.m_AI, c);
    delete a;
    // With a gone, the same search reaches c, which matches through its base class.
    EXPECT_EQ(sprite.FindAIOfClass(ChainA::SGetClassInfo()), c);
    EXPECT_EQ(sprite.RemoveAIOfClass(ChainA::SGetClassInfo()), c);
    // A removed behaviour belongs to the caller, who deletes it. The sprite keeps b.
    delete c;
    EXPECT_EQ(sprite.m_AI, b);
}

TEST(CSpriteAITest, ContactsPassDownTheChainUntilABehaviourTakesThem)
{
    CSprite sprite, other;
    // With no behaviours nobody takes the contact, so the answer is false.
    EXPECT_FALSE(sprite.OnCollision(&other, nullptr));
    auto* first = new ChainA;
    auto* probe = new ProbeAI;
    sprite.AddAI(new ChainBall);
    sprite.AddAI(first);
    sprite.AddAI(probe);
    // ChainA answers itself: the probe after it never hears of the contact.
    EXPECT_FALSE(sprite.OnCollision(&other, nullptr));
    first->swallow = true;
    EXPECT_TRUE(sprite.OnCollision(&other, nullptr));
    EXPECT_EQ(first->contacts, 2);
    EXPECT_EQ(probe->contacts, 0);
    // A sprite that is not collidable refuses without asking.
    sprite.m_Flags &= ~uint32_t(CSprite::SPRITE_COLLIDABLE);
    // Here true means that the contact is settled. The counter stays at 2, so the chain was not
    // called.
    EXPECT_TRUE(sprite.OnCollision(&other, nullptr));
    EXPECT_EQ(first->contacts, 2);

    // Polygon queries pass on to the behaviour that has one.
    EXPECT_EQ(sprite.GetCollisionPolygon(), nullptr);
    MakeBox(probe->polygon, 0, 0, 4, 4);
    CSprite plain;
    auto* head = new ChainBall;
    plain.AddAI(head);
    auto* polygonProbe = new ProbeAI;
    MakeBox(polygonProbe->polygon, 0, 0, 2, 2);
    plain.AddAI(polygonProbe);
    // Compared by address: the polygon is the second behaviour's own, reached through a head that
    // has none.
    EXPECT_EQ(plain.GetCollisionPolygon(), &polygonProbe->polygon);
}

TEST(CSpriteAITest, TheAbstractBasesCannotBeMadeByName)
{
    CClassInfo* base = ClassRegistry_Get().FindByName("CSpriteAI");
    CClassInfo* hitter = ClassRegistry_Get().FindByName("CHitterOfBricks");
    ASSERT_NE(base, nullptr);
    ASSERT_NE(hitter, nullptr);
    EXPECT_TRUE(base->IsAbstract());
    EXPECT_TRUE(hitter->IsAbstract());
    EXPECT_EQ(hitter->GetParent(), base);
}

TEST(CAnimatedEffectAITest, PlaysTheSequenceOnceAtItsRate)
{
    PreparePlayTests();
    auto sequence = MakeSequence(4);
    const struct
    {
        float rate;
        // Frames divided by rate: 4 / 0.5 = 8 and 4 / 0.25 = 16. These rates are exact in binary,
        // so the steps add up without rounding error.
        int updatesToEnd;
    } cases[] = {{1.0f, 4}, {0.5f, 8}, {0.25f, 16}};
    for (const auto& c : cases)
    {
        CSprite sprite;
        sprite.SetSequence(sequence.get());
        auto* effect = new CAnimatedEffectAI(c.rate);
        EXPECT_EQ(effect->m_WholeFrames, c.rate == 1.0f);
        sprite.AddAI(effect);
        auto* next = new ProbeAI;
        sprite.AddAI(next);
        // Stops one update short of the end, where the effect must still be alive.
        for (int update = 1; update < c.updatesToEnd; ++update)
        {
            sprite.Update();
            EXPECT_FALSE(sprite.m_Flags & CSprite::SPRITE_DEAD) << c.rate << " " << update;
            // The fraction is cut off: at rate 0.5, update 3 is at 1.5 and shows frame 1.
            EXPECT_EQ(sprite.m_FrameIndex, uint32_t(float(update) * c.rate)) << c.rate << " " << update;
        }
        sprite.Update();
        EXPECT_TRUE(sprite.m_Flags & CSprite::SPRITE_DEAD) << c.rate;
        // At the end the frame goes back to the first, so a dead sprite never points past its
        // sequence.
        EXPECT_EQ(sprite.m_FrameIndex, 0u);
        EXPECT_EQ(sprite.m_FramePosition, 0.0f);
        // The effect passes each update on, the one in which it ends included.
        EXPECT_EQ(next->updates, c.updatesToEnd);
    }

    // Backwards from the last frame: ends when it passes the first.
    CSprite sprite;
    sprite.SetSequence(sequence.get());
    // Going back by 1.5 from 3.0 gives 1.5, then 0.0, then -1.5, which is past the first frame and
    // ends it.
    sprite.m_FramePosition = 3.0f;
    sprite.AddAI(new CAnimatedEffectAI(-1.5f));
    sprite.Update();
    EXPECT_EQ(sprite.m_FrameIndex, 1u);
    sprite.Update(); // exactly 0 still shows the first frame
    EXPECT_FALSE(sprite.m_Flags & CSprite::SPRITE_DEAD);
    sprite.Update();
    EXPECT_TRUE(sprite.m_Flags & CSprite::SPRITE_DEAD);
    EXPECT_EQ(sprite.m_FrameIndex, 0u);
}
