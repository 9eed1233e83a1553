// Switches in the settings file and the blit-type name list.
#include <gtest/gtest.h>

#include "blit/BlitTypeRegistration.h"

#include "foundation/Ini.h"
#include "foundation/SettingsFile.h"
#include "objects/CNamedValueList.h"
#include "objects/DebugSwitch.h"
#include "tests/support/TempFolder.h"

TEST(DebugSwitchTest, LoadsAndSavesOnlyWithAKey)
{
    TempFolder dir;
    const std::string ini = dir.File("Config.INI");
    SettingsFile::SetFileAndSection(ini.c_str(), "Options");
    Ini_WriteInt(ini.c_str(), "Options", "Show Boxes", 1);
    {
        DebugSwitch stored("Show Boxes", "Show Boxes", "Debug", false);
        DebugSwitch loose("Loose", nullptr, "Debug", true);
        // A switch enters the global table when it is constructed, so the newest one is in the
        // last place.
        EXPECT_EQ(DebugSwitchBase::GetSwitch(DebugSwitchBase::GetSwitchCount() - 1), &loose);
        stored.Load();
        loose.Load();
        EXPECT_TRUE(stored.IsOn());
        // Without a key Load leaves the constructor's value, true, as it was.
        EXPECT_TRUE(loose.IsOn());
        stored.SetOn(false);
        stored.Save();
        loose.SetOn(false);
        loose.Save();
        EXPECT_EQ(Ini_ReadInt(ini.c_str(), "Options", "Show Boxes", 7), 0);
        // Save wrote nothing for the switch without a key, so the read returns its own fallback. 7
        // is neither 0 nor 1 and cannot be mistaken for a stored state.
        EXPECT_EQ(Ini_ReadInt(ini.c_str(), "Options", "Loose", 7), 7);
        EXPECT_STREQ(stored.GetName().CStr(), "Debug");
    }
    EXPECT_FALSE(LoadingMessagesSwitch().IsOn());
    // The file and section are process-wide settings, so they are pointed away from the temporary
    // folder before it goes.
    SettingsFile::SetFileAndSection(".\\Config.INI", "Options");
}

TEST(DebugSwitchTest, BlitTypeNamesStartWithNormal)
{
    RegisterBlitTypes();
    CNamedValueList& names = BlitTypeNames();
    EXPECT_EQ(&names, &BlitTypeNames());
    ASSERT_GE(names.GetCount(), 1u);
    EXPECT_STREQ(names.GetItemName(0), "Normal");
    EXPECT_EQ(names.GetValue(0), 0u);
}
