/*
 * Runs the pause menu and the options menu that can take its place. The pause menu writes its
 * message on the game's board, offers buttons that suit the state of the playfield, and clears the
 * board when it is destroyed. Choices arrive through OnChildNotify, which acts at once or opens a
 * confirmation whose added buttons call EndGame, RestartRound or SuspendGame later. Those methods
 * look up the playfield again instead of keeping a pointer to it. The options menu handles clicks
 * and its F6 key in one function, and leaves entering the editor to its next Update.
 */
#include "game/frontend/InGameMenu.h"

#include <filesystem>
#include <memory>

#include "foundation/DString.h"
#include "foundation/File.h"
#include "foundation/LocalizedText.h"
#include "foundation/PlatformHelpers.h"
#include "game/frontend/ControlsDialog.h"
#include "game/frontend/Credits.h"
#include "game/frontend/MainMenu.h"
#include "game/frontend/StatisticsWindow.h"
#include "game/frontend/VideoConfig.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CMegOVision.h"
#include "game/play/Playfield.h"
#include "game/stats/CStats.h"
#include "images/LevelEditorState.h"
#include "images/TextAlign.h"
#include "shell/TypedKeys.h"
#include "sound/SoundOptionsDialog.h"
#include "ui/CJButton.h"
#include "ui/CJMessageDialog.h"
#include "ui/CScreenWindow.h"
#include "ui/WindowMethodAction.h"

namespace
{
const LocalizedText s_pause("Pause", "Title of the in-game menu");
const LocalizedText s_timeout("Timeout", "Board message while the game is paused");
const LocalizedText s_bestRings("Your historic best ring count for this round is %d[MostRings] rings.",
                                "Board line of the in-game menu");
const LocalizedText s_optionsButton("&Options", "In-game menu button");
const LocalizedText s_highScores("High Scores", "In-game menu button");
const LocalizedText s_restart("&Restart Round", "In-game menu button");
const LocalizedText s_abort("&Abort Game", "In-game menu button");
const LocalizedText s_suspend("&Suspend Game", "In-game menu button");
const LocalizedText s_continue("&Continue", "In-game menu button");
const LocalizedText s_keepPlaying("Keep &Playing", "Button of the in-game menu's confirmations");
const LocalizedText s_endGame("&End Game", "Button of the end-game confirmation");
const LocalizedText s_endTitle("End Game Confirmation", "Title of a confirmation");
const LocalizedText s_endText("Would you like to suspend this game so it can be continued later?",
                              "Text of the end-game confirmation");
const LocalizedText s_restartTitle("Restart Round Confirmation", "Title of a confirmation");
const LocalizedText s_restartText(
    "This option will reset the current round back to its initial state.  You will lose all the points you have "
    "earned so far on this round.  You will also lose all rings and extra ion spheres you have collected on this "
    "round. You will not regain any ion spheres you have lost.  You will have to re-start from the beginning of "
    "this round.",
    "Text of the restart-round confirmation");
const LocalizedText s_suspendTitle("Suspend Game Confirmation", "Title of a confirmation");
const LocalizedText s_suspendText(
    "This option will stop the game in progress and allow you to continue playing it at a later time.  When you "
    "continue later, you will have to re-start from the beginning of this round.  Your score and the number of "
    "rings will be reset to the number you had when this round began.  You will not regain any Ion Spheres you "
    "have lost on this round, and extra Ion Spheres you have collected on this round will not be kept.",
    "Text of the suspend-game confirmation");
const LocalizedText s_suspendedTitle("Game Suspended", "Title of the message after a suspend");
const LocalizedText s_suspendedText(
    "Your game has been suspended.  Use the \"Play Game\" option to resume it at any time.", "Message after a suspend");

const LocalizedText s_options("Options", "Title of the options menu");
const LocalizedText s_sound("Configure &Sound", "Options menu button");
const LocalizedText s_video("Configure &Video", "Options menu button");
const LocalizedText s_controls("Configure &Controls", "Options menu button");
const LocalizedText s_manual("&User Manual", "Options menu button");
const LocalizedText s_editRound("Edit Round (&F6&)", "Options menu button");
const LocalizedText s_credits("&Credits", "Options menu button");
const LocalizedText s_done("&Done", "Options menu button");

// A button below the previous child (the first at the top left).
CJButton* AddColumnButton(CJWindow* menu, const DString& text, bool first)
{
    auto* button = new CJButton(menu, text, nullptr);
    menu->AddChild(button, first ? WindowPlacement::kTopLeft : WindowPlacement::kBelowPrevious, nullptr,
                   CJWindow::kDefaultOffset, CJWindow::kDefaultOffset, 0);
    return button;
}

CPlayfield* CurrentPlayfield()
{
    // With game hooks present their own playfield is used, even if it is null; the global one
    // serves only when there are no hooks. Callers have to handle a null result.
    BrickGameHooks* game = GetBrickGameHooks();
    return game ? game->GetOwnPlayfield() : GetPlayfield();
}

// A game that may be suspended: one in play that the editor did not start.
// A test play is the editor's, never a player's game to continue later.
bool MaySuspend(const CPlayfield* playfield)
{
    return playfield && !playfield->IsGameOver() && !playfield->IsStartedFromEditor();
}
} // namespace

// ---- the in-game menu ---------------------------------------------------------------------

CInGameMenu::CInGameMenu(CJWindow* parent) : CJNavigableDialog(parent, s_pause.GetText())
{
    AddCloseButton();
    CPlayfield* playfield = CurrentPlayfield();
    CMegOVision* board = GetMegOVision();
    if (board)
    {
        // The pause message goes up first and the ring line is added under it, so ShowMessage has
        // to come before the AddText below.
        board->ShowMessage(s_timeout.CStr(), CMegOVision::kSmallText, 0.0f, false);
        const CPlayerStatsForRoundSet* progress = GetStats().GetCurrentRoundSetStats();
        if (playfield && progress)
        {
            const uint32_t round = playfield->GetRoundIndex();
            const uint32_t best = progress->GetMostRingsFound(round);
            // The line appears only for a round that has been completed with at least one ring, so
            // a first visit shows the pause message alone.
            if (progress->HasCompletedRound(round) && best > 0)
            {
                for (int i = 0; i < 4; ++i)
                    board->AddBlankLine();
                DString line(s_bestRings.GetText());
                // The whole token "%d[MostRings]" is replaced, not just "%d", so a translation has
                // to keep it exactly. With a best of 42 the line reads "... for this round is 42
                // rings."
                line.ReplaceAllWithInt("%d[MostRings]", int(best));
                board->AddText(line.CStr(), CMegOVision::kSmallText);
            }
        }
    }

    // No playfield counts as a finished game, which leaves out both the restart and the suspend
    // button.
    const bool gameOver = !playfield || playfield->IsGameOver();
    m_options = AddColumnButton(this, s_optionsButton.GetText(), true);
    m_highScores = AddColumnButton(this, MainMenu_HighScoresText(s_highScores.GetText()), false);
    if (!gameOver)
        m_restart = AddColumnButton(this, s_restart.GetText(), false);
    m_abort = AddColumnButton(this, s_abort.GetText(), false);
    // Tracks the lowest button of the column, since the alignment below needs the range's last
    // button and the suspend button is not always there.
    CJButton* last = m_abort;
    if (MaySuspend(playfield))
    {
        m_suspend = new CJButton(this, s_suspend.GetText(), nullptr);
        m_suspend->SetWidth(m_suspend->Width() + 20);
        AddChild(m_suspend, WindowPlacement::kBelowPrevious, nullptr, kDefaultOffset, kDefaultOffset, 0);
        last = m_suspend;
    }
    AlignColumns(m_options, last, TextAlign::kLeft);

    // Added after the alignment, so this button stays centred under the column instead of being
    // lined up with it.
    m_continue = new CJButton(this, s_continue.GetText(), nullptr);
    AddChild(m_continue, WindowPlacement::kCentredBelowPrevious, nullptr, kDefaultOffset, 6, 0);
    BringChildToFront(m_continue);
    SetDefaultButton(m_continue);
    SetCancelButton(m_continue);

    if (parent)
        SetPosition((parent->Width() - Width()) / 2, (parent->Height() - Height()) / 2);
}

CInGameMenu::~CInGameMenu()
{
    // Clears the whole board, the ring line included, so the pause text lasts exactly as long as
    // this object. The board is looked up again and may be gone by now.
    if (CMegOVision* board = GetMegOVision())
        board->Clear();
}

// Builds a question with only the "Keep Playing" button; the caller adds the buttons that do
// something. The box's parent is the menu's parent, not the menu. The result is always a
// CJMessageDialog, which is what the callers' static_cast relies on.
CJWindow* CInGameMenu::Confirm(const char* title, const char* text)
{
    CJWindow* screen = GetParent();
    const DString& keepPlaying = s_keepPlaying.GetText();
    return new CJMessageDialog(screen, DString(title), DString(text), screen, &keepPlaying, nullptr, true);
}

void CInGameMenu::OnChildNotify(CJWindow* child, int code)
{
    // Only a chosen button is handled here; other notices and those without a child go to the base
    // class.
    if (code != WindowNotify::kChosen || !child)
    {
        CJNavigableDialog::OnChildNotify(child, code);
        return;
    }
    CPlayfield* playfield = CurrentPlayfield();
    // The score decides whether a question is worth asking: with 0 points there is nothing to
    // lose, and the abort and restart buttons act at once.
    const uint32_t points = GetStats().GetCurrentGame().m_PointsScored;
    // The editor holds the playfield's round and bricks, which ending,
    // restarting or suspending the game would free under it: over the
    // editor the menu only closes.
    if (LevelEditor_IsOpen() && (child == m_abort || child == m_restart || child == m_suspend))
    {
        CloseLater();
        return;
    }
    if (child == m_options)
    {
        ReplaceWith(BuildOptionsMenu(GetParent()), true);
    }
    else if (child == m_highScores)
    {
        ReplaceWith(new CStatisticsWindow(GetParent(), -1, nullptr, nullptr), true);
    }
    else if (child == m_abort)
    {
        // The question offers to suspend, so it is asked only where suspending is possible. A test
        // play with 500 points, or a game already over, ends without it.
        if (points > 0 && MaySuspend(playfield))
        {
            auto* dialog = static_cast<CJMessageDialog*>(Confirm(s_endTitle.CStr(), s_endText.CStr()));
            dialog->AddButton(s_suspend.GetText(),
                              new WindowMethodActionOf<CInGameMenu>(this, &CInGameMenu::SuspendGame));
            dialog->AddButton(s_endGame.GetText(), new WindowMethodActionOf<CInGameMenu>(this, &CInGameMenu::EndGame));
        }
        else
        {
            EndGame();
        }
    }
    else if (child == m_restart)
    {
        // Unlike the abort branch, this one looks at the score alone, so a test play with points
        // is asked too.
        if (points == 0)
        {
            RestartRound();
        }
        else
        {
            auto* dialog = static_cast<CJMessageDialog*>(Confirm(s_restartTitle.CStr(), s_restartText.CStr()));
            dialog->AddButton(s_restart.GetText(),
                              new WindowMethodActionOf<CInGameMenu>(this, &CInGameMenu::RestartRound));
        }
    }
    else if (child == m_suspend)
    {
        // Suspending asks even at 0 points, because the round's progress is given up in any case.
        auto* dialog = static_cast<CJMessageDialog*>(Confirm(s_suspendTitle.CStr(), s_suspendText.CStr()));
        dialog->AddButton(s_suspend.GetText(), new WindowMethodActionOf<CInGameMenu>(this, &CInGameMenu::SuspendGame));
    }
    else if (child == m_continue)
    {
        CloseLater();
    }
    else
    {
        CJNavigableDialog::OnChildNotify(child, code);
    }
}

void CInGameMenu::EndGame()
{
    // Closing is only requested here, so the menu still exists while the playfield is told.
    // Without a playfield the menu just closes.
    CloseLater();
    if (CPlayfield* playfield = CurrentPlayfield())
        playfield->SetGameOver(0);
}

void CInGameMenu::RestartRound()
{
    CloseLater();
    CPlayfield* playfield = CurrentPlayfield();
    // A test play starts again as the editor started it: through a saved
    // game it would go through the player's statistics and come back as a
    // player's game, which ends in the main menu.
    if (playfield && playfield->IsStartedFromEditor())
    {
        // The round index, difficulty and editor-only brick setting are read from the running
        // playfield and handed back to it, so the new start matches the old one.
        playfield->SetUpRound(playfield->GetRoundIndex(), playfield->GetDifficulty(), false, true,
                              playfield->ShowsEditorOnlyBricks(), false);
        playfield->AbandonGame(false);
        return;
    }
    if (playfield)
        playfield->SaveGameForLater();
    if (BrickGameHooks* game = GetBrickGameHooks())
        game->ContinueSavedGame();
}

void CInGameMenu::SuspendGame()
{
    CPlayfield* playfield = CurrentPlayfield();
    // Checked again because this can run from a confirmation button, some time after the menu was
    // built. A game that can no longer be suspended is ended instead.
    if (!MaySuspend(playfield))
    {
        EndGame();
        return;
    }
    // A suspend that did not reach the disk is no suspend: the save's box
    // said why, the game stays where it was (the menu open) and the record
    // keeps the game it held before.
    CPlayerStatsForRoundSet* record = GetStats().GetCurrentRoundSetStats();
    // Saving may replace the game the record holds, so a full copy is made beforehand; keeping
    // just the pointer would not preserve the old contents. With no held game the copy stays null.
    CSuspendedGameStats* held = record ? record->GetSuspendedGame() : nullptr;
    std::unique_ptr<CSuspendedGameStats> before;
    if (held)
    {
        before = std::make_unique<CSuspendedGameStats>();
        before->ResetToDefaults();
        before->CopyFrom(held);
    }
    if (!playfield->SaveGameForLater())
    {
        // release() hands the copy over to the record, so the unique_ptr does not delete it as
        // well. If nothing was held before, this passes null and the record is left without a
        // suspended game. After a successful save the copy is simply freed on return.
        if (record)
            record->SetSuspendedGame(before.release());
        return;
    }
    CloseLater();
    // From here on only locals and file-level texts are used, so nothing depends on the menu
    // outliving the change to the main menu.
    BrickGameHooks* game = GetBrickGameHooks();
    if (!game)
        return;
    game->EnterMainMenu(true);
    // The screen window is asked for after the main menu has been entered, so the message opens on
    // the screen that is current then.
    if (CJWindow* screen = game->GetScreenWindow())
        OpenMessageBox(screen, s_suspendedTitle.GetText(), s_suspendedText.GetText(), 0);
}

CInGameMenu* OpenInGameMenu(CJWindow* screenWindow)
{
    return new CInGameMenu(screenWindow);
}

// ---- the options menu ---------------------------------------------------------------------

COptionsMenu::COptionsMenu(CJWindow* parent) : CJNavigableDialog(parent, s_options.GetText())
{
    m_sound = AddColumnButton(this, s_sound.GetText(), true);
    m_video = AddColumnButton(this, s_video.GetText(), false);
    m_controls = AddColumnButton(this, s_controls.GetText(), false);
    m_manual = AddColumnButton(this, s_manual.GetText(), false);
    m_editRound = AddColumnButton(this, s_editRound.GetText(), false);
    m_credits = AddColumnButton(this, s_credits.GetText(), false);
    AlignColumns(m_sound, m_credits, TextAlign::kLeft);

    // Stands outside the aligned column and is both the default and the cancel button, so either
    // way out of the menu ends in the same branch.
    m_done = new CJButton(this, s_done.GetText(), nullptr);
    AddChild(m_done, WindowPlacement::kCentredBelowPrevious, nullptr, kDefaultOffset, kDefaultOffset, 0);
    BringChildToFront(m_done);
    SetDefaultButton(m_done);
    SetCancelButton(m_done);
}

// Carries out an edit request noted by HandleOptionsMenu. Waiting for the next Update keeps the
// menu from taking itself apart while one of its own buttons or its key handler is still running.
// Without a request this is the base class's update.
void COptionsMenu::Update(float seconds)
{
    if (!m_editRequested)
    {
        CJNavigableDialog::Update(seconds);
        return;
    }
    // Out of the tree and gone before the game looks for a window in front.
    DiscardReplacedWindows();
    if (CJWindow* parent = GetParent())
        parent->RemoveChild(this);
    // The hooks are fetched into a local before Close, because the menu may not exist afterwards;
    // no member may be touched below that call. Without hooks the menu just closes.
    BrickGameHooks* game = GetBrickGameHooks();
    Close();
    if (game)
        game->ConfirmEditMode();
}

bool COptionsMenu::OnKeyDown(int key)
{
    // The base class sees the key first, so F6 reaches the button only if nothing else took it.
    // With the button disabled the key is reported as not handled.
    if (CJNavigableDialog::OnKeyDown(key))
        return true;
    // The button's own key: "Edit Round (F6)" answers F6 as a press.
    if (key != TypedKey::kF6 || !m_editRound || !m_editRound->IsEnabled())
        return false;
    // Takes the same path as a click, so the key also just notes the request and Update does the
    // rest.
    HandleOptionsMenu(m_editRound, WindowNotify::kChosen);
    return true;
}

void COptionsMenu::OnChildNotify(CJWindow* child, int code)
{
    if (!HandleOptionsMenu(child, code))
        CJNavigableDialog::OnChildNotify(child, code);
}

// Returns true if the notice belonged to one of this menu's buttons. False tells OnChildNotify to
// pass it on to the base class, so a new button needs a branch here or its clicks go there.
bool COptionsMenu::HandleOptionsMenu(CJWindow* child, int code)
{
    if (code != WindowNotify::kChosen || !child)
        return false;
    // Sound, controls and credits take this menu's place, and the video branch hands the menu
    // itself to OpenVideoConfig. The manual opens through the shell with the menu left as it is,
    // and the controls dialog gets false for capture, so it only shows the bindings of set 0.
    if (child == m_sound)
        ReplaceWith(new SoundOptionsDialog(GetParent()), true);
    else if (child == m_video)
        OpenVideoConfig(this);
    else if (child == m_controls)
        ReplaceWith(new CControlsDialog(GetParent(), BrickGame_GetControlSet(0), false), true);
    else if (child == m_manual)
        ShellOpen(UserManualPath().c_str());
    else if (child == m_editRound)
        m_editRequested = true;
    else if (child == m_credits)
        ReplaceWith(new CCreditsWindow(GetParent(), "Credits.txt"), true);
    else if (child == m_done)
        CloseLater();
    else
        return false;
    return true;
}

COptionsMenu* BuildOptionsMenu(CJWindow* parent)
{
    return new COptionsMenu(parent);
}

std::string UserManualPath()
{
    // Passing an error code selects the form of absolute that reports failure instead of throwing;
    // on failure the path is empty and so is the returned string.
    std::error_code error;
    std::filesystem::path path =
        std::filesystem::absolute(std::filesystem::path(File_GetDataFolder()) / "readme.htm", error);
    // The path is made absolute so that it does not depend on the working directory of whatever
    // opens it. Normalising works on the text alone, without looking at the disk:
    // "C:/game/data/../readme.htm" becomes "C:/game/readme.htm", with the platform's separators.
    return path.lexically_normal().string();
}
