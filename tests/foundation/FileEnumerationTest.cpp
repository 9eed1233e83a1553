#include "foundation/FileEnumeration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/DataError.h"
#include "foundation/File.h"
#include "foundation/TestSeams.h"
#include "tests/support/FileTestData.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace
{

class FileEnumerationTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : {"Sounds/a.wav", "Sounds/B.WAV", "Sounds/c.txt", "Sounds/-x.wav", "Sounds/.hidden.wav",
                                 "Sounds/Sub/d.wav", "Sounds/-Derived/e.wav", "Sounds/Dot.ted/f.wav", "Sounds/x.zip",
                                 "Sounds/Cache/g.zip", "Sounds/Sub/cache/h.wav", "Sounds/.git/i.wav"})
            dir_.WriteText(std::string("Data/") + name, "12345");
    }

    std::vector<std::string> List(const char* folder, const char* extension, uint32_t descent, uint32_t bare = 0)
    {
        FileSearchSpec spec;
        spec.SetFolderAndExtension(folder, extension);
        spec.SetKind(descent);
        spec.bareNames = bare;
        NameCollector found;
        const uint32_t count = File_EnumerateFiles(found, spec, 0);
        EXPECT_EQ(count, found.names.size());
        return found.Sorted();
    }

    TempFolder dir_;
    ScopedDataFolder data_{dir_.File("Data")};
};

TEST_F(FileEnumerationTest, DescentFollowsTheSpec)
{
    EXPECT_EQ(List("Sounds/", "wav", 1),
              (std::vector<std::string>{"Sounds/-x.wav", "Sounds/B.WAV", "Sounds/Sub/cache/h.wav", "Sounds/Sub/d.wav",
                                        "Sounds/a.wav"}));
    // The folder part of a name is the folder as asked for.
    EXPECT_EQ(List("sounds/", ".WAV", 0),
              (std::vector<std::string>{"sounds/-Derived/e.wav", "sounds/-x.wav", "sounds/B.WAV",
                                        "sounds/Sub/cache/h.wav", "sounds/Sub/d.wav", "sounds/a.wav"}));
    EXPECT_EQ(List("Sounds/", "wav", 2), (std::vector<std::string>{"Sounds/-x.wav", "Sounds/B.WAV", "Sounds/a.wav"}));
    EXPECT_EQ(List("Sounds/", "wav", 2, 1), (std::vector<std::string>{"-x.wav", "B.WAV", "a.wav"}));
    // A search for zip files alone never looks inside folders named cache.
    EXPECT_EQ(List("", "zip", 0), std::vector<std::string>{"Sounds/x.zip"});
    EXPECT_EQ(List("", "", 2), std::vector<std::string>{});
    EXPECT_EQ(List("Sounds/Sub/", "", 2), std::vector<std::string>{"Sounds/Sub/d.wav"});
}

TEST_F(FileEnumerationTest, FoldersExtensionsAndUnchangedFolders)
{
    FileSearchSpec folders;
    folders.SetFolderAllFiles("Sounds/", true);
    folders.SetKind(FileSearchSpec::kNoDescent);
    NameCollector derived;
    File_EnumerateFiles(derived, folders, 0);
    EXPECT_EQ(derived.names, std::vector<std::string>{"Sounds/-Derived"});
    EXPECT_EQ(derived.infos[0].size, 0u);
    EXPECT_EQ(derived.infos[0].time, 0u);

    folders.SetFolderAllFiles("Sounds/", false);
    NameCollector all;
    File_EnumerateFiles(all, folders, 0);
    EXPECT_EQ(all.Sorted(),
              (std::vector<std::string>{"Sounds/-Derived", "Sounds/Cache", "Sounds/Dot.ted", "Sounds/Sub"}));

    // Each extension is searched on its own: a file matching two is reported twice.
    FileSearchSpec spec;
    spec.SetFolderAndExtension("Sounds/", "wav");
    spec.AddExtension(".txt");
    spec.AddExtension("WAV");
    for (int i = 0; i < 4; ++i)
        spec.AddExtension("ignored"); // beyond five
    EXPECT_EQ(spec.extensionCount, 5u);
    spec.SetKind(FileSearchSpec::kNoDescent);
    NameCollector repeated;
    File_EnumerateFiles(repeated, spec, 0);
    EXPECT_EQ(repeated.names.size(), 7u);
    EXPECT_EQ(repeated.infos[0].size, 5u);
    EXPECT_NE(repeated.infos[0].time, 0u);

    const std::string absolute = dir_.File("Data/Sounds/Sub") + "/";
    FileSearchSpec outside;
    outside.SetFolderAndExtension(absolute.c_str(), "wav");
    outside.SetKind(FileSearchSpec::kNoDescent);
    NameCollector unchanged;
    File_EnumerateFiles(unchanged, outside, kFileNameAsIs);
    EXPECT_EQ(unchanged.names, std::vector<std::string>{absolute + "d.wav"});
}

TEST_F(FileEnumerationTest, FixedWidthTableRejectsRepeatsAndLongNames)
{
    FileSearchSpec spec;
    spec.SetFolderAndExtension("Sounds/", "wav");
    spec.AddExtension("WAV"); // every file a second time
    spec.SetKind(FileSearchSpec::kNoDescent);
    std::vector<char> table(20 * 2, 'x');
    EXPECT_EQ(File_EnumerateFilesMatching(spec, table.data(), 20, 2, 0), 2u); // full after two
    EXPECT_STREQ(&table[0], "Sounds/-x.wav");
    EXPECT_STREQ(&table[20], "Sounds/a.wav"); // in name order, ignoring case

    std::vector<char> wide(20 * 10);
    EXPECT_EQ(File_EnumerateFilesMatching(spec, wide.data(), 20, 10, 0), 3u); // repeats rejected

    ReportCapture capture;
    std::vector<char> narrow(10 * 10);
    const auto status = capture.Run([&] { File_EnumerateFilesMatching(spec, narrow.data(), 10, 10, 0); });
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 255);
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_EQ(capture.Reports()[0].title, "Illegal file name");
    EXPECT_EQ(capture.Reports()[0].text,
              "\"Sounds/-x.wav\" is an illegal file name because it is more than 9 characters long");
}

// Counts the names a search lists and ends it (by an exception) past a
// limit: a walk that repeats folders without end shows as a count.
class CountingReceiver : public FileListReceiver
{
public:
    struct TooMany
    {};
    explicit CountingReceiver(uint32_t limit) : limit_(limit) {}
    void AddFile(const char* name, const FileListInfo* info) override
    {
        if (m_count >= limit_)
            throw TooMany{};
        names.push_back(name);
        FileListReceiver::AddFile(name, info);
    }
    std::vector<std::string> names;

private:
    uint32_t limit_;
};

std::vector<std::string> ListRounds(uint32_t limit, ReportCapture& capture)
{
    FileSearchSpec spec;
    spec.SetFolderAndExtension("Rounds/", "set");
    CountingReceiver found(limit);
    try
    {
        capture.Run([&] { File_EnumerateFiles(found, spec, 0); });
    }
    catch (const CountingReceiver::TooMany&)
    {
        ADD_FAILURE() << "the search listed more than " << limit << " names";
    }
    std::sort(found.names.begin(), found.names.end());
    return found.names;
}

// Links in a folder a search walks: each real folder is searched once, by
// the first name that reaches it, and a search that meets more folders than
// a game's data holds stops and says so.
TEST_F(FileEnumerationTest, LinkedFoldersAreSearchedOnceAndTheSearchIsBounded)
{
    ForgetMessageBoxesShownOnce();
    dir_.WriteText("Data/Rounds/Own.set", "1");
    dir_.WriteText("Data/Shared/Sets/Theirs.set", "2");
    fs::create_directory_symlink(".", dir_.File("Data/Rounds/loop"));
    fs::create_directory_symlink(".", dir_.File("Data/Rounds/loop2"));
    fs::create_directory_symlink("..", dir_.File("Data/Rounds/up"));
    fs::create_directory_symlink(dir_.File("Data/Shared"), dir_.File("Data/Rounds/Shared"));
    {
        ReportCapture capture;
        EXPECT_EQ(ListRounds(100, capture),
                  (std::vector<std::string>{"Rounds/Own.set", "Rounds/Shared/Sets/Theirs.set"}));
        EXPECT_TRUE(capture.Reports().empty());
    }

    // A link to a big tree (as to a system folder): the search ends after
    // its budget of folders (here a test's 40 for the game's 1024), with one
    // report naming where it searched.
    const uint32_t budget = FileEnumeration_SetFolderBudget(40);
    std::string deep = dir_.File("Big");
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            fs::create_directories(deep + "/" + std::to_string(i) + "/" + std::to_string(j));
    dir_.WriteText("Big/0/0/Found.set", "3");
    fs::create_directory_symlink(dir_.File("Big"), dir_.File("Data/Rounds/usr"));
    ReportCapture capture;
    const std::vector<std::string> names = ListRounds(100, capture);
    EXPECT_EQ(names.size(), 3u);
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_EQ(capture.Reports()[0].title, "Too Many Folders");
    EXPECT_NE(capture.Reports()[0].text.find("Data/Rounds/"), std::string::npos) << capture.Reports()[0].text;
    EXPECT_NE(capture.Reports()[0].text.find("stopped after 40 folders"), std::string::npos);
    // Said once per run, however often the list is searched again.
    ReportCapture again;
    ListRounds(100, again);
    EXPECT_TRUE(again.Reports().empty());
    FileEnumeration_SetFolderBudget(budget);
}

// A name the engine's paths cannot hold (a file system allows 255 bytes) is
// not listed, and a report names it (a piece of it) and its folder.
TEST_F(FileEnumerationTest, ANameTooLongForThePathsIsReported)
{
    ForgetMessageBoxesShownOnce();
    const std::string longName = std::string(251, 'L') + ".set";
    dir_.WriteText("Data/Rounds/Short.set", "1");
    dir_.WriteText("Data/Rounds/" + longName, "2");
    ReportCapture capture;
    EXPECT_EQ(ListRounds(100, capture), std::vector<std::string>{"Rounds/Short.set"});
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_EQ(capture.Reports()[0].title, "File Name Too Long");
    const std::string& text = capture.Reports()[0].text;
    EXPECT_NE(text.find("1 name(s) under"), std::string::npos) << text;
    EXPECT_NE(text.find("\"" + std::string(60, 'L') + "...\""), std::string::npos) << text;
    EXPECT_LT(text.size(), 400u) << "the report quotes only a piece of the name";
}

} // namespace
