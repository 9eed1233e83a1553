// The video dialog: the brightness slider and what it stores and tells the
// game, the Info page at 16 and 32 bits, and the background detail level.
#include "tests/ui/UiTestFixture.h"

#include <string>

#include "foundation/Ini.h"
#include "foundation/SettingsFile.h"
#include "game/frontend/VideoConfig.h"
#include "game/play/BrickGameHooks.h"
#include "tools/playtest/PlayTestState.h"
#include "objects/CNamedValueList.h"
#include "platform/Display.h"
#include "platform/Window.h"
#include "shell/ScreenFrame.h"
#include "tests/support/TempFolder.h"
#include "tests/support/PlayTestReset.h"
#include "ui/CJButton.h"
#include "ui/CJComboBox.h"
#include "ui/CJListBox.h"
#include "ui/CJSlider.h"
#include "ui/CJStaticText.h"
#include "ui/CJTabControl.h"
#include "tools/playtest/RecordingBrickGame.h"
#include "ui/TestSeams.h"

namespace
{

// Opens the video dialog on a test screen with its settings in a temporary file, and checks that
// the controls agree with the screen frame, the settings file and the game. A change in a control
// is followed outward to the stored value, the live value and, for brightness, the message log;
// the opposite way, a value set beforehand is read from a newly opened dialog. The brightness and
// the settings path are shared by the whole process, so the fixture sets them before each test and
// puts them back afterwards.
std::string Shown(CJComboBox* combo)
{
    DString text;
    combo->GetSelectedText(text);
    return text.CStr();
}

class VideoConfigTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Points the settings at the temporary file before any dialog is opened, so nothing is
        // read from or written to the ordinary one.
        SettingsFile::SetFileAndSection(file_.c_str(), "Options");
        ResetPlayTestStateAndLog();
        MakeScreen();
        GetScreenFrame().SetBrightness(1.0f);
    }
    void TearDown() override
    {
        UiTest::TearDown();
        GetScreenFrame().SetBrightness(1.0f);
        ResetPlayTestStateAndLog();
        // The temporary folder goes away with the fixture, so the shared path must not keep naming
        // a file in it.
        SettingsFile::SetFileAndSection(".\\Config.INI", "Options");
    }
    // The dialog stays on the screen until the test closes or deletes it, so tests that open
    // several delete each one first.
    CVideoConfigDialog* Open()
    {
        auto* dialog = new CVideoConfigDialog(screen_);
        screen_->AddChild(dialog, WindowPlacement::kCentred, nullptr, CJWindow::kDefaultOffset,
                          CJWindow::kDefaultOffset, 0);
        return dialog;
    }
    // Lists the texts of the page's direct children in child order, so front() is the first
    // control of the page.
    static std::vector<std::string> Texts(CJWindow* page)
    {
        std::vector<std::string> texts;
        for (CJWindow* c = page->GetFirstChild(); c; c = c->GetNextSibling())
            texts.push_back(c->GetTextCStr());
        return texts;
    }

    // Must be declared before file_, whose initializer asks it for a path; members are built in
    // the order of their declaration.
    TempFolder folder_;
    std::string file_ = folder_.File("Config.INI");
};

TEST_F(VideoConfigTest, TheSliderSetsStoresAndAnnouncesTheBrightness)
{
    CVideoConfigDialog* dialog = Open();
    EXPECT_STREQ(dialog->GetTextCStr(), "Configure Video");
    CJSlider* slider = dialog->GetBrightnessSlider();
    EXPECT_EQ(slider->GetRange(), 100u);
    EXPECT_EQ(slider->GetValue(), 0u);
    slider->SetValue(100, false);
    // The top of the range, 100, stands for a brightness of 1.5. The same value has to arrive in
    // the file, in the screen frame and in the message.
    EXPECT_FLOAT_EQ(float(Ini_ReadFloat(file_.c_str(), "Options", "Screen Brightness", 0.0f)), 1.5f);
    EXPECT_FLOAT_EQ(GetScreenFrame().GetBrightness(), 1.5f);
    ASSERT_EQ(GetGameMessageLog().size(), 1u);
    EXPECT_EQ(GetGameMessageLog()[0].typeId, CChangedGammaMessage::TypeId());
    EXPECT_FLOAT_EQ(GetGameMessageLog()[0].brightness, 1.5f);
    UiTestSeams::DeleteWindow(dialog);
}

TEST_F(VideoConfigTest, TheSliderOpensAtTheTruncatedBrightness)
{
    // The slider spreads 1.0 to 1.5 over 100 steps, so 1.25 is 0.25 * 200 = 50. For 1.26 the sum
    // would be 52, but the float lies just below 1.26 and the fraction is cut off, which gives 51.
    // Values outside are held at the ends: 2.0 opens at 100 and 0.5 at 0.
    const struct
    {
        float brightness;
        uint32_t value;
    } cases[] = {{1.25f, 50}, {1.26f, 51}, {1.0f, 0}, {1.5f, 100}, {2.0f, 100}, {0.5f, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.brightness);
        // Set on the screen frame directly, which logs no message, so one found below could only
        // come from opening the dialog.
        GetScreenFrame().SetBrightness(c.brightness);
        CVideoConfigDialog* dialog = Open();
        EXPECT_EQ(dialog->GetBrightnessSlider()->GetValue(), c.value);
        EXPECT_TRUE(GetGameMessageLog().empty()) << "opening changes nothing";
        UiTestSeams::DeleteWindow(dialog);
    }
}

TEST_F(VideoConfigTest, TheInfoPageShowsThePixelFormatOnlyAtSixteenBits)
{
    {
        // The depth holds for this block only, and the dialog is deleted before it ends.
        ScopedScreenDepth depth(16);
        Ini_WriteInt(file_.c_str(), "Options", "Use Legacy Color Mode", 1);
        CVideoConfigDialog* dialog = Open();
        ASSERT_NE(dialog->GetPixelFormatText(), nullptr);
        // The setting alone does not decide the layout here, as no display mode is set after it is
        // written; the expected text therefore follows the screen's own flag.
        EXPECT_STREQ(dialog->GetPixelFormatText()->GetTextCStr(),
                     GetScreenFrame().Is565() ? "565 Legacy Mode" : "555 Legacy Mode");
        EXPECT_EQ(Texts(dialog->GetInfoPage()).front(), "Pixel Format:");
        UiTestSeams::DeleteWindow(dialog);
    }
    {
        ScopedScreenDepth depth(32);
        CVideoConfigDialog* dialog = Open();
        EXPECT_EQ(dialog->GetPixelFormatText(), nullptr);
        const std::vector<std::string> texts = Texts(dialog->GetInfoPage());
        // One label and one value: the pixel format pair is left out altogether at 32 bits, not
        // shown empty.
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0], "Back Buffers:");
        EXPECT_EQ(texts[1], std::to_string(GetScreenFrame().GetBackBufferCount()) + " In System memory");
        UiTestSeams::DeleteWindow(dialog);
    }
}

// A full-screen 16-bit display set up in the legacy colour mode is 5-5-5.
TEST_F(VideoConfigTest, ALegacySixteenBitDisplayReads555)
{
    ScopedScreenDepth depth(16);
    // Written before the mode is set, since the 5-5-5 layout is chosen while the display is being
    // set up.
    Ini_WriteInt(file_.c_str(), "Options", "Use Legacy Color Mode", 1);
    ASSERT_TRUE(Window_Create("Video Test", 800, 600));
    CScreenFrame& screen = GetScreenFrame();
    screen.SetFullScreenFlag(true);
    // The mode call takes these by address, so they have to be variables.
    int width = 800, height = 600, bits = 16;
    ASSERT_TRUE(screen.SetDisplayMode(&width, &height, &bits, 16));
    CVideoConfigDialog* dialog = Open();
    ASSERT_NE(dialog->GetPixelFormatText(), nullptr);
    EXPECT_STREQ(dialog->GetPixelFormatText()->GetTextCStr(), "555 Legacy Mode");
    // Found at position 1, so the number of back buffers in front of it is a single digit.
    EXPECT_EQ(dialog->GetBackBufferText()->GetText().FindText(" In System memory"), 1);
    UiTestSeams::DeleteWindow(dialog);
    // The display goes before its window, and the shared colour layout is put back to 5-6-5 for
    // the tests that follow.
    ReleaseDisplay();
    Display_Set565(true);
    Window_Destroy();
}

TEST_F(VideoConfigTest, PagesTabsAndDone)
{
    CVideoConfigDialog* dialog = Open();
    CJTabControl* tabs = dialog->GetTabControl();
    ASSERT_EQ(tabs->GetPageCount(), 2u);
    EXPECT_STREQ(tabs->GetPage(0)->GetTextCStr(), "General");
    EXPECT_STREQ(tabs->GetPage(1)->GetTextCStr(), "Info");
    EXPECT_EQ(tabs->GetSelected(), 0u);
    // Done is both the default and the cancel button. There is nothing to cancel, because the
    // controls store their changes at once.
    EXPECT_EQ(dialog->GetDefaultButton(), dialog->GetDoneButton());
    EXPECT_EQ(dialog->GetCancelButton(), dialog->GetDoneButton());
    EXPECT_GE(dialog->GetDoneButton()->GetRect().top, tabs->GetRect().bottom);
    // "Background:" sits below the slider, right edges lined up.
    CJStaticText* background = dialog->GetBackgroundText();
    ASSERT_NE(background, nullptr);
    EXPECT_GE(background->GetRect().top, dialog->GetBrightnessSlider()->GetRect().bottom);
    EXPECT_EQ(background->GetRect().right, dialog->GetBrightnessSlider()->GetRect().right);
    dialog->OnChildNotify(dialog->GetDoneButton(), WindowNotify::kChosen);
    EXPECT_EQ(screen_->GetFirstChild(), nullptr) << "Done closes it";
}

TEST_F(VideoConfigTest, TheMenuOpensItInItsPlace)
{
    // Without a menu to replace there is no dialog, only null.
    EXPECT_EQ(OpenVideoConfig(nullptr), nullptr);
    auto* menu = new CJNavigableDialog(screen_, "Options");
    screen_->AddChild(menu, WindowPlacement::kCentred, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset, 0);
    CVideoConfigDialog* dialog = OpenVideoConfig(menu);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetParent(), screen_);
    // The menu is hidden, not destroyed: the dialog remembers it as the replaced window and shows
    // it again when Done closes the dialog.
    EXPECT_EQ(dialog->GetReplacedWindow(), menu);
    EXPECT_FALSE(menu->IsVisible());
    dialog->OnChildNotify(dialog->GetDoneButton(), WindowNotify::kChosen);
    EXPECT_EQ(screen_->GetFirstChild(), menu) << "Done gives the menu back";
    EXPECT_TRUE(menu->IsVisible());
}

TEST_F(VideoConfigTest, DetailLevelNamesAndTheGameLevel)
{
    CNamedValueList& names = GetBackgroundDetailLevelNames();
    ASSERT_EQ(names.GetCount(), 3u);
    EXPECT_STREQ(names.GetItemName(0), "No Background Image");
    EXPECT_STREQ(names.GetItemName(1), "Still Background Image");
    EXPECT_STREQ(names.GetItemName(2), "Animated Background");
    // Compares addresses: a second call must give the same list, not another one filled with the
    // same names.
    EXPECT_EQ(&GetBackgroundDetailLevelNames(), &names) << "filled once";
    // With no level stored, the game uses 2, the last of the three names.
    EXPECT_EQ(BrickGame_GetBackgroundDetailLevel(), 2u);
}

TEST_F(VideoConfigTest, TheComboShowsAndStoresTheBackgroundDetailLevel)
{
    CVideoConfigDialog* dialog = Open();
    CJComboBox* combo = dialog->GetBackgroundCombo();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetParent(), dialog->GetGeneralPage());
    EXPECT_EQ(Shown(combo), "Animated Background");
    EXPECT_GE(combo->GetRect().left, dialog->GetBackgroundText()->GetRect().right);
    // Each level's name shows whole: the widest ends before the drop button
    // (the field's text starts a unit and a pixel in).
    CJListBox* field = combo->GetField();
    ASSERT_GT(field->GetRowsWidth(), 0);
    EXPECT_LE(field->GetRect().left + combo->GetUnit() + 1 + field->GetRowsWidth(),
              combo->GetDropButton()->GetRect().left);
    EXPECT_LE(combo->GetRect().right, dialog->GetGeneralPage()->Width()) << "and the page holds the box";
    // The row number is the level itself, so choosing row 0 stores 0.
    combo->SelectItem(0, false);
    EXPECT_EQ(BrickGame_GetBackgroundDetailLevel(), 0u);
    // The fallback is -1, so a missing entry cannot be taken for the stored level 0.
    EXPECT_EQ(Ini_ReadInt(file_.c_str(), "Options", "Background Detail Level", -1), 0);
    EXPECT_TRUE(GetGameMessageLog().empty()) << "the brightness is not touched";
    UiTestSeams::DeleteWindow(dialog);
    // Applied while no dialog is open, so the next one must take its selection from the game's
    // level and not from the earlier choice of 0.
    BrickGame_ApplyBackgroundDetailLevel(1);
    dialog = Open();
    EXPECT_EQ(Shown(dialog->GetBackgroundCombo()), "Still Background Image");
    UiTestSeams::DeleteWindow(dialog);
}

} // namespace
