#pragma once
// A proxy that moves drawing by an offset and clips it to a clip rectangle;
// the window toolkit paints every window through one. The offset and the
// clip rectangle live in two embedded proxies, but drawing goes straight to
// the real target: moved first, then clipped to the clip area (the clip
// rectangle intersected with the target's rectangle).
#include "images/CClippedProxyFrame.h"
#include "images/COffsetProxyFrame.h"

class COffsetClippedProxyFrame : public CProxyFrame
{
    DECLARE_CLASS(COffsetClippedProxyFrame)
public:
    COffsetClippedProxyFrame();
    // Targets the frame and clips to its rectangle.
    explicit COffsetClippedProxyFrame(CFrameInterface* target);
    ~COffsetClippedProxyFrame() override;

    void SetOffset(int32_t x, int32_t y) { m_offset.SetOffset(x, y); }
    int32_t GetOffsetX() const { return m_offset.GetOffsetX(); }
    int32_t GetOffsetY() const { return m_offset.GetOffsetY(); }
    // Takes the rectangle in the proxy's own coordinates and keeps it in the
    // target's: a later SetOffset does not move it.
    void SetClipRect(const FrameRect* rect);

    bool Blit(CFrameInterface* source, FrameRect* sourceRect, FrameRect* destRect, CBlitType* type) override;
    void FillRect(const FrameRect* rect, const CColor& color) override;
    void ShadeRect(const FrameRect* rect, const CPalette* shadeTable) override;
    void DrawLine(int x1, int y1, int x2, int y2, const CColor& color) override;
    void DrawLineSubPixel(float x1, float y1, float x2, float y2, const CColor& color) override;
    void SetPixel(int x, int y, const CColor& color) override;
    uint32_t GetPixel(int x, int y) override;
    bool GetPixelColor(int x, int y, CColor* out) override;
    bool IsPixelOpaque(int x, int y) override;
    // The clip area moved by plus the offset.
    void GetRect(FrameRect* out) override;
    // The target's, within the clip area, moved as GetRect.
    void GetChangeableRect(FrameRect* out) override;
    uint16_t GetWidth() override { return m_clip.GetWidth(); }
    uint16_t GetHeight() override { return m_clip.GetHeight(); }
    int GetXOffset() override { return m_target->GetXOffset() + m_offset.GetOffsetX(); }
    int GetYOffset() override { return m_target->GetYOffset() + m_offset.GetOffsetY(); }
    void SetTarget(CFrameInterface* target) override;
    virtual bool ClearRectOnTarget(FrameRect* rect);

private:
    FrameRect ClipArea()
    {
        FrameRect r;
        m_clip.GetRect(&r);
        return r;
    }
    int32_t Dx() const { return m_offset.GetOffsetX(); }
    int32_t Dy() const { return m_offset.GetOffsetY(); }

    COffsetProxyFrame m_offset;
    CClippedProxyFrame m_clip;
};
