// Choosing a player and making or editing one: the thirteen-player limit,
// the name check, the new player's place and the fresh selection, the ship
// choice and its preview, the tutorial reset, and where a choice leads.
#include "tests/game/frontend/FrontEndGameFixture.h"

#include <vector>

#include "game/frontend/NewGameDialogs.h"
#include "game/frontend/PlayerDialogs.h"
#include "game/frontend/RoundSetDialogs.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CPlayerShipAI.h"
#include "game/play/CSpriteList.h"
#include "game/play/CSpriteWindow.h"
#include "game/play/Playfield.h"
#include "game/play/Tutorial.h"
#include "images/SequenceList.h"
#include "shell/MouseState.h"
#include "shell/TypedKeys.h"
#include "ui/CJButton.h"
#include "ui/CJListBox.h"
#include "ui/CJEditBox.h"

namespace
{

// Drives the player selection and the dialog that makes or edits a player as a user would, by
// filling the name box, clicking buttons and sending keys, and then reads back the open dialogs,
// the message box and the statistics. The tests share the fixture's stats_, which starts with the
// guest as its one player, so counts and indexes build on that. Control passes from the selection
// to the new-player dialog and back, or on to the round sets, the resume prompt or the options,
// and Find and CountOpen show which dialog took over. Loops that open dialogs close them after
// each case, so a leftover cannot answer for the next one.
class PlayerDialogsTest : public FrontEndGameTest
{
protected:
    // Adds players on top of those already there, so with the guest present AddPlayers(2) makes
    // three. Names count from "Player 0" on each call, so a second call repeats names; AddPlayer
    // itself is used, without the dialog's name check.
    void AddPlayers(uint32_t count)
    {
        for (uint32_t i = 0; i < count; ++i)
        {
            auto* player = new CPlayerStats;
            player->m_Name.Format("Player %u", unsigned(i));
            stats_.AddPlayer(player);
        }
    }
    static std::vector<uint32_t> SelectableShips()
    {
        // Gathers the sequence indexes whose names pass the game's own folder check, in list
        // order. That is the order the ship buttons step through, so front() and back() are the
        // two ends where a step wraps.
        std::vector<uint32_t> ships;
        SequenceList& list = GetSequenceList();
        for (uint32_t i = 0; i < list.GetCount(); ++i)
            if (IsSelectablePlayerShip(list.GetItemName(i)))
                ships.push_back(i);
        return ships;
    }
};

TEST_F(PlayerDialogsTest, NewPlayerIsEnabledOnlyBelowThirteenPlayers)
{
    // The cases must rise in player count, since players are added and not removed between them:
    // the loop adds 11 to the guest for 12, then 1 more for 13. A falling count would make the
    // unsigned subtraction wrap round to a huge number.
    struct Case
    {
        uint32_t players;
        bool enabled;
    } cases[] = {{12, true}, {13, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.players);
        AddPlayers(c.players - stats_.GetPlayerCount());
        ASSERT_EQ(stats_.GetPlayerCount(), c.players);
        auto* dialog = Open(new CSelectPlayerDialog(Screen()));
        EXPECT_EQ(dialog->GetPlayerButtonCount(), c.players);
        EXPECT_EQ(dialog->GetNewPlayerButton()->IsEnabledFlag(), c.enabled);
        // Clicked in both cases: with 12 players the click opens the new-player dialog, with 13
        // the disabled button must swallow it.
        dialog->GetNewPlayerButton()->Click();
        EXPECT_EQ(Find<CNewPlayerDialog>() != nullptr, c.enabled);
        Screen()->CloseAllChildren();
    }
}

TEST_F(PlayerDialogsTest, TheCurrentPlayersButtonIsTheFocusedDefault)
{
    // The guest makes three players, so index 1 is neither the first nor the last, and a dialog
    // that simply took an end button as its default would fail.
    AddPlayers(2);
    stats_.SetCurrentPlayer(1);
    auto* dialog = Open(new CSelectPlayerDialog(Screen()));
    EXPECT_EQ(dialog->GetDefaultButton(), dialog->GetPlayerButton(1));
    EXPECT_EQ(dialog->GetFirstChild(), dialog->GetPlayerButton(1));
    EXPECT_STREQ(dialog->GetPlayerButton(1)->GetText().CStr(), stats_.GetPlayer(1)->m_Name.CStr());
}

// A file of more players than the screen's height shows as buttons gets a
// list that scrolls instead: the dialog stays inside the screen, every
// player is a row, the current one selected, and the first player (past the
// screen's top in a column of buttons) is chosen from it as a button would
// choose them.
TEST_F(PlayerDialogsTest, MorePlayersThanTheScreenHoldsAreAListThatScrolls)
{
    // Far past the thirteen-player limit: the limit sits on the New Player button, not on
    // AddPlayer, so statistics holding 1002 players must still be shown.
    AddPlayers(1001);
    const uint32_t count = stats_.GetPlayerCount();
    stats_.SetCurrentPlayer(500);
    auto* dialog = Open(new CSelectPlayerDialog(Screen()));
    CJListBox* list = dialog->GetPlayerList();
    ASSERT_NE(list, nullptr);
    // The dialog shows either buttons or a list, not both, so a list goes with a button count of
    // zero.
    EXPECT_EQ(dialog->GetPlayerButtonCount(), 0u);
    EXPECT_GE(dialog->GetRect().top, 0);
    EXPECT_LE(dialog->GetRect().bottom, Screen()->Height());
    EXPECT_TRUE(InsideParent({list, dialog->GetNewPlayerButton()}));
    EXPECT_LE(list->GetRect().bottom, dialog->Height());
    ASSERT_EQ(list->GetRowCount(), count);
    // Fewer visible rows than players is what proves that the list has to scroll.
    EXPECT_LT(list->GetVisibleRows(), count);
    // A row's item id is the player's index in the statistics, which is why 500 is expected here
    // and why selecting item 0 below chooses player 0.
    EXPECT_EQ(list->GetSelectedItemId(), 500u);
    EXPECT_FALSE(dialog->GetNewPlayerButton()->IsEnabledFlag());

    list->SelectItem(0, true);
    // SelectItem only moves the selection here; the choice is delivered by handing the dialog the
    // kChosen notice directly, in the list's name.
    dialog->OnChildNotify(list, WindowNotify::kChosen);
    EXPECT_EQ(stats_.GetCurrentPlayerIndex(), 0u);
}

// One button is lit, the one Return presses: the current player's at
// first, not a second one under a resting pointer, then the one the arrow
// keys reach; Return chooses the lit one.
TEST_F(PlayerDialogsTest, TheLitButtonIsTheOneReturnPresses)
{
    AddPlayers(2);
    stats_.SetCurrentPlayer(1);
    auto* dialog = Open(new CSelectPlayerDialog(Screen()));
    // Collects all the buttons that show as lit instead of returning the first, so two lit at once
    // make a vector of two and fail the comparison. The New Player button counts too, since the
    // arrow keys might reach it.
    const auto lit = [dialog] {
        std::vector<CJButton*> buttons;
        for (uint32_t i = 0; i < dialog->GetPlayerButtonCount(); ++i)
            if (dialog->GetPlayerButton(i)->IsShownHovered())
                buttons.push_back(dialog->GetPlayerButton(i));
        if (dialog->GetNewPlayerButton()->IsShownHovered())
            buttons.push_back(dialog->GetNewPlayerButton());
        return buttons;
    };
    EXPECT_EQ(lit(), std::vector<CJButton*>{dialog->GetPlayerButton(1)}) << "lit as it opens";
    const FrameRect& other = dialog->GetPlayerButton(0)->GetScreenRect();
    // Four pixels inside the corner puts the pointer clearly over the other player's button. The
    // frame after it gives the windows the chance to react to the pointer before the lit button is
    // read again.
    GetMouseState().OnSystemMove(other.left + 4, other.top + 4);
    Screen()->Update(1.0f / 60.0f);
    EXPECT_EQ(lit(), std::vector<CJButton*>{dialog->GetPlayerButton(1)}) << "a resting pointer lights no second";

    dialog->OnKeyDown(TypedKey::kDown);
    Screen()->Update(1.0f / 60.0f);
    const std::vector<CJButton*> moved = lit();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_NE(moved[0], dialog->GetPlayerButton(1)) << "the arrow moved the light";
    // The button count serves as "not found", being one past the last valid index. If the light
    // had moved to New Player, no player button would match, chosen would stay at the count and
    // the assertion below would stop the test before Enter is sent.
    uint32_t chosen = dialog->GetPlayerButtonCount();
    for (uint32_t i = 0; i < dialog->GetPlayerButtonCount(); ++i)
        if (dialog->GetPlayerButton(i) == moved[0])
            chosen = i;
    ASSERT_LT(chosen, dialog->GetPlayerButtonCount()) << "Down from a player reaches the next player";
    dialog->OnKeyDown(TypedKey::kEnter);
    EXPECT_EQ(stats_.GetCurrentPlayerIndex(), chosen) << "Return pressed the lit button";
    Screen()->CloseAllChildren();
}

TEST_F(PlayerDialogsTest, ANameOfBlanksIsRefusedAndTheDialogStays)
{
    // The null third argument makes this a new player; passing a player's record edits that player
    // instead.
    auto* dialog = Open(new CNewPlayerDialog(Screen(), DString("New Player"), nullptr));
    // A tab among the spaces checks that blanks are more than the space character.
    dialog->GetNameBox()->SetText(DString(" \t  "));
    dialog->GetSaveButton()->Click();
    // Message() joins the box's title and text with a bar, so one comparison covers both.
    EXPECT_EQ(Message(), "Incomplete Player|You must enter a name for the new player.");
    EXPECT_EQ(Find<CNewPlayerDialog>(), dialog);
    EXPECT_EQ(stats_.GetPlayerCount(), 1u);
    // The file not being there shows that the refusal comes before anything is saved, not just
    // before the count changes.
    EXPECT_FALSE(std::filesystem::exists(folder_.File("Stats.dat")));
}

TEST_F(PlayerDialogsTest, AnotherPlayersNameIsRefusedWhateverItsCaseAndBlanks)
{
    AddPlayers(2);
    CPlayerStats* first = stats_.GetPlayer(0);
    // The cases run in order on the same statistics, where "Player 9" really is added before the
    // last case. Names are compared without regard to case or surrounding blanks, so " pLAYER 1\t"
    // clashes with "Player 1". The player being edited is left out of the comparison: " player 0 "
    // is free for the first player, who already holds that name, while "Player 1" is not.
    struct Case
    {
        const char* typed;
        CPlayerStats* editing; // null: a new player
        bool refused;
    } cases[] = {
        {"Player 1", nullptr, true}, {" pLAYER 1\t", nullptr, true}, {"Anonymous Guest", nullptr, true},
        {"Player 1", first, true},   {"Player 9", nullptr, false},   {" player 0 ", first, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        // Counted anew for each case, because an accepted new player raises the number for the
        // cases after it.
        const uint32_t players = stats_.GetPlayerCount();
        auto* dialog = Open(new CNewPlayerDialog(Screen(), DString("Player"), c.editing));
        dialog->GetNameBox()->SetText(DString(c.typed));
        dialog->GetSaveButton()->Click();
        if (c.refused)
        {
            // rfind with position 0 is a test for "starts with". The rest of the text quotes a
            // name, so only the fixed part is compared.
            EXPECT_EQ(Message().rfind("Name Taken|Another player is already called \"", 0), 0u) << Message();
            EXPECT_EQ(Find<CNewPlayerDialog>(), dialog);
            EXPECT_EQ(stats_.GetPlayerCount(), players);
        }
        else
        {
            EXPECT_EQ(Find<CNewPlayerDialog>(), nullptr);
            // A new player adds one to the count; an edit changes the record in place and adds
            // none.
            EXPECT_EQ(stats_.GetPlayerCount(), players + (c.editing ? 0u : 1u));
        }
        Screen()->CloseAllChildren();
    }
    // The blanks are ignored for the comparison alone; the record keeps the text exactly as it was
    // in the box.
    EXPECT_STREQ(first->m_Name.CStr(), " player 0 ") << "its own name, kept as typed";
}

TEST_F(PlayerDialogsTest, ANewPlayerComesBeforeTheGuestIsCurrentSavedAndFocusedInAFreshSelection)
{
    // The dialog is reached through the selection's own button and not made directly, because the
    // handover and the return to a selection after saving are part of what is checked.
    Open(new CSelectPlayerDialog(Screen()))->GetNewPlayerButton()->Click();
    EXPECT_EQ(Find<CSelectPlayerDialog>(), nullptr) << "handed over";
    auto* dialog = Find<CNewPlayerDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_STREQ(dialog->GetText().CStr(), "New Player");
    EXPECT_EQ(dialog->GetResetTutorialButton(), nullptr) << "a new player has no tutorial to reset";
    EXPECT_EQ(dialog->GetFirstChild(), dialog->GetNameBox());
    dialog->GetNameBox()->SetText(DString("Ada"));
    dialog->GetSaveButton()->Click();

    ASSERT_EQ(stats_.GetPlayerCount(), 2u);
    // The new player takes index 0 and pushes the guest to 1, so the guest stays last.
    EXPECT_STREQ(stats_.GetPlayer(0)->m_Name.CStr(), "Ada");
    EXPECT_STREQ(stats_.GetPlayer(1)->m_Name.CStr(), "Anonymous Guest");
    EXPECT_EQ(stats_.GetCurrentPlayerIndex(), 0u);
    // Read back into separate statistics, so the name has to come from the file and cannot be the
    // one still in stats_.
    CStats saved;
    ASSERT_EQ(ReadStatsFile(saved, "Stats.dat"), StatsFile::kRead);
    EXPECT_STREQ(saved.GetPlayer(0)->m_Name.CStr(), "Ada");

    EXPECT_EQ(Find<CNewPlayerDialog>(), nullptr);
    auto* fresh = Find<CSelectPlayerDialog>();
    ASSERT_NE(fresh, nullptr);
    // The selection is a new dialog built after the save, so it has Ada's button, and that button
    // holds the focus because she is now the current player.
    EXPECT_EQ(fresh->GetFirstChild(), fresh->GetPlayerButton(0));
    EXPECT_STREQ(fresh->GetPlayerButton(0)->GetText().CStr(), "Ada");
    EXPECT_EQ(CountOpen(), 1);
}

TEST_F(PlayerDialogsTest, CancellingANewPlayerAddsNobodyAndReturnsToTheSelection)
{
    Open(new CSelectPlayerDialog(Screen()))->GetNewPlayerButton()->Click();
    auto* dialog = Find<CNewPlayerDialog>();
    ASSERT_NE(dialog, nullptr);
    // A name that would be accepted, so that nobody being added is due to Cancel and not to the
    // name check.
    dialog->GetNameBox()->SetText(DString("Bo"));
    dialog->GetCancelButtonWindow()->Click();
    EXPECT_EQ(stats_.GetPlayerCount(), 1u);
    EXPECT_NE(Find<CSelectPlayerDialog>(), nullptr);
    EXPECT_EQ(CountOpen(), 1);
}

TEST_F(PlayerDialogsTest, EditingShowsResetTutorialOnlyWithHistoryAndSaveOrCancelJustClose)
{
    CPlayerStats* guest = stats_.GetPlayer(0);
    {
        // An edit has the reset button even when there is nothing to reset; it is merely disabled,
        // while a new player's dialog has no such button at all.
        auto* dialog = Open(new CNewPlayerDialog(Screen(), DString("Edit Player"), guest));
        ASSERT_NE(dialog->GetResetTutorialButton(), nullptr);
        EXPECT_FALSE(dialog->GetResetTutorialButton()->IsEnabledFlag()) << "no history";
        dialog->GetCancelButtonWindow()->Click();
        EXPECT_EQ(CountOpen(), 0);
    }
    // One entry is enough to count as history. It is added before the second dialog is opened, so
    // that dialog starts with the button enabled.
    GetTutorialHistory(guest)->Append(3);
    auto* dialog = Open(new CNewPlayerDialog(Screen(), DString("Edit Player"), guest));
    ASSERT_TRUE(dialog->GetResetTutorialButton()->IsEnabledFlag());
    dialog->GetResetTutorialButton()->Click();
    // The reset takes effect on the click, before Save is pressed, and the button goes dead at
    // once because there is nothing left to reset.
    EXPECT_FALSE(GetTutorialHistory(guest)->HasEntries());
    EXPECT_FALSE(dialog->GetResetTutorialButton()->IsEnabledFlag());

    dialog->GetNameBox()->SetText(DString("  Guest  "));
    dialog->GetSaveButton()->Click();
    EXPECT_STREQ(guest->m_Name.CStr(), "  Guest  ") << "kept as typed";
    EXPECT_EQ(stats_.GetPlayerCount(), 1u);
    EXPECT_EQ(CountOpen(), 0) << "no selection follows an edit";
}

TEST_F(PlayerDialogsTest, ANewPlayerStartsWithTheDefaultShipShownAndItsButtonsInTheDialog)
{
    auto* dialog = Open(new CNewPlayerDialog(Screen(), DString("New Player"), nullptr));
    SequenceList& sequences = GetSequenceList();
    EXPECT_STREQ(sequences.GetItemName(dialog->GetChosenShip()), "Default Player Ship");
    auto* ship = static_cast<CLayeredSprite*>(dialog->GetPreview()->GetSprite());
    ASSERT_NE(ship, nullptr);
    // The body layer's sequence is compared with the one the list holds for that name, so the
    // preview must really show the ship that GetChosenShip reports.
    EXPECT_EQ(ship->GetLayer(CPlayerShipAI::kBodyLayer)->cursor.sequence,
              sequences.GetAt(sequences.Find("Default Player Ship", VirtualArrayBase::kNoIndex)));
    EXPECT_TRUE(InsideParent({dialog->GetPreview(), dialog->GetSaveButton(), dialog->GetCancelButtonWindow()}));
    // The preview ship does not follow the pointer out of its window.
    const SpritePoint placed = ship->m_IntPosition;
    GetMouseState().SetPosition(790, 300);
    Screen()->Update(0.1f);
    EXPECT_EQ(ship->m_IntPosition.x, placed.x);
    EXPECT_EQ(ship->m_IntPosition.y, placed.y);
}

TEST_F(PlayerDialogsTest, StepsWrapPastTheLastAndBeforeTheFirstSelectableShip)
{
    const std::vector<uint32_t> ships = SelectableShips();
    // With a single ship the first and the last would be the same, and a wrap could not be told
    // from a step that did nothing.
    ASSERT_GE(ships.size(), 2u) << "the data's selectable ships";
    CPlayerStats* guest = stats_.GetPlayer(0);
    // Set before the dialog is opened, since an edit starts from the player's stored ship. From
    // the last ship one step forward must wrap to the first, and one step back must return to the
    // last.
    guest->m_ShipArt = ships.back();
    auto* dialog = Open(new CNewPlayerDialog(Screen(), DString("Edit Player"), guest));
    CSprite* before = dialog->GetPreview()->GetSprite();
    ASSERT_NE(before, nullptr);
    dialog->GetNextShipButton()->Click();
    EXPECT_EQ(dialog->GetChosenShip(), ships.front());
    EXPECT_NE(dialog->GetPreview()->GetSprite(), before) << "a new ship in the preview";
    EXPECT_GT(dialog->GetPreview()->Width(), 0);
    dialog->GetPreviousShipButton()->Click();
    EXPECT_EQ(dialog->GetChosenShip(), ships.back());
    // Steps forward once more so that Save has a change to store: the guest came in with the last
    // ship and must leave with the first.
    dialog->GetNextShipButton()->Click();
    dialog->GetSaveButton()->Click();
    EXPECT_EQ(guest->m_ShipArt, ships.front());
}

// Saving the current player during a game puts the chosen body on the ship at once.
TEST_F(PlayerDialogsTest, SavingTheCurrentPlayerInPlaySwitchesTheShipsBody)
{
    const std::vector<uint32_t> ships = SelectableShips();
    ASSERT_FALSE(ships.empty());
    game_->StartNewGame(1, 0);
    ASSERT_TRUE(game_->IsPlaying());
    CPlayfield* field = GetPlayfield();
    ASSERT_NE(field, nullptr);
    // The player's ship is the head of the ship list. The dynamic_cast gives null for a sprite
    // without layers, which the assertion catches before the body is read.
    auto* ship = dynamic_cast<CLayeredSprite*>(field->GetList(kListShip)->GetHead());
    ASSERT_NE(ship, nullptr);
    CSequence* before = ship->GetLayer(CPlayerShipAI::kBodyLayer)->cursor.sequence;

    CPlayerStats* player = stats_.GetCurrentPlayer();
    // Puts the record on the last ship, so that one step forward lands on the first, a choice
    // known in advance. The ship in play is expected to change through Save, not through this
    // assignment.
    player->m_ShipArt = ships.back();
    auto* dialog = Open(new CNewPlayerDialog(Screen(), DString("Edit Player"), player));
    dialog->GetNextShipButton()->Click();
    ASSERT_EQ(dialog->GetChosenShip(), ships.front());
    dialog->GetSaveButton()->Click();
    // Read through the same ship pointer as before: the sprite in play stays and the sequence in
    // its body layer is swapped.
    CSequence* after = ship->GetLayer(CPlayerShipAI::kBodyLayer)->cursor.sequence;
    EXPECT_EQ(after, GetSequenceList().GetAt(ships.front()));
    EXPECT_NE(after, before);
}

TEST_F(PlayerDialogsTest, OnlyShipsOfTheSelectableFolderCount)
{
    // The full folder path has to lead the name, in any mix of cases. The folder's name alone,
    // without what stands before and after it, does not count, and neither does the default ship;
    // a null name is answered with false.
    struct Case
    {
        const char* name;
        bool selectable;
    } cases[] = {{"Ships/Selectable Player Ships/Red Ship", true},
                 {"ships/SELECTABLE PLAYER SHIPS/x", true},
                 {"Default Player Ship", false},
                 {"Selectable Player Ships", false},
                 {nullptr, false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsSelectablePlayerShip(c.name), c.selectable) << (c.name ? c.name : "null");
}

TEST_F(PlayerDialogsTest, AChoiceLeadsToTheRoundSetsTheResumePromptOrTheOptions)
{
    enum Next
    {
        kRoundSets,
        kResume,
        kOptions
    };
    // The case with a second set comes last because AddSet leaves its set listed, and two sets
    // would send the other cases to the round sets as well.
    struct Case
    {
        bool secondSet;
        bool suspended;
        Next next;
    } cases[] = {{false, true, kResume}, {false, false, kOptions}, {true, false, kRoundSets}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.next));
        if (!c.secondSet && GetRoundSetList().GetCount() != 1)
            continue; // another test's set is still listed
        if (c.secondSet)
            AddSet("Second", 2, 100);
        // Set in each pass, to null as well, so the suspended game from the first case is gone
        // when the second expects the options.
        stats_.GetCurrentRoundSetStats()->SetSuspendedGame(c.suspended ? new CSuspendedGameStats : nullptr);

        auto* dialog = Open(new CSelectPlayerDialog(Screen()));
        dialog->GetPlayerButton(0)->Click();
        EXPECT_EQ(Find<CSelectPlayerDialog>(), nullptr) << "replaced";
        switch (c.next)
        {
        case kRoundSets:
            ASSERT_NE(Find<CSelectRoundSetDialog>(), nullptr);
            // The round sets reached on the way to a game offer no button for making a new one.
            EXPECT_EQ(Find<CSelectRoundSetDialog>()->GetNewButton(), nullptr);
            break;
        case kResume:
            ASSERT_NE(Find<CResumeGameDialog>(), nullptr);
            // The prompt has two wordings; the one about round sets belongs to a prompt reached by
            // selecting a set, not a player.
            EXPECT_FALSE(Find<CResumeGameDialog>()->HasRoundSetWording());
            break;
        case kOptions: EXPECT_NE(Find<CNewGameOptionsDialog>(), nullptr); break;
        }
        EXPECT_EQ(CountOpen(), 1);
        Screen()->CloseAllChildren();
    }
}

} // namespace
