/*
 * Tests the preview image of a sequence: playing, stepping, drawing, and setting coordinates by
 * clicks. One fixture builds sequences in memory and puts images on them directly. The other
 * writes picture files into a temporary data folder and goes through the global sequence list and
 * its preview factory. The position is a fractional frame number that Update advances and wraps,
 * and its whole part picks the frame for drawing, stepping and clicks. A click is taken only while
 * the image is paused, shows coordinates and has a frame.
 */
#include "images/CSequenceBrowsableImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/images/FrameTestHelpers.h"
#include "images/CFrame.h"
#include "images/CSequence.h"
#include "images/CSequenceOfCoordinates.h"
#include "images/CTGAFileIO.h"
#include "images/SequenceList.h"
#include "objects/CPropertyDescriptor.h"
#include "tests/support/FileTestData.h"
#include "tests/support/TempFolder.h"

namespace
{

// A sequence of `frames` frames of 4 x 3 in memory, at 15 frames a second.
class SequenceImageTest : public ::testing::Test
{
protected:
    void SetUp() override { PrepareFrameTests(); }

    // Starts from defaults so that a repeated call does not add to earlier frames. The new frames
    // are handed to the sequence and not deleted here. Each has its own blue, i * 20, which fits a
    // byte up to 12.
    void MakeFrames(uint32_t frames)
    {
        sequence_.ResetToDefaults();
        for (uint32_t i = 0; i < frames; ++i)
        {
            auto* frame = new CFrame();
            frame->Create(4, 3, 32);
            frame->Fill(CColor(200, 40, uint8_t(i * 20)));
            sequence_.AddFrame(frame, false, false);
        }
    }
    // Sets a property by its name and a text. The ASSERT leaves only this helper when the name is
    // unknown; the calling test goes on with the failure recorded.
    void SetProperty(const char* name, const char* text)
    {
        CPropertyDescriptor* descriptor = sequence_.GetClassInfo()->FindProperty(name, nullptr);
        ASSERT_NE(descriptor, nullptr) << name;
        sequence_.SetPropertyFromText(descriptor, DString(text), nullptr);
    }

    CSequence sequence_;
};

TEST_F(SequenceImageTest, MadeFromASequenceItPlaysFromZeroAndWrapsAtTheFrameCount)
{
    MakeFrames(10);
    SetProperty("Use Every", "1");
    // An image made this way has no owner and index 0, and the caller deletes it.
    CSequenceBrowsableImage* image = CSequenceBrowsableImage::CreateForSequence(&sequence_);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetOwner(), nullptr);
    EXPECT_EQ(image->GetIndex(), 0u);
    EXPECT_TRUE(image->IsPlaying());
    EXPECT_FALSE(image->IsShowingHotSpot());
    EXPECT_FALSE(image->IsShowingCoordinates());
    EXPECT_EQ(image->GetPosition(), 0.0f);
    image->Update(1.0f);
    EXPECT_EQ(image->GetPosition(), 5.0f); // 15 - 10

    image->Pause();
    image->Update(1.0f);
    EXPECT_EQ(image->GetPosition(), 5.0f);
    image->Play();
    // However long the step, the position lands inside the frames at once.
    image->Update(1e30f);
    // A float of 1e30 does not change when 10 is taken off, so wrapping by repeated subtraction
    // would never end. Only the range is checked, as the exact position means nothing at that
    // size.
    EXPECT_GE(image->GetPosition(), 0.0f);
    EXPECT_LT(image->GetPosition(), 10.0f);
    delete image;
}

TEST_F(SequenceImageTest, SteppingWrapsBothWaysAndASequenceWithoutFramesStaysAtZero)
{
    struct Case
    {
        uint32_t frames;
        float start;
        bool next;
        float expected;
    };
    // A step starts from the whole frame number and drops the fraction: 3.9 is frame 3, so next
    // gives 4.0 and previous 2.0. The two cases without frames guard the wrap against a count of
    // zero.
    const Case cases[] = {
        {10, 0.7f, false, 9.0f}, // previous from frame 0: the last
        {10, 9.4f, true, 0.0f},  // next from the last: frame 0
        {10, 3.9f, true, 4.0f},  {10, 3.9f, false, 2.0f}, {0, 0.0f, true, 0.0f}, {0, 0.0f, false, 0.0f},
    };
    for (const Case& c : cases)
    {
        CSequence sequence;
        sequence.ResetToDefaults();
        for (uint32_t i = 0; i < c.frames; ++i)
        {
            auto* frame = new CFrame();
            frame->Create(2, 2, 32);
            sequence.AddFrame(frame, false, false);
        }
        CSequenceBrowsableImage image(nullptr, 0, &sequence);
        image.SetPosition(c.start);
        if (c.next)
            image.NextFrame();
        else
            image.PreviousFrame();
        EXPECT_EQ(image.GetPosition(), c.expected) << c.frames << " frames from " << c.start;
    }
}

TEST_F(SequenceImageTest, ASequenceWithoutFramesDrawsNothingAndStaysAtZero)
{
    MakeFrames(0);
    CSequenceBrowsableImage image(nullptr, 0, &sequence_);
    image.SetShowHotSpot(false);
    image.Update(3.0f);
    EXPECT_EQ(image.GetPosition(), 0.0f);
    CFrame target;
    target.Create(8, 8, 32);
    target.Fill(CColor(10, 20, 30));
    // Reading the background back from the frame gives the comparison value in the frame's own
    // pixel form.
    const uint32_t before = target.GetPixel(4, 4);
    image.Draw(&target, 4, 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(target.GetPixel(x, y), before) << x << "," << y;
    // No entry to set, so a click on the coordinates is not taken.
    image.Pause();
    image.SetShowCoordinates(true);
    EXPECT_FALSE(image.OnClick(0, 1, 1));
}

TEST_F(SequenceImageTest, ClicksSetTheCurrentFramesCoordinateOnlyWhenPausedWithCoordinatesShown)
{
    MakeFrames(4);
    // No record exists at first; the accepted click below has to create it.
    ASSERT_EQ(CSequenceOfCoordinates::GetForObject(&sequence_), nullptr);
    CSequenceBrowsableImage image(nullptr, 0, &sequence_);
    EXPECT_FALSE(image.OnClick(0, 5, -3)); // coordinates not shown
    image.SetShowCoordinates(true);
    EXPECT_FALSE(image.OnClick(0, 5, -3)); // playing
    image.Pause();
    EXPECT_FALSE(image.OnClick(1, 5, -3)); // not the left button
    // Position 2.6 belongs to frame 2, so the click must set entry 2.
    image.SetPosition(2.6f);
    EXPECT_TRUE(image.OnClick(0, 5, -3));
    CSequenceOfCoordinates* record = CSequenceOfCoordinates::GetForObject(&sequence_);
    ASSERT_NE(record, nullptr);
    // One click makes the record as long as the sequence; the entries of the other three frames
    // are zeros.
    ASSERT_EQ(record->GetCount(), 4u);
    for (uint32_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(record->GetPoints()[i].x, i == 2 ? 5 : 0) << i;
        EXPECT_EQ(record->GetPoints()[i].y, i == 2 ? -3 : 0) << i;
    }
}

TEST_F(SequenceImageTest, DotsMarkTheHotSpotAndTheFramesCoordinate)
{
    MakeFrames(2);
    CSequenceBrowsableImage image(nullptr, 0, &sequence_);
    image.SetShowHotSpot(true);
    image.SetShowCoordinates(true);
    image.Pause();
    image.SetPosition(1.0f);
    // The click is relative to the hot spot. Drawn at 8, 6 the hot spot's dot is at 8, 6 and the
    // coordinate's at 8 + 6, 6 + 4 = 14, 10.
    ASSERT_TRUE(image.OnClick(0, 6, 4));

    CFrame target;
    target.Create(24, 16, 32);
    target.Fill(CColor(0, 0, 200));
    image.Draw(&target, 8, 6);
    for (const auto& [x, y] : {std::pair{8, 6}, std::pair{14, 10}})
    {
        CColor c;
        ASSERT_TRUE(target.GetPixelColor(x, y, &c));
        EXPECT_EQ(c.red, 255) << x << "," << y;
        EXPECT_EQ(c.blue, 255);
        // The eight neighbours form a dark ring. Neither the background, with blue 200, nor the
        // frame, with red 200, has both red and blue at 0, so the ring must come from the dot.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx || dy)
                {
                    ASSERT_TRUE(target.GetPixelColor(x + dx, y + dy, &c));
                    EXPECT_EQ(c.red, 0) << x + dx << "," << y + dy;
                    EXPECT_EQ(c.blue, 0) << x + dx << "," << y + dy;
                }
    }
    // Frame 1 itself is drawn around the hot spot (centred frames).
    FrameRect bounds{-9999, -9999, -9999, -9999};
    image.GetRect(&bounds);
    // Had GetRect left the four equal start values alone, the size would be 0, not 4 x 3.
    EXPECT_EQ(bounds.right - bounds.left, 4);
    EXPECT_EQ(bounds.bottom - bounds.top, 3);
}

// Sequences in Resources of a temporary data folder, in the one list.
class SequenceListPreviewTest : public ::testing::Test
{
protected:
    // Runs after the members below are built, so the data folder and the screen depth are already
    // set.
    SequenceListPreviewTest() { PrepareFrameTests(); }
    ~SequenceListPreviewTest() override
    {
        // The list outlives the test, so it is emptied and set up again. This body runs before the
        // members are destroyed, while the temporary folder is still the data folder.
        GetSequenceList().RemoveAll();
        GetSequenceList().Setup("Sequences", "Resources", 0);
    }
    // Writes the frames as 0000.TGA, 0001.TGA and so on in a folder named with a leading dash. The
    // fixed "000" keeps four digits only for up to ten frames.
    void WriteSequence(const char* name, int frames)
    {
        const std::string folder = std::string("Resources/-") + name;
        std::filesystem::create_directories(dir_.File(folder));
        for (int i = 0; i < frames; ++i)
        {
            CFrame frame;
            MakePattern32(frame, 6, 4);
            CTGAFileIO tga;
            const std::string file = folder + "/000" + std::to_string(i) + ".TGA";
            ASSERT_TRUE(tga.WriteFrame(&frame, dir_.File(file).c_str(), 0));
        }
    }

    // The order matters: data_ takes the path of dir_, so dir_ must be built first and destroyed
    // last.
    TempFolder dir_;
    ScopedDataFolder data_{dir_.Path()};
    ScopedScreenDepth depth_{32};
};

TEST_F(SequenceListPreviewTest, TheListsMakerTakesItsItemAndKeepsTheOwner)
{
    WriteSequence("Alpha", 1);
    WriteSequence("Beta", 3);
    // The sequences are written before Setup, so that the list has them to find.
    GetSequenceList().Setup("Sequences", "Resources", 0);
    EXPECT_EQ(GetSequenceList().GetPreviewFactory(), &CSequenceBrowsableImage::CreateForListItem);

    // Any address will do as owner: the image only has to hand it back.
    int owner = 0;
    CListener* made = GetSequenceList().GetPreviewFactory()(&owner, 1);
    auto* beta = dynamic_cast<CSequenceBrowsableImage*>(made);
    ASSERT_NE(beta, nullptr);
    EXPECT_EQ(beta->GetOwner(), &owner);
    EXPECT_EQ(beta->GetIndex(), 1u);
    ASSERT_NE(beta->GetSequence(), nullptr);
    // The frame count tells the two apart: Alpha has one frame, Beta three.
    EXPECT_EQ(beta->GetSequence()->GetFrameCount(), 3u);
    EXPECT_TRUE(beta->IsPlaying());
    delete made;

    // An index past the count shows item 0.
    auto* past = static_cast<CSequenceBrowsableImage*>(CSequenceBrowsableImage::CreateForListItem(&owner, 7));
    ASSERT_NE(past->GetSequence(), nullptr);
    EXPECT_EQ(past->GetSequence(), GetSequenceList().GetAt(0));
    // Only the sequence falls back to item 0; the index stays as it was asked for.
    EXPECT_EQ(past->GetIndex(), 7u);
    delete past;
}

TEST_F(SequenceListPreviewTest, AnEmptyListGivesAnImageWithoutSequence)
{
    // No sequence was written, so the list has nothing to offer, and CreateForListItem still has
    // to return an image.
    GetSequenceList().Setup("Sequences", "Resources", 0);
    CListener* made = CSequenceBrowsableImage::CreateForListItem(nullptr, 0);
    auto* image = static_cast<CSequenceBrowsableImage*>(made);
    EXPECT_EQ(image->GetSequence(), nullptr);
    FrameRect rect{1, 2, 3, 4};
    image->GetRect(&rect);
    // Without a sequence GetRect leaves the caller's rectangle as it was.
    EXPECT_EQ(rect.right, 3);
    // Update and Draw have no result to check here; they must simply get by without a sequence.
    image->Update(1.0f);
    CFrame target;
    target.Create(4, 4, 32);
    image->Draw(&target, 1, 1);
    delete made;
}

} // namespace
