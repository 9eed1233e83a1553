#pragma once
// A proxy that moves drawing: a point (x, y) given to it is the point
// (x - x offset, y - y offset) of the target.
#include "images/CProxyFrame.h"

class COffsetProxyFrame : public CProxyFrame
{
    DECLARE_CLASS(COffsetProxyFrame)
public:
    COffsetProxyFrame();
    ~COffsetProxyFrame() override;

    void SetOffset(int32_t x, int32_t y)
    {
        m_x = x;
        m_y = y;
    }
    int32_t GetOffsetX() const { return m_x; }
    int32_t GetOffsetY() const { return m_y; }

    bool Blit(CFrameInterface* source, FrameRect* sourceRect, FrameRect* destRect, CBlitType* type) override;
    void FillRect(const FrameRect* rect, const CColor& color) override;
    void ShadeRect(const FrameRect* rect, const CPalette* shadeTable) override;
    void DrawLine(int x1, int y1, int x2, int y2, const CColor& color) override;
    void DrawLineSubPixel(float x1, float y1, float x2, float y2, const CColor& color) override;
    void SetPixel(int x, int y, const CColor& color) override;
    uint32_t GetPixel(int x, int y) override;
    bool GetPixelColor(int x, int y, CColor* out) override;
    bool IsPixelOpaque(int x, int y) override;
    // The target's rectangle moved by plus the offset.
    void GetRect(FrameRect* out) override;
    void GetChangeableRect(FrameRect* out) override;
    // The proxy's own offset.
    int GetXOffset() override { return m_x; }
    int GetYOffset() override { return m_y; }
    // Clears a moved copy of the rectangle.
    virtual bool ClearRectOnTarget(FrameRect* rect);

private:
    int32_t m_x = 0;
    int32_t m_y = 0;
};
