/*
 * Checks reading and writing of INI-style settings files. Each test puts a known text into a file
 * in a temporary folder, makes one or more calls and compares the returned string or the whole
 * file, byte for byte. Reads are lenient about case, blanks and quotes; writes must change a
 * single entry and leave the other lines as they were. Writes that would be pointless or could not
 * be read back must not touch the file.
 */
#include "platform/Profile.h"
#include "platform/TestSeams.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

class ProfileTest : public testing::Test
{
protected:
    ScopedUserFolders folders_;
    // Refers into folders_, and file_ is built from dir_. Members are initialised in the order
    // they are declared, so these three must stay in this order.
    const TempFolder& dir_ = folders_.Root();
    const std::string file_ = dir_.File("Game.CFG");
};

// Each line sets up one reading rule: blanks around a value or a section name, matched and
// unmatched quotes, an empty value, and a second [Options] whose entries must not be found.
constexpr const char* kSample = "; comment=not a key\n"
                                "[Options]\n"
                                "Volume = 80 \n"
                                "; Hidden=1\n"
                                "Name=\"Player One\"\n"
                                "Quote='x'\n"
                                "Half=\"abc\n"
                                "Empty=\n"
                                "[ Keys ]\n"
                                "UP=38\n"
                                "[Options]\n"
                                "Volume=99\n"
                                "Extra=1\n";

TEST_F(ProfileTest, ReadsStringsAsTheProfileFunctionsDo)
{
    dir_.WriteText("Game.CFG", kSample);
    struct Case
    {
        // Names the section to look in; case and surrounding blanks do not count, so "  Options"
        // finds [Options].
        const char* section;
        const char* key;
        const char* defaultValue;
        const char* expected;
    } const cases[] = {
        {"options", "VOLUME", "d", "80"},       // names ignore case; the first section wins
        {"  Options", "Volume", "d", "80"},     // blanks around names are ignored
        {"Options", "Extra", "d", "d"},         // ... even where a later section repeats the name
        {"Options", "Name", "d", "Player One"}, // matching quotes are dropped
        {"Options", "Quote", "d", "x"},
        {"Options", "Half", "d", "\"abc"}, // an unmatched quote stays
        {"Options", "Empty", "d", ""},     // present but empty is not missing
        {"Keys", "up", "d", "38"},
        {"Options", "Missing", "def  ", "def"}, // the default loses its trailing blanks
        {"Nowhere", "Volume", nullptr, ""},
        {"Options", "; Hidden", "d", "d"}, // comments are not keys
    };
    for (const Case& c : cases)
        EXPECT_EQ(Profile_GetString(file_.c_str(), c.section, c.key, c.defaultValue), c.expected)
            << "[" << c.section << "] " << c.key;
    // A file that does not exist acts like a missing key and gives the default.
    EXPECT_EQ(Profile_GetString(dir_.File("Missing.CFG").c_str(), "Options", "Volume", "50"), "50");
}

// Each case starts from its own file text and compares the whole result, so a lost comment, blank
// line or line ending shows up as a failure.
TEST_F(ProfileTest, WritesChangeOneEntryAndKeepEveryOtherLine)
{
    struct Case
    {
        const char* before; // null: no file
        const char* section;
        // Null means the whole section goes, with the comment lines inside it, up to the next
        // header.
        const char* key;
        // Null deletes the key. Otherwise an existing key keeps its spelling and indent: writing
        // a=5 over "  A = 1 " gives "  A = 5". A new key goes after the section's last entry,
        // before the blank line that parts it from the next section, and takes on the file's CR LF
        // endings.
        const char* value;
        const char* after; // null: still no file
    } const cases[] = {
        {nullptr, "Options", "Volume", "80", "[Options]\nVolume=80\n"},
        {"[Options]\nVolume=80\n", "options", "VOLUME", "60", "[Options]\nVolume=60\n"},
        {"[Options]\n  A = 1 \n", "Options", "a", "5", "[Options]\n  A = 5\n"},
        {"[ Options ]\nA=1\n", "  Options", "A", "2", "[ Options ]\nA=2\n"},
        {"; settings\n[Options]\nA = 1\n\n; keys next\n[Keys]\nUp=38\n", "Options", "B", "2",
         "; settings\n[Options]\nA = 1\nB=2\n\n; keys next\n[Keys]\nUp=38\n"},
        {"[Options]\nA=1", "Keys", "Up", "38", "[Options]\nA=1\n\n[Keys]\nUp=38\n"},
        {"[Options]\r\nA=1\r\n", "Options", "B", "2", "[Options]\r\nA=1\r\nB=2\r\n"},
        {"[Options]\nA=1\nB=2\n", "Options", "a", nullptr, "[Options]\nB=2\n"},
        {"[Options]\nA=1\n; note\n[Keys]\nUp=38\n", "options", nullptr, nullptr, "[Keys]\nUp=38\n"},
        {"[Options]\nA=1\n", "Options", "Missing", nullptr, "[Options]\nA=1\n"},
        {nullptr, "Options", "A", nullptr, nullptr},
        {nullptr, "Options", nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        // Clears what the previous case left, since a null before means starting with no file.
        std::filesystem::remove(file_);
        if (c.before)
            dir_.WriteText("Game.CFG", c.before);
        // Deleting something that is not there succeeds too, and must not create the file.
        EXPECT_TRUE(Profile_WriteString(file_.c_str(), c.section, c.key, c.value))
            << (c.before ? c.before : "(no file)");
        EXPECT_EQ(dir_.Exists("Game.CFG"), c.after != nullptr);
        if (c.after)
        {
            EXPECT_EQ(dir_.ReadText("Game.CFG"), c.after) << (c.before ? c.before : "(no file)");
        }
    }
}

// The game writes its settings back at every start: a value the file reads
// as already is no save (here every save would fail), and the file stays as
// it was, spelling and all; any other value is saved.
TEST_F(ProfileTest, AValueTheFileAlreadyHoldsIsNotSavedAgain)
{
    const char* original = "[Options]\nVolume = 80 \nName=Player\n[Keys]\nUp=38\n";
    struct Case
    {
        const char* section;
        const char* key;
        const char* value;
        bool saved;
    } const cases[] = {
        {"Options", "Volume", "80", false},   {"OPTIONS", "volume", "80", false}, {" Keys ", "UP", "38", false},
        {"Options", "Name", "Player", false}, {"Options", "Volume", "81", true},  {"Options", "Name", "player", true},
        {"Options", "New", "1", true},        {"Other", "Volume", "80", true},
    };
    // From here each attempt to save this file fails, so the return value tells whether a save was
    // tried: true means the write found nothing to change.
    FileSystem_FailSavesNamed("Game.CFG");
    for (const Case& c : cases)
    {
        dir_.WriteText("Game.CFG", original);
        // Names ignore case but values do not: "volume"=80 is already held, while "player" differs
        // from "Player" and needs a save.
        EXPECT_EQ(Profile_WriteString(file_.c_str(), c.section, c.key, c.value), !c.saved)
            << "[" << c.section << "] " << c.key << "=" << c.value;
        EXPECT_EQ(dir_.ReadText("Game.CFG"), original);
    }
    // Ends the forced failures; otherwise the real write below would fail, and the setting could
    // reach later tests.
    FileSystem_FailSavesNamed("");
    dir_.WriteText("Game.CFG", original);
    EXPECT_TRUE(Profile_WriteString(file_.c_str(), "Options", "Volume", "81"));
    EXPECT_EQ(Profile_GetString(file_.c_str(), "Options", "Volume", ""), "81");
}

TEST_F(ProfileTest, RefusesWritesThatWouldNotReadBackAndKeepsTheFile)
{
    const char* original = "[Options]\nA=1\n";
    dir_.WriteText("Game.CFG", original);
    // Written as it stands, the line break would end the value at 1 and start a new [Cheats]
    // section.
    EXPECT_FALSE(Profile_WriteString(file_.c_str(), "Options", "A", "1\n[Cheats]\nGod=1"));
    // The line would be A=B=1, which reads back as key A with value B=1.
    EXPECT_FALSE(Profile_WriteString(file_.c_str(), "Options", "A=B", "1"));
    // The bracket inside the name would close the section header early.
    EXPECT_FALSE(Profile_WriteString(file_.c_str(), "Opt]ions", "A", "1"));
    EXPECT_EQ(dir_.ReadText("Game.CFG"), original);

    // Something that is not a readable file is never replaced.
    std::filesystem::create_directory(dir_.File("Folder.CFG"));
    EXPECT_FALSE(Profile_WriteString(dir_.File("Folder.CFG").c_str(), "Options", "A", "1"));
    EXPECT_TRUE(std::filesystem::is_directory(dir_.File("Folder.CFG")));
}

TEST_F(ProfileTest, ANameWithoutAFolderLivesInTheUserConfigFolder)
{
    // Only a bare name goes to the user folder. One with a folder in it, even ".\", stays
    // relative, with its backslash turned into a slash.
    EXPECT_EQ(Profile_ResolvePath("GameCD.INI"), folders_.UserProductFolder() + "GameCD.INI");
    EXPECT_EQ(Profile_ResolvePath(".\\Game.CFG"), "./Game.CFG");
    EXPECT_EQ(Profile_ResolvePath(""), "");

    // The first write creates the configuration folder.
    EXPECT_TRUE(Profile_WriteString("GameCD.INI", "Options", "Volume", "80"));
    EXPECT_EQ(TempFolder::ReadFile(folders_.UserProductFolder() + "GameCD.INI"), "[Options]\nVolume=80\n");
    EXPECT_EQ(Profile_GetString("GameCD.INI", "Options", "Volume", ""), "80");

    // A named folder that does not exist is not created.
    EXPECT_FALSE(Profile_WriteString(dir_.File("nowhere/Game.CFG").c_str(), "Options", "A", "1"));
}

TEST_F(ProfileTest, ReadOnlyFileIsUpdatedWholeAndKeepsItsOtherPermissions)
{
    namespace fs = std::filesystem;
    dir_.WriteText("Game.CFG", "[Options]\nA=1\n");
    // Leaves the file with mode 0440, so not even its owner may write to it.
    fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read);
    EXPECT_TRUE(Profile_WriteString(file_.c_str(), "Options", "A", "2"));
    EXPECT_EQ(dir_.ReadText("Game.CFG"), "[Options]\nA=2\n");
    // The owner gains write permission and nothing else changes: 0440 becomes 0640.
    EXPECT_EQ(fs::status(file_).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // No temporary file is left beside it.
    for (const auto& entry : fs::directory_iterator(dir_.Path()))
        EXPECT_EQ(entry.path().filename().string().find("Game.CFG."), std::string::npos) << entry.path();
}

} // namespace
