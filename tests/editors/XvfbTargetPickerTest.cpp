// The target picker in a real window of an X server: the property window
// over a script reference, two bricks "Wall" on the playfield; xdotool types
// the name into the row (the count follows at once), clicks "Pick" and ends
// the "Select Layer Part" dialog with Return, which copies its text into the
// row. The test program starts itself again inside xvfb-run.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "editors/CLevelEditor.h"
#include "editors/PropertyEditors.h"
#include "editors/CPropertyWindow.h"
#include "editors/TargetPickerEditor.h"
#include "editors/TestSeams.h"
#include "game/bricks/CBrickBase.h"
#include "game/bricks/CScriptReferenceToTarget.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CSpriteList.h"
#include "tools/playtest/PlayTestState.h"
#include "game/play/Playfield.h"
#include "game/rounds/CBrickLayout.h"
#include "tests/images/KnownWidthFont.h"
#include "objects/ClassRegistration.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "platform/Spawn.h"
#include "platform/Window.h"
#include "shell/MessagePump.h"
#include "tests/support/PlayTestReset.h"
#include "tests/support/XvfbRun.h"
#include "ui/CJButton.h"
#include "ui/CJEditBox.h"
#include "ui/CScreenWindow.h"
#include "ui/JWindowToolkit.h"
#include "tools/playtest/RecordingBrickGame.h"
#include "ui/TestSeams.h"

class CXvfbPickerBrick : public CBrickBase
{
    DECLARE_CLASS(CXvfbPickerBrick)
public:
    CXvfbPickerBrick() { ConstructOwnPropertyValues(); }
    ~CXvfbPickerBrick() override { DestructOwnPropertyValues(); }
    bool MustBeDestroyedToCompleteRound() override { return false; }
    CClassInfo* GetStyleSheetClass() override { return nullptr; }
};

IMPLEMENT_CLASS(CXvfbPickerBrick, CBrickBase, 1.0f, nullptr);

namespace
{

constexpr const char* kWindowTitle = "Xvfb Target Picker";

TEST(XvfbTargetPickerTest, ThePickerAnswersARealUserInsideXvfb)
{
    Xvfb_ExpectInsideRunPasses("XvfbTargetPickerInsideTest.*");
}

class XvfbTargetPickerInsideTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!Xvfb_IsInsideRun())
            GTEST_SKIP() << "runs inside Xvfb only";
        ASSERT_TRUE(Window_Create(kWindowTitle, 800, 600));
        Window_Focus();
        Events_DiscardPending();
        PrepareFrameTests();
        JWindow_ResetToolkit();
        JWindow_GetToolkit().defaultFont = &font_;
        InstallPropertyEditorHooks();
        ResetPlayTestStateAndLog();
        SetPlayfieldForTests(&field_);
        screenFrame_.Create(800, 600, 32);
        screen_ = new CScreenWindow(&screenFrame_, nullptr);
        editor_ = LevelEditorSeams::OpenOver(screen_, &round_);
    }
    void TearDown() override
    {
        if (!Xvfb_IsInsideRun())
            return;
        UiTestSeams::DeleteWindow(editor_);
        UiTestSeams::DeleteWindow(screen_);
        field_.ClearAllLists();
        SetPlayfieldForTests(nullptr);
        ResetPlayTestStateAndLog();
        JWindow_ResetToolkit();
        Window_Destroy();
    }

    CBrickBase* AddBrick(const char* name, float x)
    {
        auto* brick = new CXvfbPickerBrick();
        brick->m_Name = DString(name);
        brick->m_BrickPosition = {x, 300.0f};
        auto* sprite = new CLayeredSprite();
        brick->AttachToSprite(sprite);
        field_.GetList(kListBricks)->Append(sprite);
        return brick;
    }
    // One pass of the main loop: the pump, then the window tree.
    void Pass()
    {
        ProcessSystemEvents();
        screen_->Update(0.01f);
        screen_->DrawAll();
        Clock_Sleep(10);
    }
    // xdotool acting on our window, then passes until done, within a bound
    // that only keeps a broken run from hanging.
    bool Act(const std::vector<std::string>& actions, const std::function<bool()>& done)
    {
        std::vector<std::string> arguments{"search", "--sync", "--name", kWindowTitle};
        arguments.insert(arguments.end(), actions.begin(), actions.end());
        SpawnedProcess tool;
        if (!Spawn_Start("xdotool", arguments, nullptr, &tool))
            return false;
        for (int round = 0; round < 500 && tool.IsRunning(); ++round)
            Pass();
        int32_t status = -1;
        if (tool.IsRunning())
            tool.Kill();
        tool.Wait(&status);
        if (status != 0)
            return false;
        for (int round = 0; round < 300; ++round)
        {
            if (done())
                return true;
            Pass();
        }
        return done();
    }
    // A click in the middle of a window, in window coordinates.
    bool ClickOn(CJWindow* window, const std::function<bool()>& done)
    {
        const FrameRect& r = window->GetScreenRect();
        return Act({"mousemove", "--window", "%1", std::to_string((r.left + r.right) / 2),
                    std::to_string((r.top + r.bottom) / 2), "click", "1"},
                   done);
    }

    KnownWidthFont font_;
    CPlayfield field_;
    CFrame screenFrame_;
    CScreenWindow* screen_ = nullptr;
    CBrickLayout round_;
    CLevelEditor* editor_ = nullptr;
    CScriptReferenceToTarget reference_;
};

TEST_F(XvfbTargetPickerInsideTest, TypingCountsAtOncePickOpensTheDialogAndReturnCopiesItsText)
{
    AddBrick("Wall", 100.0f);
    AddBrick("Wall", 200.0f);
    CBrickBase* gate = AddBrick("Gate", 300.0f);
    auto* window = new CPropertyWindow(editor_, &reference_, &reference_, false);
    editor_->AddChildInFront(window, WindowPlacement::kAtOffset, nullptr, 20, 20,
                             CJWindow::kNoGrow | CJWindow::kPixelOffsets);
    for (int round = 0; round < 5; ++round)
        Pass();
    auto* row = dynamic_cast<CTargetPickerEditor*>(
        FindPropertyRow(&reference_, reference_.GetClassInfo()->FindProperty("Name", nullptr), 0));
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(row->GetCountButton()->GetTextCStr(), "(Qty 0)");

    ASSERT_TRUE(ClickOn(row->GetEditBox(), [&] { return window->FindRowOfFocus() == row; }))
        << "xdotool is missing (scripts/setup.sh), or the click missed the row's box";
    // Each key counts at once: after the last one the row is done before
    // any further pass of the loop.
    ASSERT_TRUE(Act({"type", "--delay", "30", "Wall"}, [&] {
        return std::string(row->GetEditBox()->GetTextCStr()) == "Wall";
    })) << row->GetEditBox()->GetTextCStr();
    EXPECT_STREQ(row->GetCountButton()->GetTextCStr(), "(Qty 2)");
    EXPECT_TRUE(row->GetCountButton()->IsEnabledFlag());
    EXPECT_STREQ(reference_.m_Name.CStr(), "Wall");

    ASSERT_TRUE(ClickOn(row->GetPickButton(), [&] { return editor_->GetToolWindow() != nullptr; }));
    auto* dialog = dynamic_cast<CSelectLayerPartDialog*>(editor_->GetToolWindow());
    ASSERT_NE(dialog, nullptr);
    EXPECT_STREQ(dialog->GetTextCStr(), "Select Layer Part");
    EXPECT_TRUE(editor_->IsPicking());
    EXPECT_EQ(editor_->GetSelection().GetCount(), 2u);
    // The designer adds the gate to the selection in the level editor.
    std::vector<CBrickBase*> selection = editor_->GetSelection().ToVector();
    selection.push_back(gate);
    editor_->SetSelection(selection);
    EXPECT_STREQ(dialog->GetEditBox()->GetTextCStr(), "Wall, Gate");

    EXPECT_TRUE(Act({"key", "--clearmodifiers", "Return"}, [&] { return editor_->GetToolWindow() == nullptr; }))
        << "Return closes the dialog";
    EXPECT_FALSE(editor_->IsPicking());
    EXPECT_STREQ(row->GetEditBox()->GetTextCStr(), "Wall, Gate");
    EXPECT_STREQ(reference_.m_Name.CStr(), "Wall, Gate");
    EXPECT_STREQ(row->GetCountButton()->GetTextCStr(), "(Qty 0)");
}

} // namespace
