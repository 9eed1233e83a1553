/*
 * Exercises conversion chains: steps linked in order of type id, which Apply then runs over a
 * frame. The first tests only edit chains and compare the resulting ids through one list-walking
 * helper; the later ones build tiny frames, apply one or two steps and check pixels, size or
 * offset. The screen's bit depth is state shared with the converters, so tests that depend on it
 * set it before they build their chain.
 */
#include "images/FrameConverter.h"

#include <gtest/gtest.h>

#include "tests/images/ConverterTestHelpers.h"
#include "images/DepthConverter.h"
#include "images/FrameConverterSteps.h"
#include "images/Palette.h"
#include "images/RleConverter.h"

namespace
{
// Starts at GetNext because the chain object is only the head of the list and not a step itself. A
// chain without steps gives an empty vector.
std::vector<int32_t> Ids(const FrameConverter& chain)
{
    std::vector<int32_t> ids;
    for (FrameConverter* step = chain.GetNext(); step; step = step->GetNext())
        ids.push_back(step->GetTypeId());
    return ids;
}

class FrameConverterTest : public ::testing::Test
{
protected:
    void SetUp() override { PrepareFrameTests(); }
};

TEST_F(FrameConverterTest, StepsKeepAscendingOrderAndRefuseDuplicatesAndForeignIds)
{
    // Mixed, descending and ascending input, so steps get inserted at the front, in the middle and
    // at the end of the list.
    const std::vector<std::vector<int32_t>> orders = {{8, 3, 12, 6, 7}, {12, 8, 7, 6, 3}, {3, 6, 7, 8, 12}};
    for (const auto& order : orders)
    {
        FrameConverter chain;
        for (int32_t id : order)
            EXPECT_TRUE(chain.AddStep(id)) << id;
        // The dithering depth step is stored under 11.
        EXPECT_EQ(Ids(chain), (std::vector<int32_t>{3, 6, 7, 8, 11}));
        // 3 is present, and 11 is taken by the step that was added as 12. The refused calls must
        // leave the list as it was, which the second comparison checks.
        EXPECT_FALSE(chain.AddStep(3));
        EXPECT_FALSE(chain.AddStep(11));
        EXPECT_FALSE(chain.AddStep(9)); // stored under 8
        EXPECT_FALSE(chain.AddStep(1));
        EXPECT_FALSE(chain.AddStep(13));
        EXPECT_EQ(Ids(chain), (std::vector<int32_t>{3, 6, 7, 8, 11}));
    }
}

TEST_F(FrameConverterTest, RemoveDeletesOneStepAndLockedChainsRefuseChanges)
{
    FrameConverter chain;
    for (int32_t id : {3, 6, 7})
        chain.AddStep(id);
    EXPECT_TRUE(chain.RemoveStep(6));
    EXPECT_EQ(Ids(chain), (std::vector<int32_t>{3, 7}));
    EXPECT_FALSE(chain.RemoveStep(6));

    // 2 would be a new step and 3 is present, so both calls can only be refused because of the
    // lock.
    chain.SetLocked(true);
    EXPECT_FALSE(chain.AddStep(2));
    EXPECT_FALSE(chain.RemoveStep(3));
    EXPECT_EQ(Ids(chain), (std::vector<int32_t>{3, 7}));

    FrameConverter copy;
    copy.AddStep(2);
    copy.AddStep(7);
    // The source is still locked here, and copying from it works all the same. Step 7 exists in
    // both chains and stays single, while 3 is sorted in between 2 and 7.
    chain.CopyStepsTo(copy);
    EXPECT_EQ(Ids(copy), (std::vector<int32_t>{2, 3, 7}));
}

TEST_F(FrameConverterTest, AlphaFromBrightnessAddsPremultiplyUndoExceptForEightBitTargets)
{
    ScopedScreenDepth screen(16);
    {
        FrameConverter chain;
        chain.AddStep(4);
        EXPECT_EQ(Ids(chain), (std::vector<int32_t>{4, 7}));
    }
    FrameConverter chain;
    // The depth step has to be there before step 4 is added: the chain's effective depth is then
    // 8, and step 7 is not brought along as it is in the chain above.
    chain.AddStepObject(new DepthConverterStep(false, 8));
    chain.AddStep(4);
    EXPECT_EQ(Ids(chain), (std::vector<int32_t>{4, 11}));
    EXPECT_EQ(chain.GetEffectiveDepth(), 8);
}

TEST_F(FrameConverterTest, ApplyRunsEveryStepAndAndsTheResults)
{
    CFrame frame;
    frame.Create(10, 6, 24);
    frame.SetOffset(3, 4);
    FrameConverter chain;
    chain.AddStep(2);
    // The failure does not stop or undo step 2. Apply returns false, yet the offset has moved by
    // half the 10 x 6 size, from (3, 4) to (-2, 1).
    chain.AddStep(3); // fails on 24-bit frames
    EXPECT_FALSE(chain.Apply(frame));
    EXPECT_EQ(frame.GetXOffset(), 3 - 5);
    EXPECT_EQ(frame.GetYOffset(), 4 - 3);
}

TEST_F(FrameConverterTest, AlphaStepsChangeThePixelsTheyDescribe)
{
    CFrame frame;
    // Values are in b, g, r, a order. For the first pixel 10 x 255 / 51 = 50, and likewise 20
    // gives 100 and 40 gives 200. In the second, 200 would become 1000, so it is limited to 255.
    // Alpha 4 is cleared and alpha 5 survives.
    MakeFrame32(frame, 4, 1, {{10, 20, 40, 51}, {0, 0, 200, 51}, {9, 9, 9, 4}, {14, 3, 2, 5}});
    FrameConverter chain;
    chain.AddStep(3);
    chain.AddStep(7);
    ASSERT_TRUE(chain.Apply(frame));
    const Bgra a = BgraAt(frame, 0, 0);
    EXPECT_EQ(a.b, 50);
    EXPECT_EQ(a.g, 100);
    EXPECT_EQ(a.r, 200);
    EXPECT_EQ(a.a, 51);
    EXPECT_EQ(BgraAt(frame, 1, 0).r, 255); // scaled so the brightest channel reaches 255
    EXPECT_EQ(BgraAt(frame, 2, 0).a, 0);   // below the threshold 5
    EXPECT_EQ(BgraAt(frame, 3, 0).a, 5);

    CFrame darkFrame;
    // The brightest channel decides, not the sum: 14, 3, 2 add up to 19 and are cleared although
    // opaque, while a single 15 is kept.
    MakeFrame32(darkFrame, 2, 1, {{14, 3, 2, 255}, {15, 0, 0, 255}});
    FrameConverter dark;
    dark.AddStep(5);
    ASSERT_TRUE(dark.Apply(darkFrame));
    const Bgra cleared = BgraAt(darkFrame, 0, 0);
    EXPECT_EQ(cleared.b | cleared.g | cleared.r | cleared.a, 0);
    EXPECT_EQ(BgraAt(darkFrame, 1, 0).b, 15);
}

TEST_F(FrameConverterTest, CropKeepsTheImageInPlaceAndEmptiesAnInvisibleFrame)
{
    CFrame frame;
    frame.Create(8, 6, 32);
    frame.SetOffset(-10, -20);
    // The two visible pixels span columns 2 to 5 and rows 1 to 3, which leaves 4 x 3. The offset
    // grows by the cut columns and rows, -10 + 2 and -20 + 1, so the picture stays where it was.
    // Pixel (5, 3) lands at (3, 2), and its red value 77 identifies it.
    PixelAt(frame, 2, 1)[3] = 255;
    PixelAt(frame, 5, 3)[3] = 255;
    PixelAt(frame, 5, 3)[2] = 77;
    FrameConverter chain;
    chain.AddStep(6);
    ASSERT_TRUE(chain.Apply(frame));
    EXPECT_EQ(frame.GetWidth(), 4);
    EXPECT_EQ(frame.GetHeight(), 3);
    EXPECT_EQ(frame.GetXOffset(), -8);
    EXPECT_EQ(frame.GetYOffset(), -19);
    EXPECT_EQ(BgraAt(frame, 3, 2).r, 77);

    CFrame empty;
    empty.Create(5, 5, 32);
    // With no visible pixel there is no rectangle to keep. The step still succeeds, but the frame
    // ends up without pixel memory.
    ASSERT_TRUE(chain.Apply(empty));
    EXPECT_EQ(empty.GetBits(), nullptr);
}

TEST_F(FrameConverterTest, BrightnessBecomesAlphaAndTwentyFourBitFramesWiden)
{
    ScopedScreenDepth screen(16);
    CFrame frame;
    frame.Create(2, 1, 24);
    // The brightest channel, 90, becomes the alpha, not the average of 60. The second pixel is
    // never set and stays black, so its alpha is 0.
    SetPixel24(frame, 0, 0, 30, 90, 60);
    FrameConverter chain;
    chain.AddStepObject(new AlphaFromBrightnessStep());
    ASSERT_TRUE(chain.Apply(frame));
    ASSERT_EQ(frame.GetBitDepth(), 32u);
    EXPECT_EQ(BgraAt(frame, 0, 0).a, 90);
    EXPECT_EQ(BgraAt(frame, 1, 0).a, 0);
}

TEST_F(FrameConverterTest, PaletteStepBuildsEntriesFromTheColours)
{
    CFrame frame;
    frame.Create(2, 1, 24);
    // The other pixel stays black, so the palette has one dark and one bright colour to place.
    SetPixel24(frame, 0, 0, 255, 255, 255);
    FrameConverter chain;
    chain.AddStep(10);
    ASSERT_TRUE(chain.Apply(frame));
    CPalette* palette = frame.GetPalette();
    ASSERT_NE(palette, nullptr);
    uint32_t r, g, b;
    palette->GetEntry(1, r, g, b); // black cell first (lower plane)
    EXPECT_EQ(r + g + b, 0u);
    palette->GetEntry(2, r, g, b);
    EXPECT_EQ(r, 252u);
    palette->GetEntry(255, r, g, b);
    EXPECT_EQ(r, 255u);
}

TEST_F(FrameConverterTest, DefaultChainsHoldTheirSteps)
{
    EXPECT_EQ(Ids(GetDefaultFrameConverters()), (std::vector<int32_t>{3, 6, 7, 8, 11}));
    EXPECT_EQ(Ids(GetDefaultSequenceConverters()), (std::vector<int32_t>{3, 6, 7, 8, 11}));
    // Both default chains list the same ids, so their difference in dithering shows only on the
    // step itself. The cast relies on id 11 belonging to the depth step.
    auto* depth = static_cast<DepthConverterStep*>(GetDefaultFrameConverters().FindStep(11));
    EXPECT_TRUE(depth->IsDithering());
    depth = static_cast<DepthConverterStep*>(GetDefaultSequenceConverters().FindStep(11));
    EXPECT_FALSE(depth->IsDithering());
}
} // namespace
