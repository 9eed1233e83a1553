#pragma once
// A proxy that moves drawing by an offset and clips it to a clip rectangle
// held in the target's coordinates: a point (x, y) given to it is the point
// (x - x offset, y - y offset) of the target, drawn only inside the clip
// area (the clip rectangle intersected with the target's rectangle). The
// window toolkit paints every window through one; with no offset, the play
// code builds one on the stack to keep texts and redrawn background inside
// their boxes.
#include "images/CProxyFrame.h"

class COffsetClippedProxyFrame : public CProxyFrame
{
    DECLARE_CLASS(COffsetClippedProxyFrame)
public:
    COffsetClippedProxyFrame();
    // Targets the frame and clips to its rectangle.
    explicit COffsetClippedProxyFrame(CFrameInterface* target);
    ~COffsetClippedProxyFrame() override;

    void SetOffset(int32_t x, int32_t y)
    {
        m_dx = x;
        m_dy = y;
    }
    int32_t GetOffsetX() const { return m_dx; }
    int32_t GetOffsetY() const { return m_dy; }
    // Takes the rectangle in the proxy's own coordinates and keeps it in the
    // target's: a later SetOffset does not move it.
    void SetClipRect(const FrameRect* rect);
    // In the target's coordinates.
    const FrameRect& GetClipRect() const { return m_clip; }

    bool Blit(CFrameInterface* source, FrameRect* sourceRect, FrameRect* destRect, CBlitType* type) override;
    void FillRect(const FrameRect* rect, const CColor& color) override;
    void ShadeRect(const FrameRect* rect, const CPalette* shadeTable) override;
    void DrawLine(int x1, int y1, int x2, int y2, const CColor& color) override;
    void DrawLineSubPixel(float x1, float y1, float x2, float y2, const CColor& color) override;
    void DrawLinesSubPixel(const SubPixelSegment* segments, uint32_t count, const CColor& color) override;
    void SetPixel(int x, int y, const CColor& color) override;
    uint32_t GetPixel(int x, int y) override;
    bool GetPixelColor(int x, int y, CColor* out) override;
    bool IsPixelOpaque(int x, int y) override;
    // The clip area moved by plus the offset; empty at the clip rectangle's
    // corner when it misses the target.
    void GetRect(FrameRect* out) override;
    // The target's, within the clip area, moved as GetRect.
    void GetChangeableRect(FrameRect* out) override;
    // The clip rectangle's size, not clipped to the target.
    uint16_t GetWidth() override { return uint16_t(m_clip.right - m_clip.left); }
    uint16_t GetHeight() override { return uint16_t(m_clip.bottom - m_clip.top); }
    int GetXOffset() override { return m_target->GetXOffset() + m_dx; }
    int GetYOffset() override { return m_target->GetYOffset() + m_dy; }
    // Also takes the target's rectangle as the clip rectangle.
    void SetTarget(CFrameInterface* target) override;
    // Clears the caller's rectangle moved and clipped in place; false when
    // nothing is left.
    virtual bool ClearRectOnTarget(FrameRect* rect);

private:
    // The clip rectangle within the target's, in the target's coordinates.
    FrameRect ClipArea();

    int32_t m_dx = 0;
    int32_t m_dy = 0;
    FrameRect m_clip = {0, 0, 0, 0};
};
