/*
 * Plays music files through a stream player and compares the rendered output byte for byte with
 * what sox decodes. Each test runs twice, with the threaded refill off and on, and moves playback
 * on in blocks that are followed by a refill.
 */
#include "sound/StreamPlayer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "sound/TestSeams.h"
#include "tests/sound/SoundTestFiles.h"
#include "tests/sound/SoundTestFixture.h"
#include "tests/sound/StreamTestSupport.h"
#include "platform/AudioDevice.h"

namespace
{

class StreamPlayerTest : public StreamTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        StreamTest::SetUp();
        // Has to follow the base SetUp, which points the settings at the temporary file this
        // writes to.
        UseThreadedStream(GetParam());
    }
};

TEST_P(StreamPlayerTest, ShortFilePlaysOnceThenSilenceAndStops)
{
    const std::string pcm = MakeMusic("Music/Short.wav", 0.3, 440); // shorter than the ring
    StreamPlayer player;
    ASSERT_TRUE(player.Start("Music/Short.wav", 0, false));
    // 0.3 s is 13230 frames of 4 bytes, 52920 in all; the tail equals that size as the whole file
    // went in at the start.
    EXPECT_EQ(StreamState_GetTail(SoundTestSeams::StateOf(player)), int32_t(pcm.size()));
    EXPECT_EQ(timer_.starts, GetParam() ? 1 : 0);
    const std::string out = RenderRefilling(player, 4);
    EXPECT_EQ(out.substr(0, pcm.size()), pcm);
    EXPECT_EQ(out.substr(pcm.size()), std::string(out.size() - pcm.size(), '\0'));
    EXPECT_FALSE(player.IsPlaying());
    player.Destroy();
    EXPECT_EQ(timer_.running, 0);
}

TEST_P(StreamPlayerTest, LoopingFileRepeatsWithoutAGap)
{
    const std::string pcm = MakeMusic("Music/Loop.wav", 1.0, 330); // 176400 bytes: no multiple of a refill
    StreamPlayer player;
    ASSERT_TRUE(player.Start("Music/Loop.wav", 0, true));
    // 12 blocks of 40000 bytes are 480000, so the output crosses the file's end twice.
    const std::string out = RenderRefilling(player, 12);
    std::string expected;
    while (expected.size() < out.size())
        expected += pcm;
    expected.resize(out.size());
    EXPECT_TRUE(out == expected);
    EXPECT_TRUE(player.IsPlaying());
}

TEST_P(StreamPlayerTest, QueueRefusesAnotherFormat)
{
    MakeMusic("Music/A.wav", 0.5, 440);
    MakeMusic("Music/Mono.wav", 0.5, 440, "-r 44100 -c 1 -b 16 -e signed-integer");
    MakeMusic("Music/Slow.wav", 0.5, 440, "-r 22050 -c 2 -b 16 -e signed-integer");
    StreamPlayer player;
    ASSERT_TRUE(player.Start("Music/A.wav", 0, false));
    EXPECT_FALSE(player.QueueFile("Music/Mono.wav", 1.0f, true));
    EXPECT_FALSE(player.QueueFile("Music/Slow.wav", 1.0f, true));
    // Nothing queued: the output stays the current file alone.
    const std::string out = RenderRefilling(player, 1);
    // One block is 40000 bytes of the file's 88200, so its end is not reached.
    EXPECT_TRUE(out == Decoded("Music/A.wav").substr(0, out.size()));
}

INSTANTIATE_TEST_SUITE_P(Threaded, StreamPlayerTest, ::testing::Bool());

} // namespace
