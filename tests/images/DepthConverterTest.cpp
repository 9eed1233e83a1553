/*
 * Exercises the change of a frame's bit depth to 8, 16, 24 or 32 bits, with and without dithering.
 * Each test builds a small frame, sends it through a converter chain holding a single depth step,
 * and then reads depth, pitch or pixels from the same frame, since the conversion works in place.
 * The palette tables are built before each test. A conversion that cannot be done must report
 * false and leave the frame as it was.
 */
#include "images/DepthConverter.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/images/ConverterTestHelpers.h"
#include "images/PaletteTables.h"
#include "images/RleConverter.h"

namespace
{
class DepthConverterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PrepareFrameTests();
        BuildPaletteTables();
    }

    static bool Convert(CFrame& frame, uint32_t depth, bool dither = false)
    {
        FrameConverter chain;
        chain.AddStepObject(new DepthConverterStep(dither, int32_t(depth)));
        return chain.Apply(frame);
    }
};

TEST_F(DepthConverterTest, PlainTo16UsesTheTableForm)
{
    const struct
    {
        uint8_t r, g, b;
        uint16_t expected;
    } cases[] = {{255, 255, 255, 0xFFFF}, {4, 2, 4, 0x0000}, {255, 0, 0, 0xF800}, {0, 255, 0, 0x07E0}};
    // The three-byte pixel writer serves both source depths, so 24-bit and 32-bit input must give
    // the same 16-bit value.
    for (const auto& c : cases)
        for (uint32_t depth : {24u, 32u})
        {
            CFrame frame;
            frame.Create(1, 1, depth);
            SetPixel24(frame, 0, 0, c.b, c.g, c.r);
            ASSERT_TRUE(Convert(frame, 16));
            EXPECT_EQ(frame.GetBitDepth(), 16u);
            EXPECT_EQ(Pixel16(frame, 0, 0), c.expected) << int(c.r) << "," << int(c.g) << "," << int(c.b);
        }
}

TEST_F(DepthConverterTest, DitheredGreyHoldsBothNeighbouringLevels)
{
    CFrame grey;
    grey.Create(16, 16, 24);
    std::memset(grey.GetBits(), 128, 16 * 16 * 3);
    ASSERT_TRUE(Convert(grey, 16, true));
    std::set<uint32_t> red, blue;
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x)
        {
            red.insert(Pixel16(grey, x, y) >> 11);
            blue.insert(Pixel16(grey, x, y) & 31);
        }
    // Grey 128 falls between two 5-bit levels, 128 * 31 / 255 = 15.56, so the dither has to mix 15
    // and 16 and use no other level. Red is read from the top five bits and blue from the lowest
    // five.
    EXPECT_EQ(red, (std::set<uint32_t>{15, 16}));
    EXPECT_EQ(blue, (std::set<uint32_t>{15, 16}));

    // A colour on the 32-level grid stays uniform.
    CFrame exact;
    exact.Create(8, 8, 24);
    std::memset(exact.GetBits(), 255, 8 * 8 * 3);
    ASSERT_TRUE(Convert(exact, 16, true));
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 8; ++x)
            EXPECT_EQ(Pixel16(exact, x, y), 0xFFFF);
}

TEST_F(DepthConverterTest, TranslucentFramesStayThirtyTwoBitAtTarget24)
{
    // The two values sit on either side of the limit: one pixel with alpha 249 keeps the whole
    // frame at 32 bits, while 250 counts as opaque and lets the alpha byte go.
    for (uint8_t alpha : {249, 250})
    {
        CFrame frame;
        MakeFrame32(frame, 2, 1, {{1, 2, 3, 255}, {4, 5, 6, alpha}});
        ASSERT_TRUE(Convert(frame, 24));
        if (alpha < 250)
        {
            EXPECT_EQ(frame.GetBitDepth(), 32u);
            EXPECT_EQ(BgraAt(frame, 1, 0).a, alpha);
            continue;
        }
        ASSERT_EQ(frame.GetBitDepth(), 24u);
        const uint8_t* p = PixelAt(frame, 1, 0);
        EXPECT_EQ(p[0], 4);
        EXPECT_EQ(p[2], 6);
    }
}

TEST_F(DepthConverterTest, SameDepthTarget32AndEmptyFrames)
{
    CFrame frame;
    MakeFrame32(frame, 1, 1, {{1, 2, 3, 4}});
    ASSERT_TRUE(Convert(frame, 32));
    EXPECT_EQ(BgraAt(frame, 0, 0).a, 4);

    // A frame without pixels still succeeds and takes on the target depth.
    CFrame empty;
    ASSERT_TRUE(Convert(empty, 16));
    EXPECT_EQ(empty.GetBitDepth(), 16u);
}

TEST_F(DepthConverterTest, EightBitTargetsNeverGiveIndexZero)
{
    for (bool dither : {false, true})
    {
        CFrame frame;
        frame.Create(16, 4, 32);
        // Blue rises across and red rises down the frame, so the corner pixel has both at zero, a
        // dark colour that must still avoid index 0.
        for (uint32_t x = 0; x < 16; ++x)
            for (uint32_t y = 0; y < 4; ++y)
                PixelAt(frame, x, y)[0] = uint8_t(x * 16), PixelAt(frame, x, y)[2] = uint8_t(y * 60);
        ASSERT_TRUE(Convert(frame, 8, dither));
        ASSERT_EQ(frame.GetBitDepth(), 8u);
        for (uint32_t x = 0; x < 16; ++x)
            for (uint32_t y = 0; y < 4; ++y)
                EXPECT_NE(*PixelAt(frame, x, y), 0) << dither;
    }
}

TEST_F(DepthConverterTest, UnconvertibleFormsKeepTheirPixelsAndDepth)
{
    // Five-band planes with 32-bit payloads have no 16-bit form.
    CFrame frame;
    MakeFrame32(frame, 3, 1, {{1, 2, 3, 255}, {4, 5, 6, 200}, {0, 0, 0, 0}});
    FrameConverter rle;
    rle.AddStepObject(new RunLengthConverterStep(RunLengthConverterStep::kFiveBands));
    ASSERT_TRUE(rle.Apply(frame));
    // The encoded data begins with its own total length in bytes, which tells how much to copy for
    // the comparison after the refused conversion.
    uint32_t length;
    std::memcpy(&length, frame.GetBits(), 4);
    const std::vector<uint8_t> before(frame.GetBits(), frame.GetBits() + length);
    EXPECT_FALSE(Convert(frame, 16));
    EXPECT_EQ(frame.GetBitDepth(), 32u);
    EXPECT_EQ(std::vector<uint8_t>(frame.GetBits(), frame.GetBits() + length), before);
}

TEST_F(DepthConverterTest, PaddedRowsArePackedAndEightBitFramesRedrawn)
{
    // A pitch wider than the frame.
    CFrame frame;
    frame.Create(4, 2, 32);
    // Shrinking the width to 3 keeps the row stride of 4 pixels, so row 1 starts at pixel 4 of the
    // buffer. A converter that took rows as packed would miss the red pixel set there.
    frame.SetSize(3, 2);
    PixelAt(frame, 0, 1)[2] = 255;
    PixelAt(frame, 0, 1)[3] = 255;
    ASSERT_TRUE(Convert(frame, 16));
    EXPECT_EQ(frame.GetPitch(), 3u);
    EXPECT_EQ(Pixel16(frame, 0, 1), 0xF800);

    CFrame indexed;
    indexed.Create(2, 1, 8);
    ASSERT_TRUE(Convert(indexed, 24));
    EXPECT_EQ(indexed.GetBitDepth(), 24u);
    // Two pixels of three bytes each, with no row padding.
    EXPECT_EQ(indexed.GetPixelBufferSize(), 6u);
}
} // namespace
