/*
 * Drives the shared music stream against an offline audio device and checks which song it starts,
 * when it keeps or stops one, and how loud the result is. Each test sets a music volume, calls
 * Reset to choose the opening song and then ApplyState, after which the player is expected to be
 * running. Results are read from three places: the shuffled file list for the song, the recorded
 * device calls for new starts, and the buffer volume or rendered bytes for loudness.
 */
#include "sound/MusicStream.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/TestSeams.h"
#include "sound/TestSeams.h"
#include "tests/sound/StreamTestSupport.h"
#include "foundation/R250Random.h"
#include "platform/AudioDevice.h"
#include "sound/SoundOptions.h"
#include "sound/StreamPlayer.h"

namespace
{

class MusicStreamTest : public StreamTest
{
protected:
    // The song files and the random seed are in place before a test first asks for the stream, so
    // the list finds three songs and shuffles them repeatably.
    void SetUp() override
    {
        StreamTest::SetUp();
        UseThreadedStream(false);
        MakeMusic("Music/A.wav", 0.5, 440);
        MakeMusic("Music/B.wav", 0.5, 550);
        MakeMusic("Music/C.wav", 0.5, 660);
        AmbientRandom.SeedFromTick(1234);
    }
    void TearDown() override
    {
        MusicStream::Shutdown();
        StreamTest::TearDown();
    }
    // Counts the buffers created since the last call. Taking the calls also clears them, so 0
    // means that the playing song was left alone.
    size_t TakeStarts() { return TakeCalls(AudioCallKind::Create).size(); }
};

TEST_F(MusicStreamTest, VolumeOffStopsAndRaisingItStartsTheNextFileOfTheOrder)
{
    MusicStream& music = GetMusicStream();
    ShuffledFileList& list = MusicFileList::Get();
    ASSERT_EQ(list.GetCount(), 3u);
    // A copy of the shuffled order, so that later steps can be compared with it whichever song
    // came first.
    const std::vector<uint32_t> order = list.GetOrder();
    music.SetMusicVolume(0);
    music.Reset(nullptr);
    music.ApplyState();
    ASSERT_TRUE(music.GetPlayer().IsPlaying());
    EXPECT_STREQ(list.GetCurrentName(), list.GetName(order[0]));

    music.SetMusicVolume(MusicStream::kOff);
    music.ApplyState();
    EXPECT_FALSE(music.GetPlayer().IsPlaying());
    // Applying the state again while the volume is still off must not start anything.
    music.ApplyState();
    EXPECT_FALSE(music.GetPlayer().IsPlaying());

    music.SetMusicVolume(-200);
    music.ApplyState();
    EXPECT_TRUE(music.GetPlayer().IsPlaying());
    EXPECT_STREQ(list.GetCurrentName(), list.GetName(order[1]));
    EXPECT_EQ(music.GetPlayer().GetVolume(), -200);
}

TEST_F(MusicStreamTest, PlayFileKeepsTheSameFileAndReplacesAnyOther)
{
    MusicStream& music = GetMusicStream();
    music.SetMusicVolume(0);
    music.Reset("B.wav");
    music.ApplyState();
    ASSERT_TRUE(music.GetPlayer().IsPlaying());
    EXPECT_STREQ(MusicFileList::Get().GetCurrentName(), "B.wav");
    EXPECT_EQ(TakeStarts(), 1u);

    // The letter case differs as well; the name still matches the playing song, so no buffer is
    // created.
    EXPECT_TRUE(music.PlayFile("b.ogg")); // the other extension finds it
    EXPECT_EQ(TakeStarts(), 0u);

    const std::vector<uint32_t> order = MusicFileList::Get().GetOrder();
    // An unknown name still succeeds: another song from the list replaces B.wav.
    EXPECT_TRUE(music.PlayFile("Missing.wav"));
    EXPECT_EQ(TakeStarts(), 1u);
    EXPECT_TRUE(music.GetPlayer().IsPlaying());
    EXPECT_STRNE(MusicFileList::Get().GetCurrentName(), "B.wav");
}

TEST_F(MusicStreamTest, BufferVolumeAddsTheMasterAndIgnoresTheEffectsScale)
{
    MusicStream& music = GetMusicStream();
    music.SetMusicVolume(0);
    music.Reset(nullptr);
    music.ApplyState();
    ASSERT_TRUE(music.GetPlayer().IsPlaying());
    GetSoundSystem()->SetEffectsVolumeScale(0.5f);
    struct Case
    {
        int32_t master, music, buffer;
    };
    // The sum is held between -10000 and 0, so 2000 - 100 gives 0. Either part at -3333 or below
    // is full silence by itself, while -3332 still passes through. The last case shows that the
    // parts are tested before adding: -3333 + 500 is -2833, yet the buffer gets -10000.
    for (const Case& c : {Case{-500, -1000, -1500}, Case{-9500, -1000, -10000}, Case{0, -3332, -3332},
                          Case{0, -3333, -10000}, Case{0, -5000, -10000}, Case{2000, -100, 0}, Case{-3332, 0, -3332},
                          Case{-3333, 0, -10000}, Case{-3333, 500, -10000}})
    {
        GetSoundSystem()->SetMasterVolume(c.master);
        music.GetPlayer().SetVolume(c.music);
        EXPECT_EQ(AudioBuffer_GetVolume(StreamState_GetBuffer(SoundTestSeams::StateOf(music.GetPlayer()))), c.buffer)
            << c.master << " + " << c.music;
    }
    GetSoundSystem()->SetMasterVolume(0);
}

// The master slider at its left end is silence: what the offline device
// mixes of the music and an effect is all zero, at once for the music that
// already plays; the slider at its right end brings both back.
TEST_F(MusicStreamTest, TheMasterSliderAtItsMinimumSilencesTheMixedOutput)
{
    MakeSoundFile("Effect.wav", 0.5);
    CSound* effect = Make("Effect.wav");
    ASSERT_NE(effect, nullptr);
    MusicStream& music = GetMusicStream();
    music.SetMusicVolume(0);
    music.Reset(nullptr);
    music.ApplyState();
    ASSERT_TRUE(music.GetPlayer().IsPlaying());
    const auto silent = [](const std::string& out) { return out.find_first_not_of('\0') == std::string::npos; };
    EXPECT_FALSE(silent(RenderRefilling(music.GetPlayer(), 1))) << "the music plays";

    SoundOptions_MoveSlider(SoundVolumeKind::Master, 0);
    // Unlike a music volume of kOff, a silent master leaves the player running.
    music.ApplyState();
    ASSERT_TRUE(music.GetPlayer().IsPlaying()) << "the same song, silenced";
    EXPECT_EQ(AudioBuffer_GetVolume(StreamState_GetBuffer(SoundTestSeams::StateOf(music.GetPlayer()))), -10000);
    effect->Play(0);
    EXPECT_TRUE(silent(RenderRefilling(music.GetPlayer(), 1)));

    SoundOptions_MoveSlider(SoundVolumeKind::Master, kSoundSliderRange);
    music.ApplyState();
    effect->Play(0);
    EXPECT_FALSE(silent(RenderRefilling(music.GetPlayer(), 1)));
    GetSoundSystem()->SetMasterVolume(0);
}

} // namespace
