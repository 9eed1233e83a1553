/*
 * Checks how stored sound options reach the sound system and the music stream, and how changes get
 * back into the settings file. Applying the settings reads the stored texts, replaces unusable
 * ones and sets volumes, channel limit and stereo; the slider and mute functions change one
 * setting and store it. Sliders run from 0 to 3333: the master and music volumes are the slider
 * minus 3333, while the effects scale goes from 0.5 to 1. Tests store options first, act, then
 * compare the live values with the stored ones.
 */
#include "sound/SoundOptions.h"

#include <gtest/gtest.h>

#include <string>

#include "sound/TestSeams.h"
#include "tests/sound/StreamTestSupport.h"
#include "foundation/Ini.h"
#include "foundation/SettingsFile.h"
#include "platform/AudioDevice.h"
#include "shell/ShellSoundHooks.h"
#include "sound/MusicStream.h"

namespace
{

class SoundOptionsTest : public StreamTest
{
protected:
    void SetUp() override
    {
        StreamTest::SetUp();
        // Without the threaded stream, the music test can look at the player before and after a
        // single Update call.
        UseThreadedStream(false);
    }
    void TearDown() override
    {
        MusicStream::Shutdown();
        // Some cases switch the device to mono, which would otherwise carry over into later tests.
        GetSoundSystem()->SetStereo(true);
        StreamTest::TearDown();
    }
    static int32_t EffectVolume() { return GetSoundSystem()->GetDeviceVolume(); }
};

// What start-up makes of the stored settings, and what it writes back.
TEST_F(SoundOptionsTest, StartUpAppliesAndCorrectsTheStoredSettings)
{
    // One settings file and the live state it must lead to. The last two members are the texts
    // stored afterwards, where "absent" means the key is still not in the file: defaults that
    // start-up merely assumes are not written.
    struct Case
    {
        std::vector<std::pair<const char*, const char*>> stored;
        int32_t master;
        float scale;
        uint32_t channels;
        bool stereo;
        int32_t music;
        std::string storedScale, storedChannels;
    };
    // A master of 3000 gives 3000 - 3333 = -333. Effects scales of 0.2, 1.5 and nan become 1,
    // while 0.6 and 0.75 are kept. A channel count of 16 becomes 32, but 5 stays. Mutes change
    // only the live values: the muted scale is 0 while "0.6" stays stored.
    const Case cases[] = {
        {{}, 0, 1.0f, 32, true, -1112, "absent", "absent"},
        {{{"SFx Voume", "0.2"}, {"Sounds Mixing Channels", "16"}}, 0, 1.0f, 32, true, -1112, "1", "32"},
        {{{"SFx Voume", "1.5"}, {"Sounds Mixing Channels", "5"}}, 0, 1.0f, 5, true, -1112, "1", "5"},
        {{{"SFx Voume", "nan"}}, 0, 1.0f, 32, true, -1112, "1", "absent"},
        {{{"Master Volume", "3000"}, {"SFx Voume", "0.75"}, {"Music Volume", "-400"}, {"Stereo Sounds", "0"}},
         -333,
         0.75f,
         32,
         false,
         -400,
         "0.75",
         "absent"},
        {{{"Master Mute", "1"}, {"SFx Mute", "1"}, {"SFx Voume", "0.6"}, {"Music Mute", "1"}},
         -10000,
         0.0f,
         32,
         true,
         MusicStream::kOff,
         "0.6",
         "absent"},
        // Values outside their ranges are repaired as they are read (below).
        {{{"Master Volume", "-99999999999"}, {"Music Volume", "abc"}, {"Master Mute", "7"}, {"Stereo Sounds", "-1"}},
         0,
         1.0f,
         32,
         true,
         -1112,
         "absent",
         "absent"},
    };
    int i = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(i);
        // A new file for each case, so that no key stored by an earlier case is read again.
        SettingsFile::SetFileAndSection(folder_.File("Options" + std::to_string(i++) + ".ini").c_str(), "Options");
        for (const auto& [key, value] : c.stored)
            StoreOption(key, value);
        ApplySoundSettings();
        SoundSystem& system = *GetSoundSystem();
        EXPECT_EQ(system.GetMasterVolume(), c.master);
        EXPECT_EQ(system.GetEffectsVolumeScale(), c.scale);
        EXPECT_EQ(system.GetChannelLimit(), c.channels);
        EXPECT_EQ(system.IsStereo(), c.stereo);
        // The stereo setting has to reach the device too, not just the sound system's flag.
        EXPECT_EQ(AudioDevice_GetChannels(), c.stereo ? 2u : 1u);
        EXPECT_EQ(GetMusicStream().GetMusicVolume(), c.music);
        EXPECT_EQ(StoredOption("SFx Voume"), c.storedScale);
        EXPECT_EQ(StoredOption("Sounds Mixing Channels"), c.storedChannels);
    }
}

// What a value outside its range is stored as after start-up read it.
TEST_F(SoundOptionsTest, StartUpWritesRepairedValuesBack)
{
    // An unusable value goes back to its default, not to the nearest bound: a master of
    // -99999999999 becomes 3333, not 0. Text with a tail such as "12x" is refused as a whole
    // instead of being read as 12. The last row is a valid value, which must come through
    // unchanged.
    const std::pair<const char*, const char*> repaired[][2] = {
        {{"Master Volume", "-99999999999"}, {"Master Volume", "3333"}},
        {{"Master Volume", "4000"}, {"Master Volume", "3333"}},
        {{"Music Volume", "abc"}, {"Music Volume", "-1112"}},
        {{"Music Volume", "12x"}, {"Music Volume", "-1112"}},
        {{"Music Volume", "2147483647"}, {"Music Volume", "-1112"}},
        {{"Master Mute", "7"}, {"Master Mute", "0"}},
        {{"Music Mute", "-3"}, {"Music Mute", "0"}},
        {{"Stereo Sounds", "-1"}, {"Stereo Sounds", "1"}},
        {{"SFx Voume", "1e30"}, {"SFx Voume", "1"}},
        {{"Stereo Sounds", "1"}, {"Stereo Sounds", "1"}},
    };
    int i = 0;
    for (const auto& [stored, after] : repaired)
    {
        SCOPED_TRACE(stored.first + std::string("=") + stored.second);
        SettingsFile::SetFileAndSection(folder_.File("Repair" + std::to_string(i++) + ".ini").c_str(), "Options");
        StoreOption(stored.first, stored.second);
        ApplySoundSettings();
        EXPECT_EQ(StoredOption(after.first), after.second);
    }
}

TEST_F(SoundOptionsTest, TheShellsSettingsStepIsStartUps)
{
    // 5 differs from the default of 32, so the check fails if the shell's step does not read the
    // settings.
    StoreOption("Sounds Mixing Channels", "5");
    ShellSound_ApplySettings();
    EXPECT_EQ(GetSoundSystem()->GetChannelLimit(), 5u);
}

// Each case adds its keys to those stored before it.
TEST_F(SoundOptionsTest, TheDialogShowsTheStoredValuesOnItsSliders)
{
    struct Case
    {
        std::vector<std::pair<const char*, const char*>> stored;
        int32_t master, effects, music;
        bool musicMuted;
    };
    // Music shows 3333 - 1112 = 2221. A scale of 0.75 lies halfway between 0.5 and 1, and 1666.5
    // is cut to 1666. The last row stores only unusable values, which show as defaults, but its
    // music is still muted by the key from the row before.
    const Case cases[] = {
        {{}, 3333, 3333, 2221, false}, // the default music volume -1112
        {{{"SFx Voume", "0.75"}, {"Master Volume", "100"}, {"Music Mute", "1"}}, 100, 1666, 2221, true},
        {{{"SFx Voume", "0.1"}, {"Master Volume", "4000"}, {"Music Volume", "2147483647"}}, 3333, 3333, 2221, true},
    };
    for (const Case& c : cases)
    {
        for (const auto& [key, value] : c.stored)
            StoreOption(key, value);
        const SoundOptionsView view = SoundOptions_Read();
        EXPECT_EQ(view.slider[0], c.master);
        EXPECT_EQ(view.slider[1], c.effects);
        EXPECT_EQ(view.slider[2], c.music);
        EXPECT_FALSE(view.muted[0] || view.muted[1]);
        EXPECT_EQ(view.muted[2], c.musicMuted);
    }
}

// A slider applies and stores its value and clears its mute; the master
// at 0 silences every effect although nothing is muted.
TEST_F(SoundOptionsTest, MovingASliderStoresItsValueAndClearsItsMute)
{
    ApplySoundSettings();
    struct Case
    {
        SoundVolumeKind kind;
        int32_t value;
        const char *volumeKey, *muteKey, *stored;
    };
    // Effects at 1000 store 0.5 + 0.5 * 1000 / 3333 = 0.650015; music at 3000 stores 3000 - 3333 =
    // -333.
    const Case cases[] = {
        {SoundVolumeKind::Master, 0, "Master Volume", "Master Mute", "0"},
        {SoundVolumeKind::Effects, 1000, "SFx Voume", "SFx Mute", "0.650015"},
        {SoundVolumeKind::Music, 3000, "Music Volume", "Music Mute", "-333"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.volumeKey);
        // The mute is stored as set first, so that the "0" read below can only come from the
        // slider's move.
        StoreOption(c.muteKey, "1");
        SoundOptions_MoveSlider(c.kind, c.value);
        EXPECT_EQ(StoredOption(c.volumeKey), c.stored);
        EXPECT_EQ(StoredOption(c.muteKey), "0");
    }
    EXPECT_EQ(GetSoundSystem()->GetMasterVolume(), -3333);
    EXPECT_EQ(EffectVolume(), -3333); // silent
    EXPECT_FALSE(SoundOptions_Read().muted[0]);
    EXPECT_FLOAT_EQ(GetSoundSystem()->GetEffectsVolumeScale(), 0.650015f);
    EXPECT_EQ(GetMusicStream().GetMusicVolume(), -333);

    // The last argument is the slider's position. It gives the volume to return to when unmuting;
    // while muting, the live scale is 0 whatever the position.
    SoundOptions_SetMuted(SoundVolumeKind::Effects, true, 1000);
    EXPECT_EQ(GetSoundSystem()->GetEffectsVolumeScale(), 0.0f);
    EXPECT_EQ(StoredOption("SFx Mute"), "1");
    // The master was left at -3333 by its slider at 0, so unmuting it with 3333 is what lifts the
    // effects back to 0.
    SoundOptions_SetMuted(SoundVolumeKind::Master, false, 3333);
    SoundOptions_SetMuted(SoundVolumeKind::Effects, false, 3333);
    EXPECT_EQ(EffectVolume(), 0);
}

// Muting the music stops it at the stream's next update; unmuting with
// the slider at 3333 brings it back at full volume. A moved music slider
// takes effect at once.
TEST_F(SoundOptionsTest, TheMusicMuteActsAtTheStreamsNextUpdate)
{
    MakeMusic("Music/A.wav", 0.5, 440);
    MakeMusic("Music/B.wav", 0.5, 550);
    ApplySoundSettings();
    MusicStream& music = GetMusicStream();
    music.Reset(nullptr);
    music.Update(0.1f);
    ASSERT_TRUE(music.GetPlayer().IsPlaying());
    EXPECT_EQ(music.GetPlayer().GetVolume(), -1112);

    SoundOptions_SetMuted(SoundVolumeKind::Music, true, 2221);
    EXPECT_EQ(StoredOption("Music Mute"), "1");
    EXPECT_TRUE(music.GetPlayer().IsPlaying());
    music.Update(0.1f);
    EXPECT_FALSE(music.GetPlayer().IsPlaying());

    // 3333 is not the stored default position of 2221, so the volume of 0 below shows that the
    // position passed here is the one used.
    SoundOptions_SetMuted(SoundVolumeKind::Music, false, 3333);
    music.Update(0.1f);
    ASSERT_TRUE(music.GetPlayer().IsPlaying());
    // Asks the device buffer for its volume, not the player, to see that the change has reached
    // the sound itself.
    EXPECT_EQ(AudioBuffer_GetVolume(StreamState_GetBuffer(SoundTestSeams::StateOf(music.GetPlayer()))), 0);

    // For music, position 0 means off: the player stops instead of playing on at -3333. No Update
    // comes between these moves and their checks.
    SoundOptions_MoveSlider(SoundVolumeKind::Music, 0);
    EXPECT_FALSE(music.GetPlayer().IsPlaying());
    SoundOptions_MoveSlider(SoundVolumeKind::Music, 3000);
    EXPECT_TRUE(music.GetPlayer().IsPlaying());
    EXPECT_EQ(AudioBuffer_GetVolume(StreamState_GetBuffer(SoundTestSeams::StateOf(music.GetPlayer()))), -333);
}

} // namespace
