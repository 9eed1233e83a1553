// The statistics window the game opens at the end of a game, with the game
// object on the generated data: over the screen window, centred, and its
// Close taking the game from its interlude back to the main menu.
#include "tests/support/GameOnDataTest.h"

#include <string>

#include "game/frontend/StatisticsWindow.h"
#include "game/play/BrickGameHooks.h"
#include "objects/CMessage.h"
#include "platform/TestSeams.h"
#include "tests/support/FileTestData.h"
#include "ui/CJButton.h"
#include "ui/CJListBox.h"
#include "ui/CJTabControl.h"
#include "tools/playtest/RecordingBrickGame.h"

namespace
{

// Runs the game object on the data folder and follows one finished game from its record to the
// main menu. The test appends the game to the current round set's statistics, enters the
// interlude, opens the window through the game's hook, and then reads it back from the recorded
// log and from the screen's children. The order matters: the record must exist before the window
// can highlight it, and the main menu is checked after a screen update has followed the close.
class StatisticsWindowGameTest : public GameOnDataTest
{
protected:
    static uint32_t Count(const char* messageName)
    {
        // Counting by name relies on a repeated registration giving back the id the name already
        // has.
        const uint32_t id = RegisterMessageType(messageName);
        uint32_t count = 0;
        for (const GameMessageRecord& record : GetGameMessageLog())
            count += record.typeId == id ? 1 : 0;
        return count;
    }

    ScopedDataFolder data_{PELLORIN_GAME_DATA_DIR};
    FakeClock clock_{5000};
    ScopedClockSource clockSource_{&clock_};
};

TEST_F(StatisticsWindowGameTest, TheEndOfAGameOpensItCentredAndCloseLeavesTheInterludeForTheMainMenu)
{
    CBrickGame& game = StartGame();
    CScreenWindow* screen = game.GetScreenWindow();
    ASSERT_NE(screen, nullptr);
    stats_.GetCurrentGame().m_LevelOfDifficulty = 2;
    CGameStats finished;
    finished.m_PointsScored = 1200;
    finished.m_LevelOfDifficulty = 2;
    // The window gets the address of the appended record, not of the local one, because the log
    // check compares pointers.
    CGameStats* archived = stats_.GetCurrentRoundSetStats()->AppendGame(finished);

    BrickGame_EnterInterlude();
    CStatisticsWindow_Open(archived, "Your score of 1,200 ranks 1.");
    ASSERT_EQ(GetStatisticsWindowLog().size(), 1u);
    EXPECT_EQ(GetStatisticsWindowLog()[0].highlighted, archived);
    EXPECT_EQ(GetStatisticsWindowLog()[0].message, "Your score of 1,200 ranks 1.");

    auto* window = dynamic_cast<CStatisticsWindow*>(screen->GetFirstChild());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetParent(), screen);
    // Two tabs come before the difficulties, so Hard, difficulty 2, is tab 2 + 2 = 4.
    EXPECT_EQ(window->GetTabs()->GetSelected(), 4u);
    const FrameRect& r = window->GetRect();
    EXPECT_NEAR((r.left + r.right) / 2, screen->Width() / 2, 1);
    EXPECT_NEAR((r.top + r.bottom) / 2, screen->Height() / 2, 1);
    CStatsHighScoresPage* hard = window->GetHighScoresPage(2);
    ASSERT_GE(hard->GetHighlightedRow(), 0);
    EXPECT_EQ(hard->GetList()->GetSelectedItemId(), uint32_t(hard->GetHighlightedRow()));
    EXPECT_EQ(Count("Full Screen Window Open"), 1u);

    EXPECT_EQ(CurrentBrickGameState(), BrickGameState::Interlude);
    window->GetCloseButtonOfPage()->ActivateByHotKey();
    screen->Update(0.016f);
    EXPECT_EQ(Count("Stats Window Closing"), 1u);
    EXPECT_EQ(CurrentBrickGameState(), BrickGameState::MainMenu);
    // Searches by type, so the pointer to the closed window is not used again.
    for (CJWindow* c = screen->GetFirstChild(); c; c = c->GetNextSibling())
        EXPECT_EQ(dynamic_cast<CStatisticsWindow*>(c), nullptr);
}

} // namespace
