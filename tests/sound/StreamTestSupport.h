#pragma once
// The stream tests' fixture: the offline device at 44100 Hz stereo, a
// settings file in the temporary folder and a manual refill timer that fires
// when the test says.
#include <string>

#include "tests/sound/SoundTestFixture.h"
#include "platform/Timer.h"

class StreamPlayer;

struct ManualTimer
{
    int starts = 0;
    int running = 0;
    TimerCallback callback = nullptr;
    void* context = nullptr;
    void Fire() const
    {
        if (running > 0 && callback)
            callback(context);
    }
};

class StreamTest : public SoundTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    void UseThreadedStream(bool threaded);
    // A 44100 Hz 16-bit tone (stereo unless the format says otherwise); its PCM.
    std::string MakeMusic(const std::string& name, double seconds, int hz, const char* format = nullptr);
    std::string Decoded(const std::string& name);
    // Renders one refill block (40000 bytes of 44100 Hz stereo) of output.
    std::string RenderBlock();
    // Renders blocks, refilling the player after each (the timer, or Service).
    std::string RenderRefilling(StreamPlayer& player, int blocks);
    void Refill(StreamPlayer& player);

    static ManualTimer timer_;
    friend ManualTimer& StreamTestTimer();
    bool threaded_ = true;
};

ManualTimer& StreamTestTimer();

// A key of the settings file's section "Options": its text, "absent" when missing.
std::string StoredOption(const char* key);
void StoreOption(const char* key, const char* value);
