/*
 * Sets up and clears the shared sound system around each test and turns the device's recorded
 * calls into lists a test can compare. The recorder hands over its calls all at once, so TakeCalls
 * parks the kinds not asked for in calls_ until a later call wants them.
 */
#include "tests/sound/SoundTestFixture.h"

#include <filesystem>

#include "platform/TestSeams.h"
#include "tests/sound/SoundTestFiles.h"

void SoundTest::SetUp()
{
    data_ = std::make_unique<ScopedDataFolder>(folder_.Path());
    SoundSystem& system = *GetSoundSystem();
    ASSERT_TRUE(system.Init());
    ASSERT_TRUE(AudioDevice_IsOffline());
    system.SetChannelLimit(16);
    system.SetMasterVolume(0);
    system.SetEffectsVolumeScale(1.0f);
    RecordingAudioDevice_RecordCalls(true);
}

void SoundTest::TearDown()
{
    // The sounds go while the system and the data folder are still in place.
    for (CSound* sound : sounds_)
        Sound_UnloadAndDelete(sound);
    sounds_.clear();
    GetSoundSystem()->StopAllSounds();
    RecordingAudioDevice_RecordCalls(false);
    // Empties the recorder after recording is off, so no call is left for the next test.
    RecordingAudioDevice_TakeCalls();
    GetSoundSystem()->SetEffectsVolumeScale(0.0f);
    data_.reset();
}

void SoundTest::MakeSoundFile(const std::string& name, double seconds, const char* format)
{
    const std::filesystem::path path = folder_.File(name);
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(MakeTone(path.string(), format ? format : "-r 22050 -c 1 -b 16 -e signed-integer", seconds, 440));
}

CSound* SoundTest::Make(const std::string& name, bool deferred)
{
    CSound* sound = GetSoundSystem()->CreateSound();
    // Listed before loading, so a sound whose load fails is still deleted in TearDown.
    sounds_.push_back(sound);
    EXPECT_TRUE(sound->SetSource(name.c_str(), false, deferred, 0)) << name;
    return sound;
}

void SoundTest::Render(uint32_t frames)
{
    std::vector<int16_t> out(size_t(frames) * AudioDevice_GetChannels());
    ASSERT_TRUE(AudioDevice_Render(out.data(), frames));
}

uint32_t SoundTest::SerialOf(CSound* sound)
{
    return sound ? RecordingAudioDevice_SerialOf(static_cast<DirectSoundSound*>(sound)->GetBuffer()) : 0;
}

std::vector<AudioCall> SoundTest::TakeCalls(AudioCallKind kind)
{
    for (const AudioCall& call : RecordingAudioDevice_TakeCalls())
        calls_.push_back(call);
    std::vector<AudioCall> matching;
    std::vector<AudioCall> rest;
    for (const AudioCall& call : calls_)
        (call.kind == kind ? matching : rest).push_back(call);
    calls_ = rest;
    return matching;
}

std::vector<uint32_t> SoundTest::TakePlays()
{
    std::vector<uint32_t> serials;
    for (const AudioCall& call : TakeCalls(AudioCallKind::Play))
        serials.push_back(call.buffer);
    // Parked calls of the other kinds are dropped as well, so a later TakeCalls sees just what
    // came after this.
    calls_.clear();
    return serials;
}
