/*
 * Checks how TGA files are found by name and loaded into a CFrame, and what happens to the file on
 * disk while loading. Each test builds its files byte by byte in a temporary folder, and most load
 * through the Load helper and compare FramePixels with the pattern that went in. Cases that change
 * state of the whole process, such as the file size limit or the list of image types, run as a
 * ChildAction, which a test starts by name and judges by its exit status. ReportCapture collects
 * the messages a load gives, so tests can require silence or an exact count.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/images/FrameTestHelpers.h"
#include "tests/images/TgaTestFiles.h"
#include "foundation/File.h"
#include "images/CFrameImageIO.h"
#include "images/CTGAFileIO.h"
#include "images/FrameConverter.h"
#include "tests/support/ChildAction.h"
#include "tests/support/FileTestData.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TempFolder.h"

namespace
{
using ImageFile = std::unique_ptr<CFrameImageIO>;

// An uncompressed bottom-up 32-bit TGA of the pattern; its pixels top row first.
TgaBytes UncompressedTga(uint32_t width, uint32_t height, TgaBytes* topFirst = nullptr)
{
    // The pattern has its top row first while the file stores the bottom row first, so the rows
    // are flipped by their stride of width * 4 bytes. The unflipped copy in topFirst is what a
    // correctly loaded frame must equal.
    const TgaBytes pixels = PatternPixels(width, height, 4);
    if (topFirst)
        *topFirst = pixels;
    return MakeTga(2, 32, uint16_t(width), uint16_t(height), 0, FlipRows(pixels, width * 4));
}

// Takes 4 bytes per pixel, so it suits 32-bit frames only. Going row by row through PixelAt keeps
// any padding between rows out of the result.
TgaBytes FramePixels(CFrame& frame)
{
    TgaBytes out;
    for (uint32_t y = 0; y < frame.GetHeight(); ++y)
        out.insert(out.end(), PixelAt(frame, 0, y), PixelAt(frame, 0, y) + frame.GetWidth() * 4);
    return out;
}

// Loads folder/name.TGA through the type list, through a chain without
// steps, so the frame holds the file's own pixels.
bool Load(const std::string& folder, const char* name, CFrame* frame)
{
    // FindForFile answers null when no file matches; Load then returns false without touching the
    // frame.
    ImageFile file(CFrameImageIO::FindForFile(folder.c_str(), name, 0));
    FrameConverter noSteps;
    return file && file->LoadFrame(frame, &noSteps, 0);
}

// In a child limited to 200-byte files: the compressed rewrite of a large
// uncompressed TGA fails, and the load still answers the file's pixels.
const ChildAction loadWithFailingWrites("tga-load-failing-writes", [](const std::vector<std::string>& args) {
    // The default action of SIGXFSZ ends the process. Ignored, it turns a write past the limit
    // into an ordinary write error, which the code under test can handle.
    signal(SIGXFSZ, SIG_IGN);
    // The limit holds for the whole process, hence the child. The exit codes tell the failures
    // apart: 2 for no limit set, 3 for a failed load, 4 for wrong pixels.
    rlimit limit{200, 200};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        return 2;
    CFrame frame;
    if (!Load(args[0], "Big", &frame))
        return 3;
    TgaBytes expected;
    UncompressedTga(40, 40, &expected);
    return FramePixels(frame) == expected ? 0 : 4;
});

// A second image type whose files share their names with TGA files.
class CTestOtherImageIO : public CTGAFileIO
{
public:
    // Everything but the extension is inherited, so a .TGX file is read exactly like a TGA.
    const char* GetExtension() override { return ".TGX"; }
};

// Registering changes the type list of the process. Done in the test process itself, it would
// break the test that expects a single type. The 0 is returned only if the lookup comes back, so
// the status shows whether the lookup stopped the process.
const ChildAction findAmbiguous("tga-find-ambiguous", [](const std::vector<std::string>& args) {
    static CTestOtherImageIO other;
    CFrameImageIO::RegisterType(&other);
    delete CFrameImageIO::FindForFile(args[0].c_str(), "Twice", 0);
    return 0;
});

TEST(FrameImageIO, TheTypeListHoldsTheTgaTypeAlone)
{
    ASSERT_EQ(CFrameImageIO::GetTypeCount(), 1u);
    EXPECT_STREQ(CFrameImageIO::GetTypeExtension(0), ".TGA");

    // The extension is matched without regard to case, and the resulting name carries the type's
    // own spelling, ".TGA". The test writes no such file: CreateForFile works from the name alone.
    ImageFile shot(CFrameImageIO::CreateForFile(nullptr, "Shot01", ".tga"));
    ASSERT_TRUE(shot);
    EXPECT_STREQ(shot->GetFileName().CStr(), "Shot01.TGA");
    EXPECT_STREQ(shot->GetClassInfo()->GetName(), "CTGAFileIO");
    ImageFile inFolder(CFrameImageIO::CreateForFile("Shots", "Shot01", ".TGA"));
    ASSERT_TRUE(inFolder);
    EXPECT_STREQ(inFolder->GetFileName().CStr(), "Shots/Shot01.TGA");
    // "TGA" fails because the dot is part of the extension.
    for (const char* other : {".BMP", ".JPG", "TGA"})
        EXPECT_EQ(CFrameImageIO::CreateForFile(nullptr, "Shot01", other), nullptr) << other;
}

TEST(FrameImageIO, FindForFileLooksUpTheSourceImageByTheFileRules)
{
    TempFolder data;
    std::filesystem::create_directories(data.File("Frames"));
    // The file on disk is in lower case while the lookups ask for "Ball", so the match must ignore
    // case. The name reported back is the requested one plus the type's extension, not the
    // spelling on disk.
    WriteBytes(data.File("Frames/ball.tga"), AsFileBytes(UncompressedTga(1, 1)));
    ReportCapture capture;
    {
        ImageFile found(CFrameImageIO::FindForFile(data.File("Frames").c_str(), "Ball", 0));
        ASSERT_TRUE(found);
        EXPECT_EQ(std::string(found->GetFileName().CStr()), data.File("Frames/Ball.TGA"));
        EXPECT_EQ(CFrameImageIO::FindForFile(data.File("Frames").c_str(), "Paddle", 0), nullptr);
    }
    {
        // Relative names start in the data folder unless the flags say otherwise.
        ScopedDataFolder folder(data.Path());
        ImageFile found(CFrameImageIO::FindForFile("Frames", "Ball", 0));
        ASSERT_TRUE(found);
        // The reported name stays relative; the data folder used to find the file is not put in
        // front.
        EXPECT_STREQ(found->GetFileName().CStr(), "Frames/Ball.TGA");
        EXPECT_EQ(CFrameImageIO::FindForFile(nullptr, "Frames/Ball", kFileNameAsIs), nullptr);
    }
    // Not finding a file is an ordinary answer and gives no message.
    EXPECT_TRUE(capture.Reports().empty());
}

TEST(FrameImageIO, TwoImageFilesOfOneNameAreAFatalDataError)
{
    TempFolder folder;
    WriteBytes(folder.File("Twice.TGA"), AsFileBytes(UncompressedTga(1, 1)));
    WriteBytes(folder.File("Twice.TGX"), AsFileBytes(UncompressedTga(1, 1)));
    // The action itself would return 0, so 255 can only come from the fatal end inside
    // FindForFile.
    EXPECT_EQ(ChildAction::Run("tga-find-ambiguous", {folder.Path()}), 255);
}

TEST(FrameImageIO, AnUncompressedSourceIsRewrittenOnceAsRunLength)
{
    TempFolder folder;
    TgaBytes expected;
    const std::string path = folder.File("Brick.TGA");
    WriteBytes(path, AsFileBytes(UncompressedTga(5, 3, &expected)));

    CFrame frame;
    ASSERT_TRUE(Load(folder.Path(), "Brick", &frame));
    EXPECT_EQ(frame.GetBitDepth(), 32u);
    EXPECT_EQ(FramePixels(frame), expected);
    const std::string rewritten = ReadBytes(path);
    // A TGA header takes 18 bytes, and its byte 2 is the image type: 2 for uncompressed true
    // colour, as written above, and 10 for the run-length form.
    ASSERT_GE(rewritten.size(), 18u);
    EXPECT_EQ(rewritten[2], 10);
    CTGAFileIO tga;
    CFrame reread;
    ASSERT_EQ(tga.ReadFrameFromData(&reread, reinterpret_cast<const uint8_t*>(rewritten.data()),
                                    uint32_t(rewritten.size()), "Brick.TGA", 32),
              5);
    EXPECT_EQ(FramePixels(reread), expected);

    // The second load reads the compressed file and leaves it alone.
    const uint64_t old = File_GetDiskTime(path.c_str(), kFileTimeWrite) - 1000000000ull;
    // An older write time exposes a second rewrite even if it produced the same bytes, which the
    // comparison of contents alone would miss.
    ASSERT_TRUE(File_SetDiskTime(path.c_str(), old, kFileTimeWrite));
    CFrame again;
    ASSERT_TRUE(Load(folder.Path(), "Brick", &again));
    EXPECT_EQ(FramePixels(again), expected);
    EXPECT_EQ(File_GetDiskTime(path.c_str(), kFileTimeWrite), old);
    EXPECT_EQ(ReadBytes(path), rewritten);
}

TEST(FrameImageIO, AWriteProtectedUncompressedSourceStopsTheLoad)
{
    TempFolder folder;
    const std::string path = folder.File("Locked.TGA");
    const std::string original = AsFileBytes(UncompressedTga(2, 2));
    WriteBytes(path, original);
    ASSERT_TRUE(File_SetReadOnly(path.c_str(), true));
    ReportCapture capture;
    CFrame frame;
    // The fatal report ends the load, so its result is not looked at; the frame must still be
    // empty and the file unchanged.
    EXPECT_EQ(capture.Run([&] { Load(folder.Path(), "Locked", &frame); }), 255);
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_EQ(capture.Reports()[0].title, "Fatal Error loading a frame");
    // Finding the text at position 0 makes this a prefix check, leaving the rest of the message
    // free.
    EXPECT_EQ(
        capture.Reports()[0].text.rfind("'" + path + "' is an uncompressed TGA and is write protected.  The game", 0),
        0u);
    EXPECT_EQ(frame.GetBits(), nullptr);
    EXPECT_EQ(ReadBytes(path), original);
    File_SetReadOnly(path.c_str(), false);
}

TEST(FrameImageIO, AFailedRewriteKeepsTheOriginalAndStillLoads)
{
    TempFolder folder;
    // 40 * 40 * 4 bytes of pixels are far above the child's limit of 200. The parent has no such
    // limit and writes the file whole.
    const std::string original = AsFileBytes(UncompressedTga(40, 40));
    WriteBytes(folder.File("Big.TGA"), original);
    EXPECT_EQ(ChildAction::Run("tga-load-failing-writes", {folder.Path()}), 0);
    EXPECT_EQ(ReadBytes(folder.File("Big.TGA")), original);
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        ++entries;
    EXPECT_EQ(entries, 1u); // no temporary file left behind
}

// A damaged picture (a brick's, the splash) leaves its frame empty: the
// player is told which file, once however often it is loaded, and the file
// stays as it was.
TEST(FrameImageIO, FilesTheReaderRefusesFailAreReportedOnceAndStayUntouched)
{
    TempFolder folder;
    const std::string notTga = "this is no picture at all, just words";
    // A 16-bit image of 2 x 2 needs 2 * 2 * 2 = 8 bytes, so this file is complete and is refused
    // for its depth.
    const std::string sixteen = AsFileBytes(MakeTga(2, 16, 2, 2, 0, TgaBytes(8, 1)));
    WriteBytes(folder.File("Words.TGA"), notTga);
    WriteBytes(folder.File("Sixteen.TGA"), sixteen);
    WriteBytes(folder.File("Empty.TGA"), "");
    ReportCapture capture;
    CFrame frame;
    // Six failing loads must leave three reports, in the order of the first pass; the names below
    // rely on that order.
    for (int pass = 0; pass < 2; ++pass)
    {
        EXPECT_FALSE(Load(folder.Path(), "Words", &frame));
        EXPECT_FALSE(Load(folder.Path(), "Sixteen", &frame));
        EXPECT_FALSE(Load(folder.Path(), "Empty", &frame));
    }
    // Here the lookup already fails, so no reader sees the file and nothing is reported.
    EXPECT_FALSE(Load(folder.Path(), "Missing", &frame));
    EXPECT_EQ(ReadBytes(folder.File("Words.TGA")), notTga);
    EXPECT_EQ(ReadBytes(folder.File("Sixteen.TGA")), sixteen);
    ASSERT_EQ(capture.Reports().size(), 3u) << "one report per damaged file; a missing file is not damaged";
    const char* names[] = {"Words.TGA", "Sixteen.TGA", "Empty.TGA"};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(capture.Reports()[i].title, "Damaged Picture");
        EXPECT_NE(capture.Reports()[i].text.find(folder.File(names[i])), std::string::npos)
            << capture.Reports()[i].text;
    }
}

TEST(FrameImageIO, LoadsInARowGrowTheSharedBuffer)
{
    TempFolder folder;
    TgaBytes small;
    TgaBytes large;
    WriteBytes(folder.File("Small.TGA"), AsFileBytes(UncompressedTga(2, 2, &small)));
    WriteBytes(folder.File("Large.TGA"), AsFileBytes(UncompressedTga(300, 20, &large)));
    CFrame first;
    CFrame second;
    CFrame third;
    // Small, large, small: 16 bytes of pixels, then 24000, then 16 again. The last load would show
    // leftovers of the large one.
    ASSERT_TRUE(Load(folder.Path(), "Small", &first));
    ASSERT_TRUE(Load(folder.Path(), "Large", &second));
    ASSERT_TRUE(Load(folder.Path(), "Small", &third));
    // Compared only after all three loads, so a frame that pointed into memory reused by a later
    // load would fail.
    EXPECT_EQ(FramePixels(first), small);
    EXPECT_EQ(FramePixels(second), large);
    EXPECT_EQ(FramePixels(third), small);
}
} // namespace
