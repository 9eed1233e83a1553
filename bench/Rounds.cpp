// The level editor places the edited round again on every move of a brick:
// PlaceForEditor of a 300-brick round (its bricks put back on new sprites,
// the theme applied without bricks or creatures).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchMain.h"
#include "foundation/File.h"
#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickStyleSheet.h"
#include "game/play/CSpriteList.h"
#include "game/play/BrickGameCalls.h"
#include "game/play/Playfield.h"
#include "game/powerups/CPowerUpBase.h"
#include "game/rounds/CBackgroundDefinition.h"
#include "game/rounds/CBrickLayout.h"
#include "objects/CArrayProperty.h"

namespace
{
class CRoundBenchSheet : public CBrickStyleSheet
{
    DECLARE_CLASS(CRoundBenchSheet)
public:
    CRoundBenchSheet() { ConstructOwnPropertyValues(); }
    ~CRoundBenchSheet() override { DestructOwnPropertyValues(); }
    CClassInfo* GetBrickClass() override;
};

class CRoundBenchBrick : public CBrickBase
{
    DECLARE_CLASS(CRoundBenchBrick)
public:
    CRoundBenchBrick() { ConstructOwnPropertyValues(); }
    ~CRoundBenchBrick() override { DestructOwnPropertyValues(); }
    bool MustBeDestroyedToCompleteRound() override { return true; }
    CClassInfo* GetStyleSheetClass() override { return CRoundBenchSheet::SGetClassInfo(); }
};

IMPLEMENT_CLASS(CRoundBenchSheet, CBrickStyleSheet, 1.0f, nullptr);
IMPLEMENT_CLASS(CRoundBenchBrick, CBrickBase, 1.0f, nullptr);

CClassInfo* CRoundBenchSheet::GetBrickClass()
{
    return CRoundBenchBrick::SGetClassInfo();
}

// A round of 15 x 20 bricks on a playfield, with a one-sheet data folder.
struct EditedRound
{
    EditedRound()
    {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        folder = std::filesystem::temp_directory_path() / ("bench_rounds_" + std::to_string(stamp));
        std::filesystem::create_directories(folder / "Resources/Brick Style Sheets/Play");
        for (const char* name : {"!None", "Wall"})
            std::ofstream(folder / "Resources/Brick Style Sheets/Play" / (std::string(name) + ".BrickStyleSheet"))
                << "CRoundBenchSheet\r\n{\r\n}\r\n";
        File_SetDataFolder(folder.c_str());
        GetStyleSheetList().Setup("BrickStyleSheet", "Resources/Brick Style Sheets", 0);
        GetBackgroundList().Setup("Background Definition", "Resources", 0);
        GetPowerUpList().Setup("PowerUp", "Resources/Power Ups", 0);
        SetPlayfieldForTests(&field);
        auto* bricks = static_cast<CArrayProperty*>(CBrickLayout::SGetClassInfo()->FindProperty("Bricks", nullptr));
        CObject* base = &layout;
        bricks->SetCount(base, 300);
        for (uint32_t i = 0; i < 300; ++i)
        {
            auto* brick = new CRoundBenchBrick();
            brick->m_StyleSheetIndex = 1;
            brick->m_BrickPosition = {float(11 + 40 * (i % 15)), float(10 + 24 * (i / 15))};
            *static_cast<CBrickBase**>(bricks->GetElement(base, i)) = brick;
        }
    }
    ~EditedRound()
    {
        DetachBricksFromPlayfieldSprites();
        field.ClearAllLists();
        SetPlayfieldForTests(nullptr);
        GetStyleSheetList().RemoveAll();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    CPlayfield field;
    CBrickLayout layout;
};

void BM_PlaceRoundForEditor(benchmark::State& state)
{
    EditedRound round;
    for (auto _ : state)
        round.layout.PlaceForEditor(false);
    benchmark::DoNotOptimize(round.field.GetList(kListBricks)->Count());
}
BENCHMARK(BM_PlaceRoundForEditor);

bool Register()
{
    Bench_AddTime("a 300-brick round placed for the editor", "BM_PlaceRoundForEditor", 1.0);
    return true;
}
const bool s_registered = Register();
} // namespace
