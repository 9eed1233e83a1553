/*
 * Tests a window that shows a single sprite and owns it. The window takes its size from the
 * sprite's current frame, moves the sprite so that the frame starts at the window's origin, and
 * passes drawing and updates on. Ownership is followed through counters that each CountedSprite
 * raises when it is deleted.
 */
#include <gtest/gtest.h>

#include "tests/game/play/PlayTestHelpers.h"
#include "game/play/CSpriteWindow.h"
#include "ui/JWindowToolkit.h"
#include "ui/TestSeams.h"

namespace
{
class CSpriteWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PreparePlayTests();
        JWindow_ResetToolkit();
        m_sequence = MakeSequence(3); // frame 2 is 3 x 2
        // An offset other than zero shows that placing the sprite cancels it: the sprite must
        // stand at (7, -4) for the frame to be drawn at (0, 0).
        static_cast<CFrame*>(m_sequence->GetFrame(2))->SetOffset(-7, 4);
    }
    void TearDown() override { JWindow_ResetToolkit(); }

    CSprite* MakeSprite(int* deletions)
    {
        auto* sprite = new CountedSprite(deletions);
        sprite->SetSequence(m_sequence.get());
        sprite->m_FrameIndex = 2;
        sprite->SetPosition({300.0f, 200.0f});
        return sprite;
    }

    ScopedScreenDepth m_depth{16};
    std::unique_ptr<CSequence> m_sequence;
};

TEST_F(CSpriteWindowTest, PlacesTheSpriteAtTheOriginSizesItselfAndDrawsAndUpdatesIt)
{
    int deletions = 0;
    CSpriteWindow window(nullptr, MakeSprite(&deletions));
    EXPECT_EQ(window.Width(), 3);
    EXPECT_EQ(window.Height(), 2);
    EXPECT_EQ(window.GetSprite()->m_IntPosition.x, 7);
    EXPECT_EQ(window.GetSprite()->m_IntPosition.y, -4);

    DrawLog log;
    window.Draw(&log);
    ASSERT_EQ(log.calls.size(), 1u);
    EXPECT_EQ(log.calls[0].left, 0);
    EXPECT_EQ(log.calls[0].top, 0);

    window.GetSprite()->m_Velocity = {1.0f, 0.0f};
    window.Update(1.0f / 60.0f);
    // One update takes x from 7 to 7.95.
    EXPECT_GT(window.GetSprite()->m_Position.x, 7.5f); // moved by the damped velocity
}

TEST_F(CSpriteWindowTest, SetSpriteDeletesTheOldSpriteAndTheWindowDeletesTheLast)
{
    int first = 0, second = 0;
    {
        CSpriteWindow window(nullptr, MakeSprite(&first));
        window.SetSprite(MakeSprite(&second));
        EXPECT_EQ(first, 1);
        EXPECT_EQ(second, 0);
        // Null is allowed: the old sprite is deleted, the size falls to 0, and drawing and
        // updating do nothing.
        window.SetSprite(nullptr);
        EXPECT_EQ(second, 1);
        EXPECT_EQ(window.Width(), 0);
        DrawLog log;
        window.Draw(&log);
        window.Update(1.0f / 60.0f);
        EXPECT_TRUE(log.calls.empty());
        window.SetSprite(MakeSprite(&second));
    }
    // The counter serves two sprites: one deleted by SetSprite(nullptr), the other by the window's
    // destructor.
    EXPECT_EQ(second, 2);
}

} // namespace
