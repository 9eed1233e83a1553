/*
 * Feeds hand-made TGA bytes to the reader of CTGAFileIO, and checks its writer by reading its
 * files back, with ImageMagick as an outside judge where it is installed. A good read returns the
 * width of the picture and leaves its rows in the frame from the top down; a file that can't be
 * used returns 0, in most cases without a report. Two kinds of damage do speak up: a size above
 * the pixel limit is reported and the game goes on, while a run that crosses its row end ends the
 * program. In run-length data the high bit of a packet's first byte marks a run, and the low seven
 * bits hold the pixel count less one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "objects/TestSeams.h"
#include "tests/images/FrameTestHelpers.h"
#include "tests/images/TgaTestFiles.h"
#include "foundation/FileFlags.h"
#include "images/CFrameImageIO.h"
#include "images/CTGAFileIO.h"
#include "objects/DataErrorPolicy.h"
#include "tests/support/FileTestData.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TempFolder.h"

namespace
{
class TgaTest : public ::testing::Test
{
protected:
    void SetUp() override { PrepareFrameTests(); }

    // The depth has to be that of the file, since the reader refuses any other; the name is what
    // reports call the file.
    int32_t Read(CFrame& frame, const TgaBytes& file, int32_t depth)
    {
        return tga.ReadFrameFromData(&frame, file.data(), uint32_t(file.size()), "Test.TGA", depth);
    }

    // The frame's pixels, top row first, without row padding.
    static TgaBytes FramePixels(CFrame& frame)
    {
        TgaBytes out;
        const uint32_t rowBytes = frame.GetWidth() * frame.GetBytesPerPixel();
        for (uint32_t y = 0; y < frame.GetHeight(); ++y)
            out.insert(out.end(), PixelAt(frame, 0, y), PixelAt(frame, 0, y) + rowBytes);
        return out;
    }

    CTGAFileIO tga;
};

TEST_F(TgaTest, UncompressedRowsFollowTheOriginBitAndTheIdFieldIsSkipped)
{
    struct Case
    {
        uint8_t bits;
        // 0x20 means the top row is stored first, 0 that the bottom row is.
        uint8_t descriptor;
        uint8_t idLength;
    };
    for (const Case c : {Case{24, 0x00, 0}, Case{24, 0x20, 0}, Case{32, 0x00, 200}, Case{32, 0x20, 3}})
    {
        // The number packs the three fields of a case: 32 bits, descriptor 0x20 and an ID of 3
        // bytes show as 32035.
        SCOPED_TRACE(int(c.bits) * 1000 + c.descriptor + c.idLength);
        const uint32_t bpp = c.bits / 8;
        const TgaBytes top = PatternPixels(2, 2, bpp);
        // The file's rows are turned over when the origin is at the bottom, so in all four cases
        // the frame must come out as the same top-down picture.
        const TgaBytes stored = (c.descriptor & 0x20) ? top : FlipRows(top, 2 * bpp);
        const TgaBytes file = MakeTga(2, c.bits, 2, 2, c.descriptor, stored, c.idLength);
        CFrame frame;
        frame.Create(7, 3, 16); // another size and depth before the read
        EXPECT_EQ(tga.GetDataBitDepth(file.data(), uint32_t(file.size())), c.bits);
        ASSERT_EQ(Read(frame, file, c.bits), 2);
        EXPECT_EQ(frame.GetBitDepth(), c.bits);
        EXPECT_EQ(frame.GetWidth(), 2);
        EXPECT_EQ(frame.GetHeight(), 2);
        EXPECT_EQ(FramePixels(frame), top);
    }
}

// The packet bytes trace as follows: 0x82 is a run of 2 + 1 = 3 pixels, 0x00 one raw pixel, and
// 0x03 four raw pixels. Each stored row adds up to the width of 4, and the bottom row, stored
// first, must end up last in the frame.
TEST_F(TgaTest, RunLengthFileKeepsEveryPixelAndItsAlpha)
{
    // Bottom row first: a run of three, then a raw pixel; top row: one raw packet.
    const TgaBytes file =
        MakeTga(10, 32, 4, 2, 0, {0x82, 1, 2, 3, 0x10, 0x00, 9, 8, 7,   0xFF,                            // bottom row
                                  0x03, 1, 1, 1, 0,    2,    2, 2, 128, 3,    3, 3, 200, 4, 4, 4, 255}); // top row
    CFrame frame;
    ASSERT_EQ(Read(frame, file, 32), 4);
    const TgaBytes expected = {1, 1, 1, 0,    2, 2, 2, 128,  3, 3, 3, 200,  4, 4, 4, 255,
                               1, 2, 3, 0x10, 1, 2, 3, 0x10, 1, 2, 3, 0x10, 9, 8, 7, 0xFF};
    EXPECT_EQ(FramePixels(frame), expected);
}

TEST_F(TgaTest, HeadersTheReaderDoesNotTakeFailWithoutAMessage)
{
    // A 2 x 2 picture needs 12 bytes at 24 bits, so 64 are plenty, and the full-length files fail
    // on their headers and not for want of pixels.
    const TgaBytes pixels(64, 0x33);
    const std::vector<TgaBytes> files = {
        MakeTga(1, 8, 2, 2, 0, pixels, 0, 1),          // colour-mapped
        MakeTga(9, 8, 2, 2, 0, pixels, 0, 1),          // what the writer makes of 8-bit frames
        MakeTga(2, 16, 2, 2, 0, pixels),               // 16-bit
        MakeTga(3, 8, 2, 2, 0, pixels),                // grey
        MakeTga(2, 24, 2, 2, 0, pixels, 0, 1),         // a colour map with true colour
        TgaBytes(pixels.begin(), pixels.begin() + 17), // shorter than a header
    };
    ReportCapture capture;
    for (size_t i = 0; i < files.size(); ++i)
    {
        SCOPED_TRACE(i);
        CFrame frame;
        // Both entry points have to agree: the depth query says 0 for a file that the read
        // refuses.
        EXPECT_EQ(tga.GetDataBitDepth(files[i].data(), uint32_t(files[i].size())), 0);
        EXPECT_EQ(Read(frame, files[i], 24), 0);
    }
    EXPECT_TRUE(capture.Reports().empty());
}

TEST_F(TgaTest, TruncatedOrLyingFilesFailCleanly)
{
    // The whole picture takes 4 * 3 * 3 = 36 bytes, and the first file holds 35 of them.
    const TgaBytes full = PatternPixels(4, 3, 3);
    // In the run-length files 0x83 is a run of four pixels, exactly one row. The second file thus
    // breaks off in its last row, the third inside a raw packet, and the fourth after one row of
    // three.
    const std::vector<TgaBytes> files = {
        MakeTga(2, 24, 4, 3, 0, TgaBytes(full.begin(), full.end() - 1)),      // one byte short
        MakeTga(10, 24, 4, 3, 0, {0x83, 1, 2, 3, 0x83, 1, 2, 3, 0x83, 1, 2}), // last run cut
        MakeTga(10, 24, 4, 3, 0, {0x83, 1, 2, 3, 0x03, 1, 2, 3}),             // raw packet cut
        MakeTga(10, 24, 4, 3, 0, {0x83, 1, 2, 3}),                            // rows missing
        MakeTga(2, 24, 1, 1, 0, {}, 200),                                     // ID field past the end
    };
    ReportCapture capture;
    for (size_t i = 0; i < files.size(); ++i)
    {
        SCOPED_TRACE(i);
        CFrame frame;
        // The frame holds pixels before the read, so the null pointer afterwards shows that a
        // failure empties it and does not just leave it untouched.
        frame.Create(2, 2, 24);
        EXPECT_EQ(Read(frame, files[i], 24), 0);
        // A failed read never leaves a half-read picture behind.
        EXPECT_EQ(frame.GetBits(), nullptr);
    }
    EXPECT_TRUE(capture.Reports().empty());
    // A depth other than the file's would not fit the pixels.
    CFrame frame;
    EXPECT_EQ(Read(frame, MakeTga(2, 24, 4, 3, 0, full), 16), 0);
}

// A run-length file whose every packet stands for 128 pixels of one colour.
TgaBytes RunLengthTga(uint16_t width, uint16_t height, uint8_t bitsPerPixel)
{
    // Each row begins with a new packet, because a run may not go over the end of a row.
    TgaBytes body;
    const uint32_t bytesPerPixel = bitsPerPixel / 8u;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; x += 128)
        {
            // The rest of a row gets a shorter packet. A width of 2049 makes sixteen packets of
            // 128, each with first byte 0xFF, and one packet of a single pixel with first byte
            // 0x80.
            const uint32_t n = width - x < 128 ? width - x : 128;
            body.push_back(uint8_t(0x80 | (n - 1)));
            body.insert(body.end(), bytesPerPixel, 0x7F);
        }
    return MakeTga(10, bitsPerPixel, width, height, 0x20, body);
}

// A 2.6 MB run-length file can declare 8192 x 8192 pixels (a minute and
// gigabytes to fill): the size in the header is held to the pixel limit
// every picture reader shares, before anything is allocated, and the report
// names the file and the size; the game goes on without the picture.
TEST_F(TgaTest, APictureLargerThanThePixelLimitIsRefusedFromItsHeader)
{
    // The second and the last case close in on the limit: 2048 x 2048 is read, and one more column
    // is refused. At 65535 x 65535 the pixel count still fits in 32 bits but the byte count, four
    // times that, does not, so the check has to work on the pixels or in wider numbers.
    const struct
    {
        TgaBytes file;
        uint16_t width, height;
        uint8_t depth;
        bool reads;
    } cases[] = {
        {RunLengthTga(8192, 8192, 32), 8192, 8192, 32, false},
        {RunLengthTga(2049, 2048, 24), 2049, 2048, 24, false},
        {MakeTga(2, 32, 65535, 65535, 0, PatternPixels(4, 3, 4)), 65535, 65535, 32, false},
        {MakeTga(10, 32, 65535, 65535, 0, {0xFF, 1, 2, 3, 4}), 65535, 65535, 32, false},
        {RunLengthTga(2048, 2048, 24), 2048, 2048, 24, true},
    };
    TempFolder folder;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        // Warnings already shown are remembered, and the cases share one file name, so each case
        // starts with a clean slate to get its own report.
        DataErrors_ForgetWarningsShown();
        ReportCapture capture;
        CFrame frame;
        EXPECT_EQ(Read(frame, c.file, c.depth) != 0, c.reads);
        if (c.reads)
        {
            EXPECT_EQ(frame.GetWidth(), c.width);
            // The bottom right pixel is the last one filled from this top-down file, so its value
            // shows that the picture was read to the end.
            EXPECT_EQ(PixelAt(frame, c.width - 1, c.height - 1)[0], 0x7F);
            EXPECT_TRUE(capture.Reports().empty());
            // The splash check below is for refused pictures.
            continue;
        }
        EXPECT_EQ(frame.GetBits(), nullptr);
        ASSERT_EQ(capture.Reports().size(), 1u);
        EXPECT_EQ(capture.Reports()[0].title, "Damaged Picture");
        const std::string size = std::to_string(c.width) + " x " + std::to_string(c.height);
        EXPECT_NE(capture.Reports()[0].text.find("\"Test.TGA\" of " + size + " pixels is larger than the game reads"),
                  std::string::npos)
            << capture.Reports()[0].text;
        // Loaded as the splash is: one report, naming the file.
        WriteBytes(folder.File("Splash.TGA"), AsFileBytes(c.file));
        // The search gets the name without an extension and finds the TGA reader through the file
        // in the folder. The reader it returns belongs to the caller.
        std::unique_ptr<CFrameImageIO> splash(CFrameImageIO::FindForFile(folder.Path().c_str(), "Splash", 0));
        ASSERT_NE(splash, nullptr);
        // Forgotten once more, so that the direct read just above can't silence the report of this
        // load.
        DataErrors_ForgetWarningsShown();
        ReportCapture loading;
        CFrame loaded;
        // No exit code means that the program was not ended; the load just answers false.
        EXPECT_EQ(loading.Run([&] { EXPECT_FALSE(splash->LoadFrame(&loaded, nullptr, 0)); }), std::nullopt);
        ASSERT_EQ(loading.Reports().size(), 1u);
        // Here the report has the full path, whereas the read from memory could name just the text
        // it was given.
        EXPECT_NE(loading.Reports()[0].text.find(folder.File("Splash.TGA") + "\" of " + size), std::string::npos)
            << loading.Reports()[0].text;
    }
}

TEST_F(TgaTest, ARunCrossingItsRowEndIsFatalAndNamesTheFrameRow)
{
    struct Case
    {
        uint8_t descriptor;
        int line;
    };
    // Damaged in the first stored row: the bottom row of a bottom-up file.
    for (const Case c : {Case{0x00, 2}, Case{0x20, 0}})
    {
        const TgaBytes file = MakeTga(10, 24, 4, 3, c.descriptor, {0x82, 1, 2, 3, 0x81, 4, 5, 6, 0, 0, 0, 0, 0});
        ReportCapture capture;
        CFrame frame;
        // The read does not return here: the fatal report ends the program with exit code 255.
        EXPECT_EQ(capture.Run([&] { Read(frame, file, 24); }), 255);
        ASSERT_EQ(capture.Reports().size(), 1u);
        EXPECT_EQ(capture.Reports()[0].title, "FATAL ERROR");
        EXPECT_EQ(capture.Reports()[0].text,
                  "The TGA you loaded 'Test.TGA' is corrupt (line " + std::to_string(c.line) + ").");
    }
}

TEST(TgaPacking, RowsPackAsRunAndRawPackets)
{
    struct Case
    {
        const char* name;
        TgaBytes row; // one byte per pixel, widened below for true colour
        uint32_t bytesPerPixel;
        TgaBytes packed;
    };
    const uint8_t P = 1, Q = 2, R = 3, S = 4;
    TgaBytes longRun(200, P);
    // With 3-byte pixels two equal neighbours already make a run. With 1-byte pixels a run of two
    // takes as many bytes as the pixels themselves, so a run starts at three and a shorter one
    // stays inside the raw packet. A last pixel outside a run gets a packet of its own. The 200
    // pixels split into 128, first byte 0xFF, and 72, first byte 0x80 + 71 = 0xC7.
    const std::vector<Case> cases = {
        {"P Q R", {P, Q, R}, 3, {0x01, P, P, P, Q, Q, Q, 0x00, R, R, R}},
        {"P P Q", {P, P, Q}, 3, {0x81, P, P, P, 0x00, Q, Q, Q}},
        {"P Q R R S", {P, Q, R, R, S}, 3, {0x01, P, P, P, Q, Q, Q, 0x81, R, R, R, 0x00, S, S, S}},
        {"200 P", longRun, 3, {0xFF, P, P, P, 0xC7, P, P, P}},
        {"8-bit 5 5 7", {5, 5, 7}, 1, {0x01, 5, 5, 0x00, 7}},
        {"8-bit 5 5 5 7", {5, 5, 5, 7}, 1, {0x82, 5, 0x00, 7}},
        {"8-bit raw keeps a short run inside", {1, 2, 2, 3, 4}, 1, {0x03, 1, 2, 2, 3, 0x00, 4}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TgaBytes pixels;
        for (uint8_t v : c.row)
            pixels.insert(pixels.end(), c.bytesPerPixel, v);
        // Twice the size is enough for any row: a packet adds one byte to at least one byte of
        // pixels.
        TgaBytes out(pixels.size() * 2);
        const uint32_t length = PackTgaRow(pixels.data(), uint32_t(c.row.size()), c.bytesPerPixel, out.data());
        out.resize(length);
        EXPECT_EQ(out, c.packed);
    }
}

TEST_F(TgaTest, WrittenFramesReadBackInTheirFileForm)
{
    TempFolder folder;
    // 32-bit: the same pixels back, row order included.
    CFrame frame32;
    frame32.Create(130, 3, 32);
    const TgaBytes pixels = PatternPixels(130, 3, 4);
    std::memcpy(frame32.GetBits(), pixels.data(), pixels.size());
    // 129 equal pixels are one more than a packet can hold, so the writer has to split the run and
    // the reader has to join it again.
    std::memset(PixelAt(frame32, 0, 1), 0x5A, 129 * 4); // a long run in the middle row
    const std::string path32 = folder.File("Frame32.TGA");
    ASSERT_TRUE(tga.WriteFrame(&frame32, path32.c_str(), kFileNameAsIs));
    const std::string bytes32 = ReadBytes(path32);
    ASSERT_GE(bytes32.size(), 18u);
    EXPECT_EQ(bytes32[2], 10);
    // A descriptor of 0 means that the bottom row is written first, so the equal pixels below also
    // prove that writer and reader turn the rows over alike.
    EXPECT_EQ(bytes32[17], 0);
    CFrame back;
    ASSERT_EQ(tga.ReadFrameFromData(&back, reinterpret_cast<const uint8_t*>(bytes32.data()), uint32_t(bytes32.size()),
                                    "x", 32),
              130);
    EXPECT_EQ(FramePixels(back), FramePixels(frame32));

    // 16-bit: converted to 24 bits, whatever the drawing offsets.
    CFrame frame16;
    frame16.Create(3, 2, 16);
    // In 5-6-5 pixels 0xF800 is full red and 0x001F full blue. They sit in opposite corners, so a
    // turned or mirrored picture would be noticed.
    SetPixel16(frame16, 0, 0, 0xF800);
    SetPixel16(frame16, 2, 1, 0x001F);
    frame16.SetOffset(-5, 7);
    const std::string path16 = folder.File("Frame16.TGA");
    ASSERT_TRUE(tga.WriteFrame(&frame16, path16.c_str(), kFileNameAsIs));
    // Writing must leave the frame's drawing offset as it was.
    EXPECT_EQ(frame16.GetXOffset(), -5);
    const std::string bytes16 = ReadBytes(path16);
    ASSERT_GE(bytes16.size(), 18u);
    EXPECT_EQ(bytes16[2], 10);
    EXPECT_EQ(bytes16[16], 24);
    // The frame from the 32-bit check is used again; the read gives it the new size and depth.
    ASSERT_EQ(tga.ReadFrameFromData(&back, reinterpret_cast<const uint8_t*>(bytes16.data()), uint32_t(bytes16.size()),
                                    "x", 24),
              3);
    // Bytes are stored blue, green, red. A full 5-bit value must widen to 0xFF, not to 0xF8.
    EXPECT_EQ(PixelAt(back, 0, 0)[2], 0xFF); // red at the top left
    EXPECT_EQ(PixelAt(back, 2, 1)[0], 0xFF); // blue at the bottom right
    EXPECT_EQ(PixelAt(back, 1, 0)[0], 0);

    // 8-bit: colour-mapped with a grey map, which the reader refuses.
    CFrame frame8;
    frame8.Create(3, 1, 8);
    frame8.GetBits()[0] = 5;
    frame8.GetBits()[1] = 5;
    frame8.GetBits()[2] = 7;
    const std::string path8 = folder.File("Frame8.TGA");
    ASSERT_TRUE(tga.WriteFrame(&frame8, path8.c_str(), kFileNameAsIs));
    const std::string bytes8 = ReadBytes(path8);
    // 18 bytes of header, 256 map entries of 3 bytes, and 5 bytes of packed pixels: 5 5 7 becomes
    // a raw packet of two and a raw packet of one.
    ASSERT_EQ(bytes8.size(), 18u + 768u + 5u);
    EXPECT_EQ(bytes8[1], 1);
    EXPECT_EQ(bytes8[2], 9);
    // The number of map entries is stored low byte first; a single byte could not hold 256.
    EXPECT_EQ(uint8_t(bytes8[5]) | (uint8_t(bytes8[6]) << 8), 256);
    EXPECT_EQ(bytes8[7], 24);
    // The map is a grey ramp in which entry i has the value i; entry 200 is taken as a sample.
    EXPECT_EQ(uint8_t(bytes8[18 + 3 * 200 + 1]), 200);
    // The length is given because the expected bytes contain a zero, at which a string made from
    // the bare literal would stop.
    EXPECT_EQ(bytes8.substr(18 + 768), std::string("\x01\x05\x05\x00\x07", 5));
    EXPECT_EQ(tga.GetDataBitDepth(reinterpret_cast<const uint8_t*>(bytes8.data()), uint32_t(bytes8.size())), 0);
}

TEST_F(TgaTest, FramesThatCannotBeWrittenTouchNoFile)
{
    TempFolder folder;
    CFrame empty;
    // One frame was never created, the other has a width but no rows. Both must be refused before
    // the file is opened, or an empty file would be left behind.
    CFrame noRows;
    noRows.Create(4, 0, 32);
    for (CFrame* frame : {&empty, &noRows})
    {
        EXPECT_FALSE(tga.WriteFrame(frame, folder.File("None.TGA").c_str(), kFileNameAsIs));
        EXPECT_FALSE(folder.Exists("None.TGA"));
    }
    // A write that cannot open keeps the old file.
    CFrame frame;
    frame.Create(2, 2, 24);
    EXPECT_FALSE(tga.WriteFrame(&frame, folder.File("Missing/Folder.TGA").c_str(), kFileNameAsIs));
}

// ---- ImageMagick as the outside reader and writer ------------------------------------

bool ImageMagickAvailable()
{
    // The shell gives 0 only if the command exists and runs; otherwise the tests that need it are
    // skipped.
    return ZipTools::Run("convert -version >/dev/null 2>&1") == 0;
}

// ImageMagick's view of a TGA as raw RGBA bytes, top row first.
std::string MagickRgba(const std::string& path)
{
    std::string out;
    // -auto-orient brings the top row first whatever the file's origin, and -depth 8 fixes one
    // byte per channel, so the output can be compared byte by byte.
    ZipTools::Run("convert " + ZipTools::Quote(path) + " -auto-orient -depth 8 rgba:-", &out);
    return out;
}

// Frames store blue first, so the colour bytes are swapped. A 24-bit frame has no alpha and counts
// as opaque, which is how ImageMagick gives out such a file as RGBA.
TgaBytes FrameAsRgba(CFrame& frame)
{
    TgaBytes out;
    const uint32_t bpp = frame.GetBytesPerPixel();
    for (uint32_t y = 0; y < frame.GetHeight(); ++y)
        for (uint32_t x = 0; x < frame.GetWidth(); ++x)
        {
            const uint8_t* p = PixelAt(frame, x, y);
            out.insert(out.end(), {p[2], p[1], p[0], uint8_t(bpp == 4 ? p[3] : 255)});
        }
    return out;
}

TEST_F(TgaTest, ImageMagickReadsTheWrittenPixelsAndAlpha)
{
    if (!ImageMagickAvailable())
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    TempFolder folder;
    CFrame frame;
    frame.Create(37, 5, 32);
    const TgaBytes pixels = PatternPixels(37, 5, 4);
    std::memcpy(frame.GetBits(), pixels.data(), pixels.size());
    // Twenty equal pixels in the middle of a row make a run between raw pixels, so the outside
    // reader sees both kinds of packet.
    std::memset(PixelAt(frame, 3, 2), 0x80, 20 * 4);
    const std::string path = folder.File("Ours.TGA");
    ASSERT_TRUE(tga.WriteFrame(&frame, path.c_str(), kFileNameAsIs));
    const TgaBytes expected = FrameAsRgba(frame);
    EXPECT_EQ(MagickRgba(path), AsFileBytes(expected));
}

TEST_F(TgaTest, TrueColourFilesWrittenByImageMagickLoad)
{
    if (!ImageMagickAvailable())
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    TempFolder folder;
    // A 9 x 4 RGBA source with runs, so the run-length form has both packet kinds.
    std::string pam = "P7\nWIDTH 9\nHEIGHT 4\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    // The first 12 pixels share one colour, but alpha falls from 255 with each pixel. Neighbours
    // are therefore fully equal just in the files written with alpha off.
    for (uint32_t i = 0; i < 36; ++i)
    {
        const uint8_t v = uint8_t(i < 12 ? 40 : i * 7);
        pam += std::string{char(v), char(v + 1), char(v * 3), char(255 - i)};
    }
    WriteBytes(folder.File("source.pam"), pam);
    // Options for convert, and the image type and depth that the header must then show.
    struct Case
    {
        const char* options;
        uint8_t type;
        uint8_t bits;
    };
    const Case cases[] = {
        {"-compress None -orient TopLeft", 2, 32},
        {"-compress None -orient BottomLeft", 2, 32},
        {"-compress RLE -orient TopLeft", 10, 32},
        {"-compress RLE -orient BottomLeft", 10, 32},
        {"-alpha off -compress None -orient TopLeft", 2, 24},
        {"-alpha off -compress RLE -orient BottomLeft", 10, 24},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.options);
        const std::string path = folder.File("Magick.TGA");
        ASSERT_EQ(ZipTools::Run("convert " + ZipTools::Quote(folder.File("source.pam")) + " " + c.options + " " +
                                ZipTools::Quote(path)),
                  0);
        const std::string file = ReadBytes(path);
        ASSERT_GE(file.size(), 18u);
        // Makes sure that ImageMagick wrote the form the options ask for; otherwise a case could
        // pass without testing what it names.
        EXPECT_EQ(file[2], c.type);
        EXPECT_EQ(uint8_t(file[16]), c.bits);
        CFrame frame;
        ASSERT_EQ(tga.ReadFrameFromData(&frame, reinterpret_cast<const uint8_t*>(file.data()), uint32_t(file.size()),
                                        "Magick.TGA", c.bits),
                  9);
        // ImageMagick reads its own file as the reference, so the check does not depend on how it
        // rounded or ordered anything when writing.
        EXPECT_EQ(AsFileBytes(FrameAsRgba(frame)), MagickRgba(path));
    }
    // ImageMagick's colour-mapped form fails the header check without a message.
    const std::string mapped = folder.File("Mapped.TGA");
    ASSERT_EQ(ZipTools::Run("convert " + ZipTools::Quote(folder.File("source.pam")) +
                            " -alpha off -type Palette -compress None " + ZipTools::Quote(mapped)),
              0);
    const std::string file = ReadBytes(mapped);
    ASSERT_GE(file.size(), 18u);
    // Confirms that the file really has a colour map, which is the reason it has to be refused.
    EXPECT_EQ(file[1], 1);
    ReportCapture capture;
    CFrame frame;
    EXPECT_EQ(tga.ReadFrameFromData(&frame, reinterpret_cast<const uint8_t*>(file.data()), uint32_t(file.size()),
                                    "Mapped.TGA", 24),
              0);
    EXPECT_TRUE(capture.Reports().empty());
}
} // namespace
