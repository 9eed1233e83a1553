/*
 * Tests CFrame as a pixel buffer at several depths: creating, copying, measuring, filling, drawing
 * and shading. Most tests write pixels through the shared helpers, call one drawing method and
 * read single pixels back. The translucent fills are held against arithmetic written out here,
 * since the result depends on the depth, on the alpha and, at 16 bits, on whether a pixel falls in
 * a group of four. The choice of vector form and the game palette are shared by the whole process,
 * so they are put back after use.
 */
#include "images/CFrame.h"

#include <gtest/gtest.h>

#include "foundation/TestSeams.h"
#include "tests/images/FrameTestHelpers.h"
#include "foundation/CpuInfo.h"
#include "images/Palette.h"
#include "images/PixelOps.h"
#include "tests/support/ReportCapture.h"

namespace
{
// A forced vector form outlasts the test that set it, so TearDown returns to the detected one;
// otherwise one test would decide which code the next ones run.
class CFrameTest : public ::testing::Test
{
protected:
    void SetUp() override { PrepareFrameTests(); }
    void TearDown() override { Cpu_ForceVectorForms(CpuVectorForms::Detected); }
};

TEST_F(CFrameTest, Log2SizesAndRowTables)
{
    // The logarithm is rounded down: 3 gives 1 and 255 gives 7, while 256 gives 8.
    const struct
    {
        uint32_t width;
        uint8_t log2;
    } cases[] = {{1, 0}, {2, 1}, {3, 1}, {255, 7}, {256, 8}};
    for (const auto& c : cases)
    {
        CFrame frame;
        frame.Create(c.width, 1, 8);
        EXPECT_EQ(frame.GetLog2Width(), c.log2) << c.width;
        // One row still has a two-entry table whose second entry is the pitch.
        EXPECT_EQ(frame.GetPlane0RowOffsets()[1], c.width);
        // At 8 bits a pixel is one byte, and the pitch equals the width even for 3 and 255, so
        // rows carry no padding.
        EXPECT_EQ(frame.GetPitch(), c.width);
    }
}

TEST_F(CFrameTest, CreateKeepsPixelsOfTheSameFormatOnly)
{
    CFrame frame;
    frame.Create(4, 3, 16);
    SetPixel16(frame, 1, 1, 0x1234);
    // Creating again with the same size and depth keeps the pixels; the change to 32 bits below
    // starts from zeros.
    frame.Create(4, 3, 16);
    EXPECT_EQ(Pixel16(frame, 1, 1), 0x1234);
    frame.Create(4, 3, 32);
    EXPECT_EQ(frame.GetPixel(1, 1), 0u);
    EXPECT_EQ(frame.GetFlags() & CFrame::kDepthMask, CFrame::kDepth32);

    frame.Create(4, 3, 12); // unsupported: no pixels, no depth bit
    EXPECT_EQ(frame.GetBits(), nullptr);
    EXPECT_EQ(frame.GetBitDepth(), 0u);
    // Clear and GetPixel have to cope with a frame that has no pixel buffer; GetPixel then answers
    // 0.
    frame.Clear();
    EXPECT_EQ(frame.GetPixel(0, 0), 0u);
}

TEST_F(CFrameTest, VisibleBoundsOf32BitFrame)
{
    CFrame frame;
    frame.Create(8, 8, 32);
    // Alpha 7 is the highest value that GetVisibleBounds still takes as invisible; the 8 set
    // further down is the lowest visible one.
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 8; ++x)
            PixelAt(frame, x, y)[3] = 7;
    FrameRect bounds;
    frame.GetVisibleBounds(&bounds);
    EXPECT_EQ(bounds.right, 0);
    // The double negative expects true: HasVisiblePixels says yes for this frame although
    // GetVisibleBounds found nothing, so one cannot stand in for the other.
    EXPECT_FALSE(frame.HasVisiblePixels() == false);
    PixelAt(frame, 3, 5)[3] = 8;
    frame.GetVisibleBounds(&bounds);
    // Right and bottom are exclusive: the single pixel at 3, 5 gives 3, 5, 4, 6.
    EXPECT_EQ(bounds.left, 3);
    EXPECT_EQ(bounds.top, 5);
    EXPECT_EQ(bounds.right, 4);
    EXPECT_EQ(bounds.bottom, 6);
}

TEST_F(CFrameTest, CopyFromKeepsSizeOffsetsPixelsAndPalette)
{
    CFrame source;
    source.Create(5, 3, 16);
    source.SetOffset(-10, -4);
    // This is the last pixel of the 5 x 3 frame, so a copy that stops early or uses a wrong pitch
    // misses it.
    SetPixel16(source, 4, 2, 0xBEEF);
    CPalette palette;
    palette.SetKind(1);
    palette.SetEntry(7, 1, 2, 3);
    source.SetPalette(&palette);

    CFrame copy;
    copy.CopyFrom(&source);
    EXPECT_EQ(copy.GetWidth(), 5);
    EXPECT_EQ(copy.GetHeight(), 3);
    EXPECT_EQ(copy.GetXOffset(), -10);
    EXPECT_EQ(copy.GetYOffset(), -4);
    EXPECT_EQ(Pixel16(copy, 4, 2), 0xBEEF);
    ASSERT_NE(copy.GetPalette(), nullptr);
    uint32_t r, g, b;
    copy.GetPalette()->GetEntry(7, r, g, b);
    // One sum stands for the entry's three parts, 1 + 2 + 3.
    EXPECT_EQ(r + g + b, 6u);
    copy.DetachPaletteHolder();
    EXPECT_EQ(copy.GetPalette(), nullptr);
}

TEST_F(CFrameTest, MemorySizeUses64BitByteCounts)
{
    CFrame frame;
    frame.Create(3, 2, 24);
    // Three pixels of 3 bytes in two rows make 18 bytes; rows are not padded to a multiple of
    // four. The memory size adds the object itself.
    EXPECT_EQ(frame.GetMemorySize(), CFrame::SGetClassInfo()->GetInstanceSize() + 18);
    EXPECT_EQ(frame.GetPixelBufferSize(), 18u);
}

TEST_F(CFrameTest, BlitAndDrawAtClipAndPlace)
{
    CFrame dest;
    dest.Create(200, 100, 16);
    CFrame sprite;
    sprite.Create(4, 2, 16);
    sprite.SetOffset(-10, -4);
    for (uint32_t y = 0; y < 2; ++y)
        for (uint32_t x = 0; x < 4; ++x)
            SetPixel16(sprite, x, y, 0x0F0F);
    // DrawAt adds the sprite's offset to the position: 100 - 10 = 90 and 50 - 4 = 46. The 4 x 2
    // sprite therefore covers columns 90 to 93 and rows 46 to 47, and the pixels just outside stay
    // 0.
    ASSERT_TRUE(dest.DrawAt(&sprite, 100, 50, GetNormalBlitType()));
    EXPECT_EQ(Pixel16(dest, 90, 46), 0x0F0F);
    EXPECT_EQ(Pixel16(dest, 93, 47), 0x0F0F);
    EXPECT_EQ(Pixel16(dest, 94, 47), 0);
    EXPECT_EQ(Pixel16(dest, 89, 46), 0);
    // At 500 - 10 = 490 the sprite lies wholly beyond the width of 200; nothing is drawn and the
    // answer is false.
    EXPECT_FALSE(dest.DrawAt(&sprite, 500, 50, GetNormalBlitType()));

    // Clipped at the left edge: the source's right part lands at column 0.
    SetPixel16(sprite, 3, 0, 0x7777);
    // 7 - 10 = -3 cuts off source columns 0 to 2, so column 3 with the marked pixel lands at 0; 4
    // - 4 puts its row at 0.
    ASSERT_TRUE(dest.DrawAt(&sprite, 7, 4, GetNormalBlitType()));
    EXPECT_EQ(Pixel16(dest, 0, 0), 0x7777);

    CFrame empty;
    FrameRect s{0, 0, 4, 2};
    FrameRect d{0, 0, 4, 2};
    // A target without pixels is refused before clipping, so both rectangles must come back
    // unchanged.
    EXPECT_FALSE(empty.Blit(&sprite, &s, &d, GetNormalBlitType()));
    EXPECT_EQ(s.left, 0);
    EXPECT_EQ(d.right, 4);
}

TEST_F(CFrameTest, FillRectBlendsByDepth)
{
    CFrame f16;
    f16.Create(6, 1, 16);
    f16.FillRect(RectArg{{0, 0, 6, 1}}, CColor(255, 0, 0, 255));
    EXPECT_EQ(Pixel16(f16, 5, 0), 0xF800);
    // A fill with alpha 0 leaves the red in place.
    f16.FillRect(RectArg{{0, 0, 6, 1}}, CColor(0, 0, 255, 0));
    EXPECT_EQ(Pixel16(f16, 0, 0), 0xF800);

    // Half white over black: the four-pixel form rounds up, the single one down.
    f16.Clear();
    Cpu_ForceVectorForms(CpuVectorForms::On);
    f16.FillRect(RectArg{{0, 0, 6, 1}}, CColor(255, 255, 255, 128));
    // Six pixels are one group of four and two singles. Alpha 128 gives the weight 128 >> 3 = 16;
    // the group form computes 31 * 16 + 16 = 512 and (512 + 16) / 32 = 16, while the singles end
    // at 15.
    for (uint32_t x = 0; x < 6; ++x)
        EXPECT_EQ(Pixel16(f16, x, 0) >> 11, x < 4 ? 16 : 15) << x;
    f16.Clear();
    Cpu_ForceVectorForms(CpuVectorForms::Off);
    f16.FillRect(RectArg{{0, 0, 6, 1}}, CColor(255, 255, 255, 128));
    EXPECT_EQ(Pixel16(f16, 0, 0) >> 11, 15);

    CFrame f32;
    f32.Create(2, 1, 32);
    PixelAt(f32, 0, 0)[3] = 77;
    f32.FillRect(RectArg{{0, 0, 2, 1}}, CColor(200, 200, 200, 7));
    // Alpha 7 draws nothing: the colour stays 0 and the fourth byte keeps its 77.
    EXPECT_EQ(f32.GetPixel(0, 0), 77u << 24);
    f32.FillRect(RectArg{{0, 0, 2, 1}}, CColor(200, 100, 50, 128));
    EXPECT_EQ(PixelAt(f32, 0, 0)[3], 77);
    EXPECT_EQ(PixelAt(f32, 0, 0)[2], 100);
    // From alpha 248 on the fill counts as opaque and replaces the whole pixel, the fourth byte
    // included. Blending therefore covers 8 to 247, the two ends of the alpha list below.
    f32.FillRect(RectArg{{0, 0, 2, 1}}, CColor(1, 2, 3, 248));
    EXPECT_EQ(f32.GetPixel(1, 0), 0xF8010203u);

    // A translucent fill moves each colour byte d to d + floor((s - d) * a / 256),
    // up or down, for every pair of bytes; the fourth byte stays.
    CFrame row;
    row.Create(256, 1, 32);
    for (uint32_t alpha : {8u, 100u, 128u, 247u})
        for (uint32_t source : {0u, 1u, 77u, 254u, 255u})
        {
            // Column x holds the colour value x, so one fill tries all 256 destination values. The
            // fourth byte runs the other way, which shows at once if the fill touches it.
            for (int32_t x = 0; x < 256; ++x)
            {
                uint8_t* p = PixelAt(row, x, 0);
                p[0] = p[1] = p[2] = uint8_t(x);
                p[3] = uint8_t(255 - x);
            }
            row.FillRect(RectArg{{0, 0, 256, 1}},
                         CColor(uint8_t(source), uint8_t(source), uint8_t(source), uint8_t(alpha)));
            for (int32_t d = 0; d < 256; ++d)
            {
                const uint8_t* p = PixelAt(row, d, 0);
                // The shift rounds down for negative differences too: source 0 over 1 at alpha 8
                // gives -8 >> 8 = -1, so the byte becomes 0. A division would round to 0 and leave
                // it at 1.
                const int32_t expected = d + ((int32_t(source) - d) * int32_t(alpha) >> 8);
                ASSERT_TRUE(p[0] == expected && p[1] == expected && p[2] == expected && p[3] == 255 - d)
                    << "alpha " << alpha << " source " << source << " under " << d;
            }
        }
    // A row part of any width and place: the pixels beside it stay.
    for (int32_t left : {0, 1, 3})
        for (int32_t right : {left + 1, left + 5, 250, 253})
        {
            // The row is filled afresh for each case because blending depends on what is already
            // there. Starts such as 1 and 3 with widths such as 1, 5 and 250 leave pixels over
            // beside whole groups.
            row.Fill(CColor(40, 50, 60, 255));
            row.FillRect(RectArg{{left, 0, right, 1}}, CColor(200, 200, 200, 128));
            for (int32_t x = 0; x < 256; ++x)
            {
                // Inside, blue becomes 60 + 70 = 130 and red 40 + 80 = 120.
                const bool inside = x >= left && x < right;
                // Blue first, red third.
                ASSERT_EQ(PixelAt(row, x, 0)[0], inside ? 60 + ((200 - 60) * 128 >> 8) : 60)
                    << left << "-" << right << " at " << x;
                ASSERT_EQ(PixelAt(row, x, 0)[2], inside ? 40 + ((200 - 40) * 128 >> 8) : 40)
                    << left << "-" << right << " at " << x;
            }
        }
}

// The four-pixel form's arithmetic, written out per pixel.
uint16_t ReferenceBlend565Vector(uint16_t d, uint16_t s, uint32_t k5, uint32_t k6)
{
    // The final (z + z / 32) / 32, together with the 16 added here, is a rounded division by 31
    // without dividing. Source 31 over 0 at weight 16 gives 512 and then 16, which is 496 / 31.
    const uint32_t zr = (s >> 11) * k5 + (d >> 11) * (31 - k5) + 16;
    const uint32_t zb = (s & 31) * k5 + (d & 31) * (31 - k5) + 16;
    // Green does the same for 63. The factor 16 is taken out again by 1024 = 16 * 64: source 63
    // over 0 at weight 32 gives 32768, and (32768 + 512) / 1024 = 32.
    const uint32_t x = 16 * (((s >> 5) & 63) * k6 + ((d >> 5) & 63) * (63 - k6) + 32);
    return uint16_t((((zr + zr / 32) / 32) << 11) | (((x + x / 64) / 1024) << 5) | ((zb + zb / 32) / 32));
}

TEST_F(CFrameTest, A16BitTranslucentFillIsTheSameWholeAndInParts)
{
    Cpu_ForceVectorForms(CpuVectorForms::On);
    CFrame frame;
    frame.Create(64, 2, 16);
    for (const uint8_t alpha : {1, 77, 128, 200, 254})
        for (const int32_t width : {1, 3, 4, 7, 8, 9, 16, 21, 33, 50})
        {
            SCOPED_TRACE(testing::Message() << "alpha " << int(alpha) << " width " << width);
            // The seed depends only on alpha and width, so a failing case shows the same pixels on
            // every run.
            uint32_t seed = 12345u + alpha * 7u + uint32_t(width);
            for (uint32_t y = 0; y < 2; ++y)
                for (uint32_t x = 0; x < 64; ++x)
                {
                    seed = seed * 1103515245u + 12345u;
                    SetPixel16(frame, x, y, uint16_t(seed >> 16));
                }
            // The expected values need the colours under the fill, so they are copied before it.
            CFrame before;
            before.Create(64, 2, 16);
            before.DrawAt(&frame, 0, 0, GetNormalBlitType());
            const CColor color(230, 40, 120, alpha);
            const FrameRect rect{3, 0, 3 + width, 2};
            // In two parts, the cut anywhere: each pixel as the whole fill's.
            const FrameRect left{0, 0, 3 + width / 2 + 1, 1};
            // The three parts cover the frame without overlapping; a pixel in two parts would be
            // blended twice. For width 9 the cut falls at column 8, which is 5 pixels into the
            // rectangle and so inside its second group of four.
            const FrameRect right{3 + width / 2 + 1, 0, 64, 2};
            const FrameRect lowLeft{0, 1, 3 + width / 2 + 1, 2};
            for (const FrameRect* part : {&left, &right, &lowLeft})
                frame.FillRectWithin(&rect, color, part);
            const uint32_t k5 = alpha >> 3, k6 = alpha >> 2;
            const uint16_t s = CColor(230, 40, 120, 255).pixel;
            for (uint32_t y = 0; y < 2; ++y)
                for (uint32_t x = 0; x < 64; ++x)
                {
                    const uint16_t d = Pixel16(before, x, y);
                    uint16_t expected = d;
                    // Groups are counted from the left edge of the whole rectangle, not of the
                    // part. For width 9 the first 8 pixels take the group form and the last one
                    // the single form, wherever the cut lies.
                    const int32_t at = int32_t(x) - 3;
                    if (at >= 0 && at < width)
                        expected = at < width / 4 * 4 ? ReferenceBlend565Vector(d, s, k5, k6)
                                                      : uint16_t(BlendShift565(d, s, int32_t(k5), int32_t(k6)));
                    ASSERT_EQ(Pixel16(frame, x, y), expected) << x << "," << y;
                }
        }
}

TEST_F(CFrameTest, LinesOutlinesAndPixels)
{
    CFrame frame;
    frame.Create(4, 2, 32);
    frame.DrawLine(0, 0, 3, 1, ColorWhite);
    const int lit[][2] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}};
    uint32_t count = 0;
    for (uint32_t y = 0; y < 2; ++y)
        for (uint32_t x = 0; x < 4; ++x)
            count += frame.GetPixel(int(x), int(y)) != 0;
    // Four pixels in all, together with the four opaque ones below, mean that no other pixel was
    // lit. Both ends of the line are included.
    EXPECT_EQ(count, 4u);
    for (const auto& p : lit)
        EXPECT_TRUE(frame.IsPixelOpaque(p[0], p[1]));

    CFrame one;
    one.Create(3, 3, 16);
    // With width and height 1 all four sides fall on one pixel; the neighbour must stay 0.
    one.DrawRectOutline(RectArg{{0, 0, 1, 1}}, ColorWhite);
    EXPECT_EQ(Pixel16(one, 0, 0), 0xFFFF);
    EXPECT_EQ(Pixel16(one, 1, 0), 0);

    CColor color;
    EXPECT_TRUE(one.GetPixelColor(0, 0, &color));
    // The sum can only reach 4 * 255 if each of the four bytes is 255.
    EXPECT_EQ(color.red + color.green + color.blue + color.alpha, 4 * 255);
    // The fields of 0x5AEB are 11, 23 and 11. Plain shifts to 8 bits would give 88, 92 and 88; the
    // expected values are 91, 93 and 91.
    SetPixel16(one, 1, 1, 0x5AEB);
    one.GetPixelColor(1, 1, &color);
    EXPECT_EQ(color.red, 91);
    EXPECT_EQ(color.green, 93);
    EXPECT_EQ(color.blue, 91);
    // A position outside the frame answers false and also sets the colour to a transparent one, so
    // the value read before does not linger.
    EXPECT_FALSE(one.GetPixelColor(9, 9, &color));
    EXPECT_EQ(color.alpha, 0);
}

TEST_F(CFrameTest, ShadeRectNeedsAGamePaletteWithAGreyEntry)
{
    CPalette identity;
    identity.SetKind(2); // a byte table i -> i
    CFrame frame;
    frame.Create(2, 2, 16);
    frame.Fill(ColorWhite);
    GetGamePalette().Free(); // no table: nothing drawn
    frame.ShadeRect(RectArg{{0, 0, 2, 2}}, &identity);
    EXPECT_EQ(Pixel16(frame, 0, 0), 0xFFFF);
    frame.ShadeRectXY(2, 0, 0, 2, &identity);
    EXPECT_EQ(Pixel16(frame, 0, 0), 0xFFFF);

    GetGamePalette().SetKind(1);
    // The grey ramp supplies the entry that shading needs. As the identity table maps each index
    // to itself, the shade equals the original and white stays white.
    for (uint32_t i = 0; i < 256; ++i)
        GetGamePalette().SetEntry(i, uint8_t(i), uint8_t(i), uint8_t(i));
    frame.ShadeRect(RectArg{{0, 0, 2, 2}}, &identity); // ratio 1: unchanged
    EXPECT_EQ(Pixel16(frame, 1, 1), 0xFFFF);
    // The game palette belongs to the whole process, so the ramp must not remain for later tests.
    GetGamePalette().Free();
}
TEST_F(CFrameTest, DrawingIntoACompressedFrameIsAFatalReport)
{
    CFrame source;
    source.Create(2, 2, 16);
    CFrame dest;
    dest.Create(2, 2, 16);
    // Setting the storage flag by hand is enough: DrawAt refuses the target by its flag, whatever
    // its pixels hold.
    dest.SetFlags(dest.GetFlags() | CFrame::kStorageRle);
    ReportCapture capture;
    const auto status = capture.Run([&] { dest.DrawAt(&source, 0, 0, GetNormalBlitType()); });
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 255);
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_EQ(capture.Reports()[0].title, "Blitting To A Compressed Frame Error");
}
} // namespace
