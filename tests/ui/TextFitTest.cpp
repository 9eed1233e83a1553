// Text shortened to the room it is drawn in: at a word with "...", at a
// whole character when the first word is too long, never cut mid-letter.
#include <gtest/gtest.h>

#include <string>

#include "foundation/DString.h"
#include "images/CFont.h"
#include "ui/TextFit.h"
#include "tests/ui/UiTestFixture.h"

namespace
{

class TextFitTest : public UiTest
{
protected:
    int32_t TextWidth(const char* text) { return int32_t(font_.GetTextWidthD(DString(text), -1)); }
    std::string Fit(const char* text, int32_t width) { return TextFit_ToWidth(&font_, DString(text), width).CStr(); }
};

TEST_F(TextFitTest, LongTextEndsInAnEllipsisAfterItsLastWholeWordThatLeavesRoom)
{
    const char* text = "Brick Tool Palette";
    EXPECT_EQ(Fit(text, TextWidth(text)), text) << "what fits stays whole";
    EXPECT_EQ(Fit(text, TextWidth("Brick Tool...")), "Brick Tool...");
    EXPECT_EQ(Fit(text, TextWidth("Brick Tool...") - 1), "Brick...");
    EXPECT_EQ(Fit(text, TextWidth("Brick Too...")), "Brick...") << "never part of a word after a whole one";
    // Not even the first word fits: whole characters, then the ellipsis.
    EXPECT_EQ(Fit("Environment", TextWidth("Envi...")), "Envi...");
    EXPECT_EQ(Fit("Environment", TextWidth("...")), "...");
    EXPECT_EQ(Fit("Environment", TextWidth("...") - 1), "") << "nothing rather than a cut letter";
    EXPECT_EQ(Fit("two\nlines", 1), "two\nlines") << "wrapped text is left to its window";
    EXPECT_EQ(TextFit_ToWidth(nullptr, DString(text), 1).CStr(), std::string(text));
}

TEST_F(TextFitTest, PaddingBlanksGoBeforeAnyWordIsShortened)
{
    EXPECT_EQ(Fit("    OK    ", TextWidth("    OK    ")), "    OK    ") << "what fits keeps its padding";
    uint32_t first = 99;
    EXPECT_EQ(TextFit_ToWidth(&font_, DString("    OK    "), TextWidth("OK"), &first).CStr(), std::string("OK"));
    EXPECT_EQ(first, 4u) << "where the shown text begins, for the hot key";
    EXPECT_EQ(Fit(" Brick Tool ", TextWidth("Brick...")), "Brick...");
    EXPECT_EQ(Fit("      ", 1), "");
}

} // namespace
