// One second of sound effects: 32 voices (the default channel limit) of
// 22050 Hz mono sounds at assorted volumes, pans and frequencies, mixed
// into 44100 Hz stereo, beside SDL adding 32 streams already at the output
// rate. Target: a second mixes in at most 20 ms of one core (50 times
// faster than it plays).
#include "platform/AudioDevice.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "support/BenchMain.h"

namespace {

constexpr uint32_t kRate = 44100;
constexpr uint32_t kVoices = 32;

// 32 looping voices, so every one plays for the whole second.
struct Voices
{
    std::vector<AudioBuffer*> buffers;
    Voices()
    {
        std::mt19937 random(7);
        for (uint32_t v = 0; v < kVoices; ++v)
        {
            AudioBuffer* buffer = AudioBuffer_Create(WaveFormat::Pcm(22050, 16, 1), 22050 * 2);
            uint8_t* data = AudioBuffer_GetData(buffer, nullptr);
            for (uint32_t i = 0; i < 22050 * 2; ++i)
                data[i] = uint8_t(random());
            AudioBuffer_SetVolume(buffer, -int32_t(random() % 3000));
            AudioBuffer_SetPan(buffer, int32_t(random() % 8001) - 4000);
            AudioBuffer_SetFrequency(buffer, 11025 + uint32_t(random() % 33075));
            AudioBuffer_Play(buffer, true);
            buffers.push_back(buffer);
        }
    }
};

void Mix32Voices_ours(benchmark::State& state)
{
    static Voices voices;
    std::vector<int16_t> out(kRate * 2);
    for (auto _ : state)
    {
        AudioDevice_MixInto(out.data(), kRate, kRate, 2);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(Mix32Voices_ours)->Unit(benchmark::kMillisecond);

void Mix32Voices_sdl(benchmark::State& state)
{
    std::mt19937 random(7);
    std::vector<std::vector<int16_t>> streams(kVoices, std::vector<int16_t>(kRate * 2));
    for (auto& stream : streams)
        for (int16_t& sample : stream)
            sample = int16_t(random());
    std::vector<int16_t> out(kRate * 2);
    for (auto _ : state)
    {
        std::fill(out.begin(), out.end(), int16_t(0));
        for (uint32_t v = 0; v < kVoices; ++v)
            SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out.data()),
                               reinterpret_cast<const Uint8*>(streams[v].data()), AUDIO_S16SYS,
                               Uint32(out.size() * 2), 64 + int(v));
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(Mix32Voices_sdl)->Unit(benchmark::kMillisecond);

const bool g_summary = [] {
    Bench_AddTime("one second of 32 voices, ours", "Mix32Voices_ours", 20.0);
    Bench_AddRatio("32 voices for one second: ours vs SDL_MixAudioFormat", "Mix32Voices_ours", "Mix32Voices_sdl");
    return true;
}();

} // namespace
