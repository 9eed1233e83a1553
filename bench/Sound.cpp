// One second of sound effects: 32 voices (the default channel limit) of
// 22050 Hz mono sounds at assorted volumes, pans and frequencies, mixed
// into 44100 Hz stereo, beside SDL adding 32 streams already at the output
// rate. Target: a second mixes in at most 20 ms of one core (50 times
// faster than it plays).
//
// One refill of the music stream: 40000 bytes (227 ms of 44100 Hz stereo)
// decoded from an Ogg file with a second Ogg file decoded and blended in,
// as during a cross-fade, beside memcpy of the same bytes. Target: the
// refill takes at most a twentieth of the sound it delivers.
#include "platform/AudioDevice.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "foundation/Ini.h"
#include "foundation/SettingsFile.h"
#include "platform/Process.h"
#include "sound/SoundSystem.h"
#include "sound/StreamPlayer.h"
#include "bench/support/BenchMain.h"
#include "tests/support/FileTestData.h"
#include "tests/support/TempFolder.h"

namespace
{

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
            SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out.data()), reinterpret_cast<const Uint8*>(streams[v].data()),
                               AUDIO_S16SYS, Uint32(out.size() * 2), 64 + int(v));
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(Mix32Voices_sdl)->Unit(benchmark::kMillisecond);

constexpr uint32_t kRefillBytes = StreamPlayer::kMinRefillBytes;
constexpr double kRefillSoundMs = 1000.0 * kRefillBytes / (kRate * 4);

// Two 20-second Ogg files made by sox in a data folder of their own, the
// offline output (so the play cursor moves only when the benchmark renders)
// and a refill that runs only when serviced.
struct MusicFolder
{
    TempFolder folder;
    std::unique_ptr<ScopedDataFolder> data;
    bool ready = false;

    MusicFolder()
    {
        Process_SetEnvironmentVariable("PELLORIN_HEADLESS", "1");
        Process_SetEnvironmentVariable("SDL_AUDIODRIVER", "dummy");
        data = std::make_unique<ScopedDataFolder>(folder.Path());
        std::filesystem::create_directories(folder.File("Music"));
        const auto make = [&](const char* name, const char* synth) {
            return ZipTools::Run("sox -R -n -r 44100 -c 2 " + ZipTools::Quote(folder.File(name)) + " synth 20 " +
                                 synth + " 2>/dev/null") == 0;
        };
        SettingsFile::SetFileAndSection(folder.File("Config.ini").c_str(), "Options");
        Ini_WriteInt(SettingsFile::GetFileName(), "Options", "Use Threaded Stream", 0);
        ready = make("Music/A.ogg", "sine 220 sawtooth 331 vol 0.5") &&
                make("Music/B.ogg", "triangle 165 pinknoise vol 0.5") && GetSoundSystem()->Init() &&
                AudioDevice_IsOffline() && AudioDevice_GetChannels() == 2;
        GetSoundSystem()->SetMasterVolume(0);
    }
};

MusicFolder& Music()
{
    static MusicFolder music;
    return music;
}

// The player is made after the output is open (without it a player has no state).
bool StartBlended(std::unique_ptr<StreamPlayer>& player)
{
    if (!Music().ready)
        return false;
    player = std::make_unique<StreamPlayer>();
    return player->Start("Music/A.ogg", 0, true) && player->QueueFile("Music/B.ogg", 0.5f, false);
}

// Each render-and-service round delivers a block of sound: after the ring's
// first fill has played, the output is still not silent.
const bool g_refillCheck =
    (Bench_AddCheck([] {
         std::unique_ptr<StreamPlayer> player;
         std::vector<int16_t> out(kRefillBytes / 2);
         bool sound = StartBlended(player);
         for (int round = 0; sound && round < 6; ++round)
         {
             AudioDevice_Render(out.data(), kRefillBytes / 4);
             player->Service();
             sound = std::any_of(out.begin(), out.end(), [](int16_t sample) { return sample != 0; });
         }
         if (!sound)
             std::fprintf(stderr, "music refill: the stream went silent (or sox or the offline output is missing)\n");
         return sound;
     }),
     true);

void MusicRefill_ours(benchmark::State& state)
{
    std::unique_ptr<StreamPlayer> player;
    if (!StartBlended(player))
    {
        state.SkipWithError("no offline output or no sox");
        return;
    }
    std::vector<int16_t> out(kRefillBytes / 2);
    for (auto _ : state)
    {
        state.PauseTiming();
        AudioDevice_Render(out.data(), kRefillBytes / 4); // frees one refill's room behind the play cursor
        state.ResumeTiming();
        player->Service();
    }
}
BENCHMARK(MusicRefill_ours)->Unit(benchmark::kMillisecond);

void MusicRefill_memcpy(benchmark::State& state)
{
    std::vector<uint8_t> from(kRefillBytes, 1);
    std::vector<uint8_t> to(kRefillBytes);
    for (auto _ : state)
    {
        std::memcpy(to.data(), from.data(), kRefillBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(MusicRefill_memcpy)->Unit(benchmark::kMicrosecond);

const bool g_summary = [] {
    Bench_AddTime("one second of 32 voices, ours", "Mix32Voices_ours", 20.0);
    Bench_AddRatio("32 voices for one second: ours vs SDL_MixAudioFormat", "Mix32Voices_ours", "Mix32Voices_sdl");
    Bench_AddBudgetRatio("music refill, two Ogg files blended: 227 ms of sound / its time", "MusicRefill_ours",
                         kRefillSoundMs, 20.0);
    Bench_AddBudgetRatio("memcpy of the same 40000 bytes: 227 ms / its time", "MusicRefill_memcpy", kRefillSoundMs);
    return true;
}();

} // namespace
