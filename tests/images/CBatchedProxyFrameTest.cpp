// Recording drawing into a queue, comparing recordings and replaying them.
#include "images/CBatchedProxyFrame.h"

#include <gtest/gtest.h>

#include "tests/images/FrameTestHelpers.h"
#include "tests/images/RecordingFrame.h"
#include "foundation/CFileBuf.h"

namespace
{

// Two recording frames share one recorder as target, so their queues can be compared with each
// other and whatever reaches the target, during recording or on replay, shows up in the recorder's
// lists.
class CBatchedProxyFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PrepareFrameTests();
        sprite.Create(4, 4, 16);
        batch.SetTarget(&recorder);
        other.SetTarget(&recorder);
    }

    // One window's drawing; variant changes one thing about it.
    void Draw(CBatchedProxyFrame& into, int variant)
    {
        // Drops the previous recording, so a test can call Draw again on the same frame and get
        // only the new calls.
        into.ClearQueue();
        CBlitType* type = BlitType_GetNormal();
        type->SetOpacity(variant == 2 ? 0.5f : 1.0f);
        FrameRect s{0, 0, 4, 4};
        // Variant 1 moves only the left edge, from 10 to 11, so the blit differs in a single
        // coordinate.
        FrameRect d{variant == 1 ? 11 : 10, 10, 14, 14};
        EXPECT_TRUE(into.Blit(&sprite, &s, &d, type));
        // The type object is shared, so the opacity goes back to 1 once the blit is queued. A
        // replay can then get 0.5 only from the record.
        type->SetOpacity(1.0f);
        into.FillRectXY(1, 2, 3, 4, CColor(10, 20, 30, variant == 3 ? 100 : 255));
        into.DrawLine(0, 0, 5, 5, ColorWhite);
        into.SetPixel(7, 8, ColorWhite);
        into.EndRecording();
    }

    CFrame sprite;
    RecordingFrame recorder;
    CBatchedProxyFrame batch;
    CBatchedProxyFrame other;
};

TEST_F(CBatchedProxyFrameTest, RecordingsOfTheSameCallsAreByteEqual)
{
    Draw(batch, 0);
    Draw(other, 0);
    EXPECT_TRUE(batch.GetQueue().ContentsEqual(other.GetQueue()));
    EXPECT_TRUE(recorder.calls.empty()); // nothing drawn while recording
    for (int variant : {1, 2, 3})
    {
        // Each pass compares one changed variant with the variant 0 recording still held in batch:
        // a shifted edge, a blit opacity of 0.5, then a fill alpha of 100.
        Draw(other, variant);
        EXPECT_FALSE(batch.GetQueue().ContentsEqual(other.GetQueue())) << variant;
    }
}

TEST_F(CBatchedProxyFrameTest, ReplayPerformsTheRecordsInOrderEveryTime)
{
    Draw(batch, 0);
    batch.Replay();
    batch.Replay();
    const std::vector<std::string> once = {"Blit 0,0,4,4 10,10,14,14", "FillRect 1,2,3,4", "DrawLine 0,0,5,5",
                                           "SetPixel 7,8"};
    // Four records replayed twice give 8 calls. Replay leaves the queue intact, so calls 4 to 7
    // must match entries 0 to 3 again, hence the i % 4 below.
    ASSERT_EQ(recorder.calls.size(), 8u);
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(recorder.calls[i], once[i % 4]);

    recorder.calls.clear();
    batch.ClearQueue();
    // A recording that was ended without any drawing is valid and replays nothing.
    batch.EndRecording();
    batch.Replay();
    EXPECT_TRUE(recorder.calls.empty());

    // Without the closing tag the replay stops at the end of the queue.
    batch.ClearQueue();
    batch.SetPixel(1, 1, ColorWhite);
    batch.Replay();
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"SetPixel 1,1"});
}

TEST_F(CBatchedProxyFrameTest, BlitsReplayAtTheirRecordedOpacityAndColoursKeepTheirAlpha)
{
    Draw(batch, 2); // blit at 0.5
    Draw(other, 3); // fill with alpha 100
    CBlitType* type = BlitType_GetNormal();
    // Guards the checks below: the shared type is opaque before the replay, so an opacity of 0.5
    // seen by the recorder comes from the queue.
    ASSERT_EQ(type->GetOpacity(), 1.0f);
    batch.Replay();
    ASSERT_EQ(recorder.blitOpacities.size(), 1u);
    EXPECT_EQ(recorder.blitOpacities[0], 0.5f);
    // Replay must also restore the shared type, or later blits by other code would turn
    // translucent.
    EXPECT_EQ(type->GetOpacity(), 1.0f);

    recorder.colors.clear();
    other.Replay();
    // The fill, the line and the pixel each report a colour and the blit none, so index 0 is the
    // fill and index 1 the white line.
    ASSERT_EQ(recorder.colors.size(), 3u);
    EXPECT_EQ(recorder.colors[0].alpha, 100); // translucent fills stay translucent
    EXPECT_EQ(recorder.colors[0].red, 10);
    EXPECT_EQ(recorder.colors[0].green, 20);
    EXPECT_EQ(recorder.colors[0].blue, 30);
    EXPECT_EQ(recorder.colors[1].alpha, 255);
}

TEST_F(CBatchedProxyFrameTest, SubPixelLinesShadesAndTargetClearsAreRecordedOtherClearsAreNot)
{
    batch.ClearQueue();
    batch.DrawLineSubPixel(0.5f, 0.25f, 10.75f, 3.0f, ColorWhite);
    batch.ShadeRectXY(1, 1, 5, 5, nullptr);
    FrameRect r{2, 3, 4, 5};
    EXPECT_TRUE(batch.ClearRectOnTarget(&r));
    const FrameRect now{6, 6, 7, 7};
    batch.ClearRect(&now);
    // Only the plain ClearRect has reached the target at this point. The line, the shade and
    // ClearRectOnTarget before it are still waiting in the queue.
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"ClearRect 6,6,7,7"});
    batch.Fill(ColorWhite);
    EXPECT_EQ(recorder.Count("Fill"), 1u);
    batch.EndRecording();

    recorder.calls.clear();
    recorder.subPixelLines.clear();
    batch.Replay();
    // Three of the five calls were queued. ClearRect and Fill went straight through and must not
    // run a second time here.
    ASSERT_EQ(recorder.calls.size(), 3u);
    ASSERT_EQ(recorder.subPixelLines.size(), 1u);
    EXPECT_EQ(recorder.subPixelLines[0].x1, 0.5f);
    EXPECT_EQ(recorder.subPixelLines[0].y1, 0.25f);
    EXPECT_EQ(recorder.subPixelLines[0].x2, 10.75f);
    EXPECT_EQ(recorder.subPixelLines[0].y2, 3.0f);
    EXPECT_EQ(recorder.calls[1], "ShadeRect 1,1,5,5");
    EXPECT_EQ(recorder.calls[2], "ClearRect 2,3,4,5");
}

} // namespace
