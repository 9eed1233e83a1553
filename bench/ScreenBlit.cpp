// The display's per-frame passes over an 800 x 600 16-bit picture: the
// brightening and darkening blit types and the 5-6-5 to 5-5-5 conversion,
// each in its plain and vector form, beside memcpy of the same frame and
// SDL's own 5-6-5 to 5-5-5 conversion.
#include "blit/Screen555BlitTypes.h"
#include "blit/ScreenBrightnessBlitTypes.h"
#include "foundation/CpuInfo.h"
#include "foundation/TestSeams.h"
#include "images/CFrame.h"
#include "images/PixelFormat.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>

namespace
{

constexpr uint32_t kWidth = 800;
constexpr uint32_t kHeight = 600;

struct Frames
{
    CFrame source, dest;
    Frames()
    {
        BuildPixelTables();
        source.Create(kWidth, kHeight, 16);
        dest.Create(kWidth, kHeight, 16);
        std::mt19937 random(1);
        uint8_t* bits = source.GetBits();
        for (uint32_t i = 0; i < kWidth * kHeight * 2; ++i)
            bits[i] = uint8_t(random());
    }
    void Blit(CBlitType* type)
    {
        const FrameRect rect{0, 0, int32_t(kWidth), int32_t(kHeight)};
        dest.BlitPreclipped(&source, &rect, &rect, type);
    }
};

void Report(benchmark::State& state)
{
    state.SetItemsProcessed(int64_t(state.iterations()) * kWidth * kHeight);
    state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 2);
}

// Builds the type with the form forced (0 plain, 1 vector), sets its level
// and blits the frame through it.
template <class Type>
void BM_ScreenType(benchmark::State& state)
{
    Frames frames;
    Cpu_ForceVectorForms(state.range(0) ? CpuVectorForms::On : CpuVectorForms::Off);
    auto type = std::make_unique<Type>();
    Cpu_ForceVectorForms(CpuVectorForms::Detected);
    if constexpr (requires { type->SetLevel(0); })
        type->SetLevel(96);
    for (auto _ : state)
    {
        frames.Blit(type.get());
        benchmark::ClobberMemory();
    }
    Report(state);
}

void BM_Memcpy(benchmark::State& state)
{
    Frames frames;
    for (auto _ : state)
    {
        std::memcpy(frames.dest.GetBits(), frames.source.GetBits(), size_t(kWidth) * kHeight * 2);
        benchmark::ClobberMemory();
    }
    Report(state);
}

void BM_SdlConvert565To555(benchmark::State& state)
{
    Frames frames;
    for (auto _ : state)
    {
        SDL_ConvertPixels(int(kWidth), int(kHeight), SDL_PIXELFORMAT_RGB565, frames.source.GetBits(), int(kWidth * 2),
                          SDL_PIXELFORMAT_RGB555, frames.dest.GetBits(), int(kWidth * 2));
        benchmark::ClobberMemory();
    }
    Report(state);
}

} // namespace

BENCHMARK(BM_Memcpy);
BENCHMARK(BM_ScreenType<CScreenLightenBlitType>)->Arg(0)->Arg(1);
BENCHMARK(BM_ScreenType<CScreenDarkenBlitType>)->Arg(0)->Arg(1);
BENCHMARK(BM_SdlConvert565To555);
BENCHMARK(BM_ScreenType<CScreen555BlitType>)->Arg(0);
BENCHMARK(BM_ScreenType<CScreenLighten555BlitType>)->Arg(0)->Arg(1);
BENCHMARK(BM_ScreenType<CScreenDarken555BlitType>)->Arg(0)->Arg(1);
