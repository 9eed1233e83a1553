// An edit box and the real X clipboard: text put there by xclip arrives on
// Ctrl+V typed by xdotool, a selection copied with Ctrl+C reaches xclip, and
// a password box leaves xclip's text alone. The test program starts itself
// again inside xvfb-run.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/images/KnownWidthFont.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "platform/Spawn.h"
#include "platform/Window.h"
#include "shell/Clipboard.h"
#include "shell/MessagePump.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XvfbRun.h"
#include "ui/CJEditBox.h"
#include "ui/CScreenWindow.h"
#include "ui/JWindowToolkit.h"
#include "ui/TestSeams.h"

namespace
{

TEST(XvfbEditBoxTest, ClipboardChecksPassInsideXvfb)
{
    Xvfb_ExpectInsideRunPasses("XvfbEditBoxInsideTest.*");
}

class XvfbEditBoxInsideTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!Xvfb_IsInsideRun())
            GTEST_SKIP() << "runs inside Xvfb only";
        ASSERT_TRUE(Window_Create("Xvfb Edit Box", 800, 600));
        Window_Focus();
        Events_DiscardPending();
        PrepareFrameTests();
        JWindow_ResetToolkit();
        JWindow_GetToolkit().defaultFont = &font_;
        screenFrame_.Create(800, 600, 32);
        screen_ = new CScreenWindow(&screenFrame_, nullptr);
        box_ = new CJEditBox(screen_);
        screen_->AddChild(box_, WindowPlacement::kTopLeft, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset,
                          0);
        screen_->BringChildToFront(box_);
    }
    void TearDown() override
    {
        if (!Xvfb_IsInsideRun())
            return;
        UiTestSeams::DeleteWindow(screen_);
        JWindow_ResetToolkit();
        Window_Destroy();
    }

    // One pass of the main loop: the pump, then the window tree.
    void Pass()
    {
        ProcessSystemEvents();
        screen_->Update(0.01f);
        Clock_Sleep(10);
    }
    // Passes until `done`, within a bound that only keeps a broken run from hanging.
    bool PassUntil(const std::function<bool()>& done)
    {
        for (int round = 0; round < 500; ++round)
        {
            if (done())
                return true;
            Pass();
        }
        return done();
    }
    // Runs a program while the main loop goes on, so that the program's
    // clipboard requests are answered. Its exit status, or -1.
    int Run(const char* program, const std::vector<std::string>& args)
    {
        SpawnedProcess process;
        if (!Spawn_Start(program, args, nullptr, &process))
            return -1;
        PassUntil([&] { return !process.IsRunning(); });
        if (process.IsRunning())
            process.Kill();
        int32_t status = -1;
        process.Wait(&status);
        return status;
    }
    int Key(const char* combination) { return Run("xdotool", {"key", "--clearmodifiers", combination}); }
    int XclipPut(const std::string& text)
    {
        return Run("sh", {"-c", "printf %s \"$1\" | xclip -selection clipboard -i", "sh", text});
    }
    std::string XclipGet()
    {
        TempFolder dir;
        if (Run("sh", {"-c", "xclip -selection clipboard -o > \"$1\"", "sh", dir.File("out")}) != 0)
            return "<xclip failed>";
        return dir.ReadText("out");
    }
    std::string Text() { return box_->GetTextCStr(); }

    KnownWidthFont font_;
    CFrame screenFrame_;
    CScreenWindow* screen_ = nullptr;
    CJEditBox* box_ = nullptr;
};

TEST_F(XvfbEditBoxInsideTest, CtrlVPastesWhatXclipPut)
{
    ASSERT_EQ(XclipPut("from xclip"), 0) << "xclip is missing (scripts/setup.sh)";
    ASSERT_EQ(Key("ctrl+v"), 0) << "xdotool is missing (scripts/setup.sh)";
    EXPECT_TRUE(PassUntil([&] { return Text() == "from xclip"; })) << Text();
}

TEST_F(XvfbEditBoxInsideTest, CtrlCGivesXclipTheSelection)
{
    box_->SetText(DString("copied text"));
    ASSERT_EQ(Key("ctrl+c"), 0) << "xdotool is missing (scripts/setup.sh)";
    ASSERT_TRUE(PassUntil([] {
        DString text;
        return Clipboard_GetText(text) && std::string(text.CStr()) == "copied text";
    }));
    EXPECT_EQ(XclipGet(), "copied text");
    EXPECT_EQ(Text(), "copied text");
}

TEST_F(XvfbEditBoxInsideTest, APasswordBoxLeavesXclipsTextAlone)
{
    ASSERT_EQ(XclipPut("kept"), 0) << "xclip is missing (scripts/setup.sh)";
    box_->SetPassword(true);
    box_->SetText(DString("secret"));
    ASSERT_EQ(Key("ctrl+c"), 0) << "xdotool is missing (scripts/setup.sh)";
    ASSERT_EQ(Key("ctrl+x"), 0);
    for (int round = 0; round < 20; ++round)
        Pass();
    EXPECT_EQ(Text(), "secret");
    EXPECT_EQ(XclipGet(), "kept");
}

} // namespace
