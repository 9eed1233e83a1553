/*
 * Checks how counted pixel colours are reduced to a small set of representative colours and
 * written into a palette. Most tests fill a histogram and read the raw byte triples back through
 * one helper, in blue, green, red order. The others go on to a full palette, where the colours
 * take entries 1 to 254 between a black first and a white last entry.
 */
#include "images/ColorHistogram.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/images/FrameTestHelpers.h"
#include "images/Palette.h"

namespace
{
using Colors = std::vector<uint8_t>;

// The odd starting count shows up a quantiser that returns success without setting it, and the
// final resize leaves just the triples it reported, so callers can compare sizes and contents
// directly.
Colors Quantize(const ColorHistogram& histogram, uint32_t maxColors)
{
    Colors out(maxColors * 3, 0xEE);
    uint32_t count = 12345;
    EXPECT_EQ(MedianCutQuantize(histogram, maxColors, out.data(), &count), 0);
    out.resize(count * 3);
    return out;
}

TEST(ColorHistogramTest, OneColourGivesOneCellValue)
{
    ColorHistogram histogram;
    for (int i = 0; i < 10; ++i)
        histogram.AddColor(255, 255, 255);
    // Colours come back on a grid of four, so 255 becomes 252.
    EXPECT_EQ(Quantize(histogram, 254), (Colors{252, 252, 252}));
}

TEST(ColorHistogramTest, KCellsGiveExactlyKColours)
{
    ColorHistogram histogram;
    std::set<std::vector<uint8_t>> expected;
    for (uint32_t k = 0; k < 40; ++k)
    {
        // Multiples of four lie on the grid and come back unchanged, and red alone (0 to 156)
        // keeps the 40 colours distinct.
        const uint8_t b = uint8_t((k * 37) % 64 * 4), g = uint8_t((k * 11) % 64 * 4), r = uint8_t(k * 4);
        for (uint32_t n = 0; n <= k; ++n)
            histogram.AddColor(b, g, r);
        expected.insert({b, g, r});
    }
    for (uint32_t maxColors : {40u, 254u})
    {
        const Colors colors = Quantize(histogram, maxColors);
        ASSERT_EQ(colors.size(), 40u * 3);
        // Compared as a set because the order of the colours is not part of the check.
        std::set<std::vector<uint8_t>> got;
        for (size_t i = 0; i < colors.size(); i += 3)
            got.insert({colors[i], colors[i + 1], colors[i + 2]});
        EXPECT_EQ(got, expected);
    }
    EXPECT_EQ(Quantize(histogram, 7).size(), 7u * 3);
}

TEST(ColorHistogramTest, MeansRoundHalfUp)
{
    ColorHistogram histogram;
    for (int i = 0; i < 7; ++i)
        histogram.AddColor(0, 0, 0);
    histogram.AddColor(4, 0, 0);
    // The mean blue is 4 / 8 = 0.5, which must round to 1.
    EXPECT_EQ(Quantize(histogram, 1), (Colors{1, 0, 0}));
}

TEST(ColorHistogramTest, EmptyHistogramGivesNoColoursAndABlackAndWhitePalette)
{
    ColorHistogram histogram;
    EXPECT_TRUE(Quantize(histogram, 254).empty());
    CPalette palette;
    EXPECT_EQ(GeneratePaletteFromHistogram(palette, histogram, 1, 254), 0);
    ASSERT_EQ(palette.GetKind(), 1);
    uint32_t r, g, b;
    palette.GetEntry(0, r, g, b);
    EXPECT_EQ(r + g + b, 0u);
    palette.GetEntry(100, r, g, b);
    EXPECT_EQ(r + g + b, 0u);
    palette.GetEntry(255, r, g, b);
    EXPECT_EQ(r + g + b, 765u);
}

// Sums of 32 bits wrap at a few million bright pixels; the means must not.
TEST(ColorHistogramTest, LargeImagesKeepExactMeans)
{
    ColorHistogram histogram;
    // Two thirds of the pixels, 20 million, have blue 248, which adds up to 4.96 billion, past the
    // 32-bit limit of about 4.29 billion.
    for (uint32_t i = 0; i < 30000000; ++i)
        histogram.AddColor(i % 3 == 0 ? 252 : 248, 252, 252);
    EXPECT_EQ(Quantize(histogram, 2), (Colors{248, 252, 252, 252, 252, 252}));
}

TEST(ColorHistogramTest, PhotoLikeFrameGivesAFullSanePalette)
{
    PrepareFrameTests();
    CFrame frame;
    frame.Create(512, 384, 24);
    for (uint32_t y = 0; y < 384; ++y)
        for (uint32_t x = 0; x < 512; ++x)
        {
            uint8_t* p = PixelAt(frame, x, y);
            p[0] = uint8_t((x * 255) / 511);
            p[1] = uint8_t((y * 255) / 383);
            p[2] = uint8_t(((x ^ y) * 7 + x * y / 97) & 255);
        }
    ColorHistogram histogram;
    ASSERT_TRUE(histogram.AddFrame(frame));
    CPalette palette;
    ASSERT_EQ(GeneratePaletteFromHistogram(palette, histogram, 1, 254), 0);
    std::set<std::vector<uint32_t>> distinct;
    for (uint32_t i = 1; i < 255; ++i)
    {
        uint32_t r, g, b;
        palette.GetEntry(i, r, g, b);
        EXPECT_LE(std::max({r, g, b}), 252u);
        distinct.insert({r, g, b});
    }
    EXPECT_EQ(distinct.size(), 254u);
}
} // namespace
