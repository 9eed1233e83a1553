/*
 * Checks how the number, time, boolean and flag-bit properties convert, stream, compare, copy and
 * clone values. Most tests give a property a Record's address on each call, and Member() picks the
 * field, so one property can serve many records. Saved text goes through FromText and ToText and
 * is clamped to the range, while typed text goes through FromDisplayText, which refuses what is
 * out of range and leaves the value alone. Stream cases write and then read through one
 * MessageStream. The setter test uses a real object instead, because it counts calls of that
 * object's setter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "tests/objects/PropertyTestRecord.h"
#include "tests/objects/TestClasses.h"
#include "objects/CBoolProperty.h"
#include "objects/CFlagBitProperty.h"
#include "objects/CFloatProperty.h"
#include "objects/CIntProperty.h"
#include "objects/CNamedValueList.h"
#include "objects/CTimeProperty.h"
#include "objects/CUIntProperty.h"
#include "objects/MessageStream.h"

namespace
{
using Record = PropertyTestRecord;

constexpr uint32_t kNumberShown = CPropertyDescriptor::kEditorEditable;

// The declarations of the game that carry named values.
std::unique_ptr<CUIntProperty> RepeatLimit()
{
    // The range is 1..9999999, so the named 0 lies below it. Reading "0" yields Unlimited instead
    // of being clamped up to 1, while "99999999" is cut to 9999999.
    auto p =
        std::make_unique<CUIntProperty>("Repeat Limit", Member(&Record::u), kNumberShown, 1u, nullptr, 1u, 9999999u);
    p->AddNamedValue(0, "Unlimited");
    return p;
}

std::unique_ptr<CUIntProperty> YPosition()
{
    // Bounds of 0 and 0 mean no limit, not a range that holds just 0. The name added below takes
    // the top value 4294967295, so GetMaximum answers 4294967294 and Center stays apart from real
    // positions.
    auto p = std::make_unique<CUIntProperty>("Y Position", "Pixels from top", Member(&Record::u), kNumberShown,
                                             4294967295u, nullptr, 0u, 0u);
    p->AddNamedValue(4294967295u, "Center");
    return p;
}

std::unique_ptr<CFloatProperty> StopAfterLoop()
{
    // The constructor gets 0 as the default, and SetDefault then replaces it with -2, the value
    // named Never. Both names sit below the minimum 0, and their texts survive a read, whereas the
    // unnamed -5 is clamped to 0.
    auto p = std::make_unique<CFloatProperty>("Stop", "After Loop", Member(&Record::f), kNumberShown, 0.0f, nullptr,
                                              0.0f, 999999.0f, 0.25f);
    p->AddNamedValue(-1.0f, "At End");
    p->AddNamedValue(-2.0f, "Never");
    p->SetDefault(-2.0f);
    return p;
}

std::string TextOf(const CPropertyDescriptor& p, const Record& r)
{
    return p.ToText(&r).CStr();
}

// The value text after reading `text`, and the text written back.
std::string RoundTrip(CPropertyDescriptor& p, const char* text)
{
    // A fresh record for each call keeps one case from leaking into the next. The null argument
    // stands where an array property would get the file that holds its block; these one-line
    // values need none.
    Record r;
    p.FromText(&r, DString(text), nullptr);
    return TextOf(p, r);
}

TEST(NumberPropertyTest, TextFormsAndNamedValues)
{
    auto repeat = RepeatLimit();
    auto y = YPosition();
    auto stop = StopAfterLoop();
    CIntProperty hits("Hits", Member(&Record::i), kNumberShown, 1, nullptr, 0, 127);
    CIntProperty offset("Offset", Member(&Record::i), kNumberShown, 0, nullptr, 0, 0);
    CFloatProperty speed("Speed", Member(&Record::f), kNumberShown, 2.5f, nullptr, 0.0f, 100.0f, 1.0f);
    CTimeProperty start("Start Time", Member(&Record::t), kNumberShown, 0, nullptr, 0, 0, 0);
    CBoolProperty visible("Visible", Member(&Record::b), kNumberShown, true, nullptr);
    CFlagBitProperty cracked("Cracked", Member(&Record::flags), 4, kNumberShown, false, nullptr);

    struct Case
    {
        CPropertyDescriptor* property;
        const char* text;
        const char* readBack;
    };
    // FromText does not refuse these texts: it reads a leading number and clamps it. "200" for
    // Hits becomes 127, "abc" becomes 0, and 99999999999 for the unlimited Offset stops at
    // 2147483647. Names match regardless of case. For a boolean, "7" is written back as 1, but the
    // word "true" holds no number and reads as 0.
    const Case cases[] = {
        {repeat.get(), "Unlimited", "Unlimited"}, // the parsed 0 is itself a named value
        {repeat.get(), "0", "Unlimited"},
        {repeat.get(), "unlimited", "Unlimited"},
        {repeat.get(), "99999999", "9999999"},
        {repeat.get(), "12 lives", "12"},
        {y.get(), "Center", "Center"}, // named values bypass the range 0..4294967294
        {y.get(), "12", "12"},
        {y.get(), "4294967295", "Center"},
        {stop.get(), "Never", "Never"},
        {stop.get(), "At End", "At End"},
        {stop.get(), "-5", "0"},
        {stop.get(), "1e7", "999999"},
        {stop.get(), "0.75", "0.75"},
        {&hits, "-3", "0"},
        {&hits, "200", "127"},
        {&hits, "abc", "0"},
        {&offset, "-2147483648", "-2147483648"},
        {&offset, "99999999999", "2147483647"},
        {&speed, "1.5e1", "15"},
        {&start, "-9000000000000", "-9000000000000"},
        {&visible, "1", "1"},
        {&visible, "7", "1"},
        {&visible, "true", "0"},
        {&cracked, "1", "1"},
        {&cracked, "0", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundTrip(*c.property, c.text), c.readBack) << c.property->GetName() << " from " << c.text;

    Record r;
    stop->SetToDefault(&r);
    EXPECT_EQ(r.f, -2.0f);
    EXPECT_EQ(TextOf(*stop, r), "Never");
    EXPECT_TRUE(stop->IsDefault(&r));
    y->SetToDefault(&r);
    EXPECT_EQ(r.u, 4294967295u);
    EXPECT_EQ(y->GetMaximum(), 4294967294u);
}

TEST(NumberPropertyTest, UnsignedValuesAboveTheSignedRangeReadBack)
{
    // Formatted as signed, 3000000000 would come back as -1294967296. "-1" wraps to 4294967295 in
    // saved text, whereas FromDisplayText refuses it for the unsigned Y Position.
    CUIntProperty mask("Mask", Member(&Record::u), kNumberShown, 0u, nullptr, 0u, 0u);
    EXPECT_EQ(mask.GetMaximum(), 4294967295u);
    EXPECT_EQ(RoundTrip(mask, "3000000000"), "3000000000");
    EXPECT_EQ(RoundTrip(mask, "4294967295"), "4294967295");
    EXPECT_EQ(RoundTrip(mask, "-1"), "4294967295");
}

TEST(NumberPropertyTest, StreamBitsFollowTheRange)
{
    struct Case
    {
        int32_t minimum, maximum, value;
        uint64_t bits;
    };
    // The counts fit a coding that sends value minus minimum from the lowest bit up and omits a
    // top bit that could not be set within the span. In 0..100, 36 needs the seventh bit because
    // 36 + 64 = 100 is possible; 37 + 64 = 101 is not, so 37 takes 6 bits. In 0..5, 1 takes 3 bits
    // (1 + 4 = 5) and 2 takes 2 (2 + 4 = 6). Equal bounds mean no range, so 77 goes out as a
    // 32-bit word.
    const Case cases[] = {
        {0, 127, 0, 7},   {0, 127, 127, 7},  {0, 100, 36, 7}, {0, 100, 37, 6},  {0, 100, 63, 6}, {0, 100, 64, 7},
        {0, 100, 100, 7}, {0, 5, 0, 3},      {0, 5, 1, 3},    {0, 5, 2, 2},     {0, 5, 3, 2},    {0, 5, 4, 3},
        {0, 5, 5, 3},     {-10, 10, -10, 5}, {0, 0, 77, 32},  {0, 100, 500, 7}, {0, 100, -4, 7},
    };
    for (const Case& c : cases)
    {
        CIntProperty p("Ranged", Member(&Record::i), kNumberShown, 0, nullptr, c.minimum, c.maximum);
        Record in, out;
        in.i = c.value;
        MessageStream stream;
        p.WriteToStream(&in, stream, nullptr);
        EXPECT_EQ(stream.GetBitLength(), c.bits) << c.minimum << ".." << c.maximum << " value " << c.value;
        p.ReadFromStream(&out, stream);
        // Values outside the range arrive clamped, 500 as 100 and -4 as 0. Equal bounds are
        // excepted, or the 77 expected for 0, 0 would turn into 0.
        const int32_t clamped = c.minimum == c.maximum ? c.value : std::min(std::max(c.value, c.minimum), c.maximum);
        EXPECT_EQ(out.i, clamped);
    }
}

TEST(NumberPropertyTest, StreamFormsOfTheOtherTypes)
{
    auto repeat = RepeatLimit(); // 1..9999999: ranged, 24 bits
    CUIntProperty wide("Wide", Member(&Record::u), kNumberShown, 0u, nullptr, 0u, 0x7FFFFFFFu);
    auto stop = StopAfterLoop();
    CTimeProperty time("End Time", Member(&Record::t), kNumberShown, 0, nullptr, 0, 0, 0);
    CBoolProperty flag("Flag", Member(&Record::b), kNumberShown, false, nullptr);
    CFlagBitProperty bit("Bit", Member(&Record::flags), 0x10, kNumberShown, false, nullptr);

    Record in, out;
    // 4999 lies 4998 above the minimum 1, and 4998 + 8388608 still fits the span 9999998, so the
    // 24th bit is sent. An offset above 1611390 would drop that bit and change the expected count.
    in.u = 4999;
    in.f = -2.0f;
    in.t = -1234567890123;
    in.b = true;
    in.flags = 0x10;
    // The receiver starts with other bits set. Reading the flag may change just its own bit 0x10,
    // which leads to the 0x13 checked after the loop.
    out.flags = 0x3;
    struct Case
    {
        CPropertyDescriptor* property;
        uint64_t bits;
    };
    const Case cases[] = {{repeat.get(), 24}, {stop.get(), 32}, {&time, 64}, {&flag, 1}, {&bit, 1}};
    for (const Case& c : cases)
    {
        MessageStream stream;
        c.property->WriteToStream(&in, stream, nullptr);
        EXPECT_EQ(stream.GetBitLength(), c.bits) << c.property->GetName();
        c.property->ReadFromStream(&out, stream);
        EXPECT_TRUE(c.property->ValuesEqual(&in, &out, c.property)) << c.property->GetName();
    }
    EXPECT_EQ(out.flags, 0x13u);
    MessageStream stream;
    in.u = 0x7FFFFFFF;
    wide.WriteToStream(&in, stream, nullptr); // the maximum is not below 0x7FFFFFFF: a word
    EXPECT_EQ(stream.GetBitLength(), 32u);
}

// Typed text goes through the unit; a number beyond the type's or the
// property's range (in display units) is not taken, nor a text that is not
// a number of the type read whole, and the value stays.
TEST(NumberPropertyTest, DisplayTextGoesThroughTheUnitAndIsRefusedBeyondTheRange)
{
    CFloatProperty ratio("Too Close Ratio", Member(&Record::f), kNumberShown, 0.5f, nullptr, 0.0f, 1.0f, 0.0f);
    ratio.SetUnitConverter(Units_Percent());
    ratio.SetUnitLabel("Percent");
    CFloatProperty ease("Ease InOut", Member(&Record::f), kNumberShown, 20.0f, nullptr, 0.0f, 100.0f, 1.0f);
    CIntProperty round("Round To Get Image From", Member(&Record::i), kNumberShown, 0, nullptr, 0, 10);
    // This unit shows a stored 0 as 1, so the stored range 0..10 is typed as 1..11, and 0 and 12
    // are refused. The percent unit above likewise turns 50 into 0.5, and 250 into 2.5, beyond the
    // maximum 1.
    round.SetUnitConverter(Units_OneBased());
    CIntProperty any("Any", Member(&Record::i), kNumberShown, 0, nullptr, 0, 0);
    CTimeProperty time("Start Time", Member(&Record::t), kNumberShown, 0, nullptr, 0, 0, 0);
    auto y = YPosition();
    struct Case
    {
        CPropertyDescriptor* property;
        const char* typed;
        bool taken;
    } const cases[] = {
        {&ratio, "50", true},
        {&ratio, "100", true},
        {&ratio, "0", true},
        {&ratio, "250", false},
        {&ratio, "-1", false},
        {&ratio, "5x", false},
        {&ease, "-500", false},
        {&ease, "100.5", false},
        {&ease, "1e2", true},
        {&ease, "", false},
        {&ease, "-", false},
        {&round, "1", true},
        {&round, "11", true},
        {&round, "0", false},
        {&round, "12", false},
        {&any, "-2147483648", true},
        {&any, "2147483648", false},
        {&any, "99999999999999999999", false},
        {&time, "12.9", true},
        {&time, "1e30", false},
        {y.get(), "4294967295", true},
        {y.get(), "-1", false},
        {y.get(), "4294967296", false},
    };
    for (const Case& c : cases)
    {
        Record r;
        // All four members get known values, so a refused text that touched a member of another
        // type would show as well.
        r.f = 0.25f;
        r.i = 5;
        r.t = 3;
        r.u = 7;
        const Record before = r;
        bool taken = false;
        // FromDisplayText is called through the concrete type. A type without a branch here leaves
        // taken false, so a new property type in the table needs its own branch.
        if (auto* f = dynamic_cast<CFloatProperty*>(c.property))
            taken = f->FromDisplayText(&r, DString(c.typed));
        else if (auto* i = dynamic_cast<CIntProperty*>(c.property))
            taken = i->FromDisplayText(&r, DString(c.typed));
        else if (auto* t = dynamic_cast<CTimeProperty*>(c.property))
            taken = t->FromDisplayText(&r, DString(c.typed));
        else if (auto* u = dynamic_cast<CUIntProperty*>(c.property))
            taken = u->FromDisplayText(&r, DString(c.typed));
        EXPECT_EQ(taken, c.taken) << c.property->GetName() << " \"" << c.typed << '"';
        if (!c.taken)
        {
            EXPECT_TRUE(c.property->ValuesEqual(&r, &before, c.property) && r.f == before.f && r.i == before.i &&
                        r.t == before.t && r.u == before.u)
                << c.property->GetName() << " \"" << c.typed << "\" changed the value";
        }
    }
    Record r;
    EXPECT_TRUE(ratio.FromDisplayText(&r, DString("50")));
    EXPECT_EQ(r.f, 0.5f);
    EXPECT_TRUE(round.FromDisplayText(&r, DString("1")));
    EXPECT_EQ(r.i, 0);
    // Time is a whole number, and the fraction is cut off, not rounded up to 13.
    EXPECT_TRUE(time.FromDisplayText(&r, DString("12.9")));
    EXPECT_EQ(r.t, 12);
}

TEST(NumberPropertyTest, SettersReceiveTextAndCopiesButNotDefaultsOrStreams)
{
    auto shape = std::unique_ptr<CObject>(CTestSiblingShape::SGetClassInfo()->CreateObject(0, 0));
    auto* sibling = static_cast<CTestSiblingShape*>(shape.get());
    CClassInfo* info = sibling->GetClassInfo();
    uint32_t index = 0;
    CPropertyDescriptor* labels = info->FindProperty("Label Count", &index);
    ASSERT_NE(labels, nullptr);

    // The counter is static, so the test measures from its present value instead of assuming zero.
    const int before = CTestSiblingShape::s_setterCalls;
    sibling->SetPropertyFromText(labels, DString("99"), nullptr);
    EXPECT_EQ(sibling->m_labelCount, 10);
    EXPECT_EQ(CTestSiblingShape::s_setterCalls, before + 1);
    // Setting the default, writing and reading must all leave the counter alone. The default also
    // replaces the 10 from the text, which is why the clone below holds 3.
    labels->SetToDefault(sibling);
    MessageStream stream;
    labels->WriteToStream(sibling, stream, nullptr);
    labels->ReadFromStream(sibling, stream);
    EXPECT_EQ(CTestSiblingShape::s_setterCalls, before + 1);
    auto other = std::unique_ptr<CObject>(sibling->Clone(0, 0));
    EXPECT_EQ(CTestSiblingShape::s_setterCalls, before + 2);
    EXPECT_EQ(static_cast<CTestSiblingShape*>(other.get())->m_labelCount, 3);
}

TEST(NumberPropertyTest, ClonesKeepEveryFieldAndOwnTheirNamedValues)
{
    auto repeat = RepeatLimit();
    repeat->SetHelpText("How often");
    repeat->SetOldName("Repeats");
    repeat->SetGroup("Timing");
    repeat->SetSkipWhenDefault(true);
    repeat->SetSaveFlag(CPropertyDescriptor::kSaveInBinary, false);
    repeat->SetFactoryArguments(0, 0xFFFFFFFFu);
    std::unique_ptr<CPropertyDescriptor> clone(repeat->Clone());
    auto* copy = static_cast<CUIntProperty*>(clone.get());
    EXPECT_EQ(copy->GetHelpText().CompareText("How often"), 0);
    EXPECT_EQ(copy->GetOldName().CompareText("Repeats"), 0);
    EXPECT_EQ(copy->GetGroup().CompareText("Timing"), 0);
    EXPECT_TRUE(copy->GetSkipWhenDefault());
    EXPECT_FALSE(copy->GetSaveFlag(CPropertyDescriptor::kSaveInBinary));
    EXPECT_EQ(copy->GetFactoryArgumentB(), 0xFFFFFFFFu);
    EXPECT_EQ(copy->GetMaximum(), 9999999u);
    // With a shared list, naming 5 on the copy would name it on the original too, so the test
    // stops here if the pointers match.
    ASSERT_NE(copy->GetNamedValues(), repeat->GetNamedValues());
    copy->AddNamedValue(5, "Five");
    EXPECT_EQ(repeat->GetNamedValues()->GetCount(), 1u);
    EXPECT_EQ(RoundTrip(*copy, "5"), "Five");
    EXPECT_EQ(RoundTrip(*repeat, "5"), "5");
}

TEST(NumberPropertyTest, BooleansAndFlagBits)
{
    CBoolProperty visible("Visible", Member(&Record::b), kNumberShown, true, nullptr);
    Record r;
    visible.SetToDefault(&r);
    EXPECT_TRUE(visible.ShouldSave(&r)); // equal to the default, saved by the flag
    visible.SetSaveWhenDefault(false);
    EXPECT_FALSE(visible.ShouldSave(&r));
    r.b = false;
    EXPECT_TRUE(visible.ShouldSave(&r));

    CFlagBitProperty cracked("Cracked", Member(&Record::flags), 4, kNumberShown, true, nullptr);
    CFlagBitProperty other("Other", Member(&Record::u), 1, kNumberShown, false, nullptr);
    Record a, b;
    a.flags = 0xF0;
    cracked.SetToDefault(&a);
    EXPECT_EQ(a.flags, 0xF4u);
    EXPECT_TRUE(cracked.IsDefault(&a));
    b.u = 1;
    // The source is bit 1 of u and the target is bit 4 of flags. The truth value is carried over,
    // not the raw bits, so flags becomes 4 and not 1, and ValuesEqual then finds the two equal
    // under their own masks.
    cracked.CopyValue(&b, &b, &other); // reads the source with its own mask
    EXPECT_EQ(b.flags, 4u);
    EXPECT_TRUE(cracked.ValuesEqual(&b, &b, &other));
}
} // namespace
