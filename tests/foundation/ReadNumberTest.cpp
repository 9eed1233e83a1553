/*
 * Tests number parsing in two strengths. ReadWhole and ReadFloat accept a text just when all of
 * it, apart from blanks around it, is one number inside the given range, and they leave the output
 * alone otherwise. ScanWhole and ScanFloat take the number at the front, return how many
 * characters it used, and report overflow through a saturated or infinite value instead of
 * refusing it.
 */
#include "foundation/ReadNumber.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace
{
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
// As a range, -kHuge to kHuge admits each finite double and leaves the infinities outside.
constexpr double kHuge = std::numeric_limits<double>::max();

// A whole number and nothing else, within the range: ends, signs, blanks,
// overflow, a letter inside, empty, the range's own ends.
TEST(ReadNumberTest, WholeNumbersAreReadWholeWithinTheirRange)
{
    struct Case
    {
        // A std::string and not a plain pointer, because one case holds a zero character: as a C
        // string, "1\0" would end after the digit and look like a valid 1.
        std::string text;
        int64_t minimum, maximum;
        bool read;
        // Meaningful only when read is true; the refused cases carry 0 as a filler.
        int64_t value;
    } const cases[] = {
        {"0", kMin, kMax, true, 0},
        {"42", kMin, kMax, true, 42},
        {"-42", kMin, kMax, true, -42},
        {"+42", kMin, kMax, true, 42},
        {"  42\t\r\n", kMin, kMax, true, 42}, // blanks around
        {"007", kMin, kMax, true, 7},         // decimal, never octal
        {"9223372036854775807", kMin, kMax, true, kMax},
        {"-9223372036854775808", kMin, kMax, true, kMin},
        {"9223372036854775808", kMin, kMax, false, 0}, // one past 64 bits
        {"-9223372036854775809", kMin, kMax, false, 0},
        {"99999999999999999999999999999999", kMin, kMax, false, 0},
        {"", kMin, kMax, false, 0},
        {"   ", kMin, kMax, false, 0},
        {"-", kMin, kMax, false, 0},
        {"+-1", kMin, kMax, false, 0},
        {"--3", kMin, kMax, false, 0},
        {"- 3", kMin, kMax, false, 0},
        {"1x184", kMin, kMax, false, 0}, // a letter inside
        {"12abc", kMin, kMax, false, 0},
        {"1 2", kMin, kMax, false, 0},
        {"1.5", kMin, kMax, false, 0},
        {"1e3", kMin, kMax, false, 0},
        {"0x10", kMin, kMax, false, 0}, // hexadecimal only when asked for
        {std::string("1\0", 2), kMin, kMax, false, 0},
        {"0", 0, 100, true, 0}, // the range's ends are in it
        {"100", 0, 100, true, 100},
        {"-1", 0, 100, false, 0},
        {"101", 0, 100, false, 0},
        {"-500", 0, 100, false, 0},
    };
    for (const Case& c : cases)
    {
        // No case expects -7, so finding it afterwards proves that a refused text wrote nothing.
        int64_t value = -7;
        EXPECT_EQ(ReadWhole(c.text, c.minimum, c.maximum, &value), c.read) << '"' << c.text << '"';
        EXPECT_EQ(value, c.read ? c.value : -7) << '"' << c.text << "\": written only when read";
    }
    int64_t value = 0;
    // The last argument admits the 0x prefix, refused in the table above: 0x1F is 16 + 15 = 31.
    EXPECT_TRUE(ReadWhole("0x0000001F", 0, UINT32_MAX, &value, true));
    EXPECT_EQ(value, 31);
    // The flag permits hexadecimal but does not impose it: without the prefix the digits stay
    // decimal, giving 31 and not 0x31 = 49.
    EXPECT_TRUE(ReadWhole("31", 0, UINT32_MAX, &value, true));
    EXPECT_EQ(value, 31);
    // This is 2^32, one more than UINT32_MAX.
    EXPECT_FALSE(ReadWhole("0x100000000", 0, UINT32_MAX, &value, true));
    // The prefix needs at least one hexadecimal digit after it; a lone 0x is not read as the 0 in
    // front of the x.
    EXPECT_FALSE(ReadWhole("0x", 0, UINT32_MAX, &value, true));
    EXPECT_FALSE(ReadWhole("0xG", 0, UINT32_MAX, &value, true));

    int32_t narrow = 0;
    EXPECT_TRUE(ReadWholeAs<int32_t>("-2147483648", INT32_MIN, INT32_MAX, &narrow));
    EXPECT_EQ(narrow, INT32_MIN);
    // One above INT32_MAX is refused, where a plain narrowing would wrap it to a negative number.
    EXPECT_FALSE(ReadWholeAs<int32_t>("2147483648", INT32_MIN, INT32_MAX, &narrow));
}

// Floats in the C form whatever the locale: exponents, a point at either
// end; infinities, NaN, hexadecimal and commas refused.
TEST(ReadNumberTest, FloatsAreReadWholeFiniteAndWithinTheirRange)
{
    struct Case
    {
        const char* text;
        double minimum, maximum;
        bool read;
        // Results are compared exactly, so the conversion has to round to the nearest double:
        // thirty-two nines must give the same double as 1e32. The two ends of the exponent differ:
        // 1e-400 is read as zero, while 1e400 is refused.
        double value;
    } const cases[] = {
        {"1.5", -kHuge, kHuge, true, 1.5},
        {"-1.5", -kHuge, kHuge, true, -1.5},
        {"+.5", -kHuge, kHuge, true, 0.5},
        {"5.", -kHuge, kHuge, true, 5.0},
        {" 144.000000 ", -kHuge, kHuge, true, 144.0},
        {"2e3", -kHuge, kHuge, true, 2000.0},
        {"2E+3", -kHuge, kHuge, true, 2000.0},
        {"25e-1", -kHuge, kHuge, true, 2.5},
        {"1e-400", -kHuge, kHuge, true, 0.0}, // below a double: zero
        {"99999999999999999999999999999999", -kHuge, kHuge, true, 1e32},
        {"1e400", -kHuge, kHuge, false, 0.0}, // past a double
        {"-1e400", -kHuge, kHuge, false, 0.0},
        {"inf", -kHuge, kHuge, false, 0.0},
        {"-infinity", -kHuge, kHuge, false, 0.0},
        {"nan", -kHuge, kHuge, false, 0.0},
        {"NaN", -kHuge, kHuge, false, 0.0},
        {"0x1p3", -kHuge, kHuge, false, 0.0},
        {"1,5", -kHuge, kHuge, false, 0.0},
        {"2e", -kHuge, kHuge, false, 0.0},
        {"2e+", -kHuge, kHuge, false, 0.0},
        {".", -kHuge, kHuge, false, 0.0},
        {"", -kHuge, kHuge, false, 0.0},
        {"1.5x", -kHuge, kHuge, false, 0.0},
        {"1..5", -kHuge, kHuge, false, 0.0},
        {"0", 0.0, 100.0, true, 0.0},
        {"100", 0.0, 100.0, true, 100.0},
        {"100.0001", 0.0, 100.0, false, 0.0},
        {"-500", 0.0, 100.0, false, 0.0},
        {"1e2", 0.0, 100.0, true, 100.0},
    };
    for (const Case& c : cases)
    {
        double value = -7.0;
        EXPECT_EQ(ReadFloat(c.text, c.minimum, c.maximum, &value), c.read) << '"' << c.text << '"';
        EXPECT_EQ(value, c.read ? c.value : -7.0) << '"' << c.text << '"';
    }
}

// A locale with a decimal comma changes nothing (where the machine has one).
TEST(ReadNumberTest, TheLocaleDoesNotChangeTheDecimalPoint)
{
    // Copied into a string because a later setlocale call may overwrite the buffer behind the
    // returned pointer.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    // The second name is tried only if the first is not installed; if both fail, the locale stays
    // as it was.
    const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    double value = 0.0;
    EXPECT_TRUE(ReadFloat("1.5", -kHuge, kHuge, &value));
    EXPECT_EQ(value, 1.5);
    EXPECT_FALSE(ReadFloat("1,5", -kHuge, kHuge, &value));
    // The locale belongs to the whole process and GTEST_SKIP returns from the test, so it has to
    // be restored before the skip.
    std::setlocale(LC_NUMERIC, before.c_str());
    // The checks above have run in either case; the skip reports that no decimal comma was in
    // force while they did.
    if (!comma)
        GTEST_SKIP() << "no locale with a decimal comma here";
}

// The leading forms stop at the first character that does not fit, and say
// how much they took.
TEST(ReadNumberTest, LeadingNumbersSayHowMuchTheyTook)
{
    int64_t whole = 0;
    // Starts true so that a number that fits has to clear it.
    bool overflow = true;
    // The count includes the blanks in front: two blanks and two digits make 4.
    EXPECT_EQ(ScanWhole("  12abc", &whole, &overflow), 4u);
    EXPECT_EQ(whole, 12);
    EXPECT_FALSE(overflow);
    EXPECT_EQ(ScanWhole("abc", &whole), 0u);
    // With no number found, the earlier 12 is overwritten with 0, unlike ReadWhole, which leaves
    // its output alone.
    EXPECT_EQ(whole, 0);
    // Digits past the overflow are still consumed: a sign and 20 digits make 21, and the x stops
    // the scan.
    EXPECT_EQ(ScanWhole("-99999999999999999999x", &whole, &overflow), 21u);
    EXPECT_EQ(whole, kMin); // saturated
    EXPECT_TRUE(overflow);

    double real = 0.0;
    EXPECT_EQ(ScanFloat("1.5e3,7", &real), 5u);
    EXPECT_EQ(real, 1500.0);
    // With no digit after the sign, the scan falls back to the end of the 2 and leaves "e+x"
    // unread.
    EXPECT_EQ(ScanFloat("2e+x", &real), 1u); // an exponent needs a digit
    EXPECT_EQ(real, 2.0);
    // The whole text is taken and the value becomes infinite; ReadFloat refuses such a number.
    EXPECT_EQ(ScanFloat("1e999", &real), 5u);
    EXPECT_TRUE(std::isinf(real));
    EXPECT_EQ(ScanFloat("inf", &real), 0u);
    EXPECT_EQ(ScanFloat("-", &real), 0u);
}

} // namespace
