/*
 * Shows a tabbed window with one table of the players and several of their finished games, one for
 * all difficulties together and one for each difficulty. The shared table page builds header, list
 * and rows, and calls on its derived pages for the columns and the row contents. Each row carries
 * a player index as its value, which the edit and delete actions read back from the selection;
 * because a deletion shifts these indices, the players' table must be refilled before it is used
 * again. The window hosts the edit dialog, tells the players page when it leaves, and sends the
 * game messages for its own opening and closing.
 */
#include "game/frontend/StatisticsWindow.h"

#include <algorithm>
#include <span>
#include <type_traits>

#include "foundation/LocalizedText.h"
#include "game/frontend/PlayerDialogs.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/GameMessages.h"
#include "game/play/Playfield.h"
#include "game/stats/CStats.h"
#include "images/TextAlign.h"
#include "objects/BoundMethodAction.h"
#include "objects/CMessage.h"
#include "ui/CJButton.h"
#include "ui/CJHeader.h"
#include "ui/CJListBox.h"
#include "ui/CJMessageDialog.h"
#include "ui/CJStaticText.h"
#include "ui/CJTabControl.h"
#include "ui/ListControlSource.h"

namespace
{

const LocalizedText s_title("Statistics", "Title of the statistics window");
const LocalizedText s_close("Close", "Button that closes the statistics window");
const LocalizedText s_playersTab("Players", "Statistics tab of the player profiles");
const LocalizedText s_highScoresTab("High Scores", "Statistics tab of the games of every difficulty");
const LocalizedText s_player("Player", "Statistics column: the player's name");
const LocalizedText s_games("Games", "Statistics column: games finished");
const LocalizedText s_totalTime("Total Time", "Statistics column: time played in all");
const LocalizedText s_rounds("Rounds", "Statistics column: the best game's last round");
const LocalizedText s_rings("Rings", "Statistics column: rings found");
const LocalizedText s_bestScore("Best Score", "Statistics column: the best game's points");
const LocalizedText s_score("Score", "High-score column: the game's points");
const LocalizedText s_difficulty("Difficulty", "High-score column: the game's difficulty");
const LocalizedText s_time("Time", "High-score column: the game's length");
const LocalizedText s_start("Start", "High-score column: the game's first round");
const LocalizedText s_end("End", "High-score column: the game's last round");
const LocalizedText s_editPlayer("Edit Player", "Button and dialog title: edit the selected player");
const LocalizedText s_deletePlayer("Delete Player", "Button: delete the selected player");
const LocalizedText s_deleteTitle("Delete Confirmation", "Title of the question before a player is deleted");
const LocalizedText s_deleteText("Are you sure you want to permanently delete \"%s\" and all associated scores?",
                                 "Question before a player is deleted; %s is the name");
const LocalizedText s_cancel("Cancel", "Button that keeps the player");
// Appended to the finished question, hence the leading blank and no place for a name.
const LocalizedText s_deleteSuspended(" Their suspended game is deleted with them.",
                                      "Follows the question before a player with a suspended game is deleted");
const LocalizedText s_deletePlaying("\"%s\" is playing the game in progress and can not be deleted now. End or "
                                    "suspend that game first.",
                                    "Said instead of the question when the current player's game runs; %s is "
                                    "the name");

// The current player's game runs, paused under these windows or not: play
// keeps crediting it to whoever is current, so that player must stay.
bool CurrentPlayersGameRuns()
{
    BrickGameHooks* game = GetBrickGameHooks();
    // With hooks present only their own playfield counts, even if it is null; the global one is
    // asked for only without hooks.
    const CPlayfield* playfield = game ? game->GetOwnPlayfield() : GetPlayfield();
    return playfield && BrickGame_IsPlaying() && !playfield->IsGameOver();
}

// Looks through the records of all round sets, not just the selected one, because the whole player
// is deleted.
bool HasSuspendedGame(const CPlayerStats& player)
{
    for (uint32_t r = 0; r < player.GetRoundSetRecordCount(); ++r)
        if (player.GetRoundSetRecord(r)->GetSuspendedGame())
            return true;
    return false;
}

// Any player other than the current one may go, whether or not a game runs. It is asked twice,
// before the question is shown and again when the answer comes.
bool MayDeletePlayer(uint32_t player)
{
    return player != GetStats().GetCurrentPlayerIndex() || !CurrentPlayersGameRuns();
}

constexpr int32_t kTopOnScreen = 60;

// One column of a statistics table: its width in pixels, how its cells line
// up, and how it sorts (as text or as numbers, descending first).
struct StatsColumn
{
    const LocalizedText* title;
    int32_t width;
    TextAlign::Mode alignment;
    bool textSort;
    bool descending;
};

// The order must match the cells that CStatsPlayersPage::FillRows writes, one for each column.
const StatsColumn kPlayersColumns[] = {
    {&s_player, 212, TextAlign::kLeft, true, false},     {&s_games, 83, TextAlign::kRight, false, true},
    {&s_totalTime, 122, TextAlign::kRight, false, true}, {&s_rounds, 87, TextAlign::kRight, false, true},
    {&s_rings, 77, TextAlign::kRight, false, true},      {&s_bestScore, 138, TextAlign::kRight, false, true},
};

// The order must match the cells of CStatsHighScoresPage::FillRows, and its CompareRows knows the
// player as column 0 and the difficulty as column 2 by number; moving a column means changing all
// three.
const StatsColumn kHighScoresColumns[] = {
    {&s_player, 199, TextAlign::kLeft, true, false},        {&s_score, 112, TextAlign::kRight, false, true},
    {&s_difficulty, 103, TextAlign::kCentred, true, false}, {&s_time, 106, TextAlign::kRight, false, true},
    {&s_start, 62, TextAlign::kRight, false, true},         {&s_end, 62, TextAlign::kRight, false, true},
};

void AddStatsColumns(CJHeader* header, std::span<const StatsColumn> columns, uint32_t sortColumn)
{
    for (const StatsColumn& column : columns)
        header->AddColumn(column.title->GetText(), column.width, nullptr, column.alignment, column.textSort ? 1 : 0,
                          column.descending ? 1 : 0);
    // The index counts from 0 in the table just added: the players' table passes 0, the name, and
    // the high scores pass 1, the score.
    header->SetSortColumn(sortColumn);
}

void SendGameMessage(const char* name)
{
    // The message lives on the stack for the length of this call, so a handler may not keep a
    // reference to it.
    CMessage message(name);
    BrickGame_HandleMessage(message);
}

// A tab would split the cell; the name keeps its place with a blank.
DString CellSafe(const DString& text)
{
    DString cell = text;
    cell.ReplaceChar('\t', ' ');
    return cell;
}

DString Duration(float seconds)
{
    DString text;
    text.FormatDuration(seconds);
    return text;
}

DString WithCommas(uint32_t value)
{
    DString text;
    // The formatter takes an int, so larger values are capped at 2147483647; 3000000000 would
    // otherwise turn negative.
    text.FormatWithCommas(int(std::min<uint32_t>(value, 0x7FFFFFFFu)));
    return text;
}

// Climbs from the window itself through its parents, since a page sits inside the tab control and
// not directly in the statistics window. Null when no ancestor is one.
CStatisticsWindow* OwningWindow(CJWindow* window)
{
    for (CJWindow* w = window; w; w = w->GetParent())
        if (auto* statistics = dynamic_cast<CStatisticsWindow*>(w))
            return statistics;
    return nullptr;
}

} // namespace

// ---- the table page --------------------------------------------------------------------------

CStatsTablePage::CStatsTablePage(CJWindow* parent) : CJWindow(parent) {}

CStatsTablePage::~CStatsTablePage() = default;

// Has to be called from the constructors of the derived pages. AddColumns and FillRows are theirs,
// and while the base constructor runs their versions can not be reached yet. Whatever FillRows
// reads must be set before the call.
void CStatsTablePage::Build()
{
    m_header = new CJHeader(this);
    m_header->SetSize(kTableWidth, m_header->Height());
    AddChild(m_header, WindowPlacement::kTopLeft, nullptr, kDefaultOffset, kDefaultOffset, 0);
    AddColumns();
    m_header->SetFillWidth(kTableWidth);
    m_header->LayoutColumns();
    FillRows();

    // At least 1, because the table's width is divided by it below.
    const int32_t unit = std::max(GetUnit(), 1);
    m_list = new CJListBox(this, static_cast<VirtualArrayBase*>(nullptr), nullptr, kTableWidth / unit, 1);
    m_list->SetHeader(m_header);
    m_list->SetSize(kTableWidth, kListHeight);
    AddChild(m_list, WindowPlacement::kBelowPrevious, nullptr, kDefaultOffset, 1, 0);
    // The rows were filled above, so the list gets its source complete.
    m_list->SetList(&m_rows, nullptr);
}

// Empties and fills the same m_rows object that the list shows. The selection is dropped because
// the old row id could now stand for another player, and the list is then given the rows anew.
void CStatsTablePage::Refill()
{
    m_rows.RemoveAll();
    FillRows();
    if (!m_list)
        return;
    m_list->SelectItem(ListControlSource::kNoItem, true);
    m_list->SetList(&m_rows, nullptr);
}

// Returns the player index stored with the selected row, not the row's own number; in the high
// scores several rows can carry the same player. Without a list, a selection or a valid row the
// answer is -1.
int32_t CStatsTablePage::GetSelectedPlayer()
{
    if (!m_list)
        return -1;
    const uint32_t id = m_list->GetSelectedItemId();
    if (id == ListControlSource::kNoItem || id >= m_rows.GetCount())
        return -1;
    return int32_t(m_rows.GetValue(id));
}

// ---- players ---------------------------------------------------------------------------------

CStatsPlayersPage::CStatsPlayersPage(CJWindow* parent) : CStatsTablePage(parent)
{
    SetText(s_playersTab.GetText());
    Build();
    m_edit = new CJButton(this, s_editPlayer.GetText(), nullptr);
    m_delete = new CJButton(this, s_deletePlayer.GetText(), nullptr);
    // The list gives up the height of a button and one gap, so that the row of buttons fits into
    // the space the list had. This comes before the buttons are added, as they are placed below
    // it.
    m_list->SetHeight(m_list->Height() - m_edit->Height() - GetSpacing());
    AddChild(m_edit, WindowPlacement::kBelowPrevious, nullptr, kDefaultOffset, kDefaultOffset, 0);
    AddChild(m_delete, WindowPlacement::kRightOfPrevious, nullptr, kDefaultOffset, kDefaultOffset, 0);
}

CStatsPlayersPage::~CStatsPlayersPage() = default;

void CStatsPlayersPage::AddColumns()
{
    AddStatsColumns(m_header, kPlayersColumns, 0);
}

void CStatsPlayersPage::FillRows()
{
    CStats& stats = GetStats();
    // Includes the guest at the end, who is listed like the others but refused by EditablePlayer.
    for (uint32_t i = 0; i < stats.GetPlayerCount(); ++i)
    {
        CPlayerStats* player = stats.GetPlayer(i);
        // A player who never played the set shows nothing played, and gets no record.
        CPlayerStatsForRoundSet never;
        const CPlayerStatsForRoundSet* found = player->FindStatsForRoundSet(CPlayerStats::kSelectedRoundSet);
        const CPlayerStatsForRoundSet* record = found ? found : &never;
        DString row;
        // The strings from CellSafe, Duration and the others are temporaries that last until this
        // statement ends, so their CStr pointers are valid only inside the Format call.
        row.Format("%s\t%d\t%s\t%s\t%d\t%s", CellSafe(player->m_Name).CStr(),
                   int(record->m_CareerTotals.m_GamesFinished), Duration(record->m_CareerTotals.m_SecondsPlayed).CStr(),
                   record->m_CareerBest.FormatEndingRound().CStr(), int(record->GetTotalRingsFound()),
                   WithCommas(record->m_CareerBest.m_PointsScored).CStr());
        m_rows.Add(row, i);
    }
}

// With four records, 0 to 3, index 3 is refused because 3 + 1 >= 4, and 0 to 2 are returned. Edit
// and delete both ask here, so neither reaches the guest.
int32_t CStatsPlayersPage::EditablePlayer()
{
    const int32_t player = GetSelectedPlayer();
    // The last record is the guest, kept at the end of the list.
    if (player < 0 || uint32_t(player) + 1 >= GetStats().GetPlayerCount())
        return -1;
    return player;
}

void CStatsPlayersPage::OnChildNotify(CJWindow* child, int code)
{
    // Choosing a row in the list does the same as the edit button.
    if (code == WindowNotify::kChosen && child && (child == m_edit || child == m_list))
    {
        EditSelectedPlayer();
        return;
    }
    if (code == WindowNotify::kChosen && child && child == m_delete)
    {
        AskToDeleteSelectedPlayer();
        return;
    }
    CStatsTablePage::OnChildNotify(child, code);
}

// Brings the table up to date when the page becomes active again after a dialog was opened from
// it. The flag is cleared before the refill, and OnVisibilityChanged shares it, so whichever of
// the two comes first does the work once.
void CStatsPlayersPage::SetActive(bool active)
{
    CStatsTablePage::SetActive(active);
    if (active && m_refreshNeeded)
    {
        m_refreshNeeded = false;
        Refill();
    }
}

void CStatsPlayersPage::OnVisibilityChanged(bool shown)
{
    CStatsTablePage::OnVisibilityChanged(shown);
    if (shown && m_refreshNeeded)
    {
        m_refreshNeeded = false;
        Refill();
    }
}

void CStatsPlayersPage::EditSelectedPlayer()
{
    const int32_t player = EditablePlayer();
    if (player < 0)
        return;
    if (CStatisticsWindow* window = OwningWindow(this))
        window->OpenEditDialog(uint32_t(player));
    // Set after the dialog has been opened, so an activation during the opening does not use it
    // up. OnEditClosed clears it when the dialog leaves.
    m_refreshNeeded = true;
}

// Only asks: the deletion happens in DeleteSelectedPlayer if the added button is pressed. A player
// whose game is running gets an explanation in place of the question.
void CStatsPlayersPage::AskToDeleteSelectedPlayer()
{
    const int32_t player = EditablePlayer();
    if (player < 0)
        return;
    const CPlayerStats& stats = *GetStats().GetPlayer(uint32_t(player));
    CJWindow* window = OwningWindow(this);
    // Outside a statistics window the page itself serves as the parent of the box.
    if (!window)
        window = this;
    DString text;
    if (!MayDeletePlayer(uint32_t(player)))
    {
        text.Format(s_deletePlaying.CStr(), stats.m_Name.CStr());
        // Where the question would open, with "OK" alone.
        new CJMessageDialog(window, s_deletePlayer.GetText(), text, window, nullptr, nullptr, false);
        return;
    }
    text.Format(s_deleteText.CStr(), stats.m_Name.CStr());
    if (HasSuspendedGame(stats))
        text += s_deleteSuspended.GetText();
    const DString& cancel = s_cancel.GetText();
    // A child of the window: it goes with it, and its action with it.
    auto* box = new CJMessageDialog(window, s_deleteTitle.GetText(), text, window, &cancel, nullptr, false);
    // The action carries the page but no player index; DeleteSelectedPlayer reads the selection
    // anew when it is pressed.
    box->AddButton(s_deletePlayer.GetText(),
                   new BoundMethodActionOf<CStatsPlayersPage>(this, &CStatsPlayersPage::DeleteSelectedPlayer));
    m_refreshNeeded = true;
}

void CStatsPlayersPage::DeleteSelectedPlayer()
{
    const int32_t player = EditablePlayer();
    // A game may have begun while the question waited.
    if (player < 0 || !MayDeletePlayer(uint32_t(player)))
        return;
    // Later players move down by one: of 0 to 3, deleting 1 makes the old 2 the new 1. The refill
    // below also drops the selection, so pressing again finds no player and returns early.
    GetStats().DeletePlayer(uint32_t(player));
    // The rows carry player indices: refilled now, a second press can never
    // act on whoever moved into the deleted player's index.
    m_refreshNeeded = false;
    Refill();
}

void CStatsPlayersPage::OnEditClosed()
{
    // Cleared because the table is refilled right here; left set, the next activation would fill
    // it once more and drop a selection made meanwhile.
    m_refreshNeeded = false;
    Refill();
}

// ---- high scores -----------------------------------------------------------------------------

CStatsHighScoresPage::CStatsHighScoresPage(CJWindow* parent, int32_t difficulty, const CGameStats* highlighted,
                                           const char* text, bool shownFirst)
    : CStatsTablePage(parent), m_difficulty(difficulty), m_highlighted(shownFirst ? highlighted : nullptr)
{
    // A negative difficulty stands for all of them together. The highlighted game is already
    // stored by the initializer list, as it must be before Build runs FillRows.
    SetText(difficulty < 0 ? s_highScoresTab.GetText() : GetDifficultyName(difficulty));
    Build();
    m_list->SetCompareFunction(&CStatsHighScoresPage::CompareRows);
    // Build handed over the rows before the comparator was set, so they are sorted again with it.
    m_list->SortAllRows();
    if (m_highlighted && m_highlightedRow >= 0)
        m_list->SelectItem(uint32_t(m_highlightedRow), true);
    if (shownFirst && text)
    {
        m_textLabel = new CJStaticText(this, DString(text));
        // The label may be no wider than the list and takes its height, plus one gap, away from
        // it, so the two share the space the list had alone.
        m_textLabel->SetTextLimits(m_list->Width(), -1);
        m_textLabel->SetWidth(m_list->Width());
        m_list->SetHeight(m_list->Height() - m_textLabel->Height() - GetSpacing());
        AddChild(m_textLabel, WindowPlacement::kBelow, m_list, kDefaultOffset, kDefaultOffset, 0);
    }
}

CStatsHighScoresPage::~CStatsHighScoresPage() = default;

void CStatsHighScoresPage::AddColumns()
{
    AddStatsColumns(m_header, kHighScoresColumns, 1);
}

void CStatsHighScoresPage::FillRows()
{
    // Row numbers are given out anew on each fill, so the old one must not survive.
    m_highlightedRow = -1;
    CStats& stats = GetStats();
    for (uint32_t i = 0; i < stats.GetPlayerCount(); ++i)
    {
        CPlayerStats* player = stats.GetPlayer(i);
        // A player who never played the set has no games in it, and gets no record.
        const CPlayerStatsForRoundSet* record = player->FindStatsForRoundSet(CPlayerStats::kSelectedRoundSet);
        // The test of record is part of the loop condition, so a player without a record adds no
        // rows.
        for (uint32_t g = 0; record && g < record->GetGameCount(); ++g)
        {
            const CGameStats* game = record->GetGame(g);
            // The sign is tested before the cast: on the page of all difficulties the value is
            // negative and no game is left out.
            if (m_difficulty >= 0 && game->m_LevelOfDifficulty != uint32_t(m_difficulty))
                continue;
            DString row;
            row.Format(
                "%s\t%s\t%s\t%s\t%s\t%s", CellSafe(player->m_Name).CStr(), WithCommas(game->m_PointsScored).CStr(),
                GetDifficultyName(int32_t(game->m_LevelOfDifficulty)).CStr(), Duration(game->m_SecondsPlayed).CStr(),
                game->FormatStartingRound().CStr(), game->FormatEndingRound().CStr());
            const uint32_t index = m_rows.Add(row, i);
            // Compares addresses, so the highlighted game must be the very object held in the
            // record, not a copy. On pages not given one the pointer is null and nothing matches.
            if (game == m_highlighted && index != VirtualArrayBase::kNoIndex)
                m_highlightedRow = int32_t(index);
        }
    }
}

// Names compare as text ignoring case, difficulties by their level, and the other columns by the
// number read from the cell.
int CStatsHighScoresPage::CompareRows(uint32_t column, const DString& a, const DString& b, ListControlSource*, uint32_t,
                                      uint32_t)
{
    if (column == 0)
        return a.CompareNoCase(b);
    int va, vb;
    if (column == 2)
    {
        // The cell holds the name that GetDifficultyName returned, which is turned back into its
        // level here; alphabetical order would not follow the difficulty.
        va = int(GetDifficultyFromName(a.CStr()));
        vb = int(GetDifficultyFromName(b.CStr()));
    }
    else
    {
        va = a.ToInt();
        vb = b.ToInt();
    }
    // Gives 1, 0 or -1 without a subtraction that could overflow: 3 against 5 is 0 - 1 = -1.
    return (va > vb) - (va < vb);
}

// ---- the window ------------------------------------------------------------------------------

CStatisticsWindow::CStatisticsWindow(CJWindow* parent, int32_t difficulty, const CGameStats* highlighted,
                                     const char* text)
    : CJNavigableDialog(parent, s_title.GetText())
{
    // Sent on construction and answered by kFullScreenWindowNotOpen in the destructor, so the pair
    // stays matched however the window ends.
    SendGameMessage(GameMessage::kFullScreenWindowOpen);
    AddCloseButton();
    // Brought into range before it is used as an index into m_scores; an unknown difficulty is
    // treated as none.
    if (difficulty < -1 || difficulty > int32_t(kInsaneDifficulty))
        difficulty = -1;

    m_tabs = new CJTabControl(this);
    m_players = new CStatsPlayersPage(m_tabs);
    m_tabs->AddTab(m_players);
    // One place for all difficulties plus one for each level. Changing the number of levels
    // without the array stops the build here instead of letting the loop write past the end.
    static_assert(std::extent_v<decltype(m_scores)> == 1 + kDifficultyLevels);
    // The page for d goes into place d + 1, so -1 lands in 0 and difficulty 0 in 1. Only the page
    // whose d equals the requested difficulty uses the highlighted game and the text; for -1 that
    // is the page of all difficulties, although the window opens on the players.
    for (int32_t d = -1; d <= int32_t(kInsaneDifficulty); ++d)
    {
        auto* page = new CStatsHighScoresPage(m_tabs, d, highlighted, text, d == difficulty);
        m_scores[d + 1] = page;
        m_tabs->AddTab(page);
    }
    // A game of one difficulty opens on that difficulty's high scores, else the players.
    m_tabs->SelectPage(difficulty < 0 ? static_cast<CJWindow*>(m_players) : m_scores[difficulty + 1]);
    m_tabs->FitPages();
    AddChild(m_tabs, WindowPlacement::kTopLeft, nullptr, kDefaultOffset, kDefaultOffset, 0);

    m_close = new CJButton(this, s_close.GetText(), nullptr);
    AddChild(m_close, WindowPlacement::kCentredBelowPrevious, nullptr, kDefaultOffset, kDefaultOffset, 0);
    // The one button serves as both default and cancel, since there is nothing to confirm or
    // discard.
    SetDefaultButton(m_close);
    SetCancelButton(m_close);
}

CStatisticsWindow::~CStatisticsWindow()
{
    SendGameMessage(GameMessage::kFullScreenWindowNotOpen);
}

CStatsHighScoresPage* CStatisticsWindow::GetHighScoresPage(int32_t difficulty) const
{
    // Uses the same shift by one as the constructor and returns null outside -1 to
    // kInsaneDifficulty.
    return difficulty >= -1 && difficulty <= int32_t(kInsaneDifficulty) ? m_scores[difficulty + 1] : nullptr;
}

bool CStatisticsWindow::Close()
{
    // The flag keeps the message to a single sending when Close is called again. It goes out
    // before the base class closes, while the window still exists. A window destroyed without
    // Close does not send it.
    if (!m_closingSent)
    {
        m_closingSent = true;
        SendGameMessage(GameMessage::kStatsWindowClosing);
    }
    return CJNavigableDialog::Close();
}

void CStatisticsWindow::OnChildNotify(CJWindow* child, int code)
{
    // A null child means that the notification comes from the window itself. The height on screen
    // is set at the first paint, which overrides the position given at placement, and the
    // notification still goes on to the base class.
    if (code == WindowNotify::kFirstPaint && !child)
        SetY(kTopOnScreen);
    if (code == WindowNotify::kChosen && child && child == m_close)
    {
        // The call arrives from the button, a child of this window, so closing waits until the
        // notification has been dealt with.
        CloseLater();
        return;
    }
    CJNavigableDialog::OnChildNotify(child, code);
}

void CStatisticsWindow::OpenEditDialog(uint32_t player)
{
    CPlayerStats* record = GetStats().GetPlayer(player);
    if (!record)
        return;
    // Receives the existing record, so the dialog edits that player instead of making a new one.
    auto* dialog = new CNewPlayerDialog(this, s_editPlayer.CStr(), record);
    dialog->SetModal(true);
    AddChild(dialog, WindowPlacement::kCentred, nullptr, kDefaultOffset, kDefaultOffset, kNoGrow);
    BringChildToFront(dialog);
    // Remembered so that RemoveChild can tell this dialog from the other children.
    m_editDialog = dialog;
}

void CStatisticsWindow::RemoveChild(CJWindow* child)
{
    // The child is taken out first, so the refill runs with the dialog already gone from the
    // window. Other children, such as the box asking about a deletion, cause no refill here;
    // DeleteSelectedPlayer does its own.
    CJNavigableDialog::RemoveChild(child);
    // The rows carry player indices: refilled as the dialog leaves, before
    // any press can act on them.
    if (m_editDialog.Names(child))
    {
        m_editDialog.Reset();
        if (m_players)
            m_players->OnEditClosed();
    }
}
