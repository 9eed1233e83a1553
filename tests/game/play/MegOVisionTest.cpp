// The message board: wrapping into at most ten lines that fit its height,
// the fonts of the styles, the display time with its fade, the blink of the
// first line, and the image in place of text.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "tests/game/play/PlayTestHelpers.h"
#include "game/play/CMegOVision.h"
#include "images/CBlitType.h"
#include "tests/images/KnownWidthFont.h" // tests/images

namespace
{
constexpr float kDraw = 1.0f / 60.0f;

// A font of known widths (point size 12) that notes the opacity of its blit
// type whenever it draws.
class OpacityProbeFont : public KnownWidthFont
{
public:
    CFrame* GetGlyph(uint32_t code) override
    {
        lastOpacity = GetBlitType()->GetOpacity();
        return KnownWidthFont::GetGlyph(code);
    }
    float lastOpacity = -1.0f;
};

class MegOVisionTest : public testing::Test
{
protected:
    void SetUp() override { target_.Create(800, 600, 32); }

    // A board of the default layout's rectangle (height as given), its boot
    // line cleared.
    std::unique_ptr<CMegOVision> Board(int32_t height = 166)
    {
        auto board = std::make_unique<CMegOVision>(&fonts_[0], &fonts_[1], &fonts_[2], 648, 418, 143, height);
        board->ShowMessage("", 1, 0.0f, false);
        return board;
    }
    // The opacity the font drew with in one draw of the board (-1: none).
    float DrawnOpacity(CMegOVision& board, OpacityProbeFont& font)
    {
        font.lastOpacity = -1.0f;
        board.Draw(&target_);
        return font.lastOpacity;
    }

    OpacityProbeFont fonts_[3];
    CFrame target_;
};

TEST_F(MegOVisionTest, ANewBoardShowsTheBootLineForFourSeconds)
{
    CMegOVision board(&fonts_[0], &fonts_[1], &fonts_[2], 648, 418, 143, 166);
    std::string text;
    for (uint32_t i = 0; i < board.GetLineCount(); ++i)
    {
        EXPECT_EQ(board.GetLineFont(i), &fonts_[1]);
        text += (i ? " " : "") + std::string(board.GetLine(i).CStr());
    }
    EXPECT_EQ(text, "Rer-E-Vovoro BIOS v4.31");
    EXPECT_EQ(board.GetDisplayTime(), 4.0f);
}

TEST_F(MegOVisionTest, TextWrapsIntoAtMostTenLinesThatFitTheHeight)
{
    std::string fourteen;
    for (int i = 1; i <= 14; ++i)
        fourteen += "Line " + std::to_string(i) + (i < 14 ? "\n" : "");
    struct Case
    {
        const char* text;
        int32_t height;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // Ten lines of 12 pixels fit 166; five fit 60; none fits 11.
        {fourteen.c_str(), 166, {"Line 1", "Line 10"}},
        {fourteen.c_str(), 60, {"Line 1", "Line 5"}},
        {fourteen.c_str(), 11, {}},
        // Broken at word ends within the 143 pixels, white space trimmed.
        {"  You are cheating \r\n", 166, {"You are", "cheating"}},
        // A word wider than the board is broken inside.
        {"Mmmmmmmmmmmm", 166, {"Mmmmmmmmm", "mmm"}},
    };
    const size_t counts[] = {10, 5, 0, 2, 2};
    for (size_t c = 0; c < std::size(cases); ++c)
    {
        auto board = Board(cases[c].height);
        board->AddText(cases[c].text, 1);
        ASSERT_EQ(board->GetLineCount(), counts[c]) << c;
        EXPECT_EQ(board->GetUsedHeight(), 12u * counts[c]) << c;
        if (counts[c] != 0)
        {
            EXPECT_STREQ(board->GetLine(0).CStr(), cases[c].lines.front().c_str()) << c;
            EXPECT_STREQ(board->GetLine(board->GetLineCount() - 1).CStr(), cases[c].lines.back().c_str()) << c;
        }
    }
}

TEST_F(MegOVisionTest, StylesPickTheirFontsAndBlankLinesOnlyWhatFits)
{
    const std::pair<uint32_t, CFont*> cases[] = {{0, &fonts_[0]}, {1, &fonts_[1]}, {2, &fonts_[2]}, {5, &fonts_[1]}};
    auto board = Board();
    for (const auto& [style, font] : cases)
        board->AddText("Hi", style);
    ASSERT_EQ(board->GetLineCount(), 4u);
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(board->GetLineFont(i), cases[i].second) << "style " << cases[i].first;

    // 30 pixels: one line and one blank line of 12 fit, a second blank does not.
    auto small = Board(30);
    small->AddText("Hi", 1);
    small->AddBlankLine();
    small->AddBlankLine();
    ASSERT_EQ(small->GetLineCount(), 2u);
    EXPECT_TRUE(small->GetLine(1).IsEmpty());
    EXPECT_EQ(small->GetLineFont(1), &fonts_[0]);
    small->ExtendDisplayTime(3.0f);
    small->Clear();
    EXPECT_EQ(small->GetLineCount(), 0u);
    EXPECT_EQ(small->GetDisplayTime(), 3.0f) << "clearing keeps the time";
}

TEST_F(MegOVisionTest, MessagesStayUntilTheirTimeRunsOutAndFadeOverTheLastHalfSecond)
{
    auto board = Board();
    board->ShowMessage("Forever", 1, 0.0f, false);
    board->Tick(100.0f);
    EXPECT_EQ(board->GetLineCount(), 1u) << "0 s: shown until replaced";

    // Shown for 3 s: opaque until 0.5 s remain, then 2 x the time left; a
    // time that runs down to exactly 0 stays.
    board->ShowMessage("Hello", 1, 3.0f, false);
    struct Step
    {
        float tick;
        float left;
        float opacity;
    };
    const Step steps[] = {{0.0f, 3.0f, 1.0f},   {2.0f, 1.0f, 1.0f},  {0.5f, 0.5f, 1.0f},
                          {0.25f, 0.25f, 0.5f}, {0.25f, 0.0f, 1.0f}, {10.0f, 0.0f, 1.0f}};
    for (const Step& step : steps)
    {
        board->Tick(step.tick);
        EXPECT_EQ(board->GetDisplayTime(), step.left);
        EXPECT_EQ(board->GetLineCount(), 1u) << step.left;
        EXPECT_FLOAT_EQ(DrawnOpacity(*board, fonts_[1]), step.opacity) << step.left;
    }
    EXPECT_EQ(BlitType_GetNormal()->GetOpacity(), 1.0f) << "put back after the draw";

    // Running past 0 clears the board.
    board->ShowMessage("Bye", 1, 1.0f, false);
    board->Tick(1.5f);
    EXPECT_EQ(board->GetLineCount(), 0u);
    EXPECT_EQ(board->GetDisplayTime(), 0.0f);
}

TEST_F(MegOVisionTest, OnlyTheFirstLineBlinksShownFadingAndHiddenInDrawsOfASixtieth)
{
    auto board = Board();
    board->ShowMessage("First", 1, 0.0f, true);
    board->AddText("Second", 0);
    EXPECT_TRUE(board->IsBlinking());
    for (int draw = 1; draw <= 180; ++draw)
    {
        fonts_[0].lastOpacity = -1.0f;
        const float first = DrawnOpacity(*board, fonts_[1]);
        // 0.75 s shown, 0.25 s fading, 0.5 s hidden: 45, 15 and 30 draws.
        const int phase = (draw - 1) % 90 + 1;
        const float expected = phase <= 45 ? 1.0f : phase <= 60 ? float(60 - phase) / 15.0f : 0.0f;
        EXPECT_NEAR(first, expected, 1e-4f) << "draw " << draw;
        EXPECT_EQ(fonts_[0].lastOpacity, 1.0f) << "draw " << draw;
    }
    board->ShowMessage("Steady", 1, 0.0f, false);
    EXPECT_EQ(DrawnOpacity(*board, fonts_[1]), 1.0f);
}

TEST_F(MegOVisionTest, ExtendingTheDisplayTimeOnlyLengthensIt)
{
    const std::pair<float, float> cases[] = {{3.5f, 3.5f}, {1.0f, 2.0f}};
    for (const auto& [left, expected] : cases)
    {
        auto board = Board();
        board->ShowMessage("Bonus", 1, left, false);
        board->ExtendDisplayTime(2.0f);
        EXPECT_EQ(board->GetDisplayTime(), expected) << left;
    }
}

TEST_F(MegOVisionTest, AnImageIsCentredAboveTheLinesAddedAfterIt)
{
    std::unique_ptr<CFrame> image(MakeSolidFrame(32, 20, 10));
    auto board = Board();
    board->AddText("Old", 1);
    board->ShowFrame(image.get(), 2.0f, false);
    EXPECT_EQ(board->GetLineCount(), 0u);
    EXPECT_EQ(board->GetImage(), image.get());
    board->AddText("i", 1);
    board->Draw(&target_);
    // Centre x 648 + 71; the 12 pixels of text centred in 166: y 495, the
    // image's centre there and the line's top 5 below.
    EXPECT_NE(target_.GetPixel(719, 495), 0u);
    EXPECT_NE(target_.GetPixel(709, 490), 0u);
    EXPECT_EQ(target_.GetPixel(708, 490), 0u);
    EXPECT_EQ(target_.GetPixel(719, 489), 0u);
    EXPECT_EQ(target_.GetPixel(719, 504) & 0xFFu, uint32_t('i')) << "the line below the image";
}

TEST_F(MegOVisionTest, WithoutAnInstalledBoardMessagesGoNowhere)
{
    auto board = Board();
    SetMegOVision(board.get());
    EXPECT_EQ(GetMegOVision(), board.get());
    SetMegOVision(nullptr);
    CMegOVision* silent = GetMegOVision();
    ASSERT_NE(silent, nullptr);
    silent->ShowMessage("Nobody reads this", 1, 4.0f, true);
    silent->AddText("Nor this", 0);
    silent->AddBlankLine();
    silent->Tick(kDraw);
    silent->Draw(&target_);
    EXPECT_EQ(silent->GetLineCount(), 0u);
    EXPECT_EQ(target_.GetPixel(719, 501), 0u);
}

} // namespace
