#pragma once
// The colour picker's swatch: a 20 x 20 square of one colour, outlined.
#include "ui/CJWindow.h"

class CSelectedColorControl : public CJWindow
{
public:
    explicit CSelectedColorControl(CJWindow* parent);

    void Draw(CFrameInterface* frame) override;

    // The colour shown, not the window's first drawing colour.
    void SetColor(const CColor& color) { m_color = color; } // NOLINT(bugprone-virtual-near-miss)
    const CColor& GetColor() const { return m_color; }      // NOLINT(bugprone-virtual-near-miss)

private:
    CColor m_color{255, 255, 255, 255};
};
