#include "images/ErrorDiffusionDitherer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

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
// A whole row at once gives every pixel the bits pixel-by-pixel feeding
// gives: widths of one and two (where the slots below wrap and coincide),
// odd and wide ones, on the 5-bit levels and a threshold that refuses some
// choices, over rows of noise that carry large errors.
TEST(ErrorDiffusionDithererTest, RowsAtOnceMatchPixelByPixelBitForBit)
{
    const auto quantize = [](float* c) {
        for (int k = 0; k < 3; ++k)
            c[k] = float(int(c[k] * 31.0f)) / 31.0f;
    };
    const auto bits = [](float v) {
        uint32_t b;
        std::memcpy(&b, &v, 4);
        return b;
    };
    uint32_t seed = 12345;
    const auto noise = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1u << 24) * 1.4f - 0.2f; // beyond 0 .. 1 at times
    };
    for (uint32_t width : {1u, 2u, 3u, 7u, 64u})
        for (float threshold : {0.1f, 10.0f})
        {
            ErrorDiffusionDitherer byPixel, byRow;
            byPixel.Init(width, threshold, nullptr, nullptr);
            byRow.Init(width, threshold, nullptr, nullptr);
            bool refused = false;
            for (uint32_t y = 0; y < 6; ++y)
            {
                std::vector<float> row(size_t(width) * 3);
                for (float& v : row)
                    v = noise();
                std::vector<float> expected = row;
                for (uint32_t x = 0; x < width; ++x)
                {
                    float* c = &expected[size_t(x) * 3];
                    byPixel.BeginPixel(c[0], c[1], c[2]);
                    quantize(c);
                    while (byPixel.EndPixel(c[0], c[1], c[2]))
                    {
                        refused = true;
                        quantize(c);
                    }
                }
                byRow.DitherRow(reinterpret_cast<float(*)[3]>(row.data()), quantize);
                for (size_t i = 0; i < row.size(); ++i)
                    ASSERT_EQ(bits(row[i]), bits(expected[i])) << "width " << width << ", row " << y << ", value " << i;
            }
            EXPECT_EQ(refused, threshold < 1.0f) << width;
        }
}
} // namespace
