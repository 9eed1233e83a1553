// The playfield's brick finders by reference and the name cache behind them.
#include <memory>

#include "tests/game/play/PlayWorld.h"
#include "game/play/BrickNameMap.h"
#include "game/bricks/CScriptReferenceToTarget.h"
#include "game/play/PlayBrick.h"
#include "objects/CClassInfo.h"
#include "objects/CStringProperty.h"

// Tests two ways of reaching a brick: from its sprite, by walking the behaviour chain, and from a
// script reference, by name. The reference lookup walks the brick list once and leaves its result,
// even a miss, in the map that GetBrickNameMap returns, so later lookups depend on that map being
// emptied when a name changes. The tests tell the two sources apart by changing m_Name directly,
// which the map can't notice, or through the Name property, which empties it.
class PlayfieldFindersTest : public PlayWorldTest
{
protected:
    static std::unique_ptr<CScriptReferenceToTarget> Reference(const char* name)
    {
        auto reference = std::make_unique<CScriptReferenceToTarget>();
        reference->m_Name = name;
        return reference;
    }
};

TEST_F(PlayfieldFindersTest, ASpritesBrickIsTheFirstBrickDownItsBehaviourChain)
{
    CPlayTestBrick* brick = AddBrick(100.0f, 100.0f);
    EXPECT_EQ(PlayBrick_OfSprite(brick->m_Sprite), brick);
    EXPECT_EQ(GetBrickOf(PlayBrick_OfSprite(brick->m_Sprite)), brick);

    // The chain starts with a behaviour that is no brick, so the finder has to step over it: it
    // gives null while the probe stands alone and the brick once one is added behind it.
    auto* sprite = new CSprite();
    sprite->AddAI(new ProbeAI());
    field_->GetList(kListBricks)->Append(sprite);
    EXPECT_EQ(PlayBrick_OfSprite(sprite), nullptr);
    auto* behind = new CPlayTestBrick();
    sprite->AddAI(behind);
    EXPECT_EQ(PlayBrick_OfSprite(sprite), behind);
    EXPECT_EQ(PlayBrick_OfSprite(nullptr), nullptr);
    EXPECT_EQ(GetBrickOf(nullptr), nullptr);
}

TEST_F(PlayfieldFindersTest, AReferenceIsLookedUpOnceAndAMissIsCachedAsNone)
{
    CPlayTestBrick* gate = AddBrick(100.0f, 100.0f);
    gate->m_Name = "Gate";
    const auto reference = Reference("gate");
    EXPECT_EQ(field_->FindBrickByReference(reference.get()), gate);
    // Renamed past the setter: only a second walk of the list could notice.
    gate->m_Name = "Other";
    EXPECT_EQ(field_->FindBrickByReference(reference.get()), gate);

    const auto missing = Reference("Nowhere");
    EXPECT_EQ(field_->FindBrickByReference(missing.get()), nullptr);
    // Starts out non-null so that the null seen below must have been written by Find. Its true
    // result means that an entry exists, which is how a cached miss differs from a name never
    // looked up.
    PlayBrick* cached = gate;
    ASSERT_TRUE(GetBrickNameMap().Find("NOWHERE", &cached));
    EXPECT_EQ(cached, nullptr);
}

TEST_F(PlayfieldFindersTest, RenamingThroughTheNamePropertyEmptiesTheCache)
{
    CPlayTestBrick* first = AddBrick(100.0f, 100.0f);
    first->m_Name = "Lever";
    const auto lever = Reference("Lever");
    const auto handle = Reference("Handle");
    EXPECT_EQ(field_->FindBrickByReference(lever.get()), first);
    // This miss is cached too. Unless the rename empties the map, "Handle" would go on finding
    // nothing and "Lever" would go on finding the renamed brick.
    EXPECT_EQ(field_->FindBrickByReference(handle.get()), nullptr);

    CStringProperty* name = static_cast<CStringProperty*>(first->GetClassInfo()->FindProperty("Name", nullptr));
    ASSERT_NE(name, nullptr);
    name->SetValue(first, DString("Handle"));
    EXPECT_EQ(field_->FindBrickByReference(handle.get()), first);
    EXPECT_EQ(field_->FindBrickByReference(lever.get()), nullptr);
}

TEST_F(PlayfieldFindersTest, EveryMatchIsCollectedInListOrderAndAnEmptyNameFindsNothing)
{
    struct Case
    {
        const char* name;
        // Indices into bricks, in list order: "wall" matches 0, 2 and 4 whatever the case. Brick 3
        // has an empty name, yet an empty reference must not match it.
        std::vector<int> expected;
    };
    std::vector<CPlayTestBrick*> bricks;
    for (const char* name : {"Wall", "door", "WALL", "", "wall"})
    {
        bricks.push_back(AddBrick(100.0f + 40.0f * float(bricks.size()), 100.0f));
        bricks.back()->m_Name = name;
    }
    for (const Case& c : {Case{"wall", {0, 2, 4}}, Case{"Door", {1}}, Case{"", {}}, Case{"Gate", {}}})
    {
        const auto reference = Reference(c.name);
        std::vector<PlayBrick*> found;
        field_->FindBricksByReference(reference.get(), &found);
        std::vector<PlayBrick*> expected;
        for (int i : c.expected)
            expected.push_back(bricks[size_t(i)]);
        EXPECT_EQ(found, expected) << c.name;
        EXPECT_EQ(field_->FindBrickByReference(reference.get()), expected.empty() ? nullptr : expected.front())
            << c.name;
    }
}
