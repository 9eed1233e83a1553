// The theme list over theme files of a temporary Resources folder, the
// theme root window, and the refusal of a theme file of a foreign class.
#include "tests/ui/UiTestFixture.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/FileTestData.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TempFolder.h"
#include "images/FrameList.h"
#include "objects/ListRegistry.h"
#include "tests/support/TestWindow.h"
#include "ui/CJDialog.h"
#include "ui/CJWindowAlphaTheme.h"
#include "ui/CSkinThemeBrowsableImage.h"
#include "ui/SkinThemeList.h"

namespace
{

// Checks the theme list against real theme files, from loading an item to showing it in a preview.
// A test writes its files first and then calls List(), whose Setup must come after the writing for
// the files to count. Themes are then fetched with GetAt, directly or through a root window that
// hands its theme down to its children. The list is shared by the whole process, so the destructor
// sets it up again, while the folder members are still alive.
class SkinThemeListTest : public UiTest
{
protected:
    ~SkinThemeListTest() override { GetSkinThemeList().Setup("Skin Themes", "Resources", 0); }

    void WriteTheme(const char* name, const char* className)
    {
        std::filesystem::create_directories(folder_.File("Resources"));
        // The body stays empty: "Plain" with CJWindowClassicTheme gives
        // Resources/Plain.JWindowSkin holding the class name and a pair of braces.
        folder_.WriteText(std::string("Resources/") + name + ".JWindowSkin", std::string(className) + "\r\n{\r\n}\r\n");
    }
    static SkinThemeList& List()
    {
        SkinThemeList& list = GetSkinThemeList();
        list.Setup("Skin Themes", "Resources", 0);
        return list;
    }

    // Must stay above data_, which is built from its path and therefore has to be destroyed first.
    TempFolder folder_;
    ScopedDataFolder data_{folder_.Path()};
};

TEST_F(SkinThemeListTest, AnEmptyListGivesNull)
{
    // With no items even index 0 gives null, and a root window asking for it falls back to the
    // default theme.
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

    // The argument is the index in the theme list; the child has no theme of its own and reports
    // the one of its root.
    CJThemeRootWindow root(1);
    TestWindow child(&root);
    EXPECT_EQ(root.GetSkinTheme(), second);
    EXPECT_EQ(child.GetSkinTheme(), second);
}

TEST_F(SkinThemeListTest, AThemeFileOfAnotherClassIsRefused)
{
    WriteTheme("Wrong", "CStringWrappedInAnObject");
    SkinThemeList& list = List();
    ReportCapture capture;
    // The bad file has to be read inside Run for its report to be captured; Setup in List() has
    // already passed without one.
    EXPECT_TRUE(capture.Run([&] { list.GetAt(0); }).has_value());
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_EQ(capture.Reports()[0].title, "Invalid class type") << capture.Reports()[0].text;
    EXPECT_NE(capture.Reports()[0].text.find("Resources/Wrong.JWindowSkin"), std::string::npos)
        << capture.Reports()[0].text;
}

TEST_F(SkinThemeListTest, TheListsPreviewShowsASampleDialogInTheTheme)
{
    WriteTheme("Alpha", "CJWindowAlphaTheme");
    SkinThemeList& list = List();
    ASSERT_EQ(list.GetCount(), 1u);
    ListRegistryEntry* entry = ListRegistry_Get()->FindEntry(&list);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->previewFactory, nullptr);

    // The caller owns the preview and deletes it at the end of the test.
    CListener* listener = entry->previewFactory(nullptr, 0);
    auto* preview = dynamic_cast<CSkinThemeBrowsableImage*>(listener);
    ASSERT_NE(preview, nullptr);
    CJDialog* dialog = preview->GetDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetSkinTheme(), list.GetAt(0));
    EXPECT_STREQ(dialog->GetTextCStr(), "Window");
    // Texts are collected first so that the order of the sample controls does not matter.
    std::vector<std::string> texts;
    for (CJWindow* child = dialog->GetFirstChild(); child; child = child->GetNextSibling())
        texts.push_back(child->GetTextCStr());
    for (const char* text : {"Button", "Check Box", "Static Text", "Text Edit"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
    FrameRect bounds;
    preview->GetRect(&bounds);
    // A margin of 50 surrounds the dialog: one 200 wide would give -50 to 250.
    EXPECT_EQ(bounds.left, -50);
    EXPECT_EQ(bounds.top, -50);
    EXPECT_EQ(bounds.right, dialog->Width() + 50);
    EXPECT_EQ(bounds.bottom, dialog->Height() + 50);

    // A change of the theme shows with the first update past a quarter second.
    auto* theme = static_cast<CJWindowAlphaTheme*>(list.GetAt(0));
    theme->GetSkinData()->m_shortcutKeyHighlightColor = CColor(1, 2, 3);
    // 0.2 s stays below the quarter second, so the old colour remains; the next 0.1 s brings the
    // sum to 0.3. The dialog is fetched anew for each check instead of relying on the earlier
    // pointer.
    preview->Update(0.2f);
    EXPECT_EQ(preview->GetDialog()->GetTextColor().red, 63);
    preview->Update(0.1f);
    EXPECT_EQ(preview->GetDialog()->GetTextColor().red, 1);

    // Drawing puts the dialog into the screen window and takes it out again.
    CScreenWindow& screen = MakeScreen();
    RecordingWindow* first = Add(screen, "first", 0, 0, 20, 20);
    RecordingWindow* second = Add(screen, "second", 30, 0, 20, 20);
    CJWindow* head = screen.GetFirstChild();
    CJWindow* tail = screen.GetLastChild();
    const bool firstActive = first->IsActiveFlag();
    const bool secondActive = second->IsActiveFlag();
    // On a black frame, a pixel of another colour can only come from Draw.
    frame_.Fill(ColorBlack);
    preview->Draw(&frame_, 60, 40);
    EXPECT_EQ(preview->GetDialog()->GetParent(), nullptr);
    EXPECT_EQ(screen.GetFirstChild(), head);
    EXPECT_EQ(screen.GetLastChild(), tail);
    // Head followed directly by tail shows that nothing was left between the two windows.
    EXPECT_EQ(head->GetNextSibling(), tail);
    EXPECT_EQ(first->IsActiveFlag(), firstActive);
    EXPECT_EQ(second->IsActiveFlag(), secondActive);
    CColor drawn;
    // One pixel inside the corner at 60, 40 where the preview was drawn.
    frame_.GetPixelColor(61, 41, &drawn);
    EXPECT_FALSE(drawn.red == 0 && drawn.green == 0 && drawn.blue == 0);
    delete listener;
}

TEST_F(SkinThemeListTest, ASkinNamingAMissingFrameGetsTheNotFoundReport)
{
    std::filesystem::create_directories(folder_.File("Resources"));
    folder_.WriteText("Resources/Bad.JWindowSkin", "CJWindowAlphaTheme\r\n{\r\n\tOptions=CAlphaSkinData\r\n\t{\r\n"
                                                   "\t\tWindow Border=CAlphaSkinBorder\r\n\t\t{\r\n"
                                                   "\t\t\tBackground Texture=No Such Frame\r\n\t\t}\r\n\t}\r\n}\r\n");
    // The folder holds only the theme file, so the frame name cannot be found.
    GetFrameList().Setup("Frames", "Resources", 0);
    // Read as the list reads an item; the report normally ends the program,
    // so a list whose loading it cut short is not kept around.
    ReportCapture capture;
    EXPECT_TRUE(
        capture.Run([&] { delete CObject::CreateFromFile("Resources/Bad.JWindowSkin", 0, false, nullptr, false); })
            .has_value());
    ASSERT_EQ(capture.Reports().size(), 1u);
    const std::string& text = capture.Reports()[0].text;
    // The report must name the file, the property and the missing frame, enough to find the faulty
    // entry.
    EXPECT_NE(text.find("Resources/Bad.JWindowSkin"), std::string::npos) << text;
    EXPECT_NE(text.find("Background Texture"), std::string::npos) << text;
    EXPECT_NE(text.find("No Such Frame"), std::string::npos) << text;
}

} // namespace
