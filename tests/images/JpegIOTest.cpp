/*
 * Tests JPEG reading and writing at three levels: the libjpeg source callbacks called by hand,
 * encoding and decoding in memory or through a CFile, and whole files on disk. The fixture owns a
 * decompressor whose errors become exceptions and whose warnings go into a list, which only the
 * callback tests use. The other tests call the public functions and judge them by their result,
 * the reason handed back and the reports a ReportCapture collects. Much of the input is noise from
 * a fixed seed, so sizes and chunk counts repeat from run to run.
 */
#include "images/JpegIO.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <jerror.h>

#include "objects/TestSeams.h"
#include "tests/images/FrameTestHelpers.h"
#include "tests/images/JpegTestFiles.h"
#include "foundation/CFile.h"
#include "foundation/CFileBuf.h"
#include "foundation/DString.h"
#include "images/JpegStreams.h"
#include "objects/DataErrorPolicy.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TempFolder.h"

namespace
{
using Bytes = std::vector<uint8_t>;

// Records every write and accepts at most `limit` bytes of each.
class RecordingStream : public CFileStream
{
public:
    // The default limit accepts every write whole; a smaller one imitates a full disk.
    explicit RecordingStream(uint32_t limit = 0xFFFFFFFFu) : m_limit(limit) {}
    uint32_t Write(const void* data, uint32_t length) override
    {
        // Notes the length asked for, not the length accepted. A 4096-byte chunk cut to 4095 is
        // still listed as 4096, and the short-write test relies on that.
        writes.push_back(length);
        const uint32_t n = length < m_limit ? length : m_limit;
        bytes.insert(bytes.end(), static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + n);
        return n;
    }
    uint32_t Read(void*, uint32_t) override { return 0; }
    // Seeking always fails, so an encode that succeeds on this stream has managed with forward
    // writes alone.
    bool SeekRelative(int32_t) override { return false; }
    bool Seek(uint32_t) override { return false; }
    uint32_t Tell() override { return uint32_t(bytes.size()); }
    uint32_t GetSize() override { return uint32_t(bytes.size()); }
    void Truncate(uint32_t) override {}
    bool Close() override { return true; }

    std::vector<uint32_t> writes;
    Bytes bytes;

private:
    uint32_t m_limit;
};

// libjpeg errors raised by our own callbacks, called directly by a test,
// come back as exceptions (no libjpeg frame lies in between).
struct JpegRaised
{
    int code;
};

struct Codes
{
    std::vector<int> warnings;
};

// Prepares a decompressor for calling source callbacks directly, without decoding a picture. The
// warnings are static because the lambdas become plain C function pointers and can capture
// nothing, not even the fixture.
class JpegIOTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PrepareFrameTests();
        std::memset(&m_decompress, 0, sizeof m_decompress);
        // The error manager must be set before jpeg_create_decompress, which already reports its
        // own failures through it.
        m_decompress.err = InitJpegErrorManager(&m_errors);
        // libjpeg expects error_exit not to return, so the exception is the way out to Fill.
        m_errors.pub.error_exit = [](j_common_ptr cinfo) { throw JpegRaised{cinfo->err->msg_code}; };
        m_errors.pub.emit_message = [](j_common_ptr cinfo, int level) {
            // Negative levels are warnings; zero and above are trace messages, which are dropped.
            if (level < 0)
                s_warnings.push_back(cinfo->err->msg_code);
        };
        // The list is shared by all tests of the fixture, so codes from the one before have to go.
        s_warnings.clear();
        jpeg_create_decompress(&m_decompress);
    }
    void TearDown() override { jpeg_destroy_decompress(&m_decompress); }

    // Asks the source for its next chunk and returns 0, or the libjpeg message code if the
    // callback raised an error. Available then tells how many bytes the chunk holds.
    int Fill()
    {
        try
        {
            m_decompress.src->fill_input_buffer(&m_decompress);
        }
        catch (const JpegRaised& raised)
        {
            return raised.code;
        }
        return 0;
    }
    size_t Available() const { return m_decompress.src->bytes_in_buffer; }

    // Encodes a colour picture of pseudo-random bytes at quality 90. Noise compresses badly, which
    // gives files of several chunks, and the fixed seed gives the same picture on every run. The
    // multiplication is meant to wrap in 32 bits; the shift by 16 skips the low bits, which repeat
    // after short periods in such a generator.
    static Bytes EncodeNoise(uint32_t width, uint32_t height)
    {
        Bytes rgb(size_t(width) * height * 3);
        uint32_t seed = 12345;
        for (uint8_t& b : rgb)
            b = uint8_t((seed = seed * 1103515245u + 12345u) >> 16);
        CFile file;
        file.AttachStream(new CFileBuf(), kFileRead | kFileWrite);
        EXPECT_TRUE(JpegEncode(file, rgb.data(), width, height, true, 90));
        const uint32_t size = file.GetSize();
        Bytes out(size);
        // Writing has left the position at the end, so it goes back to the start before reading.
        file.Seek(0);
        file.Read(out.data(), size);
        return out;
    }

    jpeg_decompress_struct m_decompress;
    // Has to live as long as m_decompress, whose err points into it.
    JpegErrorManager m_errors;
    static std::vector<int> s_warnings;
};

std::vector<int> JpegIOTest::s_warnings;

// 5000 bytes come out as 4096 and then 904. Every fill after that supplies the two bytes FF D9,
// the end-of-image marker, with one warning each, so a decoder of cut data comes to an end instead
// of waiting for more.
TEST_F(JpegIOTest, MemorySourceHandsOutChunksThenWarnsAndEndsTheImage)
{
    Bytes data(5000, 0x11);
    InstallJpegMemorySource(&m_decompress, data.data(), 5000);
    // libjpeg calls this itself when it starts on a header; here the test has to do it.
    m_decompress.src->init_source(&m_decompress);
    EXPECT_EQ(Fill(), 0);
    EXPECT_EQ(Available(), 4096u);
    EXPECT_EQ(Fill(), 0);
    EXPECT_EQ(Available(), 904u);
    EXPECT_TRUE(s_warnings.empty());
    for (int again = 0; again < 2; ++again)
    {
        EXPECT_EQ(Fill(), 0);
        ASSERT_EQ(Available(), 2u);
        EXPECT_EQ(m_decompress.src->next_input_byte[0], 0xFF);
        EXPECT_EQ(m_decompress.src->next_input_byte[1], 0xD9);
    }
    EXPECT_EQ(s_warnings, (std::vector<int>{JWRN_JPEG_EOF, JWRN_JPEG_EOF}));

    // A second installation reuses the record and starts the new data.
    jpeg_source_mgr* record = m_decompress.src;
    Bytes other(4096, 0x22);
    // init_source is not called this time, so installing alone must drop the old position and
    // data. 4096 bytes fill exactly one chunk, and the very next fill is already the made-up end
    // marker.
    InstallJpegMemorySource(&m_decompress, other.data(), 4096);
    EXPECT_EQ(m_decompress.src, record);
    EXPECT_EQ(Fill(), 0);
    EXPECT_EQ(Available(), 4096u);
    EXPECT_EQ(m_decompress.src->next_input_byte[0], 0x22);
    EXPECT_EQ(Fill(), 0);
    EXPECT_EQ(Available(), 2u);
}

TEST_F(JpegIOTest, EmptyInputIsAnErrorAndSkipsRefillAsNeeded)
{
    InstallJpegMemorySource(&m_decompress, nullptr, 0);
    m_decompress.src->init_source(&m_decompress);
    // With no data at all the first fill is an error, not a made-up end marker: there is no
    // picture to finish.
    EXPECT_EQ(Fill(), JERR_INPUT_EMPTY);

    // Each byte holds its index divided by 1000, so a value tells where in the data the source
    // stands.
    Bytes data(9000);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(i / 1000);
    InstallJpegMemorySource(&m_decompress, data.data(), 9000);
    m_decompress.src->init_source(&m_decompress);
    Fill();
    // Zero and negative counts must leave the buffer as it is.
    m_decompress.src->skip_input_data(&m_decompress, 0);
    m_decompress.src->skip_input_data(&m_decompress, -5);
    EXPECT_EQ(Available(), 4096u);
    // 4096 of the 8500 come from the current buffer, leaving 4404. The first refill takes 4096
    // more and leaves 308, and the second holds the last 9000 - 8192 = 808 bytes, of which 500
    // remain. The next byte is number 8500, with the value 8.
    m_decompress.src->skip_input_data(&m_decompress, 8500); // two refills
    EXPECT_EQ(Available(), 500u);
    EXPECT_EQ(m_decompress.src->next_input_byte[0], 8);
}

TEST_F(JpegIOTest, DestinationWritesWholeChunksThenTheRestAndReportsShortWrites)
{
    const Bytes jpeg = EncodeNoise(160, 160);
    // Makes sure the picture is big enough to need full chunks as well as a last part.
    ASSERT_GT(jpeg.size(), 2 * 4096u);

    CFile file;
    // The raw pointer is kept to read the recorded writes while the CFile is still alive.
    auto* stream = new RecordingStream();
    file.AttachStream(stream, kFileWrite);
    uint32_t width = 0, height = 0;
    uint8_t* pixels = DecodeJpegBytes(jpeg.data(), uint32_t(jpeg.size()), width, height);
    ASSERT_NE(pixels, nullptr);
    // Exchanges the first and third byte of each pixel. The checks below look only at the sizes of
    // the writes, not at colours.
    for (size_t i = 0; i < size_t(width) * height; ++i)
        std::swap(pixels[i * 3], pixels[i * 3 + 2]);
    ASSERT_TRUE(JpegEncode(file, pixels, width, height, true, 90));
    std::free(pixels);
    ASSERT_GE(stream->writes.size(), 2u);
    // Every write but the last must be exactly one 4096-byte buffer; the last holds the remaining
    // 1 to 4095 bytes.
    for (size_t i = 0; i + 1 < stream->writes.size(); ++i)
        EXPECT_EQ(stream->writes[i], 4096u);
    EXPECT_LT(stream->writes.back(), 4096u);
    EXPECT_GT(stream->writes.back(), 0u);

    // A full chunk written short, and a last part written short.
    const struct
    {
        // Side 128 fills a whole chunk, and the limit 4095 cuts it by a single byte. Side 8 never
        // fills one, so its only write is the last part, which is longer than 100 bytes through
        // the JPEG tables alone.
        uint32_t side;
        uint32_t limit;
    } cases[] = {{128, 4095}, {8, 100}};
    for (const auto& c : cases)
    {
        CFile shortFile;
        auto* shortStream = new RecordingStream(c.limit);
        shortFile.AttachStream(shortStream, kFileWrite);
        Bytes grey(size_t(c.side) * c.side);
        for (size_t i = 0; i < grey.size(); ++i)
            grey[i] = uint8_t(i * 7919 >> 3);
        EXPECT_FALSE(JpegEncode(shortFile, grey.data(), c.side, c.side, false, 90)) << c.side;
        ASSERT_FALSE(shortStream->writes.empty());
        // For side 128 the last write asked for is the full chunk itself, so nothing smaller
        // followed the failure. For side 8 it is the shorter last part.
        EXPECT_EQ(shortStream->writes.back() == 4096u, c.side == 128) << c.side;
    }
}

TEST_F(JpegIOTest, RedFrameAndGreyImagesRoundTrip)
{
    CFrame red;
    red.Create(16, 8, 24);
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 16; ++x)
            PixelAt(red, x, y)[2] = 255;
    CFile file;
    file.AttachStream(new CFileBuf(), kFileRead | kFileWrite);
    ASSERT_TRUE(WriteFrameAsJpeg(red, file, 90));
    file.Seek(0);
    CFrame back;
    ASSERT_TRUE(JpegIO_ReadFrame(back, file));
    ASSERT_EQ(back.GetBitDepth(), 24u);
    ASSERT_EQ(back.GetWidth(), 16);
    ASSERT_EQ(back.GetHeight(), 8);
    // Quality 90 does not bring back 255 and 0 exactly, so the checks leave a margin of 15.
    EXPECT_GT(PixelAt(back, 5, 5)[2], 240);
    EXPECT_LT(PixelAt(back, 5, 5)[0], 15);

    // One byte per pixel for 32 x 4 pixels; the greatest value is 127 * 2 = 254, so none wraps.
    Bytes grey(32 * 4);
    for (size_t i = 0; i < grey.size(); ++i)
        grey[i] = uint8_t(i * 2);
    CFile greyFile;
    greyFile.AttachStream(new CFileBuf(), kFileRead | kFileWrite);
    ASSERT_TRUE(JpegEncode(greyFile, grey.data(), 32, 4, false, 95));
    greyFile.Seek(0);
    CFrame greyFrame;
    ASSERT_TRUE(JpegIO_ReadFrame(greyFrame, greyFile));
    // A grey file is read into a colour frame, so each pixel must have three equal bytes.
    for (uint32_t x = 0; x < 32; ++x)
    {
        const uint8_t* p = PixelAt(greyFrame, x, 2);
        EXPECT_EQ(p[0], p[1]);
        EXPECT_EQ(p[1], p[2]);
    }
    EXPECT_FALSE(JpegEncode(greyFile, nullptr, 32, 4, false, 95));
    // A frame that cannot be drawn is not written as a black picture.
    CFrame noPixels;
    // SetSize gives the frame dimensions but no pixels, unlike Create.
    noPixels.SetSize(4, 4);
    EXPECT_FALSE(WriteFrameAsJpeg(noPixels, greyFile, 90));
}

// Draws the line between the two kinds of bad data. A picture cut short after its header still
// gives pixels and one report; data without a readable header gives no picture at all.
TEST_F(JpegIOTest, TruncatedAndDamagedDataFailCleanly)
{
    const Bytes jpeg = EncodeNoise(64, 64);
    {
        ReportCapture capture;
        uint32_t width = 0, height = 0;
        uint8_t* pixels = DecodeJpegBytes(jpeg.data(), uint32_t(jpeg.size() / 2), width, height);
        EXPECT_NE(pixels, nullptr);
        // The size comes from the header, which the first half still contains.
        EXPECT_EQ(width, 64u);
        // The decoder hands over a buffer from the C heap, so it is released with free and not
        // with delete.
        std::free(pixels);
        ASSERT_EQ(capture.Reports().size(), 1u);
        EXPECT_EQ(capture.Reports()[0].title, "JPEG Error");
    }
    ReportCapture capture;
    uint32_t width = 0, height = 0;
    Bytes damaged(jpeg.begin(), jpeg.begin() + 40);
    damaged[2] = 0x00; // no marker after SOI
    EXPECT_EQ(DecodeJpegBytes(damaged.data(), uint32_t(damaged.size()), width, height), nullptr);
    // The pointer is valid here and only the length is zero, which must fail just the same.
    EXPECT_EQ(DecodeJpegBytes(damaged.data(), 0, width, height), nullptr);
    CFrame frame;
    EXPECT_FALSE(JpegIO_ReadFrameFile(frame, "no/such/file.jpg", kFileNameAsIs));
}

// A few hundred bytes of progressive picture declaring 14,881 x 4,113 pixels
// would have libjpeg keep the coefficients of all of them (about 180 MB,
// filled for most of a minute): refused before decoding, with the file's
// name. A declared size the game's pictures reach still decodes.
TEST_F(JpegIOTest, AProgressivePictureTooLargeToDecodeIsRefusedWithItsName)
{
    TempFolder folder;
    struct Case
    {
        uint16_t width, height;
        bool decodes;
    };
    for (const Case& c : {Case{14881, 4113, false}, Case{1024, 768, true}})
    {
        SCOPED_TRACE(c.width);
        // Both rounds use the same path, so the record of warnings already shown is cleared before
        // each one. Otherwise a report could depend on what ran earlier.
        DataErrors_ForgetWarningsShown();
        // A picture that decodes has its data whole: one that ends early
        // inside is damaged.
        const Bytes bytes = c.decodes ? JpegPicture(c.width, c.height) : JpegDeclaring(c.width, c.height);
        const std::string path = folder.File("Huge.jpg");
        folder.WriteText("Huge.jpg", std::string(bytes.begin(), bytes.end()));
        ReportCapture capture;
        CFrame frame;
        EXPECT_EQ(JpegIO_ReadFrameFile(frame, path.c_str(), kFileNameAsIs), c.decodes);
        if (c.decodes)
        {
            EXPECT_EQ(frame.GetWidth(), c.width);
            continue;
        }
        ASSERT_EQ(capture.Reports().size(), 1u);
        // A refused file is reported under this title; a picture that decodes with a libjpeg
        // warning is reported as "JPEG Error".
        EXPECT_EQ(capture.Reports()[0].title, "Damaged Picture");
        EXPECT_NE(capture.Reports()[0].text.find("\"" + path + "\" can not be read (a picture of 14881 x 4113 pixels"),
                  std::string::npos)
            << capture.Reports()[0].text;
    }
}

// A few hundred bytes can declare a picture of tens of millions of pixels
// (a 9000 x 9000 baseline one took seconds and 400 MB to fill): every
// picture is held to one pixel limit from its header, with the file named,
// and a round's thumbnail to the size the game makes them.
TEST_F(JpegIOTest, APictureLargerThanTheLimitIsRefusedFromItsHeader)
{
    TempFolder folder;
    // The general limit counts pixels, not sides: 2048 x 2048 = 4,194,304 decodes, while 2049 x
    // 2048 = 4,196,352 and 4097 x 1024 = 4,195,328 are refused. With a limit of 105 x 80, one
    // column or one row more is refused and the exact size decodes.
    const struct
    {
        uint16_t width, height;
        bool progressive, grey;
        uint32_t maxWidth, maxHeight; // 0: the general limit
        bool decodes;
    } cases[] = {
        {9000, 9000, false, false, 0, 0, false}, {5600, 5600, true, true, 0, 0, false},
        {2049, 2048, false, false, 0, 0, false}, {4097, 1024, true, false, 0, 0, false},
        {2048, 2048, false, true, 0, 0, true},   {106, 80, false, false, 105, 80, false},
        {105, 81, false, false, 105, 80, false}, {9000, 9000, false, false, 105, 80, false},
        {105, 80, false, false, 105, 80, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " within " << c.maxWidth);
        const Bytes bytes = c.decodes ? JpegPicture(c.width, c.height, c.progressive, c.grey)
                                      : JpegDeclaring(c.width, c.height, c.progressive, c.grey);
        // The refused files stay under 1000 bytes, so it is the declared size that decides and not
        // the length of the file.
        ASSERT_LT(bytes.size(), c.decodes ? 3000000u : 1000u);
        // Left at its defaults this is the general limit; only the thumbnail cases replace it.
        PictureLimit limit;
        if (c.maxWidth)
            limit = PictureLimit{c.maxWidth, c.maxHeight};
        ReportCapture capture;
        CFile file;
        // The cast is needed because CFileBuf takes a non-const pointer. The file is attached for
        // reading only, and bytes is declared earlier, so it outlives the file.
        file.AttachStream(new CFileBuf(const_cast<uint8_t*>(bytes.data()), uint32_t(bytes.size()), false), kFileRead);
        CFrame frame;
        DString why;
        EXPECT_EQ(JpegIO_ReadFrame(frame, file, "Big.jpg", limit, &why), c.decodes);
        if (c.decodes)
        {
            EXPECT_EQ(frame.GetWidth(), c.width);
            EXPECT_EQ(frame.GetHeight(), c.height);
            continue;
        }
        // The refusal comes before the frame gets any pixels, so the caller is not left with a
        // blank picture.
        EXPECT_EQ(frame.GetBits(), nullptr);
        const std::string size = std::to_string(c.width) + " x " + std::to_string(c.height);
        // Searching backwards from position 0 can match only at the very start, so this tests that
        // the reason begins with the text.
        EXPECT_EQ(std::string(why.CStr()).rfind("a picture of " + size + " pixels is larger than the game reads", 0),
                  0u)
            << why.CStr();
        // The decoder working on plain memory must keep to the same limit as the reader of a
        // CFile.
        uint32_t width = 0, height = 0;
        EXPECT_EQ(DecodeJpegBytes(bytes.data(), uint32_t(bytes.size()), width, height, nullptr, limit), nullptr);
    }
    // A file: the report names it.
    const Bytes huge = JpegDeclaring(9000, 9000, false);
    const std::string path = folder.File("Channel.jpg");
    folder.WriteText("Channel.jpg", std::string(huge.begin(), huge.end()));
    DataErrors_ForgetWarningsShown();
    ReportCapture capture;
    CFrame frame;
    EXPECT_FALSE(JpegIO_ReadFrameFile(frame, path.c_str(), kFileNameAsIs));
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_NE(capture.Reports()[0].text.find("\"" + path + "\" can not be read (a picture of 9000 x 9000 pixels"),
              std::string::npos)
        << capture.Reports()[0].text;
}

// A header within the pixel limit over data far too short for it (a file
// cut short after its header, or made so: 124 bytes declaring 2048 x 2048
// took two seconds of libjpeg making up the rest) is refused before
// anything is decoded, saying why; a flat picture, the fewest bytes a real
// one of that size takes, and a noisy one cut in half still decode.
TEST_F(JpegIOTest, APictureDeclaringMoreThanItsBytesCanHoldIsRefused)
{
    // Cut in half below, this must still decode: the check on the byte count is there for
    // impossible sizes, not for ordinary truncated files.
    const Bytes noisy = EncodeNoise(256, 256);
    const struct
    {
        const char* name;
        Bytes bytes;
        bool decodes;
    } cases[] = {
        {"baseline colour", JpegDeclaring(2048, 2048, false, false), false},
        {"progressive grey", JpegDeclaring(2048, 2048, true, true), false},
        {"progressive colour", JpegDeclaring(1024, 1024, true, false), false},
        {"flat baseline grey", JpegPicture(1024, 1024, false, true, nullptr, true), true},
        {"flat progressive colour", JpegPicture(1024, 1024, true, false, nullptr, true), true},
        {"noisy cut in half", Bytes(noisy.begin(), noisy.begin() + ptrdiff_t(noisy.size() / 2)), true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ReportCapture capture;
        CFile file;
        file.AttachStream(new CFileBuf(const_cast<uint8_t*>(c.bytes.data()), uint32_t(c.bytes.size()), false),
                          kFileRead);
        CFrame frame;
        DString why;
        // None of the sizes exceeds the general limit, as 2048 x 2048 is exactly what the limit
        // still allows. A refusal here can therefore only come from the number of bytes.
        EXPECT_EQ(JpegIO_ReadFrame(frame, file, "Cut.jpg", PictureLimit{}, &why), c.decodes) << why.CStr();
        if (c.decodes)
            continue;
        // The reason quotes the real length of the data, so it is built from the same count the
        // case passes in.
        EXPECT_NE(std::string(why.CStr()).find("which its " + std::to_string(c.bytes.size()) + " bytes can not hold"),
                  std::string::npos)
            << why.CStr();
    }
}

// The work of a progressive picture is bounded by its scans, not its
// pixels: a scan repeated (libjpeg warns "Inconsistent progression
// sequence" and would decode every repetition) and a valid progression of
// more scans than a picture needs are refused with the file named; an
// ordinary progressive picture decodes.
TEST_F(JpegIOTest, APictureWithRepeatedOrTooManyScansIsRefused)
{
    TempFolder folder;
    // Serves both as the ordinary picture that must decode and as the base for the repeated DC
    // scan.
    const Bytes simple = JpegWithScans(64, 64, {});
    // The limit on scans is inclusive: 256 decode and 320 do not. The repeated AC case starts from
    // two scans, the DC coefficient alone and then coefficients 1 to 63, and repeats the second
    // one 300 times.
    const struct
    {
        const char* name;
        Bytes bytes;
        const char* reason; // null: decodes
    } cases[] = {
        {"simple progression", simple, nullptr},
        {"DC scan repeated", JpegRepeatingScan(simple, 0, 2000), "Inconsistent progression sequence"},
        // Repeated without a warning: only the count of scans tells.
        {"AC scan repeated",
         JpegRepeatingScan(JpegWithScans(64, 64, {{1, {0}, 0, 0, 0, 0}, {1, {0}, 1, 63, 0, 0}}), 1, 300),
         "more than 256 scans"},
        {"256 scans", JpegWithScans(16, 16, ManyScans(3)), nullptr},
        {"320 scans", JpegWithScans(16, 16, ManyScans(4)), "more than 256 scans"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // All cases write to the same path, so an earlier case's warning must not count as already
        // shown for this one.
        DataErrors_ForgetWarningsShown();
        const std::string path = folder.File("Channel.jpg");
        folder.WriteText("Channel.jpg", std::string(c.bytes.begin(), c.bytes.end()));
        ReportCapture capture;
        CFrame frame;
        EXPECT_EQ(JpegIO_ReadFrameFile(frame, path.c_str(), kFileNameAsIs), c.reason == nullptr);
        if (!c.reason)
        {
            // An accepted picture must also be silent: 256 scans bring no warning.
            EXPECT_TRUE(capture.Reports().empty());
            continue;
        }
        // The repeated DC scan occurs 2000 times, so reading must stop at the first warning to
        // leave a single report.
        ASSERT_EQ(capture.Reports().size(), 1u) << "one report, not one per scan";
        EXPECT_EQ(capture.Reports()[0].title, "Damaged Picture");
        const std::string& text = capture.Reports()[0].text;
        EXPECT_EQ(text.rfind("The picture \"" + path + "\" can not be read (", 0), 0u) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    }
}

// libjpeg's warning about damaged data names the file it came from.
TEST_F(JpegIOTest, TheWarningBoxNamesTheFile)
{
    TempFolder folder;
    const Bytes jpeg = EncodeNoise(64, 64);
    const std::string path = folder.File("Channel.jpg");
    folder.WriteText("Channel.jpg", std::string(jpeg.begin(), jpeg.begin() + long(jpeg.size() / 2)));
    ReportCapture capture;
    CFrame frame;
    // Cut data still counts as read: the caller gets the picture and the user gets the warning.
    EXPECT_TRUE(JpegIO_ReadFrameFile(frame, path.c_str(), kFileNameAsIs));
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_EQ(capture.Reports()[0].title, "JPEG Error");
    EXPECT_EQ(capture.Reports()[0].text.rfind("The picture \"" + path + "\": ", 0), 0u) << capture.Reports()[0].text;
    // The first letter is left out so that the match does not depend on whether it is a capital.
    EXPECT_NE(capture.Reports()[0].text.find("remature end"), std::string::npos) << capture.Reports()[0].text;
}

// True only if the shell finds both tools; their output is thrown away and just the exit status
// counts.
bool HaveImageMagick()
{
    return std::system("command -v identify >/dev/null 2>&1 && command -v convert >/dev/null 2>&1") == 0;
}

// Checks the format against an independent program in both directions, so that an error shared by
// our reader and writer can not hide. Without the tools it is skipped, not failed.
TEST_F(JpegIOTest, ImageMagickReadsOurFilesAndWeReadItsFiles)
{
    if (!HaveImageMagick())
        GTEST_SKIP() << "ImageMagick is not installed";
    TempFolder folder;
    CFrame frame;
    // The source is a 32-bit frame, so saving has to bring it down to the three colours of a JPEG.
    frame.Create(20, 10, 32);
    for (uint32_t x = 0; x < 20; ++x)
        PixelAt(frame, x, 3)[1] = 200, PixelAt(frame, x, 3)[3] = 255;
    const std::string ours = folder.File("ours.jpg");
    ASSERT_TRUE(SaveFrameAsJpegFile(frame, ours.c_str(), 90, kFileNameAsIs));
    const std::string info = folder.File("info.txt");
    // Error output goes into the same file, so a complaint from the tool would break the exact
    // comparison below.
    ASSERT_EQ(std::system(("identify -format '%m %w %h' '" + ours + "' > '" + info + "' 2>&1").c_str()), 0);
    EXPECT_EQ(TempFolder::ReadFile(info), "JPEG 20 10");

    const std::string theirs = folder.File("theirs.jpg");
    // A plain blue picture: after reading, byte 0 of a pixel must be high and byte 2 low, which
    // shows that red and blue are not exchanged.
    ASSERT_EQ(std::system(("convert -size 12x6 xc:'#0000FF' '" + theirs + "'").c_str()), 0);
    CFrame back;
    ASSERT_TRUE(JpegIO_ReadFrameFile(back, theirs.c_str(), kFileNameAsIs));
    EXPECT_EQ(back.GetWidth(), 12);
    EXPECT_GT(PixelAt(back, 4, 4)[0], 240);
    EXPECT_LT(PixelAt(back, 4, 4)[2], 15);

    // The folder was never created, so the file can not be opened and saving must return false.
    EXPECT_FALSE(SaveFrameAsJpegFile(frame, (folder.File("missing/sub") + "/x.jpg").c_str(), 90, kFileNameAsIs));
}
} // namespace
