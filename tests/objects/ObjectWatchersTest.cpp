// Holders told of every object as it goes, whoever frees it.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "objects/ObjectWatchers.h"
#include "tests/objects/ObjectFileClasses.h"

namespace
{

// Holds one object; lets go of it as it goes, and may free another then or
// stop watching.
class Holder final : public ObjectWatcher
{
public:
    void ObjectGoing(CObject* object) override
    {
        told.push_back(object);
        if (object != held)
            return;
        held = nullptr;
        delete std::exchange(alsoFree, nullptr);
        if (stopWatching)
            stopWatching->reset();
    }
    CObject* held = nullptr;
    CObject* alsoFree = nullptr;
    std::unique_ptr<Holder>* stopWatching = nullptr;
    std::vector<CObject*> told;
};

} // namespace

TEST(ObjectWatchersTest, EveryHolderLetsGoWhateverFreesTheObjectAndMayFreeOrGoMeanwhile)
{
    const uint32_t before = ObjectWatchers_GetCount();
    auto first = std::make_unique<Holder>();
    auto second = std::make_unique<Holder>();
    auto third = std::make_unique<Holder>();
    EXPECT_EQ(ObjectWatchers_GetCount(), before + 3);

    auto* a = new CTestNote;
    auto* b = new CTestNote;
    first->held = a;
    second->held = a;
    third->held = b;
    // The first frees b as a goes (the third lets go of b, told inside the
    // telling of a), and the second stops watching then.
    first->alsoFree = b;
    first->stopWatching = &second;
    delete a;
    EXPECT_EQ(first->held, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(third->held, nullptr);
    ASSERT_EQ(third->told.size(), 2u);
    EXPECT_EQ(third->told[0], b) << "told of b inside a's telling";
    EXPECT_EQ(ObjectWatchers_GetCount(), before + 2);

    // Another object goes: the holders are told and keep what they hold.
    auto* c = new CTestNote;
    third->held = c;
    delete new CTestNote;
    EXPECT_EQ(third->held, c);
    delete c;
    EXPECT_EQ(third->held, nullptr);
    first.reset();
    third.reset();
    EXPECT_EQ(ObjectWatchers_GetCount(), before);
}
