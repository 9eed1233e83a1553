// The players' default bindings, the toolkit's input set and saved
// bindings that win.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/Ini.h"
#include "foundation/SettingsFile.h"
#include "game/controls/CControlSet.h"
#include "game/controls/DefaultControls.h"
#include "platform/TestSeams.h"
#include "shell/KeyboardState.h"
#include "tests/support/TempFolder.h"
#include "ui/JWindowToolkit.h"

namespace
{
// Checks the default bindings that SetDefaultControlBindings builds for players 0 to 3, then how
// they behave under polling and against a settings file. The fixture points the settings at a
// temporary Config.INI, clears the global keyboard and puts a fake clock in place, so time moves
// only when a test advances it. A test builds a set, feeds key events to the keyboard state,
// advances the clock, polls the set and reads its actions. The toolkit keeps a plain pointer to
// player 0's set, so tests clear it before that set is destroyed.
class DefaultControlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SettingsFile::SetFileAndSection(file_.c_str(), "Options");
        GetKeyboardState().ClearAll(true);
        SetJWindowInputBindings(nullptr, 0, -1);
    }
    void TearDown() override
    {
        GetKeyboardState().ClearAll(true);
        SetJWindowInputBindings(nullptr, 0, -1);
        SettingsFile::SetFileAndSection(".\\Config.INI", "Options");
    }

    // Members are initialised in this order: file_ needs folder_ to exist, and clockSource_ takes
    // the address of clock_.
    TempFolder folder_;
    std::string file_ = folder_.File("Config.INI");
    FakeClock clock_{10000};
    ScopedClockSource clockSource_{&clock_};
};

struct Expected
{
    uint32_t key;
    uint32_t joystick;
    uint32_t mouse;
};

TEST_F(DefaultControlsTest, EachPlayerGetsTheTableAndOnlyPlayerZeroDrivesTheWindows)
{
    // Rows are players and columns are the actions, Shoot then Timeout. Player 3 gets both actions
    // with nothing bound to them.
    const Expected table[4][2] = {
        {{57, 1, 1}, {69, 256, 2}},
        {{76, 1, 0}, {0, 0, 0}},
        {{29, 1, 0}, {0, 0, 0}},
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (uint32_t player = 0; player < 4; ++player)
    {
        std::unique_ptr<CControlSet> set(SetDefaultControlBindings(player));
        ASSERT_NE(set, nullptr);
        ASSERT_EQ(set->GetActionCount(), 2u);
        EXPECT_STREQ(set->GetBinding(kActionShoot).name.CStr(), "Shoot");
        EXPECT_STREQ(set->GetBinding(kActionTimeout).name.CStr(), "Timeout");
        EXPECT_STREQ(set->GetActionGroup(kActionShoot).CStr(), "General");
        for (uint32_t action = 0; action < 2; ++action)
        {
            const ControlBinding& b = set->GetBinding(action);
            EXPECT_EQ(b.key, table[player][action].key) << player << " " << action;
            EXPECT_EQ(b.secondKey, 0u);
            EXPECT_EQ(b.joystickMask, table[player][action].joystick) << player << " " << action;
            EXPECT_EQ(b.mouseMask, table[player][action].mouse) << player << " " << action;
            EXPECT_EQ(b.pressMode, uint32_t(ControlBinding::kOnce));
            EXPECT_EQ(b.repeatInterval, 250u);
        }
        JWindowToolkit& toolkit = JWindow_GetToolkit();
        if (player == 0)
        {
            EXPECT_EQ(toolkit.inputControlSet, set.get());
            EXPECT_EQ(toolkit.inputFlag, 1);
            EXPECT_EQ(toolkit.inputPlayer, 0);
            // The set dies at the end of this pass, so the toolkit must let go of it. Clearing it
            // also means that a pointer found for players 1 to 3 would be their own doing.
            SetJWindowInputBindings(nullptr, 0, -1);
        }
        else
            EXPECT_EQ(toolkit.inputControlSet, nullptr);
    }
}

TEST_F(DefaultControlsTest, AHeldSpaceBarShootsOnceAndSavedBindingsWin)
{
    std::unique_ptr<CControlSet> set(SetDefaultControlBindings(0));
    SetJWindowInputBindings(nullptr, 0, -1);
    int shots = 0;
    GetKeyboardState().OnKeyDown(57);
    // Five polls 17 ms apart cover 85 ms, with the key down throughout; the press counts in one of
    // them.
    for (int i = 0; i < 5; ++i)
    {
        clock_.AdvanceMilliseconds(17);
        set->Poll(true);
        shots += set->IsPressed(kActionShoot) ? 1 : 0;
    }
    EXPECT_EQ(shots, 1);
    GetKeyboardState().OnKeyUp(57);
    clock_.AdvanceMilliseconds(17);
    // This poll lets the set see the key up, so that the next key down counts as a new press.
    set->Poll(true);
    GetKeyboardState().OnKeyDown(57);
    clock_.AdvanceMilliseconds(17);
    set->Poll(true);
    EXPECT_TRUE(set->IsPressed(kActionShoot)) << "a new press";

    Ini_WriteString(file_.c_str(), "NO JOYSTICK Control Configuration", "General Shoot", "30,0,1,1");
    std::unique_ptr<CControlSet> saved(SetDefaultControlBindings(0));
    SetJWindowInputBindings(nullptr, 0, -1);
    EXPECT_EQ(saved->GetBinding(kActionShoot).key, 30u);
    // The saved key 30 replaced the binding but not the default behind it, so restoring brings
    // back 57.
    saved->RestoreDefaults();
    EXPECT_EQ(saved->GetBinding(kActionShoot).key, 57u) << "the defaults stay the table's";
}

} // namespace
