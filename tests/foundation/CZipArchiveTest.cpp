/*
 * Checks CZipArchive against archives built and read back by system tools, so reader and writer
 * are compared with an independent implementation. Members are found by name without regard to
 * letter case and read through streams confined to their own bytes. Writing goes through a stream
 * as well: the archive on disk changes when that stream closes, not while it is written. A
 * rewritten member moves to the end under the standard end signature, while an added one leaves
 * the alternative signature, which the test patches back in a copy for the system tools.
 */
#include "foundation/CZipArchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/CFile.h"
#include "foundation/File.h"
#include "foundation/FileEnumeration.h"
#include "foundation/Str.h"
#include "tests/support/FileTestData.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TempFolder.h"

namespace
{

// i * 131 repeats after 256 bytes, and i >> 9 shifts the values by one each 512 bytes, so data
// read from a wrong offset shows up.
std::string Pattern(size_t size, unsigned seed)
{
    std::string bytes(size, 0);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + seed * 17 + (i >> 9)) & 0xFF);
    return bytes;
}

// The 70000-byte member does not fit a 16-bit size, and the empty one has no data at all. Two
// names spell the same folder in different case.
const ZipTools::Members kMembers = {
    {"Sounds/Boom.WAV", Pattern(300, 1)},
    {"sounds/lower.txt", "line one\r\nline two\nlast"},
    {"Mixed/Case/File.BIN", Pattern(70000, 2)},
    {"empty.dat", ""},
};

std::string ReadAll(CFileStream* stream)
{
    std::string bytes;
    char buffer[4096];
    while (uint32_t got = stream->Read(buffer, sizeof buffer))
        bytes.append(buffer, got);
    return bytes;
}

// "<missing>" keeps a member that cannot be opened apart from an empty one. The stream is closed
// on return, so a later rewrite is not blocked by it.
std::string ReadMember(CZipArchive& archive, const char* name)
{
    std::unique_ptr<CFileStream> stream(archive.OpenMember(name, kFileRead));
    return stream ? ReadAll(stream.get()) : "<missing>";
}

std::vector<std::string> MemberNames(const CZipArchive& archive)
{
    std::vector<std::string> names;
    for (uint32_t i = 0; i < archive.GetEntryCount(); ++i)
        names.push_back(archive.GetRecord(i).name);
    return names;
}

std::string Upper(std::string text)
{
    for (char& c : text)
        c = char(Str_AsciiToUpper((unsigned char)c));
    return text;
}

class CZipArchiveTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!ZipTools::Available())
            GTEST_SKIP() << "zip, unzip or python3 missing (scripts/setup.sh installs them)";
    }

    // Archives of the three kinds the tests check against.
    std::vector<std::string> MakeArchives(const ZipTools::Members& members)
    {
        const std::vector<std::string> paths = {dir_.File("python.zip"), dir_.File("extra.zip"), dir_.File("zip.zip")};
        EXPECT_TRUE(ZipTools::MakeWithPython(paths[0], members));
        EXPECT_TRUE(ZipTools::MakeWithPython(paths[1], members, true));
        EXPECT_TRUE(ZipTools::MakeWithZip(paths[2], members));
        return paths;
    }

    TempFolder dir_;
    ScopedDataFolder data_{dir_.Path()};
};

TEST_F(CZipArchiveTest, ReadsWhatTheSystemToolsWrite)
{
    for (const std::string& path : MakeArchives(kMembers))
    {
        SCOPED_TRACE(path);
        CZipArchive archive;
        // 0 opens the archive read-only, "" adds no prefix to member names, and false reads the
        // directory now instead of at the first question.
        ASSERT_TRUE(archive.Open(path.c_str(), 0, "", false, kFileNameAsIs));
        EXPECT_EQ(MemberNames(archive), ZipTools::ListNames(path));
        for (const auto& [name, bytes] : kMembers)
        {
            // Found whatever the letter case asked for, read byte for byte.
            EXPECT_EQ(ReadMember(archive, Upper(name).c_str()), ZipTools::ReadMember(path, name)) << name;
            EXPECT_EQ(ReadMember(archive, name.c_str()), bytes) << name;
            EXPECT_TRUE(archive.HasMember(Upper(name).c_str(), 0));
        }
        EXPECT_FALSE(archive.HasMember("Sounds/Missing.wav", 0));
        EXPECT_EQ(archive.OpenMember("", kFileRead), nullptr);

        // The stored time is local time.
        uint16_t date = 0;
        uint16_t time = 0;
        // The member time goes back through the DOS conversion and must match the raw 16-bit
        // fields of the directory record.
        ASSERT_TRUE(File_FileTimeToDosTime(archive.GetMemberTime("sounds/lower.txt", 0), &date, &time));
        const ZipDirectoryRecord* record = archive.FindMember("SOUNDS/LOWER.TXT", nullptr);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(date, record->Get16(ZipDirectoryRecord::kDosDate));
        EXPECT_EQ(time, record->Get16(ZipDirectoryRecord::kDosTime));
    }
}

TEST_F(CZipArchiveTest, MemberStreamsStayInsideTheirMember)
{
    ASSERT_TRUE(ZipTools::MakeWithZip(dir_.File("a.zip"), kMembers));
    CZipArchive archive;
    ASSERT_TRUE(archive.Open(dir_.File("a.zip").c_str(), 0, "", false, kFileNameAsIs));
    std::unique_ptr<CFileStream> stream(archive.OpenMember("sounds/LOWER.txt", kFileRead));
    ASSERT_NE(stream, nullptr);
    const uint32_t size = stream->GetSize();
    ASSERT_EQ(size, 23u);
    // The end itself, offset 23, is a valid place to seek to; a read there gives nothing.
    EXPECT_TRUE(stream->Seek(size));
    EXPECT_FALSE(stream->Seek(size + 1));
    char byte;
    EXPECT_EQ(stream->Read(&byte, 1), 0u);
    EXPECT_TRUE(stream->Seek(size - 1));
    EXPECT_FALSE(stream->SeekRelative(1)); // a relative seek cannot reach the end
    // From 22, going back 23 would end at -1 and fails; the failure leaves the position alone, so
    // going back 22 reaches 0.
    EXPECT_FALSE(stream->SeekRelative(-int32_t(size)));
    EXPECT_TRUE(stream->SeekRelative(-int32_t(size) + 1));
    EXPECT_EQ(stream->Tell(), 0u);
    EXPECT_EQ(stream->Write("x", 1), 0u);

    CFile file;
    // The file takes over the stream, which stands at 0 after the last seek. The last line has to
    // stop at the member's end and not run on into the archive bytes behind it.
    ASSERT_TRUE(file.AttachStream(stream.release(), kFileRead));
    std::vector<std::string> lines;
    DString line;
    while (file.ReadLine(line))
        lines.emplace_back(line.CStr());
    EXPECT_EQ(lines, (std::vector<std::string>{"line one", "line two", "last"}));

    // Several streams share the archive's file, each at its own place.
    std::unique_ptr<CFileStream> a(archive.OpenMember("Sounds/Boom.WAV", kFileRead));
    std::unique_ptr<CFileStream> b(archive.OpenMember("Mixed/Case/File.BIN", kFileRead | kFileOwnHandle));
    char x[2];
    char y[2];
    ASSERT_EQ(a->Read(x, 2), 2u);
    ASSERT_EQ(b->Read(y, 2), 2u);
    // Reads the third byte of a after b has read; with a shared position this would return a byte
    // from the wrong place.
    ASSERT_EQ(a->Read(x, 1), 1u);
    EXPECT_EQ(x[0], kMembers[0].second[2]);
    EXPECT_EQ(y[1], kMembers[2].second[1]);
}

TEST_F(CZipArchiveTest, AlternativeEndSignatureReadsTheSame)
{
    ASSERT_TRUE(ZipTools::MakeWithPython(dir_.File("std.zip"), kMembers));
    std::string bytes = ReadBytes(dir_.File("std.zip"));
    // The end record is 22 bytes long without a comment, so its 4-byte signature starts 22 bytes
    // from the end.
    bytes.replace(bytes.size() - 22, 4, "QZ\x05\x06");
    WriteBytes(dir_.File("alt.zip"), bytes);
    CZipArchive archive;
    ASSERT_TRUE(archive.Open(dir_.File("alt.zip").c_str(), 0, "", false, kFileNameAsIs));
    EXPECT_EQ(archive.GetEndSignature(), kZipAlternativeEndSignature);
    EXPECT_EQ(MemberNames(archive), ZipTools::ListNames(dir_.File("std.zip")));
    for (const auto& [name, data] : kMembers)
        EXPECT_EQ(ReadMember(archive, name.c_str()), data);
}

TEST_F(CZipArchiveTest, CompressedMembersAndDamagedArchivesAreFatal)
{
    ASSERT_TRUE(ZipTools::RunPython(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("a.txt", "aaaaaaaaaaaaaaaaaaaaaaaa")
)",
                                    {dir_.File("deflated.zip")}));
    ASSERT_TRUE(ZipTools::MakeWithPython(dir_.File("good.zip"), kMembers));
    const std::string good = ReadBytes(dir_.File("good.zip"));
    // Cutting loses the end record; the text added in comment.zip leaves the record in place, but
    // it is no longer the last 22 bytes.
    WriteBytes(dir_.File("cut.zip"), good.substr(0, good.size() / 2));
    WriteBytes(dir_.File("comment.zip"), good + "trailing comment");
    WriteBytes(dir_.File("empty.zip"), "");
    std::string badCount = good;
    // This is offset 10 of the end record, the low byte of its total entry count, which goes from
    // 4 to 127.
    badCount[good.size() - 12] = '\x7F'; // total entries far beyond what the file holds
    WriteBytes(dir_.File("count.zip"), badCount);

    ReportCapture capture;
    {
        CZipArchive archive;
        // Unlike the damaged archives below, where an open that is not deferred returns false, a
        // compressed member ends in a fatal report with status 255.
        const auto status =
            capture.Run([&] { archive.Open(dir_.File("deflated.zip").c_str(), 0, "", false, kFileNameAsIs); });
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(*status, 255);
        ASSERT_EQ(capture.Reports().size(), 1u);
        EXPECT_EQ(capture.Reports()[0].title, "Compressed Zip File Found");
        EXPECT_EQ(capture.Reports()[0].text,
                  dir_.File("deflated.zip") +
                      " has been created using an unsupported type of compression.  All zip archives must be "
                      "created with compression set to none or a type of compression supported by the game engine.");
    }
    for (const char* name : {"cut.zip", "comment.zip", "empty.zip", "count.zip", "missing.zip"})
    {
        SCOPED_TRACE(name);
        const std::string path = dir_.File(name);
        CZipArchive now;
        EXPECT_FALSE(now.Open(path.c_str(), 0, "", false, kFileNameAsIs));
        // Deferred, the damage shows at the first question.
        CZipArchive later;
        // Succeeds even for missing.zip, as the directory has not been read yet.
        ASSERT_TRUE(later.Open(path.c_str(), 0, "", true, kFileNameAsIs));
        // The capture collects reports over the whole loop, so each round looks at the difference.
        const size_t before = capture.Reports().size();
        const auto status = capture.Run([&] { later.HasMember("a.txt", 0); });
        ASSERT_TRUE(status.has_value());
        ASSERT_EQ(capture.Reports().size(), before + 1);
        EXPECT_EQ(capture.Reports().back().title, "FATAL ERROR IN ZIP");
        EXPECT_EQ(capture.Reports().back().text,
                  "There is something wrong with " + path + ".  It may be an empty or damaged archive.");
    }
}

TEST_F(CZipArchiveTest, RewritingAMemberMovesItLastAndKeepsTheArchiveSound)
{
    for (const std::string& path : MakeArchives(kMembers))
    {
        SCOPED_TRACE(path);
        // The rewritten member is whichever one the archive lists first, so the test does not
        // depend on the order the tool chose.
        const std::vector<std::string> names = ZipTools::ListNames(path);
        CZipArchive archive;
        ASSERT_TRUE(archive.Open(path.c_str(), 1, "", false, kFileNameAsIs));
        std::unique_ptr<CFileStream> reader(archive.OpenMember(names[1].c_str(), kFileRead));
        EXPECT_EQ(archive.OpenMember(names[0].c_str(), kFileCreate | kFileWrite), nullptr); // a stream is open
        // The refusal lasts as long as a member stream is open; closing this one lets the same
        // request succeed below.
        reader.reset();

        std::unique_ptr<CFileStream> writer(archive.OpenMember(names[0].c_str(), kFileCreate | kFileWrite));
        ASSERT_NE(writer, nullptr);
        const std::string fresh = "rewritten " + Pattern(1000, 9);
        EXPECT_EQ(writer->Write(fresh.data(), uint32_t(fresh.size())), fresh.size());
        // Until the stream closes, the archive on disk is the old one.
        EXPECT_TRUE(ZipTools::TestArchive(path));
        EXPECT_EQ(ZipTools::ListNames(path), names);
        ASSERT_TRUE(writer->Close());

        EXPECT_TRUE(ZipTools::TestArchive(path));
        // The first member leaves its place and returns at the end; the others keep their order.
        std::vector<std::string> expected(names.begin() + 1, names.end());
        expected.push_back(names[0]);
        EXPECT_EQ(ZipTools::ListNames(path), expected);
        EXPECT_EQ(ZipTools::ReadMember(path, names[0]), fresh);
        for (const auto& [name, bytes] : kMembers)
        {
            const std::string want = name == names[0] ? fresh : bytes;
            EXPECT_EQ(ZipTools::ReadMember(path, name), want) << name;
            // Reads through the archive object that did the rewrite, whose directory must already
            // match the new layout.
            EXPECT_EQ(ReadMember(archive, name.c_str()), want) << name;
        }
        EXPECT_EQ(ReadBytes(path).substr(ReadBytes(path).size() - 22, 4), "PK\x05\x06");
        const uint64_t stamp = archive.GetMemberTime(names[0].c_str(), 0);
        // File times count steps of 100 ns, so 600000000 is 60 seconds. The unsigned difference
        // would wrap for a stamp in the future and fail as well.
        EXPECT_LE(File_GetCurrentFileTime() - stamp, 600000000ull); // stamped now, in local time

        CZipArchive reopened;
        ASSERT_TRUE(reopened.Open(path.c_str(), 0, "", false, kFileNameAsIs));
        EXPECT_EQ(ReadMember(reopened, names[0].c_str()), fresh);
        EXPECT_EQ(reopened.OpenMember(names[1].c_str(), kFileCreate | kFileWrite), nullptr); // opened read-only
    }
}

TEST_F(CZipArchiveTest, AppendedMembersEndWithTheAlternativeSignature)
{
    for (const std::string& path : MakeArchives(kMembers))
    {
        SCOPED_TRACE(path);
        const std::string before = ReadBytes(path);
        CFile file;
        // A semicolon separates the archive path from the member name, and CFile routes the write
        // into the archive.
        ASSERT_TRUE(file.Open((path + ";New/Added.txt").c_str(), kFileCreate | kFileWrite));
        file.WriteText("abc");              // shorter than the directory it replaces
        EXPECT_EQ(ReadBytes(path), before); // nothing changes before the close
        ASSERT_TRUE(file.Close());

        std::string bytes = ReadBytes(path);
        EXPECT_EQ(bytes.substr(bytes.size() - 22, 4), "QZ\x05\x06");
        CZipArchive archive;
        ASSERT_TRUE(archive.Open(path.c_str(), 0, "", false, kFileNameAsIs));
        EXPECT_EQ(ReadMember(archive, "new/added.TXT"), "abc");
        for (const auto& [name, data] : kMembers)
            EXPECT_EQ(ReadMember(archive, name.c_str()), data) << name;

        // The standard signature is put into a copy so that the system tools can read it; the
        // other bytes stay as the append left them.
        bytes.replace(bytes.size() - 22, 4, "PK\x05\x06");
        const std::string copy = dir_.File("copy.zip");
        WriteBytes(copy, bytes);
        EXPECT_TRUE(ZipTools::TestArchive(copy));
        EXPECT_EQ(ZipTools::ReadMember(copy, "New/Added.txt"), "abc");
        EXPECT_EQ(ZipTools::ListNames(copy).back(), "New/Added.txt");
    }
    CFile file;
    // A missing archive is not created for the member's sake, and an empty member name or one of
    // 300 characters is refused at the open.
    EXPECT_FALSE(file.Open((dir_.File("missing.zip") + ";x.txt").c_str(), kFileCreate | kFileWrite));
    EXPECT_FALSE(file.Open((dir_.File("python.zip") + ";").c_str(), kFileCreate | kFileWrite));
    EXPECT_FALSE(file.Open((dir_.File("python.zip") + ";" + std::string(300, 'n')).c_str(), kFileCreate | kFileWrite));
}

TEST_F(CZipArchiveTest, MemberPrefixPlacesTheArchiveInAFolder)
{
    ASSERT_TRUE(ZipTools::MakeWithPython(dir_.File("Sounds.zip"), {{"x.wav", "wave"}, {"Sub/y.wav", "why"}}));
    CZipArchive archive;
    // Opened by its name in the data folder, writable, with the prefix "Sounds/": x.wav is then
    // found as Sounds/x.wav and no longer as x.wav.
    ASSERT_TRUE(archive.Open("Sounds.zip", 1, "Sounds/", false, 0));
    EXPECT_EQ(ReadMember(archive, "SOUNDS/X.WAV"), "wave");
    EXPECT_EQ(ReadMember(archive, "sounds/sub/Y.wav"), "why");
    EXPECT_FALSE(archive.HasMember("x.wav", 0));
    EXPECT_FALSE(archive.HasMember("Other/x.wav", 0));
    EXPECT_EQ(archive.GetMemberTime("Other/x.wav", 0), 0u);
    // Under the prefix a missing member gets the time of the archive file itself; outside the
    // prefix the time is 0.
    EXPECT_EQ(archive.GetMemberTime("Sounds/missing.wav", 0), File_GetDiskTime(dir_.File("Sounds.zip").c_str(), 4));
    bool writable = false;
    EXPECT_TRUE(archive.IsMemberWritable("Sounds/x.wav", &writable));
    EXPECT_TRUE(writable);
    ASSERT_TRUE(File_SetReadOnly(dir_.File("Sounds.zip").c_str(), true));
    // The return value stays true and the answer is in the flag. The read-only attribute counts at
    // once, although the archive was opened before it was set.
    EXPECT_TRUE(archive.IsMemberWritable("Sounds/x.wav", &writable));
    EXPECT_FALSE(writable);
    EXPECT_EQ(archive.OpenMember("Sounds/x.wav", kFileCreate | kFileWrite), nullptr);
}

} // namespace
