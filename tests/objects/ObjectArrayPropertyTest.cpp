// Arrays of whole objects: capacity, insertion, text block and binary form.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "objects/TestSeams.h"
#include "tests/objects/MemoryObjectFile.h"
#include "tests/objects/ObjectFileClasses.h"
#include "tests/support/ReportCapture.h"
#include "objects/CArrayProperty.h"
#include "objects/CIntProperty.h"
#include "objects/CObjectArrayProperty.h"
#include "objects/DataErrorPolicy.h"

namespace
{
// Test object with two counted arrays: m_notes holds whole CTestNote objects and keeps a capacity
// beside its count, while m_pages holds plain integers with a count alone. The properties
// registered below manage both through these members, so tests size them with Resize and SetCount
// and write straight into elements below the count.
class CTestNotebook : public CObject
{
    DECLARE_CLASS(CTestNotebook)
public:
    // The class has no new or delete for its raw array pointers. It leaves them to the property
    // code, so this call and its counterpart in the destructor belong together.
    CTestNotebook() { ConstructOwnPropertyValues(); }
    ~CTestNotebook() override { DestructOwnPropertyValues(); }

    uint32_t m_spare = 0;
    CTestNote* m_notes = nullptr;
    uint32_t m_count = 0;
    // Slots allocated, which can exceed m_count. Growing past it allocates twice the requested
    // count (1 gives 2, 3 gives 6), and shrinking leaves it as it is.
    uint32_t m_capacity = 0;
    int32_t* m_pages = nullptr;
    uint32_t m_pageCount = 0;

    // The name and the cast must match what RegisterProperties adds: the lookup goes by the text
    // "Notes", and the static_cast does not check the type.
    static CObjectArrayProperty* Notes()
    {
        return static_cast<CObjectArrayProperty*>(SGetClassInfo()->FindProperty("Notes", nullptr));
    }
    std::vector<int32_t> Counts() const
    {
        std::vector<int32_t> counts;
        for (uint32_t i = 0; i < m_count; ++i)
            counts.push_back(m_notes[i].m_count);
        return counts;
    }

private:
    static void RegisterProperties(CClassInfo& info)
    {
        info.AddProperty(new CObjectArrayProperty("Notes", Member(&CTestNotebook::m_count),
                                                  Member(&CTestNotebook::m_capacity), Member(&CTestNotebook::m_notes),
                                                  "m_Notes", CTestNote::SGetClassInfo(),
                                                  CPropertyDescriptor::kEditorEditable));
        // The inner CIntProperty describes a single element, not a member of the notebook, hence
        // BlockMember in place of Member. Its range 0..100 applies to each page.
        info.AddProperty(new CArrayProperty(
            "Pages", Member(&CTestNotebook::m_pageCount), Member(&CTestNotebook::m_pages),
            new CIntProperty("Page", BlockMember<int32_t>(), CPropertyDescriptor::kEditorEditable, 0, {}, 0, 100),
            CPropertyDescriptor::kEditorEditable));
    }
};

void SetCounts(CTestNotebook& book, std::initializer_list<int32_t> counts)
{
    // Emptying the array first makes every element a new default. Without it, elements that
    // survive the resize would keep old titles, since just m_count is set below.
    CTestNotebook::Notes()->Resize(&book, 0);
    CTestNotebook::Notes()->Resize(&book, uint32_t(counts.size()));
    uint32_t i = 0;
    for (int32_t c : counts)
        book.m_notes[i++].m_count = c;
}
} // namespace

IMPLEMENT_CLASS(CTestNotebook, CObject, 1.0f, &CTestNotebook::RegisterProperties);

TEST(ObjectArrayPropertyTest, CapacityNeverShrinksAndInsertsAreDefaults)
{
    CTestNotebook book;
    CObjectArrayProperty* notes = CTestNotebook::Notes();
    notes->Resize(&book, 1);
    EXPECT_EQ(book.m_capacity, 2u);
    notes->Resize(&book, 3);
    EXPECT_EQ(book.m_capacity, 6u);
    SetCounts(book, {1, 2, 3, 4, 5});
    notes->Resize(&book, 2);
    EXPECT_EQ(book.m_capacity, 6u);
    book.m_notes[1].m_count = 2;
    // Slots 2 and 3 held 3 and 4 before the array shrank. They must come back as 0, although the
    // storage is reused.
    notes->Resize(&book, 4);
    EXPECT_EQ(book.Counts(), (std::vector<int32_t>{1, 2, 0, 0}));
    // The last argument is the position of the change. Growing from 4 to 5 at 0 puts one default
    // in front.
    notes->Resize(&book, 5, 0);
    EXPECT_EQ(book.Counts(), (std::vector<int32_t>{0, 1, 2, 0, 0}));
    // Shrinking from 5 to 3 at 1 removes the two elements there, the 1 and the 2, which leaves
    // three zeros. Cutting the tail instead would leave 0, 1, 2.
    notes->Resize(&book, 3, 1);
    EXPECT_EQ(book.Counts(), (std::vector<int32_t>{0, 0, 0}));
}

TEST(ObjectArrayPropertyTest, TextBlockRoundTripAndDamage)
{
    CTestNotebook book;
    MemoryObjectFile empty;
    book.WriteAscii(&empty, true);
    EXPECT_NE(empty.Bytes().find("Notes=Array\r\n\t{\r\n\t\tArray Count=0\r\n\t}\r\n"), std::string::npos)
        << empty.Bytes();

    SetCounts(book, {7, 8});
    book.m_notes[1].m_title = "Second";
    MemoryObjectFile file;
    book.WriteAscii(&file, true);
    EXPECT_NE(file.Bytes().find("Array Item=CTestNote\r\n"), std::string::npos) << file.Bytes();
    // The file has one position for writing and reading, so it must go back to the start before
    // the read.
    file.Seek(0);
    CTestNotebook back;
    ASSERT_TRUE(back.ReadAscii(&file, false)) << file.Bytes();
    EXPECT_TRUE(back.IsEqual(&book));
    EXPECT_STREQ(back.m_notes[1].m_title.CStr(), "Second");

    // All cases read into the same notebook, so each one also shows that the earlier elements are
    // replaced. An announced count creates nothing: 2000000000 gives an empty array. In the last
    // case the item after the blank line is not read, so the result is {5} and not {5, 0}.
    const struct
    {
        const char* block;
        std::vector<int32_t> counts;
    } cases[] = {
        {"{\r\nArray Item=CTestNote\r\n{\r\nCount=1\r\n}\r\nArray Item=CTestNote\r\n{\r\nCount=2\r\n}\r\n}\r\n",
         {1, 2}},
        {"{\r\nArray Count=3\r\nArray Item=CTestNote\r\n{\r\nCount=4\r\n}\r\n}\r\n", {4}}, // reported below
        {"{\r\nArray Count=2000000000\r\n}\r\n", {}},
        {"{\r\nArray Item=CTestNote\r\n{\r\nCount=5\r\n}\r\n\r\nArray Item=CTestNote\r\n{\r\n}\r\n}\r\n", {5}},
    };
    ReportCapture reports;
    for (const auto& c : cases)
    {
        MemoryObjectFile block(c.block);
        CTestNotebook::Notes()->FromText(&back, DString("Array"), &block);
        EXPECT_EQ(back.Counts(), c.counts) << c.block;
    }
}

// The count makes nothing by itself: elements are made as their blocks come,
// and those a count announces that never come are reported, not left as
// defaults (a million of them once took minutes and hundreds of MB).
TEST(ObjectArrayPropertyTest, ElementsACountAnnouncesButTheBlockLacksAreReportedNotMade)
{
    const struct
    {
        // The first block is padded with 1100000 spaces, which makes the file longer than the
        // 1000000 items it announces. Comparing the count with the file size would therefore not
        // catch it; the items have to be counted as they come.
        std::string block;
        std::vector<int32_t> counts;
        const char* report;
    } cases[] = {
        {"{\r\nArray Count=1000000\r\n}\r\n" + std::string(1100000, ' '),
         {},
         "line 2 the property \"Notes\" announces 1000000 items, but only 0 follow"},
        {"{\r\nArray Count=3\r\nArray Item=CTestNote\r\n{\r\nCount=4\r\n}\r\n}\r\n",
         {4},
         "announces 3 items, but only 1 follow"},
        {"{\r\nArray Count=1\r\nArray Item=CTestNote\r\n{\r\nCount=4\r\n}\r\n}\r\n", {4}, ""},
    };
    CTestNotebook back;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.block.substr(0, 40));
        // Earlier warnings are forgotten before each case, so that one already shown cannot keep
        // the report expected here from arriving.
        DataErrors_ForgetWarningsShown();
        ReportCapture reports;
        MemoryObjectFile block(c.block);
        CTestNotebook::Notes()->FromText(&back, DString("Array"), &block);
        EXPECT_EQ(back.Counts(), c.counts);
        if (*c.report == 0)
        {
            EXPECT_TRUE(reports.Reports().empty());
            continue;
        }
        // A fatal check, because the next line indexes the first report.
        ASSERT_EQ(reports.Reports().size(), 1u);
        EXPECT_NE(reports.Reports()[0].text.find(c.report), std::string::npos) << reports.Reports()[0].text;
    }
}

TEST(ObjectArrayPropertyTest, BinaryForm)
{
    CTestNotebook book;
    SetCounts(book, {3, 4});
    MemoryObjectFile file;
    book.WriteBinary(&file);
    file.Seek(0);
    CTestNotebook back;
    ASSERT_TRUE(back.ReadBinary(&file));
    EXPECT_TRUE(back.IsEqual(&book));
    const std::string bytes = file.Bytes();
    // Dropping the last two bytes ends the data inside the object, and ReadBinary must then return
    // false.
    MemoryObjectFile cut(bytes.substr(0, bytes.size() - 2));
    EXPECT_FALSE(back.ReadBinary(&cut));
}

// Every count of a text file (an array's count line, a blob's byte count,
// the dynamic properties' count) is read whole like any other number: one
// that is not ("8junk", "-8") is a damaged value, said with the file's text,
// never read as its leading digits; the rest of the object still reads.
TEST(ObjectArrayPropertyTest, EveryCountIsReadWholeOrSaidDamaged)
{
    CTestNotebook book;
    SetCounts(book, {4});
    CArrayProperty* pages =
        static_cast<CArrayProperty*>(CTestNotebook::SGetClassInfo()->FindProperty("Pages", nullptr));
    pages->SetCount(&book, 2);
    book.m_pages[0] = 5;
    book.m_pages[1] = 6;
    CTestThumbnailNote thumbnail;
    thumbnail.m_title = "Kept";
    thumbnail.m_thumbnail = static_cast<uint8_t*>(std::calloc(2, 1));
    thumbnail.m_thumbnailSize = 2;
    CTestNote commented;
    commented.m_title = "Kept";
    const auto written = [](CObject& object) {
        MemoryObjectFile file;
        object.WriteAscii(&file, true);
        return file.Bytes();
    };
    // Each text holds one count, marked "@", followed by what reads whatever
    // the count is.
    struct Reader
    {
        CObject* object;
        std::string text;
        const char* count;
    };
    const std::string notebook = written(book);
    const Reader readers[] = {
        {&book, notebook, "Array Count=1"},
        {&book, notebook, "Item Count=2"},
        {&thumbnail, written(thumbnail), "Compressed Thumbnail=2"},
        {&commented,
         "CTestNote\r\n{\r\n\tDynamic Properties=1\r\n\t{\r\n\t\tComment=note\r\n\t}\r\n\tTitle=Kept\r\n}\r\n",
         "Dynamic Properties=1"},
    };
    // Read by leading digits, "8junk" would pass as 8 and "1e1" as 1. 4294967297 is 2^32 + 1, so
    // cutting it to 32 bits would give 1, a believable count. "+" is a sign without digits.
    const char* const damaged[] = {"8junk", "-8", "8 8", "+", "0x8", "1e1", "99999999999", "4294967297"};
    for (const Reader& reader : readers)
    {
        const std::string& text = reader.text;
        const std::string count = reader.count;
        const size_t at = text.find(count);
        ASSERT_NE(at, std::string::npos) << count << " in " << text;
        // Offset just past the equals sign. For "Item Count=2" it is 11 of 12 characters, so the
        // replacement below swaps the single digit and yields, for example, "Item Count=8junk".
        const size_t digits = count.find('=') + 1;
        for (const char* value : damaged)
        {
            SCOPED_TRACE(count.substr(0, digits) + value);
            std::string bad = text;
            bad.replace(at + digits, count.size() - digits, value);
            DataErrors_ForgetWarningsShown();
            ReportCapture reports;
            MemoryObjectFile file(bad);
            // The class info creates the matching type, so one loop serves all readers. The object
            // belongs to the test and is deleted at the end of each pass.
            CObject* back = reader.object->GetClassInfo()->CreateObject(0, 0xFFFFFFFFu);
            ASSERT_NE(back, nullptr);
            // A damaged count is reported but does not fail the read, so the result is still true.
            EXPECT_TRUE(back->ReadAscii(&file, false)) << bad;
            ASSERT_FALSE(reports.Reports().empty()) << bad;
            EXPECT_EQ(reports.Reports()[0].title, "Damaged Value");
            EXPECT_NE(reports.Reports()[0].text.find(std::string("value \"") + value), std::string::npos)
                << reports.Reports()[0].text;
            if (auto* note = dynamic_cast<CTestNote*>(back))
            {
                EXPECT_STREQ(note->m_title.CStr(), "Kept") << "the rest of the object reads";
            }
            else if (auto* notebook = dynamic_cast<CTestNotebook*>(back))
            {
                // The text holds one note and two pages, 3 in all. Taking "8junk" as 8 and making
                // that many elements would exceed this.
                EXPECT_LE(notebook->m_count + notebook->m_pageCount, 3u) << "nothing made for the count";
            }
            delete back;
        }
        // The count as written reads with no word.
        DataErrors_ForgetWarningsShown();
        ReportCapture reports;
        MemoryObjectFile file(text);
        CObject* back = reader.object->GetClassInfo()->CreateObject(0, 0xFFFFFFFFu);
        EXPECT_TRUE(back->ReadAscii(&file, false));
        // The streamed text is evaluated just when the check fails, and then a first report exists
        // to index.
        EXPECT_TRUE(reports.Reports().empty()) << reports.Reports()[0].text;
        delete back;
    }
}
