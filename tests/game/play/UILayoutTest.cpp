// The general object "UI Layout" read from its file: the three layouts and
// their defaults, the rings-of-the-round text, the fatal report without it,
// and a score-board value's flash and changed-effect animation.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/game/play/PlayTestHelpers.h"
#include "game/play/CUILayout.h"
#include "game/play/GeneralObjectList.h"
#include "game/play/TestSeams.h"
#include "images/CFontList.h"
#include "tests/images/FontTestHelpers.h" // tests/images
#include "tests/images/KnownWidthFont.h"  // tests/images
#include "images/SequenceList.h"
#include "platform/Process.h"
#include "tests/support/FileTestData.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TempFolder.h"

// A font of known widths that counts its glyph requests: which of two fonts
// drew shows in the counts.
class CCountingFont : public KnownWidthFont
{
    DECLARE_CLASS(CCountingFont)
public:
    CCountingFont() { ConstructOwnPropertyValues(); }
    ~CCountingFont() override { DestructOwnPropertyValues(); }
    CFrame* GetGlyph(uint32_t code) override
    {
        // Repeated requests for the same glyph count too, so the tests check for zero or more than
        // zero, not for a number of digits.
        ++requests;
        return KnownWidthFont::GetGlyph(code);
    }
    int requests = 0;
};

// The registration is what lets the font files written in SetUp name "CCountingFont" as their
// class.
IMPLEMENT_CLASS(CCountingFont, CFont, 0.0f, nullptr);

namespace
{
// Flash length 2.5 s; the effect "Changed": 4 frames at 7.5 a second, so
// 32 draws.
const char* const kLayout = "CUILayout\r\n"
                            "{\r\n"
                            "\tScoreBoard Layout=CScoreBoardLayout\r\n"
                            "\t{\r\n"
                            "\t\tCoins OnLevel Label Position=12,34\r\n"
                            "\t\tNumbers Font=Fonts/Numbers\r\n"
                            "\t\tHighlighted Numbers Font=Fonts/Highlight\r\n"
                            "\t\tNumber Changed Effect=Changed\r\n"
                            "\t}\r\n"
                            "\tRer-E-Vovoro=CMegOVisionLayout\r\n"
                            "\t{\r\n"
                            "\t\tPosition=1,2\r\n"
                            "\t}\r\n"
                            "}\r\n";

class UILayoutTest : public testing::Test
{
protected:
    void SetUp() override
    {
        PreparePlayTests();
        for (const char* name : {"Fonts/Numbers", "Fonts/Highlight"})
            folder_.WriteFont(name, "CCountingFont", "\tPoint Size=12\r\n");
        // The font files have to be written before the folder is listed, and the layout names the
        // fonts by these same paths.
        folder_.List();
        SequenceList& sequences = GetSequenceList();
        sequences.RemoveAll();
        CSequence* effect = sequences.GetAt(sequences.AddItem(DString("Changed")));
        for (int i = 0; i < 4; ++i)
            effect->AddFrame(MakeSolidFrame(32, 6, 6), false, false);
        // Four frames at 7.5 a second last 0.533 s. A draw counts as 1/60 s, so it moves the
        // effect on by 0.125 frame and 32 draws reach frame time 4.0.
        SetSequenceProperty(*effect, "Frames Per Second", "7.5");
        // The flashes are shared by the whole program, so a count left by one test would carry
        // over into the next. TearDown resets them again for the same reason.
        ResetScoreBoardFlashes();
    }
    void TearDown() override
    {
        ResetScoreBoardFlashes();
        GetSequenceList().RemoveAll();
        GetGeneralObjectList().Setup("General Objects", "Resources", 0);
    }
    void WriteLayout(const char* text)
    {
        // Each call overwrites the same file, and the Setup after it makes the list take up the
        // new text. Fetch layout pointers after this call, not before it.
        folder_.Dir().WriteText("Resources/UI Layout.Object.txt", text);
        GetGeneralObjectList().Setup("General Objects", "Resources", 0);
    }
    // The cast is unchecked: it holds for the two fonts of SetUp, whose files name CCountingFont,
    // and for no other font class.
    static CCountingFont* Font(CFont* font) { return static_cast<CCountingFont*>(font); }

    // The project's face, the two fonts; the data folder and 32 bits.
    ScopedFontFolder folder_;
};

TEST_F(UILayoutTest, LayoutsReadFromTheFileAndKeepTheirDefaultsElsewhere)
{
    WriteLayout(kLayout);
    CScoreBoardLayout* board = GetScoreBoardLayout();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->m_CoinsOnLevelLabelPosition.x, 12);
    EXPECT_EQ(board->m_CoinsOnLevelLabelPosition.y, 34);
    // This position and the next three values are not in kLayout, so they show that reading a
    // nested object leaves the properties it does not mention at their defaults.
    EXPECT_EQ(board->m_TimePosition.x, 780);
    EXPECT_EQ(board->m_ChangedEffectOffset.x, -15);
    EXPECT_EQ(board->m_NumbersFlashDuration, 2.5f);
    EXPECT_STREQ(board->m_BallsLabel.localized.CStr(), "Ion Spheres");
    // The layout keeps a font as an index into the font list, so the test turns it back into a
    // name to compare.
    EXPECT_STREQ(FontList().GetItemName(board->m_NumbersFont), "Fonts/Numbers");
    ASSERT_NE(GetMegOVisionLayout(), nullptr);
    EXPECT_EQ(GetMegOVisionLayout()->m_Position.x, 1);
    EXPECT_EQ(GetMegOVisionLayout()->m_Size.x, 143) << "its default size";
    ASSERT_NE(GetScoreBoardAdvertisementLayout(), nullptr) << "a layout the file leaves out is made";
    EXPECT_EQ(GetScoreBoardAdvertisementLayout()->m_Position.x, 649);
    EXPECT_EQ(GetScoreBoardAdvertisementLayout()->m_Size.y, 146);
}

TEST_F(UILayoutTest, TheRingsOfTheRoundReplaceTheTokenOfTheFormat)
{
    struct Case
    {
        const char* format; // null: the file has no "Coins On Level Format"
        const char* shown;
    };
    // In the second format the 5 is plain text and just the tokens are replaced. The capitals in
    // "%D[PICKEDUPCOUNT]" show that case does not matter: a count of 3 gives "3 of 5, 3".
    const Case cases[] = {{nullptr, "3/5"}, {"%d[PickedUpCount] of 5, %D[PICKEDUPCOUNT]", "3 of 5, 3"}};
    for (const Case& c : cases)
    {
        std::string text = "CUILayout\r\n{\r\n\tScoreBoard Layout=CScoreBoardLayout\r\n\t{\r\n";
        // For null the whole line is left out, which is different from writing an empty value, so
        // the default format is what gets used.
        if (c.format)
            text += std::string("\t\tCoins On Level Format=") + c.format + "\r\n";
        text += "\t}\r\n}\r\n";
        WriteLayout(text.c_str());
        ASSERT_NE(GetScoreBoardLayout(), nullptr);
        EXPECT_STREQ(GetScoreBoardLayout()->FormatCoinsOnLevel(3).CStr(), c.shown);
    }
}

TEST_F(UILayoutTest, WithoutUILayoutTheLookupEndsTheProgramWithTheNotFoundReport)
{
    // No layout file is written in this test, so the list is set up from a folder without "UI
    // Layout".
    GetGeneralObjectList().Setup("General Objects", "Resources", 0);
    ReportCapture capture;
    // The lookup does not return normally here. Run catches the end of the program and hands back
    // its exit code, so the test can go on.
    EXPECT_EQ(capture.Run([] { GetMegOVisionLayout(); }), kProcessExitDataError);
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_NE(capture.Reports()[0].text.find("UI Layout"), std::string::npos);
}

TEST_F(UILayoutTest, AChangedValueFlashesFor151DrawsAlternatingEvery16OnceTheEffectEnds)
{
    WriteLayout(kLayout);
    CScoreBoardLayout* layout = GetScoreBoardLayout();
    CCountingFont* numbers = Font(layout->GetNumbersFont());
    CCountingFont* highlight = Font(layout->GetHighlightedNumbersFont());
    // With one font in both places the request counts could not tell which of them drew.
    ASSERT_NE(numbers, highlight);
    CFrame target;
    // The target is not cleared between draws, so what the effect painted can still be checked
    // after the loop.
    target.Create(800, 600, 32);
    ScoreBoardFlash& flash = GetScoreBoardFlash(ScoreBoardValue::Balls);
    flash.Trigger();
    int draws = 0;
    // The limit of 400 ends the loop if the flash never stops; the count of 151 below then fails
    // instead of the test hanging.
    while (flash.IsFlashing() && draws < 400)
    {
        // Read before the draw, which advances it: draw 1 sees counter 0. Counters 16 to 31 have
        // bit 4 set but fall within the effect, so the first highlighted draw is at counter 48,
        // and the last ones are at 144 to 150.
        const int32_t counter = flash.m_FrameCounter;
        numbers->requests = highlight->requests = 0;
        flash.DrawNumber(&target, {780, 319}, 7);
        ++draws;
        // The effect plays for the first 32 draws; after it, bit 4 of the
        // count picks the highlighted font.
        const bool highlighted = counter >= 32 && (counter & 16);
        EXPECT_EQ(highlight->requests > 0, highlighted) << "counter " << counter;
        EXPECT_EQ(numbers->requests > 0, !highlighted) << "counter " << counter;
        EXPECT_EQ(flash.IsEffectPlaying(), draws <= 32) << "draw " << draws;
    }
    // 2.5 s at 60 draws a second is 150, and the counters 0 to 150 are both included, which makes
    // 151 draws.
    EXPECT_EQ(draws, 151);
    // The effect's last frame was drawn at the value's position + (-15, 8).
    EXPECT_NE(target.GetPixel(780 - 15 + 2, 319 + 8 + 2), 0u);

    numbers->requests = highlight->requests = 0;
    flash.DrawNumber(&target, {780, 319}, 7);
    EXPECT_GT(numbers->requests, 0) << "steady again";
    EXPECT_EQ(highlight->requests, 0);
}

TEST_F(UILayoutTest, ASecondTriggerRestartsTheCountNowAndTheEffectWhenItEnds)
{
    WriteLayout(kLayout);
    CFrame target;
    target.Create(800, 600, 32);
    ScoreBoardFlash& flash = GetScoreBoardFlash(ScoreBoardValue::Coins);
    flash.Trigger();
    for (int i = 0; i < 10; ++i)
        flash.DrawNumber(&target, {780, 358}, 1);
    // Triggered in the middle of the effect: the flash count starts over at once, but the effect
    // keeps its time of 10 * 0.125 = 1.25 and the restart is noted in m_Restart.
    flash.Trigger();
    EXPECT_EQ(flash.m_FrameCounter, 0);
    EXPECT_EQ(flash.m_EffectTime, 1.25f) << "the effect goes on";
    EXPECT_EQ(flash.m_Restart, 1u);
    // Starts at 10 to include the draws before the second trigger, so the total can be compared
    // with one undisturbed effect: 32 draws of playing and one more that ends it.
    int draws = 10;
    while (flash.IsEffectPlaying() && draws < 100)
    {
        flash.DrawNumber(&target, {780, 358}, 2);
        ++draws;
    }
    EXPECT_EQ(draws, 33) << "the first effect plays to its end";
    flash.DrawNumber(&target, {780, 358}, 2);
    EXPECT_EQ(flash.m_Restart, 0u);
    EXPECT_EQ(flash.m_EffectTime, 0.125f) << "started again";
    // The loop made 23 draws after the second trigger and the draw above is the 24th. The restart
    // of the effect leaves this count alone.
    EXPECT_EQ(flash.m_FrameCounter, 24);
}

} // namespace
