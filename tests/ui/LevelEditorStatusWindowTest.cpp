// The level editor's status panel over a seam filled by the test: round
// navigation, the once-a-second status lines, the tools, the brick palette
// and its placement.
#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "foundation/DString.h"
#include "foundation/Ini.h"
#include "foundation/SettingsFile.h"
#include "support/TempFolder.h"
#include "ui/CJButton.h"
#include "ui/CJCheckBox.h"
#include "ui/CJComboBox.h"
#include "objects/StaticNamedValueList.h"
#include "ui/CJStaticText.h"
#include "ui/CLevelEditorStatusWindow.h"
#include "ui/LevelEditorStatusSeam.h"

namespace {

// The state behind the seam: its callbacks read the plain fields and append to the vectors, so a
// test steers the window by writing here and checks it by reading here. SetUp assigns a new one,
// so no round, text or record carries over to the next test.
struct FakeEditor
{
    uint32_t index = 0;
    uint32_t count = 3;
    bool completed = true;
    bool ringsPass = true;
    std::string ringsText = "4 of 4";
    // Empty means that the error check passes, since checkErrors returns whether this is empty.
    std::string errorsText;
    int roundNumberActions = 0;
    // The rounds asked for. The fake does not move index when a switch is asked for, so the window
    // goes on seeing the same round.
    std::vector<uint32_t> switches;
    std::vector<int> polygonTool; // 1 attached, 0 detached
    // Set by hand in a test: attaching the tool through the seam is only recorded and does not
    // make it current.
    bool polygonToolCurrent = false;
    uint32_t background = 0;
    std::vector<uint32_t> opened;
};

// Backgrounds 0 and 1; the palette offers three styles on the first, six on
// the second.
const NamedValueRow kBackgrounds[] = {{0, "Play", nullptr}, {1, "Cave", nullptr}, {0, nullptr, nullptr}};
StaticNamedValueList g_backgrounds(kBackgrounds);

// At namespace scope so that the seam's lambdas can reach it without a capture.
FakeEditor g_editor;

class LevelEditorStatusWindowTest : public UiTest
{
protected:
    // Names both settings files and fills the seam before a window is made, because a new window
    // takes its snap setting and its place from those files and its round from the seam.
    void SetUp() override
    {
        UiTest::SetUp();
        g_editor = FakeEditor();
        settings_ = dir_.File("Game.ini");
        placements_ = dir_.File("Windows.ini");
        SettingsFile::SetFileName(settings_.c_str());
        SetWindowSettingsFile(placements_.c_str());
        LevelEditorStatusSeam& seam = LevelEditorStatus_Seam();
        // Starts from an empty seam, so callbacks not filled below, such as
        // getPolygonEditorWindow, are back at their defaults whatever the test before did.
        seam = LevelEditorStatusSeam();
        seam.getRoundIndex = [] { return g_editor.index; };
        seam.getRoundCount = [] { return g_editor.count; };
        seam.hasCompletedRound = [](uint32_t) { return g_editor.completed; };
        // Rounds are counted from zero and shown from one: index 1 reads "2".
        seam.formatRoundNumber = [](uint32_t index, DString* out) { out->Format("%u", index + 1); };
        seam.getRoundName = [](DString* out) { *out = DString("Opening Act"); };
        seam.roundNumberAction = [] { ++g_editor.roundNumberActions; };
        // The text and the result are independent, so a test can fail the check while the text
        // still reads "4 of 4".
        seam.checkRings = [](DString* text) {
            *text = DString(g_editor.ringsText.c_str());
            return g_editor.ringsPass;
        };
        seam.checkErrors = [](DString* text) {
            *text = DString(g_editor.errorsText.c_str());
            return g_editor.errorsText.empty();
        };
        seam.switchToRound = [](uint32_t index) { g_editor.switches.push_back(index); };
        seam.setPolygonToolAttached = [](bool on) { g_editor.polygonTool.push_back(on ? 1 : 0); };
        seam.isPolygonToolCurrent = [] { return g_editor.polygonToolCurrent; };
        seam.getBackgroundList = []() -> VirtualArrayBase* { return &g_backgrounds; };
        seam.getRoundBackground = [] { return g_editor.background; };
        seam.setRoundBackground = [](uint32_t index) { g_editor.background = index; };
        // Both lists begin with 7, but 3 and 12 are only in the first. A selection of 3 therefore
        // cannot survive the change to the second background.
        seam.getPaletteStyles = [](std::vector<uint32_t>* out) {
            *out = g_editor.background == 0 ? std::vector<uint32_t>{7, 3, 12}
                                            : std::vector<uint32_t>{7, 20, 21, 22, 23, 24};
        };
        // The tooltip depends on the number alone: 7 and 3 are "Normal", 12 is "Exploder".
        seam.describeStyle = [](uint32_t style, DString* name, DString* tooltip, CFrameInterface** face) {
            name->Format("Style %u", style);
            *tooltip = DString(style < 10 ? "Normal" : "Exploder");
            *face = nullptr;
        };
        seam.openStyle = [](uint32_t style) { g_editor.opened.push_back(style); };
        frame_.Create(640, 480, 32);
        screen_ = new CScreenWindow(&frame_, nullptr);
    }
    // The seam is emptied only after the base teardown, so code that runs there still finds it
    // filled. The seam and the file names outlive the fixture and have to be put back here, or the
    // next test would start with this one's paths.
    void TearDown() override
    {
        UiTest::TearDown();
        LevelEditorStatus_Seam() = LevelEditorStatusSeam();
        SetWindowSettingsFile("");
        SettingsFile::SetFileName(".\\Config.INI");
    }
    // Adds the window at the position it chose for itself when constructed, so the tests see its
    // own default or saved place. The caller deletes it.
    CLevelEditorStatusWindow* Open()
    {
        auto* window = new CLevelEditorStatusWindow(screen_);
        screen_->AddChild(window, WindowPlacement::kAtOffset, nullptr, window->GetRect().left, window->GetRect().top,
                          CJWindow::kNoGrow | CJWindow::kPixelOffsets);
        return window;
    }

    TempFolder dir_;
    std::string settings_;
    std::string placements_;
};

TEST_F(LevelEditorStatusWindowTest, TheArrowsFollowTheRoundAndItsCompletion)
{
    // With three rounds, index 0 has nothing before it and index 2 nothing after it. The last row
    // is the middle round not yet completed: back is allowed, forward is not.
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
    g_editor.completed = true;
    CLevelEditorStatusWindow window(screen_);
    EXPECT_STREQ(window.GetRoundNumberButton()->GetTextCStr(), "2");
    window.OnChildNotify(window.GetRoundNumberButton(), WindowNotify::kChosen);
    EXPECT_EQ(g_editor.roundNumberActions, 1);
    EXPECT_STREQ(window.GetRoundName()->GetTextCStr(), "Opening Act");

    window.GetPreviousButton()->Click();
    window.GetNextButton()->Click();
    // Both clicks count from round 1, as the fake never moved: previous asks for 0 and next for 2.
    EXPECT_EQ(g_editor.switches, (std::vector<uint32_t>{0, 2}));
    g_editor.completed = false;
    // The notice goes straight to the window, so the state of the button plays no part and the
    // handler itself has to refuse the move.
    window.OnChildNotify(window.GetNextButton(), WindowNotify::kChosen);
    g_editor.index = 0;
    window.OnChildNotify(window.GetPreviousButton(), WindowNotify::kChosen);
    EXPECT_EQ(g_editor.switches.size(), 2u) << "nothing past the start, nor before the round is completed";
}

TEST_F(LevelEditorStatusWindowTest, TheStatusLinesChangeAtMostOnceASecond)
{
    CLevelEditorStatusWindow window(screen_);
    // The first update fills the lines at once, without waiting for a second to pass.
    window.Update(0.016f);
    EXPECT_STREQ(window.GetRingsLine()->GetTextCStr(), "Rings:4 of 4");
    EXPECT_STREQ(window.GetErrorsLine()->GetTextCStr(), "Errors:none");

    g_editor.ringsPass = false;
    // 50 steps of 0.016 make 0.8 seconds, so the failed ring check must not show yet; the 0.3
    // after it brings the total to 1.1.
    for (int i = 0; i < 50; ++i)
        window.Update(0.016f);
    EXPECT_STREQ(window.GetErrorsLine()->GetTextCStr(), "Errors:none") << "not yet a second";
    window.Update(0.3f);
    EXPECT_STREQ(window.GetErrorsLine()->GetTextCStr(), "Errors:missing rings")
        << "a failing ring check counts even when the error check found nothing";

    g_editor.errorsText = "2 bricks overlap";
    window.Update(1.01f);
    // Both faults share the line, the text of the error check first.
    EXPECT_STREQ(window.GetErrorsLine()->GetTextCStr(), "Errors:2 bricks overlap, missing rings");

    // An edit recounts at once and puts the next periodic run a second away.
    window.Update(0.9f);
    g_editor.ringsPass = true;
    window.Recount();
    EXPECT_STREQ(window.GetErrorsLine()->GetTextCStr(), "Errors:2 bricks overlap");
    g_editor.errorsText.clear();
    // Without the restart by Recount this would be 0.9 + 0.5 = 1.4 seconds after the last periodic
    // run and the line would already have changed. Counted from Recount it is 0.5, and the next
    // step makes it 1.1.
    window.Update(0.5f);
    EXPECT_STREQ(window.GetErrorsLine()->GetTextCStr(), "Errors:2 bricks overlap");
    window.Update(0.6f);
    EXPECT_STREQ(window.GetErrorsLine()->GetTextCStr(), "Errors:none");

    EXPECT_STREQ(window.GetSelectionCount()->GetTextCStr(), "0");
    window.SetSelectionCount(12);
    EXPECT_STREQ(window.GetSelectionCount()->GetTextCStr(), "12");
}

TEST_F(LevelEditorStatusWindowTest, ToolsKeysAndPlacement)
{
    // Written before the window is opened, since the window takes its starting value from the
    // file.
    Ini_WriteInt(settings_.c_str(), "Editor", "Snap", 0);
    {
        CLevelEditorStatusWindow* window = Open();
        EXPECT_FALSE(window->GetSnap()) << "\"Snap\" of section \"Editor\"";
        EXPECT_EQ(window->GetPolygonTool()->GetHotKey(), 'p');
        EXPECT_STREQ(window->GetPolygonTool()->GetTextCStr(), "Ed.Poly");
        // Counted from zero: E, d, the dot, then P at 3.
        EXPECT_EQ(window->GetPolygonTool()->GetHotKeyPosition(), 3) << "the P is underlined";
        EXPECT_FALSE(window->OnKeyDown('a'));
        EXPECT_EQ(window->GetRect().left, 640 - window->Width());
        EXPECT_EQ(window->GetRect().top, 0);
        EXPECT_STREQ(window->GetTextCStr(), "Brick Tool Palette");
        EXPECT_FALSE(window->GetPolygonTool()->IsEnabledFlag()) << "no polygon editor";

        window->GetSnapBox()->Click();
        EXPECT_TRUE(window->GetSnap());
        // The fallback is the opposite of the value expected, here 0 for 1 and below 1 for 0, so a
        // key that was never written fails the check.
        EXPECT_EQ(Ini_ReadInt(settings_.c_str(), "Editor", "Snap", 0), 1);
        window->GetSnapBox()->Click();
        EXPECT_EQ(Ini_ReadInt(settings_.c_str(), "Editor", "Snap", 1), 0);

        // Static so that the lambda below can return its address without a capture.
        static CJWindow polygonEditor(nullptr);
        polygonEditor.SetEnabled(false);
        LevelEditorStatus_Seam().getPolygonEditorWindow = [] { return &polygonEditor; };
        window->Update(0.016f);
        EXPECT_FALSE(window->GetPolygonTool()->IsEnabledFlag()) << "follows the polygon editor";
        polygonEditor.SetEnabled(true);
        window->Update(0.016f);
        EXPECT_TRUE(window->GetPolygonTool()->IsEnabledFlag());

        window->GetPolygonTool()->Click();
        // The fake does not do this by itself on a click; the next update reads it and ticks the
        // button.
        g_editor.polygonToolCurrent = true;
        window->Update(0.016f);
        EXPECT_TRUE(window->GetPolygonTool()->GetChecked());
        window->GetPolygonTool()->Click();
        window->GetPolygonTool()->Click();
        // The first click attached the tool; the two after the update detached it and attached it
        // again.
        EXPECT_EQ(g_editor.polygonTool, (std::vector<int>{1, 0, 1}));
        g_editor.polygonToolCurrent = false;
        window->Update(0.016f);
        EXPECT_FALSE(window->GetPolygonTool()->GetChecked()) << "another tool took over";
        LevelEditorStatus_Seam().getPolygonEditorWindow = nullptr;
        window->Update(0.016f);
        EXPECT_FALSE(window->GetPolygonTool()->IsEnabledFlag());
        // The place has to be on file by the time the window is gone, for the second window to
        // open there.
        window->SetPosition(100, 120);
        delete window;
    }
    CLevelEditorStatusWindow* window = Open();
    EXPECT_EQ(window->GetRect().left, 100) << "the saved place";
    EXPECT_EQ(window->GetRect().top, 120);
    delete window;
}

TEST_F(LevelEditorStatusWindowTest, ThePaletteFollowsTheBackgroundAndPicksTheStyleOfNewBricks)
{
    CLevelEditorStatusWindow* window = Open();
    // A reference to the window's own list, so after the change of background the same name shows
    // the six new buttons.
    const auto& buttons = window->GetPaletteButtons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_STREQ(buttons[1]->GetTextCStr(), "Style 3");
    EXPECT_STREQ(buttons[2]->GetTooltipText().CStr(), "Exploder");
    EXPECT_EQ(buttons[0]->Width(), 41);
    EXPECT_EQ(buttons[0]->Height(), 25);
    EXPECT_TRUE(buttons[0]->GetChecked());
    EXPECT_EQ(window->GetSelectedStyle(), 7u);

    buttons[2]->Click();
    EXPECT_EQ(window->GetSelectedStyle(), 12u);
    EXPECT_FALSE(buttons[0]->GetChecked()) << "one group";
    EXPECT_TRUE(window->SelectStyle(3)) << "the eyedropper";
    EXPECT_TRUE(buttons[1]->GetChecked());
    EXPECT_FALSE(buttons[2]->GetChecked());
    // Style 20 is only on the second background: the call is refused and the selection stays at 3.
    EXPECT_FALSE(window->SelectStyle(20));
    EXPECT_EQ(window->GetSelectedStyle(), 3u);

    bool taken = false;
    buttons[2]->OnDoubleClick(0, MousePoint{0, 0}, &taken);
    // The style opened is that of the button, 12, although 3 was the selected one.
    EXPECT_EQ(g_editor.opened, (std::vector<uint32_t>{12}));

    window->GetBackgroundChoice()->SelectItem(1, false);
    EXPECT_EQ(g_editor.background, 1u);
    ASSERT_EQ(window->GetPaletteStyles(), (std::vector<uint32_t>{7, 20, 21, 22, 23, 24}));
    ASSERT_EQ(buttons.size(), 6u);
    EXPECT_EQ(window->GetSelectedStyle(), 7u) << "the first button pressed again";
    EXPECT_TRUE(buttons[0]->GetChecked());
    // Rows of four under the status lines.
    EXPECT_GT(buttons[0]->GetRect().top, window->GetErrorsLine()->GetRect().top);
    // Six buttons make a row of four and a row of two: 3 ends the first row, 4 starts the second
    // under button 0, and 5 follows it.
    EXPECT_EQ(buttons[3]->GetRect().top, buttons[0]->GetRect().top);
    EXPECT_GT(buttons[3]->GetRect().left, buttons[2]->GetRect().left);
    EXPECT_EQ(buttons[4]->GetRect().left, buttons[0]->GetRect().left);
    EXPECT_GT(buttons[4]->GetRect().top, buttons[0]->GetRect().top);
    EXPECT_EQ(buttons[5]->GetRect().top, buttons[4]->GetRect().top);
    delete window;
}

} // namespace
