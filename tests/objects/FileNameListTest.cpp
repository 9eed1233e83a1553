/*
 * Fills file name lists from a search specification and checks which names they keep, in what
 * order and with what sizes. Each test points the data folder at a temporary folder, so names come
 * out relative to it. The first test uses loose files alone, the second adds an archive that
 * overlaps them.
 */
#include "objects/FileNameList.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/File.h"
#include "foundation/ZipArchiveList.h"
#include "tests/support/FileTestData.h"
#include "tests/support/TempFolder.h"

namespace
{

TEST(FileNameList, FillsFromTheDiskAndRejectsRepeats)
{
    TempFolder dir;
    ScopedDataFolder data(dir.Path());
    dir.WriteText("Fonts/Big.fnt", "12345");
    dir.WriteText("Fonts/small.FNT", "1");
    dir.WriteText("Fonts/Other/x.fnt", "1");
    FileSearchSpec spec;
    spec.SetFolderAndExtension("Fonts/", "fnt");
    spec.AddExtension("FNT"); // every file twice
    FileNameList list;
    // Two extensions that match the same three files would give six entries; repeats are dropped.
    // The file in Other counts too, so subfolders are searched.
    EXPECT_EQ(list.Fill(spec, 0), 3u);
    ASSERT_EQ(list.GetCount(), 3u);
    EXPECT_STREQ(list.GetItemName(0), "Fonts/Big.fnt");
    EXPECT_EQ(list.GetEntry(0)->size, 5u);
    EXPECT_NE(list.GetEntry(0)->time, 0u);
    // An index equal to the count is past the end and gives null.
    EXPECT_EQ(list.GetItemName(3), nullptr);
    EXPECT_TRUE(list.Contains("FONTS/SMALL.fnt"));
    EXPECT_EQ(list.Find("x.fnt", VirtualArrayBase::kNoIndex), 2u); // the file-name fallback of named lists
    DString name;
    list.GetName(name, 1);
    EXPECT_STREQ(name.CStr(), "Fonts/small.FNT");

    spec.SetFolderAndExtension("Fonts/", "none");
    EXPECT_EQ(list.Fill(spec, 0), 0u); // a fill starts afresh
}

TEST(FileNameList, LooseFilesWinOverArchiveMembers)
{
    if (!ZipTools::Available())
        GTEST_SKIP() << "zip, unzip or python3 missing (scripts/setup.sh installs them)";
    TempFolder dir;
    ScopedDataFolder data(dir.Path());
    dir.WriteText("Music/a.ogg", "loose!");
    ASSERT_TRUE(ZipTools::MakeWithPython(dir.File("Music.zip"), {{"A.OGG", "member"}, {"b.ogg", "bb"}}));
    ASSERT_TRUE(GetZipArchiveList().OpenArchive("Music.zip", true, 1, "Music/", true, 0));
    File_SetArchivesMounted(true);
    FileSearchSpec spec;
    spec.SetFolderAndExtension("Music/", "ogg");
    FileNameList list;
    ASSERT_EQ(list.Fill(spec, 0), 2u);
    // The archive spells this member A.OGG, so the lower-case name shows that the loose file was
    // kept. Names differing only in case are one file here.
    EXPECT_STREQ(list.GetItemName(0), "Music/a.ogg");
    EXPECT_EQ(list.GetEntry(0)->size, 6u);
    EXPECT_STREQ(list.GetItemName(1), "Music/b.ogg");
}

} // namespace
