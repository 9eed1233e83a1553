// The level editor's status panel over a seam filled by the test: round
// navigation, the once-a-second status lines, the tools and its placement.
#include <string>

#include "UiTestFixture.h"
#include "foundation/DString.h"
#include "foundation/Ini.h"
#include "foundation/SettingsFile.h"
#include "support/TempFolder.h"
#include "ui/CJButton.h"
#include "ui/CJCheckBox.h"
#include "ui/CJStaticText.h"
#include "ui/CLevelEditorStatusWindow.h"
#include "ui/LevelEditorStatusSeam.h"

namespace {

struct FakeEditor
{
    uint32_t index = 0;
    uint32_t count = 3;
    bool completed = true;
    bool ringsPass = true;
    std::string ringsText = "4 of 4";
    std::string errorsText;
    int roundNumberActions = 0;
};

FakeEditor g_editor;

class LevelEditorStatusWindowTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        g_editor = FakeEditor();
        settings_ = dir_.File("Game.ini");
        placements_ = dir_.File("Windows.ini");
        SettingsFile::SetFileName(settings_.c_str());
        SetWindowSettingsFile(placements_.c_str());
        LevelEditorStatusSeam& seam = LevelEditorStatus_Seam();
        seam = LevelEditorStatusSeam();
        seam.getRoundIndex = [] { return g_editor.index; };
        seam.getRoundCount = [] { return g_editor.count; };
        seam.hasCompletedRound = [](uint32_t) { return g_editor.completed; };
        seam.formatRoundNumber = [](uint32_t index, DString* out) { out->Format("%u", index + 1); };
        seam.getRoundName = [](DString* out) { *out = DString("Opening Act"); };
        seam.roundNumberAction = [] { ++g_editor.roundNumberActions; };
        seam.checkRings = [](DString* text) {
            *text = DString(g_editor.ringsText.c_str());
            return g_editor.ringsPass;
        };
        seam.checkErrors = [](DString* text) {
            *text = DString(g_editor.errorsText.c_str());
            return g_editor.errorsText.empty();
        };
        frame_.Create(640, 480, 32);
        screen_ = new CScreenWindow(&frame_, nullptr);
    }
    void TearDown() override
    {
        UiTest::TearDown();
        LevelEditorStatus_Seam() = LevelEditorStatusSeam();
        SetWindowSettingsFile("");
        SettingsFile::SetFileName(".\\Config.INI");
    }
    CLevelEditorStatusWindow* Open()
    {
        auto* window = new CLevelEditorStatusWindow(screen_);
        screen_->AddChild(window, 5, nullptr, window->GetRect().left, window->GetRect().top,
                          CJWindow::kNoGrow | CJWindow::kPixelOffsets);
        return window;
    }

    TempFolder dir_;
    std::string settings_;
    std::string placements_;
};

TEST_F(LevelEditorStatusWindowTest, TheArrowsFollowTheRoundAndItsCompletion)
{
    const struct
    {
        uint32_t index;
        bool completed;
        bool previous, next;
    } cases[] = {
        {0, true, false, true}, {1, true, true, true}, {2, true, true, false}, {1, false, true, false}};
    for (const auto& c : cases)
    {
        g_editor.index = c.index;
        g_editor.completed = c.completed;
        CLevelEditorStatusWindow window(screen_);
        EXPECT_EQ(window.GetPreviousButton()->IsEnabledFlag(), c.previous) << c.index;
        EXPECT_EQ(window.GetNextButton()->IsEnabledFlag(), c.next) << c.index << " " << c.completed;
    }
    g_editor.index = 1;
    CLevelEditorStatusWindow window(screen_);
    EXPECT_STREQ(window.GetRoundNumberButton()->GetTextCStr(), "2");
    window.OnChildNotify(window.GetRoundNumberButton(), 0);
    EXPECT_EQ(g_editor.roundNumberActions, 1);
    EXPECT_STREQ(window.GetRoundName()->GetTextCStr(), "Opening Act");
}

TEST_F(LevelEditorStatusWindowTest, TheStatusLinesChangeAtMostOnceASecond)
{
    CLevelEditorStatusWindow window(screen_);
    window.Update(0.016f);
    EXPECT_STREQ(window.GetRingsLine()->GetTextCStr(), "Rings: 4 of 4");
    EXPECT_STREQ(window.GetErrorsLine()->GetTextCStr(), "Errors: none");

    g_editor.ringsPass = false;
    for (int i = 0; i < 50; ++i)
        window.Update(0.016f);
    EXPECT_STREQ(window.GetErrorsLine()->GetTextCStr(), "Errors: none") << "not yet a second";
    window.Update(0.3f);
    EXPECT_STREQ(window.GetErrorsLine()->GetTextCStr(), "Errors: missing rings")
        << "a failing ring check counts even when the error check found nothing";

    g_editor.errorsText = "2 bricks overlap";
    window.Update(1.01f);
    EXPECT_STREQ(window.GetErrorsLine()->GetTextCStr(), "Errors: 2 bricks overlap, missing rings");
}

TEST_F(LevelEditorStatusWindowTest, ToolsKeysAndPlacement)
{
    Ini_WriteInt(settings_.c_str(), "Editor", "Snap", 0);
    {
        CLevelEditorStatusWindow* window = Open();
        EXPECT_FALSE(window->GetSnap()) << "\"Snap\" of section \"Editor\"";
        EXPECT_EQ(window->GetPolygonTool()->GetHotKey(), 'p');
        EXPECT_STREQ(window->GetPolygonTool()->GetTextCStr(), "Ed.Poly");
        EXPECT_EQ(window->GetPolygonTool()->GetHotKeyPosition(), 3) << "the P is underlined";
        EXPECT_FALSE(window->OnKeyDown('a'));
        EXPECT_EQ(window->GetRect().left, 640 - window->Width());
        EXPECT_EQ(window->GetRect().top, 0);
        static CJWindow polygonEditor(nullptr);
        polygonEditor.SetEnabled(false);
        LevelEditorStatus_Seam().getPolygonEditorWindow = [] { return &polygonEditor; };
        window->Update(0.016f);
        EXPECT_FALSE(window->GetPolygonTool()->IsEnabledFlag()) << "follows the polygon editor";
        polygonEditor.SetEnabled(true);
        window->Update(0.016f);
        EXPECT_TRUE(window->GetPolygonTool()->IsEnabledFlag());
        window->SetPosition(100, 120);
        delete window;
    }
    CLevelEditorStatusWindow* window = Open();
    EXPECT_EQ(window->GetRect().left, 100) << "the saved place";
    EXPECT_EQ(window->GetRect().top, 120);
    delete window;
}

} // namespace
