/*
 * Exercises what objects get from their class record and property descriptors: creation with
 * defaults, copying, comparing, resetting, describing, deltas, cloning and arrays. Tests set
 * ordinary fields directly and the dynamic Bonus value through the descriptor that CTestShape
 * shares, then check what a CObject operation did with both kinds. Bonus lives in a separate
 * store, which a fresh or reset object does not have.
 */
#include "objects/CObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/objects/TestClasses.h"
#include "objects/CClassThatCanNotBeConstructedOrDerivedFrom.h"
#include "objects/CIntProperty.h"
#include "objects/DynamicPropertyStore.h"
#include "objects/MessageStream.h"
#include "objects/ObjectPointerSink.h"
#include "objects/ObjectVisitor.h"

namespace
{
template <class T>
std::unique_ptr<T> Make()
{
    // The record's factory returns a CObject pointer; the cast down is valid because the record is
    // T's own. The unique_ptr takes over the object.
    return std::unique_ptr<T>(static_cast<T*>(T::SGetClassInfo()->CreateObject(0, 0xFFFFFFFFu)));
}

std::string Description(CObject& object, const char* word = nullptr)
{
    DString out;
    object.GetDescription(&out, word);
    return out.CStr();
}

TEST(CObjectTest, EachLevelMakesAndEndsItsOwnValuesOnce)
{
    // The counters are static and keep counting across tests, so only the differences from here on
    // mean anything.
    const int initBefore = CTestCounted::s_initCalls;
    const int destroyBefore = CTestCounted::s_destroyCalls;
    {
        auto counted = Make<CTestCounted>();
        ASSERT_NE(counted, nullptr);
        EXPECT_EQ(CTestCounted::s_initCalls, initBefore + 1);
        EXPECT_EQ(counted->GetDynamicPropertyStore(), nullptr);
    }
    EXPECT_EQ(CTestCounted::s_destroyCalls, destroyBefore + 1);
}

TEST(CObjectTest, CopyFromSharesWhatTheClassesShareAndResetsTheRest)
{
    auto brick = Make<CTestBrickBasicDestructible>();
    brick->m_hits = 9;
    brick->m_speed = 4.0f;
    brick->m_coinsNeeded = 12;
    brick->m_flags = CTestBrickBasicDestructible::kCrackedFlag;
    CTestShape::BonusProperty().SetDynamicValue(brick.get(), 42);

    // Sibling: the shape's properties are copied, its own one reset.
    auto sibling = Make<CTestSiblingShape>();
    sibling->m_labelCount = 8;
    // Read after the sibling has been made, so that only setter calls made by CopyFrom itself
    // would show.
    const int setterCalls = CTestSiblingShape::s_setterCalls;
    sibling->CopyFrom(brick.get());
    EXPECT_EQ(sibling->m_hits, 9);
    EXPECT_EQ(sibling->m_speed, 4.0f);
    EXPECT_EQ(sibling->m_labelCount, 3);
    EXPECT_EQ(CTestSiblingShape::s_setterCalls, setterCalls); // defaults are stored directly
    EXPECT_EQ(CTestShape::BonusProperty().GetDynamicValue(sibling.get()), 42);

    // Classes sharing only CObject: the dynamic values go across, the rest
    // of the target is reset.
    auto ball = Make<CTestBallAI>();
    ball->CopyFrom(brick.get());
    ASSERT_NE(ball->GetDynamicPropertyStore(), nullptr);
    EXPECT_EQ(ball->GetDynamicPropertyStore()->GetCount(), 1u);
    auto other = Make<CTestBrickBasicDestructible>();
    other->m_coinsNeeded = 77;
    // The ball has no field for Coins Needed, so 77 goes back to the default 1, while Bonus still
    // arrives as 42: a dynamic value survives the detour through an unrelated class.
    other->CopyFrom(ball.get());
    EXPECT_EQ(other->m_coinsNeeded, 1u);
    EXPECT_EQ(CTestShape::BonusProperty().GetDynamicValue(other.get()), 42);

    // From the subclass: everything; from the base class: the base's part.
    auto copy = Make<CTestBrickBasicDestructible>();
    copy->CopyFrom(brick.get());
    EXPECT_TRUE(copy->IsEqual(brick.get()));
    CTestShape base;
    base.m_hits = 5;
    // The copy held all of the brick's values, Bonus included. The base has no dynamic values, so
    // the copy's store must go, along with the values that only the subclass has.
    copy->CopyFrom(&base);
    EXPECT_EQ(copy->m_hits, 5);
    EXPECT_EQ(copy->m_coinsNeeded, 1u);
    EXPECT_EQ(copy->m_flags, 0u);
    EXPECT_EQ(copy->GetDynamicPropertyStore(), nullptr);

    // Copying an object onto itself keeps its values.
    brick->CopyFrom(brick.get());
    // Source and target are the same object here, so dropping the target's dynamic values before
    // reading the source's would lose the 42.
    EXPECT_EQ(CTestShape::BonusProperty().GetDynamicValue(brick.get()), 42);
}

TEST(CObjectTest, EqualityNeedsTheSameClassAndValues)
{
    auto a = Make<CTestBrickBasicDestructible>();
    auto b = Make<CTestBrickBasicDestructible>();
    EXPECT_TRUE(a->IsEqual(b.get()));
    b->m_flags = 1; // not the flag's bit
    EXPECT_TRUE(a->IsEqual(b.get()));
    b->m_flags = CTestBrickBasicDestructible::kCrackedFlag;
    EXPECT_FALSE(a->IsEqual(b.get()));
    b->m_flags = 0;
    // 7 is also what Bonus reads as without a value, yet the objects now differ: equality looks at
    // whether a dynamic value is present, not just at what GetDynamicValue returns.
    CTestShape::BonusProperty().SetDynamicValue(b.get(), 7);
    EXPECT_FALSE(a->IsEqual(b.get()));
    CTestShape::BonusProperty().SetDynamicValue(a.get(), 7);
    EXPECT_TRUE(a->IsEqual(b.get()));

    // A smaller object of another class is never read through this class's
    // descriptors.
    auto ball = Make<CTestBallAI>();
    EXPECT_FALSE(ball->IsEqual(a.get()));
    EXPECT_FALSE(a->IsEqual(ball.get()));
    EXPECT_FALSE(a->IsEqual(nullptr));
}

TEST(CObjectTest, DefaultsAndDynamicValues)
{
    auto brick = Make<CTestBrickBasicDestructible>();
    CIntProperty& bonus = CTestShape::BonusProperty();
    EXPECT_TRUE(brick->AreAllPropertiesDefault());
    EXPECT_EQ(bonus.GetDynamicValue(brick.get()), 7); // the default without a value
    EXPECT_FALSE(brick->HasDynamicValue(&bonus));

    // The new block already holds the default 7. A second AddDynamicValue returns null because the
    // value exists, whereas GetOrCreateDynamicValue hands back the existing block.
    void* block = brick->AddDynamicValue(&bonus);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(*static_cast<int32_t*>(block), 7);
    EXPECT_EQ(brick->AddDynamicValue(&bonus), nullptr);
    EXPECT_EQ(brick->GetOrCreateDynamicValue(&bonus), block);
    // A stored dynamic value makes the object non-default even when it equals the default, as this
    // 7 does.
    EXPECT_FALSE(brick->AreAllPropertiesDefault());

    brick->m_hits = 50;
    brick->ResetToDefaults();
    EXPECT_EQ(brick->m_hits, 1);
    EXPECT_EQ(brick->GetDynamicPropertyStore(), nullptr);
    EXPECT_TRUE(brick->AreAllPropertiesDefault());

    // A fresh value made without its default starts from zero.
    void* bare = brick->GetOrCreateDynamicValue(&bonus);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(*static_cast<int32_t*>(bare), 0);
    EXPECT_TRUE(brick->RemoveDynamicValue(&bonus));
    EXPECT_FALSE(brick->RemoveDynamicValue(&bonus));
    EXPECT_FALSE(brick->HasDynamicValue(&bonus));
}

TEST(CObjectTest, UnknownLinesNamingDynamicPropertiesCreateThem)
{
    auto shape = Make<CTestSiblingShape>();
    CIntProperty& bonus = CTestShape::BonusProperty();
    // Neither a zero nor an empty text creates a value for Bonus, and a name that belongs to no
    // dynamic property is passed over without an error.
    shape->ReadCustomProperties(DString("Bonus"), DString("0"), nullptr);
    shape->ReadCustomProperties(DString("Bonus"), DString(""), nullptr);
    shape->ReadCustomProperties(DString("Whatever"), DString("12"), nullptr);
    EXPECT_FALSE(shape->HasDynamicValue(&bonus));
    shape->ReadCustomProperties(DString("bonus"), DString("250"), nullptr);
    EXPECT_EQ(bonus.GetDynamicValue(shape.get()), 100); // clamped into 0..100
}

TEST(CObjectTest, DescriptionsUseTheFirstTwoShownProperties)
{
    auto brick = Make<CTestBrickBasicDestructible>();
    // Each shown property adds its text and one space after the class name and its space. Dynamic
    // Properties comes first and is empty, which is why two spaces stand before the 3.
    brick->m_hits = 3;
    // "Dynamic Properties" is shown and has no text without values.
    EXPECT_EQ(Description(*brick), "Test Brick Basic Destructible  3 ");
    EXPECT_EQ(Description(*brick, "Brick"), "Test Basic Destructible  3 ");
    CTestShape::BonusProperty().SetDynamicValue(brick.get(), 1);
    EXPECT_EQ(Description(*brick, "Test"), "Brick Basic Destructible 1 3 ");
    auto ball = Make<CTestBallAI>();
    EXPECT_EQ(Description(*ball), "Test Ball A I  ");
}

TEST(CObjectTest, DeltasCarryOnlyWhatChanged)
{
    auto brick = Make<CTestBrickBasicDestructible>();
    brick->m_hits = 100;
    brick->m_speed = 0.25f;
    brick->m_visible = false;
    brick->m_coinsNeeded = 5000;
    brick->m_flags = CTestBrickBasicDestructible::kCrackedFlag;

    // Against nothing: every "unchanged" bit is 0 and every value follows.
    MessageStream stream;
    brick->WriteDeltaToMessageStream(stream, nullptr);
    // 6 bits, store bit, 7 hits bits, 32 speed bits, visible, 24 coin bits, flag
    EXPECT_EQ(stream.GetBitLength(), 6u + 1 + 7 + 32 + 1 + 24 + 1);
    auto copy = Make<CTestBrickBasicDestructible>();
    // The delta was written against nothing, so the stream holds every property and the reader
    // needs no object in common with the writer.
    copy->ReadDeltaFromMessageStream(stream);
    EXPECT_TRUE(copy->IsEqual(brick.get()));

    // Against an equal object: six 1 bits.
    MessageStream same;
    // Relies on the copy having just been read back as equal to the brick; each of the six
    // properties then costs its one bit and no value.
    brick->WriteDeltaToMessageStream(same, copy.get());
    EXPECT_EQ(same.GetBitLength(), 6u);
    EXPECT_EQ(same.ReadBits(6), 0x3Fu);

    // Against an object of another class: as against nothing.
    MessageStream other;
    auto ball = Make<CTestBallAI>();
    // The ball can't serve as a base, because its fields do not match the brick's descriptors, so
    // the length is again 72 bits.
    brick->WriteDeltaToMessageStream(other, ball.get());
    EXPECT_EQ(other.GetBitLength(), stream.GetBitLength());
}

TEST(CObjectTest, CloneVisitAndPointerSinks)
{
    auto brick = Make<CTestBrickBasicDestructible>();
    brick->m_hits = 11;
    std::unique_ptr<CObject> clone(brick->Clone(0, 0xFFFFFFFFu));
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->IsEqual(brick.get()));
    std::unique_ptr<CObject> fresh(brick->CreateSameClass(0, 0xFFFFFFFFu));
    EXPECT_TRUE(fresh->AreAllPropertiesDefault());
    EXPECT_EQ(fresh->GetMemorySize(), sizeof(CTestBrickBasicDestructible));
    // C++ allows a CTestShape as a local variable, but cloning goes through the class record,
    // which can't make one.
    CTestShape base;
    EXPECT_EQ(base.Clone(0, 0), nullptr); // the class has no factory

    struct Collect : ObjectVisitor
    {
        void Visit(CObject* object) override { seen.push_back(object); }
        std::vector<CObject*> seen;
    } visitor;
    brick->AcceptVisitor(&visitor);
    EXPECT_EQ(visitor.seen, std::vector<CObject*>{brick.get()});

    // The sink writes through to this plain pointer and the unique_ptrs keep ownership. An object
    // outside the required class sets the target to null instead of leaving the old pointer; the
    // clone is accepted because its class derives from CTestShape.
    CObject* target = brick.get();
    ObjectPointerSink shapes(&target, CTestShape::SGetClassInfo());
    auto ball = Make<CTestBallAI>();
    shapes.SetObject(ball.get());
    EXPECT_EQ(shapes.GetObject(), nullptr);
    shapes.SetObject(clone.get());
    EXPECT_EQ(target, clone.get());
    EXPECT_EQ(shapes.GetRequiredClass(), CTestShape::SGetClassInfo());

    LoadingObjectPointerSink loading;
    loading.SetObject(brick.get());
    EXPECT_EQ(loading.GetObject(), nullptr);
    EXPECT_EQ(loading.GetRequiredClass(), CClassThatCanNotBeConstructedOrDerivedFrom::SGetClassInfo());
}

TEST(CObjectTest, ArraysOfObjects)
{
    CClassInfo* info = CTestBrickBasicDestructible::SGetClassInfo();
    EXPECT_EQ(info->CreateArray(0, 0, 0), nullptr);
    CObject* first = info->CreateArray(3, 0, 0xFFFFFFFFu);
    ASSERT_NE(first, nullptr);
    for (uint32_t i = 0; i < 3; ++i)
    {
        // The elements are as far apart as the subclass is large, so adding i to a CObject pointer
        // would land inside an element. GetArrayElement steps by the class's own size.
        auto* element = static_cast<CTestBrickBasicDestructible*>(info->GetArrayElement(first, i));
        EXPECT_EQ(element->GetClassInfo(), info);
        EXPECT_TRUE(element->AreAllPropertiesDefault());
        element->m_hits = int32_t(i);
        // Gives each element a store of its own, so that DeleteArray has something to end in every
        // element besides freeing the one block.
        CTestShape::BonusProperty().SetDynamicValue(element, 1);
    }
    info->DeleteArray(first);
    EXPECT_EQ(CTestShape::SGetClassInfo()->CreateArray(2, 0, 0), nullptr);
}

TEST(CObjectTest, ReadHook)
{
    // A static can be used in the lambda without a capture, and only a lambda without captures
    // converts to a plain function pointer.
    static int calls = 0;
    ObjectRead_SetHooks([] { ++calls; });
    ObjectRead_GetHooks()();
    EXPECT_EQ(calls, 1);
    // The hook outlasts the test unless it is taken off again.
    ObjectRead_SetHooks(nullptr);
    EXPECT_EQ(ObjectRead_GetHooks(), nullptr);
}
} // namespace
