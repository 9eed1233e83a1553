/*
 * Drives the shell's shared mouse state directly, with no real input device: wheel steps, button
 * and double-click bits, the choice between system arrow and game cursor, and cursor animation.
 * The fixture clears wheel and buttons before each test but leaves the cursor image alone. Tests
 * that set an image built on their own stack therefore set it back to null before that image is
 * destroyed.
 */
#include "tests/shell/ShellTestFixture.h"

#include "images/CSequence.h"
#include "tests/images/FrameTestHelpers.h"
#include "objects/CClassInfo.h"
#include "platform/Cursor.h"

namespace
{

using MouseStateTest = ShellInputTest;

// A cursor of `frames` frames, 10 frames per second; frame i is a
// (16 + i) x 16 plain 32-bit image with its hot spot at (2, 3).
class TestCursor : public CSequence
{
public:
    explicit TestCursor(int frames)
    {
        // The rate is set as text through the class's property list. At 10 frames per second,
        // AnimateCursor(0.1f) moves the animation on by one frame.
        CClassInfo* info = GetClassInfo();
        SetPropertyFromText(info->FindProperty("Frames Per Second", nullptr), DString("10"), nullptr);
        for (int i = 0; i < frames; ++i)
        {
            auto* frame = new CFrame;
            frame->Create(uint32_t(16 + i), 16, 32);
            frame->Fill(ColorWhite);
            // The offset is the negated hot spot, so with the mouse at (100, 50) the frame's top
            // left corner lands on (98, 47).
            frame->SetOffset(-2, -3);
            AddFrame(frame, false, false);
        }
    }
};

TEST_F(MouseStateTest, WheelNotchesAreTakenWholeAndTheRestKept)
{
    MouseState& mouse = GetMouseState();
    mouse.AddWheel(60.0f / 120.0f);
    mouse.AddWheel(60.0f / 120.0f);
    EXPECT_EQ(mouse.TakeWheelDelta(), 1);
    // The count is cut toward zero: -0.5 gives no step and stays as the remainder. Another -1.0
    // makes -1.5, which gives -1.
    mouse.AddWheel(-60.0f / 120.0f);
    EXPECT_EQ(mouse.TakeWheelDelta(), 0);
    EXPECT_FLOAT_EQ(mouse.GetWheelRemainder(), -0.5f);
    mouse.AddWheel(-1.0f);
    EXPECT_EQ(mouse.TakeWheelDelta(), -1);
}

TEST_F(MouseStateTest, TakeDoubleClickTakesTheHeldButtonToo)
{
    MouseState& mouse = GetMouseState();
    mouse.OnButtonDown(2, false);
    mouse.OnButtonDown(1, true);
    // The argument is a button mask. Button 2 went down without a double-click, so nothing is
    // taken for it and it stays held.
    EXPECT_FALSE(mouse.TakeDoubleClick(2));
    EXPECT_TRUE(mouse.TakeDoubleClick(1));
    EXPECT_FALSE(mouse.TakeDoubleClick(1));
    EXPECT_EQ(mouse.GetButtons(), 2u);
}

TEST_F(MouseStateTest, TheSystemArrowShowsExactlyWhenTheGameDrawsNoCursor)
{
    MouseState& mouse = GetMouseState();
    TestCursor image(1);
    mouse.SetCursorImage(nullptr, false, false);
    mouse.UseGameCursor();
    mouse.HideSoftwareCursor();
    EXPECT_FALSE(Cursor_IsShown());
    mouse.ShowSoftwareCursor();
    EXPECT_TRUE(Cursor_IsShown()) << "visible software cursor without an image";
    mouse.SetCursorImage(&image, false, false);
    mouse.RefreshSystemCursor();
    EXPECT_FALSE(Cursor_IsShown());
    mouse.UseSystemCursor();
    EXPECT_TRUE(Cursor_IsShown());
    mouse.UseGameCursor();

    mouse.OnSystemMove(100, 50);
    FrameRect rect{};
    ASSERT_TRUE(mouse.GetCursorRect(&rect));
    EXPECT_EQ(rect.left, 98);
    EXPECT_EQ(rect.top, 47);
    // Frame 0 is 16 wide and the right edge is exclusive: 98 + 16 = 114.
    EXPECT_EQ(rect.right, 114);
    PrepareFrameTests();
    CFrame screen;
    screen.Create(200, 100, 32);
    mouse.DrawCursor(&screen);
    EXPECT_EQ(screen.GetPixel(98, 47) & 0xFFFFFFu, 0xFFFFFFu) << "the frame's hot spot lies on the mouse";
    EXPECT_EQ(screen.GetPixel(97, 47) & 0xFFFFFFu, 0u);
    mouse.HideSoftwareCursor();
    EXPECT_FALSE(mouse.GetCursorRect(&rect));
    mouse.SetCursorImage(nullptr, false, false);
}

TEST_F(MouseStateTest, CursorAnimationLoopsOrStopsOnTheLastFrame)
{
    MouseState& mouse = GetMouseState();
    TestCursor four(4), two(2);
    for (bool loop : {true, false})
    {
        // Going through null makes both passes start at position 0; a direct change of image can
        // keep the position, as shown further down.
        mouse.SetCursorImage(nullptr, false, false);
        mouse.SetCursorImage(&four, loop, false);
        ASSERT_EQ(mouse.GetAnimationPosition(), 0.0f);
        for (int frame = 1; frame <= 3; ++frame)
        {
            mouse.AnimateCursor(0.1f);
            EXPECT_EQ(int(mouse.GetAnimationPosition()), frame);
        }
        // The fourth step would reach position 4, one past the last frame: looping wraps to 0,
        // otherwise it stops at 3.
        mouse.AnimateCursor(0.1f);
        EXPECT_EQ(mouse.GetAnimationPosition(), loop ? 0.0f : 3.0f);
    }

    mouse.SetCursorImage(&four, true, true);
    EXPECT_EQ(mouse.GetAnimationPosition(), 3.0f) << "reverse starts on the last frame";
    // Backwards by 1.5 frames from 3.0 gives 1.5, which is frame 1.
    mouse.AnimateCursor(0.15f);
    mouse.SetCursorImage(&two, true, false);
    EXPECT_EQ(int(mouse.GetAnimationPosition()), 1) << "kept: the shorter image has that frame";
    mouse.SetCursorImage(&four, true, false);
    // Two frames on from frame 1 is frame 3, which the two-frame image lacks, so the next change
    // starts over at 0.
    mouse.AnimateCursor(0.2f);
    mouse.SetCursorImage(&two, true, false);
    EXPECT_EQ(mouse.GetAnimationPosition(), 0.0f);
    mouse.SetCursorImage(nullptr, false, false);
}

} // namespace
