/*
 * Checks how a list of named items turns a name into an index, what it reports on a miss, and how
 * lists get their ids. NameList holds plain strings and records in reads the index of each name
 * looked at, so a test can pin the order of probes as well as the result. The report tests run a
 * failing search inside ReportCapture, which hands back exit status and report text. They touch
 * state shared by the whole process (current object file name, warnings shown, game-running flag),
 * which has to be put back for later tests.
 */
#include "objects/VirtualArray.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "objects/TestSeams.h"
#include "tests/objects/TestLists.h"
#include "foundation/ProfileSection.h"
#include "objects/CurrentObjectFileName.h"
#include "objects/DataErrorPolicy.h"
#include "tests/support/ReportCapture.h"

namespace
{
// Has two meanings here: passed as a hint it says there is none, returned as an index it says
// nothing matched.
constexpr uint32_t kNone = VirtualArrayBase::kNoIndex;

TEST(VirtualArrayTest, UnsortedSearchTriesHintThenOrderThenFileNames)
{
    // The names are out of order, as an unsorted list may be, and two share the file name Arial,
    // so the fallback has to choose between them.
    NameList list{"Fonts/Small", "A/Arial", "B/Arial", "Big"};
    struct Case
    {
        const char* name;
        uint32_t hint;
        uint32_t expected;
    } cases[] = {
        {"big", kNone, 3},     // case-insensitive
        {"BIG", 3, 3},         // valid hint
        {"Big", 77, 3},        // invalid hint ignored
        {"C/Arial", kNone, 1}, // file-name fallback: first in index order
        {"c\\ARIAL", 2, 1},    // backslash separates too; a wrong hint is no match
        {"Small", kNone, 0},   {"Missing", kNone, kNone}, {"", kNone, kNone},
    };
    for (const Case& c : cases)
    {
        // Find takes a C string and FindNoProfile a DString; both must give the same index in each
        // case.
        EXPECT_EQ(list.Find(c.name, c.hint), c.expected) << c.name;
        EXPECT_EQ(list.FindNoProfile(DString(c.name), c.hint), c.expected) << c.name;
    }

    // A right hint costs one comparison.
    list.reads.clear();
    // reads was cleared just before, so it shows this call alone: index 2 matched at once and no
    // other name was looked at.
    EXPECT_EQ(list.Find("B/Arial", 2), 2u);
    EXPECT_EQ(list.reads, std::vector<uint32_t>{2});

    // Wide sought names compare with the 8-bit item names.
    EXPECT_EQ(list.FindNoProfile(DString(u"x/big"), kNone), 3u);
}

TEST(VirtualArrayTest, EmptyListFindsNothingWithoutReadingNames)
{
    NameList list;
    list.SetSorted(true);
    // With a count of zero even hint 0 is out of range, so it must be dropped before a name is
    // read, in sorted and unsorted mode alike.
    EXPECT_EQ(list.Find("Anything", 0), kNone);
    list.SetSorted(false);
    EXPECT_EQ(list.Find("Anything", 0), kNone);
    EXPECT_EQ(list.FindNoProfile(DString("Anything"), kNone), kNone);
    EXPECT_TRUE(list.reads.empty());
}

TEST(VirtualArrayTest, SortedSearchBisects)
{
    // The order ignores case: "fonts/Big" stands between "Courier" and "Helvetica", where plain
    // byte order would put it last. Bisecting works only while the list's order and the search's
    // comparison agree.
    NameList list{"!First", "Arial", "Courier", "fonts/Big", "Helvetica", "Times", "Zapf"};
    list.SetSorted(true);
    for (uint32_t i = 0; i < list.names.size(); ++i)
    {
        EXPECT_EQ(list.Find(list.names[i].c_str(), kNone), i);
        EXPECT_EQ(list.FindNoProfile(DString(list.names[i].c_str()), kNone), i);
        EXPECT_EQ(list.BinarySearch(list.names[i].c_str(), kNone), i);
    }

    // No hint: the first probe is the middle.
    list.reads.clear();
    EXPECT_EQ(list.Find("zapf", kNone), 6u);
    // With seven items the middle of 0 to 6 is 3 ("fonts/Big"), the middle of 4 to 6 is 5
    // ("Times"), and then only 6 is left.
    EXPECT_EQ(list.reads, (std::vector<uint32_t>{3, 5, 6}));
    // A valid hint is probed first.
    list.reads.clear();
    EXPECT_EQ(list.Find("ARIAL", 1), 1u);
    EXPECT_EQ(list.reads, std::vector<uint32_t>{1});
    // A name beginning with '!' is probed at index 0 first, hint or not.
    list.reads.clear();
    EXPECT_EQ(list.BinarySearch("!first", 5), 0u);
    EXPECT_EQ(list.reads, std::vector<uint32_t>{0});
    list.reads.clear();
    EXPECT_EQ(list.BinarySearch(DString("!Other"), kNone), kNone);
    // Only the first probe is fixed here; which names are read after it is left open.
    EXPECT_EQ(list.reads.front(), 0u);

    // Missing from the bisection: the file-name parts are scanned.
    EXPECT_EQ(list.BinarySearch("Fonts/Arial", kNone), kNone);
    // BinarySearch compares whole names and gives up, while Find goes on to match "Arial" at index
    // 1 by its file name.
    EXPECT_EQ(list.Find("Fonts/Arial", kNone), 1u);
    EXPECT_EQ(list.FindNoProfile(DString("Other/Big"), kNone), 3u);
    EXPECT_EQ(list.Find("Missing", 2), kNone);
}

TEST(VirtualArrayTest, FileNameSearchFailuresAreCounted)
{
    NameList list{"a/One", "b/Two"};
    // The request is followed by an end of frame before anything is counted. The same pair at the
    // end switches profiling off for the tests that follow.
    Profiler_RequestSwitch(true);
    Profiler_EndFrame();
    EXPECT_EQ(list.FindByFileName("x/Nine"), kNone);
    EXPECT_EQ(list.FindByFileName("Two"), 1u);
    EXPECT_EQ(Profiler_FindSection("VirtualArray_FindFailing")->GetCalls(), 1u);
    // Each of the two searches compares two names: "x/Nine" passes both items and "Two" matches
    // only the last, so 2 + 2 = 4.
    EXPECT_EQ(Profiler_FindSection("VirtualArray_FindSpecial1")->GetCalls(), 4u);
    EXPECT_EQ(Profiler_FindSection("VirtualArray_FindSpecial2")->GetCalls(), 0u);
    Profiler_RequestSwitch(false);
    Profiler_EndFrame();
    EXPECT_EQ(Profiler_FindSection("VirtualArray_Find")->GetScale(), 2.0f);
}

// --- the not-found report ------------------------------------------------------

class NotFoundReportTest : public testing::Test
{
protected:
    // The report text of a failed FindOrReportMissing; checks the title and
    // the exit status on the way.
    std::string Report(NameList& list, const char* name)
    {
        ReportCapture capture;
        auto status = capture.Run([&] { list.FindOrReportMissing(name, kNone); });
        EXPECT_EQ(status, 255);
        // ASSERT_EQ cannot be used in a function that returns a value, so the count is tested by
        // hand. Without the early return the lines below would index a report that may not exist.
        if (capture.Reports().size() != 1)
        {
            ADD_FAILURE() << "expected one report";
            return {};
        }
        EXPECT_EQ(capture.Reports()[0].title, "Fatal Not Found Error");
        return capture.Reports()[0].text;
    }

    // CurrentObjectFileName gives a reference to shared state that the tests assign to. Restoring
    // it keeps one test's file name out of the next one's report.
    void SetUp() override { saved_ = CurrentObjectFileName(); }
    void TearDown() override { CurrentObjectFileName() = saved_; }

    DString saved_;
};

TEST_F(NotFoundReportTest, FullTextOfATypicalReport)
{
    NameList list{"Arial", "Small"};
    list.listName = "Fonts";
    list.folder = "Resources";
    CurrentObjectFileName() = "Rounds/One.txt";
    // The other tests look for pieces of the text. This one fixes every word and line break, so a
    // change to the report's wording has to be made here too.
    EXPECT_EQ(Report(list, "Big"),
              "The game is looking for some data or a file but can not find it.  The item we are looking for is "
              "\"Big\" which should be in the \"Fonts\" list located in the \"Resources\" folder"
              "\r\n\r\nThat list does contain the following items but \"Big\" is missing:"
              "\r\n 0) Arial\r\n 1) Small"
              "\r\n\r\nThe item was referenced by \"Rounds/One.txt\""
              "\r\n\r\nThis could mean:"
              "\r\n\r\n   A) You recently got a new file, some art or a new program EXE, possible \"Rounds/One.txt\", "
              "and the new file requires some other new file, \"Big\", to make them work.  You should be able to "
              "get these other files by doing a get.  It is also possible that someone else did not check these "
              "files in yet.  If doing a get doesn't fix the problem them find out who changed \"Rounds/One.txt\" "
              "and ask them to add the new \"Big\" files."
              "\r\n\r\n or"
              "\r\n\r\n   B) You (or someone else) deleted \"Big\" but it is being used by \"Rounds/One.txt\".  You "
              "need to un-delete \"Big\" or manually edit the text for \"Rounds/One.txt\" to make it no longer "
              "reference \"Big\"");
}

TEST_F(NotFoundReportTest, ListsUpToTenItemsThenAnEllipsis)
{
    NameList list;
    for (int i = 0; i < 10; ++i)
        list.names.push_back("Item" + std::to_string(i));
    // Exactly ten items are all listed, with no ellipsis. The test sets no file name of its own,
    // so the "Program.EXE" expected below also depends on earlier tests having restored theirs.
    std::string ten = Report(list, "Missing");
    EXPECT_NE(ten.find("\r\n 0) Item0\r\n 1) Item1"), std::string::npos);
    EXPECT_NE(ten.find("\r\n 9) Item9\r\n\r\nThe item was referenced by \"Program.EXE\""), std::string::npos);
    EXPECT_EQ(ten.find("\r\n ..."), std::string::npos);

    list.names.push_back("Item10");
    std::string eleven = Report(list, "Missing");
    // The eleventh item is not printed; it only adds the "..." line after index 9.
    EXPECT_NE(eleven.find("\r\n 9) Item9\r\n ...\r\n\r\nThe item"), std::string::npos);
    EXPECT_EQ(eleven.find("Item10"), std::string::npos);
}

TEST_F(NotFoundReportTest, ListAndFolderWording)
{
    // The folder is left out when it is empty, null or the same as the list name apart from case,
    // as with "Sounds" and "sounds". With neither name nor folder the sentence ends right after
    // the item.
    struct Case
    {
        const char* listName;
        const char* folder;
        const char* expectedWhere;
    } cases[] = {
        {"Sounds", "sounds", " which should be in the \"Sounds\" list\r\n"},
        {"Sounds", "", " which should be in the \"Sounds\" list\r\n"},
        {"", "Data/Sounds", " which should be in the \"Data/Sounds\" folder\r\n"},
        {"", nullptr, "\r\n"},
    };
    for (const Case& c : cases)
    {
        NameList list{"Bang"};
        list.listName = c.listName;
        list.folder = c.folder;
        // Each expected piece ends in a line break, so extra wording after the list or folder
        // would fail the match.
        EXPECT_NE(Report(list, "Boom").find(std::string("for is \"Boom\"") + c.expectedWhere), std::string::npos)
            << c.listName << "|" << (c.folder ? c.folder : "null");
    }
}

TEST_F(NotFoundReportTest, EmptyListAndUnknownReferrer)
{
    NameList list;
    CurrentObjectFileName() = "";
    const std::string text = Report(list, "Ghost");
    EXPECT_NE(text.find("\"Ghost\"\r\n\r\n***List contains no items*** \r\n\r\nThe item was referenced by an unknown "
                        "source\r\n\r\nThis could mean:"),
              std::string::npos);
    // An empty file name becomes "an unknown source" in the reference line, but stays an empty
    // pair of quotes in the explanation.
    EXPECT_NE(text.find("possible \"\", and"), std::string::npos);
}

TEST_F(NotFoundReportTest, FoundItemsReturnTheirIndexWithoutAReport)
{
    NameList list{"One", "Two"};
    ReportCapture capture;
    EXPECT_EQ(list.FindOrReportMissing("two", kNone), 1u);
    EXPECT_EQ(list.FindOrReportMissingNoProfile(DString("ONE"), kNone), 0u);
    EXPECT_TRUE(capture.Reports().empty());
    // The variant without profiling has to end the program on a miss as well.
    EXPECT_EQ(capture.Run([&] { list.FindOrReportMissingNoProfile(DString("Three"), kNone); }), 255);
}

TEST_F(NotFoundReportTest, WhileTheGameRunsTheReportIsShownOnceAndTheFindGoesOn)
{
    NameList list{"Common", "Play"};
    list.listName = "Background Definition";
    // Warnings already shown are remembered across tests, so the memory is cleared before and
    // after; a leftover entry could swallow a report expected here.
    DataErrors_ForgetWarningsShown();
    DataErrors_SetGameRunning(true);
    ReportCapture capture;
    std::optional<int> status;
    // Starts at 0, a valid index, so that kNone afterwards proves each call returned and stored
    // its result.
    uint32_t found[3] = {0, 0, 0};
    status = capture.Run([&] {
        // The text before the colon is reported as the file and the text after it as the property.
        // The second search repeats file, property and item and adds no report; the third differs
        // in its file and does.
        CurrentObjectFileName() = "Resources/Standard 02.Pellorin:Background Type";
        found[0] = list.FindOrReportMissing("NoSuchBackground", kNone);
        found[1] = list.FindOrReportMissing("NoSuchBackground", kNone);
        CurrentObjectFileName() = "Resources/Standard 03.Pellorin:Background Type";
        found[2] = list.FindOrReportMissing("NoSuchBackground", kNone);
    });
    // Switched back before any check, because Report below expects the fatal form of the error.
    DataErrors_SetGameRunning(false);
    DataErrors_ForgetWarningsShown();
    EXPECT_FALSE(status.has_value()) << "the process ended";
    EXPECT_EQ(found[0], kNone);
    EXPECT_EQ(found[1], kNone);
    EXPECT_EQ(found[2], kNone);
    // Once for each file and property that names it.
    ASSERT_EQ(capture.Reports().size(), 2u);
    EXPECT_EQ(capture.Reports()[0].title, "Not Found Error");
    const std::string& text = capture.Reports()[0].text;
    // rfind with position 0 matches only at the start, so this checks how the report begins.
    EXPECT_EQ(text.rfind("The file \"Resources/Standard 02.Pellorin\" (at \"Background Type\") names "
                         "\"NoSuchBackground\", which does not exist",
                         0),
              0u)
        << text;
    EXPECT_NE(capture.Reports()[1].text.find("Standard 03.Pellorin"), std::string::npos);
    // Not running (start-up), the same miss ends the program.
    EXPECT_EQ(Report(list, "NoSuchBackground").empty(), false);
}

// --- list ids ------------------------------------------------------------------------

TEST(VirtualArrayIdTest, ReleasedIdsAreReusedNewestFirst)
{
    auto a = std::make_unique<NameList>();
    auto b = std::make_unique<NameList>();
    auto c = std::make_unique<NameList>();
    const uint32_t idA = a->GetListId();
    const uint32_t idB = b->GetListId();
    const uint32_t idC = c->GetListId();
    // Asking again must not use up another id. The consecutive values below also need no released
    // id to be waiting when the test starts.
    EXPECT_EQ(a->GetListId(), idA); // given once
    EXPECT_EQ(idB, idA + 1);
    EXPECT_EQ(idC, idB + 1);

    // Releasing the newest id lowers the counter: the next list gets it again.
    c.reset();
    NameList d;
    EXPECT_EQ(d.GetListId(), idC);

    // Older ids wait on a stack and come back, last released first, before
    // any new id.
    a.reset();
    // Neither id is the newest, since d still holds idC, so both wait: idA first, then idB on top.
    // The lists below therefore get idB, idA and then the new idC + 1.
    b.reset();
    NameList e, f, g;
    EXPECT_EQ(e.GetListId(), idB);
    EXPECT_EQ(f.GetListId(), idA);
    EXPECT_EQ(g.GetListId(), idC + 1);

    // A list that never asked for an id gives nothing back.
    {
        NameList unused;
    }
    // g holds idC + 1, so the next new id is idC + 2; the unused list must not have changed the
    // counter or the stack.
    NameList h;
    EXPECT_EQ(h.GetListId(), idC + 2);
}
} // namespace
