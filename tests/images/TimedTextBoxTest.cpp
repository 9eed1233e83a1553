/*
 * Drives a text box that shows a message for a limited time: Show wraps and places the text,
 * Update counts the time down, and Draw paints a dark background and the text while time remains.
 * The fixture draws on a white frame with a font of known widths, so positions and opacity can be
 * read back from single pixels. The last tests cover the hook that reports calls to Show and the
 * list of alignment names.
 */
#include "images/TimedTextBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/images/KnownWidthFont.h"
#include "images/CBlitType.h"
#include "objects/StaticNamedValueList.h"
#include "images/TestSeams.h"

namespace
{
class TimedTextBoxTest : public ::testing::Test
{
protected:
    TimedTextBoxTest()
    {
        box_.SetFont(&font_);
        // The values are left, top, right and bottom, so the box is 200 wide and 200 high.
        box_.SetBox(100, 50, 300, 250);
        dest_.Create(400, 300, 32);
        dest_.Fill(ColorWhite);
    }
    // The background darkens the white destination by its alpha.
    uint8_t BlueAt(int32_t x, int32_t y) { return PixelAt(dest_, uint32_t(x), uint32_t(y))[0]; }
    bool Untouched() { return BlueAt(0, 0) == 255 && BlueAt(399, 299) == 255 && BlueAt(200, 150) == 255; }

    KnownWidthFont font_;
    TimedTextBox box_;
    CFrame dest_;
};

TEST_F(TimedTextBoxTest, ShowWrapsAndCentresTheText)
{
    // A time of -1 selects the default of four seconds, and a centre of -1 the middle of the box.
    // Each word is 100 wide, so both with the space between them exceed 200 and the space becomes
    // a line break.
    box_.Show(DString("aaaaaaaaaa aaaaaaaaaa"), -1.0f, -1);
    EXPECT_EQ(box_.GetRemaining(), 4.0f);
    EXPECT_STREQ(box_.GetText().CStr(), "aaaaaaaaaa\naaaaaaaaaa");
    const int32_t* r = box_.GetTextRect();
    const int32_t height = 2 * (int32_t(kSpacing) + 2);
    EXPECT_EQ(r[1], 50 + 100 - height / 2);
    EXPECT_EQ(r[3] - r[1], height);
    EXPECT_EQ(r[0], 100 + (200 - 100) / 2);
    EXPECT_EQ(r[2], r[0] + 100);

    // Blank text clears the box, whatever time is passed with it.
    box_.Show(DString(" \t\r\n"), 3.0f, 10);
    EXPECT_EQ(box_.GetRemaining(), 0.0f);
    EXPECT_TRUE(box_.GetText().IsEmpty());
}

TEST_F(TimedTextBoxTest, UpdateCountsDownAndEndsBelowZero)
{
    box_.Show(DString("aa"), 1.0f, 20);
    box_.Update(1.0f);
    EXPECT_EQ(box_.GetRemaining(), 0.0f);
    EXPECT_FALSE(box_.GetText().IsEmpty()); // kept, but no longer drawn
    box_.Draw(&dest_);
    EXPECT_TRUE(Untouched());
    // Only a time below zero drops the text; exactly zero merely stops the drawing.
    box_.Update(0.1f);
    EXPECT_TRUE(box_.GetText().IsEmpty());

    // Unlike -1, this negative time is kept as given, so nothing is drawn.
    box_.Show(DString("aa"), -2.0f, 20);
    EXPECT_EQ(box_.GetRemaining(), -2.0f);
    box_.Draw(&dest_);
    EXPECT_TRUE(Untouched());
}

TEST_F(TimedTextBoxTest, TheLastHalfSecondFades)
{
    // A quarter second is half of the fading half second, hence opacity 0.5 and a background alpha
    // of 64. The background reaches five pixels past the text, so the sixth stays white.
    box_.Show(DString("aa"), 0.25f, 20);
    box_.Draw(&dest_);
    const int32_t* r = box_.GetTextRect();
    EXPECT_EQ(BlueAt(r[0] - 5, r[1] - 5), 255 - 64); // alpha 128 at half opacity
    EXPECT_EQ(BlueAt(r[0] - 6, r[1] - 5), 255);
    EXPECT_EQ(PixelAt(dest_, uint32_t(r[0]), uint32_t(r[1]))[0], 'a');
    EXPECT_EQ(font_.GetBlitType()->GetOpacity(), 1.0f); // restored
}

TEST_F(TimedTextBoxTest, AnUnsetBoxTakesTheDestination)
{
    TimedTextBox box;
    box.SetFont(&font_);
    box.Show(DString("aa"), 1.0f, -1);
    EXPECT_TRUE(box.GetText().IsEmpty()); // wrapped to width 0
    box.Draw(&dest_);
    // The background of the empty text, around the frame's top left corner.
    EXPECT_EQ(BlueAt(0, 0), 255 - 128);
    EXPECT_EQ(BlueAt(5, 0), 255);
}

struct ShownCall
{
    std::string text;
    float seconds;
    int32_t centreY;
};
// The observer is a lambda without captures, so it needs a place outside the test to record into.
std::vector<ShownCall> s_shown;

// The observer hears every Show as given, blank texts and a box without a
// font included, and is gone once removed.
TEST_F(TimedTextBoxTest, TheShowObserverHearsEveryShowAsGiven)
{
    s_shown.clear();
    const TimedTextBoxShowObserver before =
        TimedTextBox_SetShowObserver([](const DString& text, float seconds, int32_t centreY) {
            s_shown.push_back({text.CStr(), seconds, centreY});
        });
    box_.Show(DString("aa"), -1.0f, -1);
    box_.Show(DString(" "), 2.5f, 120);
    TimedTextBox unfonted;
    unfonted.Show(DString("bb"), 1.0f, 7);
    // Put back before the ASSERT below, which could leave the test early with the observer still
    // installed.
    EXPECT_NE(TimedTextBox_SetShowObserver(before), nullptr); // ours, handed back
    box_.Show(DString("cc"), 1.0f, 0);
    ASSERT_EQ(s_shown.size(), 3u);
    const ShownCall expected[] = {{"aa", -1.0f, -1}, {" ", 2.5f, 120}, {"bb", 1.0f, 7}};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(s_shown[i].text, expected[i].text) << i;
        EXPECT_EQ(s_shown[i].seconds, expected[i].seconds) << i;
        EXPECT_EQ(s_shown[i].centreY, expected[i].centreY) << i;
    }
    EXPECT_STREQ(box_.GetText().CStr(), "cc"); // the box still shows what it is given
}

TEST(JustificationNames, AreTheAlignmentCodes)
{
    StaticNamedValueList& names = JustificationNames();
    ASSERT_EQ(names.GetCount(), 3u);
    const char* expected[] = {"Justify Left", "Justify Center", "Justify Right"};
    for (uint32_t i = 0; i < 3; ++i)
    {
        EXPECT_STREQ(names.GetItemName(i), expected[i]);
        EXPECT_EQ(names.GetValue(i), int32_t(i));
    }
}

} // namespace
