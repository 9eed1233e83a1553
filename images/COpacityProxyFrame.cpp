/*
 * Scales opacity on the way to the target in two ways: Blit changes the blit type's opacity around
 * the forwarded call, while the colour calls send a colour whose alpha Faded has scaled.
 * Coordinates pass through unchanged.
 */
#include "images/COpacityProxyFrame.h"

#include <cmath>

#include "images/CBlitType.h"

IMPLEMENT_CLASS(COpacityProxyFrame, CProxyFrame, 1.0f, nullptr);

COpacityProxyFrame::COpacityProxyFrame()
{
    ConstructOwnPropertyValues();
}

COpacityProxyFrame::~COpacityProxyFrame()
{
    DestructOwnPropertyValues();
}

CColor COpacityProxyFrame::Faded(const CColor& color) const
{
    const float product = float(color.alpha) * m_opacity;
    const float alpha = std::nearbyint(product);
    // Held to 0 to 255 before the conversion, as a float outside a uint8_t's range has no defined
    // result. At opacity 0.5, alpha 255 gives 127.5 and becomes 128.
    return CColor(color.red, color.green, color.blue, uint8_t(alpha > 255.0f ? 255.0f : alpha < 0.0f ? 0.0f : alpha));
}

bool COpacityProxyFrame::Blit(CFrameInterface* source, FrameRect* sourceRect, FrameRect* destRect, CBlitType* type)
{
    // The blit type is shared by all drawing: the change lasts exactly as long as the call.
    const float saved = type->GetOpacity();
    // Multiplying keeps an opacity already set: 0.5 through a proxy at 0.5 draws at 0.25.
    type->SetOpacity(saved * m_opacity);
    const bool drawn = m_target->Blit(source, sourceRect, destRect, type);
    type->SetOpacity(saved);
    return drawn;
}

void COpacityProxyFrame::Fill(const CColor& color)
{
    m_target->Fill(Faded(color));
}

void COpacityProxyFrame::FillRect(const FrameRect* rect, const CColor& color)
{
    m_target->FillRect(rect, Faded(color));
}

void COpacityProxyFrame::DrawLine(int x1, int y1, int x2, int y2, const CColor& color)
{
    m_target->DrawLine(x1, y1, x2, y2, Faded(color));
}

void COpacityProxyFrame::DrawLineSubPixel(float x1, float y1, float x2, float y2, const CColor& color)
{
    // Runs of segments are faded here too, as the inherited DrawLinesSubPixel calls this for each
    // one.
    m_target->DrawLineSubPixel(x1, y1, x2, y2, Faded(color));
}

void COpacityProxyFrame::SetPixel(int x, int y, const CColor& color)
{
    m_target->SetPixel(x, y, Faded(color));
}
