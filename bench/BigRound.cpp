// The level editor of the whole game on a big round beside the standard one:
// the first round of the standard set as the game's editor opens it, and the
// same round made 5,000 bricks whose sheet has a 300-point collision shape.
// Idle is one update of the game (UpdateFrame and DrawFrame) with
// the editor open and no input, once the screen has faded in; the big
// round's may cost at most twice the standard one's. The standard round's
// background has creatures whose preview the editor steps and draws every
// frame; on a background without them the editor stands still, and the
// pair is timed there too. A band drag is a rubber band pulled with the left button
// from below the bricks over every one of them and let go: the press, 30
// moves and the release, one update each, which selects all 5,000 (under
// 200 ms), on the round's background and on one without creatures, once
// the screen has faded in. The drag reports, as counters, how many bricks
// it selected, the most the heap grew meanwhile (MB), the frames it drew
// and how many of them drew only areas (the band's moved edges). The big
// round's idle with all 5,000 selected, the selection standing, may cost
// at most twice its idle with nothing selected, on either background. The cover
// row times 100 questions of whether the bricks hide a small rectangle
// (4 to 20 pixels a side, over the brick area) on the big round, as the
// editor asks them of its creatures' old and new places.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "bench/support/BenchMain.h"
#include "editors/CLevelEditor.h"
#include "editors/CLevelEditorStatusWindow.h"
#include "editors/CSelectedBricks.h"
#include "foundation/Polygon2D.h"
#include "game/app/CBrickGame.h"
#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickStyleSheet.h"
#include "game/frontend/MainMenu.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CTutorialPageWindow.h"
#include "game/play/Playfield.h"
#include "game/rounds/CBackgroundDefinition.h"
#include "game/rounds/CBrickLayout.h"
#include "objects/CArrayProperty.h"
#include "platform/Display.h"
#include "platform/Events.h"
#include "shell/ScreenFrame.h"
#include "tools/playtest/PlayDriver.h"
#include "ui/CScreenWindow.h"
#include "ui/TestSeams.h"

namespace
{
constexpr uint32_t kBigColumns = 100;
constexpr uint32_t kBigRows = 50;
constexpr uint32_t kShapePoints = 300;
// Updates run before the timing: the first draws of the new round load what they draw.
constexpr int kSettleUpdates = 5;
// At most this many to the end of the screen's fade-in.
constexpr int kFadeUpdates = 600;

// The game in its editor on the standard set's first round, the first
// tutorial page closed; null (the reason given to state) when it does not start.
std::unique_ptr<PlayDriverWorld> OpenEditor(benchmark::State& state)
{
    const std::vector<std::string> args = {"--data", PELLORIN_GAME_DATA_DIR, "--depth", "32", "--seed", "7", "--menu"};
    std::unique_ptr<PlayDriverWorld> run = PlayDriverWorld::Create(args, std::cerr);
    if (!run)
    {
        state.SkipWithError("no game");
        return nullptr;
    }
    run->Game().SetForeground(true);
    CloseMainMenu();
    run->Game().StartNewGame(1, 0);
    CreateLevelEditor();
    for (int update = 0; update < 5; ++update)
    {
        run->Update();
        CScreenWindow* screen = GetScreenWindowInstance();
        while (auto* page = dynamic_cast<CTutorialPageWindow*>(screen ? screen->GetFirstChild() : nullptr))
            UiTestSeams::DeleteWindow(page);
    }
    if (!CLevelEditor::Get() || !CLevelEditor::Get()->GetRound())
    {
        state.SkipWithError("no editor");
        return nullptr;
    }
    return run;
}

CArrayProperty* BricksOf()
{
    return static_cast<CArrayProperty*>(CBrickLayout::SGetClassInfo()->FindProperty("Bricks", nullptr));
}

// The edited round becomes kBigColumns x kBigRows copies of its first brick,
// over the upper part of the brick area (the lower part stays free for the
// band's press), their sheet's collision shape an ellipse of kShapePoints
// points inside the one it had (the grid shape stays as it is).
bool MakeBigRound(CLevelEditor& editor)
{
    CBrickLayout* round = editor.GetRound();
    CArrayProperty* bricks = BricksOf();
    if (bricks->GetCount(round) == 0)
        return false;
    CBrickBase* model = *static_cast<CBrickBase**>(bricks->GetElement(round, 0));
    Polygon2D* old = model ? model->GetCollisionPolygon(nullptr) : nullptr;
    if (!old || old->GetCount() < 3)
        return false;
    const FrameRect box = old->GetBounds({0.0f, 0.0f});
    const float cx = float(box.left + box.right) / 2.0f;
    const float cy = float(box.top + box.bottom) / 2.0f;
    const float rx = float(box.right - box.left) / 2.0f;
    const float ry = float(box.bottom - box.top) / 2.0f;
    Polygon2D shape;
    for (uint32_t i = 0; i < kShapePoints; ++i)
    {
        const double turn = 2.0 * std::numbers::pi * double(i) / kShapePoints;
        shape.InsertPoint(cx + rx * float(std::cos(turn)), cy + ry * float(std::sin(turn)), -1);
    }
    shape.CloseShape();
    model->GetStyleSheet()->m_CollisionPoly = shape;

    editor.SelectBrick(nullptr, false);
    const FrameRect area = round->GetBrickArea();
    const float stepX = float(area.right - area.left - (box.right - box.left)) / kBigColumns;
    const float stepY = float(area.bottom - area.top) * 0.6f / kBigRows;
    CBrickBase* first = static_cast<CBrickBase*>(model->Clone(0, 0));
    bricks->SetCount(round, 0);
    bricks->SetCount(round, kBigColumns * kBigRows);
    for (uint32_t i = 0; i < kBigColumns * kBigRows; ++i)
    {
        auto* brick = i == 0 ? first : static_cast<CBrickBase*>(first->Clone(0, 0));
        brick->m_BrickPosition = {float(area.left) - float(box.left) + stepX * float(i % kBigColumns),
                                  float(area.top) - float(box.top) + stepY * float(i / kBigColumns)};
        *static_cast<CBrickBase**>(bricks->GetElement(round, i)) = brick;
    }
    editor.ReplaceBricks();
    return true;
}

// The round's background becomes the first without creatures, whose
// preview the editor steps and draws every frame; false when none is.
bool PutOnStillBackground(CLevelEditor& editor)
{
    BackgroundDefinitionList& backgrounds = GetBackgroundList();
    for (uint32_t i = 0; i < backgrounds.GetCount(); ++i)
        if (CBackgroundDefinition* background = backgrounds.GetAt(i); background && !background->m_SpriteGeneratorCount)
        {
            CLevelEditorStatusWindow::SetRoundBackground(editor.GetRound(), i);
            editor.GetStatusWindow()->FollowRoundBackground();
            editor.ReplaceBricks();
            return true;
        }
    return false;
}

// The editor open on the standard or the big round, on its own background
// or one without creatures, once the screen has faded in (the fade draws
// every frame whole on any round); null (the reason given to state) when it
// does not start.
std::unique_ptr<PlayDriverWorld> OpenStandingEditor(benchmark::State& state, bool big, bool stillBackground)
{
    std::unique_ptr<PlayDriverWorld> run = OpenEditor(state);
    if (!run)
        return nullptr;
    if (big && !MakeBigRound(*CLevelEditor::Get()))
    {
        state.SkipWithError("the round has no brick to copy");
        return nullptr;
    }
    if (stillBackground && !PutOnStillBackground(*CLevelEditor::Get()))
    {
        state.SkipWithError("no background without creatures");
        return nullptr;
    }
    const CScreenFrame& screen = GetScreenFrame();
    const auto fading = [&] {
        return screen.GetFadeState() != CScreenFrame::kFadeDone || screen.GetFadeLevel() != 1.0f;
    };
    for (int update = 0; update < kSettleUpdates || (update < kFadeUpdates && fading()); ++update)
        run->Update();
    return run;
}

void Idle(benchmark::State& state, bool big, bool stillBackground = false, bool allSelected = false)
{
    std::unique_ptr<PlayDriverWorld> run = OpenStandingEditor(state, big, stillBackground);
    if (!run)
        return;
    if (allSelected)
    {
        CBrickLayout* round = CLevelEditor::Get()->GetRound();
        CLevelEditor::Get()->SetSelection(
            std::vector<CBrickBase*>(round->GetBricks().begin(), round->GetBricks().end()));
        for (int update = 0; update < kSettleUpdates; ++update)
            run->Update();
        state.counters["selected"] = double(CLevelEditor::Get()->GetSelection().GetCount());
    }
    const uint64_t framesBefore = run->Game().GetFramesDrawn();
    const uint64_t areasBefore = run->Game().GetAreaDraws();
    for (auto _ : state)
        run->Update();
    if (!CLevelEditor::Get())
        state.SkipWithError("the editor closed");
    // Of the frames drawn, those drawn whole (not only areas), a share.
    const uint64_t frames = run->Game().GetFramesDrawn() - framesBefore;
    const uint64_t areas = run->Game().GetAreaDraws() - areasBefore;
    state.counters["whole_draws"] = frames ? double(frames - areas) / double(frames) : 0.0;
}

void BM_EditorIdleStandardRound(benchmark::State& state)
{
    Idle(state, false);
}
BENCHMARK(BM_EditorIdleStandardRound);

void BM_EditorIdleBigRound(benchmark::State& state)
{
    Idle(state, true);
}
BENCHMARK(BM_EditorIdleBigRound);

// Every brick selected, as a band over them all leaves them, and standing.
void BM_EditorIdleBigRoundAllSelected(benchmark::State& state)
{
    Idle(state, true, false, true);
}
BENCHMARK(BM_EditorIdleBigRoundAllSelected);

// On a background with nothing that moves by itself the idle editor stands
// still: only the round's name scrolls on the score board.
void BM_EditorIdleStandardRoundStillBackground(benchmark::State& state)
{
    Idle(state, false, true);
}
BENCHMARK(BM_EditorIdleStandardRoundStillBackground);

void BM_EditorIdleBigRoundStillBackground(benchmark::State& state)
{
    Idle(state, true, true);
}
BENCHMARK(BM_EditorIdleBigRoundStillBackground);

void BM_EditorIdleBigRoundAllSelectedStillBackground(benchmark::State& state)
{
    Idle(state, true, true, true);
}
BENCHMARK(BM_EditorIdleBigRoundAllSelectedStillBackground);

void BM_EditorCoverQueriesBigRound(benchmark::State& state)
{
    std::unique_ptr<PlayDriverWorld> run = OpenStandingEditor(state, true, false);
    if (!run)
        return;
    const FrameRect area = CLevelEditor::Get()->GetRound()->GetBrickArea();
    std::vector<FrameRect> rects;
    uint32_t seed = 12345;
    const auto next = [&](int32_t below) {
        seed = seed * 1664525u + 1013904223u;
        return int32_t((seed >> 8) % uint32_t(std::max(below, 1)));
    };
    for (int i = 0; i < 100; ++i)
    {
        const int32_t width = 4 + next(17);
        const int32_t height = 4 + next(17);
        const int32_t x = area.left + next(area.right - area.left - width);
        const int32_t y = area.top + next(area.bottom - area.top - height);
        rects.push_back({x, y, x + width, y + height});
    }
    const CPlayfield* field = GetPlayfield();
    uint32_t hidden = 0;
    for (auto _ : state)
    {
        hidden = 0;
        for (const FrameRect& rect : rects)
            hidden += field->HidesUnderBricks(rect) ? 1 : 0;
        benchmark::DoNotOptimize(hidden);
    }
    state.counters["hidden"] = double(hidden);
}
BENCHMARK(BM_EditorCoverQueriesBigRound)->Unit(benchmark::kMicrosecond);

void InjectAt(int x, int y, int button)
{
    Display_GetViewport().FrameToWindow(x, y);
    if (button < 0)
        Events_InjectMouseMove(x, y);
    else
        Events_InjectMouseButton(kMouseLeft, button != 0, 1, x, y);
}

size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void BandDrag(benchmark::State& state, bool stillBackground)
{
    std::unique_ptr<PlayDriverWorld> run = OpenStandingEditor(state, true, stillBackground);
    if (!run)
        return;
    CLevelEditor* editor = CLevelEditor::Get();
    const FrameRect area = editor->GetRound()->GetBrickArea();
    // Below the bricks, inside the brick area, to above its top left.
    const int fromX = area.right - 4;
    const int fromY = area.bottom - 4;
    const int toX = area.left - 2;
    const int toY = area.top - 2;
    constexpr int kMoves = 30;
    size_t grew = 0;
    uint32_t selected = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        editor->SelectBrick(nullptr, false);
        InjectAt(fromX, fromY, -1);
        run->Update();
        const size_t before = HeapInUse();
        const uint64_t areasBefore = run->Game().GetAreaDraws();
        const uint64_t framesBefore = run->Game().GetFramesDrawn();
        state.ResumeTiming();
        InjectAt(fromX, fromY, 1);
        run->Update();
        for (int move = 1; move <= kMoves; ++move)
        {
            InjectAt(fromX + (toX - fromX) * move / kMoves, fromY + (toY - fromY) * move / kMoves, -1);
            run->Update();
            grew = std::max(grew, HeapInUse() - std::min(before, HeapInUse()));
        }
        InjectAt(toX, toY, 0);
        run->Update();
        grew = std::max(grew, HeapInUse() - std::min(before, HeapInUse()));
        state.PauseTiming();
        if (CLevelEditor::Get() != editor)
        {
            state.SkipWithError("the editor closed");
            return;
        }
        selected = editor->GetSelection().GetCount();
        state.counters["area_draws"] = double(run->Game().GetAreaDraws() - areasBefore);
        state.counters["frames"] = double(run->Game().GetFramesDrawn() - framesBefore);
        state.ResumeTiming();
    }
    state.counters["selected"] = double(selected);
    state.counters["heap_MB"] = double(grew) / (1024.0 * 1024.0);
    if (selected != kBigColumns * kBigRows)
        state.SkipWithError("the band did not select every brick");
}

void BM_EditorBandDragBigRound(benchmark::State& state)
{
    BandDrag(state, false);
}
BENCHMARK(BM_EditorBandDragBigRound)->Unit(benchmark::kMillisecond);

void BM_EditorBandDragBigRoundStillBackground(benchmark::State& state)
{
    BandDrag(state, true);
}
BENCHMARK(BM_EditorBandDragBigRoundStillBackground)->Unit(benchmark::kMillisecond);

bool Register()
{
    Bench_AddRatio("editor idle: the standard round / a 5,000-brick round of 300-point shapes", "BM_EditorIdleBigRound",
                   "BM_EditorIdleStandardRound", 0.5);
    Bench_AddRatio("editor idle on a background without creatures: the standard round / the 5,000-brick round",
                   "BM_EditorIdleBigRoundStillBackground", "BM_EditorIdleStandardRoundStillBackground", 0.5);
    Bench_AddRatio("editor idle on the 5,000-brick round: nothing selected / every brick selected",
                   "BM_EditorIdleBigRoundAllSelected", "BM_EditorIdleBigRound", 0.5);
    Bench_AddRatio("the same on a background without creatures", "BM_EditorIdleBigRoundAllSelectedStillBackground",
                   "BM_EditorIdleBigRoundStillBackground", 0.5);
    Bench_AddTime("a band drag over every brick of a 5,000-brick round of 300-point shapes",
                  "BM_EditorBandDragBigRound", 200.0);
    Bench_AddTime("the same band drag on a background without creatures", "BM_EditorBandDragBigRoundStillBackground",
                  200.0);
    return true;
}
const bool s_registered = Register();
} // namespace
