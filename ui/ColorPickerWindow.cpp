/*
 * Ties a hue-saturation field, a lightness slider, a swatch and number labels together through
 * OnChildNotify. A change in the field updates two labels and the swatch and then goes to the
 * virtual TakePicked, which writes the bound colour. A change of the slider only passes a new
 * lightness to the field and its label. The constructor adds the children in a fixed order,
 * because several placements refer to the child added before.
 */
#include "ui/ColorPickerWindow.h"

#include "images/TextAlign.h"
#include "ui/CHueGradientControl.h"
#include "ui/CJSlider.h"
#include "ui/CJStaticText.h"
#include "ui/CSelectedColorControl.h"

namespace
{

// The slider's 128 steps give a lightness of 0 .. 127/128.
constexpr uint32_t kLightnessSteps = 128;
constexpr uint32_t kStartLightness = 64;
// The picker stands at the right edge of a 640-pixel screen until a saved
// placement says otherwise.
constexpr int32_t kScreenWidth = 640;

CJStaticText* AddLabel(CJWindow* dialog, WindowPlacement placement)
{
    auto* label = new CJStaticText(dialog, "0");
    dialog->AddChild(label, placement, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset, 0);
    label->SetAlignment(TextAlign::kCentred);
    return label;
}

} // namespace

ColorPickerWindow::ColorPickerWindow(CJWindow* parent) : CJDialog(parent, DString("Color"))
{
    AddCloseButton();
    m_hueLabel = AddLabel(this, WindowPlacement::kTopLeft);
    m_saturationLabel = AddLabel(this, WindowPlacement::kRightOfPrevious);
    m_lightnessLabel = AddLabel(this, WindowPlacement::kRightOfPrevious);

    m_gradient = new CHueGradientControl(this);
    // Names the hue label as anchor, since the previous child is the lightness label at the far
    // end of the row.
    AddChild(m_gradient, WindowPlacement::kBelow, m_hueLabel, kDefaultOffset, kDefaultOffset, 0);

    m_slider = new CJSlider(this, kLightnessSteps, 0);
    m_slider->SetValue(kStartLightness, true);
    AddChild(m_slider, WindowPlacement::kBelowPrevious, nullptr, kDefaultOffset, kDefaultOffset, 0);

    m_swatch = new CSelectedColorControl(this);
    AddChild(m_swatch, WindowPlacement::kRightOf, m_gradient, kDefaultOffset, kDefaultOffset, 0);
    // Until SetColor binds a colour or the user picks one, the swatch shows the field's own
    // starting colour.
    m_swatch->SetColor(m_gradient->GetColor());

    AddChild(new CJStaticText(this, "Drag "), WindowPlacement::kBelow, m_slider, kDefaultOffset, kDefaultOffset, 0);
    m_hueLabel->SetAlignment(TextAlign::kLeft);

    // Needs the final width, so it follows the last AddChild: a 200 pixel wide dialog starts at x
    // = 440.
    SetPosition(kScreenWidth - Width(), 0);
    // Saved again under the same name when the picker is destroyed.
    LoadPlacement("ColorPickerWindow", false);
}

void ColorPickerWindow::SetColor(CColor* color)
{
    // Only the pointer is kept, so the colour must stay alive until another one or null is bound.
    // Null leaves the swatch as it was, and the field, slider and labels do not follow a newly
    // bound colour.
    m_boundColor = color;
    if (color)
        m_swatch->SetColor(*color);
}

void ColorPickerWindow::TakePicked(const CColor& color)
{
    if (m_boundColor)
        *m_boundColor = color;
}

void ColorPickerWindow::OnChildNotify(CJWindow* child, int code)
{
    // The null test keeps a null child from matching a control the constructor has not made yet.
    if (code == WindowNotify::kChanged && child && child == m_gradient)
    {
        m_hueLabel->SetTextFromInt(int(m_gradient->GetHue()));
        // The cast truncates: a saturation of 0.5 gives 127.5 and shows as 127.
        m_saturationLabel->SetTextFromInt(int(m_gradient->GetSaturation() * 255.0f));
        const CColor picked = m_gradient->GetColor();
        m_swatch->SetColor(picked);
        TakePicked(picked);
    }
    else if (code == WindowNotify::kChanged && child && child == m_slider)
    {
        // The swatch and the bound colour wait for the next pick.
        const float lightness = float(m_slider->GetValue()) * (1.0f / float(kLightnessSteps));
        // Step 96 gives a lightness of 0.75 and the label 191. The last step, 127, shows as 253,
        // so the label never reaches 255.
        m_gradient->SetLightness(lightness);
        m_lightnessLabel->SetTextFromInt(int(lightness * 255.0f));
    }
    // The base class also gets the notifications handled above.
    CJDialog::OnChildNotify(child, code);
}
