// The forwarding proxy and the offsetting, clipping and fading kinds.
#include <gtest/gtest.h>

#include "tests/images/FrameTestHelpers.h"
#include "tests/images/RecordingFrame.h"
#include "images/COffsetClippedProxyFrame.h"
#include "images/COpacityProxyFrame.h"
#include "images/Palette.h"
#include "tests/support/FrameHash.h"

namespace
{

// Each test starts with the blit types and tables ready. The helpers read a rectangle through the
// interface, so they serve frames and proxies alike.
class ProxyFrameTest : public ::testing::Test
{
protected:
    void SetUp() override { PrepareFrameTests(); }

    static FrameRect RectOf(CFrameInterface& f)
    {
        FrameRect r;
        f.GetRect(&r);
        return r;
    }
    static void ExpectRect(const FrameRect& r, int32_t l, int32_t t, int32_t rt, int32_t b)
    {
        EXPECT_EQ(r.left, l);
        EXPECT_EQ(r.top, t);
        EXPECT_EQ(r.right, rt);
        EXPECT_EQ(r.bottom, b);
    }
};

TEST_F(ProxyFrameTest, ForwardsQueriesAndDrawingButNoPalette)
{
    CFrame frame;
    frame.Create(64, 32, 16);
    // The offset is where the frame's left top corner lies: the rectangle runs from -10 to -10 +
    // 64 = 54 and from -4 to -4 + 32 = 28.
    frame.SetOffset(-10, -4);
    CProxyFrame proxy;
    proxy.SetTarget(&frame);
    EXPECT_EQ(proxy.GetWidth(), 64);
    EXPECT_EQ(proxy.GetHeight(), 32);
    EXPECT_EQ(proxy.GetXOffset(), -10);
    EXPECT_EQ(proxy.GetYOffset(), -4);
    ExpectRect(RectOf(proxy), -10, -4, 54, 28);
    EXPECT_EQ(proxy.GetBits(), frame.GetBits());
    EXPECT_EQ(proxy.GetMemorySize(), frame.GetMemorySize() + 4);

    CProxyFrame outer;
    outer.SetTarget(&proxy);
    // The search goes through both proxies down to the real frame, not just one level.
    EXPECT_EQ(outer.GetUnderlyingFrame(), &frame);

    CFrame indexed;
    indexed.Create(4, 4, 8);
    CPalette palette;
    palette.SetKind(1);
    indexed.SetPalette(&palette);
    ASSERT_NE(indexed.GetPalette(), nullptr);
    proxy.SetTarget(&indexed);
    // The proxy answers null even though its target has a palette, as the check just above shows.
    EXPECT_EQ(proxy.GetPalette(), nullptr);

    // DrawAt through the proxy draws what a direct DrawAt draws.
    CFrame sprite;
    sprite.Create(5, 3, 16);
    for (uint32_t y = 0; y < 3; ++y)
        for (uint32_t x = 0; x < 5; ++x)
            SetPixel16(sprite, x, y, uint16_t(0x1234 + x * 7 + y * 100));
    CFrame direct;
    direct.Create(64, 32, 16);
    // The comparison frame needs the same size and offset, or the same DrawAt position would land
    // on other pixels.
    direct.SetOffset(-10, -4);
    direct.DrawAt(&sprite, 3, 2, BlitType_GetNormal());
    proxy.SetTarget(&frame);
    proxy.DrawAt(&sprite, 3, 2, BlitType_GetNormal());
    EXPECT_EQ(FrameHash(frame), FrameHash(direct));
}

TEST_F(ProxyFrameTest, ClippingProxyAnswersTheOverlapAndKeepsItsOwnSize)
{
    CFrame frame;
    frame.Create(100, 50, 16);
    COffsetClippedProxyFrame clip(&frame);
    // Until a clip is set, the whole target is open to drawing.
    ExpectRect(clip.GetClipRect(), 0, 0, 100, 50);

    // The clip overhangs the 100 x 50 frame. The rectangle answered is the overlap, while width
    // and height stay those of the clip: 130 - 80 = 50 and 60 - 40 = 20.
    const FrameRect partly{80, 40, 130, 60};
    clip.SetClipRect(&partly);
    ExpectRect(RectOf(clip), 80, 40, 100, 50);
    EXPECT_EQ(clip.GetWidth(), 50);
    EXPECT_EQ(clip.GetHeight(), 20);

    clip.FillRectXY(0, 0, 100, 50, ColorWhite);
    // The fill asked for the whole frame; one pixel left of the clip must stay untouched.
    EXPECT_EQ(Pixel16(frame, 79, 45), 0);
    EXPECT_EQ(Pixel16(frame, 80, 40), 0xFFFF);
    clip.SetPixel(79, 49, ColorWhite);
    EXPECT_EQ(Pixel16(frame, 79, 49), 0);
    EXPECT_EQ(clip.GetPixel(79, 49), 0u);

    const FrameRect outside{200, 200, 210, 210};
    clip.SetClipRect(&outside);
    const FrameRect r = RectOf(clip);
    // With no overlap the rectangle is empty, never inside out, so its width and height come to 0.
    EXPECT_EQ(r.right, r.left);
    EXPECT_EQ(r.bottom, r.top);
}

TEST_F(ProxyFrameTest, OffsetClippingProxyMovesThenClipsAndKeepsTheClipInTargetSpace)
{
    CFrame frame;
    frame.Create(100, 50, 16);
    COffsetClippedProxyFrame proxy(&frame);
    proxy.SetOffset(10, 20);
    // Given in the proxy's coordinates and kept in the target's: less the offset (10, 20) it is
    // (0, 0, 100, 50), the whole frame.
    const FrameRect clip{10, 20, 110, 70};
    proxy.SetClipRect(&clip);

    proxy.SetPixel(10, 20, ColorWhite);
    EXPECT_EQ(Pixel16(frame, 0, 0), 0xFFFF);
    // x becomes 9 - 10 = -1, just off the frame. The sum below is 0 only if both probed pixels are
    // untouched.
    proxy.SetPixel(9, 20, ColorWhite);
    EXPECT_EQ(Pixel16(frame, 99, 0) + Pixel16(frame, 0, 1), 0); // nothing else set
    EXPECT_EQ(proxy.GetPixel(10, 20), 0xFFFFu);
    EXPECT_EQ(proxy.GetPixel(9, 20), 0u);
    ExpectRect(RectOf(proxy), 10, 20, 110, 70);
    EXPECT_EQ(proxy.GetXOffset(), 10);

    // The stored clip does not move with the offset. It is still (0, 0, 100, 50) in the target, so
    // the answered rectangle now starts at 0, 0.
    proxy.SetOffset(0, 0);
    ExpectRect(RectOf(proxy), 0, 0, 100, 50);
    proxy.SetPixel(99, 49, ColorWhite);
    EXPECT_EQ(Pixel16(frame, 99, 49), 0xFFFF);

    // ClearRect passes on unmoved and unclipped; ClearRectOnTarget moves and clips.
    RecordingFrame recorder;
    recorder.SetTarget(&frame);
    COffsetClippedProxyFrame onRecorder(&recorder);
    onRecorder.SetOffset(5, 5);
    const FrameRect small{10, 10, 20, 20};
    onRecorder.SetClipRect(&small); // (5, 5, 15, 15) in the target
    const FrameRect wide{-50, -50, 8, 9};
    onRecorder.ClearRect(&wide);
    // Less the offset this is (-5, -5, 13, 25); cut to the clip (5, 5, 15, 15) it leaves (5, 5,
    // 13, 15). The result is true because something was left to clear.
    FrameRect onTarget = FrameRect{0, 0, 18, 30};
    EXPECT_TRUE(onRecorder.ClearRectOnTarget(&onTarget));
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_EQ(recorder.calls[0], "ClearRect -50,-50,8,9");
    EXPECT_EQ(recorder.calls[1], "ClearRect 5,5,13,15");

    // A clip rectangle off the target: everything is refused.
    const FrameRect away{500, 500, 600, 600};
    onRecorder.SetClipRect(&away);
    recorder.calls.clear();
    // The point lies inside the clip, but moved to (500, 500) it is off the 100 x 50 target. Calls
    // like this must stop in the proxy, so the recorder sees none of them.
    onRecorder.SetPixel(505, 505, ColorWhite);
    onRecorder.FillRectXY(0, 0, 1000, 1000, ColorWhite);
    onRecorder.DrawLine(0, 0, 1000, 1000, ColorWhite);
    FrameRect none{0, 0, 1000, 1000};
    EXPECT_FALSE(onRecorder.ClearRectOnTarget(&none));
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(ProxyFrameTest, OffsetProxyMovesPointsRectanglesAndLines)
{
    RecordingFrame recorder;
    CFrame frame;
    frame.Create(40, 30, 16);
    recorder.SetTarget(&frame);
    COffsetClippedProxyFrame proxy(&recorder);
    // Drawing subtracts the offset: (5, 5) becomes (5 - 3, 5 + 2) = (2, 7). Sub-pixel ends keep
    // their fractions: 3.5 becomes 0.5 and 0.25 becomes 2.25.
    proxy.SetOffset(3, -2);
    proxy.SetPixel(5, 5, ColorWhite);
    proxy.FillRectXY(3, 3, 6, 6, ColorWhite);
    proxy.DrawLineSubPixel(3.5f, 0.25f, 4, 1, ColorWhite);
    EXPECT_EQ(recorder.calls[0], "SetPixel 2,7");
    EXPECT_EQ(recorder.calls[1], "FillRect 0,5,3,8");
    EXPECT_EQ(recorder.calls[2], "DrawLineSubPixel 0.5,2.25,1,3");
    // Rectangles answered go the other way: the target's (0, 0, 40, 30) plus (3, -2).
    ExpectRect(RectOf(proxy), 3, -2, 43, 28);
    EXPECT_EQ(proxy.GetXOffset(), 3);
}

TEST_F(ProxyFrameTest, OpacityProxyScalesBlitOpacityForTheCallAndColourAlphaHalfToEven)
{
    RecordingFrame recorder;
    COpacityProxyFrame proxy;
    // The recorder has no target, so its blitAnswer decides what Blit returns.
    proxy.SetTarget(&recorder);
    proxy.SetOpacity(0.5f);
    CBlitType* type = BlitType_GetNormal();
    type->SetOpacity(0.8f);
    CFrame sprite;
    sprite.Create(2, 2, 16);
    // The type must show 0.8 x 0.5 = 0.4 during the blit and 0.8 again afterwards, whether the
    // blit succeeds or fails.
    for (bool answer : {true, false})
    {
        recorder.blitAnswer = answer;
        FrameRect s{0, 0, 2, 2};
        FrameRect d{0, 0, 2, 2};
        EXPECT_EQ(proxy.Blit(&sprite, &s, &d, type), answer);
        EXPECT_FLOAT_EQ(recorder.blitOpacities.back(), 0.4f);
        EXPECT_FLOAT_EQ(type->GetOpacity(), 0.8f);
    }
    // The type comes from BlitType_GetNormal and outlives this test, so full opacity is put back
    // for its next user.
    type->SetOpacity(1.0f);

    struct Case
    {
        uint8_t alpha;
        uint8_t expected;
    };
    // Half of 255 is 127.5 and goes to the even 128; 0.5 goes to 0 and 1.5 to 2. Rounding halves
    // up would turn the 1 into 1.
    for (const Case& c : {Case{255, 128}, Case{1, 0}, Case{3, 2}, Case{0, 0}})
    {
        proxy.FillRectXY(0, 0, 1, 1, CColor(10, 20, 30, c.alpha));
        EXPECT_EQ(recorder.colors.back().alpha, c.expected) << int(c.alpha);
        EXPECT_EQ(recorder.colors.back().red, 10);
    }
    proxy.SetPixel(0, 0, ColorWhite);
    proxy.DrawLine(0, 0, 1, 1, ColorWhite);
    proxy.Fill(ColorWhite);
    for (size_t i = recorder.colors.size() - 2; i < recorder.colors.size(); ++i)
        EXPECT_EQ(recorder.colors[i].alpha, 128);
}

} // namespace
