// The theme list over theme files of a temporary Resources folder, the
// theme root window, and the refusal of a theme file of a foreign class.
#include "UiTestFixture.h"

#include <filesystem>

#include "support/FileTestData.h"
#include "support/ReportCapture.h"
#include "support/TempFolder.h"
#include "ui/SkinThemeList.h"

namespace {

class SkinThemeListTest : public UiTest
{
protected:
    ~SkinThemeListTest() override { GetSkinThemeList().Setup("Skin Themes", "Resources", 0); }

    void WriteTheme(const char* name, const char* className)
    {
        std::filesystem::create_directories(folder_.File("Resources"));
        folder_.WriteText(std::string("Resources/") + name + ".JWindowSkin",
                          std::string(className) + "\r\n{\r\n}\r\n");
    }
    static SkinThemeList& List()
    {
        SkinThemeList& list = GetSkinThemeList();
        list.Setup("Skin Themes", "Resources", 0);
        return list;
    }

    TempFolder folder_;
    ScopedDataFolder data_{folder_.Path()};
};

TEST_F(SkinThemeListTest, AnEmptyListGivesNull)
{
    EXPECT_EQ(List().GetAt(0), nullptr);
    CJThemeRootWindow root(0);
    EXPECT_EQ(root.GetSkinTheme(), GetDefaultSkinTheme());
}

TEST_F(SkinThemeListTest, ItemsLoadAsThemesAndTheRootGivesItsWindowsOne)
{
    WriteTheme("Plain", "CJWindowClassicTheme");
    WriteTheme("Second", "CJWindowClassicTheme");
    SkinThemeList& list = List();
    ASSERT_EQ(list.GetCount(), 2u);
    CSkinTheme* plain = list.GetAt(0);
    CSkinTheme* second = list.GetAt(1);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->IsKindOf(CJWindowClassicTheme::SGetClassInfo()));
    EXPECT_NE(plain, GetDefaultSkinTheme());
    EXPECT_EQ(list.GetAt(7), plain) << "past the count: item 0";

    CJThemeRootWindow root(1);
    CJWindow child(&root);
    EXPECT_EQ(root.GetSkinTheme(), second);
    EXPECT_EQ(child.GetSkinTheme(), second);
}

TEST_F(SkinThemeListTest, AThemeFileOfAnotherClassIsRefused)
{
    WriteTheme("Wrong", "CStringWrappedInAnObject");
    SkinThemeList& list = List();
    ReportCapture capture;
    EXPECT_TRUE(capture.Run([&] { list.GetAt(0); }).has_value());
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_EQ(capture.Reports()[0].title, "Invalid class type") << capture.Reports()[0].text;
    EXPECT_NE(capture.Reports()[0].text.find("Resources/Wrong.JWindowSkin"), std::string::npos)
        << capture.Reports()[0].text;
}

} // namespace
