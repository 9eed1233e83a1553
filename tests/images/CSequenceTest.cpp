/*
 * Checks how a CSequence holds its frames and how it is built from a folder of TGA images, cached,
 * and read again. The first two tests work on objects they fill themselves; the SequenceBuildTest
 * ones put images and settings into a temporary data folder, load the sequence, and judge the
 * result by frame widths, frame bytes, reports and the files left on disk. Most of them go through
 * Start, whose count of "Building sequence" tells a build from a plain read of the built file.
 * Sources, sheet cache and built file are tied together by their write times, so a test ages or
 * deletes one of them between two starts.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/images/BuildTestHelpers.h"
#include "tests/images/FrameTestHelpers.h"
#include "foundation/CFile.h"
#include "foundation/CFileBuf.h"
#include "foundation/File.h"
#include "foundation/FileFlags.h"
#include "foundation/LoadingLines.h"
#include "images/CBlitType.h"
#include "images/CSequence.h"
#include "images/CTGAFileIO.h"
#include "images/FrameConverter.h"
#include "images/PixelFormat.h"
#include "images/SequenceList.h"
#include "objects/CNamedValueList.h"
#include "objects/CPropertyDescriptor.h"
#include "objects/DebugSwitch.h"
#include "objects/EditorHooks.h"
#include "tests/support/FileTestData.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TempFolder.h"

namespace
{
// Sets a property through its text form, found by name in the object's own class. ASSERT_NE
// returns from this helper alone, so with an unknown name the test is marked failed but the caller
// runs on.
void SetProperty(CObject& object, const char* name, const char* text)
{
    CPropertyDescriptor* descriptor = object.GetClassInfo()->FindProperty(name, nullptr);
    ASSERT_NE(descriptor, nullptr) << name;
    object.SetPropertyFromText(descriptor, DString(text), nullptr);
}
} // namespace

TEST(CSequenceTest, FrameInfosAreWrittenAsFrameInfoLinesAndReadBack)
{
    TempFolder folder;
    CSequenceFrameInfoList infos;
    // The offsets 7, 8 and 9 differ, so items that come back in another order fail the comparison,
    // and the last one is checked by value below.
    for (int32_t i = 0; i < 3; ++i)
        infos.Append()->m_xOffset = 7 + i;
    const std::string path = folder.File("Infos.txt");
    ASSERT_TRUE(infos.SaveToFile(path.c_str(), kFileNameAsIs));
    const std::string text = TempFolder::ReadFile(path);
    // The list is a nested block with its count first, and each item is headed "Frame Info"
    // instead of the general "Array Item" that the next check rules out.
    EXPECT_NE(text.find("\tFrame Infos=Array\r\n\t{\r\n\t\tItem Count=3\r\n\t\tFrame Info=CFrameInfo\r\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("Array Item"), std::string::npos);
    CSequenceFrameInfoList loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path.c_str(), kFileNameAsIs));
    EXPECT_TRUE(loaded.IsEqual(&infos));
    ASSERT_EQ(loaded.GetCount(), 3u);
    EXPECT_EQ(loaded.GetAt(2).m_xOffset, 9);
}

TEST(CSequenceTest, DefaultsAndFrameAccess)
{
    PrepareFrameTests();
    CSequence sequence;
    // A new sequence has neither the default flags nor a blit type; both come from
    // ResetToDefaults, so code that needs the defaults has to call it.
    EXPECT_EQ(sequence.GetFlags(), 1u);
    EXPECT_EQ(sequence.GetBlitTypeIndex(), CSequence::kNoBlitType);
    sequence.ResetToDefaults();
    EXPECT_EQ(sequence.GetFlags(), 0x37u);
    EXPECT_EQ(sequence.GetBlitTypeIndex(), BlitTypeNames().Find("Transparent Mask", 0));
    EXPECT_EQ(sequence.GetFramesPerSecond(), 15.0f);
    EXPECT_EQ(sequence.GetUseEvery(), 1u);
    EXPECT_EQ(sequence.GetJpegQuality(), 80u);
    // Without frames both lookups answer null, so a caller has to test the pointer before it
    // draws.
    EXPECT_EQ(sequence.GetFrameAtTime(), nullptr);
    EXPECT_EQ(sequence.GetFrameAtFraction(0.5f), nullptr);

    // Frame i gets x offset i, which lets the later checks tell the frames apart and see how an
    // offset of the whole sequence adds to a frame's own.
    for (int i = 0; i < 4; ++i)
    {
        auto* frame = new CFrame();
        frame->Create(4, 3, 32);
        frame->SetOffset(int16_t(i), 0);
        sequence.AddFrame(frame, false, false);
    }
    // The fraction is scaled by the frame count and cut to a whole index: 0.99 * 4 = 3.96 gives 3
    // and 0.25 * 4 gives 1. A fraction of 1.0 would give 4, one past the end, and is held at the
    // last frame.
    EXPECT_EQ(sequence.IndexOfFrame(sequence.GetFrameAtFraction(0.99f)), 3u);
    EXPECT_EQ(sequence.IndexOfFrame(sequence.GetFrameAtFraction(1.0f)), 3u);
    EXPECT_EQ(sequence.IndexOfFrame(sequence.GetFrameAtFraction(0.25f)), 1u);
    CFrame stranger;
    // A frame that is not in the sequence gives index 0, the same answer as the first frame, so
    // the result does not prove that a frame belongs to it.
    EXPECT_EQ(sequence.IndexOfFrame(&stranger), 0u);

    FrameRect before, after;
    sequence.GetBoundingRect(&before);
    // The offset is a hot spot taken away from each frame's place: 5 moves the left edge 5 to the
    // left, and frame 2 goes from 2 to -3. Setting it back to 0 has to undo exactly that, so the
    // property applies the difference to its old value rather than the bare number.
    SetProperty(sequence, "X Offset", "5");
    sequence.GetBoundingRect(&after);
    EXPECT_EQ(after.left, before.left - 5);
    EXPECT_EQ(sequence.GetFrame(2)->GetXOffset(), 2 - 5);
    SetProperty(sequence, "X Offset", "0");
    sequence.GetBoundingRect(&after);
    EXPECT_EQ(after.left, before.left);
    // Using every second image halves the playing rate, so the walk keeps its length in time: 15 /
    // 2 = 7.5.
    SetProperty(sequence, "Use Every", "2");
    EXPECT_DOUBLE_EQ(sequence.GetFramesPerSecondEffective(), 7.5);

    // A clone owns copies of the frames, at the same places.
    SetProperty(sequence, "X Offset", "5");
    // The frames already carry the offset of 5 when they are copied. If the clone applied its own
    // "X Offset" once more, frame 2 would land at -8 instead of -3 and the two bounding rectangles
    // would differ.
    std::unique_ptr<CObject> clone(sequence.Clone(0, 0xFFFFFFFFu));
    auto* copy = dynamic_cast<CSequence*>(clone.get());
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->GetFrameCount(), 4u);
    EXPECT_NE(copy->GetFrame(2), sequence.GetFrame(2));
    EXPECT_EQ(copy->GetFrame(2)->GetXOffset(), sequence.GetFrame(2)->GetXOffset());
    FrameRect copied;
    copy->GetBoundingRect(&copied);
    sequence.GetBoundingRect(&after);
    EXPECT_EQ(copied.left, after.left);
    EXPECT_TRUE(sequence.IsEqual(copy));
}

// Sequences in Resources of a temporary data folder at screen depth 16.
class SequenceBuildTest : public ::testing::Test
{
protected:
    // Image i is i + 1 pixels wide, so a frame's width names its image.
    void WriteImages(uint32_t count)
    {
        // The folder of source images has a leading dash, while the sequence is asked for as plain
        // "Walk".
        std::filesystem::create_directories(folder.File("Resources/-Walk"));
        for (uint32_t i = 0; i < count; ++i)
        {
            CFrame frame;
            frame.Create(i + 1, 3, 32);
            // Three rows of i + 1 pixels are filled in one go as 4-byte pixels. The first channel
            // wraps past 255 in wide images, which does no harm because it need only vary from
            // pixel to pixel.
            for (uint32_t p = 0; p < (i + 1) * 3; ++p)
            {
                uint8_t* px = frame.GetBits() + p * 4;
                px[0] = uint8_t(p * 40 + i);
                px[1] = uint8_t(200 - i * 9);
                px[2] = 0x30;
                px[3] = 255;
            }
            char name[64];
            // Numbers start at 1 and have two digits, so image 0 is Walk01 and the order of the
            // names is the order of the images: Walk10 sorts after Walk09.
            std::snprintf(name, sizeof name, "Resources/-Walk/Walk%02u.TGA", i + 1);
            CTGAFileIO tga;
            ASSERT_TRUE(tga.WriteFrame(&frame, name, 0));
        }
    }

    // Writes the defaults with one property changed, plus the last-frame switch. Set alwaysLast
    // before the call, and make the call before Start, because a start without this file writes
    // one with plain defaults.
    void WriteSettings(const char* property, const char* value)
    {
        CSequence settings;
        settings.ResetToDefaults();
        SetProperty(settings, property, value);
        SetProperty(settings, "Always Include Last Frame", alwaysLast ? "1" : "0");
        std::filesystem::create_directories(folder.File("Resources/-Walk"));
        ASSERT_TRUE(settings.SaveToFile(kSettings, 0));
    }

    // One start: a new sequence through a copy of the default chain.
    int Start(CSequence& sequence)
    {
        // This first call drops what was counted before, so the number returned at the end belongs
        // to this start alone.
        setting.TakeBuilds();
        FrameConverter chain;
        // Each start gets its own chain, so nothing a build does to the steps can reach the shared
        // default chain and the next start.
        GetDefaultSequenceConverters().CopyStepsTo(chain);
        EXPECT_TRUE(sequence.LoadOrBuild("Resources", "Walk", &chain));
        return setting.TakeBuilds();
    }

    // An empty frame is listed as width 0, so it keeps its place in the list and can't be mistaken
    // for an image, the narrowest of which is 1 wide.
    std::vector<uint32_t> FrameWidths(CSequence& sequence)
    {
        std::vector<uint32_t> widths;
        for (uint32_t i = 0; i < sequence.GetFrameCount(); ++i)
            widths.push_back(sequence.GetFrame(i) ? sequence.GetFrame(i)->GetWidth() : 0);
        return widths;
    }

    // The frames in their frame-file form, one after another: run-length
    // frames compare by their planes.
    static std::string FrameBytes(CSequence& sequence)
    {
        CFile file;
        // Empty frames are skipped here, so two equal byte strings don't show where a picture is
        // lacking; FrameWidths does. The size is taken while all frames are written, then the
        // stream goes back to its start to be read whole.
        file.AttachStream(new CFileBuf(), kFileRead | kFileWrite);
        for (uint32_t i = 0; i < sequence.GetFrameCount(); ++i)
            if (CFrame* frame = sequence.GetFrame(i))
                frame->WriteFrameFile(&file);
        std::string bytes(file.GetSize(), '\0');
        file.Seek(0);
        file.Read(bytes.data(), uint32_t(bytes.size()));
        return bytes;
    }

    // All three are relative to the data folder. The sheet is named without the dash of the source
    // folder; the built file keeps the dash and has the screen depth in its extension.
    static constexpr const char* kSettings = "Resources/-Walk/Properties.txt";
    static constexpr const char* kSheet = "Cache/Resources/Walk.Sequence";
    static constexpr const char* kBuilt = "Cache/Resources/-Walk.seq16";

    // The order of these members matters: data takes the path of folder, so folder has to be made
    // first, and it is destroyed after data has let go of it.
    TempFolder folder;
    ScopedDataFolder data{folder.Path()};
    ScopedBuildSetting setting{"Building sequence"};
    bool alwaysLast = false;
};

TEST_F(SequenceBuildTest, FirstStartBuildsLaterStartsReadAndTouchingRebuilds)
{
    WriteImages(3);
    // The hook is a lambda without captures, so the counter it raises has to be static; it is set
    // to 0 here for the case that the test runs more than once in one process.
    static int s_pumps;
    s_pumps = 0;
    const LoadingPumpHook previousPump = LoadingPump_SetHooks([] { ++s_pumps; });
    CSequence first;
    EXPECT_EQ(Start(first), 1);
    // The earlier hook goes back in place before the first ASSERT that could leave the test.
    LoadingPump_SetHooks(previousPump);
    EXPECT_EQ(s_pumps, 1) << "a build lets the window answer once";
    EXPECT_EQ(FrameWidths(first), (std::vector<uint32_t>{1, 2, 3}));
    // A missing "Properties.txt" is written with the defaults.
    CSequence settings;
    ASSERT_TRUE(settings.LoadFromFile(kSettings, 0));
    EXPECT_EQ(settings.GetFlags(), 0x37u);
    ASSERT_TRUE(File_IsLoadable(kSheet, 0));
    // Sheet and built file end up with one and the same write time, although they are written one
    // after the other.
    EXPECT_EQ(File_GetTime(kBuilt, 0, kFileTimeWrite), File_GetTime(kSheet, 0, kFileTimeWrite));
    // The built file starts with the format version and the schema number.
    CFile built;
    ASSERT_TRUE(built.Open(kBuilt, kFileRead));
    float head[2] = {};
    // Two 4-byte floats are read at once, so a file shorter than 8 bytes fails here and not on the
    // values.
    ASSERT_EQ(built.Read(head, 8), 8u);
    EXPECT_EQ(head[0], 27.0f);
    EXPECT_EQ(head[1], 246.0f);
    built.Close();

    // The sources are older than the built file from here on.
    const uint64_t past = File_GetTime(kSheet, 0, kFileTimeWrite) - 100000000ull;
    // Properties.txt has to be aged along with the images, because the first start has only just
    // written it.
    for (const char* name :
         {"Resources/-Walk/Walk01.TGA", "Resources/-Walk/Walk02.TGA", "Resources/-Walk/Walk03.TGA", kSettings})
        ASSERT_TRUE(File_SetTime(name, past, 0, kFileTimeWrite));
    CSequence second;
    EXPECT_EQ(Start(second), 0);
    EXPECT_EQ(FrameBytes(second), FrameBytes(first));

    // One newer image is enough for a rebuild. Its time is put into the future so that it lies
    // after the cache files, which may have been written within the same tick of the clock.
    ASSERT_TRUE(
        File_SetTime("Resources/-Walk/Walk02.TGA", File_GetCurrentFileTime() + 100000000ull, 0, kFileTimeWrite));
    CSequence third;
    EXPECT_EQ(Start(third), 1);
}

// A missing "Properties.txt" is written in a designer's folder; in the
// game's own data (the mark file there) it is never written, and the
// player is told which sequence lacks it.
TEST_F(SequenceBuildTest, AMissingPropertiesFileIsWrittenOnlyOutsideTheGamesData)
{
    for (const bool gameData : {false, true})
    {
        SCOPED_TRACE(gameData ? "the game's data" : "a designer's folder");
        // The folder is emptied before the images go in; otherwise the settings file written in
        // the first pass would still be there in the second, and nothing would be missing.
        ResetDataFolder(folder, gameData);
        WriteImages(2);
        ReportCapture capture;
        CSequence sequence;
        // Run gives an exit code when the code inside ended the program and nothing when it
        // returned. In the game's data the report ends the program, so Start does not come back
        // there.
        const std::optional<int> exit = capture.Run([&] { Start(sequence); });
        EXPECT_EQ(File_IsLoadable(kSettings, 0), !gameData);
        EXPECT_EQ(exit.has_value(), gameData);
        ASSERT_EQ(capture.Reports().size(), gameData ? 1u : 0u);
        if (gameData)
        {
            EXPECT_EQ(capture.Reports()[0].title, "Can't Read Or Save Properties");
            EXPECT_NE(capture.Reports()[0].text.find("Resources/Walk"), std::string::npos) << capture.Reports()[0].text;
        }
    }
}

// A damaged picture among a sequence's (a brick's look) leaves that frame
// empty; the player is told which file it was, and the file stays.
TEST_F(SequenceBuildTest, ADamagedPictureIsReportedByNameAndLeftAsItWas)
{
    WriteImages(3);
    // 300 bytes are more than the 18 of a TGA header, so the picture is refused for what it says
    // and not for being too short to look at.
    const std::string garbage(300, '\x5a');
    WriteBytes(folder.File("Resources/-Walk/Walk02.TGA"), garbage);
    ReportCapture capture;
    CSequence sequence;
    Start(sequence);
    // The third image stays at index 2: a damaged one leaves a gap instead of moving its followers
    // up.
    EXPECT_EQ(FrameWidths(sequence), (std::vector<uint32_t>{1, 0, 3}));
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_EQ(capture.Reports()[0].title, "Damaged Picture");
    EXPECT_NE(capture.Reports()[0].text.find("Walk02.TGA"), std::string::npos) << capture.Reports()[0].text;
    EXPECT_EQ(ReadBytes(folder.File("Resources/-Walk/Walk02.TGA")), garbage);
}

// While the frames are read, the loading screen counts them on one line,
// each number drawn back over the one before.
TEST_F(SequenceBuildTest, TheLoadingLineCountsTheFramesInPlace)
{
    WriteImages(3);
    std::vector<std::string> pieces;
    // Each piece is recorded as text, end mark and x adjustment. The returned width is what the
    // next piece is moved back by: four digits at 7 pixels make 28, hence the -28 before "0002".
    // The lambda refers to the local list, so the hook has to be taken out before the test ends.
    const LoadingLinesHook previous = LoadingLines_SetHooks([&](const char* text, bool endLine, int xAdjust) {
        pieces.push_back(std::string(text) + "|" + (endLine ? "end" : "") + "|" + std::to_string(xAdjust));
        return int(std::strlen(text)) * 7; // seven pixels a character
    });
    CSequence built;
    FrameConverter chain;
    GetDefaultSequenceConverters().CopyStepsTo(chain);
    EXPECT_TRUE(built.LoadOrBuild("Resources", "Walk", &chain));
    // The first number has nothing to cover and is drawn with no adjustment. The last piece has no
    // text and just ends the line.
    EXPECT_EQ(pieces, (std::vector<std::string>{"Building sequence \"Resources/Walk\" from Images|end|0",
                                                " : Seq Frm(?]: ||0", "0001||0", "0002||-28", "0003||-28", "|end|0"}));
    pieces.clear();
    CSequence read;
    FrameConverter again;
    GetDefaultSequenceConverters().CopyStepsTo(again);
    EXPECT_TRUE(read.LoadOrBuild("Resources", "Walk", &again));
    EXPECT_TRUE(pieces.empty()) << "a built file is read without a line";
    LoadingLines_SetHooks(previous);
}

TEST_F(SequenceBuildTest, TheSheetCacheAloneMakesTheSequenceAgain)
{
    WriteImages(3);
    CSequence first;
    Start(first);
    const std::string firstBytes = FrameBytes(first);
    // Guards the comparison below, which two empty strings would pass as well.
    ASSERT_GT(firstBytes.size(), 30u);
    // With the images and the built file gone, the sheet is the one source left. Start still
    // counts 1, because the built file has to be made again from it.
    std::filesystem::remove_all(folder.File("Resources/-Walk"));
    ASSERT_TRUE(File_Delete(kBuilt, 0));
    CSequence again;
    EXPECT_EQ(Start(again), 1);
    EXPECT_EQ(FrameWidths(again), (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(FrameBytes(again), firstBytes);
    EXPECT_TRUE(File_IsLoadable(kBuilt, 0));
}

TEST_F(SequenceBuildTest, ADamagedSheetCacheWritesNoBuiltFile)
{
    WriteImages(2);
    CSequence first;
    Start(first);
    std::string sheet = TempFolder::ReadFile(folder.File(kSheet));
    ASSERT_GT(sheet.size(), 40u);
    // With the built file in place the load could be satisfied without looking at the sheet.
    ASSERT_TRUE(File_Delete(kBuilt, 0));
    // The text block stays whole; the sheet image is cut short.
    folder.WriteText(kSheet, sheet.substr(0, sheet.size() - 30));
    CSequence again;
    // A load that fails halfway must not leave a built file, since a later start would read it as
    // a finished sequence.
    EXPECT_FALSE(again.LoadObjectFile("Resources", "Walk"));
    EXPECT_FALSE(File_IsLoadable(kBuilt, 0));
}

TEST_F(SequenceBuildTest, UseEveryPicksImagesAndCanKeepTheLast)
{
    // Images at index 0, n, 2n and so on are taken, and a width is the index plus 1. Every third
    // of 9 takes 0, 3 and 6, so keeping the last adds index 8, width 9. Every third of 10 already
    // ends on index 9, and the switch must not add it twice.
    struct Case
    {
        uint32_t images;
        const char* useEvery;
        bool alwaysLast;
        std::vector<uint32_t> widths;
    } cases[] = {
        {10, "3", false, {1, 4, 7, 10}}, {10, "3", true, {1, 4, 7, 10}},    {9, "3", false, {1, 4, 7}},
        {9, "3", true, {1, 4, 7, 9}},    {10, "2", false, {1, 3, 5, 7, 9}}, {10, "2", true, {1, 3, 5, 7, 9, 10}},
    };
    for (const Case& c : cases)
    {
        // Both trees have to go between cases: a tenth image left over would join a set of 9, and
        // an old cache could answer in place of a build with the new settings.
        std::filesystem::remove_all(folder.File("Resources"));
        std::filesystem::remove_all(folder.File("Cache"));
        WriteImages(c.images);
        alwaysLast = c.alwaysLast;
        WriteSettings("Use Every", c.useEvery);
        CSequence sequence;
        Start(sequence);
        EXPECT_EQ(FrameWidths(sequence), c.widths) << c.images << " images, every " << c.useEvery;
    }
}

TEST_F(SequenceBuildTest, TheListNamesItemsAfterSourceFolders)
{
    WriteImages(2);
    SequenceList list;
    list.Setup(nullptr, "Resources", 0);
    const uint32_t index = list.Find("Walk", 0);
    // The item is found without the dash, while its path keeps the dash and leads to the settings
    // file instead of a built one.
    ASSERT_NE(index, SequenceList::kNoIndex);
    DString path;
    list.GetItemPath(index, &path);
    EXPECT_STREQ(path.CStr(), "Resources/-Walk/Properties.txt");
    CSequence* walk = list.GetAt(index);
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->GetFrameCount(), 2u);
}

namespace
{
// The file the editors' resolver gives for the sequence under test.
CObject* s_exported = nullptr;
const char* s_exportedFile = nullptr;

// Answers for the one sequence under test and leaves other objects alone. With s_exported null it
// does nothing, which matters because the hook is not taken out again.
bool ResolveExported(CObject* object, DString* out)
{
    if (!s_exported || object != s_exported)
        return false;
    *out = s_exportedFile;
    return true;
}
} // namespace

TEST_F(SequenceBuildTest, VideoExportRefusesOddNamesAndSaysWhenNoWriterExists)
{
    // Registered once per process, so a repeated run of the test does not add the same hook again.
    static bool added = false;
    if (!added)
        ObjectFileName_AddHooks(&ResolveExported);
    added = true;
    WriteImages(2);
    CSequence sequence;
    Start(sequence);
    s_exported = &sequence;
    // The first name passes the name check and gets as far as the lack of a writer. The others
    // contain a step to the parent folder or characters outside a plain name, and are refused
    // before that.
    struct Case
    {
        const char* file;
        const char* says;
    } cases[] = {
        {"Resources/-Walk/Properties.txt", "No picture writer"},
        {"../Resources/-Walk/Properties.txt", "not a plain folder name"},
        {"Resources/-Walk;rm -rf x/Properties.txt", "not a plain folder name"},
    };
    for (const Case& c : cases)
    {
        s_exportedFile = c.file;
        ReportCapture capture;
        capture.Run([&] { sequence.SaveAsAVI(); });
        ASSERT_EQ(capture.Reports().size(), 1u) << c.file;
        EXPECT_NE(capture.Reports()[0].text.find(c.says), std::string::npos) << capture.Reports()[0].text;
    }
    // The sequence is a local, so the hook must not hold its address after this test.
    s_exported = nullptr;
    EXPECT_FALSE(std::filesystem::exists("AVIs"));
}
