/*
 * Exercises CFile over its disk, memory and compressed streams, together with File_Copy and the
 * block packing beneath. Each fixture test works in its own temporary folder, which also serves as
 * the data folder that relative names are looked up in. Several tests write a file through CFile,
 * close it, compare the raw bytes on disk and open it again for reading. The close matters: a
 * created file reaches its target name there, so contents checked earlier are still the old ones.
 */
#include "foundation/CFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/CFileBuf.h"
#include "foundation/CFileStream.h"
#include "foundation/Compress.h"
#include "foundation/File.h"
#include "tests/support/FileTestData.h"
#include "tests/support/TempFolder.h"

namespace
{

class CFileTest : public testing::Test
{
protected:
    // Must stay declared before data_, whose initializer calls dir_.Path(); members are
    // constructed in declaration order and destroyed in reverse.
    TempFolder dir_;
    ScopedDataFolder data_{dir_.Path()};

    // Returns a marker line when the open fails, so a failed open cannot pass for a file without
    // lines. Wide lines come back in their UNICODE-HEX text form.
    std::vector<std::string> ReadLines(const char* name, uint32_t flags = kFileRead)
    {
        CFile file;
        std::vector<std::string> lines;
        if (!file.Open(name, flags))
            return {"<not opened>"};
        DString line;
        while (file.ReadLine(line))
            lines.emplace_back(line.IsWide() ? line.ToTextForm().CStr() : line.CStr());
        return lines;
    }
};

TEST_F(CFileTest, WithoutAStreamEveryOperationIsANoOp)
{
    CFile file;
    char buffer[4];
    EXPECT_EQ(file.Write("x", 1), 0u);
    EXPECT_EQ(file.Read(buffer, 4), 0u);
    EXPECT_FALSE(file.Seek(0));
    EXPECT_FALSE(file.SeekRelative(1));
    // No position is reported as all ones, since 0 would be a valid position.
    EXPECT_EQ(file.Tell(), 0xFFFFFFFFu);
    EXPECT_EQ(file.GetSize(), 0u);
    EXPECT_EQ(file.DetachData(), nullptr);
    EXPECT_EQ(file.ReadDirect(1), nullptr);
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.Open("missing.txt", kFileRead));
    EXPECT_FALSE(file.Open("", kFileRead));
    EXPECT_FALSE(file.Open("x", 0));
}

TEST_F(CFileTest, ValuesAreLittleEndianAndNamesIgnoreCase)
{
    CFile file;
    ASSERT_TRUE(file.Open("Sub/Values.bin", kFileCreate | kFileWrite | kFileCreateFolders));
    // Writes 1 + 4 + 8 bytes, then a 4-byte length with "hi", then a length of 0 alone for the
    // null string: 23 bytes in all.
    file.WriteU8(0x12).WriteU32(0x11223344).WriteU64(0x0102030405060708ull).WriteCString("hi").WriteCString(nullptr);
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(dir_.ReadText("Sub/Values.bin"),
              std::string("\x12\x44\x33\x22\x11\x08\x07\x06\x05\x04\x03\x02\x01\x02\0\0\0hi\0\0\0\0", 23));

    ASSERT_TRUE(file.Open("sub\\VALUES.BIN", kFileRead));
    uint8_t u8 = 0;
    uint32_t u32 = 0;
    uint64_t u64 = 0;
    file.ReadU8(u8).ReadU32(u32).ReadU64(u64);
    EXPECT_EQ(u8, 0x12);
    EXPECT_EQ(u32, 0x11223344u);
    EXPECT_EQ(u64, 0x0102030405060708ull);
    char text[3];
    file.ReadCString(text, sizeof text);
    EXPECT_EQ(errno, 0);
    EXPECT_STREQ(text, "hi");
    DString name;
    file.GetName(name);
    EXPECT_STREQ(name.CStr(), "sub\\VALUES.BIN");
}

TEST_F(CFileTest, StringLengthsAreCheckedAgainstTheFileAndTheBuffer)
{
    CFile file;
    ASSERT_TRUE(file.Open("s.bin", kFileCreate | kFileWrite));
    // Puts length 4 at offset 0, "abcd" at 4, length 1000 at 8 and "xy" at 12, 14 bytes in all.
    file.WriteCString("abcd").WriteU32(1000).Write("xy", 2);
    ASSERT_TRUE(file.Close());

    ASSERT_TRUE(file.Open("s.bin", kFileRead));
    char small[4] = "zzz";
    file.ReadCString(small, sizeof small); // 4 characters do not fit 4 bytes with the terminator
    EXPECT_EQ(errno, ERANGE);
    EXPECT_STREQ(small, "");
    EXPECT_EQ(file.Tell(), 4u); // nothing read past the length

    file.Seek(8);
    char big[64];
    file.ReadCString(big, sizeof big); // length 1000, two bytes left
    EXPECT_EQ(errno, ERANGE);

    char* text = nullptr;
    file.Seek(0);
    ASSERT_TRUE(file.ReadAllocatedCString(&text));
    EXPECT_STREQ(text, "abcd");
    // The first call left the position at 8, so this one meets the length 1000 with two bytes
    // behind it and fails without touching the pointer.
    EXPECT_FALSE(file.ReadAllocatedCString(&text));
    EXPECT_STREQ(text, "abcd"); // the old text stays
    std::free(text);
}

TEST_F(CFileTest, SavesReplaceTheOldFileOnlyWhenComplete)
{
    dir_.WriteText("Save.txt", "old");
    CFile file;
    ASSERT_TRUE(file.Open("save.txt", kFileCreate | kFileWrite));
    file.WriteText("new contents");
    EXPECT_EQ(dir_.ReadText("Save.txt"), "old"); // nothing reaches the target before Close
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(dir_.ReadText("Save.txt"), "new contents");

    ASSERT_TRUE(file.Open("Save.txt", kFileCreate | kFileWrite));
    file.WriteText("abandoned");
    file.Abandon();
    EXPECT_EQ(dir_.ReadText("Save.txt"), "new contents");

    // A read-only file is only replaced after clearing the attribute.
    ASSERT_TRUE(File_SetReadOnly(dir_.File("Save.txt").c_str(), true));
    EXPECT_FALSE(file.Open("Save.txt", kFileCreate | kFileWrite));
    EXPECT_FALSE(file.Open("Save.txt", kFileWrite | kFileAppend));
    ASSERT_TRUE(file.Open("Save.txt", kFileCreate | kFileWrite | kFileClearReadOnly));
    file.WriteText("third");
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(dir_.ReadText("Save.txt"), "third");

    // Opens without kFileClearReadOnly, which works because the save before left the file
    // writable.
    ASSERT_TRUE(file.Open("SAVE.txt", kFileWrite | kFileAppend));
    file.WriteText("+more");
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(dir_.ReadText("Save.txt"), "third+more");

    EXPECT_FALSE(file.Open("New/Deep/f.txt", kFileCreate | kFileWrite));
    ASSERT_TRUE(file.Open("New/Deep/f.txt", kFileCreate | kFileWrite | kFileCreateFolders));
    ASSERT_TRUE(file.Close());
    EXPECT_TRUE(dir_.Exists("New/Deep/f.txt"));
}

TEST_F(CFileTest, AbsoluteAndDotNamesAreUsedUnchanged)
{
    dir_.WriteText("inside.txt", "in");
    CFile file;
    const std::string absolute = dir_.File("inside.txt");
    ASSERT_TRUE(file.Open(absolute.c_str(), kFileRead));
    // Only kFileRead was passed; Open adds both flags itself for an absolute name.
    EXPECT_EQ(file.GetOpenFlags() & (kFileNameAsIs | kFileNoNotify), kFileNameAsIs | kFileNoNotify);
    EXPECT_FALSE(file.Open("./inside.txt", kFileRead)); // relative to the current folder, not the data folder
    EXPECT_EQ(file.GetOpenFlags() & kFileNameAsIs, kFileNameAsIs);
}

TEST_F(CFileTest, MemoryNameWithIdZeroIsAnOrdinaryName)
{
    // Id 0 stands for no buffer, so the name goes to the disk, unlike an unknown nonzero id, which
    // makes Open fail.
    dir_.WriteText("~CFileBuf 0x00000000/x", "plain");
    CFile file;
    ASSERT_TRUE(file.Open("~CFileBuf 0x00000000/x", kFileRead));
    EXPECT_FALSE(file.GetStream()->IsMemory());
}

TEST_F(CFileTest, LinesGetIndentedAndBlocksCloseOverTheirTab)
{
    CFile file;
    ASSERT_TRUE(file.Open("t.txt", kFileCreate | kFileWrite));
    file.WriteLine("a");
    file.BeginBlock();
    file.WriteLine(DString("b"));
    // WriteLine ends with CR LF and the tabs for the next line, so "b" leaves one tab at the end;
    // EndBlock takes that tab back.
    file.EndBlock();
    // The file is not Unicode, so the wide string is written as the hex of its units, low byte
    // first: 'w' is 7700 and U+0100 is 0001.
    file.WriteStringLine(DString(u"w\u0100"));
    file.EndBlock(); // at level 0: nothing
    EXPECT_EQ(file.GetLineNumber(), 3u);
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(dir_.ReadText("t.txt"), "a\r\n\tb\r\nUNICODE-HEX<77000001>\r\n");

    ASSERT_TRUE(file.Open("u.txt", kFileCreate | kFileWrite));
    file.SetAutoIndent(false);
    file.BeginBlock();
    file.WriteLine("x");
    file.EndBlock();
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(dir_.ReadText("u.txt"), "x\r\n");

    // Deeper than one write of a line end and its tabs reaches.
    ASSERT_TRUE(file.Open("deep.txt", kFileCreate | kFileWrite));
    file.SetAutoIndent(true);
    std::string deep;
    // At level n WriteLine adds the line end and n tabs and BeginBlock one more, giving n + 1. No
    // EndBlock follows, so 40 tabs remain at the end of the file.
    for (int level = 0; level < 40; ++level)
    {
        file.WriteLine(std::to_string(level).c_str());
        file.BeginBlock();
        deep += std::to_string(level) + "\r\n" + std::string(size_t(level) + 1, '\t');
    }
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(dir_.ReadText("deep.txt"), deep);
}

TEST_F(CFileTest, UnicodeFilesWriteUtf16AndReadWholeInMemory)
{
    dir_.WriteText("w.txt", std::string("\xFF\xFE", 2));
    CFile file;
    // Without kFileCreate the two mark bytes are kept, and Open finds them and turns on UTF-16
    // writing.
    ASSERT_TRUE(file.Open("w.txt", kFileRead | kFileWrite));
    ASSERT_TRUE(file.IsUnicode());
    // Steps past the mark so that the first line does not overwrite it.
    file.Seek(2);
    file.WriteLine("a");
    file.BeginBlock();
    file.WriteLine(DString(u"\u0416"));
    file.EndBlock();
    file.WriteText("c");
    ASSERT_TRUE(file.Close());
    // Nine units make 18 bytes. The literal is split after \xFE because the letter a would
    // otherwise be read as another hex digit.
    const std::string expected("\xFF\xFE"
                               "a\0\r\0\n\0\t\0\x16\x04\r\0\n\0c\0",
                               18);
    EXPECT_EQ(dir_.ReadText("w.txt"), expected);

    // Disk streams read no UTF-16 lines; whole-file reads do.
    EXPECT_EQ(ReadLines("w.txt"), std::vector<std::string>{});
    // The second line starts with its tab, so U+0009 and U+0416 give 0900 and 1604. "a" and "c"
    // fit narrow text and come back plain.
    EXPECT_EQ(ReadLines("w.txt", kFileRead | kFileWholeInMemory),
              (std::vector<std::string>{"a", "UNICODE-HEX<09001604>", "c"}));

    // One byte is half a mark and must not make the file Unicode.
    dir_.WriteText("one.txt", "\xFF");
    ASSERT_TRUE(file.Open("one.txt", kFileRead));
    EXPECT_FALSE(file.IsUnicode());
}

// A disk stream that counts the seeks made through it.
class SeekCountingStream : public CDiskFileStream
{
public:
    bool Seek(uint32_t position) override
    {
        ++seeks;
        return CDiskFileStream::Seek(position);
    }
    bool SeekRelative(int32_t delta) override
    {
        ++seeks;
        return CDiskFileStream::SeekRelative(delta);
    }
    uint32_t seeks = 0;
};

// A text file's lines are read through a buffer: no seek (a system call)
// per line, whatever its line ends.
TEST_F(CFileTest, DiskLinesCostNoSeekEach)
{
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += "line " + std::to_string(i) + (i % 3 ? "\r\n" : "\n");
    dir_.WriteText("many.txt", text);
    auto* stream = new SeekCountingStream;
    ASSERT_TRUE(stream->OpenPath(dir_.File("many.txt").c_str(), false));
    CFile file;
    // The file owns the stream from here on; the counter read at the end is still valid because
    // the file has not been closed.
    file.AttachStream(stream, kFileRead);
    DString line;
    std::string last;
    uint32_t lines = 0;
    while (file.ReadLine(line))
    {
        ++lines;
        last = line.CStr();
    }
    EXPECT_EQ(lines, 20000u);
    EXPECT_EQ(last, "line 19999");
    EXPECT_EQ(stream->seeks, 0u) << "seeks for 20,000 lines";
}

TEST_F(CFileTest, DiskLinesFollowTheGenericLineEnds)
{
    // The reader merges some odd runs into one line end. In "a\r\n\rb" CR LF closes "a" and the
    // lone CR closes an empty line, but in "a\n\rb" the LF CR pair is a single end.
    struct Case
    {
        std::string text;
        std::vector<std::string> lines;
    } const cases[] = {
        {"a\r\n\nb", {"a", "b"}}, // CR LF LF is one line end
        {"a\r\r\nb", {"a", "b"}}, // so is CR CR LF
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"last", {"last"}},
        {"", {}},
        {std::string(77, 'x') + "\r\n" + "y", {std::string(77, 'x'), "y"}}, // line end across the first chunk
        {std::string(300, 'z') + "\n", {std::string(300, 'z')}},
        {"a\r\rb", {"a", "", "b"}}, // CR CR without LF: two line ends
        {"a\r\r", {"a", ""}},
        {"a\r\n\rb", {"a", "", "b"}},
        {"a\r", {"a"}},
    };
    for (const Case& c : cases)
    {
        dir_.WriteText("l.txt", c.text);
        EXPECT_EQ(ReadLines("l.txt"), c.lines) << c.text.substr(0, 20);
    }

    dir_.WriteText("n.txt", " \t\r\n\r\nword\r\nlong line\r\n");
    CFile file;
    ASSERT_TRUE(file.Open("n.txt", kFileRead));
    DString line;
    // Skips the first line, which holds just a space and a tab, and the empty second one.
    ASSERT_TRUE(file.ReadNonEmptyLine(line));
    EXPECT_STREQ(line.CStr(), "word");
    char small[5];
    EXPECT_FALSE(file.ReadLineToBuffer(small, sizeof small)); // consumed all the same
    EXPECT_FALSE(file.ReadLine(line));
    // Skipped lines and the line too long for the buffer count too; the failed read at the end
    // does not.
    EXPECT_EQ(file.GetLineNumber(), 4u);
}

TEST_F(CFileTest, CompressedFilesHoldOneCheckedBlock)
{
    const std::string data(5000, 'q');
    CFile file;
    ASSERT_TRUE(file.Open("c.bin", kFileCreate | kFileWrite | kFileCompressed));
    file.Write(data.data(), uint32_t(data.size()));
    EXPECT_FALSE(dir_.Exists("c.bin")); // written by Close
    ASSERT_TRUE(file.Close());
    const std::string packed = dir_.ReadText("c.bin");
    ASSERT_GE(packed.size(), 9u);
    EXPECT_EQ(packed[0], 1);
    // Byte 0 is 1, bytes 1 to 4 hold the packed size and bytes 5 to 8 the unpacked size, low byte
    // first: 0x1388 is 5000.
    EXPECT_EQ(packed.substr(5, 4), std::string("\x88\x13\0\0", 4));

    ASSERT_TRUE(file.Open("c.bin", kFileRead | kFileCompressed));
    EXPECT_TRUE(file.GetStream()->IsMemory());
    std::string back(data.size(), 0);
    EXPECT_EQ(file.Read(back.data(), uint32_t(back.size())), data.size());
    EXPECT_EQ(back, data);

    ASSERT_TRUE(file.Open("empty.bin", kFileCreate | kFileWrite | kFileCompressed));
    ASSERT_TRUE(file.Close());
    ASSERT_TRUE(file.Open("empty.bin", kFileRead | kFileCompressed));
    EXPECT_EQ(file.GetSize(), 0u);

    dir_.WriteText("plain.bin", "plain");
    ASSERT_TRUE(file.Open("plain.bin", kFileRead | kFileCompressed));
    // The flag also accepts a file that holds no block: it opens with its bytes as they are,
    // positioned at the start.
    EXPECT_EQ(file.GetSize(), 5u);
    EXPECT_EQ(file.Tell(), 0u);

    // A block that does not inflate to its stated size fails the open.
    std::string damaged = packed;
    // States 5001 bytes where the data inflates to 5000.
    damaged[5] = '\x89';
    dir_.WriteText("bad.bin", damaged);
    EXPECT_FALSE(file.Open("bad.bin", kFileRead | kFileCompressed));
    damaged = packed;
    // Offset 12 lies behind the 9 header bytes, inside the packed data.
    damaged[12] ^= 0x55;
    dir_.WriteText("bad.bin", damaged);
    EXPECT_FALSE(file.Open("bad.bin", kFileRead | kFileCompressed));
    dir_.WriteText("bad.bin", std::string("\x01\xFF\xFF\xFF\x7F\x01\0\0\0", 9)); // packed size past the end
    EXPECT_FALSE(file.Open("bad.bin", kFileRead | kFileCompressed));
}

// A block cut short (a copy stopped, a full disk) still unpacks as far as
// its bytes go: always the start of what was packed, more the more is left,
// the whole when nothing is cut; never past the bound, and nothing for
// bytes that are no block.
TEST(CompressTest, ABlockCutShortUnpacksAsFarAsItGoes)
{
    std::string text;
    // 7919 shares no factor with 1000, so 1000 different numbers come before the first repeat.
    for (int n = 0; n < 2000; ++n)
        text += "Line " + std::to_string(n * 7919 % 1000) + "\r\n";
    std::vector<uint8_t> block;
    ASSERT_TRUE(Compress_PackBlock(text.data(), uint32_t(text.size()), 9, block));
    const std::string packed(block.begin(), block.end());
    size_t before = 0;
    for (const size_t cut : {packed.size() / 4, packed.size() / 2, packed.size()})
    {
        SCOPED_TRACE(cut);
        const std::string back = Compress_UnpackAsFarAsItGoes(packed.substr(0, cut), 1u << 20);
        EXPECT_EQ(back, text.substr(0, back.size())) << "the start of what was packed";
        // The count starts at 0, so even the quarter must yield something, and each longer cut
        // strictly more.
        EXPECT_GT(back.size(), before);
        before = back.size();
    }
    EXPECT_EQ(before, text.size()) << "a whole block unpacks whole";
    EXPECT_EQ(Compress_UnpackAsFarAsItGoes(packed, 100), text.substr(0, 100));
    // Nothing at all, bytes that start no block, and a header with no data behind it.
    for (const std::string& none : {std::string(), std::string("plain text"), packed.substr(0, 9)})
        EXPECT_EQ(Compress_UnpackAsFarAsItGoes(none, 1u << 20), "");
}

// Global because the progress callback passed to File_Copy captures nothing.
std::vector<float> g_progress;

TEST_F(CFileTest, CopiesComparesAndMovesData)
{
    std::string data(0x90000, 0);
    // The i / 251 term breaks the 256-byte period of i * 7, so a piece copied to the wrong offset
    // is noticed.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = char(i * 7 + i / 251);
    dir_.WriteText("big.bin", data);
    g_progress.clear();
    ASSERT_TRUE(File_Copy("big.bin", 0, "copy.bin", 0, [](float f) { g_progress.push_back(f); }));
    EXPECT_EQ(dir_.ReadText("copy.bin"), data);
    // The third value is 8/9: 0x80000 of 0x90000 bytes are done, and the remaining 0x10000 bring
    // it to 1.
    EXPECT_EQ(g_progress, (std::vector<float>{0.0f, 0.0f, float(0x80000) / float(0x90000), 1.0f}));
    EXPECT_FALSE(File_Copy("missing.bin", 0, "copy2.bin", 0, nullptr));

    CFile a;
    CFile b;
    ASSERT_TRUE(a.Open("big.bin", kFileRead));
    ASSERT_TRUE(b.Open("copy.bin", kFileRead));
    EXPECT_TRUE(a.HasSameContents(b));
    // Same size with a different last byte, so the comparison has to reach the end.
    dir_.WriteText("diff.bin", data.substr(0, data.size() - 1) + "!");
    ASSERT_TRUE(b.Open("diff.bin", kFileRead));
    EXPECT_FALSE(a.HasSameContents(b));

    ASSERT_TRUE(a.Open("big.bin", kFileRead | kFileWrite));
    // The arguments are destination, source and count. Moving data towards the end of the file is
    // refused, while moving it onto itself succeeds.
    EXPECT_FALSE(a.MoveData(10, 5, 1));
    EXPECT_TRUE(a.MoveData(5, 5, 100));
    // The source starts 0x10000 after the destination but 0x20000 bytes move, so the ranges
    // overlap and the copy must not overwrite source bytes it has yet to read.
    ASSERT_TRUE(a.MoveData(3, 0x10003, 0x20000));
    ASSERT_TRUE(a.Close());
    const std::string moved = dir_.ReadText("big.bin");
    EXPECT_EQ(moved.substr(3, 0x20000), data.substr(0x10003, 0x20000));
    EXPECT_EQ(moved.substr(0, 3), data.substr(0, 3));
}

TEST_F(CFileTest, WholeFilesLoadIntoMemoryForDirectReads)
{
    dir_.WriteText("m.bin", "0123456789");
    CFile file;
    ASSERT_TRUE(file.Open("M.BIN", kFileRead | kFileWholeInMemory));
    file.SetObjectStreamFlag(true);
    const uint8_t* direct = file.ReadDirect(4);
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(direct), 4), "0123");
    // Six bytes are left, so a request for 7 fails as a whole; the count of direct bytes stays at
    // the 4 already handed out.
    EXPECT_EQ(file.ReadDirect(7), nullptr);
    EXPECT_EQ(file.GetDirectReadBytes(), 4u);
    // Gives the whole block, not what is left after position 4, and the caller frees it.
    uint8_t* block = file.DetachData();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block[9], '9');
    std::free(block);
    ASSERT_TRUE(file.Open("m.bin", kFileRead));
    EXPECT_FALSE(file.GetObjectStreamFlag()); // cleared by every open
    EXPECT_EQ(file.ReadDirect(1), nullptr);   // disk streams hand out no pointers
}

} // namespace
