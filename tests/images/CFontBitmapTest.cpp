// Bitmap fonts: cutting fixed-width and dotted glyph strips, and the
// FreeType fallback outside the strip.
#include "images/CFontBitmap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "images/TestSeams.h"
#include "tests/images/FontTestHelpers.h"
#include "images/CFontList.h"
#include "images/CFrame.h"
#include "images/FrameList.h"
#include "tests/support/ReportCapture.h"

namespace
{
// A 32-bit strip whose pixels carry their column in blue (alpha 0, so no
// pixel is a dot), with dots where asked.
struct Strip
{
    // The column is kept in one byte, so it repeats every 256 columns: in a strip 950 wide, column
    // 266 reads 10 just as column 10 does. Compare only low columns.
    Strip(uint32_t width, uint32_t height)
    {
        frame.Create(width, height, 32);
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x)
                PixelAt(frame, x, y)[0] = uint8_t(x);
    }
    // Sets alpha alone, so a dotted pixel still tells its column through blue.
    void Dot(uint32_t x, uint32_t y) { PixelAt(frame, x, y)[3] = 255; }
    CFrame frame;
};

// data_ is declared before font_, so it is built first and destroyed last, and the font lives
// wholly inside it.
class CFontBitmapTest : public ::testing::Test
{
protected:
    CFontBitmapTest() { font_.ResetToDefaults(); }

    ScopedFontData data_;
    CFontBitmap font_;
};

// A glyph 10 wide that starts at column 10 is the second cell, so the strip's first cell belongs
// to code 32 and code 33 covers columns 10 to 19.
TEST_F(CFontBitmapTest, FixedWidthCells)
{
    Strip strip(950, 16);
    font_.m_fixedWidth = true;
    font_.CutGlyphs(&strip.frame);
    CFrame* glyph = font_.PeekGlyph(33);
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->GetWidth(), 10u);
    EXPECT_EQ(glyph->GetHeight(), 16u);
    EXPECT_EQ(PixelAt(*glyph, 0, 0)[0], 10);
    EXPECT_EQ(PixelAt(*glyph, 9, 15)[0], 19);
    // Without dots there is no top line or baseline to read: the offset stays 0 and the line
    // height is the full 16 rows.
    EXPECT_EQ(glyph->GetYOffset(), 0);
    EXPECT_EQ(font_.GetLineHeight(), 16u);
    // The two codes pin the upper end of the default range: 125 is cut, 126 has no glyph.
    EXPECT_NE(font_.PeekGlyph(125), nullptr);
    EXPECT_EQ(font_.PeekGlyph(126), nullptr);
}

// Column 0 carries the vertical metrics (top line in row 2, baseline in row 14) and the bottom row
// carries the glyph ends. Neither belongs to a glyph, so 'a' starts at column 1 and glyphs are 20
// - 1 = 19 rows high.
TEST_F(CFontBitmapTest, DottedStrip)
{
    Strip strip(20, 20);
    strip.Dot(0, 2);
    strip.Dot(0, 14);
    for (uint32_t x : {5u, 9u, 14u})
        strip.Dot(x, 19);
    font_.m_firstCode = 'a';
    font_.m_lastCode = 'e';
    font_.CutGlyphs(&strip.frame);
    struct Case
    {
        uint32_t code;
        uint32_t firstColumn;
        uint32_t width;
    };
    // Each glyph after the first begins at its predecessor's end dot; the
    // last runs out to the strip's edge, and the strip is then used up.
    for (Case c : {Case{'a', 1, 4}, Case{'b', 5, 4}, Case{'c', 9, 5}, Case{'d', 14, 6}})
    {
        // Widths follow from neighbouring dots: 'b' runs from 5 to 8 because the next dot is at 9,
        // giving 4, and 'd' runs from 14 to 19, giving 6.
        CFrame* glyph = font_.PeekGlyph(c.code);
        ASSERT_NE(glyph, nullptr) << char(c.code);
        EXPECT_EQ(glyph->GetWidth(), c.width) << char(c.code);
        EXPECT_EQ(glyph->GetHeight(), 19u);
        EXPECT_EQ(PixelAt(*glyph, 0, 0)[0], c.firstColumn) << char(c.code);
        EXPECT_EQ(glyph->GetYOffset(), -2);
    }
    // A code inside the range that finds no columns left still gets a glyph, so the pointer is not
    // null; only its pixels are invisible.
    EXPECT_FALSE(font_.PeekGlyph('e')->HasVisiblePixels()); // blank
    EXPECT_EQ(font_.GetLineHeight(), 14u);
    // Spacing is the line height plus the negative offset: 14 - 2 = 12.
    EXPECT_EQ(font_.GetLineSpacing(), 12u);
}

TEST_F(CFontBitmapTest, TopLineAndBaselineFromTheDotsOfColumnZero)
{
    struct Case
    {
        std::vector<uint32_t> dots;
        int32_t top;
        uint32_t lineHeight;
    };
    // 21 rows: the top line is sought in rows 0 to 10; without one the
    // baseline is sought from row 10 down, and is the last row without one.
    const Case cases[] = {{{12}, 0, 12}, {{}, 0, 20}, {{10, 15}, 10, 15}, {{0, 3}, 0, 3}};
    // Traced: {12} has no dot in rows 0 to 10, so the top is 0 and the baseline 12. In {10, 15}
    // row 10 still counts as the top line. In {0, 3} a top line was found, so the baseline is
    // sought right below it and row 3 is taken, although it lies above row 10.
    for (const Case& c : cases)
    {
        // A font of its own for each case, so glyphs and metrics of the previous cut cannot answer
        // for this one.
        CFontBitmap font;
        Strip strip(12, 21);
        for (uint32_t y : c.dots)
            strip.Dot(0, y);
        font.m_firstCode = font.m_lastCode = 'a';
        font.CutGlyphs(&strip.frame);
        EXPECT_EQ(font.PeekGlyph('a')->GetYOffset(), -c.top) << c.lineHeight;
        EXPECT_EQ(font.GetLineHeight(), c.lineHeight);
    }
}

// First 50 and last 49 make 49 - 50 + 1 = 0 codes, the count that a cell width must not be divided
// by.
TEST_F(CFontBitmapTest, AnEmptyRangeCutsNothing)
{
    Strip strip(10, 10);
    font_.m_firstCode = 50;
    font_.m_lastCode = 49;
    font_.CutGlyphs(&strip.frame);
    // PeekGlyph only looks into the table. GetGlyph would make the glyph through FreeType and hide
    // what the cut left behind.
    for (uint32_t code = 0; code < 256; ++code)
        EXPECT_EQ(font_.PeekGlyph(code), nullptr);
}

TEST_F(CFontBitmapTest, WithoutAFileNameGlyphsComeFromFreeType)
{
    ReportCapture capture;
    CFrame* glyph = nullptr;
    // An empty status means the call came back instead of ending the process.
    EXPECT_EQ(capture.Run([&] { glyph = font_.GetGlyph('A'); }), std::nullopt);
    ASSERT_NE(glyph, nullptr);
    // True although there was no strip: it tells that the cutting step is over, not that glyphs
    // came from one.
    EXPECT_TRUE(font_.IsCut());
    EXPECT_TRUE(font_.HasFace());
}

TEST(CFontBitmap, StripOfTheFontListWithFreeTypeOutsideIt)
{
    ScopedFontFolder folder;
    // Codes 48 to 57 are ten cells over 100 columns, so each is 10 wide and '1', the second,
    // starts at column 10.
    folder.WriteFont("Fonts/Digits", "CFontBitmap",
                     "\tBlit Type=Normal\r\n\tFirst ASCII=48\r\n\tLast ASCII=57\r\n\tFixed Width=1\r\n");
    folder.List();

    // The lookup lambda captures nothing, so the local strip has to reach it through a static
    // pointer.
    static Strip* s_strip;
    Strip strip(100, 12);
    s_strip = &strip;
    const FrameListLookup old = FrameList_SetLookup(
        [](const char* name) { return std::string(name) == "Resources/Fonts/Digits" ? &s_strip->frame : nullptr; });
    CFontBitmap* font = static_cast<CFontBitmap*>(FontList().GetAt(0));
    ASSERT_NE(font, nullptr);
    // Confirms the static_cast above before glyphs are asked of the font.
    ASSERT_EQ(font->GetClassInfo(), CFontBitmap::SGetClassInfo());
    CFrame* one = font->GetGlyph('1');
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->GetWidth(), 10u);
    EXPECT_EQ(PixelAt(*one, 0, 0)[0], 10);
    CFrame* letter = font->GetGlyph('K'); // outside the strip: FreeType
    ASSERT_NE(letter, nullptr);
    EXPECT_TRUE(letter->HasVisiblePixels());

    // A plain CFont drops its glyphs and face on a new size; here both the strip's glyph and the
    // FreeType one must keep their addresses.
    font->SetPointSize(30.0f); // releases nothing
    EXPECT_EQ(font->PeekGlyph('1'), one);
    EXPECT_EQ(font->PeekGlyph('K'), letter);

    // The lookup points at a local strip, so the former one goes back before the strip is
    // destroyed.
    FrameList_SetLookup(old);
}

TEST(CFontBitmap, AMissingStripIsTheFrameListsFatalReport)
{
    ScopedFontFolder folder;
    folder.WriteFont("Fonts/Lost", "CFontBitmap", "");
    folder.List();
    // No lookup is installed here, so the strip is sought by the frame list itself. The list is
    // filled before the capture starts, which leaves the missing strip as the one thing reported.
    ReportCapture capture;
    EXPECT_EQ(capture.Run([] { FontList().GetAt(0)->GetGlyph('A'); }), kProcessExitDataError);
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_NE(capture.Reports()[0].text.find("Resources/Fonts/Lost"), std::string::npos);
}

} // namespace
