/*
 * Checks the run-length encoding of frames at three levels: single rows, the choice of plane by
 * alpha, and whole frames sent through a converter chain. The fixture prepares the palette and
 * span tables first, because the frame tests convert and draw with them. Encoded frames are judged
 * by their first bytes, by a round trip through the frame-file code, or by drawing them with
 * DrawRleAlpha16 and comparing each pixel with a blend computed from the source image. The fill
 * threshold is shared by all tests, so the fixture sets it back after each one.
 */
#include "images/RleConverter.h"

#include <gtest/gtest.h>

#include "tests/images/ConverterTestHelpers.h"
#include "blit/RunSpanTables.h"
#include "foundation/CFile.h"
#include "foundation/CFileBuf.h"
#include "images/DepthConverter.h"
#include "images/PaletteTables.h"
#include "images/PixelOps.h"

namespace
{
using Bytes = std::vector<uint8_t>;

class RleConverterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PrepareFrameTests();
        BuildPaletteTables();
        InstallSpanTables();
    }
    // The threshold lives outside the fixture and the row test ends with it at 64. Without this
    // reset, later tests that expect nine or ten alike pixels to become a fill would get copies.
    void TearDown() override { SetFillThreshold(8); }

    // Encodes one row of one-byte pixels, where the value 0 is transparent and turns into skips.
    static Bytes Encode(const Bytes& row)
    {
        Bytes out;
        EncodeRow(row.data(), uint32_t(row.size()), RleEncoder::k8, out);
        return out;
    }

    // Passes the frame through the frame-file writer and reader, whose
    // plane check refuses any malformed plane.
    static bool SurvivesFrameFile(CFrame& frame)
    {
        CFile file;
        file.AttachStream(new CFileBuf(), kFileRead | kFileWrite);
        if (!frame.WriteFrameFile(&file))
            return false;
        // The same stream was just written, so it has to be rewound before reading; that is also
        // why it is attached for both reading and writing.
        file.Seek(0);
        CFrame back;
        return back.ReadFrameFile(&file);
    }
};

Bytes Repeat(uint8_t value, uint32_t count)
{
    return Bytes(count, value);
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST_F(RleConverterTest, RowEncoderWritesSkipsFillsAndCopies)
{
    // The top bits of an op byte give its kind: 0x80 set is a skip of up to 127 pixels, 0x40 set
    // is a copy of up to 63 followed by the pixels, neither is a fill of up to 63 followed by one
    // pixel. A fill needs more alike pixels than the threshold, so at 8 a run of nine is filled
    // and a run of eight is copied. Longer runs are split: 200 transparent pixels give skips of
    // 127 and 73. At threshold 64 even 70 alike pixels are copied, since one op covers at most 63.
    const struct
    {
        const char* name;
        uint32_t threshold;
        Bytes row;
        Bytes expected;
    } cases[] = {
        {"20 alike", 8, Repeat(5, 20), {20, 5}},
        {"9 alike", 8, Repeat(5, 9), {9, 5}},
        {"8 alike", 8, Repeat(5, 8), Concat({{0x48}, Repeat(5, 8)})},
        {"100 alike", 8, Repeat(5, 100), {63, 5, 37, 5}},
        {"abc + 8d", 8, Concat({{1, 2, 3}, Repeat(4, 8)}), Concat({{0x43, 1, 2, 3, 0x48}, Repeat(4, 8)})},
        {"abc + 9d", 8, Concat({{1, 2, 3}, Repeat(4, 9)}), {0x43, 1, 2, 3, 9, 4}},
        {"200 transparent", 8, Repeat(0, 200), {0xFF, 0x80 | 73}},
        {"skip inside", 8, {0, 0, 7, 0, 8}, {0x82, 0x41, 7, 0x81, 0x41, 8}},
        {"all copy", 64, Repeat(5, 70), Concat({{0x7F}, Repeat(5, 63), {0x47}, Repeat(5, 7)})},
    };
    for (const auto& c : cases)
    {
        SetFillThreshold(c.threshold);
        EXPECT_EQ(Encode(c.row), c.expected) << c.name;
    }
}

TEST_F(RleConverterTest, AlphaAndColourLikenessOfTheTranslucentEncoder)
{
    // Same colour, alphas 128..135 share alpha >> 3: one fill. 136 differs.
    Bytes row;
    for (uint32_t i = 0; i < 10; ++i)
        row.insert(row.end(), {10, 20, 30, uint8_t(128 + (i % 8))});
    Bytes out;
    EncodeRow(row.data(), 10, RleEncoder::k565AndAlpha, out);
    // One op byte and one four-byte pixel: the fill still carries the full 32-bit pixel.
    EXPECT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0], 10);

    // 136 >> 3 is 17 while 128 to 135 give 16, so the last pixel no longer matches the run.
    row[9 * 4 + 3] = 136;
    out.clear();
    EncodeRow(row.data(), 10, RleEncoder::k565AndAlpha, out);
    EXPECT_EQ(out[0], 9); // nine alike, then a copy of the tenth
    // The fill of nine takes bytes 0 to 4, which puts the next op at index 5.
    EXPECT_EQ(out[5], 0x41);
}

// Which planes cover pixel 0 after encoding a one-pixel frame of the alpha.
std::vector<uint32_t> PlanesHolding(uint8_t alpha, RunLengthConverterStep::Form form)
{
    CFrame frame;
    MakeFrame32(frame, 1, 1, {{50, 60, 70, alpha}});
    RunLengthConverterStep step(form);
    ScopedScreenDepth screen(16);
    step.ApplyStep(frame, FrameRect{0, 0, 1, 1});
    uint8_t* planes[5];
    uint32_t* rows[5];
    GetFramePlanes(frame, planes, rows);
    std::vector<uint32_t> holding;
    // The first row's ops begin at byte 4 of a plane. DrawRleAlpha16 reads plane 3 of the
    // opaque-and-alpha form as bare alpha values, so there the test only asks for a byte below
    // 0x80.
    for (uint32_t p = 0; p < 5; ++p)
        if (planes[p] && (planes[p][4] & 0x80) == 0) // the row does not begin with a skip
            holding.push_back(p);
    return holding;
}

TEST_F(RleConverterTest, PixelsLandInTheirAlphaBands)
{
    using V = std::vector<uint32_t>;
    // The alphas sit in pairs on both sides of each boundary. With five bands, 230 and up go to
    // plane 0, 179 to 229 to plane 4, 128 to 178 to plane 3, 77 to 127 to plane 2, 26 to 76 to
    // plane 1, and lower ones vanish. With opaque and alpha, 251 and up go to plane 0, 6 to 250 to
    // planes 3 and 4 together, and 5 or less vanish.
    const struct
    {
        uint8_t alpha;
        V fiveBand;
        V opaqueAndAlpha;
    } cases[] = {{255, {0}, {0}},    {251, {0}, {0}},    {250, {0}, {3, 4}}, {230, {0}, {3, 4}}, {229, {4}, {3, 4}},
                 {179, {4}, {3, 4}}, {178, {3}, {3, 4}}, {128, {3}, {3, 4}}, {127, {2}, {3, 4}}, {77, {2}, {3, 4}},
                 {76, {1}, {3, 4}},  {26, {1}, {3, 4}},  {25, {}, {3, 4}},   {6, {}, {3, 4}},    {5, {}, {}}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(PlanesHolding(c.alpha, RunLengthConverterStep::kFiveBands), c.fiveBand) << int(c.alpha);
        EXPECT_EQ(PlanesHolding(c.alpha, RunLengthConverterStep::kOpaqueAndAlpha), c.opaqueAndAlpha) << int(c.alpha);
    }
}

TEST_F(RleConverterTest, EncodedFramesKeepOffsetsAndRefuseSecondEncoding)
{
    ScopedScreenDepth screen(16);
    CFrame frame;
    frame.Create(3, 2, 24); // all black: opaque after widening, so no skips
    frame.SetOffset(-7, 9);
    FrameConverter chain;
    chain.AddStep(8);
    ASSERT_TRUE(chain.Apply(frame));
    EXPECT_EQ(frame.GetStorageKind(), CFrame::kStorageRleAlpha);
    EXPECT_EQ(frame.GetXOffset(), -7);
    EXPECT_EQ(frame.GetYOffset(), 9);
    EXPECT_EQ(frame.GetBits()[4], 0x43); // a copy of three black pixels
    // No pixel is translucent, so the translucent plane is not made at all.
    EXPECT_EQ(frame.GetPlane4Bits(), nullptr);
    const Bytes plane(frame.GetBits(), frame.GetBits() + 8);
    // A frame that is already encoded makes the chain report failure, and its bytes and storage
    // kind must stay as they were.
    EXPECT_FALSE(chain.Apply(frame));
    EXPECT_EQ(Bytes(frame.GetBits(), frame.GetBits() + 8), plane);
    EXPECT_EQ(frame.GetStorageKind(), CFrame::kStorageRleAlpha);
}

TEST_F(RleConverterTest, OtherTargetsKeepThirtyTwoBitFramesPlain)
{
    // At these depths neither step changes a 32-bit frame, so Apply returns false and the alpha
    // stays in the pixels.
    for (uint32_t depth : {24u, 32u})
    {
        ScopedScreenDepth screen(depth);
        CFrame frame;
        MakeFrame32(frame, 2, 1, {{1, 2, 3, 128}, {4, 5, 6, 255}});
        FrameConverter chain;
        chain.AddStep(8);
        chain.AddStep(11);
        EXPECT_FALSE(chain.Apply(frame));
        EXPECT_FALSE(frame.IsCompressed());
        EXPECT_EQ(frame.GetBitDepth(), 32u);
        EXPECT_EQ(BgraAt(frame, 0, 0).a, 128);
    }
}

// Draws a 16-bit opaque-and-alpha frame onto a 5-6-5 frame through the plain
// run tables, as the run-length "Normal" blitter does.
void DrawRleAlpha16(CFrame& frame, CFrame& target)
{
    // Relies on each row's ops having lengths above zero that add up to the width, because x is
    // the only thing that ends the loop. Plane 4 also needs plane 3 to be present.
    const uint32_t width = frame.GetWidth();
    for (uint32_t y = 0; y < frame.GetHeight(); ++y)
    {
        uint8_t* row = PixelAt(target, 0, y);
        // Restarts at each row. Only plane 4 consumes alphas: one per pixel for a copy, one in
        // total for a fill, none for a skip. Any other step would shift the alphas of the rest of
        // the row.
        const uint8_t* alpha = frame.GetPlane3Bits() ? frame.GetPlane3Bits() + frame.GetPlane3RowOffsets()[y] : nullptr;
        for (uint32_t plane : {0u, 4u})
        {
            const uint8_t* bytes = plane ? frame.GetPlane4Bits() : frame.GetBits();
            if (!bytes)
                continue;
            const uint8_t* at = bytes + (plane ? frame.GetPlane4RowOffsets() : frame.GetPlane0RowOffsets())[y];
            for (uint32_t x = 0; x < width;)
            {
                const uint8_t op = *at++;
                const uint32_t n = (op & 0x80) ? (op & 0x7F) : (op & 0x3F);
                uint8_t* dst = row + x * 2;
                // A skip has no data after it, so only x moves: op 0x82 leaves two target pixels
                // as they are.
                if (op & 0x80)
                {}
                else if (op & 0x40)
                {
                    if (plane)
                        SpanAlphaCopy16[n](dst, at, alpha, n), alpha += n;
                    else
                        SpanCopy16[n](dst, at, n);
                    at += n * 2;
                }
                else
                {
                    if (plane)
                        SpanAlphaFill16[n](dst, LoadPixel16(at), *alpha++, n);
                    else
                        SpanFill16[n](dst, LoadPixel16(at), n);
                    at += 2;
                }
                x += n;
            }
        }
    }
}

TEST_F(RleConverterTest, RgbaImageThroughRunLengthAndDepthStepsDrawsAsItsAlphaSays)
{
    ScopedScreenDepth screen(16);
    const uint32_t width = 48, height = 5;
    // Holds the values next to both limits, 5 and 6 as well as 250 and 251, so that a pixel put in
    // the wrong plane shows up in the drawing.
    const uint8_t alphas[] = {0, 3, 5, 6, 40, 100, 128, 200, 249, 250, 251, 255};
    CFrame image;
    image.Create(width, height, 32);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
        {
            uint8_t* p = PixelAt(image, x, y);
            if (y == 3 || (y == 4 && x < 20))
            {
                // Long runs of one colour and one alpha: fills.
                p[0] = 200, p[1] = 40, p[2] = 90, p[3] = y == 3 ? 255 : 150;
                continue;
            }
            p[0] = uint8_t(x * 5 + y * 31);
            p[1] = uint8_t(255 - x * 3);
            p[2] = uint8_t(x * 11 + 7);
            p[3] = alphas[(x + y * 5) % sizeof alphas];
        }
    CFrame frame;
    // The chain encodes this copy; the untouched image is needed below to work out the expected
    // colours.
    frame.CopyFrom(&image);
    FrameConverter chain;
    chain.AddStep(8);
    chain.AddStep(11);
    ASSERT_TRUE(chain.Apply(frame));
    ASSERT_EQ(frame.GetBitDepth(), 16u);
    ASSERT_EQ(frame.GetStorageKind(), CFrame::kStorageRleAlpha);
    ASSERT_NE(frame.GetPlane4Bits(), nullptr);
    ASSERT_TRUE(SurvivesFrameFile(frame));

    const uint16_t background = 0x39E7;
    CFrame target;
    target.Create(width, height, 16);
    // A known background lets vanished pixels be told from drawn ones and gives the blend its
    // second colour.
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            SetPixel16(target, x, y, background);
    DrawRleAlpha16(frame, target);

    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
        {
            const uint8_t* p = PixelAt(image, x, y);
            const uint16_t colour = RgbToPixel16(p[2], p[1], p[0]);
            uint16_t expected = background;
            if (p[3] >= 251)
                expected = colour;
            else if (p[3] > 5)
                expected = BlendShift565(background, colour, p[3]);
            EXPECT_EQ(Pixel16(target, x, y), expected) << x << "," << y << " alpha " << int(p[3]);
        }
}

TEST_F(RleConverterTest, FiveBandFramesConvertToEightBitPlanes)
{
    CFrame frame;
    // Alpha 255 belongs to plane 0, 200 to plane 4 and 100 to plane 2, while 0 is dropped. Nothing
    // lies in 128 to 178, so plane 3 must be missing.
    MakeFrame32(frame, 4, 2, {{0, 0, 255, 255}, {0, 255, 0, 200}, {255, 0, 0, 100}, {9, 9, 9, 0}});
    FrameConverter chain;
    chain.AddStepObject(new DepthConverterStep(false, 8));
    chain.AddStep(8);
    ASSERT_TRUE(chain.Apply(frame));
    EXPECT_EQ(frame.GetBitDepth(), 8u);
    EXPECT_EQ(frame.GetStorageKind(), CFrame::kStorageRle);
    EXPECT_NE(frame.GetPlane4Bits(), nullptr);
    EXPECT_NE(frame.GetPlane2Bits(), nullptr);
    EXPECT_EQ(frame.GetPlane3Bits(), nullptr);
    EXPECT_TRUE(SurvivesFrameFile(frame));
}
} // namespace
