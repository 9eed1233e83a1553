/*
 * Checks the reading, writing, repair and tidying of ini settings files on real files in a
 * temporary folder. A test puts text or keys into the file, calls the Ini_ or SettingsFile
 * functions, and then compares the value returned, the text left on disk and the reports shown to
 * the player. ReportCapture collects those reports, so it has to exist before the call that may
 * raise one. Some state outlives a single call, such as the chosen settings file, the current
 * folder and the memory of what was already reported, and the tests that change the first two put
 * them back.
 */
#include "foundation/Ini.h"
#include "foundation/SettingsFile.h"

#include <gtest/gtest.h>

#include "tests/support/ReportCapture.h"

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/DString.h"
#include "platform/Profile.h"
#include "platform/TestSeams.h"
#include "tests/support/TempFolder.h"

namespace
{
namespace fs = std::filesystem;

// Gives each test its own folders and one settings file path. The member order matters: dir_
// refers to the root folder held by folders_, and file_ is built from dir_, so folders_ has to be
// constructed first.
class IniTest : public testing::Test
{
protected:
    ScopedUserFolders folders_;
    const TempFolder& dir_ = folders_.Root();
    const std::string file_ = dir_.File("Game.CFG");
    const char* File() const { return file_.c_str(); }
};

TEST_F(IniTest, WritingIntoANewFileMakesTheSectionAndKeys)
{
    Ini_WriteInt(File(), "  Options", "Volume", 80); // leading blanks of the section are dropped
    Ini_WriteBool(File(), "Options", "Music", true);
    Ini_WriteFloat(File(), "Options", "Gamma", 0.1f);
    // Floats are written with six significant digits, so 1234567 comes back as 1.23457e+06 and
    // loses its last digit.
    Ini_WriteFloat(File(), "Options", "Scale", 1234567.0f);
    // The 0x01 marks are dropped from both key and value on writing. The value's literal is split
    // because "\x01ace" would be read as one long hex escape.
    Ini_WriteString(File(), "\tKeys", "Fi\x01re",
                    "Sp\x01\x01"
                    "ace");
    EXPECT_EQ(dir_.ReadText("Game.CFG"), "[Options]\n"
                                         "Volume=80\n"
                                         "Music=1\n"
                                         "Gamma=0.1\n"
                                         "Scale=1.23457e+06\n"
                                         "\n"
                                         "[Keys]\n"
                                         "Fire=Space\n");
    // Lookup skips blanks and line ends before the section name and ignores the case of the key.
    EXPECT_EQ(Ini_ReadInt(File(), "\r\n Options", "volume", 0), 80);
    // 0.1f is about 1.5e-9 away from 0.1, more than this tolerance, so the result has to be the
    // stored text converted as a double.
    EXPECT_NEAR(Ini_ReadFloat(File(), "Options", "Gamma", 0.0f), 0.1, 1e-9);
}

TEST_F(IniTest, ReadsIntegersFromLeadingDigits)
{
    // Digits are read up to the first other character, and a value without digits gives 0, not the
    // default. The default 77 is for a missing key or an empty value. Quotes around the value are
    // taken off, and 4294967297 is 2^32 + 1, which wraps to 1 in 32 bits.
    struct Case
    {
        const char* stored; // null: no such key
        int expected;
    } const cases[] = {
        {"80", 80},   {"-12", -12}, {"+7", 7},     {"12abc", 12},     {"abc", 0},
        {"\"5\"", 5}, {"", 77},     {nullptr, 77}, {"4294967297", 1}, {"-", 0},
    };
    for (const Case& c : cases)
    {
        dir_.WriteText("Game.CFG", c.stored ? std::string("[Options]\nValue=") + c.stored + "\n" : "[Options]\n");
        EXPECT_EQ(Ini_ReadInt(File(), "Options", "Value", 77), c.expected) << (c.stored ? c.stored : "(missing)");
    }
}

TEST_F(IniTest, ReadsBooleansAndFloatsAsStored)
{
    dir_.WriteText("Game.CFG", "[Options]\n"
                               "Negative=-1\n"
                               "Two=2\n"
                               "Zero=0\n"
                               "Long=0.00000000000000000012345\n"
                               "Short=2.5x\n");
    // A stored number is true only above zero, so -1 reads as false. The default passed is the
    // opposite of the expected answer, which shows that the file decided it.
    EXPECT_FALSE(Ini_ReadBool(File(), "Options", "Negative", true));
    EXPECT_TRUE(Ini_ReadBool(File(), "Options", "Two", false));
    EXPECT_FALSE(Ini_ReadBool(File(), "Options", "Zero", true));
    EXPECT_TRUE(Ini_ReadBool(File(), "Options", "Missing", true));
    EXPECT_FALSE(Ini_ReadBool(File(), "Options", "Missing", false));
    // Only the first 19 characters are converted: the digits after them are lost.
    EXPECT_EQ(Ini_ReadFloat(File(), "Options", "Long", 1.0f), 0.0);
    // Conversion stops at the 'x' and keeps the 2.5 before it.
    EXPECT_EQ(Ini_ReadFloat(File(), "Options", "Short", 1.0f), 2.5);
    EXPECT_EQ(Ini_ReadFloat(File(), "Options", "Missing", 0.75f), 0.75);
}

TEST_F(IniTest, ReadStringCutsToTheBufferAndKeepsMarkedDefaults)
{
    dir_.WriteText("Game.CFG", "[Options]\nName=Player One\n");
    // The buffer is input and output: its text on entry is the default, and the result replaces
    // it. Eight bytes hold seven characters and the terminator, so "Player One" is cut after the
    // blank.
    char buffer[8] = "default";
    Ini_ReadString(File(), "Options", "Name", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "Player ");

    char missing[16] = "keep";
    Ini_ReadString(File(), "Options", "Missing", missing, sizeof missing);
    EXPECT_STREQ(missing, "keep");

    // A default with a 0x01 marks every character of the result.
    char marked[8] = "\x01x";
    // A mark and its character are stored as a pair. Three pairs take 6 bytes; a fourth would fill
    // all 8 and leave no place for the terminator, so the result ends after "a".
    Ini_ReadString(File(), "Options", "Name", marked, sizeof marked);
    EXPECT_STREQ(marked, "\x01P\x01l\x01"
                         "a");
    // Only the second character is marked here. With the key missing the default is kept, but it
    // is still rewritten so that both characters carry a mark.
    char markedDefault[8] = "a\x01"
                            "b";
    Ini_ReadString(File(), "Options", "Missing", markedDefault, sizeof markedDefault);
    EXPECT_STREQ(markedDefault, "\x01"
                                "a\x01"
                                "b");
}

TEST_F(IniTest, ReadOnlyFileIsStillUpdated)
{
    dir_.WriteText("Game.CFG", "; kept\n[Options]\nVolume=10\n");
    // Nobody may write to the file now, so the new value can only arrive by putting another file
    // in its place.
    fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    Ini_WriteInt(File(), "Options", "Volume", 90);
    EXPECT_EQ(dir_.ReadText("Game.CFG"), "; kept\n[Options]\nVolume=90\n");
    // The save went through a renamed temporary file: no other file is left.
    std::vector<std::string> files;
    // Folders are passed over; only a leftover file would show that the temporary one was not
    // renamed.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_.Path()))
        if (entry.is_regular_file())
            files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"Game.CFG"});
}

TEST(IniFileNames, DefaultAndProductNames)
{
    DString name;
    Ini_GetDefaultFileName(name);
    EXPECT_STREQ(name.CStr(), ".\\Config.INI");
    // The flag picks the form of the name: true gives ".CFG" behind a dot and two backslashes,
    // false appends "CD.INI" and names no folder.
    Ini_GetFileNameFor(name, "Pellorin", true);
    EXPECT_STREQ(name.CStr(), ".\\\\Pellorin.CFG");
    Ini_GetFileNameFor(name, "Pellorin", false);
    EXPECT_STREQ(name.CStr(), "PellorinCD.INI");
}

TEST_F(IniTest, SettingsFileKeepsWideTextInItsTextForm)
{
    // The file and section are shared by all users of SettingsFile, so the old pair is kept here
    // and set again at the end of the test.
    const std::string previousFile = SettingsFile::GetFileName();
    const std::string previousSection = SettingsFile::GetSection();
    SettingsFile::SetFileAndSection(File(), "Options");

    // 0x0416 does not fit in 8 bits, so this text cannot be held as a narrow string. It goes into
    // the file in its text form, and reading has to turn that back into the same wide units.
    const char16_t wide[] = {u'A', 0x0416, u'z', 0};
    SettingsFile::WriteString("Options", "Name", DString(wide).ToTextForm().CStr());
    SettingsFile::WriteString("Options", "Plain", "Bob");

    DString value("fallback");
    SettingsFile::ReadString("Name", value);
    ASSERT_TRUE(value.IsWide());
    EXPECT_EQ(std::u16string(value.WStr()), std::u16string(wide));
    // The same DString was wide a moment ago; reading a plain value has to make it narrow again.
    SettingsFile::ReadStringFromSection(" Options", "Plain", value);
    EXPECT_FALSE(value.IsWide());
    EXPECT_STREQ(value.CStr(), "Bob");
    // A missing key leaves the value as it was, wide text included.
    value = DString(wide);
    SettingsFile::ReadString("Missing", value);
    EXPECT_EQ(std::u16string(value.WStr()), std::u16string(wide));

    SettingsFile::SetFileAndSection(previousFile.c_str(), previousSection.c_str());
}

// A ranged setting: a number inside the range stays as stored; one outside
// or anything else takes the default, which is written back. A missing key
// gives the default and writes nothing.
TEST_F(IniTest, RangedSettingsAreRepairedAsTheyAreRead)
{
    struct Case
    {
        const char* stored; // null: no key
        int value;
        const char* after; // null: still no key
    };
    // The default is 5 and the range 0 to 10. The whole value must be a number here, so "12x" is
    // repaired, although Ini_ReadInt would take 12 from it. An empty value is repaired and written
    // back too, unlike a missing key.
    const Case ints[] = {
        {nullptr, 5, nullptr}, {"7", 7, "7"}, {"-99999999999", 5, "5"}, {"99999", 5, "5"}, {"abc", 5, "5"},
        {"12x", 5, "5"},       {"", 5, "5"},  {"1,", 5, "5"},           {"--3", 5, "5"},   {"0x10", 5, "5"},
    };
    for (const Case& c : ints)
    {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        // Starting without a file keeps an earlier case's written default from passing for this
        // one's.
        std::filesystem::remove(file_);
        if (c.stored)
            Ini_WriteString(File(), "Options", "Level", c.stored);
        EXPECT_EQ(Ini_ReadIntInRange(File(), "Options", "Level", 5, 0, 10), c.value);
        // The text in the buffer is the default for the read, so "(none)" remains only if the key
        // was not written.
        char after[32] = "(none)";
        Ini_ReadString(File(), "Options", "Level", after, sizeof after);
        EXPECT_STREQ(after, c.after ? c.after : "(none)");
    }
    // The range is 1.0 to 1.5 and the default 1.0. Infinity and NaN are not accepted as numbers in
    // range, and "1.2.3" is refused whole instead of being read as 1.2.
    const std::pair<const char*, float> floats[] = {{"1.25", 1.25f}, {"1e30", 1.0f}, {"-inf", 1.0f},
                                                    {"nan", 1.0f},   {"abc", 1.0f},  {"1.2.3", 1.0f}};
    for (const auto& [stored, value] : floats)
    {
        SCOPED_TRACE(stored);
        Ini_WriteString(File(), "Options", "Brightness", stored);
        EXPECT_EQ(Ini_ReadFloatInRange(File(), "Options", "Brightness", 1.0f, 1.0f, 1.5f), value);
        // The second read meets the repaired text, which must give the same value again.
        EXPECT_EQ(Ini_ReadFloatInRange(File(), "Options", "Brightness", 1.0f, 1.0f, 1.5f), value) << "as written back";
    }
    // A switch accepts 0 or 1, so 7 gives the default, false, and is replaced by 0. The default of
    // -1 in the next read shows that the 0 really is in the file.
    Ini_WriteString(File(), "Options", "Shown", "7");
    EXPECT_FALSE(Ini_ReadSwitch(File(), "Options", "Shown", false));
    EXPECT_EQ(Ini_ReadInt(File(), "Options", "Shown", -1), 0);
}

// A repair is said once a run for each setting, naming the setting, the
// file and a short piece of what it held; a good value says nothing.
TEST_F(IniTest, ARepairedSettingIsSaidOncePerRun)
{
    ReportCapture reports;
    Ini_WriteString(File(), "Options", "Good", "3");
    EXPECT_EQ(Ini_ReadIntInRange(File(), "Options", "Good", 5, 0, 10), 3);
    EXPECT_TRUE(reports.Reports().empty());
    // 52 characters long; the size limit at the end of the test holds only if the report does not
    // grow with the value.
    const std::string longValue = "-1" + std::string(50, 'x');
    Ini_WriteString(File(), "Options", "Stereo Twice", longValue.c_str());
    EXPECT_EQ(Ini_ReadIntInRange(File(), "Options", "Stereo Twice", 1, 0, 1), 1);
    // A different bad value for the same key is repaired but not reported again: the memory goes
    // by the setting, not by what it held.
    Ini_WriteString(File(), "Options", "Stereo Twice", "-1");
    EXPECT_EQ(Ini_ReadIntInRange(File(), "Options", "Stereo Twice", 1, 0, 1), 1);
    ASSERT_EQ(reports.Reports().size(), 1u);
    const CapturedReport& report = reports.Reports()[0];
    EXPECT_EQ(report.title, "Setting Repaired");
    EXPECT_NE(report.text.find("\"Stereo Twice\""), std::string::npos) << report.text;
    EXPECT_NE(report.text.find(File()), std::string::npos) << report.text;
    EXPECT_NE(report.text.find("default, 1."), std::string::npos) << report.text;
    EXPECT_LT(report.text.size(), 300u);
}

// A settings save that fails (a full disk) is said in the game's box,
// naming the setting, the file and the system's reason, once for each
// setting while the file's saves fail, and again after a save went well;
// the writer answers whether it saved, and the file keeps what it held.
TEST_F(IniTest, AFailedSettingsSaveIsSaidNamingTheSettingTheFileAndTheReason)
{
    // This good save puts a 0 into the file, which has to survive the failed writes of 1 below.
    ASSERT_TRUE(Ini_WriteInt(File(), "Options", "Music Mute", 0));
    ReportCapture reports;
    FileSystem_FailSavesNamed("Game.CFG");
    // The two keys alternate so that remembering only the last reported key would not be enough:
    // the fourth step returns to "Music Mute" and must still be silent.
    const struct
    {
        const char* key;
        bool ok;
        bool said;
    } steps[] = {
        {"Music Mute", false, true},  {"Music Mute", false, false},        {"Screen Brightness", false, true},
        {"Music Mute", false, false}, {"Screen Brightness", false, false},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.key);
        // Counting from here lets each step check its own report, whatever the earlier ones added.
        const size_t before = reports.Reports().size();
        EXPECT_EQ(Ini_WriteInt(File(), "Options", step.key, 1), step.ok);
        ASSERT_EQ(reports.Reports().size(), before + (step.said ? 1 : 0));
        if (!step.said)
            continue;
        const CapturedReport& report = reports.Reports().back();
        EXPECT_EQ(report.title, "Settings Not Saved");
        for (const std::string& part : {std::string("\"") + step.key + "\"", file_, std::string("No space left")})
            EXPECT_NE(report.text.find(part), std::string::npos) << report.text;
    }
    // Neither the default 7 nor the 1 of the failed writes may come back.
    EXPECT_EQ(Ini_ReadInt(File(), "Options", "Music Mute", 7), 0) << "the file keeps what it held";
    FileSystem_FailSavesNamed("");
    // A good save of one key clears the memory for the whole file: "Music Mute" was not saved in
    // between, yet its next failure is reported again.
    EXPECT_TRUE(Ini_WriteFloat(File(), "Options", "Screen Brightness", 1.25f));
    FileSystem_FailSavesNamed("Game.CFG");
    EXPECT_FALSE(Ini_WriteInt(File(), "Options", "Music Mute", 1));
    FileSystem_FailSavesNamed("");
    ASSERT_FALSE(reports.Reports().empty());
    EXPECT_NE(reports.Reports().back().text.find("\"Music Mute\""), std::string::npos)
        << "a failure after a good save is news";
    EXPECT_FLOAT_EQ(float(Ini_ReadFloat(File(), "Options", "Screen Brightness", 1.0f)), 1.25f);
}

// The settings file as the game starts: one past the profile bound keeps
// its lines within it (the player's settings, first, stay) and a key's
// repeated lines go; both are said once, naming the file. A tidy file is
// neither reported nor rewritten.
TEST_F(IniTest, AnOversizedOrRepeatingSettingsFileIsTidiedAndSaid)
{
    std::string big = "[Options]\r\nMaster Volume=1200\r\nVolume=80\r\nVolume=3\r\n[Keys]\r\nFire=Space\r\n";
    // Fills the file to more than 1000 bytes past the bound. The growing size is part of each key,
    // so these lines are not repeats and have to go for their length alone.
    while (big.size() <= kProfileMaxBytes + 1000)
        big += "Unknown Key " + std::to_string(big.size()) + "=" + std::string(40, 'y') + "\r\n";
    std::string repeats = "[Options]\r\n";
    // These lines stay far below the bound at roughly 12 KB, so only the repeats give a reason to
    // tidy. Volume=0 stays as the first one and the other 999 go.
    for (int i = 0; i < 1000; ++i)
        repeats += "Volume=" + std::to_string(i) + "\r\n";
    repeats += "Music=1\r\n";
    for (const std::string& bytes : {big, repeats})
    {
        dir_.WriteText("Game.CFG", bytes);
        ReportCapture reports;
        Ini_TidyFile(File());
        ASSERT_EQ(reports.Reports().size(), 1u);
        const CapturedReport& report = reports.Reports()[0];
        EXPECT_EQ(report.title, "Settings File Tidied");
        EXPECT_NE(report.text.find(std::string("\"") + File() + "\""), std::string::npos) << report.text;
        const std::string after = TempFolder::ReadFile(file_);
        EXPECT_LE(after.size(), kProfileMaxBytes);
        EXPECT_EQ(bytes.compare(0, 20, after, 0, 20), 0);
        // The first line of a repeated key wins: 80 over 3 in the big file, 0 in the other.
        EXPECT_EQ(Ini_ReadInt(File(), "Options", "Volume", -1), bytes == big ? 80 : 0);
        EXPECT_EQ(after.find("Volume=3\r\n"), std::string::npos);
        if (bytes == big)
        {
            EXPECT_NE(report.text.find("256 KB"), std::string::npos) << report.text;
            EXPECT_EQ(Ini_ReadInt(File(), "Options", "Master Volume", -1), 1200);
            char fire[16] = "";
            Ini_ReadString(File(), "Keys", "Fire", fire, sizeof fire);
            EXPECT_STREQ(fire, "Space");
        }
        else
        {
            EXPECT_NE(report.text.find(" 999 repeated"), std::string::npos) << report.text;
            EXPECT_EQ(Ini_ReadInt(File(), "Options", "Music", -1), 1);
        }

        ReportCapture again;
        Ini_TidyFile(File());
        EXPECT_TRUE(again.Reports().empty());
        EXPECT_EQ(TempFolder::ReadFile(file_), after);
    }
}

// The game's own settings name (the product's ".CFG" behind two backslashes,
// in the current folder): each report about it shows the path a player
// types, no backslash.
TEST_F(IniTest, ReportsNameTheGamesSettingsFileAsAPlainPath)
{
    // The current folder belongs to the whole process. It is changed because the settings name is
    // relative, and it is put back before the first assertion, so a failure cannot leave later
    // tests in the temporary folder.
    const fs::path before = fs::current_path();
    fs::current_path(dir_.Path());
    DString name;
    Ini_GetFileNameFor(name, "Pellorin Umbervaults", true);
    std::string repeats = "[Options]\r\n";
    for (int i = 0; i < 20; ++i)
        repeats += "Volume=" + std::to_string(i) + "\r\n";
    // Gives two reasons to report: the repeated Volume lines are found by the tidying, and
    // Stereo=9 by the read with the range 0 to 1.
    dir_.WriteText("Pellorin Umbervaults.CFG", repeats + "Stereo=9\r\n");
    ReportCapture reports;
    Ini_TidyFile(name.CStr());
    EXPECT_EQ(Ini_ReadIntInRange(name.CStr(), "Options", "Stereo", 1, 0, 1), 1);
    fs::current_path(before);
    ASSERT_EQ(reports.Reports().size(), 2u);
    for (const CapturedReport& report : reports.Reports())
    {
        SCOPED_TRACE(report.title);
        EXPECT_NE(report.text.find("\"Pellorin Umbervaults.CFG\""), std::string::npos) << report.text;
        EXPECT_EQ(report.text.find('\\'), std::string::npos) << report.text;
    }
}

} // namespace
