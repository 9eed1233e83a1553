// Style sheets: defaults, the text form, theme folders and display names.
#include "game/bricks/CBrickStyleSheet.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/bricks/BrickTestHelpers.h"
#include "game/play/CParticleGeneratorInfo.h"
#include "tests/images/FrameTestHelpers.h"
#include "images/SequenceList.h"

namespace
{
// The closing brace follows the given text directly, so each line passed in must end with its own
// line break. An empty string gives a sheet with no keys at all.
std::string SheetText(const char* lines)
{
    return std::string("CTestStyleSheet\r\n{\r\n") + lines + "}\r\n";
}
} // namespace

TEST(BrickStyleSheet, NewSheetScoresOneWithTheDefaultRectangles)
{
    CTestStyleSheet sheet;
    EXPECT_EQ(sheet.m_Score, 1);
    EXPECT_EQ(sheet.m_Theme, 0u);
    EXPECT_EQ(sheet.GetEditorButtonFrame(), nullptr);
    // The collision rectangle is a little smaller than the grid rectangle: by 0.25 in the first
    // measure and by 1 in the second.
    ExpectRectangle(sheet.m_CollisionPoly, 19.75f, 11.0f);
    ExpectRectangle(sheet.m_GridPolygon, 20.0f, 12.0f);
}

TEST(BrickStyleSheet, FileWithoutCollisionPolyKeepsTheDefaultAndSavesBackUnchanged)
{
    TempFolder dir;
    dir.WriteText("a.BrickStyleSheet",
                  SheetText("\tName=Red\r\n\tScore=40\r\n\tGrid Polygon=-5, -5, 5, -5, 5, 5, -5, -5\r\n"));
    CTestStyleSheet sheet;
    ASSERT_TRUE(sheet.LoadFromFile(dir.File("a.BrickStyleSheet").c_str(), 0x20));
    EXPECT_EQ(sheet.m_Score, 40);
    EXPECT_STREQ(sheet.m_Name.text.CStr(), "Red");
    // A key absent from the file leaves the value the constructor set.
    ExpectRectangle(sheet.m_CollisionPoly, 19.75f, 11.0f);
    // The last point in the file repeats the first, and all four are kept as written.
    EXPECT_EQ(sheet.m_GridPolygon.GetCount(), 4u);

    ASSERT_TRUE(sheet.SaveToFile(dir.File("b.BrickStyleSheet").c_str(), 0x20));
    CTestStyleSheet again;
    ASSERT_TRUE(again.LoadFromFile(dir.File("b.BrickStyleSheet").c_str(), 0x20));
    EXPECT_TRUE(again.IsEqual(&sheet));
    ASSERT_TRUE(again.SaveToFile(dir.File("c.BrickStyleSheet").c_str(), 0x20));
    // The second save is compared with the first save, not with the hand-written file, whose
    // layout may differ from what the writer produces.
    EXPECT_EQ(dir.ReadText("b.BrickStyleSheet"), dir.ReadText("c.BrickStyleSheet"));
}

TEST(BrickStyleSheet, ThemeFolderIsTheSubFolderDirectlyHoldingTheSheet)
{
    struct Case
    {
        const char* item;
        bool found;
        const char* folder;
    };
    // Only the last folder before the item counts, so "a/b/c" gives "b" and not "a" or "a/b". A
    // bare item has no folder and returns false; the output string is then not checked.
    const Case cases[] = {{"a/b/c", true, "b"}, {"b/c", true, "b"}, {"c", false, ""}};
    for (const Case& c : cases)
    {
        DString folder;
        EXPECT_EQ(CBrickStyleSheet::GetThemeFolderName(c.item, &folder), c.found) << c.item;
        if (c.found)
        {
            EXPECT_STREQ(folder.CStr(), c.folder) << c.item;
        }
    }
}

TEST(BrickStyleSheet, ListShowsTheSheetNameOrElseTheItemName)
{
    TempFolder dir;
    dir.WriteText("Resources/Brick Style Sheets/Play/Named.BrickStyleSheet", SheetText("\tName=Red Brick\r\n"));
    dir.WriteText("Resources/Brick Style Sheets/Play/Plain.BrickStyleSheet", SheetText(""));
    // The list is set up with a relative path, so the data folder has to point at the temporary
    // folder first.
    ScopedDataFolder data(dir.Path());
    BrickStyleSheetList& list = GetStyleSheetList();
    list.Setup("BrickStyleSheet", "Resources/Brick Style Sheets", 0);
    ASSERT_EQ(list.GetCount(), 2u);
    DString name;
    EXPECT_STREQ(list.GetItemDisplayName(&name, 0)->CStr(), "Red Brick");
    // Without a name in the sheet, the fallback is the item name, including its folder but not the
    // extension.
    EXPECT_STREQ(list.GetItemDisplayName(&name, 1)->CStr(), "Play/Plain");
    list.Setup("BrickStyleSheet", "Resources/Brick Style Sheets", 0);
    // The list is shared between tests, so it is emptied before the temporary folder behind it
    // goes away.
    list.RemoveAll();
}

TEST(BrickStyleSheet, BreakParticleTypesLoadCopyAndSaveBackUnchanged)
{
    PrepareFrameTests();
    SequenceList& sequences = GetSequenceList();
    // Particle types are written as sequence names but held as indices into this list, so the
    // names must be in it before the sheet is read.
    sequences.RemoveAll();
    for (const char* name : {"!None", "Spark", "Smoke"})
        sequences.AddItem(DString(name));
    TempFolder dir;
    dir.WriteText(
        "a.BrickStyleSheet",
        SheetText("\tBreak Particle Types=Array\r\n\t{\r\n"
                  "\t\tArray Item=CParticleType\r\n\t\t{\r\n\t\t\tParticle Type=Smoke\r\n\t\t\tWeight=3\r\n\t\t}\r\n"
                  "\t\tArray Item=CParticleType\r\n\t\t{\r\n\t\t\tParticle Type=Spark\r\n\t\t}\r\n\t}\r\n"));
    CTestStyleSheet sheet;
    ASSERT_TRUE(sheet.LoadFromFile(dir.File("a.BrickStyleSheet").c_str(), 0x20));
    ASSERT_EQ(sheet.m_BreakParticleTypeCount, 2u);
    // The array keeps the file's order: Smoke comes first although Spark has the lower index.
    EXPECT_EQ(sheet.m_BreakParticleTypes[0].m_ParticleType, sequences.Find("Smoke", 0xFFFFFFFFu));
    EXPECT_EQ(sheet.m_BreakParticleTypes[0].m_Weight, 3u);
    // The second item gives no weight and so gets the default of 10.
    EXPECT_EQ(sheet.m_BreakParticleTypes[1].m_Weight, 10u);

    CTestStyleSheet copy;
    copy.CopyFrom(&sheet);
    ASSERT_EQ(copy.m_BreakParticleTypeCount, 2u);
    // The copy must have an array of its own; equal contents behind one shared pointer would tie
    // the two sheets' lifetimes together.
    EXPECT_NE(copy.m_BreakParticleTypes, sheet.m_BreakParticleTypes);
    EXPECT_TRUE(copy.IsEqual(&sheet));

    ASSERT_TRUE(sheet.SaveToFile(dir.File("b.BrickStyleSheet").c_str(), 0x20));
    CTestStyleSheet again;
    ASSERT_TRUE(again.LoadFromFile(dir.File("b.BrickStyleSheet").c_str(), 0x20));
    ASSERT_TRUE(again.SaveToFile(dir.File("c.BrickStyleSheet").c_str(), 0x20));
    EXPECT_EQ(dir.ReadText("b.BrickStyleSheet"), dir.ReadText("c.BrickStyleSheet"));
    sequences.RemoveAll();
}
