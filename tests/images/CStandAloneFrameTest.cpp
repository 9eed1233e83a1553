/*
 * Checks how the settings of a CStandAloneFrame shape the build it asks for, and what a changed
 * setting does to its files. RecordBuild takes the place of the frame builder, so no picture is
 * made: BuildAndConvert ends in a record in s_builds, and ChainAfter applies the edits from
 * PlanBuild to a plain set of step ids. The build function, the records, the editor state and the
 * file owner are globals, so SetUp and TearDown have to set and restore them around each test. The
 * file tests add a data folder in which saving, deleting and rebuilding can be seen.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "images/TestSeams.h"
#include "tests/images/FrameTestHelpers.h"
#include "foundation/File.h"
#include "images/CBlitType.h"
#include "images/CStandAloneFrame.h"
#include "images/ConverterChainHooks.h"
#include "images/LevelEditorState.h"
#include "objects/CPropertyDescriptor.h"
#include "objects/EditorHooks.h"
#include "tests/support/FileTestData.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TempFolder.h"

namespace
{
// The builds asked for, in place of the frame builder.
struct RecordedBuild
{
    // The texts are copied into strings, so a record can still be read after the request it came
    // from is gone.
    std::string folder;
    std::string name;
    bool given = false;
    bool underCache = false;
    uint32_t flags = 0;
};
std::vector<RecordedBuild> s_builds;

// Reports success, so the caller carries on as it would after a finished build. Of the given chain
// just its presence is noted.
bool RecordBuild(const StandAloneBuildRequest& request)
{
    s_builds.push_back({request.folder, request.name, request.given != nullptr, request.underCache, request.flags});
    return true;
}

// The object file of the frame under test.
CObject* s_fileOwner = nullptr;
// Gives a fixed file name for one frame. A frame that is not the owner has no object file as far
// as this hook is concerned.
bool ResolveTestFrame(CObject* object, DString* out)
{
    if (object != s_fileOwner)
        return false;
    *out = "Frames/Ball.txt";
    return true;
}

class StandAloneFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PrepareFrameTests();
        // A static initialiser registers the hook once for the whole process, however many tests
        // run; the comma expression merely supplies a value to store. After that s_fileOwner
        // decides whether the hook answers.
        static const bool resolver = (ObjectFileName_AddHooks(&ResolveTestFrame), true);
        (void)resolver;
        // The earlier function is kept so that TearDown can put it back for tests outside this
        // fixture.
        previous = StandAloneFrame_SetBuildFunction(&RecordBuild);
        s_builds.clear();
    }

    void TearDown() override
    {
        StandAloneFrame_SetBuildFunction(previous);
        LevelEditor_SetOpen(false);
        s_fileOwner = nullptr;
    }

    static void Set(CStandAloneFrame& frame, const char* property, const char* text)
    {
        CPropertyDescriptor* descriptor = CStandAloneFrame::SGetClassInfo()->FindProperty(property, nullptr);
        ASSERT_NE(descriptor, nullptr) << property;
        frame.SetPropertyFromText(descriptor, DString(text), nullptr);
    }

    // One build of Frames/Ball with the default chain, under the cache folder.
    static void ExpectOneBuildOfBall(uint32_t flags)
    {
        // This has to be an ASSERT, since the lines below read the first record and there may be
        // none.
        ASSERT_EQ(s_builds.size(), 1u);
        EXPECT_EQ(s_builds[0].folder, "Frames");
        EXPECT_EQ(s_builds[0].name, "Ball");
        EXPECT_FALSE(s_builds[0].given);
        EXPECT_TRUE(s_builds[0].underCache);
        EXPECT_EQ(s_builds[0].flags, flags);
    }

    StandAloneBuildFunction previous = nullptr;
};

// The chain the plan makes of a given chain, by the chain's own rules: steps
// held once, in id order; the depth step once (12 when it dithers); adding 4
// brings 7 unless the target depth is 8.
std::set<uint32_t> ChainAfter(const CStandAloneFrame& frame, std::set<uint32_t> chain, uint32_t targetDepth = 16)
{
    StandAloneBuildRequest request;
    frame.PlanBuild(&request);
    // The edits depend on their order. With 12 in the chain an added 11 is ignored, so a plan that
    // turns dithering off has to remove the old depth step first: {3, 12} loses 12 and then takes
    // 11.
    for (uint32_t i = 0; i < request.editCount; ++i)
    {
        const auto [add, id] = request.edits[i];
        const bool isDepth = id == 11 || id == 12;
        if (!add)
        {
            // Removing 11 stands for the depth step in either form and takes 12 with it; removing
            // 12 leaves 11 alone.
            chain.erase(id);
            if (id == 11)
                chain.erase(12);
        }
        else if (!(isDepth && (chain.count(11) || chain.count(12))))
        {
            chain.insert(id);
            if (id == 4 && targetDepth != 8)
                chain.insert(7);
        }
    }
    return chain;
}

const std::set<uint32_t> kDefaultChain = {3, 6, 7, 8, 12};

TEST_F(StandAloneFrameTest, DefaultsAndRegistration)
{
    CStandAloneFrame frame;
    EXPECT_EQ(frame.GetSettings(), 0x11Eu);
    EXPECT_EQ(frame.GetJpegQuality(), 80u);
    EXPECT_EQ(frame.GetBlitType(), GetNormalBlitType());
    CClassInfo* info = CStandAloneFrame::SGetClassInfo();
    EXPECT_EQ(info->GetParent(), CFrame::SGetClassInfo());
    const char* names[] = {"Run Length Encode",  "RLE All Copy",      "Crop Color 0",   "Do Dither",
                           "Change Bit Depth",   "Loss Less 2",       "JPEG Quality 2", "Center Hot Spot",
                           "Blended With Black", "Load Black Biased", "Blit Type"};
    // The class's own properties come after the inherited ones, so they are counted and indexed
    // from here, and a new property in the parent class does not upset the check.
    const uint32_t first = info->GetInheritedPropertyCount();
    ASSERT_EQ(info->GetPropertyCount() - first, 11u);
    for (uint32_t i = 0; i < 11; ++i)
        EXPECT_STREQ(info->GetProperty(first + i)->GetName(), names[i]);
    EXPECT_EQ(info->FindProperty("Change Bit Depth", nullptr)->GetEditorFlags(), 0u);
    EXPECT_EQ(info->FindProperty("Do Dither", nullptr)->GetEditorFlags(), 1u);
    EXPECT_EQ(info->FindProperty("JPEG Quality 2", nullptr)
                  ->GetHelpText()
                  .CompareText("This controls the quality of the lossy compression.  A higher number makes a higher "
                               "quality image with a larger file size.  A lower number will make a lower quality "
                               "image with a smaller file size."),
              0);
    // The defaults give the default chain back.
    EXPECT_EQ(ChainAfter(frame, kDefaultChain), kDefaultChain);
}

TEST_F(StandAloneFrameTest, SettingsShapeTheChainAndTheBuild)
{
    // One property is changed from the defaults, the edits are applied to the given chain, and the
    // result must match the last set. The rows that start from {3} or {3, 11} show that the plan
    // also adds default steps the chain lacks, instead of just taking away.
    struct Case
    {
        const char* property;
        const char* value;
        std::set<uint32_t> given;
        std::set<uint32_t> chain;
    };
    const Case cases[] = {
        {"Change Bit Depth", "0", kDefaultChain, {3, 6, 7, 8}},
        {"Change Bit Depth", "0", {3, 11}, {3, 6, 7, 8}},
        {"Do Dither", "0", kDefaultChain, {3, 6, 7, 8, 11}},
        {"Do Dither", "0", {3, 6, 7, 8, 12}, {3, 6, 7, 8, 11}},
        {"Blended With Black", "0", kDefaultChain, {3, 6, 8, 12}},
        {"Load Black Biased", "1", kDefaultChain, {3, 4, 6, 7, 8, 12}},
        {"Run Length Encode", "0", kDefaultChain, {3, 6, 7, 12}},
        {"Center Hot Spot", "1", kDefaultChain, {2, 3, 6, 7, 8, 12}},
        {"Crop Color 0", "0", kDefaultChain, {3, 7, 8, 12}},
        {"Crop Color 0", "1", {3}, {3, 6, 7, 8, 12}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.property) + "=" + c.value);
        // A new frame for each case keeps the settings of earlier cases from adding up.
        CStandAloneFrame frame;
        Set(frame, c.property, c.value);
        EXPECT_EQ(ChainAfter(frame, c.given), c.chain);
    }
    // Blending with black is not brought back for an 8-bit target.
    CStandAloneFrame biased;
    Set(biased, "Load Black Biased", "1");
    // The given 7 is gone from the result: the plan takes it out, and at depth 8 adding 4 does not
    // bring it back. At depth 16 the same setting ends with both 4 and 7, as in the table above.
    EXPECT_EQ(ChainAfter(biased, {3, 7}, 8), (std::set<uint32_t>{3, 4, 6, 8, 12}));

    // Source-cache settings and the fill threshold of the build.
    CStandAloneFrame frame;
    StandAloneBuildRequest request;
    frame.PlanBuild(&request);
    // These are the values of a frame with default settings; the second request below shows each
    // of them changed.
    EXPECT_FALSE(request.lossless);
    EXPECT_EQ(request.jpegQuality, 80u);
    EXPECT_FALSE(request.allCopyRuns);
    Set(frame, "Loss Less 2", "1");
    Set(frame, "JPEG Quality 2", "95");
    Set(frame, "RLE All Copy", "1");
    StandAloneBuildRequest changed;
    frame.PlanBuild(&changed);
    EXPECT_TRUE(changed.lossless);
    EXPECT_EQ(changed.jpegQuality, 95u);
    EXPECT_TRUE(changed.allCopyRuns);
    Set(frame, "Run Length Encode", "0");
    StandAloneBuildRequest withoutRle;
    frame.PlanBuild(&withoutRle);
    // "RLE All Copy" is still on in the frame, but it has a meaning only for run-length frames, so
    // the request drops it once run-length encoding is off.
    EXPECT_FALSE(withoutRle.allCopyRuns);

    // The build hands folder, name, chain and the two further values on.
    frame.BuildAndConvert("Frames", "Ball", nullptr, true, 0x20);
    // No chain was passed, so the record says none was given, and the value 0x20 arrives
    // unchanged.
    ExpectOneBuildOfBall(0x20u);
}

TEST_F(StandAloneFrameTest, BlitTypeAndLoadBlackBiasedFollowEachOther)
{
    CStandAloneFrame frame;
    Set(frame, "Blit Type", "Blend Black Bias");
    EXPECT_EQ(frame.GetBlitType(), GetBlendBlackBiasBlitType());
    EXPECT_TRUE(frame.GetSettings() & CStandAloneFrame::kLoadBlackBiased);
    // Switching the flag off can't leave a black-biased blit type behind. The frame goes to the
    // transparent mask, not back to Normal, although Normal is what a new frame has.
    Set(frame, "Load Black Biased", "0");
    EXPECT_EQ(frame.GetBlitType(), GetTransparentMaskBlitType());
    Set(frame, "Load Black Biased", "1");
    EXPECT_EQ(frame.GetBlitType(), GetBlendBlackBiasBlitType());
    Set(frame, "Blit Type", "Normal");
    EXPECT_FALSE(frame.GetSettings() & CStandAloneFrame::kLoadBlackBiased);
}

TEST_F(StandAloneFrameTest, ObsoleteNamesLoadAndLoadBlackBiasedWinsOverTheBlitType)
{
    TempFolder data;
    ScopedDataFolder folder(data.Path());
    data.WriteText("Ball.txt", "CStandAloneFrame\r\n{\r\n\tLoss Less=1\r\n\tFinal Bit Depth=16\r\n"
                               "\tRun Length Encode=0\r\n\tLoad Black Biased=1\r\n\tBlit Type=Normal\r\n}\r\n");
    LevelEditor_SetOpen(true); // loading never saves or rebuilds
    std::unique_ptr<CObject> object(CObject::CreateFromFile("Ball.txt", 0, true, nullptr, false));
    ASSERT_TRUE(object);
    auto* frame = static_cast<CStandAloneFrame*>(object.get());
    // The settings are the defaults less run-length encoding plus the black bias. The two obsolete
    // lines are accepted but leave no mark here: "Loss Less=1" does not switch on "Loss Less 2".
    EXPECT_EQ(frame->GetSettings(),
              (0x11Eu & ~CStandAloneFrame::kRunLengthEncode) | CStandAloneFrame::kLoadBlackBiased);
    // "Blit Type=Normal" stands after "Load Black Biased=1" in the file and would clear the flag
    // if the lines simply took effect in turn, as the setters do in the test before. On loading,
    // the flag wins and the blit type follows it.
    EXPECT_EQ(frame->GetBlitType(), GetBlendBlackBiasBlitType());
    EXPECT_TRUE(s_builds.empty());
    // Every line was understood, so the file was written back without the old names.
    EXPECT_EQ(data.ReadText("Ball.txt").find("Final Bit Depth"), std::string::npos);
}

// A frame whose object file is Frames/Ball.txt in a data folder of its own,
// with its built 16-bit file in the cache.
class StandAloneFrameFileTest : public StandAloneFrameTest
{
protected:
    // The base fixture goes first, so the resolver and the build recorder are in place before this
    // frame becomes the file owner. The text in the cache file is of no account; the tests look at
    // whether the file exists.
    void SetUp() override
    {
        StandAloneFrameTest::SetUp();
        std::filesystem::create_directories(data.File("Frames"));
        std::filesystem::create_directories(data.File("Cache/Frames"));
        data.WriteText("Cache/Frames/-Ball.frm16", "built");
        s_fileOwner = &frame;
    }

    // The data folder takes its path from the temporary one, so these two must stay in this order.
    // The frame dies after TearDown has cleared s_fileOwner, which leaves no pointer to it.
    TempFolder data;
    ScopedDataFolder folder{data.Path()};
    CStandAloneFrame frame;
};

TEST_F(StandAloneFrameFileTest, AChangedSettingSavesDeletesTheBuiltFileAndRebuilds)
{
    // A second built file for another depth shows that a rebuild deletes the one for the current
    // depth of 16 and leaves the rest.
    data.WriteText("Cache/Frames/-Ball.frm32", "built");

    // Editor closed: nothing but the value.
    Set(frame, "Crop Color 0", "0");
    EXPECT_FALSE(data.Exists("Frames/Ball.txt"));
    EXPECT_TRUE(s_builds.empty());

    // Opening the editor is what turns a changed value into a save and a rebuild. "Crop Color 0"
    // already became 0 above, so setting it once more is no change.
    LevelEditor_SetOpen(true);
    Set(frame, "Crop Color 0", "0"); // unchanged: nothing
    EXPECT_FALSE(data.Exists("Frames/Ball.txt"));
    EXPECT_TRUE(data.Exists("Cache/Frames/-Ball.frm16"));
    EXPECT_TRUE(s_builds.empty());

    // A real change goes all the way: the new value is saved in the object file, the 16-bit built
    // file is deleted, and one build is asked for.
    Set(frame, "Do Dither", "0");
    EXPECT_NE(data.ReadText("Frames/Ball.txt").find("Do Dither=0"), std::string::npos);
    EXPECT_FALSE(data.Exists("Cache/Frames/-Ball.frm16"));
    EXPECT_TRUE(data.Exists("Cache/Frames/-Ball.frm32"));
    ExpectOneBuildOfBall(0u);
}

TEST_F(StandAloneFrameFileTest, AFailedSaveStopsTheRebuildAndSaysSo)
{
    data.WriteText("Frames/Ball.txt", "CStandAloneFrame\r\n{\r\n}\r\n");
    // A read-only file makes the save fail while reading still works.
    ASSERT_TRUE(File_SetReadOnly(data.File("Frames/Ball.txt").c_str(), true));
    LevelEditor_SetOpen(true);
    ReportCapture capture;
    Set(frame, "JPEG Quality 2", "50");
    // The value stays changed in memory although it could not be saved.
    EXPECT_EQ(frame.GetJpegQuality(), 50u);
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_NE(capture.Reports()[0].text.find("Frames/Ball.txt"), std::string::npos);
    // The old built file is kept, because no build follows that would replace it.
    EXPECT_TRUE(data.Exists("Cache/Frames/-Ball.frm16"));
    EXPECT_TRUE(s_builds.empty());
    // Made writable again so that the temporary folder can be cleaned up.
    File_SetReadOnly(data.File("Frames/Ball.txt").c_str(), false);
}
} // namespace
