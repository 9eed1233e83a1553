// The colour picker opened as the property window's colour row opens it:
// what it shows at first, picks writing the bound colour, the lightness
// slider, and its saved placement.
#include "tests/ui/UiTestFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/Ini.h"
#include "tests/images/FrameTestHelpers.h"
#include "tests/support/TempFolder.h"
#include "ui/CHueGradientControl.h"
#include "ui/CJButton.h"
#include "ui/CJSlider.h"
#include "ui/CJStaticText.h"
#include "ui/CSelectedColorControl.h"
#include "ui/ColorPickerWindow.h"
#include "ui/TestSeams.h"

namespace
{

uint32_t Value(const CColor& c)
{
    return uint32_t(c.alpha) << 24 | uint32_t(c.red) << 16 | uint32_t(c.green) << 8 | c.blue;
}

// A 640 x 480 screen holding a property window with one row in it; the
// picker opens from the row, so it lies inside the property window.
class ColorPickerWindowTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        file_ = dir_.File("Editor.ini");
        SetWindowSettingsFile(file_.c_str());
        frame_.Create(640, 480, 32);
        screen_ = new CScreenWindow(&frame_, nullptr);
        properties_ = new CJWindow(screen_);
        properties_->SetRectXYWH(0, 0, 640, 480);
        screen_->AddChild(properties_, WindowPlacement::kNone, nullptr, 0, 0,
                          CJWindow::kNoGrow | CJWindow::kPixelOffsets);
        row_ = new CJWindow(properties_);
        row_->SetRectXYWH(0, 0, 100, 10);
        properties_->AddChild(row_, WindowPlacement::kNone, nullptr, 0, 0, CJWindow::kNoGrow | CJWindow::kPixelOffsets);
    }
    void TearDown() override
    {
        UiTest::TearDown();
        SetWindowSettingsFile("");
    }
    ColorPickerWindow* Open(CColor* color)
    {
        auto* picker = new ColorPickerWindow(row_);
        picker->SetColor(color);
        row_->OpenModalWindow(picker, WindowPlacement::kCentred);
        Step();
        return picker;
    }
    static std::vector<std::string> Labels(ColorPickerWindow* picker)
    {
        return {picker->GetHueLabel()->GetTextCStr(), picker->GetSaturationLabel()->GetTextCStr(),
                picker->GetLightnessLabel()->GetTextCStr()};
    }
    // The screen point of the gradient's pixel (x, y).
    static void PressOnGradient(ColorPickerWindow* picker, int x, int y)
    {
        const FrameRect& r = picker->GetGradient()->GetScreenRect();
        Press(0, r.left + x, r.top + y);
    }
    static void MoveOnGradient(ColorPickerWindow* picker, int x, int y)
    {
        const FrameRect& r = picker->GetGradient()->GetScreenRect();
        MoveMouse(r.left + x, r.top + y);
    }
    int Read(const char* key) { return Ini_ReadInt(file_.c_str(), "ColorPickerWindow", key, -99); }

    TempFolder dir_;
    std::string file_;
    CJWindow* properties_ = nullptr;
    CJWindow* row_ = nullptr;
};

using Texts = std::vector<std::string>;

TEST_F(ColorPickerWindowTest, JustOpenedItShowsZerosTheBoundColourAndTheSliderAtTheMiddle)
{
    CColor bound(10, 200, 30, 255);
    for (CColor* color : {&bound, static_cast<CColor*>(nullptr)})
    {
        ColorPickerWindow* picker = Open(color);
        EXPECT_EQ(picker->GetParent(), properties_) << "opened inside the property window";
        EXPECT_TRUE(picker->IsModal());
        EXPECT_EQ(std::string(picker->GetTextCStr()), "Color");
        EXPECT_EQ(Labels(picker), Texts({"0", "0", "0"}));
        EXPECT_EQ(picker->GetLightnessSlider()->GetValue(), 64u);
        EXPECT_EQ(picker->GetLightnessSlider()->GetRange(), 128u);
        EXPECT_EQ(Value(picker->GetSwatch()->GetColor()), color ? 0xFF0AC81Eu : 0xFF7F7F7Fu);
        EXPECT_EQ(picker->GetBoundColor(), color);
        Texts children;
        for (CJWindow* child = picker->GetFirstChild(); child; child = child->GetNextSibling())
            children.push_back(child->GetTextCStr());
        EXPECT_NE(std::find(children.begin(), children.end(), "Drag "), children.end());
        EXPECT_EQ(picker->GetGradient()->GetParent(), picker);
        UiTestSeams::DeleteWindow(picker);
    }
}

// A pick writes the whole colour, alpha 255, on the press and on every move
// inside the field while the left button is held; a move outside does not.
TEST_F(ColorPickerWindowTest, PicksInTheFieldWriteTheBoundColour)
{
    CColor bound(1, 2, 3, 10);
    ColorPickerWindow* picker = Open(&bound);
    PressOnGradient(picker, 128, 0);
    Step();
    EXPECT_EQ(Labels(picker), Texts({"180", "0", "0"})) << "the top row is grey";
    EXPECT_EQ(Value(bound), 0xFF7F7F7Fu);
    EXPECT_EQ(Value(picker->GetSwatch()->GetColor()), 0xFF7F7F7Fu);

    MoveOnGradient(picker, 255, 64);
    Step();
    EXPECT_EQ(Labels(picker), Texts({"358", "127", "0"})) << "the right edge is near 360";
    const CColor edge = CHueGradientControl::ColorOf(255.0f / 256.0f * 360.0f, 0.5f, 0.5f);
    EXPECT_EQ(Value(bound), Value(edge));
    MoveOnGradient(picker, 40, 32);
    Step();
    const CColor inside = CHueGradientControl::ColorOf(40.0f / 256.0f * 360.0f, 0.25f, 0.5f);
    EXPECT_EQ(Value(bound), Value(inside));
    MoveOnGradient(picker, 300, 32);
    Step();
    EXPECT_EQ(Value(bound), Value(inside)) << "outside the field";
    EXPECT_EQ(Value(picker->GetSwatch()->GetColor()), Value(inside));
    Release(0);
    Step();

    // Unbound, the picker shows what it picks and writes nowhere.
    picker->SetColor(nullptr);
    EXPECT_EQ(Value(picker->GetSwatch()->GetColor()), Value(inside)) << "null leaves the swatch";
    PressOnGradient(picker, 0, 127);
    Step();
    Release(0);
    Step();
    EXPECT_EQ(Value(picker->GetSwatch()->GetColor()), Value(CHueGradientControl::ColorOf(0.0f, 127.0f / 128.0f, 0.5f)));
    EXPECT_EQ(Value(bound), Value(inside));
}

// The slider changes the field's lightness at once; the swatch and the
// bound colour wait for the next pick.
TEST_F(ColorPickerWindowTest, TheSliderRefillsTheFieldAndTheNextPickTakesItsLightness)
{
    CColor bound(10, 200, 30, 255);
    ColorPickerWindow* picker = Open(&bound);
    CJSlider* slider = picker->GetLightnessSlider();
    CFrame* gradient = picker->GetGradient()->GetGradient();

    slider->SetValue(0, false);
    EXPECT_EQ(Labels(picker), Texts({"0", "0", "0"}));
    EXPECT_EQ(Pixel32(*gradient, 0, 0), 0xFF000000u);
    EXPECT_EQ(Pixel32(*gradient, 255, 127), 0xFF000000u) << "lightness 0 is black";
    EXPECT_EQ(Value(picker->GetSwatch()->GetColor()), 0xFF0AC81Eu);
    EXPECT_EQ(Value(bound), 0xFF0AC81Eu);

    slider->SetValue(96, false);
    EXPECT_EQ(Labels(picker)[2], "191");
    EXPECT_FLOAT_EQ(picker->GetGradient()->GetLightness(), 0.75f);
    EXPECT_EQ(Value(bound), 0xFF0AC81Eu);
    PressOnGradient(picker, 0, 0);
    Step();
    Release(0);
    Step();
    EXPECT_EQ(Value(bound), Value(CHueGradientControl::ColorOf(0.0f, 0.0f, 0.75f)));
    EXPECT_EQ(bound.red, 191);
}

// The picker starts at the screen's right edge; its close button closes it
// and what the picker's placement was is there for the next one.
TEST_F(ColorPickerWindowTest, TheCloseButtonClosesItAndTheNextPickerStandsWhereItWas)
{
    auto* unopened = new ColorPickerWindow(row_);
    EXPECT_EQ(unopened->GetRect().left, 640 - unopened->Width());
    EXPECT_EQ(unopened->GetRect().top, 0);
    UiTestSeams::DeleteWindow(unopened);

    ColorPickerWindow* picker = Open(nullptr);
    picker->SetPosition(30, 40);
    picker->SetTransparent(true);
    Step();
    const FrameRect& close = picker->GetCloseButton()->GetScreenRect();
    Press(0, (close.left + close.right) / 2, (close.top + close.bottom) / 2);
    Step();
    Release(0);
    Step();
    ASSERT_EQ(properties_->GetFirstChild(), row_);
    EXPECT_EQ(row_->GetNextSibling(), nullptr) << "closed";
    EXPECT_EQ(Read("Position X"), 30);
    EXPECT_EQ(Read("Position Y"), 40);
    EXPECT_EQ(Read("Transparent Window"), 1);
    EXPECT_EQ(Read("Width"), -99) << "the size is not kept";

    auto* next = new ColorPickerWindow(row_);
    EXPECT_EQ(next->GetRect().left, 30);
    EXPECT_EQ(next->GetRect().top, 40);
    EXPECT_TRUE(next->IsTransparent());
    UiTestSeams::DeleteWindow(next);
}

} // namespace
