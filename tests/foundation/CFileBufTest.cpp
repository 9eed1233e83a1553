/*
 * Exercises CFileBuf as a block of memory that acts like a file, first directly and then behind a
 * CFile. Reads and writes share one position, so the tests seek back before they read what they
 * wrote. Ownership runs through the cases: a borrowed block is never resized, a detached block
 * belongs to the caller, and a buffer opened by its memory name belongs to the file.
 */
#include "foundation/CFileBuf.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "foundation/CFile.h"
#include "foundation/DString.h"

namespace
{

// Reads from the stream's current position until the line reader returns false, so callers rewind
// first.
std::vector<std::string> Lines(CFileStream& stream, bool wide)
{
    std::vector<std::string> lines;
    DString line;
    while (wide ? stream.ReadLineWide(line) : stream.ReadLineAnsi(line))
    {
        if (line.IsWide())
            line.ConvertToNarrow();
        lines.emplace_back(line.CStr());
    }
    return lines;
}

TEST(CFileBuf, GrowsByHalfAndReusesItsBlockAfterClear)
{
    CFileBuf buffer;
    EXPECT_EQ(buffer.Write("a", 1), 1u);
    EXPECT_EQ(buffer.GetCapacity(), 4u);
    EXPECT_EQ(buffer.Write("bcdef", 5), 5u);
    // Six bytes no longer fit 4, so the block grows to 8; nine bytes no longer fit 8, and 8 plus
    // its half gives 12.
    EXPECT_EQ(buffer.GetCapacity(), 8u);
    EXPECT_EQ(buffer.Write("ghi", 3), 3u);
    EXPECT_EQ(buffer.GetCapacity(), 12u);
    EXPECT_EQ(buffer.GetSize(), 9u);

    const uint8_t* block = buffer.GetData();
    buffer.Clear();
    EXPECT_EQ(buffer.GetSize(), 0u);
    EXPECT_EQ(buffer.Write("xyz", 3), 3u);
    EXPECT_EQ(buffer.GetData(), block);
    EXPECT_EQ(buffer.GetCapacity(), 12u);

    // A write after a seek past the end fills the gap with zeros.
    buffer.Seek(5);
    buffer.Write("!", 1);
    // 'd' and 'e' stood at offsets 3 and 4 before Clear, so the zeros there cannot be leftovers.
    EXPECT_EQ(std::memcmp(buffer.GetData(), "xyz\0\0!", 6), 0);
}

TEST(CFileBuf, BorrowedBlocksNeverGrowAndReadsStayInside)
{
    uint8_t block[4] = {'a', 'b', 'c', 'd'};
    CFileBuf buffer(block, 4, false);
    buffer.Seek(2);
    EXPECT_EQ(buffer.Write("XYZ", 3), 2u); // stops at the block's end
    EXPECT_EQ(std::memcmp(block, "abXY", 4), 0);
    EXPECT_EQ(buffer.Write("Q", 1), 0u);
    buffer.Seek(100);
    EXPECT_EQ(buffer.Write("Q", 1), 0u);
    EXPECT_EQ(buffer.GetData(), block);
    EXPECT_FALSE(buffer.IsOwned());

    char out[8];
    // The position is still 100, where size minus position would wrap around in unsigned
    // arithmetic; each read must report nothing instead.
    EXPECT_EQ(buffer.Read(out, 8), 0u);
    EXPECT_EQ(buffer.ReadDirect(1), nullptr);
    DString line;
    EXPECT_FALSE(buffer.ReadLineAnsi(line));
    EXPECT_FALSE(buffer.ReadLineWide(line));

    buffer.Seek(1);
    EXPECT_EQ(buffer.ReadDirect(3), block + 1);
    EXPECT_EQ(buffer.Tell(), 4u);
    buffer.Seek(1);
    EXPECT_EQ(buffer.ReadDirect(4), nullptr); // more than is left
    EXPECT_EQ(buffer.Tell(), 1u);

    // A borrowed empty block turns into an owned one.
    CFileBuf empty;
    empty.Attach(nullptr, 0);
    EXPECT_EQ(empty.Write("ab", 2), 2u);
    EXPECT_TRUE(empty.IsOwned());
}

TEST(CFileBuf, ReadsEightBitAndUtf16Lines)
{
    // In memory LF CR counts as two line ends, so "a\n\rb" holds an empty line, while the disk
    // reader in CFileTest.cpp takes the pair as one.
    struct Case
    {
        std::string text;
        std::vector<std::string> lines;
    } const cases[] = {
        {"a\n\rb", {"a", "", "b"}}, {"a\r\nb\rc\nd", {"a", "b", "c", "d"}}, {"\n\nx", {"", "", "x"}}, {"", {}},
        {"last", {"last"}},
    };
    for (const Case& c : cases)
    {
        CFileBuf buffer;
        buffer.Write(c.text.data(), uint32_t(c.text.size()));
        buffer.Seek(0);
        EXPECT_EQ(Lines(buffer, false), c.lines) << c.text;
    }

    const char16_t units[] = u"\uFEFFone\r\ntwo\n\uFEFFthree";
    std::vector<uint8_t> bytes;
    // Stops before the terminating zero unit and stores each unit low byte first. The mark U+FEFF
    // is dropped at the start of the text and also in front of "three".
    for (size_t i = 0; i + 1 < sizeof units / 2; ++i)
    {
        bytes.push_back(uint8_t(units[i]));
        bytes.push_back(uint8_t(units[i] >> 8));
    }
    bytes.push_back('z'); // an odd last byte is no unit
    CFileBuf buffer;
    buffer.Write(bytes.data(), uint32_t(bytes.size()));
    buffer.Seek(0);
    EXPECT_EQ(Lines(buffer, true), (std::vector<std::string>{"one", "two", "three"}));
}

TEST(CFileBuf, DetachCompareAndCopy)
{
    CFileBuf empty;
    EXPECT_EQ(empty.DetachData(), nullptr);
    EXPECT_EQ(empty.GetSize(), 0u);

    CFileBuf a;
    CFileBuf b;
    a.Write("x", 1);
    b.Write("x", 1);
    a.Clear();
    b.Clear();
    EXPECT_TRUE(a.ContentsEqual(b)); // both empty, both with blocks
    // Both sizes are 0, but a still has a block and empty never had one; ContentsEqual tells these
    // apart.
    EXPECT_FALSE(a.ContentsEqual(empty));

    a.Write("hello", 5);
    b.CopyFrom(a);
    EXPECT_TRUE(a.ContentsEqual(b));
    EXPECT_EQ(b.Tell(), 5u);
    // DetachData leaves b without a block, so the caller must release the memory with std::free.
    uint8_t* data = b.DetachData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::memcmp(data, "hello", 5), 0);
    EXPECT_EQ(b.GetSize(), 0u);
    EXPECT_EQ(b.GetData(), nullptr);
    std::free(data);
}

TEST(CFileBuf, MemoryNamesCarryIdsOfLiveBuffers)
{
    // Allocated with new and not deleted here, because the CFile that opens the name takes it
    // over.
    auto* buffer = new CFileBuf;
    buffer->Write("data", 4);
    DString name;
    CFileBuf_MakeName(buffer, name, "Frames/a.frm");
    EXPECT_TRUE(std::regex_match(name.CStr(), std::regex("~CFileBuf 0x[0-9A-F]{8}/Frames/a\\.frm"))) << name.CStr();
    EXPECT_EQ(CFileBuf_FromName(name.CStr()), buffer);
    EXPECT_EQ(CFileBuf_FromName("~CFileBuf 0x1234"), nullptr); // fewer than 8 digits

    // Opening the name hands the buffer to the file; the name stops working.
    {
        CFile file;
        ASSERT_TRUE(file.Open(name.CStr(), kFileRead));
        EXPECT_EQ(CFileBuf_FromName(name.CStr()), nullptr);
        char text[5] = {};
        // The write left the position at 4, and the file reads through this same buffer.
        buffer->Seek(0);
        EXPECT_EQ(file.Read(text, 4), 4u);
        EXPECT_STREQ(text, "data");
    }
    CFile file;
    EXPECT_FALSE(file.Open(name.CStr(), kFileRead)); // an unknown id fails

    auto* other = new CFileBuf;
    DString otherName;
    CFileBuf_MakeName(other, otherName, "x");
    CFileBuf_DeleteByName(otherName.CStr());
    EXPECT_EQ(CFileBuf_FromName(otherName.CStr()), nullptr);
    CFileBuf_DeleteByName("not a memory name");
}

} // namespace
