// The sound options dialog over a settings file in a temporary folder: what
// it shows when it opens, its mute boxes and sliders handing their changes
// to the stored settings, the sliders' tracking flags following the boxes,
// its hot keys and closing.
#include "sound/SoundOptionsDialog.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/sound/StreamTestSupport.h"
#include "foundation/Ini.h"
#include "foundation/LocalizedText.h"
#include "foundation/SettingsFile.h"
#include "images/CFrame.h"
#include "tests/images/FrameTestHelpers.h"
#include "tests/images/KnownWidthFont.h"
#include "tests/shell/ShellTestFixture.h"
#include "shell/TypedKeys.h"
#include "sound/MusicStream.h"
#include "ui/CJButton.h"
#include "ui/CJCheckBox.h"
#include "ui/CJSlider.h"
#include "ui/CScreenWindow.h"
#include "ui/JWindowToolkit.h"
#include "ui/TestSeams.h"

namespace
{

constexpr SoundVolumeKind kKinds[3] = {SoundVolumeKind::Master, SoundVolumeKind::Effects, SoundVolumeKind::Music};
const char* const kMuteKeys[3] = {"Master Mute", "SFx Mute", "Music Mute"};

// The stream tests' sound system and settings under a 640 x 480 screen window.
class SoundOptionsDialogTest : public StreamTest
{
protected:
    void SetUp() override
    {
        StreamTest::SetUp();
        UseThreadedStream(false);
        PrepareFrameTests();
        JWindow_ResetToolkit();
        JWindow_GetToolkit().defaultFont = &font_;
        ResetShellInput();
        frame_.Create(640, 480, 32);
        screen_ = new CScreenWindow(&frame_, nullptr);
    }
    void TearDown() override
    {
        UiTestSeams::DeleteWindow(screen_);
        JWindow_ResetToolkit();
        ResetShellInput();
        MusicStream::Shutdown();
        StreamTest::TearDown();
    }
    SoundOptionsDialog* Open()
    {
        auto* dialog = new SoundOptionsDialog(screen_);
        screen_->OpenModalWindow(dialog, WindowPlacement::kCentred);
        return dialog;
    }
    bool IsOpen() const { return screen_->GetFirstChild() != nullptr; }
    // Each slider's tracking flag equals its box's state.
    static void ExpectTrackingFollowsTheBoxes(SoundOptionsDialog* dialog)
    {
        for (SoundVolumeKind kind : kKinds)
            EXPECT_EQ(dialog->GetSlider(kind)->IsTracking(), dialog->GetMuteBox(kind)->GetChecked() != 0) << int(kind);
    }

    ScopedScreenDepth depth_{32};
    KnownWidthFont font_;
    CFrame frame_;
    CScreenWindow* screen_ = nullptr;
};

TEST_F(SoundOptionsDialogTest, ItOpensWithTheStoredValuesAndTheMutedSlidersTracking)
{
    SoundOptionsDialog* first = Open();
    EXPECT_EQ(std::string(first->GetTextCStr()), "Sound Options");
    EXPECT_TRUE(first->IsNavigable());
    const uint32_t defaults[3] = {3333, 3333, 2221}; // the default music volume -1112
    for (SoundVolumeKind kind : kKinds)
    {
        CJSlider* slider = first->GetSlider(kind);
        EXPECT_EQ(slider->GetValue(), defaults[uint32_t(kind)]);
        EXPECT_EQ(slider->GetRange(), 3334u) << "0..3333";
        EXPECT_EQ(slider->Width(), 125);
        EXPECT_GE(first->Width(), slider->GetRect().right) << "the dialog grew to fit";
        EXPECT_EQ(std::string(first->GetMuteBox(kind)->GetTextCStr()), "Mute");
        EXPECT_EQ(first->GetMuteBox(kind)->GetChecked(), 0);
    }
    ExpectTrackingFollowsTheBoxes(first);
    EXPECT_EQ(std::string(first->GetDoneButton()->GetTextCStr()), "DONE");
    EXPECT_EQ(first->GetDefaultButton(), first->GetDoneButton());
    EXPECT_EQ(first->GetCancelButton(), first->GetDoneButton());
    // Below the sliders.
    EXPECT_GT(first->GetDoneButton()->GetRect().top, first->GetSlider(SoundVolumeKind::Music)->GetRect().bottom);
    first->Close();

    StoreOption("Master Volume", "100");
    StoreOption("SFx Voume", "0.75");
    StoreOption("Music Mute", "1");
    StoreOption("SFx Mute", "1");
    SoundOptionsDialog* dialog = Open();
    EXPECT_EQ(dialog->GetSlider(SoundVolumeKind::Master)->GetValue(), 100u);
    EXPECT_EQ(dialog->GetSlider(SoundVolumeKind::Effects)->GetValue(), 1666u);
    EXPECT_EQ(dialog->GetMuteBox(SoundVolumeKind::Master)->GetChecked(), 0);
    EXPECT_EQ(dialog->GetMuteBox(SoundVolumeKind::Effects)->GetChecked(), 1);
    EXPECT_EQ(dialog->GetMuteBox(SoundVolumeKind::Music)->GetChecked(), 1);
    ExpectTrackingFollowsTheBoxes(dialog);
    EXPECT_TRUE(dialog->GetSlider(SoundVolumeKind::Music)->IsTracking());
}

// A box applies and stores its state; a moved slider applies and stores
// its value and unchecks its box. The master at 0 silences every effect
// without checking its box.
TEST_F(SoundOptionsDialogTest, BoxesMuteAndMovedSlidersUncheckTheirBoxes)
{
    ApplySoundSettings();
    SoundOptionsDialog* dialog = Open();
    for (SoundVolumeKind kind : kKinds)
    {
        dialog->GetMuteBox(kind)->Click();
        EXPECT_EQ(dialog->GetMuteBox(kind)->GetChecked(), 1);
        EXPECT_EQ(StoredOption(kMuteKeys[uint32_t(kind)]), "1");
        ExpectTrackingFollowsTheBoxes(dialog);
    }
    EXPECT_EQ(GetSoundSystem()->GetMasterVolume(), -10000);
    EXPECT_EQ(GetSoundSystem()->GetEffectsVolumeScale(), 0.0f);
    EXPECT_EQ(GetMusicStream().GetMusicVolume(), MusicStream::kOff);

    struct Case
    {
        SoundVolumeKind kind;
        uint32_t value;
        const char *volumeKey, *stored;
    };
    const Case cases[] = {
        {SoundVolumeKind::Master, 0, "Master Volume", "0"},
        {SoundVolumeKind::Effects, 1000, "SFx Voume", "0.650015"},
        {SoundVolumeKind::Music, 3000, "Music Volume", "-333"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.volumeKey);
        dialog->GetSlider(c.kind)->SetValue(c.value, false);
        EXPECT_EQ(dialog->GetMuteBox(c.kind)->GetChecked(), 0);
        EXPECT_EQ(StoredOption(c.volumeKey), c.stored);
        EXPECT_EQ(StoredOption(kMuteKeys[uint32_t(c.kind)]), "0");
        ExpectTrackingFollowsTheBoxes(dialog);
    }
    EXPECT_EQ(GetSoundSystem()->GetMasterVolume(), -3333);
    EXPECT_EQ(GetSoundSystem()->GetDeviceVolume(), -3333) << "every effect is silent";
    EXPECT_FLOAT_EQ(GetSoundSystem()->GetEffectsVolumeScale(), 0.650015f);
    EXPECT_EQ(GetMusicStream().GetMusicVolume(), -333);

    // Unchecking a box brings back its slider's volume.
    dialog->GetMuteBox(SoundVolumeKind::Music)->Click();
    dialog->GetMuteBox(SoundVolumeKind::Music)->Click();
    EXPECT_EQ(GetMusicStream().GetMusicVolume(), -333);
    EXPECT_EQ(StoredOption("Music Mute"), "0");
}

// The three boxes and the button have hot keys of their own; a box's hot
// key clicks it; the default-button key and Escape both press DONE, which
// closes the dialog keeping the changes.
TEST_F(SoundOptionsDialogTest, HotKeysClickTheBoxesAndDoneClosesKeepingChanges)
{
    for (int closeKey : {TypedKey::kDefaultButton, TypedKey::kEscape})
    {
        SoundOptionsDialog* dialog = Open();
        std::set<int> keys;
        for (SoundVolumeKind kind : kKinds)
            keys.insert(dialog->GetMuteBox(kind)->GetHotKey());
        keys.insert(dialog->GetDoneButton()->GetHotKey());
        EXPECT_EQ(keys.size(), 4u);
        EXPECT_EQ(keys.count(0), 0u);

        CJCheckBox* box = dialog->GetMuteBox(SoundVolumeKind::Effects);
        const int wasChecked = box->GetChecked();
        EXPECT_TRUE(dialog->OnHotKey(box->GetHotKey()));
        EXPECT_NE(box->GetChecked(), wasChecked);
        EXPECT_EQ(StoredOption("SFx Mute"), wasChecked ? "0" : "1");
        ExpectTrackingFollowsTheBoxes(dialog);

        dialog->SetActive(true);
        EXPECT_TRUE(dialog->OnKeyDown(closeKey));
        screen_->Update(0.016f);
        EXPECT_FALSE(IsOpen()) << closeKey;
    }
    EXPECT_EQ(StoredOption("SFx Mute"), "0") << "checked, then unchecked";
}

// The option texts no window shows are registered for the translators.
TEST_F(SoundOptionsDialogTest, TheUnshownOptionTextsAreRegistered)
{
    std::set<std::string> registered;
    for (uint32_t i = 0; i < LocalizedText_GetRegisteredCount(); ++i)
        registered.insert(LocalizedText_GetRegistered(i).text->GetEnglish());
    for (const char* text : {"Voiceovers", "On", "Off", "Stereo", "Stereophonic", "Mono", "Sound Mixing", "Best",
                             "Faster", "Sound Options", "Sfx Volume"})
        EXPECT_EQ(registered.count(text), 1u) << text;
}

} // namespace
