/*
 * Drives the sound system on the offline device, checking what a sound reports about itself and
 * which calls reached the device's recorder. A test writes tones into the temporary data folder,
 * makes sounds from them, then moves playback on with Render and the update with AdvanceFrame, so
 * ends are checked to the frame without waiting. Sounds taken straight from CreateSound are pushed
 * onto sounds_ by hand, because TearDown deletes what that list holds.
 */
#include "platform/TestSeams.h"
#include "tests/sound/SoundTestFixture.h"
#include "tests/support/ReportCapture.h"

namespace
{

using Plays = std::vector<uint32_t>;

// The volume the sound's buffer was last given.
int64_t LastVolume(const std::vector<AudioCall>& calls, uint32_t serial)
{
    // The volumes expected here are 0 or lower, so a result of 1 shows that no volume call reached
    // the buffer.
    int64_t volume = 1;
    for (const AudioCall& call : calls)
    {
        if (call.buffer == serial)
            volume = call.value;
    }
    return volume;
}

TEST_F(SoundTest, TheVolumeLawAndTheSilentFloor)
{
    MakeSoundFile("a.wav");
    CSound* sound = Make("a.wav");
    struct Case
    {
        int32_t master;
        float scale;
        int64_t device;
    };
    // The scaled values fit a span of 3333: at scale 0.75, -3333 * 0.25 = -833.25 is cut to -833,
    // and at 0.5, -1666.5 to -1666. A total of -3333 or less reaches the device as -10000, and a
    // master above 0 counts as 0.
    const Case cases[] = {
        {0, 0.0f, -10000},     // before the settings are applied
        {-3333, 1.0f, -10000}, // the lowest master volume
        {0, 0.75f, -833},      {0, 0.5f, -1666}, {0, 1.0f, 0}, {-20000, 1.0f, -10000}, {500, 1.0f, 0},
    };
    for (const Case& c : cases)
    {
        GetSoundSystem()->SetMasterVolume(c.master);
        GetSoundSystem()->SetEffectsVolumeScale(c.scale);
        // Drops the volume calls the two setters may have caused, so the value checked is one sent
        // by Play.
        TakeCalls(AudioCallKind::Volume);
        sound->Play(0);
        EXPECT_EQ(LastVolume(TakeCalls(AudioCallKind::Volume), SerialOf(sound)), c.device)
            << c.master << " " << c.scale;
    }
    EXPECT_EQ(GetSoundSystem()->GetDeviceVolume(), 0);

    // The floor is a step, not a slope: -3333 turns into -10000 while -3332 passes unchanged. This
    // needs the full master and scale 1 that the last case left behind.
    sound->SetVolume(-3333);
    EXPECT_EQ(AudioBuffer_GetVolume(static_cast<DirectSoundSound*>(sound)->GetBuffer()), -10000);
    sound->SetVolume(-3332);
    EXPECT_EQ(AudioBuffer_GetVolume(static_cast<DirectSoundSound*>(sound)->GetBuffer()), -3332);
}

TEST_F(SoundTest, FrequenciesOutsideTheRangeChangeNothingAndDoubleSpeedHalvesTheTime)
{
    MakeSoundFile("a.wav", 0.01); // 220 frames at 22050 Hz
    CSound* sound = Make("a.wav");
    ASSERT_EQ(sound->GetDataSize(), 440u);
    EXPECT_EQ(sound->GetNaturalFrequency(), 22050);
    TakeCalls(AudioCallKind::Frequency);
    EXPECT_FALSE(sound->SetFrequency(22050)); // no change
    // 50 is not taken although the call returns true, while false above meant the frequency was
    // already set, so the result does not tell whether a value was taken.
    EXPECT_TRUE(sound->SetFrequency(50));
    EXPECT_EQ(sound->GetCurrentFrequency(), 22050);
    EXPECT_TRUE(TakeCalls(AudioCallKind::Frequency).empty());

    sound->Play(0);
    // At 22050 Hz the 220 frames last 440 frames of the 44100 Hz output, so 439 leave one to go.
    Render(439);
    EXPECT_TRUE(sound->IsPlaying());
    Render(1);
    EXPECT_FALSE(sound->IsPlaying());

    // At 44100 Hz a source frame fills one output frame, so the end comes after 220.
    EXPECT_TRUE(sound->SetFrequency(44100));
    EXPECT_EQ(sound->GetCurrentFrequency(), 44100);
    sound->Play(0);
    Render(219);
    EXPECT_TRUE(sound->IsPlaying());
    Render(1);
    EXPECT_FALSE(sound->IsPlaying());
}

TEST_F(SoundTest, CopyPlaysHandOutOneNewCopyPerUpdate)
{
    MakeSoundFile("a.wav");
    CSound* sound = Make("a.wav");
    TakePlays();
    sound->Play(1);
    sound->Play(1);
    sound->Play(1); // this update's copy is taken
    CSound* first = sound->GetNextCopy();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TakePlays(), (Plays{SerialOf(sound), SerialOf(first)}));
    EXPECT_EQ(first->GetNextCopy(), nullptr);

    // Next update, both still playing: a second copy.
    GetSoundSystem()->AdvanceFrame();
    sound->Play(1);
    // Copies form a chain through GetNextCopy, so the new one hangs behind the first.
    CSound* second = first->GetNextCopy();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(TakePlays(), (Plays{SerialOf(second)}));

    // Once everything has finished the sound itself restarts.
    Render(44100 / 10);
    GetSoundSystem()->AdvanceFrame();
    sound->Play(1);
    EXPECT_EQ(TakePlays(), (Plays{SerialOf(sound)}));
    EXPECT_EQ(second->GetNextCopy(), nullptr);
}

TEST_F(SoundTest, TheChannelLimitCountsTheSoundsStillPlaying)
{
    MakeSoundFile("short.wav", 0.01);
    MakeSoundFile("long.wav", 0.5);
    // One short and sixteen long sounds make 17, one more than the limit of 16 set in SetUp. The
    // short one comes first so that it is among those playing.
    std::vector<CSound*> sounds = {Make("short.wav")};
    for (int i = 1; i < 17; ++i)
        sounds.push_back(Make("long.wav"));
    for (int i = 0; i < 16; ++i)
        sounds[size_t(i)]->Play(0);
    sounds[16]->Play(0);
    EXPECT_FALSE(sounds[16]->IsPlaying());
    EXPECT_EQ(GetSoundSystem()->GetPlayingList().size(), 16u);

    // 1000 output frames outlast the short tone's 440 but not the long ones' 22050, which frees
    // exactly one channel.
    Render(1000); // the short one ends
    sounds[16]->Play(0);
    EXPECT_TRUE(sounds[16]->IsPlaying());
    EXPECT_EQ(GetSoundSystem()->GetPlayingList().size(), 16u);
}

TEST_F(SoundTest, APlayingLoopingCopyIsNotRestartedUntilStopped)
{
    MakeSoundFile("a.wav");
    CSound* sound = Make("a.wav");
    CSound* copy = GetSoundSystem()->CreateSound();
    sounds_.push_back(copy);
    ASSERT_TRUE(copy->CopyFrom(*sound));
    EXPECT_EQ(copy->GetDataSize(), 0u);
    copy->SetLooping(true);
    copy->Play(0);
    Render(44100); // far past its end: it loops
    // Forgets the first start, so that an empty list below proves the second Play started no
    // buffer.
    TakePlays();
    copy->Play(0);
    EXPECT_TRUE(TakePlays().empty());
    EXPECT_TRUE(GetSoundSystem()->IsStillPlaying(copy));
    EXPECT_TRUE(copy->Stop());
    EXPECT_FALSE(copy->IsPlaying());
    EXPECT_FALSE(copy->Stop());
}

TEST_F(SoundTest, ACopyOfADeferredSoundIsMadeOnItsFirstPlay)
{
    MakeSoundFile("a.wav");
    CSound* source = Make("a.wav", true);
    EXPECT_STREQ(source->GetPendingName(), "a.wav");
    CSound* copy = GetSoundSystem()->CreateSound();
    sounds_.push_back(copy);
    // False does not mean failure here: the source has no data to copy yet, so the copy keeps a
    // pointer to it and waits.
    EXPECT_FALSE(copy->CopyFrom(*source));
    EXPECT_EQ(copy->GetPendingCopySource(), source);
    // Set before the copy has a buffer, so the flag has to be kept and carried over when the first
    // Play makes one.
    copy->SetLooping(true);
    copy->Play(0);
    EXPECT_TRUE(source->IsLoaded());
    EXPECT_EQ(copy->GetPendingCopySource(), nullptr);
    EXPECT_TRUE(copy->IsLooping());
    EXPECT_TRUE(copy->IsPlaying());
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SoundTest, UnloadTakesTheHandedOutCopiesButNotSeparateOnes)
{
    MakeSoundFile("a.wav", 0.2);
    CSound* sound = Make("a.wav");
    CSound* separate = GetSoundSystem()->CreateSound();
    sounds_.push_back(separate);
    // A copy made by CopyFrom is no link in the sound's own chain, so Unload must leave it alone.
    ASSERT_TRUE(separate->CopyFrom(*sound));
    sound->Play(1);
    sound->Play(1);
    ASSERT_NE(sound->GetNextCopy(), nullptr);
    EXPECT_TRUE(sound->Unload());
    EXPECT_EQ(sound->GetNextCopy(), nullptr);
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_EQ(GetSoundSystem()->GetPlayingList().size(), 0u);

    separate->Play(0);
    Render(100);
    EXPECT_TRUE(separate->IsPlaying());
}

TEST_F(SoundTest, ACopyPendingOnASoundThatGoesKeepsItsOwnDuplicate)
{
    MakeSoundFile("a.wav");
    CSound* source = Make("a.wav", true);
    CSound* copy = GetSoundSystem()->CreateSound();
    sounds_.push_back(copy);
    EXPECT_FALSE(copy->CopyFrom(*source));
    source->Play(0); // loads the source; the copy still waits
    EXPECT_EQ(copy->GetPendingCopySource(), source);
    // The source was made first, so it is at the front. Its pointer must leave the list before the
    // delete, or TearDown would delete it a second time.
    sounds_.erase(sounds_.begin());
    Sound_UnloadAndDelete(source);
    EXPECT_EQ(copy->GetPendingCopySource(), nullptr);
    TakePlays();
    copy->Play(0);
    EXPECT_EQ(TakePlays(), (Plays{SerialOf(copy)}));
    Render(200);

    // A source that cannot be decoded leaves its copy empty.
    CSound* broken = Make("missing.wav", true);
    // Make succeeded with the missing file because a deferred sound is just named at first. Unload
    // then has nothing to give the waiting copy, so the link is dropped and Play starts nothing.
    CSound* orphan = GetSoundSystem()->CreateSound();
    sounds_.push_back(orphan);
    EXPECT_FALSE(orphan->CopyFrom(*broken));
    broken->Unload();
    EXPECT_EQ(orphan->GetPendingCopySource(), nullptr);
    orphan->Play(0);
    EXPECT_FALSE(orphan->IsPlaying());
}

TEST_F(SoundTest, ShutdownCallsTheHandlersOnceInOrder)
{
    // Static, so that lambdas without a capture can reach it; cleared so that a repeated run in
    // one process starts empty.
    static std::vector<int> calls;
    calls.clear();
    GetSoundSystem()->AddShutdownHandler([] { calls.push_back(1); });
    GetSoundSystem()->AddShutdownHandler([] { calls.push_back(2); });
    // The qualified name runs SoundSystem's own Shutdown, not an override. A second call that ran
    // the handlers again would give 1, 2, 1, 2.
    GetSoundSystem()->SoundSystem::Shutdown();
    GetSoundSystem()->SoundSystem::Shutdown();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST_F(SoundTest, WithoutAnOutputEverySoundCallDoesNothing)
{
    MakeSoundFile("a.wav");
    CSound* loaded = Make("a.wav");
    GetSoundSystem()->Shutdown();
    EXPECT_FALSE(AudioDevice_IsOpen());
    CSound* sound = GetSoundSystem()->CreateSound();
    sounds_.push_back(sound);
    EXPECT_FALSE(sound->SetSource("a.wav", false, false, 0));
    EXPECT_FALSE(sound->CopyFrom(*loaded));
    sound->Play(0);
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_FALSE(sound->SetVolume(0));
    EXPECT_FALSE(GetSoundSystem()->SetStereo(true));
    loaded->Play(0);
    EXPECT_FALSE(loaded->IsPlaying());
}

// A sound loaded whole is bounded by what a game sound takes: a minute
// (8 kHz, mono, 8 bits: 61 seconds here) is refused with one report naming
// the file, however often it is asked for; a file stating more data than it
// holds is said to be cut short and plays what it holds.
TEST_F(SoundTest, ASoundPastAMinuteIsRefusedAndACutOneIsSaid)
{
    MakeSoundFile("long.wav", 61.0, "-r 8000 -c 1 -b 8 -e unsigned-integer");
    MakeSoundFile("cut.wav", 0.01, "-r 8000 -c 1 -b 8 -e unsigned-integer");
    std::string cut = TempFolder::ReadFile(folder_.File("cut.wav"));
    const size_t data = cut.find("data");
    ASSERT_NE(data, std::string::npos);
    // The chunk's size follows its four-letter id, low byte first, so the file now claims
    // 0xFFFFFFF0 bytes of data while holding about 80.
    cut.replace(data + 4, 4, "\xF0\xFF\xFF\xFF");
    ASSERT_LT(cut.size(), 200u);
    folder_.WriteText("cut.wav", cut);

    ReportCapture reports;
    for (int i = 0; i < 2; ++i)
    {
        CSound* sound = GetSoundSystem()->CreateSound();
        sounds_.push_back(sound);
        EXPECT_FALSE(sound->SetSource("long.wav", false, false, 0));
    }
    CSound* played = Make("cut.wav");
    played->Play(0);
    EXPECT_TRUE(played->IsPlaying());
    ASSERT_EQ(reports.Reports().size(), 2u);
    EXPECT_EQ(reports.Reports()[0].title, "Sound Too Long");
    EXPECT_NE(reports.Reports()[0].text.find("\"long.wav\""), std::string::npos) << reports.Reports()[0].text;
    EXPECT_EQ(reports.Reports()[1].title, "Damaged Sound");
    EXPECT_NE(reports.Reports()[1].text.find("\"cut.wav\""), std::string::npos) << reports.Reports()[1].text;
}

// A format that holds no sound (no channel, no rate, less than a byte a
// sample) is refused as damaged, naming the file and what the format says,
// never as too long.
TEST_F(SoundTest, ASoundOfNoChannelsOrRateIsRefusedForItsFormat)
{
    MakeSoundFile("good.wav", 0.01, "-r 8000 -c 1 -b 8 -e unsigned-integer");
    const std::string good = TempFolder::ReadFile(folder_.File("good.wav"));
    const size_t fmt = good.find("fmt ");
    ASSERT_NE(fmt, std::string::npos);
    struct Case
    {
        const char* name;
        size_t offset; // from the format's first byte
        std::string bytes;
    };
    // Offset 2 holds the channel count, 4 the rate and 14 the bits per sample, so six zero bytes
    // from 2 clear both channels and rate. The lengths are given because a zero byte would end a C
    // string; the 4 stands for 4 bits, under a byte.
    const Case cases[] = {
        {"channels.wav", 2, std::string("\0\0", 2)},
        {"rate.wav", 4, std::string("\0\0\0\0", 4)},
        {"bits.wav", 14, std::string("\4\0", 2)},
        {"both.wav", 2, std::string(6, '\0')},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string bytes = good;
        // The chunk's id and size take 8 bytes, so the format's first byte is at fmt + 8.
        bytes.replace(fmt + 8 + c.offset, c.bytes.size(), c.bytes);
        folder_.WriteText(c.name, bytes);
        ReportCapture reports;
        CSound* sound = GetSoundSystem()->CreateSound();
        sounds_.push_back(sound);
        EXPECT_FALSE(sound->SetSource(c.name, false, false, 0));
        ASSERT_EQ(reports.Reports().size(), 1u);
        EXPECT_EQ(reports.Reports()[0].title, "Damaged Sound");
        EXPECT_NE(reports.Reports()[0].text.find(std::string("\"") + c.name + "\""), std::string::npos)
            << reports.Reports()[0].text;
        EXPECT_NE(reports.Reports()[0].text.find("samples a second"), std::string::npos) << reports.Reports()[0].text;
    }
}

} // namespace
