#pragma once
// The colour picker: a hue-saturation field at one lightness, a lightness
// slider, a swatch and three number labels (hue in degrees, saturation and
// lightness as 0..255). Every pick in the field writes the colour straight
// into the bound colour value, so the edited object changes while the user
// picks; there is no OK or Cancel, only the close button. Its position is
// kept under "ColorPickerWindow" in the window settings.
#include "ui/CJDialog.h"

class CHueGradientControl;
class CJSlider;
class CJStaticText;
class CSelectedColorControl;

class ColorPickerWindow : public CJDialog
{
public:
    // The dialog is built but not opened.
    explicit ColorPickerWindow(CJWindow* parent);

    void OnChildNotify(CJWindow* child, int code) override;

    // Binds the picker to a colour value (not owned; null writes nowhere);
    // a bound colour shows on the swatch.
    void SetColor(CColor* color);

    CJStaticText* GetHueLabel() const { return m_hueLabel; }
    CJStaticText* GetSaturationLabel() const { return m_saturationLabel; }
    CJStaticText* GetLightnessLabel() const { return m_lightnessLabel; }
    CJSlider* GetLightnessSlider() const { return m_slider; }
    CHueGradientControl* GetGradient() const { return m_gradient; }
    CSelectedColorControl* GetSwatch() const { return m_swatch; }
    CColor* GetBoundColor() const { return m_boundColor; }

protected:
    // A pick: written into the bound colour. A picker that writes
    // elsewhere (through a place it looks its value up by) takes it here.
    virtual void TakePicked(const CColor& color);

private:
    CJStaticText* m_hueLabel = nullptr;
    CJStaticText* m_saturationLabel = nullptr;
    CJStaticText* m_lightnessLabel = nullptr;
    CJSlider* m_slider = nullptr;
    CHueGradientControl* m_gradient = nullptr;
    CSelectedColorControl* m_swatch = nullptr;
    CColor* m_boundColor = nullptr;
};
