// Outlines of many short sub-pixel segments, as the level editor draws its
// bricks' shapes: 100 ellipses of 300 points, each about 40 x 20 pixels,
// overlapping in steps of a few pixels on a 640 x 480 frame of 32 bits.
// Drawn on a plain frame, on the composed frame as a whole draw (each line
// marks its cells), and on the composed frame redrawing a band's edge: a
// strip 4 pixels wide across them all, where each line is kept to the strip.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "blit/BlitTypeRegistration.h"
#include "foundation/Color.h"
#include "foundation/Polygon2D.h"
#include "images/CDirtyRectFrame.h"
#include "images/PixelFormat.h"

namespace
{
constexpr uint32_t kWidth = 640;
constexpr uint32_t kHeight = 480;
constexpr uint32_t kOutlines = 100;
constexpr uint32_t kPoints = 300;

const Polygon2D& Ellipse()
{
    static const Polygon2D shape = [] {
        Polygon2D out;
        for (uint32_t i = 0; i < kPoints; ++i)
        {
            const double turn = 2.0 * 3.141592653589793 * double(i) / kPoints;
            out.InsertPoint(float(20.0 * std::cos(turn)), float(10.0 * std::sin(turn)), -1);
        }
        out.CloseShape();
        return out;
    }();
    return shape;
}

void DrawOutlines(CFrameInterface* frame)
{
    // The blitters' line drawer installed.
    static const bool once = (BuildPixelTables(), RegisterBlitTypes(), true);
    (void)once;
    const CColor colour(155, 0, 0);
    for (uint32_t i = 0; i < kOutlines; ++i)
        Ellipse().Draw(frame, 200 + int(i % 20) * 6, 150 + int(i / 20) * 5, colour, false, false);
}

void BM_OutlinesPlain(benchmark::State& state)
{
    CFrame frame;
    frame.Create(kWidth, kHeight, 32);
    for (auto _ : state)
    {
        DrawOutlines(&frame);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kOutlines * kPoints);
}
BENCHMARK(BM_OutlinesPlain)->Unit(benchmark::kMicrosecond);

// A whole draw, or an area redraw of the strip.
void BM_OutlinesComposed(benchmark::State& state, bool strip)
{
    CDirtyRectFrame frame;
    frame.Create(kWidth, kHeight, 32);
    frame.SetBufferCount(2);
    frame.Clear();
    for (auto _ : state)
    {
        if (strip)
            frame.BeginAreaRedraw(FrameRect{250, 100, 254, 300});
        DrawOutlines(&frame);
        if (strip)
            benchmark::DoNotOptimize(frame.EndAreaRedraw());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kOutlines * kPoints);
}
BENCHMARK_CAPTURE(BM_OutlinesComposed, whole, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OutlinesComposed, strip, true)->Unit(benchmark::kMicrosecond);
} // namespace
