#include "images/CDirtyRectFrame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/FrameRect.h"
#include "images/CBlitType.h"
#include "images/ScreenHooks.h"

IMPLEMENT_CLASS(CDirtyRectFrame, CFrame, 0.0f, nullptr);

namespace
{
uint64_t s_frameSerials = 0;
} // namespace

CDirtyRectFrame::CDirtyRectFrame() : m_serial(++s_frameSerials)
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
    Touch(*rect);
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
    if (m_areaRedraw)
    {
        // Clearing is per pixel: a cut changes nothing.
        FrameRect cut = *rect;
        if (AreaReached(cut, true) && ClipRect(&m_area, &cut))
            CFrame::ClearRect(&cut);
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
    Touch(rect);
    m_changed[m_currentBuffer].MarkRect(&rect);
    m_union.MarkRect(&rect);
}

void CDirtyRectFrame::MarkForMode(const FrameRect& rect)
{
    Touch(rect);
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
    // The buffers show what was drawn in these cells, perhaps many frames
    // ago (frames drawn as areas elsewhere since marked only their areas):
    // one the next picture leaves empty must still be copied, or it keeps
    // what is gone (a band's edge beside the selection it made).
    for (uint32_t i = 0; i < m_bufferCount; ++i)
        m_changed[i].UnionWith(m_union);
    m_union.ClearAll();
}

// --- area redraws ----------------------------------------------------------------------------

void CDirtyRectFrame::BeginAreaRedraw(const FrameRect& area)
{
    FrameRect frame;
    CFrame::GetRect(&frame);
    m_area = area;
    if (!ClipRect(&frame, &m_area) || m_area.IsEmpty())
        m_area = FrameRect{0, 0, 0, 0};
    const int32_t cellWidth = int32_t(m_union.GetCellWidth());
    const int32_t cellHeight = int32_t(m_union.GetCellHeight());
    const auto down = [](int32_t v, int32_t size) { return v - v % size; };
    const auto up = [](int32_t v, int32_t size) { return v + (size - v % size) % size; };
    m_areaCells = FrameRect{down(m_area.left, cellWidth), down(m_area.top, cellHeight), up(m_area.right, cellWidth),
                            up(m_area.bottom, cellHeight)};
    // Outside the area the union keeps its cells; inside it the draw marks
    // them afresh, as a whole draw starts from an empty union.
    m_savedUnion.CopyFrom(m_union);
    m_union.ClearAll();
    if (!m_area.IsEmpty())
    {
        Restore(frame, m_area);
        for (uint32_t i = 0; i < m_bufferCount; ++i)
            m_changed[i].MarkRect(&m_area);
    }
    m_areaRedraw = true;
    m_areaSpoilt = false;
}

bool CDirtyRectFrame::EndAreaRedraw()
{
    m_union.UnionWith(m_savedUnion);
    m_areaRedraw = false;
    return !m_areaSpoilt;
}

bool CDirtyRectFrame::AreaReached(const FrameRect& rect, bool mark)
{
    if (!rect.Meets(m_areaCells))
        return false;
    if (mark)
        m_union.MarkRect(&rect);
    return true;
}

void CDirtyRectFrame::CopyOutsideArea(const FrameRect& rect, bool save)
{
    const uint32_t bpp = GetBytesPerPixel();
    uint8_t* bits = CFrame::GetBits();
    const uint32_t* rows = GetPlane0RowOffsets();
    if (!bits || !rows || bpp == 0)
        return;
    // The buffer only grows: a save fills no more than the rectangle.
    if (const size_t most = size_t(rect.GetWidth()) * size_t(rect.GetHeight()) * bpp; save && m_kept.size() < most)
        m_kept.resize(most);
    size_t at = 0;
    const auto span = [&](int32_t y, int32_t from, int32_t to) {
        if (from >= to)
            return;
        uint8_t* pixels = bits + (size_t(rows[y]) + size_t(from)) * bpp;
        const size_t bytes = size_t(to - from) * bpp;
        if (save)
            std::memcpy(m_kept.data() + at, pixels, bytes);
        else
            std::memcpy(pixels, m_kept.data() + at, bytes);
        at += bytes;
    };
    for (int32_t y = rect.top; y < rect.bottom; ++y)
    {
        if (y < m_area.top || y >= m_area.bottom)
        {
            span(y, rect.left, rect.right);
            continue;
        }
        span(y, rect.left, std::min(rect.right, m_area.left));
        span(y, std::max(rect.left, m_area.right), rect.right);
    }
}

template <class Draw>
void CDirtyRectFrame::DrawKeepingOutside(FrameRect rect, Draw draw)
{
    FrameRect frame;
    CFrame::GetRect(&frame);
    if (!ClipRect(&frame, &rect) || rect.IsEmpty())
        return;
    if (m_area.Contains(rect))
    {
        draw();
        return;
    }
    // What misses the area would all be put back.
    FrameRect inside = rect;
    if (!ClipRect(&m_area, &inside) || inside.IsEmpty())
        return;
    CopyOutsideArea(rect, true);
    draw();
    CopyOutsideArea(rect, false);
}

void CDirtyRectFrame::BlitInArea(CFrameInterface* source, FrameRect s, FrameRect d, CBlitType* type)
{
    // Rows are drawn alike whatever rows are left out, for blits that keep
    // the size; across the area's sides a blit draws its whole rows and the
    // pixels beside the area are put back, since the blenders' arithmetic
    // depends on where a run starts.
    if (s.GetWidth() == d.GetWidth() && s.GetHeight() == d.GetHeight())
    {
        const FrameRect rows{d.left, m_area.top, d.right, m_area.bottom};
        if (!ClipRectPair(&rows, &s, &d))
            return;
    }
    DrawKeepingOutside(d, [&] { CFrame::BlitPreclipped(source, &s, &d, type); });
}

void CDirtyRectFrame::BlitPreclipped(CFrameInterface* source, const FrameRect* sourceRect, const FrameRect* destRect,
                                     CBlitType* type)
{
    if (m_areaRedraw && !AreaReached(*destRect, m_markMode == MarkCurrentBuffer))
        return;
    if (m_markMode != DrawIntoDirtyCellsOnly)
    {
        if (m_areaRedraw)
        {
            BlitInArea(source, *sourceRect, *destRect, type);
            return;
        }
        CFrame::BlitPreclipped(source, sourceRect, destRect, type);
        MarkForMode(*destRect);
        return;
    }
    // Restoring layers under moving things: only where something was drawn.
    Touch(*destRect);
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
                           if (!ClipRectPair(&run, &s, &d))
                               return;
                           if (m_areaRedraw)
                               BlitInArea(source, s, d, type);
                           else
                               CFrame::BlitPreclipped(source, &s, &d, type);
                       });
}

bool CDirtyRectFrame::BlitX(BlitXParams* params)
{
    if (m_markMode == DrawIntoDirtyCellsOnly)
        return false;
    if (m_areaRedraw)
    {
        // Where it lands is known only once drawn.
        m_areaSpoilt = true;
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
    if (m_areaRedraw)
    {
        m_areaSpoilt = true;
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
    if (m_areaRedraw)
        m_areaSpoilt = true;
    if (m_markMode == MarkUnionOnly)
    {
        Touch(*rect);
        m_union.MarkRect(rect);
    }
    else
        MarkForMode(*rect);
    return CFrame::GetBitsForRect(rect);
}

void CDirtyRectFrame::GetChangeableRect(FrameRect* out)
{
    GetRect(out);
    if (m_areaRedraw && !ClipRect(&m_areaCells, out))
        out->Set(m_areaCells.left, m_areaCells.top, m_areaCells.left, m_areaCells.top);
}

void CDirtyRectFrame::GetRect(FrameRect* out)
{
    CFrame::GetRect(out);
    if (!m_visibleOverride)
        return;
    // The override may be larger than the frame (a play area laid out for
    // another screen size): blits must still stop at the frame's edges.
    const FrameRect frame = *out;
    *out = *m_visibleOverride;
    if (!ClipRect(&frame, out))
        out->Set(frame.left, frame.top, frame.left, frame.top);
}

void CDirtyRectFrame::Fill(const CColor& color)
{
    if (m_areaRedraw)
    {
        m_areaSpoilt = true;
        return;
    }
    m_changed[m_currentBuffer].MarkAll();
    m_union.MarkAll();
    FrameRect frame;
    CFrame::GetRect(&frame);
    Touch(frame);
    CFrame::Fill(color);
}

void CDirtyRectFrame::FillRect(const FrameRect* rect, const CColor& color)
{
    if (m_areaRedraw)
    {
        if (!AreaReached(*rect, true))
            return;
        CFrame::FillRectWithin(rect, color, &m_area);
        return;
    }
    MarkCurrent(*rect);
    CFrame::FillRect(rect, color);
}

void CDirtyRectFrame::ShadeRect(const FrameRect* rect, const CPalette* shadeTable)
{
    if (m_areaRedraw)
    {
        // Shading is per pixel: a cut changes nothing.
        FrameRect cut = *rect;
        if (AreaReached(cut, true) && ClipRect(&m_area, &cut))
            CFrame::ShadeRect(&cut, shadeTable);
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
    if (m_areaRedraw)
    {
        if (AreaReached(bounds, true))
            CFrame::DrawLineWithin(x1, y1, x2, y2, color, m_area);
        return;
    }
    MarkCurrent(bounds);
    CFrame::DrawLine(x1, y1, x2, y2, color);
}

bool CDirtyRectFrame::PrepareSubPixelLine(SubPixelSegment& segment, FrameRect& bounds) const
{
    float& x1 = segment.x1;
    float& y1 = segment.y1;
    float& x2 = segment.x2;
    float& y2 = segment.y2;
    if (m_visibleOverride)
    {
        // The line drawer may step up to a pixel past an end across the line
        // and blends into the next pixel after each, so the segment is cut
        // that far inside the rectangle: nothing lands outside, with no
        // per-pixel test.
        const FrameRect& r = *m_visibleOverride;
        const float area[4] = {float(r.left + 1), float(r.top + 1), float(r.right - 2), float(r.bottom - 2)};
        if (!ClipSubPixelLine(area, &x1, &y1, &x2, &y2))
            return false;
    }
    // Far ends are drawn cut to the frame; marks beyond its cells are
    // clipped away.
    return SubPixelLineReach(segment, &bounds);
}

void CDirtyRectFrame::DrawLineSubPixel(float x1, float y1, float x2, float y2, const CColor& color)
{
    const SubPixelSegment segment{x1, y1, x2, y2};
    CDirtyRectFrame::DrawLinesSubPixel(&segment, 1, color);
}

void CDirtyRectFrame::DrawLinesSubPixel(const SubPixelSegment* segments, uint32_t count, const CColor& color)
{
    // Marking does not change what a line draws: a run's marks come first.
    // Those that fall in the cell of the one before are joined into one
    // mark, which grows the cell's extent to the same box (an outline of
    // many short segments marks each cell once). An area redraw marks the
    // union only, with what reaches the area's cells, and draws only what
    // reaches the area itself, kept to it.
    const uint32_t xs = m_union.GetXShift();
    const uint32_t ys = m_union.GetYShift();
    const auto oneCell = [&](const FrameRect& r) {
        return r.left >= 0 && r.top >= 0 && (r.left >> xs) == ((r.right - 1) >> xs) &&
               (r.top >> ys) == ((r.bottom - 1) >> ys);
    };
    const auto mark = [&](const FrameRect& r) {
        if (m_areaRedraw)
            m_union.MarkRect(&r);
        else
            MarkCurrent(r);
    };
    FrameRect held{0, 0, 0, 0};
    ForEachSubPixelRun(
        count,
        [&](uint32_t i, SubPixelSegment& s) {
            s = segments[i];
            FrameRect bounds;
            if (!PrepareSubPixelLine(s, bounds))
                return false;
            if (m_areaRedraw && !AreaReached(bounds, false))
                return false;
            if (!held.IsEmpty() && oneCell(bounds) && (bounds.left >> xs) == (held.left >> xs) &&
                (bounds.top >> ys) == (held.top >> ys))
                held.Include(bounds);
            else
            {
                if (!held.IsEmpty())
                    mark(held);
                held = FrameRect{0, 0, 0, 0};
                if (oneCell(bounds))
                    held = bounds;
                else
                    mark(bounds);
            }
            // A line that misses the area changes nothing there.
            return !m_areaRedraw || bounds.Meets(m_area);
        },
        [&](const SubPixelSegment* run, uint32_t n) {
            if (!held.IsEmpty())
                mark(held);
            held = FrameRect{0, 0, 0, 0};
            if (m_areaRedraw)
                CFrame::DrawLinesSubPixelWithin(run, n, color, m_area);
            else
                CFrame::DrawLinesSubPixel(run, n, color);
        });
    if (!held.IsEmpty())
        mark(held);
}

void CDirtyRectFrame::SetPixel(int x, int y, const CColor& color)
{
    if (m_visibleOverride && !m_visibleOverride->Contains(x, y))
        return;
    if (m_areaRedraw)
    {
        if (AreaReached(FrameRect{x, y, x + 1, y + 1}, true) && m_area.Contains(x, y))
            CFrame::SetPixel(x, y, color);
        return;
    }
    MarkCurrent(FrameRect{x, y, x + 1, y + 1});
    CFrame::SetPixel(x, y, color);
}
