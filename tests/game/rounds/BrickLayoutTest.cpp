#include <filesystem>
#include <functional>
#include <vector>
#include <fstream>
#include <sstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "objects/TestSeams.h"
#include "tests/game/rounds/RoundsFixture.h"
#include "foundation/FrameRect.h"
#include "game/bricks/CBrickNormal.h"
#include "game/bricks/CBrickOptional.h"
#include "game/rounds/CBackgroundDefinition.h"
#include "objects/CArrayProperty.h"
#include "objects/DataErrorPolicy.h"
#include "objects/ObjectWatchers.h"
#include "tests/objects/MemoryObjectFile.h"
#include "tests/support/ReportCapture.h"

namespace
{
std::string TextOf(CObject& object)
{
    MemoryObjectFile file;
    object.WriteAscii(&file, true);
    return file.Bytes();
}

FrameRect BoundsOf(CBrickBase* brick)
{
    FrameRect bounds;
    brick->GetStyleSheet()->m_CollisionPoly.GetBoundsAt(brick->GetStartingCentre(), &bounds);
    return bounds;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

TEST_F(RoundsTest, NewBrickNamesSkipNamesInUseAndOnlyCountUp)
{
    CBrickLayout layout;
    AddBrick(layout, NewBrick<CBrickNormal>("Red", "brick#101", 100.0f, 100.0f));
    EXPECT_STREQ(layout.NewBrickName(DString("")).CStr(), "Brick#102");
    EXPECT_EQ(layout.m_LastBrickIdAssigned, 102u);
    EXPECT_EQ(layout.FindBrickByName(DString("BRICK#101")), layout.GetBricks()[0]);
    EXPECT_EQ(layout.FindBrickByName(DString("Brick#102")), nullptr);

    CBrickLayout fresh;
    EXPECT_STREQ(fresh.NewBrickName(DString("Wall")).CStr(), "Wall#101");
}

// Each change of the round's bricks goes through its methods, and each that
// changes something tells the round's watchers once; a list that is not the
// round's bricks in another order, or bricks it does not hold, change nothing.
TEST_F(RoundsTest, TheBricksChangeOnlyThroughTheRoundsMethodsAndEachChangeIsTold)
{
    struct Told final : public ObjectWatcher
    {
        void ObjectGoing(CObject*) override {}
        void ObjectChanged(CObject* object) override { changed += object == round; }
        const CObject* round = nullptr;
        int changed = 0;
    };
    const auto names = [](const CBrickLayout& layout) {
        std::string all;
        for (CBrickBase* brick : layout.GetBricks())
            all += std::string(all.empty() ? "" : " ") + brick->m_Name.CStr();
        return all;
    };
    CBrickBase* stranger = NewBrick<CBrickNormal>("Red", "X", 0.0f, 0.0f);
    const struct
    {
        const char* change;
        std::function<void(CBrickLayout&)> act;
        const char* after;
        int told;
    } cases[] = {
        {"insert in the middle",
         [](CBrickLayout& l) { l.InsertBrick(1, NewBrick<CBrickNormal>("Red", "N", 0.0f, 0.0f)); }, "A N B C", 1},
        {"insert past the end",
         [](CBrickLayout& l) { l.InsertBrick(99, NewBrick<CBrickNormal>("Red", "N", 0.0f, 0.0f)); }, "A B C N", 1},
        {"delete two",
         [](CBrickLayout& l) {
             l.DeleteBricks(std::vector{l.GetBricks()[2], l.GetBricks()[0]});
         },
         "B", 1},
        {"delete one it does not hold",
         [&](CBrickLayout& l) {
             l.DeleteBricks({&stranger, 1});
         },
         "A B C", 0},
        {"reorder",
         [](CBrickLayout& l) {
             l.ReorderBricks(std::vector{l.GetBricks()[1], l.GetBricks()[2], l.GetBricks()[0]});
         },
         "B C A", 1},
        {"reorder with one twice",
         [](CBrickLayout& l) {
             l.ReorderBricks(std::vector{l.GetBricks()[1], l.GetBricks()[1], l.GetBricks()[0]});
         },
         "A B C", 0},
        {"reorder into the same order",
         [](CBrickLayout& l) { l.ReorderBricks(std::vector(l.GetBricks().begin(), l.GetBricks().end())); }, "A B C", 0},
        {"replace", [](CBrickLayout& l) { l.ReplaceBrick(1, NewBrick<CBrickNormal>("Red", "R", 0.0f, 0.0f)); }, "A R C",
         1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.change);
        CBrickLayout layout;
        for (const char* name : {"A", "B", "C"})
            AddBrick(layout, NewBrick<CBrickNormal>("Red", name, 0.0f, 0.0f));
        Told told;
        told.round = &layout;
        c.act(layout);
        EXPECT_EQ(names(layout), c.after);
        EXPECT_EQ(layout.GetBrickCount(), layout.GetBricks().size());
        EXPECT_EQ(told.changed, c.told);
    }
    delete stranger;
}

TEST_F(RoundsTest, LoadingARoundRemovesEmptyAndSheetlessBricksAndConvertsRefusedOnes)
{
    CBrickLayout layout;
    AddBrick(layout, nullptr);
    AddBrick(layout, NewBrick<CBrickNormal>("!None", "No sheet", 100.0f, 100.0f));
    AddBrick(layout, NewBrick<CBrickOptional>("Red", "Refused", 120.0f, 100.0f));
    AddBrick(layout, NewBrick<CBrickNormal>("Blue", "Kept", 200.0f, 100.0f));
    // An empty slot is never saved: the one of a file written before, put
    // back by hand.
    std::string text = TextOf(layout);
    const size_t count = text.find("\t\tItem Count=3\r\n");
    ASSERT_NE(count, std::string::npos) << text;
    text.replace(count, 16, "\t\tItem Count=4\r\n\t\tBrick=\r\n");
    m_Dir.WriteText("Resources/Repair.Pellorin", text);
    GetRoundList().Setup("Rounds", "Resources", 0);

    CBrickLayout* loaded = GetRoundList().GetAt(GetRoundList().Find("Repair", VirtualArrayBase::kNoIndex));
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->GetBrickCount(), 2u);
    CBrickBase* converted = loaded->GetBricks()[0];
    EXPECT_EQ(converted->GetClassInfo(), CBrickNormal::SGetClassInfo());
    EXPECT_STREQ(converted->m_Name.CStr(), "Refused");
    EXPECT_EQ(converted->m_BrickPosition.x, 120.0f);
    EXPECT_EQ(converted->m_StyleSheetIndex, SheetIndex("Red"));
    EXPECT_STREQ(loaded->GetBricks()[1]->m_Name.CStr(), "Kept");
}

// A slot the editor emptied (a brick deleted from the round's window, a
// slot not given a class yet) stays while the round is edited, but is never
// saved, as text or in binary, in a round or a background's every-level
// bricks: the file holds the bricks in their order and reads back whole.
TEST_F(RoundsTest, AnEmptyBrickSlotIsNeverSaved)
{
    CBrickLayout layout;
    AddBrick(layout, nullptr);
    AddBrick(layout, NewBrick<CBrickNormal>("Red", "First", 100.0f, 100.0f));
    AddBrick(layout, nullptr);
    AddBrick(layout, NewBrick<CBrickNormal>("Blue", "Second", 200.0f, 100.0f));
    const std::string text = TextOf(layout);
    EXPECT_EQ(text.find("Brick=\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\t\tItem Count=2\r\n"), std::string::npos) << text;
    EXPECT_EQ(layout.GetBrickCount(), 4u) << "the slots being edited stay";
    // Written as the round of its bricks alone is, in both forms.
    CBrickLayout bricks;
    AddBrick(bricks, NewBrick<CBrickNormal>("Red", "First", 100.0f, 100.0f));
    AddBrick(bricks, NewBrick<CBrickNormal>("Blue", "Second", 200.0f, 100.0f));
    EXPECT_EQ(text, TextOf(bricks));
    MemoryObjectFile binary;
    layout.WriteBinary(&binary);
    MemoryObjectFile binaryOfBricks;
    bricks.WriteBinary(&binaryOfBricks);
    EXPECT_EQ(binary.Bytes(), binaryOfBricks.Bytes());

    DataErrors_ForgetWarningsShown();
    ReportCapture reports;
    CBrickLayout back;
    MemoryObjectFile input(text);
    ASSERT_TRUE(back.ReadAscii(&input, false));
    EXPECT_TRUE(reports.Reports().empty()) << reports.Reports()[0].text;
    ASSERT_EQ(back.GetBrickCount(), 2u);
    EXPECT_STREQ(back.GetBricks()[0]->m_Name.CStr(), "First");
    EXPECT_STREQ(back.GetBricks()[1]->m_Name.CStr(), "Second");

    CBackgroundDefinition background;
    CArrayProperty* every = static_cast<CArrayProperty*>(
        CBackgroundDefinition::SGetClassInfo()->FindProperty("Every Level Brick", nullptr));
    ASSERT_NE(every, nullptr);
    every->SetCount(static_cast<CObject*>(&background), 2);
    background.m_EveryLevelBricks[1] = NewBrick<CBrickNormal>("Red", "Always", 100.0f, 100.0f);
    const std::string theme = TextOf(background);
    EXPECT_EQ(theme.find("Brick=\r\n"), std::string::npos) << theme;
    EXPECT_NE(theme.find("Always"), std::string::npos) << theme;
}

TEST_F(RoundsTest, BricksWhollyOutsideThePlayAreaMoveFlushToItsEdge)
{
    WriteBackground("Board", "");
    WriteBackground("Open", "\tShow Scoreboard=0\r\n");
    GetBackgroundList().Setup("Background Definition", "Resources", 0);
    CBrickLayout layout;
    CBrickBase* outside = NewBrick<CBrickNormal>("Red", "Outside", 700.0f, 100.0f);
    AddBrick(layout, outside);
    const float straddleX = 626.0f - CBrickBase::kSpriteOffsetX;
    CBrickBase* straddling = NewBrick<CBrickNormal>("Red", "Straddling", straddleX, 100.0f);
    AddBrick(layout, straddling);

    layout.KeepBricksInPlayArea();
    EXPECT_EQ(BoundsOf(outside).right, 626);
    EXPECT_EQ(straddling->m_BrickPosition.x, straddleX);

    // Without the score board the whole screen is the area.
    CBrickBase* far = NewBrick<CBrickNormal>("Red", "Far", 700.0f, 100.0f);
    AddBrick(layout, far);
    layout.m_BackgroundType = GetBackgroundList().Find("Open", VirtualArrayBase::kNoIndex);
    layout.KeepBricksInPlayArea();
    EXPECT_EQ(far->m_BrickPosition.x, 700.0f);
}

TEST_F(RoundsTest, ARoundSavedAsTextLoadsBackEqual)
{
    CBrickLayout layout;
    layout.m_Author = "Tester";
    layout.m_Note1 = "No Rings";
    AddBrick(layout, NewBrick<CBrickNormal>("Red", "Brick#101", 100.0f, 60.0f));
    AddBrick(layout, NewBrick<CBrickNormal>("Blue", "Brick#102", 140.0f, 60.0f));
    layout.m_CompressedThumbnailSize = 3;
    layout.m_CompressedThumbnail = static_cast<uint8_t*>(std::malloc(3));
    layout.m_CompressedThumbnail[0] = 1;
    layout.m_CompressedThumbnail[1] = 0xFE;
    layout.m_CompressedThumbnail[2] = 7;
    const std::string text = TextOf(layout);
    EXPECT_EQ(text, ReadFile(std::string(PELLORIN_TEST_DATA_DIR) + "/rounds/Round.Pellorin"));

    CBrickLayout again;
    MemoryObjectFile input(text);
    ASSERT_TRUE(again.ReadAscii(&input, false));
    EXPECT_TRUE(again.IsEqual(&layout));
    ASSERT_EQ(again.m_CompressedThumbnailSize, 3u);
    EXPECT_EQ(again.m_CompressedThumbnail[1], 0xFE);
}

TEST_F(RoundsTest, TheRoundListFallsBackToItsFirstRoundAndSavesNewRoundsAtOnce)
{
    WriteRound("A", "\tAuthor=First\r\n");
    WriteRound("B", "\tAuthor=Second\r\n");
    GetRoundList().Setup("Rounds", "Resources", 0);
    RoundList& list = GetRoundList();
    ASSERT_EQ(list.GetCount(), 2u);
    EXPECT_STREQ(list.GetAt(7)->m_Author.CStr(), "First");

    const uint32_t added = list.AddItem(DString("New.Pellorin"));
    ASSERT_NE(added, VirtualArrayBase::kNoIndex);
    EXPECT_STREQ(list.GetItemName(added), "New");
    EXPECT_TRUE(std::filesystem::exists(m_Dir.File("Resources/New.Pellorin")));
    EXPECT_EQ(list.GetItemClass(), CBrickLayout::SGetClassInfo());
}

namespace
{
// A round of one brick, line by line: the brick count on line 5, the
// brick's position on line 9.
std::string OneBrickRound(const char* position, const char* count = "1")
{
    return std::string("CBrickLayout\r\n{\r\n"
                       "\tBricks=Array\r\n\t{\r\n\t\tItem Count=") +
           count +
           "\r\n\t\tBrick=CBrickNormal\r\n\t\t{\r\n"
           "\t\t\tName=Only\r\n"
           "\t\t\tBrick Position=" +
           position +
           "\r\n"
           "\t\t\tStyle Sheet=Play/Red\r\n\t\t}\r\n\t}\r\n"
           "\tAdditional Chance Of Getting Conditional Extra Life=12\r\n"
           "}\r\n";
}
} // namespace

// A round file cut short, inside an object or before its first line (a
// file with nothing in it), is reported once and neither used nor written.
TEST_F(RoundsTest, ARoundCutInsideAnObjectIsReportedOnceAndNeitherUsedNorSavedOver)
{
    const std::string whole = OneBrickRound("100,60");
    struct Case
    {
        std::string text;
        std::string says; // in the report
    };
    // Only the last "}" gone; inside the brick; right after the class name;
    // nothing; blank lines alone.
    const Case cases[] = {
        {whole.substr(0, whole.size() - 3), "ends at line 13 "},
        {whole.substr(0, whole.find("\t\t\tStyle Sheet")), "ends at line 9 "},
        {whole.substr(0, 14), "ends at line 1 "},
        {"", "is damaged: it is empty."},
        {"\r\n  \r\n", "is damaged: it is empty."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.says);
        DataErrors_ForgetWarningsShown();
        m_Dir.WriteText("Resources/Cut.Pellorin", c.text);
        GetRoundList().Setup("Rounds", "Resources", 0);
        RoundList& list = GetRoundList();
        const uint32_t index = list.Find("Cut", VirtualArrayBase::kNoIndex);
        ASSERT_NE(index, VirtualArrayBase::kNoIndex);
        ReportCapture capture;
        std::optional<int> status = capture.Run([&] {
            EXPECT_EQ(list.GetAt(index), nullptr);
            EXPECT_EQ(list.GetAt(index), nullptr); // not read (nor reported) again
        });
        EXPECT_FALSE(status.has_value()) << "the process ended";
        ASSERT_EQ(capture.Reports().size(), 1u);
        EXPECT_EQ(capture.Reports()[0].title, "Damaged File");
        const std::string& text = capture.Reports()[0].text;
        EXPECT_NE(text.find("Cut.Pellorin"), std::string::npos) << text;
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        EXPECT_EQ(ReadFile(m_Dir.File("Resources/Cut.Pellorin")), c.text);
    }
    // The whole file reads.
    m_Dir.WriteText("Resources/Cut.Pellorin", whole);
    GetRoundList().Setup("Rounds", "Resources", 0);
    ReportCapture capture;
    CBrickLayout* round = GetRoundList().GetAt(GetRoundList().Find("Cut", VirtualArrayBase::kNoIndex));
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->GetBrickCount(), 1u);
    EXPECT_TRUE(capture.Reports().empty());
}

// A value that does not read whole (letters in a number, a missing
// coordinate, nothing) or lies beyond its range is reported with its file, line and property and
// leaves the default; the lines after it still read and the file is not
// written back. A brick count is a number and nothing else: one with
// anything after it (or a sign), or one the file could not hold, is such a
// value, and the bricks listed still read.
TEST_F(RoundsTest, AValueThatDoesNotParseIsReportedAndLeavesTheDefaultAndTheFile)
{
    struct Case
    {
        const char* position;
        const char* count;
        const char* damaged; // the property reported; null when all parses
        Vector2D read;
    };
    const Case cases[] = {
        {"banana,NaN%%", "1", "Brick Position", {0.0f, 0.0f}},
        {"100,NaN", "1", "Brick Position", {0.0f, 0.0f}},
        {"inf,3", "1", "Brick Position", {0.0f, 0.0f}},
        {"", "1", "Brick Position", {0.0f, 0.0f}},
        {"100,60", "1", nullptr, {100.0f, 60.0f}},
        // A value that does not read whole: never a part of it.
        {"1x184.000000,144.000000", "1", "Brick Position", {0.0f, 0.0f}},
        {"12abc,144", "1", "Brick Position", {0.0f, 0.0f}},
        {"1,", "1", "Brick Position", {0.0f, 0.0f}},
        {"--3,144", "1", "Brick Position", {0.0f, 0.0f}},
        {"100", "1", "Brick Position", {0.0f, 0.0f}},
        // Beyond the range of a place: never a place far off.
        {"99999999999999999999999999999999,144", "1", "Brick Position", {0.0f, 0.0f}},
        {"100000.5,60", "1", "Brick Position", {0.0f, 0.0f}},
        {"1e39,60", "1", "Brick Position", {0.0f, 0.0f}},
        {"100,60", "999999999", "Item Count", {100.0f, 60.0f}},
        {"100,60", "4A", "Item Count", {100.0f, 60.0f}},
        {"100,60", "-1", "Item Count", {100.0f, 60.0f}},
        {"100,60", "1 1", "Item Count", {100.0f, 60.0f}},
        {"100,60", "", "Item Count", {100.0f, 60.0f}},
        {"100,60", " 1 ", nullptr, {100.0f, 60.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.position) + " / " + c.count);
        DataErrors_ForgetWarningsShown();
        const std::string text = OneBrickRound(c.position, c.count);
        m_Dir.WriteText("Resources/Bad Value.Pellorin", text);
        GetRoundList().Setup("Rounds", "Resources", 0);
        ReportCapture capture;
        CBrickLayout* round = nullptr;
        std::optional<int> status = capture.Run(
            [&] { round = GetRoundList().GetAt(GetRoundList().Find("Bad Value", VirtualArrayBase::kNoIndex)); });
        EXPECT_FALSE(status.has_value()) << "the process ended";
        ASSERT_NE(round, nullptr);
        ASSERT_EQ(round->GetBrickCount(), 1u);
        EXPECT_EQ(round->GetBricks()[0]->m_BrickPosition.x, c.read.x);
        EXPECT_EQ(round->GetBricks()[0]->m_BrickPosition.y, c.read.y);
        EXPECT_EQ(round->m_AdditionalExtraLifeChance, 12u); // the lines after it still read
        if (!c.damaged)
        {
            EXPECT_TRUE(capture.Reports().empty());
            continue;
        }
        const bool count = std::string(c.damaged) == "Item Count";
        ASSERT_EQ(capture.Reports().size(), 1u);
        EXPECT_EQ(capture.Reports()[0].title, "Damaged Value");
        const std::string& report = capture.Reports()[0].text;
        EXPECT_NE(report.find("Bad Value.Pellorin"), std::string::npos) << report;
        EXPECT_NE(report.find("can not be read at line " + std::string(count ? "5" : "9") + ": property \"" +
                              c.damaged + "\", value \"" + (count ? c.count : c.position) + "\""),
                  std::string::npos)
            << report;
        // Not written back from what was read.
        EXPECT_EQ(ReadFile(m_Dir.File("Resources/Bad Value.Pellorin")), text);
    }
}
