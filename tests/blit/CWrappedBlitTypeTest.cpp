/*
 * Checks that the wrapped blit repeats a texture in both directions, starting at the texel named
 * by the source rectangle's corner. The tests build small frames, call BlitPreclipped with the
 * shared wrapped type and read the destination bytes back. Destinations are plain frames of
 * several depths or run-length frames, whose stored pixels are rewritten in place. The fixture
 * redirects one drawing hook into a global list and restores the saved hooks afterwards.
 */
#include "blit/CWrappedBlitType.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/blit/BlitTestFrames.h"
#include "blit/BlitTypeRegistration.h"
#include "images/FrameDrawingHooks.h"
#include "tests/images/FrameTestHelpers.h"
#include "images/PixelOps.h"

namespace
{
// Global because the hook lambda captures nothing and cannot reach the fixture. SetUp clears it,
// so a count in one test leaves out the reports of another.
std::vector<std::string> g_reports;

class CWrappedBlitTypeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PrepareFrameTests();
        m_saved = FrameDrawing_GetHooks();
        // Only reportBlitError changes in the copy. TearDown installs m_saved again, so the hooks
        // have to be read before they are replaced.
        FrameDrawingHooks hooks = m_saved;
        hooks.reportBlitError = [](const char* text) { g_reports.emplace_back(text); };
        FrameDrawing_SetHooks(hooks);
        g_reports.clear();
    }
    void TearDown() override { FrameDrawing_SetHooks(m_saved); }

    // Initialised while the fixture is constructed, which is before SetUp runs PrepareFrameTests.
    CBlitType* type = GetWrappedBlitType();

private:
    FrameDrawingHooks m_saved;
};

// A frame of the depth whose pixel (x, y) has byte k = x + 3 y + 50 k.
void MakeTexture(CFrame& frame, uint32_t width, uint32_t height, uint32_t depth)
{
    frame.Create(width, height, depth);
    const uint32_t bytes = depth / 8;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            for (uint32_t k = 0; k < bytes; ++k)
                PixelAt(frame, x, y)[k] = uint8_t(x + 3 * y + 50 * k);
}

TEST_F(CWrappedBlitTypeTest, PlainFillsRepeatTheTextureFromItsPhase)
{
    // The expected values depend on left and top of sourceRect alone, so right and bottom stay 0;
    // the drawn size is that of destRect.
    const struct
    {
        uint32_t sourceDepth, destDepth;
        FrameRect sourceRect, destRect;
    } cases[] = {
        {16, 16, {40, 0, 0, 0}, {0, 0, 70, 3}}, {8, 8, {-5, 33, 0, 0}, {2, 1, 40, 36}},
        {24, 24, {7, -1, 0, 0}, {0, 0, 33, 2}}, {24, 32, {0, 0, 0, 0}, {3, 3, 70, 40}},
        {32, 32, {9, 2, 0, 0}, {1, 0, 71, 39}},
    };
    for (const auto& c : cases)
    {
        CFrame texture, dest;
        MakeTexture(texture, 32, 32, c.sourceDepth);
        dest.Create(72, 40, c.destDepth);
        dest.BlitPreclipped(&texture, &c.sourceRect, &c.destRect, type);
        const uint32_t bytes = c.destDepth / 8;
        for (int32_t y = 0; y < 40; ++y)
            for (int32_t x = 0; x < 72; ++x)
            {
                const uint8_t* p = PixelAt(dest, x, y);
                if (!c.destRect.Contains(x, y))
                {
                    ASSERT_EQ(p[0], 0) << x << "," << y;
                    continue;
                }
                // Masking with 31 is a remainder by the texture size 32 and also works for
                // negative offsets: left = -5 makes the first drawn column -5 & 31 = 27, and top =
                // 33 makes the first row 1.
                const uint32_t sx = uint32_t(c.sourceRect.left + x - c.destRect.left) & 31;
                const uint32_t sy = uint32_t(c.sourceRect.top + y - c.destRect.top) & 31;
                const uint8_t* s = PixelAt(texture, sx, sy);
                for (uint32_t k = 0; k < std::min(bytes, 3u); ++k)
                    ASSERT_EQ(p[k], s[k]) << c.sourceDepth << " " << x << "," << y;
                // A 32-bit destination has to end up opaque even when a 32-bit texture carries the
                // pattern in its fourth byte, so that byte is left out of the comparison above.
                if (bytes == 4)
                {
                    ASSERT_EQ(p[3], 255);
                }
            }
    }
    // Source column 8 at destination column 0 and column 0 again at 24.
    CFrame texture, dest;
    MakeTexture(texture, 32, 32, 16);
    dest.Create(32, 1, 16);
    const FrameRect sourceRect{40, 0, 72, 1}, destRect{0, 0, 32, 1};
    dest.BlitPreclipped(&texture, &sourceRect, &destRect, type);
    // In row 0 the first byte of a texel equals its column, so the byte read names the source
    // column: 40 & 31 = 8, then (40 + 24) & 31 = 0.
    EXPECT_EQ(PixelAt(dest, 0, 0)[0], 8);
    EXPECT_EQ(PixelAt(dest, 24, 0)[0], 0);
}

TEST_F(CWrappedBlitTypeTest, RetexturesARunLengthFrameKeepingItsShapeAndAlpha)
{
    CFrame texture, frame;
    MakeTexture(texture, 16, 4, 16);
    // Row 0 has its pixels in plane 0 and row 1 in plane 4, each with a skip in the other plane,
    // so one blit covers both a fill and a literal.
    MakeRleAlpha16Frame(frame, 10, {RleRow(2).Fill(0x1111, 10), RleRow(2).Skip(10)},
                        {RleRow(2).Skip(10), RleRow(2).Literal({1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                                                               {10, 20, 30, 40, 50, 60, 70, 80, 90, 100})});
    const std::vector<uint8_t> alphaBefore(frame.GetPlane3Bits() + frame.GetPlane3RowOffsets()[1],
                                           frame.GetPlane3Bits() + frame.GetPlane3RowOffsets()[1] + 10);
    const FrameRect sourceRect{19, 1, 29, 3}, destRect{0, 0, 10, 2};
    frame.BlitPreclipped(&texture, &sourceRect, &destRect, type);
    auto texel = [&](uint32_t x, uint32_t y) { return LoadPixel16(PixelAt(texture, x & 15, y & 3)); };
    // The fill keeps one stored pixel: the texel of its first column.
    const uint8_t* fill = frame.GetBits() + frame.GetPlane0RowOffsets()[0];
    EXPECT_EQ(fill[0], 10);
    // Column 19 & 15 = 3 of texture row 1 has the bytes 6 and 56, so 0x3806 takes the place of
    // 0x1111.
    EXPECT_EQ(LoadPixel16(fill + 1), texel(19, 1));
    const uint8_t* literal = frame.GetPlane4Bits() + frame.GetPlane4RowOffsets()[1];
    EXPECT_EQ(literal[0], 0x40 | 10);
    for (uint32_t k = 0; k < 10; ++k)
        EXPECT_EQ(LoadPixel16(literal + 1 + 2 * k), texel(19 + k, 2)) << k;
    EXPECT_EQ(std::vector<uint8_t>(frame.GetPlane3Bits() + frame.GetPlane3RowOffsets()[1],
                                   frame.GetPlane3Bits() + frame.GetPlane3RowOffsets()[1] + 10),
              alphaBefore);
}

TEST_F(CWrappedBlitTypeTest, ARunLengthSourceIntoAPlainFrameIsReportedAndNotDrawn)
{
    CFrame source, dest;
    MakeRleAlpha16Frame(source, 4, {RleRow(2).Fill(0xFFFF, 4)}, {});
    dest.Create(8, 2, 16);
    const FrameRect sourceRect{0, 0, 8, 1}, destRect{0, 0, 8, 1};
    dest.BlitPreclipped(&source, &sourceRect, &destRect, type);
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_EQ(g_reports[0], "The game is trying to Blit Wrapped (tile) a compressed frame.  This is possiblly a "
                            "programming issue, but just as likely a problem in the settings of a CFrames' "
                            "property file.");
    EXPECT_EQ(Pixel16(dest, 0, 0), 0);
    // Other types stay silent.
    dest.BlitPreclipped(&source, &sourceRect, &destRect, GetNormalScaleBlitType());
    EXPECT_EQ(g_reports.size(), 1u);
}

TEST_F(CWrappedBlitTypeTest, ASourceWithoutWidthOrHeightDrawsNothing)
{
    // Each size lacks one dimension, which leaves no texel to wrap to. Both kinds of destination
    // must keep their content.
    for (const auto& size : {std::pair{0u, 4u}, std::pair{4u, 0u}})
    {
        CFrame empty, dest, rle;
        empty.Create(size.first, size.second, 16);
        empty.SetFlags(CFrame::DepthFlagFor(16));
        dest.Create(8, 4, 16);
        const FrameRect sourceRect{0, 0, 8, 4}, destRect{0, 0, 8, 4};
        dest.BlitPreclipped(&empty, &sourceRect, &destRect, type);
        EXPECT_EQ(Pixel16(dest, 7, 3), 0);
        MakeRleAlpha16Frame(rle, 2, {RleRow(2).Fill(5, 2)}, {});
        rle.BlitPreclipped(&empty, &sourceRect, &destRect, type);
        EXPECT_EQ(LoadPixel16(rle.GetBits() + rle.GetPlane0RowOffsets()[0] + 1), 5);
    }
}

} // namespace
