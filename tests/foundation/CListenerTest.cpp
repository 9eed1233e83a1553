/*
 * Checks the CListener base class through the ready-made empty preview and through a small derived
 * class. Both objects are used and deleted through a CListener pointer, so the results rest on
 * virtual dispatch.
 */
#include "foundation/CListener.h"

#include <gtest/gtest.h>

namespace
{
// A listener that overrides only what it must and counts its destruction.
struct CountingListener : CListener
{
    CountingListener(void* owner, uint32_t index, int& destroyed) : CListener(owner, index), destroyed(destroyed) {}
    ~CountingListener() override { ++destroyed; }
    void Draw(CFrameInterface*, int32_t, int32_t) override {}
    void Update(float) override {}
    FrameRect* GetRect(FrameRect* out) override { return out; }
    // Refers to a counter in the test, which outlives the listener and can still be read after the
    // delete.
    int& destroyed;
};

TEST(CListenerTest, EmptyPreviewReservesAStripAndHandlesNothing)
{
    int owner = 0;
    CListener* preview = MakeEmptyPreview(&owner, 12);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetOwner(), &owner);
    EXPECT_EQ(preview->GetIndex(), 12u);
    // Starts at -1 so that each 0 below is known to be written by GetRect.
    FrameRect rect{-1, -1, -1, -1};
    EXPECT_EQ(preview->GetRect(&rect), &rect);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, 1000);
    EXPECT_EQ(rect.bottom, 0);
    // Passes a null frame, which the preview must therefore not use.
    preview->Draw(nullptr, 5, 5);
    preview->Update(0.25f);
    EXPECT_FALSE(preview->Handle(nullptr, &owner));
    EXPECT_FALSE(preview->OnClick(0, 3, 4));
    delete preview; // through the base pointer (the sanitizer build checks the free)
}

TEST(CListenerTest, HandleAndClicksAreFalseUnlessOverriddenAndDeleteRunsTheDerivedDestructor)
{
    int destroyed = 0;
    CListener* listener = new CountingListener(nullptr, 3, destroyed);
    ASSERT_NE(listener, nullptr);
    EXPECT_FALSE(listener->Handle(nullptr, nullptr));
    EXPECT_FALSE(listener->OnClick(0, 0, 0));
    EXPECT_FALSE(listener->OnClick(1, -5, 7));
    delete listener;
    EXPECT_EQ(destroyed, 1);
}
} // namespace
