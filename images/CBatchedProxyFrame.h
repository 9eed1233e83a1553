#pragma once
// A proxy that records drawing instead of performing it. Blits, rectangle
// fills and clears, lines, pixels and shaded rectangles are appended with
// their arguments to an in-memory queue, which can be replayed into the
// target any number of times and compared byte for byte with another
// recording (a window's paint cache redraws only when they differ).
//
// Queue format: each record starts with a tag at pointer size naming its
// kind (never 0), then its fields: numbers as 4 little-endian bytes,
// references (frames, blit types, shade tables) at pointer size. A tag of 0
// closes the recording. References are addresses: a recording is valid only
// while those objects live.
#include "images/CProxyFrame.h"

class CFileBuf;

class CBatchedProxyFrame : public CProxyFrame
{
    DECLARE_CLASS(CBatchedProxyFrame)
public:
    enum RecordKind : uintptr_t
    {
        kEnd = 0,
        kBlit = 1,
        kClear = 2,
        kFill = 3,
        kLine = 4,
        kPixel = 5,
        kSubPixelLine = 6,
        kShade = 7,
    };

    CBatchedProxyFrame();
    ~CBatchedProxyFrame() override;

    // --- recorded (each answers true and draws nothing now) ---------------------------------
    bool Blit(CFrameInterface* source, FrameRect* sourceRect, FrameRect* destRect, CBlitType* type) override;
    void FillRect(const FrameRect* rect, const CColor& color) override;
    void DrawLine(int x1, int y1, int x2, int y2, const CColor& color) override;
    void DrawLineSubPixel(float x1, float y1, float x2, float y2, const CColor& color) override;
    void SetPixel(int x, int y, const CColor& color) override;
    void ShadeRect(const FrameRect* rect, const CPalette* shadeTable) override;
    virtual bool ClearRectOnTarget(FrameRect* rect);

    // --- the queue ---------------------------------------------------------------------------
    void ClearQueue();
    void EndRecording();
    // Performs the records on the current target in recorded order; stops
    // at the closing tag, an unknown tag or a record cut short. The queue
    // is left as it is.
    void Replay();
    const CFileBuf& GetQueue() const { return *m_queue; }

private:
    void WriteTag(RecordKind kind);
    void WriteWord(uint32_t value);
    void WriteRect(const FrameRect& rect);
    void WritePointer(const void* pointer);
    const CColor& ReplayColor(uint32_t word);

    CFileBuf* m_queue;
    // Rebuilt only when the colour word changes between records.
    CColor m_replayColor;
    uint32_t m_replayWord = 0;
    bool m_replayColorBuilt = false;
};
