/*
 * Puts the stream player's refill under the test's control: the hooks stand in for the real timer
 * and remember the callback, and Refill fires it by hand between rendered blocks. The hooks are
 * plain functions without a fixture, so the timer's state is a static member reached through
 * StreamTestTimer. Settings go to a file in the temporary folder, which SetUp must select before a
 * test stores an option.
 */
#include "tests/sound/StreamTestSupport.h"

#include <cstring>
#include <filesystem>
#include <vector>

#include "sound/TestSeams.h"
#include "tests/sound/SoundTestFiles.h"
#include "foundation/Ini.h"
#include "foundation/SettingsFile.h"
#include "platform/AudioDevice.h"
#include "sound/StreamPlayer.h"

ManualTimer StreamTest::timer_;

namespace
{

// A second start overwrites the callback, so Fire reaches just the newest one; the id can be fixed
// because StopManual ignores it.
uint32_t StartManual(uint32_t, TimerCallback callback, void* context)
{
    StreamTestTimer().starts++;
    StreamTestTimer().running++;
    StreamTestTimer().callback = callback;
    StreamTestTimer().context = context;
    return 7;
}

void StopManual(uint32_t)
{
    StreamTestTimer().running--;
}

const StreamTimerHooks kManual = {StartManual, StopManual};

constexpr uint32_t kBlockFrames = 10000; // 40000 bytes of 16-bit stereo

} // namespace

ManualTimer& StreamTestTimer()
{
    return StreamTest::timer_;
}

void StreamTest::SetUp()
{
    SoundTest::SetUp();
    ASSERT_EQ(AudioDevice_GetRate(), 44100u);
    ASSERT_EQ(AudioDevice_GetChannels(), 2u);
    SettingsFile::SetFileAndSection(folder_.File("Config.ini").c_str(), "Options");
    // A fresh timer for each test, as the static one would keep counts and a stale callback from
    // the test before.
    timer_ = ManualTimer();
    StreamTimer_SetHooks(&kManual);
}

void StreamTest::TearDown()
{
    StreamTimer_SetHooks(nullptr);
    SettingsFile::SetFileAndSection(".\\Config.INI", "Options");
    SoundTest::TearDown();
}

void StreamTest::UseThreadedStream(bool threaded)
{
    threaded_ = threaded;
    Ini_WriteInt(SettingsFile::GetFileName(), "Options", "Use Threaded Stream", threaded ? 1 : 0);
}

std::string StreamTest::MakeMusic(const std::string& name, double seconds, int hz, const char* format)
{
    const std::filesystem::path path = folder_.File(name);
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(MakeTone(path.string(), format ? format : "-r 44100 -c 2 -b 16 -e signed-integer", seconds, hz));
    return Decoded(name);
}

std::string StreamTest::Decoded(const std::string& name)
{
    return SoxDecode(folder_.File(name), 16);
}

std::string StreamTest::RenderBlock()
{
    std::vector<int16_t> out(size_t(kBlockFrames) * 2);
    EXPECT_TRUE(AudioDevice_Render(out.data(), kBlockFrames));
    // 20000 samples of two bytes give the 40000 bytes.
    return std::string(reinterpret_cast<const char*>(out.data()), out.size() * 2);
}

void StreamTest::Refill(StreamPlayer& player)
{
    // The timer fires in threaded mode; Service runs in both.
    if (threaded_)
        timer_.Fire();
    player.Service();
}

std::string StreamTest::RenderRefilling(StreamPlayer& player, int blocks)
{
    std::string out;
    for (int i = 0; i < blocks; ++i)
    {
        out += RenderBlock();
        Refill(player);
    }
    return out;
}

std::string StoredOption(const char* key)
{
    // A missing key leaves this text in place.
    char value[64] = "absent";
    Ini_ReadString(SettingsFile::GetFileName(), "Options", key, value, sizeof value);
    return value;
}

void StoreOption(const char* key, const char* value)
{
    Ini_WriteString(SettingsFile::GetFileName(), "Options", key, value);
}
