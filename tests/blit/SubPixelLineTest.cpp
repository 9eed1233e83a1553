#include "blit/SubPixelLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "tests/blit/BlitTestFrames.h"
#include "foundation/Color.h"
#include "tests/images/FrameTestHelpers.h"
#include "images/Palette.h"
#include "images/PaletteTables.h"
#include "images/PixelOps.h"

namespace
{
class SubPixelLineTest : public ::testing::Test
{
protected:
    void SetUp() override { PrepareFrameTests(); }
};

std::vector<uint8_t> Bytes(CFrame& frame)
{
    std::vector<uint8_t> out;
    for (uint32_t y = 0; y < frame.GetHeight(); ++y)
        out.insert(out.end(), PixelAt(frame, 0, y), PixelAt(frame, 0, y) + frame.GetWidth() * frame.GetBytesPerPixel());
    return out;
}

TEST_F(SubPixelLineTest, HorizontalLinesSplitTheirWeightBetweenTwoRows)
{
    const CColor white(255, 255, 255);
    CFrame frame;
    frame.Create(32, 12, 16);
    frame.DrawLineSubPixel(10.0f, 5.5f, 20.0f, 5.5f, white);
    for (uint32_t x = 0; x < 32; ++x)
        for (uint32_t y = 0; y < 12; ++y)
        {
            const bool on = x >= 10 && x <= 20;
            const uint16_t expected = !on      ? 0
                                      : y == 5 ? BlendShift565(uint32_t(0), 0xFFFFu, 127u)
                                      : y == 6 ? BlendShift565(uint32_t(0), 0xFFFFu, 128u)
                                               : 0;
            ASSERT_EQ(Pixel16(frame, x, y), expected) << x << "," << y;
        }

    // On a whole row: weight 255 there, 0 below.
    frame.Clear();
    frame.DrawLineSubPixel(10.0f, 5.0f, 20.0f, 5.0f, white);
    EXPECT_EQ(Pixel16(frame, 15, 5), 0xF7DE);
    EXPECT_EQ(Pixel16(frame, 15, 6), 0);
    CFrame frame24;
    frame24.Create(32, 12, 24);
    frame24.DrawLineSubPixel(10.0f, 5.0f, 20.0f, 5.0f, white);
    EXPECT_EQ(std::vector<uint8_t>(PixelAt(frame24, 12, 5), PixelAt(frame24, 12, 5) + 3),
              (std::vector<uint8_t>{254, 254, 254}));
    CFrame frame32;
    frame32.Create(32, 12, 32);
    for (uint32_t y = 0; y < 12; ++y)
        for (uint32_t x = 0; x < 32; ++x)
            PixelAt(frame32, x, y)[3] = 255;
    frame32.DrawLineSubPixel(10.0f, 5.0f, 20.0f, 5.0f, white);
    EXPECT_EQ(Pixel32(frame32, 12, 5), 0x00FEFEFEu);
    // A colour with alpha 0 changes no colour byte but clears the fourth.
    frame32.DrawLineSubPixel(0.0f, 9.0f, 4.0f, 9.0f, CColor(255, 255, 255, 0));
    EXPECT_EQ(Pixel32(frame32, 2, 9), 0x00000000u);
    EXPECT_EQ(Pixel32(frame32, 6, 9), 0xFF000000u);
}

TEST_F(SubPixelLineTest, EndPointsOffsetsAndDirection)
{
    const CColor colour(200, 100, 50);
    auto changed = [](CFrame& f) {
        std::vector<std::pair<uint32_t, uint32_t>> out;
        for (uint32_t y = 0; y < f.GetHeight(); ++y)
            for (uint32_t x = 0; x < f.GetWidth(); ++x)
                if (Pixel16(f, x, y))
                    out.emplace_back(x, y);
        return out;
    };
    // Coinciding end points draw one step: two pixels.
    CFrame frame;
    frame.Create(16, 16, 16);
    frame.DrawLineSubPixel(5.25f, 5.25f, 5.25f, 5.25f, colour);
    EXPECT_EQ(changed(frame), (std::vector<std::pair<uint32_t, uint32_t>>{{5, 5}, {5, 6}}));

    // Offsets (-10, -5) put (-10, -5) on pixel (0, 0).
    CFrame offset;
    offset.Create(16, 16, 16);
    offset.SetOffset(-10, -5);
    offset.DrawLineSubPixel(-10.0f, -5.0f, 0.0f, -5.0f, CColor(255, 255, 255));
    std::vector<std::pair<uint32_t, uint32_t>> row0;
    for (uint32_t x = 0; x <= 10; ++x)
        row0.emplace_back(x, 0);
    EXPECT_EQ(changed(offset), row0);

    // Inside the frame the order of the end points does not matter.
    const float lines[][4] = {{2.3f, 3.7f, 13.8f, 9.1f}, {4.0f, 1.5f, 6.5f, 14.25f}, {1.0f, 12.0f, 14.0f, 2.0f}};
    for (const auto& l : lines)
    {
        CFrame a, b;
        a.Create(16, 16, 16);
        b.Create(16, 16, 16);
        a.DrawLineSubPixel(l[0], l[1], l[2], l[3], colour);
        b.DrawLineSubPixel(l[2], l[3], l[0], l[1], colour);
        EXPECT_EQ(Bytes(a), Bytes(b)) << l[0];
        EXPECT_GT(changed(a).size(), 20u);
    }
}

TEST_F(SubPixelLineTest, EightBitLinesLandOnWholePixels)
{
    CFrame atHalf, atWhole;
    atHalf.Create(16, 12, 8);
    atWhole.Create(16, 12, 8);
    CPalette palette;
    FillFixedPalette(palette);
    BuildPaletteTablesFrom(palette);
    CColor white(255, 255, 255);
    white.paletteIndex = palette.FindNearest(255, 255, 255, 1, 256);
    white.flags |= CColor::kIndexValid;
    atHalf.DrawLineSubPixel(2.0f, 5.5f, 12.0f, 5.5f, white);
    atWhole.DrawLineSubPixel(2.0f, 5.0f, 12.0f, 5.0f, white);
    EXPECT_EQ(Bytes(atHalf), Bytes(atWhole));
    uint32_t r, g, b;
    palette.GetEntry(*PixelAt(atHalf, 5, 5), r, g, b);
    EXPECT_GE(std::min({r, g, b}), 250u);
    // Weight 0 still re-quantises: black takes its nearest entry above 0.
    palette.GetEntry(*PixelAt(atHalf, 5, 6), r, g, b);
    EXPECT_EQ(r + g + b, 0u);
    EXPECT_NE(*PixelAt(atHalf, 5, 6), 0);
    EXPECT_EQ(*PixelAt(atHalf, 5, 7), 0);
}

TEST_F(SubPixelLineTest, RunLengthFramesAndBadCoordinatesDrawNothing)
{
    CFrame rle;
    MakeRleAlpha16Frame(rle, 8, {RleRow(2).Fill(0x1234, 8), RleRow(2).Fill(0x1234, 8)}, {});
    const std::vector<uint8_t> before(rle.GetBits(), rle.GetBits() + 4 + 6);
    rle.DrawLineSubPixel(0.0f, 0.5f, 7.0f, 0.5f, CColor(255, 255, 255));
    EXPECT_EQ(std::vector<uint8_t>(rle.GetBits(), rle.GetBits() + 10), before);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float bad[][4] = {{nan, 1.0f, 5.0f, 5.0f}, {0.0f, 0.0f, inf, 5.0f}, {-1e9f, 40.0f, 1e9f, 40.0f}};
    for (const auto& l : bad)
    {
        CFrame frame;
        frame.Create(32, 16, 16);
        frame.DrawLineSubPixel(l[0], l[1], l[2], l[3], CColor(255, 255, 255));
        EXPECT_EQ(Bytes(frame), std::vector<uint8_t>(32 * 16 * 2, 0)) << l[0];
    }
    // Far end points are cut: the row is drawn across the whole frame.
    CFrame frame;
    frame.Create(32, 16, 16);
    frame.DrawLineSubPixel(-1e9f, 5.0f, 1e9f, 5.0f, CColor(255, 255, 255));
    for (uint32_t x = 0; x < 32; ++x)
        EXPECT_EQ(Pixel16(frame, x, 5), 0xF7DE) << x;
    frame.Create(32, 16, 16);
    frame.DrawLineSubPixel(3.0f, -1e9f, 3.0f, 1e9f, CColor(255, 255, 255));
    for (uint32_t y = 0; y < 16; ++y)
        EXPECT_EQ(Pixel16(frame, 3, y), 0xF7DE) << y;

    // Too wide for 16.16 edges.
    CFrame wide;
    wide.Create(32768, 1, 16);
    wide.DrawLineSubPixel(0.0f, 0.0f, 100.0f, 0.0f, CColor(255, 255, 255));
    EXPECT_EQ(Pixel16(wide, 50, 0), 0);
}

} // namespace
