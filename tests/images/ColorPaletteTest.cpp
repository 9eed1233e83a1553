#include "images/ColorPalette.h"

#include <gtest/gtest.h>

#include "foundation/Color.h"
#include "images/Palette.h"
#include "images/PixelFormat.h"

namespace
{
class ColorPaletteTest : public testing::Test
{
protected:
    // Both palettes hold shades of grey (entry i is i, i, i); the game
    // palette's entry 0 is also black, so only the range keeps it out.
    void SetUp() override
    {
        for (CPalette* palette : {&FixedPalette, &GetGamePalette()})
        {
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

TEST_F(ColorPaletteTest, ThePaletteFollowsTheFixedPaletteFlag)
{
    CColor fixed(255, 0, 0, 128);
    EXPECT_EQ(LookUpPaletteIndex(fixed), 100); // the fixed palette, although a game palette is loaded
    EXPECT_EQ(fixed.paletteIndex, 100);
    EXPECT_TRUE(fixed.flags & CColor::kIndexValid);

    CColor current;
    current.SetForCurrentPalette(255, 0, 0);
    EXPECT_EQ(LookUpPaletteIndex(current), 200);
    current.SetForCurrentPalette(0, 0, 0);
    EXPECT_EQ(LookUpPaletteIndex(current), 1);        // never entry 0 of the game palette
    EXPECT_TRUE(current.flags & CColor::kIndexValid); // setters keep the valid flag

    // With the game palette empty, the fixed palette serves every colour.
    GetGamePalette().Free();
    EXPECT_EQ(LookUpPaletteIndex(current), 0);
}

TEST_F(ColorPaletteTest, FromPaletteIndexStoresTheIndex)
{
    CColor color;
    SetColorFromPaletteIndex(color, 200);
    EXPECT_EQ(color.red, 255);
    EXPECT_EQ(color.green, 0);
    EXPECT_EQ(color.paletteIndex, 200);
    EXPECT_EQ(color.flags, uint32_t(CColor::kIndexValid | CColor::kUseFixedPalette));
    EXPECT_EQ(LookUpPaletteIndex(color), 100); // a later lookup goes to the fixed palette

    GetGamePalette().Free();
    SetColorFromPaletteIndex(color, 9);
    EXPECT_EQ(color.red, 0);
    EXPECT_EQ(color.paletteIndex, 9);
}
} // namespace
