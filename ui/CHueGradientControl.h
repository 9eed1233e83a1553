#pragma once
// The colour picker's field: hue grows from left to right and saturation
// from the top (grey) to the bottom (full colour), drawn at one lightness.
// A press or drag with the left button inside it picks the hue and
// saturation under the pointer and tells the parent with code 1.
#include "ui/CJWindow.h"

class CFrame;

class CHueGradientControl : public CJWindow
{
public:
    static constexpr int32_t kWidth = 256;
    static constexpr int32_t kHeight = 128;

    explicit CHueGradientControl(CJWindow* parent);
    ~CHueGradientControl() override;

    void Draw(CFrameInterface* frame) override;
    bool OnMouseTrack(const MousePoint& point, const MousePoint& delta, uint32_t buttons, CSequence** cursor) override;
    CSequence* GetCursor(const MousePoint& point) override;

    // The image is filled again only when the lightness changes.
    void SetLightness(float lightness);
    float GetHue() const { return m_hue; }
    float GetSaturation() const { return m_saturation; }
    float GetLightness() const { return m_lightness; }
    // The colour of the current hue, saturation and lightness.
    CColor GetColor() const { return ColorOf(m_hue, m_saturation, m_lightness); }
    CFrame* GetGradient() const { return m_gradient; }

    // Hue in degrees, saturation and lightness 0..1; channels truncated, alpha 255.
    static CColor ColorOf(float hue, float saturation, float lightness);

private:
    void FillGradient();

    CFrame* m_gradient = nullptr;
    float m_hue = 0.0f;
    float m_saturation = 0.0f;
    float m_lightness = 0.5f;
};
