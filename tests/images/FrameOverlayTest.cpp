// Frame overlays: defaults, old property names, fonts, macros and the
// editor's marks.
#include "images/FrameOverlay.h"

#include <gtest/gtest.h>

#include <string>

#include "images/TestSeams.h"
#include "tests/images/FontTestHelpers.h"
#include "foundation/FileFlags.h"
#include "images/CFontList.h"
#include "images/LevelEditorState.h"
#include "images/FrameList.h"
#include "images/TextMacroList.h"
#include "objects/CObjectArrayProperty.h"
#include "tests/support/FrameHash.h"
#include "tests/support/TempFolder.h"

namespace
{
// Gives each test its own font folder and a picture to draw on. Tests compare pictures by their
// hash: two ways of describing an overlay are equal if they draw the same pixels.
class FrameOverlayTest : public ::testing::Test
{
protected:
    // Fonts A to D of 10, 14, 18 and 22 points.
    FrameOverlayTest()
    {
        // The order matters, because tests refer to fonts by their index in the list: Fonts/C is
        // index 2 and has 10 + 4 x 2 = 18 points.
        const char* names[] = {"A", "B", "C", "D"};
        for (int i = 0; i < 4; ++i)
            folder_.WriteFont(std::string("Fonts/") + names[i], "CFont",
                              "\tBlit Type=Normal\r\n\tPoint Size=" + std::to_string(10 + 4 * i) + "\r\n");
        folder_.List();
    }
    // The editor state is global and would otherwise stay open for later tests if one had opened
    // it.
    ~FrameOverlayTest() override { LevelEditor_SetOpen(false); }
    void WriteOverlay(const char* text) const { folder_.Dir().WriteText("Resources/Splash.FOO", text); }

    // One overlay on a fresh 32-bit picture.
    uint64_t Draw(CFrameOverlayOptions& options, const TextMacroList* macros = nullptr)
    {
        // Creating the picture anew removes what an earlier call drew, so the hash depends on this
        // overlay alone.
        picture_.Create(400, 120, 32);
        options.Draw(&picture_, macros);
        return FrameHash(picture_);
    }
    CFrameOverlayTextOverlay& AddOverlay(CFrameOverlayOptions& options, const char* text, uint32_t font)
    {
        // Resizing through the property keeps the array and its count in step. The returned
        // reference points into that array, so use it before another overlay is added.
        CFrameOverlayOptions::OverlaysProperty()->Resize(&options, options.m_overlayCount + 1);
        CFrameOverlayTextOverlay& overlay = options.m_overlays[options.m_overlayCount - 1];
        // The defaults have to come first, or they would overwrite the text, font and anchor set
        // below.
        overlay.ResetToDefaults();
        overlay.m_text.localized = text;
        overlay.m_fontIndex = font;
        overlay.m_anchor = {10, 20};
        return overlay;
    }

    ScopedFontFolder folder_;
    CFrame picture_;
};

TEST_F(FrameOverlayTest, DefaultsAndOldNames)
{
    CFrameOverlayTextOverlay overlay;
    overlay.ResetToDefaults();
    EXPECT_STREQ(overlay.m_text.text.CStr(), "* Some cool message to put in the slideshow!");
    EXPECT_EQ(overlay.m_anchor.x, 0);
    EXPECT_EQ(overlay.m_anchor.y, 0);
    EXPECT_EQ(overlay.m_boxWidth, 350u);
    EXPECT_EQ(overlay.m_lineGap, 2u);
    EXPECT_EQ(overlay.m_justification, 0u);
    EXPECT_EQ(overlay.m_fontIndex, 0u);

    // The older property names have to end up in the present fields: the hot spot in m_anchor, the
    // wrapping width in m_boxWidth, and "Justify Right" as 2. The file must exist before Setup
    // lists the folder.
    WriteOverlay("CFrameOverlayOptions\r\n{\r\n\tText Font=Fonts/C\r\n"
                 "\tText Overlays=Array\r\n\t{\r\n\t\tArray Count=1\r\n"
                 "\t\tArray Item=\r\n\t\t{\r\n"
                 "\t\t\tText HotSpot Coordinates=5,6\r\n"
                 "\t\t\tText Wrapping Width=200\r\n"
                 "\t\t\tJustification=Justify Right\r\n"
                 "\t\t}\r\n\t}\r\n}\r\n");
    FrameOverlayOptionsList().Setup("Frame Overlay Options", "Resources", 0);
    CFrameOverlayOptions* options = FrameOverlayOptionsList().GetAt(
        FrameOverlayOptionsList().FindOrReportMissing("Splash", VirtualArrayBase::kNoIndex));
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->m_fontIndex, 2u);
    ASSERT_EQ(options->m_overlayCount, 1u);
    EXPECT_EQ(options->m_overlays[0].m_anchor.x, 5);
    EXPECT_EQ(options->m_overlays[0].m_anchor.y, 6);
    EXPECT_EQ(options->m_overlays[0].m_boxWidth, 200u);
    EXPECT_EQ(options->m_overlays[0].m_justification, 2u);
    FrameOverlayOptionsList().Setup("Frame Overlay Options", "Resources", 0);
}

TEST_F(FrameOverlayTest, OverlaysAreWrittenAsArrayItemsCountedFromTwoAndReadBack)
{
    TempFolder folder;
    // A single item is written without a count line; from two on, the count comes before the
    // items.
    const struct
    {
        int overlays;
        const char* count;
    } cases[] = {{1, ""}, {2, "\t\tItem Count=2\r\n"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.overlays);
        CFrameOverlayOptions options;
        for (int i = 0; i < c.overlays; ++i)
            AddOverlay(options, i ? "Second" : "First", 0).m_boxWidth = 100u + uint32_t(i);
        const std::string path = folder.File("Overlay.txt");
        ASSERT_TRUE(options.SaveToFile(path.c_str(), kFileNameAsIs));
        const std::string text = TempFolder::ReadFile(path);
        // The search text runs without a gap from the array's header to its first item, so a count
        // line written for a single overlay would make the search fail.
        EXPECT_NE(text.find(std::string("\tText Overlays=Array\r\n\t{\r\n") + c.count +
                            "\t\tArray Item=CFrameOverlayTextOverlay\r\n\t\t{\r\n"),
                  std::string::npos)
            << text;
        EXPECT_EQ(text.find("Array Count"), std::string::npos);
        CFrameOverlayOptions loaded;
        ASSERT_TRUE(loaded.LoadFromFile(path.c_str(), kFileNameAsIs));
        EXPECT_TRUE(loaded.IsEqual(&options));
        ASSERT_EQ(loaded.m_overlayCount, uint32_t(c.overlays));
        EXPECT_EQ(loaded.m_overlays[c.overlays - 1].m_boxWidth, 100u + uint32_t(c.overlays - 1));
    }
}

TEST_F(FrameOverlayTest, FontsOfTheOverlayOrOfTheOptions)
{
    // Overlay font 0 means "use the font of the options". The first set reaches font 1 that way,
    // the second names it in the overlay itself, and both must look the same.
    CFrameOverlayOptions options, expected;
    options.m_fontIndex = 1;
    AddOverlay(options, "Round 1", 0);
    AddOverlay(expected, "Round 1", 1);
    EXPECT_EQ(Draw(options), Draw(expected));

    // The overlay's own font wins: the options still say 1 on one side and 0 on the other, yet the
    // pictures match.
    options.m_overlays[0].m_fontIndex = 3;
    expected.m_overlays[0].m_fontIndex = 3;
    expected.m_fontIndex = 0;
    const uint64_t inFont3 = Draw(options);
    EXPECT_EQ(inFont3, Draw(expected));
    // Back at 0, the overlay falls back to font 1. The changed hash also proves that the
    // comparison can tell fonts apart.
    options.m_overlays[0].m_fontIndex = 0;
    EXPECT_NE(inFont3, Draw(options));
}

TEST_F(FrameOverlayTest, MacrosAreExpandedWhenGiven)
{
    CFrameOverlayOptions options, expanded, unchanged;
    AddOverlay(options, "Score: %s[score]", 1);
    AddOverlay(expanded, "Score: 1,200", 1);
    AddOverlay(unchanged, "Score: %s[score]", 1);
    TextMacroList macros;
    // The number is inserted with a thousands separator, so 1200 has to match the literal "1,200".
    macros.AddNumber(DString("%s[score]"), 1200);
    EXPECT_EQ(Draw(options, &macros), Draw(expanded));
    // This runs after the expanded drawing on purpose: it also shows that expanding macros did not
    // alter the text stored in the options.
    EXPECT_EQ(Draw(options), Draw(unchanged));
}

TEST_F(FrameOverlayTest, TheLevelEditorShowsWhereTextWraps)
{
    CFrameOverlayOptions options;
    // The anchor is at x = 10, so a box 300 wide ends at x = 310. The pixel tested there, one row
    // below the anchor, is far to the right of the short text.
    AddOverlay(options, "Hi", 1).m_boxWidth = 300;
    Draw(options);
    EXPECT_EQ(PixelAt(picture_, 310, 21)[0], 0);
    LevelEditor_SetOpen(true);
    Draw(options);
    EXPECT_EQ(PixelAt(picture_, 310, 21)[0], 255);
}

TEST_F(FrameOverlayTest, ThePreviewDrawsTheOverlayOnItsPicture)
{
    CFrame splash;
    splash.Create(64, 32, 32);
    splash.Fill(CColor(0, 0, 255));
    // A lambda without captures is needed to convert to a function pointer, and a static variable
    // can be used without capturing it. It points at a local frame, so the old lookup has to be
    // restored before the test ends.
    static CFrame* s_splash;
    s_splash = &splash;
    const FrameListLookup old =
        FrameList_SetLookup([](const char* name) { return std::string(name) == "Splash" ? s_splash : nullptr; });
    SetScreenBitDepth(32);
    WriteOverlay("CFrameOverlayOptions\r\n{\r\n\tText Font=Fonts/B\r\n"
                 "\tText Overlays=Array\r\n\t{\r\n\t\tArray Count=1\r\n"
                 "\t\tArray Item=\r\n\t\t{\r\n\t\t\tText String=W\r\n"
                 "\t\t}\r\n\t}\r\n}\r\n");
    FrameOverlayOptionsList().Setup("Frame Overlay Options", "Resources", 0);
    CListener* preview = FrameOverlayOptionsList().GetPreviewFactory()(nullptr, 0);
    CFrame* frame = static_cast<FrameOverlayPreview*>(preview)->GetFrame();
    ASSERT_EQ(frame->GetWidth(), 64u);
    EXPECT_EQ(PixelAt(*frame, 63, 31)[0], 255); // the picture
    bool text = false;
    // The picture is pure blue, so a green value of 255 can only come from the text. The overlay
    // names no anchor and starts at the default (0, 0), which puts the glyph within this short
    // stretch of row 5.
    for (uint32_t x = 0; x < 20; ++x)
        text |= PixelAt(*frame, x, 5)[1] == 255; // white glyph pixels over blue
    EXPECT_TRUE(text);
    // 0.2 seconds is below the interval, so the very same frame must still be there. The next
    // update brings the sum to 0.4 and passes it.
    preview->Update(0.2f);
    EXPECT_EQ(static_cast<FrameOverlayPreview*>(preview)->GetFrame(), frame);
    preview->Update(0.2f); // rebuilt after a third of a second
    // Only the size is checked, since a rebuilt frame could be given the old one's address.
    EXPECT_NE(static_cast<FrameOverlayPreview*>(preview)->GetFrame()->GetWidth(), 0u);
    // The preview goes first, while the picture and the lookup it was built with are still in
    // place.
    delete preview;
    SetScreenBitDepth(0);
    FrameList_SetLookup(old);
    FrameOverlayOptionsList().Setup("Frame Overlay Options", "Resources", 0);
}

} // namespace
