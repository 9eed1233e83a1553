// Text lines and binary bytes of the number, boolean and flag properties.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/objects/MemoryObjectFile.h"
#include "tests/objects/PropertyTestRecord.h"
#include "objects/CBoolProperty.h"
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

struct Properties
{
    CIntProperty hits{"Hits", Member(&Record::i), kShown, 1, nullptr, -100, 127};
    CUIntProperty coins{"Coins", Member(&Record::u), kShown, 0u, nullptr, 0u, 0u};
    CFloatProperty speed{"Speed", Member(&Record::f), kShown, 2.5f, nullptr, -100.0f, 100.0f, 1.0f};
    CTimeProperty start{"Start Time", Member(&Record::t), kShown, 0, nullptr, 0, 0, 0};
    CBoolProperty visible{"Visible", Member(&Record::b), kShown, false, nullptr};
    CFlagBitProperty cracked{"Cracked", Member(&Record::flags), 0x104, kShown, false, nullptr};
    CPropertyDescriptor* all[6] = {&hits, &coins, &speed, &start, &visible, &cracked};
};

Record Sample()
{
    Record r;
    r.i = -7;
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
    EXPECT_EQ(bytes.substr(0, 8), std::string("\xF9\xFF\xFF\xFF\xD4\xC3\xB2\xA1", 8));
    EXPECT_EQ(bytes.substr(8, 4), std::string("\x00\x00\xC0\xBF", 4)); // -1.5f
    EXPECT_EQ(bytes.substr(12, 8), std::string("\xF8\xF8\xF9\xFA\xFB\xFC\xFD\xFE", 8));
    EXPECT_EQ(bytes.substr(20), std::string("\x01\x01", 2));

    file.Seek(0);
    Record back;
    back.flags = 0x10; // bits outside the mask stay
    for (CPropertyDescriptor* d : p.all)
    {
        ASSERT_TRUE(d->ReadBinary(&back, &file)) << d->GetName();
        EXPECT_TRUE(d->ValuesEqual(&back, &r, d)) << d->GetName();
    }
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
        bytes.pop_back();
        MemoryObjectFile cut(bytes);
        Record back;
        const Record before = back;
        EXPECT_FALSE(d->ReadBinary(&back, &cut)) << d->GetName();
        EXPECT_TRUE(d->ValuesEqual(&back, &before, d)) << d->GetName() << " changed by a failed read";
    }
}

TEST(PropertyFileFormTest, PointTextAndBinaryForms)
{
    CPointProperty center("Center Position", Member(&Record::point), kShown, nullptr, nullptr);
    CFloatPointProperty drift("Drift", Member(&Record::drift), kShown, 0.0f, 0.0f, nullptr);
    Record r;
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
    for (const Case& c : cases)
    {
        c.property->FromText(&r, DString(c.text), nullptr);
        EXPECT_EQ(c.property->ToText(&r).CStr(), std::string(c.readBack)) << c.text;
    }
    EXPECT_EQ(r.drift.x, 1.5f);

    MemoryObjectFile file;
    center.WriteBinary(&r, &file);
    drift.WriteBinary(&r, &file);
    EXPECT_EQ(file.Bytes(), std::string("\x05\x00\x00\x00\x0C\x00\x00\x00\x00\x00\xC0\x3F\x00\x00\x00\xC0", 16));
    file.Seek(0);
    Record back;
    ASSERT_TRUE(center.ReadBinary(&back, &file));
    ASSERT_TRUE(drift.ReadBinary(&back, &file));
    EXPECT_TRUE(center.ValuesEqual(&back, &r, &center));
    EXPECT_TRUE(drift.ValuesEqual(&back, &r, &drift));
    back.drift.y = 0.0f;
    EXPECT_FALSE(drift.ValuesEqual(&back, &r, &drift));
}
