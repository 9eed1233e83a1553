// One present of the 800 x 600 display into a 1280 x 960 window, at 16 and
// 32 bits: a typical play frame (15 % of the 32 x 32 cells changed, spread
// over the picture) and a full change, through the window surface scaled by
// our row scaler (limits 1 ms and 3 ms) and through SDL's renderer, the
// peer (on the dummy video driver that is SDL's software renderer, as on a
// machine without a GPU). Each iteration changes the cells (an XOR of their
// bytes, small beside the present) and presents them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "bench/support/BenchMain.h"
#include "platform/Display.h"
#include "platform/Window.h"

namespace
{
constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kCell = 32;

// Args: path (1 renderer, 2 surface), depth, percent of cells changed.
void BM_Present(benchmark::State& state)
{
    const auto path = static_cast<DisplayPath>(state.range(0));
    const int depth = int(state.range(1));
    Display_SetPath(path);
    if (!Window_Create("Present", kWidth, kHeight) || !Display_Open(kWidth, kHeight, depth, false))
    {
        state.SkipWithError("no display");
        return;
    }
    Window_SetClientSize(1280, 960);
    int windowWidth = 0, windowHeight = 0;
    Window_GetClientSize(windowWidth, windowHeight);
    if (windowWidth != 1280 || windowHeight != 960)
    {
        state.SkipWithError("the window is not 1280 x 960");
        return;
    }
    const DisplayBuffer buffer = Display_GetBuffer();
    std::mt19937 random(3);
    std::generate_n(buffer.pixels, buffer.pitch * buffer.height, [&] { return uint8_t(random()); });
    Display_Present();

    const int columns = (kWidth + kCell - 1) / kCell, rows = (kHeight + kCell - 1) / kCell;
    std::vector<int> cells(size_t(columns) * rows);
    std::iota(cells.begin(), cells.end(), 0);
    std::shuffle(cells.begin(), cells.end(), random);
    cells.resize(cells.size() * size_t(state.range(2)) / 100);
    const int bytes = depth / 8;
    for (auto _ : state)
    {
        for (int cell : cells)
        {
            const int x = cell % columns * kCell, y = cell / columns * kCell;
            const int n = std::min(kCell, kWidth - x) * bytes;
            for (int row = y; row < std::min(y + kCell, kHeight); ++row)
            {
                uint8_t* p = buffer.pixels + row * buffer.pitch + x * bytes;
                for (int i = 0; i < n; ++i)
                    p[i] ^= 0x5A;
            }
        }
        if (!Display_Present())
            state.SkipWithError("present failed");
        benchmark::DoNotOptimize(Display_GetPresentRecord().presents);
    }
    Display_Close();
    Window_Destroy();
    Display_SetPath(DisplayPath::Automatic);
}
BENCHMARK(BM_Present)->ArgsProduct({{2, 1}, {16, 32}, {15, 100}});

bool Register()
{
    for (const char* depth : {"16", "32"})
    {
        const std::string bits = std::string(", ") + depth + "-bit";
        Bench_AddTime("present, surface path, 15 % of cells changed" + bits,
                      std::string("BM_Present/2/") + depth + "/15", 1.0);
        Bench_AddTime("present, surface path, everything changed" + bits, std::string("BM_Present/2/") + depth + "/100",
                      3.0);
        Bench_AddTime("present, SDL's renderer, 15 % of cells changed" + bits,
                      std::string("BM_Present/1/") + depth + "/15");
        Bench_AddTime("present, SDL's renderer, everything changed" + bits,
                      std::string("BM_Present/1/") + depth + "/100");
    }
    return true;
}
const bool s_registered = Register();
} // namespace
