#include "images/Palette.h"

#include <gtest/gtest.h>

namespace
{
TEST(Palette, EmptyOrFreedPaletteFindsZero)
{
    CPalette palette;
    EXPECT_FALSE(palette.HasTable());
    EXPECT_EQ(palette.FindNearest(10, 20, 30, 0, 256), 0);
    palette.SetKind(1);
    palette.SetEntry(5, 10, 20, 30);
    EXPECT_EQ(palette.FindNearest(10, 20, 30, 0, 256), 5);
    palette.Free();
    EXPECT_EQ(palette.GetKind(), 1); // the kind outlives the table
    EXPECT_EQ(palette.FindNearest(10, 20, 30, 0, 256), 0);
}

TEST(Palette, FindNearestWeighsGreenMostAndBlueLeast)
{
    CPalette palette;
    palette.SetKind(1);
    for (uint32_t i = 0; i < 256; ++i)
        palette.SetEntry(i, 255, 255, 255);
    palette.SetEntry(1, 10, 0, 0); // 30 x 100 = 3000
    palette.SetEntry(2, 0, 0, 16); // 11 x 256 = 2816: the nearest
    palette.SetEntry(3, 0, 8, 0);  // 59 x 64 = 3776
    palette.SetEntry(4, 0, 0, 16); // a tie with entry 2
    palette.SetEntry(9, 0, 0, 0);  // exact, but outside the range below
    EXPECT_EQ(palette.FindNearest(0, 0, 0, 1, 9), 2);
    EXPECT_EQ(palette.FindNearest(0, 0, 0, 3, 9), 4);
    EXPECT_EQ(palette.FindNearest(0, 0, 0, 0, 256), 9);
    EXPECT_EQ(palette.FindNearest(255, 255, 255, 0, 256), 0); // the lowest of the exact matches
}

TEST(Palette, CopyFromTakesKindAndTable)
{
    CPalette source;
    source.SetKind(1);
    EXPECT_EQ(source.GetTable()[767], 767 % 256); // a fresh table counts up
    source.SetEntry(3, 1, 2, 3);

    CPalette copy;
    copy.SetKind(2);
    copy.CopyFrom(source);
    ASSERT_EQ(copy.GetKind(), 1);
    ASSERT_TRUE(copy.HasTable());
    EXPECT_NE(copy.GetTable(), source.GetTable());
    uint32_t r, g, b;
    copy.GetEntry(3, r, g, b);
    EXPECT_EQ(r, 1u);
    EXPECT_EQ(g, 2u);
    EXPECT_EQ(b, 3u);

    CPalette empty;
    copy.CopyFrom(empty); // nothing to take
    copy.CopyFrom(copy);
    EXPECT_EQ(copy.GetKind(), 1);
    EXPECT_TRUE(copy.HasTable());
}
} // namespace
