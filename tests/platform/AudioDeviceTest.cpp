/*
 * Checks the sound output by playing small buffers with known samples and comparing the mixed
 * frames. The fixture opens an offline device at 44100 Hz in stereo, where sounds advance only as
 * Render asks for frames, so results are exact and need no waiting. The SDL tests open the device
 * themselves, because the driver is chosen through environment variables that must be set before
 * AudioDevice_Open. The last one plays the same sound offline and through SDL's disk driver and
 * compares the two. There is one device for the process, so each test has to leave it closed.
 */
#include "platform/AudioDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/TestSeams.h"
#include "tests/support/FileTestData.h"
#include "platform/ScopedEnvironment.h"
#include "tests/support/RecordingAudioDevice.h"
#include "tests/support/TempFolder.h"

namespace
{

// A 16-bit buffer holding the samples (interleaved when stereo).
AudioBuffer* MakeBuffer(const std::vector<int16_t>& samples, uint32_t rate, uint16_t channels)
{
    // The size is in bytes, two for each sample. A refused format gives null, which is passed on
    // to the caller.
    AudioBuffer* buffer = AudioBuffer_Create(WaveFormat::Pcm(rate, 16, channels), uint32_t(samples.size() * 2));
    if (buffer)
    {
        uint8_t* data = AudioBuffer_GetData(buffer, nullptr);
        for (size_t i = 0; i < samples.size(); ++i)
        {
            // Low byte first, whatever the byte order of the machine: -1000 is 0xFC18 and is
            // stored as 0x18, 0xFC.
            data[2 * i] = uint8_t(uint16_t(samples[i]) & 0xFF);
            data[2 * i + 1] = uint8_t(uint16_t(samples[i]) >> 8);
        }
    }
    return buffer;
}

std::vector<int16_t> Render(uint32_t frames)
{
    // One value for each channel of each frame, left before right in stereo: 10 frames give 20
    // values.
    std::vector<int16_t> out(size_t(frames) * AudioDevice_GetChannels());
    EXPECT_TRUE(AudioDevice_Render(out.data(), frames));
    return out;
}

class AudioDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so no test goes on with a
        // closed or live device.
        ASSERT_TRUE(AudioDevice_Open(44100, 2));
        ASSERT_TRUE(AudioDevice_IsOffline());
    }
    void TearDown() override { AudioDevice_Close(); }
};

TEST_F(AudioDeviceTest, CreationTakesOnlyStaticPcmOfWholeFrames)
{
    // Each refused case breaks one rule. Six bytes are one and a half frames of 16-bit stereo, but
    // whole frames at 24 bits mono or with three channels, so those two fail for their format and
    // not their size.
    struct Case
    {
        WaveFormat format;
        uint32_t bytes;
        bool made;
    };
    WaveFormat alaw = WaveFormat::Pcm(8000, 8, 1);
    alaw.formatTag = WaveFormat::kALaw;
    const Case cases[] = {
        {WaveFormat::Pcm(22050, 16, 1), 4, true},  {WaveFormat::Pcm(8000, 8, 2), 2, true},
        {WaveFormat::Pcm(22050, 16, 2), 6, false}, {WaveFormat::Pcm(22050, 24, 1), 6, false},
        {WaveFormat::Pcm(22050, 16, 3), 6, false}, {WaveFormat::Pcm(0, 16, 1), 2, false},
        {WaveFormat::Pcm(22050, 16, 1), 0, false}, {alaw, 2, false},
    };
    for (const Case& c : cases)
    {
        AudioBuffer* buffer = AudioBuffer_Create(c.format, c.bytes);
        EXPECT_EQ(buffer != nullptr, c.made) << c.format.bitsPerSample << " bits, " << c.bytes << " bytes";
        AudioBuffer_Release(buffer);
    }
}

TEST_F(AudioDeviceTest, AHalfRateSoundIsInterpolatedAndEndsAfterItsLastSample)
{
    AudioBuffer* buffer = MakeBuffer({0, 1000, -1000, 2000}, 22050, 1);
    ASSERT_TRUE(AudioBuffer_Play(buffer, false));
    const std::vector<int16_t> out = Render(10);
    // At half the output rate each sample lasts two frames, the second halfway to the next sample:
    // 0, 500, 1000, 0, -1000, 500, 2000. The last sample has no successor and is held, then
    // silence follows. Each value appears twice because a mono sound goes to both channels.
    const std::vector<int16_t> expected = {0,   0,   500,  500,  1000, 1000, 0, 0, -1000, -1000,
                                           500, 500, 2000, 2000, 2000, 2000, 0, 0, 0,     0};
    EXPECT_EQ(out, expected);
    EXPECT_FALSE(AudioBuffer_IsPlaying(buffer));

    // At the output rate the same sound takes half the frames.
    ASSERT_TRUE(AudioBuffer_SetFrequency(buffer, 44100));
    // The sound has run to its end, so it is rewound before it is played again.
    AudioBuffer_SetPosition(buffer, 0);
    AudioBuffer_Play(buffer, false);
    // Four samples now take four frames: after three the sound still plays, and the fourth ends
    // it.
    Render(3);
    EXPECT_TRUE(AudioBuffer_IsPlaying(buffer));
    Render(1);
    EXPECT_FALSE(AudioBuffer_IsPlaying(buffer));
    EXPECT_FALSE(AudioBuffer_SetFrequency(buffer, 99));
    EXPECT_FALSE(AudioBuffer_SetFrequency(buffer, 100001));
    AudioBuffer_Release(buffer);
}

TEST_F(AudioDeviceTest, VolumeAndPanAttenuateInHundredthsOfADecibel)
{
    struct Case
    {
        int32_t volume, pan;
        int16_t left, right;
    };
    // The factor is 10^(value/2000), so -2000 is -20 dB and turns 10000 into 1000, and -1000 gives
    // 3162. A positive pan lowers the left channel and a negative one the right, on top of the
    // volume: volume -1000 with pan -1000 leaves the right at -2000, thus 1000. Volumes of -10000
    // and below are silent.
    const Case cases[] = {
        {0, 0, 10000, 10000},    {-2000, 0, 1000, 1000}, {-10000, 0, 0, 0},          {0, 2000, 1000, 10000},
        {0, -2000, 10000, 1000}, {0, 10000, 0, 10000},   {-1000, -1000, 3162, 1000}, {-20000, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        AudioBuffer* buffer = MakeBuffer({10000, 10000}, 44100, 1);
        AudioBuffer_SetVolume(buffer, c.volume);
        AudioBuffer_SetPan(buffer, c.pan);
        AudioBuffer_Play(buffer, false);
        const std::vector<int16_t> out = Render(1);
        EXPECT_EQ(out[0], c.left) << c.volume << " " << c.pan;
        EXPECT_EQ(out[1], c.right) << c.volume << " " << c.pan;
        AudioBuffer_Release(buffer);
    }
}

TEST_F(AudioDeviceTest, VoicesAddUpAndClampAndLoopingWraps)
{
    AudioBuffer* a = MakeBuffer({30000, -30000}, 44100, 1);
    AudioBuffer* b = AudioBuffer_Duplicate(a);
    AudioBuffer_Play(a, true);
    AudioBuffer_Play(b, false);
    const std::vector<int16_t> out = Render(4);
    // The first two frames add to 60000 and -60000 and are clamped to the 16-bit limits instead of
    // wrapping round. Then b has ended and the looping a is heard alone from its start.
    EXPECT_EQ(out, (std::vector<int16_t>{32767, 32767, -32768, -32768, 30000, 30000, -30000, -30000}));
    EXPECT_TRUE(AudioBuffer_IsPlaying(a));
    EXPECT_FALSE(AudioBuffer_IsPlaying(b));
    // Four frames are two full rounds of a two-sample loop, so the position is back at 0.
    EXPECT_EQ(AudioBuffer_GetPosition(a), 0u);
    AudioBuffer_Stop(a);
    EXPECT_EQ(Render(1), (std::vector<int16_t>{0, 0}));
    AudioBuffer_Release(a);
    AudioBuffer_Release(b);
}

TEST_F(AudioDeviceTest, DuplicatesShareTheDataAndOutliveTheSourceAndTheDevice)
{
    // Two samples in stereo are a single frame, so one rendered frame plays the whole sound.
    AudioBuffer* source = MakeBuffer({1234, 1234}, 44100, 2);
    AudioBuffer* copy = AudioBuffer_Duplicate(source);
    EXPECT_EQ(AudioBuffer_GetData(copy, nullptr), AudioBuffer_GetData(source, nullptr));
    AudioBuffer_Release(source);
    AudioBuffer_Play(copy, false);
    EXPECT_EQ(Render(1), (std::vector<int16_t>{1234, 1234}));
    // TearDown closes the device once more after this, so closing it twice has to work.
    AudioDevice_Close();
    AudioBuffer_Release(copy); // after the device has gone
}

TEST_F(AudioDeviceTest, TheRecordListsTheCallsWithTheirValues)
{
    RecordingAudioDevice_RecordCalls(true);
    AudioBuffer* a = MakeBuffer({0, 0}, 22050, 1);
    AudioBuffer* b = AudioBuffer_Duplicate(a);
    AudioBuffer_SetVolume(b, -500);
    AudioBuffer_SetPan(b, 300);
    AudioBuffer_SetFrequency(b, 11025);
    AudioBuffer_SetPosition(b, 2);
    AudioBuffer_Play(b, true);
    AudioBuffer_Stop(b);
    // Recording stops before the buffers are released, so the releases at the end are not in the
    // list.
    RecordingAudioDevice_RecordCalls(false);
    const std::vector<AudioCall> calls = RecordingAudioDevice_TakeCalls();
    const uint32_t sa = RecordingAudioDevice_SerialOf(a), sb = RecordingAudioDevice_SerialOf(b);
    // Has to be an ASSERT: the loop below runs over calls and would index past expected if there
    // were more than eight.
    ASSERT_EQ(calls.size(), 8u);
    // The value depends on the kind of call: the size in bytes for Create, the serial of the
    // source for Duplicate, 1 for a looping Play and 0 for Stop.
    const AudioCall expected[] = {
        {AudioCallKind::Create, sa, 4}, {AudioCallKind::Duplicate, sb, sa},    {AudioCallKind::Volume, sb, -500},
        {AudioCallKind::Pan, sb, 300},  {AudioCallKind::Frequency, sb, 11025}, {AudioCallKind::Position, sb, 2},
        {AudioCallKind::Play, sb, 1},   {AudioCallKind::Stop, sb, 0},
    };
    for (size_t i = 0; i < calls.size(); ++i)
    {
        EXPECT_EQ(calls[i].kind, expected[i].kind) << i;
        EXPECT_EQ(calls[i].buffer, expected[i].buffer) << i;
        EXPECT_EQ(calls[i].value, expected[i].value) << i;
    }
    AudioBuffer_Release(a);
    AudioBuffer_Release(b);
}

TEST(AudioDeviceSdlTest, AnUnknownDriverLeavesTheOutputClosed)
{
    // A plain TEST, because the fixture would have opened the device before the driver could be
    // named.
    ScopedEnvironment environment;
    environment.Set("SDL_AUDIODRIVER", "no-such-driver");
    EXPECT_FALSE(AudioDevice_Open(44100, 2));
    EXPECT_FALSE(AudioDevice_IsOpen());
}

// Without a usable sound card ALSA would fill the terminal of every start.
TEST(AudioDeviceSdlTest, AlsaThatCannotOpenPrintsNothing)
{
    TempFolder folder;
    ScopedEnvironment environment;
    environment.Set("SDL_AUDIODRIVER", "alsa");
    // A missing configuration file makes ALSA fail even on a machine with a sound card. Whether
    // the device opens is not checked, only that nothing reaches stderr, and closing is inside the
    // capture too.
    environment.Set("ALSA_CONFIG_PATH", folder.File("missing.conf").c_str());
    testing::internal::CaptureStderr();
    const bool opened = AudioDevice_Open(44100, 2);
    AudioDevice_Close();
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed, "") << (opened ? "opened" : "not opened");
}

TEST(AudioDeviceSdlTest, TheDiskDriverReceivesTheOfflineRender)
{
    std::vector<int16_t> samples;
    for (int i = 0; i < 2000; ++i)
        samples.push_back(int16_t((i * 37) % 20000 - 10000 + 1));
    // Both runs go through this one function, so that sample data, volume and pan cannot differ
    // between them.
    auto play = [&samples] {
        AudioBuffer* buffer = MakeBuffer(samples, 22050, 1);
        AudioBuffer_SetVolume(buffer, -300);
        AudioBuffer_SetPan(buffer, 700);
        AudioBuffer_Play(buffer, false);
        return buffer;
    };
    // 2000 samples at half the output rate last 4000 frames, so the render covers the whole sound.
    const uint32_t frames = 4000;
    ASSERT_TRUE(AudioDevice_Open(44100, 2));
    AudioBuffer* offline = play();
    const std::vector<int16_t> expected = Render(frames);
    AudioBuffer_Release(offline);
    AudioDevice_Close();

    TempFolder folder;
    ScopedEnvironment environment;
    environment.Set("SDL_AUDIODRIVER", "disk");
    environment.Set("SDL_DISKAUDIOFILE", folder.File("out.raw").c_str());
    // Keeps the driver's pause between writes short, so the test does not take as long as the
    // sound would.
    environment.Set("SDL_DISKAUDIODELAY", "1");
    ASSERT_TRUE(AudioDevice_Open(44100, 2));
    EXPECT_FALSE(AudioDevice_IsOffline());
    AudioBuffer* live = play();
    // The driver writes as fast as it is let; wait until the sound is over.
    for (int i = 0; i < 3000 && AudioBuffer_IsPlaying(live); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(AudioBuffer_IsPlaying(live));
    // Closed before the file is read, since a sound that has ended in the mixer need not have
    // reached the file yet.
    AudioDevice_Close();
    AudioBuffer_Release(live);

    const std::string bytes = ReadBytes(folder.File("out.raw"));
    std::vector<int16_t> written(bytes.size() / 2);
    std::memcpy(written.data(), bytes.data(), written.size() * 2);
    size_t start = 0;
    // The driver may write silence before the sound starts, so the comparison begins at the first
    // value that is not zero on both sides.
    while (start < written.size() && written[start] == 0)
        ++start;
    // Guards the comparison below against reading past the end of the file's data; a file of
    // nothing but silence also fails here.
    ASSERT_GE(written.size() - start, expected.size());
    size_t first = 0;
    // Needs no bound, because the first sample is -9999 and the lowered volume does not bring it
    // to zero.
    while (expected[first] == 0)
        ++first;
    EXPECT_TRUE(std::equal(expected.begin() + long(first), expected.end(), written.begin() + long(start)));
}

} // namespace
