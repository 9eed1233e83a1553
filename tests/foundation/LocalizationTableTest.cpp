/*
 * Checks the translation table: loading its text file, looking up texts, extending the file and
 * reporting mistakes in it. The LocalizedText objects below register themselves when constructed,
 * before any test runs, so each successful load looks all of them up and appends those the file
 * lacks. The tests therefore look both at the translated objects and at the file after loading.
 * All fixture tests share the one global table, which is emptied after each of them.
 */
#include "foundation/LocalizationTable.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/File.h"
#include "foundation/LocalizedText.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TempFolder.h"

namespace
{
// Registered for the whole run, so a load in any of these tests may append them to its file. The
// first two share their English text and differ in the comment, which makes them two separate
// entries.
const LocalizedText s_hello("Test Hello");
const LocalizedText s_helloGreeting("Test Hello", "greeting");
const LocalizedText s_bye("Test Bye", "farewell");
const LocalizedText s_missing("Test Missing", "not in the file");
const LocalizedText s_score("Test Score %d of %s");
const LocalizedText s_multi("Test Multi");

// Writes each unit low byte first, the order that the mark FF FE announces: 'H' becomes 48 00.
std::string Utf16(std::u16string_view text)
{
    std::string bytes;
    for (char16_t unit : text)
    {
        bytes += char(unit & 0xFF);
        bytes += char(unit >> 8);
    }
    return bytes;
}

size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    // Moves on by one character after a match, so overlapping matches count as well.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Brings narrow and wide results to one type, so a test can compare the characters whichever way
// the table stored them.
std::u16string Wide(const DString& text)
{
    if (text.IsWide())
        return text.WStr();
    std::u16string out;
    // The cast to uint8_t keeps a character such as 0xFC from being sign-extended to 0xFFFC.
    for (const char* p = text.CStr(); *p; ++p)
        out += char16_t(uint8_t(*p));
    return out;
}

// Owns the folder with the translation file. path_ is built from dir_ and has to be declared after
// it.
class LocalizationTableTest : public testing::Test
{
protected:
    // The table is global, so translations left in it would be seen by the next test.
    void TearDown() override { Table().Unload(); }

    static LocalizationTable& Table() { return LocalizationTable::GetGlobal(); }

    // Replaces the file and loads it. Loading may extend the file, so FileText() afterwards can
    // hold more than the text given here.
    bool Load(const std::string& text)
    {
        dir_.WriteText("Local.txt", text);
        return Table().Load(path_.c_str());
    }
    std::string FileText() const { return dir_.ReadText("Local.txt"); }

    TempFolder dir_;
    const std::string path_ = dir_.File("Local.txt");
};

TEST_F(LocalizationTableTest, TranslatesByTextAndComment)
{
    // One file mixes several allowed forms: text after the end mark of a translation is ignored,
    // blank lines between entries are skipped, both kinds of line end work, and a translation may
    // run over several lines.
    ASSERT_TRUE(Load("ENGLISH: Test Hello[END]\r\n"
                     "LOCALIZED: Bonjour[END] ignored\r\n"
                     "\r\n"
                     "  \t\r\n"
                     "ENGLISH: Test Bye[END] (farewell)\r\n"
                     "LOCALIZED: Au revoir[END]\r\n"
                     "ENGLISH: Test Multi[END]\n"
                     "LOCALIZED: one\n"
                     "two\n"
                     "three[END]\n"));
    EXPECT_STREQ(s_hello.CStr(), "Bonjour");
    EXPECT_STREQ(s_helloGreeting.CStr(), "Test Hello"); // another comment is another entry
    EXPECT_STREQ(s_bye.CStr(), "Au revoir");
    EXPECT_STREQ(s_multi.CStr(), "one\ntwo\nthree");

    // A string that is not a registered object is looked up by the same pair of text and comment.
    DString text("Test Bye");
    Table().Localize(text, "farewell");
    EXPECT_STREQ(text.CStr(), "Au revoir");
}

TEST_F(LocalizationTableTest, MissingTextIsAppendedOnce)
{
    const std::string original = "ENGLISH: Test Hello[END]\r\nLOCALIZED: Bonjour[END]"; // no final line end
    ASSERT_TRUE(Load(original));
    const std::string entry = "ENGLISH: Test Missing[END] (not in the file)\r\n"
                              "LOCALIZED: Test Missing[END]\r\n"
                              "\r\n";
    std::string text = FileText();
    // rfind with position 0 tests for a prefix. The original lacks a final line end, so one has to
    // be added first, or the new entry would continue its last line.
    EXPECT_EQ(text.rfind(original + "\r\n", 0), 0u);
    // An appended entry carries the English text as its translation, ready to be replaced by a
    // translator.
    EXPECT_EQ(CountOf(text, entry), 1u);
    EXPECT_EQ(CountOf(text, "ENGLISH: Test Hello[END] (greeting)\r\nLOCALIZED: Test Hello[END]\r\n\r\n"), 1u);
    EXPECT_STREQ(s_missing.CStr(), "Test Missing");

    // On the next start the entries are found and nothing more is written.
    Table().Unload();
    ASSERT_TRUE(Table().Load(path_.c_str()));
    EXPECT_EQ(FileText(), text);
    EXPECT_STREQ(s_hello.CStr(), "Bonjour");

    // A text met later is added as well.
    DString later("Test Later");
    // The entry is written to the file during this call, without another load or an unload.
    Table().Localize(later);
    EXPECT_EQ(CountOf(FileText(), "ENGLISH: Test Later[END]\r\nLOCALIZED: Test Later[END]\r\n\r\n"), 1u);
}

TEST_F(LocalizationTableTest, WithoutTheFileEverythingStaysEnglish)
{
    ASSERT_FALSE(Table().Load(path_.c_str()));
    EXPECT_STREQ(s_hello.CStr(), "Test Hello");
    DString text("Test Nowhere");
    Table().Localize(text);
    EXPECT_STREQ(text.CStr(), "Test Nowhere");
    // Neither the failed load nor the lookup may create the file.
    EXPECT_FALSE(dir_.Exists("Local.txt"));
}

TEST_F(LocalizationTableTest, Utf16FileIsReadAndExtendedInUtf16)
{
    const std::string bom = "\xFF\xFE";
    ASSERT_TRUE(Load(bom + Utf16(u"ENGLISH: Test Hello[END]\r\n"
                                 u"LOCALIZED: \u041F\u0440\u0438\u0432\u0435\u0442[END]\r\n"
                                 u"\r\n"
                                 u"ENGLISH: Test Bye[END] (farewell)\r\n"
                                 u"LOCALIZED: Tsch\u00FC\u00DF[END]\r\n")));
    // The Cyrillic letters lie above 0xFF, so this translation can only be held as wide text.
    ASSERT_TRUE(s_hello.GetText().IsWide());
    EXPECT_EQ(Wide(s_hello), u"\u041F\u0440\u0438\u0432\u0435\u0442");
    EXPECT_FALSE(s_bye.GetText().IsWide()); // fits in 8 bits
    EXPECT_EQ(Wide(s_bye), u"Tsch\u00FC\u00DF");

    const std::string text = FileText();
    EXPECT_EQ(text.rfind(bom, 0), 0u);
    EXPECT_EQ(CountOf(text, Utf16(u"ENGLISH: Test Missing[END] (not in the file)\r\n"
                                  u"LOCALIZED: Test Missing[END]\r\n\r\n")),
              1u);
    // Each UTF-16 unit takes two bytes, so an odd size would mean that a single byte was added.
    EXPECT_EQ(text.size() % 2, 0u);
    // In UTF-16 a zero byte follows each of these letters, so the plain byte sequence matches
    // 8-bit text only.
    EXPECT_EQ(CountOf(text, "ENGLISH"), 0u); // no 8-bit text slipped in

    Table().Unload();
    ASSERT_TRUE(Table().Load(path_.c_str()));
    EXPECT_EQ(FileText(), text);
}

TEST_F(LocalizationTableTest, FileFoundThroughTheDataFolderIsReadWholeAndExtendedThere)
{
    // The data folder is shared state. The file is read back and the old folder restored before
    // the first ASSERT, which would leave the test at once.
    const std::string previous = File_GetDataFolder();
    File_SetDataFolder(dir_.Path().c_str());
    const char name[] = "LocalFromDataFolder.txt"; // not in the current folder
    const std::string bytes = "\xFF\xFE" + Utf16(u"ENGLISH: Test Hello[END]\r\nLOCALIZED: H\u00E9llo[END]\r\n");
    dir_.WriteText(name, bytes);
    const bool loaded = Table().Load(name);
    const std::string text = dir_.ReadText(name);
    File_SetDataFolder(previous.c_str());

    ASSERT_TRUE(loaded);
    EXPECT_EQ(Wide(s_hello), u"H\u00E9llo");
    // The original bytes stay in front, mark included, and the new entries come behind them.
    EXPECT_EQ(text.rfind(bytes, 0), 0u);
    EXPECT_EQ(CountOf(text, Utf16(u"ENGLISH: Test Missing[END] (not in the file)\r\n")), 1u);
}

TEST_F(LocalizationTableTest, DroppedTokenIsReportedWithItsLineAndEndsTheLoad)
{
    ReportCapture capture;
    // The load runs inside Run, which hands back the status it ended with, so the test can go on
    // and examine the reports.
    const auto status = capture.Run([&] {
        Load("\r\n"
             "ENGLISH: Test Score %d of %s[END]\r\n"
             "LOCALIZED: Punkte von %s[END]\r\n");
    });
    ASSERT_EQ(status, 255);
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_EQ(capture.Reports()[0].title, "Error in localization text");
    EXPECT_EQ(capture.Reports()[0].text,
              "Error in localization text at line 3.  Bad Localization.  Localized version of the string is "
              "missing the \"%d\" token  The problem occured in the line with english text of \"Test Score %d of "
              "%s\"");
}

TEST_F(LocalizationTableTest, FileErrorsAreEachReported)
{
    ReportCapture capture;
    const auto status = capture.Run([&] {
        Load("Stray line\r\n"
             "ENGLISH: Test One\r\n"
             "LOCALIZED: Un[END]\r\n"
             "ENGLISH: Test Two[END]\r\n"
             "Deux[END]\r\n"
             "ENGLISH: Test Three[END]\r\n"
             "LOCALIZED: Trois\r\n");
    });
    ASSERT_EQ(status, 255);
    const char* const expected[] = {
        "Error in localization text at line 1.  Was expecting to find a line starting with \"ENGLISH: \" but "
        "instead found \"Stray line\".  ",
        "Error in localization text at line 3.  Found the begining of a new line before the previous line was "
        "properly terminated.  The previous line is mising a proper \"[END]\".  The problem occured in the line "
        "with english text of \"Test One\"",
        "Error in localization text at line 4.  Was expecting to find a line starting with \"LOCALIZED: \" but "
        "instead found \"ENGLISH: Test Two[END]\".  ",
        "Error in localization text at line 5.  Was expecting to find a line starting with \"ENGLISH: \" but "
        "instead found \"Deux[END]\".  ",
        "Error in localization text at line 7.  Could not find the \"[END]\" in the localized version of the "
        "string\"  The problem occured in the line with english text of \"Test Three\"",
    };
    // Has to hold before the loop, which uses the same index for both lists.
    ASSERT_EQ(capture.Reports().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(capture.Reports()[i].text, expected[i]) << i;
}

TEST_F(LocalizationTableTest, TokenCheck)
{
    // Each English token uses up one token of the translation, so a second "%d" needs a second
    // partner. A name in brackets belongs to its token: "%d" does not stand in for "%d[Quantity]",
    // and a plain "%s" must not use up the "%s[name]" that another token needs.
    struct Case
    {
        const char* english;
        const char* translation;
        const char* missing; // the token reported, or null
    } const cases[] = {
        {"%d of %s", "%s: %d", nullptr},           // reordered tokens pass
        {"%d and %d", "%d", "%d"},                 // twice in English, twice in the translation
        {"100% sure, 5%. 7%,", "sicher", nullptr}, // '%' before ' ', '.' or ',' is no token
        {"50%% off", "50% weniger", "%%"},
        {"%d[Quantity] items", "%d Dinge", "%d[Quantity]"},
        {"%s[name] met %s", "%s und %s[name]", nullptr},
        {"ends with %", "kein", "%"},
    };
    for (const Case& c : cases)
    {
        ReportCapture capture;
        // The first argument is the line number quoted in a report; -1 is passed because these
        // strings come from no file.
        Table().CheckTokens(-1, DString(c.english), DString(c.translation));
        if (!c.missing)
        {
            EXPECT_TRUE(capture.Reports().empty()) << c.english;
            continue;
        }
        ASSERT_EQ(capture.Reports().size(), 1u) << c.english;
        EXPECT_NE(capture.Reports()[0].text.find(std::string("missing the \"") + c.missing + "\" token"),
                  std::string::npos)
            << capture.Reports()[0].text;
    }

    ReportCapture capture;
    Table().CheckTokens(5, DString("%s[open"), DString("%s[open"));
    ASSERT_FALSE(capture.Reports().empty());
    EXPECT_EQ(capture.Reports()[0].text.rfind("Error in localization text at line 5.  Bad string to be localized.  "
                                              "No closing ]",
                                              0),
              0u);

    // Switched off, nothing is checked.
    const bool previous = Localization_SetTokenCheck(false);
    Table().CheckTokens(1, DString("%d"), DString(""));
    Localization_SetTokenCheck(previous);
    // Still the single report of the unclosed bracket, so the call with the check off added
    // nothing.
    EXPECT_EQ(capture.Reports().size(), 1u);
}

TEST_F(LocalizationTableTest, LocalizeCheckedReportsALaterBadTranslation)
{
    ASSERT_TRUE(Load("ENGLISH: Test %d left[END]\r\nLOCALIZED: Test %d restant[END]\r\n"));
    // The pair lacks the "%s". It is added before the capture begins, so the report counted below
    // comes from the lookup.
    Table().AddPair(DString("Test %s gone"), DString("Test parti"), true);
    ReportCapture capture;
    DString text("Test %s gone");
    Table().LocalizeChecked(text);
    // The faulty translation is reported but still used.
    EXPECT_STREQ(text.CStr(), "Test parti");
    ASSERT_EQ(capture.Reports().size(), 1u);
    // The pair came from no line of the file, hence the -1.
    EXPECT_EQ(capture.Reports()[0].text.rfind("Error in localization text at line -1.", 0), 0u);
}

TEST(LocalizedTextRegistry, TextsRegisterAndLeave)
{
    // The count includes the static texts, here and in other linked code, so only differences from
    // it mean anything. It is also the index the next registered text will get.
    const uint32_t before = LocalizedText_GetRegisteredCount();
    {
        LocalizedText local("Test Local", "a comment", 7);
        // An empty text does not register: two objects are made, but the count rises by one.
        LocalizedText empty("");
        ASSERT_EQ(LocalizedText_GetRegisteredCount(), before + 1);
        const LocalizedTextRecord& record = LocalizedText_GetRegistered(before);
        EXPECT_EQ(record.text, &local);
        EXPECT_STREQ(record.comment, "a comment");
        EXPECT_EQ(record.flags, 7u);
    }
    // Leaving the block destroyed both objects, and the destructor has to take the record out,
    // since it points at the object.
    EXPECT_EQ(LocalizedText_GetRegisteredCount(), before);
}
} // namespace
