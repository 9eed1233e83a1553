// The level editor's status panel on the generated data, over copies of the
// rounds: round navigation, the once-a-second status lines, the tools, the
// brick palette and its placement. "Standard 01" is "First Light".
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "editors/CBrickPolygonEditor.h"
#include "editors/CLevelEditor.h"
#include "editors/CLevelEditorStatusWindow.h"
#include "editors/CPropertyWindow.h"
#include "editors/CRoundListEditor.h"
#include "editors/TestSeams.h"
#include "game/bricks/CBrickBase.h"
#include "foundation/DString.h"
#include "foundation/Ini.h"
#include "foundation/SettingsFile.h"
#include "game/bricks/CBrickStyleSheet.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CParticleGeneratorInfo.h"
#include "game/play/Playfield.h"
#include "game/play/CPowerUpBase.h"
#include "game/rounds/CBackgroundDefinition.h"
#include "game/rounds/CBrickLayout.h"
#include "game/stats/CStats.h"
#include "game/play/Tutorial.h"
#include "images/SequenceList.h"
#include "objects/ObjectWatchers.h"
#include "tests/editors/EditorOnDataTest.h"
#include "ui/CJButton.h"
#include "ui/CJCheckBox.h"
#include "ui/CJComboBox.h"
#include "ui/CJStaticText.h"
#include "ui/CScreenWindow.h"
#include "ui/SmallWindows.h"
#include "ui/TestSeams.h"
#include "ui/WindowHandle.h"

namespace
{

namespace fs = std::filesystem;

// A polygon tool whose enabled state the test sets.
class CPaletteTestPolygonTool : public CLevelEditorToolWindow
{
public:
    // Has the signature BrickPolygonEditor_SetMaker takes. The editor argument is not needed,
    // since the test sets the tool's enabled state itself.
    static CJWindow* Make(CLevelEditor*) { return new CPaletteTestPolygonTool(); }
};

// A maker that gives no tool, for an editor that has to run without a polygon editor.
CJWindow* MakeNoPolygonTool(CLevelEditor*)
{
    return nullptr;
}

class LevelEditorStatusWindowTest : public EditorOnDataTest
{
protected:
    void SetUp() override
    {
        EditorOnDataTest::SetUp();
        StartGame();
    }
    void TearDown() override
    {
        // The editor goes first, while the game and the lists it shows still exist. The pointer is
        // null if the test has already closed the editor. The maker is put back so that the next
        // test gets the ordinary polygon tool, and the data lists are dropped last, after the base
        // class is done with them.
        UiTestSeams::DeleteWindow(CLevelEditor::Get());
        BrickPolygonEditor_SetMaker(nullptr);
        EditorOnDataTest::TearDown();
        ForgetTheDataLists();
    }
    CLevelEditor& OpenEditor()
    {
        CreateLevelEditor();
        CLevelEditor* editor = CLevelEditor::Get();
        EXPECT_NE(editor, nullptr);
        return *editor;
    }
    // Looks the editor and its palette up afresh on each call. Use this form after a round switch,
    // where a reference taken earlier may belong to an editor that is gone.
    static CLevelEditorStatusWindow& Status() { return Status(*CLevelEditor::Get()); }
    static CLevelEditorStatusWindow& Status(CLevelEditor& editor) { return *editor.GetStatusWindow(); }
    // Looks among the editor's direct children and returns the first round list, or null if none
    // is open.
    static CRoundListEditor* OpenRoundList()
    {
        for (CJWindow* child = CLevelEditor::Get()->GetFirstChild(); child; child = child->GetNextSibling())
            if (auto* dialog = dynamic_cast<CRoundListEditor*>(child))
                return dialog;
        return nullptr;
    }
    // Sets the progress that decides whether the next round may be opened. The value is a round
    // index counted from 0, like the editor's own.
    static void SetHighestRoundCompleted(uint32_t round)
    {
        GetStats().GetCurrentRoundSetStats()->m_HighestRoundCompleted = round;
    }
    // The round's bricks taken out, copies of them kept (owned by the caller
    // until put back).
    static std::vector<CBrickBase*> TakeBricks(CBrickLayout& round)
    {
        std::vector<CBrickBase*> copies;
        // The copies must be made before the deletion below, which destroys the originals;
        // pointers to the old bricks are invalid from then on.
        for (CBrickBase* brick : round.GetBricks())
            copies.push_back(static_cast<CBrickBase*>(brick->Clone(0, 0xFFFFFFFFu)));
        // Passes a copy of the list, because the call removes entries from the round's own list
        // while it works through the bricks.
        round.DeleteBricks(std::vector<CBrickBase*>(round.GetBricks().begin(), round.GetBricks().end()));
        return copies;
    }
    static void PutBricksBack(CBrickLayout& round, const std::vector<CBrickBase*>& copies)
    {
        // Appending in the order the copies were taken restores the original order, provided that
        // the round is still empty. The round owns the bricks again afterwards.
        for (CBrickBase* brick : copies)
            round.InsertBrick(round.GetBrickCount(), brick);
    }
};

TEST_F(LevelEditorStatusWindowTest, TheArrowsFollowTheRoundAndItsCompletion)
{
    CLevelEditor& editor = OpenEditor();
    const uint32_t last = CurrentRoundSet_GetRoundCount() - 1;
    // At least three rounds are needed, so that index 1 has a neighbour on both sides and differs
    // from the last.
    ASSERT_GE(last, 2u);
    const struct
    {
        // The last row is the telling one: in round 1, not yet completed, the next arrow stays
        // enabled, because a click on it explains why the round is closed. The arrow is disabled
        // only at the end of the set.
        uint32_t index;
        bool completed;
        bool previous, next;
    } cases[] = {{0, true, false, true}, {1, true, true, true}, {last, true, true, false}, {1, false, true, true}};
    for (const auto& c : cases)
    {
        editor.FollowMovedRound(c.index);
        // For a round not completed the progress is set one below it. The table does this with
        // index 1 only, since index 0 would wrap around the unsigned value.
        SetHighestRoundCompleted(c.completed ? c.index : c.index - 1);
        // A separate palette built for each case, so that it shows the state just set without
        // waiting for an update. It is destroyed at the end of the pass.
        CLevelEditorStatusWindow window(&editor);
        EXPECT_EQ(window.GetPreviousButton()->IsEnabledFlag(), c.previous) << c.index;
        EXPECT_EQ(window.GetNextButton()->IsEnabledFlag(), c.next) << c.index << " " << c.completed;
    }
    editor.FollowMovedRound(1);
    SetHighestRoundCompleted(1);
    {
        CLevelEditorStatusWindow window(&editor);
        // The number counts from 1, so index 1 reads "2". The name is still that of the first
        // round, because FollowMovedRound changes the editor's index and not the round it holds.
        EXPECT_STREQ(window.GetRoundNumberButton()->GetTextCStr(), "2");
        EXPECT_STREQ(window.GetRoundName()->GetTextCStr(), "First Light") << "the editor's round";
    }
    editor.FollowMovedRound(0);
    // Sends the notification a chosen button would send, which tests the palette's reaction
    // without the mouse.
    Status().OnChildNotify(Status().GetRoundNumberButton(), WindowNotify::kChosen);
    ASSERT_NE(OpenRoundList(), nullptr) << "the round number opens the set's rounds";
    UiTestSeams::DeleteWindow(OpenRoundList());

    // The arrows switch the editor to the round before or after.
    Status().GetNextButton()->Click();
    // The click merely queues the switch; it is carried out here, when no code of the clicked
    // button is running any more. The progress set above is round 1, so the way from round 0 is
    // open.
    EXPECT_TRUE(CLevelEditor::RunQueuedSwitches());
    ASSERT_NE(CLevelEditor::Get(), nullptr);
    EXPECT_EQ(CLevelEditor::Get()->GetRoundIndex(), 1u);
    Status().GetPreviousButton()->Click();
    EXPECT_TRUE(CLevelEditor::RunQueuedSwitches());
    ASSERT_NE(CLevelEditor::Get(), nullptr);
    EXPECT_EQ(CLevelEditor::Get()->GetRoundIndex(), 0u);

    // A round not reached stays closed, and a message over the editor says
    // why, by a click or the Right key alike.
    SetHighestRoundCompleted(0);
    CLevelEditor::Get()->FollowMovedRound(1);
    for (const bool byKey : {false, true})
    {
        if (byKey)
            Status().GetNextButton()->ActivateByHotKey();
        else
            Status().OnChildNotify(Status().GetNextButton(), WindowNotify::kChosen);
        CJWindow* message = nullptr;
        // Finds the message by its title among the editor's children, and the loop ends at the
        // first match.
        for (CJWindow* child = CLevelEditor::Get()->GetFirstChild(); child && !message; child = child->GetNextSibling())
            if (std::string(child->GetTextCStr()) == "Round not enabled yet")
                message = child;
        ASSERT_NE(message, nullptr) << byKey;
        EXPECT_TRUE(message->IsModal());
        // Closed before the second pass, which would otherwise find this message and prove nothing
        // about the key.
        UiTestSeams::DeleteWindow(message);
    }
    CLevelEditor::Get()->FollowMovedRound(0);
    Status().OnChildNotify(Status().GetPreviousButton(), WindowNotify::kChosen);
    // Covers the two refused attempts above as well as this click: had any of them queued a
    // switch, the call would return true.
    EXPECT_FALSE(CLevelEditor::RunQueuedSwitches()) << "nothing past the start, nor before the round is completed";
}

TEST_F(LevelEditorStatusWindowTest, TheStatusLinesChangeAtMostOnceASecond)
{
    CLevelEditor& editor = OpenEditor();
    CBrickLayout& round = *editor.GetRound();
    CLevelEditorStatusWindow window(&editor);
    // The first update fills the lines at once, without waiting for a second to pass.
    window.Update(0.016f);
    DString rings;
    // CheckRings returns whether the check passed and writes the text that follows "Rings:", so
    // the expected line is taken from the same source as the palette's.
    ASSERT_TRUE(CLevelEditorStatusWindow::CheckRings(&round, &rings));
    EXPECT_EQ(std::string(window.GetRingsLine()->GetTextCStr()), std::string("Rings:") + rings.CStr());
    EXPECT_STREQ(window.GetErrorsLine()->GetTextCStr(), "Errors:none");

    // Without its bricks the round has no rings.
    const std::vector<CBrickBase*> bricks = TakeBricks(round);
    // Fifty steps of 0.016 make 0.8 seconds, too little for a new count. The 0.3 that follow bring
    // the sum to 1.1 and the line changes.
    for (int i = 0; i < 50; ++i)
        window.Update(0.016f);
    EXPECT_STREQ(window.GetErrorsLine()->GetTextCStr(), "Errors:none") << "not yet a second";
    window.Update(0.3f);
    EXPECT_STREQ(window.GetErrorsLine()->GetTextCStr(), "Errors:missing rings")
        << "a failing ring check counts even when the error check found nothing";

    const DString name = round.m_DisplayName.text;
    round.m_DisplayName.text = DString("Unnamed Round");
    // A single step longer than a second is enough to trigger the count. Both problems now stand
    // in one line, separated by a comma.
    window.Update(1.01f);
    EXPECT_STREQ(window.GetErrorsLine()->GetTextCStr(), "Errors:Unnamed Round, missing rings");

    // An edit recounts at once and puts the next periodic run a second away.
    window.Update(0.9f);
    // Put back 0.9 seconds into the interval, so that the periodic count is nearly due when
    // Recount runs.
    PutBricksBack(round, bricks);
    window.Recount();
    EXPECT_STREQ(window.GetErrorsLine()->GetTextCStr(), "Errors:Unnamed Round");
    round.m_DisplayName.text = name;
    // Measured from the last periodic count this would be 1.4 seconds and the line would have
    // changed; it has not, because Recount restarted the interval. Another 0.6 makes 1.1 since
    // Recount, and the corrected name is noticed.
    window.Update(0.5f);
    EXPECT_STREQ(window.GetErrorsLine()->GetTextCStr(), "Errors:Unnamed Round");
    window.Update(0.6f);
    EXPECT_STREQ(window.GetErrorsLine()->GetTextCStr(), "Errors:none");

    EXPECT_STREQ(window.GetSelectionCount()->GetTextCStr(), "0");
    // The selection count is written straight away and does not wait for an update.
    window.SetSelectionCount(12);
    EXPECT_STREQ(window.GetSelectionCount()->GetTextCStr(), "12");
}

// A status line wider than the palette is cut; the pointer over it shows the
// whole line.
TEST_F(LevelEditorStatusWindowTest, ACutStatusLineShowsItsWholeTextUnderThePointer)
{
    CLevelEditor& editor = OpenEditor();
    CScreenWindow* screen = GetScreenWindowInstance();
    ASSERT_NE(screen, nullptr);
    // The editor's page, read and closed as the designer would.
    while (screen->GetFirstChild() && screen->GetFirstChild() != &editor)
        UiTestSeams::DeleteWindow(screen->GetFirstChild());
    CBrickLayout& round = *editor.GetRound();
    // Removing the bricks and the name gives two errors at once, which makes a line long enough to
    // be cut.
    const std::vector<CBrickBase*> bricks = TakeBricks(round);
    const DString name = round.m_DisplayName.text;
    round.m_DisplayName.text = DString("Unnamed Round");
    Status().Recount();
    CJStaticText* line = Status().GetErrorsLine();
    const std::string whole = line->GetTextCStr();
    ASSERT_EQ(whole, "Errors:Unnamed Round, missing rings");
    // Compares the control's width with the width of the full text in its own font. If the text
    // ever fitted, the tooltip check below would say nothing, so the test stops here.
    ASSERT_LT(line->Width(), int32_t(line->GetFont()->GetTextWidthD(line->GetText(), -1))) << "cut";
    const FrameRect at = line->GetScreenRect();
    // Points a few pixels inside the left edge, at half height, in screen coordinates, so that the
    // pointer is certainly over the line.
    screen->OnMouseMove(MousePoint{at.left + 4, (at.top + at.bottom) / 2}, MousePoint{0, 0}, nullptr);
    EXPECT_EQ(std::string(screen->GetTooltipText().CStr()), whole);
    // The round now holds copies in place of the bricks the editor started with, so the editor is
    // told to replace its bricks before the test ends.
    PutBricksBack(round, bricks);
    editor.ReplaceBricks();
    round.m_DisplayName.text = name;
}

TEST_F(LevelEditorStatusWindowTest, ToolsKeysAndPlacement)
{
    const std::string settings = SettingsFile::GetFileName();
    // Has to be written before the editor opens, because the palette reads the setting when it is
    // built.
    Ini_WriteInt(settings.c_str(), "Editor", "Snap", 0);
    BrickPolygonEditor_SetMaker(&MakeNoPolygonTool);
    {
        // This window belongs to the first editor, which is deleted at the end of the block. The
        // scope keeps the reference from being used beyond that.
        CLevelEditorStatusWindow& window = Status(OpenEditor());
        EXPECT_FALSE(window.GetSnap()) << "\"Snap\" of section \"Editor\"";
        EXPECT_EQ(window.GetPolygonTool()->GetHotKey(), 'p');
        EXPECT_STREQ(window.GetPolygonTool()->GetTextCStr(), "Ed.Poly");
        // The position counts from 0: in "Ed.Poly" the characters before the P are E, d and the
        // full stop.
        EXPECT_EQ(window.GetPolygonTool()->GetHotKeyPosition(), 3) << "the P is underlined";
        EXPECT_FALSE(window.OnKeyDown('a'));
        // With no saved place the palette sits in the top right corner of the screen.
        EXPECT_EQ(window.GetRect().left, Screen()->Width() - window.Width());
        EXPECT_EQ(window.GetRect().top, 0);
        // Beside the playfield, not over it, and every control inside the panel:
        // the menus in rows.
        EXPECT_GE(window.GetRect().left, GetPlayfield()->GetPlayRect().right);
        // Child positions are relative to their parent, so the right edge is compared with the
        // parent's width and not with a screen coordinate.
        for (CJWindow* child = window.GetFirstChild(); child; child = child->GetNextSibling())
            EXPECT_LE(child->GetRect().right, window.Width()) << child->GetTextCStr();
        for (CJWindow* menu = window.GetMenuBar()->GetFirstChild(); menu; menu = menu->GetNextSibling())
            EXPECT_LE(menu->GetRect().right, window.GetMenuBar()->Width()) << menu->GetTextCStr();
        // The last menu lies lower than the first, so the bar has broken into more than one row to
        // fit the narrow panel.
        EXPECT_GT(window.GetMenuBar()->GetLastChild()->GetRect().top,
                  window.GetMenuBar()->GetFirstChild()->GetRect().top);
        EXPECT_STREQ(window.GetTextCStr(), "Brick Tool Palette");
        EXPECT_FALSE(window.GetPolygonTool()->IsEnabledFlag()) << "no polygon editor";
        // An update copies the polygon editor's state to the button, and with no polygon editor it
        // must leave the button disabled.
        window.Update(0.016f);
        EXPECT_FALSE(window.GetPolygonTool()->IsEnabledFlag());

        window.GetSnapBox()->Click();
        EXPECT_TRUE(window.GetSnap());
        // The default given is the opposite of the expected value, here and in the second read, so
        // a setting that was never written fails the check.
        EXPECT_EQ(Ini_ReadInt(settings.c_str(), "Editor", "Snap", 0), 1);
        window.GetSnapBox()->Click();
        EXPECT_EQ(Ini_ReadInt(settings.c_str(), "Editor", "Snap", 1), 0);
        // Moved away from the default corner before the editor is deleted. The next editor must
        // open its palette here, which shows that the place was saved.
        window.SetPosition(100, 20);
        UiTestSeams::DeleteWindow(CLevelEditor::Get());
    }

    // Must be set before the editor opens, since that is when it gets its polygon tool.
    BrickPolygonEditor_SetMaker(&CPaletteTestPolygonTool::Make);
    CLevelEditor& editor = OpenEditor();
    CLevelEditorStatusWindow& window = Status(editor);
    EXPECT_EQ(window.GetRect().left, 100) << "the saved place";
    EXPECT_EQ(window.GetRect().top, 20);

    CJWindow* polygonEditor = editor.GetPolygonEditor();
    ASSERT_NE(polygonEditor, nullptr);
    // The button does not follow at once; it takes over the tool's state at the next update, hence
    // the update before each check.
    polygonEditor->SetEnabled(false);
    window.Update(0.016f);
    EXPECT_FALSE(window.GetPolygonTool()->IsEnabledFlag()) << "follows the polygon editor";
    polygonEditor->SetEnabled(true);
    window.Update(0.016f);
    EXPECT_TRUE(window.GetPolygonTool()->IsEnabledFlag());

    // The button works as a switch: one click attaches the tool to the editor, the next detaches
    // it. Detaching leaves the tool itself alive, so the third click attaches the same window
    // again.
    window.GetPolygonTool()->Click();
    EXPECT_EQ(editor.GetToolWindow(), polygonEditor) << "attached";
    window.Update(0.016f);
    EXPECT_TRUE(window.GetPolygonTool()->GetChecked());
    window.GetPolygonTool()->Click();
    EXPECT_EQ(editor.GetToolWindow(), nullptr) << "detached";
    EXPECT_EQ(editor.GetPolygonEditor(), polygonEditor);
    window.GetPolygonTool()->Click();
    EXPECT_EQ(editor.GetToolWindow(), polygonEditor);
    // Closes the tool from the editor's side, without a click. The button learns of it at the next
    // update and comes up.
    editor.CloseToolWindow();
    window.Update(0.016f);
    EXPECT_FALSE(window.GetPolygonTool()->GetChecked()) << "another tool took over";
}

// The palette closed (whatever closes it) is reached by no holder: the
// editor goes on without it, and its polygon tool, deleted after the editor,
// reaches the editor no more.
TEST_F(LevelEditorStatusWindowTest, AClosedPaletteOrAGoneEditorIsReachedByNoHolder)
{
    CLevelEditor& editor = OpenEditor();
    CBrickLayout* round = editor.GetRound();
    ASSERT_NE(round, nullptr);
    ASSERT_GT(round->GetBrickCount(), 0u);
    // Destroy marks the window as closed and the following call deletes it. The editor's pointer
    // to its palette must be null from then on.
    Status(editor).Destroy();
    JWindow_DeleteClosedWindows();
    EXPECT_EQ(editor.GetStatusWindow(), nullptr);

    CBrickBase* brick = round->GetBricks()[0];
    // From here to the update each call is one that could concern the palette: selecting, picking,
    // replacing bricks, a change told to watchers. None may depend on it still being there.
    editor.SelectBrick(brick, false);
    EXPECT_EQ(editor.GetPrimaryBrick(), brick);
    editor.BeginPickMode(nullptr);
    editor.EndPickMode();
    editor.ReplaceBricks();
    ObjectWatchers_TellChanged(round);
    // Longer than the one second between status counts, so a timer still aimed at the palette
    // would run out here.
    editor.Update(1.5f);
    EXPECT_EQ(editor.GetSelection().GetCount(), 1u) << "the selection outlives the palette";
    editor.SelectBrick(nullptr, false);
    EXPECT_EQ(editor.GetSelection().GetCount(), 0u);

    // No maker has been set in this test, so the editor has its ordinary polygon tool. The pointer
    // is fetched now, because the editor cannot be asked once it is deleted.
    auto* tool = dynamic_cast<CBrickPolygonEditor*>(editor.GetPolygonEditor());
    ASSERT_NE(tool, nullptr);
    {
        // The tool waits for the end of the pass; the editor is gone at once.
        WindowPassScope pass;
        // After this line the editor reference is dangling. The tool is still valid until the
        // scope ends, and with no editor it must disable itself and let its hook run without
        // effect.
        UiTestSeams::DeleteWindow(&editor);
        tool->UpdateEnabledState();
        EXPECT_FALSE(tool->IsEnabledFlag());
        tool->ToolHook();
    }
    EXPECT_EQ(CLevelEditor::Get(), nullptr);
}

TEST_F(LevelEditorStatusWindowTest, ThePaletteFollowsTheBackgroundAndPicksTheStyleOfNewBricks)
{
    CLevelEditor& editor = OpenEditor();
    CLevelEditorStatusWindow& window = Status(editor);
    // The buttons are held by reference and the styles by copy. After the change of background
    // below, the reference shows the new buttons while the copy still holds the old palette to
    // compare with.
    const auto& buttons = window.GetPaletteButtons();
    const std::vector<uint32_t> styles = window.GetPaletteStyles();
    std::vector<uint32_t> expected;
    CLevelEditorStatusWindow::PaletteStyles(editor.GetRound()->m_BackgroundType, &expected);
    // Both assertions stop the test because the loop uses one index for the two lists. Six buttons
    // are the least that fill the two rows checked further down.
    ASSERT_EQ(styles, expected);
    ASSERT_EQ(buttons.size(), styles.size());
    ASSERT_GE(buttons.size(), 6u);
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        DString name;
        DString tooltip;
        CFrameInterface* face = nullptr;
        CLevelEditorStatusWindow::DescribeStyle(styles[i], &name, &tooltip, &face);
        // A style with a picture shows no text on its button; a style without one shows its name.
        // The tooltip is set in both cases.
        EXPECT_STREQ(buttons[i]->GetTextCStr(), face ? "" : name.CStr()) << i;
        EXPECT_STREQ(buttons[i]->GetTooltipText().CStr(), tooltip.CStr()) << i;
        EXPECT_EQ(buttons[i]->Width(), 41);
        EXPECT_EQ(buttons[i]->Height(), 25);
    }
    EXPECT_TRUE(buttons[0]->GetChecked());
    EXPECT_EQ(window.GetSelectedStyle(), styles[0]);
    // Rows of three under the status lines.
    EXPECT_GT(buttons[0]->GetRect().top, window.GetErrorsLine()->GetRect().top);
    // With three to a row, buttons 0 to 2 share the first row and 3 to 5 the second. Button 3
    // therefore starts at the left edge of button 0, one row lower.
    EXPECT_EQ(buttons[2]->GetRect().top, buttons[0]->GetRect().top);
    EXPECT_GT(buttons[2]->GetRect().left, buttons[1]->GetRect().left);
    EXPECT_EQ(buttons[3]->GetRect().left, buttons[0]->GetRect().left);
    EXPECT_GT(buttons[3]->GetRect().top, buttons[0]->GetRect().top);
    EXPECT_EQ(buttons[5]->GetRect().top, buttons[3]->GetRect().top);

    buttons[2]->Click();
    EXPECT_EQ(window.GetSelectedStyle(), styles[2]);
    EXPECT_FALSE(buttons[0]->GetChecked()) << "one group";
    EXPECT_TRUE(window.SelectStyle(styles[1])) << "the eyedropper";
    EXPECT_TRUE(buttons[1]->GetChecked());
    EXPECT_FALSE(buttons[2]->GetChecked());
    // A style that is not on the palette returns false and leaves the selection as it was.
    EXPECT_FALSE(window.SelectStyle(0)) << "style 0 is never offered";
    EXPECT_EQ(window.GetSelectedStyle(), styles[1]);

    bool taken = false;
    // The button double-clicked is not the selected one, so the sheet shown must come from the
    // button and not from the selection.
    buttons[2]->OnDoubleClick(0, MousePoint{0, 0}, &taken);
    ASSERT_NE(CPropertyWindow::GetCurrent(), nullptr);
    EXPECT_EQ(CPropertyWindow::GetCurrent()->GetObject(), GetStyleSheetList().GetAt(styles[2]))
        << "the style sheet's property window";
    ClosePropertyWindow();

    // A background whose palette differs from the round's own.
    uint32_t other = 0;
    // Looks for the first background whose palette is different and not empty. On a match expected
    // keeps that palette for the checks below, and the empty ones are passed over because
    // expected[0] is read later.
    for (; other < GetBackgroundList().GetCount(); ++other)
    {
        CLevelEditorStatusWindow::PaletteStyles(other, &expected);
        if (expected != styles && !expected.empty())
            break;
    }
    // The loop ends with other equal to the count when nothing suitable was found, and the test
    // cannot go on then.
    ASSERT_LT(other, GetBackgroundList().GetCount());
    // Entries of the choice stand in the order of the background list, so the same index serves
    // for both.
    window.GetBackgroundChoice()->SelectItem(other, false);
    EXPECT_EQ(editor.GetRound()->m_BackgroundType, other);
    ASSERT_EQ(window.GetPaletteStyles(), expected);
    ASSERT_EQ(buttons.size(), expected.size());
    EXPECT_EQ(window.GetSelectedStyle(), expected[0]) << "the first button pressed again";
    EXPECT_TRUE(buttons[0]->GetChecked());
}

// A designer's own background and sheets (in "Rounds" beside the program)
// change nothing the game's items are grouped or indexed as: the background
// list, every background's palette (its "Common" group and its own) and the
// sheets' backgrounds are as without them, plus the own items.
class OwnItemsPaletteTest : public EditorOnDataTest
{
protected:
    void TearDown() override
    {
        EditorOnDataTest::TearDown();
        ForgetTheDataLists();
    }
    // Holds names and not indices or pointers, because each collection comes from a separate run
    // of the game and everything it loaded is gone by the time two are compared.
    struct Lists
    {
        std::vector<std::string> backgrounds;
        std::vector<std::vector<std::string>> palettes; // by background, sheet names
        std::vector<std::string> themes;                // "sheet > background"
    };
    // What a started game's lists hold, by name.
    Lists Take()
    {
        // Each call starts the game, reads the lists and deletes the game again. Files copied
        // before the call are therefore picked up, and two calls give a before and an after.
        StartGame();
        Lists lists;
        BackgroundDefinitionList& backgrounds = GetBackgroundList();
        BrickStyleSheetList& sheets = GetStyleSheetList();
        for (uint32_t b = 0; b < backgrounds.GetCount(); ++b)
        {
            lists.backgrounds.push_back(backgrounds.GetItemName(b));
            std::vector<uint32_t> styles;
            CLevelEditorStatusWindow::PaletteStyles(b, &styles);
            lists.palettes.emplace_back();
            for (const uint32_t style : styles)
                lists.palettes.back().push_back(sheets.GetItemName(style));
        }
        // Begins at 1, as style 0 is never offered, and skips entries without a sheet.
        for (uint32_t i = 1; i < sheets.GetCount(); ++i)
            if (CBrickStyleSheet* sheet = sheets.GetAt(i))
                lists.themes.push_back(std::string(sheets.GetItemName(i)) + " > " +
                                       backgrounds.GetItemName(sheet->m_Theme));
        DeleteGameObject();
        // The fixture's pointer is cleared along with the game, so that nothing later uses the
        // deleted object.
        game_ = nullptr;
        return lists;
    }
    // Copies one of the game's data files into the test's own "Rounds" folder under a new name,
    // creating sub-folders as needed. It must run before the game is started, and a target that
    // already exists makes copy_file throw.
    void CopyToRounds(const char* from, const char* to)
    {
        fs::create_directories(fs::path(folder_.File(std::string("Rounds/") + to)).parent_path());
        fs::copy_file(fs::path(PELLORIN_GAME_DATA_DIR) / "Resources" / from, folder_.File(std::string("Rounds/") + to));
    }
    // names with the own ones ("./Rounds/...") set apart into own.
    static std::vector<std::string> GameOnly(const std::vector<std::string>& names, std::vector<std::string>* own)
    {
        // Keeps the relative order in both parts, which lets the caller check that the game's
        // items have not been rearranged. The own names are appended, so the caller passes an
        // empty vector.
        std::vector<std::string> game;
        for (const std::string& name : names)
            (name.find("./Rounds/") != std::string::npos ? *own : game).push_back(name);
        return game;
    }
};

TEST_F(OwnItemsPaletteTest, OwnItemsLeaveTheGamesGroupsAndIndicesAsTheyAre)
{
    // Taken before anything is copied; this is the reference for the comparisons below.
    const Lists without = Take();
    CopyToRounds("Common.Background", "Own Background.Background");
    CopyToRounds("Brick Style Sheets/Play/Blue.BrickStyleSheet", "Brick Style Sheets/Play/Own Blue.BrickStyleSheet");
    CopyToRounds("Brick Style Sheets/Safety Bumper.BrickStyleSheet", "Brick Style Sheets/Own Bumper.BrickStyleSheet");
    const Lists with = Take();

    // List names of own items start with "./Rounds/" and have no file extension, which is also
    // what GameOnly looks for.
    const std::string ownBackground = "./Rounds/Own Background";
    const std::string ownBlue = "./Rounds/Brick Style Sheets/Play/Own Blue";
    const std::string ownBumper = "./Rounds/Brick Style Sheets/Own Bumper";
    std::vector<std::string> expected = without.backgrounds;
    // The new background has to come last, since a place further up would shift the index of the
    // game's backgrounds after it.
    expected.push_back(ownBackground);
    ASSERT_EQ(with.backgrounds, expected);
    ASSERT_EQ(with.palettes.size(), without.palettes.size() + 1);
    // Kept as an iterator, because its distance from the start gives the index of the "Common"
    // palette further down.
    const auto common = std::find(without.backgrounds.begin(), without.backgrounds.end(), "Common");
    ASSERT_NE(common, without.backgrounds.end());
    ASSERT_NE(std::find(without.palettes[0].begin(), without.palettes[0].end(), "Safety Bumper"),
              without.palettes[0].end())
        << "a sheet of no folder is in the \"Common\" group";

    struct Kind
    {
        std::string what;
        std::vector<std::string> with;
        std::vector<std::string> without; // the game's part of with
        std::vector<std::string> own;     // the own part of with, as ordered there
    };
    std::vector<Kind> kinds;
    for (size_t b = 0; b < without.backgrounds.size(); ++b)
    {
        // The bumper sheet lies in no folder and so belongs to "Common", which each background
        // offers. The blue one lies in the "Play" folder and is expected on that palette alone.
        std::vector<std::string> own{ownBumper};
        if (without.backgrounds[b] == "Play")
            own = {ownBumper, ownBlue};
        kinds.push_back({"palette of " + without.backgrounds[b], with.palettes[b], without.palettes[b], own});
    }
    // No sheet folder is named after this background, so it gets what "Common" gets: the game's
    // common sheets and the own bumper.
    kinds.push_back({"palette of the own background",
                     with.palettes.back(),
                     without.palettes[size_t(common - without.backgrounds.begin())],
                     {ownBumper}});
    kinds.push_back(
        {"sheets' backgrounds", with.themes, without.themes, {ownBumper + " > Common", ownBlue + " > Play"}});
    for (Kind& kind : kinds)
    {
        SCOPED_TRACE(kind.what);
        std::vector<std::string> own;
        EXPECT_EQ(GameOnly(kind.with, &own), kind.without);
        // Only the game's part must keep its order. The place of the own items among themselves is
        // not fixed, so both sides are sorted before they are compared.
        std::sort(own.begin(), own.end());
        std::sort(kind.own.begin(), kind.own.end());
        EXPECT_EQ(own, kind.own);
    }
    // The game's sheets keep their indices: the own ones come last.
    EXPECT_EQ(
        std::vector<std::string>(with.themes.begin(), with.themes.begin() + std::ptrdiff_t(without.themes.size())),
        without.themes);
}

// A sheet in the sub-folder named after a designer's own background (its
// file's name) belongs to that background: offered on the palette of a
// round on it beside the "Common" sheets, and on no other background's.
TEST_F(OwnItemsPaletteTest, AnOwnBackgroundIsOfferedTheSheetsOfItsFolder)
{
    CopyToRounds("Play.Background", "Own Backdrop.Background");
    // The sheet's content is a copy of one from the "Play" folder, so only the folder it is placed
    // in can tie it to the new background.
    CopyToRounds("Brick Style Sheets/Play/Blue.BrickStyleSheet",
                 "Brick Style Sheets/Own Backdrop/Own Blue.BrickStyleSheet");
    const Lists lists = Take();
    const std::string sheet = "./Rounds/Brick Style Sheets/Own Backdrop/Own Blue";
    ASSERT_EQ(lists.backgrounds.back(), "./Rounds/Own Backdrop");
    EXPECT_NE(std::find(lists.themes.begin(), lists.themes.end(), sheet + " > ./Rounds/Own Backdrop"),
              lists.themes.end());
    for (size_t b = 0; b < lists.backgrounds.size(); ++b)
    {
        const auto& palette = lists.palettes[b];
        // The own background is the last in the list, as asserted above. The sheet must be found
        // on that palette and be absent from the others.
        const bool own = b + 1 == lists.backgrounds.size();
        EXPECT_EQ(std::find(palette.begin(), palette.end(), sheet) != palette.end(), own) << lists.backgrounds[b];
        if (own)
        {
            EXPECT_NE(std::find(palette.begin(), palette.end(), "Safety Bumper"), palette.end()) << "and \"Common\"";
        }
    }
}

// A sheet made while the game runs is offered on the palettes the same
// sheet, read at the next start, is offered on: those of its folder's
// background (with "Common", every one), whether made from a sheet of that
// background, of another or of "Common".
TEST_F(OwnItemsPaletteTest, ASheetMadeWhileTheGameRunsIsOfferedWhereItIsAfterARestart)
{
    struct Case
    {
        const char* from; // the game's sheet the new one is made from
        const char* made; // where, in the designer's sheets
    };
    const Case cases[] = {
        {"Play/Blue", "Play/Made Blue"},
        {"Safety Bumper", "Play/Made Bumper"},
        {"Play/Blue", "Made Top"},
    };
    // Started directly and not through Take, because the sheets must be added while the game is
    // running.
    StartGame();
    BrickStyleSheetList& sheets = GetStyleSheetList();
    BackgroundDefinitionList& backgrounds = GetBackgroundList();
    std::vector<std::string> names;
    for (const Case& c : cases)
    {
        const uint32_t from = sheets.Find(c.from, VirtualArrayBase::kNoIndex);
        ASSERT_NE(from, VirtualArrayBase::kNoIndex) << c.from;
        // The list gets a copy of its own; the game's sheet stays as it is.
        CObject* copy = sheets.GetAt(from)->Clone(0, 0xFFFFFFFFu);
        DString name("./Rounds/Brick Style Sheets");
        name.AppendPathString(DString(c.made));
        const uint32_t made = sheets.AddItemObject(name, copy, true);
        ASSERT_NE(made, VirtualArrayBase::kNoIndex) << c.made;
        // Stores the name the list gives the sheet, which is the one the palettes are searched for
        // both now and after the restart.
        names.push_back(sheets.GetItemName(made));
    }
    // Which background's palette offers each made sheet, now and after a restart.
    auto offered = [&](const std::vector<std::vector<std::string>>& palettes,
                       const std::vector<std::string>& backgroundNames) {
        std::vector<std::string> where;
        for (const std::string& name : names)
            for (size_t b = 0; b < palettes.size(); ++b)
                if (std::find(palettes[b].begin(), palettes[b].end(), name) != palettes[b].end())
                    where.push_back(name + " on " + backgroundNames[b]);
        return where;
    };
    std::vector<std::vector<std::string>> now;
    std::vector<std::string> backgroundNames;
    for (uint32_t b = 0; b < backgrounds.GetCount(); ++b)
    {
        backgroundNames.push_back(backgrounds.GetItemName(b));
        std::vector<uint32_t> styles;
        CLevelEditorStatusWindow::PaletteStyles(b, &styles);
        now.emplace_back();
        for (const uint32_t style : styles)
            now.back().push_back(sheets.GetItemName(style));
    }
    // Worked out before the game is deleted, and held as text, so that it survives the restart.
    const std::vector<std::string> whileRunning = offered(now, backgroundNames);
    // Counts the lines that begin with the first made sheet, which lies in the "Play" folder; a
    // second line would mean that another background offers it too.
    EXPECT_EQ(std::count_if(whileRunning.begin(), whileRunning.end(),
                            [&](const std::string& line) { return line.find(names[0]) == 0; }),
              1)
        << "a sheet in the folder of one background is offered on that one alone";
    // Ends the running game so that Take starts a new one, which has to find the made sheets on
    // disk.
    DeleteGameObject();
    game_ = nullptr;
    const Lists after = Take();
    // The same backgrounds in the same order are needed for the comparison, because the lines are
    // built by going through the backgrounds in turn.
    ASSERT_EQ(after.backgrounds, backgroundNames);
    EXPECT_EQ(whileRunning, offered(after.palettes, after.backgrounds));
}

} // namespace
