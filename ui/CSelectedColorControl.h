#pragma once
// The colour picker's swatch: a 20 x 20 square of one colour, outlined.
#include "ui/CJWindow.h"

class CSelectedColorControl : public CJWindow
{
public:
    explicit CSelectedColorControl(CJWindow* parent);

    void Draw(CFrameInterface* frame) override;

    void SetColor(const CColor& color) { m_color = color; }
    const CColor& GetColor() const { return m_color; }

private:
    CColor m_color{255, 255, 255, 255};
};
