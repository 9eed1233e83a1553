// "Select Round Set" over many sets, as a player meets it: the play driver
// (the whole game object, headless) starts in a work folder holding N small
// sets of the player's, "Play Game" opens the list for the guest, and the run
// ends. Beside it the plain start (a folder without the sets, the menu
// alone), and a second run in the folder the first one used (its set
// summaries and statistics on disk). Each is a process of its own, measured
// by the processor time and peak memory the system counts for it. After the
// table, the processor times against their limit (2 s beyond the plain
// start; the counters give the memory beside it, to stay under 100 MB): the
// list costs a small constant per set.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/support/BenchMain.h"
#include "tests/support/TempFolder.h"

namespace
{
namespace fs = std::filesystem;

// A set of one empty round, as a player's own text set.
constexpr const char* kSmallSet = "CRoundSetUserMade\r\n{\r\nDisplay Name=Small\r\nRound List=Array\r\n{\r\n"
                                  "Round=CBrickLayout\r\n{\r\n}\r\n}\r\n}\r\n";

struct Usage
{
    double cpuSeconds = 0;
    double peakMb = 0;
    bool ok = false;
};

// The play driver on the work folder with the arguments; what the system
// counted for it. Its output goes nowhere.
Usage RunPlayDriver(const fs::path& work, const std::vector<std::string>& arguments)
{
    fs::create_directories(work);
    std::vector<std::string> all = {PELLORIN_PLAYTEST_PROGRAM, "--work", work.string(), "--answer-boxes"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    Usage usage;
    const pid_t child = fork();
    if (child < 0)
        return usage;
    if (child == 0)
    {
        if (std::FILE* null = std::fopen("/dev/null", "w"))
        {
            dup2(fileno(null), 1);
            dup2(fileno(null), 2);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage counted{};
    if (wait4(child, &status, 0, &counted) != child)
        return usage;
    usage.cpuSeconds = double(counted.ru_utime.tv_sec + counted.ru_stime.tv_sec) +
                       double(counted.ru_utime.tv_usec + counted.ru_stime.tv_usec) / 1e6;
    usage.peakMb = double(counted.ru_maxrss) / 1024.0;
    usage.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return usage;
}

// Play Game: the guest's Return opens the list, which then stays open.
void WriteScript(const fs::path& file)
{
    std::ofstream(file) << "10 type p\n30 key Return\n";
}

void MakeSets(const fs::path& work, int64_t count)
{
    fs::create_directories(work / "Rounds");
    const fs::path first = work / "Rounds" / "Set 0.PellorinUV";
    std::ofstream(first, std::ios::binary) << kSmallSet;
    for (int64_t i = 1; i < count; ++i)
        fs::copy_file(first, work / "Rounds" / ("Set " + std::to_string(i) + ".PellorinUV"));
}

// The argument: the number of sets. Manual time: the first open's processor
// time; the counters add the second start's (the same folder, the list
// opened again) beside the plain start.
void BM_SelectRoundSet(benchmark::State& state)
{
    const int64_t sets = state.range(0);
    for (auto _ : state)
    {
        state.PauseTiming();
        TempFolder folder;
        const fs::path root(folder.Path());
        WriteScript(root / "play-game.txt");
        const Usage plain = RunPlayDriver(root / "plain", {"--menu", "--updates", "30"});
        MakeSets(root / "work", sets);
        const std::vector<std::string> open = {"--menu", "--updates", "60", "--script",
                                               (root / "play-game.txt").string()};
        const Usage first = RunPlayDriver(root / "work", open);
        const Usage second = RunPlayDriver(root / "work", open);
        state.ResumeTiming();
        if (!plain.ok || !first.ok || !second.ok)
        {
            state.SkipWithError("the play driver did not end normally");
            break;
        }
        state.SetIterationTime(first.cpuSeconds);
        state.counters["cpu_beyond_plain_s"] = first.cpuSeconds - plain.cpuSeconds;
        state.counters["mb_beyond_plain"] = first.peakMb - plain.peakMb;
        state.counters["second_cpu_beyond_plain_s"] = second.cpuSeconds - plain.cpuSeconds;
        state.counters["second_mb_beyond_plain"] = second.peakMb - plain.peakMb;
    }
}
BENCHMARK(BM_SelectRoundSet)->Arg(30000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

int Register()
{
    const std::string name = "BM_SelectRoundSet/30000/iterations:1/manual_time";
    Bench_AddCounterTime("30,000 sets, the first open: processor time beyond a plain start", name, "cpu_beyond_plain_s",
                         2000.0);
    Bench_AddCounterTime("30,000 sets, a second start's open: processor time beyond a plain start", name,
                         "second_cpu_beyond_plain_s", 2000.0);
    return 0;
}
const int s_registered = Register();

} // namespace
