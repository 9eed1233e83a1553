#include "objects/StaticNamedValueList.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint32_t kNone = VirtualArrayBase::kNoIndex;

const NamedValueRow kKinds[] = {
    {0, "Normal", nullptr}, {1, "Power Up", "Bonus"}, {2, "Obstacle", "Normal Obstacle"},
    {7, "Bonus", nullptr},  {9, "Off/On", nullptr},   {0, nullptr, nullptr},
};

TEST(StaticNamedValueListTest, NamesThenAlternativesThenFileNames)
{
    StaticNamedValueList list(kKinds);
    ASSERT_EQ(list.GetCount(), 5u);
    EXPECT_EQ(list.GetValue(3), 7);
    EXPECT_EQ(list.GetItemName(5), nullptr);

    struct Case
    {
        const char* name;
        uint32_t hint;
        uint32_t expected;
    } cases[] = {
        {"power up", kNone, 1},
        {"Normal", 0, 0},
        {"Normal", 4, 0},    // a hint that does not match is passed over
        {"Bonus", kNone, 3}, // a primary name wins over an alternative one
        {"normal obstacle", kNone, 2},
        {"Kinds/Obstacle", kNone, 2}, // file-name fallback
        {"On", kNone, 4},             // "Off/On" has the file-name part "On"
        {"Exploding", kNone, kNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.Find(c.name, c.hint), c.expected) << c.name;

    // DString searches never find a row.
    EXPECT_EQ(list.FindNoProfile(DString("Normal"), kNone), kNone);
    DString name;
    EXPECT_EQ(list.GetNameAt(&name, 1)->CompareText("Power Up"), 0);
}
} // namespace
