/*
 * Checks aliases, usage marks and unloading on a tracked list, and the counters of a single usage
 * stamp. TrackedList keeps stamps and loaded flags in vectors beside the names and logs each
 * unload, so the tests can see what the base class asked for. The stamp test runs on a fake clock
 * to get exact times.
 */
#include "objects/TrackedVirtualArray.h"

#include <gtest/gtest.h>

#include "tests/objects/TestLists.h"
#include "platform/TestSeams.h"
#include "tests/support/ReportCapture.h"

namespace
{
constexpr uint32_t kNone = VirtualArrayBase::kNoIndex;

class TrackedList : public NameListOf<TrackedVirtualArray>
{
public:
    using NameListOf::NameListOf;

    // Grows the stamps to match the names on each call. Adding names may therefore move the stamps
    // and leave earlier pointers dangling.
    UsageStamp* GetUsageStamp(uint32_t index) override
    {
        stamps.resize(names.size(), UsageStamp{});
        return &stamps[index];
    }
    void Preload(uint32_t index) override { loaded.resize(names.size()), loaded[index] = true; }
    // Indexes the flags without growing them, so some Preload call must have come first.
    void Unload(uint32_t index) override
    {
        unloads.push_back(index);
        loaded[index] = false;
    }
    // The flags are empty until the first Preload, so the bound check makes items count as not
    // loaded until then.
    bool IsItemLoaded(uint32_t index) override { return index < loaded.size() && loaded[index]; }
    bool IsEnumerated() override { return enumerated; }

    std::vector<UsageStamp> stamps;
    std::vector<bool> loaded;
    std::vector<uint32_t> unloads;
    bool enumerated = true;
};

TEST(TrackedVirtualArrayTest, AliasesAnswerOnlyWhenNoItemDoes)
{
    TrackedList list{"Ball Accelerator", "Ball Decelerator", "Programmer/DeceleratorExample"};
    // The target is found without regard to case: "ball accelerator" gives item 0.
    list.AddAlias("Programmer/AcceleratorExample", "ball accelerator");
    list.AddAlias("Programmer/DeceleratorExample", "Ball Decelerator");
    ASSERT_EQ(list.GetAliasCount(), 2u);

    EXPECT_EQ(list.Find("programmer/acceleratorexample", kNone), 0u);
    // A real item of the same name wins over the alias.
    EXPECT_EQ(list.Find("Programmer/DeceleratorExample", kNone), 2u);
    EXPECT_EQ(list.Find("Unknown", kNone), kNone);

    // The alias keeps the index its item had when it was added.
    list.names.insert(list.names.begin(), "Aardvark");
    EXPECT_EQ(list.Find("Programmer/AcceleratorExample", kNone), 0u);
}

TEST(TrackedVirtualArrayTest, AliasOfAMissingItemIsFatal)
{
    TrackedList list{"Ball Accelerator"};
    ReportCapture capture;
    EXPECT_EQ(capture.Run([&] { list.AddAlias("Alias", "Nowhere"); }), 255);
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_NE(capture.Reports()[0].text.find("looking for is \"Nowhere\""), std::string::npos);
    // The failed call leaves no alias behind.
    EXPECT_EQ(list.GetAliasCount(), 0u);
}

TEST(TrackedVirtualArrayTest, UsageMarksStampsAndUnloading)
{
    TrackedList list{"a", "b", "c"};
    for (uint32_t i = 0; i < 3; ++i)
    {
        UsageStamp* stamp = list.GetUsageStamp(i);
        stamp->usedMark = stamp->visitedMark = 1;
    }
    // Holding is separate from the usage marks, so it has to survive ClearUsageMarks below.
    list.SetItemHeld(1, true);
    EXPECT_TRUE(list.IsItemMarkedUsed(2));
    list.ClearUsageMarks();
    for (uint32_t i = 0; i < 3; ++i)
    {
        EXPECT_FALSE(list.IsItemMarkedUsed(i));
        EXPECT_EQ(list.GetUsageStamp(i)->visitedMark, 0);
    }
    EXPECT_TRUE(list.IsItemHeld(1));

    // UnloadAll unloads the loaded items in ascending order, and only when
    // the list is enumerated.
    list.Preload(2);
    // Loaded as 2 then 0, so the expected order 0, 2 can't come from the order of loading. Item 1
    // was never loaded and is left out.
    list.Preload(0);
    list.enumerated = false;
    list.UnloadAll();
    EXPECT_TRUE(list.unloads.empty());
    list.enumerated = true;
    list.UnloadAll();
    EXPECT_EQ(list.unloads, (std::vector<uint32_t>{0, 2}));
}

TEST(TrackedVirtualArrayTest, UsageStampCountsUsesLoadsAndUnloads)
{
    FakeClock clock(5000);
    ScopedClockSource scoped(&clock);
    UsageStamp stamp{};
    stamp.MarkLoaded();
    stamp.Touch();
    clock.AdvanceMilliseconds(250);
    stamp.Touch();
    // The clock started at 5000 and moved on by 250 before the second Touch.
    EXPECT_EQ(stamp.lastUse, 5250u);
    EXPECT_EQ(stamp.usesSinceLoaded, 2u);
    stamp.held = stamp.usedMark = stamp.visitedMark = 1;
    // Unloading and loading again restarts usesSinceLoaded, while the totals go on: 2 uses before
    // and 1 after give 3. The held flag and both marks are cleared on the way.
    stamp.MarkUnloaded();
    stamp.MarkLoaded();
    stamp.Touch();
    EXPECT_EQ(stamp.usesSinceLoaded, 1u);
    EXPECT_EQ(stamp.totalUses, 3u);
    EXPECT_EQ(stamp.loadCount, 2u);
    EXPECT_EQ(stamp.unloadCount, 1u);
    EXPECT_EQ(stamp.held + stamp.usedMark + stamp.visitedMark, 0);
    stamp.Clear();
    EXPECT_EQ(stamp.totalUses + stamp.loadCount + stamp.unloadCount + stamp.lastUse, 0u);
}
} // namespace
