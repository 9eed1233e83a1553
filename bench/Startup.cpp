// Start-up of the real program, headless on the dummy drivers (the CTest
// entry's environment; set SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
// PELLORIN_HEADLESS=1 for a full run) or in a window under Xvfb: the wall
// time from starting the process to its first presented frame, to the main
// menu and, in a window only (see DrawsAfterStartUp), to the menu fully
// drawn with the loading screen's cross-fade done, read from the interface
// trace ("Display: First Frame", "State: MainMenu", "Display: Menu Drawn").
// The program runs from a folder laid out as installed: the program, the
// engine library and a copy of the data. The cold start has a fresh copy
// without the cache of converted pictures; the second start runs again in
// a folder a start has already used, as a player's second start does. The
// fades' waits are real time and part of the figures. Reported as manual
// time (the menu) with counters first_frame_s, menu_s and menu_drawn_s; the
// program is ended once the menu is up (and drawn, where it draws). After
// the table, the second start's figures against their limits.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "bench/support/BenchMain.h"
#include "foundation/File.h"
#include "platform/ScopedEnvironment.h"
#include "platform/Spawn.h"
#include "tests/support/TempFolder.h"

namespace
{
namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

// A start that shows no menu in this long is broken, not slow.
constexpr auto kGiveUp = std::chrono::seconds(30);

std::string Lower(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The program's folder, laid out as installed, and its users' folders.
class ProgramFolder
{
public:
    ProgramFolder()
    {
        const fs::path dir = Dir();
        std::error_code error;
        fs::create_directories(dir / "User", error);
        fs::copy_file(PELLORIN_HOST_PROGRAM, dir / fs::path(PELLORIN_HOST_PROGRAM).filename(), error);
        if (!error)
            fs::copy_file(PELLORIN_ENGINE_LIBRARY, dir / fs::path(PELLORIN_ENGINE_LIBRARY).filename(), error);
        if (!error)
            CopyData(dir / "Data", error);
        m_ok = !error;
        m_environment.Set("HOME", (dir / "User").c_str());
        m_environment.Set("XDG_CONFIG_HOME", (dir / "User").c_str());
        m_environment.Set("XDG_CACHE_HOME", (dir / "User").c_str());
        m_environment.Set("XDG_RUNTIME_DIR", (dir / "User").c_str());
        m_environment.Set("PELLORIN_UI_TRACE", Trace().c_str());
    }

    bool IsOk() const { return m_ok; }
    fs::path Dir() const { return fs::path(m_folder.Path()) / "game"; }
    fs::path Program() const { return Dir() / fs::path(PELLORIN_HOST_PROGRAM).filename(); }
    fs::path Trace() const { return fs::path(m_folder.Path()) / "trace.txt"; }

private:
    // The build's data without its cache of converted pictures (a game run
    // on the build's folder may have left one there).
    void CopyData(const fs::path& copy, std::error_code& error) const
    {
        fs::create_directories(copy, error);
        for (fs::directory_iterator entry(PELLORIN_GAME_DATA_DIR, error), end; !error && entry != end;
             entry.increment(error))
        {
            if (Lower(entry->path().filename().string()) != Lower(File_GetCacheFolderName()))
                fs::copy(entry->path(), copy / entry->path().filename(), fs::copy_options::recursive, error);
        }
    }

    TempFolder m_folder;
    ScopedEnvironment m_environment;
    bool m_ok = false;
};

// SDL's dummy video driver gives the window no focus: the game draws
// nothing after start-up there, so no menu is ever drawn whole. Run under
// Xvfb for that figure.
bool DrawsAfterStartUp()
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return !driver || std::string(driver) != "dummy";
}

// A player's desktop stays up between starts. An X server of the
// benchmark's own (xvfb-run) resets whenever its last client leaves, and
// every start would wait for it to come back (its keyboard map made again,
// about a tenth of a second): while starts are timed in a window, the
// benchmark stays connected to it.
class DesktopConnection
{
public:
    DesktopConnection() : m_up(DrawsAfterStartUp() && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}
    ~DesktopConnection()
    {
        if (m_up)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    DesktopConnection(const DesktopConnection&) = delete;
    DesktopConnection& operator=(const DesktopConnection&) = delete;

private:
    bool m_up;
};

struct StartTimes
{
    double firstFrame = 0.0;
    double menu = 0.0;
    double menuDrawn = 0.0;
};

// Starts the program in its folder and waits for the menu; false, with the
// reason in *why, when it ended or took too long.
bool TimeOneStart(const ProgramFolder& folder, StartTimes* times, std::string* why)
{
    // Each start's own times: a caller may pass the last start's.
    *times = StartTimes();
    std::error_code ignored;
    fs::remove(folder.Trace(), ignored);
    SpawnedProcess process;
    const SteadyClock::time_point start = SteadyClock::now();
    if (!Spawn_Start(folder.Program().c_str(), {}, folder.Dir().c_str(), &process))
    {
        *why = "the program did not start";
        return false;
    }
    bool framed = false;
    bool ok = false;
    for (;;)
    {
        const std::string trace = TempFolder::ReadFile(folder.Trace().string());
        const double seconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
        if (!framed && trace.find("Display: First Frame") != std::string::npos)
        {
            framed = true;
            times->firstFrame = seconds;
        }
        if (times->menu == 0.0 && trace.find("State: MainMenu") != std::string::npos)
            times->menu = seconds;
        const bool drawn = trace.find("Display: Menu Drawn") != std::string::npos;
        if (drawn)
            times->menuDrawn = seconds;
        if (times->menu != 0.0 && (drawn || !DrawsAfterStartUp()))
        {
            ok = framed;
            if (!ok)
                *why = "the menu came without a presented frame";
            break;
        }
        if (!process.IsRunning())
        {
            *why = "the program ended before its menu";
            break;
        }
        if (SteadyClock::now() - start > kGiveUp)
        {
            *why = "no menu in 30 s";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    process.Kill();
    process.Wait();
    return ok;
}

void Report(benchmark::State& state, const StartTimes& sum, int64_t starts)
{
    if (starts == 0)
        return;
    state.counters["first_frame_s"] = sum.firstFrame / double(starts);
    state.counters["menu_s"] = sum.menu / double(starts);
    if (DrawsAfterStartUp())
        state.counters["menu_drawn_s"] = sum.menuDrawn / double(starts);
}

// Every iteration a new folder: the cache is built from the pictures.
void BM_ColdStart(benchmark::State& state)
{
    const DesktopConnection desktop;
    StartTimes sum;
    int64_t starts = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto folder = std::make_unique<ProgramFolder>();
        state.ResumeTiming();
        StartTimes times;
        std::string why;
        if (!folder->IsOk() || !TimeOneStart(*folder, &times, &why))
        {
            state.SkipWithError(folder->IsOk() ? why.c_str() : "cannot lay out the program's folder");
            return;
        }
        state.SetIterationTime(times.menu);
        sum.firstFrame += times.firstFrame;
        sum.menu += times.menu;
        sum.menuDrawn += times.menuDrawn;
        ++starts;
        state.PauseTiming();
        folder.reset();
        state.ResumeTiming();
    }
    Report(state, sum, starts);
}
BENCHMARK(BM_ColdStart)->UseManualTime()->Unit(benchmark::kMillisecond);

// One folder for all iterations, started once before them: every timed
// start finds the cache and the settings the start before left.
void BM_SecondStart(benchmark::State& state)
{
    const DesktopConnection desktop;
    ProgramFolder folder;
    StartTimes times;
    std::string why;
    if (!folder.IsOk() || !TimeOneStart(folder, &times, &why))
    {
        state.SkipWithError(folder.IsOk() ? why.c_str() : "cannot lay out the program's folder");
        return;
    }
    StartTimes sum;
    int64_t starts = 0;
    for (auto _ : state)
    {
        if (!TimeOneStart(folder, &times, &why))
        {
            state.SkipWithError(why.c_str());
            return;
        }
        state.SetIterationTime(times.menu);
        sum.firstFrame += times.firstFrame;
        sum.menu += times.menu;
        sum.menuDrawn += times.menuDrawn;
        ++starts;
    }
    Report(state, sum, starts);
}
BENCHMARK(BM_SecondStart)->UseManualTime()->Unit(benchmark::kMillisecond);

// A second start is the one a player waits for: its limits, those of the
// quickest peer's start on the same machine (a window on a quiet machine).
// The cold start converts every picture once and is shown without one. The
// menu comes early enough for the cross-fade to end by the menu's limit.
bool Register()
{
    Bench_AddCounterTime("cold start: first presented frame", "BM_ColdStart/manual_time", "first_frame_s");
    Bench_AddCounterTime("cold start: main menu", "BM_ColdStart/manual_time", "menu_s");
    Bench_AddCounterTime("cold start: menu fully drawn", "BM_ColdStart/manual_time", "menu_drawn_s");
    Bench_AddCounterTime("second start: first presented frame", "BM_SecondStart/manual_time", "first_frame_s", 100.0);
    Bench_AddCounterTime("second start: main menu", "BM_SecondStart/manual_time", "menu_s", 450.0);
    Bench_AddCounterTime("second start: menu fully drawn", "BM_SecondStart/manual_time", "menu_drawn_s", 800.0);
    return true;
}
const bool g_registered = Register();
} // namespace
