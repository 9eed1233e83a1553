// The new game options, the starting-round dialog and the resume prompt
// over the game object: groups of ten rounds, locks and ring marks, the
// difficulty, and how each start leaves the screens behind.
#include "game/frontend/NewGameDialogs.h"

#include <string>
#include <vector>

#include "tests/game/frontend/MenuGameFixture.h"
#include "game/play/Playfield.h"
#include "images/CSequenceBrowsableImage.h"
#include "images/SequenceList.h"
#include "ui/CJStaticText.h"
#include "ui/CWindowedBrowsableImage.h"

namespace
{
// Pairs a mark's window with the name of the sequence it shows. The window is borrowed from the
// button's children, so a Mark holds good only while the dialog that owns the button is open.
struct Mark
{
    CWindowedBrowsableImage* window;
    std::string sequence;
};

// The sequence marks laid over a button.
std::vector<Mark> MarksOf(CJWindow* button)
{
    std::vector<Mark> marks;
    SequenceList& list = GetSequenceList();
    for (CJWindow* child = button->GetFirstChild(); child; child = child->GetNextSibling())
        if (auto* mark = dynamic_cast<CWindowedBrowsableImage*>(child))
        {
            // The cast is unchecked: it relies on marks over these buttons holding sequence
            // images. A mark with no image is allowed for by the null test in the loop below.
            auto* image = static_cast<CSequenceBrowsableImage*>(mark->GetImage());
            std::string name;
            // The image is matched by its sequence, looked up in the list under each candidate
            // name. Any other sequence leaves the name empty.
            for (const char* candidate : {"Locked Checkpoint", "Coin"})
                if (image && image->GetSequence() == list.GetAt(list.FindOrReportMissing(candidate, 0)))
                    name = candidate;
            // A mark with an unrecognised sequence is kept too, with its empty name, so the size
            // of the result counts every picture laid over the button.
            marks.push_back({mark, name});
        }
    return marks;
}

// Collects the marks afresh on each call, so the answer follows the button's present children.
bool HasMark(CJWindow* button, const char* sequence)
{
    for (const Mark& mark : MarksOf(button))
        if (mark.sequence == sequence)
            return true;
    return false;
}
} // namespace

// Each test sets up a round set and the player's progress first and opens the dialog after, since
// the locks, rings and groups it shows come from that state.
class NewGameDialogsTest : public MenuGameFixture
{
protected:
    // Looked up anew at each call because AddSet selects another set: call it after AddSet, or the
    // change goes to the progress of the set selected before.
    CPlayerStatsForRoundSet* Progress() { return GetStats().GetCurrentRoundSetStats(); }

    // The options dialog in the place of a base screen.
    CNewGameOptionsDialog* OpenOptions()
    {
        // The base screen stays behind the dialog that takes its place, so a test can check that
        // cancelling brings this same window back.
        base_ = OpenBaseScreen();
        auto* dialog = new CNewGameOptionsDialog(Screen());
        base_->ReplaceWith(dialog, true);
        return dialog;
    }

    // Counts from zero, so the button reading "25" starts round 24. Call it only once a game has
    // been started, as the playfield is used without a null check.
    uint32_t PlayedRound() { return Game().GetOwnPlayfield()->GetRoundIndex(); }

    // Not owned here. Once a start or CloseAllChildren has emptied the screen, the pointer is
    // stale until a base screen is opened again.
    CJNavigableDialog* base_ = nullptr;
};

// Groups hold ten rounds and the remainder gets its own: 25 rounds give 0 to 9, 10 to 19 and 20 to
// 24. Each button reads its first round counted from one, so group 2 reads 2 * 10 + 1 = 21.
TEST_F(NewGameDialogsTest, TwentyFiveRoundsMakeThreeGroupsAndANewPlayerMeetsLocks)
{
    AddSet("Twenty Five", 25);
    CNewGameOptionsDialog* dialog = OpenOptions();
    const auto& groups = dialog->GetGroupButtons();
    ASSERT_EQ(groups.size(), 3u);
    const char* texts[] = {"1", "11", "21"};
    for (size_t g = 0; g < 3; ++g)
    {
        EXPECT_STREQ(groups[g]->GetTextCStr(), texts[g]);
        EXPECT_EQ(HasMark(groups[g], "Locked Checkpoint"), g > 0) << g;
    }
    EXPECT_EQ(dialog->GetChangeButton(), nullptr); // the data set's and this one
    EXPECT_STREQ(dialog->GetRoundSetLabel()->GetTextCStr(), "Round Set: Twenty Five");

    // A locked group keeps the dialog and explains why.
    groups[1]->Click();
    // Closes are deferred to the update, so a dialog wrongly told to close by the click would be
    // gone before the checks below.
    Pump();
    EXPECT_NE(FindTopLevel(Screen(), "Round not enabled yet"), nullptr);
    EXPECT_EQ(FindTopLevel(Screen(), "New Game Options"), dialog);
    EXPECT_EQ(Game().GetGameState(), BrickGameState::MainMenu);
}

// The last, short group tests its completion on round index 24.
TEST_F(NewGameDialogsTest, TheShortLastGroupStartsOrAsksForTheRoundByItsLastRound)
{
    AddSet("Twenty Five", 25);
    // One short of the set's last index, 24: group 2 is unlocked but not complete, so its click
    // starts round 20 without asking. Were completion tested on a full group's end, index 29, this
    // group could never be complete.
    Progress()->m_HighestRoundCompleted = 23;
    CNewGameOptionsDialog* dialog = OpenOptions();
    EXPECT_FALSE(HasMark(dialog->GetGroupButtons()[2], "Locked Checkpoint"));
    dialog->GetGroupButtons()[2]->Click();
    Pump();
    EXPECT_EQ(Game().GetGameState(), BrickGameState::Playing);
    EXPECT_EQ(PlayedRound(), 20u);
    // The check point is stored as the group's index, not as a round.
    EXPECT_EQ(Progress()->m_LastSelectedCheckPoint, 2u);
    EXPECT_EQ(Screen()->GetFirstChild(), nullptr) << "the screens before are discarded";

    // The start above left the game in play and discarded the dialog, so the second half goes back
    // to an empty menu and opens a new one.
    Game().EnterMainMenu(true);
    Screen()->CloseAllChildren();
    Progress()->m_HighestRoundCompleted = 24;
    dialog = OpenOptions();
    dialog->GetGroupButtons()[2]->Click();
    Pump();
    // The cast gives null both for an empty screen and for another kind of window in front, so the
    // one assertion covers both.
    auto* rounds = dynamic_cast<CStartingRoundDialog*>(Screen()->GetFirstChild());
    ASSERT_NE(rounds, nullptr);
    EXPECT_EQ(rounds->GetFirstRound(), 20u);
    EXPECT_EQ(rounds->GetLastRound(), 24u);
    ASSERT_EQ(rounds->GetRoundButtons().size(), 5u);
    EXPECT_STREQ(rounds->GetRoundButtons()[4]->GetTextCStr(), "25");
    EXPECT_EQ(Game().GetGameState(), BrickGameState::MainMenu);
}

// A group's mark adds up the rings of its rounds: 1 for group 1, and 3 + 4 = 7 for group 2. Only
// the group with nothing left to collect gets the opaque, moving coin; the others are faint and
// still.
TEST_F(NewGameDialogsTest, RingMarksSummariseEachGroup)
{
    CRoundSet* set = AddSet("Rings", 30);
    // The words need only occur within the note. They excuse round 0, for which no rings are
    // recorded below, so group 0 can still count as fully collected.
    set->GetRound(0)->m_Note1 = "NO RINGS here";
    for (uint32_t r = 1; r < 10; ++r)
        Progress()->RecordRingsFound(r, 5);
    Progress()->RecordRingsFound(12, 1);
    Progress()->RecordRingsFound(21, 3);
    Progress()->RecordRingsFound(25, 4);
    CNewGameOptionsDialog* dialog = OpenOptions();
    // The cases cover the three wordings: all collected, the singular "1 ring" and the plural "7
    // rings".
    const struct
    {
        uint32_t group;
        const char* tooltip;
        float opacity;
    } cases[] = {{0, "Every ring in this round group was collected", 1.0f},
                 {1, "Only 1 ring collected", 0.3f},
                 {2, "Only 7 rings collected", 0.3f}};
    for (const auto& c : cases)
    {
        const std::vector<Mark> marks = MarksOf(dialog->GetGroupButtons()[c.group]);
        const Mark* coin = nullptr;
        // Searched by name, because a group's button may carry a lock beside its coin.
        for (const Mark& mark : marks)
            if (mark.sequence == "Coin")
                coin = &mark;
        ASSERT_NE(coin, nullptr) << c.group;
        EXPECT_STREQ(coin->window->GetTooltipText().CStr(), c.tooltip);
        EXPECT_FLOAT_EQ(coin->window->GetOpacity(), c.opacity);
        auto* image = static_cast<CSequenceBrowsableImage*>(coin->window->GetImage());
        EXPECT_EQ(image->IsPlaying(), c.opacity == 1.0f);
    }
    // Without the note round 0 holds group 0 back.
    set->GetRound(0)->m_Note1 = "Rings";
    // The dialog is opened anew so that its marks are made from the changed note. The nine
    // recorded rounds then give 9 * 5 = 45 rings, while round 0 is still wanting.
    Screen()->CloseAllChildren();
    dialog = OpenOptions();
    EXPECT_STREQ(MarksOf(dialog->GetGroupButtons()[0])[0].window->GetTooltipText().CStr(), "Only 45 rings collected");
}

// A click on a mark presses the button under it.
TEST_F(NewGameDialogsTest, AClickOnALockPressesTheGroupButton)
{
    AddSet("Twenty Five", 25);
    CNewGameOptionsDialog* dialog = OpenOptions();
    Pump();
    std::vector<Mark> marks = MarksOf(dialog->GetGroupButtons()[1]);
    // No rings are recorded, so the lock is the only mark. The assertion also guards the index
    // below.
    ASSERT_EQ(marks.size(), 1u);
    const FrameRect& rect = marks[0].window->GetScreenRect();
    const MousePoint point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    // The press goes in through the screen at the centre of the mark, not to the button directly,
    // so the mark is the window under the pointer and has to let the click through.
    Screen()->OnMouseDown(0, point);
    Screen()->OnMouseUp(0, point);
    Pump();
    EXPECT_NE(FindTopLevel(Screen(), "Round not enabled yet"), nullptr);
}

TEST_F(NewGameDialogsTest, TheCheckedDifficultyIsStoredAndNoneMeansNormal)
{
    AddSet("Ten", 10);
    const struct
    {
        int checked; // -1 none
        uint32_t expected;
    } cases[] = {{-1, 1}, {0, 0}, {2, 2}, {3, 3}};
    for (const auto& c : cases)
    {
        // The buttons run from 0 to 3, so 7 checks none of them. It also differs from every
        // expected value, so a start that stored nothing would fail.
        GetStats().GetCurrentPlayer()->m_LastSelectedDifficulty = 7; // checks none
        CNewGameOptionsDialog* dialog = OpenOptions();
        for (uint32_t i = 0; i < 4; ++i)
            EXPECT_EQ(dialog->GetDifficultyButton(i)->GetChecked(), 0);
        if (c.checked >= 0)
            dialog->GetDifficultyButton(uint32_t(c.checked))->SetChecked(1);
        dialog->GetGroupButtons()[0]->Click();
        Pump();
        EXPECT_EQ(Game().GetGameState(), BrickGameState::Playing) << c.checked;
        // The choice has to reach both the player's remembered setting and the game just started.
        EXPECT_EQ(GetStats().GetCurrentPlayer()->m_LastSelectedDifficulty, c.expected);
        EXPECT_EQ(GetStats().GetCurrentGame().m_LevelOfDifficulty, c.expected);
        EXPECT_EQ(PlayedRound(), 0u);
        Game().EnterMainMenu(true);
        Screen()->CloseAllChildren();
    }
}

// A click on a completed group opens the starting-round dialog instead of a game. The cases reach
// this by a highest round beyond the set's end (999), by one exactly on the end of group 1 (19),
// and by the flag that opens all rounds.
TEST_F(NewGameDialogsTest, CompletedGroupsAskForTheRoundFivePerRow)
{
    const struct
    {
        uint32_t rounds;
        uint32_t completed;
        bool opened; // as a set is to its maker: no round won, every round open
        size_t buttons;
    } cases[] = {{10, 999, false, 10}, {30, 19, false, 10}, {25, 0, true, 10}};
    for (const auto& c : cases)
    {
        AddSet(("Set of " + std::to_string(c.rounds)).c_str(), c.rounds);
        // Written after AddSet has selected the new set and before the dialog opens, which reads
        // it.
        Progress()->m_HighestRoundCompleted = c.completed;
        Progress()->m_AllRoundsOpen = c.opened;
        CNewGameOptionsDialog* dialog = OpenOptions();
        // The condition on c.opened makes the loop run for the opened set alone; there no group
        // may show a lock.
        for (size_t g = 0; c.opened && g < dialog->GetGroupButtons().size(); ++g)
            EXPECT_FALSE(HasMark(dialog->GetGroupButtons()[g], "Locked Checkpoint")) << g;
        // The set of 10 has only group 0. The sets of 30 and 25 are tested on group 1, rounds 10
        // to 19, which is a full ten in both.
        dialog->GetGroupButtons()[c.rounds >= 25 ? 1 : 0]->Click();
        Pump();
        auto* rounds = dynamic_cast<CStartingRoundDialog*>(Screen()->GetFirstChild());
        ASSERT_NE(rounds, nullptr) << c.rounds;
        const auto& buttons = rounds->GetRoundButtons();
        ASSERT_EQ(buttons.size(), c.buttons);
        // With five to a row, button 4 ends the first row and button 5 starts the second, below
        // button 0 and level with its left edge.
        if (buttons.size() == 10)
        {
            EXPECT_EQ(buttons[4]->GetRect().top, buttons[0]->GetRect().top);
            EXPECT_GT(buttons[5]->GetRect().top, buttons[0]->GetRect().top);
            EXPECT_EQ(buttons[5]->GetRect().left, buttons[0]->GetRect().left);
        }
        Screen()->CloseAllChildren();
    }
}

// A set of one round starts it at the first click on its picture: no
// second, smaller "New Game Options" to pick the one round from.
TEST_F(NewGameDialogsTest, ASetOfOneRoundStartsAtTheFirstClick)
{
    AddSet("Only One", 1);
    CNewGameOptionsDialog* dialog = OpenOptions();
    ASSERT_EQ(dialog->GetGroupButtons().size(), 1u);
    dialog->GetGroupButtons()[0]->Click();
    Pump();
    EXPECT_EQ(Game().GetGameState(), BrickGameState::Playing);
    EXPECT_EQ(PlayedRound(), 0u);
    EXPECT_EQ(Screen()->GetFirstChild(), nullptr) << "no starting-round dialog";
}

// No set is added here, as the Change button is offered only while the list holds a single set;
// the first test finds none with two.
TEST_F(NewGameDialogsTest, OneRoundSetOffersChange)
{
    // The data set's own set alone.
    ASSERT_EQ(GetRoundSetList().GetCount(), 1u);
    CNewGameOptionsDialog* dialog = OpenOptions();
    ASSERT_NE(dialog->GetChangeButton(), nullptr);
    // The margin is counted in dialog units, so it is multiplied by the unit to get the button's
    // distance from the right edge.
    EXPECT_EQ(dialog->GetChangeButton()->GetRect().right,
              dialog->GetClientWidth() - dialog->GetMargin() * dialog->GetUnit());
    dialog->GetChangeButton()->Click();
    Pump();
    EXPECT_STREQ(Screen()->GetFirstChild()->GetTextCStr(), "Select Round Set");
}

TEST_F(NewGameDialogsTest, ARoundButtonStartsThereAndTooltipsFloatAgainAfterwards)
{
    AddSet("Ten", 10);
    Progress()->m_HighestRoundCompleted = 999;
    GetStats().GetCurrentPlayer()->m_LastSelectedDifficulty = 2;
    base_ = OpenBaseScreen();
    // The last round asked for, 40, lies beyond the set and is cut to its last index, 9.
    auto* rounds = new CStartingRoundDialog(Screen(), 0, 40);
    base_->ReplaceWith(rounds, true);
    EXPECT_EQ(rounds->GetLastRound(), 9u);
    EXPECT_STREQ(rounds->GetRoundButtons()[3]->GetTooltipText().CStr(), "Round 4");

    // While this dialog is open, tooltip text goes to its own area and the screen's floating text
    // stays empty. Once the dialog has gone, the same call at the end of the test must float
    // again.
    Screen()->ShowTooltipText(false, Screen(), DString("In the area"), 0, 0);
    EXPECT_STREQ(rounds->GetTooltipArea()->GetTextCStr(), "In the area");
    EXPECT_TRUE(Screen()->GetTooltipText().IsEmpty());

    rounds->GetRoundButtons()[6]->Click();
    Pump();
    EXPECT_EQ(Progress()->m_LastSelectedStartingRound, 6u);
    EXPECT_EQ(Game().GetGameState(), BrickGameState::Playing);
    EXPECT_EQ(PlayedRound(), 6u);
    // No options dialog took part, so the difficulty comes from the player's stored setting, 2.
    EXPECT_EQ(GetStats().GetCurrentGame().m_LevelOfDifficulty, 2u);
    EXPECT_EQ(Screen()->GetFirstChild(), nullptr);
    Screen()->ShowTooltipText(false, Screen(), DString("Floating"), 0, 0);
    EXPECT_STREQ(Screen()->GetTooltipText().CStr(), "Floating");
}

// A tooltip goes with its window: the options' box, shown as the pointer
// rested on a group, neither stays over the game they start nor is drawn
// over the Statistics window its end opens.
TEST_F(NewGameDialogsTest, TheOptionsTooltipGoesWithThemAndTheGamesEndIsDrawnClear)
{
    AddSet("Only One", 1);
    CNewGameOptionsDialog* dialog = OpenOptions();
    ASSERT_EQ(dialog->GetGroupButtons().size(), 1u);
    CJButton* group = dialog->GetGroupButtons()[0];
    group->ShowTooltipText(false, DString("1"), 100, 100);
    // Without this, the check for an empty tooltip after the start would pass even if none had
    // ever been shown.
    ASSERT_STREQ(Screen()->GetTooltipText().CStr(), "1");
    group->Click(); // a key's press moves no pointer
    Pump();
    ASSERT_EQ(Game().GetGameState(), BrickGameState::Playing);
    EXPECT_TRUE(Screen()->GetTooltipText().IsEmpty()) << "not over the playfield";

    GetStats().GetCurrentGame().m_PointsScored = 500; // a game with points ends in the statistics
    Game().GetOwnPlayfield()->SetGameOver(0);
    // The statistics need not open in the first frame after the game's end, so up to five are run,
    // stopping as soon as the window is found.
    for (int update = 0; update < 5 && !FindTopLevel(Screen(), "Statistics"); ++update)
        Game().UpdateFrame(1.0f / 60.0f);
    ASSERT_NE(FindTopLevel(Screen(), "Statistics"), nullptr) << "the game's end shows the statistics";
    // Checked after a drawn frame, so a tooltip brought back by the drawing would be caught as
    // well.
    Game().DrawFrame();
    EXPECT_TRUE(Screen()->GetTooltipText().IsEmpty()) << "no box drawn over the statistics";
}

TEST_F(NewGameDialogsTest, ResumeContinuesTheSuspendedGameAndCancelGivesTheScreenBack)
{
    AddSet("Ten", 10);
    Game().StartNewGame(1, 3);
    // The game has to be saved while it is still in play, before the return to the menu; the
    // resume at the end must find its round 3 again.
    Game().GetOwnPlayfield()->SaveGameForLater();
    Game().EnterMainMenu(true);
    Screen()->CloseAllChildren();

    base_ = OpenBaseScreen();
    auto* prompt = new CResumeGameDialog(Screen(), false);
    base_->ReplaceWith(prompt, true);
    prompt->GetCancelButtonOfPrompt()->Click();
    Pump();
    EXPECT_EQ(Screen()->GetFirstChild(), base_);
    EXPECT_TRUE(base_->IsVisible());

    // The cancelled prompt is closed, so a new one is made over the same base screen, which also
    // shows that the screen can be replaced again.
    prompt = new CResumeGameDialog(Screen(), true);
    base_->ReplaceWith(prompt, true);
    EXPECT_EQ(prompt->GetDefaultButton(), prompt->GetResumeButton());
    prompt->GetResumeButton()->Click();
    Pump();
    EXPECT_EQ(Screen()->GetFirstChild(), nullptr);
    EXPECT_EQ(Game().GetGameState(), BrickGameState::Playing);
    EXPECT_EQ(PlayedRound(), 3u);
}

// The first paint moves the dialog to its row below the score board.
TEST_F(NewGameDialogsTest, TheFirstPaintMovesTheDialogTo58)
{
    CNewGameOptionsDialog* dialog = OpenOptions();
    // Nothing is painted in this test, so the first-paint notice is sent by hand, with no child as
    // its sender.
    dialog->OnChildNotify(nullptr, WindowNotify::kFirstPaint);
    EXPECT_EQ(dialog->GetRect().top, 58);
}

// A set without rounds gives no group to start from; the dialog still closes.
TEST_F(NewGameDialogsTest, ASetWithoutRoundsShowsNoGroups)
{
    AddSet("Empty", 0);
    CNewGameOptionsDialog* dialog = OpenOptions();
    EXPECT_TRUE(dialog->GetGroupButtons().empty());
    // The key closes the dialog without a start: after the update the base screen is in front
    // again and the game is still in its menu.
    dialog->OnKeyDown(27);
    Pump();
    EXPECT_EQ(Screen()->GetFirstChild(), base_);
    EXPECT_EQ(Game().GetGameState(), BrickGameState::MainMenu);
}
