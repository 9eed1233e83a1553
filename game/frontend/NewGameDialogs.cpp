/*
 * Lets the player pick difficulty and starting point for a new game, or resume a suspended one.
 * The first dialog shows one button per group of ten rounds; choosing an open group stores the
 * difficulty and checkpoint, then either starts the game or hands over to a second dialog with one
 * button per round. That dialog reads the difficulty back from the player's statistics, so it must
 * be stored first. Both build their thumbnail grids with the same helpers and read progress from
 * the current round set. Paths that start or resume a game drop the replaced windows and request
 * the close before calling the game.
 */
#include "game/frontend/NewGameDialogs.h"

#include <algorithm>
#include <optional>
#include <type_traits>

#include "foundation/DString.h"
#include "foundation/LocalizedText.h"
#include "game/frontend/RoundSetDialogs.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/Playfield.h"
#include "game/rounds/CBrickLayout.h"
#include "game/rounds/CRoundSet.h"
#include "game/stats/CStats.h"
#include "images/CFrame.h"
#include "images/CSequenceBrowsableImage.h"
#include "images/SequenceList.h"
#include "images/TextAlign.h"
#include "objects/BoundMethodAction.h"
#include "ui/CJBevelFrame.h"
#include "ui/CJStaticText.h"
#include "ui/CScreenWindow.h"
#include "ui/CWindowedBrowsableImage.h"

namespace
{
const LocalizedText s_title("New Game Options", "Title of the new game options");
const LocalizedText s_difficultyLabel("&Difficulty:", "Label of the difficulty buttons");
// Gives the label a roomy size while the dialog is laid out; the constructor puts the real text in
// at the end.
const LocalizedText s_roundSetWidth("Round Set: Xxxx xxx Xxx", "Sizes the round-set label; not shown");
const LocalizedText s_roundSet("Round Set: ", "Before the round set's name");
const LocalizedText s_change("Change", "Button that picks another round set");
const LocalizedText s_changeTip("Click to select a different set of rounds to play.  Use this to access expansion "
                                "packs and user made rounds.",
                                "Tooltip of the round set's Change button");
const LocalizedText s_instruction("Click on the image of the round you would like to start from",
                                  "Instruction of the new game options");
const LocalizedText s_groupAllRings("Every ring in this round group was collected", "Tooltip of a coin mark");
const LocalizedText s_roundAllRings("Every ring in this round was collected", "Tooltip of a coin mark");
const LocalizedText s_oneRing("Only 1 ring collected", "Tooltip of a faint coin mark");
const LocalizedText s_someRings("Only %d[Rings] rings collected", "Tooltip of a faint coin mark");
const LocalizedText s_lockedTitle("Round not enabled yet", "Title of the locked checkpoint message");
const LocalizedText s_lockedText("You cannot start from that round because you have not progressed that far in the "
                                 "game.  Each time you beat a set of ten rounds, you earn the right to start future "
                                 "games at the beginning of the next set of rounds.",
                                 "Text of the locked checkpoint message");
const LocalizedText s_resumeTitle("Resume Game", "Title of the resume prompt");
const LocalizedText s_resumeRoundSet("The selected round set has a previously suspended game.  Press \"Resume Play\" "
                                     "to resume the previous game.",
                                     "Text of the resume prompt");
const LocalizedText s_resumePlayer("The selected player has a previously suspended game.  Press \"Resume Play\" "
                                   "to resume the previous game.",
                                   "Text of the resume prompt");
const LocalizedText s_cancel("&Cancel", "Button of the resume prompt");
const LocalizedText s_resume("&Resume Play", "Button of the resume prompt");

// Group g covers rounds g * 10 to g * 10 + 9, counted from 0, with the last group cut at the end
// of the set. Checkpoints are stored as group numbers, so changing this changes what saved
// checkpoints mean.
constexpr uint32_t kGroupSize = 10;
constexpr const char* kHolderName = "~StartingLevelButtonHolder";

// May be null, so each caller tests it. Without progress no ring counts are shown and the first
// group alone is open.
CPlayerStatsForRoundSet* Progress()
{
    return GetStats().GetCurrentRoundSetStats();
}

uint32_t RoundCount()
{
    CRoundSet* set = GetCurrentRoundSet();
    return set ? set->GetRoundCount() : 0;
}

// A sequence mark on a button; it never takes a click, so the button does.
CWindowedBrowsableImage* AddMark(CJWindow* button, const char* sequence, WindowPlacement placement)
{
    SequenceList& list = GetSequenceList();
    // A sequence that is missing is reported and item 0 of the list is used instead, so a mark is
    // still created.
    const uint32_t index = list.FindOrReportMissing(sequence, 0);
    CWindowedBrowsableImage* mark = CWindowedBrowsableImage::CreateForObject(button, &list, index);
    mark->SetNotifyOnClick(false);
    button->AddChild(mark, placement, nullptr, 0, 0, CJWindow::kNoGrow | CJWindow::kPixelOffsets);
    return mark;
}

// The coin for a group or round: whole when every ring was collected, else
// paused and faint with the count when some were.
void AddRingMark(CJWindow* button, bool allRinged, uint32_t rings, const LocalizedText& allText)
{
    // The three outcomes are a moving coin for a full collection, no mark at all for zero rings,
    // and a still, faint coin whose tooltip gives the count.
    if (allRinged)
    {
        AddMark(button, "Coin", WindowPlacement::kBottomLeft)->SetTooltip(allText.GetText(), 0);
        return;
    }
    if (rings == 0)
        return;
    CWindowedBrowsableImage* mark = AddMark(button, "Coin", WindowPlacement::kBottomLeft);
    if (auto* image = static_cast<CSequenceBrowsableImage*>(mark->GetImage()))
    {
        // Holding the sequence at its first position keeps a partial coin from animating like a
        // completed one.
        image->Pause();
        image->SetPosition(0.0f);
    }
    mark->SetOpacity(0.3f);
    if (rings == 1)
    {
        mark->SetTooltip(s_oneRing.GetText(), 0);
    }
    else
    {
        DString text(s_someRings.GetText());
        // The placeholder is replaced as text, brackets included: 7 rings give "Only 7 rings
        // collected". A translation must keep the placeholder exactly, or the number is not
        // inserted. One ring has its own sentence because of the singular.
        text.ReplaceAllWithInt("%d[Rings]", int(rings));
        mark->SetTooltip(text, 0);
    }
}

// round picks the layout whose thumbnail is shown and textRound the number printed on it. Without
// a set, a layout or a thumbnail, the button keeps the size its text gave it.
CStartingRoundButton* MakeRoundButton(CJWindow* holder, uint32_t round, uint32_t textRound)
{
    DString number;
    FormatRoundNumber(number, textRound);
    auto* button = new CStartingRoundButton(holder, number);
    CRoundSet* set = GetCurrentRoundSet();
    CBrickLayout* layout = set ? set->GetRound(round) : nullptr;
    if (CFrame* thumbnail = layout ? layout->GetThumbnailFrame() : nullptr)
    {
        button->SetImage(thumbnail, false, true);
        // The bevel is added on both sides so that it does not cover the picture: an 80 by 60
        // thumbnail with a bevel of 3 makes an 86 by 66 button.
        button->SetSize(thumbnail->GetWidth() + 2 * button->GetBevelWidth(),
                        thumbnail->GetHeight() + 2 * button->GetBevelWidth());
    }
    return button;
}

// Rows of perRow buttons from the holder's top left.
void AddToRows(CJWindow* holder, std::vector<CStartingRoundButton*>& buttons, CStartingRoundButton* button,
               uint32_t perRow)
{
    // The position follows from how many buttons came before, so the vector must hold this
    // holder's buttons and no others, in order. With four per row, index 0 goes top left, 1 to 3
    // go right of their predecessor, 4 goes below 0 and 5 right of 4. perRow must not be 0.
    const size_t index = buttons.size();
    // Grows by a fifth, but by at least one: a full vector of 4 is given room for 5, and one of 10
    // is given room for 12.
    if (buttons.capacity() == index)
        buttons.reserve(std::max(index + 1, index + index / 5));
    buttons.push_back(button);
    if (index == 0)
        holder->AddChild(button, WindowPlacement::kTopLeft, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset,
                         0);
    else if (index % perRow == 0)
        holder->AddChild(button, WindowPlacement::kBelow, buttons[index - perRow], CJWindow::kDefaultOffset,
                         CJWindow::kDefaultOffset, 0);
    else
        holder->AddChild(button, WindowPlacement::kRightOf, buttons[index - 1], CJWindow::kDefaultOffset,
                         CJWindow::kDefaultOffset, 0);
}

CJWindow* MakeHolder(CJWindow* parent)
{
    auto* holder = new CJWindow(parent, kHolderName);
    holder->SetMargin(2);
    holder->SetSpacing(2);
    return holder;
}

// A round whose "Note 1" begins "No Rings" is not held against all-ringed.
bool IsRingFree(uint32_t round)
{
    // Index 0, the first round of the set, is the one round that can qualify; the others are
    // answered before the layout is looked up.
    if (round != 0)
        return false;
    CRoundSet* set = GetCurrentRoundSet();
    CBrickLayout* layout = set ? set->GetRound(0) : nullptr;
    return layout && layout->m_Note1.CompareTextNoCaseN("No Rings", 8) == 0;
}
} // namespace

// ---- the round button ----------------------------------------------------------------------

CStartingRoundButton::CStartingRoundButton(CJWindow* parent, const DString& text) : CJButton(parent, text, nullptr) {}

void CStartingRoundButton::Draw(CFrameInterface* frame)
{
    // The base button is drawn first so that the number lies on top of the thumbnail. Its anchor
    // is the lower right corner: for an 86 by 66 button with a bevel of 3 and a unit of 1 that is
    // 83, 58.
    CJButton::Draw(frame);
    const int32_t inset = GetBevelWidth();
    DrawText(frame, Width() - inset, Height() - inset - 5 * GetUnit(), TextAlign::kRight);
}

// ---- the new game options ----------------------------------------------------------------

CNewGameOptionsDialog::CNewGameOptionsDialog(CJWindow* parent) : CJNavigableDialog(parent, s_title.GetText())
{
    // Matched by the same call in the destructor, so the screen is invalidated both when the
    // dialog appears and when it goes.
    BrickGame_InvalidateScreen();
    AddCloseButton();
    auto* label = new CJStaticText(this, s_difficultyLabel.GetText());
    AddChild(label, WindowPlacement::kTopLeft, nullptr, kDefaultOffset, 0, 0);
    CJButton* previous = nullptr;
    for (uint32_t i = 0; i < 4; ++i)
    {
        // Each toggle is given the one before it, which ties the four together as one choice.
        m_difficulty[i] = new CJToggleButton(this, GetDifficultyName(int32_t(i)), previous);
        AddChild(m_difficulty[i], WindowPlacement::kRightOfPrevious, nullptr, kDefaultOffset, kDefaultOffset, 0);
        previous = m_difficulty[i];
    }
    CPlayerStats* player = GetStats().GetCurrentPlayer();
    static_assert(std::extent_v<decltype(m_difficulty)> == kDifficultyLevels);
    // A player without a stored choice does not arise here, but no player at all does, and then
    // normal is preselected. A stored value outside the range checks nothing, and
    // StartFromCheckpoint falls back to normal in that case.
    const uint32_t difficulty = player ? player->m_LastSelectedDifficulty : kNormalDifficulty;
    if (difficulty < kDifficultyLevels)
        m_difficulty[difficulty]->SetChecked(1);

    m_roundSetLabel = new CJStaticText(this, s_roundSetWidth.GetText());
    AddChild(m_roundSetLabel, WindowPlacement::kBelow, label, kDefaultOffset, kDefaultOffset, 0);
    if (GetRoundSetList().GetCount() <= 1)
    {
        m_change = new CJButton(this, s_change.GetText(), nullptr);
        m_change->SetTooltip(s_changeTip.GetText(), 0);
        AddChild(m_change, WindowPlacement::kRightOfPreviousCentred, m_roundSetLabel, kDefaultOffset, kDefaultOffset,
                 0);
    }
    auto* instruction = new CJStaticText(this, s_instruction.GetText());
    AddChild(instruction, WindowPlacement::kBelow, m_roundSetLabel, kDefaultOffset, kDefaultOffset, 0);

    auto* bevel = new CJBevelFrame(this, 1, 1);
    bevel->SetMargin(2);
    CJWindow* holder = MakeHolder(bevel);
    CPlayerStatsForRoundSet* progress = Progress();
    const uint32_t count = RoundCount();
    // A set without rounds has no group to start from.
    const uint32_t groups = count == 0 ? 0 : (count - 1) / kGroupSize + 1;
    // Held in an optional so that the batch can be ended at a chosen point, after the last button
    // but before the holder's height is read.
    std::optional<CJWindow::ChildLayoutBatch> rows(std::in_place, holder);
    for (uint32_t g = 0; g < groups; ++g)
    {
        const uint32_t first = g * kGroupSize;
        const uint32_t last = std::min(first + kGroupSize - 1, count - 1);
        bool allRinged = true;
        uint32_t rings = 0;
        for (uint32_t r = first; r <= last; ++r)
        {
            // One round with a missing ring clears the flag for the whole group, unless that round
            // is ring free. The count adds up the best result of each round: 3, 0 and 4 give 7.
            if (!(progress && progress->HasAllRingsInRound(r)) && !IsRingFree(r))
                allRinged = false;
            rings += progress ? progress->GetMostRingsFound(r) : 0;
        }
        // The first group is open even without progress; a later one needs its first round to be
        // open. A locked group still gets a button, and OnChildNotify answers a click on it with a
        // message.
        const bool unlocked = g == 0 || (progress && progress->IsRoundOpen(first));
        CStartingRoundButton* button = MakeRoundButton(holder, first, first);
        if (!unlocked)
            AddMark(button, "Locked Checkpoint", WindowPlacement::kCentred);
        AddRingMark(button, allRinged, rings, s_groupAllRings);
        AddToRows(holder, m_groups, button, 4);
        // The checkpoint used last becomes the default button. Moving it to the front changes the
        // order of the holder's children, which is why m_groups, and not that order, tells which
        // group a button stands for.
        if (progress && g == progress->m_LastSelectedCheckPoint)
        {
            SetDefaultButton(button);
            holder->BringChildToFront(button);
        }
    }
    rows.reset();
    // The full height must be taken as the scroll range before the holder is cut down to its
    // visible height. With rows 600 high the range is 0 to 600 while 382 show; in the other order
    // the range would end at 382.
    holder->SetScrollRange(0, holder->Height());
    holder->SetHeight(382);
    holder->SetScrollBarsEnabled(true);
    bevel->AddChild(holder, WindowPlacement::kTopLeft, nullptr, kDefaultOffset, kDefaultOffset, 0);
    AddChild(bevel, WindowPlacement::kCentredBelow, instruction, kDefaultOffset, kDefaultOffset, 0);
    SetCancelButton(GetCloseButton());

    if (m_change)
        m_change->SetX(GetClientWidth() - GetMargin() * GetUnit() - m_change->Width());
    CRoundSet* set = GetCurrentRoundSet();
    DString name;
    if (set)
        set->GetDisplayName(&name);
    DString text(s_roundSet.GetText());
    // Without a current set the name stays empty and the label shows just its prefix.
    text += name;
    m_roundSetLabel->SetText(text);
}

CNewGameOptionsDialog::~CNewGameOptionsDialog()
{
    BrickGame_InvalidateScreen();
}

void CNewGameOptionsDialog::OnChildNotify(CJWindow* child, int code)
{
    if (code == WindowNotify::kFirstPaint && !child)
    {
        SetY(58);
        CJNavigableDialog::OnChildNotify(child, code);
        return;
    }
    if (code == WindowNotify::kChosen && child && child == m_change)
    {
        if (GetRoundSetList().GetCount() > 1)
            CloseLater();
        else
            ReplaceWith(new CSelectRoundSetDialog(GetParent(), false), true);
        return;
    }
    const auto found = std::find(m_groups.begin(), m_groups.end(), child);
    if (code == WindowNotify::kChosen && child && found != m_groups.end())
    {
        // The position in m_groups is the group number, so the third button gives 2 and its first
        // round is 20. Progress is asked for again here instead of being kept from the
        // constructor.
        const uint32_t g = uint32_t(found - m_groups.begin());
        CPlayerStatsForRoundSet* progress = Progress();
        if (g == 0 || (progress && progress->IsRoundOpen(g * kGroupSize)))
        {
            m_checkpoint = g;
            StartFromCheckpoint();
        }
        else
        {
            OpenModalMessageBox(s_lockedTitle.GetText(), s_lockedText.GetText());
        }
        return;
    }
    CJNavigableDialog::OnChildNotify(child, code);
}

void CNewGameOptionsDialog::StartFromCheckpoint()
{
    // Stays at normal when no toggle is checked, so there is a valid difficulty in every case.
    uint32_t difficulty = kNormalDifficulty;
    for (uint32_t i = 0; i < 4; ++i)
        if (m_difficulty[i]->GetChecked())
            difficulty = i;
    // Stored before the branch below because CStartingRoundDialog is not given the difficulty: its
    // StartFromRound reads it from the player. Without a player, that dialog starts at normal.
    if (CPlayerStats* player = GetStats().GetCurrentPlayer())
        player->m_LastSelectedDifficulty = difficulty;
    CPlayerStatsForRoundSet* progress = Progress();
    if (progress)
        progress->SetLastSelectedCheckPoint(m_checkpoint);
    const uint32_t count = RoundCount();
    const uint32_t first = m_checkpoint * kGroupSize;
    // The end is cut to the set: with 25 rounds, checkpoint 2 gives rounds 20 to 24. With 40
    // rounds, checkpoint 1 gives 10 to 19, and the round-by-round choice appears if round 20 is
    // open.
    const uint32_t last = std::min(first + kGroupSize - 1, count == 0 ? 0 : count - 1);
    // A block whose rounds are all open offers them one by one; a block of
    // one round (a one-round set: its round 0 counts as completed) has
    // nothing to choose among.
    if (first == last || !progress || !progress->IsRoundOpen(last + 1))
    {
        DiscardReplacedWindows();
        // A deferred close, since this runs inside the notification from one of the dialog's own
        // buttons, and the button and the dialog are still in use.
        CloseLater();
        if (BrickGameHooks* game = GetBrickGameHooks())
            game->StartNewGame(difficulty, first);
        return;
    }
    ReplaceWith(new CStartingRoundDialog(GetParent(), first, last), true);
}

// ---- the starting round ------------------------------------------------------------------

CStartingRoundDialog::CStartingRoundDialog(CJWindow* parent, uint32_t firstRound, uint32_t lastRound)
    : CJNavigableDialog(parent, s_title.GetText()), m_first(firstRound)
{
    const uint32_t count = RoundCount();
    // The range is limited again here, so the dialog does not depend on its caller for staying
    // within the set.
    m_last = std::min(lastRound, count == 0 ? 0 : count - 1);
    AddCloseButton();
    auto* instruction = new CJStaticText(this, s_instruction.GetText());
    AddChild(instruction, WindowPlacement::kTopLeft, nullptr, kDefaultOffset, kDefaultOffset, 0);

    auto* bevel = new CJBevelFrame(this, 1, 1);
    bevel->SetMargin(2);
    CJWindow* holder = MakeHolder(bevel);
    CPlayerStatsForRoundSet* progress = Progress();
    CRoundSet* set = GetCurrentRoundSet();
    std::optional<CJWindow::ChildLayoutBatch> rows(std::in_place, holder);
    // The count test is needed because an empty set gives m_last the value 0, and the loop would
    // otherwise run once for a round that does not exist.
    for (uint32_t r = m_first; count > 0 && r <= m_last; ++r)
    {
        CStartingRoundButton* button = MakeRoundButton(holder, r, r);
        if (CBrickLayout* layout = set ? set->GetRound(r) : nullptr)
            button->SetTooltip(layout->m_DisplayName.localized.IsEmpty() ? layout->m_DisplayName.text
                                                                         : layout->m_DisplayName.localized,
                               0);
        // The round number is bound into the action, so a press goes straight to StartFromRound.
        // No lookup by button position is needed, unlike in the group dialog.
        button->SetAction(new CMemberCommandWithArgument<CStartingRoundDialog, uint32_t>(
            this, &CStartingRoundDialog::StartFromRound, r));
        const bool allRinged = progress && progress->HasAllRingsInRound(r);
        AddRingMark(button, allRinged, progress ? progress->GetMostRingsFound(r) : 0, s_roundAllRings);
        // Five per row, so a full block of ten rounds makes two rows.
        AddToRows(holder, m_rounds, button, 5);
        if (progress && r == progress->m_LastSelectedStartingRound)
        {
            SetDefaultButton(button);
            holder->BringChildToFront(button);
        }
    }
    rows.reset();
    bevel->AddChild(holder, WindowPlacement::kTopLeft, nullptr, kDefaultOffset, kDefaultOffset, 0);
    AddChild(bevel, WindowPlacement::kBelow, instruction, kDefaultOffset, kDefaultOffset, 0);

    // The two-line sample text gives the area its height, and the width is taken from the grid
    // above. The text is then emptied quietly, leaving an area with room for a round's name and
    // ring count.
    m_tooltipArea = new CJStaticText(this, "1\n2");
    m_tooltipArea->SetWidth(bevel->Width());
    AddChild(m_tooltipArea, WindowPlacement::kBelowPrevious, bevel, kDefaultOffset, kDefaultOffset, 0);
    m_tooltipArea->SetTextQuiet(DString());
    // The dialog may not be attached to a screen window yet while it is being constructed, so the
    // parent is tried as well. When neither is a screen window, the area stays unused.
    if (CScreenWindow* screen = GetScreenWindow())
        screen->SetTooltipWindow(m_tooltipArea, false);
    else if (parent && parent->IsScreenWindow())
        static_cast<CScreenWindow*>(parent)->SetTooltipWindow(m_tooltipArea, false);
    SetCancelButton(GetCloseButton());
}

CStartingRoundDialog::~CStartingRoundDialog()
{
    // The screen window holds a pointer to the tooltip area, a child of this dialog, and must let
    // go of it before the child is deleted. The game is asked first because the dialog may already
    // be out of the window tree; its own screen window is the fallback.
    BrickGameHooks* game = GetBrickGameHooks();
    CScreenWindow* screen = game ? game->GetScreenWindow() : nullptr;
    if (!screen)
        screen = GetScreenWindow();
    if (screen)
        screen->SetTooltipWindow(nullptr, false);
}

void CStartingRoundDialog::StartFromRound(uint32_t round)
{
    CPlayerStatsForRoundSet* progress = Progress();
    // Remembered so that the constructor can make this round the default button next time.
    if (progress)
        progress->m_LastSelectedStartingRound = round;
    DiscardReplacedWindows();
    CloseLater();
    const CPlayerStats* player = GetStats().GetCurrentPlayer();
    if (BrickGameHooks* game = GetBrickGameHooks())
        game->StartNewGame(player ? player->m_LastSelectedDifficulty : kNormalDifficulty, round);
}

// ---- resume ----------------------------------------------------------------------------------

CResumeGameDialog::CResumeGameDialog(CJWindow* parent, bool roundSet)
    : CJNavigableDialog(parent, s_resumeTitle.GetText()), m_roundSet(roundSet)
{
    AddCloseButton();
    auto* text = new CJStaticText(this, (roundSet ? s_resumeRoundSet : s_resumePlayer).GetText());
    text->SetTextLimits(500, -1);
    AddChild(text, WindowPlacement::kTopLeft, nullptr, kDefaultOffset, kDefaultOffset, 0);
    m_cancel = new CJButton(this, s_cancel.GetText(), nullptr);
    AddChild(m_cancel, WindowPlacement::kCentredBelowPrevious, nullptr, kDefaultOffset, kDefaultOffset, 0);
    // The button was centred alone; moving it left by half of its width plus the gap makes room
    // for the second one. At left 200, width 100 and gap 8 it moves by 54 to 146, and the other
    // begins at 254. Two buttons of equal width are then centred as a pair.
    m_cancel->SetX(m_cancel->GetRect().left - (m_cancel->Width() + GetSpacing() * GetUnit()) / 2);
    m_resume = new CJButton(this, s_resume.GetText(), nullptr);
    AddChild(m_resume, WindowPlacement::kRightOfPrevious, m_cancel, kDefaultOffset, kDefaultOffset, 0);
    // In front as well as default, so that resuming is the preselected answer, while cancelling is
    // tied to the Cancel button.
    BringChildToFront(m_resume);
    SetDefaultButton(m_resume);
    SetCancelButton(m_cancel);
}

CResumeGameDialog::~CResumeGameDialog() = default;

void CResumeGameDialog::OnChildNotify(CJWindow* child, int code)
{
    if (code == WindowNotify::kChosen && child && child == m_cancel)
    {
        // Replaced windows are not discarded here, unlike in the resume branch, so cancelling can
        // lead back to the screen this prompt stood in for.
        CloseLater();
        return;
    }
    if (code == WindowNotify::kChosen && child && child == m_resume)
    {
        // The replaced windows go first so that the close does not bring them back over the
        // resumed game. The close is deferred, so the dialog still exists while the game is being
        // called.
        DiscardReplacedWindows();
        CloseLater();
        if (BrickGameHooks* game = GetBrickGameHooks())
            game->ContinueSavedGame();
        return;
    }
    CJNavigableDialog::OnChildNotify(child, code);
}
