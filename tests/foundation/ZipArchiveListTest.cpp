/*
 * Builds real zip files in a temporary folder, mounts them and reads names through the ordinary
 * file functions to see which source answers. The fixture makes that folder current, so relative
 * archive names and "Data" resolve inside it. A test writes its archives first, then calls
 * EnumerateArchives, then reads or lists, because the scan sees what is on disk at that moment.
 * Most tests go through the shared archive list; the mounting rules use a list of their own.
 */
#include "foundation/ZipArchiveList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/CFile.h"
#include "foundation/CZipArchive.h"
#include "foundation/File.h"
#include "foundation/FileEnumeration.h"
#include "foundation/LoadingLines.h"
#include "tests/support/FileTestData.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace
{

// Reads a whole file by name. A name that does not open gives "<missing>", which keeps it apart
// from an empty file. The flags decide whether archives are searched too.
std::string ReadName(const char* name, uint32_t flags = kFileRead)
{
    CFile file;
    if (!file.Open(name, flags))
        return "<missing>";
    std::string bytes(file.GetSize(), 0);
    file.Read(bytes.data(), uint32_t(bytes.size()));
    return bytes;
}

// A program folder (the current folder) with a data folder "Data" below it.
class ZipArchiveListTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!ZipTools::Available())
            GTEST_SKIP() << "zip, unzip or python3 missing (scripts/setup.sh installs them)";
        previous_ = fs::current_path();
        fs::current_path(root_.Path());
        fs::create_directories(root_.File("Data"));
        // The hook captures the fixture, so it must be taken out again before the fixture is
        // destroyed. It records each loading line for the tests to compare.
        previousHook_ = LoadingLines_SetHooks([this](const char* text, bool, int) {
            lines_.emplace_back(text);
            return 0;
        });
    }
    void TearDown() override
    {
        // TearDown also runs after a skip in SetUp, when previous_ is still empty and there is no
        // folder to return to. Otherwise the old folder is restored here, before root_ is
        // destroyed with the fixture.
        if (!previous_.empty())
            fs::current_path(previous_);
        LoadingLines_SetHooks(previousHook_);
    }
    void Zip(const std::string& path, const ZipTools::Members& members)
    {
        ASSERT_TRUE(ZipTools::MakeWithPython(root_.File(path), members)) << path;
    }

    TempFolder root_;
    ScopedDataFolder data_{"."};
    fs::path previous_;
    LoadingLinesHook previousHook_;
    std::vector<std::string> lines_;
};

TEST_F(ZipArchiveListTest, DataFolderZipsMountAtFoldersOfTheirNames)
{
    // An archive mounts at its path below the data folder, less the extension: y.txt in
    // "Data/Music/Extra.zip" is read as "Music/Extra/y.txt". Folders named "cache" are passed over
    // in either case and at either depth.
    Zip("Data/Sounds.zip", {{"x.wav", "sound"}, {"Sub/deep.wav", "deep"}});
    Zip("Data/Music/Extra.zip", {{"y.txt", "extra"}});
    Zip("Data/cache/Hidden.zip", {{"h.txt", "hidden"}});
    Zip("Data/Music/CACHE/Hidden2.zip", {{"h.txt", "hidden"}});
    EnumerateArchives("Data", 0, true, false);
    EXPECT_TRUE(File_AreArchivesMounted());
    EXPECT_STREQ(File_GetDataFolder(), "Data");
    EXPECT_EQ(lines_, (std::vector<std::string>{"Enumerating Zip Files", "Opening Zip Files and Retreiving File Lists",
                                                "Done Opening Zip Files and Retreiving File Lists"}));

    EXPECT_EQ(ReadName("Sounds/x.wav"), "sound");
    EXPECT_EQ(ReadName("SOUNDS/X.WAV"), "sound");
    EXPECT_EQ(ReadName("sounds/sub/DEEP.wav"), "deep");
    EXPECT_EQ(ReadName("Music/Extra/y.txt"), "extra");
    EXPECT_EQ(ReadName("cache/Hidden/h.txt"), "<missing>");
    EXPECT_EQ(ReadName("Music/CACHE/Hidden2/h.txt"), "<missing>");
    EXPECT_EQ(ReadName("Sounds/x.wav", kFileRead | kFileNameAsIs), "<missing>"); // archives are not asked
    EXPECT_TRUE(File_IsInArchive("sounds/x.wav", 0));
    EXPECT_TRUE(File_IsLoadable("Sounds/x.wav", 0));
    EXPECT_NE(File_GetTime("Sounds/x.wav", 0, kFileTimeWrite), 0u); // the member's time

    ReportCapture capture;
    // A second scan while archives are mounted asks the process to end with status 255. Running it
    // inside the capture turns that into a value the test can check.
    const auto status = capture.Run([] { EnumerateArchives("Data", 0, true, false); });
    ASSERT_TRUE(status.has_value()); // the scan runs once
    EXPECT_EQ(*status, 255);

    File_CloseAllArchives();
    EXPECT_FALSE(File_AreArchivesMounted());
    EXPECT_EQ(GetZipArchiveList().GetTreeCount(), 0u);
}

TEST_F(ZipArchiveListTest, NewerTreesWinAndDataZipsWinOverProgramArchives)
{
    // These make four trees: one for each of the three program archives, and one for the data
    // folder's zips.
    Zip("Data.ZIP", {{"Sounds/x.wav", "program"}, {"both.txt", "program"}, {"only.txt", "program"}});
    Zip("a.QZD", {{"both.txt", "a"}});
    Zip("B.qzd", {{"both.txt", "b"}});
    Zip("Data/Sounds.zip", {{"x.wav", "data"}});
    EnumerateArchives("Data", 0, false, false);
    ASSERT_EQ(GetZipArchiveList().GetTreeCount(), 4u);
    // The sort ignores case: "a.QZD" comes before "B.qzd", so B is mounted later and wins. In
    // plain byte order "B" would come first and "a" would win.
    EXPECT_EQ(ReadName("both.txt"), "b"); // the QZD file sorting last is the newest tree
    EXPECT_EQ(ReadName("only.txt"), "program");
    EXPECT_EQ(ReadName("Sounds/x.wav"), "data");
    // The path is relative to the data folder; File_GetSourcePath below gives it with "Data/" in
    // front.
    EXPECT_STREQ(GetZipArchiveList().GetArchivePathFor("Sounds/x.wav"), "Sounds.zip");
    EXPECT_EQ(GetZipArchiveList().GetArchivePathFor("both.txt"), nullptr); // only the newest tree is asked
    DString source;
    File_GetSourcePath(source, "Sounds/x.wav", 0);
    EXPECT_STREQ(source.CStr(), "Data/Sounds.zip");
}

TEST_F(ZipArchiveListTest, LooseFilesWinUnlessAListingReturnedTheMember)
{
    // x.wav exists both as a member and as a loose file. z.wav lies in a folder whose name starts
    // with a dash, which the listings below leave out.
    Zip("Data/Sounds.zip", {{"x.wav", "member"}, {"-Built/z.wav", "derived"}, {"sub/y.wav", "sub"}});
    root_.WriteText("Data/Sounds/x.wav", "loose");
    EnumerateArchives("Data", 0, true, false);
    EXPECT_EQ(ReadName("Sounds/x.wav"), "loose");

    // A listing whose receiver rejects names it holds keeps the loose file.
    NameCollector unique;
    // The loose x.wav is reported first, so the member of the same name is turned down and does
    // not count as returned. This listing has to come before the accepting one, which changes what
    // later reads get.
    unique.rejectHeld = true;
    FileSearchSpec spec;
    spec.SetFolderAndExtension("Sounds/", "wav");
    File_EnumerateFiles(unique, spec, 0);
    EXPECT_EQ(unique.names, (std::vector<std::string>{"Sounds/x.wav", "Sounds/sub/y.wav"}));
    EXPECT_EQ(ReadName("Sounds/x.wav"), "loose");

    // Once a listing returned the member, it comes first.
    NameCollector all;
    // This collector takes repeats, so "Sounds/x.wav" appears twice: first the loose file, last
    // the member.
    File_EnumerateFiles(all, spec, 0);
    EXPECT_EQ(all.names, (std::vector<std::string>{"Sounds/x.wav", "Sounds/sub/y.wav", "Sounds/x.wav"}));
    EXPECT_EQ(ReadName("Sounds/x.wav"), "member");

    // Writing without create never touches archives; with create the member is rewritten.
    CFile file;
    ASSERT_TRUE(file.Open("Sounds/x.wav", kFileWrite));
    EXPECT_FALSE(file.GetStream()->IsMemory());
    ASSERT_TRUE(file.Close());
    // No loose y.wav exists. Creating the name writes into the mounted archive, and no file
    // appears in "Data/Sounds/sub".
    ASSERT_TRUE(file.Open("Sounds/sub/y.wav", kFileCreate | kFileWrite));
    file.WriteText("rewritten");
    ASSERT_TRUE(file.Close());
    EXPECT_FALSE(root_.Exists("Data/Sounds/sub/y.wav"));
    EXPECT_EQ(ReadName("Sounds/sub/y.wav"), "rewritten");
    // The read above goes through the mounted list; this checks the archive file on disk after the
    // rewrite.
    EXPECT_TRUE(ZipTools::TestArchive(root_.File("Data/Sounds.zip")));
    EXPECT_TRUE(File_IsWritable("Sounds/sub/y.wav", 0));
}

TEST_F(ZipArchiveListTest, ListingsDescendAsTheSpecSays)
{
    Zip("Data/Sounds.zip",
        {{"a.wav", "1"}, {"-Built/b.wav", "22"}, {"Sub/c.wav", "333"}, {"Sub/-d/e.wav", "4444"}, {"f.txt", "5"}});
    EnumerateArchives("Data", 0, true, false);
    // Folder reports repeat a folder whenever another came between; the
    // collectors reject the repeats.
    struct Case
    {
        const char* folder;
        // 0 goes into all subfolders. 1 leaves out files below folders whose names start with a
        // dash. 2 keeps a folder listing to the level directly below the start.
        uint32_t descent;
        uint32_t listFolders;
        // Keeps just the folders whose own name starts with a dash: of "-Built", "Sub" and
        // "Sub/-d", the first and last remain.
        bool derivedOnly;
        // Nonzero drops the folder part: "Sounds/Sub/c.wav" is reported as "c.wav".
        uint32_t bare;
        // In sorted order, since the found names are sorted before comparing; "-" sorts before
        // capitals, and capitals before small letters. Repeats stay in, as with the four "Sounds".
        std::vector<std::string> names;
    } const cases[] = {
        {"", 1, 0, false, 0, {"Sounds/Sub/c.wav", "Sounds/a.wav"}},
        {"", 0, 0, false, 0, {"Sounds/-Built/b.wav", "Sounds/Sub/-d/e.wav", "Sounds/Sub/c.wav", "Sounds/a.wav"}},
        {"", 1, 0, false, 1, {"a.wav", "c.wav"}},
        // Within an archive, members of subfolders are listed whatever the descent.
        {"Sounds/", 2, 0, false, 0, {"Sounds/-Built/b.wav", "Sounds/Sub/-d/e.wav", "Sounds/Sub/c.wav", "Sounds/a.wav"}},
        {"",
         0,
         1,
         false,
         0,
         {"Sounds", "Sounds", "Sounds", "Sounds", "Sounds/-Built", "Sounds/Sub", "Sounds/Sub", "Sounds/Sub/-d"}},
        {"", 2, 1, false, 1, {"Sounds"}},
        {"Sounds/", 1, 1, true, 0, {"Sounds/-Built", "Sounds/Sub/-d"}},
        {"Sounds/", 2, 1, true, 0, {"Sounds/-Built"}},
        {"Sounds/", 0, 1, false, 0, {"Sounds/-Built", "Sounds/Sub", "Sounds/Sub", "Sounds/Sub/-d"}},
        {"Sounds/", 2, 1, false, 1, {"-Built", "Sub"}},
    };
    for (const Case& c : cases)
    {
        FileSearchSpec spec;
        if (c.listFolders)
            spec.SetFolderAllFiles(c.folder, c.derivedOnly);
        else
            spec.SetFolderAndExtension(c.folder, ".wav");
        spec.SetKind(c.descent);
        spec.bareNames = c.bare;
        NameCollector found;
        File_EnumerateFiles(found, spec, 0);
        EXPECT_EQ(found.Sorted(), c.names) << c.folder << " descent " << c.descent << " folders " << c.listFolders;
    }
    NameCollector sized;
    FileSearchSpec spec;
    // Folder and extension match in either case, and the extension works with or without its dot.
    // The reported name keeps the archive's own spelling, and the size is that of the content
    // "333".
    spec.SetFolderAndExtension("SOUNDS/sub/", "WAV");
    File_EnumerateFiles(sized, spec, 0);
    ASSERT_EQ(sized.names, std::vector<std::string>{"Sounds/Sub/c.wav"});
    EXPECT_EQ(sized.infos[0].size, 3u);
}

TEST_F(ZipArchiveListTest, EmptyAndDamagedDataFolders)
{
    EnumerateArchives("Data", 0, true, false);
    // With nothing to mount the scan ends after two lines and leaves the mounted state false.
    EXPECT_EQ(lines_, (std::vector<std::string>{"Enumerating Zip Files", "No zip files found"}));
    EXPECT_FALSE(File_AreArchivesMounted());

    File_SetArchivesMounted(false);
    root_.WriteText("Data/Broken.zip", "not an archive at all, not even close");
    EnumerateArchives("Data", 0, true, false); // deferred: noticed on first use
    ReportCapture capture;
    // "Broken/x.txt" falls under the mount point of Broken.zip, so this read is what first opens
    // the archive. The fatal report asks the process to end, hence the capture and the expected
    // status.
    const auto status = capture.Run([] { ReadName("Broken/x.txt"); });
    ASSERT_TRUE(status.has_value());
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_EQ(capture.Reports()[0].title, "FATAL ERROR IN ZIP");
    EXPECT_EQ(capture.Reports()[0].text,
              "There is something wrong with Broken.zip.  It may be an empty or damaged archive.");
}

TEST_F(ZipArchiveListTest, MountingRules)
{
    Zip("one.zip", {{"a.txt", "1"}});
    Zip("two.zip", {{"a.txt", "2"}});
    // A list of its own keeps these mounts out of the shared one. The second argument of
    // OpenArchive starts a new tree when true; when false, a tree must already exist.
    ZipArchiveList list;
    EXPECT_FALSE(list.OpenArchive("one.zip", false, 0, "", false, kFileNameAsIs)); // no tree yet
    ASSERT_TRUE(list.OpenArchive("one.zip", true, 0, "Top/Mid/", false, kFileNameAsIs));
    EXPECT_FALSE(list.OpenArchive("two.zip", false, 0, "top/mid/", false, kFileNameAsIs)); // taken
    EXPECT_FALSE(list.OpenArchive("missing.zip", false, 0, "Top/Other/", false, kFileNameAsIs));
    ZipMountNode* root = list.GetTree(0);
    EXPECT_NE(list.FindNode("Top/Other/", root), nullptr); // folders made for a failed mount stay
    EXPECT_EQ(list.FindNode("Top/None/", root), nullptr);
    // FindNode wants the exact folder, while FindArchiveFor climbs to the nearest mounted archive
    // above: "deeper" has no node, yet "Top/Mid/" answers for it. An archive further down does not
    // count, so "Top/" finds none.
    EXPECT_EQ(list.FindArchiveFor("TOP/MID/deeper/", root), list.FindNode("Top/Mid/", root));
    EXPECT_EQ(list.FindArchiveFor("Top/", root), nullptr);
    EXPECT_EQ(list.FindNode("", root), root);
    // Unlike the folders of a failed mount, a new tree whose archive cannot be opened is not kept.
    EXPECT_FALSE(list.OpenArchive("missing.zip", true, 0, "", false, kFileNameAsIs));
    EXPECT_EQ(list.GetTreeCount(), 1u);
    EXPECT_TRUE(list.Contains("top/mid/A.TXT", 0));
}

} // namespace
