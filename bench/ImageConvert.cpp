// The converter steps a frame passes when it is built (run-length encoding,
// depth conversion with and without dithering, palette generation) and the
// filtered resize, with a plain copy of the same pixels beside them.
#include "blit/BlitTypeRegistration.h"
#include "images/CFrame.h"
#include "images/ColorHistogram.h"
#include "images/DepthConverter.h"
#include "images/FilteredResize.h"
#include "images/FrameConverter.h"
#include "images/PaletteTables.h"
#include "images/PixelFormat.h"
#include "images/RleConverter.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace
{

// The benchmarks share one 256 x 256 picture of 32 bits, built on first use. Those that convert it
// copy it into a fresh CFrame in each pass, so the copy is part of their time and BM_CopyFrame
// shows how much to take off. The median cut and the resize prepare their input before the loop
// and time the last stage alone.
constexpr uint32_t kSide = 256;

// A sprite-like picture: a soft-edged disc with a gradient, transparent
// corners, translucent rim.
CFrame& Picture()
{
    // Runs once, at the first call, and sets up the tables and blit types before it makes the
    // frame. The frame is never deleted, so the reference stays valid until exit.
    static CFrame* picture = [] {
        BuildPixelTables();
        RegisterBlitTypes();
        BuildPaletteTables();
        auto* frame = new CFrame();
        frame->Create(kSide, kSide, 32);
        for (uint32_t y = 0; y < kSide; ++y)
            for (uint32_t x = 0; x < kSide; ++x)
            {
                uint8_t* p = frame->GetBits() + (size_t(y) * kSide + x) * 4;
                const int dx = int(x) - 128, dy = int(y) - 128;
                const int d = dx * dx + dy * dy;
                p[0] = uint8_t(x);
                p[1] = uint8_t(y);
                p[2] = uint8_t((x + y) / 2);
                // d is the squared distance from the centre, so no root is needed. The rim falls
                // from 255 at d = 12100 to 255 - 4283 / 17 = 4 at d = 16383, so the subtraction
                // stays within a byte; from 16384 on, as in the corners, alpha is 0.
                p[3] = d < 110 * 110 ? 255 : d < 128 * 128 ? uint8_t(255 - (d - 110 * 110) / 17) : 0;
            }
        return frame;
    }();
    return *picture;
}

void BM_CopyFrame(benchmark::State& state)
{
    CFrame& picture = Picture();
    for (auto _ : state)
    {
        CFrame frame;
        frame.CopyFrom(&picture);
        benchmark::DoNotOptimize(frame.GetBits());
    }
    state.SetBytesProcessed(state.iterations() * kSide * kSide * 4);
}
BENCHMARK(BM_CopyFrame);

void BM_Memcpy(benchmark::State& state)
{
    // As many bytes as the picture has, 262144. Both vectors are filled here, so the first touch
    // of their memory is not timed.
    std::vector<uint8_t> from(kSide * kSide * 4, 7), to(kSide * kSide * 4);
    for (auto _ : state)
    {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(from.size()));
}
BENCHMARK(BM_Memcpy);

// Copy, then run-length encode and convert to 16 bits (the glyph path).
void BM_RunLengthTo16(benchmark::State& state)
{
    CFrame& picture = Picture();
    // Built once and applied to a new copy in each pass, since Apply changes the frame it is
    // given.
    FrameConverter chain;
    chain.AddStepObject(new RunLengthConverterStep(RunLengthConverterStep::kOpaqueAndAlpha));
    chain.AddStepObject(new DepthConverterStep(false, 16));
    SetScreenBitDepth(16);
    for (auto _ : state)
    {
        CFrame frame;
        frame.CopyFrom(&picture);
        chain.Apply(frame);
        benchmark::DoNotOptimize(frame.GetBits());
    }
    state.SetBytesProcessed(state.iterations() * kSide * kSide * 4);
}
BENCHMARK(BM_RunLengthTo16);

void BM_DitherTo16(benchmark::State& state)
{
    CFrame& picture = Picture();
    for (auto _ : state)
    {
        CFrame frame;
        frame.CopyFrom(&picture);
        ConvertFrameTo16(frame, state.range(0) != 0);
        benchmark::DoNotOptimize(frame.GetBits());
    }
    state.SetBytesProcessed(state.iterations() * kSide * kSide * 4);
}
BENCHMARK(BM_DitherTo16)->Arg(0)->Arg(1);

void BM_MedianCut(benchmark::State& state)
{
    // Filled before the loop, so counting the picture's colours is not timed.
    ColorHistogram histogram;
    histogram.AddFrame(Picture());
    std::vector<uint8_t> colours(254 * 3);
    for (auto _ : state)
    {
        uint32_t count = 0;
        MedianCutQuantize(histogram, 254, colours.data(), &count);
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_MedianCut);

void BM_FilteredResizeQuarter(benchmark::State& state)
{
    CFrame& picture = Picture();
    CFrame source, dest;
    source.Create(kSide, kSide, 16);
    const FrameRect whole{0, 0, int32_t(kSide), int32_t(kSide)};
    source.BlitPreclipped(&picture, &whole, &whole, GetNormalBlitType());
    dest.Create(kSide / 4, kSide / 4, 16);
    for (auto _ : state)
    {
        FilteredResize::Get().Resample(dest, source);
        benchmark::DoNotOptimize(dest.GetBits());
    }
    // Counts the source's bytes, 256 * 256 * 2 = 131072 a pass, not those of the 64 x 64 result.
    state.SetBytesProcessed(state.iterations() * kSide * kSide * 2);
}
BENCHMARK(BM_FilteredResizeQuarter);

} // namespace
