// The alpha theme: what it gives new windows, the button look's borders by
// state, its images and text, "Remove Button Border", the dialog heading,
// and the part of a dialog that hides what lies beneath.
#include "tests/ui/UiTestFixture.h"

#include "blit/BlitTypeRegistration.h"
#include "images/CBlitType.h"
#include "objects/CMessage.h"
#include "tests/support/TestWindow.h"
#include "ui/CJButton.h"
#include "ui/CJDialog.h"
#include "ui/CJWindowAlphaTheme.h"
#include "ui/CSkinBorder.h"
#include "ui/TestSeams.h"

namespace
{

// A known-width font with a taller line (layout unit 3).
class TallFont : public KnownWidthFont
{
public:
    // The margin test below works out its expected 12 from this height of 16.
    TallFont() { m_lineHeight = 16; }
};

// Alpha is left out of the comparison, so a pixel read back matches on its colour alone.
bool SameRgb(const CColor& a, const CColor& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// An opaque classic border whose inside is the colour given.
CClassicSkinBorder* Border(const CColor& inside)
{
    auto* border = new CClassicSkinBorder;
    border->m_backgroundColor = inside;
    return border;
}

const CColor kNormal(200, 30, 30);
const CColor kPressed(30, 200, 30);
const CColor kHover(200, 200, 30);
const CColor kScreen(20, 20, 60);

// Each test starts with the alpha theme as the toolkit's default, so the windows it creates
// afterwards pick that theme up. Tests change the look through Data(), draw with Redraw and then
// read pixels back from frame_.
class AlphaThemeTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        RegisterBlitTypes();
        // This has to come before a test creates its windows, which take their theme from the
        // toolkit.
        JWindow_GetToolkit().defaultTheme = &theme_;
    }
    CAlphaSkinData& Data() { return *theme_.GetSkinData(); }
    CJButton* AddButton(CJWindow& parent, const char* text)
    {
        auto* button = new CJButton(&parent, DString(text), nullptr);
        // The button covers x 20 to 59 and y 30 to 53. The pointer position (30, 40) used by the
        // tests lies inside it.
        button->SetRectXYWH(20, 30, 40, 24);
        parent.AddChild(button, WindowPlacement::kNone, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset,
                        CJWindow::kNoGrow);
        return button;
    }
    CColor Inside()
    {
        CColor c;
        // The point (24, 50) lies inside the button near its lower left, clear of the outer edge,
        // so it shows the border's background.
        frame_.GetPixelColor(20 + 4, 30 + 20, &c);
        return c;
    }
    void Redraw()
    {
        // Filling first removes the last picture, so a pixel no window paints reads as kScreen.
        frame_.Fill(kScreen);
        screen_->DrawAll();
    }
    // The top-left pixel of the first glyph of code (blue channel = code).
    bool FindGlyph(uint8_t code, int32_t* x, int32_t* y)
    {
        for (int32_t j = 0; j < frame_.GetHeight(); ++j)
            for (int32_t i = 0; i < frame_.GetWidth(); ++i)
            {
                CColor c;
                frame_.GetPixelColor(i, j, &c);
                // Red and green must be zero as well. The screen colour (20, 20, 60) would
                // otherwise pass for code 60.
                if (c.red == 0 && c.green == 0 && c.blue == code)
                {
                    *x = i;
                    *y = j;
                    return true;
                }
            }
        return false;
    }

    CJWindowAlphaTheme theme_;
};

TEST_F(AlphaThemeTest, ANewThemeGivesWindowsItsDefaults)
{
    TestWindow window(nullptr);
    EXPECT_EQ(window.GetSkinTheme(), &theme_);
    EXPECT_EQ(window.GetFont(), &font_);
    EXPECT_TRUE(SameRgb(window.GetTextColor(), CColor(63, 154, 255)));
    EXPECT_TRUE(SameRgb(window.GetColor1(), CColor(0, 0, 0)));
    EXPECT_TRUE(SameRgb(window.GetColor5(), CColor(101, 91, 85)));
    EXPECT_EQ(window.GetMargin(), 8);
    EXPECT_EQ(window.GetSpacing(), 8);
    EXPECT_EQ(theme_.GetWindowTexture(&window), nullptr);
}

TEST_F(AlphaThemeTest, MarginsKeepTheirLowByteAndTheButtonBevelFollowsTheFont)
{
    TallFont tall;
    JWindow_GetToolkit().defaultFont = &tall;
    // The low byte of both -1 and 256 + 255 is 255, and that value makes the theme take the size
    // from the font. With a line height of 16, 16 / 5 is 3 in whole numbers, and 4 x 3 gives 12.
    Data().m_margin = -1;
    Data().m_spaceBetweenControls = 256 + 255;
    TestWindow marked(nullptr);
    EXPECT_EQ(marked.GetMargin(), 12); // 4 x (16 / 5)
    EXPECT_EQ(marked.GetSpacing(), 12);
    Data().m_margin = 5;
    Data().m_spaceBetweenControls = 300; // low byte 44
    TestWindow plain(nullptr);
    EXPECT_EQ(plain.GetMargin(), 5);
    EXPECT_EQ(plain.GetSpacing(), 44);

    CJButton button(nullptr, "mm", nullptr);
    EXPECT_EQ(button.GetBevelWidth(), 6);
    EXPECT_EQ(button.Width(), 30 + 14);
    // The 14 added to the text's height is twice the bevel of 6, plus 2.
    EXPECT_EQ(button.Height(), int32_t(tall.GetTextHeight("mm", 2)) + 14);
}

TEST_F(AlphaThemeTest, TheBorderFollowsTheButtonsState)
{
    // The pressed and hover borders are set later in the test, so the first checks see the button
    // with a normal border alone.
    Data().m_buttonBorder = Border(kNormal);
    CScreenWindow& screen = MakeScreen();
    CJButton* button = AddButton(screen, "");
    Redraw();
    EXPECT_TRUE(SameRgb(Inside(), kNormal));

    // Pressed without a pressed border: the normal border.
    Press(0, 30, 40);
    // The press takes effect when the step runs, so the button's state is checked after it.
    Step();
    ASSERT_TRUE(button->IsShownDown());
    Redraw();
    EXPECT_TRUE(SameRgb(Inside(), kNormal));
    Release(0);
    Step();
    Redraw(); // the flash of the release

    Data().m_pressedButtonBorder = Border(kPressed);
    Data().m_hoverButtonBorder = Border(kHover);
    MoveMouse(30, 40);
    Step();
    ASSERT_TRUE(button->IsPointerInside());
    Redraw();
    EXPECT_TRUE(SameRgb(Inside(), kHover))
        << int(Inside().red) << "," << int(Inside().green) << "," << int(Inside().blue);
    Press(0, 30, 40);
    Step();
    Redraw();
    // The pointer is still over the button here, so both borders could apply and the pressed one
    // wins.
    EXPECT_TRUE(SameRgb(Inside(), kPressed)); // not the hover border
    Release(0);
    Step();
    Redraw(); // the flash of the release

    // A disabled button does not hover.
    button->SetEnabled(false);
    Redraw();
    // The pointer has not left the button, so the normal colour comes from the disabled state and
    // not from a pointer that is elsewhere.
    EXPECT_TRUE(SameRgb(Inside(), kNormal));
    button->SetEnabled(true);

    CMessage other("Some Other Message");
    EXPECT_FALSE(button->HandleLookMessage(other));
    CMessage remove("Remove Button Border");
    EXPECT_EQ(remove.GetTypeId(), RemoveButtonBorderMessageType());
    EXPECT_TRUE(button->HandleLookMessage(remove));
    EXPECT_TRUE(button->IsTransparent());
    // The pressed and hover borders are both still set. Seeing the screen colour in both states
    // shows that the message removes every state's border, not just the normal one.
    for (bool down : {false, true})
    {
        if (down)
            Press(0, 30, 40);
        else
            MoveMouse(30, 40);
        Step();
        Redraw();
        EXPECT_TRUE(SameRgb(Inside(), kScreen)) << down;
        CColor corner;
        frame_.GetPixelColor(20, 30, &corner);
        EXPECT_TRUE(SameRgb(corner, kScreen)) << down;
    }
    Release(0);
    Step();
    Redraw(); // the flash of the release
}

TEST_F(AlphaThemeTest, WithoutAButtonBorderNothingIsDrawn)
{
    delete Data().m_buttonBorder;
    // The data keeps a plain pointer, so it must be cleared after the delete or drawing would
    // follow freed memory.
    Data().m_buttonBorder = nullptr;
    CScreenWindow& screen = MakeScreen();
    AddButton(screen, "");
    Redraw();
    // The loops cover the button's whole area, 40 x 24 pixels from (20, 30).
    for (int32_t y = 30; y < 54; ++y)
        for (int32_t x = 20; x < 60; ++x)
        {
            CColor c;
            frame_.GetPixelColor(x, y, &c);
            ASSERT_TRUE(SameRgb(c, kScreen)) << x << "," << y;
        }
}

TEST_F(AlphaThemeTest, PressedTextMovesOnlyWhenAskedWhileImagesAlwaysMove)
{
    CScreenWindow& screen = MakeScreen();
    CJButton* button = AddButton(screen, "A");
    for (bool apply : {true, false})
    {
        Data().m_applyTextOffsetWhenPressed = apply;
        int32_t x0, y0, x1, y1;
        Redraw();
        ASSERT_TRUE(FindGlyph('A', &x0, &y0));
        // Checking the button draws it down without mouse input, so no release flash gets into the
        // comparison.
        button->SetChecked(1);
        Redraw();
        ASSERT_TRUE(FindGlyph('A', &x1, &y1));
        button->SetChecked(0);
        EXPECT_EQ(x1 - x0, apply ? 1 : 0);
        EXPECT_EQ(y1 - y0, apply ? 1 : 0);
    }

    CFrame image;
    image.Create(3, 3, 32);
    // Red and green are 0 and blue is 7, so FindGlyph can find the image as if it were a glyph
    // with code 7.
    image.Fill(CColor(0, 0, 7));
    button->SetImage(&image, false, false);
    int32_t x0, y0, x1, y1;
    Redraw();
    ASSERT_TRUE(FindGlyph(7, &x0, &y0));
    button->SetChecked(1);
    Redraw();
    ASSERT_TRUE(FindGlyph(7, &x1, &y1));
    EXPECT_EQ(x1 - x0, 1);
    EXPECT_EQ(y1 - y0, 1);
    button->SetChecked(0);
    // The frame is a local of this test, so it is taken off the button before its scope ends.
    button->SetImage(nullptr, false, false);
}

// The look sizes a button to its label's wrapped width, which leaves out
// the padding blanks after it: the label still shows whole, never "...".
TEST_F(AlphaThemeTest, APaddedLabelShowsWholeOnAButtonSizedToIt)
{
    CScreenWindow& screen = MakeScreen();
    // The labels have blanks on both sides, on one side and between words, so leading, trailing
    // and inner blanks are each covered.
    for (const char* label : {"    OK    ", " CANCEL ", " Done ", "Round Set: "})
    {
        SCOPED_TRACE(label);
        CJButton* button = AddButton(screen, label);
        button->SizeToText();
        Redraw();
        int32_t x, y;
        for (const char* c = label; *c; ++c)
        {
            // A blank leaves no mark to look for.
            if (*c != ' ')
            {
                EXPECT_TRUE(FindGlyph(uint8_t(*c), &x, &y)) << "'" << *c << "' drawn";
            }
        }
        EXPECT_FALSE(FindGlyph('.', &x, &y)) << "no ellipsis";
        // The next label's button goes to the same place, and letters left by this one could
        // satisfy its search.
        UiTestSeams::DeleteWindow(button);
    }
}

TEST_F(AlphaThemeTest, BorderAndDisabledImages)
{
    CScreenWindow& screen = MakeScreen();
    CJButton* button = AddButton(screen, "");
    const int32_t b = button->GetBevelWidth();
    CFrame normal, disabled, border;
    normal.Create(4, 4, 24);
    normal.Fill(CColor(0, 0, 0));
    disabled.Create(8, 8, 24);
    disabled.Fill(CColor(250, 250, 250));
    border.Create(2, 2, 32);
    border.Fill(CColor(0, 0, 9));
    button->SetImage(&normal, false, false);
    button->SetBorderImage(&border);
    button->SetDisabledImage(&disabled);

    int32_t x, y;
    Redraw();
    // The pointer is not over the button yet, so its border image must not show.
    EXPECT_FALSE(FindGlyph(9, &x, &y));
    MoveMouse(30, 40);
    Step();
    Redraw();
    ASSERT_TRUE(FindGlyph(9, &x, &y));
    // The image starts one bevel width in from the button's corner on both axes.
    EXPECT_EQ(x, 20 + b);
    EXPECT_EQ(y, 30 + b);
    // The point (150, 140) is outside the button, which ends the hover before the disabled state
    // is checked.
    MoveMouse(150, 140);
    Step();

    // At an opacity of 0.7, black over 250 would give about 75. The exact black expected below and
    // the final 1.0 show that drawing does not keep this value.
    GetNormalBlitType()->SetOpacity(0.7f);
    button->SetEnabled(false);
    Redraw();
    CColor under, both;
    // The normal image is 4 x 4 and the disabled one 8 x 8. An offset of 6 therefore hits the
    // disabled image alone, while an offset of 1 hits both.
    frame_.GetPixelColor(20 + b + 6, 30 + b + 6, &under);
    frame_.GetPixelColor(20 + b + 1, 30 + b + 1, &both);
    EXPECT_TRUE(SameRgb(under, CColor(250, 250, 250)));
    EXPECT_TRUE(SameRgb(both, CColor(0, 0, 0))); // the normal image over the disabled one
    EXPECT_EQ(GetNormalBlitType()->GetOpacity(), 1.0f);
}

TEST_F(AlphaThemeTest, TheHeadingSitsAtItsOffsetAndAnEmptyTitleHasNone)
{
    CScreenWindow& screen = MakeScreen();
    Data().m_headingOffset = -20;
    auto* dialog = new CJDialog(&screen, DString("A"));
    dialog->SetRectXYWH(20, 40, 100, 60);
    screen.AddChild(dialog, WindowPlacement::kNone, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset,
                    CJWindow::kNoGrow);
    Redraw();
    int32_t x, y;
    ASSERT_TRUE(FindGlyph('A', &x, &y));
    // The heading's offset of -20 counts from the dialog's top at 40, and the glyph's first pixel
    // appears 5 below that, at 25.
    EXPECT_EQ(y, 40 - 15);
    // The middle of the dialog is 20 + 100 / 2 = 70, and the glyph starts 5 pixels to the left of
    // it.
    EXPECT_EQ(x, 20 + 50 - 5);

    dialog->SetText("");
    Redraw();
    EXPECT_FALSE(FindGlyph('A', &x, &y));
}

CFrame* HighlightFrame(uint32_t index)
{
    static CFrame frames[3];
    // Indices 10 to 12 map to the three static frames, and other indices have no frame.
    if (index < 10 || index > 12)
        return nullptr;
    CFrame& frame = frames[index - 10];
    if (!frame.GetBits())
    {
        frame.Create(2, 2, 32);
        // The red value tells the frames apart: 200, 220 and 240 for 10, 11 and 12.
        frame.Fill(CColor(uint8_t(index * 20), 0, 0));
    }
    return &frame;
}

TEST_F(AlphaThemeTest, ADialogWithACloseButtonShowsTheSpecialTopRightHighlight)
{
    // The lookup is shared by the whole program, so the old one is kept and put back at the end of
    // the test.
    const SkinFrameLookup old = SkinBorder_SetFrameLookup(&HighlightFrame);
    auto* border = static_cast<CAlphaSkinBorder*>(Data().GetWindowBorder());
    border->m_highlight[CAlphaSkinBorder::kHTopLeft] = 10;
    border->m_highlight[CAlphaSkinBorder::kHTopRight] = 11;
    border->m_specialTopRightHighlight = 12;
    CScreenWindow& screen = MakeScreen();
    auto* dialog = new CJDialog(&screen, DString(""));
    dialog->SetRectXYWH(20, 40, 100, 60);
    screen.AddChild(dialog, WindowPlacement::kNone, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset,
                    CJWindow::kNoGrow);
    auto topRight = [&] {
        Redraw();
        CColor c;
        // The dialog ends at x = 119, so this pixel lies one column outside it, where the top
        // right highlight is drawn.
        frame_.GetPixelColor(120, 40, &c);
        return c.red;
    };
    EXPECT_EQ(topRight(), 220);
    dialog->AddCloseButton();
    EXPECT_EQ(topRight(), 240);
    SkinBorder_SetFrameLookup(old);
}

// A dialog whose border fills its background with an opaque colour hides
// the screen beneath all of it, while it is drawn whole; the screen window
// answers for rectangles that one window hides.
TEST_F(AlphaThemeTest, AnOpaqueDialogHidesWhatLiesBeneathWhileDrawnWhole)
{
    auto* border = static_cast<CAlphaSkinBorder*>(Data().GetWindowBorder());
    border->m_backgroundColor = CColor(90, 90, 200);
    CScreenWindow& screen = MakeScreen();
    auto* dialog = new CJDialog(&screen, DString(""));
    dialog->SetRectXYWH(20, 40, 100, 60);
    screen.AddChild(dialog, WindowPlacement::kNone, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset,
                    CJWindow::kNoGrow);
    FrameRect opaque{0, 0, 0, 0};
    ASSERT_TRUE(dialog->GetOpaqueScreenRect(&opaque));
    // Right and bottom are exclusive: 20 + 100 = 120 and 40 + 60 = 100.
    EXPECT_TRUE(opaque.left == 20 && opaque.top == 40 && opaque.right == 120 && opaque.bottom == 100);
    // What it names stands the same over any screen.
    Redraw();
    CFrame first;
    first.Create(200, 150, 32);
    first.DrawAt(&frame_, 0, 0, BlitType_GetNormal());
    // Redraw would fill with kScreen again, so the second background is filled by hand. A dialog
    // that let anything through would differ between the two pictures.
    frame_.Fill(CColor(250, 250, 10));
    screen.DrawAll();
    for (int32_t y = 40; y < 100; ++y)
        for (int32_t x = 20; x < 120; ++x)
        {
            CColor a, b;
            first.GetPixelColor(x, y, &a);
            frame_.GetPixelColor(x, y, &b);
            ASSERT_TRUE(SameRgb(a, b)) << x << "," << y;
        }

    EXPECT_TRUE(screen.HidesRect(FrameRect{20, 40, 120, 100}));
    EXPECT_FALSE(screen.HidesRect(FrameRect{19, 40, 60, 60})) << "one column beside it";
    // An empty rectangle does not count as hidden.
    EXPECT_FALSE(screen.HidesRect(FrameRect{0, 0, 0, 0}));
    // Each state below is undone before the next one is set, so every failed answer has a single
    // cause.
    dialog->SetOpacity(0.5f);
    EXPECT_FALSE(screen.HidesRect(FrameRect{30, 50, 60, 60})) << "faded";
    dialog->SetOpacity(1.0f);
    dialog->SetTransparent(true);
    EXPECT_FALSE(screen.HidesRect(FrameRect{30, 50, 60, 60})) << "see-through";
    dialog->SetTransparent(false);
    dialog->SetVisible(false, false);
    EXPECT_FALSE(screen.HidesRect(FrameRect{30, 50, 60, 60})) << "hidden";
    dialog->SetVisible(true, false);
    border->m_backgroundColor = CColor(90, 90, 200, 200);
    EXPECT_FALSE(screen.HidesRect(FrameRect{30, 50, 60, 60})) << "a translucent background";
    border->m_backgroundColor = CColor(90, 90, 200);
    // With the opaque colour back, the same rectangle is hidden again, so the refusals above came
    // from the changed states and not from the rectangle.
    EXPECT_TRUE(screen.HidesRect(FrameRect{30, 50, 60, 60}));
}

} // namespace
