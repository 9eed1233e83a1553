#include "platform/TextCodec.h"

#include <gtest/gtest.h>

namespace
{

TEST(TextCodecTest, Utf8ToLatin1ReplacesWhatDoesNotFitAndWhatIsMalformed)
{
    const struct
    {
        const char* utf8;
        const char* latin1;
    } cases[] = {
        {"Caf\xC3\xA9", "Caf\xE9"},
        {"\xC3\xBF\xC4\x80", "\xFF?"}, // U+00FF fits, U+0100 does not
        {"1 \xE2\x82\xAC", "1 ?"},     // euro sign
        {"\xF0\x9F\x98\x80!", "?!"},   // outside the basic plane
        {"\xFF"
         "a",
         "?a"}, // invalid lead byte
        {"\xC3"
         "a",
         "?a"},                // truncated: the next byte starts afresh
        {"\xC0\xAF", "?"},     // overlong '/'
        {"\xED\xA0\x80", "?"}, // encoded surrogate
        {"\x80\x80", "??"},    // stray continuation bytes
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextCodec_Utf8ToLatin1(c.utf8), c.latin1) << c.utf8;
}

TEST(TextCodecTest, Utf16AndUtf8RoundTripAndUnpairedSurrogatesBecomeReplacements)
{
    const std::u16string wide = u"A\u00E9\u20AC\U0001F600";
    const std::string utf8 = TextCodec_Utf16ToUtf8(wide);
    EXPECT_EQ(utf8, "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(TextCodec_Utf8ToUtf16(utf8), wide);

    EXPECT_EQ(TextCodec_Utf16ToUtf8(std::u16string{u'\xD800', u'A'}), "\xEF\xBF\xBD"
                                                                      "A");
    EXPECT_EQ(TextCodec_Utf16ToUtf8(std::u16string{u'A', u'\xDC00'}), "A\xEF\xBF\xBD");
}

} // namespace
