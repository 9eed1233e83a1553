#pragma once
// The main menu: a frameless full-screen dialog over the live backdrop round.
// Five text buttons, an invisible hot area over the logo of the backdrop and
// invisible power-up hot areas; the look and the layout come from the general
// object "Main Menu Options". Hovering a button swaps the backdrop's brick
// pattern, a click on the backdrop launches a ball from a teleporter, a click
// on a power-up area gives the backdrop ship that power-up.
#include <cstdint>
#include <vector>

#include "foundation/DString.h"
#include "objects/CObject.h"
#include "objects/CPointProperty.h"
#include "objects/ClassRegistration.h"
#include "objects/LocalizedStringPair.h"
#include "ui/CJButton.h"
#include "ui/CJNavigableDialog.h"
#include "ui/WindowHandle.h"

class CFrameInterface;

class CMainMenuPowerupButton : public CObject
{
    DECLARE_CLASS(CMainMenuPowerupButton)
public:
    CMainMenuPowerupButton();
    ~CMainMenuPowerupButton() override;
    static void RegisterProperties(CClassInfo& info);

    uint32_t m_PowerUp = 0; // item of the power-up list
    IntPoint m_Position{0, 0};
    IntPoint m_Size{10, 10};
};

class CMainMenuOptions : public CObject
{
    DECLARE_CLASS(CMainMenuOptions)
public:
    CMainMenuOptions();
    ~CMainMenuOptions() override;
    static void RegisterProperties(CClassInfo& info);

    // The options give the playfield no logo: draws nothing.
    void DrawChannelLogo(CFrameInterface* target);

    uint32_t m_JWindowSkinTheme = 0; // item of the skin-theme list
    IntPoint m_FirstButtonPosition{0, 0};
    int32_t m_SpaceBetweenButtons = 0; // kept; the layout does not read it
    LocalizedStringPair m_PlayGame;
    LocalizedStringPair m_HighScores;
    LocalizedStringPair m_Options;
    LocalizedStringPair m_Exit;
    bool m_StretchAllButtonsToWidestWidth = false;
    CMainMenuPowerupButton** m_PowerupButtons = nullptr; // owned
    uint32_t m_PowerupButtonCount = 0;
    uint32_t m_PowerupButtonCapacity = 0;
};

// A button that draws nothing and is no tab stop: the logo and power-up hot
// areas, whose pictures are part of the backdrop.
class CMainMenuButton : public CJButton
{
public:
    JWINDOW_STILL_STATE(CMainMenuButton);
    explicit CMainMenuButton(CJWindow* parent);
    void Draw(CFrameInterface*) override {}
    void DrawOutline(CFrameInterface*, const CColor&) override {}
};

class CMainMenuWindow : public CJNavigableDialog
{
public:
    explicit CMainMenuWindow(CJWindow* parent);
    ~CMainMenuWindow() override;

    void Update(float seconds) override;
    void Draw(CFrameInterface* frame) override;
    bool OnMouseDown(int button, const MousePoint& point) override;
    // Return presses the selected button, the one drawn highlighted.
    bool OnKeyDown(int key) override;
    void OnChildNotify(CJWindow* child, int code) override;
    DString GetTraceTitle() override { return DString("Main Menu"); }
    // The menu draws its children only; what its hover changes is the
    // backdrop's.
    bool MixOwnStillState(uint64_t&) override { return !m_rebuildRequested; }
    JWINDOW_STILL_STATE(CMainMenuWindow);

    void RequestRebuild() { m_rebuildRequested = true; }
    bool IsRebuildRequested() const { return m_rebuildRequested; }

    CJButton* GetPlayGameButton() const { return m_playGame; }
    CJButton* GetHighScoresButton() const { return m_highScores; }
    CJButton* GetLevelEditorButton() const { return m_levelEditor; }
    CJButton* GetOptionsButton() const { return m_options; }
    CJButton* GetExitButton() const { return m_exit; }
    CJButton* GetLogoButton() const { return m_logo; }
    const std::vector<CMainMenuButton*>& GetPowerupButtons() const { return m_powerupButtons; }
    // The front-most of the text buttons: Play Game when the menu first shows,
    // then the one last pointed at, clicked or reached with the arrow keys.
    CJButton* GetSelectedButton() const;
    // The pattern word of a child: "Start" for Play Game ...; null for the
    // power-up areas, other windows and none.
    const char* PatternWordOf(CJWindow* child) const;

    // The Level Editor and Exit buttons' actions.
    void OpenLevelEditor();
    void ExitProgram();
    // The power-up areas' action.
    void ActivatePowerup(CMainMenuPowerupButton* element);

private:
    friend void BuildMainMenu(CMainMenuWindow* window);
    bool IsTextButton(const CJWindow* child) const;
    // Draws the selected button highlighted and the others not.
    void ShowSelection();
    friend void TrackMainMenuHover(CMainMenuWindow* window, float dt);

    CJButton* m_playGame = nullptr;
    CJButton* m_highScores = nullptr;
    CJButton* m_levelEditor = nullptr;
    CJButton* m_options = nullptr;
    CJButton* m_exit = nullptr;
    CMainMenuButton* m_logo = nullptr;
    std::vector<CMainMenuButton*> m_powerupButtons; // children; the tree owns them
    // The child under the pointer, named by handle: one that goes never
    // matches another that takes its place.
    WindowHandle m_hovered;
    float m_hoverTime = 0.0f;
    float m_startDelay = 0.1f;
    bool m_rebuildRequested = false;
};

// The playfield's logo pass: the loaded options' DrawChannelLogo, nothing
// before they were found (never looked up from here).
void DrawChannelLogo(CFrameInterface* target);

// A new menu, not yet attached; the caller opens it.
CMainMenuWindow* ShowMainMenu();
void BuildMainMenu(CMainMenuWindow* window);
// Closes the open menu, if any.
void CloseMainMenu();
// The open menu replaces itself by a fresh one at its next update (it
// closes as any window does; nothing is deleted here).
void MainMenu_RequestRebuild();
// "Main Menu Options", or null when the data has none.
CMainMenuOptions* GetMainMenuOptions();
// The high-scores button's text of those options, the pause menu's too;
// fallback without them.
DString MainMenu_HighScoresText(const DString& fallback);
// The open menu, or null.
CMainMenuWindow* GetMainMenu();
void TrackMainMenuHover(CMainMenuWindow* window, float dt);
// A ball from a random teleporter exit of the backdrop towards the point
// (playfield coordinates); nothing without a teleporter.
void MainMenu_LaunchBall(const MousePoint& point);
// The element's power-up on the backdrop ship; nothing without a ship.
void MainMenu_ActivatePowerup(CMainMenuPowerupButton* element);
