#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

namespace
{
struct Ratio
{
    std::string label, ours, peer;
    double target;
    double budgetSeconds = 0.0; // instead of the peer's time when not 0
};

struct Time
{
    std::string label, name;
    double limitMs;
};

std::vector<Ratio>& Ratios()
{
    static std::vector<Ratio> ratios;
    return ratios;
}

std::vector<Time>& Times()
{
    static std::vector<Time> times;
    return times;
}

// The console output, plus the processor seconds per iteration of every run:
// on a shared machine they leave out the time the program waited. With
// --benchmark_repetitions the fastest repetition counts: the others lost time
// to neighbours, not to the code.
class RecordingReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> seconds;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.iterations > 0 && run.run_type == Run::RT_Iteration)
            {
                const double perIteration = run.cpu_accumulated_time / double(run.iterations);
                const auto [at, added] = seconds.emplace(run.benchmark_name(), perIteration);
                if (!added)
                    at->second = std::min(at->second, perIteration);
            }
        ConsoleReporter::ReportRuns(runs);
    }
};

void PrintSummary(const std::map<std::string, double>& seconds)
{
    if (Ratios().empty() && Times().empty())
        return;
    std::printf("\n%-60s %10s %8s\n", "speed of ours (peer time / our time)", "ratio", "target");
    for (const Ratio& r : Ratios())
    {
        const auto ours = seconds.find(r.ours);
        const auto peer = seconds.find(r.peer);
        if (ours == seconds.end() || ours->second <= 0.0 || (r.budgetSeconds <= 0.0 && peer == seconds.end()))
            continue;
        const double ratio = (r.budgetSeconds > 0.0 ? r.budgetSeconds : peer->second) / ours->second;
        if (r.target > 0.0)
            std::printf("%-60s %10.2f %7.2f %s\n", r.label.c_str(), ratio, r.target,
                        ratio >= r.target ? "met" : "MISSED");
        else
            std::printf("%-60s %10.2f %8s\n", r.label.c_str(), ratio, "-");
    }
    for (const Time& t : Times())
    {
        const auto found = seconds.find(t.name);
        if (found == seconds.end())
            continue;
        const double ms = found->second * 1000.0;
        if (t.limitMs > 0.0)
            std::printf("%-60s %8.3f ms < %.1f ms %s\n", t.label.c_str(), ms, t.limitMs,
                        ms < t.limitMs ? "met" : "MISSED");
        else
            std::printf("%-60s %8.3f ms\n", t.label.c_str(), ms);
    }
}
} // namespace

void Bench_AddRatio(const std::string& label, const std::string& ours, const std::string& peer, double target)
{
    Ratios().push_back({label, ours, peer, target});
}

void Bench_AddBudgetRatio(const std::string& label, const std::string& name, double budgetMs, double target)
{
    Ratios().push_back({label, name, std::string(), target, budgetMs / 1000.0});
}

void Bench_AddTime(const std::string& label, const std::string& name, double limitMs)
{
    Times().push_back({label, name, limitMs});
}

int main(int argc, char** argv)
{
    // "--single-iteration" becomes a minimum time of 0, which in Google
    // Benchmark stops every benchmark after its first iteration.
    std::vector<char*> args(argv, argv + argc);
    static char minTime[] = "--benchmark_min_time=0";
    for (char*& arg : args)
        if (std::strcmp(arg, "--single-iteration") == 0)
            arg = minTime;
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintSummary(reporter.seconds);
    return 0;
}
