// Brick scripts in play: 300 bricks, each moving between two points that
// follow named leader bricks, found through the brick name cache.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "bench/support/BenchMain.h"
#include "foundation/File.h"
#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickPlugInMoveBetweenPoints.h"
#include "game/bricks/CBrickStyleSheet.h"
#include "game/bricks/CScriptPositionNamedObject.h"
#include "game/bricks/MovePlugInGeometry.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CSpriteList.h"
#include "game/play/Playfield.h"
#include "tools/playtest/RecordingBrickGame.h"

// Every allocation of the program is counted, so that the scripts' update is
// seen to allocate nothing.
namespace
{
// Times one update of a playfield's brick list and checks that such updates make no heap
// allocations. The replaced global operator new and new[] raise a program-wide counter, which the
// check reads before and after a run of updates. The check and the timing each build a
// ScriptedField, whose constructor sets up the data folder, style sheets, playfield and bricks and
// runs one warm-up update, so later updates see only the steady state. The fixture changes global
// state and resets part of it when destroyed, so two must not be alive at once.
std::atomic<uint64_t> g_allocations{0};

void* CountedAllocation(std::size_t size)
{
    // Relaxed order is enough: only the total matters, and the atomic add loses no count when
    // threads allocate together.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so a request for zero bytes
    // asks for one.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size)
{
    return CountedAllocation(size);
}
void* operator new[](std::size_t size)
{
    return CountedAllocation(size);
}
// Memory from the operators above comes from malloc, so every replaced form of delete has to give
// it back through free.
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace
{
class CScriptBenchStyleSheet : public CBrickStyleSheet
{
    DECLARE_CLASS(CScriptBenchStyleSheet)
public:
    CScriptBenchStyleSheet() { ConstructOwnPropertyValues(); }
    ~CScriptBenchStyleSheet() override { DestructOwnPropertyValues(); }
    // Defined further down because CScriptBenchBrick is not declared yet; the two classes refer to
    // each other.
    CClassInfo* GetBrickClass() override;
};

class CScriptBenchBrick : public CBrickBase
{
    DECLARE_CLASS(CScriptBenchBrick)
public:
    CScriptBenchBrick() { ConstructOwnPropertyValues(); }
    ~CScriptBenchBrick() override { DestructOwnPropertyValues(); }
    bool MustBeDestroyedToCompleteRound() override { return true; }
    CClassInfo* GetStyleSheetClass() override { return CScriptBenchStyleSheet::SGetClassInfo(); }
};

IMPLEMENT_CLASS(CScriptBenchStyleSheet, CBrickStyleSheet, 1.0f, nullptr);
IMPLEMENT_CLASS(CScriptBenchBrick, CBrickBase, 1.0f, nullptr);

CClassInfo* CScriptBenchStyleSheet::GetBrickClass()
{
    return CScriptBenchBrick::SGetClassInfo();
}

constexpr uint32_t kMovers = 300;
constexpr uint32_t kLeaders = 10;

// The one style sheet's data folder, made once and removed at exit.
struct StyleSheetFolder
{
    StyleSheetFolder()
    {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        path = std::filesystem::temp_directory_path() / ("bench_brick_scripts_" + std::to_string(stamp));
        std::filesystem::create_directories(path / "Resources/Brick Style Sheets/Play");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the style sheets are set up.
        std::ofstream(path / "Resources/Brick Style Sheets/Play/Wall.BrickStyleSheet")
            << "CScriptBenchStyleSheet\r\n{\r\n\tName=Wall\r\n}\r\n";
    }
    ~StyleSheetFolder() { std::filesystem::remove_all(path); }

    std::filesystem::path path;
};

const std::filesystem::path& GetStyleSheetFolder()
{
    // Built on the first call and kept until exit, so repeated fixtures share one folder.
    static StyleSheetFolder folder;
    return folder.path;
}

CScriptPositionNamedObject* Following(uint32_t leader)
{
    auto* position = new CScriptPositionNamedObject();
    // Has to be spelled exactly like the m_Name given to the leader bricks in ScriptedField.
    position->m_Reference.m_Name = ("Leader " + std::to_string(leader)).c_str();
    return position;
}

// Ten leaders in a row at the top; under them 300 movers, each between two
// neighbouring leaders.
struct ScriptedField
{
    ScriptedField()
    {
        // Comes before Setup, which is given only a relative path.
        File_SetDataFolder(GetStyleSheetFolder().c_str());
        GetStyleSheetList().Setup("BrickStyleSheet", "Resources/Brick Style Sheets", 0);
        SetPlayfieldForTests(&field);
        CSpriteList* list = field.GetList(kListBricks);
        for (uint32_t i = 0; i < kLeaders + kMovers; ++i)
        {
            auto* brick = new CScriptBenchBrick();
            // Movers fill 20 rows of 15. For i = 27 the mover's index is 17: column 2, row 1, so x
            // = 111 and y = 84.
            const float x = i < kLeaders ? float(40 + 60 * i) : float(31 + 40 * ((i - kLeaders) % 15));
            const float y = i < kLeaders ? 20.0f : float(60 + 24 * ((i - kLeaders) / 15));
            brick->m_BrickPosition = {x - CBrickBase::kSpriteOffsetX, y - CBrickBase::kSpriteOffsetY};
            if (i < kLeaders)
            {
                brick->m_Name = ("Leader " + std::to_string(i)).c_str();
            }
            else
            {
                auto* move = new CBrickPlugInMoveBetweenPoints();
                // Brick 10 gets leaders 0 and 1. Brick 19 gets 9 and 0, since the second index
                // wraps, so its points lie at opposite ends of the row. Each leader serves 60
                // points.
                ReplaceOwnedPosition(move, "Point 1", Following(i % kLeaders));
                ReplaceOwnedPosition(move, "Point 2", Following((i + 1) % kLeaders));
                brick->m_PlugIns.AddPlugIn(move);
            }
            auto* sprite = new CLayeredSprite();
            brick->AttachToSprite(sprite);
            list->Append(sprite);
        }
        // The first update starts every script and fills the cache.
        list->UpdateAll();
    }
    ~ScriptedField()
    {
        // The lists are emptied while the playfield is still the current one; the pointer is then
        // reset before the field member itself is destroyed.
        field.ClearAllLists();
        SetPlayfieldForTests(nullptr);
        GetStyleSheetList().RemoveAll();
    }

    CPlayfield field;
};

void BM_ScriptedBricksUpdate(benchmark::State& state)
{
    // Built outside the timed loop, so setup and the warm-up update do not count towards the
    // result.
    ScriptedField scripted;
    CSpriteList* list = scripted.field.GetList(kListBricks);
    for (auto _ : state)
        list->UpdateAll();
}
BENCHMARK(BM_ScriptedBricksUpdate);

// Once the first update has started the scripts and filled the name cache,
// an update allocates nothing.
bool UpdatesAllocateNothing()
{
    ScriptedField scripted;
    CSpriteList* list = scripted.field.GetList(kListBricks);
    constexpr int kUpdates = 120;
    // Taken after the fixture is built, so its many allocations drop out of the difference.
    const uint64_t before = g_allocations.load();
    for (int i = 0; i < kUpdates; ++i)
        list->UpdateAll();
    // Read before printing, so nothing the output allocates is counted.
    const uint64_t allocations = g_allocations.load() - before;
    std::printf("allocations in %d updates of the scripted bricks: %llu\n", kUpdates,
                static_cast<unsigned long long>(allocations));
    return allocations == 0;
}

// Returns a value only so that initialising s_registered can call it during static initialisation.
bool Register()
{
    Bench_AddCheck(UpdatesAllocateNothing);
    // The second string must match the function name given to BENCHMARK.
    Bench_AddTime("300 bricks moving between points following 10 named leaders, one update", "BM_ScriptedBricksUpdate",
                  0.5);
    return true;
}
const bool s_registered = Register();
} // namespace
