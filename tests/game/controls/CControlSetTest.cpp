/*
 * Checks how a player's set of actions turns key, mouse and joystick state into presses, how its
 * bindings travel to and from an INI file, and how a new binding is captured from the next input.
 * The tests change the global input state by hand, move a fake clock and then call Poll or
 * CaptureBinding, so results depend on the order of these calls. The base fixture sends the
 * settings to a temporary file. A derived fixture adds a list with one sound, so that inputs
 * refused during a capture can be counted by its plays.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/Ini.h"
#include "foundation/LocalizationTable.h"
#include "foundation/LocalizedText.h"
#include "foundation/SettingsFile.h"
#include "game/controls/CControlSet.h"
#include "platform/TestSeams.h"
#include "platform/JoystickDevice.h"
#include "platform/Keys.h"
#include "shell/Joystick.h"
#include "shell/KeyboardState.h"
#include "shell/MouseState.h"
#include "sound/SoundList.h"
#include "tests/support/FileTestData.h"
#include "tests/support/TempFolder.h"

namespace
{

// The keyboard state and the settings file name are shared by the whole process, so both SetUp and
// TearDown reset them. A key left down by one test would otherwise count as held in the next.
class ControlSetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SettingsFile::SetFileAndSection(file_.c_str(), "Options");
        GetKeyboardState().ClearAll(true);
    }
    void TearDown() override
    {
        GetKeyboardState().ClearAll(true);
        SettingsFile::SetFileAndSection(".\\Config.INI", "Options");
    }
    // The game's set-up of one player's set, without loading.
    static void Define(CControlSet& set, uint32_t player)
    {
        // The arguments after the name are the press mode (0 repeats, 1 fires once per press, 2
        // fires while held), the repeat time and the lockout, both in milliseconds.
        set.DefineAction(0, "General", "Shoot", 1, 250, 0);
        set.DefineAction(1, "General", "Timeout", 1, 250, 0);
        if (player == 0)
        {
            set.SetBinding(0, KeyCode::Space, 0, 0x1, 0x1);
            set.SetBinding(1, KeyCode::Pause, 0, 0x100, 0x2);
        }
        else
        {
            // Timeout stays unbound for the other players, and key 76 differs from the first
            // player's keys, so a test can tell whose Shoot fired.
            set.SetBinding(0, 76, 0, 0x1, 0);
        }
        // Has to follow the bindings: what is set at this moment is what Load falls back to when a
        // stored value is missing or unusable.
        set.StoreDefaults();
    }
    std::string Read(const char* section, const char* key)
    {
        char buffer[128] = "";
        Ini_ReadString(file_.c_str(), section, key, buffer, sizeof buffer);
        return buffer;
    }
    void Press(int key) { GetKeyboardState().OnKeyDown(key); }
    void Release(int key) { GetKeyboardState().OnKeyUp(key); }

    TempFolder folder_;
    // Built from folder_, so it must be declared after it.
    std::string file_ = folder_.File("Config.INI");
    // Time stands still unless a test advances it, which makes the repeat and lockout results
    // exact.
    FakeClock clock_{10000};
    // Declared after clock_ so that it is destroyed first and the clock source does not outlive
    // the clock it points to.
    ScopedClockSource clockSource_{&clock_};
};

// A binding is stored as four decimal numbers: key, second key, joystick mask, mouse mask. Pause
// with the masks 0x100 and 0x2 thus reads 69,0,256,2. The section takes the joystick's name, and
// the player prefix is joined on without a space.
TEST_F(ControlSetTest, SectionsKeysAndControllerNumbers)
{
    // The last three arguments are the player's index, the controller id (-1 for none) and the
    // number of actions.
    CControlSet first(true, 0, -1, 2), second(true, 1, -1, 2), third(true, 2, -1, 2);
    Define(first, 0);
    Define(second, 1);
    first.Save(nullptr);
    second.Save(nullptr);
    EXPECT_EQ(Read("NO JOYSTICK Control Configuration", "General Shoot"), "57,0,1,1");
    EXPECT_EQ(Read("NO JOYSTICK Control Configuration", "General Timeout"), "69,0,256,2");
    EXPECT_EQ(Read("Player 2NO JOYSTICK Control Configuration", "General Shoot"), "76,0,1,0");
    EXPECT_EQ(Read("Options", "Controler ID Number"), "0");
    EXPECT_EQ(Read("Options", "Player 2 Controler ID Number"), "0");
    // The third set is neither defined nor saved, so this entry comes from its construction. The
    // file holds the controller id plus one, hence 0 for -1.
    EXPECT_EQ(Read("Options", "Player 3 Controler ID Number"), "0");
    EXPECT_EQ(first.GetControllerId(), -1);
    EXPECT_EQ(first.GetJoystick(), nullptr);
}

TEST_F(ControlSetTest, LoadRoundTripsNegativeMasksAndKeepsDefaultsForShortValues)
{
    {
        CControlSet set(true, 0, -1, 2);
        Define(set, 0);
        set.SetBinding(0, KeyCode::Space, 0, 0x80000001u, 0x1);
        set.Save(nullptr);
    }
    // Masks are written as signed 32-bit numbers: 0x80000001 becomes -2147483647, and loading must
    // bring the top bit back.
    EXPECT_EQ(Read("NO JOYSTICK Control Configuration", "General Shoot"), "57,0,-2147483647,1");
    // Two fields instead of four: the whole value is dropped, not merged, so the key stays Pause
    // and does not become 57.
    Ini_WriteString(file_.c_str(), "NO JOYSTICK Control Configuration", "General Timeout", "57,0");
    CControlSet set(true, 0, -1, 2);
    Define(set, 0);
    set.Load(nullptr);
    EXPECT_EQ(set.GetBinding(0).joystickMask, 0x80000001u);
    EXPECT_EQ(set.GetBinding(1).key, uint32_t(KeyCode::Pause));
    EXPECT_EQ(set.GetBinding(1).mouseMask, 0x2u);
    EXPECT_FALSE(set.HasChanges());
}

// A stored binding that names no key or button of this machine gives the
// action its default binding (so the ball can still be served), stored so;
// a binding the player cleared (all 0) is the player's and stays.
TEST_F(ControlSetTest, BindingsThatAreNoKeyOrButtonFallBackToTheDefault)
{
    const char* const section = "NO JOYSTICK Control Configuration";
    // Pairs of the stored text and the text expected after Load. One bad field rejects the whole
    // binding, as do a fifth field and a number too large for 32 bits. For the mouse mask 64 is
    // still accepted and 128 is not.
    const std::pair<const char*, const char*> cases[] = {
        {"-1,99999,-1,-1", "57,0,1,1"},
        {"512,0,1,1", "57,0,1,1"},
        {"57,-5,1,1", "57,0,1,1"},
        {"57,0,1,128", "57,0,1,1"},
        {"99999999999,0,0,0", "57,0,1,1"},
        {"57,0,1,1,9", "57,0,1,1"},
        {"abc", "57,0,1,1"},
        {"0,0,0,0", "0,0,0,0"},
        {"30,42,4,64", "30,42,4,64"},
    };
    for (const auto& [stored, after] : cases)
    {
        SCOPED_TRACE(stored);
        Ini_WriteString(file_.c_str(), section, "General Shoot", stored);
        CControlSet set(true, 0, -1, 2);
        Define(set, 0);
        set.Load(nullptr);
        EXPECT_EQ(Read(section, "General Shoot"), after);
        // Timeout had no entry before the first Load, so a missing binding is written out with its
        // default too.
        EXPECT_EQ(Read(section, "General Timeout"), "69,0,256,2");
    }
    // Here construction alone is enough: an id that fits no controller is replaced by 0, none, in
    // the file.
    Ini_WriteString(file_.c_str(), "Options", "Controler ID Number", "99999");
    CControlSet set(true, 0, -1, 2);
    EXPECT_EQ(Read("Options", "Controler ID Number"), "0");
}

TEST_F(ControlSetTest, PressModes)
{
    CControlSet set(false, 1, -1, 3);
    set.DefineAction(0, "General", "Once", 1, 250, 0);
    set.DefineAction(1, "General", "Repeat", 0, 250, 0);
    set.DefineAction(2, "General", "Held", 2, 250, 0);
    set.SetBinding(0, 10, 0, 0, 0);
    set.SetBinding(1, 11, 0, 0, 0);
    set.SetBinding(2, 12, 0, 0, 0);
    Press(10);
    Press(11);
    Press(12);
    std::string fired[3];
    // The polls fall at 0, 100, up to 700 ms, and each adds one character per action. The
    // repeating action therefore fires at 0, 300 and 600 ms, the polls with index 0, 3 and 6.
    for (int poll = 0; poll < 8; ++poll)
    {
        set.Poll(false);
        for (int a = 0; a < 3; ++a)
            fired[a] += set.IsPressed(a) ? '1' : '0';
        clock_.AdvanceMilliseconds(100);
    }
    EXPECT_EQ(fired[0], "10000000");
    // Presses at 0; repeats on the first polls past 250 and 500 ms.
    EXPECT_EQ(fired[1], "10010010");
    EXPECT_EQ(fired[2], "11111111");
    // A fire-once action needs a poll that sees the key up before a new press counts.
    Release(10);
    set.Poll(false);
    EXPECT_FALSE(set.IsPressed(0));
    Press(10);
    set.Poll(false);
    EXPECT_TRUE(set.IsPressed(0));
}

TEST_F(ControlSetTest, LockoutAcrossTheTickWrap)
{
    // The second start lies 256 ms before the 32-bit tick count wraps. 300 ms later the count is
    // 44, so a plain comparison of times would go wrong where a difference does not.
    for (uint32_t start : {10000u, 0xFFFFFF00u})
    {
        FakeClock clock(start);
        ScopedClockSource source(&clock);
        CControlSet set(false, 1, -1, 1);
        set.DefineAction(0, "General", "Shoot", 1, 250, 500);
        set.SetBinding(0, KeyCode::Space, 0, 0, 0);
        Press(KeyCode::Space);
        set.Poll(false);
        EXPECT_TRUE(set.IsPressed(0));
        Release(KeyCode::Space);
        set.Poll(false);
        clock.AdvanceMilliseconds(300);
        Press(KeyCode::Space);
        set.Poll(false);
        // 300 ms after the first shot is past the 250 but within the 500 of the lockout, so the
        // press is swallowed.
        EXPECT_FALSE(set.IsPressed(0)) << start;
        Release(KeyCode::Space);
        set.Poll(false);
        clock.AdvanceMilliseconds(300);
        Press(KeyCode::Space);
        set.Poll(false);
        // Now 600 ms after the first shot but 300 ms after the refused press: a refusal must not
        // restart the lockout.
        EXPECT_TRUE(set.IsPressed(0)) << start;
        Release(KeyCode::Space);
        set.Poll(false);
    }
}

TEST_F(ControlSetTest, BindingTakesExactMatchesAndChordsExcludeTheirParts)
{
    CControlSet set(false, 1, -1, 2);
    set.DefineAction(0, "General", "A", 1, 250, 0);
    set.DefineAction(1, "General", "B", 1, 250, 0);
    set.SetBinding(1, KeyCode::LetterA, KeyCode::LeftShift, 0x1, 0);
    // The same key pair moves to action 0 and is cleared from action 1. The joystick masks 0x3 and
    // 0x1 share a button but are not equal, so action 1 keeps its mask.
    set.SetBinding(0, KeyCode::LetterA, KeyCode::LeftShift, 0x3, 0);
    EXPECT_EQ(set.GetBinding(1).key, 0u);
    EXPECT_EQ(set.GetBinding(1).secondKey, 0u);
    EXPECT_EQ(set.GetBinding(1).joystickMask, 0x1u);

    set.SetBinding(0, KeyCode::LetterA, 0, 0, 0);
    set.SetBinding(1, KeyCode::LetterA, KeyCode::LeftShift, 0, 0);
    Press(KeyCode::LeftShift);
    Press(KeyCode::LetterA);
    // With both keys down the plain A of action 0 is matched as well, yet the chord wins and
    // action 0 stays silent.
    set.Poll(false);
    EXPECT_FALSE(set.IsPressed(0));
    EXPECT_TRUE(set.IsPressed(1));
    Release(KeyCode::LeftShift);
    Release(KeyCode::LetterA);
    set.Poll(false);
    Press(KeyCode::LetterA);
    set.Poll(false);
    EXPECT_TRUE(set.IsPressed(0));
    EXPECT_FALSE(set.IsPressed(1));
}

TEST_F(ControlSetTest, CaptureSteps)
{
    CControlSet set(false, 1, -1, 2);
    set.DefineAction(0, "General", "Shoot", 1, 250, 0);
    set.SetBinding(0, KeyCode::Space, 0, 0x4, 0);
    bool cancelled = false;

    // The first call starts the capture and returns false; later calls look at the input, and true
    // means the capture has ended, by a binding or by a cancel.
    EXPECT_FALSE(set.CaptureBinding(0, &cancelled));
    // Key code 1 cancels, and the old binding is kept.
    Press(1);
    EXPECT_TRUE(set.CaptureBinding(0, &cancelled));
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(set.GetBinding(0).key, uint32_t(KeyCode::Space));
    Release(1);

    EXPECT_FALSE(set.CaptureBinding(0, &cancelled));
    EXPECT_TRUE(set.IsCapturing());
    // A refused key does not end the capture, so the next calls carry on with it.
    Press(59);
    EXPECT_FALSE(set.CaptureBinding(0, &cancelled));
    Release(59);
    Press(KeyCode::LeftShift);
    EXPECT_FALSE(set.CaptureBinding(0, &cancelled));
    Press(KeyCode::LetterA);
    // Nothing is bound while the keys are down. Letting go completes the chord, with the key held
    // first as the second key.
    EXPECT_FALSE(set.CaptureBinding(0, &cancelled));
    Release(KeyCode::LetterA);
    Release(KeyCode::LeftShift);
    EXPECT_TRUE(set.CaptureBinding(0, &cancelled));
    EXPECT_FALSE(cancelled);
    const ControlBinding& b = set.GetBinding(0);
    EXPECT_EQ(b.key, uint32_t(KeyCode::LetterA));
    EXPECT_EQ(b.secondKey, uint32_t(KeyCode::LeftShift));
    // Capturing keys replaces the keys and leaves the joystick mask as it was.
    EXPECT_EQ(b.joystickMask, 0x4u);

    EXPECT_FALSE(set.CaptureBinding(0, &cancelled));
    // This code, 339, clears the action: the call ends at once, without waiting for the release,
    // and the joystick mask goes as well.
    Press(83 + 256);
    EXPECT_TRUE(set.CaptureBinding(0, &cancelled));
    EXPECT_EQ(set.GetBinding(0).key, 0u);
    EXPECT_EQ(set.GetBinding(0).joystickMask, 0u);
    DString text;
    set.DescribeBinding(0, text);
    EXPECT_TRUE(text.IsEmpty());
}

// The game polls its three sets every update before the dialog's capture
// step runs; while one captures, none may take the keyboard's pressed bits
// or fire.
// A click whose press and release both come between two polls fires once;
// one meant for a window over the game (the mouse ignored) never fires.
TEST_F(ControlSetTest, AClickBetweenTwoPollsIsOnePress)
{
    CControlSet set(true, 0, -1, 2);
    Define(set, 0);
    MouseState& mouse = GetMouseState();
    // The fixture resets the keyboard but not the mouse, so clicks left from earlier are drained
    // here.
    mouse.TakePressedButtons();
    auto click = [&](uint32_t button) {
        mouse.OnButtonDown(button, false);
        mouse.OnButtonUp(button);
    };
    std::string fired;
    auto poll = [&](bool ignoreMouse) {
        set.Poll(ignoreMouse);
        fired += set.IsPressed(0) ? 'S' : '-';
        fired += set.IsPressed(1) ? 'T' : '-';
        fired += ' ';
        clock_.AdvanceMilliseconds(300); // past the lockout
    };
    click(1);
    poll(false);
    poll(false);
    click(2);
    poll(false);
    click(1);
    // The ignored click is thrown away, not kept: the following poll, which does heed the mouse,
    // stays silent too.
    poll(true);
    poll(false);
    EXPECT_EQ(fired, "S- -- -T -- -- ");
    mouse.ClearButtonEvents();
}

TEST_F(ControlSetTest, ACaptureFreezesThePollsOfEverySet)
{
    CControlSet sets[3] = {{false, 0, -1, 2}, {false, 1, -1, 2}, {false, 2, -1, 2}};
    for (uint32_t player = 0; player < 3; ++player)
        Define(sets[player], player);
    // One update of the game: an optional tap, the polls of all three sets, then the capture step
    // of the first. The tap is over before the polls, so it survives only as a pressed bit.
    auto frame = [&](int tapped) {
        if (tapped)
        {
            Press(tapped);
            Release(tapped);
        }
        for (CControlSet& set : sets)
            set.Poll(true);
        bool cancelled = false;
        return sets[0].CaptureBinding(0, &cancelled);
    };

    EXPECT_FALSE(frame(0));
    EXPECT_TRUE(CControlSet::IsAnySetCapturing());
    EXPECT_TRUE(frame(KeyCode::LetterA)) << "a tap between two frames binds";
    EXPECT_EQ(sets[0].GetBinding(0).key, uint32_t(KeyCode::LetterA));
    EXPECT_FALSE(CControlSet::IsAnySetCapturing());

    EXPECT_FALSE(frame(0));
    // Key 76 is bound to Shoot in the second set, which would fire on it if its poll were not
    // frozen.
    Press(76);
    EXPECT_FALSE(frame(0));
    EXPECT_FALSE(sets[1].IsPressed(0)) << "player 2's Shoot does not fire during the capture";
    Release(76);
    EXPECT_TRUE(frame(0));
    EXPECT_EQ(sets[0].GetBinding(0).key, 76u);

    Press(76);
    sets[0].Poll(true);
    EXPECT_TRUE(sets[0].IsPressed(0)) << "polls work again";
}

TEST_F(ControlSetTest, DescribeBinding)
{
    CControlSet set(true, 0, -1, 1);
    set.DefineAction(0, "General", "Shoot", 1, 250, 0);
    // Mouse bit 0x1 is button 1 and 0x40 is the wheel turned up. The second key is named first, a
    // plus joins the parts of one device and a comma separates devices.
    set.SetBinding(0, KeyCode::LetterA, KeyCode::LeftShift, 0, 0x1 | 0x40);
    DString text;
    set.DescribeBinding(0, text);
    std::string expected = std::string(GetKeyboardState().GetKeyName(KeyCode::LeftShift).CStr()) + "+" +
                           GetKeyboardState().GetKeyName(KeyCode::LetterA).CStr() + ", Mouse Button 1+Wheel Up";
    EXPECT_EQ(std::string(text.CStr()), expected);
}

TEST_F(ControlSetTest, KeyAndJoystickNamesFollowTheLocalisationFile)
{
    folder_.WriteText("Local.txt", "ENGLISH: No Key Mapping[END] (Name of a key the system has no name for)\r\n"
                                   "LOCALIZED: Sans nom[END]\r\n"
                                   "\r\n"
                                   "ENGLISH: NO JOYSTICK[END] (Name of the controller when none is selected or "
                                   "it cannot be opened)\r\n"
                                   "LOCALIZED: PAS DE MANETTE[END]\r\n");
    // Loaded before the set is built, since the translated joystick name becomes part of the
    // section name under which the bindings are saved.
    LocalizationTable::GetGlobal().Load(folder_.File("Local.txt").c_str());
    {
        CControlSet set(true, 0, -1, 1);
        set.DefineAction(0, "General", "Shoot", 1, 250, 0);
        set.SetBinding(0, 500, 0, 0, 0); // a code the system has no name for
        set.Save(nullptr);
        DString text;
        set.DescribeBinding(0, text);
        EXPECT_STREQ(text.CStr(), "Sans nom");
    }
    LocalizationTable::GetGlobal().Unload();
    EXPECT_EQ(Read("PAS DE MANETTE Control Configuration", "General Shoot"), "500,0,0,0");

    // Counts how often each English text is registered; a second copy of one would give 2.
    int registrations[3] = {};
    for (uint32_t i = 0; i < LocalizedText_GetRegisteredCount(); ++i)
    {
        std::string english = LocalizedText_GetRegistered(i).text->GetEnglish();
        registrations[0] += english == "No Key Mapping";
        registrations[1] += english == "NO JOYSTICK";
        registrations[2] += english == "Button";
    }
    EXPECT_EQ(registrations[0], 1);
    EXPECT_EQ(registrations[1], 1);
    EXPECT_EQ(registrations[2], 1);
}

TEST_F(ControlSetTest, AnotherPadAtTheSameNumberSwitchesSections)
{
    int number = JoystickDevice_AttachVirtual("Pad A", 2, 4, 0);
    ASSERT_GE(number, 0);
    CControlSet set(true, 0, -1, 1);
    set.SetController(number);
    EXPECT_EQ(set.GetControllerId(), number);
    EXPECT_EQ(Read("Options", "Controler ID Number"), std::to_string(number + 1));
    set.DefineAction(0, "General", "Shoot", 1, 250, 0);
    set.SetBinding(0, KeyCode::Space, 0, 0x1, 0);
    set.StoreDefaults();
    set.Load(nullptr);
    // Changed after Load and not saved by the test, so the later check on the Pad A section shows
    // that the change is not lost when the pad is swapped.
    set.SetBinding(0, KeyCode::LetterA, 0, 0x1, 0);

    JoystickDevice_CloseAll();
    JoystickDevice_DetachVirtual(number);
    // The new pad must get the same number, or the set would not meet a changed name behind an
    // unchanged id.
    ASSERT_EQ(JoystickDevice_AttachVirtual("Pad B", 2, 4, 0), number);
    // The clock has not moved, so the throttled check does not notice the swap until
    // kCheckInterval has passed.
    EXPECT_FALSE(set.RefreshControllerThrottled());
    clock_.AdvanceMilliseconds(CControlSet::kCheckInterval);
    EXPECT_TRUE(set.RefreshControllerThrottled());
    EXPECT_STREQ(set.GetJoystickName().CStr(), "Pad B");
    EXPECT_EQ(Read("Pad A Control Configuration", "General Shoot"), "30,0,1,0");
    EXPECT_EQ(set.GetBinding(0).key, uint32_t(KeyCode::LetterA)); // nothing stored for B: the bindings stay
    EXPECT_FALSE(set.RefreshController());

    JoystickDevice_CloseAll();
    JoystickDevice_DetachVirtual(number);
}

// The capture's refusals play "Player Error.wav" from the sound list; the
// list's usage stamp counts every play, with or without an audio device.
class ControlSetCaptureSoundTest : public ControlSetTest
{
protected:
    void SetUp() override
    {
        ControlSetTest::SetUp();
        // A 16-bit mono WAV of four silent samples.
        std::string wav("RIFF\x2c\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x22\x56\0\0\x44\xac\0\0\x02\0\x10\0"
                        "data\x08\0\0\0\0\0\0\0\0\0\0\0",
                        52);
        // The explicit length of 52 keeps the zero bytes, at the first of which the string would
        // otherwise end: 44 bytes of header and 8 of samples.
        folder_.WriteText("Sounds/Player Error.wav", wav);
        data_ = std::make_unique<ScopedDataFolder>(folder_.Path());
        // Exactly one sound must load, because ErrorSounds reads the entry at index 0.
        ASSERT_EQ(GetSoundList().Reload("Sounds", "Sounds", ".wav", ".ogg"), 1u);
        GetMouseState().TakeWheelDelta();
    }
    // Undoes SetUp in reverse: the sound list goes first, then the data folder, then the base
    // fixture.
    void TearDown() override
    {
        GetSoundList().Reload("Sounds", "No Such Folder", ".wav", ".ogg");
        data_.reset();
        ControlSetTest::TearDown();
    }
    std::unique_ptr<ScopedDataFolder> data_;
    static uint32_t ErrorSounds() { return GetSoundList().GetUsageStamp(0)->totalUses; }
};

TEST_F(ControlSetCaptureSoundTest, RefusedKeysAndWheelTurnsPlayTheErrorSound)
{
    CControlSet set(true, 0, -1, 2);
    set.DefineAction(0, "General", "Shoot", 1, 250, 0);   // once
    set.DefineAction(1, "General", "Timeout", 0, 250, 0); // repeat
    set.SetBinding(0, KeyCode::Space, 0, 0x4, 0x1);
    set.SetBinding(1, KeyCode::Pause, 0, 0, 0x2);
    bool cancelled = false;

    // F1 is refused and the capture goes on; the next key binds.
    EXPECT_FALSE(set.CaptureBinding(0, &cancelled));
    Press(59);
    EXPECT_FALSE(set.CaptureBinding(0, &cancelled));
    EXPECT_EQ(ErrorSounds(), 1u);
    // The old key reads 0 while the capture runs; a cancel would bring it back.
    EXPECT_EQ(set.GetBinding(0).key, 0u);
    Release(59);
    Press(KeyCode::LetterA);
    EXPECT_FALSE(set.CaptureBinding(0, &cancelled));
    Release(KeyCode::LetterA);
    EXPECT_TRUE(set.CaptureBinding(0, &cancelled));
    EXPECT_EQ(set.GetBinding(0).key, uint32_t(KeyCode::LetterA));
    EXPECT_EQ(ErrorSounds(), 1u);

    // A wheel turn binds in once mode and is refused in repeat mode.
    struct Case
    {
        uint32_t action;
        float turn;
        uint32_t mouse;
        // The running total of the test, not the plays of one case: the F1 refusal makes it 1, and
        // the refused wheel turn makes it 2.
        uint32_t sounds;
    };
    const Case cases[] = {{0, 1.0f, 0x40, 1}, {0, -1.0f, 0x20, 1}, {1, 1.0f, 0, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "action " << c.action << " turn " << c.turn);
        const uint32_t before = set.GetBinding(c.action).mouseMask;
        EXPECT_FALSE(set.CaptureBinding(c.action, &cancelled));
        GetMouseState().AddWheel(c.turn);
        EXPECT_FALSE(set.CaptureBinding(c.action, &cancelled));
        EXPECT_EQ(ErrorSounds(), c.sounds);
        // A mouse value of 0 marks a refused turn. That capture is still open, so it is cancelled
        // with key 1 and the earlier mask must return.
        if (c.mouse != 0)
        {
            EXPECT_TRUE(set.CaptureBinding(c.action, &cancelled));
            EXPECT_EQ(set.GetBinding(c.action).mouseMask, c.mouse);
        }
        else
        {
            EXPECT_TRUE(set.IsCapturing());
            Press(1);
            EXPECT_TRUE(set.CaptureBinding(c.action, &cancelled));
            Release(1);
            EXPECT_TRUE(cancelled);
            EXPECT_EQ(set.GetBinding(c.action).mouseMask, before);
        }
    }
}

TEST_F(ControlSetTest, CaptureOfAJoystickButtonKeepsTheKeysAndTheMouse)
{
    int number = JoystickDevice_AttachVirtual("Pad C", 2, 4, 0);
    ASSERT_GE(number, 0);
    {
        CControlSet set(false, 0, -1, 1);
        set.SetController(number);
        // Without an opened joystick the button below could not reach the capture.
        ASSERT_NE(set.GetJoystick(), nullptr);
        set.DefineAction(0, "General", "Shoot", 1, 250, 0);
        set.SetBinding(0, KeyCode::Space, KeyCode::LeftShift, 0x4, 0x1);
        bool cancelled = false;
        EXPECT_FALSE(set.CaptureBinding(0, &cancelled));
        JoystickDevice_SetVirtualButton(number, 1, true);
        EXPECT_FALSE(set.CaptureBinding(0, &cancelled));
        JoystickDevice_SetVirtualButton(number, 1, false);
        EXPECT_TRUE(set.CaptureBinding(0, &cancelled));
        EXPECT_FALSE(cancelled);
        const ControlBinding& b = set.GetBinding(0);
        EXPECT_EQ(b.key, uint32_t(KeyCode::Space));
        EXPECT_EQ(b.secondKey, uint32_t(KeyCode::LeftShift));
        // Button index 1 is bit 1, so the mask is 0x2; it replaces 0x4 and is not added to it.
        EXPECT_EQ(b.joystickMask, 0x2u);
        EXPECT_EQ(b.mouseMask, 0x1u);
    }
    JoystickDevice_CloseAll();
    JoystickDevice_DetachVirtual(number);
}

} // namespace
