// The classic theme's button look: states, images, text placement and the
// background that continues the parent's texture; a scene of buttons pinned
// by hash at 16 and 32 bits with both blend forms.
#include "tests/ui/UiSceneTest.h"
#include "tests/ui/UiTestFixture.h"

#include "blit/BlitTypeRegistration.h"
#include "foundation/CpuInfo.h"
#include "images/CBlitType.h"
#include "tests/images/FontTestHelpers.h"
#include "tests/support/FrameHash.h"
#include "ui/CClassicLooks.h"
#include "ui/CJButton.h"

namespace
{

// A texture of distinct pixels, so a misplaced source shows.
void PaintTexture(CFrame& texture)
{
    // Red grows with the column and green with the row, so each pixel names its own place. In the
    // 8 x 8 textures used here the highest values are 180, 205 and 160, so no channel overflows
    // its byte.
    for (int y = 0; y < texture.GetHeight(); ++y)
        for (int x = 0; x < texture.GetWidth(); ++x)
            texture.SetPixel(x, y, CColor(uint8_t(40 + 20 * x), uint8_t(30 + 25 * y), uint8_t(90 + 10 * (x ^ y))));
}

// A frame of one colour; transparent left half when asked.
void PaintImage(CFrame& image, int32_t w, int32_t h, uint32_t depth, const CColor& color, bool halfClear)
{
    // The depth is the caller's choice because the pinned scene needs its images at the depth of
    // its display. With halfClear, a width of 12 makes columns 0 to 5 transparent and leaves 6 to
    // 11 in the colour.
    image.Create(w, h, depth);
    image.Fill(color);
    if (halfClear)
        image.FillRectXY(0, 0, w / 2, h, ColorTransparent);
}

class ClassicLookTest : public UiTest
{
protected:
    CJButton* AddButton(CJWindow& parent, const char* text, int32_t x, int32_t y)
    {
        auto* button = new CJButton(&parent, DString(text), nullptr);
        button->SetPosition(x, y);
        parent.AddChild(button, WindowPlacement::kNone, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset,
                        CJWindow::kNoGrow);
        return button;
    }
};

// A button without text still gets room for three letters, 30 pixels in the test font. The bevel
// is added on both sides, and 2 more pixels in each direction; the height is one line plus the
// same extras.
TEST_F(ClassicLookTest, AnEmptyTextIsSizedToXXX)
{
    CJButton button(nullptr);
    const int32_t b = button.GetBevelWidth();
    EXPECT_EQ(button.Width(), 30 + 2 * b + 2);
    EXPECT_EQ(button.Height(), int32_t(kSpacing) + 2 * b + 2);
}

TEST_F(ClassicLookTest, TheBackgroundContinuesTheParentsTextureAndMovesWhenPressed)
{
    CFrame texture;
    texture.Create(8, 8, 24);
    PaintTexture(texture);
    JWindowToolkit& toolkit = JWindow_GetToolkit();
    toolkit.texturesTaken = true;
    toolkit.windowTexture = toolkit.inactiveWindowTexture = &texture;
    CScreenWindow& screen = MakeScreen();
    // The text is empty so that no letters cover the pixels compared below.
    CJButton* button = AddButton(screen, "", 13, 21);

    // Gives the texture pixel expected at (x, y) of the button. The texture repeats from the
    // parent's corner and not from the button's: (15, 8) is (28, 29) on the screen, which is (4,
    // 5) in the texture. With a shift of 1 it is (3, 4), as if the surface had moved one pixel
    // right and down.
    auto expectTexture = [&](int32_t x, int32_t y, int32_t shift) {
        CColor drawn, source;
        frame_.GetPixelColor(13 + x, 21 + y, &drawn);
        texture.GetPixelColor((13 + x - shift) % 8, (21 + y - shift) % 8, &source);
        EXPECT_EQ(drawn.red, source.red) << x << "," << y;
        EXPECT_EQ(drawn.green, source.green) << x << "," << y;
        EXPECT_EQ(drawn.blue, source.blue) << x << "," << y;
    };
    frame_.Fill(ColorBlack);
    screen.DrawAll();
    expectTexture(15, 8, 0);
    expectTexture(20, 9, 0);

    // A checked button is drawn as a pressed one, so no mouse input is needed here.
    button->SetChecked(1);
    frame_.Fill(ColorBlack);
    screen.DrawAll();
    expectTexture(15, 8, 1);
    expectTexture(20, 9, 1);
}

TEST_F(ClassicLookTest, ImagesShowByStateAndNormalOpacityEndsAtOne)
{
    CScreenWindow& screen = MakeScreen();
    CFrame normal, pressed, border, disabled;
    PaintImage(normal, 12, 12, 32, CColor(200, 0, 0), false);
    PaintImage(pressed, 12, 12, 32, CColor(0, 200, 0), false);
    PaintImage(border, 12, 12, 32, CColor(0, 0, 200), true);
    PaintImage(disabled, 12, 12, 32, CColor(200, 200, 200), false);
    // The top byte is masked off, so the comparisons look at the colour and not at the alpha.
    auto colour = [&](int x, int y) { return frame_.GetPixel(x, y) & 0xFFFFFFu; };

    CJButton* down = AddButton(screen, "P", 10, 10);
    // The second argument makes this the image for the pressed state, so the button shows nothing
    // at this pixel until it is checked.
    down->SetImage(&pressed, true, false);
    frame_.Fill(ColorBlack);
    screen.DrawAll();
    // Below the text line.
    EXPECT_EQ(colour(15, 21), 0u) << "no image while up, no bevel";
    down->SetChecked(1);
    screen.DrawAll();
    EXPECT_EQ(colour(15, 21), 0x00C800u);
    EXPECT_EQ(colour(10, 10), 0x00C800u) << "a pressed image has no bevel";
    // Hidden, so the next pictures hold just the button under test.
    down->SetVisible(false, false);

    CJButton* framed = AddButton(screen, "B", 40, 10);
    framed->SetImage(&normal, false, false);
    framed->SetBorderImage(&border);
    const int32_t b = framed->GetBevelWidth();
    frame_.Fill(ColorBlack);
    screen.DrawAll();
    // Column 8 of the border image is in its opaque right half, so its blue must cover the red
    // image beneath.
    EXPECT_EQ(colour(40 + b + 8, 10 + b + 2), 0x0000C8u) << "the border over the image";
    EXPECT_EQ(colour(40, 10), 0u) << "no bevel";
    framed->SetVisible(false, false);

    CJButton* off = AddButton(screen, "D", 70, 10);
    off->SetImage(&normal, false, false);
    off->SetDisabledImage(&disabled);
    off->SetEnabled(false);
    // The normal blit type is shared, and drawing sets its opacity. It ends at 1 and not at the
    // 0.7 set here, so code that wants another opacity has to set it again after buttons were
    // drawn.
    GetNormalBlitType()->SetOpacity(0.7f);
    frame_.Fill(ColorBlack);
    screen.DrawAll();
    EXPECT_FLOAT_EQ(GetNormalBlitType()->GetOpacity(), 1.0f);
}

// ---- the pinned scene ----

class ClassicSceneTest : public UiSceneTest
{};

// The scene puts nine buttons in different states on one frame and compares the hash of the whole
// picture. Moving a button, or changing a colour, the texture or the drawing order where things
// overlap, changes the hash.
TEST_P(ClassicSceneTest, ButtonsInEveryStateMatchTheirPinnedPicture)
{
    const uint32_t depth = Depth();
    UseSceneFont();
    JWindowToolkit& toolkit = JWindow_GetToolkit();
    // Only a 24-bit texture draws onto the 32-bit display.
    CFrame texture;
    texture.Create(8, 8, depth == 32 ? 24 : 16);
    PaintTexture(texture);
    toolkit.texturesTaken = true;
    toolkit.windowTexture = toolkit.inactiveWindowTexture = &texture;
    CFrame normal, pressed, border, disabled;
    PaintImage(normal, 10, 10, depth, CColor(200, 40, 40), false);
    PaintImage(pressed, 10, 10, depth, CColor(40, 200, 40), true);
    PaintImage(border, 10, 10, depth, CColor(40, 40, 200), true);
    PaintImage(disabled, 10, 10, depth, CColor(220, 220, 220), true);

    // The frame and the images are declared before the screen window that uses them, so they
    // outlive it. The inner block ends the window and its buttons, and the hash is then taken from
    // the finished frame.
    CFrame screenFrame;
    screenFrame.Create(160, 100, depth);
    {
        CScreenWindow screen(&screenFrame, nullptr);
        auto add = [&](const char* text, int32_t x, int32_t y) {
            auto* button = new CJButton(&screen, DString(text), nullptr);
            button->SetPosition(x, y);
            screen.AddChild(button, WindowPlacement::kNone, nullptr, -1000, -1000, CJWindow::kNoGrow);
            return button;
        };
        add("&Up", 4, 4);
        add("Down", 50, 4)->SetChecked(1);
        CJButton* left = add("Left", 100, 4);
        left->SetTextAlignment(0);
        left->SetSize(56, left->Height());
        CJButton* none = add("None", 4, 30);
        none->SetTextAlignment(3);
        CJButton* tall = add("Tall", 50, 30);
        tall->SetSize(tall->Width(), 8);
        CJButton* image = add("Img", 100, 30);
        image->SetImage(&normal, false, false);
        image->SetShowTextWithImage(true);
        CJButton* framed = add("Bd", 4, 60);
        framed->SetImage(&normal, false, true);
        framed->SetBorderImage(&border);
        CJButton* press = add("Pr", 50, 60);
        press->SetImage(&pressed, true, false);
        press->SetChecked(1);
        CJButton* off = add("Off", 100, 60);
        off->SetImage(&normal, false, false);
        off->SetDisabledImage(&disabled);
        off->SetEnabled(false);
        // The fill gives the pixels that the buttons leave alone a known value, as the hash covers
        // them too.
        screenFrame.Fill(CColor(0, 0, 96));
        screen.DrawAll();
    }
    // Expected picks the hash for the depth and blend form of this run. On a mismatch the hash
    // found is printed in hex, ready to compare with the pinned one.
    EXPECT_EQ(FrameHash(screenFrame), Expected(0x48c21ed4f4646228ull, 0x38101ab281577cf7ull, 0xc95fb3d0b65f954full))
        << std::hex << FrameHash(screenFrame);
}

// GoogleTest runs a TEST_P case once for each parameter it is instantiated with, so without this
// line the scene would not be drawn at all.
PINNED_SCENE_DEPTHS_AND_FORMS(ClassicSceneTest);

} // namespace
