// The per-update work of a round's bricks, against its share of a 60 Hz frame:
//   - one update of a 300-brick list of which 30 drift: each drifting brick
//     moves with collision, which walks the whole list;
//   - an explosion's ellipse over 300 bricks (fuses lit, nothing destroyed);
//   - one update of the plotter laying out a round of 300 bricks: it checks
//     its brick is still on the list every update and searches the list for
//     the next brick after each one it lays.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/BenchMain.h"
#include "blit/BlitTypeRegistration.h"
#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickLayerVarnokPloter.h"
#include "game/bricks/CBrickStyleSheet.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CSpriteList.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/Playfield.h"
#include "game/rounds/CBrickLayout.h"
#include "images/CFrame.h"
#include "images/CSequence.h"
#include "images/PixelFormat.h"
#include "images/SequenceList.h"
#include "objects/CArrayProperty.h"
#include "foundation/File.h"
#include "tools/playtest/RecordingBrickGame.h"

namespace
{
class CBenchStyleSheet : public CBrickStyleSheet
{
    DECLARE_CLASS(CBenchStyleSheet)
public:
    CBenchStyleSheet() { ConstructOwnPropertyValues(); }
    ~CBenchStyleSheet() override { DestructOwnPropertyValues(); }
    CClassInfo* GetBrickClass() override;
};

class CBenchBrick : public CBrickBase
{
    DECLARE_CLASS(CBenchBrick)
public:
    CBenchBrick() { ConstructOwnPropertyValues(); }
    ~CBenchBrick() override { DestructOwnPropertyValues(); }
    bool MustBeDestroyedToCompleteRound() override { return true; }
    CClassInfo* GetStyleSheetClass() override { return CBenchStyleSheet::SGetClassInfo(); }
};

IMPLEMENT_CLASS(CBenchStyleSheet, CBrickStyleSheet, 1.0f, nullptr);
IMPLEMENT_CLASS(CBenchBrick, CBrickBase, 1.0f, nullptr);

CClassInfo* CBenchStyleSheet::GetBrickClass()
{
    return CBenchBrick::SGetClassInfo();
}

constexpr uint32_t kColumns = 15;
constexpr uint32_t kRows = 20;

// The data folder of the wall's one style sheet: made once, as Google
// Benchmark sets a benchmark up several times, and removed by a static
// destructor, which also runs when a fatal data error ends the program.
struct StyleSheetFolder
{
    StyleSheetFolder()
    {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        path = std::filesystem::temp_directory_path() / ("bench_bricks_" + std::to_string(stamp));
        std::filesystem::create_directories(path / "Resources/Brick Style Sheets/Play");
        std::ofstream(path / "Resources/Brick Style Sheets/Play/Wall.BrickStyleSheet")
            << "CBenchStyleSheet\r\n{\r\n\tName=Wall\r\n}\r\n";
    }
    ~StyleSheetFolder() { std::filesystem::remove_all(path); }

    std::filesystem::path path;
};

const std::filesystem::path& GetStyleSheetFolder()
{
    static StyleSheetFolder folder;
    return folder.path;
}

// A playfield whose brick list holds a wall of 300 bricks in cells of 40 x 24,
// every tenth of them drifting.
struct Wall
{
    Wall()
    {
        File_SetDataFolder(GetStyleSheetFolder().c_str());
        GetStyleSheetList().Setup("BrickStyleSheet", "Resources/Brick Style Sheets", 0);
        SetPlayfieldForTests(&field);
        CSpriteList* list = field.GetList(kListBricks);
        for (uint32_t row = 0; row < kRows; ++row)
            for (uint32_t column = 0; column < kColumns; ++column)
            {
                auto* brick = new CBenchBrick();
                brick->m_BrickPosition = {float(31 + 40 * column) - CBrickBase::kSpriteOffsetX,
                                          float(30 + 24 * row) - CBrickBase::kSpriteOffsetY};
                auto* sprite = new CLayeredSprite();
                brick->AttachToSprite(sprite);
                list->Append(sprite);
                if ((row * kColumns + column) % 10 == 0)
                    drifting.push_back(brick);
                bricks.push_back(brick);
            }
    }
    ~Wall()
    {
        field.ClearAllLists();
        SetPlayfieldForTests(nullptr);
        GetStyleSheetList().RemoveAll();
    }

    // Pushes the drifting bricks, to and fro, so the wall keeps its place.
    void Nudge()
    {
        const float push = (++turn % 2) ? 0.4f : -0.4f;
        for (CBrickBase* brick : drifting)
            brick->m_Nudge = {push, push * 0.5f};
    }

    CPlayfield field;
    std::vector<CBrickBase*> bricks;
    std::vector<CBrickBase*> drifting;
    uint32_t turn = 0;
};

void BM_BrickListUpdate(benchmark::State& state)
{
    Wall wall;
    CSpriteList* list = wall.field.GetList(kListBricks);
    for (auto _ : state)
    {
        wall.Nudge();
        list->UpdateAll();
    }
}
BENCHMARK(BM_BrickListUpdate);

void BM_ExplodeBricksInEllipse(benchmark::State& state)
{
    Wall wall;
    CSprite* centre = wall.bricks[kRows / 2 * kColumns + kColumns / 2]->m_Sprite;
    for (auto _ : state)
        ExplodeBricksInEllipse(centre, 100.0f, 60.0f, 0.5f);
    benchmark::DoNotOptimize(wall.bricks[0]->m_Fuse);
}
BENCHMARK(BM_ExplodeBricksInEllipse);

// The wall as a round: its bricks copied into a layout, and the plotter's
// four sequences in the sequence list. The round is one of the round list, as
// the editor tries one, so when it is laid out play begins without serving a
// ball: a served ball wants the player's statistics and the game's data.
void BM_BrickLayerUpdate(benchmark::State& state)
{
    BuildPixelTables();
    RegisterBlitTypes();
    Wall wall;
    wall.field.SetRoundIndex(0, true);
    SequenceList& sequences = GetSequenceList();
    for (const char* name :
         {"Brick Layer/Left Gears", "Brick Layer/Right Gears", "Brick Layer/Bar", "Brick Layer/Carriage"})
    {
        CSequence* sequence = sequences.GetAt(sequences.AddItem(DString(name)));
        auto* frame = new CFrame();
        frame->Create(4, 4, 16);
        sequence->AddFrame(frame, false, false);
    }
    CBrickLayout round;
    for (CBrickBase* brick : wall.bricks)
        round.InsertBrick(round.GetBrickCount(), static_cast<CBrickBase*>(brick->Clone(0, 0xFFFFFFFFu)));
    {
        CBrickLayerVarnokPloter plotter;
        // One whole round first, so a single-iteration run also reaches the
        // round's end, which a full run meets every few thousand updates.
        plotter.Start(&round);
        uint32_t rounds = 1;
        while (plotter.IsBusy())
            plotter.Update();
        for (auto _ : state)
        {
            if (!plotter.IsBusy())
            {
                plotter.Start(&round); // a new round every few thousand updates
                ++rounds;
            }
            plotter.Update();
        }
        benchmark::DoNotOptimize(rounds);
    }
    sequences.RemoveAll();
}
BENCHMARK(BM_BrickLayerUpdate);

bool Register()
{
    Bench_AddTime("300 bricks updated, 30 drifting with collision", "BM_BrickListUpdate", 0.25);
    Bench_AddTime("explosion ellipse over 300 bricks", "BM_ExplodeBricksInEllipse", 0.05);
    Bench_AddTime("plotter laying out 300 bricks, one update", "BM_BrickLayerUpdate", 0.05);
    return true;
}
const bool s_registered = Register();
} // namespace
