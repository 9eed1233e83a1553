#include "images/ErrorDiffusionDitherer.h"

#include <gtest/gtest.h>

#include "images/Palette.h"

namespace
{
// Feeds one pixel; quantises it to q (or keeps it when q < 0) and returns
// the colour it had after the carried error (channel 0).
float Feed(ErrorDiffusionDitherer& d, float value, float q = -1.0f)
{
    float c0 = value, c1 = value, c2 = value;
    d.BeginPixel(c0, c1, c2);
    const float adjusted = c0;
    float q0 = q < 0 ? c0 : q, q1 = q < 0 ? c1 : q, q2 = q < 0 ? c2 : q;
    EXPECT_FALSE(d.EndPixel(q0, q1, q2));
    return adjusted;
}

TEST(ErrorDiffusionDithererTest, ErrorGoesToTheFourNeighboursWithTheirWeights)
{
    ErrorDiffusionDitherer d;
    d.Init(3, 100.0f, nullptr, nullptr);
    // Row 0: the middle pixel is 0.25 quantised to 0, so its neighbours
    // take shares of +0.25; the others are exact.
    EXPECT_FLOAT_EQ(Feed(d, 0.25f), 0.25f); // the first pixel has no carried error
    EXPECT_FLOAT_EQ(Feed(d, 0.25f, 0.0f), 0.25f);
    EXPECT_FLOAT_EQ(Feed(d, 0.0f), 0.25f * 7 / 16);
    // Row 1 begins with the right share of the row's last pixel (none here).
    EXPECT_FLOAT_EQ(Feed(d, 0.0f), 0.25f * 3 / 16);
    EXPECT_FLOAT_EQ(Feed(d, 0.0f), 0.25f * 5 / 16);
    EXPECT_FLOAT_EQ(Feed(d, 0.0f), 0.25f * 1 / 16);
}

TEST(ErrorDiffusionDithererTest, RowEndsCarryRightShareAndOneWideFramesPassTwelveSixteenths)
{
    ErrorDiffusionDitherer wide;
    wide.Init(2, 100.0f, nullptr, nullptr);
    Feed(wide, 0.0f);
    Feed(wide, 0.5f, 0.0f);                                 // last of row 0
    EXPECT_FLOAT_EQ(Feed(wide, 0.0f), 0.5f * (7 + 3) / 16); // right share plus below-left
    EXPECT_FLOAT_EQ(Feed(wide, 0.0f), 0.5f * 5 / 16);       // no below-right share

    ErrorDiffusionDitherer narrow;
    narrow.Init(1, 100.0f, nullptr, nullptr);
    Feed(narrow, 0.5f, 0.0f);
    EXPECT_FLOAT_EQ(Feed(narrow, 0.0f), 0.5f * 12 / 16);
}

TEST(ErrorDiffusionDithererTest, CarriedErrorIsClampedAndFarChoicesFallBack)
{
    ErrorDiffusionDitherer d;
    d.Init(4, 100.8f, nullptr, nullptr);
    Feed(d, 0.0f, 1.0f); // error +1 pushes the next pixel below 0
    EXPECT_FLOAT_EQ(Feed(d, 0.1f), 0.0f);

    ErrorDiffusionDitherer far;
    far.Init(4, 0.5f, nullptr, nullptr);
    float c0 = 0.2f, c1 = 0.2f, c2 = 0.2f;
    far.BeginPixel(c0, c1, c2);
    float q0 = 1.0f, q1 = 1.0f, q2 = 1.0f;
    ASSERT_TRUE(far.EndPixel(q0, q1, q2));
    EXPECT_FLOAT_EQ(q0, 0.2f); // its own colour again
    q0 = q1 = q2 = 0.0f;
    EXPECT_FALSE(far.EndPixel(q0, q1, q2));
    EXPECT_FLOAT_EQ(Feed(far, 0.0f), 0.2f * 7 / 16);
}

TEST(ErrorDiffusionDithererTest, PaletteQuantisationSkipsIndexZero)
{
    CPalette palette;
    palette.SetKind(1);
    for (uint32_t i = 0; i < 256; ++i)
        palette.SetEntry(i, uint8_t(i), uint8_t(i), uint8_t(i));
    ErrorDiffusionDitherer d;
    d.Init(8, 0.5f, &palette, &palette);
    for (int i = 0; i < 16; ++i)
        EXPECT_NE(d.QuantizeToPalette(0.0f, 0.0f, 0.0f), 0u);

    CPalette empty;
    ErrorDiffusionDitherer none;
    none.Init(8, 0.5f, &empty, &empty);
    EXPECT_EQ(none.QuantizeToPalette(0.5f, 0.5f, 0.5f), 0u);
}
} // namespace
