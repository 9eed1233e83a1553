// Style sheets: defaults, the text form, theme folders and display names.
#include "game/bricks/CBrickStyleSheet.h"

#include <gtest/gtest.h>

#include <string>

#include "BrickTestHelpers.h"

namespace
{
void ExpectRectangle(const Polygon2D& polygon, float halfWidth, float halfHeight)
{
    ASSERT_EQ(polygon.GetCount(), 5u);
    EXPECT_FLOAT_EQ(polygon.GetPoint(0).x, -halfWidth);
    EXPECT_FLOAT_EQ(polygon.GetPoint(0).y, -halfHeight);
    EXPECT_FLOAT_EQ(polygon.GetPoint(2).x, halfWidth);
    EXPECT_FLOAT_EQ(polygon.GetPoint(2).y, halfHeight);
    EXPECT_TRUE(polygon.IsClosed());
}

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
    ExpectRectangle(sheet.m_CollisionPoly, 19.75f, 11.0f);
    ExpectRectangle(sheet.m_GridPolygon, 20.0f, 12.0f);
}

TEST(BrickStyleSheet, FileWithoutCollisionPolyKeepsTheDefaultAndSavesBackUnchanged)
{
    TempFolder dir;
    dir.WriteText("a.BrickStyleSheet", SheetText("\tName=Red\r\n\tScore=40\r\n\tGrid Polygon=-5, -5, 5, -5, 5, 5, -5, -5\r\n"));
    CTestStyleSheet sheet;
    ASSERT_TRUE(sheet.LoadFromFile(dir.File("a.BrickStyleSheet").c_str(), 0x20));
    EXPECT_EQ(sheet.m_Score, 40);
    EXPECT_STREQ(sheet.m_Name.text.CStr(), "Red");
    ExpectRectangle(sheet.m_CollisionPoly, 19.75f, 11.0f);
    EXPECT_EQ(sheet.m_GridPolygon.GetCount(), 4u);

    ASSERT_TRUE(sheet.SaveToFile(dir.File("b.BrickStyleSheet").c_str(), 0x20));
    CTestStyleSheet again;
    ASSERT_TRUE(again.LoadFromFile(dir.File("b.BrickStyleSheet").c_str(), 0x20));
    EXPECT_TRUE(again.IsEqual(&sheet));
    ASSERT_TRUE(again.SaveToFile(dir.File("c.BrickStyleSheet").c_str(), 0x20));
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
    ScopedDataFolder data(dir.Path());
    BrickStyleSheetList& list = GetStyleSheetList();
    list.Setup("BrickStyleSheet", "Resources/Brick Style Sheets", 0);
    ASSERT_EQ(list.GetCount(), 2u);
    DString name;
    EXPECT_STREQ(list.GetItemDisplayName(&name, 0)->CStr(), "Red Brick");
    EXPECT_STREQ(list.GetItemDisplayName(&name, 1)->CStr(), "Play/Plain");
    list.Setup("BrickStyleSheet", "Resources/Brick Style Sheets", 0);
    list.RemoveAll();
}
