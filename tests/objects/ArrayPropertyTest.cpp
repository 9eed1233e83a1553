// Growable array members: the resizing policy, the text block, the binary
// form and stream deltas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/TestSeams.h"
#include "tests/objects/MemoryObjectFile.h"
#include "tests/support/ReportCapture.h"
#include "objects/CArrayProperty.h"
#include "objects/CIntProperty.h"
#include "objects/CStringProperty.h"
#include "objects/DataErrorPolicy.h"
#include "objects/MessageStream.h"

namespace
{
struct Numbers
{
    uint32_t count = 0;
    int32_t* items = nullptr;
    uint32_t capacity = 0;
};

struct Words
{
    uint32_t count = 0;
    DString* items = nullptr;
};

constexpr uint32_t kArrayShown = CPropertyDescriptor::kEditorEditable;

struct ArrayPropertyTest : ::testing::Test
{
    ~ArrayPropertyTest() override
    {
        numbers.DestroyValue(&n);
        words.DestroyValue(&w);
    }
    std::vector<int32_t> Items() const { return std::vector<int32_t>(n.items, n.items + n.count); }
    void Fill(std::initializer_list<int32_t> values)
    {
        numbers.SetCount(&n, 0);
        for (int32_t v : values)
            *static_cast<int32_t*>(numbers.AppendElement(&n)) = v;
    }

    CArrayProperty numbers{"Coordinates",
                           Member(&Numbers::count),
                           Member(&Numbers::capacity),
                           Member(&Numbers::items),
                           "m_Coordinates",
                           true,
                           new CIntProperty("Coordinate", BlockMember<int32_t>(), kArrayShown, 9, {}, -1000, 1000),
                           kArrayShown};
    CArrayProperty words{"Words", Member(&Words::count), Member(&Words::items),
                         new CStringProperty("Word", BlockMember<DString>(), kArrayShown, "w", {}), kArrayShown};
    Numbers n;
    Words w;
};

TEST_F(ArrayPropertyTest, CapacityGrowsAndShrinksByThePolicy)
{
    const struct
    {
        uint32_t from, to;
        bool exact;
        uint32_t capacity;
    } steps[] = {
        {0, 1, false, 2},      {1, 3, false, 6},  {3, 3, false, 6},  {6, 100, false, 200}, {100, 128, true, 128},
        {128, 10, false, 128}, {10, 5, false, 5}, {5, 20, true, 20}, {20, 0, false, 20},
    };
    for (const auto& s : steps)
    {
        numbers.SetCount(&n, s.from, 0xFFFFFFFFu, s.exact);
        numbers.SetCount(&n, s.to, 0xFFFFFFFFu, s.exact);
        EXPECT_EQ(n.count, s.to);
        EXPECT_EQ(n.capacity, s.capacity) << s.from << " -> " << s.to;
    }
    numbers.SetCount(&n, 100, 0xFFFFFFFFu, true);
    numbers.SetCount(&n, 128, 0xFFFFFFFFu, true);
    numbers.SetCount(&n, 100);
    numbers.SetCount(&n, 5);
    EXPECT_EQ(n.capacity, 5u);
}

TEST_F(ArrayPropertyTest, InsertAndRemoveInTheMiddle)
{
    Fill({1, 2, 3});
    numbers.SetCount(&n, 5, 1);
    EXPECT_EQ(Items(), (std::vector<int32_t>{1, 9, 9, 2, 3}));
    numbers.SetCount(&n, 3, 1);
    EXPECT_EQ(Items(), (std::vector<int32_t>{1, 2, 3}));

    // Strings move as bytes and are released once (the sanitizer build checks).
    for (const char* word : {"a", "b", "c"})
        *static_cast<DString*>(words.AppendElement(&w)) = word;
    words.SetCount(&w, 4, 0);
    words.SetCount(&w, 2, 1);
    ASSERT_EQ(w.count, 2u);
    EXPECT_STREQ(w.items[0].CStr(), "w");
    EXPECT_STREQ(w.items[1].CStr(), "c");
}

TEST_F(ArrayPropertyTest, TextBlock)
{
    Fill({4, -5, 6});
    MemoryObjectFile file;
    numbers.WriteName(&n, &file);
    numbers.WriteValueLine(&n, &file);
    EXPECT_EQ(file.Bytes(), "Coordinates=Array\r\n{\r\n\tItem Count=3\r\n\tCoordinate=4\r\n\tCoordinate=-5\r\n"
                            "\tCoordinate=6\r\n}\r\n");

    const struct
    {
        const char* block;
        std::vector<int32_t> items;
    } cases[] = {
        {"{\r\n\tItem Count=3\r\n\tCoordinate=4\r\n\tCoordinate=-5\r\n\tCoordinate=6\r\n}\r\n", {4, -5, 6}},
        {"{\r\nArray Count=2\r\nCoordinate=1\r\nCoordinate=2\r\nCoordinate=3\r\n}\r\n", {1, 2, 3}},
        {"{\r\nCoordinate=1\r\n\r\nCoordinate=2\r\n}\r\n", {1}},        // an empty line ends the block
        {"{\r\nItem Count=2000000000\r\n}\r\n", {}},                    // more than the file could hold
        {"{\r\nItem Count=3\r\nCoordinate=7\r\nOther=1\r\n}\r\n", {7}}, // the missing two are reported
    };
    ReportCapture reports;
    for (const auto& c : cases)
    {
        MemoryObjectFile block(c.block);
        numbers.ReadValue(&n, DString("Coordinates"), DString("Array"), &block, 0);
        ASSERT_LE(n.count, 64u);
        EXPECT_EQ(Items(), c.items) << c.block;
    }

    // One element is written without a count and appended when read back.
    Fill({8});
    MemoryObjectFile single;
    numbers.WriteValueLine(&n, &single);
    EXPECT_EQ(single.Bytes().find("Item Count"), std::string::npos);
    numbers.SetCount(&n, 0);
    MemoryObjectFile loose("");
    numbers.ReadValue(&n, DString("Coordinate"), DString("8"), &loose, 0);
    EXPECT_EQ(Items(), std::vector<int32_t>{8});
    numbers.FromText(&n, DString("2"), nullptr); // from an editor: the count
    EXPECT_EQ(n.count, 2u);
}

// A count is what the block says follows: items it announces that never come
// are damage, reported with the count's line and the property, and leave no
// empty slots (a million of them once stalled every reader after). The count
// a downloaded file can make is the file's size, whatever the block holds.
TEST_F(ArrayPropertyTest, ItemsACountAnnouncesButTheBlockLacksAreReportedNotMade)
{
    std::string million = "{\r\nItem Count=1000000\r\n";
    for (int i = 0; i < 110000; ++i)
        million += "no value\r\n";
    million += "}\r\n";
    const struct
    {
        std::string block;
        std::vector<int32_t> items;
        const char* report; // empty: none
    } cases[] = {
        {million, {}, "line 2 the property \"Coordinates\" announces 1000000 items, but only 0 follow"},
        {"{\r\nItem Count=3\r\nCoordinate=7\r\nOther=1\r\n}\r\n", {7}, "announces 3 items, but only 1 follow"},
        {"{\r\nItem Count=2\r\nCoordinate=7\r\nCoordinate=8\r\n}\r\n", {7, 8}, ""},
        {"{\r\nItem Count=1\r\nCoordinate=7\r\nCoordinate=8\r\n}\r\n", {7, 8}, ""},
        // Lines that are no item: skipped, and said once with their count.
        {"{\r\nItem Count=2\r\nCoordinate=7\r\nstray\r\nstray\r\nCoordinate=8\r\n}\r\n",
         {7, 8},
         "2 line(s) inside the array \"Coordinates\" that are not properties (no \"=\"), the first at line 4: "
         "\"stray\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.block.substr(0, 40));
        DataErrors_ForgetWarningsShown();
        ReportCapture reports;
        MemoryObjectFile block(c.block);
        numbers.ReadValue(&n, DString("Coordinates"), DString("Array"), &block, 0);
        EXPECT_EQ(Items(), c.items);
        EXPECT_LE(n.capacity, 64u); // the slots the count asked for are given back
        if (*c.report == 0)
        {
            EXPECT_TRUE(reports.Reports().empty());
            continue;
        }
        ASSERT_EQ(reports.Reports().size(), 1u);
        EXPECT_EQ(reports.Reports()[0].title, "Damaged File");
        EXPECT_NE(reports.Reports()[0].text.find(c.report), std::string::npos) << reports.Reports()[0].text;
    }
}

// An array with a limit of its own refuses a text holding more items, by its
// count or by its item lines, before making them; the read stops at the end.
TEST_F(ArrayPropertyTest, MoreItemsThanTheArraysLimitRefuseTheText)
{
    numbers.SetMaxTextItems(2);
    for (const char* text : {"{\r\nItem Count=3\r\nCoordinate=1\r\nCoordinate=2\r\nCoordinate=3\r\n}\r\nAfter=1\r\n",
                             "{\r\nCoordinate=1\r\nCoordinate=2\r\nCoordinate=3\r\n}\r\nAfter=1\r\n"})
    {
        SCOPED_TRACE(text);
        DataErrors_ForgetWarningsShown();
        ReportCapture reports;
        MemoryObjectFile block(text);
        numbers.ReadValue(&n, DString("Coordinates"), DString("Array"), &block, 0);
        EXPECT_LE(n.count, 2u);
        EXPECT_EQ(block.Tell(), block.GetSize());
        ASSERT_EQ(reports.Reports().size(), 1u);
        EXPECT_NE(reports.Reports()[0].text.find("\"Coordinates\" holds more than 2 items"), std::string::npos)
            << reports.Reports()[0].text;
    }
    Fill({1, 2});
    MemoryObjectFile full;
    numbers.WriteValueLine(&n, &full);
    full.Seek(0);
    ReportCapture reports;
    numbers.ReadValue(&n, DString("Coordinates"), DString("Array"), &full, 0);
    EXPECT_EQ(Items(), (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(reports.Reports().empty());
}

TEST_F(ArrayPropertyTest, BinaryAndStreamForms)
{
    Fill({1, 2, 3});
    MemoryObjectFile file;
    numbers.WriteBinary(&n, &file);
    file.Seek(0);
    Numbers back;
    ASSERT_TRUE(numbers.ReadBinary(&back, &file));
    EXPECT_TRUE(numbers.ValuesEqual(&back, &n, &numbers));
    EXPECT_EQ(back.capacity, 3u);
    MemoryObjectFile huge(std::string("\xFF\xFF\xFF\x7F\x01\x00\x00\x00", 8));
    EXPECT_FALSE(numbers.ReadBinary(&back, &huge));
    EXPECT_EQ(back.count, 0u);
    numbers.DestroyValue(&back);

    // Nothing changed: one bit plus one per element.
    Numbers previous;
    numbers.CopyValue(&previous, &n, &numbers);
    MessageStream stream;
    numbers.WriteToStream(&n, stream, &previous);
    Numbers received;
    numbers.CopyValue(&received, &previous, &numbers);
    n.items[1] = 20;
    numbers.WriteToStream(&n, stream, &previous);
    numbers.ReadFromStream(&received, stream);
    numbers.ReadFromStream(&received, stream);
    EXPECT_TRUE(numbers.ValuesEqual(&received, &n, &numbers));
    numbers.DestroyValue(&previous);
    numbers.DestroyValue(&received);
}

} // namespace
