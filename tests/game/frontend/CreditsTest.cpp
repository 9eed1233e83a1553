// The credits: file forms, the scroll at 20 pixels a second from the bottom
// edge, the fades at both edges, the restart, and the window around them.
// Glyphs of the known-width font are 8 rows of one pixel value naming the
// character, so a pixel tells which character stands there.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game/frontend/Credits.h"
#include "images/CBlitType.h"
#include "images/CFrame.h"
#include "images/TestSeams.h"
#include "objects/CNamedValueList.h"
#include "objects/DebugSwitch.h"
#include "images/FrameList.h"
#include "tests/images/KnownWidthFont.h"
#include "platform/TestSeams.h"
#include "tests/support/FileTestData.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TempFolder.h"
#include "ui/CJButton.h"
#include "ui/CScreenWindow.h"
#include "ui/JWindowToolkit.h"
#include "ui/TestSeams.h"

namespace
{

// Draws credits text into a small frame under a fake clock and checks single pixels, so position,
// scrolling and fading can be verified exactly. A test writes the credits file, loads it, moves
// the clock until the first entry stands at a chosen height, then draws over a fresh background.
// Loading has to come before moving the clock, since the scroll counts from the load. The last two
// tests put the same text into its window, where the toolkit's global state must be set up first
// and reset afterwards.
constexpr int32_t kWidth = 200, kHeight = 160, kCentre = kWidth / 2;
constexpr uint32_t kBackground = 0xFF102030u;

// The lookup is a lambda without captures and cannot reach the fixture, so the picture is handed
// to it through this pointer.
CFrame* s_picture = nullptr;

class CreditsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        font_.SetPointSize(10.0f);
        // As tall as a line of text, so AdvanceToTop holds for picture entries too. Four pixels
        // wide, centred, it covers kCentre - 2 to kCentre + 1.
        picture_.Create(4, 10, 32);
        FillRGB(picture_, 0xFFFF0000u);
        s_picture = &picture_;
        // Knows one name, "Logo"; others give nullptr, which is how "Nope" becomes a missing
        // picture. The previous lookup is kept for TearDown, as the setting is global.
        oldLookup_ = FrameList_SetLookup(
            [](const char* name) -> CFrame* { return std::string(name) == "Logo" ? s_picture : nullptr; });
        target_.Create(kWidth, kHeight, 32);
    }
    void TearDown() override
    {
        FrameList_SetLookup(oldLookup_);
        s_picture = nullptr;
    }
    // Copies four bytes per pixel, so the frame must be 32 bits deep.
    static void FillRGB(CFrame& frame, uint32_t value)
    {
        for (uint32_t y = 0; y < frame.GetHeight(); ++y)
            for (uint32_t x = 0; x < frame.GetWidth(); ++x)
                std::memcpy(PixelAt(frame, x, y), &value, 4);
    }
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before CreditsText opens the file. Binary mode keeps the line ends as written.
    void Write(const std::string& text) { std::ofstream(folder_.File("Credits.txt"), std::ios::binary) << text; }
    CreditsText Load(const std::string& text)
    {
        Write(text);
        return CreditsText("Credits.txt", &font_);
    }
    // A fresh background, then one draw at the current tick.
    void DrawOnce(CreditsText& credits)
    {
        FillRGB(target_, kBackground);
        credits.Draw(&target_);
    }
    // Time after loading so that the first entry's top is at y (entries of
    // height 10 start at 150).
    void AdvanceToTop(int32_t y) { clock_.AdvanceMilliseconds(uint32_t((150 - y) * 50)); }
    uint32_t At(int32_t x, int32_t y) { return Pixel32(target_, uint32_t(x), uint32_t(y)); }
    // Only the low byte carries the character, which keeps glyph pixels distinct from the
    // background, the picture and both bar colours.
    static uint32_t Glyph(char c) { return 0xFF000000u | uint8_t(c); }
    bool RowIsBackground(int32_t y)
    {
        for (int32_t x = 0; x < kWidth; ++x)
            if (At(x, y) != kBackground)
                return false;
        return true;
    }

    TempFolder folder_;
    // Depends on folder_ above it, as clockSource_ does on clock_; keep these members in this
    // order.
    ScopedDataFolder data_{folder_.Path()};
    ScopedScreenDepth depth_{32};
    FakeClock clock_{50000};
    ScopedClockSource clockSource_{&clock_};
    KnownWidthFont font_;
    CFrame picture_;
    CFrame target_;
    FrameListLookup oldLookup_ = nullptr;
};

TEST_F(CreditsTest, OnlyCommentsOrNoFileDrawNothing)
{
    ReportCapture reports;
    for (bool file : {true, false})
    {
        if (file)
            Write("// first\n//second\n");
        CreditsText credits(file ? "Credits.txt" : "Missing.txt", &font_);
        EXPECT_TRUE(credits.GetEntries().empty());
        // Draws at 0, 5 and 10 seconds. Ten seconds are 200 pixels of scroll, more than the
        // frame's height, so an empty text is also taken past the point where a full one would
        // restart.
        for (int i = 0; i < 3; ++i)
        {
            DrawOnce(credits);
            for (int32_t y = 0; y < kHeight; ++y)
                ASSERT_TRUE(RowIsBackground(y)) << y;
            clock_.AdvanceMilliseconds(5000);
        }
    }
    // A missing file is not an error: it leaves no report, just an empty list.
    EXPECT_TRUE(reports.Reports().empty());
}

TEST_F(CreditsTest, LinesBecomeEntries)
{
    CreditsText credits = Load("// skipped\nplain\n\nFRAME:Logo\nFRAME:Nope\n_Title\n");
    const auto& entries = credits.GetEntries();
    // Six lines give five entries: the comment is dropped, the empty line is kept.
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_STREQ(entries[0].text.CStr(), "plain");
    EXPECT_EQ(entries[0].height, 10);
    EXPECT_TRUE(entries[1].text.IsEmpty()) << "an empty line is a gap of its own";
    EXPECT_EQ(entries[2].picture, &picture_);
    EXPECT_EQ(entries[2].height, 10);
    EXPECT_EQ(entries[3].picture, nullptr);
    // Without a picture the entry falls back to the name after "FRAME:" as ordinary text.
    EXPECT_STREQ(entries[3].text.CStr(), "Nope");
    // The marker stays in the stored text; it is left out when the title is drawn.
    EXPECT_STREQ(entries[4].text.CStr(), "_Title");
}

TEST_F(CreditsTest, SplitLinesMeetAtTheCentre)
{
    CreditsText credits = Load("Alpha~Beta\n~Gamma\n");
    // 90 pixels up from 150 at 50 ms each, so the clock moves by 4500 ms.
    AdvanceToTop(60);
    DrawOnce(credits);
    // "Alpha" is 50 pixels wide and covers 50 to 99, so its last column is just left of the centre
    // at 100.
    EXPECT_EQ(At(kCentre - 1, 60), Glyph('a')) << "\"Alpha\" ends at the centre";
    EXPECT_EQ(At(kCentre - 50, 60), Glyph('A'));
    EXPECT_EQ(At(kCentre, 60), Glyph('B')) << "\"~Beta\" starts there (the '~' has no glyph here)";
    EXPECT_EQ(At(kCentre - 51, 60), kBackground);
    // A "~" in front splits nothing: the line is centred.
    const int32_t width = int32_t(font_.GetTextWidth("~Gamma", -1));
    // The second line's top is 72: 60 plus the height of 10 and a gap of 2.
    EXPECT_EQ(At(kCentre - width / 2, 72), Glyph('G'));
    EXPECT_EQ(At(kCentre - width / 2 - 1, 72), kBackground);
}

TEST_F(CreditsTest, TitlesAreCentredOverARedOrGreenBar)
{
    CreditsText credits = Load("_Title\n\n+Title\n\nFRAME:Nope\n");
    AdvanceToTop(60);
    DrawOnce(credits);
    const int32_t width = int32_t(font_.GetTextWidth("Title", -1));
    for (int entry = 0; entry < 2; ++entry)
    {
        SCOPED_TRACE(entry);
        // Two steps of 12 pixels put the second title at 84. The empty lines are needed because a
        // bar's lower row, 72 for the first title, already lies in the next entry.
        const int32_t top = 60 + entry * 24; // an empty line between them
        EXPECT_EQ(At(kCentre - width / 2, top), Glyph('T'));
        EXPECT_EQ(At(kCentre - width / 2 - 1, top), kBackground);
        const uint32_t bar = entry == 0 ? 0xFF9C0000u : 0xFF009C00u;
        // Rows top + spacing + 1 and + 2, from centre - w/2 to centre + w/2 + 1.
        for (int32_t row : {top + 11, top + 12})
        {
            EXPECT_EQ(At(kCentre - width / 2, row), bar) << row;
            EXPECT_EQ(At(kCentre + width / 2, row), bar) << row;
            // The bar includes its right end: for a width of 50 it runs from 75 to 125, and 126 is
            // outside.
            EXPECT_NE(At(kCentre + width / 2 + 1, row), bar) << row;
            EXPECT_NE(At(kCentre - width / 2 - 1, row), bar) << row;
        }
    }
    // A missing picture shows its name.
    const int32_t nope = int32_t(font_.GetTextWidth("Nope", -1));
    // The fifth entry, so its top is 60 + 4 * 12 = 108.
    EXPECT_EQ(At(kCentre - nope / 2, 108), Glyph('N'));
}

TEST_F(CreditsTest, StartsAtTheBottomEdgeAndRisesTwentyPixelsASecond)
{
    CreditsText credits = Load("x\n");
    DrawOnce(credits);
    EXPECT_EQ(At(kCentre - 5, 150), Glyph('x')) << "the first entry stands fully above the bottom edge";
    EXPECT_EQ(At(kCentre - 5, 149), kBackground);
    // One second at 20 pixels a second takes the top from 150 to 130.
    clock_.AdvanceMilliseconds(1000);
    DrawOnce(credits);
    EXPECT_EQ(At(kCentre - 5, 130), Glyph('x'));
    EXPECT_EQ(At(kCentre - 5, 129), kBackground);
    EXPECT_EQ(At(kCentre - 5, 150), kBackground);
}

TEST_F(CreditsTest, PicturesFadeInAndOutAtTheEdges)
{
    // Top at the top edge: fully transparent; top at an eighth: opaque;
    // bottom at the bottom edge: transparent; in the middle: opaque.
    struct Case
    {
        int32_t top;
        bool shows;
    } cases[] = {{0, false}, {kHeight / 8, true}, {kHeight - 10, false}, {70, true}};
    // Each case loads the text anew, which starts the scroll at 150 again although the clock has
    // already moved on.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.top);
        CreditsText credits = Load("FRAME:Logo\n");
        AdvanceToTop(c.top);
        DrawOnce(credits);
        // Row 5 lies inside the picture, and the two columns are its first and last.
        EXPECT_EQ(At(kCentre - 2, c.top + 5), c.shows ? 0xFFFF0000u : kBackground);
        EXPECT_EQ(At(kCentre + 1, c.top + 5), c.shows ? 0xFFFF0000u : kBackground);
        EXPECT_EQ(At(kCentre - 3, c.top + 5), kBackground) << "centred";
        // The blit type is found by name in a shared table, so an opacity left lowered by a fade
        // would carry over to other drawing.
        EXPECT_EQ(BlitType_Get(BlitTypeNames().Find("Transparent Mask", 0))->GetOpacity(), 1.0f)
            << "back to full after the draw";
        EXPECT_EQ(font_.GetBlitType()->GetOpacity(), 1.0f);
    }
}

TEST_F(CreditsTest, AfterTheLastEntryLeavesTheTopTheFirstShowsAtTheBottomAgain)
{
    CreditsText credits = Load("x\ny\n");
    // The last entry's top at -12: the whole text has passed.
    AdvanceToTop(-24);
    // With the first top at -24 the second entry covers -12 to -3 and is just out of sight. This
    // draw notices the end; the restart shows in the next one.
    DrawOnce(credits);
    EXPECT_TRUE(RowIsBackground(0));
    DrawOnce(credits);
    EXPECT_EQ(At(kCentre - 5, 150), Glyph('x'));
    // Still partly visible: no restart.
    CreditsText other = Load("x\ny\n");
    AdvanceToTop(-18);
    DrawOnce(other);
    // At -18 the last entry still covers rows 0 to 3. Two draws again, since a wrong restart would
    // not show before the second.
    DrawOnce(other);
    EXPECT_EQ(At(kCentre - 5, 150), kBackground);
}

TEST_F(CreditsTest, TheWindowFramesTheControlAndDoneClosesIt)
{
    JWindow_ResetToolkit();
    JWindow_GetToolkit().defaultFont = &font_;
    // Turned on beforehand, so that the check further down can see the window turning it off.
    JWindow_GetToolkit().focusVisible = true;
    Write("x\n");
    auto* window = new CCreditsWindow(nullptr, "Credits.txt");
    EXPECT_STREQ(window->GetTextCStr(), "Credits");
    CJCreditsControl* control = window->GetControl();
    EXPECT_STREQ(control->GetTextCStr(), "~CJCreditsControl");
    // 320 by 200 layout units, at two pixels a unit for this font.
    EXPECT_EQ(control->Width(), 2 * 320);
    EXPECT_EQ(control->Height(), 2 * 200);
    ASSERT_EQ(control->GetCreditsText()->GetEntries().size(), 1u);
    EXPECT_STREQ(window->GetDoneButton()->GetTextCStr(), " DONE ");
    EXPECT_EQ(window->GetDefaultButton(), window->GetDoneButton());
    EXPECT_EQ(window->GetCancelButton(), window->GetDoneButton());
    EXPECT_EQ(window->GetFirstChild(), window->GetDoneButton()) << "DONE has the focus";
    EXPECT_FALSE(JWindow_GetToolkit().focusVisible);
    EXPECT_GE(window->GetDoneButton()->GetScreenRect().top, control->GetScreenRect().bottom);
    // Notifies the window directly in place of a real click, as there is no screen around it to
    // deliver one.
    window->OnChildNotify(window->GetDoneButton(), WindowNotify::kChosen);
    // Closing is only requested here; the window still exists, and the test deletes it itself.
    EXPECT_TRUE(window->IsCloseRequested());
    UiTestSeams::DeleteWindow(window);
    // The toolkit holds a pointer to font_, which ends with the fixture, so it must be reset
    // before the test is over.
    JWindow_ResetToolkit();
}

// The control draws the text into its client area, inside its bevel.
TEST_F(CreditsTest, TheControlDrawsTheTextInsideItsFrame)
{
    JWindow_ResetToolkit();
    Write("x\n");
    CFrame screenFrame;
    screenFrame.Create(800, 600, 32);
    FillRGB(screenFrame, kBackground);
    {
        JWindow_GetToolkit().defaultFont = &font_;
        // Lives in a block of its own, so the screen is gone before the toolkit and its font are
        // reset.
        CScreenWindow screen(&screenFrame, nullptr);
        auto* window = new CCreditsWindow(&screen, "Credits.txt");
        screen.AddChild(window, WindowPlacement::kCentred, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset,
                        0);
        // The clock has not moved since loading, so the text is still at its starting place,
        // directly above the bottom of the client area.
        screen.Draw(&screenFrame);
        const FrameRect& r = window->GetControl()->GetScreenRect();
        const int32_t inset = 2; // one layout unit of a line height of 10
        const int32_t clientWidth = r.right - r.left - 2 * inset;
        const int32_t clientHeight = r.bottom - r.top - 2 * inset;
        // Half the client width less 5 for the centred glyph, and 10 up from the bottom for the
        // height of the entry.
        const int32_t left = r.left + inset + clientWidth / 2 - 5, top = r.top + inset + clientHeight - 10;
        EXPECT_EQ(Pixel32(screenFrame, uint32_t(left), uint32_t(top)), Glyph('x'));
        EXPECT_EQ(Pixel32(screenFrame, uint32_t(left + 10), uint32_t(top + 7)), Glyph('x'));
        EXPECT_NE(Pixel32(screenFrame, uint32_t(left), uint32_t(top - 1)), Glyph('x'));
    }
    JWindow_ResetToolkit();
}

} // namespace
