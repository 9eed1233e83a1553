/*
 * Pins the results of the 16-bit string helpers. One test parses numbers from a table of inputs,
 * checking both the value and where reading stopped. The other copies, compares, searches and
 * narrows short literals and uses guard characters to show which units a call leaves alone. The
 * tests share no state.
 */
#include "foundation/WideStr.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace
{
TEST(WideStrTest, ToLongFollowsA32BitLong)
{
    // `long` is 64 bits wide on some platforms, so the width is settled at compile time; the
    // clamped rows below depend on it.
    static_assert(std::is_same_v<decltype(WideStr_ToLong(nullptr, nullptr, 0)), int32_t>);
    struct Case
    {
        const char16_t* text;
        int base;
        int32_t value;
        // Leading blanks and the sign count as well: "  -42x" is 2 + 1 + 2 = 5. In "0xZ" no hex
        // digit follows the prefix, so just the "0" is read.
        int consumed; // units read; 0 when no digit was read
    };
    const Case cases[] = {
        {u"  -42x", 10, -42, 5},
        {u"+7", 10, 7, 2},
        {u"2147483647", 10, INT32_MAX, 10},
        {u"2147483648", 10, INT32_MAX, 10},
        {u"4294967295", 10, INT32_MAX, 10},
        {u"-2147483648", 10, INT32_MIN, 11},
        {u"-2147483649", 10, INT32_MIN, 11},
        {u"0x1F", 0, 31, 4},
        {u"0x1F", 16, 31, 4},
        {u"0xZ", 16, 0, 1},
        {u"017", 0, 15, 3},
        {u"zz", 36, 1295, 2},
        {u"abc", 10, 0, 0},
        {u"\u0661", 10, 0, 0}, // only ASCII digits count
    };
    for (const Case& c : cases)
    {
        const char16_t* end = nullptr;
        EXPECT_EQ(WideStr_ToLong(c.text, &end, c.base), c.value) << c.value;
        EXPECT_EQ(end - c.text, c.consumed) << c.value;
    }
    EXPECT_EQ(WideStr_ToInt(u" 123 "), 123);
    EXPECT_DOUBLE_EQ(WideStr_ToFloat(u"3.25"), 3.25);
}

TEST(WideStrTest, CopyCompareFind)
{
    char16_t out[6];
    WideStr_CopyN(out, u"ab", 5);
    // The explicit length keeps the zeros in the comparison: a short source is padded up to the
    // count.
    EXPECT_EQ(std::u16string(out, 5), std::u16string(u"ab\0\0\0", 5));
    out[5] = u'!';
    WideStr_CopyN(out, u"abcdefg", 5);
    EXPECT_EQ(std::u16string(out, 6), u"abcde!"); // no terminator when longer

    EXPECT_EQ(WideStr_Length(u"\u0416ab"), 3u);
    EXPECT_LT(WideStr_Compare(u"ab", u"ac"), 0);
    EXPECT_EQ(WideStr_CompareN(u"abX", u"abY", 2), 0);
    // The narrow side counts as unsigned: 0x0416 is above 0xFF, but would be below a sign-extended
    // 0xFFFF.
    EXPECT_GT(WideStr_CompareNarrow(u"\u0416", "\xff"), 0);
    EXPECT_EQ(WideStr_CompareNarrowN(u"abX", "abY", 2), 0);
    EXPECT_EQ(WideStr_CompareNoCase(u"Hello", u"hELLO"), 0);
    EXPECT_GT(WideStr_CompareNarrowNoCase(u"_", "a"), 0); // folded to upper case

    const char16_t* text = u"one Two three";
    EXPECT_EQ(WideStr_Find(text, u"Two"), text + 4);
    EXPECT_EQ(WideStr_Find(text, u""), text);
    EXPECT_EQ(WideStr_FindNarrow(text, "three"), text + 8);
    EXPECT_EQ(WideStr_FindNoCase(text, u"TWO"), text + 4);
    EXPECT_EQ(WideStr_FindNarrowNoCase(text, "THREE"), text + 8);
    EXPECT_EQ(WideStr_FindNarrow(text, "four"), nullptr);

    char narrow[4] = {'x', 'x', 'x', 'x'};
    // Each unit keeps its low byte, so U+0141 becomes 0x41. Two units are written, and the third
    // place gets neither terminator nor padding.
    EXPECT_EQ(WideStr_ToNarrowN(narrow, u"\u0141b", 3), 2u);
    EXPECT_EQ(narrow[0], char(0x41));
    EXPECT_EQ(narrow[2], 'x');
}
} // namespace
