// One step of a drag in the level editor: ten selected bricks of a 300-brick
// round moved a pixel with snapping on. The snap search finds no vertex in
// reach (the bricks stand farther apart than its radius), so it looks at
// every vertex pair; then the round is placed again and the palette's lines
// counted, as after every edit.
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "bench/support/BenchMain.h"
#include "bench/support/BenchRound.h"
#include "editors/CLevelEditor.h"
#include "editors/TestSeams.h"
#include "game/bricks/CBrickBase.h"
#include "foundation/Polygon2D.h"
#include "game/bricks/CBrickStyleSheet.h"
#include "images/CFrame.h"
#include "tests/images/KnownWidthFont.h"
#include "objects/CArrayProperty.h"
#include "ui/CScreenWindow.h"
#include "ui/JWindowToolkit.h"
#include "ui/TestSeams.h"

namespace
{
void BM_DragTenSelectedBricks(benchmark::State& state)
{
    PrepareFrameTests();
    JWindow_ResetToolkit();
    KnownWidthFont font;
    JWindow_GetToolkit().defaultFont = &font;
    BenchRound round;
    // 20 x 10 px bricks on a 40 x 24 grid: 14 px or more between vertices.
    Polygon2D shape;
    for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, {20.0f, 0.0f}, {20.0f, 10.0f}, {0.0f, 10.0f}})
        shape.InsertPoint(x, y, -1);
    shape.CloseShape();
    static_cast<CBrickStyleSheet*>(GetStyleSheetList().GetAt(1))->m_GridPolygon = shape;

    CFrame frame;
    frame.Create(640, 480, 32);
    auto* screen = new CScreenWindow(&frame, nullptr);
    auto* editor = LevelEditorSeams::OpenOver(screen, &round.layout);
    editor->ReplaceBricks();
    // Ten bricks of the middle row.
    auto* bricks = static_cast<CArrayProperty*>(CBrickLayout::SGetClassInfo()->FindProperty("Bricks", nullptr));
    std::vector<CBrickBase*> selected;
    for (uint32_t i = 0; i < 10; ++i)
        selected.push_back(*static_cast<CBrickBase**>(bricks->GetElement(&round.layout, 150 + i)));
    editor->SetSelection(selected);

    int32_t dx = 1;
    for (auto _ : state)
    {
        editor->SnapMoveSelection(dx, 0, -1);
        editor->ReplaceBricks();
        dx = -dx;
    }
    benchmark::DoNotOptimize(selected.front()->m_BrickPosition.x);
    UiTestSeams::DeleteWindow(editor);
    UiTestSeams::DeleteWindow(screen);
    JWindow_ResetToolkit();
}
BENCHMARK(BM_DragTenSelectedBricks);

bool Register()
{
    Bench_AddTime("a drag step of 10 selected bricks with snap in a 300-brick round", "BM_DragTenSelectedBricks", 2.0);
    return true;
}
const bool s_registered = Register();
} // namespace
