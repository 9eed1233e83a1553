#include "foundation/Color.h"

#include <gtest/gtest.h>

#include "images/Palette.h"
#include "images/PixelFormat.h"
#include "platform/FakeClock.h"

namespace
{
class ColorTest : public testing::Test
{
protected:
    // Both palettes hold shades of grey (entry i is i, i, i); the game
    // palette's entry 0 is also black, so only the range keeps it out.
    void SetUp() override
    {
        for (CPalette* palette : {&FixedPalette, &GetGamePalette()}) {
            palette->SetKind(1);
            for (uint32_t i = 0; i < 256; ++i)
                palette->SetEntry(i, uint8_t(i), uint8_t(i), uint8_t(i));
        }
        GetGamePalette().SetEntry(200, 255, 0, 0);
        FixedPalette.SetEntry(100, 255, 0, 0);
    }
    void TearDown() override
    {
        FixedPalette.Free();
        GetGamePalette().Free();
    }
};

TEST_F(ColorTest, FromRGB565WidensThroughTheExpansionTables)
{
    struct Case
    {
        uint16_t pixel;
        uint8_t red, green, blue;
    } const cases[] = {
        {0xFFFF, 255, 255, 255}, {0xF800, 255, 0, 0}, {0x07E0, 0, 255, 0},
        {11, 0, 0, 91},          {0x0020, 0, 4, 0},   {0x0000, 0, 0, 0},
    };
    for (const Case& c : cases) {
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

TEST_F(ColorTest, ThePaletteFollowsTheFixedPaletteFlag)
{
    CColor fixed(255, 0, 0, 128);
    EXPECT_EQ(fixed.GetPaletteIndex(), 100); // the fixed palette, although a game palette is loaded
    EXPECT_EQ(fixed.paletteIndex, 100);
    EXPECT_TRUE(fixed.flags & CColor::kIndexValid);

    CColor current;
    current.SetForCurrentPalette(255, 0, 0);
    EXPECT_EQ(current.GetPaletteIndex(), 200);
    current.SetForCurrentPalette(0, 0, 0);
    EXPECT_EQ(current.GetPaletteIndex(), 1); // never entry 0 of the game palette
    EXPECT_TRUE(current.flags & CColor::kIndexValid); // setters keep the valid flag

    // With the game palette empty, the fixed palette serves every colour.
    GetGamePalette().Free();
    EXPECT_EQ(current.GetPaletteIndex(), 0);
}

TEST_F(ColorTest, FromPaletteIndexStoresTheIndex)
{
    CColor color;
    color.FromPaletteIndex(200);
    EXPECT_EQ(color.red, 255);
    EXPECT_EQ(color.green, 0);
    EXPECT_EQ(color.paletteIndex, 200);
    EXPECT_EQ(color.flags, uint32_t(CColor::kIndexValid | CColor::kUseFixedPalette));
    EXPECT_EQ(color.GetPaletteIndex(), 100); // a later lookup goes to the fixed palette

    GetGamePalette().Free();
    color.FromPaletteIndex(9);
    EXPECT_EQ(color.red, 0);
    EXPECT_EQ(color.paletteIndex, 9);
}

TEST_F(ColorTest, ConstructionDefaultsAndRandom)
{
    const CColor black;
    EXPECT_EQ(black.red | black.green | black.blue | black.pixel | black.paletteIndex, 0);
    EXPECT_EQ(black.alpha, 255);
    EXPECT_EQ(black.flags, 0u);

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
