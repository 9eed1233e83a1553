/*
 * Tests a list of named entries that each carry a 32-bit value, a flag and a description, and that
 * can be searched by name or by value. Indexes follow the order of adding and move down when an
 * earlier entry is removed; a search without a match returns the no-index value. The last test
 * runs under ReportCapture, because a lookup that must succeed ends in a fatal report.
 */
#include "objects/CNamedValueList.h"

#include <gtest/gtest.h>

#include "tests/support/ReportCapture.h"

namespace
{
constexpr uint32_t kNone = VirtualArrayBase::kNoIndex;

TEST(CNamedValueListTest, EntriesAddFindAndRead)
{
    CNamedValueList list;
    EXPECT_EQ(list.Add("Slow", 10), 0u);
    EXPECT_EQ(list.Add(DString("Fast"), 30), 1u);
    EXPECT_EQ(list.AddItemText("Custom"), 2u);
    EXPECT_EQ(list.AddItem(DString(u"Wide")), 3u);
    ASSERT_EQ(list.GetCount(), 4u);

    EXPECT_EQ(list.Find("FAST", kNone), 1u);
    EXPECT_EQ(list.FindNoProfile(DString("wide"), 0), 3u);
    EXPECT_EQ(list.Find("Modes/Slow", kNone), 0u); // file-name fallback
    EXPECT_EQ(list.Find("Medium", kNone), kNone);
    EXPECT_STREQ(list.GetItemName(0), "Slow");
    EXPECT_EQ(list.GetItemName(4), nullptr);
    DString name;
    EXPECT_EQ(list.GetNameAt(&name, 1)->CompareText("Fast"), 0);

    EXPECT_EQ(list.GetValue(2), 0u);
    EXPECT_EQ(list.IndexOfValue(30), 1u);
    EXPECT_EQ(list.IndexOfValue(31), kNone);
    EXPECT_TRUE(list.GetItemFlag(0));
    list.SetItemFlag(0, false);
    EXPECT_FALSE(list.GetEntry(0)->flag);
    EXPECT_TRUE(list.GetItemDescription(0).IsEmpty());
    list.SetItemDescription(0, DString("Gentle pace"));
    EXPECT_EQ(list.GetItemDescription(0).CompareText("Gentle pace"), 0);

    // GetFloatValue reads the stored 32 bits as a float and does not convert the integer:
    // 0x3FC00000 has exponent 127 and fraction 0.5, which gives 1.5.
    list.GetEntry(2)->value = 0x3FC00000; // 1.5f
    EXPECT_EQ(list.GetFloatValue(2), 1.5f);
}

TEST(CNamedValueListTest, RemoveAndSwapKeepTheOthersInOrder)
{
    CNamedValueList list;
    for (const char* n : {"a", "b", "c", "d"})
        list.Add(n, uint32_t(n[0]));
    list.RemoveAt(1);
    // Removing b leaves a, c, d; swapping the two ends then gives d, c, a, and each value moves
    // with its name.
    list.Swap(0, 2);
    ASSERT_EQ(list.GetCount(), 3u);
    EXPECT_STREQ(list.GetItemName(0), "d");
    EXPECT_STREQ(list.GetItemName(1), "c");
    EXPECT_STREQ(list.GetItemName(2), "a");
    EXPECT_EQ(list.GetValue(0), uint32_t('d'));
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_EQ(list.Add("e", 1), 0u);
}

TEST(CNamedValueListTest, MissingNameIsFatalAndListsTheEntries)
{
    CNamedValueList list;
    list.Add("Red", 1);
    ReportCapture capture;
    EXPECT_EQ(capture.Run([&] { list.FindOrReportMissing("Blue", kNone); }), 255);
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_NE(capture.Reports()[0].text.find("is missing:\r\n 0) Red\r\n"), std::string::npos);
}
} // namespace
