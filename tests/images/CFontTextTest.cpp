// Measuring, drawing, wrapping and boxed text over glyphs of known widths.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/images/FrameTestHelpers.h"
#include "tests/images/KnownWidthFont.h"
#include "images/CFont.h"
#include "images/CFrame.h"
#include "images/TestSeams.h"

namespace
{
class CFontTextTest : public ::testing::Test
{
protected:
    CFontTextTest() { dest_.Create(300, 60, 32); }

    // The code drawn at (x, y), 0 where nothing was drawn.
    uint32_t CodeAt(int32_t x, int32_t y)
    {
        uint32_t value;
        std::memcpy(&value, PixelAt(dest_, uint32_t(x), uint32_t(y)), 4);
        return value & 0xFFFFFFu;
    }
    // The first column of row y holding something, or -1.
    int32_t FirstDrawn(int32_t y)
    {
        for (int32_t x = 0; x < dest_.GetWidth(); ++x)
            if (CodeAt(x, y))
                return x;
        return -1;
    }

    KnownWidthFont font_;
    CFrame dest_;
};

TEST_F(CFontTextTest, AlignmentPlacesTheTextByItsWidth)
{
    struct Case
    {
        int32_t align;
        int32_t start;
    };
    // "aaaax" is 51 wide.
    for (Case c : {Case{0, 100}, Case{1, 75}, Case{2, 49}, Case{7, 100}})
    {
        dest_.Clear();
        font_.DrawTextA(&dest_, 100, 5, "aaaax", c.align, 0);
        EXPECT_EQ(FirstDrawn(5), c.start) << c.align;
        EXPECT_EQ(CodeAt(c.start + 50, 5), uint32_t('x'));
        EXPECT_EQ(CodeAt(c.start + 51, 5), 0u);
    }
}

TEST_F(CFontTextTest, FixedWidthCellsCentreEachGlyph)
{
    font_.DrawTextA(&dest_, 0, 0, "10", 0, '0');
    EXPECT_EQ(FirstDrawn(0), 1); // a glyph 2 narrower starts 1 into its cell
    EXPECT_EQ(CodeAt(8, 0), uint32_t('0'));
    EXPECT_EQ(CodeAt(15, 0), uint32_t('0'));

    // Centred: the width counts the byte 233, which is drawn.
    dest_.Clear();
    const char text[] = {'1', char(233), 0};
    font_.DrawTextA(&dest_, 100, 0, text, 1, '0');
    EXPECT_EQ(FirstDrawn(0), 100 - 8 + 1);
    EXPECT_EQ(CodeAt(108, 0), 233u);

    // A fixed character below 20 means proportional spacing.
    dest_.Clear();
    font_.DrawTextA(&dest_, 0, 0, "1a", 0, 10);
    EXPECT_EQ(CodeAt(6, 0), uint32_t('a'));
}

TEST_F(CFontTextTest, ControlCodesAreSkippedWithoutGlyphs)
{
    font_.DrawTextA(&dest_, 0, 0,
                    "a\x05\x0b"
                    "a",
                    0, 0);
    EXPECT_EQ(CodeAt(10, 0), uint32_t('a'));
    EXPECT_EQ(font_.PeekGlyph(5), nullptr);
    EXPECT_EQ(font_.PeekGlyph(11), nullptr);
    EXPECT_EQ(font_.GetTextWidth("a\x05"
                                 "a",
                                 -1),
              20u);

    // A glyph that cannot be made takes no room.
    dest_.Clear();
    font_.DrawTextA(&dest_, 0, 0, "a~a", 0, 0);
    EXPECT_EQ(CodeAt(10, 0), uint32_t('a'));
    EXPECT_EQ(font_.GetTextWidth("a~a", -1), 20u);
    EXPECT_EQ(font_.CountCharsThatFit(DString("a~a b"), 26, nullptr, false), 4u);

    // Wide text: the code unit itself.
    dest_.Clear();
    font_.DrawText(&dest_, 0, 0, DString(u"\u4E2D"), 0, 0);
    EXPECT_EQ(CodeAt(0, 0), 0x4E2Du);
}

TEST_F(CFontTextTest, WidthsAndHeights)
{
    const DString text("ab\ncd");
    EXPECT_EQ(font_.GetTextWidthD(text, -1), 40u);
    EXPECT_EQ(font_.GetTextWidthD(text, 2), 20u);
    EXPECT_EQ(font_.GetTextWidthD(text, 0), 0u);
    EXPECT_EQ(font_.GetTextWidth("ab\ncd", 2), 20u);
    EXPECT_EQ(font_.GetWidestLineWidthA("ab\nmmm\n"), 45u);
    EXPECT_EQ(font_.GetWidestLineWidthA(""), 0u);
    EXPECT_EQ(font_.GetTextHeight("", 2), kSpacing + 2);
    EXPECT_EQ(font_.GetTextHeight("a\nb", 2), 2 * (kSpacing + 2));
}

TEST_F(CFontTextTest, MultiLineTextAndNumbers)
{
    int32_t y = 0;
    EXPECT_EQ(font_.DrawMultiLineTextA(&dest_, 0, 3, "a\n\nb", 2, 0, &y), 3);
    EXPECT_EQ(y, 3 + 3 * int32_t(kSpacing + 2));
    EXPECT_EQ(CodeAt(0, 3), uint32_t('a'));
    EXPECT_EQ(CodeAt(0, 3 + 12), 0u);
    EXPECT_EQ(CodeAt(0, 3 + 24), uint32_t('b'));
    EXPECT_EQ(font_.DrawMultiLineTextA(&dest_, 0, 7, "", 2, 0, &y), 0);
    EXPECT_EQ(y, 7);
    EXPECT_EQ(font_.DrawMultiLineTextA(&dest_, 0, 0, "a\n", 2, 0, nullptr), 1);

    dest_.Clear();
    font_.DrawNumber(&dest_, 0, 40, -5, 0);
    EXPECT_EQ(CodeAt(0, 40), uint32_t('-'));
    EXPECT_EQ(CodeAt(7, 40), uint32_t('5'));
}

TEST_F(CFontTextTest, CountCharsThatFit)
{
    struct Case
    {
        const char* text;
        int32_t width;
        bool breakWords;
        uint32_t count;
        const char* line;
    };
    const Case cases[] = {
        {"aa aa", 46, false, 5, "aa aa"}, {"aa aa aa", 46, false, 3, "aa"}, // the last word fits only without its space
        {"aa   aa", 31, false, 4, "aa"},                                    // spaces one at a time
        {"aa\naa", 100, false, 3, "aa"},                                    // a line feed ends the line
        {"aaaaa", 25, true, 2, "aa"},                                       // broken inside the word
        {"aaaaa", 25, false, 0, ""},      {"aaa\nbb", 25, true, 0, ""},     // the first word ends in a line feed
        {"aa", 0, true, 0, ""},           {"aa aa\nbb", -1, false, 6, "aa aa"}, // negative: up to the first line feed
    };
    for (const Case& c : cases)
    {
        DString line;
        EXPECT_EQ(font_.CountCharsThatFit(DString(c.text), c.width, &line, c.breakWords), c.count) << c.text;
        EXPECT_STREQ(line.CStr(), c.line) << c.text;
    }
}

TEST_F(CFontTextTest, WrapTextAndCountLines)
{
    struct Case
    {
        const char* text;
        int32_t width;
        const char* wrapped;
        int32_t lines;
    };
    const Case cases[] = {
        {"aa aa aa", 46, "aa\naa aa", 2},
        {"aa\n", 100, "aa", 1},
        {"aa\n\naa", 100, "aa\n\naa", 3},
        {"aaaaa", 25, "aa\naa\na", 3},
        {"  aa", 100, "  aa", 1},
        {"", 10, "", 0},
        // Nothing fits while text remains: wrapping stops, counting ends.
        {"mmm", 10, "", 1},
        {"a mmm", 14, "a\n\n", 3},
    };
    for (const Case& c : cases)
    {
        DString out;
        font_.WrapTextA(&out, c.text, c.width);
        EXPECT_STREQ(out.CStr(), c.wrapped) << c.text;
        EXPECT_EQ(font_.CountWrappedLines(c.text, c.width), c.lines) << c.text;
    }
}

TEST_F(CFontTextTest, DrawWrappedTextSkipsLeadingSpaces)
{
    const int32_t height = font_.DrawWrappedText(&dest_, 0, 0, DString("aa   aa"), 31, 1, 0);
    EXPECT_EQ(height, 2 * int32_t(kSpacing + 1));
    EXPECT_EQ(CodeAt(0, 11), uint32_t('a')); // the second line starts at its word
    EXPECT_EQ(font_.DrawWrappedText(nullptr, 0, 0, DString("aaaaa"), 25, 0, 0), 3 * int32_t(kSpacing));
}

TEST_F(CFontTextTest, BoxLayout)
{
    struct Case
    {
        const char* text;
        CFont::BoxParams box;
        int32_t lines;
        int32_t height;
        int32_t width;
    };
    const int32_t step = kSpacing + 2;
    const Case cases[] = {
        {"aa aa", {100, 2, 0, 0, 0, 0, 0, 0}, 1, step - 2, 45},
        // A first line too narrow for the first word stays empty and counts.
        {"aaa bb", {100, 2, 0, 80, 0, 0, 0, 0}, 2, 2 * step - 2, 55},
        // Empty paragraphs: nothing when the first line is as wide, one line
        // when it is narrower.
        {"aa\n\naa", {100, 2, 0, 0, 0, 0, 0, 0}, 2, 2 * step - 2, 20},
        {"aa\n\naa", {100, 2, 0, 95, 0, 0, 0, 0}, 5, 5 * step - 2, 20},
        // Right edges of centred and right-justified lines.
        {"aa", {100, 2, 1, 0, 0, 1, 0, 0}, 1, step - 2, 60},
        {"aa", {100, 2, 2, 10, 10, 2, 0, 0}, 1, step - 2, 90},
        {"", {100, 4, 0, 0, 0, 0, 0, 0}, 0, -4, 0},
    };
    for (const Case& c : cases)
    {
        const DString text(c.text);
        EXPECT_EQ(font_.DrawTextInBox(nullptr, 0, 0, text, c.box), c.lines) << c.text;
        EXPECT_EQ(font_.GetWrappedTextHeight(text, c.box), c.height) << c.text;
        EXPECT_EQ(font_.GetWrappedTextWidth(text, c.box), c.width) << c.text;
    }
}

TEST_F(CFontTextTest, BoxLinesAreDrawnAtTheirJustification)
{
    // The first line is centred on the middle, the next ends at the right edge.
    const CFont::BoxParams box{100, 0, 1, 0, 0, 2, 0, 0};
    EXPECT_EQ(font_.DrawTextInBox(&dest_, 10, 0, DString("aaaaa aaaaa\naa"), box), 3);
    EXPECT_EQ(FirstDrawn(0), 10 + 50 - 25);
    EXPECT_EQ(FirstDrawn(kSpacing), 10 + 100 - 50);
    EXPECT_EQ(FirstDrawn(2 * kSpacing), 10 + 50 - 10); // a new paragraph starts as a first line
    int32_t y = 5;
    EXPECT_EQ(font_.DrawBoxLine(&dest_, 0, &y, DString("aaaaa aaaaa"), {60, 3, 0, 0, 0, 0, 0, 0}), 2);
    EXPECT_EQ(y, 5 + 2 * int32_t(kSpacing + 3));
}

TEST_F(CFontTextTest, WrappedLayoutIsCachedUntilTextParametersOrGlyphsChange)
{
    DString text("aa aa");
    const CFont::BoxParams box{40, 0, 0, 0, 0, 0, 0, 0};
    font_.GetWrappedTextHeight(text, box);
    EXPECT_EQ(font_.GetWrappedTextWidth(text, box), 20);
    EXPECT_EQ(ImagesTestSeams::LayoutCount(font_), 1u);
    text = "aaa aa";
    EXPECT_EQ(font_.GetWrappedTextWidth(text, box), 30);
    EXPECT_EQ(ImagesTestSeams::LayoutCount(font_), 2u);
    CFont::BoxParams wider = box;
    wider.width = 100;
    EXPECT_EQ(font_.GetWrappedTextWidth(text, wider), 55);
    EXPECT_EQ(ImagesTestSeams::LayoutCount(font_), 3u);
    font_.ReleaseGlyphs(); // a new size or file: the old layout is stale
    font_.GetWrappedTextWidth(text, wider);
    EXPECT_EQ(ImagesTestSeams::LayoutCount(font_), 4u);
}

} // namespace
