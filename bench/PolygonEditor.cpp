// The polygon tool's work in one frame at its largest polygon: 300 points,
// all selected, one mouse move with its cursor choice (the nearest point,
// then the nearest edge) and one draw onto an 800 x 600 frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/support/BenchMain.h"
#include "editors/CPolygonEditorWindow.h"
#include "images/CFrame.h"
#include "tests/images/FrameTestHelpers.h"
#include "images/PixelFormat.h"
#include "ui/JWindowToolkit.h"
#include "ui/TestSeams.h"

namespace
{
class CopyingTarget : public CPolygonEditTarget
{
public:
    Polygon2D* GetPolygon() override { return &polygon; }
    void SetPolygon(const Polygon2D& edited) override { polygon.CopyFrom(edited); }
    Polygon2D polygon;
};

class OffsetEditor : public CPolygonEditorWindow
{
public:
    Vector2D WindowToPolygon(const MousePoint& point) override { return {float(point.x - 400), float(point.y - 300)}; }
};

void BM_PolygonEditorFrame(benchmark::State& state)
{
    const auto depth = uint32_t(state.range(0));
    PrepareFrameTests();
    SetScreenBitDepth(depth);
    JWindow_ResetToolkit();
    CopyingTarget target;
    // 299 vertices round a circle and the closing copy.
    for (int i = 0; i < 299; ++i)
    {
        const float a = float(i) * 6.2831853f / 299.0f;
        target.polygon.InsertPoint(250.0f * std::cos(a), 250.0f * std::sin(a), -1);
    }
    target.polygon.CloseShape();
    OffsetEditor editor;
    editor.SetTarget(&target);
    editor.SelectAllPoints();
    CFrame frame;
    frame.Create(800, 600, depth);

    int32_t x = 200;
    for (auto _ : state)
    {
        const MousePoint at{x, 310};
        editor.OnMouseMove(at, {1, 0}, nullptr);
        benchmark::DoNotOptimize(editor.CursorAt(at));
        editor.Draw(&frame);
        x = x == 600 ? 200 : x + 1;
    }
    JWindow_ResetToolkit();
}
BENCHMARK(BM_PolygonEditorFrame)->Arg(16)->Arg(32);

bool Register()
{
    Bench_AddTime("the polygon tool's frame at 300 points, 16 bits", "BM_PolygonEditorFrame/16", 0.5);
    Bench_AddTime("the polygon tool's frame at 300 points, 32 bits", "BM_PolygonEditorFrame/32", 0.5);
    return true;
}
const bool s_registered = Register();
} // namespace
