// The score board's advertisement panel: which pictures it shows and in
// which order, their centring, the change every 10 s, the six-strip wipe
// (a pinned scene at 16 and 32 bits) and the panel redraws it asks for.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Color.h"
#include "foundation/FileFlags.h"
#include "game/frontend/CScoreBoardAds.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/ChannelSettings.h"
#include "game/play/Playfield.h"
#include "game/rounds/CBackgroundDefinition.h"
#include "game/play/GeneralObjectList.h"
#include "game/play/TestSeams.h"
#include "images/COffsetClippedProxyFrame.h"
#include "images/CFrame.h"
#include "images/FrameList.h"
#include "objects/TestSeams.h"
#include "tests/images/FrameTestHelpers.h" // tests/images
#include "images/JpegIO.h"
#include "objects/DataErrorPolicy.h"
#include "tests/support/FileTestData.h"
#include "tests/support/FrameHash.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TempFolder.h"
#include "tools/playtest/RecordingBrickGame.h"

namespace
{
// Checks the score board's advertisement panel from the choice of its pictures to the redraws of
// its wipe. Pictures come from a banner file, from JPEGs named in the settings and from the global
// frame list; a CScoreBoardAds has them as soon as it is built, so the tests prepare files, frames
// and screen depth first. Update then runs the timer and the wipe, ShowNext forces a change, and
// Draw paints the current state. Redraw requests land in a global record of game calls, which
// tests reset before counting. The panel's corner here must match the position in the layout file
// written by SetUp.
constexpr int32_t kPanelX = 10, kPanelY = 20;

struct Named
{
    char label;
    CColor colour;
};
// The solid colours that tell the pictures apart (JPEG keeps them near).
const Named kColours[] = {
    {'B', CColor(220, 30, 30)},  {'1', CColor(30, 200, 30)},  {'2', CColor(90, 90, 90)},   {'3', CColor(30, 30, 220)},
    {'A', CColor(230, 230, 20)}, {'b', CColor(200, 20, 200)}, {'O', CColor(20, 200, 200)},
};

// An unknown label gives black, which is none of the listed colours.
CColor ColourOf(char label)
{
    for (const Named& named : kColours)
        if (named.label == label)
            return named.colour;
    return CColor(0, 0, 0);
}

class CScoreBoardAdsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        PrepareFrameTests();
        // The old working folder is kept before the change, because TearDown must go back to it
        // before folder_ is destroyed.
        previousFolder_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_.Path());
        folder_.WriteText("Resources/UI Layout.Object.txt",
                          "CUILayout\r\n{\r\n\tAdvertisement Layout=CScoreBoardAdvertisementLayout\r\n\t{\r\n"
                          "\t\tPosition=10,20\r\n\t}\r\n}\r\n");
        // Set up after the layout file is written and the working folder changed, since
        // "Resources" is a relative path.
        GetGeneralObjectList().Setup("General Objects", "Resources", 0);
        ChannelSettingsSeams::SetFileName(GetChannelSettings(), folder_.File("Date2.dat").c_str());
        GetFrameList().RemoveAll();
        ResetBrickGameCalls();
    }
    void TearDown() override
    {
        GetFrameList().RemoveAll();
        ChannelSettingsSeams::SetFileName(GetChannelSettings(), ".\\Date2.dat");
        ResetBrickGameCalls();
        std::filesystem::current_path(previousFolder_);
        // Repeated once the old working folder is back, so that the global object list no longer
        // refers to this test's folder.
        GetGeneralObjectList().Setup("General Objects", "Resources", 0);
    }

    // A JPEG of one colour, 40 x 30, named as written.
    void WriteJpeg(const std::string& path, char label)
    {
        CFrame frame;
        frame.Create(40, 30, 32);
        frame.Fill(ColourOf(label));
        ASSERT_TRUE(SaveFrameAsJpegFile(frame, path.c_str(), 95, kFileNameAsIs));
    }
    static CFrame* AddFrame(const char* name, uint32_t width, uint32_t height)
    {
        FrameList& list = GetFrameList();
        // The frame belongs to the global list and takes the screen's depth at this moment, so a
        // test that wants another depth must set it before adding frames.
        CFrame* frame = list.GetAt(list.AddItem(DString(name)));
        frame->Create(width, height, GetScreenBitDepth());
        return frame;
    }
    static void AddSolidFrame(const char* name, char label) { AddFrame(name, 20, 20)->Fill(ColourOf(label)); }
    // The label of the colour at the picture's centre; '?' for none.
    static char LabelOf(CFrame* picture)
    {
        // Small pictures are centred, so the middle pixel lies inside them even when the rest of
        // the panel is black. JPEG and 16-bit storage shift colours a little, hence the tolerance
        // of 15 per channel. Black matches no entry and gives '?'.
        CColor c;
        picture->GetPixelColor(CScoreBoardAds::kWidth / 2, CScoreBoardAds::kHeight / 2, &c);
        for (const Named& named : kColours)
            if (std::abs(c.red - named.colour.red) < 16 && std::abs(c.green - named.colour.green) < 16 &&
                std::abs(c.blue - named.colour.blue) < 16)
                return named.label;
        return '?';
    }
    static std::string Labels(const CScoreBoardAds& ads)
    {
        std::string labels;
        for (uint32_t i = 0; i < ads.GetPictureCount(); ++i)
            labels += LabelOf(ads.GetPicture(i));
        return labels;
    }
    // Counts the requests since the last ResetBrickGameCalls.
    static size_t Redraws() { return GetGameObjectCalls().invalidatedRects.size(); }
    // How many pixels of two frames of a size show differently (a 32-bit
    // pixel's top byte does not show).
    static int ShownDifference(CFrame& a, CFrame& b)
    {
        const uint32_t shows = a.GetBitDepth() == 32 ? 0xFFFFFFu : 0xFFFFFFFFu;
        int differing = 0;
        for (int y = 0; y < a.GetHeight(); ++y)
            for (int x = 0; x < a.GetWidth(); ++x)
                differing += ((a.GetPixel(x, y) ^ b.GetPixel(x, y)) & shows) != 0;
        return differing;
    }

    TempFolder folder_;
    ScopedDataFolder data_{folder_.Path()};
    // The depth for tests that set none of their own; the tests that cover 32 bits put a second
    // scope over it.
    ScopedScreenDepth depth_{16};
    std::filesystem::path previousFolder_;
};

TEST_F(CScoreBoardAdsTest, PicturesAreTheBannerTheSettingsInKeyOrderThenTheListsAdvertisements)
{
    struct Case
    {
        const char* settings; // lines of the "Channel" section; {1}, {2}, {3} name the JPEGs
        const char* expected;
    };
    // The numbered pictures stop at the first gap: with keys 1 and 3 set, 3 is not shown, and a
    // missing file at 1 also hides 2. Names to skip have no such rule, as number 2 works without a
    // 1. They match without regard to case and against the name without its folder, so
    // "ADVERTISEMENT A" removes the picture and "Ads/Advertisement A" does not.
    const Case cases[] = {
        {"Additional Advertisement 1={1}\nAdditional Advertisement 3={3}\n", "B1Ab"},
        {"Additional Advertisement 1={1}\nAdditional Advertisement 2={2}\nAdditional Advertisement 3={3}\n", "B123Ab"},
        {"Additional Advertisement 1=missing.jpg\nAdditional Advertisement 2={2}\n", "BAb"},
        {"Name Of Advertisement To Skip 2=ADVERTISEMENT A\n", "Bb"},
        {"Name Of Advertisement To Skip 1=Ads/Advertisement A\n", "BAb"},
    };
    WriteJpeg(folder_.File("ChannelB.jpg"), 'B');
    for (char key : {'1', '2', '3'})
        WriteJpeg(folder_.File(std::string("key") + key + ".jpg"), key);
    // One name has a folder and the other is in lower case, and both must count as advertisements.
    // "Other" must not appear in any result.
    AddSolidFrame("Ads/Advertisement A", 'A');
    AddSolidFrame("advertisement b", 'b');
    AddSolidFrame("Other", 'O');
    for (const Case& c : cases)
    {
        std::string settings = c.settings;
        for (char key : {'1', '2', '3'})
        {
            const std::string token = std::string("{") + key + "}";
            // The settings need the JPEGs' full paths, which are known only once the temporary
            // folder exists.
            for (size_t at; (at = settings.find(token)) != std::string::npos;)
                settings.replace(at, token.size(), folder_.File(std::string("key") + key + ".jpg"));
        }
        folder_.WriteText("Date2.dat", "[Channel]\n" + settings);
        CScoreBoardAds ads;
        EXPECT_EQ(Labels(ads), c.expected) << c.settings;
        for (uint32_t i = 0; i < ads.GetPictureCount(); ++i)
        {
            // The sources are 40 x 30 and 20 x 20, yet each picture has the size of the panel and
            // the depth of the screen.
            EXPECT_EQ(ads.GetPicture(i)->GetWidth(), 144);
            EXPECT_EQ(ads.GetPicture(i)->GetHeight(), 146);
            EXPECT_EQ(ads.GetPicture(i)->GetBitDepth(), 16u);
        }
    }
    // A banner that is no JPEG is left out, and reported by its name.
    folder_.WriteText("ChannelB.jpg", "not a picture");
    // With no settings left, the expected pictures are just the two from the frame list.
    folder_.WriteText("Date2.dat", "");
    // A warning already shown earlier in the process could otherwise keep this report from
    // appearing.
    DataErrors_ForgetWarningsShown();
    ReportCapture capture;
    EXPECT_EQ(Labels(CScoreBoardAds()), "Ab");
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_EQ(capture.Reports()[0].title, "Damaged Picture");
    EXPECT_NE(capture.Reports()[0].text.find("ChannelB.jpg\" can not be read"), std::string::npos)
        << capture.Reports()[0].text;
}

TEST_F(CScoreBoardAdsTest, EachPictureIsCentredInThePanelAndCroppedToIt)
{
    struct Case
    {
        uint32_t width, height;
        int16_t offsetX, offsetY;
        int32_t left, top; // where the source's pixel (0, 0) lands
    };
    // Each corner is half the spare room, rounded toward zero. A width of 201 gives (144 - 201) /
    // 2 = -28, and a height of 101 gives (146 - 101) / 2 = 22. The third case repeats the first
    // with an offset set on the frame and must land in the same place.
    const Case cases[] = {
        {201, 101, 0, 0, -28, 22}, {100, 50, 0, 0, 22, 48}, {201, 101, -10, -5, -28, 22}, {3, 4, 0, 0, 70, 71}};
    for (const Case& c : cases)
    {
        // Removes the previous case's frame, so that the one picture is this case's.
        GetFrameList().RemoveAll();
        CFrame* source = AddFrame("Advertisement", c.width, c.height);
        // Every source pixel differs, and none is black.
        for (uint32_t y = 0; y < c.height; ++y)
            for (uint32_t x = 0; x < c.width; ++x)
                SetPixel16(*source, x, y, uint16_t(0x8000 | (y << 8) | x));
        source->SetOffset(c.offsetX, c.offsetY);
        CScoreBoardAds ads;
        ASSERT_EQ(ads.GetPictureCount(), 1u);
        CFrame& picture = *ads.GetPicture(0);
        for (int32_t y = 0; y < CScoreBoardAds::kHeight; ++y)
            for (int32_t x = 0; x < CScoreBoardAds::kWidth; ++x)
            {
                // Turns a panel position into a source position. With left at -28, panel column 0
                // shows source column 28 and column 143 shows 171, so both sides are cropped.
                const int32_t sx = x - c.left, sy = y - c.top;
                const bool inside = sx >= 0 && sy >= 0 && sx < int32_t(c.width) && sy < int32_t(c.height);
                // Columns stay below 201 and rows below 101, so the column fits the low byte and
                // the row stays clear of the top bit. Each source pixel is therefore unique, and a
                // shift by one pixel in either direction is caught.
                const uint16_t expected = inside ? uint16_t(0x8000 | (sy << 8) | sx) : 0;
                ASSERT_EQ(Pixel16(picture, uint32_t(x), uint32_t(y)), expected)
                    << c.width << "x" << c.height << " at " << x << "," << y;
            }
    }
}

TEST_F(CScoreBoardAdsTest, ChangesComeEveryTenSecondsOrAtOnceAndRotate)
{
    AddSolidFrame("Advertisement 1", 'A');
    AddSolidFrame("Advertisement 2", 'b');
    AddSolidFrame("Advertisement 3", 'O');
    CScoreBoardAds ads;
    ASSERT_EQ(ads.GetPictureCount(), 3u);
    EXPECT_EQ(ads.GetTimeLeft(), 10.0f);
    EXPECT_EQ(ads.GetFade(), 0.0f);

    ads.Update(9.5f);
    EXPECT_EQ(ads.GetCurrentIndex(), 0u) << "picture 0 shows for the first 10 s";
    EXPECT_EQ(Redraws(), 0u);
    // 9.5 and 0.5 add up to exactly 10 in floating point, so the change falls in this update.
    ads.Update(0.5f);
    EXPECT_EQ(ads.GetCurrentIndex(), 1u);
    EXPECT_EQ(ads.GetPreviousIndex(), 0u);
    EXPECT_EQ(ads.GetTimeLeft(), 10.0f);
    // The update that makes the change also moves the wipe by its whole step: 0.5 s of the 1.5 s
    // wipe are gone, leaving two thirds.
    EXPECT_NEAR(ads.GetFade(), 1.0f - 0.5f / 1.5f, 1e-6f);
    ASSERT_GE(Redraws(), 1u);
    // The first request of a change covers the whole panel, from (10, 20) to (154, 166).
    const FrameRect panel = GetGameObjectCalls().invalidatedRects.front();
    EXPECT_EQ(panel.left, kPanelX);
    EXPECT_EQ(panel.top, kPanelY);
    EXPECT_EQ(panel.right, kPanelX + 144);
    EXPECT_EQ(panel.bottom, kPanelY + 146);

    // A step longer than the period is one change, whose wipe ends at once.
    ResetBrickGameCalls();
    ads.Update(12.0f);
    EXPECT_EQ(ads.GetCurrentIndex(), 2u);
    EXPECT_EQ(ads.GetPreviousIndex(), 1u);
    // The 2 s beyond the period are dropped, not taken off the next one.
    EXPECT_EQ(ads.GetTimeLeft(), 10.0f);
    // 12 s is far more than the wipe's 1.5 s, so the fade stops at 0 and does not go negative.
    EXPECT_EQ(ads.GetFade(), 0.0f);
    EXPECT_EQ(Redraws(), 2u) << "its start and its end";

    // ShowNext starts the period again, and the rotation wraps.
    ads.Update(6.0f);
    ads.ShowNext();
    EXPECT_EQ(ads.GetCurrentIndex(), 0u);
    EXPECT_EQ(ads.GetPreviousIndex(), 2u);
    EXPECT_EQ(ads.GetTimeLeft(), 10.0f);
    // ShowNext itself passes no time, so the wipe stands at its very start.
    EXPECT_EQ(ads.GetFade(), 1.0f);
}

TEST_F(CScoreBoardAdsTest, OnePictureWipesIntoItselfAndNoneDrawsNothingWhileTheTimerRuns)
{
    CFrame target;
    target.Create(170, 180, 16);
    target.Fill(CColor(60, 70, 80));
    const uint64_t before = FrameHash(target);
    {
        CScoreBoardAds none;
        EXPECT_EQ(none.GetPictureCount(), 0u);
        none.Update(4.0f);
        EXPECT_EQ(none.GetTimeLeft(), 6.0f);
        none.Update(6.5f);
        // 6.5 s passes the 6 s that were left, so the period starts again although there is
        // nothing to change to.
        EXPECT_EQ(none.GetTimeLeft(), 10.0f) << "the timer still runs";
        EXPECT_EQ(none.GetCurrentIndex(), 0u);
        none.Draw(&target);
        none.ShowNext();
        // The middle of a wipe is where an old and a new picture would both be needed, so drawing
        // with an empty list is tried there too.
        none.Update(CScoreBoardAds::kWipeSeconds / 2);
        ASSERT_EQ(none.GetFade(), 0.5f);
        none.Draw(&target);
        EXPECT_EQ(FrameHash(target), before);
    }

    AddSolidFrame("Advertisement", 'A');
    CScoreBoardAds one;
    one.ShowNext();
    EXPECT_EQ(one.GetCurrentIndex(), 0u);
    // The rotation wraps at once with a single picture, so the old and the new picture are the
    // same one.
    EXPECT_EQ(one.GetPreviousIndex(), 0u);
    EXPECT_EQ(one.GetFade(), 1.0f);
    // Whole at the start of the wipe and at its end: the picture itself.
    for (float fade : {1.0f, 0.0f})
    {
        one.ShowNext();
        // For fade 1 this is an update of no time, and for fade 0 it is the full 1.5 s.
        one.Update((1.0f - fade) * CScoreBoardAds::kWipeSeconds);
        ASSERT_EQ(one.GetFade(), fade);
        target.Fill(CColor(60, 70, 80));
        one.Draw(&target);
        // All columns are compared, so each of the six strips is covered; every fifth row is
        // enough to show a vertical shift.
        for (int32_t y = 0; y < 146; y += 5)
            for (int32_t x = 0; x < 144; ++x)
                ASSERT_EQ(Pixel16(target, uint32_t(kPanelX + x), uint32_t(kPanelY + y)),
                          Pixel16(*one.GetPicture(0), uint32_t(x), uint32_t(y)))
                    << fade << " at " << x << "," << y;
        // The columns just left and right of the panel must still match each other, as a drawing
        // that spills over one side would change that side.
        EXPECT_EQ(Pixel16(target, kPanelX - 1, kPanelY), Pixel16(target, kPanelX + 144, kPanelY));
    }
}

TEST_F(CScoreBoardAdsTest, HalfwayTheFirstStripShowsTheNewPictureAndTheLastSplitsAtSixTwentieths)
{
    // Pinned at each depth; PELLORIN_DUMP_SCENES=<folder> writes the scene.
    const struct
    {
        uint32_t depth;
        uint64_t hash;
    } depths[] = {{16, 0x1eafd41fcc0266cdull}, {32, 0x1fefdea4966d6e51ull}};
    for (const auto& d : depths)
    {
        // Set before the frames are added and the ads are built, because both take their depth
        // from the screen.
        ScopedScreenDepth depth(d.depth);
        GetFrameList().RemoveAll();
        // The old picture red, the new one green, each shaded by column and row.
        CFrame* old = AddFrame("Advertisement 1", 144, 146);
        // The shades run from 100 to 243 across the columns, so they fit a byte and are never 0.
        // That lets the checks below tell old from new by red or green alone, and a strip drawn
        // from the wrong column shows as a wrong shade.
        CFrame* fresh = AddFrame("Advertisement 2", 144, 146);
        for (uint32_t y = 0; y < 146; ++y)
            for (uint32_t x = 0; x < 144; ++x)
            {
                old->SetPixel(int(x), int(y), CColor(uint8_t(100 + x), 0, uint8_t(y)));
                fresh->SetPixel(int(x), int(y), CColor(0, uint8_t(100 + x), uint8_t(y)));
            }
        CScoreBoardAds ads;
        ASSERT_EQ(ads.GetPictureCount(), 2u);
        // "Normal Scale" draws no 32-bit source: a 32-bit screen's pictures have 24.
        EXPECT_EQ(ads.GetPicture(0)->GetBitDepth(), d.depth == 32 ? 24u : d.depth);
        ads.ShowNext();
        // Half of the 1.5 s wipe.
        ads.Update(0.75f);
        ASSERT_EQ(ads.GetFade(), 0.5f);
        CFrame target;
        target.Create(170, 180, d.depth);
        target.Fill(CColor(60, 70, 80));
        ads.Draw(&target);
        DumpSceneIfAsked(target, d.depth == 16 ? "score-board-wipe-16" : "score-board-wipe-32");

        CFrame* current = ads.GetPicture(ads.GetCurrentIndex());
        // The first strip is columns 0 to 23, a sixth of 144. At half time it must already be the
        // new picture, with no red left in it.
        for (int32_t y = 0; y < 146; ++y)
            for (int32_t x = 0; x < 24; ++x)
            {
                CColor shown, expected;
                target.GetPixelColor(kPanelX + x, kPanelY + y, &shown);
                current->GetPixelColor(x, y, &expected);
                ASSERT_EQ(shown.green, expected.green) << d.depth << " strip 0 at " << x << "," << y;
                ASSERT_EQ(shown.red, expected.red) << d.depth << " strip 0 at " << x << "," << y;
            }
        for (int32_t x = 120; x < 144; ++x)
        {
            CColor shown;
            target.GetPixelColor(kPanelX + x, kPanelY + 70, &shown);
            // The last strip is columns 120 to 143. Its first 20 columns still show the old
            // picture and its last 4 the new one, so column 139 is red and column 140 is green.
            const bool oldPart = x < 140;
            EXPECT_EQ(shown.red > 0, oldPart) << d.depth << " strip 5 at " << x;
            EXPECT_EQ(shown.green > 0, !oldPart) << d.depth << " strip 5 at " << x;
        }
        // The checks above look at two strips; the hash covers the whole target, including the
        // strips between and the area around the panel.
        EXPECT_EQ(FrameHash(target), d.hash) << std::hex << d.depth;
    }
}

// A wipe asks for a redraw only when it visibly moved, and then only of the
// strips that changed since its last request: a screen that draws just
// those shows the picture the wipe draws whole. Over its last twelfth no
// strip moves; its end draws the whole panel once.
TEST_F(CScoreBoardAdsTest, AWipeAsksToRedrawOnlyTheStripsThatChangedAndThePanelAtItsEnd)
{
    for (uint32_t depth : {16u, 32u})
    {
        ScopedScreenDepth screenDepth(depth);
        GetFrameList().RemoveAll();
        AddSolidFrame("Advertisement 1", 'A');
        AddSolidFrame("Advertisement 2", 'b');
        CScoreBoardAds ads;
        CFrame whole, shown;
        whole.Create(170, 180, depth);
        shown.Create(170, 180, depth);
        shown.Fill(CColor(60, 70, 80));
        // The simulated screen starts with the first picture whole, as it stands before the wipe.
        // From here on it changes only inside the rectangles asked for.
        ads.Draw(&shown);
        ResetBrickGameCalls();
        ads.ShowNext();
        uint32_t updates = 0, redraws = 0, panelWide = 0;
        // The index of the first request not yet drawn; the record keeps growing, as it is not
        // reset during the wipe.
        size_t seen = 0;
        // 1.5 s in steps of 1 ms takes about 1500 updates. The limit of 5000 ends the test if the
        // fade does not reach 0.
        while (ads.GetFade() > 0.0f && updates < 5000)
        {
            const float fadeBefore = ads.GetFade();
            ads.Update(0.001f);
            ++updates;
            const std::vector<FrameRect>& asked = GetGameObjectCalls().invalidatedRects;
            if (asked.size() == seen)
                continue;
            // The update that brings the fade to 0 is left out, because the wipe's end does ask
            // for a redraw.
            if (ads.GetFade() > 0.0f && fadeBefore < 1.0f / 12.0f)
                ADD_FAILURE() << depth << ": a redraw over the wipe's last twelfth, fade " << ads.GetFade();
            for (; seen < asked.size(); ++seen)
            {
                FrameRect rect = asked[seen];
                ++redraws;
                panelWide += rect.left == kPanelX && rect.right == kPanelX + 144;
                // Strips are 24 wide, so a left edge may be 10, 34, 58 and so on up to 130.
                ASSERT_EQ((rect.left - kPanelX) % 24, 0) << "whole strips";
                ASSERT_EQ(rect.top, kPanelY);
                ASSERT_EQ(rect.bottom, kPanelY + 146);
                COffsetClippedProxyFrame clipped(&shown);
                // Draw paints the wipe's present state but reaches the screen only inside this
                // rectangle. A strip that changed without being asked for stays old and shows up
                // in the comparison below.
                clipped.SetClipRect(&rect);
                ads.Draw(&clipped);
            }
            // The reference is drawn from scratch without clipping, over the same background
            // colour as the simulated screen.
            whole.Fill(CColor(60, 70, 80));
            ads.Draw(&whole);
            ASSERT_EQ(ShownDifference(shown, whole), 0) << depth << ": update " << updates;
        }
        EXPECT_EQ(ads.GetFade(), 0.0f);
        // Somewhat below the expected 1500, which leaves room for rounding in the summed steps.
        EXPECT_GT(updates, 1400u);
        EXPECT_GE(panelWide, 1u) << depth << ": the end draws the whole panel";
        EXPECT_GT(redraws, 100u) << depth << ": the strips' shade steps";
        EXPECT_LT(redraws, 255u) << depth << ": fewer than the wipe's shade steps";
        // A quarter of about 1500 updates is some 375 requests, which ties the count to the number
        // of updates and not just to a fixed limit.
        EXPECT_LT(redraws, updates / 4) << depth << ": not every update";
    }
}

// The main menu's backdrop hides the score board: a wipe behind it asks for
// no redraw (each would redraw the background for nothing), and asks again
// once the board is shown.
TEST_F(CScoreBoardAdsTest, AWipeBehindABackdropWithoutTheScoreBoardAsksForNoRedraw)
{
    AddSolidFrame("Advertisement 1", 'A');
    AddSolidFrame("Advertisement 2", 'b');
    CPlayfield field;
    // The playfield is reached through a global pointer, so this local one must be taken out again
    // before the test returns.
    SetPlayfieldForTests(&field);
    CBackgroundDefinition backdrop;
    backdrop.m_ShowScoreboard = false;
    // Left at its defaults, which show the score board; the check in the loop confirms it.
    CBackgroundDefinition board;
    CScoreBoardAds ads;
    // The hidden case comes first and the same ads object is used for both, so the second pass
    // shows that requests resume after having been held back.
    for (const bool shown : {false, true})
    {
        field.SetBackground(shown ? &board : &backdrop);
        ASSERT_EQ(field.ShowsScoreboard(), shown);
        // Reset before ShowNext, so that a request made at the start of the wipe is counted as
        // well.
        ResetBrickGameCalls();
        ads.ShowNext();
        // 60 updates make 1 s of the 1.5 s wipe, so the fade ends near one third and strips have
        // moved on the way.
        for (int update = 0; update < 60; ++update)
            ads.Update(1.0f / 60.0f);
        EXPECT_GT(ads.GetFade(), 0.0f) << "the wipe still runs";
        if (shown)
            EXPECT_GT(Redraws(), 20u);
        else
            EXPECT_EQ(Redraws(), 0u);
    }
    // The backgrounds are declared after the field and are destroyed before it, so the field lets
    // go of them first. The global pointer is cleared next, while the field still exists.
    field.SetBackground(nullptr);
    SetPlayfieldForTests(nullptr);
}
} // namespace
