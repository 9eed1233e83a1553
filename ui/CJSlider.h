#pragma once
// A horizontal slider: a recessed track with a groove and a raised thumb,
// moved by dragging, the arrow keys, Home, End and the wheel. Its value runs
// from 0 to range - 1; a change by the user notifies the parent with code 1.
#include "ui/CJWindow.h"

class CJSlider : public CJWindow
{
public:
    // Step 0: about a twentieth of the range, at least 1.
    CJSlider(CJWindow* parent, uint32_t range, uint32_t step);

    void Draw(CFrameInterface* frame) override;
    // Around the thumb, not the whole slider.
    void DrawOutline(CFrameInterface* frame, const CColor& color) override;
    bool OnMouseTrack(const MousePoint& point, const MousePoint& delta, uint32_t buttons, CSequence** cursor) override;
    bool OnMouseWheel(int steps, const MousePoint& point) override;
    bool OnKeyDown(int key) override;
    CSequence* GetCursor(const MousePoint& point) override;

    // Not clamped; silent tells nobody.
    virtual void SetValue(uint32_t value, bool silent);
    virtual uint32_t GetValue() { return m_value; }

    uint32_t GetRange() const { return m_range; }
    uint32_t GetStep() const { return m_step; }
    // The thumb's left edge in the slider's coordinates.
    int32_t GetThumbX();

private:
    // A range of 0 has no value of its own: it behaves like a range of 1.
    uint32_t Positions() const { return m_range ? m_range : 1u; }
    // The thumb's width less one: the font's line spacing.
    int32_t ThumbSpacing();
    // The thumb's travel; 0 or less for a slider no wider than its thumb.
    int64_t Span();

    uint32_t m_value = 0;
    uint32_t m_range = 0;
    uint32_t m_step = 1;
};
