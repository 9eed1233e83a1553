#include "ShellTestFixture.h"

#include "platform/Cursor.h"

namespace {

using MouseStateTest = ShellInputTest;

class FakeCursorImage : public CursorImageStandIn
{
public:
    explicit FakeCursorImage(int frames) : m_frames(frames) {}
    int GetFrameCount() const override { return m_frames; }
    float GetFrameRate() const override { return 10.0f; }
    FrameRect GetFrameRect(int index) const override { return FrameRect{-2, -3, 14 + index, 13}; }
    void DrawFrame(void*, int index, int x, int y) override
    {
        drawnIndex = index;
        drawnX = x;
        drawnY = y;
    }
    int drawnIndex = -1, drawnX = 0, drawnY = 0;

private:
    int m_frames;
};

TEST_F(MouseStateTest, WheelNotchesAreTakenWholeAndTheRestKept)
{
    MouseState& mouse = GetMouseState();
    mouse.AddWheel(60.0f / 120.0f);
    mouse.AddWheel(60.0f / 120.0f);
    EXPECT_EQ(mouse.TakeWheelDelta(), 1);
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
    EXPECT_FALSE(mouse.TakeDoubleClick(2));
    EXPECT_TRUE(mouse.TakeDoubleClick(1));
    EXPECT_FALSE(mouse.TakeDoubleClick(1));
    EXPECT_EQ(mouse.GetButtons(), 2u);
}

TEST_F(MouseStateTest, TheSystemArrowShowsExactlyWhenTheGameDrawsNoCursor)
{
    MouseState& mouse = GetMouseState();
    FakeCursorImage image(1);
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
    mouse.DrawCursor(nullptr);
    EXPECT_EQ(image.drawnX, 100);
    mouse.HideSoftwareCursor();
    EXPECT_FALSE(mouse.GetCursorRect(&rect));
    mouse.SetCursorImage(nullptr, false, false);
}

TEST_F(MouseStateTest, CursorAnimationLoopsOrStopsOnTheLastFrame)
{
    MouseState& mouse = GetMouseState();
    FakeCursorImage four(4), two(2);
    for (bool loop : {true, false})
    {
        mouse.SetCursorImage(nullptr, false, false);
        mouse.SetCursorImage(&four, loop, false);
        ASSERT_EQ(mouse.GetAnimationPosition(), 0.0f);
        for (int frame = 1; frame <= 3; ++frame)
        {
            mouse.AnimateCursor(0.1f);
            EXPECT_EQ(int(mouse.GetAnimationPosition()), frame);
        }
        mouse.AnimateCursor(0.1f);
        EXPECT_EQ(mouse.GetAnimationPosition(), loop ? 0.0f : 3.0f);
    }

    mouse.SetCursorImage(&four, true, true);
    EXPECT_EQ(mouse.GetAnimationPosition(), 3.0f) << "reverse starts on the last frame";
    mouse.AnimateCursor(0.15f);
    mouse.SetCursorImage(&two, true, false);
    EXPECT_EQ(int(mouse.GetAnimationPosition()), 1) << "kept: the shorter image has that frame";
    mouse.SetCursorImage(&four, true, false);
    mouse.AnimateCursor(0.2f);
    mouse.SetCursorImage(&two, true, false);
    EXPECT_EQ(mouse.GetAnimationPosition(), 0.0f);
    mouse.SetCursorImage(nullptr, false, false);
}

} // namespace
