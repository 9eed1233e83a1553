/*
 * Checks which frame files the reader accepts, which it refuses, and that written frames read back
 * unchanged. Test files are put together byte by byte: a 36-byte header, then each present plane
 * followed by its row table, with run-length planes built separately. The same bytes can be read
 * through a disk file, where the frame gets its own copy, or through memory, where it points into
 * the buffer. Damaged input therefore goes through both ways, and the buffer has to outlive the
 * frame.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/images/FrameTestHelpers.h"
#include "foundation/CFile.h"
#include "foundation/CFileBuf.h"
#include "foundation/FileFlags.h"
#include "images/PictureLimits.h"
#include "tests/support/FileTestData.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TempFolder.h"

namespace
{
using Bytes = std::vector<uint8_t>;

// Low byte first. Bits above 16 are dropped, so 0x12345 is stored as 45 23.
void Put16(Bytes& b, uint32_t v)
{
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

void Put32(Bytes& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(v >> (8 * i)));
}

// A frame file from its parts; planes[p] holds the plane bytes, rows[p] its
// row table (written only for a present plane).
Bytes MakeFile(uint32_t width, uint32_t height, uint32_t flags, const std::vector<Bytes>& planes,
               const std::vector<std::vector<uint32_t>>& rows, uint8_t version = 0x35)
{
    // Width and height land at bytes 6 to 9, the flags at 12 and the plane counts from 16 on.
    // Tests that patch a finished file rely on these positions.
    Bytes b{version, 0};
    Put16(b, 0);
    Put16(b, 0);
    Put16(b, width);
    Put16(b, height);
    Put16(b, 0);
    Put32(b, flags);
    // Five counts are written whatever the number of planes, with 0 for a missing one. A count
    // covers the plane's bytes but not its row table.
    for (uint32_t p = 0; p < 5; ++p)
        Put32(b, p < planes.size() ? uint32_t(planes[p].size()) : 0);
    for (uint32_t p = 0; p < planes.size(); ++p)
    {
        // An absent plane has no row table either, so its entry in rows may be empty. A present
        // plane needs an entry in rows at the same index.
        if (planes[p].empty())
            continue;
        b.insert(b.end(), planes[p].begin(), planes[p].end());
        for (uint32_t r : rows[p])
            Put32(b, r);
    }
    return b;
}

// An 8-bit run-length block of one row per entry.
Bytes RleBlock(const std::vector<Bytes>& rowBytes, std::vector<uint32_t>* offsets)
{
    // The first four bytes are kept free for the block's size, so the first row starts at offset
    // 4. Offsets count from the start of the block.
    Bytes block(4, 0);
    offsets->clear();
    for (const Bytes& row : rowBytes)
    {
        offsets->push_back(uint32_t(block.size()));
        block.insert(block.end(), row.begin(), row.end());
    }
    // The size includes its own four bytes: one row of six bytes gives a block of 10.
    const uint32_t size = uint32_t(block.size());
    std::memcpy(block.data(), &size, 4);
    return block;
}

class FrameFileTest : public ::testing::Test
{
protected:
    void SetUp() override { PrepareFrameTests(); }

    // Reads through a plain stream (copy) or a memory stream (in place).
    static bool Read(CFrame& frame, Bytes& bytes, bool memory)
    {
        CFile file;
        if (memory)
        {
            // The stream works on the caller's bytes without a copy, so a frame read this way may
            // refer to them for as long as it lives.
            file.AttachStream(new CFileBuf(bytes.data(), uint32_t(bytes.size()), false), kFileRead);
            return frame.ReadFrameFile(&file);
        }
        // One folder serves all calls, and each call overwrites the same file. The fixed extension
        // does no harm to other depths, because the reader takes the depth from the flags in the
        // header.
        static TempFolder folder;
        const std::string path = folder.File("frame.frm16");
        WriteBytes(path, std::string(bytes.begin(), bytes.end()));
        if (!file.Open(path.c_str(), kFileRead | kFileNameAsIs))
            return false;
        return frame.ReadFrameFile(&file);
    }
};

TEST_F(FrameFileTest, SixteenBitFrameWithNegativeOffsetsRoundTrips)
{
    CFrame frame;
    frame.Create(10, 3, 16);
    frame.SetOffset(-4, -2);
    // Each pixel gets a different value, from 1 to 210, so a shifted row or a swapped pixel cannot
    // go unnoticed.
    for (uint32_t y = 0; y < 3; ++y)
        for (uint32_t x = 0; x < 10; ++x)
            SetPixel16(frame, x, y, uint16_t(y * 100 + x + 1));

    CFile out;
    out.AttachStream(new CFileBuf(), kFileRead | kFileWrite);
    ASSERT_TRUE(frame.WriteFrameFile(&out));
    // 36 header bytes, 10 x 3 x 2 = 60 pixel bytes and three row offsets of 4 bytes each make 108.
    ASSERT_EQ(out.GetSize(), 108u);
    out.Seek(0);
    uint8_t header[36];
    ASSERT_EQ(out.Read(header, 36), 36u);
    // The offsets are stored with their sign turned, so -4 and -2 appear as 4 and 2. Width 10 and
    // height 3 follow, and the flags at byte 12 hold only the depth bit.
    const uint8_t expected[16] = {0x35, 16, 4, 0, 2, 0, 10, 0, 3, 0, 0, 0, 0x40, 0, 0, 0};
    EXPECT_EQ(std::memcmp(header, expected, 16), 0);
    uint32_t count0;
    std::memcpy(&count0, header + 16, 4);
    EXPECT_EQ(count0, 60u);
    for (uint32_t p = 1; p < 5; ++p)
        EXPECT_EQ(header[16 + p * 4], 0);

    out.Seek(0);
    CFrame back;
    ASSERT_TRUE(back.ReadFrameFile(&out));
    EXPECT_EQ(back.GetXOffset(), -4);
    EXPECT_EQ(back.GetYOffset(), -2);
    // Reading from memory sets the borrowed bit, which the written frame never had, so it is
    // masked out before the comparison.
    EXPECT_EQ(back.GetFlags() & ~CFrame::kBorrowed, frame.GetFlags());
    // The pitch counts pixels: a row takes 20 bytes here, but the pitch is 10.
    EXPECT_EQ(back.GetPitch(), 10u);
    for (uint32_t y = 0; y < 3; ++y)
        for (uint32_t x = 0; x < 10; ++x)
            ASSERT_EQ(Pixel16(back, x, y), Pixel16(frame, x, y));
    // A memory file is used in place; releasing forgets the borrowed planes.
    EXPECT_TRUE(back.IsBorrowed());
    back.FreePixels();
    EXPECT_FALSE(back.IsBorrowed());
    EXPECT_EQ(back.GetBits(), nullptr);
}

TEST_F(FrameFileTest, OneRowFrameKeepsItsPitch)
{
    CFrame frame;
    frame.Create(7, 1, 8);
    // The row table has a single entry, so no difference between two rows can give the pitch. The
    // reader has to work out the 7 from the plane's size.
    Bytes bytes = MakeFile(7, 1, CFrame::kDepth8, {Bytes(7, 3)}, {{0}});
    ASSERT_TRUE(Read(frame, bytes, false));
    EXPECT_EQ(frame.GetPlane0RowOffsets()[1], 7u);
    EXPECT_FALSE(frame.IsBorrowed());
}

TEST_F(FrameFileTest, RunLengthRowCoversWhatItsOpcodesSay)
{
    std::vector<uint32_t> offsets;
    // 0x83 skips 3 pixels, 0x42 is followed by 2 separate values, and 0x05 repeats the value 13
    // five times: 3 + 2 + 5 = 10, exactly the width.
    const Bytes block = RleBlock({{0x83, 0x42, 11, 12, 0x05, 13}}, &offsets);
    Bytes bytes = MakeFile(10, 1, CFrame::kDepth8 | CFrame::kStorageRle, {block}, {offsets});
    CFrame frame;
    ASSERT_TRUE(Read(frame, bytes, false));
    for (int x = 0; x < 10; ++x)
    {
        EXPECT_EQ(frame.IsPixelOpaque(x, 0), x >= 3) << x;
        EXPECT_EQ(frame.GetPixel(x, 0), x >= 3 ? 0xFFFFFFFFu : 0u) << x;
    }
}

TEST_F(FrameFileTest, DamagedFilesAreRefusedWithoutTouchingTheFrame)
{
    // Each RleBlock call below overwrites this table, but its content stays {4}, since a block's
    // only row starts right behind the size field.
    std::vector<uint32_t> ok;
    const Bytes rle = RleBlock({{0x83, 0x42, 1, 2, 0x05, 3}}, &ok);
    // Byte 8 is the opcode of the last run: 4 size bytes, then 0x83, 0x42 and two values come
    // before it. Changing the run from 5 to 4 or 6 makes the row 9 or 11 pixels long instead of
    // 10.
    Bytes shortRow = rle;
    shortRow[8] = 0x04; // the run ends one pixel short
    Bytes longRow = rle;
    longRow[8] = 0x06; // one pixel past the width
    Bytes badSize = rle;
    badSize[0] += 1;
    // 0x42 announces two values, but the block ends after one.
    Bytes truncatedValues = RleBlock({{0x83, 0x42, 1}}, &ok);

    const uint32_t plain8 = CFrame::kDepth8;
    const uint32_t rle8 = CFrame::kDepth8 | CFrame::kStorageRle;
    const uint32_t rle16 = CFrame::kDepth16 | CFrame::kStorageRleAlpha;
    const std::vector<uint32_t> rows0{4};
    // Every case breaks a rule of the format. For example, "pitch below width" spreads 6 bytes
    // over two rows, so each has 3 bytes for 4 pixels, and "row offset outside" points to 400 in a
    // block of 10 bytes.
    struct Case
    {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"old version", MakeFile(2, 2, plain8, {Bytes(4, 1)}, {{0, 2}}, 0x34)},
        {"two depth bits", MakeFile(2, 2, plain8 | CFrame::kDepth16, {Bytes(4, 1)}, {{0, 2}})},
        {"no depth bit", MakeFile(2, 2, 0, {Bytes(4, 1)}, {{0, 2}})},
        {"storage kind 6", MakeFile(2, 2, plain8 | 6, {Bytes(4, 1)}, {{0, 2}})},
        {"plain count short", MakeFile(2, 2, plain8, {Bytes(3, 1)}, {{0, 2}})},
        {"pitch below width", MakeFile(4, 2, plain8, {Bytes(6, 1)}, {{0, 3}})},
        {"row table off", MakeFile(2, 2, plain8, {Bytes(4, 1)}, {{0, 1}})},
        {"plain with plane 4",
         MakeFile(2, 2, plain8, {Bytes(4, 1), {}, {}, {}, Bytes(4, 1)}, {{0, 2}, {}, {}, {}, {0, 2}})},
        {"row short of width", MakeFile(10, 1, rle8, {shortRow}, {rows0})},
        {"row past width", MakeFile(10, 1, rle8, {longRow}, {rows0})},
        {"block size field", MakeFile(10, 1, rle8, {badSize}, {rows0})},
        {"values past block", MakeFile(10, 1, rle8, {truncatedValues}, {rows0})},
        {"row offset outside", MakeFile(10, 1, rle8, {rle}, {{400}})},
        {"alpha plane missing",
         MakeFile(10, 1, rle16, {{}, {}, {}, {}, RleBlock({{0x8A}}, &ok)}, {{}, {}, {}, {}, ok})},
    };
    // Plane 4 of the alpha form with one stored value, but plane 3 too short.
    {
        std::vector<uint32_t> rows4;
        // 9 skipped pixels and one stored value fill the width of 10, so the row itself is valid.
        // That value needs an alpha byte from plane 3, which consists of nothing but its own size
        // field.
        const Bytes plane4 = RleBlock({{0x89, 0x01, 0x34, 0x12}}, &rows4);
        const Bytes plane3{4, 0, 0, 0};
        Case c{"alpha bytes outside", MakeFile(10, 1, rle16, {{}, {}, {}, plane3, plane4}, {{}, {}, {}, {4}, rows4})};
        for (bool memory : {false, true})
        {
            CFrame frame;
            EXPECT_FALSE(Read(frame, c.bytes, memory)) << c.name;
        }
    }
    for (Case& c : cases)
    {
        for (bool memory : {false, true})
        {
            CFrame frame;
            // The frame starts with a size, offset and depth that none of the files carry, so a
            // reader that changes it before the whole file has been checked is caught.
            frame.Create(3, 3, 32);
            frame.SetOffset(-1, -1);
            EXPECT_FALSE(Read(frame, c.bytes, memory)) << c.name;
            EXPECT_EQ(frame.GetWidth(), 3) << c.name;
            EXPECT_EQ(frame.GetXOffset(), -1) << c.name;
            EXPECT_EQ(frame.GetBitDepth(), 32u) << c.name;
        }
        // Every truncation is refused as well.
        for (size_t n = 0; n + 1 < c.bytes.size(); n += 3)
        {
            // The cut grows by 3 bytes each time, so it alternates between even and odd, and with
            // it between the memory and the disk stream.
            Bytes cut(c.bytes.begin(), c.bytes.begin() + long(n));
            CFrame frame;
            EXPECT_FALSE(Read(frame, cut, n % 2 == 0)) << c.name << " cut at " << n;
        }
    }
}

// The writer and the reader keep to one limit: what the game writes into
// its cache reads back at the next start (a 2048 x 2048 32-bit frame's
// plane is over 16 MB), what is larger is not written, and a file beyond
// the limit is a read that fails, never the end of the program.
TEST_F(FrameFileTest, WriterAndReaderShareOneLimitAndABadFileOnlyFailsItsRead)
{
    // The limit here follows the pixel count, not the bytes. Both accepted sizes have exactly
    // 4194304 pixels. 2049 x 2048 has 4196352 and is refused, although at 8 bits it needs far
    // fewer bytes than the accepted 32-bit frame.
    const struct
    {
        uint32_t width, height, depth;
        bool written;
    } frames[] = {{2048, 2048, 32, true}, {2049, 2048, 8, false}, {4096, 1024, 8, true}, {4097, 1024, 16, false}};
    for (const auto& c : frames)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        CFrame frame;
        frame.Create(c.width, c.height, c.depth);
        ASSERT_NE(frame.GetBits(), nullptr);
        frame.FillWithByte(0x3C);
        CFile out;
        out.AttachStream(new CFileBuf(), kFileRead | kFileWrite);
        EXPECT_EQ(frame.WriteFrameFile(&out), c.written);
        if (!c.written)
            continue;
        out.Seek(0);
        CFrame back;
        ASSERT_TRUE(back.ReadFrameFile(&out));
        EXPECT_EQ(back.GetWidth(), c.width);
        EXPECT_EQ(*PixelAt(back, c.width - 1, c.height - 1), 0x3C);
    }
    // Headers beyond the limit: a plane's byte count, and a size whose pixels exceed it.
    for (uint32_t variant = 0; variant < 3; ++variant)
    {
        // Variant 0 claims exactly the permitted count but has no plane data behind it, variant 1
        // claims one byte more, and variant 2 sets width and height to 65535.
        Bytes bytes = MakeFile(1, 1, CFrame::kDepth8, {}, {});
        const uint32_t count = variant == 0 ? uint32_t(kMaxFramePlaneBytes) : uint32_t(kMaxFramePlaneBytes) + 1;
        if (variant < 2)
            std::memcpy(bytes.data() + 16, &count, 4);
        else
            bytes[6] = bytes[7] = bytes[8] = bytes[9] = 0xFF;
        ReportCapture capture;
        CFrame frame;
        // Starts as true so that the check below passes only if the reader really ran and returned
        // false.
        bool read = true;
        EXPECT_EQ(capture.Run([&] { read = Read(frame, bytes, false); }), std::nullopt) << variant;
        EXPECT_FALSE(read) << variant;
        EXPECT_TRUE(capture.Reports().empty()) << variant;
    }
}

TEST_F(FrameFileTest, BorrowedBitIsNeverTakenFromAFile)
{
    Bytes bytes = MakeFile(2, 2, CFrame::kDepth8 | CFrame::kBorrowed, {Bytes(4, 1)}, {{0, 2}});
    CFrame frame;
    ASSERT_TRUE(Read(frame, bytes, false));
    EXPECT_FALSE(frame.IsBorrowed());
    CFile out;
    out.AttachStream(new CFileBuf(), kFileRead | kFileWrite);
    ASSERT_TRUE(frame.WriteFrameFile(&out));
    // The flags sit at byte 12 of the header. The bit must be missing from the written file too,
    // not just from the frame in memory.
    out.Seek(12);
    uint32_t flags = 0;
    out.ReadU32(flags);
    EXPECT_EQ(flags & CFrame::kBorrowed, 0u);
}
} // namespace

namespace
{
// The corpus's good files read; the damaged ones ("bad-", "truncated") do not.
TEST_F(FrameFileTest, CorpusFilesReadAsTheirNamesSay)
{
    const std::string folder = std::string(PELLORIN_TEST_DATA_DIR) + "/fuzz/frames/";
    for (const char* name :
         {"plain16-offsets.frm16", "plain8-one-row.frm", "plain24-pitch.frm24", "plain32.frm32", "rle8-planes.frm",
          "rle16-alpha.frm16", "borrowed-bit.frm", "bad-rle-overrun.frm", "bad-alpha-short.frm16", "truncated.frm16"})
    {
        const std::string data = ReadBytes(folder + name);
        Bytes bytes(data.begin(), data.end());
        // strncmp returns 0 on a match, so a name counts as good only if neither prefix fits.
        const bool good = std::strncmp(name, "bad-", 4) != 0 && std::strncmp(name, "truncated", 9) != 0;
        for (bool memory : {false, true})
        {
            CFrame frame;
            EXPECT_EQ(Read(frame, bytes, memory), good) << name;
        }
    }
    std::string data = ReadBytes(folder + "rle16-alpha.frm16");
    Bytes bytes(data.begin(), data.end());
    CFrame frame;
    ASSERT_TRUE(Read(frame, bytes, false));
    CColor color;
    frame.GetPixelColor(0, 0, &color);
    EXPECT_EQ(color.alpha, 255);
    // The two neighbouring pixels have different alpha values, 200 and 100, so an alpha index that
    // is off by one would show.
    frame.GetPixelColor(2, 0, &color); // plane 4, first alpha byte
    EXPECT_EQ(color.alpha, 200);
    frame.GetPixelColor(3, 0, &color);
    EXPECT_EQ(color.alpha, 100);
    EXPECT_FALSE(frame.IsPixelOpaque(3, 1));
}
} // namespace
