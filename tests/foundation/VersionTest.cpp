/*
 * Checks the version, product and duration texts first with the built-in English words, then with
 * a translation file loaded into the global table, and again after unloading it.
 */
#include "foundation/Version.h"

#include <gtest/gtest.h>

#include "foundation/DString.h"
#include "foundation/LocalizationTable.h"
#include "tests/support/TempFolder.h"

namespace
{
struct Texts
{
    std::string version, productVersion, duration;
};

Texts Current()
{
    DString version, productVersion, duration;
    GetVersionText(version);
    GetProductVersionText(productVersion);
    // 3725 seconds are 1 * 3600 + 2 * 60 + 5, hence 01:02:05.
    duration.FormatDuration(3725.0f);
    return {version.CStr(), productVersion.CStr(), duration.CStr()};
}

TEST(Version, TextsUseTheLocalisedWords)
{
    EXPECT_EQ(GetBuildNumber(), 29);
    // The old content shows that the name replaces the text and is not appended to it.
    DString name("old");
    GetProductName(name);
    EXPECT_STREQ(name.CStr(), "Pellorin Umbervaults");

    const Texts english = Current();
    EXPECT_EQ(english.version, "1.1 Build 29");
    EXPECT_EQ(english.productVersion, "Pellorin Umbervaults Version 1.1 Build 29");
    EXPECT_EQ(english.duration, "01:02:05");

    TempFolder dir;
    dir.WriteText("Local.txt", "ENGLISH: Build[END] (As in \"Vop Demo Version 1.0 BUILD 345\")\r\n"
                               "LOCALIZED: Bau %d[END]\r\n"
                               "\r\n"
                               "ENGLISH: Version[END] (As in \"Vop Demo VERSION 1.0 Build 345\")\r\n"
                               "LOCALIZED: Fassung[END]\r\n"
                               "\r\n"
                               "ENGLISH: :[END] (Hours:Minutes separator)\r\n"
                               "LOCALIZED: h[END]\r\n");
    ASSERT_TRUE(LocalizationTable::GetGlobal().Load(dir.File("Local.txt").c_str()));
    const Texts translated = Current();
    // The table is global, so it is unloaded before the checks; the texts in translated are copies
    // and stay valid.
    LocalizationTable::GetGlobal().Unload();

    // The numbers and the title are never translated, nor substituted into a word.
    EXPECT_EQ(translated.version, "1.1 Bau %d 29");
    // The %d inside the translated word comes out as plain text, so the word is not used as a
    // format string.
    EXPECT_EQ(translated.productVersion, "Pellorin Umbervaults Fassung 1.1 Bau %d 29");
    // Just the separator between hours and minutes has a translation here; the second colon stays.
    EXPECT_EQ(translated.duration, "01h02:05");
    EXPECT_NE(dir.ReadText("Local.txt").find("ENGLISH: Demo[END] (As in \"Vop DEMO Version 1.0 Build 345\")"),
              std::string::npos);
    EXPECT_EQ(Current().version, "1.1 Build 29");
}
} // namespace
