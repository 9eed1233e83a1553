/*
 * Lets the user choose who plays and create or edit a player record. The selection dialog shows
 * the players in the shared statistics as buttons or as a scrolling list, makes the chosen one
 * current, then gives way to the round set, resume or new game dialog. The player dialog edits
 * either a record handed to it or a fresh one that it owns until Save passes it to the statistics.
 * The name and ship stay in the dialog's own controls and fields until Save has accepted the name.
 * A new player's dialog leads back to a newly built selection, whether saved or cancelled.
 */
#include "game/frontend/PlayerDialogs.h"

#include <algorithm>
#include <cstdint>

#include "foundation/LocalizedText.h"
#include "game/frontend/NewGameDialogs.h"
#include "game/frontend/RoundSetDialogs.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CPlayerShipAI.h"
#include "game/play/CSpriteWindow.h"
#include "game/rounds/CRoundSet.h"
#include "game/stats/CStats.h"
#include "game/play/Tutorial.h"
#include "images/SequenceList.h"
#include "ui/CJButton.h"
#include "ui/CJEditBox.h"
#include "ui/CJListBox.h"
#include "ui/CJStaticText.h"
#include "ui/JWindowToolkit.h"

namespace
{

const LocalizedText s_selectTitle("Select Player", "Title of the player selection");
const LocalizedText s_newPlayer("New Player", "Button of the player selection; title of the new player dialog");
const LocalizedText s_name("Name:", "Label of the new player dialog's name");
const LocalizedText s_resetTutorial("Reset Tutorial", "Button of the player dialog");
const LocalizedText s_resetTutorialTip(
    "Click to re-start the tutorial from the beginning and show each tutorial lesson the next time it is relevant.",
    "Tooltip of the player dialog's Reset Tutorial button");
const LocalizedText s_save("Save", "Button of the player dialog");
const LocalizedText s_cancel("Cancel", "Button of the player dialog");
const LocalizedText s_incomplete("Incomplete Player", "Title of the message when a new player has no name");
const LocalizedText s_needName("You must enter a name for the new player.", "Message when a new player has no name");
const LocalizedText s_nameTaken("Name Taken", "Title of the message when another player has the name");
const LocalizedText s_takenText("Another player is already called \"%s\". Choose another name, so that each "
                                "player's button and high scores say who they are.",
                                "%s: the name typed");

constexpr int32_t kPlayerButtonWidth = 230;
constexpr int32_t kNameBoxWidth = 200;
constexpr int32_t kGapUnits = 6;
// A list of players leaves this many rows of the screen to the title bar,
// "New Player" and the gaps around them.
constexpr int64_t kRoomAroundList = 5;
// Added to a button's height to estimate one row when deciding between buttons and a list.
constexpr int64_t kRowGap = 4;

// An empty text counts as blank too, because the loop then finds nothing to reject.
bool IsBlankName(const DString& text)
{
    for (unsigned i = 0; i < text.GetLength(); ++i)
    {
        const char16_t c = text.GetAt(i);
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return false;
    }
    return true;
}

// Names are told apart as a player reads them: blanks around a name and the
// letters' case make no other name.
DString PlainName(const DString& name)
{
    DString plain = name;
    plain.TrimLeft();
    plain.TrimRight();
    return plain;
}

// Returns the first player whose name matches, or null. The record passed as except is skipped, so
// that an edited player can keep its own name; a new record is not in the statistics yet, so for
// it every player is compared. With "Anna" present, " anna " is found.
const CPlayerStats* PlayerNamed(const CStats& stats, const DString& name, const CPlayerStats* except)
{
    const DString sought = PlainName(name);
    for (uint32_t i = 0; i < stats.GetPlayerCount(); ++i)
    {
        const CPlayerStats* player = stats.GetPlayer(i);
        if (player != except && PlainName(player->m_Name).CompareTextNoCase(sought.CStr()) == 0)
            return player;
    }
    return nullptr;
}

// A record with its defaults: a bare one holds sequence 0 ("!None") as its
// ship, which the preview shows as nothing.
CPlayerStats* NewPlayerRecord()
{
    // The caller owns the record returned.
    auto* player = new CPlayerStats;
    player->ResetToDefaults();
    return player;
}

// The ship sprite of the preview: the player ship's behaviour on a sprite of
// its own, updated once so that it shows its body at once. It holds no
// control set: with one it follows the pointer across the play area, out of
// the preview window, which then shows nothing of it.
CLayeredSprite* MakeShipSprite(uint32_t ship)
{
    auto* sprite = new CLayeredSprite();
    auto* ai = new CPlayerShipAI(sprite, nullptr, ship);
    sprite->AddAI(ai);
    sprite->Update();
    return sprite;
}

} // namespace

// The ship's place in the sequence name decides, whatever its letter case: the folder needs a
// slash on both sides. A null name is not selectable.
bool IsSelectablePlayerShip(const char* sequenceName)
{
    return sequenceName && DString(sequenceName).FindTextNoCase("/Selectable Player Ships/") >= 0;
}

// ---- Select Player -------------------------------------------------------------------------

CSelectPlayerDialog::CSelectPlayerDialog(CJWindow* parent) : CJNavigableDialog(parent, s_selectTitle.GetText())
{
    AddCloseButton();
    CStats& stats = GetStats();
    const uint32_t count = stats.GetPlayerCount();
    // A file may hold any number of players: a column of buttons taller
    // than the screen would put the first ones out of reach. Then the
    // players are a list that scrolls, chosen as a button is (a double click
    // or Return).
    auto* probe = new CJButton(this, s_newPlayer.GetText(), nullptr);
    // The probe exists only to measure a button's height in the current look; it is destroyed
    // before the layout starts.
    const int64_t rowHeight = probe->Height() + kRowGap;
    probe->Destroy();
    // Without a parent the room is practically unlimited, so buttons are used.
    const int64_t room = parent ? parent->Height() : INT32_MAX;
    const int64_t listHeight = room - kRoomAroundList * rowHeight;
    // With rows of 34 on a screen 600 high, the list height is 600 - 5 * 34 = 430: 12 players
    // (408) stay buttons, 13 (442) become a list. A screen too low for a list of more than one row
    // keeps the buttons as well. The 64-bit product keeps a large count from overflowing.
    if (int64_t(count) * rowHeight > listHeight && listHeight > rowHeight)
    {
        m_list = new CJListBox(this, static_cast<VirtualArrayBase*>(nullptr), nullptr, 0, 0);
        // Each row carries its player's index as its value, which is how a chosen row is turned
        // back into a player and the current player into a row.
        for (uint32_t i = 0; i < count; ++i)
            m_rows.Add(stats.GetPlayer(i)->m_Name, i);
        m_list->SetList(&m_rows, nullptr);
        m_list->SetSize(kPlayerButtonWidth, int32_t(listHeight));
        AddChild(m_list, WindowPlacement::kTopLeft, nullptr, kDefaultOffset, kDefaultOffset, 0);
    }
    // A button's position in m_playerButtons equals its player's index; OnChildNotify passes that
    // position on to ChoosePlayer.
    for (uint32_t i = 0; i < count && !m_list; ++i)
    {
        auto* button = new CJButton(this, stats.GetPlayer(i)->m_Name, nullptr);
        button->SetWidth(kPlayerButtonWidth);
        AddChild(button, i == 0 ? WindowPlacement::kTopLeft : WindowPlacement::kBelowPrevious, nullptr, kDefaultOffset,
                 kDefaultOffset, 0);
        m_playerButtons.push_back(button);
    }
    m_newPlayer = new CJButton(this, s_newPlayer.GetText(), nullptr);
    AddChild(m_newPlayer, WindowPlacement::kCentredBelowPrevious, nullptr, kDefaultOffset, kGapUnits, 0);
    m_newPlayer->SetEnabled(count < kMaxPlayers);
    if (m_list)
    {
        m_list->SelectItem(m_rows.IndexOfValue(stats.GetCurrentPlayerIndex()), true);
        BringChildToFront(m_list);
        JWindow_GetToolkit().focusVisible = true;
    }

    // The current player's button becomes both the default and the front child, the two places
    // GetReturnButton looks, so Return picks the same player again.
    if (CJButton* current = GetPlayerButton(stats.GetCurrentPlayerIndex()))
    {
        SetDefaultButton(current);
        BringChildToFront(current);
        JWindow_GetToolkit().focusVisible = true;
    }
    SetCancelButton(GetCloseButton());
    // Must come last: it reads the default button and the front child set above.
    LightReturnButton();
}

CSelectPlayerDialog::~CSelectPlayerDialog() = default;

// Null, the close button and the list are not choices.
bool CSelectPlayerDialog::IsChoiceButton(const CJWindow* window) const
{
    return window && (window == m_newPlayer ||
                      std::find(m_playerButtons.begin(), m_playerButtons.end(), window) != m_playerButtons.end());
}

// The front child wins if it is an enabled choice; otherwise the default button is used if it is a
// choice. With the close button in front, for example, the default player's button is returned.
// Null means that there is no such button.
CJButton* CSelectPlayerDialog::GetReturnButton() const
{
    CJWindow* front = GetFirstChild();
    if (IsChoiceButton(front) && front->IsEnabled())
        return static_cast<CJButton*>(front);
    CJWindow* fallback = GetDefaultButton();
    return IsChoiceButton(fallback) ? static_cast<CJButton*>(fallback) : nullptr;
}

// At most one button ends up lit; when GetReturnButton gives null, all of them go dark.
void CSelectPlayerDialog::LightReturnButton()
{
    CJButton* lit = GetReturnButton();
    for (CJButton* button : m_playerButtons)
        button->SetHighlighted(button == lit);
    m_newPlayer->SetHighlighted(m_newPlayer == lit);
}

// The front child can change at any time, so the highlight is worked out again after the base
// class has done its update.
void CSelectPlayerDialog::Update(float seconds)
{
    CJNavigableDialog::Update(seconds);
    LightReturnButton();
}

void CSelectPlayerDialog::OnChildNotify(CJWindow* child, int code)
{
    if (code == WindowNotify::kChosen && child == m_newPlayer)
    {
        if (!m_newPlayer->IsEnabled())
            return;
        // Closes this dialog: nothing of it is used afterwards.
        HandOverReplaced(new CNewPlayerDialog(GetParent(), s_newPlayer.GetText(), nullptr), true);
        return;
    }
    // Without a list m_list is null, and the last test keeps a null child from matching it.
    if (code == WindowNotify::kChosen && child == m_list && m_list)
    {
        const uint32_t row = m_list->GetSelectedItemId();
        // A row id outside the rows chooses nothing and leaves the dialog open.
        if (row < m_rows.GetCount())
            ChoosePlayer(m_rows.GetValue(row));
        return;
    }
    if (code == WindowNotify::kChosen)
        for (uint32_t i = 0; i < m_playerButtons.size(); ++i)
            if (child == m_playerButtons[i])
            {
                // The choice may replace this dialog, so the loop over its buttons must end here.
                ChoosePlayer(i);
                return;
            }
    CJNavigableDialog::OnChildNotify(child, code);
}

// An index no longer valid leaves the dialog open. Otherwise the player is made current first,
// because the next dialog depends on it: with two or more round sets the set is asked for, else a
// suspended game is offered for resuming, else a new game is set up.
void CSelectPlayerDialog::ChoosePlayer(uint32_t index)
{
    CStats& stats = GetStats();
    // The list may have changed under the dialog (a player deleted elsewhere).
    if (index >= stats.GetPlayerCount())
        return;
    stats.SetCurrentPlayer(index);
    // Fetched before ReplaceWith, since the next dialog belongs to the same parent.
    CJWindow* parent = GetParent();
    if (GetRoundSetList().GetCount() >= 2)
        ReplaceWith(new CSelectRoundSetDialog(parent, false), true);
    else
    {
        if (stats.GetResumableGame())
            ReplaceWith(new CResumeGameDialog(parent, false), true);
        else
            ReplaceWith(new CNewGameOptionsDialog(parent), true);
    }
}

// ---- New Player ----------------------------------------------------------------------------

CNewPlayerDialog::CNewPlayerDialog(CJWindow* parent, const DString& title, CPlayerStats* player)
    : CJNavigableDialog(parent, title), m_player(player ? player : NewPlayerRecord()), m_ownsPlayer(player == nullptr),
      m_returnToSelection(player == nullptr), m_ship(m_player->m_ShipArt)
{
    // A new player starts with an empty name box instead of a default name, so Save insists on a
    // name being typed.
    if (!player)
        m_player->m_Name.Empty();

    auto* label = new CJStaticText(this, s_name.GetText());
    AddChild(label, WindowPlacement::kTopLeft, nullptr, kDefaultOffset, kDefaultOffset, 0);
    m_name = new CJEditBox(this, m_player->m_Name);
    m_name->SetWidth(kNameBoxWidth);
    AddChild(m_name, WindowPlacement::kRightOfPreviousCentred, label, kDefaultOffset, kDefaultOffset, 0);

    // Only an existing player can have lessons to forget; the button is disabled when the history
    // is empty.
    if (!m_ownsPlayer)
    {
        m_resetTutorial = new CJButton(this, s_resetTutorial.GetText(), nullptr);
        m_resetTutorial->SetTooltip(s_resetTutorialTip.GetText(), 0);
        AddChild(m_resetTutorial, WindowPlacement::kCentredBelowPrevious, nullptr, kDefaultOffset, kDefaultOffset, 0);
        m_resetTutorial->SetEnabled(GetTutorialHistory(m_player)->HasEntries());
    }

    m_preview = new CSpriteWindow(this, MakeShipSprite(m_ship));
    AddChild(m_preview, WindowPlacement::kCentredBelowPrevious, nullptr, kDefaultOffset, kDefaultOffset, 0);
    m_next = new CJButton(this, ">", nullptr);
    AddChild(m_next, WindowPlacement::kRightOf, m_preview, kDefaultOffset, kDefaultOffset, 0);
    // Lines up the arrow's bottom with the preview's: a preview ending at 200 puts a button 24
    // high at 176.
    m_next->SetY(m_preview->GetRect().bottom - m_next->Height());
    m_previous = new CJButton(this, "<", nullptr);
    AddChild(m_previous, WindowPlacement::kLeftOf, m_preview, kDefaultOffset, kDefaultOffset, 0);
    m_previous->SetY(m_preview->GetRect().bottom - m_previous->Height());

    m_save = new CJButton(this, s_save.GetText(), nullptr);
    AddChild(m_save, WindowPlacement::kBelow, m_preview, kDefaultOffset, kGapUnits, 0);
    m_cancel = new CJButton(this, s_cancel.GetText(), nullptr);
    AddChild(m_cancel, WindowPlacement::kRightOfPrevious, nullptr, kDefaultOffset, kDefaultOffset, 0);
    LayoutChildrenInRows(m_save, m_cancel, 0, false, false, -999);

    SetDefaultButton(m_save);
    SetCancelButton(m_cancel);
    BringChildToFront(m_name);
}

CNewPlayerDialog::~CNewPlayerDialog()
{
    // Save clears the flag when it gives the record away, so only a record never added is deleted
    // here.
    if (m_ownsPlayer)
        delete m_player;
}

void CNewPlayerDialog::OnChildNotify(CJWindow* child, int code)
{
    if (code != WindowNotify::kChosen)
    {
        CJNavigableDialog::OnChildNotify(child, code);
        return;
    }
    if (child == m_next)
        StepShip(1);
    else if (child == m_previous)
        StepShip(-1);
    else if (child == m_resetTutorial && m_resetTutorial)
    {
        // Takes effect at once, unlike the name and ship, which wait for Save; Cancel does not
        // bring the history back.
        CTutorialHistory* history = GetTutorialHistory(m_player);
        history->Clear();
        m_resetTutorial->SetEnabled(history->HasEntries());
    }
    else if (child == m_save)
        Save();
    else if (child == m_cancel)
        Finish();
    else
        CJNavigableDialog::OnChildNotify(child, code);
}

// Moves to the next selectable ship in the given direction, wrapping at both ends. With 5
// sequences, stepping forward from 4 tries 0, 1, 2, 3 and finally 4 again, so a sole selectable
// ship finds itself. The wrap is tested before subtracting because the index is unsigned. An index
// beyond the list starts from 0.
void CNewPlayerDialog::StepShip(int direction)
{
    SequenceList& sequences = GetSequenceList();
    const uint32_t count = sequences.GetCount();
    if (count == 0)
        return;
    // One pass at most: without any selectable ship the choice stays.
    uint32_t ship = m_ship < count ? m_ship : 0;
    for (uint32_t step = 0; step < count; ++step)
    {
        ship = direction > 0 ? (ship + 1 == count ? 0 : ship + 1) : (ship == 0 ? count - 1 : ship - 1);
        if (IsSelectablePlayerShip(sequences.GetItemName(ship)))
        {
            m_ship = ship;
            ShowShip();
            return;
        }
    }
}

void CNewPlayerDialog::ShowShip()
{
    // Read before the sprite changes, as the window's size may follow the new ship. An old preview
    // from 100 to 200 with its bottom at 180 puts a new one of 60 by 50 at x = (300 - 60) / 2 =
    // 120 and y = 130.
    const FrameRect before = m_preview->GetRect();
    m_preview->SetSprite(MakeShipSprite(m_ship));
    // Stays centred where the old preview stood, its bottom on the buttons'.
    m_preview->SetPosition((before.left + before.right - m_preview->Width()) / 2, before.bottom - m_preview->Height());
}

// Both name checks come before any write, so a refused save leaves the record untouched and the
// dialog open, with the name box in front for another try.
void CNewPlayerDialog::Save()
{
    if (IsBlankName(m_name->GetText()))
    {
        BringChildToFront(m_name);
        OpenModalMessageBox(s_incomplete.GetText(), s_needName.GetText());
        return;
    }
    CStats& stats = GetStats();
    if (PlayerNamed(stats, m_name->GetText(), m_player))
    {
        BringChildToFront(m_name);
        DString text;
        text.Format(s_takenText.CStr(), PlainName(m_name->GetText()).CStr());
        OpenModalMessageBox(s_nameTaken.GetText(), text);
        return;
    }
    // The name is stored as typed; blanks around it are ignored only when names are compared.
    m_player->m_Name = m_name->GetText();
    m_player->m_ShipArt = m_ship;
    if (m_ownsPlayer)
    {
        // The statistics copy the record in and delete ours.
        CPlayerStats* added = m_player;
        // Cleared before the hand-over, so that the destructor cannot delete the record a second
        // time.
        m_ownsPlayer = false;
        stats.AddPlayer(added);
        // The old pointer is dead after AddPlayer. This relies on the added player having become
        // the current one.
        m_player = stats.GetCurrentPlayer();
    }
    stats.Save();

    BrickGameHooks* game = GetBrickGameHooks();
    // A running game shows the new ship at once, but only if the edited player is the one playing.
    // There may be no ship at that moment, hence the null check.
    if (game && game->IsPlaying() && m_player == stats.GetCurrentPlayer())
        if (CPlayerShipAI* ship = GetPlayerShipAI())
            ship->SetShipSequence(m_ship);
    Finish();
}

// Uses a flag of its own because Save has already cleared m_ownsPlayer by the time a new player
// gets here. An edited player's dialog simply closes.
void CNewPlayerDialog::Finish()
{
    if (!m_returnToSelection)
    {
        Close();
        return;
    }
    HandOverReplaced(new CSelectPlayerDialog(GetParent()), true);
}
