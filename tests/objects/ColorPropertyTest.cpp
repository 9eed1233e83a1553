// Text and binary forms of colour properties.
#include <gtest/gtest.h>

#include <string>

#include "tests/objects/MemoryObjectFile.h"
#include "objects/ColorProperty.h"

namespace
{
struct Swatch
{
    CColor fill;
    CColor glow;
};

constexpr uint32_t kShown = CPropertyDescriptor::kEditorEditable;

// Pairs the two forms of a colour: fill has three channels and a default of blue, glow has alpha
// and no default given.
struct Properties
{
    ColorProperty fill{"Fill", Member(&Swatch::fill), kShown, 0, 0, 255, 255, nullptr};
    ColorProperty glow{"Glow", Member(&Swatch::glow), kShown, nullptr, nullptr};
    Properties() { glow.SetHasAlpha(true); }
};
} // namespace

TEST(ColorPropertyTest, TextAndBinaryRoundTrip)
{
    Properties p;
    Swatch s;
    p.fill.FromText(&s, DString("255,0,0"), nullptr);
    p.glow.FromText(&s, DString("10,20,30,40"), nullptr);
    EXPECT_EQ(p.fill.ToText(&s).CStr(), std::string("255,0,0"));
    EXPECT_EQ(p.glow.ToText(&s).CStr(), std::string("10,20,30,40"));

    MemoryObjectFile file;
    p.fill.WriteBinary(&s, &file);
    p.glow.WriteBinary(&s, &file);
    // Bytes run blue, green, red, then alpha if the property has it: 255,0,0 becomes 00 00 FF and
    // 10,20,30,40 becomes 1E 14 0A 28. The length must be given, since a plain C string would end
    // at the first zero byte.
    EXPECT_EQ(file.Bytes(), std::string("\x00\x00\xFF\x1E\x14\x0A\x28", 7));

    file.Seek(0);
    Swatch back;
    ASSERT_TRUE(p.fill.ReadBinary(&back, &file));
    ASSERT_TRUE(p.glow.ReadBinary(&back, &file));
    EXPECT_TRUE(p.fill.ValuesEqual(&back, &s, &p.fill));
    EXPECT_EQ(back.fill.alpha, 255);
    EXPECT_EQ(back.glow.alpha, 40);
    EXPECT_EQ(back.glow.pixel, s.glow.pixel);

    // Cut short: refused, colour untouched.
    MemoryObjectFile cut(std::string("\x01\x02\x03", 3));
    EXPECT_FALSE(p.glow.ReadBinary(&back, &cut));
    EXPECT_EQ(p.glow.ToText(&back).CStr(), std::string("10,20,30,40"));
}

TEST(ColorPropertyTest, AlphaIsDefaultedAndNotCompared)
{
    Properties p;
    Swatch a, b;
    p.glow.FromText(&a, DString("10,20,30"), nullptr);
    EXPECT_EQ(a.glow.alpha, 255);
    b.glow.Set(10, 20, 30, 7);
    // Alpha 255 against 7 still counts as equal, so a change of alpha alone goes unnoticed here,
    // while one step of green does not.
    EXPECT_TRUE(p.glow.ValuesEqual(&a, &b, &p.glow));
    b.glow.Set(10, 21, 30, 255);
    EXPECT_FALSE(p.glow.ValuesEqual(&a, &b, &p.glow));
    EXPECT_FALSE(p.fill.IsDefault(&a)); // colours are always written

    p.fill.SetToDefault(&a);
    EXPECT_EQ(p.fill.ToText(&a).CStr(), std::string("0,0,255"));
    // Without a default given, the colour falls back to opaque black.
    p.glow.SetToDefault(&a);
    EXPECT_EQ(p.glow.ToText(&a).CStr(), std::string("0,0,0,255"));
}

TEST(ColorPropertyTest, BadTextKeepsTheChannelsItDoesNotGive)
{
    Properties p;
    Swatch s;
    s.fill.Set(1, 2, 3);
    // The cases share one swatch and run in order, each starting from what the last one left.
    // "4,5" must come last, because it replaces red and green and keeps only the blue 3; the texts
    // before it change nothing.
    const struct
    {
        const char* text;
        const char* readBack;
    } cases[] = {
        {"", "1,2,3"},
        {"red", "1,2,3"},
        {"9,x,8", "1,2,3"}, // never read in part
        {"4,5", "4,5,3"},
    };
    for (const auto& c : cases)
    {
        p.fill.FromText(&s, DString(c.text), nullptr);
        EXPECT_EQ(p.fill.ToText(&s).CStr(), std::string(c.readBack)) << c.text;
    }
}
