// The pause menu over a running game and the options menu: what each
// button does to the game, the confirmations, the board, and the screens
// the options open in their place.
#include "game/frontend/InGameMenu.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/game/frontend/MenuGameFixture.h"
#include "foundation/File.h"
#include "game/frontend/ControlsDialog.h"
#include "game/frontend/Credits.h"
#include "game/frontend/MainMenu.h"
#include "game/frontend/StatisticsWindow.h"
#include "game/frontend/VideoConfig.h"
#include "game/play/CMegOVision.h"
#include "game/play/Playfield.h"
#include "objects/BoundMethodAction.h"
#include "platform/TestSeams.h"
#include "sound/SoundOptionsDialog.h"
#include "tests/support/LevelEditorRecorder.h"
#include "tests/support/BoardText.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TempFolder.h"
#include "shell/KeyboardState.h"
#include "shell/TypedKeys.h"
#include "ui/CJButton.h"
#include "ui/CJMessageDialog.h"
#include "ui/WindowHandle.h"

namespace
{
// The button of a dialog whose text, without its '&' marks, is the label.
CJButton* ButtonOf(CJWindow* dialog, const char* label)
{
    // Looks at the dialog's direct children only, in their order, and returns the first button
    // that matches.
    for (CJWindow* child = dialog->GetFirstChild(); child; child = child->GetNextSibling())
    {
        std::string text = child->GetTextCStr();
        // The marks are taken out of a local copy, so a text such as "&End Game" matches the label
        // "End Game" and the child keeps its own text.
        std::erase(text, '&');
        // The cast is part of the condition because a plain text child can carry the same words as
        // a button; it is passed over and the walk goes on.
        if (auto* button = dynamic_cast<CJButton*>(child); button && text == label)
            return button;
    }
    // Null is a result some tests ask for, as when a menu must not offer Suspend. Tests that need
    // the button either assert on it first or click the result straight away.
    return nullptr;
}
} // namespace

// The helpers build each situation the way a player reaches it, by a game key and clicks on the
// menu's own buttons. Windows are looked up by title or as the screen's first child, and the tests
// pump after a click before they ask whether a window has gone.
class InGameMenuTest : public MenuGameFixture
{
protected:
    // A game paused with points, and the confirmation of that title opened
    // by the menu's button that asks it.
    CJWindow* OpenConfirmation(const char* title)
    {
        // The points matter: with 0 the restart and abort buttons act at once and there would be
        // no question to find.
        CInGameMenu* menu = Pause(0, 500);
        const std::string which = title;
        // The title's first word picks the button: "End Game Confirmation" gives Abort, "Restart
        // Round Confirmation" gives Restart, and whatever else falls through to Suspend.
        CJButton* button = which.starts_with("End")       ? menu->GetAbortButton()
                           : which.starts_with("Restart") ? menu->GetRestartButton()
                                                          : menu->GetSuspendButton();
        // No pump is needed here, as the question is expected to stand on the screen as soon as
        // the click returns.
        button->Click();
        // Null when the click opened no such window, so callers assert on the result before using
        // it.
        return FindTopLevel(Screen(), title);
    }
    // A game in play at the round (the editor's test play of it, with its
    // markers, for testPlay), its pause menu open as Escape opens it.
    CInGameMenu* Pause(uint32_t round = 0, uint32_t points = 0, bool testPlay = false)
    {
        // The game is started before the points are written, since they go into the record of the
        // current game. A call thus also replaces whatever game an earlier call in the same test
        // left.
        Game().StartNewGame(1, round);
        if (testPlay)
            Field()->SetUpRound(round, 1, false, true, true, false);
        // Clears the screen so that the first child after the key can only be a window the key
        // opened. It also removes menus and questions of an earlier pass.
        Screen()->CloseAllChildren();
        // Set before the menu opens, because the score decides whether its buttons ask or act.
        GetStats().GetCurrentGame().m_PointsScored = points;
        Game().HandleGameKey(27);
        auto* menu = dynamic_cast<CInGameMenu*>(Screen()->GetFirstChild());
        // An EXPECT and not an ASSERT, because ASSERT returns without a value and cannot stand in
        // a function that returns one. On failure the null goes on to the caller.
        EXPECT_NE(menu, nullptr);
        return menu;
    }
    CPlayfield* Field() { return Game().GetOwnPlayfield(); }
    CPlayerStatsForRoundSet* Progress() { return GetStats().GetCurrentRoundSetStats(); }
    bool MenuOpen() { return FindTopLevel(Screen(), "Pause") != nullptr; }
    // Restart Round with points: its question answered "Restart Round".
    void RestartConfirmed(CInGameMenu* menu)
    {
        // Callers must have paused with points; without them the click restarts at once and the
        // assertion below fails.
        menu->GetRestartButton()->Click();
        CJWindow* question = FindTopLevel(Screen(), "Restart Round Confirmation");
        // A failed ASSERT leaves only this helper; the calling test carries on with its own
        // checks.
        ASSERT_NE(question, nullptr);
        ButtonOf(question, "Restart Round")->Click();
        // The tests pump twice after an answered question and once after a click that acts
        // directly, as here both the question and the menu beneath it have to go.
        Pump();
        Pump();
    }
};

TEST_F(InGameMenuTest, TheMenuIsCentredWithItsButtonsAlignedAndContinueAsDefault)
{
    CInGameMenu* menu = Pause();
    // Whole-number division, so the halves round down the same way on both sides of the check: a
    // menu 301 wide on a screen 800 wide stands at 499 / 2 = 249.
    EXPECT_EQ(menu->GetRect().left, (Screen()->Width() - menu->Width()) / 2);
    EXPECT_EQ(menu->GetRect().top, (Screen()->Height() - menu->Height()) / 2);
    // Suspend serves as the measure for the other two; the width of Continue is not checked here.
    EXPECT_EQ(menu->GetOptionsButton()->Width(), menu->GetSuspendButton()->Width());
    EXPECT_EQ(menu->GetAbortButton()->Width(), menu->GetSuspendButton()->Width());
    // One button fills both roles, so accepting the dialog and cancelling it both resume the game.
    EXPECT_EQ(menu->GetDefaultButton(), menu->GetContinueButton());
    EXPECT_EQ(menu->GetCancelButton(), menu->GetContinueButton());
    // The board is checked before Continue is clicked, since continuing clears it again. The
    // board's whole text is printed if the check fails.
    EXPECT_TRUE(BoardSays(*GetMegOVision(), "Timeout")) << BoardText(*GetMegOVision());
    menu->GetContinueButton()->Click();
    Pump();
    EXPECT_FALSE(MenuOpen());
    EXPECT_EQ(GetMegOVision()->GetLineCount(), 0u) << "the board is cleared";
    EXPECT_EQ(Game().GetGameState(), BrickGameState::Playing);
}

TEST_F(InGameMenuTest, TheHighScoresButtonSaysWhatTheMainMenusSays)
{
    CMainMenuOptions* options = GetMainMenuOptions();
    ASSERT_NE(options, nullptr);
    // The options object is reached through a pointer that other code shares, so the changed text
    // has to be put back at the end for whatever runs next.
    const LocalizedStringPair saved = options->m_HighScores;
    // Changed before Pause() builds the menu, so the button can only show the new words by reading
    // them from the main menu's options.
    options->m_HighScores.localized = DString("Hall of Fame");
    // An EXPECT here lets the test reach the line that restores the text even when the comparison
    // fails.
    EXPECT_STREQ(Pause()->GetHighScoresButton()->GetTextCStr(), "Hall of Fame");
    options->m_HighScores = saved;
}

TEST_F(InGameMenuTest, AfterAGameOverAbortEndsWithoutAQuestion)
{
    // Pause() cannot be used: it starts a fresh game and presses the key in one go, and the game
    // over has to be set between the two.
    Game().StartNewGame(1, 0);
    Field()->SetGameOver(1);
    // With points an ordinary abort would ask, so the missing question below is due to the game
    // over and not to an empty score.
    GetStats().GetCurrentGame().m_PointsScored = 500;
    Screen()->CloseAllChildren();
    Game().HandleGameKey(27);
    auto* menu = dynamic_cast<CInGameMenu*>(Screen()->GetFirstChild());
    ASSERT_NE(menu, nullptr);
    // The menu keeps null for buttons it did not make. The search by label then confirms that no
    // such button hangs in the dialog under another pointer.
    EXPECT_EQ(menu->GetRestartButton(), nullptr);
    EXPECT_EQ(menu->GetSuspendButton(), nullptr);
    EXPECT_EQ(ButtonOf(menu, "Restart Round"), nullptr);
    menu->GetAbortButton()->Click();
    Pump();
    EXPECT_FALSE(MenuOpen());
    EXPECT_EQ(FindTopLevel(Screen(), "End Game Confirmation"), nullptr);
    EXPECT_TRUE(Field()->IsGameOver());
}

TEST_F(InGameMenuTest, WithoutPointsRestartAndAbortActAtOnce)
{
    // Round 2 and not 0, so that playing the same round again can be told from starting over at
    // the first one.
    CInGameMenu* menu = Pause(2, 0);
    menu->GetRestartButton()->Click();
    Pump();
    EXPECT_FALSE(MenuOpen());
    EXPECT_EQ(FindTopLevel(Screen(), "Restart Round Confirmation"), nullptr);
    EXPECT_EQ(Game().GetGameState(), BrickGameState::Playing);
    EXPECT_EQ(Field()->GetRoundIndex(), 2u);
    EXPECT_FALSE(Field()->IsGameOver());

    // Pausing again starts a second game, so the restart tested above has no part in what abort
    // does here.
    menu = Pause(0, 0);
    menu->GetAbortButton()->Click();
    Pump();
    EXPECT_FALSE(MenuOpen());
    EXPECT_TRUE(Field()->IsGameOver());
}

TEST_F(InGameMenuTest, WithPointsAbortAsksAndEndGameEnds)
{
    // The same click as in the test without points; only the 500 makes it ask.
    CInGameMenu* menu = Pause(0, 500);
    menu->GetAbortButton()->Click();
    CJWindow* question = FindTopLevel(Screen(), "End Game Confirmation");
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->IsModal());
    // The question is answered while the menu still stands behind it, so both must be gone after
    // the pumps.
    ButtonOf(question, "End Game")->Click();
    Pump();
    Pump();
    EXPECT_EQ(FindTopLevel(Screen(), "End Game Confirmation"), nullptr);
    EXPECT_FALSE(MenuOpen());
    EXPECT_TRUE(Field()->IsGameOver());
}

TEST_F(InGameMenuTest, WithPointsRestartAsksAndThenPlaysTheRoundAgain)
{
    // Round 3 shows that the confirmed path keeps the round as well, as the path without a
    // question does for round 2.
    RestartConfirmed(Pause(3, 500));
    EXPECT_FALSE(MenuOpen());
    EXPECT_EQ(Game().GetGameState(), BrickGameState::Playing);
    EXPECT_EQ(Field()->GetRoundIndex(), 3u);
    EXPECT_FALSE(Field()->IsGameOver());
}

TEST_F(InGameMenuTest, SuspendConfirmedKeepsTheGameAndReturnsToTheMainMenu)
{
    CInGameMenu* menu = Pause(0, 500);
    menu->GetSuspendButton()->Click();
    CJWindow* question = FindTopLevel(Screen(), "Suspend Game Confirmation");
    ASSERT_NE(question, nullptr);
    ButtonOf(question, "Suspend Game")->Click();
    Pump();
    Pump();
    EXPECT_FALSE(MenuOpen());
    EXPECT_EQ(Game().GetGameState(), BrickGameState::MainMenu);
    // Two separate results are checked: the message the player sees, and the suspended game held
    // in the statistics record.
    EXPECT_NE(FindTopLevel(Screen(), "Game Suspended"), nullptr);
    EXPECT_NE(Progress()->GetSuspendedGame(), nullptr);
}

// A suspend whose save fails (a full disk) is no suspend: the failure is
// shown naming the file and the reason, "Game Suspended" is not, the game
// stays paused where it was and the record keeps what it held.
TEST_F(InGameMenuTest, ASuspendThatDoesNotReachTheDiskSaysSoAndKeepsTheGame)
{
    // Round 2, so that the check after the failure can tell a game left where it was from one
    // begun anew.
    CInGameMenu* menu = Pause(2, 500);
    menu->GetSuspendButton()->Click();
    CJWindow* question = FindTopLevel(Screen(), "Suspend Game Confirmation");
    ASSERT_NE(question, nullptr);
    // Has to exist before the save is tried, since the failure is reported during the pumps or the
    // click and is read from here.
    ReportCapture reports;
    // Armed only once the question is open, so the save that fails is the one the answer asks for.
    FileSystem_FailSavesNamed("Stats.dat");
    ButtonOf(question, "Suspend Game")->Click();
    Pump();
    Pump();
    FileSystem_FailSavesNamed("");
    EXPECT_EQ(FindTopLevel(Screen(), "Game Suspended"), nullptr);
    // Asserted because the next lines read the first report, which an empty list does not have.
    // Exactly one also means the failure is not reported twice.
    ASSERT_EQ(reports.Reports().size(), 1u);
    EXPECT_EQ(reports.Reports()[0].title, "Player Statistics Not Saved");
    EXPECT_NE(reports.Reports()[0].text.find("\"Stats.dat\": No space left on device"), std::string::npos)
        << reports.Reports()[0].text;
    // A paused game is still in the Playing state; the open menu is what shows the pause, so both
    // are checked.
    EXPECT_EQ(Game().GetGameState(), BrickGameState::Playing);
    EXPECT_EQ(Field()->GetRoundIndex(), 2u);
    EXPECT_TRUE(MenuOpen());
    // The record held no suspended game before the attempt, so null means it is unchanged.
    EXPECT_EQ(Progress()->GetSuspendedGame(), nullptr);

    // Saved the next time: suspended, and said so.
    menu->GetSuspendButton()->Click();
    // The click before this goes to the same menu object, so the failed attempt must have left it
    // alive with its button still working.
    ButtonOf(FindTopLevel(Screen(), "Suspend Game Confirmation"), "Suspend Game")->Click();
    Pump();
    Pump();
    EXPECT_NE(FindTopLevel(Screen(), "Game Suspended"), nullptr);
    EXPECT_NE(Progress()->GetSuspendedGame(), nullptr);
}

// The game in progress is saved with the statistics (the exit save): one
// begun at a later round, by a new game at a check point or by the editor's
// round switch or test play, is stored as a game that reached its round, so
// the next start reads it without a report and saves nothing over it.
TEST_F(InGameMenuTest, AGameBegunAtALaterRoundIsSavedAsOneTheNextStartReads)
{
    // The two flags drive the steps below: editor adds a switch to round 4 after the start at 3,
    // and testPlay sets the two arguments that make that switch a test play.
    const struct
    {
        const char* how;
        bool editor, testPlay;
    } cases[] = {{"a new game at a check point", false, false},
                 {"the editor's round switch", true, false},
                 {"the editor's test play", true, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.how);
        // Each case begins at 3. In the editor's cases the recorded start has to follow to 4, or
        // the record would describe a game that began somewhere else.
        Game().StartNewGame(1, 3);
        if (c.editor)
            Field()->SetUpRound(4, 1, false, c.testPlay, c.testPlay, false);
        const CGameStats& game = GetStats().GetCurrentGame();
        // A start of 4 with an end of 3 would be a game that finished before it began; equal
        // numbers are right for a game that has just started.
        EXPECT_LE(game.m_StartingRoundNumber, game.m_EndingRoundNumber);
        EXPECT_FALSE(game.HasImpossibleRounds());
        ASSERT_TRUE(GetStats().Save());
        // The file's content is kept before the load, so that the comparison further down can show
        // that loading wrote nothing over it.
        const std::string saved = TempFolder::ReadFile("Stats.dat");
        // Made after the save, so the reports it holds come from the load alone.
        ReportCapture reports;
        // A separate object with nothing in memory, so all it knows of the game comes from the
        // file.
        CStats next;
        next.Load();
        // The message after the check is evaluated only when the check fails, and then the list
        // has a first report to name.
        EXPECT_TRUE(reports.Reports().empty()) << reports.Reports()[0].title;
        EXPECT_EQ(TempFolder::ReadFile("Stats.dat"), saved);
        EXPECT_EQ(next.GetCurrentGame().m_StartingRoundNumber, c.editor ? 4u : 3u);
    }
}

// A test play is the editor's: its menu offers no Suspend, Abort ends it
// without the question that offers one, Restart Round starts it again as a
// test play, and no path stores a suspended game.
TEST_F(InGameMenuTest, ATestPlayIsNeverSuspended)
{
    LevelEditorRecorder editor;
    for (const char* how : {"suspend", "abort", "restart"})
    {
        // Started with 500 points, so that in an ordinary game both abort and restart would ask.
        // Each pass gets a game of its own.
        CInGameMenu* menu = Pause(2, 500, true);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->GetSuspendButton(), nullptr);
        EXPECT_EQ(ButtonOf(menu, "Suspend Game"), nullptr);
        const std::string which = how;
        // Restart is the one way that still asks with points, so it goes through the helper that
        // answers the question.
        if (which == "restart")
            RestartConfirmed(menu);
        else
        {
            // The menu has no Suspend button to click, so the method is called directly: the rule
            // must hold in the method itself and not just through the missing button.
            if (which == "suspend")
                menu->SuspendGame();
            else
                menu->GetAbortButton()->Click();
            Pump();
            Pump();
        }
        EXPECT_EQ(FindTopLevel(Screen(), "End Game Confirmation"), nullptr) << how;
        EXPECT_EQ(FindTopLevel(Screen(), "Game Suspended"), nullptr) << how;
        EXPECT_FALSE(MenuOpen()) << how;
        EXPECT_EQ(Progress()->GetSuspendedGame(), nullptr) << how;
        // Suspend and abort both end a test play, so game over is expected for these two and not
        // after a restart.
        EXPECT_EQ(Field()->IsGameOver(), which != "restart") << how;
        if (which == "restart")
        {
            // Restarting sets the round up again, and the editor's flags have to be carried over
            // to it; otherwise the second run would be an ordinary game that could be suspended.
            EXPECT_TRUE(Field()->IsStartedFromEditor()) << "still a test play";
            EXPECT_TRUE(Field()->ShowsEditorOnlyBricks()) << "with its markers";
            EXPECT_EQ(Field()->GetRoundIndex(), 2u);
            EXPECT_EQ(Game().GetGameState(), BrickGameState::Playing);
        }
    }
}

// "Keep Playing" and Escape leave the menu open; so does the restart
// question's default.
TEST_F(InGameMenuTest, KeepPlayingOrEscapeInAConfirmationKeepsTheMenu)
{
    for (const char* title : {"End Game Confirmation", "Restart Round Confirmation", "Suspend Game Confirmation"})
        for (const bool escape : {false, true})
        {
            // Opening the question starts a new game on a cleared screen, so the six passes do not
            // depend on each other.
            CJWindow* question = OpenConfirmation(title);
            ASSERT_NE(question, nullptr) << title;
            // The key goes to the question itself, not through the game's key handling, where 27
            // is the key that opens the menu.
            if (escape)
                question->OnKeyDown(27);
            else
                ButtonOf(question, "Keep Playing")->Click();
            Pump();
            Pump();
            // The title and then 0 or 1 for the escape flag are printed, to tell the passes apart.
            EXPECT_EQ(FindTopLevel(Screen(), title), nullptr) << title << escape;
            EXPECT_TRUE(MenuOpen()) << title << escape;
            EXPECT_EQ(Game().GetGameState(), BrickGameState::Playing);
            EXPECT_FALSE(Field()->IsGameOver());
        }
}

// A confirmation stands on the screen, not in the menu: when the menu closes
// under it (a second click queued on a button that already ended the game),
// its buttons act on nothing and show themselves disabled.
TEST_F(InGameMenuTest, AConfirmationOutlivingItsMenuActsOnNothing)
{
    // The End Game question has two rows because it offers two buttons that act on the menu,
    // ending or suspending.
    const struct
    {
        const char* title;
        const char* button;
    } cases[] = {
        {"End Game Confirmation", "End Game"},
        {"End Game Confirmation", "Suspend Game"},
        {"Restart Round Confirmation", "Restart Round"},
        {"Suspend Game Confirmation", "Suspend Game"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.title) + " / " + c.button);
        CJWindow* question = OpenConfirmation(c.title);
        ASSERT_NE(question, nullptr);
        // Looked up after the question has opened, which shows that the menu is still on the
        // screen beneath it.
        CJWindow* menu = FindTopLevel(Screen(), "Pause");
        ASSERT_NE(menu, nullptr);
        // Destroying and then deleting the closed windows makes sure the menu object is really
        // gone. With the first step alone it might still be there for the question's buttons to
        // reach.
        menu->Destroy();
        JWindow_DeleteClosedWindows();
        CJButton* button = ButtonOf(question, c.button);
        ASSERT_NE(button, nullptr);
        // Checked first because the next line calls through the action.
        ASSERT_NE(button->GetAction(), nullptr);
        EXPECT_FALSE(button->GetAction()->IsEnabled()) << "the menu it acts on is gone";
        // Clicked although the action is disabled, to show that the press is harmless and not
        // merely discouraged by the look of the button.
        button->Click();
        Pump();
        EXPECT_EQ(Game().GetGameState(), BrickGameState::Playing);
        EXPECT_FALSE(Field()->IsGameOver());
        // The question is still standing, since its buttons did nothing, and is cleared away
        // before the next case.
        Screen()->CloseAllChildren();
        Pump();
    }
}

// Each confirmation's buttons stand in one row inside the dialog with the
// dialog's spacing between them, none touching the next.
TEST_F(InGameMenuTest, AConfirmationsButtonsKeepTheirSpacing)
{
    for (const char* title : {"End Game Confirmation", "Restart Round Confirmation", "Suspend Game Confirmation"})
    {
        SCOPED_TRACE(title);
        CJWindow* question = OpenConfirmation(title);
        ASSERT_NE(question, nullptr);
        std::vector<FrameRect> buttons;
        // Only buttons count for the row; the text of the question is a child too.
        for (CJWindow* child = question->GetFirstChild(); child; child = child->GetNextSibling())
            if (dynamic_cast<CJButton*>(child))
                buttons.push_back(child->GetRect());
        // With fewer than two buttons the gap check below would have no pair to compare and would
        // pass without testing anything.
        ASSERT_GE(buttons.size(), 2u);
        // The order of the children need not be their order on the screen, and the gap is measured
        // between neighbours from left to right.
        std::sort(buttons.begin(), buttons.end(),
                  [](const FrameRect& a, const FrameRect& b) { return a.left < b.left; });
        // A spacing of 0 would let touching buttons pass the gap check.
        ASSERT_GT(question->GetSpacing(), 0);
        for (size_t i = 0; i < buttons.size(); ++i)
        {
            // The rectangles are measured from the dialog's own corner, so the row must lie
            // between 0 and the dialog's width.
            EXPECT_GE(buttons[i].left, 0) << i;
            EXPECT_LE(buttons[i].right, question->Width()) << i;
            if (i > 0)
            {
                // With a spacing of 10, a button that ends at 90 needs the next to begin at 100 or
                // further right.
                EXPECT_GE(buttons[i].left - buttons[i - 1].right, question->GetSpacing()) << i;
            }
        }
        question->OnKeyDown(27);
        Pump();
        Pump();
    }
}

TEST_F(InGameMenuTest, TheBoardShowsTheBestRingCountOnlyForARoundReached)
{
    AddSet("Ten", 10);
    Progress()->RecordRingsFound(4, 3);
    Progress()->RecordRingsFound(6, 2);
    // Rounds 4 and 6 both have a ring record, and only 4 lies within the highest completed round,
    // 5. The record for 6 must therefore stay hidden although it exists.
    Progress()->m_HighestRoundCompleted = 5;
    const std::string line = "Your historic best ring count for this round is 3 rings.";
    Pause(4);
    EXPECT_TRUE(BoardSays(*GetMegOVision(), line)) << BoardText(*GetMegOVision());
    Pause(6);
    // Searches for a part of the sentence only, so a line with another ring count would fail the
    // check as well.
    EXPECT_FALSE(BoardSays(*GetMegOVision(), "historic best")) << BoardText(*GetMegOVision());
}

TEST_F(InGameMenuTest, OptionsAndHighScoresStandInForTheMenu)
{
    CInGameMenu* menu = Pause();
    menu->GetOptionsButton()->Click();
    auto* options = dynamic_cast<COptionsMenu*>(Screen()->GetFirstChild());
    ASSERT_NE(options, nullptr);
    // The options window keeps the menu it stands in for, which is how Done can give back the same
    // object and not a new one.
    EXPECT_EQ(options->GetReplacedWindow(), menu);
    options->GetDoneButton()->Click();
    Pump();
    EXPECT_EQ(Screen()->GetFirstChild(), menu);

    // The second button is pressed on the menu that came back, so the hand-over must work more
    // than once for the same menu.
    menu->GetHighScoresButton()->Click();
    auto* stats = dynamic_cast<CStatisticsWindow*>(Screen()->GetFirstChild());
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->GetReplacedWindow(), menu);
}

class OptionsMenuTest : public MenuGameFixture
{
protected:
    COptionsMenu* Open()
    {
        // The base screen comes first because the options menu is opened by replacing a window;
        // without one there would be nothing for it to stand in for.
        base_ = OpenBaseScreen();
        auto* menu = BuildOptionsMenu(Screen());
        base_->ReplaceWith(menu, true);
        return menu;
    }
    CJNavigableDialog* base_ = nullptr;
};

TEST_F(OptionsMenuTest, EachSettingsButtonOpensItsScreenInTheMenusPlace)
{
    // The checks are lambdas without captures, which convert to plain function pointers, so each
    // row can name its expected class.
    const struct
    {
        const char* button;
        bool (*isExpected)(CJWindow*);
    } cases[] = {
        {"Configure Sound", [](CJWindow* w) { return dynamic_cast<SoundOptionsDialog*>(w) != nullptr; }},
        {"Configure Video", [](CJWindow* w) { return dynamic_cast<CVideoConfigDialog*>(w) != nullptr; }},
        {"Configure Controls",
         [](CJWindow* w) {
             // The class alone is not enough for the controls: the dialog must also edit the
             // control set of index 0.
             auto* dialog = dynamic_cast<CControlsDialog*>(w);
             return dialog && dialog->GetControlSet() == BrickGame_GetControlSet(0);
         }},
        {"Credits", [](CJWindow* w) { return dynamic_cast<CCreditsWindow*>(w) != nullptr; }},
    };
    for (const auto& c : cases)
    {
        // Each case needs its own menu, since closing all windows at the end of a pass takes the
        // previous one along.
        COptionsMenu* menu = Open();
        CJButton* button = ButtonOf(menu, c.button);
        ASSERT_NE(button, nullptr) << c.button;
        button->Click();
        // Read without a pump: the new screen has to be in front as soon as the click returns.
        CJWindow* front = Screen()->GetFirstChild();
        EXPECT_TRUE(c.isExpected(front)) << c.button;
        // The replaced window is known to navigable dialogs only, hence the cast. It must be the
        // options menu, so that closing the screen leads back there.
        auto* screen = dynamic_cast<CJNavigableDialog*>(front);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->GetReplacedWindow(), menu) << c.button;
        Screen()->CloseAllChildren();
    }
}

TEST_F(OptionsMenuTest, EditRoundLeavesTheScreensForTheEditor)
{
    LevelEditorRecorder editor;
    COptionsMenu* menu = Open();
    menu->GetEditRoundButton()->Click();
    Pump();
    EXPECT_EQ(LevelEditorRecorder::Opens(), 1u);
    // Both windows must go: the options menu and the base screen it was holding, which would
    // otherwise come back into view under the editor.
    EXPECT_EQ(FindTopLevel(Screen(), "Options"), nullptr);
    EXPECT_EQ(FindTopLevel(Screen(), "Base Screen"), nullptr);
}

// "Edit Round (F6)" answers F6 as a press of the button.
TEST_F(OptionsMenuTest, F6IsTheEditRoundButton)
{
    LevelEditorRecorder editor;
    Open();
    // Sent through the keyboard state and not to the menu, so the test covers the way from the
    // typed key to the button.
    GetKeyboardState().DeliverTypedKey(TypedKey::kF6);
    Pump();
    EXPECT_EQ(LevelEditorRecorder::Opens(), 1u);
    EXPECT_EQ(FindTopLevel(Screen(), "Options"), nullptr);
}

TEST_F(OptionsMenuTest, TheUserManualOpensTheDataFoldersReadMeByItsAbsolutePath)
{
    RecordingOpener opener;
    COptionsMenu* menu = Open();
    menu->GetManualButton()->Click();
    // Normalising folds steps such as "a/../data" into "data" without looking at the disk. The "|"
    // at the end belongs to the form in which the opener records a start.
    const std::string expected =
        (std::filesystem::current_path() / File_GetDataFolder() / "readme.htm").lexically_normal().string() + "|";
    // Waits for the start to be recorded before comparing, and the whole list is compared, so a
    // second start in it would fail.
    EXPECT_EQ(opener.WaitForStarts(1), std::vector<std::string>{expected});
    EXPECT_EQ(expected.front(), '/');
    Pump();
    EXPECT_EQ(Screen()->GetFirstChild(), menu) << "the menu stays";
}
