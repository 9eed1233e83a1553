// The largest "Stats.dat" the game reads (kMaxStatsFileSize of text, packed
// as the game packs it): 13 players, each with a record of a set holding
// thousands of stored games, read as a start reads it. After the table, its
// processor time against the budget of a start (1 s). Its memory beside a
// plain start is the row "stats-largest" of tests/host/hostile_files.sh.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/BenchMain.h"
#include "blit/BlitTypeRegistration.h"
#include "foundation/CFile.h"
#include "foundation/FileFlags.h"
#include "game/rounds/CRoundSet.h"
#include "game/stats/CStats.h"
#include "images/SequenceList.h"
#include "tests/support/TempFolder.h"

namespace
{
constexpr uint32_t kPlayers = 13;

// One stored game as the game writes it.
std::string GameText(uint32_t n)
{
    return "\t\t\t\t\t\tGame Stats=CGameStats\n\t\t\t\t\t\t{\n\t\t\t\t\t\t\tStarting Round Number=0\n"
           "\t\t\t\t\t\t\tEnding Round Number=" +
           std::to_string(n % 40) + "\n\t\t\t\t\t\t\tBricks Destroyed=" + std::to_string(n % 900) +
           "\n\t\t\t\t\t\t\tCoins Collected=12\n\t\t\t\t\t\t\tBalls Lost=3\n\t\t\t\t\t\t\tPoints Scored=" +
           std::to_string(n * 7 % 100000) +
           "\n\t\t\t\t\t\t\tSeconds Played=412.5\n\t\t\t\t\t\t\tStart Time=133100000000000123\n"
           "\t\t\t\t\t\t\tEnd Time=133100000004125123\n\t\t\t\t\t\t\tLevel Of Difficulty=1\n"
           "\t\t\t\t\t\t\tUsed Cheat=0\n\t\t\t\t\t\t\tGames Finished=1\n\t\t\t\t\t\t}\n";
}

// Players with games, spread evenly, up to just under the limit.
std::string LargestText()
{
    const std::string game = GameText(1); // the numbers of others take up to 12 more bytes
    const std::string head = "CStats\n{\n\tPlayers=Array\n\t{\n\t\tItem Count=13\n";
    const std::string tail = "\t}\n\tCurrent Player=0\n}\n";
    auto playerHead = [](uint32_t p, uint32_t games) {
        return "\t\tPlayer=CPlayerStats\n\t\t{\n\t\t\tName=Player " + std::to_string(p + 1) +
               "\n\t\t\tStats For Round Sets=Array\n\t\t\t{\n\t\t\t\tRound Set=CPlayerStatsForRoundSet\n\t\t\t\t{\n"
               "\t\t\t\t\tRound Set Name=Pellorin Umbervaults Standard\n\t\t\t\t\tAll Games Played=Array\n"
               "\t\t\t\t\t{\n\t\t\t\t\t\tItem Count=" +
               std::to_string(games) + "\n";
    };
    const std::string playerTail = "\t\t\t\t\t}\n\t\t\t\t}\n\t\t\t}\n\t\t}\n";
    const size_t fixed = head.size() + tail.size() + kPlayers * (playerHead(0, 99999).size() + playerTail.size());
    const uint32_t games = uint32_t((kMaxStatsFileSize - fixed) / (game.size() + 12) / kPlayers);
    std::string text = head;
    for (uint32_t p = 0; p < kPlayers; ++p)
    {
        text += playerHead(p, games);
        for (uint32_t g = 0; g < games; ++g)
            text += GameText(g);
        text += playerTail;
    }
    return text + tail;
}

void BM_ReadLargestStats(benchmark::State& state)
{
    static TempFolder folder;
    static const std::string path = folder.File("Stats.dat");
    static const std::string text = LargestText();
    if (text.size() > kMaxStatsFileSize)
    {
        state.SkipWithError("the file is past the limit");
        return;
    }
    CFile out;
    if (!out.Open(path.c_str(), kFileCompressed | kFileCreate | kFileWrite | kFileNameAsIs) ||
        out.Write(text.data(), uint32_t(text.size())) != text.size() || !out.Close())
    {
        state.SkipWithError("the file was not written");
        return;
    }
    // A new player's ship and round set, which the game's data lists (the
    // ship is a sequence: its blit types first).
    folder.WriteText("Sets/Pellorin Umbervaults Standard.PellorinUV", "");
    GetRoundSetList().Setup("Round Sets", folder.File("Sets").c_str(), 0x20);
    RegisterBlitTypes();
    if (GetSequenceList().Find("Default Player Ship", VirtualArrayBase::kNoIndex) == VirtualArrayBase::kNoIndex)
        GetSequenceList().AddItem(DString("Default Player Ship"));
    for (auto _ : state)
    {
        CStats stats;
        if (ReadStatsFile(stats, path.c_str()) != StatsFile::kRead || stats.GetPlayerCount() != kPlayers)
        {
            state.SkipWithError("the largest file did not read whole");
            return;
        }
        benchmark::DoNotOptimize(stats.GetPlayer(0));
    }
    state.counters["text_MB"] = double(text.size()) / (1 << 20);
}
BENCHMARK(BM_ReadLargestStats)->Unit(benchmark::kMillisecond);

const bool s_registered = [] {
    Bench_AddTime("the largest Stats.dat read as a start reads it", "BM_ReadLargestStats", 1000.0);
    return true;
}();
} // namespace
