/*
 * Runs the main menu over a real game object and checks its layout, the patterns behind it, the
 * balls its clicks launch, and the windows its buttons open. A test first calls StartGame, which
 * enters the menu, and then moves time on by calling Update in steps of a sixtieth of a second.
 * Pointer positions go in through the shared mouse state. Results are read from the window tree
 * and the playfield, or from records that hooks and a trace listener fill in. SetUp installs those
 * hooks and TearDown removes them before the rest is taken down.
 */
#include "tests/support/LevelEditorRecorder.h"
#include "tests/support/GameOnDataTest.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/PlatformHelpers.h"
#include "game/bricks/CBrickTeleporter.h"
#include "game/frontend/InGameMenu.h"
#include "game/frontend/MainMenu.h"
#include "game/frontend/PlayerDialogs.h"
#include "game/frontend/StatisticsWindow.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CBallAI.h"
#include "game/play/CSprite.h"
#include "game/play/CSpriteList.h"
#include "game/play/Playfield.h"
#include "game/play/CPowerUpBase.h"
#include "game/rounds/CBrickLayout.h"
#include "platform/TestSeams.h"
#include "shell/MouseState.h"
#include "shell/TypedKeys.h"
#include "shell/UiTrace.h"
#include "tests/support/FileTestData.h"
#include "tests/support/StillStateRows.h"
#include "ui/CJTabControl.h"
#include "shell/TestSeams.h"
#include "ui/TestSeams.h"

namespace
{
constexpr float kStep = 1.0f / 60.0f;

// Records the targets it is activated with (the list may keep it past the
// test, so the record lives as long).
std::vector<PowerUpActivation> g_activations;
// Takes the place of a real effect, so a test can see whom a power-up was applied to without
// changing the game.
class RecordingPowerUp : public CPowerUpBase
{
public:
    void Activate(const PowerUpActivation& activation) override { g_activations.push_back(activation); }
};

// Kept at file level because the hook function takes no argument that could lead it to the
// fixture.
int g_closePosts = 0;
void CountClosePost()
{
    ++g_closePosts;
}

void CollectTrace(const char* line, void* context)
{
    // The context is the pointer handed over with the listener and the cast is unchecked, so it
    // must be a vector of strings. The line is copied into a string and need not outlive the call.
    static_cast<std::vector<std::string>*>(context)->push_back(line);
}

} // namespace

class MainMenuTest : public GameOnDataTest
{
protected:
    void SetUp() override
    {
        GameOnDataTest::SetUp();
        // Installed before a test starts the game, so the lines of the start itself are caught
        // too; the trace test looks for them.
        UiTrace_SetListener(&CollectTrace, &trace_);
        MainWindowHooks hooks;
        // Exit then raises a counter, and the test can go on after pressing it.
        hooks.postClose = &CountClosePost;
        MainWindow_SetHooks(hooks);
        g_closePosts = 0;
        // The mouse state is shared between tests. The point (5, 5) lies on the backdrop away from
        // the buttons, so no hover begins by accident.
        GetMouseState().SetPosition(5, 5);
    }

    void TearDown() override
    {
        // The hooks and the listener go before the base class takes the game down, so closing
        // windows no longer write into the fixture's trace.
        MainWindow_SetHooks(MainWindowHooks{});
        UiTrace_SetListener(nullptr, nullptr);
        GameOnDataTest::TearDown();
    }

    // The game object in the main menu, as the program starts.
    CBrickGame& StartGame()
    {
        // The qualified name is needed: this method hides the base class's method of the same
        // name, and a plain call would call itself.
        GameOnDataTest::StartGame();
        game_->EnterMainMenu(true);
        return *game_;
    }

    CMainMenuWindow& Menu()
    {
        // For tests that expect a menu to be there. Where it may be gone, GetMainMenu() is asked
        // directly, since a reference cannot say "none".
        CMainMenuWindow* menu = GetMainMenu();
        EXPECT_NE(menu, nullptr);
        return *menu;
    }

    // The screen point of a child's centre.
    static MousePoint CentreOf(CJWindow* window)
    {
        // Screen coordinates, as the mouse uses them: a button from 300 to 500 gives 400.
        const FrameRect& r = window->GetScreenRect();
        return MousePoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    void UpdateMenu(int updates)
    {
        // The menu is asked for anew at each step, because an update can put a fresh menu in the
        // place of the old one.
        for (int i = 0; i < updates; ++i)
            if (CMainMenuWindow* menu = GetMainMenu())
                menu->Update(kStep);
    }

    // The backdrop is the round in the game's own playfield, so its name in the round list tells
    // which pattern is shown.
    std::string BackdropName() { return GetRoundList().GetItemName(game_->GetOwnPlayfield()->GetRoundListIndex()); }

    ScopedDataFolder data_{PELLORIN_GAME_DATA_DIR};
    // Declared before the clock source, which takes its address; members are destroyed in reverse
    // order, so the clock outlives its user.
    FakeClock clock_{5000};
    ScopedClockSource clockSource_{&clock_};
    std::vector<std::string> trace_;
};

TEST_F(MainMenuTest, ButtonsAreCentredOnTheFirstPositionAndStretchedWhenAsked)
{
    StartGame();
    CMainMenuOptions* options = GetMainMenuOptions();
    ASSERT_NE(options, nullptr);
    // Kept to be put back at the end, since the options are shared with the rest of the program.
    const bool stretch = options->m_StretchAllButtonsToWidestWidth;
    for (bool on : {false, true})
    {
        SCOPED_TRACE(on);
        options->m_StretchAllButtonsToWidestWidth = on;
        // Built after the option is set and not opened on the screen, so each pass measures a menu
        // laid out under its own setting.
        CMainMenuWindow* menu = ShowMainMenu();
        ASSERT_NE(menu, nullptr);
        const std::vector<CJButton*> buttons = {menu->GetPlayGameButton(), menu->GetHighScoresButton(),
                                                menu->GetLevelEditorButton(), menu->GetOptionsButton(),
                                                menu->GetExitButton()};
        // The first button always passes, as widest is still 0. Widths of 90 and then 120 clear
        // the flag, and so do 120 and then 90; once cleared it stays so.
        int32_t widest = 0;
        bool allSame = true;
        for (CJButton* button : buttons)
        {
            const int32_t width = button->Width();
            // The option's x is the middle of the column and not its left edge: for x = 400 and a
            // width of 121 the button begins at 400 - 60 = 340.
            EXPECT_EQ(button->GetRect().left, options->m_FirstButtonPosition.x - width / 2);
            allSame = allSame && (widest == 0 || width == widest);
            widest = std::max(widest, width);
        }
        EXPECT_EQ(menu->GetPlayGameButton()->GetRect().top, options->m_FirstButtonPosition.y);
        if (on)
            EXPECT_TRUE(allSame);
        else
            EXPECT_FALSE(allSame); // the texts differ in width
        EXPECT_EQ(menu->GetFirstChild(), menu->GetPlayGameButton());
        EXPECT_EQ(menu->GetDefaultButton(), menu->GetPlayGameButton());
        // This menu was never given to the screen, so the test deletes it itself before the next
        // one is built.
        UiTestSeams::DeleteWindow(menu);
    }
    options->m_StretchAllButtonsToWidestWidth = stretch;
}

TEST_F(MainMenuTest, HoverSwitchesThePatternOncePerStayAndNotForTheButtonUnderThePointerAtOpening)
{
    StartGame();
    // The menu from the start is closed so that a new one can open with the pointer already
    // resting on a button.
    CloseMainMenu();
    const MousePoint play{400, 255};
    GetMouseState().SetPosition(play.x, play.y);
    game_->OpenWindow(ShowMainMenu(), true);
    // The point is a fixed number, so this makes sure it really hits Play Game; otherwise the
    // missing switch below would prove nothing.
    ASSERT_EQ(Menu().FindChildAt(play), Menu().GetPlayGameButton());
    // A whole second, ten times the hover delay, and still no switch: the pointer has to leave and
    // come back first.
    UpdateMenu(60);
    EXPECT_EQ(BackdropName(), "Main Menu Start");

    // Leaves the button, with two updates for the menu to notice, so that the return counts as a
    // new stay.
    GetMouseState().SetPosition(5, 5);
    UpdateMenu(2);
    GetMouseState().SetPosition(play.x, play.y);
    UpdateMenu(5);
    EXPECT_EQ(BackdropName(), "Main Menu Start"); // under 0.1 s
    // Together with the five before, 7/60 = 0.117 s, which is past the delay.
    UpdateMenu(2);
    EXPECT_EQ(BackdropName(), "Menu/Main Menu Brick Patterns/Start 1");
    // Two more seconds on the same button must not bring a second switch.
    UpdateMenu(120);
    EXPECT_EQ(BackdropName(), "Menu/Main Menu Brick Patterns/Start 1"); // once per stay

    const MousePoint scores = CentreOf(Menu().GetHighScoresButton());
    // Moved straight from one button to the other, which must count as a new stay. In five seconds
    // the pattern still switches just once.
    GetMouseState().SetPosition(scores.x, scores.y);
    UpdateMenu(300);
    EXPECT_EQ(BackdropName(), "Menu/Main Menu Brick Patterns/Score 1");

    // The backdrop and a power-up area never switch.
    for (MousePoint point : {MousePoint{5, 5}, CentreOf(Menu().GetPowerupButtons().at(0))})
    {
        // The last pattern also has to remain: leaving the buttons does not bring the start
        // pattern back.
        GetMouseState().SetPosition(point.x, point.y);
        UpdateMenu(60);
        EXPECT_EQ(BackdropName(), "Menu/Main Menu Brick Patterns/Score 1");
    }
}

TEST_F(MainMenuTest, ABackdropClickLaunchesABallFromATeleporterTowardsThePoint)
{
    StartGame();
    CPlayfield* playfield = game_->GetOwnPlayfield();
    CMainMenuWindow& menu = Menu();
    // The start round has its launcher teleporter: a press launches one ball.
    const uint32_t before = playfield->GetList(kListBalls)->Count();
    EXPECT_TRUE(menu.OnMouseDown(0, MousePoint{10, 10}));
    EXPECT_EQ(playfield->GetList(kListBalls)->Count(), before + 1);

    SelectMainMenuBrickPattern("Exit");
    // The launch checks depend on this pattern's teleporter, so the test stops here if another one
    // came up.
    ASSERT_EQ(BackdropName(), "Menu/Main Menu Brick Patterns/Exit 1");
    // The pick is random, while the checks below compare the launch point with this one, so they
    // need a pattern in which each pick gives the same teleporter.
    CBrickTeleporter* teleporter = PickRandomTeleporterBrick();
    ASSERT_NE(teleporter, nullptr);
    const Vector2D from = teleporter->m_Sprite->m_Position;
    CSpriteList* balls = playfield->GetList(kListBalls);
    // Fills the list up to eight balls; each press has to add one for the loop to end.
    while (balls->Count() < 8)
        ASSERT_TRUE(menu.OnMouseDown(0, MousePoint{int32_t(from.x), 10}));
    // New balls are added at the tail, so the head is the one launched first.
    CSprite* oldest = balls->GetHead();
    ASSERT_EQ(oldest->m_Flags & CSprite::SPRITE_DEAD, 0u);
    // The ninth press. The point lies 300 to the right at the same height, so the offset (300, 0)
    // becomes the direction (1, 0) and the speed goes wholly into x.
    EXPECT_TRUE(menu.OnMouseDown(0, MousePoint{int32_t(from.x) + 300, int32_t(from.y)}));
    // The oldest ball is only marked dead to make room, and stays in memory, so its flags can
    // still be read.
    EXPECT_NE(oldest->m_Flags & CSprite::SPRITE_DEAD, 0u);
    CSprite* launched = balls->GetTail();
    EXPECT_FLOAT_EQ(launched->m_Position.x, from.x);
    EXPECT_FLOAT_EQ(launched->m_Position.y, from.y);
    EXPECT_NEAR(launched->m_Velocity.x, 5.4166665f, 1e-5f);
    EXPECT_NEAR(launched->m_Velocity.y, 0.0f, 1e-5f);

    // On the teleporter's centre (the data puts it on whole pixels): no direction.
    ASSERT_EQ(std::floor(from.x), from.x);
    // A click has whole coordinates. A teleporter at a fraction of a pixel would leave a small
    // offset, and that would still give a direction.
    ASSERT_EQ(std::floor(from.y), from.y);
    // The offset is (0, 0), and dividing by its length of 0 would give no usable number. The ball
    // is expected to appear standing still.
    EXPECT_TRUE(menu.OnMouseDown(0, MousePoint{int32_t(from.x), int32_t(from.y)}));
    EXPECT_FLOAT_EQ(balls->GetTail()->m_Velocity.x, 0.0f);
    EXPECT_FLOAT_EQ(balls->GetTail()->m_Velocity.y, 0.0f);
}

TEST_F(MainMenuTest, EnterPressesPlayGameAndEscapeIsNotTaken)
{
    StartGame();
    CMainMenuWindow* menu = GetMainMenu();
    // False means the key was not used, so whoever passed it on may still handle it.
    EXPECT_FALSE(menu->OnKeyDown(TypedKey::kEscape));
    EXPECT_TRUE(menu->OnKeyDown(TypedKey::kEnter));
    CJWindow* front = game_->GetScreenWindow()->GetFirstChild();
    ASSERT_NE(dynamic_cast<CSelectPlayerDialog*>(front), nullptr);
    // The menu is hidden and not destroyed, as the dialog stands in for it and will give it back.
    EXPECT_FALSE(menu->IsVisible());
}

// Return presses the button drawn highlighted, and exactly one is: Play Game
// at first, then the one clicked (also once the window it opened is closed),
// reached with the arrow keys or pointed at.
TEST_F(MainMenuTest, ReturnPressesTheOneHighlightedButton)
{
    StartGame();
    CJWindow* screen = game_->GetScreenWindow();
    // Collects each button shown highlighted, so both none and two at once differ from the single
    // name expected.
    auto highlighted = [this] {
        std::vector<std::string> shown;
        for (CJButton* b : {Menu().GetPlayGameButton(), Menu().GetHighScoresButton(), Menu().GetLevelEditorButton(),
                            Menu().GetOptionsButton(), Menu().GetExitButton()})
            if (b->IsShownHovered())
                shown.push_back(b->GetTextCStr());
        return shown;
    };
    // Returns nothing, which ASSERT needs inside a lambda. A failed one ends only this step, not
    // the test.
    auto returnOpens = [&](const char* title) {
        ASSERT_TRUE(Menu().OnKeyDown(TypedKey::kEnter));
        auto* dialog = dynamic_cast<CJNavigableDialog*>(screen->GetFirstChild());
        ASSERT_NE(dialog, nullptr);
        EXPECT_STREQ(dialog->GetTextCStr(), title);
        dialog->Close();
        // Closing has to bring the menu back at once; the updates after it let the menu settle its
        // highlight before the next check.
        ASSERT_EQ(screen->GetFirstChild(), GetMainMenu());
        UpdateMenu(3);
    };
    // Sets both sources of the pointer: the state that updates read, as the hover test shows, and
    // the move event that windows receive.
    auto pointAt = [screen](MousePoint point) {
        GetMouseState().SetPosition(point.x, point.y);
        screen->OnMouseMove(point, MousePoint{0, 0}, nullptr);
    };
    using Names = std::vector<std::string>;
    UpdateMenu(10);
    EXPECT_EQ(highlighted(), Names{"Play Game"});

    const MousePoint options = CentreOf(Menu().GetOptionsButton());
    pointAt(options);
    // Goes through the screen as a real press and release would, and not by calling Click(), so
    // the menu's mouse handling is covered.
    screen->OnMouseDown(0, options);
    screen->OnMouseUp(0, options);
    auto* dialog = dynamic_cast<CJNavigableDialog*>(screen->GetFirstChild());
    ASSERT_NE(dialog, nullptr);
    EXPECT_STREQ(dialog->GetTextCStr(), "Options");
    dialog->Close();
    // With the pointer away from the buttons, the highlight can only come from the menu
    // remembering the last one used.
    pointAt(MousePoint{5, 5});
    UpdateMenu(10);
    EXPECT_EQ(highlighted(), Names{"Options"});
    returnOpens("Options");
    EXPECT_EQ(highlighted(), Names{"Options"});

    // From Options one step up leads to Level Editor, its neighbour in the menu's order.
    Menu().OnKeyDown(TypedKey::kUp);
    EXPECT_EQ(highlighted(), Names{"Level Editor"});

    const MousePoint scores = CentreOf(Menu().GetHighScoresButton());
    // The pointer rests on the button for ten updates and then leaves; the highlight must stay
    // behind on High Scores.
    pointAt(scores);
    UpdateMenu(10);
    pointAt(MousePoint{5, 5});
    UpdateMenu(10);
    EXPECT_EQ(highlighted(), Names{"High Scores"});
    returnOpens("Statistics");
}

TEST_F(MainMenuTest, PlayGameHighScoresAndOptionsStandInForTheMenuAndGiveItBack)
{
    StartGame();
    struct Case
    {
        // A pointer to the getter, not to a button, because the button belongs to a menu that is
        // only looked up inside the loop.
        CJButton* (CMainMenuWindow::*button)() const;
        const char* title;
    } cases[] = {
        {&CMainMenuWindow::GetPlayGameButton, "Select Player"},
        {&CMainMenuWindow::GetHighScoresButton, "Statistics"},
        {&CMainMenuWindow::GetOptionsButton, "Options"},
    };
    CJWindow* screen = game_->GetScreenWindow();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.title);
        CMainMenuWindow* menu = GetMainMenu();
        ASSERT_NE(menu, nullptr);
        (menu->*c.button)()->Click();
        auto* dialog = dynamic_cast<CJNavigableDialog*>(screen->GetFirstChild());
        ASSERT_NE(dialog, nullptr);
        EXPECT_STREQ(dialog->GetTextCStr(), c.title);
        EXPECT_EQ(dialog->GetReplacedWindow(), menu);
        dialog->Close();
        // The same object must come back, so whatever state the menu had is kept while a dialog
        // stands in for it.
        EXPECT_EQ(screen->GetFirstChild(), menu);
        EXPECT_TRUE(menu->IsVisible());
    }
    // The trace covers the whole test, so exactly one line means the window was opened once and
    // not announced twice.
    EXPECT_EQ(std::count(trace_.begin(), trace_.end(), "Window: Statistics"), 1);
    EXPECT_EQ(std::count(trace_.begin(), trace_.end(), "Closed: Statistics"), 1);
    EXPECT_EQ(std::count(trace_.begin(), trace_.end(), "Closed: Main Menu"), 0); // held and given back
}

TEST_F(MainMenuTest, LevelEditorExitAndAPowerUpArea)
{
    LevelEditorRecorder editor;
    StartGame();
    Menu().GetLevelEditorButton()->Click();
    EXPECT_EQ(GetMainMenu(), nullptr);
    EXPECT_EQ(LevelEditorRecorder::Opens(), 1u);

    // The editor closed the menu, so it is entered again to reach the Exit button.
    game_->EnterMainMenu(true);
    ASSERT_NE(GetMainMenu(), nullptr);
    Menu().GetExitButton()->Click();
    EXPECT_EQ(GetMainMenu(), nullptr);
    // SetUp set the counter to 0, so the one request comes from this click.
    EXPECT_EQ(g_closePosts, 1);

    // Exit took the menu away as well; a new one is opened to look at its power-up areas.
    game_->OpenWindow(ShowMainMenu(), true);
    std::vector<PowerUpActivation>& log = g_activations;
    // The record is shared by the whole test program, so earlier entries are dropped before
    // counting.
    log.clear();
    GetPowerUpList().AppendItem("Recorder", new RecordingPowerUp);
    CMainMenuPowerupButton element;
    // The new item was appended at the end, so its index is the count less one: the seventh item
    // has index 6.
    element.m_PowerUp = GetPowerUpList().GetCount() - 1;
    // The data's area runs the same action with its element.
    ASSERT_FALSE(Menu().GetPowerupButtons().empty());
    EXPECT_NE(Menu().GetPowerupButtons()[0]->GetAction(), nullptr);
    // A game's ship is the target; without a ship nothing happens.
    game_->StartNewGame(1, 0);
    CSpriteList* ships = game_->GetOwnPlayfield()->GetList(kListShip);
    CSprite* ship = ships->GetHead();
    ASSERT_NE(ship, nullptr);
    // Called directly with a made-up element, so it is the recorder that runs and not a power-up
    // from the data.
    MainMenu_ActivatePowerup(&element);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].collector, ship);
    EXPECT_FALSE(log[0].quiet);
    // Deletes the ship along with its list entry; from here on its pointer may not be used.
    ships->DeleteAll();
    MainMenu_ActivatePowerup(&element);
    // Still one entry: the second call found no ship and activated nothing.
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(MainMenuTest, ARequestedCloseBuildsAFreshMenuInItsPlaceAtTheNextUpdate)
{
    StartGame();
    CMainMenuWindow* old = GetMainMenu();
    MainMenu_RequestRebuild();
    // The request only sets a mark. The menu stays in place until its next update, so a caller may
    // ask from inside the menu's own code.
    EXPECT_EQ(GetMainMenu(), old);
    // After this call the old pointer is only compared, never followed, since the update may have
    // ended the old menu.
    old->Update(kStep);
    CMainMenuWindow* fresh = GetMainMenu();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(game_->GetScreenWindow()->GetFirstChild(), fresh);
    // The new menu must begin without the mark, or it would replace itself again at each update.
    EXPECT_FALSE(fresh->IsRebuildRequested());
    EXPECT_EQ(fresh->GetRect().right - fresh->GetRect().left, 800);

    // A menu that was never opened has nothing to hand over to: it stays.
    CMainMenuWindow* loose = ShowMainMenu();
    // The loose menu is the current one from the moment it is built, so the request goes to it and
    // not to the menu on the screen.
    MainMenu_RequestRebuild();
    loose->Update(kStep);
    EXPECT_EQ(GetMainMenu(), loose);
    // The mark is cleared although nothing was replaced, so the request does not linger until the
    // menu is opened later.
    EXPECT_FALSE(loose->IsRebuildRequested());
    UiTestSeams::DeleteWindow(loose);
    // Deleting the menu also clears the pointer to the current one, so nobody is handed a menu
    // that no longer exists.
    EXPECT_EQ(GetMainMenu(), nullptr);
}

TEST_F(MainMenuTest, F6UnderAMessageBoxOverTheMenuChangesNothing)
{
    LevelEditorRecorder editor;
    StartGame();
    CJWindow::OpenMessageBox(game_->GetScreenWindow(), DString("Game Suspended"), DString("Later."), 0);
    // Makes sure the box really is in front; otherwise the key would be tested against the menu
    // itself.
    ASSERT_NE(game_->GetScreenWindow()->GetFirstChild(), GetMainMenu());
    game_->HandleGameKey(28);
    EXPECT_EQ(LevelEditorRecorder::Opens(), 0u);
    EXPECT_EQ(game_->GetGameState(), BrickGameState::MainMenu);
    // With the menu in front, F6 starts a game and the editor.
    game_->GetScreenWindow()->GetFirstChild()->Close();
    // The same key is tried again with only the box gone, so the box was what held it back.
    ASSERT_EQ(game_->GetScreenWindow()->GetFirstChild(), GetMainMenu());
    game_->HandleGameKey(28);
    EXPECT_EQ(LevelEditorRecorder::Opens(), 1u);
}

TEST_F(MainMenuTest, TheTraceNamesTheMenuTheStatesAndTheWindows)
{
    StartGame();
    EXPECT_NE(std::find(trace_.begin(), trace_.end(), "State: MainMenu"), trace_.end());
    EXPECT_NE(std::find(trace_.begin(), trace_.end(), "Window: Main Menu"), trace_.end());
    // Emptied so that the lines sought below cannot be ones left from the start.
    trace_.clear();
    game_->StartNewGame(1, 0);
    CloseMainMenu();
    EXPECT_NE(std::find(trace_.begin(), trace_.end(), "State: Playing"), trace_.end());
    EXPECT_NE(std::find(trace_.begin(), trace_.end(), "Closed: Main Menu"), trace_.end());
    trace_.clear();
    game_->EnterInterlude();
    // The whole trace is compared, so entering the interlude must write this one line and no
    // other.
    EXPECT_EQ(trace_, std::vector<std::string>{"State: Interlude"});
}

// Each window class of the menus that answers for its still state moves its
// hash with what it draws; the statistics window stands in for the menu.
TEST_F(MainMenuTest, EachWindowClassOfTheMenusMovesItsHashWithWhatItDraws)
{
    StartGame();
    CJWindow* screen = game_->GetScreenWindow();
    // Returns a search to be run later, when its row's turn comes. Screen and name are captured by
    // value because the parameter is gone by then.
    const auto find = [screen](const char* name) {
        return [screen, name] { return FindWindowOfStillStateClass(screen, name); };
    };
    const auto moveRight = [](CJWindow& w) { w.SetPosition(w.GetRect().left + 8, w.GetRect().top); };
    // Shared by the rows below: the first that needs the window opens it, and the later ones use
    // it again.
    CStatisticsWindow* statistics = nullptr;
    // The statistics window with the tab of the page shown.
    const auto page = [&](uint32_t tab, const char* name) {
        // The tab and name are copied because they end with the outer call, while the window
        // pointer is taken by reference so that all rows see the one that was opened.
        return [&, tab, name] {
            if (!statistics)
            {
                Menu().GetHighScoresButton()->Click();
                statistics = dynamic_cast<CStatisticsWindow*>(screen->GetFirstChild());
            }
            // The cast gives both returns the same type, which a lambda without a declared return
            // type needs.
            if (!statistics)
                return static_cast<CJWindow*>(nullptr);
            // The tab is chosen before the search, since the page sought is the one that belongs
            // to it.
            statistics->GetTabs()->SelectTab(tab);
            return FindWindowOfStillStateClass(statistics, name);
        };
    };
    // The menu's rows come before those that open the statistics window, which takes the menu's
    // place on the screen. The last row finds the window on tab 0 and moves it to tab 2, so what
    // is drawn really changes.
    const std::vector<StillStateRow> rows = {
        {"CMainMenuButton", "moved", find("CMainMenuButton"), moveRight},
        {"CMainMenuWindow", "a rebuild asked for", find("CMainMenuWindow"),
         [](CJWindow& w) { static_cast<CMainMenuWindow&>(w).RequestRebuild(); }},
        {"CStatsPlayersPage", "moved", page(0, "CStatsPlayersPage"), moveRight},
        {"CStatsHighScoresPage", "moved", page(1, "CStatsHighScoresPage"), moveRight},
        {"CStatisticsWindow", "another tab chosen", page(0, "CStatisticsWindow"),
         [](CJWindow& w) { static_cast<CStatisticsWindow&>(w).GetTabs()->SelectTab(2); }},
    };
    ExpectEachClassMovesItsStillState(rows, "game/frontend");
}
