/*
 * Pins how CColor fills its channels from a 16-bit pixel, from its default constructor and from
 * the clock. The cases also compare the stored pixel with RgbToPixel16 of the channels, so the two
 * forms of a colour must stay in step.
 */
#include "foundation/Color.h"

#include <gtest/gtest.h>

#include "foundation/Pixel16.h"
#include "platform/TestSeams.h"

namespace
{
TEST(ColorTest, FromRGB565WidensThroughTheExpansionTables)
{
    // Pixel 11 holds blue 11 of 31 and must widen to 91, where plain scaling (11 * 255 / 31) or
    // repeating the top bits would give 90.
    struct Case
    {
        uint16_t pixel;
        uint8_t red, green, blue;
    } const cases[] = {
        {0xFFFF, 255, 255, 255}, {0xF800, 255, 0, 0}, {0x07E0, 0, 255, 0},
        {11, 0, 0, 91},          {0x0020, 0, 4, 0},   {0x0000, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        CColor color;
        color.FromRGB565(c.pixel);
        EXPECT_EQ(color.red, c.red) << c.pixel;
        EXPECT_EQ(color.green, c.green) << c.pixel;
        EXPECT_EQ(color.blue, c.blue) << c.pixel;
        EXPECT_EQ(color.alpha, 255);
        EXPECT_EQ(color.redCopy, c.red);
        EXPECT_EQ(color.blueCopy, c.blue);
        EXPECT_EQ(color.pixel, RgbToPixel16(c.red, c.green, c.blue));
        EXPECT_EQ(color.flags, uint32_t(CColor::kUseFixedPalette));
    }
}

TEST(ColorTest, ConstructionDefaultsAndRandom)
{
    const CColor black;
    EXPECT_EQ(black.red | black.green | black.blue | black.pixel | black.paletteIndex, 0);
    EXPECT_EQ(black.alpha, 255);
    EXPECT_EQ(black.flags, 0u);

    // The fixed clock value makes the result predictable: its low byte becomes blue, the next
    // green and the third red.
    FakeClock clock(0x00ABCDEF);
    ScopedClockSource useClock(&clock);
    const CColor random = CColor::Random();
    EXPECT_EQ(random.blue, 0xEF);
    EXPECT_EQ(random.green, 0xCD);
    EXPECT_EQ(random.red, 0xAB);
    EXPECT_EQ(random.alpha, 255);
    EXPECT_EQ(random.flags, 0u);
    EXPECT_EQ(random.pixel, RgbToPixel16(0xAB, 0xCD, 0xEF));
}
} // namespace
