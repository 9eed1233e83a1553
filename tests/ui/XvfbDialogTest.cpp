// A game's window tree driven by a real X server: a message box that
// Return closes, and a gripped dialog that a drag on its background moves.
// The test program starts itself again inside xvfb-run; xdotool plays the
// user, in window coordinates.
#include "tests/ui/XvfbGameTest.h"

#include "ui/CJDialog.h"
#include "ui/CJMessageDialog.h"

namespace
{

TEST(XvfbDialogTest, AMessageBoxAndADialogAnswerARealUserInsideXvfb)
{
    Xvfb_ExpectInsideRunPasses("XvfbDialogInsideTest.*");
}

using XvfbDialogInsideTest = XvfbGameTest;

TEST_F(XvfbDialogInsideTest, ReturnClosesTheMessageBoxAndADragMovesTheDialog)
{
    StartWindowSystem(&MakeGame());
    ASSERT_NE(screen_, nullptr);

    auto* dialog = new CJDialog(screen_, DString("Tool"));
    dialog->SetRectXYWH(100, 100, 200, 150);
    screen_->AddChild(dialog, WindowPlacement::kNone, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset,
                      CJWindow::kNoGrow);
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
