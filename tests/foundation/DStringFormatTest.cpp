// Formatting, substitution, replacement, paths and the text form of DString.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "tests/foundation/TestText.h"
#include "foundation/DString.h"

namespace
{
TEST(DStringFormatTest, FormatWithCommas)
{
    // The sign must not count as a digit when the groups of three are formed: -100 stays "-100"
    // and -123456 gets one comma. INT32_MIN is here because its positive value does not fit in an
    // int, so simply negating it would overflow.
    const std::pair<int, const char*> cases[] = {
        {0, "0"},          {123, "123"},          {1000, "1,000"},       {1234567, "1,234,567"},        {-100, "-100"},
        {-1234, "-1,234"}, {-100000, "-100,000"}, {-123456, "-123,456"}, {INT32_MIN, "-2,147,483,648"},
    };
    for (const auto& [value, expected] : cases)
    {
        DString s;
        s.FormatWithCommas(value);
        EXPECT_EQ(Text(s), expected) << value;
    }
}

TEST(DStringFormatTest, FormatDuration)
{
    // Fractions of a second are cut off, not rounded: 59.99 stays at 59 seconds instead of turning
    // into a minute. Hours are padded to two digits but may grow past them, as 360000 seconds give
    // 100.
    const std::pair<float, const char*> cases[] = {
        {3661.5f, "01:01:01"}, {59.99f, "00:00:59"}, {360000.0f, "100:00:00"},
        {3600.0f, "01:00:00"}, {60.0f, "00:01:00"},  {0.0f, "00:00:00"},
    };
    for (const auto& [seconds, expected] : cases)
    {
        // Starting with UTF-16 text shows that the old contents are replaced whatever their width.
        DString s(u"\u0416 wide before");
        s.FormatDuration(seconds);
        EXPECT_EQ(Text(s), expected) << seconds;
    }
    DString board;
    // The format receives minutes, seconds and hundredths: 75.25 is 1 minute, 15 seconds and 25
    // hundredths.
    board.FormatMinutesSeconds("%d:%02d:%02d", 75.25f);
    EXPECT_EQ(Text(board), "1:15:25");
}

// Expected texts come from snprintf, because the form of "%p" differs between C libraries.
TEST(DStringFormatTest, FormatIsSizedByTheLibrary)
{
    char expected[512];
    DString s("reused buffer that is long enough for the pointer");
    const void* p = &expected;
    s.Format("%p|%p", p, p);
    std::snprintf(expected, sizeof expected, "%p|%p", p, p);
    EXPECT_EQ(Text(s), expected);

    // 1e300 prints 301 digits, a point and 6 decimals, 308 characters in all, so a small fixed
    // buffer would not hold it.
    s.Format("%f", 1e300);
    std::snprintf(expected, sizeof expected, "%f", 1e300);
    EXPECT_EQ(Text(s), expected);
    EXPECT_EQ(s.GetLength(), 308u);

    s.Format("%s", "");
    EXPECT_TRUE(s.IsEmpty());

    // Appending 8-bit output to a UTF-16 string must keep the string wide.
    DString wide(u"\u0416");
    wide.AppendFormat("%d", 42);
    EXPECT_EQ(Units(wide), u"\u041642");
}

TEST(DStringFormatTest, SubstitutionReplacesOneTokenPerStep)
{
    struct Case
    {
        const char* text;
        std::function<bool(DString&)> step;
        const char* expected;
        bool replaced;
    };
    // After the value, the integer arguments are a zero-padding flag and a minimum width: (7, 1,
    // 3) gives "007". Floats add a number of decimals, so (1.5, 0, 5, 2) gives " 1.50", but a
    // width of -1 ignores the decimals and prints the short form. "%d" is taken before an earlier
    // "%u", and "%%" becomes "%" when a token is replaced. Without a token the text stays as it is
    // and the step returns false.
    const Case cases[] = {
        {"Score: %d", [](DString& s) { return s.SubstituteInt(42, 0, 0); }, "Score: 42", true},
        {"%d", [](DString& s) { return s.SubstituteInt(7, 1, 3); }, "007", true},
        {"%u then %d", [](DString& s) { return s.SubstituteInt(5); }, "%u then 5", true},
        {"%u only", [](DString& s) { return s.SubstituteInt(5); }, "5 only", true},
        {"%i", [](DString& s) { return s.SubstituteInt(-3, 0, 4); }, "  -3", true},
        {"100%% of %s", [](DString& s) { return s.SubstituteString("goal"); }, "100% of goal", true},
        {"100% of goal", [](DString& s) { return s.SubstituteString("x"); }, "100% of goal", false},
        {"%f", [](DString& s) { return s.SubstituteFloat(1.5f, 0, 0, 0); }, "1.5", true},
        {"[%f]", [](DString& s) { return s.SubstituteFloat(1.5f, 0, 5, 2); }, "[ 1.50]", true},
        {"%f", [](DString& s) { return s.SubstituteFloat(1.5f, 0, -1, 0); }, "1.5", true},
        {"%g", [](DString& s) { return s.SubstituteFloat(2.25f, 1, 6, 1); }, "0002.2", true},
        {"%f", [](DString& s) { return s.SubstituteFloat(2.0f, 0, -1, 3); }, "2", true},
        {"n=",
         [](DString& s) {
             // Appending needs no token in the text, so the step itself returns true to fit the
             // table.
             s.AppendInt(9, 1, 2);
             return true;
         },
         "n=09", true},
        {"x=",
         [](DString& s) {
             s.AppendFloat(0.5f);
             return true;
         },
         "x=0.5", true},
    };
    for (const Case& c : cases)
    {
        DString s(c.text);
        EXPECT_EQ(c.step(s), c.replaced) << c.text;
        EXPECT_EQ(Text(s), c.expected) << c.text;
    }
}

TEST(DStringFormatTest, Replacement)
{
    DString s("aXa");
    // The search has to go on behind the inserted text; looking at it again would find "a" in each
    // replacement and not end.
    EXPECT_EQ(s.ReplaceAll("a", DString("aa")), 2);
    EXPECT_EQ(Text(s), "aaXaa");

    DString q("Buy %d[Quantity] now, %D[quantity] left, %d[Quantities]");
    // Tokens match without regard to case, so "%D[quantity]" counts too. The closing bracket is
    // part of the token, which keeps "%d[Quantities]" out.
    EXPECT_EQ(q.ReplaceAllWithInt("%d[Quantity]", 12), 2);
    EXPECT_EQ(Text(q), "Buy 12 now, 12 left, %d[Quantities]");

    DString first("one two one");
    // The third argument is the index where the search starts; from 1 the "one" at index 0 is
    // passed over and the last one is replaced.
    EXPECT_TRUE(first.ReplaceFirstText("one", "1", 1));
    EXPECT_EQ(Text(first), "one two 1");
    // A null replacement deletes the match.
    EXPECT_TRUE(first.ReplaceFirstText("two ", nullptr));
    EXPECT_EQ(Text(first), "one 1");
    EXPECT_FALSE(first.ReplaceFirstText("three", "3"));
    // An empty search text matches nothing; treating it as a match at each position could not
    // advance.
    EXPECT_EQ(first.ReplaceAll("", DString("x")), 0);

    DString wide(u"a\u0416a");
    EXPECT_EQ(wide.ReplaceAllString(DString(u"\u0416"), DString("--")), 1);
    EXPECT_EQ(Units(wide), u"a--a");
}

TEST(DStringFormatTest, NumbersTrimmingAndFilters)
{
    // Leading white space is skipped and reading stops at the first character that is not a digit.
    // Text without a number gives 0, so a caller cannot tell it from a real zero.
    EXPECT_EQ(DString("  -42abc").ToInt(), -42);
    EXPECT_EQ(DString("x").ToInt(), 0);
    EXPECT_EQ(DString(u" 17").ToInt(), 17);
    EXPECT_DOUBLE_EQ(DString("2.5e1").ToFloat(), 25.0);
    EXPECT_DOUBLE_EQ(DString(u"-0.25").ToFloat(), -0.25);
    DString n(u"\u0416");
    // Written as a subtraction because 2147483648 does not fit in an int and the minus sign would
    // be applied only afterwards.
    n.SetInt(-2147483647 - 1);
    EXPECT_EQ(Text(n), "-2147483648");
    n.SetInt(255, 16);
    EXPECT_EQ(Text(n), "ff");

    for (const char* blank : {"", " ", "\t \r\n"})
    {
        // Blank strings are the edge case for trimming: both ends meet and nothing may be left
        // over.
        DString l(blank), r(blank);
        l.TrimLeft();
        r.TrimRight();
        EXPECT_TRUE(l.IsEmpty() && r.IsEmpty());
        EXPECT_TRUE(DString(blank).IsBlank());
        EXPECT_FALSE(DString(blank).HasNonBlank());
    }
    DString t(u"\t \u0416 x \n");
    t.TrimLeft();
    t.TrimRight();
    EXPECT_EQ(Units(t), u"\u0416 x");
    EXPECT_TRUE(DString(" \t\n").IsBlank()); // "\v" and "\f" are not white space here
    EXPECT_FALSE(DString("\v").IsBlank());

    DString f("a1-b2_c3");
    f.KeepOnlyChars("abc123");
    EXPECT_EQ(Text(f), "a1b2c3");
    f.MakeUpper();
    EXPECT_EQ(Text(f), "A1B2C3");
    // This replacement is case-sensitive, so it depends on MakeUpper having run before it.
    f.ReplaceChar('B', 'x');
    EXPECT_EQ(Text(f), "A1x2C3");

    DString name("Images/Ball.TGA");
    // Prefix and suffix match without regard to case, and an empty suffix counts as not removed.
    EXPECT_TRUE(name.RemoveSuffixText(".tga"));
    EXPECT_FALSE(name.RemoveSuffixText(""));
    EXPECT_TRUE(name.RemovePrefixText("IMAGES/"));
    EXPECT_EQ(Text(name), "Ball");

    // The separator goes in only between two non-empty parts, so the empty item in the middle
    // leaves no double ", ".
    DString list;
    list.AppendWithSeparator(", ", "a");
    list.AppendWithSeparator(", ", "");
    list.AppendWithSeparator(", ", "b");
    EXPECT_EQ(Text(list), "a, b");
}

TEST(DStringFormatTest, Paths)
{
    struct Case
    {
        const char* folder;
        const char* name;
        const char* expected;
    };
    // A slash is added only if the folder lacks one. An empty or null folder adds none, which
    // keeps the path relative, while an empty name leaves the folder with a trailing slash.
    for (const Case& c : {Case{"Data", "Sounds", "Data/Sounds"}, Case{"Data/", "Sounds", "Data/Sounds"},
                          Case{"", "Sounds", "Sounds"}, Case{nullptr, "Sounds", "Sounds"}, Case{"Data", "", "Data/"}})
    {
        DString s;
        s.SetPath(c.folder, c.name);
        EXPECT_EQ(Text(s), c.expected) << c.expected;
    }

    // The folders of the source are kept below the target folder and its last part gets a leading
    // "-". With a file name, that last part becomes a folder holding the file: "Seq\Run" turns
    // into "Seq/-Run/Properties.txt" below Cache. A null extension adds nothing.
    struct Derived
    {
        const char* folder;
        const char* source;
        const char* file;
        const char* extension;
        const char* expected;
    };
    for (const Derived& c : {Derived{"Cache", "Images/Ball.tga", nullptr, ".frm24", "Cache/Images/-Ball.tga.frm24"},
                             Derived{"Cache", "Ball.tga", nullptr, ".frm24", "Cache/-Ball.tga.frm24"},
                             Derived{"Cache", "Seq\\Run", "Properties", ".txt", "Cache/Seq/-Run/Properties.txt"},
                             Derived{"", "Images/Ball.tga", nullptr, nullptr, "Images/-Ball.tga"}})
    {
        DString s("old");
        if (c.file)
            s.SetDerivedFileInFolderPath(c.folder, c.source, c.file, c.extension);
        else
            s.SetDerivedFilePath(c.folder, c.source, c.extension);
        EXPECT_EQ(Text(s), c.expected) << c.expected;
    }

    DString withExt;
    withExt.SetPathWithExtension("Levels", "One", ".lvl");
    EXPECT_EQ(Text(withExt), "Levels/One.lvl");

    DString self("Data");
    // The argument points into the string being changed, so its text must survive any move to a
    // larger buffer.
    self.AppendPathText(self.CStr());
    EXPECT_EQ(Text(self), "Data/Data");
}

TEST(DStringFormatTest, PathSplit)
{
    struct Case
    {
        const char* path;
        const char* folder;
        const char* name;
    };
    // The split is at the last separator of either kind, and that separator belongs to neither
    // half. So "/c" gives an empty folder, the same as plain "c", and a path ending in a separator
    // gives an empty name.
    for (const Case& c : {Case{"a/b\\c", "a/b", "c"}, Case{"/c", "", "c"}, Case{"c", "", "c"},
                          Case{"a\\b/", "a\\b", ""}, Case{"", "", ""}})
    {
        // Both outputs start with text, so a half that is empty must be written and not just
        // skipped.
        DString folder("x"), name("y");
        Path_SplitText(c.path, &folder, &name);
        EXPECT_EQ(Text(folder), c.folder) << c.path;
        EXPECT_EQ(Text(name), c.name) << c.path;
    }
    DString path("dir/file");
    // The source is also the output here, so it must not be overwritten before it has been read. A
    // null output means that half is not wanted.
    Path_Split(path, &path, nullptr);
    EXPECT_EQ(Text(path), "dir");
    DString wide(u"d\u0416/f");
    DString name;
    Path_Split(wide, nullptr, &name);
    // The name is narrow although its source is wide, since the wide character is in the folder
    // part.
    EXPECT_FALSE(name.IsWide());
    EXPECT_EQ(Text(name), "f");
}

TEST(DStringFormatTest, TextFormOfUtf16BothWays)
{
    // Each unit is written as hex with its low byte first, so U+263A becomes 3A26. Once one
    // character needs it, the whole string is encoded, including the plain "a" as 6100.
    EXPECT_EQ(Text(DString(u"\u263A").ToTextForm()), "UNICODE-HEX<3A26>");
    EXPECT_EQ(Text(DString(u"a\u0416").ToTextForm()), "UNICODE-HEX<61001604>");
    const DString narrow("plain");
    // Narrow text needs no conversion and comes back sharing the same buffer.
    EXPECT_EQ(narrow.ToTextForm().GetData(), narrow.GetData());
    // The last character is U+00E9, which fits in one byte, so the result is plain 8-bit text
    // without a hex group.
    const DString fits(u"caf\u00e9");
    EXPECT_FALSE(fits.ToTextForm().IsWide());
    EXPECT_EQ(Text(fits.ToTextForm()), "caf\xe9");

    struct Case
    {
        const char* text;
        std::u16string units;
    };
    // Text around the groups is kept, hex digits may have either case, and one group may hold
    // several units. Even an empty group makes the result wide.
    const Case cases[] = {
        {"abUNICODE-HEX<3A26>cd", u"ab\u263Acd"},
        {"UNICODE-HEX<3a26>", u"\u263A"},
        {"UNICODE-HEX<3A26>-UNICODE-HEX<16041604>", u"\u263A-\u0416\u0416"},
        {"xUNICODE-HEX<>y", u"xy"},
    };
    for (const Case& c : cases)
    {
        DString s(c.text);
        s.FromTextForm();
        EXPECT_TRUE(s.IsWide()) << c.text;
        EXPECT_EQ(Units(s), c.units) << c.text;
    }

    // Without the closing ">" there is no group, so the text must stay unchanged and narrow.
    DString open("keep UNICODE-HEX<3A26 unterminated");
    open.FromTextForm();
    EXPECT_FALSE(open.IsWide());
    EXPECT_EQ(Text(open), "keep UNICODE-HEX<3A26 unterminated");

    DString round(u"x\u263Ay\u0416");
    DString back = round.ToTextForm();
    back.FromTextForm();
    EXPECT_EQ(back.Compare(round), 0);
}
} // namespace
