// Lists what a statistics file holds, read the way the game reads it:
//   stats-probe [--data DIR] --dump Stats.dat
// Players, their tutorial history, their round-set records (highest round
// completed, rings, check point), suspended and recorded games. With --data
// the tutorial's pages are those of DIR's "Resources", so stored page names
// read as the game reads them (without it, those of "Resources" where the
// probe runs; a name the list lacks reads as page 0). A file
// that does not read gives exit status 1 and a message; the file is never
// changed.
#include <cstdio>
#include <cstring>

#include "blit/BlitTypeRegistration.h"
#include "game/app/EngineHooks.h"
#include "foundation/File.h"
#include "game/stats/CStats.h"
#include "game/rounds/CRoundSet.h"
#include "game/play/Tutorial.h"
#include "objects/CObjectProperty.h"
#include "images/SequenceList.h"

namespace
{
constexpr const char* kUsage = "usage: %s [--data DIR] --dump <Stats.dat>\n"
                               "  what a statistics file holds; status 1 when it does not read;\n"
                               "  --data: the data folder whose tutorial pages the history names\n";

const char* ItemName(VirtualArrayBase& list, uint32_t index)
{
    return index < list.GetCount() ? list.GetItemName(index) : "(none)";
}

void PrintGame(const char* label, const CGameStats& game)
{
    std::printf("      %s: points %u, rounds %s to %s, difficulty %s, bricks %u, coins %u, balls lost %u, "
                "%.1f s, games %u%s\n",
                label, game.m_PointsScored, game.FormatStartingRound().CStr(), game.FormatEndingRound().CStr(),
                GetDifficultyName(int32_t(game.m_LevelOfDifficulty)).CStr(), game.m_BricksDestroyed,
                game.m_CoinsCollected, game.m_BallsLost, double(game.m_SecondsPlayed), game.m_GamesFinished,
                game.m_UsedCheat ? ", cheat used" : "");
}

void Dump(CStats& stats)
{
    std::printf("Players: %u (current %u)\n", stats.GetPlayerCount(), stats.GetCurrentPlayerIndex());
    for (uint32_t p = 0; p < stats.GetPlayerCount(); ++p)
    {
        CPlayerStats* player = stats.GetPlayer(p);
        std::printf("  Player %u \"%s\": ship \"%s\", difficulty %s, round set %s\n", p, player->m_Name.CStr(),
                    ItemName(GetSequenceList(), player->m_ShipArt),
                    GetDifficultyName(int32_t(player->m_LastSelectedDifficulty)).CStr(),
                    player->m_RoundSetSelected ? ItemName(GetRoundSetList(), player->m_SelectedRoundSet)
                                               : "(not chosen)");
        std::printf("    Tutorial History:");
        if (auto* history = static_cast<CTutorialHistory*>(CTutorialHistory::Property().GetDynamicValue(player)))
            for (uint32_t i = 0; i < history->GetCount(); ++i)
                std::printf("%s %s", i ? "," : "", ItemName(GetTutorialList(), history->GetAt(i)));
        std::printf("\n");
        for (uint32_t s = 0; s < player->GetRoundSetRecordCount(); ++s)
        {
            CPlayerStatsForRoundSet* record = player->GetRoundSetRecord(s);
            std::printf("    Set \"%s\": highest round completed %u, check point %u (game overs %u), "
                        "starting round %u\n",
                        record->m_RoundSetName.CStr(), record->m_HighestRoundCompleted,
                        record->m_LastSelectedCheckPoint, record->m_ConsecutiveGameOvers,
                        record->m_LastSelectedStartingRound);
            std::printf("      Rings:");
            for (uint32_t r = 0; r < record->GetRingRoundCount(); ++r)
                std::printf(" %u", record->GetMostRingsFound(r));
            std::printf(" (total %u)\n", record->GetTotalRingsFound());
            if (CSuspendedGameStats* suspended = record->GetSuspendedGame())
            {
                PrintGame("Suspended", *suspended);
                std::printf("        balls left %u\n", suspended->m_BallsLeft);
            }
            PrintGame("Career totals", record->m_CareerTotals);
            PrintGame("Career best", record->m_CareerBest);
            for (uint32_t g = 0; g < record->GetGameCount(); ++g)
            {
                char label[32];
                std::snprintf(label, sizeof label, "Game %u", g);
                PrintGame(label, *record->GetGame(g));
            }
        }
    }
    std::printf("  All players:\n");
    PrintGame("Totals", stats.GetAllPlayersTotals());
    PrintGame("Best", stats.GetAllPlayersBest());
    PrintGame("Current game", stats.GetCurrentGame());
    std::printf("Program launches since version check: %u\n", stats.m_ProgramLaunchesSinceVersionCheck);
}
} // namespace

int main(int argc, char** argv)
{
    InstallEngineHooks();
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0)
    {
        std::printf(kUsage, argv[0]);
        return 0;
    }
    const bool withData = argc == 5 && std::strcmp(argv[1], "--data") == 0;
    const int dump = withData ? 3 : 1;
    if ((argc != 3 && !withData) || std::strcmp(argv[dump], "--dump") != 0)
    {
        std::fprintf(stderr, kUsage, argv[0]);
        return 2;
    }
    const char* file = argv[dump + 1];
    // The names a player falls back to; other items read as the fallbacks.
    RegisterBlitTypes();
    if (GetSequenceList().Find("Default Player Ship", VirtualArrayBase::kNoIndex) == VirtualArrayBase::kNoIndex)
        GetSequenceList().AddItem(DString("Default Player Ship"));
    GetRoundSetList().ListName(kDefaultRoundSetName);
    // Without a data folder the pages are those of "Resources" where the
    // probe runs, as for the game; names the list lacks read as page 0.
    if (withData)
    {
        File_SetDataFolder(argv[2]);
        GetTutorialList().Setup("Tutorial", "Resources", 0);
    }

    CStats stats;
    switch (ReadStatsFile(stats, file))
    {
    case StatsFile::kAbsent:
        std::fprintf(stderr, "%s: missing or empty; the game starts with the defaults\n", file);
        return 1;
    case StatsFile::kDamaged:
        std::fprintf(stderr, "%s: does not read as player statistics (cut short, malformed or damaged)\n", file);
        return 1;
    case StatsFile::kRead: break;
    }
    Dump(stats);
    return 0;
}
