#pragma once
// Choosing the player who plays next, and making or editing a player: a
// name, a ship picked from the selectable ships with a live preview, and for
// an existing player a way to see the tutorial again.
#include <cstdint>
#include <vector>

#include "objects/CNamedValueList.h"
#include "ui/CJNavigableDialog.h"

class CJButton;
class CJEditBox;
class CJListBox;
class CPlayerStats;
class CSpriteWindow;

class CSelectPlayerDialog : public CJNavigableDialog
{
public:
    explicit CSelectPlayerDialog(CJWindow* parent);
    ~CSelectPlayerDialog() override;

    void OnChildNotify(CJWindow* child, int code) override;
    // Lights the button Return presses.
    void Update(float seconds) override;

    // The focused player or "New Player" button, else the default button.
    CJButton* GetReturnButton() const;
    uint32_t GetPlayerButtonCount() const { return uint32_t(m_playerButtons.size()); }
    CJButton* GetPlayerButton(uint32_t index) const
    {
        return index < m_playerButtons.size() ? m_playerButtons[index] : nullptr;
    }
    CJButton* GetNewPlayerButton() const { return m_newPlayer; }
    // The players as a list that scrolls, in place of the buttons, when
    // their column would be taller than the screen; else null.
    CJListBox* GetPlayerList() const { return m_list; }

    // More players than this and "New Player" is disabled.
    static constexpr uint32_t kMaxPlayers = 13;

private:
    void ChoosePlayer(uint32_t index);
    bool IsChoiceButton(const CJWindow* window) const;
    void LightReturnButton();

    std::vector<CJButton*> m_playerButtons; // windows of the tree, in player order
    CJButton* m_newPlayer = nullptr;
    CJListBox* m_list = nullptr;
    CNamedValueList m_rows; // the list's rows: a name and its player's index
};

class CNewPlayerDialog : public CJNavigableDialog
{
public:
    // Null makes a new player (defaults, empty name), owned until saved;
    // finishing or cancelling then brings back a fresh Select Player.
    CNewPlayerDialog(CJWindow* parent, const DString& title, CPlayerStats* player);
    ~CNewPlayerDialog() override;

    void OnChildNotify(CJWindow* child, int code) override;

    // The next (+1) or previous (-1) selectable ship; the preview follows.
    void StepShip(int direction);

    uint32_t GetChosenShip() const { return m_ship; }
    CPlayerStats* GetPlayer() const { return m_player; }
    CJEditBox* GetNameBox() const { return m_name; }
    CJButton* GetResetTutorialButton() const { return m_resetTutorial; }
    CJButton* GetNextShipButton() const { return m_next; }
    CJButton* GetPreviousShipButton() const { return m_previous; }
    CJButton* GetSaveButton() const { return m_save; }
    CJButton* GetCancelButtonWindow() const { return m_cancel; }
    CSpriteWindow* GetPreview() const { return m_preview; }

private:
    void Save();
    // Closes, or with the return flag hands over to a fresh Select Player.
    void Finish();
    void ShowShip();

    CPlayerStats* m_player;
    bool m_ownsPlayer;
    bool m_returnToSelection;
    uint32_t m_ship;
    CJEditBox* m_name = nullptr;
    CJButton* m_resetTutorial = nullptr;
    CSpriteWindow* m_preview = nullptr;
    CJButton* m_previous = nullptr;
    CJButton* m_next = nullptr;
    CJButton* m_save = nullptr;
    CJButton* m_cancel = nullptr;
};

// Whether a sequence of that name is a ship a player may choose.
bool IsSelectablePlayerShip(const char* sequenceName);
