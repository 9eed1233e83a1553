/*
 * Exercises the file layer against real files: time conversion, disk times and the read-only mark,
 * newer-than tests, folders and unique names, the game-data mark, and the sweeps for half-written
 * saves. The fixture makes a temporary folder the data folder, so a relative name with flags 0
 * lands there, while the disk-level calls get full paths built by Disk(). Many names are spelled
 * in another case than the file on disk, because lookups must ignore case. Some tests also change
 * state of the whole process, namely the time zone and the current folder, and put it back when
 * done.
 */
#include "foundation/File.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>

#include "foundation/DString.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"
#include "tests/support/FileTestData.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace
{

// The member order matters: data_ is built from dir_.Path(), so dir_ must be declared first.
// Destruction runs the other way, so the data folder setting ends while the folder object still
// exists.
class FileTest : public testing::Test
{
protected:
    TempFolder dir_;
    ScopedDataFolder data_{dir_.Path()};
    std::string Disk(const char* name) const { return dir_.File(name); }
};

// File times count steps of 100 nanoseconds, so one second is 10,000,000 of them.
constexpr uint64_t kSecond = 10000000ull;

TEST(FileTimes, DosTimesAreLocalTimeBothWays)
{
    // 2004-02-29 03:34:56 UTC is 12:34:56 in Tokyo.
    const uint64_t instant = kFileTimeUnixEpoch + 1078025696ull * kSecond;
    // A DOS date packs years since 1980 from bit 9, the month from bit 5 and the day below: 24 <<
    // 9 | 2 << 5 | 29 = 12381. The time holds seconds halved, so the even 56 is stored as 28 and
    // comes back exactly; an odd second would lose one and break the round trip.
    const uint16_t date = uint16_t(((2004 - 1980) << 9) | (2 << 5) | 29);
    const uint16_t time = uint16_t((12 << 11) | (34 << 5) | (56 / 2));
    {
        ScopedTimeZone zone("JST-9");
        uint16_t d = 0;
        uint16_t t = 0;
        ASSERT_TRUE(File_FileTimeToDosTime(instant, &d, &t));
        EXPECT_EQ(d, date);
        EXPECT_EQ(t, time);
        EXPECT_EQ(File_DosTimeToFileTime(date, time), instant);

        // The current DOS time is local time now (to its 2-second step).
        File_GetCurrentDosTime(&d, &t);
        // Dropping the odd second can only make the stamp earlier, so it never passes the time
        // read after it. The 60 seconds leave room for that step and for a slow run.
        const uint64_t stamped = File_DosTimeToFileTime(d, t);
        const uint64_t now = File_GetCurrentFileTime();
        EXPECT_LE(stamped, now);
        EXPECT_LE(now - stamped, 60 * kSecond);
    }
    ScopedTimeZone zone("UTC0");
    // The same fields now mean 12:34:56 UTC instead of 12:34:56 in Tokyo (03:34:56 UTC), which is
    // nine hours later.
    EXPECT_EQ(File_DosTimeToFileTime(date, time), instant + 9 * 3600 * kSecond);
    EXPECT_EQ(File_DosTimeToFileTime(0, 0), 0u); // month 0 names no time
    // Starting from 1 shows that a failed conversion writes zero to the date instead of leaving
    // the caller's value alone.
    uint16_t d = 1;
    uint16_t t = 1;
    EXPECT_FALSE(File_FileTimeToDosTime(kFileTimeUnixEpoch, &d, &t)); // 1970 is before the DOS range
    EXPECT_EQ(d, 0u);
}

TEST_F(FileTest, DiskTimesAndAttributes)
{
    dir_.WriteText("t.bin", "x");
    const std::string path = Disk("T.BIN");
    // This is 123456789.0123456 seconds after the Unix epoch. The digits below a second make the
    // test fail if a time is cut to whole seconds or even microseconds on its way to disk and
    // back.
    const uint64_t when = kFileTimeUnixEpoch + 1234567890123456ull;
    ASSERT_TRUE(File_SetDiskTime(path.c_str(), when, kFileTimeAccess | kFileTimeWrite));
    EXPECT_EQ(File_GetDiskTime(path.c_str(), kFileTimeAccess), when);
    EXPECT_EQ(File_GetDiskTime(path.c_str(), 0), when);
    EXPECT_NE(File_GetDiskTime(path.c_str(), kFileTimeCreation), 0u);
    // Zero stands for "no time" when the file is missing, so callers can tell it from a real
    // stamp.
    EXPECT_EQ(File_GetDiskTime(Disk("missing").c_str(), 0), 0u);
    EXPECT_FALSE(File_SetDiskTime(Disk("missing").c_str(), when, kFileTimeWrite));

    EXPECT_FALSE(File_IsReadOnly(path.c_str()));
    EXPECT_TRUE(File_IsWritableOnDisk(path.c_str()));
    ASSERT_TRUE(File_SetReadOnly(path.c_str(), true));
    EXPECT_TRUE(File_IsReadOnly(path.c_str()));
    EXPECT_FALSE(File_IsWritableOnDisk(path.c_str()));
    // The read-only mark blocks a time change too, so a caller must clear it before stamping the
    // file.
    EXPECT_FALSE(File_SetDiskTime(path.c_str(), when, kFileTimeWrite));
    EXPECT_TRUE(File_IsWritableOnDisk(Disk("new.bin").c_str())); // its folder exists
    EXPECT_FALSE(File_IsWritableOnDisk(Disk("nofolder/new.bin").c_str()));

    EXPECT_TRUE(File_ExistsOnDisk(Disk("*.BIN").c_str()));
    EXPECT_FALSE(File_ExistsOnDisk(Disk("*.txt").c_str()));
}

TEST_F(FileTest, NewerTestsCompareWriteTimes)
{
    const uint64_t old = kFileTimeUnixEpoch + 1000000000ull * kSecond;
    const uint64_t newer = old + kSecond;
    dir_.WriteText("src/a.png", "a");
    dir_.WriteText("src/b.png", "b");
    dir_.WriteText("built.seq", "s");
    fs::create_directories(Disk("src/folder.png"));
    ASSERT_TRUE(File_SetDiskTime(Disk("src/a.png").c_str(), old, kFileTimeWrite));
    ASSERT_TRUE(File_SetDiskTime(Disk("src/b.png").c_str(), old, kFileTimeWrite));
    ASSERT_TRUE(File_SetDiskTime(Disk("built.seq").c_str(), old, kFileTimeWrite));
    // Equal write times do not count as newer. With a pattern, one newer match is enough: moving
    // b.png on by a second turns the answer to true while a.png stays at the old time.
    EXPECT_FALSE(File_IsNewerOnDisk(Disk("src/*.png").c_str(), Disk("built.seq").c_str()));
    ASSERT_TRUE(File_SetDiskTime(Disk("src/b.png").c_str(), newer, kFileTimeWrite));
    EXPECT_TRUE(File_IsNewerOnDisk(Disk("src/*.png").c_str(), Disk("built.seq").c_str()));
    EXPECT_FALSE(File_IsNewerOnDisk(Disk("src/a.png").c_str(), Disk("built.seq").c_str()));
    // A missing second file counts as older than an existing first one, so a product not yet built
    // is seen as out of date. A missing first file is not newer, even when the second is missing
    // as well.
    EXPECT_TRUE(File_IsNewerOnDisk(Disk("src/a.png").c_str(), Disk("missing.seq").c_str()));
    EXPECT_FALSE(File_IsNewerOnDisk(Disk("src/missing.png").c_str(), Disk("missing.seq").c_str()));
    EXPECT_TRUE(File_IsNewer("SRC/b.png", 0, "built.seq", 0));
    EXPECT_FALSE(File_IsNewerRelative("src/a.png", "built.seq"));
    // Each name has its own flags: the first is taken as a disk path, the second is looked up in
    // the data folder.
    EXPECT_TRUE(File_IsNewer(Disk("src/b.png").c_str(), kFileNameAsIs, "built.seq", 0));

    EXPECT_EQ(File_GetTime("src/b.png", 0, kFileTimeWrite), newer);
    ASSERT_TRUE(File_SetTime("src/a.png", newer + kSecond, 0, kFileTimeWrite));
    EXPECT_EQ(File_GetTime("src/a.png", 0, kFileTimeWrite), newer + kSecond);
    EXPECT_EQ(File_GetTime("src/none.png", 0, kFileTimeWrite), 0u);
}

TEST_F(FileTest, FoldersAndUniqueNames)
{
    // Both kinds of slash separate folders, a trailing one is allowed, and missing parents are
    // made on the way. The result tells whether something was created, so an existing folder gives
    // false; File_EnsureFolderExists gives true for it.
    EXPECT_TRUE(File_CreateFolders(Disk("a/b\\c/").c_str()));
    EXPECT_TRUE(fs::is_directory(Disk("a/b/c")));
    EXPECT_FALSE(File_CreateFolders(Disk("A/B/C").c_str())); // exists already
    EXPECT_TRUE(File_FolderExists("a/B/", 0));
    EXPECT_FALSE(File_FolderExists("a/x/", 0));
    EXPECT_TRUE(File_FolderExists(Disk("a").c_str(), kFileNameAsIs));
    EXPECT_TRUE(File_FolderExists(Disk("a").c_str(), 0)); // an absolute name is used unchanged
    EXPECT_TRUE(File_EnsureFolderExists("a/b/c/", 0));
    EXPECT_TRUE(File_EnsureFolderExists("Shots/", 0));
    EXPECT_TRUE(fs::is_directory(Disk("Shots")));
    EXPECT_TRUE(File_EnsureFolderExists((Disk("Abs") + "/").c_str(), 0)); // an absolute name is used unchanged
    EXPECT_TRUE(fs::is_directory(Disk("Abs")));

    dir_.WriteText("Shots/Shot000.bmp", "");
    dir_.WriteText("Shots/shot001.BMP", "");
    char name[kFilePathLimit];
    // Numbers are tried from 0 and the first free one wins. Shot000.bmp is taken, and so is 001
    // although its file differs in case, which leaves 002.
    ASSERT_TRUE(File_GetUniqueName(name, "Shots/Shot%03d.bmp", 0));
    EXPECT_STREQ(name, "Shots/Shot002.bmp");
    ASSERT_TRUE(File_MakeUniqueName(name, (Disk("Shots") + "/x%d.bmp").c_str()));
    EXPECT_EQ(std::string(name), Disk("Shots") + "/x0.bmp");
    EXPECT_FALSE(File_MakeUniqueName(name, (std::string(300, 'n') + "%d").c_str()));
    EXPECT_STREQ(File_GetCacheFolderName(), "Cache");
}

// The data tools' mark makes every file of the data folder the game's, by
// place, not by write bits (root writes any file): names beside the folder,
// or leading back into it, are judged by where they land.
TEST_F(FileTest, TheMarkMakesTheDataFolderTheGames)
{
    dir_.WriteText("Resources/Standard 01.Pellorin", "r");
    // The sibling's path begins with the data folder's whole path followed by "-beside". A
    // comparison of leading text that ignores where a folder name ends would wrongly take it for
    // the data folder.
    const std::string outside = Disk("") + "/../" + fs::path(dir_.Path()).filename().string() + "-beside";
    fs::create_directories(outside);
    EXPECT_FALSE(File_IsGameData("Resources/Standard 01.Pellorin", 0)) << "no mark: a designer's data folder";

    dir_.WriteText(kGameDataMarkFile, "mark");
    // Goes out to the sibling and back by "..", so it lands in the data folder. The file does not
    // exist, so the answer cannot depend on opening it.
    const std::string intoData = outside + "/../" + fs::path(dir_.Path()).filename().string() + "/Resources/x.txt";
    const struct
    {
        std::string name;
        bool games;
    } cases[] = {
        {"Resources/Standard 01.Pellorin", true},       {"resources/NEW.Pellorin", true}, // absent, any case
        {Disk("Resources/Standard 01.Pellorin"), true}, {intoData, true},
        {outside + "/Own.PellorinUV", false},           {"./Rounds/Own.PellorinUV", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(File_IsGameData(c.name.c_str(), 0), c.games) << c.name;
    // The sibling lies beside dir_, not in it, so the test removes it itself.
    fs::remove_all(outside);
}

// A picture-cache save killed part way leaves "<name>.tmp-<pid>-<n>" in some
// folder of the cache: those of processes that no longer run go, anywhere
// below it; a running process's (pid 1, ours) and names of another form stay.
TEST_F(FileTest, SaveLeftoversBelowADataFolderOfGoneProcessesAreRemoved)
{
    const std::string ours = std::to_string(getpid());
    const char* leftovers[] = {"Cache/Resources/Splash.Frame.tmp-999999999-0",
                               "Cache/Interface/Textures/-Tile.frm16.tmp-999999999-12", "Cache/x.tmp-999999998-1"};
    // Each name fails one condition: pid 1 and our own pid are running, the third lacks the final
    // number, the fourth has nothing before ".tmp-", the fifth has no suffix and the last lies
    // outside Cache.
    const std::string kept[] = {"Cache/Resources/Ball.Frame.tmp-1-0",
                                "Cache/Resources/Bat.Frame.tmp-" + ours + "-0",
                                "Cache/Resources/Bat.Frame.tmp-999999999",
                                "Cache/Resources/.tmp-999999999-0",
                                "Cache/Resources/Bat.Frame",
                                "Resources/Bat.Frame.tmp-999999999-0"};
    for (const char* name : leftovers)
        dir_.WriteText(name, "half a save");
    for (const std::string& name : kept)
        dir_.WriteText(name, "not a leftover of a gone process");
    // A link out of the cache is not followed.
    TempFolder outside;
    outside.WriteText("Far.Frame.tmp-999999999-0", "someone else's");
    fs::create_directory_symlink(outside.Path(), Disk("Cache/Elsewhere"));

    EXPECT_EQ(File_RemoveDataSaveLeftoversUnder("Cache"), 3u);
    for (const char* name : leftovers)
        EXPECT_FALSE(fs::exists(Disk(name))) << name;
    for (const std::string& name : kept)
        EXPECT_EQ(dir_.ReadText(name), "not a leftover of a gone process") << name;
    EXPECT_TRUE(fs::exists(outside.File("Far.Frame.tmp-999999999-0")));
    EXPECT_EQ(File_RemoveDataSaveLeftoversUnder("No Such Folder"), 0u);
}

// Every folder the game saves into is swept with the cache's rule: the
// program's folder (settings, statistics, the start-up probe), those below
// it (sets, screenshots, a data folder inside it), a data folder that lies
// elsewhere and the user's configuration folder (the registry's store); a
// running process's file, a link, a folder and a player's own file that
// only looks like a leftover (a name the game never saves there) stay.
TEST_F(FileTest, SaveLeftoversOfEveryFolderTheGameSavesIntoAreRemoved)
{
    TempFolder program;
    const fs::path before = fs::current_path();
    // The sweep takes the current folder as the program's folder, so it has to be moved before the
    // sweep. The data folder stays dir_, which is therefore the one that "lies elsewhere".
    fs::current_path(program.Path());
    const char* programLeftovers[] = {"Pellorin Umbervaults.CFG.tmp-999999999-0",
                                      "TestDestinationReadibility.txt.tmp-999999999-3",
                                      "Stats.dat.tmp-999999999-1",
                                      "Rounds/My.PellorinUV.tmp-999999999-2",
                                      "Rounds/Brick Style Sheets/Play/Mine.BrickStyleSheet.tmp-999999999-4",
                                      "Rounds/Backgrounds/Sky.Background.tmp-999999999-5",
                                      "Rounds/Help/Mine.Tutorial.txt.tmp-999999999-6",
                                      "Rounds/Mine/Round 1.Pellorin.tmp-999999999-7",
                                      "AVIs/Frame 0001.tga.tmp-999999999-0",
                                      "Data/Cache/Resources/Splash.Frame.tmp-999999999-0"};
    const char* dataLeftovers[] = {"Resources/Standard 01.Pellorin.tmp-999999999-0", "Cache/x.tmp-999999998-1"};
    // These have a gone process's suffix, so only folder and name can save them. Stats.dat counts
    // in the program's folder but not in My Pictures, "Backup Stats.dat" is not Stats.dat, and
    // Rounds/notes.txt lacks the ".Tutorial.txt" ending that is swept in Rounds/Help.
    const char* playersOwn[] = {"Rounds/notes.txt.tmp-999999999-1",
                                "notes.txt.tmp-999999999-1",
                                "Rounds/Old/backup.dat.tmp-999999999-1",
                                "My Pictures/Stats.dat.tmp-999999999-2",
                                "mine.dat.tmp-999999999-3",
                                "Backup Stats.dat.tmp-999999999-4",
                                "My Settings.CFG.tmp-999999999-5",
                                "Rounds/Brick Style Sheets/notes.txt.tmp-999999999-6"};
    for (const char* name : playersOwn)
        program.WriteText(name, "the player's own");
    std::string config;
    ASSERT_TRUE(Process_GetUserConfigFolder(config));
    // The name is appended without a separator, so the configuration folder must come back with
    // its trailing slash.
    const std::string registryLeftover = config + "Registry.ini.tmp-999999999-7";
    const std::string configOwn = config + "notes.txt.tmp-999999999-7";
    fs::create_directories(config);
    std::ofstream(registryLeftover) << "half a save";
    std::ofstream(configOwn) << "the player's own";
    // Has the same form as Rounds/My.PellorinUV above, which is removed; only the running pid
    // keeps this one.
    const std::string live = "Rounds/Other.PellorinUV.tmp-" + std::to_string(getpid()) + "-0";
    for (const char* name : programLeftovers)
        program.WriteText(name, "half a save");
    for (const char* name : dataLeftovers)
        dir_.WriteText(name, "half a save");
    program.WriteText(live, "a save going on");
    TempFolder outside;
    outside.WriteText("Target", "not ours");
    fs::create_symlink(outside.File("Target"), program.File("Link.CFG.tmp-999999999-0"));
    fs::create_directories(program.File("Rounds/Folder.tmp-999999999-0"));

    // 10 in the program's folder, 2 in the data folder and 1 for the registry's file make 13. The
    // count is exact, so a stray leftover in the configuration folder would fail the test too.
    EXPECT_EQ(File_RemoveGameSaveLeftovers(), std::size(programLeftovers) + std::size(dataLeftovers) + 1);
    for (const char* name : playersOwn)
        EXPECT_EQ(program.ReadText(name), "the player's own") << name;
    EXPECT_FALSE(fs::exists(registryLeftover));
    EXPECT_TRUE(fs::exists(configOwn));
    // The sweep leaves this file on purpose, so the test deletes it to keep it out of the
    // configuration folder afterwards.
    fs::remove(configOwn);
    for (const char* name : programLeftovers)
        EXPECT_FALSE(fs::exists(program.File(name))) << name;
    for (const char* name : dataLeftovers)
        EXPECT_FALSE(fs::exists(Disk(name))) << name;
    EXPECT_EQ(program.ReadText(live), "a save going on");
    EXPECT_TRUE(fs::is_symlink(program.File("Link.CFG.tmp-999999999-0")));
    EXPECT_EQ(outside.ReadText("Target"), "not ours");
    EXPECT_TRUE(fs::is_directory(program.File("Rounds/Folder.tmp-999999999-0")));
    fs::current_path(before);
}

TEST_F(FileTest, NameLevelOperationsUseTheDataFolder)
{
    dir_.WriteText("Levels/One.txt", "1");
    std::string path;
    ASSERT_TRUE(File_MakeDiskPath("Levels/One.txt", 0, path));
    EXPECT_EQ(path, Disk("Levels/One.txt"));
    // path still holds the result of the call before, so finding it empty shows that a refusal
    // clears it and a caller cannot go on with an old path.
    EXPECT_FALSE(File_MakeDiskPath(std::string(300, 'n').c_str(), 0, path)); // refused, not cut
    EXPECT_TRUE(path.empty());

    EXPECT_TRUE(File_IsLoadable("levels/one.TXT", 0));
    EXPECT_FALSE(File_IsLoadable("levels/two.txt", 0));
    EXPECT_FALSE(File_IsInArchive("levels/one.txt", 0));
    EXPECT_TRUE(File_IsWritable("Levels/One.txt", 0));
    // A file that does not exist yet counts as writable if its folder is there; with the folder
    // missing too, the answer is false.
    EXPECT_TRUE(File_IsWritable("Levels/New.txt", 0));
    EXPECT_FALSE(File_IsWritable("Nowhere/New.txt", 0));
    DString source;
    File_GetSourcePath(source, "Levels/One.txt", 0);
    EXPECT_EQ(std::string(source.CStr()), Disk("Levels/One.txt"));
    EXPECT_TRUE(File_Delete("LEVELS/one.txt", 0));
    EXPECT_FALSE(dir_.Exists("Levels/One.txt"));
    // The file is already gone, and deleting a missing file reports false.
    EXPECT_FALSE(File_Delete("Levels/One.txt", 0));
}

} // namespace
