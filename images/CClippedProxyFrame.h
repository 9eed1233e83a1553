#pragma once
// A proxy that clips drawing to a clip rectangle, held in the target's
// coordinates. The play code builds one on the stack to keep texts and
// redrawn background inside their boxes.
#include "images/CProxyFrame.h"

class CClippedProxyFrame : public CProxyFrame
{
    DECLARE_CLASS(CClippedProxyFrame)
public:
    CClippedProxyFrame();
    // Targets the frame and clips to its rectangle.
    explicit CClippedProxyFrame(CFrameInterface* target);
    ~CClippedProxyFrame() override;

    void SetClipRect(const FrameRect* rect) { m_clip = *rect; }
    const FrameRect& GetClipRect() const { return m_clip; }

    bool Blit(CFrameInterface* source, FrameRect* sourceRect, FrameRect* destRect, CBlitType* type) override;
    void FillRect(const FrameRect* rect, const CColor& color) override;
    void ShadeRect(const FrameRect* rect, const CPalette* shadeTable) override;
    void DrawLine(int x1, int y1, int x2, int y2, const CColor& color) override;
    void DrawLineSubPixel(float x1, float y1, float x2, float y2, const CColor& color) override;
    void SetPixel(int x, int y, const CColor& color) override;
    uint32_t GetPixel(int x, int y) override;
    bool GetPixelColor(int x, int y, CColor* out) override;
    bool IsPixelOpaque(int x, int y) override;
    // The clip rectangle clipped to the target's; empty when they miss.
    void GetRect(FrameRect* out) override;
    // The target's, within the clip rectangle.
    void GetChangeableRect(FrameRect* out) override;
    // The clip rectangle's size, not clipped to the target.
    uint16_t GetWidth() override;
    uint16_t GetHeight() override;
    // Also takes the target's rectangle as the clip rectangle.
    void SetTarget(CFrameInterface* target) override;
    // Clears the caller's rectangle clipped in place; false when nothing is left.
    virtual bool ClearRectOnTarget(FrameRect* rect);

    // --- clipped forms against any clip area, shared with the offset-clipping proxy ---
    static bool BlitClipped(CFrameInterface* target, const FrameRect& clip, CFrameInterface* source,
                            FrameRect* sourceRect, FrameRect* destRect, CBlitType* type);
    static void FillRectClipped(CFrameInterface* target, const FrameRect& clip, FrameRect rect, const CColor& color);
    static void ShadeRectClipped(CFrameInterface* target, const FrameRect& clip, FrameRect rect,
                                 const CPalette* shadeTable);
    static bool ClearRectClipped(CFrameInterface* target, const FrameRect& clip, FrameRect* rect);
    static void DrawLineClipped(CFrameInterface* target, const FrameRect& clip, int x1, int y1, int x2, int y2,
                                const CColor& color);
    static void DrawLineSubPixelClipped(CFrameInterface* target, const FrameRect& clip, float x1, float y1, float x2,
                                        float y2, const CColor& color);

private:
    FrameRect m_clip = {0, 0, 0, 0};
};
