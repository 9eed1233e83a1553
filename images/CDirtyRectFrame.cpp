#include "images/CDirtyRectFrame.h"

#include <algorithm>
#include <cmath>

#include "foundation/FrameRect.h"
#include "images/CBlitType.h"
#include "images/ScreenHooks.h"

IMPLEMENT_CLASS(CDirtyRectFrame, CFrame, 0.0f, nullptr);

CDirtyRectFrame::CDirtyRectFrame()
{
    ConstructOwnPropertyValues();
    SetBufferCount(3);
}

CDirtyRectFrame::~CDirtyRectFrame()
{
    DeleteGrids();
    DestructOwnPropertyValues();
}

void CDirtyRectFrame::DeleteGrids()
{
    delete[] m_changed;
    delete[] m_previous;
    delete[] m_lastBrightness;
    m_changed = nullptr;
    m_previous = nullptr;
    m_lastBrightness = nullptr;
}

void CDirtyRectFrame::SizeGrids()
{
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    for (uint32_t i = 0; i < m_bufferCount; ++i)
    {
        m_changed[i].SetSize(width, height);
        m_previous[i].SetSize(width, height);
    }
    m_copy.SetSize(width, height);
    m_union.SetSize(width, height);
    m_savedUnion.SetSize(width, height);
}

void CDirtyRectFrame::Create(uint32_t width, uint32_t height, uint32_t depth)
{
    CFrame::Create(width, height, depth);
    SizeGrids();
    for (uint32_t i = 0; i < m_bufferCount; ++i)
        m_changed[i].MarkAll();
    m_union.MarkAll();
}

void CDirtyRectFrame::SetBufferCount(uint32_t count)
{
    // Every index below needs at least the buffer being composed.
    m_bufferCount = std::max(count, 1u);
    m_currentBuffer = 0;
    DeleteGrids();
    m_changed = new DirtyCellGrid[m_bufferCount];
    m_previous = new DirtyCellGrid[m_bufferCount];
    m_lastBrightness = new float[m_bufferCount];
    std::fill(m_lastBrightness, m_lastBrightness + m_bufferCount, 1.0f);
    SizeGrids();
}

void CDirtyRectFrame::SetBackgroundFrame(CFrameInterface* frame)
{
    m_background = frame;
    MarkAllDirty();
}

void CDirtyRectFrame::SetOverlayColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
{
    m_overlay.Set(red, green, blue, alpha);
}

void CDirtyRectFrame::MarkRect(const FrameRect* rect)
{
    for (uint32_t i = 0; i < m_bufferCount; ++i)
        m_changed[i].MarkRect(rect);
    m_union.MarkRect(rect);
}

void CDirtyRectFrame::MarkRectDirty(const FrameRect* rect)
{
    MarkRect(rect);
}

void CDirtyRectFrame::ClearRectAndMarkDirty(const FrameRect* rect)
{
    if (m_bandRedraw)
    {
        FrameRect rows = *rect;
        if (BandReached(rows, true) && ClipRect(&m_band, &rows))
            CFrame::ClearRect(&rows);
        return;
    }
    MarkCurrent(*rect);
    CFrame::ClearRect(rect);
}

void CDirtyRectFrame::MarkAllDirty()
{
    for (uint32_t i = 0; i < m_bufferCount; ++i)
        m_changed[i].MarkAll();
    m_union.MarkAll();
}

void CDirtyRectFrame::AdvanceBuffer()
{
    if (++m_currentBuffer >= m_bufferCount)
        m_currentBuffer = 0;
}

void CDirtyRectFrame::MarkCurrent(const FrameRect& rect)
{
    m_changed[m_currentBuffer].MarkRect(&rect);
    m_union.MarkRect(&rect);
}

void CDirtyRectFrame::MarkForMode(const FrameRect& rect)
{
    if (m_markMode == MarkCurrentBuffer)
    {
        MarkCurrent(rect);
    }
    else if (m_markMode == MarkAllBuffers)
    {
        for (uint32_t i = 0; i < m_bufferCount; ++i)
            m_changed[i].MarkRect(&rect);
    }
}

void CDirtyRectFrame::CopyDirtyToScreen(CFrameInterface* destination, CBlitType* type)
{
    CFrameInterface* screen = ScreenHooks_GetScreenFrame();
    if (screen && destination == screen)
    {
        // A change of brightness changes every pixel of the buffer.
        const float brightness = ScreenHooks_GetEffectiveBrightness();
        if (brightness != m_lastBrightness[m_currentBuffer])
        {
            m_changed[m_currentBuffer].MarkAll();
            m_lastBrightness[m_currentBuffer] = brightness;
        }
    }
    DirtyCellGrid& changed = m_changed[m_currentBuffer];
    DirtyCellGrid& previous = m_previous[m_currentBuffer];
    m_copy.CopyFrom(changed);
    m_copy.UnionWith(previous);
    const int32_t width = destination->GetWidth();
    const int32_t height = destination->GetHeight();
    m_copy.ForEachRun([&](FrameRect run) {
        run.right = std::min(run.right, width);
        run.bottom = std::min(run.bottom, height);
        if (run.right <= run.left || run.bottom <= run.top)
            return;
        FrameRect destRect = run;
        destination->Blit(this, &run, &destRect, type);
    });
    previous.CopyFrom(changed);
    changed.ClearAll();
}

// --- drawing -------------------------------------------------------------------------------

void CDirtyRectFrame::Restore(const FrameRect& frame, const FrameRect& run)
{
    if (m_background)
    {
        FrameRect source = run;
        FrameRect dest = run;
        if (ClipRectPair(&frame, &source, &dest))
            CFrame::BlitPreclipped(m_background, &source, &dest, BlitType_GetNormal());
    }
    else if (m_overlay.alpha != 0)
    {
        CFrame::FillRect(&run, m_overlay);
    }
    else
    {
        CFrame::ClearRect(&run);
    }
}

void CDirtyRectFrame::Clear()
{
    FrameRect frame;
    GetRect(&frame);
    m_union.ForEachRun([&](const FrameRect& run) { Restore(frame, run); });
    m_union.ClearAll();
}

// --- band redraws ----------------------------------------------------------------------------

void CDirtyRectFrame::BeginBandRedraw(int32_t top, int32_t bottom)
{
    FrameRect frame;
    CFrame::GetRect(&frame);
    m_band = FrameRect{frame.left, std::max(top, frame.top), frame.right, std::min(bottom, frame.bottom)};
    if (m_band.IsEmpty())
        m_band = FrameRect{0, 0, 0, 0};
    const int32_t cellHeight = int32_t(m_union.GetCellHeight());
    const int32_t cellTop = m_band.top - m_band.top % cellHeight;
    const int32_t cellBottom = m_band.bottom + (cellHeight - m_band.bottom % cellHeight) % cellHeight;
    m_bandCells = FrameRect{frame.left, cellTop, frame.right, cellBottom};
    // The rows outside the band keep the union's cells; inside it the draw
    // marks them afresh, as a whole draw starts from an empty union.
    m_savedUnion.CopyFrom(m_union);
    m_union.ClearAll();
    if (!m_band.IsEmpty())
    {
        Restore(frame, m_band);
        for (uint32_t i = 0; i < m_bufferCount; ++i)
            m_changed[i].MarkRect(&m_band);
    }
    m_bandRedraw = true;
    m_bandSpoilt = false;
}

bool CDirtyRectFrame::EndBandRedraw()
{
    m_union.UnionWith(m_savedUnion);
    m_bandRedraw = false;
    return !m_bandSpoilt;
}

bool CDirtyRectFrame::BandReached(const FrameRect& rect, bool mark)
{
    if (rect.IsEmpty() || rect.bottom <= m_bandCells.top || rect.top >= m_bandCells.bottom)
        return false;
    if (mark)
        m_union.MarkRect(&rect);
    return true;
}

bool CDirtyRectFrame::CrossesBandEdge(const FrameRect& rect) const
{
    return rect.top < m_band.top || rect.bottom > m_band.bottom;
}

void CDirtyRectFrame::BlitPreclipped(CFrameInterface* source, const FrameRect* sourceRect, const FrameRect* destRect,
                                     CBlitType* type)
{
    if (m_bandRedraw)
    {
        if (!BandReached(*destRect, m_markMode == MarkCurrentBuffer))
            return;
        // A blit that changes size draws other pixels when cut.
        if (CrossesBandEdge(*destRect) &&
            (sourceRect->GetWidth() != destRect->GetWidth() || sourceRect->GetHeight() != destRect->GetHeight()))
        {
            m_bandSpoilt = true;
            return;
        }
    }
    if (m_markMode != DrawIntoDirtyCellsOnly)
    {
        FrameRect s = *sourceRect;
        FrameRect d = *destRect;
        if (m_bandRedraw)
        {
            if (ClipRectPair(&m_band, &s, &d))
                CFrame::BlitPreclipped(source, &s, &d, type);
            return;
        }
        CFrame::BlitPreclipped(source, sourceRect, destRect, type);
        MarkForMode(*destRect);
        return;
    }
    // Restoring layers under moving things: only where something was drawn.
    const uint32_t xs = m_union.GetXShift();
    const uint32_t ys = m_union.GetYShift();
    if (destRect->right < 0 || destRect->bottom < 0)
        return;
    const uint32_t firstColumn = uint32_t(std::max(destRect->left, 0) >> xs);
    const uint32_t firstRow = uint32_t(std::max(destRect->top, 0) >> ys);
    m_union.ForEachRun(firstColumn, uint32_t(destRect->right >> xs), firstRow, uint32_t(destRect->bottom >> ys),
                       [&](const FrameRect& run) {
                           FrameRect s = *sourceRect;
                           FrameRect d = *destRect;
                           if (ClipRectPair(&run, &s, &d) && (!m_bandRedraw || ClipRectPair(&m_band, &s, &d)))
                               CFrame::BlitPreclipped(source, &s, &d, type);
                       });
}

bool CDirtyRectFrame::BlitX(BlitXParams* params)
{
    if (m_markMode == DrawIntoDirtyCellsOnly)
        return false;
    if (m_bandRedraw)
    {
        // Where it lands is known only once drawn.
        m_bandSpoilt = true;
        return false;
    }
    const bool drawn = CFrame::BlitX(params);
    MarkForMode(params->outRect);
    return drawn;
}

bool CDirtyRectFrame::RenderShape2D(const Shape2D* shape, Shape2DOptions* options)
{
    if (m_markMode == DrawIntoDirtyCellsOnly)
        return false;
    if (m_bandRedraw)
    {
        m_bandSpoilt = true;
        return false;
    }
    const bool drawn = CFrame::RenderShape2D(shape, options);
    if (drawn)
        MarkForMode(options->outRect);
    return drawn;
}

uint8_t* CDirtyRectFrame::GetBits()
{
    return CFrame::GetBits();
}

uint8_t* CDirtyRectFrame::GetBitsForRect(const FrameRect* rect)
{
    // The caller writes where it likes.
    if (m_bandRedraw)
        m_bandSpoilt = true;
    if (m_markMode == MarkUnionOnly)
        m_union.MarkRect(rect);
    else
        MarkForMode(*rect);
    return CFrame::GetBitsForRect(rect);
}

void CDirtyRectFrame::GetRect(FrameRect* out)
{
    if (m_visibleOverride)
        *out = *m_visibleOverride;
    else
        CFrame::GetRect(out);
}

void CDirtyRectFrame::Fill(const CColor& color)
{
    if (m_bandRedraw)
    {
        m_bandSpoilt = true;
        return;
    }
    m_changed[m_currentBuffer].MarkAll();
    m_union.MarkAll();
    CFrame::Fill(color);
}

void CDirtyRectFrame::FillRect(const FrameRect* rect, const CColor& color)
{
    if (m_bandRedraw)
    {
        // Rows are filled alike whatever rows are left out.
        FrameRect rows = *rect;
        if (BandReached(rows, true) && ClipRect(&m_band, &rows))
            CFrame::FillRect(&rows, color);
        return;
    }
    MarkCurrent(*rect);
    CFrame::FillRect(rect, color);
}

void CDirtyRectFrame::ShadeRect(const FrameRect* rect, const CPalette* shadeTable)
{
    if (m_bandRedraw)
    {
        FrameRect rows = *rect;
        if (BandReached(rows, true) && ClipRect(&m_band, &rows))
            CFrame::ShadeRect(&rows, shadeTable);
        return;
    }
    MarkCurrent(*rect);
    CFrame::ShadeRect(rect, shadeTable);
}

// The override clips lines and pixels as it clips blits: the frame's own
// line and pixel drawing stops only at the frame's edges.
void CDirtyRectFrame::DrawLine(int x1, int y1, int x2, int y2, const CColor& color)
{
    if (m_visibleOverride && !ClipLineToRect(m_visibleOverride, &x1, &y1, &x2, &y2))
        return;
    const FrameRect bounds{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1};
    if (m_bandRedraw)
    {
        if (!BandReached(bounds, true))
            return;
        CFrame::DrawLineOnRows(x1, y1, x2, y2, color, m_band.top, m_band.bottom);
        return;
    }
    MarkCurrent(bounds);
    CFrame::DrawLine(x1, y1, x2, y2, color);
}

void CDirtyRectFrame::DrawLineSubPixel(float x1, float y1, float x2, float y2, const CColor& color)
{
    if (m_visibleOverride)
    {
        // The line drawer may step up to a pixel past an end across the line
        // and blends into the next pixel after each, so the segment is cut
        // that far inside the rectangle: nothing lands outside, with no
        // per-pixel test.
        const FrameRect& r = *m_visibleOverride;
        const float area[4] = {float(r.left + 1), float(r.top + 1), float(r.right - 2), float(r.bottom - 2)};
        if (!ClipSubPixelLine(area, &x1, &y1, &x2, &y2))
            return;
    }
    // A sub-pixel line may touch a pixel either side of its end points.
    const FrameRect bounds{int32_t(std::floor(std::min(x1, x2))) - 1, int32_t(std::floor(std::min(y1, y2))) - 1,
                           int32_t(std::ceil(std::max(x1, x2) + 1.0f)) + 1,
                           int32_t(std::ceil(std::max(y1, y2) + 1.0f)) + 1};
    if (m_bandRedraw)
    {
        if (!BandReached(bounds, true))
            return;
        if (CrossesBandEdge(bounds))
        {
            m_bandSpoilt = true;
            return;
        }
    }
    else
        MarkCurrent(bounds);
    CFrame::DrawLineSubPixel(x1, y1, x2, y2, color);
}

void CDirtyRectFrame::SetPixel(int x, int y, const CColor& color)
{
    if (m_visibleOverride && !m_visibleOverride->Contains(x, y))
        return;
    if (m_bandRedraw)
    {
        if (BandReached(FrameRect{x, y, x + 1, y + 1}, true) && m_band.Contains(x, y))
            CFrame::SetPixel(x, y, color);
        return;
    }
    MarkCurrent(FrameRect{x, y, x + 1, y + 1});
    CFrame::SetPixel(x, y, color);
}
