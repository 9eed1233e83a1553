// The statistics window under the headless toolkit, over statistics in
// memory: the tab shown first, the highlighted game and its text, the row
// order, closing and its messages, and editing and deleting players.
#include "tests/ui/UiTestFixture.h"

#include <string>
#include <vector>

#include "game/frontend/PlayerDialogs.h"
#include "game/frontend/StatisticsWindow.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/Playfield.h"
#include "tools/playtest/PlayTestState.h"
#include "game/rounds/CRoundSet.h"
#include "game/stats/CStats.h"
#include "game/stats/TestSeams.h"
#include "images/SequenceList.h"
#include "objects/CMessage.h"
#include "shell/TypedKeys.h"
#include "sound/SoundList.h"
#include "tests/support/FileTestData.h"
#include "tests/support/PlayTestReset.h"
#include "ui/CJButton.h"
#include "ui/CJHeader.h"
#include "ui/CJListBox.h"
#include "ui/CJMessageDialog.h"
#include "ui/CJStaticText.h"
#include "ui/CJTabControl.h"
#include "tools/playtest/RecordingBrickGame.h"

namespace
{

// Opens the statistics window on a headless screen over a CStats held by the fixture, and checks
// what its pages show and what its buttons do to the players. The statistics reach the window
// through the override set in SetUp, not as an argument, so players and games are added before
// Open. The helpers read the pages as the user sees them, by displayed row and column, and press
// buttons by their hot-key path. Where a box or window has to disappear after a press, a Step
// follows before the result is checked.
class StatisticsWindowTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ResetPlayTestStateAndLog();
        frame_.Create(800, 600, 32);
        screen_ = new CScreenWindow(&frame_, nullptr);
        // A player record's defaults name the default ship and set.
        if (GetSequenceList().Find(kShip, VirtualArrayBase::kNoIndex) == VirtualArrayBase::kNoIndex)
            addedShip_ = GetSequenceList().AddItem(DString(kShip));
        // Added only when missing, with the index kept, so TearDown takes out just what this
        // fixture put in.
        if (GetRoundSetList().Find(kDefaultRoundSetName, VirtualArrayBase::kNoIndex) == VirtualArrayBase::kNoIndex)
            addedSet_ = GetRoundSetList().ListName(kDefaultRoundSetName);
        OverrideStats(&stats_);
        // The guest first: later players go in before it.
        AddPlayer("Anonymous Guest");
    }
    void TearDown() override
    {
        UiTest::TearDown();
        ResetPlayTestStateAndLog();
        // An index of kNoIndex means the entry was there before the test and has to stay. The two
        // indices belong to different lists, so removing one does not shift the other.
        if (addedShip_ != VirtualArrayBase::kNoIndex)
            GetSequenceList().RemoveAt(addedShip_);
        if (addedSet_ != VirtualArrayBase::kNoIndex)
            GetRoundSetList().RemoveAt(addedSet_);
    }

    // The player added last becomes the current one, which the running-game test relies on. The
    // set flag is put on every record again after each add, and the records are reached through
    // stats_, not through the pointer handed in.
    void AddPlayer(const char* name)
    {
        auto* player = new CPlayerStats;
        player->m_Name = name;
        stats_.AddPlayer(player);
        // Every player has its set chosen (the copy does not keep the
        // flag), whoever becomes current: no round-set list is needed.
        for (uint32_t i = 0; i < stats_.GetPlayerCount(); ++i)
            stats_.GetPlayer(i)->m_RoundSetSelected = true;
    }
    // Gives ~0u when no player has the name. Adding or deleting a player can shift the others, so
    // the tests look an index up again instead of keeping it.
    uint32_t PlayerIndex(const char* name)
    {
        for (uint32_t i = 0; i < stats_.GetPlayerCount(); ++i)
            if (stats_.GetPlayer(i)->m_Name.CompareText(name) == 0)
                return i;
        return ~0u;
    }
    // Gives back the archived record, whose address Open takes as the game to highlight. The
    // player must have been added before, since an unknown name would pass ~0u on to GetPlayer.
    CGameStats* AddGame(const char* player, uint32_t points, uint32_t difficulty)
    {
        CGameStats game;
        game.m_PointsScored = points;
        game.m_LevelOfDifficulty = difficulty;
        CPlayerStats* record = stats_.GetPlayer(PlayerIndex(player));
        return record->GetStatsForRoundSet(CPlayerStats::kSelectedRoundSet)->AppendGame(game);
    }

    // A difficulty of -1 opens the window on the players' tab; 0 to 3 stand for Easy to Insane.
    // The game and the text are for the page of that difficulty only.
    CStatisticsWindow* Open(int32_t difficulty, const CGameStats* game = nullptr, const char* text = nullptr)
    {
        auto* window = new CStatisticsWindow(screen_, difficulty, game, text);
        screen_->AddChildInFront(window, WindowPlacement::kCentred, nullptr, CJWindow::kDefaultOffset,
                                 CJWindow::kDefaultOffset, 0);
        return window;
    }
    // Compares addresses and never looks into the window, so it can be asked about one that has
    // already been closed.
    bool IsOpen(CJWindow* window) const
    {
        for (CJWindow* c = screen_->GetFirstChild(); c; c = c->GetNextSibling())
            if (c == window)
                return true;
        return false;
    }

    // Takes a row as displayed, finds the item behind it and cuts one column out of the item's
    // text. Since the row goes through the list's current order, the result follows the sorting.
    static std::string Cell(CStatsTablePage* page, uint32_t row, uint32_t column)
    {
        DString text;
        page->GetList()->GetSource()->GetDisplayText(text, page->GetList()->GetRow(row).item);
        return CJListBox::CellText(text, column).CStr();
    }
    // Top to bottom as displayed, so comparing the whole vector checks the contents and the sort
    // order together.
    static std::vector<std::string> Column(CStatsTablePage* page, uint32_t column)
    {
        std::vector<std::string> cells;
        for (uint32_t r = 0; r < page->GetList()->GetRowCount(); ++r)
            cells.push_back(Cell(page, r, column));
        return cells;
    }
    // Matches the name in column 0. A missing name is reported as a failure but does not stop the
    // test, which then goes on with whatever was selected before.
    static void SelectPlayerRow(CStatsTablePage* page, const char* name)
    {
        for (uint32_t r = 0; r < page->GetList()->GetRowCount(); ++r)
            if (Cell(page, r, 0) == name)
            {
                page->GetList()->SelectRow(int32_t(r), true);
                return;
            }
        ADD_FAILURE() << "no row for " << name;
    }
    static uint32_t Count(const char* messageName)
    {
        const uint32_t id = RegisterMessageType(messageName);
        uint32_t count = 0;
        for (const GameMessageRecord& record : GetGameMessageLog())
            count += record.typeId == id ? 1 : 0;
        return count;
    }
    // Looks at direct children only and gives the first of the type, or null. A control nested in
    // a page is not found from the window.
    template <class T>
    static T* ChildOf(CJWindow* parent)
    {
        for (CJWindow* c = parent->GetFirstChild(); c; c = c->GetNextSibling())
            if (auto* found = dynamic_cast<T*>(c))
                return found;
        return nullptr;
    }
    // The window's question box, answered with the button of that text.
    void Answer(CJWindow* window, const char* button)
    {
        // The ASSERTs in here leave only this helper, not the test that called it.
        auto* box = ChildOf<CJMessageDialog>(window);
        ASSERT_NE(box, nullptr);
        auto* pressed = dynamic_cast<CJButton*>(box->FindChildByText(DString(button)));
        ASSERT_NE(pressed, nullptr);
        pressed->ActivateByHotKey();
        // The box is expected to be gone only after this step, so the check for it comes last.
        Step();
        EXPECT_EQ(ChildOf<CJMessageDialog>(window), nullptr);
    }

    static constexpr const char* kShip = "Default Player Ship";
    CStats stats_;
    // kNoIndex until SetUp has added the entry itself.
    uint32_t addedShip_ = VirtualArrayBase::kNoIndex;
    uint32_t addedSet_ = VirtualArrayBase::kNoIndex;
};

TEST_F(StatisticsWindowTest, OpenedWithoutADifficultyShowsThePlayersOfSixTabs)
{
    AddPlayer("Ada");
    CStatisticsWindow* window = Open(-1);
    EXPECT_STREQ(window->GetTextCStr(), "Statistics");
    EXPECT_EQ(Count("Full Screen Window Open"), 1u);
    CJTabControl* tabs = window->GetTabs();
    ASSERT_EQ(tabs->GetPageCount(), CStatisticsWindow::kPageCount);
    const char* titles[] = {"Players", "High Scores", "Easy", "Normal", "Hard", "Insane"};
    for (uint32_t i = 0; i < CStatisticsWindow::kPageCount; ++i)
        EXPECT_STREQ(tabs->GetPage(i)->GetTextCStr(), titles[i]);
    // Without a difficulty the first tab is selected, not the combined high scores.
    EXPECT_EQ(tabs->GetSelected(), 0u);
    EXPECT_EQ(tabs->GetSelectedPage(), window->GetPlayersPage());
    EXPECT_EQ(window->GetDefaultButton(), window->GetCancelButton());
    // Sorted by name, ascending; the guest stays a row of its own.
    EXPECT_EQ(Column(window->GetPlayersPage(), 0), (std::vector<std::string>{"Ada", "Anonymous Guest"}));
}

TEST_F(StatisticsWindowTest, APlayersRowHoldsTheCareerOfTheSelectedRoundSet)
{
    AddPlayer("Ada");
    CPlayerStatsForRoundSet* record =
        stats_.GetPlayer(PlayerIndex("Ada"))->GetStatsForRoundSet(CPlayerStats::kSelectedRoundSet);
    record->m_CareerTotals.m_GamesFinished = 3;
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. The expected text comes from the same
    // formatter, so the test does not fix the format itself.
    record->m_CareerTotals.m_SecondsPlayed = 3725.0f;
    record->m_CareerBest.m_EndingRoundNumber = 6;
    record->m_CareerBest.m_PointsScored = 1234567;
    record->RecordRingsFound(0, 9); // at most five count
    record->RecordRingsFound(1, 2);
    CStatisticsWindow* window = Open(-1);
    CStatsPlayersPage* page = window->GetPlayersPage();
    SelectPlayerRow(page, "Ada");
    // The selection is turned back into a displayed row, because Cell counts rows in sorted order.
    const uint32_t row = uint32_t(page->GetList()->GetValidSelectedRow());
    DString duration;
    duration.FormatDuration(3725.0f);
    EXPECT_EQ(Cell(page, row, 1), "3");
    EXPECT_EQ(Cell(page, row, 2), duration.CStr());
    // The two sevens have different sources: the stored ending round 6 is shown counted from one,
    // and the rings are 9 cut to 5 plus 2.
    EXPECT_EQ(Cell(page, row, 3), "7");
    EXPECT_EQ(Cell(page, row, 4), "7");
    EXPECT_EQ(Cell(page, row, 5), "1,234,567");

    // The guest, who never played the set, shows nothing played on the
    // players' page and no game among the high scores, and gets no record.
    SelectPlayerRow(page, "Anonymous Guest");
    EXPECT_EQ(Cell(page, uint32_t(page->GetList()->GetValidSelectedRow()), 1), "0");
    CStatsHighScoresPage* scores = window->GetHighScoresPage(-1);
    ASSERT_NE(scores, nullptr);
    // Filled by hand, as the players' tab is the one selected and the check should not depend on
    // when the page fills itself.
    scores->FillRows();
    EXPECT_EQ(Column(scores, 0), std::vector<std::string>{});
    // Looking up a player's figures for display must not create a record as a side effect, so this
    // comes after both pages have been read.
    EXPECT_EQ(stats_.GetPlayer(PlayerIndex("Anonymous Guest"))->GetRoundSetRecordCount(), 0u);
}

TEST_F(StatisticsWindowTest, AfterAHardGameTheHardTabShowsTheGameSelectedAndTheTextBelow)
{
    AddPlayer("Ada");
    AddGame("Ada", 500, 2);
    AddGame("Anonymous Guest", 900, 2);
    AddGame("Ada", 700, 1);
    CGameStats* finished = AddGame("Ada", 800, 2);
    CStatisticsWindow* window = Open(2, finished, "Your score of 800 ranks 2.");
    EXPECT_EQ(window->GetTabs()->GetSelected(), 4u);
    CStatsHighScoresPage* hard = window->GetHighScoresPage(2);
    EXPECT_EQ(window->GetTabs()->GetSelectedPage(), hard);
    EXPECT_STREQ(hard->GetTextCStr(), "Hard");
    // Of the four games, the 700 was played at difficulty 1 and must not show here, which leaves
    // 900, 800 and 500.
    ASSERT_EQ(hard->GetList()->GetRowCount(), 3u);
    EXPECT_EQ(Column(hard, 1), (std::vector<std::string>{"900", "800", "500"}));
    ASSERT_GE(hard->GetHighlightedRow(), 0);
    // The highlighted row is compared with an item id, not with a place on the screen. The place
    // comes from GetValidSelectedRow, used below to read the 800 from the second row.
    EXPECT_EQ(hard->GetList()->GetSelectedItemId(), uint32_t(hard->GetHighlightedRow()));
    // The page names the player by index into the statistics, here that of the highlighted game's
    // owner.
    EXPECT_EQ(hard->GetSelectedPlayer(), int32_t(PlayerIndex("Ada")));
    EXPECT_EQ(Cell(hard, uint32_t(hard->GetList()->GetValidSelectedRow()), 1), "800");
    ASSERT_NE(hard->GetTextLabel(), nullptr);
    EXPECT_STREQ(hard->GetTextLabel()->GetTextCStr(), "Your score of 800 ranks 2.");
    // The label has to fit between the end of the list and the bottom of the page, so the list
    // must leave room for it.
    EXPECT_GE(hard->GetTextLabel()->GetRect().top, hard->GetList()->GetRect().bottom);
    EXPECT_LE(hard->GetTextLabel()->GetRect().bottom, hard->Height());
    // Only the page of the game's difficulty has them.
    for (int32_t d : {-1, 0, 1, 3})
    {
        EXPECT_EQ(window->GetHighScoresPage(d)->GetTextLabel(), nullptr) << d;
        EXPECT_EQ(window->GetHighScoresPage(d)->GetList()->GetValidSelectedRow(), -1) << d;
    }
    // The page for -1 gathers all difficulties and all players, so the 700 is counted here.
    EXPECT_EQ(window->GetHighScoresPage(-1)->GetList()->GetRowCount(), 4u);
}

TEST_F(StatisticsWindowTest, CloseEscapeAndTheCloseButtonEachSendClosingOnce)
{
    enum How
    {
        kCloseButton,
        kEscape,
        kFrameButton
    };
    for (How how : {kCloseButton, kEscape, kFrameButton})
    {
        // The log is emptied on each pass, so a count of 1 belongs to this way of closing alone.
        GetGameMessageLog().clear();
        CStatisticsWindow* window = Open(-1);
        if (how == kCloseButton)
            window->GetCloseButtonOfPage()->ActivateByHotKey();
        else if (how == kEscape)
            window->OnKeyDown(TypedKey::kEscape);
        else
            window->GetCloseButton()->ActivateByHotKey();
        Step();
        EXPECT_FALSE(IsOpen(window)) << how;
        // Exactly one is wanted: a close that goes through both the button and the window could
        // otherwise announce itself twice.
        EXPECT_EQ(Count("Stats Window Closing"), 1u) << how;
        EXPECT_EQ(Count("Full Screen Window Not Open"), 1u) << how;
    }
}

TEST_F(StatisticsWindowTest, TheFirstPaintMovesTheWindowToSixty)
{
    CStatisticsWindow* window = Open(-1);
    // The notification is delivered by hand, with no child as its sender, instead of waiting for a
    // paint.
    window->OnChildNotify(nullptr, WindowNotify::kFirstPaint);
    EXPECT_EQ(window->GetRect().top, 60);
}

TEST_F(StatisticsWindowTest, EditAndDeleteDoNothingForTheGuestOrWithoutASelection)
{
    AddPlayer("Ada");
    CStatisticsWindow* window = Open(-1);
    CStatsPlayersPage* page = window->GetPlayersPage();
    // The cast gives both entries one type; a bare nullptr beside a string literal would leave the
    // list's type undeduced. The null pass comes first, while nothing has been selected yet.
    for (const char* selected : {static_cast<const char*>(nullptr), "Anonymous Guest"})
    {
        if (selected)
            SelectPlayerRow(page, selected);
        page->GetEditButton()->ActivateByHotKey();
        page->GetDeleteButton()->ActivateByHotKey();
        Step();
        // Both buttons were pressed before the step, so neither an edit dialog nor a question may
        // have come from either of them.
        EXPECT_EQ(window->GetEditDialog(), nullptr);
        EXPECT_EQ(ChildOf<CJMessageDialog>(window), nullptr);
        EXPECT_EQ(stats_.GetPlayerCount(), 2u);
    }
}

// The edit dialog shows the player's ship: its sequences and sounds are the
// generated data set's.
class StatisticsWindowEditTest : public StatisticsWindowTest
{
protected:
    // The lists are loaded before the base SetUp, so its search for the default ship sees the
    // loaded sequences and adds an entry only if they lack it.
    void SetUp() override
    {
        GetSequenceList().Setup("Sequences", "Resources", 0);
        GetSoundList().Reload("Sounds", "Sounds", ".wav", ".ogg");
        StatisticsWindowTest::SetUp();
    }
    void TearDown() override
    {
        // The reverse order of SetUp: the base removes its added entry by index, which has to
        // happen while the sequence list is still filled.
        StatisticsWindowTest::TearDown();
        GetSoundList().Reload("Sounds", "No Such Folder", ".wav", ".ogg");
        GetSequenceList().RemoveAll();
    }

    // A member, so the folder is in place before SetUp loads from it and stays until after
    // TearDown.
    ScopedDataFolder data_{PELLORIN_GAME_DATA_DIR};
};

TEST_F(StatisticsWindowEditTest, EditOpensTheNewPlayerDialogAndItsCloseRefillsTheRows)
{
    AddPlayer("Ada");
    CStatisticsWindow* window = Open(-1);
    CStatsPlayersPage* page = window->GetPlayersPage();
    SelectPlayerRow(page, "Ada");
    page->GetEditButton()->ActivateByHotKey();
    auto* dialog = dynamic_cast<CNewPlayerDialog*>(window->GetEditDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_STREQ(dialog->GetTextCStr(), "Edit Player");
    EXPECT_TRUE(dialog->IsModal());
    // The dialog is a child of the statistics window and comes first among its children.
    EXPECT_EQ(window->GetFirstChild(), dialog);
    // What the dialog saves, then its closing.
    stats_.GetPlayer(PlayerIndex("Ada"))->m_Name = "Zed";
    // No step is needed here: the window drops its dialog and refills the rows during the close
    // itself. The dialog pointer is not used afterwards.
    dialog->Close();
    EXPECT_EQ(window->GetEditDialog(), nullptr);
    // The new name also moves the row. As Ada it stood above the guest, as Zed it sorts below, so
    // both the text and the order have been renewed.
    EXPECT_EQ(Column(page, 0), (std::vector<std::string>{"Anonymous Guest", "Zed"}));
    EXPECT_FALSE(page->IsRefreshNeeded());
}

TEST_F(StatisticsWindowEditTest, ADoubleClickedRowEditsAsTheButtonDoes)
{
    AddPlayer("Ada");
    CStatisticsWindow* window = Open(-1);
    CStatsPlayersPage* page = window->GetPlayersPage();
    SelectPlayerRow(page, "Ada");
    // Sends the page what its list would report for a chosen row, so no mouse input has to be
    // played.
    page->OnChildNotify(page->GetList(), WindowNotify::kChosen);
    EXPECT_NE(dynamic_cast<CNewPlayerDialog*>(window->GetEditDialog()), nullptr);
}

TEST_F(StatisticsWindowTest, DeleteAsksFirstAndCancelKeepsThePlayer)
{
    AddPlayer("Ada");
    CStatisticsWindow* window = Open(-1);
    CStatsPlayersPage* page = window->GetPlayersPage();
    SelectPlayerRow(page, "Ada");
    page->GetDeleteButton()->ActivateByHotKey();
    auto* box = ChildOf<CJMessageDialog>(window);
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->GetTextCStr(), "Delete Confirmation");
    auto* question = ChildOf<CJStaticText>(box);
    ASSERT_NE(question, nullptr);
    DString asked = question->GetText();
    // The question may be broken over several lines; with the breaks turned into spaces the
    // comparison does not depend on where they fall.
    asked.ReplaceChar('\n', ' ');
    EXPECT_STREQ(asked.CStr(), "Are you sure you want to permanently delete \"Ada\" and all associated scores?");
    EXPECT_STREQ(box->GetDefaultButton()->GetTextCStr(), "Cancel");
    Answer(window, "Cancel");
    EXPECT_EQ(stats_.GetPlayerCount(), 2u);
    // The count alone would not show that the right player stayed, so Ada is also looked up, still
    // ahead of the guest.
    EXPECT_EQ(PlayerIndex("Ada"), 0u);
}

// A game is never credited to another player: while the current player's
// game runs (the window over its paused round), that player is not deleted
// and the box says why; another player is, after the question. With no game
// running the current player is asked about like any other, and the
// question names a suspended game that goes with them.
TEST_F(StatisticsWindowTest, ThePlayerOfTheRunningGameIsNotDeletedAndTheBoxSaysWhy)
{
    AddPlayer("Bea");
    AddPlayer("Ada");
    ASSERT_STREQ(stats_.GetCurrentPlayer()->m_Name.CStr(), "Ada");
    // The suspended game matters for the last box only. The first refusal comes from the running
    // game, and its text does not mention this one.
    stats_.GetCurrentPlayer()
        ->GetStatsForRoundSet(CPlayerStats::kSelectedRoundSet)
        ->SetSuspendedGame(new CSuspendedGameStats);
    CPlayfield field;
    // Registering a playfield is what makes BrickGame_IsPlaying true, so the game counts as
    // running without a round being started.
    SetPlayfieldForTests(&field);
    ASSERT_TRUE(BrickGame_IsPlaying());
    CStatisticsWindow* window = Open(-1);
    CStatsPlayersPage* page = window->GetPlayersPage();
    // Joins the title and the text as "title|text" so that one comparison covers both. Without a
    // box the result is just "|", which matches none of the expected texts.
    const auto boxText = [&window]() {
        auto* box = ChildOf<CJMessageDialog>(window);
        auto* text = box ? ChildOf<CJStaticText>(box) : nullptr;
        DString shown = text ? text->GetText() : DString();
        shown.ReplaceChar('\n', ' ');
        return std::string(box ? box->GetTextCStr() : "") + "|" + shown.CStr();
    };

    SelectPlayerRow(page, "Ada");
    page->GetDeleteButton()->ActivateByHotKey();
    EXPECT_EQ(boxText(), "Delete Player|\"Ada\" is playing the game in progress and can not be deleted now. End or "
                         "suspend that game first.");
    Answer(window, "OK");
    // Answering OK only closes the notice: the guest, Bea and Ada are all still there.
    EXPECT_EQ(stats_.GetPlayerCount(), 3u);
    EXPECT_STREQ(stats_.GetCurrentPlayer()->m_Name.CStr(), "Ada");

    SelectPlayerRow(page, "Bea");
    page->GetDeleteButton()->ActivateByHotKey();
    Answer(window, "Delete Player");
    EXPECT_EQ(PlayerIndex("Bea"), ~0u);
    // Deleting Bea may shift Ada's index, so the current player is checked by name.
    EXPECT_STREQ(stats_.GetCurrentPlayer()->m_Name.CStr(), "Ada") << "the game stays Ada's";

    // Ends the running game as far as the window can tell, which makes the same Delete ask where
    // it refused before. It also drops the pointer to the local playfield before that goes out of
    // scope.
    SetPlayfieldForTests(nullptr);
    SelectPlayerRow(page, "Ada");
    page->GetDeleteButton()->ActivateByHotKey();
    EXPECT_EQ(boxText(), "Delete Confirmation|Are you sure you want to permanently delete \"Ada\" and all "
                         "associated scores? Their suspended game is deleted with them.");
    Answer(window, "Delete Player");
    // Only the guest is left, so even the current player could be deleted once no game was
    // running.
    EXPECT_EQ(stats_.GetPlayerCount(), 1u);
}

// Rows carry player indices: after a delete the rows are refilled at once,
// so the next Delete on B's row deletes B, not the player that moved into
// the deleted one's index.
TEST_F(StatisticsWindowTest, AfterADeleteTheRowsAreRefilledAndTheNextDeleteTakesTheRightPlayer)
{
    AddPlayer("A");
    AddPlayer("B");
    AddPlayer("C");
    ASSERT_EQ(PlayerIndex("A"), 0u);
    CStatisticsWindow* window = Open(-1);
    CStatsPlayersPage* page = window->GetPlayersPage();
    SelectPlayerRow(page, "A");
    page->GetDeleteButton()->ActivateByHotKey();
    Answer(window, "Delete Player");
    // A, B, C and the guest start at indices 0 to 3. With A gone, B is 0 and C is 1, so a row for
    // B still carrying 1 would delete C.
    EXPECT_EQ(Column(page, 0), (std::vector<std::string>{"Anonymous Guest", "B", "C"}));
    // The refill leaves nothing selected, so a second Delete cannot fall on whichever row moved
    // up; B has to be selected first.
    EXPECT_EQ(page->GetList()->GetValidSelectedRow(), -1);

    SelectPlayerRow(page, "B");
    page->GetDeleteButton()->ActivateByHotKey();
    Answer(window, "Delete Player");
    ASSERT_EQ(stats_.GetPlayerCount(), 2u);
    // Read in stored order, which differs from the displayed one: the guest is last here but first
    // in the sorted rows below.
    EXPECT_STREQ(stats_.GetPlayer(0)->m_Name.CStr(), "C");
    EXPECT_STREQ(stats_.GetPlayer(1)->m_Name.CStr(), "Anonymous Guest");
    EXPECT_EQ(Column(page, 0), (std::vector<std::string>{"Anonymous Guest", "C"}));
}

TEST_F(StatisticsWindowTest, DifficultySortsInDifficultyOrderAndScoresByTheirDigits)
{
    AddPlayer("Ada");
    AddGame("Ada", 9999, 3);
    AddGame("Ada", 12345, 0);
    AddGame("Ada", 50, 2);
    AddGame("Ada", 700, 1);
    CStatisticsWindow* window = Open(-1);
    CStatsHighScoresPage* all = window->GetHighScoresPage(-1);
    // Compared as text, "9,999" would come before "12,345" and "700" before both; the order shows
    // that the values are compared.
    EXPECT_EQ(Column(all, 1), (std::vector<std::string>{"12,345", "9,999", "700", "50"}));
    // Choosing the column and sorting the rows are separate calls, so the new order is read after
    // the second.
    all->GetHeader()->SetSortColumn(2);
    all->GetList()->SortAllRows();
    // An alphabetical sort would give Easy, Hard, Insane, Normal.
    EXPECT_EQ(Column(all, 2), (std::vector<std::string>{"Easy", "Normal", "Hard", "Insane"}));
}

TEST(StatisticsRowOrder, CompareRowsByColumn)
{
    // Each case gives a column, two cell texts and the sign expected. In column 1, "12345" against
    // "9999" is 1 by value though the text order would be -1; in column 3, "010203" against "0959"
    // likewise gives 1. Column 0 ignores case, so "ADA" equals "ada".
    struct Case
    {
        uint32_t column;
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {0, "ada", "Bob", -1},    {0, "ADA", "ada", 0},      {1, "12345", "9999", 1}, {1, "50", "50", 0},
        {2, "Insane", "Easy", 1}, {2, "Easy", "Normal", -1}, {2, "Hard", "Hard", 0},  {3, "010203", "0959", 1},
    };
    for (const Case& c : cases)
    {
        const int result = CStatsHighScoresPage::CompareRows(c.column, DString(c.a), DString(c.b), nullptr, 0, 1);
        // Cuts the result down to -1, 0 or 1, since the size of the number is not part of what is
        // checked.
        EXPECT_EQ((result > 0) - (result < 0), c.expected) << c.column << " " << c.a << " " << c.b;
    }
}

} // namespace
