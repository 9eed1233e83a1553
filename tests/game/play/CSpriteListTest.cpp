/*
 * Exercises the doubly linked sprite list from four sides: linking and replacing, unlinking
 * sprites the list does not hold, the update pass that deletes dead sprites, and the pairwise
 * collision of two lists. Walk turns a list into a vector and checks the back links on the way, so
 * a comparison of orders also checks the structure. ReplacingAI changes the list from inside its
 * own update pass. The collision tests read their results from a PairLog, in which a sprite is
 * known by the id stored in its x position.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/game/play/PlayTestHelpers.h"
#include "game/play/CSprite.h"
#include "game/play/CSpriteList.h"
#include "game/play/TestSeams.h"

namespace
{
// Follows m_Next from the head and expects each m_Prev to name the sprite just visited and the
// tail to be the last one. On an empty list last stays null, so the tail must be null too.
std::vector<CSprite*> Walk(const CSpriteList& list)
{
    std::vector<CSprite*> out;
    CSprite* last = nullptr;
    for (CSprite* s = list.GetHead(); s; s = s->m_Next)
    {
        EXPECT_EQ(s->m_Prev, last);
        last = s;
        out.push_back(s);
    }
    EXPECT_EQ(list.GetTail(), last);
    return out;
}

// On its first update: puts a fresh sprite in its sprite's place, moves
// itself over to it and deletes the old sprite, as a delayed style change
// does.
class ReplacingAI : public CSpriteAI
{
    DECLARE_CLASS(ReplacingAI)
public:
    void Update(CSprite* sprite, uint32_t) override
    {
        ++updates;
        // From the second update on, the behaviour sits on the new sprite and only counts; without
        // this return it would replace its sprite again in every pass.
        if (replaced)
            return;
        replaced = new CSprite;
        list->Replace(sprite, replaced);
        // The behaviour is detached before the delete because it is still used afterwards: the
        // last line reads the member replaced through this.
        CSpriteAI* self = sprite->RemoveAIOfClass(ReplacingAI::SGetClassInfo());
        EXPECT_EQ(self, this);
        delete sprite;
        replaced->AddAI(self);
    }
    void SyncWithDemoStream() override {}

    CSpriteList* list = nullptr;
    CSprite* replaced = nullptr;
    int updates = 0;
};
IMPLEMENT_CLASS(ReplacingAI, CSpriteAI, 1.0f, nullptr);
} // namespace

TEST(CSpriteListTest, LinksStayConsistentThroughEveryOperation)
{
    CSpriteList list;
    CSprite* a = list.Append(new CSprite);
    CSprite* b = list.Append(new CSprite);
    auto* c = new CSprite;
    list.Prepend(c);
    EXPECT_EQ(Walk(list), (std::vector<CSprite*>{c, a, b}));
    EXPECT_EQ(list.Count(), 3u);

    // Middle, tail, head, only.
    list.Unlink(a);
    EXPECT_EQ(Walk(list), (std::vector<CSprite*>{c, b}));
    // Unlink also clears the links of the sprite it takes out, which is then free to be appended
    // again.
    EXPECT_EQ(a->m_Next, nullptr);
    EXPECT_EQ(a->m_Prev, nullptr);
    // Turns c, b into c, b, a, so that the next Unlink takes the tail, the one after it the head,
    // and the last one the only sprite.
    list.Append(a);
    list.Unlink(a);
    list.Unlink(c);
    EXPECT_EQ(Walk(list), (std::vector<CSprite*>{b}));
    list.Unlink(b);
    EXPECT_EQ(Walk(list), (std::vector<CSprite*>{}));
    for (CSprite* s : {a, b, c})
        list.Append(s);

    auto* d = new CSprite;
    list.Replace(b, d);
    EXPECT_EQ(Walk(list), (std::vector<CSprite*>{a, d, c}));
    // Replace does not delete the sprite it takes out. b is no longer in the list, so DeleteAll
    // would not reach it and the test deletes it here.
    delete b;
    auto* e = new CSprite;
    list.Replace(a, e);
    auto* f = new CSprite;
    list.Replace(c, f);
    EXPECT_EQ(Walk(list), (std::vector<CSprite*>{e, d, f}));
    delete a;
    delete c;
    list.DeleteAll();
    EXPECT_EQ(list.Count(), 0u);
}

TEST(CSpriteListTest, UnlinkOfASpriteOfAnotherListOrAReplacedOneChangesNothing)
{
    CSpriteList first, second;
    CSprite* a = first.Append(new CSprite);
    CSprite* b = first.Append(new CSprite);
    CSprite* other = second.Append(new CSprite);

    // other is alone in its list, so both its links are null. An Unlink that took a null m_Prev to
    // mean "this is my head" would cut a and b off from the first list.
    first.Unlink(other);
    EXPECT_EQ(Walk(first), (std::vector<CSprite*>{a, b}));
    EXPECT_EQ(Walk(second), (std::vector<CSprite*>{other}));

    auto* replacement = new CSprite;
    first.Replace(a, replacement);
    first.Unlink(a);
    second.Unlink(a);
    EXPECT_EQ(Walk(first), (std::vector<CSprite*>{replacement, b}));
    EXPECT_EQ(Walk(second), (std::vector<CSprite*>{other}));
    delete a;

    CSprite loose;
    first.Unlink(&loose);
    EXPECT_EQ(first.Count(), 2u);
}

TEST(CSpriteListTest, UpdateAllDeletesTheDeadAfterEveryUpdate)
{
    int deletions = 0;
    CSpriteList list;
    std::vector<ProbeAI*> probes;
    for (int i = 0; i < 4; ++i)
    {
        auto* sprite = new CountedSprite(&deletions);
        auto* probe = new ProbeAI;
        sprite->AddAI(probe);
        probes.push_back(probe);
        list.Append(sprite);
    }
    int deadUpdates = 0;
    // The count is kept in a local so that it can be read after the pass has deleted the sprite.
    probes[0]->updatesSeen = &deadUpdates;
    list.GetHead()->m_Flags |= CSprite::SPRITE_DEAD;
    // A lifetime of 1 lets the tail live through the first pass, which deletes only the head (4 to
    // 3 sprites). The second pass finds the lifetime used up, marks the tail dead and deletes it
    // at once (3 to 2).
    list.GetTail()->m_Lifetime = 1;
    list.UpdateAll();
    // The dead one still updates in the pass that deletes it.
    EXPECT_EQ(deadUpdates, 1);
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(list.Count(), 3u);
    list.UpdateAll();
    EXPECT_EQ(deletions, 2);
    EXPECT_EQ(list.Count(), 2u);
}

TEST(CSpriteListTest, ABehaviourMayReplaceAndDeleteItsOwnSprite)
{
    CSpriteList list;
    CSprite* first = list.Append(new CSprite);
    auto* replacing = new ReplacingAI;
    replacing->list = &list;
    first->AddAI(replacing);
    auto* after = new CSprite;
    auto* probe = new ProbeAI;
    after->AddAI(probe);
    after->m_Velocity = {1.0f, 0.0f};
    list.Append(after);

    list.UpdateAll();
    // One update, not two: the sprite put in during the pass is not updated until the next one.
    EXPECT_EQ(replacing->updates, 1);
    EXPECT_EQ(probe->updates, 1);
    // The default damping takes the velocity from 1 to 0.95 before the move, so 0.95 means exactly
    // one update. The pass went on to the next sprite although the one before it was deleted.
    EXPECT_FLOAT_EQ(after->m_Position.x, 0.95f);
    EXPECT_EQ(Walk(list), (std::vector<CSprite*>{replacing->replaced, after}));
    EXPECT_EQ(Sprite_GetBeingUpdated(), nullptr);
    list.UpdateAll();
    EXPECT_EQ(replacing->updates, 2);
}

namespace
{
struct PairLog
{
    std::vector<std::pair<int, int>> calls; // (side, id of the first sprite)
};

int IdOf(CSprite* sprite)
{
    // Undoes the id * 100 of the fixture's Add: 300.0 gives 3.
    return int(sprite->m_Position.x) / 100;
}

void LogA(CSprite* sprite, CSprite*, void* argument)
{
    static_cast<PairLog*>(argument)->calls.push_back({0, IdOf(sprite)});
}

void LogB(CSprite* sprite, CSprite*, void* argument)
{
    static_cast<PairLog*>(argument)->calls.push_back({1, IdOf(sprite)});
}
} // namespace

class CollideSpriteListsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PreparePlayTests();
        m_sequence = MakeSequence(1, "15", GetScreenBitDepth());
    }
    // A 1 x 2 sprite; everything stands at the same integer place, so every
    // pair touches; the position's hundreds name it.
    CSprite* Add(CSpriteList& list, int id)
    {
        auto* sprite = new CSprite;
        sprite->SetSequence(m_sequence.get());
        // Written directly and not through SetPosition, which would move the integer position as
        // well and so pull the sprites apart.
        sprite->m_Position = {float(id * 100), 0.0f};
        return list.Append(sprite);
    }
    std::unique_ptr<CSequence> m_sequence;
};

TEST_F(CollideSpriteListsTest, OneListTestsEachPairOnceAndTwoListsEveryPairInOrderAThenB)
{
    CSpriteList list;
    for (int id = 1; id <= 3; ++id)
        Add(list, id);
    PairLog log;
    EXPECT_TRUE(CollideSpriteLists(&list, &LogA, &log, &list, nullptr, nullptr));
    // The pairs are (1, 2), (1, 3) and (2, 3), so the first sprites are 1, 1, 2. The null second
    // callback is simply not called.
    EXPECT_EQ(log.calls, (std::vector<std::pair<int, int>>{{0, 1}, {0, 1}, {0, 2}}));

    CSpriteList a, b;
    Add(a, 1);
    Add(a, 2);
    Add(b, 7);
    Add(b, 8);
    log.calls.clear();
    // Each callback gets the sprite of its own list first: pair (1, 7) logs {0, 1} from LogA and
    // then {1, 7} from LogB. Four pairs make eight entries.
    EXPECT_TRUE(CollideSpriteLists(&a, &LogA, &log, &b, &LogB, &log));
    EXPECT_EQ(log.calls,
              (std::vector<std::pair<int, int>>{{0, 1}, {1, 7}, {0, 1}, {1, 8}, {0, 2}, {1, 7}, {0, 2}, {1, 8}}));

    // Dead or inactive sprites take no part.
    for (CSprite* s = a.GetHead(); s; s = s->m_Next)
        s->m_Flags = 7;
    b.GetHead()->SetActive(false);
    b.GetTail()->SetActive(false);
    log.calls.clear();
    // The result tells whether a pair touched, so with no sprite taking part it is false.
    EXPECT_FALSE(CollideSpriteLists(&a, &LogA, &log, &b, &LogB, &log));
    EXPECT_TRUE(log.calls.empty());
}
