#pragma once
// The sound system on the offline device over a data folder of sox tones,
// with the master volume full and the effects scale 1 unless a test
// changes them; every sound made through Make is unloaded and deleted.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/AudioDevice.h"
#include "platform/TestSeams.h"
#include "sound/CSound.h"
#include "sound/DirectSoundSound.h"
#include "sound/SoundSystem.h"
#include "tests/support/FileTestData.h"
#include "tests/support/RecordingAudioDevice.h"
#include "tests/support/TempFolder.h"

class SoundTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A 16-bit mono tone at 22050 Hz of the given seconds under the data folder.
    void MakeSoundFile(const std::string& name, double seconds = 0.05, const char* format = nullptr);
    // A sound of the device's kind, loaded from the file (or only named, deferred).
    CSound* Make(const std::string& name, bool deferred = false);
    // Renders frames of output.
    void Render(uint32_t frames);
    static uint32_t SerialOf(CSound* sound);
    // The serials of the buffers started since the last call.
    std::vector<uint32_t> TakePlays();
    std::vector<AudioCall> TakeCalls(AudioCallKind kind);

    TempFolder folder_;
    std::unique_ptr<ScopedDataFolder> data_;
    std::vector<CSound*> sounds_;
    std::vector<AudioCall> calls_;
};
