#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/images/BuildTestHelpers.h"
#include "tests/images/FrameTestHelpers.h"
#include "foundation/CFile.h"
#include "foundation/CFileBuf.h"
#include "foundation/Compress.h"
#include "foundation/File.h"
#include "foundation/LoadingLines.h"
#include "images/CStandAloneFrame.h"
#include "images/CTGAFileIO.h"
#include "images/FrameBuild.h"
#include "images/JpegIO.h"
#include "images/FrameList.h"
#include "images/PixelFormat.h"
#include "tests/support/FileTestData.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TempFolder.h"

namespace
{
// A memory file open for reading and writing.
struct MemoryFile
{
    MemoryFile() { file.AttachStream(new CFileBuf(), kFileRead | kFileWrite); }
    CFile file;
};

void AppendU32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

bool ReadCacheBytes(CFrame& frame, const std::vector<uint8_t>& bytes)
{
    MemoryFile memory;
    memory.file.Write(bytes.data(), uint32_t(bytes.size()));
    memory.file.Seek(0);
    return frame.ReadSourceCache(&memory.file);
}

// A smooth, photo-like picture: it packs poorly as planes and well as JPEG.
void PaintGradient(CFrame& frame, uint32_t width, uint32_t height)
{
    frame.Create(width, height, 32);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
        {
            uint8_t* p = PixelAt(frame, x, y);
            for (int c = 0; c < 3; ++c)
                p[c] = uint8_t(128 + 60 * std::sin(x * 0.13 + y * 0.07 + c) + 40 * std::sin(x * 0.05 - y * 0.11 * c));
            p[3] = 255;
        }
}
} // namespace

TEST(FrameSourceCache, JpegFormIsChosenOnlyBeyondTheMargin)
{
    EXPECT_TRUE(SourceCache_PrefersJpeg(10000, 9299));
    EXPECT_FALSE(SourceCache_PrefersJpeg(10000, 9300));
    EXPECT_FALSE(SourceCache_PrefersJpeg(100, 0x7FFFFFFF));
}

TEST(FrameSourceCache, PlanarFormKeepsColoursAndQuantisesAlpha)
{
    PrepareFrameTests();
    CFrame frame;
    frame.Create(7, 3, 32);
    const uint8_t alphas[] = {4, 4, 250, 251, 0, 9, 7, 255, 100, 1};
    for (uint32_t i = 0; i < 21; ++i)
    {
        uint8_t* p = frame.GetBits() + i * 4;
        p[0] = uint8_t(i * 31);
        p[1] = uint8_t(200 - i * 5);
        p[2] = uint8_t(i * i);
        p[3] = alphas[i % 10];
    }
    MemoryFile memory;
    ASSERT_TRUE(frame.WriteSourceCache(&memory.file, 65, true));
    memory.file.Seek(0);
    CFrame back;
    ASSERT_TRUE(back.ReadSourceCache(&memory.file));
    ASSERT_EQ(back.GetWidth(), 7);
    ASSERT_EQ(back.GetHeight(), 3);
    ASSERT_EQ(back.GetBitDepth(), 32u);
    const uint8_t expectedAlpha[] = {8, 8, 248, 255, 0, 8, 8, 255, 96, 8};
    for (uint32_t i = 0; i < 21; ++i)
    {
        const uint8_t* p = back.GetBits() + i * 4;
        const uint8_t* q = frame.GetBits() + i * 4;
        EXPECT_EQ(std::memcmp(p, q, 3), 0) << "pixel " << i;
        // The very first alpha byte is stored as it is.
        EXPECT_EQ(p[3], i == 0 ? 4 : expectedAlpha[i % 10]) << "pixel " << i;
    }
}

TEST(FrameSourceCache, JpegFormIsTakenForPicturesUnlessPlanarIsForced)
{
    PrepareFrameTests();
    CFrame frame;
    PaintGradient(frame, 96, 80);
    PixelAt(frame, 5, 5)[3] = 128;
    struct Case
    {
        bool noJpeg;
        bool lossless;
        uint8_t form;
    } cases[] = {{false, false, 0}, {true, false, 1}, {false, true, 1}};
    for (const Case& c : cases)
    {
        SetNoJpeg(c.noJpeg);
        MemoryFile memory;
        ASSERT_TRUE(frame.WriteSourceCache(&memory.file, 65, c.lossless));
        SetNoJpeg(false);
        memory.file.Seek(0);
        uint8_t form = 9;
        memory.file.Read(&form, 1);
        EXPECT_EQ(form, c.form);
        memory.file.Seek(0);
        CFrame back;
        ASSERT_TRUE(back.ReadSourceCache(&memory.file));
        ASSERT_EQ(back.GetWidth(), 96);
        EXPECT_EQ(PixelAt(back, 5, 5)[3], 128);
        EXPECT_EQ(PixelAt(back, 6, 5)[3], 255);
        EXPECT_NEAR(PixelAt(back, 40, 40)[1], PixelAt(frame, 40, 40)[1], 12);
    }
}

TEST(FrameSourceCache, DamagedCachesFailAndLeaveTheFrameEmpty)
{
    PrepareFrameTests();
    // Planar block one pixel short of what the stored size claims.
    std::vector<uint8_t> planes(4 * 6, 0x11);
    std::vector<uint8_t> shortBlock{1};
    std::vector<uint8_t> packed;
    ASSERT_TRUE(Compress_PackBlock(planes.data(), uint32_t(planes.size()), 9, packed));
    shortBlock.insert(shortBlock.end(), packed.begin(), packed.end());
    AppendU32(shortBlock, 7);
    AppendU32(shortBlock, 1);
    // JPEG form whose length runs past the end of the file.
    std::vector<uint8_t> longJpeg{0};
    AppendU32(longJpeg, 5000);
    longJpeg.insert(longJpeg.end(), 40, 0xFF);
    // A good JPEG with an alpha block of the wrong size.
    CFrame picture;
    PaintGradient(picture, 8, 8);
    MemoryFile jpeg;
    ASSERT_TRUE(WriteFrameAsJpeg(picture, jpeg.file, 65));
    std::vector<uint8_t> jpegBytes(jpeg.file.GetSize());
    jpeg.file.Seek(0);
    jpeg.file.Read(jpegBytes.data(), uint32_t(jpegBytes.size()));
    const auto jpegCache = [&jpegBytes](uint32_t alphaCount) {
        std::vector<uint8_t> out{0};
        AppendU32(out, uint32_t(jpegBytes.size() + 4));
        out.insert(out.end(), jpegBytes.begin(), jpegBytes.end());
        std::vector<uint8_t> alpha(alphaCount, 255), block;
        Compress_PackBlock(alpha.data(), alphaCount, 9, block);
        out.insert(out.end(), block.begin(), block.end());
        return out;
    };
    const std::vector<uint8_t> rightAlpha = jpegCache(64);
    const std::vector<uint8_t> wrongAlpha = jpegCache(63);

    CFrame frame;
    EXPECT_TRUE(ReadCacheBytes(frame, rightAlpha));
    EXPECT_EQ(frame.GetWidth(), 8);
    for (const std::vector<uint8_t>* bytes :
         std::initializer_list<const std::vector<uint8_t>*>{&shortBlock, &longJpeg, &wrongAlpha})
    {
        EXPECT_FALSE(ReadCacheBytes(frame, *bytes));
        EXPECT_EQ(frame.GetBits(), nullptr);
        // Every cut of a damaged cache fails as well, without a crash.
        for (size_t cut = 0; cut < bytes->size(); cut += 7)
            EXPECT_FALSE(ReadCacheBytes(frame, std::vector<uint8_t>(bytes->begin(), bytes->begin() + cut)));
    }
}

// A frame list over Resources in a temporary data folder at screen depth 16.
class FrameBuildTest : public ::testing::Test
{
protected:
    void WriteSource(const char* name, uint8_t red)
    {
        std::filesystem::create_directories(folder.File("Resources"));
        CFrame frame;
        frame.Create(6, 4, 32);
        for (uint32_t i = 0; i < 24; ++i)
        {
            uint8_t* p = frame.GetBits() + i * 4;
            p[0] = uint8_t(i * 9);
            p[1] = 0x40;
            p[2] = red;
            p[3] = 255;
        }
        CTGAFileIO tga;
        ASSERT_TRUE(tga.WriteFrame(&frame, name, 0));
    }

    // One start: a fresh list loads the item. Answers the lines shown.
    int Start(CFrame** out = nullptr)
    {
        setting.TakeBuilds();
        FrameList list(CStandAloneFrame::SGetClassInfo());
        list.Setup(nullptr, "Resources", 0);
        const uint32_t index = list.Find("Ball", 0);
        EXPECT_NE(index, FrameList::kNoIndex);
        CFrame* frame = index == FrameList::kNoIndex ? nullptr : list.GetAt(index);
        EXPECT_NE(frame, nullptr);
        if (frame)
        {
            EXPECT_EQ(frame->GetWidth(), 6);
            EXPECT_EQ(frame->GetHeight(), 4);
            lastPixel = frame->GetPixel(frame->GetXOffset() + 2, frame->GetYOffset() + 1);
        }
        if (out)
            *out = frame;
        return setting.TakeBuilds();
    }

    static uint64_t Past(int seconds) { return 132000000000000000ull + uint64_t(seconds) * 10000000ull; }
    static uint64_t Time(const char* name) { return File_GetTime(name, 0, kFileTimeWrite); }
    static void SetTime(const char* name, int seconds)
    {
        ASSERT_TRUE(File_SetTime(name, Past(seconds), 0, kFileTimeWrite)) << name;
    }

    static constexpr const char* kSource = "Resources/Ball.TGA";
    static constexpr const char* kText = "Resources/Ball.txt";
    static constexpr const char* kCache = "Cache/Resources/Ball.Frame";
    static constexpr const char* kBuilt = "Cache/Resources/-Ball.frm16";

    TempFolder folder;
    ScopedDataFolder data{folder.Path()};
    ScopedBuildSetting setting{"Building Frame"};
    uint32_t lastPixel = 0;
};

TEST_F(FrameBuildTest, TimesDecideBetweenSourceCacheAndBuiltFile)
{
    WriteSource(kSource, 0xC0);
    SetTime(kSource, 0);
    // First start: built from the image; the properties file is written.
    EXPECT_EQ(Start(), 1);
    EXPECT_TRUE(File_IsLoadable(kText, 0));
    EXPECT_TRUE(File_IsLoadable(kCache, 0));
    EXPECT_TRUE(File_IsLoadable(kBuilt, 0));
    // The built file takes the cache's time as it is written, or the next
    // start would take it for stale and convert the picture again.
    EXPECT_EQ(Time(kBuilt), Time(kCache));
    const uint32_t firstPixel = lastPixel;
    SetTime(kCache, 10);
    SetTime(kBuilt, 11);
    SetTime(kText, 12);
    // Second: the properties file is newer than the built file.
    EXPECT_EQ(Start(), 1);
    SetTime(kCache, 20);
    SetTime(kBuilt, 21);
    // Third: the cache's time differs from the built file's, so the built
    // file is made from the cache and takes its time.
    EXPECT_EQ(Start(), 0);
    EXPECT_EQ(Time(kBuilt), Past(20));
    // Fourth: nothing is built; a write would have stamped the file now.
    EXPECT_EQ(Start(), 0);
    EXPECT_EQ(Time(kBuilt), Past(20));
    EXPECT_EQ(lastPixel, firstPixel);
    // Touching the image builds again.
    ASSERT_TRUE(File_SetTime(kSource, File_GetCurrentFileTime(), 0, kFileTimeWrite));
    EXPECT_EQ(Start(), 1);
}

TEST_F(FrameBuildTest, CacheAloneMakesTheFrameAgain)
{
    WriteSource(kSource, 0xC0);
    EXPECT_EQ(Start(), 1);
    const uint32_t firstPixel = lastPixel;
    // A properties file newer than a missing built file asks for the
    // image, so it goes too; the list then names the item after the cache.
    ASSERT_TRUE(File_Delete(kSource, 0));
    ASSERT_TRUE(File_Delete(kBuilt, 0));
    ASSERT_TRUE(File_Delete(kText, 0));
    EXPECT_EQ(Start(), 0);
    EXPECT_EQ(lastPixel, firstPixel);
    EXPECT_EQ(Time(kBuilt), Time(kCache));
}

TEST_F(FrameBuildTest, TheDashedSourceIsFoundFirst)
{
    WriteSource(kSource, 0x20);
    WriteSource("Resources/-Ball.TGA", 0xE0);
    // The list names its item after the plain file; the build reads "-Ball".
    Start();
    CFrame cache;
    ASSERT_TRUE(cache.LoadSourceCacheFile("Resources", "Ball"));
    EXPECT_EQ(PixelAt(cache, 2, 1)[2], 0xE0);
}

TEST_F(FrameBuildTest, MissingSourceAndCacheGiveNoFrame)
{
    CFrame* frame = LoadFrame("Resources", "Nothing", nullptr, true, 0, nullptr);
    EXPECT_EQ(frame, nullptr);
    EXPECT_FALSE(File_IsLoadable("Cache/Resources/-Nothing.frm16", 0));
}

TEST_F(FrameBuildTest, FrameListPathsUseThePropertiesFile)
{
    WriteSource(kSource, 0x80);
    FrameList list(CStandAloneFrame::SGetClassInfo());
    list.Setup(nullptr, "Resources", 0);
    DString path;
    list.GetItemPath(list.Find("Ball", 0), &path);
    EXPECT_STREQ(path.CStr(), "Resources/Ball.txt");
}

// A frame of a richer class gets its settings file in a designer's folder;
// the game's own data (the mark file there) is never written, and the frame
// is still made, with the defaults.
TEST_F(FrameBuildTest, ARicherFramesSettingsFileIsWrittenOnlyOutsideTheGamesData)
{
    for (const bool gameData : {false, true})
    {
        SCOPED_TRACE(gameData ? "the game's data" : "a designer's folder");
        ResetDataFolder(folder, gameData);
        WriteSource(kSource, 0x80);
        ReportCapture capture;
        Start();
        EXPECT_EQ(File_IsLoadable(kText, 0), !gameData);
        EXPECT_TRUE(capture.Reports().empty());
    }
}

TEST_F(FrameBuildTest, AFramePropertiesFileNamingAForeignClassIsRefused)
{
    WriteSource(kSource, 0x80);
    folder.WriteText("Resources/Ball.txt", "CStringWrappedInAnObject\r\n{\r\n}\r\n");
    FrameList list(CStandAloneFrame::SGetClassInfo());
    list.Setup(nullptr, "Resources", 0);
    const uint32_t index = list.Find("Ball", 0);
    ASSERT_NE(index, FrameList::kNoIndex);
    ReportCapture capture;
    EXPECT_TRUE(capture.Run([&] { list.GetAt(index); }).has_value());
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_EQ(capture.Reports()[0].title, "Invalid class type");
    EXPECT_NE(capture.Reports()[0].text.find("Resources/Ball.txt"), std::string::npos) << capture.Reports()[0].text;
}
