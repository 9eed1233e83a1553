// Glyphs of FreeType fonts: caching, releasing, metrics and the fatal
// reports of a font file that cannot be used.
#include "images/CFont.h"

#include <gtest/gtest.h>

#include "foundation/TestSeams.h"
#include "images/TestSeams.h"
#include "tests/images/FontTestHelpers.h"
#include "foundation/CpuInfo.h"
#include "tests/support/FrameHash.h"
#include "images/CBlitType.h"
#include "images/CFrame.h"
#include "images/FontFace.h"
#include "objects/FileNameList.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TempFolder.h"

namespace
{
// The font is declared after the data it reads, so it is destroyed first and releases its face
// while the folder is still set.
class CFontTest : public ::testing::Test
{
protected:
    ScopedFontData data_;
    DefaultFont font_;
};

uint8_t AlphaAt(CFrame* frame, uint32_t x, uint32_t y)
{
    return PixelAt(*frame, x, y)[3];
}

// Reads the settings before a glyph is asked for. The face is made on demand, so HasFace is still
// false at the end.
TEST_F(CFontTest, DefaultsNameTheDefaultFileAndTheMaskBlitType)
{
    DString name;
    GetFontFileList()->GetName(name, 0);
    EXPECT_STREQ(name.CStr(), "Resources/!default.ttf");
    EXPECT_EQ(font_.GetPointSizeValue(), 12.0f);
    EXPECT_EQ(font_.GetBlitType(), BlitType_Get(1));
    const CColor& color = font_.GetGeneratedColor();
    // Four channels of at most 255 reach 1020 only when each is 255, so one sum proves opaque
    // white.
    EXPECT_EQ(color.red + color.green + color.blue + color.alpha, 4 * 255);
    EXPECT_EQ(font_.GetGlyphTableSize(), 256u);
    EXPECT_FALSE(font_.HasFace());
}

// The result of GetLineSpacing depends on whether 'A' is cached: the first call returns the plain
// ascent, a later one takes the glyph's offset into account. The order of calls in this test is
// therefore part of what it checks.
TEST_F(CFontTest, LineSpacingBeforeAndAfterTheFirstGlyph)
{
    // Alone, the line height (the ascent) comes first and renders 'A'.
    const uint32_t ascent = font_.GetLineSpacing();
    // PeekGlyph makes nothing, so a glyph here shows that the spacing call rendered it.
    ASSERT_NE(font_.PeekGlyph('A'), nullptr);
    EXPECT_EQ(font_.GetLineHeight(), ascent);
    CFrame* a = font_.PeekGlyph('A');
    // The offset is 1 - descent, solved here for the descent. With an ascent of 12 and an offset
    // of -3, the descent is 4, the height 16 and the later spacing 12 + 1 - 4 = 9.
    const int32_t descent = 1 - a->GetYOffset();
    EXPECT_GT(descent, 0);
    EXPECT_EQ(a->GetHeight(), uint32_t(int32_t(ascent) + descent));
    EXPECT_EQ(font_.GetLineSpacing(), ascent + 1 - uint32_t(descent));
}

TEST_F(CFontTest, GlyphsAreCachedAndFollowTheColour)
{
    CFrame* a = font_.GetGlyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetBitDepth(), 32u);
    // The same pointer, not an equal picture: the second call must come from the table.
    EXPECT_EQ(font_.GetGlyph('A'), a);
    EXPECT_EQ(a->GetXOffset(), 0);

    // Coverage is alpha, the colour fills the glyph's box; some edge pixels
    // are translucent.
    bool opaque = false, translucent = false;
    for (uint32_t y = 0; y < a->GetHeight(); ++y)
        for (uint32_t x = 0; x < a->GetWidth(); ++x)
        {
            const uint8_t alpha = AlphaAt(a, x, y);
            opaque |= alpha == 255;
            translucent |= alpha > 0 && alpha < 255;
            if (alpha)
            {
                // Byte 2 is red, full for the default white even where the edge is translucent;
                // coverage must not darken the colour.
                EXPECT_EQ(PixelAt(*a, x, y)[2], 255);
            }
        }
    EXPECT_TRUE(opaque);
    EXPECT_TRUE(translucent);

    // A new colour applies to glyphs made afterwards; alpha becomes 255.
    CColor red(255, 0, 0, 40);
    // The alpha of 40 is there to be replaced: coverage alone decides how opaque a glyph's pixels
    // are.
    font_.SetGeneratedColor(&red);
    CFrame* b = font_.GetGlyph('B');
    EXPECT_EQ(font_.GetGeneratedColor().alpha, 255);
    bool redSeen = false;
    for (uint32_t y = 0; y < b->GetHeight(); ++y)
        for (uint32_t x = 0; x < b->GetWidth(); ++x)
            if (AlphaAt(b, x, y) == 255)
                redSeen = PixelAt(*b, x, y)[1] == 0 && PixelAt(*b, x, y)[2] == 255;
    EXPECT_TRUE(redSeen);
    // A colour change does not release glyphs, so 'A' keeps its old colour until something else
    // drops it.
    EXPECT_EQ(font_.GetGlyph('A'), a);
}

// Height and offset equal those of 'A', so glyph cells share one vertical box and only the width
// is the space's own.
TEST_F(CFontTest, SpaceIsAnEmptyCellAsWideAsItsAdvance)
{
    CFrame* space = font_.GetGlyph(' ');
    CFrame* a = font_.GetGlyph('A');
    ASSERT_TRUE(space && a);
    EXPECT_FALSE(space->HasVisiblePixels());
    EXPECT_GT(space->GetWidth(), 0u);
    EXPECT_EQ(space->GetHeight(), a->GetHeight());
    EXPECT_EQ(space->GetYOffset(), a->GetYOffset());
}

TEST_F(CFontTest, CapitalsTableGrowthAndControlCodes)
{
    font_.SetGenerateAllCaps(true);
    CFrame* a = font_.GetGlyph('a');
    EXPECT_EQ(a, font_.GetGlyph('A'));
    // The capital is stored once, under 'A'; the slot of the small letter stays empty.
    EXPECT_EQ(font_.PeekGlyph('a'), nullptr);
    EXPECT_EQ(font_.PeekGlyph('A'), a);
    // '{' is 123, the first code after 'z' (122).
    EXPECT_NE(font_.GetGlyph('{'), a); // outside a..z: unchanged

    font_.GetGlyph(300);
    // Code 300 needs slots 0 to 300, hence 301. Growing must carry over the glyph pointers already
    // stored, which the next check confirms for 'A'.
    EXPECT_EQ(font_.GetGlyphTableSize(), 301u);
    EXPECT_EQ(font_.PeekGlyph('A'), a);
    font_.GetGlyph(0x4E2D); // a character the font lacks: its missing-glyph shape
    EXPECT_NE(font_.PeekGlyph(0x4E2D), nullptr);

    // Codes 19 and 10 yield neither glyph nor width, and asking for them leaves no entry in the
    // table.
    EXPECT_EQ(font_.GetGlyphInt(19), nullptr);
    EXPECT_EQ(font_.GetCharWidth(10), 0u);
    EXPECT_EQ(font_.PeekGlyph(19), nullptr);
    EXPECT_EQ(font_.PeekGlyph(10), nullptr);
}

TEST_F(CFontTest, ChangingTheSizeReleasesGlyphsAndFace)
{
    font_.GetGlyph('A');
    const uint32_t height12 = font_.GetLineHeight();
    EXPECT_TRUE(font_.HasFace());
    font_.SetPointSize(20.0f);
    EXPECT_FALSE(font_.HasFace());
    EXPECT_EQ(font_.PeekGlyph('A'), nullptr);
    // No glyph is requested first: the line height makes the face again by itself, at the new
    // size.
    EXPECT_GT(font_.GetLineHeight(), height12);

    struct Case
    {
        float size;
        int32_t expected;
    };
    // 12.2 tells rounding up from rounding to nearest, which would give 12; a whole size must stay
    // as it is.
    for (Case c : {Case{12.2f, 13}, Case{12.0f, 12}})
    {
        font_.SetPointSize(c.size);
        EXPECT_EQ(font_.GetPointSize(), c.expected) << c.size;
    }
}

TEST_F(CFontTest, LineHeightMakesTheFaceAgainAfterTheEditorReleasedIt)
{
    font_.GetGlyph('A');
    font_.SetPointSize(16.0f);
    font_.GetGlyph('A');
    const uint32_t expected = font_.GetLineHeight();
    font_.SetPointSize(16.0f);
    font_.GetGlyph('A');
    // This leaves a cached 'A' without a face, a state SetPointSize does not produce because it
    // drops both.
    font_.AddCustomEditorControls(nullptr); // the face goes, glyphs stay
    EXPECT_FALSE(font_.HasFace());
    EXPECT_NE(font_.PeekGlyph('A'), nullptr);
    EXPECT_EQ(font_.GetLineHeight(), expected);
}

TEST_F(CFontTest, TheLibraryLivesWhileFacesDo)
{
    // The counts below are global, so they hold only if nothing else has a face open.
    ASSERT_EQ(FreeType_GetFaceCount(), 0u);
    {
        // The inner scope ends this font's life: its destructor must give back the second face.
        DefaultFont other;
        font_.GetGlyph('A');
        other.GetGlyph('A');
        EXPECT_EQ(FreeType_GetFaceCount(), 2u);
        // Drops the face of font_ from the count of 2; the library stays up because the other font
        // still holds one.
        font_.ReleaseGlyphs();
        EXPECT_TRUE(FreeType_IsLibraryUp());
    }
    EXPECT_EQ(FreeType_GetFaceCount(), 0u);
    EXPECT_FALSE(FreeType_IsLibraryUp());
    // The library can be started again after it was shut down with the last face.
    font_.GetGlyph('A');
    EXPECT_TRUE(FreeType_IsLibraryUp());
}

// GetGlyph returns a shape even for characters the font lacks, so a non-null glyph proves nothing;
// HasCharacter is the way to tell.
TEST_F(CFontTest, AFaceTellsItsOwnCharactersFromTheMissingGlyph)
{
    FreeTypeFace face("Resources/!default.ttf", 12.0f);
    EXPECT_TRUE(face.HasCharacter('A'));
    EXPECT_TRUE(face.HasCharacter(0x25B2));
    EXPECT_FALSE(face.HasCharacter(0x4E00)) << "no CJK ideographs in this face";
}

TEST(FreeTypeFace, AFileThatIsNoFontEndsTheProcessWithItsName)
{
    TempFolder dir;
    // Declared after the folder it points to, so it is undone before that folder is removed.
    ScopedDataFolder data(dir.Path());
    dir.WriteText("Resources/broken.ttf", "not a font at all");
    // One file exists with unusable content, the other does not exist; both must lead to the same
    // report.
    for (const char* name : {"Resources/broken.ttf", "Resources/missing.ttf"})
    {
        // A new capture on each pass keeps the count of one report true for the second file as
        // well.
        ReportCapture capture;
        const std::optional<int> status = capture.Run([name] { FreeTypeFace face(name, 12.0f); });
        ASSERT_EQ(status, 1) << name;
        ASSERT_EQ(capture.Reports().size(), 1u);
        EXPECT_EQ(capture.Reports()[0].title, "FATAL ERROR");
        EXPECT_EQ(capture.Reports()[0].text,
                  std::string(name) + " is not a font file or could not be opened\n  error = 0x0000\n");
        // A constructor that fails must not leave a face counted, or the library would stay up.
        EXPECT_EQ(FreeType_GetFaceCount(), 0u);
        EXPECT_FALSE(FreeType_IsLibraryUp());
    }
}

TEST_F(CFontTest, ALineOfTextMatchesItsPinnedPicture)
{
    // As the game draws: glyphs run-length encoded for a 565 screen, drawn
    // with the font's own "Transparent Mask".
    ScopedScreenDepth depth(16);
    // The pinned hash must not depend on the processor's vector support. The setting is global, so
    // the last line of the test puts detection back.
    Cpu_ForceVectorForms(CpuVectorForms::Off);
    font_.SetPointSize(20.0f);
    CFrame screen;
    screen.Create(800, 600, 16);
    screen.Fill(CColor(0, 0, 96));
    font_.DrawTextA(&screen, 400, 280, "Pellorin: 1,234 points!", 1, 0);
    // The hash covers the whole frame, so a shift of one pixel or a changed blend shows up, not
    // just a missing letter.
    EXPECT_EQ(FrameHash(screen), 0x936246f29606375aull);
    CFrame* glyph = font_.GetGlyph('P');
    EXPECT_EQ(glyph->GetStorageKind(), CFrame::kStorageRleAlpha);
    EXPECT_EQ(glyph->GetBitDepth(), 16u);
    Cpu_ForceVectorForms(CpuVectorForms::Detected);
}

TEST_F(CFontTest, TextOnA32BitFrameKeepsItsTranslucentEdges)
{
    font_.SetBlitTypeIndex(0);
    CFrame frame;
    frame.Create(200, 40, 32);
    font_.DrawTextA(&frame, 5, 5, "Wave", 0, 0);
    int translucent = 0, opaque = 0;
    for (uint32_t y = 0; y < frame.GetHeight(); ++y)
        for (uint32_t x = 0; x < frame.GetWidth(); ++x)
        {
            const uint8_t alpha = PixelAt(frame, x, y)[3];
            // Each comparison adds 0 or 1. The bounds of 10 are loose, so they do not depend on
            // the exact shapes of the letters.
            translucent += alpha > 0 && alpha < 255;
            opaque += alpha == 255;
        }
    EXPECT_GT(translucent, 10);
    EXPECT_GT(opaque, 10);
}

} // namespace
