// Round thumbnails: the capture rectangle, the layout CRC, when a capture
// happens and what it leaves in the round, its file and on the board.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "objects/TestSeams.h"
#include "tests/game/rounds/RoundSetFixture.h"
#include "tests/game/rounds/StoredThumbnail.h"
#include "foundation/File.h"
#include "game/bricks/CBrickNormal.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CMegOVision.h"
#include "game/play/Playfield.h"
#include "tests/images/KnownWidthFont.h"
#include "foundation/CFile.h"
#include "foundation/CFileBuf.h"
#include "images/FrameList.h"
#include "images/JpegIO.h"
#include "objects/DataErrorPolicy.h"
#include "tests/images/JpegTestFiles.h"
#include "tests/support/ReportCapture.h"
#include "foundation/File.h"
#include "objects/EditorHooks.h"
#include "images/PixelFormat.h"
#include "tests/support/BoardText.h"
#include "tests/support/PlayTestReset.h"
#include "tools/playtest/RecordingBrickGame.h"

namespace
{
// The standard set's "Template" (a brick) on the playfield at index 0, a
// 16-bit screen of one colour and a "Large Folder" frame of another.
class RoundThumbnailTest : public RoundSetTest
{
protected:
    void SetUp() override
    {
        RoundSetTest::SetUp();
        SetScreenBitDepth(16);
        CFrame folder;
        folder.Create(40, 30, 32);
        folder.Fill(CColor(0, 0, 255));
        ASSERT_TRUE(CTGAFileIO().WriteFrame(&folder, m_Dir.File("Resources/Large Folder.TGA").c_str(), 0));
        GetFrameList().Setup("Frames", "Resources", 0);
        screen_.Create(800, 600, 16);
        screen_.Fill(CColor(255, 0, 0));
        BrickGame_SetScreenFrameForTests(&screen_);
        SetPlayfieldForTests(&field_);
        board_.ShowMessage("", 1, 0.0f, false);
        SetMegOVision(&board_);
        round_ = GetRoundList().GetAt(GetRoundList().Find("Template", VirtualArrayBase::kNoIndex));
        ASSERT_NE(round_, nullptr);
        // The brick gives the layout something whose position enters the layout CRC. Tests reach
        // it again as GetBricks()[0] and move it to make the round count as changed.
        AddBrick(*round_, NewBrick<CBrickNormal>("Red", "Brick#1", 100.0f, 100.0f));
    }
    // The global pointers to the board and the playfield are cleared here because both objects are
    // members of the fixture and die with it. A pointer left behind would reach the next test as a
    // dangling one. The base class goes last, as it was set up first.
    void TearDown() override
    {
        ResetPlayTestStateAndLog();
        SetMegOVision(nullptr);
        SetPlayfieldForTests(nullptr);
        GetFrameList().RemoveAll();
        GetFrameList().Setup("Frames", "Resources", 0);
        RoundSetTest::TearDown();
    }
    // Whether the board shows anything: an image or a line.
    bool BoardShows() const { return board_.GetImage() || board_.GetLineCount() != 0; }
    // Samples one pixel near the middle of the 105 x 80 thumbnail. A pure red of 255, 0, 0 does
    // not come back exactly from a 16-bit screen and a lossy JPEG, so the limits 200 and 50 leave
    // room for the difference.
    static void ExpectRed(CFrameInterface* frame, bool red)
    {
        CColor colour;
        ASSERT_TRUE(frame->GetPixelColor(50, 40, &colour));
        EXPECT_EQ(colour.red > 200 && colour.blue < 50, red) << int(colour.red) << "," << int(colour.blue);
    }

    CFrame screen_;
    CPlayfield field_;
    // Declared before the board, which keeps their addresses, so that they are destroyed after it.
    // The tests also compare a line's font with these addresses.
    KnownWidthFont boardFonts_[3];
    CMegOVision board_{&boardFonts_[0], &boardFonts_[1], &boardFonts_[2], 648, 418, 143, 166};
    // Points at a round held by the global round list. The fixture does not own it, and it is null
    // until SetUp has found "Template".
    CBrickLayout* round_ = nullptr;
};

// The height follows from the width by the thumbnail's shape of 105 x 80, cut to whole pixels: 615
// * 80 / 105 is 468.57 and gives 468. A rectangle that would leave the area from 11, 10 to 626,
// 600 is moved back in at its full size, not cut off.
TEST_F(RoundThumbnailTest, TheCaptureRectangleIsPushedInsideThePlayArea)
{
    const struct
    {
        uint32_t width;
        int32_t x, y;
        // Left, top, right, bottom. In the first case 240 - 234 would put the top at 6, so it
        // moves down to 10 and the bottom to 478. In the second, 200 x 152 around 700, 590 is
        // moved back until it ends at 626, 600. The third needs no move: 318 - 52 is 266 and 240 -
        // 40 is 200.
        FrameRect expected;
    } cases[] = {
        {615, 318, 240, {11, 10, 626, 478}},
        {200, 700, 590, {426, 448, 626, 600}},
        {105, 318, 240, {266, 200, 371, 280}},
        {300, 0, 0, {11, 10, 311, 238}},
    };
    for (const auto& c : cases)
    {
        CBrickLayout layout;
        layout.m_CaptureWidth = c.width;
        layout.m_CaptureCenter = {c.x, c.y};
        const FrameRect rect = layout.GetCaptureRect();
        EXPECT_EQ(Corners(rect), Corners(c.expected)) << c.width << " at " << c.x << "," << c.y;
    }
}

TEST_F(RoundThumbnailTest, ACaptureStoresTheBlockSavesTheRoundAndTellsTheBoard)
{
    // The call is not forced. It captures because the automatic thumbnail is on and the round has
    // had no capture of this layout yet.
    round_->UpdateThumbnail(false);
    ASSERT_NE(round_->m_CompressedThumbnail, nullptr);
    const uint32_t size = round_->m_CompressedThumbnailSize;
    // The CRC kept at the capture is what the next unforced call compares with. Without it an
    // unchanged round would be captured and saved again on each call.
    EXPECT_EQ(round_->m_LayoutCrcAtLastCapture, round_->GetLayoutCrc());
    CFrame* thumbnail = round_->GetThumbnailFrame();
    EXPECT_EQ(thumbnail->GetWidth(), 105);
    EXPECT_EQ(thumbnail->GetHeight(), 80);
    ExpectRed(thumbnail, true);
    // The pointers are compared, not the pixels: the board shows the round's own frame, so that
    // frame has to live as long as the board shows it.
    EXPECT_EQ(board_.GetImage(), thumbnail);
    EXPECT_EQ(board_.GetDisplayTime(), 10.0f);
    // The number in the message is the size of the compressed block, not of the decoded picture.
    EXPECT_EQ(BoardText(board_), "Thumbnail Updated " + std::to_string(size) + " bytes");
    EXPECT_EQ(board_.GetLineFont(0), &boardFonts_[0]);

    // The file holds the block.
    std::unique_ptr<CObject> read(
        CObject::CreateFromFile(m_Dir.File("Resources/Template.Pellorin").c_str(), 0x20, false, nullptr, false));
    // This is a second object read from the disk, so its picture can only have come from the saved
    // file. The unique_ptr owns it and this pointer only views it.
    auto* saved = dynamic_cast<CBrickLayout*>(read.get());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->m_CompressedThumbnailSize, size);
    ExpectRed(saved->GetThumbnailFrame(), true);
}

// An unforced call captures only when the automatic thumbnail is on and the layout CRC differs
// from the one kept at the last capture. A forced call skips both conditions. The board is cleared
// between the steps, so that what it shows tells whether the last call captured.
TEST_F(RoundThumbnailTest, OnlyABrickMovedOrF9CapturesAgain)
{
    round_->UpdateThumbnail(false);
    const uint32_t crc = round_->GetLayoutCrc();
    board_.Clear();

    // Names and notes are no part of the layout CRC, so editing them must not cost a new capture
    // and a save of the file.
    round_->GetBricks()[0]->m_Name = "Renamed";
    round_->m_Note1 = "Edited";
    EXPECT_EQ(round_->GetLayoutCrc(), crc);
    round_->UpdateThumbnail(false);
    EXPECT_FALSE(BoardShows());

    // One pixel of movement is enough to change the CRC.
    round_->GetBricks()[0]->m_BrickPosition.x += 1.0f;
    EXPECT_NE(round_->GetLayoutCrc(), crc);
    round_->UpdateThumbnail(false);
    EXPECT_TRUE(BoardShows());

    board_.Clear();
    // With the automatic thumbnail off, the moved brick alone must not lead to a capture, although
    // the CRC differs again.
    round_->m_AutomaticThumbnail = false;
    round_->GetBricks()[0]->m_BrickPosition.x += 1.0f;
    round_->UpdateThumbnail(false);
    EXPECT_FALSE(BoardShows());
    round_->UpdateThumbnail(true);
    EXPECT_TRUE(BoardShows());
    EXPECT_FALSE(round_->m_AutomaticThumbnail);
    // The layout has not changed since the capture just made, so this one happens only because it
    // is forced. It also turns the automatic thumbnail off, which keeps a picture chosen by hand
    // from being replaced by the next unforced call.
    round_->m_AutomaticThumbnail = true;
    round_->UpdateThumbnail(true);
    EXPECT_FALSE(round_->m_AutomaticThumbnail);
}

TEST_F(RoundThumbnailTest, ARoundThatIsNotTheCurrentWritableOneIsLeftAlone)
{
    // F9 in play forces a capture: none of these rounds' files changes,
    // and the board says so.
    const struct
    {
        const char* what;
        // The playfield's round index. The round under test stands at position 0 of the set, so 1
        // names another round, 7 lies past the end and UINT32_MAX stands for a round that is in no
        // set.
        uint32_t index;
        bool readOnly;
        bool gameData;
    } cases[] = {{"a read-only file", 0, true, false},
                 {"a file of the game's own data", 0, false, true},
                 {"a round-list round", UINT32_MAX, false, false},
                 {"another position", 1, false, false},
                 {"past the set", 7, false, false}};
    const auto file = m_Dir.File("Resources/Template.Pellorin");
    const std::string before = Bytes("Resources/Template.Pellorin");
    for (const auto& c : cases)
    {
        // The index, the permissions and the mark file are set anew in each pass, so that a case
        // fails for its own reason and not for one left by the case before.
        field_.m_RoundIndex = c.index;
        std::filesystem::permissions(file, c.readOnly ? std::filesystem::perms::owner_read
                                                      : std::filesystem::perms::owner_read |
                                                            std::filesystem::perms::owner_write);
        if (c.gameData)
            m_Dir.WriteText(kGameDataMarkFile, "mark");
        EXPECT_EQ(round_->IsWritableRoundOfCurrentSet(), false) << c.what;
        // Forced, so neither the CRC nor the automatic setting can be what stops the capture.
        round_->UpdateThumbnail(true);
        EXPECT_EQ(round_->m_CompressedThumbnail, nullptr) << c.what;
        // A forced capture that is refused must not turn the automatic thumbnail off as a
        // successful one does.
        EXPECT_TRUE(round_->m_AutomaticThumbnail) << c.what;
        EXPECT_EQ(BoardText(board_), "Thumbnail Not Saved the round's file can not be written") << c.what;
        board_.Clear();
        // The editors' one save guard refuses the game's file as well.
        if (c.gameData)
        {
            EXPECT_FALSE(SaveObject(round_)) << c.what;
        }
        EXPECT_EQ(Bytes("Resources/Template.Pellorin"), before) << c.what;
        std::filesystem::remove(m_Dir.File(kGameDataMarkFile));
    }
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    field_.m_RoundIndex = 0;
    // With the conditions put right the same round is writable, which shows that the refusals
    // above came from the cases and not from the fixture.
    EXPECT_TRUE(round_->IsWritableRoundOfCurrentSet());
}

// No block, a damaged one, or a picture larger than the thumbnails the game
// makes (a downloaded set's 9000 x 9000 one would be laid out at that size
// in New Game Options, off the screen): the large folder shows, at the
// thumbnail's size; the refused pictures are reported once, from the header.
TEST_F(RoundThumbnailTest, WithoutAStoredPictureOfThumbnailSizeTheLargeFolderShows)
{
    const std::string garbage = "not a jpeg at all";
    const struct
    {
        std::vector<uint8_t> block;
        const char* reason; // null: no report
    } cases[] = {
        {{}, nullptr},
        {std::vector<uint8_t>(garbage.begin(), garbage.end()), "can not be read"},
        {JpegDeclaring(9000, 9000, false), "a picture of 9000 x 9000 pixels is larger than the game reads"},
        {JpegDeclaring(106, 80, false), "a picture of 106 x 80 pixels is larger than the game reads"},
        {JpegDeclaring(105, 400, true, true), "a picture of 105 x 400 pixels is larger than the game reads"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.block.size());
        // A damaged picture is reported once and then remembered. Forgetting that here lets each
        // case show its own report.
        DataErrors_ForgetWarningsShown();
        CBrickLayout layout;
        if (!c.block.empty())
        {
            layout.m_CompressedThumbnailSize = uint32_t(c.block.size());
            // The layout takes this block over, so nothing here frees it. The size field has to
            // match the number of bytes copied in.
            layout.m_CompressedThumbnail = static_cast<uint8_t*>(std::malloc(c.block.size()));
            std::memcpy(layout.m_CompressedThumbnail, c.block.data(), c.block.size());
        }
        ReportCapture capture;
        CFrame* frame = layout.GetThumbnailFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetWidth(), 105);
        EXPECT_EQ(frame->GetHeight(), 80);
        CColor colour;
        ASSERT_TRUE(frame->GetPixelColor(10, 10, &colour));
        EXPECT_GT(colour.blue, 200);
        // The second call returns the same frame. As the reports are counted after it, this also
        // proves that asking again does not report again.
        EXPECT_EQ(layout.GetThumbnailFrame(), frame);
        if (!c.reason)
        {
            EXPECT_TRUE(capture.Reports().empty());
            continue;
        }
        ASSERT_EQ(capture.Reports().size(), 1u);
        EXPECT_EQ(capture.Reports()[0].title, "Damaged Picture");
        EXPECT_NE(capture.Reports()[0].text.find("the thumbnail of round \""), std::string::npos)
            << capture.Reports()[0].text;
        EXPECT_NE(capture.Reports()[0].text.find(c.reason), std::string::npos) << capture.Reports()[0].text;
    }
    // The size the game makes reads.
    CBrickLayout layout;
    StoreThumbnailOfColour(layout, CColor(0, 255, 0));
    ReportCapture capture;
    CColor colour;
    ASSERT_TRUE(layout.GetThumbnailFrame()->GetPixelColor(10, 10, &colour));
    EXPECT_GT(colour.green, 200);
    EXPECT_TRUE(capture.Reports().empty());
}

TEST_F(RoundThumbnailTest, ARoundOfAPlayersSetSavesTheWholeSet)
{
    uint32_t index = 0;
    ASSERT_EQ(CreateUserRoundSet("Mine", &index), NewRoundSetResult::kCreated);
    stats_.SetSelectedRoundSet(index);
    field_.m_RoundIndex = 3;
    CBrickLayout* round = GetCurrentRoundSet()->GetRound(3);
    round->UpdateThumbnail(false);
    ASSERT_NE(round->m_CompressedThumbnail, nullptr);
    const uint32_t size = round->m_CompressedThumbnailSize;

    // Setting the list up again reads the sets from the disk, so the checks below see what was
    // saved. The size was copied before this, so that the old round is not needed any more.
    SetUpSetList();
    CRoundSet* read = GetRoundSetList().GetAt(GetRoundSetList().Find("./Rounds/Mine", VirtualArrayBase::kNoIndex));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetRound(3)->m_CompressedThumbnailSize, size);
    // Saving the whole set must not give a picture to a round that was not captured.
    EXPECT_EQ(read->GetRound(2)->m_CompressedThumbnail, nullptr);
}

// A capture saves the player's set in the form its file had: a set written
// by hand as text stays text (and reads back with the picture), a packed
// one stays packed.
TEST_F(RoundThumbnailTest, ACaptureKeepsTheFormOfTheSetsFile)
{
    uint32_t packed = 0;
    ASSERT_EQ(CreateUserRoundSet("Packed", &packed), NewRoundSetResult::kCreated);
    const std::string text = "CRoundSetUserMade\r\n{\r\nDisplay Name=Hand\r\nRound List=Array\r\n{\r\n"
                             "Round=CBrickLayout\r\n{\r\n}\r\n}\r\n}\r\n";
    m_Dir.WriteText("Rounds/Hand.PellorinUV", text);
    SetUpSetList();
    for (const char* name : {"Hand", "Packed"})
    {
        SCOPED_TRACE(name);
        const std::string item = std::string("./Rounds/") + name;
        const uint32_t index = GetRoundSetList().Find(item.c_str(), VirtualArrayBase::kNoIndex);
        ASSERT_NE(index, VirtualArrayBase::kNoIndex);
        const std::string file = m_Dir.File("Rounds/" + std::string(name) + ".PellorinUV");
        // A text file is known by its class name at the very start. Calling rfind with position 0
        // looks only there, so the name further inside a file does not count.
        const bool wasText = TempFolder::ReadFile(file).rfind("CRoundSetUserMade", 0) == 0;
        EXPECT_EQ(wasText, std::string(name) == "Hand");
        stats_.SetSelectedRoundSet(index);
        field_.m_RoundIndex = 0;
        CBrickLayout* round = GetCurrentRoundSet()->GetRound(0);
        ASSERT_NE(round, nullptr);
        round->UpdateThumbnail(false);
        ASSERT_NE(round->m_CompressedThumbnail, nullptr);
        const std::string after = TempFolder::ReadFile(file);
        EXPECT_EQ(after.rfind("CRoundSetUserMade", 0) == 0, wasText);
        // The packed form starts with the byte 1 and the text form does not, so the two checks
        // must always disagree.
        EXPECT_EQ(after[0] == '\x01', !wasText);
    }
    SetUpSetList();
    CRoundSet* read = GetRoundSetList().GetAt(GetRoundSetList().Find("./Rounds/Hand", VirtualArrayBase::kNoIndex));
    ASSERT_NE(read, nullptr);
    EXPECT_NE(read->GetRound(0)->m_CompressedThumbnail, nullptr);
}

} // namespace
