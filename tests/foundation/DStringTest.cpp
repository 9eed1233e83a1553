/*
 * Checks how DString shares, reuses and widens its buffers, and then substrings, comparison and
 * search. Copies point at one reference-counted DStringData until a writer needs a buffer of its
 * own, so many cases compare GetData pointers and refCount as well as the text. The stored width
 * changes with the characters: a character above 255 turns 8-bit text into UTF-16, and later
 * operations have to cope with either form on each side.
 */
#include "foundation/DString.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/foundation/TestText.h"

namespace
{
TEST(DStringTest, EmptyStringsShareOneBuffer)
{
    const DString a;
    DString b("text");
    b.Clear();
    DString c("abc");
    // Starting at the end of the text is allowed and gives the shared empty string, not a new
    // empty buffer.
    const DString d = c.Mid(3);
    const DString e = c.MidN(1, 0);
    DString f;
    f.AssignText("");
    const DStringData* empty = a.GetData();
    for (const DString* s : std::initializer_list<const DString*>{&b, &d, &e, &f})
        EXPECT_EQ(s->GetData(), empty);
    // Strings declared above still hold the empty buffer, so only the change in the count is
    // checked: two more strings add 2, and leaving the block takes them away again.
    const uint32_t count = empty->refCount;
    {
        DString g, h;
        EXPECT_EQ(empty->refCount, count + 2);
    }
    EXPECT_EQ(empty->refCount, count);
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(a.GetLength(), 0u);
}

TEST(DStringTest, CopiesShareUntilAWriterMakesItsOwnBuffer)
{
    // Each entry is one way to change a string. A new method that writes to the buffer belongs
    // here, because forgetting to separate it first would change the other copies too.
    const std::pair<const char*, std::function<void(DString&)>> writers[] = {
        {"SetAt", [](DString& s) { s.SetAt(0, 'H'); }},
        {"SetAt wide", [](DString& s) { s.SetAt(0, 0x263A); }},
        {"AppendText", [](DString& s) { s.AppendText("!"); }},
        {"AppendString", [](DString& s) { s += DString(u"\u263A"); }},
        {"InsertChar", [](DString& s) { s.InsertChar(2, 'x'); }},
        {"Delete", [](DString& s) { s.Delete(1, 2); }},
        {"ReplaceRange", [](DString& s) { s.ReplaceRange(1, 1, "ZZ"); }},
        {"AssignText", [](DString& s) { s.AssignText("abc"); }},
        {"MakeUpper", [](DString& s) { s.MakeUpper(); }},
        {"TrimRight", [](DString& s) { s.TrimRight(); }},
        {"ClearKeepBuffer", [](DString& s) { s.ClearKeepBuffer(); }},
        {"GetBuffer",
         [](DString& s) {
             // GetBuffer hands out a pointer for direct writing, so the separation must happen
             // before it returns.
             s.GetBuffer(0)[0] = 'J';
             s.ReleaseBuffer();
         }},
        {"Format", [](DString& s) { s.Format("%d", 5); }},
        {"ReplaceAll", [](DString& s) { s.ReplaceAll("l", DString("L")); }},
        {"ConvertToWide", [](DString& s) { s.ConvertToWide(); }},
    };
    for (const auto& [name, write] : writers)
    {
        SCOPED_TRACE(name);
        // The two trailing spaces give TrimRight something to remove, and the "l" letters do the
        // same for ReplaceAll.
        DString original("hello  ");
        DString copy = original;
        const DStringData* shared = original.GetData();
        EXPECT_EQ(copy.GetData(), shared);
        EXPECT_EQ(shared->refCount, 2u);
        write(copy);
        EXPECT_EQ(Text(original), "hello  ");
        EXPECT_EQ(original.GetData(), shared);
        EXPECT_NE(copy.GetData(), shared);
        // The writer must also give up its share; a count left at 2 would keep the buffer from
        // being reused or freed.
        EXPECT_EQ(shared->refCount, 1u);
    }
}

TEST(DStringTest, AssignmentReusesOnlyAPrivateBufferThatIsLargeEnough)
{
    DString s("abcdefghij");
    const DStringData* own = s.GetData();
    // The buffer belongs to s alone and has room for 10, so the 3 characters go into it, leaving 7
    // spare.
    s = "xyz";
    EXPECT_EQ(s.GetData(), own);
    EXPECT_EQ(s.GetCapacity(), 10u);
    EXPECT_EQ(s.GetLength(), 3u);
    EXPECT_EQ(s.GetSpareCapacity(), 7u);

    // The second owner makes the old buffer off limits, so the next assignment allocates one that
    // fits its 3 characters.
    DString other = s;
    s = "uvw";
    EXPECT_NE(s.GetData(), own);
    EXPECT_EQ(s.GetCapacity(), 3u);
    EXPECT_EQ(Text(other), "xyz");

    // Text of a private UTF-16 buffer becomes an 8-bit string.
    DString wide(u"wide text");
    wide = "abc";
    EXPECT_FALSE(wide.IsWide());
    EXPECT_EQ(Text(wide), "abc");

    // Assigning part of its own text.
    DString self("prefix-body");
    // Source and destination overlap: the 4 characters of "body" have to move from index 7 to the
    // front of the same buffer.
    self.AssignText(self.CStr() + 7);
    EXPECT_EQ(Text(self), "body");
}

TEST(DStringTest, WidthFollowsTheCharactersStored)
{
    DString s("abc");
    s.SetAt(1, 0x263A);
    EXPECT_TRUE(s.IsWide());
    EXPECT_EQ(Units(s), u"a\u263Ac");
    // The field holds 7, one more than the 6 bytes of text that GetByteLength reports. GetByteSize
    // adds a two-byte terminator and gives 8.
    EXPECT_EQ(s.GetData()->byteLength, 7u);
    EXPECT_EQ(s.GetByteLength(), 6u);
    EXPECT_EQ(s.GetByteSize(), 8u);
    EXPECT_FALSE(s.FitsInNarrow());
    // This conversion loses information: a character above 255 becomes "*". FitsInNarrow tells
    // beforehand whether that would happen.
    s.ConvertToNarrow();
    EXPECT_EQ(Text(s), "a*c");

    DString w(u"\u00e9t\u00e9"); // UTF-16 with characters up to 255
    EXPECT_TRUE(w.IsWide());
    EXPECT_TRUE(w.FitsInNarrow());
    w.ConvertToNarrow();
    EXPECT_EQ(Text(w), "\xe9t\xe9");

    // The arguments are a character and a repeat count; the cast gives the first one the character
    // type.
    DString fill(char16_t(0x416), 3);
    EXPECT_TRUE(fill.IsWide());
    EXPECT_EQ(Units(fill), u"\u0416\u0416\u0416");

    DString mixed("ab");
    mixed += DString(u"\u0416");
    mixed += "cd";
    EXPECT_EQ(Units(mixed), u"ab\u0416cd");

    // Writing at the capacity grows the buffer instead of losing the terminator.
    DString grow("abc");
    // Index 3 is where the terminator stands, so this write makes the string one character longer.
    grow.SetAt(3, 'd');
    EXPECT_EQ(Text(grow), "abcd");
}

TEST(DStringTest, AppendingItsOwnTextIsSafe)
{
    DString s("abc");
    // Here and below the source lies in the buffer being extended, so releasing or overwriting
    // that buffer before the copy would damage the text.
    s += s;
    EXPECT_EQ(Text(s), "abcabc");
    s.AppendText(s.CStr() + 4);
    EXPECT_EQ(Text(s), "abcabcbc");
    s.AppendBytes(s.CStr(), 2);
    EXPECT_EQ(Text(s), "abcabcbcab");
    s.AppendFormat("-%s", s.CStr());
    EXPECT_EQ(Text(s), "abcabcbcab-abcabcbcab");
    // The old text is an argument of the format that replaces it, so the result has to be complete
    // before the old buffer is given up.
    s.Format("[%s]", s.CStr());
    EXPECT_EQ(Text(s), "[abcabcbcab-abcabcbcab]");
}

TEST(DStringTest, SubstringsAndAccess)
{
    const DString s("abcdef");
    EXPECT_EQ(Text(s.Right(3)), "def");
    EXPECT_EQ(Text(s.MidN(2, 100)), "cdef");
    // A start beyond the end gives an empty string, and a count that is too large is cut at the
    // end.
    EXPECT_TRUE(s.MidN(7, 1).IsEmpty());
    // A substring that covers the whole text shares the buffer instead of copying it.
    EXPECT_EQ(s.Mid(0).GetData(), s.GetData());
    EXPECT_EQ(s.Right(10).GetData(), s.GetData());
    EXPECT_EQ(Units(DString(u"ab\u0416d").MidN(1, 2)), u"b\u0416");

    EXPECT_EQ(s.GetAtChecked(6), 0);
    const DString high("\xe9");
    // The byte 0xE9 is negative as a signed char: GetAt widens it to 0x00E9, while GetAtSigned
    // extends the sign and gives 0xFFE9.
    EXPECT_EQ(high.GetAt(0), 0xE9);
    EXPECT_EQ(high.GetAtSigned(0), 0xFFE9);

    DString edit("abcdef");
    edit.Delete(1, 2);
    EXPECT_EQ(Text(edit), "adef");
    edit.InsertChar(1, 0x416);
    EXPECT_EQ(Units(edit), u"a\u0416def");
    // Only the 3 characters from index 2 on exist, so the count of 100 is cut to that.
    edit.ReplaceRange(2, 100, "XY");
    EXPECT_EQ(Units(edit), u"a\u0416XY");
}

TEST(DStringTest, ComparisonInEveryWidth)
{
    struct Case
    {
        DString a, b;
        int sign;
        int noCaseSign;
    };
    // The "_" rows show the folding direction, because "_" (0x5F) lies between "A" (0x41) and "a"
    // (0x61). Folded to lower case it sorts before the letter, folded to upper case after it, so
    // the width of the operands can change the order. The 0xE9 row requires bytes to compare as
    // unsigned.
    const Case cases[] = {
        {"", "x", -1, -1},     {"x", "", 1, 1},     {"", "", 0, 0},     {"b", u"a", 1, 1}, {u"a", "b", -1, -1},
        {"abc", "ABD", 1, -1}, {"\xe9", "e", 1, 1}, {"_", "a", -1, -1}, // 8-bit pair: letters folded to lower case
        {u"_", "a", -1, 1},                                             // UTF-16 side: letters folded to upper case
        {"_", u"a", -1, 1},
    };
    // Only the sign of a comparison is tested, so results are reduced to -1, 0 or 1 first.
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << Units(c.a).size() << "/" << Units(c.b).size());
        EXPECT_EQ(sign(c.a.Compare(c.b)), c.sign);
        EXPECT_EQ(sign(c.a.CompareNoCase(c.b)), c.noCaseSign);
    }
    EXPECT_EQ(DString("abcX").CompareTextN("abcY", 3), 0);
    // With a count of 0 the two forms differ: this one still puts the empty string before "a", the
    // one ignoring case reports them equal.
    EXPECT_LT(DString("").CompareTextN("a", 0), 0);
    EXPECT_EQ(DString("").CompareTextNoCaseN("a", 0), 0);
    EXPECT_EQ(DString("HeLLo").CompareTextNoCaseN("hellO world", 5), 0);
    // A null text is accepted and sorts before "a".
    EXPECT_GT(DString("a").CompareText(nullptr), 0);
}

TEST(DStringTest, Search)
{
    const DString s("abcabc");
    // False as the last argument searches backwards from the given index: from 5 the nearest "a"
    // is at 3. The index must lie inside the text, so 6 finds nothing.
    EXPECT_EQ(s.FindChar('a', 5, false), 3);
    EXPECT_EQ(s.FindChar('a', 6, false), -1);
    EXPECT_EQ(s.FindChar('c', 3), 5);
    EXPECT_EQ(s.FindText("ca"), 2);
    EXPECT_EQ(s.FindText("ab", 1), 3);
    EXPECT_EQ(s.FindText("ab", 6), -1);
    EXPECT_EQ(s.FindTextNoCase("BCA"), 1);
    // Texts of different width can be searched for in each other; here the narrow text cannot
    // contain the character.
    EXPECT_EQ(s.FindString(DString(u"\u0416")), -1);
    EXPECT_EQ(DString(u"x\u0416y").FindString(DString(u"\u0416y")), 1);
    // Lines are the line breaks plus one, so an empty string has one line and a final break starts
    // another.
    EXPECT_EQ(DString().CountLines(), 1u);
    EXPECT_EQ(DString("a\nb\n").CountLines(), 3u);
    EXPECT_EQ(DString("a\nb\n").CountLines(2), 2u);
}
} // namespace
