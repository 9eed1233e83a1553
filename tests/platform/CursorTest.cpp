/*
 * Checks that the cursor's shown state follows hide and show, and that a position set in frame
 * pixels returns as one mouse move with the same frame coordinates, even when the frame is scaled.
 */
#include "platform/Cursor.h"
#include "tests/platform/PlatformTestWindow.h"

namespace
{

using CursorTest = PlatformWindowTest;

TEST_F(CursorTest, ArrowOrHidden)
{
    Cursor_Hide();
    EXPECT_FALSE(Cursor_IsShown());
    Cursor_ShowArrow();
    EXPECT_TRUE(Cursor_IsShown());
    EXPECT_TRUE(Cursor_ReleaseClip());
}

TEST_F(CursorTest, MovingToAFramePixelComesBackAsAMoveThere)
{
    // Full screen on the 1024 x 768 dummy desktop scales the frame by 1.28.
    ASSERT_TRUE(Display_Open(800, 600, 16, true));
    // Drops the events queued by opening, so that the count below sees only the cursor's own move.
    TakeAll();
    const struct
    {
        int x, y;
    } points[] = {{400, 300}, {0, 0}, {799, 599}, {123, 45}};
    for (const auto& p : points)
    {
        Cursor_SetPosition(p.x, p.y);
        const auto moves = TakeAll(PlatformEventType::MouseMove);
        ASSERT_EQ(moves.size(), 1u) << p.x << "," << p.y;
        EXPECT_EQ(moves[0].x, p.x);
        EXPECT_EQ(moves[0].y, p.y);
    }
}

} // namespace
