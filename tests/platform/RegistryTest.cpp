/*
 * Checks a registry kept in text files, with one store for the user and one for the machine.
 * Values are written and read back by key path and name, partly in child processes, to show that
 * they live on disk and not in memory. Other tests compare the store file itself, to show when a
 * write must leave it alone. Each test works in its own temporary user folders, so no real
 * settings are touched.
 */
#include "platform/Process.h"
#include "platform/Registry.h"
#include "platform/TestSeams.h"
#include "tests/support/ChildAction.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace
{

constexpr const char* kKey = "Software\\Pellorin\\Umbervaults";

// args: key path, value name, value
const ChildAction writeValue("registry-write", [](const std::vector<std::string>& args) {
    // Runs in the child process; the returned number is what ChildAction::Run gives the test. The
    // argument count is checked first, so a wrong call fails without reading past the list.
    return args.size() == 3 &&
                   Registry_WriteString(RegistryStore::User, args[0].c_str(), args[1].c_str(), args[2].c_str())
               ? 0
               : 1;
});

// args: key path, value name, expected value; 0 when the value reads back so
const ChildAction expectValue("registry-expect", [](const std::vector<std::string>& args) {
    std::string value;
    return args.size() == 3 && Registry_ReadString(RegistryStore::User, args[0].c_str(), args[1].c_str(), value) &&
                   value == args[2]
               ? 0
               : 1;
});

// Gives each test its own folders, and a reader that turns a failed lookup into a visible text.
class RegistryTest : public testing::Test
{
protected:
    std::string Read(RegistryStore store, const char* name, const char* key = kKey)
    {
        // A successful read overwrites this. A failed one must leave the string as it was, so
        // "(missing)" also shows that the output is not cleared.
        std::string value = "(missing)";
        Registry_ReadString(store, key, name, value);
        return value;
    }

    ScopedUserFolders folders_;
};

TEST_F(RegistryTest, AValueWrittenByOneProcessIsReadByTheNext)
{
    // Writer and reader are separate processes, so a value merely cached in memory could not pass.
    ASSERT_EQ(ChildAction::Run("registry-write", {kKey, "InstallPath", "/games/pellorin"}), 0);
    // Key path and value name are spelt in another case here and must still match.
    EXPECT_EQ(
        ChildAction::Run("registry-expect", {"software\\PELLORIN\\umbervaults", "installpath", "/games/pellorin"}), 0);
    EXPECT_EQ(Read(RegistryStore::User, "InstallPath"), "/games/pellorin");

    // A later write replaces the value and keeps the others.
    ASSERT_EQ(ChildAction::Run("registry-write", {kKey, "Serial", "1234"}), 0);
    ASSERT_EQ(ChildAction::Run("registry-write", {kKey, "InstallPath", "/opt/pellorin"}), 0);
    EXPECT_EQ(Read(RegistryStore::User, "InstallPath"), "/opt/pellorin");
    EXPECT_EQ(Read(RegistryStore::User, "Serial"), "1234");
    // The store stays readable for people.
    EXPECT_NE(TempFolder::ReadFile(folders_.UserProductFolder() + "Registry.ini")
                  .find("[Software\\Pellorin\\Umbervaults]\nInstallPath=/opt/pellorin\nSerial=1234\n"),
              std::string::npos);
}

// The game writes its folder at every start: the value the store holds is
// no save (here every save would fail); another value is.
TEST_F(RegistryTest, TheValueTheStoreHoldsIsNotSavedAgain)
{
    ASSERT_TRUE(Registry_WriteString(RegistryStore::User, kKey, "InstallPath", "/games/pellorin"));
    const std::string store = folders_.UserProductFolder() + "Registry.ini";
    const std::string before = TempFolder::ReadFile(store);
    // With saves failing, a true result below can only mean that nothing had to be written.
    FileSystem_FailSavesNamed("Registry.ini");
    EXPECT_TRUE(Registry_WriteString(RegistryStore::User, kKey, "InstallPath", "/games/pellorin"));
    EXPECT_TRUE(
        Registry_WriteString(RegistryStore::User, "software\\PELLORIN\\umbervaults", "installpath", "/games/pellorin"));
    EXPECT_FALSE(Registry_WriteString(RegistryStore::User, kKey, "InstallPath", "/opt/pellorin"));
    // A name the store does not hold yet is a change as well, so it needs a save and fails.
    EXPECT_FALSE(Registry_WriteString(RegistryStore::User, kKey, "Serial", "1234"));
    FileSystem_FailSavesNamed("");
    // Neither the skipped nor the failed writes may alter a byte of the store.
    EXPECT_EQ(TempFolder::ReadFile(store), before);
    EXPECT_EQ(Read(RegistryStore::User, "InstallPath"), "/games/pellorin");
}

TEST_F(RegistryTest, MachineStoreIsReadButNeverWritten)
{
    const std::string machineFile = folders_.MachineProductFolder() + "Registry.ini";
    const std::string machineText = "[Software\\Pellorin\\Umbervaults]\nInstallPath=/usr/games/pellorin\nLanguage=en\n";
    // The machine file is written directly, because the registry functions refuse to write that
    // store.
    folders_.Root().WriteText("machine/Pellorin Umbervaults/Registry.ini", machineText);
    ASSERT_TRUE(Registry_WriteString(RegistryStore::User, kKey, "InstallPath", "/home/me/pellorin"));

    EXPECT_EQ(Read(RegistryStore::User, "InstallPath"), "/home/me/pellorin");
    EXPECT_EQ(Read(RegistryStore::Machine, "InstallPath"), "/usr/games/pellorin");
    // The stores are not merged: Language exists only in the machine store, and a read of the user
    // store does not fall back to it.
    EXPECT_EQ(Read(RegistryStore::User, "Language"), "(missing)");
    EXPECT_EQ(Read(RegistryStore::Machine, "Language"), "en");

    // Trying the machine store first and falling back lands the value in the user store.
    EXPECT_FALSE(Registry_WriteString(RegistryStore::Machine, kKey, "Language", "fr"));
    EXPECT_TRUE(Registry_WriteString(RegistryStore::User, kKey, "Language", "fr"));
    EXPECT_EQ(Read(RegistryStore::User, "Language"), "fr");
    EXPECT_EQ(TempFolder::ReadFile(machineFile), machineText);

    // Without a machine store, reads from it find nothing.
    Process_SetEnvironmentVariable("XDG_CONFIG_DIRS", folders_.Root().File("nowhere").c_str());
    EXPECT_EQ(Read(RegistryStore::Machine, "Language"), "(missing)");
}

TEST_F(RegistryTest, AnyTextReadsBackAsWritten)
{
    // Each text would be damaged if stored plainly in an INI file: blanks would be trimmed, quotes
    // dropped, and "=", "[", ";" or a line break taken as syntax.
    const char* const texts[] = {
        "",
        " spaces around ",
        "a=b",
        "100%",
        "%41",
        "[not a section]",
        "; not a comment",
        "two\nlines\r\n",
        "\ttab",
        "Caf\xE9",
        "\"quoted\"",
        "'single'",
        "back\\slash",
    };
    for (const char* text : texts)
    {
        // The same text serves as key path, name and value, so all three must survive the trip,
        // even when empty.
        ASSERT_TRUE(Registry_WriteString(RegistryStore::User, text, text, text)) << text;
        EXPECT_EQ(Read(RegistryStore::User, text, text), text);
    }
    // Each name stayed its own value.
    EXPECT_EQ(Read(RegistryStore::User, "a=b", "a=b"), "a=b");
    // 41 is the hexadecimal code of 'A'. If a percent sign were stored without being escaped
    // itself, "%41" would decode to "A" and the two names would become one.
    EXPECT_EQ(Read(RegistryStore::User, "A", "%41"), "(missing)");
}

TEST_F(RegistryTest, AStoreThatCannotBeReadIsNotReplaced)
{
    // A folder where the store file belongs.
    folders_.Root().WriteText("config/Pellorin Umbervaults/Registry.ini/keep", "x");
    // The write must fail rather than remove the folder standing in its way; the file inside
    // proves that it is still there.
    EXPECT_FALSE(Registry_WriteString(RegistryStore::User, kKey, "A", "1"));
    EXPECT_EQ(folders_.Root().ReadText("config/Pellorin Umbervaults/Registry.ini/keep"), "x");
    EXPECT_EQ(Read(RegistryStore::User, "A"), "(missing)");
}

} // namespace
