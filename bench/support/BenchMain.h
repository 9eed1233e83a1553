#pragma once
// The main of every bench program (linked in from pellorin_bench_main; a
// program defines no main of its own). It fills the engine's hooks first
// (InstallEngineHooks). Besides Google Benchmark's flags it takes
// "--single-iteration": a quick check that the program works (the CTest
// entry, label "bench"). Every benchmark is set up twice and runs one
// iteration each time, as a full run sets each up several times; every
// comparison warms up and takes one sample. Its figures are printed with
// "(one iteration, no verdict)" instead of met or MISSED.
//
// After the run it prints the ratios registered with Bench_AddRatio, then
// runs and prints the interleaved comparisons registered with
// Bench_AddComparison. "--compare-only" skips the Google Benchmark runs,
// "--compare-filter=TEXT" keeps the comparisons whose label contains TEXT,
// "--compare-runs=N" sets how many runs each comparison takes.
#include <functional>
#include <string>
#include <vector>

// Times are processor time per iteration (the benchmarks are single-threaded).
// Prints label: time of peer / time of ours (above 1: ours is faster), with
// the target when one is given (0: none). Benchmarks are named as Google
// Benchmark reports them; a pair with a benchmark that did not run is left
// out.
void Bench_AddRatio(const std::string& label, const std::string& ours, const std::string& peer, double target = 0.0);

// Prints label: budgetMs / the time of one benchmark, with the target when
// one is given: how many times the work fits into a budget such as a 60 Hz
// frame (16.7 ms).
void Bench_AddBudgetRatio(const std::string& label, const std::string& name, double budgetMs, double target = 0.0);

// Prints label: the time of one benchmark in milliseconds against a limit
// (0: none).
void Bench_AddTime(const std::string& label, const std::string& name, double limitMs = 0.0);

// The same for a time a benchmark reports in seconds as a user counter (a
// wall time it measured itself, such as a program's start-up), printed in
// milliseconds against the limit.
void Bench_AddCounterTime(const std::string& label, const std::string& name, const std::string& counter,
                          double limitMs = 0.0);

// One variant of a comparison: run() draws one unit of work.
struct BenchVariant
{
    std::string name;
    std::function<void()> run;
    double target = 0.0; // peers only: the least ratio ours should reach (0: none)
};

// Variants timed in turns, sample by sample, so a neighbour's burst on a
// shared machine hits them alike: each run keeps each variant's fastest
// sample, and the table prints, for every peer, the minimum and median over
// the runs of (peer time / our time), plus each variant's median time. The
// first variant is ours. With a time limit (ms, 0: none) our median time is
// checked against it.
void Bench_AddComparison(const std::string& label, std::vector<BenchVariant> variants, double limitMs = 0.0);

// A check run before any timing; false stops the program with status 1 (the
// check prints its own error).
void Bench_AddCheck(std::function<bool()> check);
