/*
 * Checks helpers for C strings: whitespace tests, edits that ignore case, and conversion between
 * bytes and hexadecimal text. The edits change the caller's buffer, which therefore has to be
 * writable.
 */
#include "foundation/Str.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace
{
TEST(StrTest, WhitespaceAndBlanks)
{
    // The terminator counts as whitespace, while vertical tab, form feed and the no-break space do
    // not.
    EXPECT_TRUE(Str_IsWhitespace(0));
    for (unsigned c : {unsigned('\t'), unsigned(' '), unsigned('\r'), unsigned('\n')})
        EXPECT_TRUE(Str_IsWhitespace(c));
    for (unsigned c : {unsigned('\v'), unsigned('\f'), unsigned('a'), 0xA0u})
        EXPECT_FALSE(Str_IsWhitespace(c));
    EXPECT_TRUE(Str_IsBlank(" \t\r\n"));
    EXPECT_FALSE(Str_IsBlank(" x"));
    const char* text = " \tword rest";
    EXPECT_STREQ(Str_SkipWhitespace(text), "word rest");
    EXPECT_STREQ(Str_FindWhitespace(text + 2), " rest");
}

TEST(StrTest, InPlaceEdits)
{
    char text[] = "Ball.TGA";
    // An empty suffix, or one longer than the text, is reported as not removed and leaves the text
    // alone.
    EXPECT_FALSE(Str_RemoveSuffixNoCase(text, ""));
    EXPECT_FALSE(Str_RemoveSuffixNoCase(text, "long suffix.tga"));
    EXPECT_TRUE(Str_RemoveSuffixNoCase(text, ".tga"));
    EXPECT_STREQ(text, "Ball");
    EXPECT_TRUE(Str_RemovePrefixNoCase(text, "bA"));
    EXPECT_STREQ(text, "ll");

    EXPECT_EQ(Str_FindNoCase("", ""), nullptr);
    const char* hay = "Find the NEEDLE";
    EXPECT_EQ(Str_FindNoCase(hay, "needle"), hay + 9);
    EXPECT_EQ(Str_FindNoCase(hay, "needles"), nullptr);

    char* copy = Str_Duplicate(hay);
    EXPECT_STREQ(copy, hay);
    // The copy belongs to the caller and is released with free, not delete.
    std::free(copy);
    EXPECT_EQ(Str_Duplicate(nullptr), nullptr);
}

TEST(StrTest, HexBothWays)
{
    const unsigned char bytes[] = {0x00, 0x3A, 0x26, 0xFF};
    char hex[9];
    Str_ToHex(hex, bytes, 4);
    EXPECT_STREQ(hex, "003A26FF");
    unsigned char back[4] = {};
    EXPECT_EQ(Str_FromHex(back, "003a26ff", 4), 4u);
    EXPECT_EQ(std::memcmp(back, bytes, 4), 0);
    // Five digits make 5 / 2 = 2 whole bytes; the odd last digit is ignored.
    EXPECT_EQ(Str_FromHex(back, "12345", 4), 2u); // half the text's length
    EXPECT_EQ(Str_FromHex(back, "1234", 1), 1u);  // and at most the maximum
}
} // namespace
