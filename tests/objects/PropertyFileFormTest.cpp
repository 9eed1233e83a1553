// Text lines and binary bytes of the number, boolean and flag properties.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/objects/MemoryObjectFile.h"
#include "tests/objects/PropertyTestRecord.h"
#include "objects/CBoolProperty.h"
#include "objects/ColorProperty.h"
#include "objects/Polygon2DProperty.h"
#include "objects/CFlagBitProperty.h"
#include "objects/CFloatProperty.h"
#include "objects/CIntProperty.h"
#include "objects/CPointProperty.h"
#include "objects/CTimeProperty.h"
#include "objects/CUIntProperty.h"

namespace
{
using Record = PropertyTestRecord;

constexpr uint32_t kShown = CPropertyDescriptor::kEditorEditable;

// One property of each kind, bound to the members of a Record. The tests build it in place and do
// not copy it, as the pointers in all would still lead to the original's members.
struct Properties
{
    CIntProperty hits{"Hits", Member(&Record::i), kShown, 1, nullptr, -100, 127};
    // Equal bounds of 0 set no limit: the acceptance test below takes 4294967295 for this
    // property. The start time is set up the same way.
    CUIntProperty coins{"Coins", Member(&Record::u), kShown, 0u, nullptr, 0u, 0u};
    CFloatProperty speed{"Speed", Member(&Record::f), kShown, 2.5f, nullptr, -100.0f, 100.0f, 1.0f};
    CTimeProperty start{"Start Time", Member(&Record::t), kShown, 0, nullptr, 0, 0, 0};
    CBoolProperty visible{"Visible", Member(&Record::b), kShown, false, nullptr};
    // Two bits stand for one boolean. Writing true sets both of them.
    CFlagBitProperty cracked{"Cracked", Member(&Record::flags), 0x104, kShown, false, nullptr};
    // The order here is the order of the lines and bytes the tests expect.
    CPropertyDescriptor* all[6] = {&hits, &coins, &speed, &start, &visible, &cracked};
};

Record Sample()
{
    Record r;
    r.i = -7;
    // Four different bytes, so a wrong byte order shows up in the binary test.
    r.u = 0xA1B2C3D4u;
    r.f = -1.5f;
    r.t = -0x0102030405060708;
    r.b = true;
    r.flags = 0x104;
    return r;
}
} // namespace

TEST(PropertyFileFormTest, NameAndValueLines)
{
    Properties p;
    const Record r = Sample();
    MemoryObjectFile file;
    for (CPropertyDescriptor* d : p.all)
    {
        d->WriteName(&r, &file);
        d->WriteValueLine(&r, &file);
    }
    // 2712847316 is 0xA1B2C3D4 in decimal. Booleans are written as 1, not as a word.
    EXPECT_EQ(file.Bytes(), "Hits=-7\r\nCoins=2712847316\r\nSpeed=-1.5\r\nStart Time=-72623859790382856\r\n"
                            "Visible=1\r\nCracked=1\r\n");
}

TEST(PropertyFileFormTest, BinaryBytesAreLittleEndianAndReadBack)
{
    Properties p;
    const Record r = Sample();
    MemoryObjectFile file;
    for (CPropertyDescriptor* d : p.all)
        d->WriteBinary(&r, &file);
    const std::string bytes = file.Bytes();
    // int, uint and float words, the 8-byte time, one byte per boolean.
    ASSERT_EQ(bytes.size(), 4u + 4 + 4 + 8 + 1 + 1);
    // -7 is 0xFFFFFFF9 and so begins with F9. The coins follow with their lowest byte, D4, first.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\xF9\xFF\xFF\xFF\xD4\xC3\xB2\xA1", 8));
    EXPECT_EQ(bytes.substr(8, 4), std::string("\x00\x00\xC0\xBF", 4)); // -1.5f
    // The negative time in two's complement is 0xFEFDFCFBFAF9F8F8, stored from its low end, so F8
    // comes twice at the front.
    EXPECT_EQ(bytes.substr(12, 8), std::string("\xF8\xF8\xF9\xFA\xFB\xFC\xFD\xFE", 8));
    EXPECT_EQ(bytes.substr(20), std::string("\x01\x01", 2));

    file.Seek(0);
    Record back;
    back.flags = 0x10; // bits outside the mask stay
    // Reads in the order of writing. The bytes carry neither names nor lengths, so another order
    // would give a property its neighbour's bytes.
    for (CPropertyDescriptor* d : p.all)
    {
        ASSERT_TRUE(d->ReadBinary(&back, &file)) << d->GetName();
        EXPECT_TRUE(d->ValuesEqual(&back, &r, d)) << d->GetName();
    }
    // 0x10 was there before and the mask adds 0x104, which makes 0x114.
    EXPECT_EQ(back.flags, 0x114u);
}

TEST(PropertyFileFormTest, BinaryReadsCutShortFail)
{
    Properties p;
    const Record r = Sample();
    for (CPropertyDescriptor* d : p.all)
    {
        MemoryObjectFile whole;
        d->WriteBinary(&r, &whole);
        std::string bytes = whole.Bytes();
        // One byte missing is the closest miss. For the one-byte booleans it leaves an empty file.
        bytes.pop_back();
        MemoryObjectFile cut(bytes);
        Record back;
        // A copy from before the read, so that a value changed halfway through a failed read is
        // noticed.
        const Record before = back;
        EXPECT_FALSE(d->ReadBinary(&back, &cut)) << d->GetName();
        EXPECT_TRUE(d->ValuesEqual(&back, &before, d)) << d->GetName() << " changed by a failed read";
    }
}

// A value line is read only when its whole text is a value of the type:
// "1x184" is not 1, nor "12abc" 12, nor "1," a point. The text reader
// reports what a type turns down and leaves the value as it was.
TEST(PropertyFileFormTest, OnlyAWholeValueOfItsTypeIsAccepted)
{
    // Serves to bind the colour and polygon properties to members. AcceptsText takes no object, so
    // no Shapes is created.
    struct Shapes
    {
        CColor colour;
        Polygon2D outline;
    };
    Properties p;
    CPointProperty center("Center Position", Member(&Record::point), kShown, nullptr, nullptr);
    CFloatPointProperty drift("Drift", Member(&Record::drift), kShown, 0.0f, 0.0f, nullptr);
    ColorProperty colour("Colour", Member(&Shapes::colour), kShown, 0, 0, 0, 255, nullptr);
    ColorProperty tint("Tint", Member(&Shapes::colour), kShown, 0, 0, 0, 255, nullptr);
    // The one difference between tint and colour: with alpha a fourth number may follow, so
    // "1,2,3,4" suits tint and is refused by colour. Three numbers still suit tint.
    tint.SetHasAlpha(true);
    Polygon2DProperty outline("Outline", Member(&Shapes::outline), kShown, nullptr);

    // Turned down by every type but the polygon (where empty is no points).
    const std::vector<const char*> junk = {"1x184", "12abc", "1,", "--3", "abc", "1 2", "0x", "1e", "+-1"};
    struct Case
    {
        CPropertyDescriptor* property;
        std::vector<const char*> good;
        std::vector<const char*> bad;
    };
    const Case cases[] = {
        // Beyond the type's or the property's range is no value of it either.
        {&p.hits,
         {"-7", " 12 ", "+3", "0", "-100", "127"},
         {"", " ", "1.5", "1e3", "7,", "128", "-101", "99999999999"}},
        {&p.coins, {"2712847316", "0", "4294967295"}, {"", "4A", "1.0", "-1", "4294967296"}},
        {&p.speed,
         {"-1.5", "1e2", " 2.5 ", "7", ".5", "-100"},
         {"", "inf", "nan", "1.5.2", "1e999", "2.5f", "1e3", "100.001", "-100.5"}},
        {&p.start,
         {"-72623859790382856", "0", "9223372036854775807"},
         {"", "12:00", "1.5", "9223372036854775808", "99999999999999999999999999999999"}},
        {&p.visible, {"0", "1", " 1"}, {"", "true", "1x", "yes"}},
        {&p.cracked, {"0", "1"}, {"", "on"}},
        {&center,
         {"-3,12", " 1 , 2 ", "-2147483648,2147483647"},
         {"", "5", "1,2,3", ",1", "1x184,144", "1.5,2", "2147483648,0", "0,-2147483649"}},
        {&drift,
         {"184.000000,144.000000", "-1,2e2", "100000,-100000"},
         {"", "1x184.000000,144.000000", "100,NaN", "inf,3", "1", "99999999999999999999999999999999,144", "100000.5,0",
          "0,-1e6"}},
        {&colour,
         {"255,0,10", " 1, 2, 3 "},
         {"", "256,0,0", "-1,0,0", "1,2", "1,2,3,4", "1,2,3x", "99999999999999999999,0,0"}},
        {&tint, {"1,2,3,4", "1,2,3"}, {"1,2,3,256", "1,2,3,4,5"}},
        {&outline, {"", "0, 0, 10, 0, 10, 10", "1.5, -2"}, {"0, 0, 10", "0, 0, 1x, 2", "1e9, 0", "0, 0,"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.property->GetName());
        for (const char* text : c.good)
            EXPECT_TRUE(c.property->AcceptsText(DString(text))) << '"' << text << '"';
        // A copy, because the case is const and the shared junk may be appended.
        std::vector<const char*> bad = c.bad;
        if (c.property != &outline)
            bad.insert(bad.end(), junk.begin(), junk.end());
        for (const char* text : bad)
            EXPECT_FALSE(c.property->AcceptsText(DString(text))) << '"' << text << '"';
    }
    // The six digits ToText writes of a float end may lie just past it: that
    // text reads back as the end.
    CFloatProperty angle("Angle", Member(&Record::f), kShown, 0.0f, nullptr, 0.0f, 6.2831855f, 0.1f);
    Record turned;
    // The upper end of the range. In six digits it becomes 6.28319, slightly above the end and
    // still accepted, while 6.2832 lies further out and is refused.
    turned.f = 6.2831855f;
    const DString written = angle.ToText(&turned);
    EXPECT_STREQ(written.CStr(), "6.28319");
    EXPECT_TRUE(angle.AcceptsText(written));
    EXPECT_FALSE(angle.AcceptsText(DString("6.2832")));
    // A number of any length is refused without reading it all at once.
    EXPECT_FALSE(p.hits.AcceptsText(DString(std::string(1 << 20, '7').c_str())));
    // A polygon holds as many points as the game's polygons may (300), not
    // as many as a line may list (200,000 cost seconds to read).
    const auto points = [](uint32_t n) {
        std::string text;
        for (uint32_t i = 0; i < n; ++i)
            text += (i ? ", " : "") + std::to_string(i % 40) + ", " + std::to_string(i / 40);
        return DString(text.c_str());
    };
    // The last count accepted, then the first one refused.
    EXPECT_TRUE(outline.AcceptsText(points(Polygon2D::kMaxPoints)));
    EXPECT_FALSE(outline.AcceptsText(points(Polygon2D::kMaxPoints + 1)));
    EXPECT_FALSE(outline.AcceptsText(points(200000)));
}

TEST(PropertyFileFormTest, PointTextAndBinaryForms)
{
    CPointProperty center("Center Position", Member(&Record::point), kShown, nullptr, nullptr);
    CFloatPointProperty drift("Drift", Member(&Record::drift), kShown, 0.0f, 0.0f, nullptr);
    Record r;
    // Starts away from the default, so that SetToDefault has something to change.
    r.point = {7, 7};
    center.SetToDefault(&r);
    EXPECT_EQ(center.ToText(&r).CStr(), std::string("0,0")); // a null default is 0,0

    struct Case
    {
        CPropertyDescriptor* property;
        const char* text;
        const char* readBack;
    };
    const Case cases[] = {
        {&center, "-3,12", "-3,12"},        {&center, "5", "5,12"}, // a missing component keeps its value
        {&center, "x,y", "5,12"},           {&drift, "1.5,-2", "1.500000,-2.000000"},
        {&drift, "", "1.500000,-2.000000"},
    };
    // The cases share one record and depend on their order: "5" replaces x and keeps the 12 of the
    // case before, and "x,y" then changes nothing.
    for (const Case& c : cases)
    {
        c.property->FromText(&r, DString(c.text), nullptr);
        EXPECT_EQ(c.property->ToText(&r).CStr(), std::string(c.readBack)) << c.text;
    }
    EXPECT_EQ(r.drift.x, 1.5f);

    MemoryObjectFile file;
    center.WriteBinary(&r, &file);
    drift.WriteBinary(&r, &file);
    // 5 and 12 as integers, then 1.5 (0x3FC00000) and -2 (0xC0000000) as floats, each with its low
    // byte first.
    EXPECT_EQ(file.Bytes(), std::string("\x05\x00\x00\x00\x0C\x00\x00\x00\x00\x00\xC0\x3F\x00\x00\x00\xC0", 16));
    file.Seek(0);
    Record back;
    ASSERT_TRUE(center.ReadBinary(&back, &file));
    ASSERT_TRUE(drift.ReadBinary(&back, &file));
    EXPECT_TRUE(center.ValuesEqual(&back, &r, &center));
    EXPECT_TRUE(drift.ValuesEqual(&back, &r, &drift));
    // Changes y alone, which a comparison of x only would miss.
    back.drift.y = 0.0f;
    EXPECT_FALSE(drift.ValuesEqual(&back, &r, &drift));
}
