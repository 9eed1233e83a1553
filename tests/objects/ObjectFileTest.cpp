// Text, memory and binary object files.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "tests/objects/MemoryObjectFile.h"
#include "tests/objects/ObjectFileClasses.h"
#include "tests/objects/TestClasses.h"
#include "objects/CStringProperty.h"
#include "objects/DataErrorPolicy.h"
#include "objects/CurrentObjectFileName.h"
#include "objects/DynamicPropertyStore.h"
#include "foundation/CFileBuf.h"
#include "foundation/File.h"
#include "objects/ObjectFileStream.h"
#include "objects/ObjectIdTable.h"
#include "objects/TestSeams.h"
#include "tests/support/FileTestData.h"
#include "tests/support/ObjectSaveRecorder.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace
{
// Gives a test its own temporary folder and makes it the data folder, so that bare names such as
// "note.txt" are found there. The order of the members matters: data_ is built from the path of
// dir_, so dir_ must be declared first, and it is then also destroyed last.
class ObjectFileTest : public testing::Test
{
protected:
    TempFolder dir_;
    ScopedDataFolder data_{dir_.Path()};

    // A report shown once is not shown again: each test (and each repeat of
    // it) starts with none shown.
    void SetUp() override { DataErrors_ForgetWarningsShown(); }

    // The comment is a dynamic value with no member in the class, so it has to be read through its
    // property.
    static std::string Comment(const CObject& object)
    {
        return CObject::GetCommentProperty().GetDynamicValue(&object).CStr();
    }

    // Pins the file's time to a day long past, to see whether a save touches it.
    fs::file_time_type AgeFile(const std::string& name)
    {
        // 400 days back is far enough that a file written during the test cannot end up with the
        // same time.
        const fs::file_time_type old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
        fs::last_write_time(dir_.File(name), old);
        // The time is read back from the disk, because a file system may round what it is given.
        // Callers compare for equality, which the unrounded value could fail.
        return fs::last_write_time(dir_.File(name));
    }

    // SaveToMemory hands its buffer over to the caller, who releases it with free. The text is
    // copied by its size first, without relying on a terminator.
    std::string MemoryFormOf(CObject& object)
    {
        uint32_t size = 0;
        uint8_t* data = object.SaveToMemory(&size);
        std::string text(reinterpret_cast<const char*>(data), size);
        std::free(data);
        return text;
    }
};

// One file with many oddities a hand edit or an older program can leave: uneven indentation, a
// separator line, the old name "Number", an unknown property, an unknown class with a nested
// block, a name qualified by another class, a line without an equals sign, and an ignored property
// followed by a block. The reader must skip whole blocks, inner braces included, or the brace that
// closes one would end the note too early.
constexpr const char* kHandWritten = "CTestNote\r\n"
                                     "{\r\n"
                                     "\r\n"
                                     "   Title=Hello\r\n"
                                     "------------------------\r\n"
                                     "\tNumber=5\r\n"
                                     "\tObsolete Thing=3\r\n"
                                     "\tCSomeOldClass\r\n"
                                     "\t{\r\n"
                                     "\t\tInner=1\r\n"
                                     "\t\t{\r\n"
                                     "\t\t\tDeep=2\r\n"
                                     "\t\t}\r\n"
                                     "\t}\r\n"
                                     "\tCSomethingElse::Center Position=10,20\r\n"
                                     "\tline without an equals sign\r\n"
                                     "\tComment=note\r\n"
                                     "\tOld Layout=7\r\n"
                                     "\t{\r\n"
                                     "\t\tx=1\r\n"
                                     "\t}\r\n"
                                     "\tObject ID=0x00000003\r\n"
                                     "}\r\n";

// What saving makes of the text above. Dynamic properties come first, then the others in the order
// of their registration. Body is missing because it is not saved at its default, while Drift and
// Author are written although they hold theirs. The unknown and ignored lines and the object ID
// are gone.
constexpr const char* kCanonical = "CTestNote\r\n"
                                   "{\r\n"
                                   "\tDynamic Properties=1\r\n"
                                   "\t{\r\n"
                                   "\t\tComment=note\r\n"
                                   "\t}\r\n"
                                   "\tTitle=Hello\r\n"
                                   "\tCount=5\r\n"
                                   "\tCenter Position=10,20\r\n"
                                   "\tDrift=0.000000,0.000000\r\n"
                                   "\tAuthor=\r\n"
                                   "}\r\n";

TEST_F(ObjectFileTest, HandWrittenFileLoadsAndSavesInCanonicalFormOnce)
{
    dir_.WriteText("note.txt", kHandWritten);
    CTestNote note;
    ASSERT_TRUE(note.LoadFromFile("note.txt", 0));
    EXPECT_STREQ(note.m_title.CStr(), "Hello");
    // The value came in under the old name "Number".
    EXPECT_EQ(note.m_count, 5);
    EXPECT_EQ(note.m_center.x, 10);
    EXPECT_EQ(note.m_center.y, 20);
    EXPECT_EQ(Comment(note), "note");

    // This first save has to write, because the loaded text differs from the canonical form.
    ASSERT_TRUE(note.SaveToFile("note.txt", 0));
    EXPECT_EQ(dir_.ReadText("note.txt"), kCanonical);
    const fs::file_time_type saved = AgeFile("note.txt");
    // The file now holds exactly what this save would write, so it must stay untouched; the aged
    // time would change if it were written again.
    ASSERT_TRUE(note.SaveToFile("note.txt", 0));
    EXPECT_EQ(fs::last_write_time(dir_.File("note.txt")), saved);

    CTestNote again;
    ASSERT_TRUE(again.LoadFromFile("note.txt", 0));
    EXPECT_TRUE(again.IsEqual(&note));
}

// The class line may be left out, or may name the object's own class or a base class, with or
// without the leading "C". The braces are required, and the closing one must stand alone on its
// line. Empty input fails as well.
TEST_F(ObjectFileTest, HeaderAndClosingLineRules)
{
    struct Case
    {
        const char* text;
        bool read;
    };
    const Case cases[] = {
        {"{\r\nHits=4\r\n}\r\n", true},                               // no class check
        {"CTestShape\r\n{\r\nHits=4\r\n}\r\n", true},                 // a base class
        {"TestBrickBasicDestructible\r\n{\r\nHits=4\r\n}\r\n", true}, // without the "C"
        {"CTestSiblingShape\r\n{\r\nHits=4\r\n}\r\n", false},         // another class
        {"CNoSuchClass\r\n{\r\nHits=4\r\n}\r\n", false},
        {"CTestShape\r\nHits=4\r\n}\r\n", false}, // no "{"
        {"{\r\nHits=4\r\n", false},               // no "}"
        {"{\r\nHits=4\r\n} trailing\r\n", false},
        {"", false},
    };
    for (const Case& c : cases)
    {
        MemoryObjectFile file(c.text);
        // A new brick for every case, so that a value read earlier cannot make a later case pass.
        CTestBrickBasicDestructible brick;
        EXPECT_EQ(brick.ReadAscii(&file, false), c.read) << c.text;
        if (c.read)
        {
            EXPECT_EQ(brick.m_hits, 4) << c.text;
        }
    }
}

// Save-back goes through the one guard of saves: in a data folder with the
// game's mark nothing is rewritten.
TEST_F(ObjectFileTest, SaveBackRewritesOnlyFilesWithoutUnknownLinesOutsideTheGamesData)
{
    // The order of the two rounds matters: the mark file written in the second stays in the
    // folder, so the round without it has to come first.
    for (const bool gameData : {false, true})
    {
        SCOPED_TRACE(gameData ? "the game's data" : "a designer's data");
        if (gameData)
            dir_.WriteText(kGameDataMarkFile, "mark");
        // Old names, qualified names and ignored lines are all understood.
        dir_.WriteText("known.txt", "CTestNote\r\n{\r\nNumber=5\r\nOld Layout=1\r\n}\r\n");
        // "Mystery" is neither a property, an old name nor an ignored name. Writing the file back
        // would lose that line, so one such line is enough to keep the file as it is.
        dir_.WriteText("unknown.txt", "CTestNote\r\n{\r\nNumber=5\r\nMystery=1\r\n}\r\n");
        // Both texts are taken before the objects are created, since creating them may already
        // rewrite the files.
        const std::string knownBefore = dir_.ReadText("known.txt");
        const std::string unknownBefore = dir_.ReadText("unknown.txt");

        // No save is called here: the load itself writes the file back when its third argument is
        // true and the conditions hold.
        std::unique_ptr<CObject> known(CObject::CreateFromFile("known.txt", 0, true, nullptr, false));
        std::unique_ptr<CObject> unknown(CObject::CreateFromFile("unknown.txt", 0, true, nullptr, false));
        ASSERT_TRUE(known && unknown);
        EXPECT_EQ(static_cast<CTestNote*>(known.get())->m_count, 5);
        // The rewritten file is recognised by "Count=5", the current name of the property that the
        // file called "Number".
        if (gameData)
            EXPECT_EQ(dir_.ReadText("known.txt"), knownBefore);
        else
            EXPECT_NE(dir_.ReadText("known.txt").find("\tCount=5\r\n"), std::string::npos);
        EXPECT_EQ(dir_.ReadText("unknown.txt"), unknownBefore);
        // Refusing the save-back does not refuse the load: the value under the old name has still
        // arrived.
        EXPECT_EQ(static_cast<CTestNote*>(unknown.get())->m_count, 5);
        EXPECT_STREQ(CurrentObjectFileName().CStr(), "Program.EXE");
    }
}

// Two ways to a fatal report: a class name that does not exist, and a block opened after
// "Title=x", a value that announces none.
TEST_F(ObjectFileTest, FatalReportsNameTheFile)
{
    dir_.WriteText("typo.txt", "CTestNoot\r\n{\r\n}\r\n");
    dir_.WriteText("brace.txt", "CTestNote\r\n{\r\nTitle=x\r\n{\r\n}\r\n}\r\n");
    ReportCapture capture;
    // Run comes back with the exit code 255 instead of ending the test program, so both loads can
    // run and their reports gather in the one capture.
    EXPECT_EQ(capture.Run([] { delete CObject::CreateFromFile("typo.txt", 0, false, nullptr, false); }), 255);
    EXPECT_EQ(capture.Run([] { delete CObject::CreateFromFile("brace.txt", 0, false, nullptr, false); }), 255);
    ASSERT_EQ(capture.Reports().size(), 2u);
    EXPECT_NE(capture.Reports()[0].text.find("typo.txt"), std::string::npos);
    EXPECT_EQ(capture.Reports()[1].title, "Fatal Error");
    EXPECT_NE(capture.Reports()[1].text.find("Found unexpected '{' while parsing class \"CTestNote\" in file "
                                             "\"brace.txt\"."),
              std::string::npos);
    // The current file name must be back at its resting value even though both loads were broken
    // off by a fatal report.
    EXPECT_STREQ(CurrentObjectFileName().CStr(), "Program.EXE");
}

// The comment is created on the object by its line in the file. The texts "0" and "" stand for no
// value, so the note must not gain a dynamic value from them.
TEST_F(ObjectFileTest, CommentLinesWithZeroOrEmptyValuesCreateNone)
{
    struct Case
    {
        const char* line;
        bool hasComment;
    };
    const Case cases[] = {{"Comment=0", false}, {"Comment=", false}, {"Comment=hi", true}};
    for (const Case& c : cases)
    {
        // The text starts with the brace and has no class line, which the reader accepts without a
        // class check.
        MemoryObjectFile file(std::string("{\r\n") + c.line + "\r\n}\r\n");
        CTestNote note;
        ASSERT_TRUE(note.ReadAscii(&file, false));
        EXPECT_EQ(note.HasDynamicValue(&CObject::GetCommentProperty()), c.hasComment) << c.line;
    }
}

// Fills the note with values that do not fit on a plain line, checks how they look in the file,
// then loads them and compares.
TEST_F(ObjectFileTest, StringsAndBlobsRoundTripInText)
{
    CTestThumbnailNote note;
    note.m_title = "Hello";
    // The line breaks, the tab and the empty line belong to the value, and have to come back
    // unchanged.
    note.m_body = "first line\n\tsecond, indented\n\nafter a blank";
    note.m_author = strdup("Ann");
    note.m_drift = {1.5f, -2.0f};
    // 0x263A has no eight-bit form, so this comment has to take the UNICODE-HEX path instead of
    // being written as it is.
    const char16_t wide[] = {u'W', 0x263A, u'!', 0};
    DString wideText(wide);
    // AddDynamicValue makes the place for the value on this note, and SetValue then fills it; a
    // note has no such place until it is added.
    CObject::GetCommentProperty().SetValue(CObject::GetCommentProperty().AddDynamicValue(&note), wideText);
    note.m_thumbnailSize = 300;
    note.m_thumbnail = static_cast<uint8_t*>(std::malloc(300));
    // The cast keeps the low eight bits, so i = 37 gives 259 - 256 = 3. As 7 is odd, the first 256
    // steps reach every byte value once, and so the bytes that need an escape are among them.
    for (uint32_t i = 0; i < 300; ++i)
        note.m_thumbnail[i] = uint8_t(i * 7);

    ASSERT_TRUE(note.SaveToFile("rich.txt", 0));
    const std::string text = dir_.ReadText("rich.txt");
    // The text between the braces is written raw: no indentation is added, and its own "\n" is not
    // turned into "\r\n". Either change would become part of the value on loading.
    EXPECT_NE(text.find("\tBody=multi-line\r\n\t{\r\nfirst line\n\tsecond, indented\n\nafter a blank\r\n\t}\r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Drift=1.500000,-2.000000"), std::string::npos);
    EXPECT_NE(text.find("Comment=UNICODE-HEX<"), std::string::npos);
    EXPECT_NE(text.find("Compressed Thumbnail=300 bytes of binary in ASCII esc\r\n\t{\r\n"), std::string::npos);

    CTestThumbnailNote back;
    ASSERT_TRUE(back.LoadFromFile("rich.txt", 0));
    EXPECT_TRUE(back.IsEqual(&note));
    EXPECT_EQ(back.m_body.Compare(note.m_body), 0);
    // The comment is compared on its own as a wide string, so a loss of the wide character would
    // show here.
    EXPECT_EQ(CObject::GetCommentProperty().GetDynamicValue(&back).Compare(wideText), 0);
    ASSERT_EQ(back.m_thumbnailSize, 300u);
    EXPECT_EQ(std::memcmp(back.m_thumbnail, note.m_thumbnail, 300), 0);

    // Flipping the lowest bit of the last byte shows that the comparison reaches the end of the
    // blob.
    back.m_thumbnail[299] ^= 1; // blobs compare by their bytes
    EXPECT_FALSE(back.IsEqual(&note));
    // The same flip again restores the byte, so the next comparison can fail only because of the
    // point.
    back.m_thumbnail[299] ^= 1;
    back.m_center.x += 1; // and points by their components
    EXPECT_FALSE(back.IsEqual(&note));
}

// A value that reads like the marker of a text block. Written as "Title=Multi-Line" it would be
// taken for the start of a block, and the lines after it would be lost. It is therefore saved
// inside a real block, and the count that follows shows that reading goes on in the right place.
TEST_F(ObjectFileTest, TheWordMultiLineAsAValueKeepsTheLinesAfterIt)
{
    CTestNote note;
    note.m_title = "Multi-Line";
    note.m_count = 3;
    ASSERT_TRUE(note.SaveToFile("word.txt", 0));
    EXPECT_NE(dir_.ReadText("word.txt").find("Title=multi-line\r\n\t{\r\nMulti-Line\r\n\t}\r\n"), std::string::npos);
    CTestNote back;
    ASSERT_TRUE(back.LoadFromFile("word.txt", 0));
    EXPECT_STREQ(back.m_title.CStr(), "Multi-Line");
    EXPECT_EQ(back.m_count, 3);
}

// Checks the text form of a blob directly through its property, without a whole object file around
// it: first the escapes, then the line breaks, then input whose stated size does not match its
// data.
TEST_F(ObjectFileTest, BlobEscapesAndLineLengths)
{
    CTestThumbnailNote note;
    const uint8_t special[] = {0x00, 0x21, 0x7B, 0x7D, 0xFF, 0x41};
    note.m_thumbnailSize = sizeof(special);
    note.m_thumbnail = static_cast<uint8_t*>(std::malloc(sizeof(special)));
    std::memcpy(note.m_thumbnail, special, sizeof(special));
    // The blob is the last property because the derived class registers it after the inherited
    // ones.
    CPropertyDescriptor* blob = note.GetClassInfo()->GetLastProperty();
    MemoryObjectFile file;
    blob->WriteValueLine(&note, &file);
    // An escaped byte becomes "!" and a second character: 0x00 gives !&, 0x21 (the "!" itself)
    // gives !", 0x7B gives !$, 0x7D gives !% and 0xFF gives !#. 0x41 is written as the letter A.
    // Escaping the braces keeps the data from being mistaken for the end of the block.
    EXPECT_EQ(file.Bytes(), "6 bytes of binary in ASCII esc\r\n{\r\n\t!&!\"!$!%!#A\r\n}\r\n");

    // The first buffer has to be freed here, since replacing the pointer would leak it.
    std::free(note.m_thumbnail);
    note.m_thumbnailSize = 200;
    note.m_thumbnail = static_cast<uint8_t*>(std::malloc(200));
    std::memset(note.m_thumbnail, 'a', 200);
    MemoryObjectFile lines;
    blob->WriteValueLine(&note, &lines);
    // A line takes 81 characters after its tab, so 200 bytes split into 81 + 81 + 38.
    const std::string a81(81, 'a');
    EXPECT_EQ(lines.Bytes(), "200 bytes of binary in ASCII esc\r\n{\r\n\t" + a81 + "\r\n\t" + a81 + "\r\n\t" +
                                 std::string(38, 'a') + "\r\n}\r\n");

    struct Case
    {
        const char* text;
        uint32_t count;
        const char* bytes;
    };
    // The number in the first line sets the size of the blob, not the data found. With "4 bytes"
    // and the data "ab" the result is 61 62 00 00. A number larger than the remaining file could
    // supply gives an empty blob, without trusting the number.
    const Case cases[] = {
        {"0 bytes of binary in ASCII esc", 0, ""},
        {"4 bytes\r\n{\r\nab\r\n}\r\nTitle=x", 4, "ab\0\0"}, // the block ends early: the rest is 0
        {"999999 bytes\r\n{\r\nab\r\n}\r\n", 0, ""},         // more than the file holds
    };
    for (const Case& c : cases)
    {
        const std::string text = c.text;
        const size_t newline = text.find("\r\n");
        // FromText gets the first line as a string and takes the block from the file, so the text
        // is split after its first line break. A case without a break leaves the file empty.
        MemoryObjectFile input(newline == std::string::npos ? "" : text.substr(newline + 2));
        CTestThumbnailNote read;
        blob->FromText(&read, DString(text.substr(0, newline).c_str()), &input);
        ASSERT_EQ(read.m_thumbnailSize, c.count) << c.text;
        // An empty blob must have a null pointer as well as size 0; a leftover buffer would fail
        // here.
        EXPECT_EQ(read.m_thumbnail == nullptr, c.count == 0);
        if (c.count)
        {
            EXPECT_EQ(std::memcmp(read.m_thumbnail, c.bytes, c.count), 0) << c.text;
        }
        DString rest;
        // The next line shows where the reader stopped. It must have passed the closing brace, so
        // "Title=x" follows in the second case. In the refused case the block is still skipped,
        // and nothing is left.
        input.ReadNonEmptyLine(rest);
        if (newline != std::string::npos)
        {
            EXPECT_STREQ(rest.CStr(), c.count ? "Title=x" : "") << c.text;
        }
    }
}

// Compares the whole text, so the order is fixed too: the location line, the object ID, then the
// properties. Count, Drift and the rest hold their defaults and do not appear.
TEST_F(ObjectFileTest, MemoryFormCarriesIdsAndOmitsDefaults)
{
    CTestNote note;
    note.m_title = "Hi";
    const std::string text = MemoryFormOf(note);
    const size_t list = text.find("Referenced Objects\r\n");
    ASSERT_NE(list, std::string::npos) << text;
    char location[80];
    // The location is the distance in bytes from the start of the text to the "Referenced Objects"
    // line.
    std::snprintf(location, sizeof(location), "Referenced Object List Location=0x%08X", unsigned(list));
    // The 0 in the list is its number of entries, as this note refers to no other object.
    EXPECT_EQ(text, std::string("CTestNote\r\n{\r\n\t") + location +
                        "\r\n\tObject ID=0x00000001\r\n\tTitle=Hi\r\n}\r\nReferenced Objects\r\n{\r\n\t0\r\n}\r\n");

    std::unique_ptr<CObject> copy(
        CObject::CreateFromMemory(reinterpret_cast<const uint8_t*>(text.data()), uint32_t(text.size())));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->IsEqual(&note));
    // The class can be learned from the text alone, without creating an object.
    EXPECT_EQ(CObject::PeekClassInMemory(reinterpret_cast<const uint8_t*>(text.data()), uint32_t(text.size())),
              CTestNote::SGetClassInfo());
}

// The location line and the list belong to the stream and not to a single object, so writing two
// notes must not double them.
TEST_F(ObjectFileTest, OneTrackingStreamWritesOneLocationLineAndOneList)
{
    CTestNote a;
    CTestNote b;
    {
        // The stream lives in an inner scope so that it is closed, and its file complete, before
        // the text is read.
        ObjectFileStream stream;
        ASSERT_TRUE(stream.Open("two.txt", kFileCreate | kFileWrite, false));
        a.WriteAscii(&stream, true);
        b.WriteAscii(&stream, true);
    }
    const std::string text = dir_.ReadText("two.txt");
    // The first and the last occurrence are at the same place when there is no second one.
    EXPECT_EQ(text.find("Referenced Object List Location"), text.rfind("Referenced Object List Location"));
    // IDs are given in the order of writing, so b gets 2 after a got 1.
    EXPECT_NE(text.find("Object ID=0x00000002"), std::string::npos);
    EXPECT_EQ(text.find("Referenced Objects"), text.rfind("Referenced Objects"));

    {
        // A stream that wrote no object must not leave an empty list behind: the file has no
        // bytes.
        ObjectFileStream empty;
        ASSERT_TRUE(empty.Open("none.txt", kFileCreate | kFileWrite, false));
    }
    EXPECT_EQ(dir_.ReadText("none.txt"), "");
}

// Writes a note with a value in every property, reads it back, then changes the version numbers at
// the start or the length of the data, which must make the read fail.
TEST_F(ObjectFileTest, BinaryFormRoundTripsAndRefusesOtherSchemas)
{
    CTestNote note;
    note.m_title = "Bin";
    note.m_body = "two\nlines";
    note.m_count = 9;
    note.m_center = {-4, 5};
    note.m_drift = {0.25f, 8.0f};
    note.m_author = strdup("Bo");
    CObject::GetCommentProperty().SetValue(CObject::GetCommentProperty().AddDynamicValue(&note), DString("c"));
    MemoryObjectFile file;
    note.WriteBinary(&file);
    const std::string bytes = file.Bytes();
    // The bytes are a float with its low byte first: 0x41D80000 is 27.0, the version of the
    // format.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x00\x00\xD8\x41", 4)); // 27.0

    CTestNote back;
    MemoryObjectFile input(bytes);
    ASSERT_TRUE(back.ReadBinary(&input));
    EXPECT_TRUE(back.IsEqual(&note));
    // Reading must end exactly at the last byte. A property that read too much or too little would
    // show here even if the values matched.
    EXPECT_EQ(input.Tell(), bytes.size());

    // Before the class gained its last property its schema number was 7 lower.
    std::string older = bytes;
    float schema = 0.0f;
    std::memcpy(&schema, older.data() + 4, 4);
    // The second float, at offset 4, is the version of the class; it is checked before it is
    // changed, so that the change hits the right bytes.
    EXPECT_EQ(schema, CTestNote::SGetClassInfo()->GetVersion());
    schema -= 7.0f;
    std::memcpy(older.data() + 4, &schema, 4);
    struct Case
    {
        std::string bytes;
        const char* what;
    };
    // The two replaced headers hold the floats 3.0 (0x40400000) and 24.0 (0x41C00000). The rest of
    // their data is intact, so the version alone causes the refusal. The last case loses one byte,
    // which has to be noticed as well.
    const Case refused[] = {
        {older, "older schema"},
        {std::string("\x00\x00\x40\x40", 4) + bytes.substr(4), "version 3"},
        {std::string("\x00\x00\xC0\x41", 4) + bytes.substr(4), "version 24"},
        {bytes.substr(0, bytes.size() - 1), "cut short"},
    };
    for (const Case& c : refused)
    {
        MemoryObjectFile damaged(c.bytes);
        // A new target for every case, since a read that fails may already have set some values.
        CTestNote target;
        EXPECT_FALSE(target.ReadBinary(&damaged)) << c.what;
    }

    // A class with a blob can be written in this form but not read back, even when the blob is
    // empty.
    CTestThumbnailNote withBlob;
    MemoryObjectFile blobFile;
    withBlob.WriteBinary(&blobFile);
    // Writing leaves the position at the end. Without going back, the read would fail for lack of
    // data and prove nothing about blobs.
    blobFile.Seek(0);
    CTestThumbnailNote blobBack;
    EXPECT_FALSE(blobBack.ReadBinary(&blobFile));
}

TEST_F(ObjectFileTest, BinaryStringsKeepTheirEightBitText)
{
    CTestNote note;
    note.m_title = "caf\xE9 \xFF";
    // Index 1 is Title, because index 0 is the entry for the dynamic properties.
    CPropertyDescriptor* title = note.GetClassInfo()->GetProperty(1);
    MemoryObjectFile file;
    title->WriteBinary(&note, &file);
    // A four-byte length of 6, low byte first, and then the six characters without a terminator.
    // The literal is split because "c", "a" and "f" are hex digits, which the escape before them
    // would swallow.
    EXPECT_EQ(file.Bytes(), std::string("\x06\x00\x00\x00"
                                        "caf\xE9 \xFF",
                                        10));
    file.Seek(0);
    CTestNote back;
    ASSERT_TRUE(title->ReadBinary(&back, &file));
    EXPECT_EQ(back.m_title.Compare(note.m_title), 0);

    // The length says 7 but three characters follow, so the read has to fail instead of running
    // past the end.
    MemoryObjectFile overlong(std::string("\x07\x00\x00\x00"
                                          "abc",
                                          7));
    EXPECT_FALSE(title->ReadBinary(&back, &overlong));
}

// The dynamic properties start with a count, and a value starts with the length of its name and
// the name itself. These numbers come from the file, so they have to be checked against what the
// file still holds.
TEST_F(ObjectFileTest, DamagedBinaryCountsAreRefused)
{
    CTestNote note;
    CPropertyDescriptor* dynamic = note.GetClassInfo()->GetProperty(0);
    const std::string cases[] = {
        std::string("\xFF\xFF\xFF\x7F", 4),                       // dynamic values the file cannot hold
        std::string("\x01\x00\x00\x00\x05\x00\x00\x00Nopez", 13), // a name the class lacks
        std::string("\x01\x00\x00\x00\xFF\x00\x00\x00", 8),       // a name longer than the file
    };
    for (const std::string& bytes : cases)
    {
        MemoryObjectFile file(bytes);
        EXPECT_FALSE(dynamic->ReadBinary(&note, &file));
    }
}

// A number of a binary file that its property's text would not take (beyond
// the range, not finite) is damage, as in a text file: reported with the
// file, the byte and the property, which keeps its default; the rest reads.
TEST_F(ObjectFileTest, BinaryNumbersBeyondTheirRangeAreReportedAndKeepTheirDefault)
{
    // Gives the four bytes of a value as they lie in the file, so that they can be searched for
    // and replaced there. The assertion stops a wider type, such as a double, from being cut to
    // four bytes.
    const auto bitsOf = [](auto value) {
        static_assert(sizeof value == 4);
        std::string bits(4, '\0');
        std::memcpy(bits.data(), &value, 4);
        return bits;
    };
    CTestBrickBasicDestructible shape;
    // The values are unusual ones, so that their bytes occur at a single place in the written
    // file.
    shape.m_hits = 90;
    shape.m_speed = 12.5f;
    shape.m_coinsNeeded = 4321;
    CTestNote note;
    note.m_drift = {0.25f, 8.0f};
    MemoryObjectFile shapeFile;
    shape.WriteBinary(&shapeFile);
    MemoryObjectFile noteFile;
    note.WriteBinary(&noteFile);
    const std::string shapeBytes = shapeFile.Bytes();
    const std::string noteBytes = noteFile.Bytes();

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        bool note;        // CTestNote's bytes, else the shape's
        std::string was;  // the written value's bits
        std::string bits; // put in their place
        const char* property;
        const char* value; // as the report quotes it; null: taken, no report
    };
    // The cases stand on both sides of the limits. Hits takes 127 but not 128 or -1, Speed takes
    // 100 but not 100.5, and Drift takes -100000 but not 100001. NaN needs a case of its own,
    // because it compares false with any limit.
    const Case cases[] = {
        {false, bitsOf(90), bitsOf(128), "Hits", "128"},
        {false, bitsOf(90), bitsOf(-1), "Hits", "-1"},
        {false, bitsOf(90), bitsOf(INT32_MIN), "Hits", "-2147483648"},
        {false, bitsOf(90), bitsOf(127), "Hits", nullptr},
        {false, bitsOf(12.5f), bitsOf(100.5f), "Speed", "100.5"},
        {false, bitsOf(12.5f), bitsOf(-0.5f), "Speed", "-0.5"},
        {false, bitsOf(12.5f), bitsOf(nan), "Speed", "nan"},
        {false, bitsOf(12.5f), bitsOf(inf), "Speed", "inf"},
        {false, bitsOf(12.5f), bitsOf(100.0f), "Speed", nullptr},
        {false, bitsOf(4321u), bitsOf(10000000u), "Coins Needed", "10000000"},
        {false, bitsOf(4321u), bitsOf(0xFFFFFFFFu), "Coins Needed", "4294967295"},
        {false, bitsOf(4321u), bitsOf(0u), "Coins Needed", nullptr}, // "Unlimited"
        {true, bitsOf(0.25f), bitsOf(100001.0f), "Drift", "100001,8"},
        {true, bitsOf(0.25f), bitsOf(-inf), "Drift", "-inf,8"},
        {true, bitsOf(0.25f), bitsOf(-100000.0f), "Drift", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.property) + " " + (c.value ? c.value : "taken"));
        std::string bytes = c.note ? noteBytes : shapeBytes;
        const size_t at = bytes.find(c.was);
        ASSERT_NE(at, std::string::npos);
        // A second match would make it unclear which property the patch changes, so the test stops
        // there.
        ASSERT_EQ(bytes.find(c.was, at + 1), std::string::npos) << "the value's bits are the file's only such";
        bytes.replace(at, 4, c.bits);

        ReportCapture capture;
        // The count runs on from earlier cases, so it is compared with its value before the read.
        const uint32_t warnings = DataErrors_WarningCount();
        MemoryObjectFile file(bytes);
        CTestBrickBasicDestructible shapeBack;
        CTestNote noteBack;
        {
            // The data comes from memory and has no file name, so the scope supplies the one the
            // report has to quote. It covers the read alone.
            ScopedObjectFileName naming("Sequences/Patched.seq");
            // The read succeeds even with a damaged number; damage of this kind costs one value,
            // not the object.
            ASSERT_TRUE(c.note ? noteBack.ReadBinary(&file) : shapeBack.ReadBinary(&file));
        }
        EXPECT_EQ(file.Tell(), bytes.size()) << "the rest of the file reads";
        if (!c.value)
        {
            EXPECT_TRUE(capture.Reports().empty());
            EXPECT_EQ(DataErrors_WarningCount(), warnings);
            continue;
        }
        // One damaged value makes one report, also for a point, which is quoted with both its
        // numbers, as in "100001,8".
        ASSERT_EQ(capture.Reports().size(), 1u);
        EXPECT_EQ(capture.Reports()[0].title, "Damaged Value");
        const std::string& text = capture.Reports()[0].text;
        // The position in the report is the one where the patched bytes start.
        for (const std::string& part :
             {std::string("\"Sequences/Patched.seq\""), " at byte " + std::to_string(at) + ":",
              std::string("property \"") + c.property + "\"", std::string("value \"") + c.value + "\""})
            EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
        // A reader that would save what it read back sees the warning, and
        // the value is the default, never the damaged one nor a clamp of it.
        EXPECT_GT(DataErrors_WarningCount(), warnings);
        if (c.note)
        {
            // Only x was damaged, yet y also returns to its default: the 8 that was written does
            // not survive, because a point is taken or refused as a whole.
            EXPECT_EQ(noteBack.m_drift.x, 0.0f);
            EXPECT_EQ(noteBack.m_drift.y, 0.0f);
            EXPECT_EQ(noteBack.m_count, note.m_count);
        }
        else
        {
            // A newly made brick supplies the defaults. The damaged property must match it, and
            // the two others must keep the values that were written.
            const CTestBrickBasicDestructible fresh;
            EXPECT_EQ(shapeBack.m_hits, std::string(c.property) == "Hits" ? fresh.m_hits : 90);
            EXPECT_EQ(shapeBack.m_speed, std::string(c.property) == "Speed" ? fresh.m_speed : 12.5f);
            EXPECT_EQ(shapeBack.m_coinsNeeded, std::string(c.property) == "Coins Needed" ? fresh.m_coinsNeeded : 4321u);
        }
    }
}

// With true as the second argument, objects are read from lines without braces of their own. The
// first must stop at the second "Hits" line, which starts the next object, and the line it stopped
// at must be put back for the following read.
TEST_F(ObjectFileTest, ContinuationReadsGiveBackTheNextObjectsLine)
{
    MemoryObjectFile file("Hits=1\r\nSpeed=2\r\nHits=3\r\nOther=4\r\n}\r\n");
    CTestBrickBasicDestructible first;
    CTestBrickBasicDestructible second;
    ASSERT_TRUE(first.ReadAscii(&file, true));
    ASSERT_TRUE(second.ReadAscii(&file, true));
    EXPECT_EQ(first.m_hits, 1);
    EXPECT_EQ(first.m_speed, 2.0f);
    EXPECT_EQ(second.m_hits, 3);
    DString rest;
    ASSERT_TRUE(file.ReadLine(rest));
    EXPECT_STREQ(rest.CStr(), "Other=4"); // a line the class does not know belongs to the enclosing object
}

// Plain or compressed, a save of the text the file holds writes nothing; a
// change, a file removed, replaced or in the other form is written, and the
// observer hears exactly the files written.
TEST_F(ObjectFileTest, OnlyASaveOfNewTextWritesTheFile)
{
    ObjectSaveRecorder saves;
    for (const uint32_t form : {0u, uint32_t(kFileCompressed)})
    {
        SCOPED_TRACE(form ? "compressed" : "plain");
        const std::string name = form ? "packed.txt" : "plain.txt";
        // The exclusive or flips the compression flag, so a plain file gets a compressed save in
        // between and a compressed file a plain one.
        const uint32_t otherForm = form ^ kFileCompressed;
        CTestNote note;
        note.m_title = "Packed";
        // A step holds its name, what happens before the save, and whether the save must write.
        // The steps build on one another: a "nothing changed" step counts on the file that the
        // step before it left behind, so their order matters.
        const SaveStep steps[] = {
            {"first save", [] {}, true},
            {"nothing changed", [] {}, false},
            {"a value changed", [&] { note.m_count = 7; }, true},
            {"nothing changed again", [] {}, false},
            {"the file removed", [&] { fs::remove(dir_.File(name)); }, true},
            {"the file replaced", [&] { dir_.WriteText(name, "CTestNote\r\n{\r\n}\r\n"); }, true},
            {"nothing changed once more", [] {}, false},
            {"a byte added after the text", [&] { dir_.WriteText(name, dir_.ReadText(name) + "x"); }, true},
            {"the same text in the other form", [&] { ASSERT_TRUE(note.SaveToFile(name.c_str(), otherForm)); }, true},
            {"nothing changed at last", [] {}, false},
        };
        for (const auto& step : steps)
        {
            SCOPED_TRACE(step.step);
            step.between();
            // The file is aged after the change and before the save, so that a new time can come
            // only from the save. A removed file has no time to age and gets a default one, which
            // the new file will differ from.
            const fs::file_time_type aged = fs::exists(dir_.File(name)) ? AgeFile(name) : fs::file_time_type();
            // Cleared after the change, because the step with the other form makes a save of its
            // own that the recorder also hears.
            saves.Written().clear();
            ASSERT_TRUE(note.SaveToFile(name.c_str(), form));
            EXPECT_EQ(saves.Written(), step.writes ? std::vector<std::string>{name} : std::vector<std::string>{});
            // Written files have a new time and skipped ones keep the aged one, which confirms on
            // the disk what the observer reported.
            EXPECT_EQ(fs::last_write_time(dir_.File(name)) != aged, step.writes);
            // Loading after every step shows that a skipped save also left a file that matches the
            // note.
            CTestNote back;
            ASSERT_TRUE(back.LoadFromFile(name.c_str(), form));
            EXPECT_TRUE(back.IsEqual(&note));
        }
    }
}

// The location 0 leads to the class line and not to a list. That must not spoil the load: the note
// is read, the list counts as not read, and the object is still entered under its ID.
TEST_F(ObjectFileTest, ALocationLineThatMissesTheListReadsNoList)
{
    const std::string text = "CTestNote\r\n{\r\nReferenced Object List Location=0x00000000\r\nObject ID=0x5\r\n"
                             "Title=t\r\n}\r\n";
    ObjectFileStream stream;
    stream.OpenOnBuffer(
        new CFileBuf(reinterpret_cast<uint8_t*>(const_cast<char*>(text.data())), uint32_t(text.size()), false),
        kFileRead, false);
    CTestNote note;
    ASSERT_TRUE(note.LoadFromStream(&stream));
    EXPECT_STREQ(note.m_title.CStr(), "t");
    EXPECT_FALSE(stream.GetIdTable().HasReadList());
    // "0x5" has fewer digits than the written form uses, and is still read as 5.
    EXPECT_EQ(stream.GetIdTable().FindLoadedObject(5), &note);
}

// Properties become tags, with the spaces of their names turned into underscores, as in
// Center_Position. Body is missing because it is not saved at its default, while Count and the
// others are written with theirs.
TEST_F(ObjectFileTest, NestedFormTagsEveryShownProperty)
{
    CTestNote note;
    note.m_title = "T";
    MemoryObjectFile file;
    note.WriteAsciiNested(&file);
    EXPECT_EQ(file.Bytes(), "<CTestNote>\r\n\t<Title>T</Title>\r\n\t<Count>0</Count>\r\n"
                            "\t<Center_Position>400,300</Center_Position>\r\n\t<Drift>0.000000,0.000000</Drift>\r\n"
                            "\t<Author></Author>\r\n</CTestNote>\r\n");
}

// A file read in the middle of another (a list read on first use while a
// round of a set is being made) leaves the set's round its number: the
// report says "Round 2", not "Round".
TEST(CurrentObjectFileNameTest, AFileReadInsideAnotherLeavesTheWaitingElementNumberToIt)
{
    ScopedObjectFileName set("./Rounds/Mine.PellorinUV");
    ScopedObjectPropertyName list("Round List");
    // The number waits for the next property name and is attached to that. It must therefore be
    // set before the scope named "Round" is opened.
    const ScopedArrayElementNumber number(2);
    {
        // The inner file starts a name of its own, and its property "Brick" is the next name to be
        // opened. The waiting 2 must not go to it.
        ScopedObjectFileName background("Resources/Play.Background");
        ScopedObjectPropertyName brick("Brick");
        EXPECT_EQ(std::string(CurrentObjectFileName().CStr()), "Resources/Play.Background:Brick")
            << "the outer file's number is not the inner file's";
    }
    // The inner scopes have ended here, so the outer file and its list are current again, and this
    // name takes the waiting number.
    ScopedObjectPropertyName round("Round");
    EXPECT_EQ(std::string(CurrentObjectFileName().CStr()), "./Rounds/Mine.PellorinUV:Round List:Round 2");
}

} // namespace
