#pragma once
// A proxy that draws with an opacity: blits run with the blit type's
// opacity scaled for the duration of the call, colours reach the target
// with their alpha scaled. The window toolkit paints a translucent window
// through one.
#include "images/CProxyFrame.h"

class COpacityProxyFrame : public CProxyFrame
{
    DECLARE_CLASS(COpacityProxyFrame)
public:
    COpacityProxyFrame();
    ~COpacityProxyFrame() override;

    void SetOpacity(float opacity) { m_opacity = opacity; }
    float GetOpacity() const { return m_opacity; }

    bool Blit(CFrameInterface* source, FrameRect* sourceRect, FrameRect* destRect, CBlitType* type) override;
    void Fill(const CColor& color) override;
    void FillRect(const FrameRect* rect, const CColor& color) override;
    void DrawLine(int x1, int y1, int x2, int y2, const CColor& color) override;
    void DrawLineSubPixel(float x1, float y1, float x2, float y2, const CColor& color) override;
    void SetPixel(int x, int y, const CColor& color) override;
    // The target's: the drawing reaches it at once.
    void GetChangeableRect(FrameRect* out) override { m_target->GetChangeableRect(out); }

    // The colour with its alpha times the opacity, rounded half to even
    // (at most 255).
    CColor Faded(const CColor& color) const;

private:
    float m_opacity = 1.0f;
};
