// The controls dialog driven by a real X server the way a player drives it:
// plain clicks (no hold) on its buttons and combo box, and key captures while
// the game polls its three control sets every update, as the game object
// does. The test program starts itself again inside xvfb-run.
#include "tests/ui/XvfbGameTest.h"

#include <array>
#include <memory>
#include <string>

#include "game/controls/CControlSet.h"
#include "game/frontend/ControlsDialog.h"
#include "game/controls/DefaultControls.h"
#include "images/FrameList.h"
#include "ui/CJComboBox.h"

namespace
{

TEST(XvfbControlsDialogTest, ClicksAndCapturesFromARealUserInsideXvfb)
{
    Xvfb_ExpectInsideRunPasses("XvfbControlsDialogInsideTest.*");
}

constexpr uint32_t kScanCodeOfA = 30;

// Polls the three players' sets before each update, as the game object does.
class PollingGame : public RecordingGame
{
public:
    void Update(float seconds) override
    {
        for (auto& set : sets)
            set->Poll(true);
        RecordingGame::Update(seconds);
    }
    std::array<std::unique_ptr<CControlSet>, 3> sets;
};

class XvfbControlsDialogInsideTest : public XvfbGameTest
{
protected:
    // A plain click in the middle of the window.
    template <class Done>
    bool ClickOn(CJWindow* window, Done done)
    {
        const FrameRect& r = window->GetScreenRect();
        return Act({"mousemove", "--window", "%1", std::to_string((r.left + r.right) / 2),
                    std::to_string((r.top + r.bottom) / 2), "click", "1"},
                   done);
    }
};

TEST_F(XvfbControlsDialogInsideTest, ClicksWithoutHoldAndKeyCapturesWork)
{
    auto* game = new PollingGame;
    game_ = game;
    for (uint32_t player = 0; player < 3; ++player)
        game->sets[player].reset(SetDefaultControlBindings(player));
    StartWindowSystem(game);
    ASSERT_NE(screen_, nullptr);
    CControlSet& set = *game->sets[0];
    auto* dialog = new CControlsDialog(screen_, &set, true);
    screen_->AddChildInFront(dialog, WindowPlacement::kCentred, nullptr, CJWindow::kDefaultOffset,
                             CJWindow::kDefaultOffset, 0);
    CControlBindingButton* shoot = dialog->GetBindingButton(0);
    ASSERT_NE(shoot, nullptr);

    // Shoot := A; Escape during a second capture keeps A; Delete unbinds.
    ASSERT_TRUE(ClickOn(shoot, [&] { return shoot->IsCapturing(); })) << "xdotool is missing, or the click was lost";
    EXPECT_TRUE(Act({"key", "a"}, [&] { return !shoot->IsCapturing(); })) << "the capture takes a key";
    EXPECT_EQ(set.GetBinding(0).key, kScanCodeOfA);
    ASSERT_TRUE(ClickOn(shoot, [&] { return shoot->IsCapturing(); }));
    EXPECT_TRUE(Act({"key", "Escape"}, [&] { return !shoot->IsCapturing(); })) << "Escape ends the capture";
    EXPECT_EQ(set.GetBinding(0).key, kScanCodeOfA) << "and restores the binding";
    ASSERT_TRUE(ClickOn(shoot, [&] { return shoot->IsCapturing(); }));
    EXPECT_TRUE(Act({"key", "Delete"}, [&] { return !shoot->IsCapturing(); }));
    EXPECT_EQ(set.GetBinding(0).key, 0u);
    EXPECT_EQ(set.GetBinding(0).mouseMask, 0u) << "unbound";

    // The combo box opens on a plain click on its button; Escape closes it.
    CJComboBox* combo = dialog->GetControllerCombo();
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(ClickOn(combo->GetDropButton(), [&] { return combo->GetDropDown() != nullptr; }));
    EXPECT_TRUE(Act({"key", "Escape"}, [&] { return combo->GetDropDown() == nullptr; }));

    // CANCEL with changes asks; No keeps the dialog; OK saves and closes.
    EXPECT_TRUE(ClickOn(dialog->GetCancelButtonWindow(), [&] { return dialog->GetDiscardQuestion() != nullptr; }));
    CDiscardControlChangesDialog* question = dialog->GetDiscardQuestion();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(ClickOn(question->GetNoButton(), [&] { return dialog->GetDiscardQuestion() == nullptr; }));
    ASSERT_TRUE(IsChild(dialog));
    EXPECT_TRUE(ClickOn(dialog->GetOkButton(), [&] { return !IsChild(dialog); }));
}

} // namespace
