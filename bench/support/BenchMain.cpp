/*
 * Gathers the rows that benchmark files register, runs Google Benchmark and prints verdicts after
 * its table. Other files add their rows from static initialisers, so the lists are already filled
 * when main starts. Two kinds of measurement stay separate: ratio and time rows are looked up by
 * benchmark name in what the reporter recorded, while comparisons call their variants directly
 * against the wall clock. In main the checks come first, then the benchmarks, the summary and the
 * comparisons. A missed target is only printed; the exit code reports bad arguments, failed checks
 * and benchmarks that stopped with an error.
 */
#include "bench/support/BenchMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "game/app/EngineHooks.h"

namespace
{
// A summary row in which higher is better: the peer's time, or a fixed budget, divided by our
// time. A target of 0 or less prints the ratio without a verdict.
struct Ratio
{
    std::string label, ours, peer;
    double target;
    double budgetSeconds = 0.0; // instead of the peer's time when not 0
};

// A summary row in which lower is better. The counter serves benchmarks whose work happens outside
// their own processor time, such as a start timed in another process.
struct Time
{
    std::string label, name;
    double limitMs;
    std::string counter; // the time is this counter's (seconds) when not empty
};

// Variant 0 is ours and the rest are peers measured against it, so the list must hold at least one
// variant. The limit applies to variant 0 alone.
struct Comparison
{
    std::string label;
    std::vector<BenchVariant> variants;
    double limitMs;
};

// The list is a local static, built on first use, because static initialisers in other source
// files add to it and their order across files is not defined. A plain global might not be
// constructed yet when the first row arrives. The three lists below follow the same pattern.
std::vector<Comparison>& Comparisons()
{
    static std::vector<Comparison> comparisons;
    return comparisons;
}

std::vector<std::function<bool()>>& Checks()
{
    static std::vector<std::function<bool()>> checks;
    return checks;
}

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
    // "benchmark/counter" -> the counter's value, the least over repetitions.
    std::map<std::string, double> counters;
    bool hideAggregates = false; // a single run's mean and spread of two cold iterations mean nothing
    // "benchmark: why" of each run that stopped with an error.
    std::vector<std::string> errors;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        std::vector<Run> shown;
        for (const Run& run : runs)
        {
            // Aggregates such as mean and median are at most shown, never recorded: the summary
            // rests on single repetitions.
            if (run.run_type != Run::RT_Iteration)
            {
                if (!hideAggregates)
                    shown.push_back(run);
                continue;
            }
            shown.push_back(run);
            if (run.error_occurred)
                errors.push_back(run.benchmark_name() + ": " + run.error_message);
            if (run.iterations > 0)
            {
                const double perIteration = run.cpu_accumulated_time / double(run.iterations);
                // emplace leaves an existing entry alone and returns it, so a later repetition can
                // only lower the figure: 2.0 ms followed by 1.8 ms keeps 1.8 ms.
                const auto [at, added] = seconds.emplace(run.benchmark_name(), perIteration);
                if (!added)
                    at->second = std::min(at->second, perIteration);
                for (const auto& [name, counter] : run.counters)
                {
                    const auto [entry, fresh] = counters.emplace(run.benchmark_name() + "/" + name, counter.value);
                    if (!fresh)
                        entry->second = std::min(entry->second, double(counter.value));
                }
            }
        }
        ConsoleReporter::ReportRuns(shown);
    }
};

// A limit or target as it was given: "%.1f" would print 0.05 as 0.1.
std::string FormatLimit(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// One cold iteration says nothing about a limit or a target: a single run
// prints its figures and no verdict.
constexpr const char* kNoVerdict = "(one iteration, no verdict)";

void PrintSummary(const std::map<std::string, double>& seconds, const std::map<std::string, double>& counters,
                  bool single)
{
    if (Ratios().empty() && Times().empty())
        return;
    std::printf("\n%-60s %10s %8s\n", "speed of ours (peer time / our time)", "ratio", "target");
    for (const Ratio& r : Ratios())
    {
        const auto ours = seconds.find(r.ours);
        const auto peer = seconds.find(r.peer);
        // A row whose benchmark did not run, for example because of a filter, is dropped silently.
        // The peer has to be found only when there is no budget, which is what makes reading
        // peer->second below valid.
        if (ours == seconds.end() || ours->second <= 0.0 || (r.budgetSeconds <= 0.0 && peer == seconds.end()))
            continue;
        // With a budget this is how many times the work fits into it: a 16.7 ms frame and 1 ms of
        // work give 16.7, which meets a target of 16.
        const double ratio = (r.budgetSeconds > 0.0 ? r.budgetSeconds : peer->second) / ours->second;
        if (r.target > 0.0 && single)
            std::printf("%-60s %10.2f %s\n", r.label.c_str(), ratio, kNoVerdict);
        else if (r.target > 0.0)
            std::printf("%-60s %10.2f %8s %s\n", r.label.c_str(), ratio, FormatLimit(r.target).c_str(),
                        ratio >= r.target ? "met" : "MISSED");
        else
            std::printf("%-60s %10.2f %8s\n", r.label.c_str(), ratio, "-");
    }
    for (const Time& t : Times())
    {
        const std::map<std::string, double>& values = t.counter.empty() ? seconds : counters;
        // Counters are stored under "benchmark/counter", as in "BM_ColdStart/manual_time/menu_s".
        // A counter that the benchmark left out simply loses its row.
        const auto found = values.find(t.counter.empty() ? t.name : t.name + "/" + t.counter);
        if (found == values.end())
            continue;
        // Both maps hold seconds. The limit is strict, so a time equal to it counts as missed,
        // whereas a ratio equal to its target is met.
        const double ms = found->second * 1000.0;
        if (t.limitMs > 0.0 && single)
            std::printf("%-60s %8.3f ms %s\n", t.label.c_str(), ms, kNoVerdict);
        else if (t.limitMs > 0.0)
            std::printf("%-60s %8.3f ms < %s ms %s\n", t.label.c_str(), ms, FormatLimit(t.limitMs).c_str(),
                        ms < t.limitMs ? "met" : "MISSED");
        else
            std::printf("%-60s %8.3f ms\n", t.label.c_str(), ms);
    }
}
struct CompareOptions
{
    bool single = false;
    bool only = false;
    int runs = 7;
    std::string filter;
};

// Returns the wall time of all the calls together; the caller divides by reps.
double SecondsOf(const BenchVariant& v, int reps)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < reps; ++i)
        v.run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Takes a copy because it sorts. The list must not be empty; an even count averages the middle
// two, so 1, 2, 3 and 10 give 2.5.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

std::string FormatTime(double seconds)
{
    char text[32];
    if (seconds >= 1e-3)
        std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
    else if (seconds >= 1e-6)
        std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
    else
        std::snprintf(text, sizeof text, "%.1f ns", seconds * 1e9);
    return text;
}

// Samples of about 200 microseconds each: long enough for the clock, short
// enough that a neighbour's burst spoils one sample rather than a whole run.
void RunComparison(const Comparison& c, const CompareOptions& options)
{
    const size_t n = c.variants.size();
    std::vector<int> reps(n, 1);
    const int samples = options.single ? 1 : 15;
    const int runs = options.single ? 1 : std::max(1, options.runs);
    for (size_t v = 0; v < n; ++v)
    {
        c.variants[v].run(); // warm caches and lazily built data, in a single run too
        if (options.single)
            continue;
        double t = SecondsOf(c.variants[v], 1);
        // Doubles the calls per sample until one sample lasts 200 microseconds: a 30 microsecond
        // call goes 1, 2, 4, 8 and stops at about 240. The cap of 1,048,576 ends the loop for a
        // variant that takes almost no time.
        while (t < 200e-6 && reps[v] < (1 << 20))
        {
            reps[v] *= 2;
            t = SecondsOf(c.variants[v], reps[v]);
        }
    }
    std::vector<std::vector<double>> best(n), ratios(n);
    for (int r = 0; r < runs; ++r)
    {
        std::vector<double> fastest(n, 1e30);
        // Variants take turns within each sample, so a slow spell of the machine falls on all of
        // them rather than on one. The fastest sample then stands for the run.
        for (int s = 0; s < samples; ++s)
            for (size_t v = 0; v < n; ++v)
                fastest[v] = std::min(fastest[v], SecondsOf(c.variants[v], reps[v]) / reps[v]);
        for (size_t v = 0; v < n; ++v)
        {
            best[v].push_back(fastest[v]);
            // The ratio is taken within one run, between times measured close together, and only
            // then is the median taken over runs. The floor of 1e-15 avoids a division by zero.
            ratios[v].push_back(fastest[v] / std::max(fastest[0], 1e-15));
        }
    }
    const double ours = Median(best[0]);
    std::printf("%s\n  %-14s %12s", c.label.c_str(), c.variants[0].name.c_str(), FormatTime(ours).c_str());
    if (c.limitMs > 0.0 && options.single)
        std::printf("   %s", kNoVerdict);
    else if (c.limitMs > 0.0)
        std::printf("   < %s ms %s", FormatLimit(c.limitMs).c_str(), ours * 1e3 < c.limitMs ? "met" : "MISSED");
    std::printf("\n");
    for (size_t v = 1; v < n; ++v)
    {
        const BenchVariant& peer = c.variants[v];
        // The minimum shows how far the worst run fell; the verdict below uses the median.
        const double low = *std::min_element(ratios[v].begin(), ratios[v].end());
        const double median = Median(ratios[v]);
        std::printf("  %-14s %12s   ratio min %5.2f median %5.2f", peer.name.c_str(),
                    FormatTime(Median(best[v])).c_str(), low, median);
        if (peer.target > 0.0 && options.single)
            std::printf("   %s", kNoVerdict);
        else if (peer.target > 0.0)
            std::printf("   target %s %s", FormatLimit(peer.target).c_str(), median >= peer.target ? "met" : "MISSED");
        std::printf("\n");
    }
}

void RunComparisons(const CompareOptions& options)
{
    bool first = true;
    for (const Comparison& c : Comparisons())
    {
        if (!options.filter.empty() && c.label.find(options.filter) == std::string::npos)
            continue;
        // The heading waits for the first label that passes the filter, so nothing is printed when
        // none does.
        if (first)
            std::printf("\nInterleaved comparisons (peer time / our time: above 1, ours is faster; %s)\n",
                        options.single ? "one sample" : "median and minimum over the runs");
        first = false;
        RunComparison(c, options);
        std::fflush(stdout);
    }
}
} // namespace

void Bench_AddComparison(const std::string& label, std::vector<BenchVariant> variants, double limitMs)
{
    Comparisons().push_back({label, std::move(variants), limitMs});
}

void Bench_AddCheck(std::function<bool()> check)
{
    Checks().push_back(std::move(check));
}

void Bench_AddRatio(const std::string& label, const std::string& ours, const std::string& peer, double target)
{
    // budgetSeconds keeps its default of 0, which makes the summary divide the peer's time.
    Ratios().push_back({label, ours, peer, target});
}

void Bench_AddBudgetRatio(const std::string& label, const std::string& name, double budgetMs, double target)
{
    // The empty peer name is never needed, since a budget above 0 takes its place. Milliseconds
    // become seconds here to match the recorded times.
    Ratios().push_back({label, name, std::string(), target, budgetMs / 1000.0});
}

void Bench_AddTime(const std::string& label, const std::string& name, double limitMs)
{
    Times().push_back({label, name, limitMs, {}});
}

void Bench_AddCounterTime(const std::string& label, const std::string& name, const std::string& counter, double limitMs)
{
    Times().push_back({label, name, limitMs, counter});
}

int main(int argc, char** argv)
{
    InstallEngineHooks();
    // "--single-iteration" becomes a minimum time of 0, which in Google
    // Benchmark stops every benchmark after its first iteration, and two
    // repetitions: a full run calls each benchmark several times while it
    // picks the iteration count, so set-up and tear-down must hold twice.
    std::vector<char*> args;
    // Writable static arrays, because Initialize takes char** and the pointers are kept in args.
    static char minTime[] = "--benchmark_min_time=0";
    static char twice[] = "--benchmark_repetitions=2";
    CompareOptions compare;
    for (int i = 0; i < argc; ++i)
    {
        char* arg = argv[i];
        if (std::strcmp(arg, "--single-iteration") == 0)
        {
            compare.single = true;
            args.push_back(minTime);
            args.push_back(twice);
        }
        else if (std::strcmp(arg, "--compare-only") == 0)
            compare.only = true;
        else if (std::strncmp(arg, "--compare-filter=", 17) == 0)
            compare.filter = arg + 17;
        else if (std::strncmp(arg, "--compare-runs=", 15) == 0)
            compare.runs = std::atoi(arg + 15);
        else
            args.push_back(arg);
    }
    int count = int(args.size());
    // The closing null mirrors argv and is left out of count, which was taken just before.
    args.push_back(nullptr);
    // Initialize removes the flags it knows and lowers count, so whatever remains after the
    // program's name is reported as unrecognised. Our own options never entered args.
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    // The first check to fail ends the program before anything is timed.
    for (const auto& check : Checks())
        if (!check())
            return 1;
    RecordingReporter reporter;
    reporter.hideAggregates = compare.single;
    // With --compare-only the reporter stays empty, so the summary finds no figures for its rows.
    if (!compare.only)
        benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintSummary(reporter.seconds, reporter.counters, compare.single);
    RunComparisons(compare);
    // A benchmark that stopped with an error measured nothing: the run fails.
    for (const std::string& error : reporter.errors)
        std::fprintf(stderr, "error: %s\n", error.c_str());
    return reporter.errors.empty() ? 0 : 1;
}
