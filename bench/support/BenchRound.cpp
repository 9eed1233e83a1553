/*
 * Builds a throwaway round for benchmarks: a temporary data folder with two style sheets, the
 * game's lists set up on it, and a layout of 300 bricks. The sheet and brick classes are minimal
 * partners that name each other's class. The constructor changes process-wide state (data folder,
 * lists, test playfield), so only one round should be alive at a time.
 */
#include "bench/support/BenchRound.h"

#include <chrono>
#include <fstream>
#include <string>

#include "foundation/File.h"
#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickStyleSheet.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CSpriteList.h"
#include "game/play/CPowerUpBase.h"
#include "game/rounds/CBackgroundDefinition.h"
#include "objects/CArrayProperty.h"
#include "tools/playtest/RecordingBrickGame.h"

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

// Defined outside the class because it needs CRoundBenchBrick, which is declared after the sheet.
CClassInfo* CRoundBenchSheet::GetBrickClass()
{
    return CRoundBenchBrick::SGetClassInfo();
}
} // namespace

BenchRound::BenchRound()
{
    // The clock count goes into the folder name, so a folder left by an earlier run is unlikely to
    // be reused.
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    folder = std::filesystem::temp_directory_path() / ("bench_rounds_" + std::to_string(stamp));
    std::filesystem::create_directories(folder / "Resources/Brick Style Sheets/Play");
    for (const char* name : {"!None", "Wall"})
        std::ofstream(folder / "Resources/Brick Style Sheets/Play" / (std::string(name) + ".BrickStyleSheet"))
            << "CRoundBenchSheet\r\n{\r\n}\r\n";
    // Comes before the Setup calls, whose paths are relative to the data folder. Each sheet was
    // written through a temporary stream, so both files are already closed.
    File_SetDataFolder(folder.c_str());
    GetStyleSheetList().Setup("BrickStyleSheet", "Resources/Brick Style Sheets", 0);
    GetBackgroundList().Setup("Background Definition", "Resources", 0);
    GetPowerUpList().Setup("PowerUp", "Resources/Power Ups", 0);
    SetPlayfieldForTests(&field);
    auto* bricks = static_cast<CArrayProperty*>(CBrickLayout::SGetClassInfo()->FindProperty("Bricks", nullptr));
    CObject* base = &layout;
    // The array is filled through its property: SetCount makes the slots and GetElement returns a
    // slot's address, hence the cast to a pointer to a brick pointer.
    bricks->SetCount(base, 300);
    for (uint32_t i = 0; i < 300; ++i)
    {
        auto* brick = new CRoundBenchBrick();
        brick->m_StyleSheetIndex = 1;
        // Fifteen bricks to a row: i = 17 is column 2, row 1, at (91, 34), and the last, i = 299,
        // is at (571, 466).
        brick->m_BrickPosition = {float(11 + 40 * (i % 15)), float(10 + 24 * (i / 15))};
        *static_cast<CBrickBase**>(bricks->GetElement(base, i)) = brick;
    }
}

BenchRound::~BenchRound()
{
    // The members outlive this body (the layout is destroyed first, then the field), so the
    // sprites are detached and the global playfield pointer cleared while both still exist.
    DetachBricksFromPlayfieldSprites();
    field.ClearAllLists();
    SetPlayfieldForTests(nullptr);
    GetStyleSheetList().RemoveAll();
    std::filesystem::remove_all(folder);
}
