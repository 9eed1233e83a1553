#pragma once
// A frame that draws nothing: for every drawing call it writes down the
// rectangle of its target's pixels the call may change, so that a picture
// can learn where a drawing lands before (or instead of) drawing it. A
// rectangle may be larger than what the call changes, never smaller. Sizes,
// offsets and pixels read come from the target. It stands on the proxy's
// reading half, whose drawing calls are pure: a drawing call it does not
// note is one the compiler refuses, never one passed on to the target.
#include <vector>

#include "images/CProxyFrame.h"

class CFootprintFrame final : public CReadingProxyFrame
{
public:
    explicit CFootprintFrame(CFrameInterface& target) { CReadingProxyFrame::SetTarget(&target); }

    // In the target's pixels, cut to its rectangle; none empty.
    const std::vector<FrameRect>& GetRects() const { return m_rects; }

    // Another target only; never none.
    void SetTarget(CFrameInterface* target) override;

    // Blits: the placed source rectangle. Lines: their end points' box
    // widened by a pixel (a sub-pixel line's as it draws). Fills and shades:
    // their rectangle. A transformed blit or shape, a fill of the frame or
    // raw bits: the whole frame (raw bits are null: nothing is written). The
    // reserved blit slot draws nothing and notes nothing.
    bool Blit(CFrameInterface* source, FrameRect* sourceRect, FrameRect* destRect, CBlitType* type) override;
    bool ReservedBlit(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
                      uint32_t) override
    {
        return false;
    }
    bool BlitX(BlitXParams* params) override;
    bool RenderShape2D(const Shape2D* shape, Shape2DOptions* options) override;
    void ClearRect(const FrameRect* rect) override;
    void Clear() override;
    void Fill(const CColor& color) override;
    void FillWithByte(uint8_t value) override;
    void FillRect(const FrameRect* rect, const CColor& color) override;
    uint8_t* GetBits() override;
    uint8_t* GetBitsForRect(const FrameRect* rect) override;
    uint8_t* GetPlane1Bits() override;
    uint8_t* GetPlane2Bits() override;
    uint8_t* GetPlane3Bits() override;
    uint8_t* GetPlane4Bits() override;
    void DrawLine(int x1, int y1, int x2, int y2, const CColor& color) override;
    void DrawLineSubPixel(float x1, float y1, float x2, float y2, const CColor& color) override;
    void DrawLinesSubPixel(const SubPixelSegment* segments, uint32_t count, const CColor& color) override;
    void SetPixel(int x, int y, const CColor& color) override;
    void ShadeRect(const FrameRect* rect, const CPalette* shadeTable) override;

private:
    // rect in the frame's offset space; answers whether any of it is kept.
    bool Note(FrameRect rect);
    void NoteAll();
    // Whoever asks for raw bits may write anywhere: none are given.
    uint8_t* RawBits();

    std::vector<FrameRect> m_rects;
};
