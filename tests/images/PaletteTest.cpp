/*
 * Exercises CPalette through small palettes filled by hand. The kind set first decides what the
 * table holds and how FindNearest answers: a weighted search over colours, a direct lookup in an
 * inverse table, or a cache that asks its base. The HSL tests check the colour conversions and
 * then the index tables built from lightened or darkened colours.
 */
#include "images/Palette.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "images/PixelFormat.h"

namespace
{
TEST(Palette, EmptyOrFreedPaletteFindsZero)
{
    CPalette palette;
    EXPECT_FALSE(palette.HasTable());
    // Without a table the answer is 0, which a caller cannot tell from a match at entry 0.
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
    // White is far from the black searched for below, so only the entries set next compete.
    for (uint32_t i = 0; i < 256; ++i)
        palette.SetEntry(i, 255, 255, 255);
    palette.SetEntry(1, 10, 0, 0); // 30 x 100 = 3000
    palette.SetEntry(2, 0, 0, 16); // 11 x 256 = 2816: the nearest
    palette.SetEntry(3, 0, 8, 0);  // 59 x 64 = 3776
    palette.SetEntry(4, 0, 0, 16); // a tie with entry 2
    palette.SetEntry(9, 0, 0, 0);  // exact, but outside the range below
    // The end of the range is exclusive, which keeps the exact match at 9 out. Entries 2 and 4 tie
    // at 2816 and the lower index wins; starting at 3 leaves 4 to beat entry 3's 3776.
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
    // The copy has a table of its own, so freeing or changing one palette leaves the other's bytes
    // alone.
    EXPECT_NE(copy.GetTable(), source.GetTable());
    uint32_t r, g, b;
    copy.GetEntry(3, r, g, b);
    EXPECT_EQ(r, 1u);
    EXPECT_EQ(g, 2u);
    EXPECT_EQ(b, 3u);

    CPalette empty;
    // A source without a table leaves the target's kind and table as they were. Copying onto
    // itself must keep the table too, so it may not be freed before it is read.
    copy.CopyFrom(empty); // nothing to take
    copy.CopyFrom(copy);
    EXPECT_EQ(copy.GetKind(), 1);
    EXPECT_TRUE(copy.HasTable());
}
} // namespace

namespace
{
TEST(Palette, SetKindFillsAFreshTableAndKeepsASameKindOne)
{
    CPalette palette;
    palette.SetKind(2);
    for (uint32_t i = 0; i < 256; ++i)
        ASSERT_EQ(palette.GetTable()[i], i);
    palette.GetTable()[7] = 99;
    palette.SetKind(2);
    EXPECT_EQ(palette.GetTable()[7], 99); // same kind: contents kept
    palette.Free();
    palette.SetKind(2);
    EXPECT_EQ(palette.GetTable()[7], 7); // freed: a fresh identity table

    palette.SetKind(1);
    uint32_t r, g, b;
    // Entry 100 starts at byte 3 x 100 = 300, and the bytes lie in the order blue, green, red: 44,
    // 45, 46.
    palette.GetEntry(100, r, g, b); // bytes 300, 301, 302 modulo 256
    EXPECT_EQ(b, 300u % 256);
    EXPECT_EQ(g, 301u % 256);
    EXPECT_EQ(r, 302u % 256);
}

TEST(Palette, FindNearestByKind)
{
    CPalette rgb;
    rgb.SetKind(1);
    for (uint32_t i = 0; i < 256; ++i)
        rgb.SetEntry(i, 200, 200, 200);
    rgb.SetEntry(5, 1, 2, 3);
    rgb.SetEntry(9, 1, 2, 3);
    EXPECT_EQ(rgb.FindNearest(1, 2, 3, 1, 256), 5);
    // The exact matches at 5 and 9 lie below the range, so the answer must come from 250 to 255
    // even though the colour there is a poor match.
    const uint8_t high = rgb.FindNearest(1, 2, 3, 250, 256);
    EXPECT_GE(high, 250);

    // Tables of these kinds hold no colours to compare, so the search answers 0.
    for (int32_t kind : {2, 3, 4})
    {
        CPalette other;
        other.SetKind(kind);
        EXPECT_EQ(other.FindNearest(1, 2, 3, 0, 256), 0) << kind;
    }

    // Inverse tables are looked up by the colour's 5-5-5 or 5-6-5 value.
    CPalette inverse15, inverse16;
    inverse15.SetKind(5);
    inverse16.SetKind(7);
    inverse15.GetTable()[RgbToPixel15(255, 0, 0)] = 42;
    inverse16.GetTable()[RgbToPixel16(255, 0, 0)] = 43;
    EXPECT_EQ(inverse15.FindNearest(255, 0, 0, 0, 0), 42);
    EXPECT_EQ(inverse16.FindNearest(255, 0, 0, 0, 0), 43);

    // A cache searches its base on a miss and keeps the answer.
    CPalette cache;
    cache.SetKind(6);
    // A zero slot counts as not yet filled, so the cache starts out all zero. The range 0, 0
    // passed below does not limit the search in the base, which still finds entry 5.
    std::fill(cache.GetTable(), cache.GetTable() + 32768, 0);
    cache.SetBase(&rgb);
    EXPECT_EQ(cache.FindNearest(1, 2, 3, 0, 0), 5);
    EXPECT_EQ(cache.GetTable()[RgbToPixel15(1, 2, 3)], 5);
    cache.SetBase(nullptr);
    EXPECT_EQ(cache.FindNearest(200, 200, 200, 0, 0), 0); // no base: nothing to search
}

TEST(Palette, HslConversions)
{
    // Hue is in degrees, the other values run from 0 to 1. Grey has no hue of its own and gets 0.
    struct Case
    {
        float r, g, b, hue, saturation, lightness;
    };
    for (const Case& c : {Case{1, 0, 0, 0, 1, 0.5f}, Case{0, 0, 1, 240, 1, 0.5f}, Case{1, 0, 1, 300, 1, 0.5f},
                          Case{0.5f, 0.5f, 0.5f, 0, 0, 0.5f}, Case{0, 1, 0, 120, 1, 0.5f}})
    {
        float h, s, l;
        RgbToHsl(c.r, c.g, c.b, h, s, l);
        EXPECT_FLOAT_EQ(h, c.hue);
        EXPECT_FLOAT_EQ(s, c.saturation);
        EXPECT_FLOAT_EQ(l, c.lightness);
        float r, g, b;
        HslToRgb(h, s, l, r, g, b);
        EXPECT_NEAR(r, c.r, 1e-6f);
        EXPECT_NEAR(g, c.g, 1e-6f);
        EXPECT_NEAR(b, c.b, 1e-6f);
    }
    float r, g, b;
    // With no saturation the hue has no effect and each channel is exactly the lightness.
    HslToRgb(123.0f, 0.0f, 0.3f, r, g, b);
    EXPECT_EQ(r, 0.3f);
    EXPECT_EQ(g, 0.3f);
    EXPECT_EQ(b, 0.3f);
    // From 0 to 60 degrees the channel climbs from low to high, so 30 is halfway: 0.5. From 180 to
    // 240 it falls again, so 210 is halfway too.
    EXPECT_FLOAT_EQ(HueToChannel(0.0f, 1.0f, 390.0f), 0.5f);  // wrapped to 30
    EXPECT_FLOAT_EQ(HueToChannel(0.0f, 1.0f, -150.0f), 0.5f); // wrapped to 210
}

TEST(Palette, HslRemapTable)
{
    CPalette source;
    source.SetKind(1);
    for (uint32_t i = 0; i < 256; ++i)
        source.SetEntry(i, uint8_t(i), uint8_t(255 - i), uint8_t(i / 2));
    // Two equal blacks show which index a search for black picks.
    source.SetEntry(3, 0, 0, 0);
    source.SetEntry(4, 0, 0, 0);

    CPalette remap;
    // An amount of 128 changes nothing. Entry 4 keeps its own index although entry 3 has the same
    // colour, so the result is not that of a nearest-colour search.
    remap.BuildHslRemapTable(source, 128, 1, 255, 1, 255, nullptr);
    ASSERT_EQ(remap.GetKind(), 2);
    for (uint32_t i = 0; i < 256; ++i)
        ASSERT_EQ(remap.GetTable()[i], i);

    // An amount of 0 turns each colour black. Just the entries from 10 up to but not including 200
    // are remapped; those outside keep their own index.
    remap.BuildHslRemapTable(source, 0, 10, 200, 1, 255, nullptr);
    EXPECT_EQ(remap.GetTable()[9], 9);
    EXPECT_EQ(remap.GetTable()[10], 3); // the first black of the search range
    EXPECT_EQ(remap.GetTable()[199], 3);
    EXPECT_EQ(remap.GetTable()[200], 200);

    // Lightening into another palette searches that palette.
    CPalette target;
    target.SetKind(1);
    for (uint32_t i = 0; i < 256; ++i)
        target.SetEntry(i, 0, 0, 0);
    target.SetEntry(77, 255, 255, 255);
    // Entry 100 is (100, 155, 50); this amount takes it to white, which the target holds at 77
    // alone.
    remap.BuildHslRemapTable(source, 1000, 1, 255, 1, 255, &target);
    EXPECT_EQ(remap.GetTable()[100], 77);

    // Remapping a palette in place reads its colours before replacing them.
    source.BuildHslRemapTable(source, 0, 10, 200, 1, 255, nullptr);
    EXPECT_EQ(source.GetKind(), 2);
    EXPECT_EQ(source.GetTable()[50], 3);
}
} // namespace
