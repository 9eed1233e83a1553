/*
 * Builds the palette tables with and without a palette file in the data folder and checks what
 * comes out. The game palette is made first, and the inverse, translucency and 16-bit tables are
 * then compared with direct searches of it. The palettes are globals, so the fixture builds the
 * pixel tables before each test and frees the palettes after it.
 */
#include "images/PaletteTables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "images/Palette.h"
#include "images/PixelFormat.h"
#include "tests/support/FileTestData.h"
#include "tests/support/TempFolder.h"

namespace
{
// Searches entries 1 to 255 (the end is exclusive), so expected indices come from the palette
// itself and need no fixed layout.
uint8_t IndexOf(const CPalette& palette, uint32_t red, uint32_t green, uint32_t blue)
{
    return palette.FindNearest(red, green, blue, 1, 256);
}

class PaletteTablesTest : public testing::Test
{
protected:
    void SetUp() override { BuildPixelTables(); }
    void TearDown() override
    {
        for (CPalette* palette : {&GetGamePalette(), &FixedPalette, &InversePalette555, &InversePalette16,
                                  &TranslucencyTableA, &TranslucencyTableB})
            palette->Free();
    }

    // Declared before data_, which takes its path: members are built in this order and destroyed
    // in reverse.
    TempFolder dir_;
    ScopedDataFolder data_{dir_.Path()};
};

// Without a palette file the game palette is our fixed one, and every table
// follows from it.
TEST_F(PaletteTablesTest, BuildsEveryTableFromTheFixedPalette)
{
    BuildPaletteTables();
    const CPalette& game = GetGamePalette();
    ASSERT_EQ(game.GetKind(), 1);
    ASSERT_TRUE(game.HasTable());
    // 768 bytes are 256 entries of three bytes each.
    EXPECT_EQ(0, std::memcmp(game.GetTable(), FixedPalette.GetTable(), 768));

    const uint8_t red = IndexOf(game, 255, 0, 0);
    const uint8_t grey51 = IndexOf(game, 51, 51, 51);
    const uint8_t grey102 = IndexOf(game, 102, 102, 102);
    const uint8_t white = IndexOf(game, 255, 255, 255);
    const uint8_t black = IndexOf(game, 0, 0, 0);
    EXPECT_NE(black, 0); // entry 0 is never chosen

    ASSERT_EQ(InversePalette555.GetKind(), 5);
    ASSERT_EQ(InversePalette16.GetKind(), 7);
    EXPECT_EQ(InversePalette555.FindNearest(255, 0, 0, 0, 0), red);
    EXPECT_EQ(InversePalette16.FindNearest(255, 0, 0, 0, 0), red);
    EXPECT_EQ(InversePalette16.GetTable()[0], black);
    // Each entry is the search's answer for its 5-6-5 colour.
    for (uint32_t pixel : {0x1234u, 0x8410u, 0xFFFFu, 0x07E0u, 0xA5A5u})
        EXPECT_EQ(InversePalette16.GetTable()[pixel],
                  IndexOf(game, Expand5To8[pixel >> 11], Expand6To8[(pixel >> 5) & 63], Expand5To8[pixel & 31]));

    // A[row][column] holds 20 % of the row, B 40 %.
    ASSERT_EQ(TranslucencyTableA.GetKind(), 4);
    // Over black, 20 % of white is 255 x 0.2 = 51 and 40 % is 102.
    EXPECT_EQ(TranslucencyTableA.GetTable()[white * 256 + black], grey51);
    EXPECT_EQ(TranslucencyTableB.GetTable()[white * 256 + black], grey102);
    EXPECT_EQ(TranslucencyTableA.GetTable()[red * 256 + red], red);

    EXPECT_EQ(PaletteTo565Table[red], 0xF800u);
    EXPECT_EQ(PaletteTo565Table[0], 0u);
}

TEST_F(PaletteTablesTest, ReadsTheGamePaletteFileWhenPresent)
{
    std::string bytes(768, '\0');
    for (uint32_t i = 0; i < 256; ++i)
    {
        // Entry 200 becomes blue 200, green 255 - 200 = 55 and red 7.
        bytes[3 * i] = char(i);           // blue
        bytes[3 * i + 1] = char(255 - i); // green
        bytes[3 * i + 2] = char(7);       // red
    }
    dir_.WriteText(kGamePaletteFileName, bytes);
    BuildPaletteTables();
    uint32_t r, g, b;
    GetGamePalette().GetEntry(200, r, g, b);
    EXPECT_EQ(r, 7u);
    EXPECT_EQ(g, 55u);
    EXPECT_EQ(b, 200u);
    // The inverse table answers for the rounded 5-6-5 colour, not the exact one: 7 goes to step 1
    // and back to 8, 55 to step 14 and back to 57, 200 to step 24 and back to 197.
    EXPECT_EQ(InversePalette16.FindNearest(7, 55, 200, 0, 0), IndexOf(GetGamePalette(), 8, 57, 197));

    // A file of the wrong size is not a palette: the fixed one serves.
    dir_.WriteText(kGamePaletteFileName, bytes.substr(0, 700));
    BuildPaletteTables();
    EXPECT_EQ(0, std::memcmp(GetGamePalette().GetTable(), FixedPalette.GetTable(), 768));
}
} // namespace
