// The colour picker's gradient field and swatch: the gradient's pixels
// against HslToRgb, its refill on a lightness change, picking with the left
// button, and what both draw.
#include "tests/ui/ButtonTestSupport.h"
#include "tests/ui/UiTestFixture.h"

#include "images/CSequence.h"
#include "tests/images/FrameTestHelpers.h"
#include "images/Palette.h"
#include "ui/CHueGradientControl.h"
#include "ui/CSelectedColorControl.h"

namespace
{

// A 32-bit pixel of the colour that HslToRgb gives, each channel truncated.
uint32_t HslPixel(float hue, float saturation, float lightness)
{
    // Truncating matters for the comparison: a channel of 0.5 gives 127.5 and so 127, or 7F, where
    // rounding would give 80. The alpha byte is set to full.
    float r = 0, g = 0, b = 0;
    HslToRgb(hue, saturation, lightness, r, g, b);
    return 0xFF000000u | uint32_t(r * 255.0f) << 16 | uint32_t(g * 255.0f) << 8 | uint32_t(b * 255.0f);
}

// The colour's own alpha is dropped and replaced by full, so comparisons made with this do not
// notice a difference in alpha.
uint32_t Value(const CColor& c)
{
    return 0xFF000000u | c.red << 16 | c.green << 8 | c.blue;
}

// A 300 x 200 screen, wide enough for the gradient.
class ColorPickerControlsTest : public ControlTest
{
protected:
    // The base class sets up its own screen first, and the frame is then created anew. The
    // gradient is 256 wide and starts at x = 10, so it needs 266 pixels.
    void SetUp() override
    {
        ControlTest::SetUp();
        frame_.Create(300, 200, 32);
        screen_->DrawAll(); // the screen window takes the frame's new size
        holder_->SetRectXYWH(0, 0, 300, 200);
    }
    CHueGradientControl* AddGradient() { return Place(new CHueGradientControl(holder_), 10, 10); }
    // The pixel (x, y) of the gradient image.
    static uint32_t At(CHueGradientControl* gradient, uint32_t x, uint32_t y)
    {
        return Pixel32(*gradient->GetGradient(), x, y);
    }
};

// The image spreads the hue over 255 steps and the saturation over 127, so its last column is 360
// degrees and its last row full colour. Column 85 gives 85 * 360 / 255 = 120 degrees, and row 64 a
// saturation of 64 / 127.
TEST_F(ColorPickerControlsTest, TheGradientRunsFromGreyToFullColourAtOneLightness)
{
    CHueGradientControl* gradient = AddGradient();
    EXPECT_EQ(std::string(gradient->GetTextCStr()), "~CHueGradientControl");
    EXPECT_EQ(gradient->Width(), 256);
    EXPECT_EQ(gradient->Height(), 128);
    ASSERT_EQ(gradient->GetGradient()->GetBitDepth(), 32u) << "the screen's depth";
    struct Corner
    {
        uint32_t x, y;
        float hue, saturation;
    };
    for (float lightness : {0.5f, 0.25f, 0.0f})
    {
        gradient->SetLightness(lightness);
        for (const Corner& c : {Corner{0, 0, 0.0f, 0.0f}, Corner{255, 0, 360.0f, 0.0f}, Corner{0, 127, 0.0f, 1.0f},
                                Corner{255, 127, 360.0f, 1.0f}, Corner{85, 64, 120.0f, 64.0f / 127.0f}})
            EXPECT_EQ(At(gradient, c.x, c.y), HslPixel(c.hue, c.saturation, lightness))
                << "lightness " << lightness << " at " << c.x << ", " << c.y;
    }
    EXPECT_EQ(At(gradient, 0, 0), 0xFF000000u) << "lightness 0 is black";
    EXPECT_EQ(At(gradient, 255, 127), 0xFF000000u);
    gradient->SetLightness(0.5f);
    EXPECT_EQ(At(gradient, 0, 0), 0xFF7F7F7Fu) << "grey 127 at the start";
    EXPECT_EQ(At(gradient, 0, 127), 0xFFFF0000u);

    // The same lightness again leaves the image as it is.
    gradient->GetGradient()->SetPixel(3, 3, CColor(1, 2, 3));
    gradient->SetLightness(0.5f);
    // The marker pixel is still there, which shows that no refill took place; one would have
    // painted over it.
    EXPECT_EQ(At(gradient, 3, 3), 0xFF010203u);
    EXPECT_EQ(Value(CHueGradientControl::ColorOf(0.0f, 0.0f, 0.5f)), 0xFF7F7F7Fu);
}

// Picking divides by the control's size, not by the last index as the image does: x = 128 gives
// 128 * 360 / 256 = 180 degrees, and x = 255 gives 358.6. Row 64 of 128 gives a saturation of
// exactly 0.5.
TEST_F(ColorPickerControlsTest, ALeftPressOrDragInsidePicksHueAndSaturation)
{
    CSequence setXY, moving;
    JWindow_GetToolkit().cursors[4] = &setXY;
    JWindow_GetToolkit().cursors[6] = &moving;
    CHueGradientControl* gradient = AddGradient();
    // Entry 4 is the cursor while the pointer just rests on the field; once a press has begun
    // picking, entry 6 takes its place.
    EXPECT_EQ(gradient->GetCursor(MousePoint{5, 5}), &setXY);

    Press(0, 10 + 128, 10);
    Step();
    EXPECT_FLOAT_EQ(gradient->GetHue(), 180.0f);
    EXPECT_FLOAT_EQ(gradient->GetSaturation(), 0.0f);
    EXPECT_EQ(GetMouseState().GetCursorImage(), &moving);
    EXPECT_EQ(gradient->GetColor().red, 127) << "the top row is grey";
    MoveMouse(10 + 255, 10 + 64);
    Step();
    EXPECT_NEAR(gradient->GetHue(), 358.6f, 0.1f) << "the right edge is near 360";
    EXPECT_FLOAT_EQ(gradient->GetSaturation(), 0.5f);
    // A copy of the notices so far, at least one for the press and one for the drag. The later
    // checks compare with it, so a single extra notice fails them.
    const std::vector<std::string> picks = holder_->notices;
    ASSERT_GE(picks.size(), 2u);
    EXPECT_EQ(picks.back(), "~CHueGradientControl:1");
    // x = 270 is past the width of 256 although the row is inside. The button is still held, but
    // the colour stays and the parent hears nothing.
    MoveMouse(10 + 270, 10 + 20);
    Step();
    EXPECT_NEAR(gradient->GetHue(), 358.6f, 0.1f) << "a move outside changes nothing";
    Release(0);
    Step();
    EXPECT_EQ(holder_->notices, picks);

    // Other buttons do not pick.
    Press(1, 10 + 20, 10 + 20);
    Step();
    Release(1);
    Step();
    EXPECT_EQ(holder_->notices, picks);
}

// The outlines lie inside the controls: the corner pixels at (0, 0) and (255, 127) of the
// gradient, and (0, 0) and (19, 19) of the swatch, have the outline colour. Further in, the
// gradient shows its image pixel for pixel, and the swatch its colour, 10, 200, 30 or 0A C8 1E.
TEST_F(ColorPickerControlsTest, TheGradientAndTheSwatchDrawWithTheirOutlines)
{
    CHueGradientControl* gradient = AddGradient();
    auto* swatch = Place(new CSelectedColorControl(holder_), 10, 150);
    EXPECT_EQ(std::string(swatch->GetTextCStr()), "~CSelectedColorControl");
    EXPECT_EQ(swatch->Width(), 20);
    EXPECT_EQ(swatch->Height(), 20);
    EXPECT_EQ(Value(swatch->GetColor()), 0xFFFFFFFFu);
    swatch->SetColor(CColor(10, 200, 30));
    frame_.Fill(CColor(0, 0, 0));
    screen_->DrawAll();
    const uint32_t outline = Value(gradient->GetColor4());
    EXPECT_EQ(Pixel32(frame_, 10, 10), outline);
    EXPECT_EQ(Pixel32(frame_, 10 + 255, 10 + 127), outline);
    EXPECT_EQ(Pixel32(frame_, 10 + 40, 10 + 30), At(gradient, 40, 30));
    EXPECT_EQ(Pixel32(frame_, 10, 150), outline);
    EXPECT_EQ(Pixel32(frame_, 10 + 19, 150 + 19), outline);
    EXPECT_EQ(Pixel32(frame_, 10 + 5, 150 + 5), 0xFF0AC81Eu);
}

} // namespace
