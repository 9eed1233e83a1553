// A game's window tree driven by a real X server: a message box that
// Return closes, and a gripped dialog that a drag on its background moves.
// The test program starts itself again inside xvfb-run; xdotool plays the
// user, in window coordinates.
#include "UiTestFixture.h"
#include "shell/GameTestFixture.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "images/FrameList.h"
#include "platform/Spawn.h"
#include "support/XvfbRun.h"
#include "ui/CJDialog.h"
#include "ui/CJMessageDialog.h"

namespace {

TEST(XvfbDialogTest, AMessageBoxAndADialogAnswerARealUserInsideXvfb)
{
    if (Xvfb_IsInsideRun())
        GTEST_SKIP() << "this is the run inside";
    int32_t status = -1;
    ASSERT_TRUE(Xvfb_RunSelf("XvfbDialogInsideTest.*", &status)) << "xvfb-run is missing (scripts/setup.sh)";
    EXPECT_EQ(status, 0) << "the checks inside Xvfb failed; their report is above";
}

class XvfbDialogInsideTest : public GameTest
{
protected:
    void SetUp() override
    {
        if (!Xvfb_IsInsideRun())
            GTEST_SKIP() << "runs inside Xvfb only";
        GameTest::SetUp();
        JWindow_ResetToolkit();
        Window_Focus();
    }
    void TearDown() override
    {
        if (!Xvfb_IsInsideRun())
            return;
        GameTest::TearDown();
        JWindow_ResetToolkit();
    }
    // xdotool acting on our window ("Shell Test"), then game updates until
    // done says so or a few seconds have passed.
    template <class Done>
    bool Act(const std::vector<std::string>& actions, Done done)
    {
        std::vector<std::string> arguments{"search", "--sync", "--name", "Shell Test"};
        for (const std::string& action : actions)
            arguments.push_back(action);
        SpawnedProcess tool;
        if (!Spawn_Start("xdotool", arguments, nullptr, &tool))
            return false;
        int32_t status = -1;
        tool.Wait(&status);
        if (status != 0)
            return false;
        for (int round = 0; round < 300; ++round)
        {
            ProcessSystemEvents();
            game_->Update(1.0f / 60.0f);
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    bool IsChild(CJWindow* window)
    {
        for (CJWindow* c = screen_->GetFirstChild(); c; c = c->GetNextSibling())
            if (c == window)
                return true;
        return false;
    }

    KnownWidthFont font_;
    CScreenWindow* screen_ = nullptr;
};

TEST_F(XvfbDialogInsideTest, ReturnClosesTheMessageBoxAndADragMovesTheDialog)
{
    RecordingGame& game = MakeGame();
    FrameList& textures = GetInterfaceTextureList();
    textures.Setup("User Interface Textures", "Interface/Textures", 0);
    game.InitWindowSystem(&GetScreenFrame(), &GetFrameList(), &textures, &font_, nullptr);
    screen_ = game.GetScreenWindow();
    ASSERT_NE(screen_, nullptr);

    auto* dialog = new CJDialog(screen_, DString("Tool"));
    dialog->SetRectXYWH(100, 100, 200, 150);
    screen_->AddChild(dialog, 0, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset, CJWindow::kNoGrow);
    dialog->AddCloseButton();
    dialog->AddResizeGrip();
    dialog->OpenModalMessageBox(DString("Note"), DString("Saved."));
    auto* box = dynamic_cast<CJMessageDialog*>(screen_->GetFirstChild());
    ASSERT_NE(box, nullptr);

    ASSERT_TRUE(Act({"mousemove", "--window", "%1", "10", "10"}, [] { return true; })) << "xdotool is missing";
    EXPECT_TRUE(Act({"key", "--clearmodifiers", "Return"}, [&] { return !IsChild(box); }))
        << "Return closes the message box";
    ASSERT_EQ(screen_->GetFirstChild(), dialog);

    // A press on the background, away from the edge bands, then a drag.
    ASSERT_TRUE(Act({"mousemove", "--window", "%1", "200", "180", "mousedown", "1"},
                    [&] { return dialog->GetCapturedButtons() != 0; }));
    EXPECT_TRUE(Act({"mousemove", "--window", "%1", "240", "210"},
                    [&] { return dialog->GetRect().left != 100 || dialog->GetRect().top != 100; }));
    Act({"mouseup", "1"}, [&] { return dialog->GetCapturedButtons() == 0; });
    EXPECT_EQ(dialog->GetRect().left, 140);
    EXPECT_EQ(dialog->GetRect().top, 130);
    EXPECT_EQ(dialog->Width(), 200) << "moved, not resized";
}

} // namespace
