#pragma once
// The interface of every picture and every drawing surface: stored frames,
// display frames and proxies. Positions and rectangles handed to it are in
// the frame's offset space, where pixel (0, 0) lies at (x offset, y offset);
// frames convert to pixel space by subtracting their offsets.
#include <cstdint>

#include "foundation/Color.h"
#include "foundation/FrameRect.h"
#include "objects/CObject.h"
#include "objects/ClassRegistration.h"

class CBlitType;
class CFrameInterface;
class CPalette;
struct Vector2D;

// One segment of a run handed to DrawLinesSubPixel.
struct SubPixelSegment
{
    float x1;
    float y1;
    float x2;
    float y2;
};

// The pixels a sub-pixel line may change: the line drawer may step up to a
// pixel past an end across the line and blends into the next pixel after
// each. False (nothing drawn) for a coordinate that is not finite.
bool SubPixelLineReach(const SubPixelSegment& segment, FrameRect* reach);

// Hands the segments make(i, segment) fills and keeps, for i = 0 .. count - 1,
// to draw(run, length) in order, in runs of a bounded length.
template <class Make, class Draw>
void ForEachSubPixelRun(uint32_t count, Make make, Draw draw)
{
    constexpr uint32_t kRun = 64;
    SubPixelSegment run[kRun];
    uint32_t held = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        if (!make(i, run[held]))
            continue;
        if (++held == kRun)
        {
            draw(run, held);
            held = 0;
        }
    }
    if (held)
        draw(run, held);
}

// Parameters of BlitX: a scaled, rotated, mirrored and tinted draw.
struct BlitXParams
{
    enum : uint32_t
    {
        kAdditive = 1u << 0,
        kMirrorX = 1u << 1,
        kMirrorY = 1u << 2,
    };
    uint32_t tint = 0xFFFFFFFFu; // bytes blue, green, red, alpha (alpha high)
    uint32_t reserved[3] = {0, 0, 0};
    uint32_t flags = 0;
    FrameRect outRect = {0, 0, 0, 0}; // set by BlitX: the area covered
    CFrameInterface* source = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f; // degrees; positive turns clockwise on the screen
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float originX = 0.0f; // relative to the source's hot spot
    float originY = 0.0f;
};

// A 2-D path for RenderShape2D: commands 0 (move to the next vertex), 1 (line
// to the next vertex), 4 (close the contour); others are ignored.
struct Shape2D
{
    uint32_t count = 0;
    const uint32_t* commands = nullptr;
    const float* vertices = nullptr; // x, y per vertex
};

struct Shape2DOptions
{
    uint32_t color = 0; // bytes blue, green, red, alpha
    uint8_t flags = 0;  // bit 0: additive
    FrameRect outRect = {0, 0, 0, 0};
};

// A call that may change a pixel (raw bits too) is pure here, or declared
// pure again by the proxy's reading half (images/CProxyFrame.h): a frame that
// only notes drawing then cannot miss one.
class CFrameInterface : public CObject
{
    DECLARE_CLASS(CFrameInterface)
public:
    CFrameInterface();
    ~CFrameInterface() override;

    // Draws the source rectangle of source onto the destination rectangle of
    // this frame; both are clipped in place. False when nothing was drawn.
    virtual bool Blit(CFrameInterface* source, FrameRect* sourceRect, FrameRect* destRect, CBlitType* type) = 0;
    virtual bool ReservedBlit(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
                              uint32_t);
    virtual bool BlitX(BlitXParams* params) = 0;
    virtual bool RenderShape2D(const Shape2D* shape, Shape2DOptions* options) = 0;
    virtual uint32_t ReservedQuery(uint32_t);
    virtual void ClearRect(const FrameRect* rect) = 0;
    virtual void Clear() = 0;
    virtual void Fill(const CColor& color) = 0;
    virtual void FillWithByte(uint8_t value) = 0;
    virtual void FillRect(const FrameRect* rect, const CColor& color) = 0;
    virtual uint32_t GetBitDepth() = 0;
    virtual uint32_t GetBytesPerPixel() = 0;
    virtual uint8_t* GetBits() = 0;
    virtual uint8_t* GetBitsForRect(const FrameRect* rect) = 0;
    virtual uint8_t* GetPlane1Bits() = 0;
    virtual uint8_t* GetPlane2Bits() = 0;
    virtual uint8_t* GetPlane3Bits() = 0;
    virtual uint8_t* GetPlane4Bits() = 0;
    virtual void GetRect(FrameRect* out) = 0;
    // The part of GetRect drawing can change for now: a drawing wholly
    // outside it would change no pixel and mark nothing, so it may be left
    // out. All of GetRect unless the frame (or the frame a proxy passes it
    // on to) keeps drawing to less of it.
    virtual void GetChangeableRect(FrameRect* out);
    virtual CFrameInterface* GetUnderlyingFrame();
    virtual uint32_t GetFlags() = 0;
    virtual uint16_t GetHeight() = 0;
    virtual uint32_t GetPitch() = 0;
    virtual uint8_t GetLog2Width() = 0;
    virtual uint8_t GetLog2Height() = 0;
    virtual int GetXOffset() = 0;
    virtual int GetYOffset() = 0;
    virtual uint16_t GetWidth() = 0;
    virtual uint32_t* GetPlane0RowOffsets() = 0;
    virtual uint32_t* GetPlane1RowOffsets() = 0;
    virtual uint32_t* GetPlane2RowOffsets() = 0;
    virtual uint32_t* GetPlane3RowOffsets() = 0;
    virtual uint32_t* GetPlane4RowOffsets() = 0;
    virtual void DrawLine(int x1, int y1, int x2, int y2, const CColor& color) = 0;
    virtual void DrawLineSubPixel(float x1, float y1, float x2, float y2, const CColor& color) = 0;
    virtual bool GetPixelColor(int x, int y, CColor* out) = 0;
    virtual uint32_t GetPixel(int x, int y) = 0;
    virtual void SetPixel(int x, int y, const CColor& color) = 0;
    virtual bool IsPixelOpaque(int x, int y) = 0;
    virtual void ShadeRect(const FrameRect* rect, const CPalette* shadeTable) = 0;
    virtual CPalette* GetPalette();
    virtual bool ReservedFlag();
    virtual uint32_t ReservedQuery2(uint32_t);
    virtual uint32_t ReservedQuery3(uint32_t);
    // Last, after the design's operations: the segments in order, each drawn
    // as DrawLineSubPixel draws it. A frame that pays work per call (its
    // clip, sizes and offsets, marks) overrides it to pay that once for an
    // outline of hundreds of segments.
    virtual void DrawLinesSubPixel(const SubPixelSegment* segments, uint32_t count, const CColor& color);

    // --- drawing helpers --------------------------------------------------------------
    // Draws the whole source with its hot spot at (x, y).
    bool DrawAt(CFrameInterface* source, int x, int y, CBlitType* type);
    void FillRectXY(int x1, int y1, int x2, int y2, const CColor& color);
    void DrawRectOutline(const FrameRect* rect, const CColor& color);
    void DrawRectOutlineXY(int x1, int y1, int x2, int y2, const CColor& color);
    // Top and left in first, bottom and right in second.
    void DrawBevelRect(const FrameRect* rect, const CColor& first, const CColor& second);
    void DrawLineBetween(const Vector2D* a, const Vector2D* b, const CColor& color);
    void ShadeRectXY(int x1, int y1, int x2, int y2, const CPalette* table);
};

extern const CColor ColorBlack;
extern const CColor ColorWhite;
extern const CColor ColorTransparent;
