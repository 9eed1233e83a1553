#include "platform/FileSystem.h"
#include "platform/TestSeams.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace
{

class FileSystemTest : public testing::Test
{
protected:
    TempFolder dir_;
    std::string Path(const std::string& name) const { return dir_.File(name); }
};

TEST_F(FileSystemTest, ResolvesNamesWithoutRegardToCaseOrSeparator)
{
    dir_.WriteText("Data/Sounds/Boom.WAV", "x");
    dir_.WriteText("Data/pair/a.txt", "lower");
    dir_.WriteText("Data/pair/A.txt", "upper");
    struct Case
    {
        const char* asked;
        const char* expected;
    } const cases[] = {
        {"data\\sounds/boom.wav", "Data/Sounds/Boom.WAV"},
        {"DATA/Sounds/", "Data/Sounds/"},
        {"data/new/Thing.txt", "Data/new/Thing.txt"}, // missing parts stay as written
        {"data/pair/a.txt", "Data/pair/a.txt"},       // the exact name wins
        {"data/pair/a.TXT", "Data/pair/A.txt"},       // else the smallest in byte order
        {"Data/./Sounds/../Sounds/BOOM.wav", "Data/./Sounds/../Sounds/Boom.WAV"},
    };
    // Asked again and again: a reading's first look-ups walk it, later ones
    // go by its names in order.
    for (int again = 0; again < 10; ++again)
        for (const Case& c : cases)
            EXPECT_EQ(FileSystem_ResolvePath(Path(c.asked)), Path(c.expected)) << c.asked << " " << again;
}

// A place for a new file is where it would really land: ".." through a
// folder not made yet cannot be told, and a link counts by its target.
TEST_F(FileSystemTest, APlaceForANewFileIsWhereItWouldLand)
{
    dir_.WriteText("Program/Data/Resources/a.txt", "x");
    dir_.WriteText("Program/Rounds/Mine/b.txt", "x");
    dir_.WriteText("Outside/c.txt", "x");
    fs::create_symlink(Path("Outside"), Path("Program/Rounds/Link"));
    fs::create_symlink(Path("Nowhere"), Path("Program/Rounds/Broken"));
    const std::string real = fs::canonical(dir_.Path()).string();
    const std::string rounds = "Program/Rounds";
    const std::string data = "Program/Data";
    struct Case
    {
        std::string path;
        std::string place; // "" when it cannot be told
        bool inRounds;
        bool inData;
    } const cases[] = {
        {"Program/Rounds/New/Deeper/x.txt", real + "/Program/Rounds/New/Deeper/x.txt", true, false},
        {"program/rounds/MINE/b.txt", real + "/Program/Rounds/Mine/b.txt", true, false},
        // Through a folder that does not exist yet into the data.
        {"Program/Rounds/../Data/Resources/MyFolder/x.txt", real + "/Program/Data/Resources/MyFolder/x.txt", false,
         true},
        {"Program/Rounds/New/../../Data/Resources/x.txt", "", false, false},
        {"Program/Rounds/../../escape/x.txt", real + "/escape/x.txt", false, false},
        {"Program/Rounds/Link/x.txt", real + "/Outside/x.txt", false, false},
        {"Program/Rounds/Link/c.txt", real + "/Outside/c.txt", false, false},
        {"Program/Rounds/Broken/x.txt", "", false, false},
        {"Program/Rounds/Mine/b.txt/x", real + "/Program/Rounds/Mine/b.txt/x", true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileSystem_ResolveForCreate(Path(c.path).c_str()), c.place);
        EXPECT_EQ(FileSystem_IsInFolder(Path(c.path).c_str(), Path(rounds).c_str()), c.inRounds);
        EXPECT_EQ(FileSystem_IsInFolder(Path(c.path).c_str(), Path(data).c_str()), c.inData);
    }
    EXPECT_FALSE(fs::exists(Path("Program/Data/Resources/MyFolder"))) << "asking makes nothing";
}

TEST_F(FileSystemTest, CachedListingsSeeLaterChanges)
{
    // A folder changed long ago: its listing is trusted until it changes.
    dir_.WriteText("Old/keep.txt", "x");
    const uint64_t past = kFileTimeUnixEpoch + 946684800ull * 10000000ull; // 2000
    ASSERT_TRUE(FileSystem_SetTimes(Path("Old").c_str(), &past, &past));
    EXPECT_EQ(FileSystem_ResolvePath(Path("old/LATE.txt")), Path("Old/LATE.txt"));
    dir_.WriteText("Old/Late.TXT", "y");
    EXPECT_EQ(FileSystem_ResolvePath(Path("old/LATE.txt")), Path("Old/Late.TXT"));

    // A folder changed just now is listed again on a miss, even within one clock tick.
    dir_.WriteText("New/first.txt", "x");
    EXPECT_EQ(FileSystem_ResolvePath(Path("new/SECOND.txt")), Path("New/SECOND.txt"));
    dir_.WriteText("New/Second.txt", "y");
    EXPECT_EQ(FileSystem_ResolvePath(Path("new/SECOND.txt")), Path("New/Second.txt"));
}

// Within a search scope a path look-up and a search of one folder share one
// reading, and both see a change made after it, even where the folder's
// change time was put back; a search outside that scope reads again.
TEST_F(FileSystemTest, ALookUpAndASearchShareOneReadingAndBothSeeWhatChanged)
{
    const fs::path previous = fs::current_path();
    fs::current_path(dir_.Path());
    dir_.WriteText("Rounds/a.set", "x");
    const uint64_t past = kFileTimeUnixEpoch + 946684800ull * 10000000ull; // 2000
    const auto putBack = [&] {
        for (const char* folder : {".", "Rounds"})
            ASSERT_TRUE(FileSystem_SetTimes(folder, &past, &past));
    };
    putBack();
    const auto sets = [] {
        std::vector<std::vector<FileSystemEntry>> found;
        EXPECT_TRUE(FileSystem_FindEntriesOfPatterns("Rounds", {"*.set"}, found, false));
        std::string names;
        for (const FileSystemEntry& entry : found[0])
            names += entry.name + " ";
        return names;
    };
    const auto readsOf = [](const auto& step) {
        const uint64_t before = FileSystem_GetFolderReadCount();
        step();
        return FileSystem_GetFolderReadCount() - before;
    };
    {
        FileSystemSearchScope scope;
        EXPECT_EQ(FileSystem_ResolvePath("rounds/Missing.set"), "Rounds/Missing.set");
        EXPECT_EQ(readsOf([&] { EXPECT_EQ(sets(), "a.set "); }), 0u);
        dir_.WriteText("Rounds/B.set", "y");
        putBack();
        EXPECT_EQ(FileSystem_ResolvePath("rounds/b.SET"), "Rounds/B.set");
        EXPECT_EQ(readsOf([&] { EXPECT_EQ(sets(), "a.set B.set "); }), 0u);
    }
    EXPECT_EQ(readsOf([&] { EXPECT_EQ(sets(), "a.set B.set "); }), 1u);
    {
        FileSystemSearchScope next;
        EXPECT_EQ(readsOf([&] { EXPECT_EQ(sets(), "a.set B.set "); }), 1u);
    }
    fs::current_path(previous);
}

TEST_F(FileSystemTest, OpenFileRefusesToWriteReadOnlyFiles)
{
    dir_.WriteText("ro.bin", "abc");
    ASSERT_TRUE(FileSystem_SetReadOnly(Path("RO.bin").c_str(), true));
    EXPECT_TRUE(FileSystem_IsReadOnly(Path("ro.BIN").c_str()));
    EXPECT_EQ(FileSystem_OpenFile(Path("ro.bin").c_str(), "r+b"), nullptr);
    EXPECT_EQ(FileSystem_OpenFile(Path("ro.bin").c_str(), "ab"), nullptr);
    FILE* file = FileSystem_OpenFile(Path("RO.BIN").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    fclose(file);
    ASSERT_TRUE(FileSystem_SetReadOnly(Path("ro.bin").c_str(), false));
    file = FileSystem_OpenFile(Path("ro.bin").c_str(), "r+b");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(FileSystem_TruncateFile(file, 1));
    fclose(file);
    EXPECT_EQ(dir_.ReadText("ro.bin"), "a");
    EXPECT_TRUE(FileSystem_DeleteFile(Path("RO.bin").c_str()));
    EXPECT_FALSE(dir_.Exists("ro.bin"));
}

TEST(FileSystemPattern, MatchesTheDataPatterns)
{
    struct Case
    {
        const char* name;
        const char* pattern;
        bool matches;
    } const cases[] = {
        {"Boom.WAV", "*.wav", true}, {"Boom.wave", "*.wav", false}, {"a.b.wav", "*.wav", true},
        {"README", "*.*", true},     {"a.b", "*.*", true},          {"Folder", "*.", true},
        {"Fol.der", "*.", false},    {"-Built", "-*.*", true},      {"Built", "-*.*", false},
        {"x1.txt", "x?.TXT", true},  {"x12.txt", "x?.txt", false},  {"Cache", "cache", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileSystem_MatchesPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

TEST_F(FileSystemTest, FindEntriesListsSortedMatchesWithoutDotNames)
{
    dir_.WriteText("Data/b.WAV", "12345");
    dir_.WriteText("Data/A.wav", "1");
    dir_.WriteText("Data/.hidden.wav", "1");
    dir_.WriteText("Data/c.txt", "1");
    fs::create_directories(Path("Data/Sub"));
    fs::create_directories(Path("Data/Sub.d"));

    std::vector<FileSystemEntry> found;
    ASSERT_TRUE(FileSystem_FindEntries(Path("DATA/*.wav").c_str(), found));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].name, "A.wav");
    EXPECT_EQ(found[1].name, "b.WAV");
    EXPECT_EQ(found[1].size, 5u);
    EXPECT_FALSE(found[1].isFolder);
    EXPECT_GT(found[1].writeTime, kFileTimeUnixEpoch);

    ASSERT_TRUE(FileSystem_FindEntries(Path("data/*.").c_str(), found));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name, "Sub");
    EXPECT_TRUE(found[0].isFolder);

    ASSERT_TRUE(FileSystem_FindEntries(Path("data/C.TXT").c_str(), found));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name, "c.txt");

    EXPECT_FALSE(FileSystem_FindEntries(Path("Missing/*.*").c_str(), found));
    EXPECT_TRUE(found.empty());
}

// Several patterns searched in one reading of a folder find what each finds
// alone, links marked; a listing kept from a folder that had not changed for
// a while never hides a name made or removed since.
TEST_F(FileSystemTest, ASearchOfSeveralPatternsFindsWhatEachFindsAndWhatChangedSince)
{
    dir_.WriteText("Rounds/b.PellorinUV", "x");
    dir_.WriteText("Rounds/A.tga", "x");
    fs::create_directories(Path("Rounds/Sub"));
    fs::create_symlink(Path("Rounds/b.PellorinUV"), Path("Rounds/Link.PellorinUV"));
    const uint64_t past = kFileTimeUnixEpoch + 946684800ull * 10000000ull; // 2000
    ASSERT_TRUE(FileSystem_SetTimes(Path("Rounds").c_str(), &past, &past));
    const std::vector<std::string> patterns = {"*.pellorinuv", "*.TGA", "*."};
    const auto names = [&] {
        std::vector<std::vector<FileSystemEntry>> found;
        EXPECT_TRUE(FileSystem_FindEntriesOfPatterns(Path("ROUNDS/").c_str(), patterns, found));
        std::string out;
        for (size_t i = 0; i < patterns.size(); ++i)
        {
            std::vector<FileSystemEntry> alone;
            EXPECT_TRUE(FileSystem_FindEntries(Path("Rounds/" + patterns[i]).c_str(), alone));
            EXPECT_EQ(alone.size(), found[i].size()) << patterns[i];
            for (const FileSystemEntry& entry : found[i])
                out += entry.name + (entry.isLink ? "@" : "") + (entry.isFolder ? "/" : "") + " ";
            out += "| ";
        }
        return out;
    };
    EXPECT_EQ(names(), "b.PellorinUV Link.PellorinUV@ | A.tga | Sub/ | ");
    dir_.WriteText("Rounds/c.PellorinUV", "x");
    fs::remove(Path("Rounds/A.tga"));
    EXPECT_EQ(names(), "b.PellorinUV c.PellorinUV Link.PellorinUV@ | | Sub/ | ");
    std::vector<std::vector<FileSystemEntry>> found;
    EXPECT_FALSE(FileSystem_FindEntriesOfPatterns(Path("Missing").c_str(), patterns, found));
}

// A reader that checks a file's size before it reads gets the whole of a
// file within its limit, else only the head, with the size and time a stamp
// gives, whatever the name's case.
TEST_F(FileSystemTest, ReadingAFilesStartGivesAllWithinTheLimitElseTheHead)
{
    dir_.WriteText("Rounds/Set.PellorinUV", "0123456789");
    uint64_t stampSize = 0;
    uint64_t stampTime = 0;
    ASSERT_TRUE(FileSystem_GetFileStamp(Path("Rounds/Set.PellorinUV").c_str(), stampSize, stampTime));
    const struct
    {
        size_t limit;
        const char* expected;
    } cases[] = {{10, "0123456789"}, {100, "0123456789"}, {9, "0123"}, {0, "0123"}};
    for (const auto& c : cases)
    {
        std::string bytes;
        uint64_t size = 0;
        uint64_t time = 0;
        ASSERT_TRUE(FileSystem_ReadFileStart(Path("ROUNDS/set.pellorinuv").c_str(), c.limit, 4, bytes, size, time));
        EXPECT_EQ(bytes, c.expected) << c.limit;
        EXPECT_EQ(size, stampSize);
        EXPECT_EQ(time, stampTime);
    }
    std::string bytes;
    uint64_t size = 0;
    uint64_t time = 0;
    EXPECT_FALSE(FileSystem_ReadFileStart(Path("Rounds/Gone.PellorinUV").c_str(), 100, 4, bytes, size, time));
    EXPECT_FALSE(FileSystem_ReadFileStart(Path("Rounds").c_str(), 100, 4, bytes, size, time));
}

// The game reads what it lists: a FIFO, a device or a socket in a data folder
// is neither listed nor opened (opening a FIFO to read waits for a writer, a
// device never ends), by a pattern or by its own name, and a link to one is
// treated as what it points to. Nothing of them is read or changed.
TEST_F(FileSystemTest, OnlyRegularFilesAndFoldersAreListedOrOpened)
{
    dir_.WriteText("Rounds/Real.PellorinUV", "x");
    ASSERT_EQ(mkfifo(Path("Rounds/Fifo.PellorinUV").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", Path("Rounds/Zero.PellorinUV"));
    fs::create_symlink(Path("Rounds/Fifo.PellorinUV"), Path("Rounds/ToFifo.PellorinUV"));
    fs::create_symlink(Path("Rounds/Real.PellorinUV"), Path("Rounds/ToReal.PellorinUV"));

    std::vector<FileSystemEntry> found;
    ASSERT_TRUE(FileSystem_FindEntries(Path("Rounds/*.PellorinUV").c_str(), found));
    std::vector<std::string> names;
    for (const FileSystemEntry& entry : found)
        names.push_back(entry.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Real.PellorinUV", "ToReal.PellorinUV"}));
    // A search that asks for no size or time takes the kind from the listing
    // and leaves out the same entries.
    for (const bool stamps : {true, false})
    {
        std::vector<std::vector<FileSystemEntry>> of;
        ASSERT_TRUE(FileSystem_FindEntriesOfPatterns(Path("Rounds").c_str(), {"*.PellorinUV"}, of, stamps));
        names.clear();
        for (const FileSystemEntry& entry : of[0])
            names.push_back(entry.name + (entry.isLink ? "@" : ""));
        EXPECT_EQ(names, (std::vector<std::string>{"Real.PellorinUV", "ToReal.PellorinUV@"})) << stamps;
    }

    const struct
    {
        const char* name;
        bool opens;
    } cases[] = {
        {"Rounds/Real.PellorinUV", true},    {"Rounds/ToReal.PellorinUV", true}, {"Rounds/Fifo.PellorinUV", false},
        {"Rounds/ToFifo.PellorinUV", false}, {"Rounds/Zero.PellorinUV", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(FileSystem_FindEntries(Path(c.name).c_str(), found));
        EXPECT_EQ(found.size(), c.opens ? 1u : 0u);
        for (const char* mode : {"rb", "r+b", "ab"})
        {
            FILE* file = FileSystem_OpenFile(Path(c.name).c_str(), mode);
            EXPECT_EQ(file != nullptr, c.opens) << mode;
            if (file)
                std::fclose(file);
        }
        std::string text;
        EXPECT_EQ(FileSystem_ReadWholeFile(Path(c.name).c_str(), text, 1 << 20) == FileReadResult::Ok, c.opens);
        uint64_t size = 0;
        uint64_t time = 0;
        EXPECT_EQ(FileSystem_ReadFileStart(Path(c.name).c_str(), 1 << 20, 9, text, size, time), c.opens);
    }
    EXPECT_TRUE(fs::is_fifo(Path("Rounds/Fifo.PellorinUV")));
    EXPECT_EQ(dir_.ReadText("Rounds/Real.PellorinUV"), "x");
}

TEST_F(FileSystemTest, FileTimesKeepTheirFullPrecision)
{
    dir_.WriteText("t.bin", "x");
    const uint64_t access = kFileTimeUnixEpoch + 12345678901234567ull; // 100-ns units, odd on purpose
    const uint64_t write = kFileTimeUnixEpoch + 12345678907654321ull;
    ASSERT_TRUE(FileSystem_SetTimes(Path("T.bin").c_str(), &access, &write));
    FileSystemTimes times;
    ASSERT_TRUE(FileSystem_GetTimes(Path("t.bin").c_str(), times));
    EXPECT_EQ(times.access, access);
    EXPECT_EQ(times.write, write);
    EXPECT_NE(times.creation, 0u);

    const uint64_t unixStart = kFileTimeUnixEpoch;
    ASSERT_TRUE(FileSystem_SetTimes(Path("t.bin").c_str(), nullptr, &unixStart));
    ASSERT_TRUE(FileSystem_GetTimes(Path("t.bin").c_str(), times));
    EXPECT_EQ(times.write, unixStart);
    EXPECT_EQ(times.access, access); // left alone
    EXPECT_FALSE(FileSystem_GetTimes(Path("missing").c_str(), times));
}

TEST(FileSystemLocalTime, ConvertsInTheUsersTimeZone)
{
    // 2004-02-29 12:34:56 UTC
    const uint64_t instant = kFileTimeUnixEpoch + 1078058096ull * 10000000ull;
    {
        ScopedTimeZone zone("JST-9");
        LocalTimeParts parts;
        ASSERT_TRUE(FileSystem_FileTimeToLocal(instant, parts));
        EXPECT_EQ(parts.year, 2004);
        EXPECT_EQ(parts.month, 2);
        EXPECT_EQ(parts.day, 29);
        EXPECT_EQ(parts.hour, 21);
        EXPECT_EQ(parts.minute, 34);
        EXPECT_EQ(parts.second, 56);
        EXPECT_EQ(FileSystem_LocalToFileTime(parts), instant);
    }
    ScopedTimeZone zone("UTC0");
    LocalTimeParts parts;
    ASSERT_TRUE(FileSystem_FileTimeToLocal(instant, parts));
    EXPECT_EQ(parts.hour, 12);
    LocalTimeParts invalid = parts;
    invalid.month = 13;
    EXPECT_EQ(FileSystem_LocalToFileTime(invalid), 0u);
    invalid = parts;
    invalid.day = 31;
    invalid.month = 2;
    EXPECT_EQ(FileSystem_LocalToFileTime(invalid), 0u);
}

TEST_F(FileSystemTest, SavesReplaceTheTargetOnlyOnCommit)
{
    dir_.WriteText("Save.txt", "old");
    {
        FileSystemSave save;
        ASSERT_TRUE(save.Begin(Path("save.TXT").c_str()));
        fputs("half", save.GetFile());
        // Dropped without a commit.
    }
    EXPECT_EQ(dir_.ReadText("Save.txt"), "old");
    {
        FileSystemSave save;
        ASSERT_TRUE(save.Begin(Path("save.TXT").c_str()));
        fputs("new!", save.GetFile());
        rewind(save.GetFile());
        char back[5] = {};
        ASSERT_EQ(fread(back, 1, 4, save.GetFile()), 4u);
        EXPECT_STREQ(back, "new!");
        ASSERT_TRUE(save.Commit());
    }
    EXPECT_EQ(dir_.ReadText("Save.txt"), "new!");
    EXPECT_FALSE(dir_.Exists("save.TXT")); // the existing name was kept
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_.Path()))
        ++files;
    EXPECT_EQ(files, 1u); // no temporary file left
}

} // namespace
