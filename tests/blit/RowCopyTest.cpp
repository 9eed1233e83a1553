/*
 * Checks the row copies, the 32-bit to 5-6-5 conversion and the 24-bit interpolation against
 * simple references. Random buffers are compared as a whole, so a stray write before or after the
 * row fails as surely as a wrong pixel. The row conversion is measured against the single-pixel
 * one, which has its own fixed examples.
 */
#include "blit/RowCopy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace
{
// Counts 0..9 at every alignment of both rows: exactly count x size bytes.
TEST(RowCopy, CopiesExactlyTheRowAtAnyAlignment)
{
    using Copy = void (*)(uint8_t*, const uint8_t*, uint32_t);
    // Pairs a copy function with its bytes per pixel, since the functions take a count of pixels
    // and memcpy takes bytes.
    struct Case
    {
        Copy copy;
        uint32_t size;
    };
    std::mt19937 random(3);
    for (const Case& c : {Case{CopyRow8, 1}, Case{CopyRow16, 2}, Case{CopyRow24, 3}, Case{CopyRow32, 4}})
        for (uint32_t count = 0; count < 10; ++count)
            for (uint32_t dstOffset = 0; dstOffset < 4; ++dstOffset)
                for (uint32_t srcOffset = 0; srcOffset < 4; ++srcOffset)
                {
                    // The longest row ends at 3 + 9 * 4 = 39, so at least nine bytes behind it can
                    // reveal an overrun.
                    std::vector<uint8_t> src(48), dst(48);
                    for (uint8_t& b : src)
                        b = uint8_t(random());
                    for (uint8_t& b : dst)
                        b = uint8_t(random());
                    std::vector<uint8_t> expected = dst;
                    std::memcpy(expected.data() + dstOffset, src.data() + srcOffset, count * c.size);
                    c.copy(dst.data() + dstOffset, src.data() + srcOffset, count);
                    ASSERT_EQ(dst, expected) << c.size << " " << count << " " << dstOffset << " " << srcOffset;
                }
}

uint16_t Convert(uint8_t blue, uint8_t green, uint8_t red, uint8_t alpha)
{
    const uint8_t src[4] = {blue, green, red, alpha};
    uint8_t dst[2];
    ConvertPixel32To565(dst, src);
    return uint16_t(dst[0] | dst[1] << 8);
}

TEST(RowCopy, ConvertPixel32To565Truncates)
{
    EXPECT_EQ(Convert(255, 255, 255, 255), 0xFFFF);
    EXPECT_EQ(Convert(0xF8, 0xFC, 0xF8, 0), 0xFFFF);
    // These are the largest values lost by the shifts: 7 >> 3 and 3 >> 2 are both 0.
    EXPECT_EQ(Convert(7, 3, 7, 255), 0x0000);
    EXPECT_EQ(Convert(0, 0, 255, 0), 0xF800);
    EXPECT_EQ(Convert(0, 0, 255, 77), 0xF800);
}

TEST(RowCopy, ConvertRowWritesEachPixelAsTheSingleConversion)
{
    std::mt19937 random(5);
    for (uint32_t count = 0; count <= 9; ++count)
        for (uint32_t offset : {0u, 1u})
        {
            // With offset 1, nine source pixels end exactly at byte 37, while the destination
            // keeps three spare 0xEE bytes.
            std::vector<uint8_t> src(4 * 9 + 1), dst(2 * 9 + 4, 0xEE);
            for (uint8_t& b : src)
                b = uint8_t(random());
            std::vector<uint8_t> expected = dst;
            for (uint32_t i = 0; i < count; ++i)
                ConvertPixel32To565(expected.data() + offset + 2 * i, src.data() + offset + 4 * i);
            ConvertRow32To565(dst.data() + offset, src.data() + offset, count);
            ASSERT_EQ(dst, expected) << count;
        }
}

TEST(RowCopy, LerpPixel24RoundsTowardZero)
{
    struct Case
    {
        uint8_t d, s;
        uint32_t a;
        uint8_t expected;
    };
    // The step is (s - d) * a / 255 cut toward zero: 200 toward 10 at alpha 1 moves by -190 / 255,
    // which is 0, and alpha 255 lands exactly on the source.
    for (const Case& c : {Case{0, 255, 128, 128}, Case{255, 0, 128, 127}, Case{200, 10, 1, 200}, Case{17, 99, 0, 17},
                          Case{17, 99, 255, 99}})
    {
        // The middle channel gets half the source, so mixing it into blue or red would show.
        const Pixel24 out = LerpPixel24({c.d, c.d, c.d}, {c.s, uint8_t(c.s / 2), c.s}, c.a);
        EXPECT_EQ(out.blue, c.expected);
        EXPECT_EQ(out.red, c.expected);
    }
}
} // namespace
