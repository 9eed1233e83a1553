/*
 * Checks a list of text replacements: how numbers are formatted when added, how storage grows, and
 * that Apply runs the pairs one after another over the text.
 */
#include "images/TextMacroList.h"

#include <gtest/gtest.h>

#include <vector>

TEST(TextMacroList, NumbersGetThousandsSeparators)
{
    TextMacroList list;
    for (int value : {1234567, 999, 1000, -1234})
        list.AddNumber(DString("k"), value);
    const char* expected[] = {"1,234,567", "999", "1,000", "-1,234"};
    for (uint32_t i = 0; i < list.GetCount(); ++i)
        EXPECT_STREQ(list.GetAt(i).value.CStr(), expected[i]);
}

TEST(TextMacroList, StorageGrowsByAFifth)
{
    TextMacroList list;
    std::vector<uint32_t> capacities;
    for (int i = 0; i < 12; ++i)
    {
        list.AddText(DString("a"), DString("b"));
        capacities.push_back(list.GetCapacity());
    }
    // A full list grows by a fifth of its capacity, but by at least one: 5 becomes 6, and the
    // eleventh item turns 10 into 12. Clear drops the items and keeps the storage.
    EXPECT_EQ(capacities, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 12}));
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_EQ(list.GetCapacity(), 12u);
}

TEST(TextMacroList, PairsApplyInListOrder)
{
    struct Case
    {
        bool aFirst;
        const char* text;
        const char* expected;
    };
    // A later pair also sees what an earlier one put in. With A first, "A" becomes "xB" and then
    // "xy"; with B first, the B arrives too late to be replaced.
    for (Case c : {Case{true, "A", "xy"}, Case{false, "A", "xB"}, Case{true, "none here", "none here"}})
    {
        TextMacroList list;
        if (c.aFirst)
            list.Add(DString("A"), DString("xB"));
        list.Add(DString("B"), DString("y"));
        if (!c.aFirst)
            list.Add(DString("A"), DString("xB"));
        DString out;
        EXPECT_STREQ(list.Apply(&out, DString(c.text))->CStr(), c.expected) << c.text;
    }
    TextMacroList empty;
    DString out;
    EXPECT_STREQ(empty.Apply(&out, DString("Score: %s[score]"))->CStr(), "Score: %s[score]");
}
