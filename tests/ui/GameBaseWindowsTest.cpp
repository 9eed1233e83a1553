// The game base with the toolkit: its screen window is made over the
// screen, updated with the game, draws the tree, opens windows and goes
// with the game object.
#include "tests/ui/UiTestFixture.h"
#include "tests/shell/GameTestFixture.h"

#include "images/FrameList.h"
#include "ui/TestSeams.h"

namespace
{

// Runs a game object with a real window toolkit and follows the screen window from
// InitWindowSystem to the deletion of the game. Input enters through the mouse state and reaches
// the tree in Update, while painting happens only in DrawWindows; a shared log records what the
// dialog received and in which order. The toolkit is global, so it is reset on both sides of each
// test.
class GameWindowsTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        JWindow_ResetToolkit();
    }
    void TearDown() override
    {
        // The game is torn down first, while the toolkit its windows use is still set up.
        GameTest::TearDown();
        JWindow_ResetToolkit();
    }
    KnownWidthFont font_;
    CallLog log_;
};

TEST_F(GameWindowsTest, TheGameBaseMakesUpdatesDrawsAndDeletesItsScreenWindow)
{
    RecordingGame& game = MakeGame();
    FrameList& textures = GetInterfaceTextureList();
    textures.Setup("User Interface Textures", "Interface/Textures", 0);
    game.InitWindowSystem(&GetScreenFrame(), &GetFrameList(), &textures, &font_, nullptr);
    CScreenWindow* screen = game.GetScreenWindow();
    ASSERT_NE(screen, nullptr);
    JWindowToolkit& toolkit = JWindow_GetToolkit();
    EXPECT_EQ(toolkit.screenWindow, screen);
    EXPECT_EQ(toolkit.defaultFont, &font_);
    EXPECT_EQ(toolkit.iconList, &GetFrameList());
    EXPECT_EQ(toolkit.textureList, &textures);
    EXPECT_EQ(game.GetTitleFont(), &font_);
    EXPECT_EQ(screen->Width(), 800);
    EXPECT_EQ(screen->Height(), 600);
    EXPECT_FALSE(game.IsWindowOpen(0));
    EXPECT_FALSE(game.IsWindowOpen(1));

    auto* dialog = new RecordingWindow(screen, "dialog", &log_, 100, 50);
    dialog->takesPress = true;
    game.OpenWindow(dialog, true);
    // Centred on the 800 x 600 screen: (800 - 100) / 2 = 350 and (600 - 50) / 2 = 275.
    EXPECT_EQ(dialog->GetRect().left, 350);
    EXPECT_EQ(dialog->GetRect().top, 275);
    EXPECT_TRUE(game.IsWindowOpen(0));
    EXPECT_TRUE(game.IsWindowOpen(1));
    dialog->SetOpacity(0.333f);
    EXPECT_FALSE(game.IsWindowOpen(1)) << "still fading in";
    dialog->SetOpacity(0.34f);
    EXPECT_TRUE(game.IsWindowOpen(1));
    EXPECT_FALSE(game.IsWindowOpen(2));

    // Input reaches the tree through the game's update; drawing through
    // DrawWindows.
    GetMouseState().OnSystemMove(400, 300);
    // Button 1 of the mouse state arrives at the window as button 0. The point (400, 300) is the
    // dialog's centre.
    GetMouseState().OnButtonDown(1, false);
    game.Update(1.0f / 60.0f);
    // No update follows the release, so the log holds the press and the paint but no button-up.
    GetMouseState().OnButtonUp(1);
    game.DrawWindows();
    EXPECT_EQ(log_, (CallLog{"dialog:down0", "dialog:firstpaint"}));

    DeleteGameObject();
    EXPECT_EQ(log_.back(), "dialog:deleted");
    EXPECT_EQ(toolkit.screenWindow, nullptr);
}

TEST_F(GameWindowsTest, WithoutAScreenFrameThereIsNoScreenWindow)
{
    RecordingGame& game = MakeGame();
    game.InitWindowSystem(nullptr, nullptr, nullptr, &font_, nullptr);
    EXPECT_EQ(game.GetScreenWindow(), nullptr);
    EXPECT_EQ(JWindow_GetToolkit().defaultFont, &font_);
    // Has to cope with there being no screen window to draw.
    game.DrawWindows();
    EXPECT_FALSE(game.IsWindowOpen(0));
}

} // namespace
