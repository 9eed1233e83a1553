#pragma once
// A frame that owns no pixels: it stands in front of another frame, its
// target, and passes every operation on to it. The proxy kinds change a few
// operations on the way (moving, clipping, fading, recording). A proxy
// never owns its target; whoever sets it keeps it alive while the proxy draws.
#include "images/CFrameInterface.h"

// The proxy's reading half: sizes, offsets, flags, row tables and pixels
// read come from the target. Every call that may change a pixel, the raw
// bits among them, is pure here (the interface's defaults too), so a class
// built on it answers each of them itself: one added to the interface does
// not compile until it does. The target is not handed out
// (GetUnderlyingFrame is the proxy itself): nothing draws past the proxy.
class CReadingProxyFrame : public CFrameInterface
{
public:
    CReadingProxyFrame() = default;
    ~CReadingProxyFrame() override = default;

    bool ReservedBlit(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
                      uint32_t) override = 0;
    void DrawLinesSubPixel(const SubPixelSegment* segments, uint32_t count, const CColor& color) override = 0;

    uint32_t GetBitDepth() override;
    uint32_t GetBytesPerPixel() override;
    void GetRect(FrameRect* out) override;
    uint32_t GetFlags() override;
    uint16_t GetHeight() override;
    uint32_t GetPitch() override;
    uint8_t GetLog2Width() override;
    uint8_t GetLog2Height() override;
    int GetXOffset() override;
    int GetYOffset() override;
    uint16_t GetWidth() override;
    uint32_t* GetPlane0RowOffsets() override;
    uint32_t* GetPlane1RowOffsets() override;
    uint32_t* GetPlane2RowOffsets() override;
    uint32_t* GetPlane3RowOffsets() override;
    uint32_t* GetPlane4RowOffsets() override;
    bool GetPixelColor(int x, int y, CColor* out) override;
    uint32_t GetPixel(int x, int y) override;
    bool IsPixelOpaque(int x, int y) override;
    // A proxy reports no palette, whatever its target holds: GetPalette
    // keeps the interface's null.

    // The target's size plus the proxy's own.
    uint32_t GetMemorySize() override;

    virtual void SetTarget(CFrameInterface* target);
    CFrameInterface* GetTarget() const { return m_target; }

protected:
    CFrameInterface* m_target = nullptr;
};

// The drawing half: every drawing call passes on to the target too.
class CProxyFrame : public CReadingProxyFrame
{
    DECLARE_CLASS(CProxyFrame)
public:
    CProxyFrame();
    ~CProxyFrame() override;

    bool Blit(CFrameInterface* source, FrameRect* sourceRect, FrameRect* destRect, CBlitType* type) override;
    bool ReservedBlit(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
                      uint32_t) override;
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
    CFrameInterface* GetUnderlyingFrame() override;
    void DrawLine(int x1, int y1, int x2, int y2, const CColor& color) override;
    void DrawLineSubPixel(float x1, float y1, float x2, float y2, const CColor& color) override;
    void SetPixel(int x, int y, const CColor& color) override;
    void ShadeRect(const FrameRect* rect, const CPalette* shadeTable) override;
    // Segment by segment through DrawLineSubPixel, as the interface does.
    void DrawLinesSubPixel(const SubPixelSegment* segments, uint32_t count, const CColor& color) override;
};
