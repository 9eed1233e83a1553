/*
 * Checks the conversion of 8-bit components to 15-bit and 16-bit pixels in both states: by formula
 * before BuildPixelTables, by rounded tables after it. The two differ for some values, and the
 * tables stay for the life of the process, so the first state is tested in a child process. The
 * other tests cover the multiplication and palette-index tables and the global settings.
 */
#include "images/PixelFormat.h"

#include <gtest/gtest.h>

#include "images/Palette.h"
#include "tests/support/ChildAction.h"

namespace
{
// A fresh process, so the tables are certainly not built yet.
const ChildAction beforeTables("pixel-formulas-before-tables", [](const std::vector<std::string>&) {
    // An empty slot at 128, which a built table fills with 16, shows that the formulas are at
    // work. They round blue 4 up to step 1 of 8 and green 2 up to step 1 of 4, hence 1 and 0x20.
    const bool ok = Blue5Table[128] == 0 && GetScreenBitDepth() == 8 && RgbToPixel16(0, 0, 4) == 1 &&
                    RgbToPixel16(255, 255, 255) == 0xFFFF && RgbToPixel16(255, 0, 0) == 0xF800 &&
                    RgbToPixel16(0, 2, 0) == 0x20 && RgbToPixel15(4, 4, 4) == 0x0421 &&
                    RgbToPixel15(255, 255, 255) == 0x7FFF;
    return ok ? 0 : 1;
});

TEST(PixelFormat, FormulasServeUntilTheTablesAreBuilt)
{
    // The child's exit code is the result: 0 when its checks held, 1 when one failed.
    EXPECT_EQ(ChildAction::Run("pixel-formulas-before-tables", {}), 0);
}

TEST(PixelFormat, BuiltTablesConvertComponents)
{
    BuildPixelTables();
    EXPECT_EQ(RgbToPixel16(255, 255, 255), 0xFFFF);
    EXPECT_EQ(RgbToPixel16(255, 0, 0), 0xF800);
    // The table gives 4 x 31 / 255 = 0.49, rounded to 0, where the formula gave 1.
    EXPECT_EQ(RgbToPixel16(0, 0, 4), 0);
    EXPECT_EQ(RgbToPixel15(255, 255, 255), 0x7FFF);
    EXPECT_EQ(RgbToPixel15(0, 0, 4), 0);
    // The single-precision products round exactly as c x 31 / 255 and c x 63 / 255.
    for (uint32_t c = 0; c < 256; ++c)
    {
        // Adding 255 before dividing by 510 rounds to the nearest step in whole numbers: for 128,
        // (7936 + 255) / 510 is 16.
        ASSERT_EQ(Blue5Table[c], (c * 31 * 2 + 255) / 510) << c;
        ASSERT_EQ(Green565Table[c], ((c * 63 * 2 + 255) / 510) << 5) << c;
        ASSERT_EQ(Red565Table[c], Blue5Table[c] << 11);
        ASSERT_EQ(Red555Table[c], Blue5Table[c] << 10);
        ASSERT_EQ(Green555Table[c], Blue5Table[c] << 5);
    }
}

TEST(PixelFormat, ArithmeticTables)
{
    BuildPixelTables();
    EXPECT_EQ(TranslucencyStepTable[0], 5u);
    EXPECT_EQ(TranslucencyStepTable[128], 2u);
    EXPECT_EQ(TranslucencyStepTable[255], 0u);
    EXPECT_EQ(ProductTable[255][255], 65025u);
    EXPECT_EQ(ProductTable[3][7], 21u);
    // 255 acts as one: 255 x 200 / 255 gives back 200.
    EXPECT_EQ(ScaledProductTable[255][200], 200u);
    EXPECT_EQ(ScaledProductTable[128][255], 128u);
    EXPECT_EQ(ScaledProductTable[128][128], 64u); // 16384 / 255 = 64.25
    EXPECT_EQ(ScaledProductTable[0][255], 0u);
}

TEST(PixelFormat, PaletteIndexTablesKeepOnlyIndexZeroTransparent)
{
    BuildPixelTables();
    CPalette palette;
    palette.SetKind(1);
    // Entries 0 and 1 share one colour, so their different pixels below can only come from the
    // index.
    palette.SetEntry(0, 255, 255, 255);
    palette.SetEntry(1, 255, 255, 255);
    palette.SetEntry(7, 0, 0, 0);
    palette.SetEntry(8, 255, 0, 0);
    BuildPixel16Table(&palette);
    EXPECT_EQ(PaletteTo565Table[0], 0u);
    EXPECT_EQ(PaletteTo555Table[0], 0u);
    EXPECT_EQ(PaletteTo565Table[1], 0xFFFFu);
    EXPECT_EQ(PaletteTo555Table[1], 0x7FFFu);
    // Plain black would be pixel 0, the value kept for index 0. Blue 8 gives 8 x 31 / 255 = 0.97,
    // rounded to 1, so black stays visible.
    EXPECT_EQ(PaletteTo565Table[7], 1u); // black is taken as blue 8
    EXPECT_EQ(PaletteTo555Table[7], 1u);
    EXPECT_EQ(PaletteTo565Table[8], 0xF800u);
    EXPECT_EQ(PaletteTo555Table[8], 0x7C00u);
}

TEST(PixelFormat, ScreenDepthAndSwitches)
{
    SetScreenBitDepth(16);
    EXPECT_EQ(GetScreenBitDepth(), 16u);
    // A depth of 0 selects 8, the value a fresh process starts with.
    SetScreenBitDepth(0);
    EXPECT_EQ(GetScreenBitDepth(), 8u);

    EXPECT_TRUE(UseGenericImageFiles());
    EXPECT_FALSE(IsNoJpeg());
    EXPECT_FALSE(IsCacheLossless());
    EXPECT_EQ(GetCacheJpegQuality(), 65);
    SetGenericImageFiles(false);
    SetNoJpeg(true);
    SetCacheLossless(true);
    SetCacheJpegQuality(90);
    EXPECT_FALSE(UseGenericImageFiles());
    EXPECT_TRUE(IsNoJpeg());
    EXPECT_TRUE(IsCacheLossless());
    EXPECT_EQ(GetCacheJpegQuality(), 90);
    // The settings outlive the test, so the starting values checked above are put back for tests
    // that run later in this process.
    SetGenericImageFiles(true);
    SetNoJpeg(false);
    SetCacheLossless(false);
    SetCacheJpegQuality(65);
}
} // namespace
