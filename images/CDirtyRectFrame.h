#pragma once
// The frame the game composes each picture in. It remembers, in grids of
// 32 x 32-pixel cells, what was drawn: Clear erases only what was drawn
// since the last Clear (from a background frame, or by filling) and marks
// it changed for every buffer, and
// CopyDirtyToScreen copies to the current display buffer only the cells
// that changed since that buffer last showed a picture (one pair of grids
// per buffer of the flip chain).
#include <cstdint>
#include <vector>

#include "images/CFrame.h"
#include "images/DirtyCellGrid.h"

class CDirtyRectFrame : public CFrame
{
    DECLARE_CLASS(CDirtyRectFrame)
public:
    // How drawing marks cells (BlitPreclipped, BlitX, RenderShape2D and
    // GetBitsForRect consult it; any other value draws and marks nothing).
    enum MarkMode : uint32_t
    {
        MarkCurrentBuffer = 0,      // the current buffer's changed grid and the union grid
        DrawIntoDirtyCellsOnly = 2, // blits draw only inside dirty union cells and mark nothing
        MarkAllBuffers = 3,         // every buffer's changed grid; not the union grid
        MarkUnionOnly = 4,          // GetBitsForRect marks the union grid; blits mark nothing
    };

    CDirtyRectFrame();
    ~CDirtyRectFrame() override;

    // CFrame's creation, then every grid sized and everything marked.
    void Create(uint32_t width, uint32_t height, uint32_t depth);
    // New grids for count buffers, all clean; follow with MarkAllDirty.
    void SetBufferCount(uint32_t count);
    // Not owned; read at the same coordinates, so of the frame's size.
    void SetBackgroundFrame(CFrameInterface* frame);
    void SetOverlayColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
    // While set, GetRect answers the rectangle pointed to within the frame,
    // so blits clip to it; lines and pixels clip to it too.
    void SetVisibleRectOverride(FrameRect* rect) { m_visibleOverride = rect; }
    void SetMarkMode(uint32_t mode) { m_markMode = mode; }
    uint32_t GetMarkMode() const { return m_markMode; }
    // Every buffer's changed grid and the union grid: for lasting changes.
    void MarkRect(const FrameRect* rect);
    virtual void MarkRectDirty(const FrameRect* rect);
    virtual void ClearRectAndMarkDirty(const FrameRect* rect);
    void MarkAllDirty();
    void AdvanceBuffer();
    // Copies the current buffer's changed cells, and those it copied last
    // time, from this frame to the destination.
    void CopyDirtyToScreen(CFrameInterface* destination, CBlitType* type);

    // Redraws one area of a composed picture whose rest stands as it was:
    // the area is restored (as Clear restores) and marked in every buffer;
    // then, until EndAreaRedraw, a whole draw of the picture changes pixels
    // only inside it, each as the whole draw makes it, and what reaches the
    // area's cells marks the union grid as in a whole draw, so that layers
    // drawn into dirty cells only cover the same pixels there. What cannot
    // be kept to the area (a fill of the frame, a transformed blit or shape,
    // raw bits) spoils it: EndAreaRedraw then answers false, and the picture
    // needs a whole draw.
    void BeginAreaRedraw(const FrameRect& area);
    bool EndAreaRedraw();
    bool IsRedrawingArea() const { return m_areaRedraw; }
    // During an area redraw, the area's cells (what drawing there marks and
    // changes); else the frame's rectangle.
    void GetChangeableRect(FrameRect* out) override;
    // While set, every drawing widens *touched to the pixels it may change
    // (the layers use it to learn where each sprite draws).
    void SetTouchRecord(FrameRect* touched) { m_touched = touched; }
    // Tells this frame from any other, for what was learnt of its draws.
    uint64_t GetSerial() const { return m_serial; }

    uint32_t GetBufferCount() const { return m_bufferCount; }
    uint32_t GetCurrentBuffer() const { return m_currentBuffer; }
    const DirtyCellGrid& GetChangedGrid(uint32_t buffer) const { return m_changed[buffer]; }
    const DirtyCellGrid& GetPreviousGrid(uint32_t buffer) const { return m_previous[buffer]; }
    const DirtyCellGrid& GetUnionGrid() const { return m_union; }

    // --- the frame's operations, marking -------------------------------------------------
    bool BlitX(BlitXParams* params) override;
    bool RenderShape2D(const Shape2D* shape, Shape2DOptions* options) override;
    void Clear() override;
    void Fill(const CColor& color) override;
    void FillRect(const FrameRect* rect, const CColor& color) override;
    uint8_t* GetBits() override;
    uint8_t* GetBitsForRect(const FrameRect* rect) override;
    void GetRect(FrameRect* out) override;
    void DrawLine(int x1, int y1, int x2, int y2, const CColor& color) override;
    void DrawLineSubPixel(float x1, float y1, float x2, float y2, const CColor& color) override;
    void DrawLinesSubPixel(const SubPixelSegment* segments, uint32_t count, const CColor& color) override;
    void SetPixel(int x, int y, const CColor& color) override;
    void ShadeRect(const FrameRect* rect, const CPalette* shadeTable) override;
    void BlitPreclipped(CFrameInterface* source, const FrameRect* sourceRect, const FrameRect* destRect,
                        CBlitType* type) override;

private:
    void DeleteGrids();
    void SizeGrids();
    // The current buffer's changed grid and the union grid.
    void MarkCurrent(const FrameRect& rect);
    // By the mark mode, as blits mark.
    void MarkForMode(const FrameRect& rect);
    // During an area redraw: whether something drawn over rect reaches the
    // area's cells; when it does and mark is set, the union grid is marked
    // with rect, as a whole draw marks it.
    bool AreaReached(const FrameRect& rect, bool mark);
    // Saves (or puts back) the pixels of rect outside the area.
    void CopyOutsideArea(const FrameRect& rect, bool save);
    // Runs draw, which changes pixels of rect only, and puts back those
    // outside the area: the area's pixels come out as a whole draw makes
    // them, whatever the drawing's arithmetic.
    template <class Draw>
    void DrawKeepingOutside(FrameRect rect, Draw draw);
    // Cuts a sub-pixel line to the visible override and gives the pixels it
    // may touch; false when nothing of it is drawn.
    bool PrepareSubPixelLine(SubPixelSegment& segment, FrameRect& bounds) const;
    // A blit of the area redraw (rectangles preclipped to the frame).
    void BlitInArea(CFrameInterface* source, FrameRect s, FrameRect d, CBlitType* type);
    // The background (or the overlay colour, or zero) into the run.
    void Restore(const FrameRect& frame, const FrameRect& run);
    void Touch(const FrameRect& rect)
    {
        if (m_touched)
            m_touched->Include(rect);
    }

    CColor m_overlay;
    CFrameInterface* m_background = nullptr;
    uint32_t m_currentBuffer = 0;
    uint32_t m_bufferCount = 0;
    DirtyCellGrid* m_changed = nullptr;
    DirtyCellGrid* m_previous = nullptr;
    float* m_lastBrightness = nullptr;
    DirtyCellGrid m_union;
    DirtyCellGrid m_copy;
    FrameRect* m_visibleOverride = nullptr;
    uint32_t m_markMode = MarkCurrentBuffer;
    // The union grid as it stood when the area redraw began.
    DirtyCellGrid m_savedUnion;
    FrameRect m_area = {0, 0, 0, 0};
    // The area widened to whole cells.
    FrameRect m_areaCells = {0, 0, 0, 0};
    // The pixels beside the area a drawing across its sides puts back.
    std::vector<uint8_t> m_kept;
    bool m_areaRedraw = false;
    bool m_areaSpoilt = false;
    FrameRect* m_touched = nullptr;
    uint64_t m_serial = 0;
};
