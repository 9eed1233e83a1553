#include "platform/MessageBox.h"
#include "platform/Platform.h"
#include "tests/support/ReportCapture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{

TEST(MessageBoxTest, HeadlessWritesTitleBarTextToStandardError)
{
    ASSERT_TRUE(Platform_IsHeadless()) << "tests run with PELLORIN_HEADLESS=1";
    testing::internal::CaptureStderr();
    MessageBox_Show("Program Already Running", "Caf\xE9 is open.");
    MessageBox_Show(nullptr, nullptr);
    // ISO 8859-1 in, UTF-8 out.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Program Already Running|Caf\xC3\xA9 is open.\n|\n");
}

TEST(MessageBoxTest, CaptureTakesTheBoxInsteadOfShowingIt)
{
    testing::internal::CaptureStderr();
    {
        ReportCapture capture;
        MessageBox_Show("Title", "Text");
        ASSERT_EQ(capture.Reports().size(), 1u);
        EXPECT_EQ(capture.Reports()[0].title, "Title");
        EXPECT_EQ(capture.Reports()[0].text, "Text");
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// One pixel per character, except 'W', which is three wide.
int32_t MeasureCharacters(std::string_view line)
{
    int32_t width = 0;
    for (char c : line)
        width += c == 'W' ? 3 : 1;
    return width;
}

TEST(MessageBoxTest, WrapKeepsEveryLineWithinTheWidth)
{
    struct Case
    {
        const char* text;
        int32_t width;
        const char* wrapped;
    };
    const Case cases[] = {
        {"short", 10, "short"},
        {"", 10, ""},
        {"one two three four", 9, "one two\nthree\nfour"},
        {"one two three four", 7, "one two\nthree\nfour"},
        // Spaces inside a line stay; the one at a break goes.
        {"End.  Next one", 10, "End.  Next\none"},
        // A word wider than a line breaks, the rest going on as usual.
        {"see abcdefghijklmnop end", 6, "see\nabcdef\nghijkl\nmnop\nend"},
        {"WWWW", 7, "WW\nWW"},
        {"WWW", 2, "W\nW\nW"},
        // Existing line breaks stay, empty lines included, each line wrapped.
        {"first line here\n\nsecond\r\nthird one", 10, "first line\nhere\n\nsecond\r\nthird one"},
    };
    for (const Case& c : cases)
    {
        const std::string wrapped = MessageBox_WrapText(c.text, c.width, MeasureCharacters);
        EXPECT_EQ(wrapped, c.wrapped) << "text \"" << c.text << "\" width " << c.width;
        std::istringstream lines(wrapped);
        for (std::string line; std::getline(lines, line);)
        {
            if (line.size() > 1)
            {
                EXPECT_LE(MeasureCharacters(line), c.width) << "line \"" << line << "\"";
            }
        }
    }
}

TEST(MessageBoxTest, WrapDropsNoCharacterButTheSpacesAtBreaks)
{
    const std::string text = "It is also possible that someone else did not check these files in: "
                             "Resources/Lists/AVeryLongFileNameWithoutSpaces.dat and more.";
    const std::string wrapped = MessageBox_WrapText(text, 20, MeasureCharacters);
    std::string joined;
    for (char c : wrapped)
        if (c != ' ' && c != '\n')
            joined += c;
    std::string expected;
    for (char c : text)
        if (c != ' ')
            expected += c;
    EXPECT_EQ(joined, expected);
}

// A line with no break at all (a damaged file quoted whole) is cut with work
// linear in its length: every character measured some times, not once per
// try at each cut.
TEST(MessageBoxTest, WrappingOneHugeWordMeasuresEachCharacterAFewTimes)
{
    for (size_t length : {size_t(1000), size_t(1) << 20})
    {
        SCOPED_TRACE(length);
        const std::string word(length, 'x');
        uint64_t measured = 0;
        const std::string wrapped = MessageBox_WrapText(word, 100, [&](std::string_view line) {
            measured += line.size();
            return MeasureCharacters(line);
        });
        EXPECT_EQ(wrapped.size(), length + (length - 1) / 100);
        // The first line is the 100 characters the width holds.
        EXPECT_EQ(wrapped.find_first_not_of('x'), 100u);
        EXPECT_EQ(wrapped[100], '\n');
        EXPECT_LE(measured, 16 * uint64_t(length));
    }
}

TEST(MessageBoxTest, ShortenKeepsTheFirstLinesAndCountsTheRest)
{
    struct Case
    {
        const char* text;
        int32_t maxLines;
        const char* shortened;
    };
    const Case cases[] = {
        {"one\ntwo\nthree", 3, "one\ntwo\nthree"},
        {"one\ntwo\nthree", 5, "one\ntwo\nthree"},
        {"one\ntwo\nthree\nfour", 3, "one\ntwo\n[... 2 more lines; the whole text is on standard error]"},
        {"one\r\ntwo\r\nthree", 2, "one\r\n[... 2 more lines; the whole text is on standard error]"},
        {"a\nb", 0, "[... 2 more lines; the whole text is on standard error]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MessageBox_ShortenText(c.text, c.maxLines), c.shortened) << c.text << " in " << c.maxLines;
}

} // namespace
