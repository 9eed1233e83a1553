#pragma once
// The "Pause" menu over a running game and the "Options" menu of the main
// menu and the pause menu. Each stands in for the screen that opened it and
// gives it back when it closes.
#include <string>

#include "ui/CJNavigableDialog.h"

class CJButton;

class CInGameMenu : public CJNavigableDialog
{
public:
    explicit CInGameMenu(CJWindow* parent);
    // Clears the board the menu wrote on.
    ~CInGameMenu() override;

    void OnChildNotify(CJWindow* child, int code) override;

    // The confirmations' actions. A game that may not be suspended (over, or
    // a test play) ends instead, as Abort Game ends it.
    void EndGame();
    void RestartRound();
    void SuspendGame();

    CJButton* GetOptionsButton() const { return m_options; }
    CJButton* GetHighScoresButton() const { return m_highScores; }
    CJButton* GetRestartButton() const { return m_restart; }
    CJButton* GetAbortButton() const { return m_abort; }
    CJButton* GetSuspendButton() const { return m_suspend; }
    CJButton* GetContinueButton() const { return m_continue; }

private:
    // A modal question over the screen window whose default button keeps
    // the menu open.
    CJWindow* Confirm(const char* title, const char* text);

    CJButton* m_options = nullptr;
    CJButton* m_highScores = nullptr;
    CJButton* m_restart = nullptr; // null after a game over
    CJButton* m_abort = nullptr;
    CJButton* m_suspend = nullptr; // null after a game over and in a test play
    CJButton* m_continue = nullptr;
};

// A pause menu over the screen window, centred on it; the caller opens it.
CInGameMenu* OpenInGameMenu(CJWindow* screenWindow);

class COptionsMenu : public CJNavigableDialog
{
public:
    explicit COptionsMenu(CJWindow* parent);

    void Update(float seconds) override;
    bool OnKeyDown(int key) override;
    void OnChildNotify(CJWindow* child, int code) override;
    // True when the press was one of the menu's buttons.
    bool HandleOptionsMenu(CJWindow* child, int code);

    CJButton* GetSoundButton() const { return m_sound; }
    CJButton* GetVideoButton() const { return m_video; }
    CJButton* GetControlsButton() const { return m_controls; }
    CJButton* GetManualButton() const { return m_manual; }
    CJButton* GetEditRoundButton() const { return m_editRound; }
    CJButton* GetCreditsButton() const { return m_credits; }
    CJButton* GetDoneButton() const { return m_done; }

private:
    CJButton* m_sound = nullptr;
    CJButton* m_video = nullptr;
    CJButton* m_controls = nullptr;
    CJButton* m_manual = nullptr;
    CJButton* m_editRound = nullptr;
    CJButton* m_credits = nullptr;
    CJButton* m_done = nullptr;
    // The editor is entered from the next update, once the menu is out of
    // the window tree: the game asks for it only with no window in front.
    bool m_editRequested = false;
};

COptionsMenu* BuildOptionsMenu(CJWindow* parent);

// The data folder's "readme.htm" as an absolute path.
std::string UserManualPath();
