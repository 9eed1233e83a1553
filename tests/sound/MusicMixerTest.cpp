#include "sound/MusicMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/TestSeams.h"
#include "tests/sound/StreamTestSupport.h"
#include "foundation/R250Random.h"
#include "tests/objects/MemoryObjectFile.h"
#include "platform/AudioDevice.h"
#include "sound/MusicStream.h"
#include "sound/SoundReader.h"

namespace
{

constexpr uint32_t kFill = StreamPlayer::kRingBytes;       // the first fill
constexpr uint32_t kBlock = StreamPlayer::kMinRefillBytes; // one render, one refill
constexpr const char* kStereoOgg = "-r 44100 -c 2";

// The PCM our reader decodes a file to.
std::string DecodeOurs(const std::string& name)
{
    std::unique_ptr<SoundReader> reader(OpenSoundReader(name.c_str(), 0));
    std::string pcm;
    if (!reader)
        return pcm;
    std::vector<char> block(16384);
    for (uint32_t got; (got = reader->Read(block.data(), uint32_t(block.size()))) != 0;)
        pcm.append(block.data(), got);
    return pcm;
}

int16_t SampleAt(const std::string& pcm, size_t byte)
{
    int16_t sample = 0;
    if (byte + 2 <= pcm.size())
        std::memcpy(&sample, pcm.data() + byte, 2);
    return sample;
}

// The output a stream should render, piece by piece: the current file from
// a position, with a queued file blended in at weight t of the current one
// (t = 1: the current file alone).
class ExpectedStream
{
public:
    ExpectedStream& Then(const std::string& current, size_t position, size_t bytes, const std::string* queued = nullptr,
                         size_t queuedPosition = 0, double t = 1.0)
    {
        for (size_t i = 0; i < bytes; i += 2)
        {
            const double c = SampleAt(current, position + i);
            const double q = queued ? SampleAt(*queued, queuedPosition + i) : c;
            samples_.push_back(std::trunc((q - c) * (1.0 - t) + c));
        }
        return *this;
    }
    // The first sample more than 1 away (the blend rounds in single precision).
    testing::AssertionResult Matches(const std::string& out) const
    {
        if (out.size() / 2 > samples_.size())
            return testing::AssertionFailure() << "expected only " << samples_.size() * 2 << " bytes";
        for (size_t i = 0; i < out.size() / 2; ++i)
            if (std::abs(SampleAt(out, i * 2) - samples_[i]) > 1.0)
                return testing::AssertionFailure()
                       << "byte " << i * 2 << ": " << SampleAt(out, i * 2) << " against " << samples_[i];
        return testing::AssertionSuccess();
    }

private:
    std::vector<double> samples_;
};

class MusicMixerTest : public StreamTest
{
protected:
    void SetUp() override
    {
        StreamTest::SetUp();
        UseThreadedStream(false);
        for (const char* name : {"A", "B", "C"})
        {
            const std::string file = std::string("Music/") + name + ".ogg";
            MakeMusic(file, 4.0, 300 + 110 * (name[0] - 'A'), kStereoOgg);
            pcm_[name[0] - 'A'] = DecodeOurs(file);
            ASSERT_GT(pcm_[name[0] - 'A'].size(), 600000u) << file;
        }
        AmbientRandom.SeedFromTick(99);
        GetMusicStream().SetMusicVolume(0);
        ASSERT_EQ(MusicFileList::Get().GetCount(), 3u);
    }
    void TearDown() override
    {
        mixer_.reset();
        MusicStream::Shutdown();
        StreamTest::TearDown();
    }
    // The mixer, made after the test chose threaded or not.
    CMusicMixer& Mixer(bool threaded)
    {
        UseThreadedStream(threaded);
        mixer_.reset(new CMusicMixer);
        return *mixer_;
    }
    static uint32_t Song(char letter) { return MusicFileList::Find((std::string(1, letter) + ".ogg").c_str()); }
    // Songs in the three slots, each slot's changed flag clear.
    void SetSongs(const char* letters)
    {
        for (uint32_t slot = 0; slot < 3; ++slot)
        {
            mixer_->SetSong(slot, Song(letters[slot]));
            mixer_->SetSong(slot, Song(letters[slot]));
        }
    }
    void SetSwitchSeconds(float seconds)
    {
        CMusicMixerData data;
        for (uint32_t slot = 0; slot < 3; ++slot)
            data.SetSong(slot, mixer_->GetData().GetSong(slot));
        data.SetSwitchSeconds(seconds);
        mixer_->ApplyData(data);
    }
    // Renders one block, then the refill (the timer's, or the update's own) and the update.
    void Step(float seconds = 0.25f, int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            out_ += RenderBlock();
            if (threaded_)
                timer_.Fire();
            mixer_->Update(seconds);
        }
    }
    const std::string& Pcm(char letter) const { return pcm_[letter - 'A']; }

    std::unique_ptr<CMusicMixer> mixer_;
    std::string pcm_[3];
    std::string out_;
};

class MusicMixerCrossFadeTest : public MusicMixerTest, public testing::WithParamInterface<std::tuple<bool, bool>>
{};

// From slot 2 (A) to slot 0 (B) over one second in updates of a quarter
// second: every refill blends with the weight the update before it set,
// and B becomes the only song on the update at which the timer reaches one
// second. B starts where A had arrived, or at its start when newly set.
TEST_P(MusicMixerCrossFadeTest, SlotTwoToSlotZeroBlendsOverTheSwitchTime)
{
    const auto [threaded, newlySet] = GetParam();
    CMusicMixer& mixer = Mixer(threaded);
    SetSongs("BAA");
    SetSwitchSeconds(1.0f);
    if (newlySet)
    {
        mixer.SetSong(0, Song('C'));
        mixer.SetSong(0, Song('B'));
    }
    EXPECT_EQ(mixer.IsSlotChanged(0), newlySet);
    EXPECT_EQ(timer_.starts, 0);
    mixer.Update(0.0f); // as the game does on making it: slot 2 starts
    ASSERT_TRUE(mixer.GetPlayer().IsPlaying());
    EXPECT_EQ(timer_.starts, threaded ? 1 : 0);
    EXPECT_EQ(mixer.GetSwitchTimer(), 1.0f); // a song started directly does not fade in
    Step(0.25f, 2);

    ASSERT_TRUE(mixer.SwitchTo(0));
    EXPECT_EQ(mixer.GetCurrentSlot(), 0u);
    EXPECT_FALSE(mixer.IsSlotChanged(0));
    EXPECT_EQ(mixer.GetSwitchTimer(), 0.0f);
    Step(0.25f, 8);
    EXPECT_FLOAT_EQ(mixer.GetSwitchTimer(), 2.0f);

    const size_t at = kFill + 2 * kBlock; // where the first blended refill starts
    const size_t b = newlySet ? 0 : at;
    ExpectedStream expected;
    expected.Then(Pcm('A'), 0, at)
        .Then(Pcm('A'), at, kBlock, &Pcm('B'), b, 1.0)
        .Then(Pcm('A'), at + kBlock, kBlock, &Pcm('B'), b + kBlock, 1.0)
        .Then(Pcm('A'), at + 2 * kBlock, kBlock, &Pcm('B'), b + 2 * kBlock, 0.75)
        .Then(Pcm('A'), at + 3 * kBlock, kBlock, &Pcm('B'), b + 3 * kBlock, 0.5)
        .Then(Pcm('B'), b + 4 * kBlock, 4 * kBlock);
    EXPECT_EQ(out_.size(), 10u * kBlock);
    EXPECT_TRUE(expected.Matches(out_));
}

INSTANTIATE_TEST_SUITE_P(ThreadedAndNewlySet, MusicMixerCrossFadeTest,
                         testing::Combine(testing::Bool(), testing::Bool()));

// Slots 0 and 1 name the same song: with slot 1's flag clear only the slot
// changes; with it set the song is queued again and fades in from its start.
TEST_F(MusicMixerTest, SameSongInAnotherSlotKeepsPlayingUnlessNewlySet)
{
    CMusicMixer& mixer = Mixer(false);
    SetSongs("AAA");
    SetSwitchSeconds(1.0f);
    mixer.Update(0.0f);
    EXPECT_TRUE(mixer.SwitchTo(0));
    EXPECT_FALSE(mixer.SwitchTo(0)); // nothing to do
    Step();
    TakeCalls(AudioCallKind::Create);

    EXPECT_TRUE(mixer.SwitchTo(1));
    EXPECT_EQ(mixer.GetCurrentSlot(), 1u);
    EXPECT_EQ(mixer.GetQueuedSlot(), 1u);
    EXPECT_EQ(mixer.GetSwitchTimer(), 1.25f); // no cross-fade began
    Step(0.25f, 2);
    EXPECT_TRUE(mixer.SwitchTo(0));
    EXPECT_TRUE(TakeCalls(AudioCallKind::Create).empty());

    mixer.SetSong(1, Song('B'));
    EXPECT_TRUE(mixer.SetSong(1, Song('A')));
    EXPECT_TRUE(mixer.SwitchTo(1));
    EXPECT_EQ(mixer.GetSwitchTimer(), 0.0f);
    Step(0.25f, 6);

    const size_t at = kFill + 3 * kBlock;
    ExpectedStream expected;
    expected.Then(Pcm('A'), 0, at)
        .Then(Pcm('A'), at, 2 * kBlock, &Pcm('A'), 0, 1.0)
        .Then(Pcm('A'), at + 2 * kBlock, kBlock, &Pcm('A'), 2 * kBlock, 0.75)
        .Then(Pcm('A'), at + 3 * kBlock, kBlock, &Pcm('A'), 3 * kBlock, 0.5)
        .Then(Pcm('A'), 4 * kBlock, 2 * kBlock);
    EXPECT_EQ(out_.size(), 9u * kBlock);
    EXPECT_TRUE(expected.Matches(out_));
}

// During a cross-fade to A, a request for slot 1 and then one for slot 2:
// the last waits for the fade's end and then fades to C.
TEST_F(MusicMixerTest, RequestsDuringACrossFadeWaitAndTheLastWins)
{
    CMusicMixer& mixer = Mixer(false);
    SetSongs("ABC");
    SetSwitchSeconds(1.0f);
    mixer.Update(0.0f);
    Step();
    ASSERT_TRUE(mixer.SwitchTo(0));
    EXPECT_TRUE(mixer.SwitchTo(1));
    EXPECT_TRUE(mixer.SwitchTo(2));
    EXPECT_EQ(mixer.GetCurrentSlot(), 0u);
    EXPECT_EQ(mixer.GetQueuedSlot(), 2u);
    Step(0.25f, 4);
    EXPECT_EQ(mixer.GetCurrentSlot(), 0u); // the fade to A has just ended
    Step();
    EXPECT_EQ(mixer.GetCurrentSlot(), 2u);
    EXPECT_EQ(mixer.GetSwitchTimer(), 0.0f);
    Step(0.25f, 8);

    size_t at = kFill + kBlock;
    ExpectedStream expected;
    expected.Then(Pcm('C'), 0, at)
        .Then(Pcm('C'), at, 2 * kBlock, &Pcm('A'), at, 1.0)
        .Then(Pcm('C'), at + 2 * kBlock, kBlock, &Pcm('A'), at + 2 * kBlock, 0.75)
        .Then(Pcm('C'), at + 3 * kBlock, kBlock, &Pcm('A'), at + 3 * kBlock, 0.5)
        .Then(Pcm('A'), at + 4 * kBlock, kBlock);
    at += 5 * kBlock;
    expected.Then(Pcm('A'), at, 2 * kBlock, &Pcm('C'), at, 1.0)
        .Then(Pcm('A'), at + 2 * kBlock, kBlock, &Pcm('C'), at + 2 * kBlock, 0.75)
        .Then(Pcm('A'), at + 3 * kBlock, kBlock, &Pcm('C'), at + 3 * kBlock, 0.5)
        .Then(Pcm('C'), at + 4 * kBlock, 2 * kBlock);
    EXPECT_EQ(out_.size(), 14u * kBlock);
    EXPECT_TRUE(expected.Matches(out_));
}

// Switch time 0: the queued song stays silent and plays, from where its
// silent reading arrived, once the next switch queues another song.
TEST_F(MusicMixerTest, WithoutASwitchTimeAQueuedSongWaitsForTheNextSwitch)
{
    CMusicMixer& mixer = Mixer(false);
    SetSongs("ABC");
    ASSERT_EQ(mixer.GetData().GetSwitchSeconds(), 0.0f);
    ASSERT_TRUE(mixer.SwitchTo(2));
    Step();
    ASSERT_TRUE(mixer.SwitchTo(0));
    Step(0.25f, 3);
    ASSERT_TRUE(mixer.SwitchTo(1));
    EXPECT_EQ(mixer.GetCurrentSlot(), 1u);
    Step(0.25f, 4);

    const size_t at = kFill + 4 * kBlock;
    ExpectedStream expected;
    expected.Then(Pcm('C'), 0, at).Then(Pcm('A'), at, 4 * kBlock);
    EXPECT_EQ(out_.size(), 8u * kBlock);
    EXPECT_TRUE(expected.Matches(out_));
}

// A promoted song longer than the one it replaced plays to its own end
// before it loops.
TEST_F(MusicMixerTest, APromotedLongerSongPlaysToItsOwnEnd)
{
    MakeMusic("Music/Short.ogg", 2.0, 500, kStereoOgg);
    const std::string shortPcm = DecodeOurs("Music/Short.ogg");
    MusicStream::Shutdown();
    GetMusicStream().SetMusicVolume(0);
    CMusicMixer& mixer = Mixer(false);
    SetSongs("BAA");
    mixer.SetSong(2, MusicFileList::Find("Short.ogg"));
    mixer.SetSong(2, MusicFileList::Find("Short.ogg"));
    SetSwitchSeconds(0.5f);
    mixer.Update(0.0f);
    ASSERT_TRUE(mixer.SwitchTo(0));
    Step(0.25f, 11);

    ExpectedStream expected;
    expected.Then(shortPcm, 0, kFill + 2 * kBlock).Then(Pcm('B'), kFill + 2 * kBlock, 7 * kBlock);
    EXPECT_TRUE(expected.Matches(out_));
}

TEST_F(MusicMixerTest, AnotherFormatReplacesThePlayingSongAtOnce)
{
    MakeMusic("Music/Mono.ogg", 1.0, 440, "-r 44100 -c 1");
    MusicStream::Shutdown();
    GetMusicStream().SetMusicVolume(0);
    CMusicMixer& mixer = Mixer(false);
    SetSongs("ABC");
    SetSwitchSeconds(2.0f);
    mixer.Update(0.0f);
    Step();
    TakeCalls(AudioCallKind::Create);
    const uint32_t mono = MusicFileList::Find("Mono.ogg");
    ASSERT_NE(mono, VirtualArrayBase::kNoIndex);
    mixer.SetSong(0, mono);
    EXPECT_TRUE(mixer.SwitchTo(0));
    EXPECT_EQ(TakeCalls(AudioCallKind::Create).size(), 1u);
    EXPECT_TRUE(mixer.GetPlayer().IsPlaying());
    EXPECT_EQ(mixer.GetSwitchTimer(), 2.0f);
    EXPECT_EQ(mixer.GetCurrentSlot(), 0u);
}

// The mixer follows the music volume on its next update, and a player that
// stopped is started again with the current slot's song.
TEST_F(MusicMixerTest, UpdateFollowsTheMusicVolumeAndRestartsAStoppedPlayer)
{
    CMusicMixer& mixer = Mixer(false);
    SetSongs("ABC");
    mixer.Update(0.0f);
    EXPECT_TRUE(mixer.GetPlayer().IsPlaying()); // the first update starts slot 2
    EXPECT_EQ(mixer.GetCurrentSlot(), 2u);
    GetMusicStream().SetMusicVolume(-700);
    mixer.Update(0.1f);
    EXPECT_EQ(mixer.GetPlayer().GetVolume(), -700);
    mixer.GetPlayer().Stop();
    mixer.Update(0.1f);
    EXPECT_TRUE(mixer.GetPlayer().IsPlaying());
}

// A slot out of range plays the first song of the list.
TEST_F(MusicMixerTest, AnyOtherSlotPlaysTheFirstSong)
{
    CMusicMixer& mixer = Mixer(false);
    SetSongs("ABC");
    mixer.Update(0.0f);
    EXPECT_TRUE(mixer.SwitchTo(7));
    EXPECT_EQ(mixer.GetCurrentSlot(), 7u);
    Step();
    const std::string first = DecodeOurs(MusicFileList::Get().GetPath(0));
    ExpectedStream expected;
    expected.Then(Pcm('C'), 0, kFill + kBlock, &first, kFill, 1.0);
    EXPECT_TRUE(expected.Matches(out_));
    EXPECT_FALSE(mixer.IsSlotChanged(7));
}

// The game's mixer goes with the sound system's shutdown handlers.
TEST_F(MusicMixerTest, TheGamesMixerGoesAtShutdown)
{
    GetMusicMixer().Update(0.0f);
    EXPECT_TRUE(GetMusicMixer().GetPlayer().IsPlaying());
    GetSoundSystem()->SoundSystem::Shutdown();
    EXPECT_FALSE(MusicMixer_Exists());
    EXPECT_FALSE(MusicStream_Exists());
}

TEST_F(MusicMixerTest, AnEmptyMusicFolderDoesNothing)
{
    std::filesystem::remove_all(folder_.File("Music"));
    MusicStream::Shutdown();
    CMusicMixer& mixer = Mixer(false);
    EXPECT_FALSE(mixer.SwitchTo(0));
    mixer.Update(1.0f);
    EXPECT_FALSE(mixer.GetPlayer().IsPlaying());
    EXPECT_TRUE(TakeCalls(AudioCallKind::Create).empty());
}

TEST_F(MusicMixerTest, SetSongMarksAChangeAndApplyDataTakesEverySlot)
{
    CMusicMixer& mixer = Mixer(false);
    EXPECT_EQ(mixer.GetData().GetSwitchSeconds(), 0.0f);
    for (uint32_t slot = 0; slot < 3; ++slot)
        EXPECT_EQ(mixer.GetData().GetSong(slot), 0u);
    const uint32_t one = 1;
    EXPECT_TRUE(mixer.SetSong(1, one));
    EXPECT_TRUE(mixer.IsSlotChanged(1));
    EXPECT_FALSE(mixer.SetSong(1, one));
    EXPECT_FALSE(mixer.IsSlotChanged(1));
    EXPECT_FALSE(mixer.SetSong(3, one));
    EXPECT_EQ(mixer.GetData().GetSong(3), 0u);

    CMusicMixerData data;
    data.SetSong(0, 2);
    data.SetSong(1, 1);
    data.SetSwitchSeconds(4.5f);
    mixer.ApplyData(data);
    EXPECT_TRUE(mixer.IsSlotChanged(0));
    EXPECT_FALSE(mixer.IsSlotChanged(1));
    EXPECT_FALSE(mixer.IsSlotChanged(2));
    EXPECT_EQ(mixer.GetData().GetSong(0), 2u);
    EXPECT_EQ(mixer.GetData().GetSwitchSeconds(), 4.5f);
}

// Songs are written by name and read back by name; the old key of the
// ambient song still reads.
TEST_F(MusicMixerTest, MixerDataFilesNameTheSongs)
{
    MemoryObjectFile file(std::string("CMusicMixerData\r\n{\r\n"
                                      "Num Seconds To Switch=3\r\nFull Mix Song=C.ogg\r\nAmbiant Song=B.ogg\r\n}\r\n"));
    CMusicMixerData data;
    ASSERT_TRUE(data.ReadAscii(&file, false));
    EXPECT_EQ(data.GetSwitchSeconds(), 3.0f);
    EXPECT_EQ(data.GetSong(0), Song('C'));
    EXPECT_EQ(data.GetSong(2), Song('B'));

    CMusicMixer mixer;
    mixer.ApplyData(data);
    MemoryObjectFile saved;
    mixer.WriteAscii(&saved, true);
    const std::string text = saved.Bytes();
    EXPECT_NE(text.find("Mixer Data=CMusicMixerData"), std::string::npos) << text;
    EXPECT_NE(text.find("Full Mix Song=C.ogg"), std::string::npos) << text;
    EXPECT_NE(text.find("Ambient Song=B.ogg"), std::string::npos) << text;
    saved.Seek(0);
    CMusicMixer back;
    ASSERT_TRUE(back.ReadAscii(&saved, false)) << text;
    EXPECT_TRUE(back.GetData().IsEqual(&mixer.GetData()));
}

} // namespace
