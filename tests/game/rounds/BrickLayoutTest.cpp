#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "RoundsFixture.h"
#include "foundation/FrameRect.h"
#include "game/bricks/CBrickNormal.h"
#include "game/bricks/CBrickOptional.h"
#include "objects/MemoryObjectFile.h"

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
    EXPECT_EQ(layout.FindBrickByName(DString("BRICK#101")), layout.m_InitialBrickLayout[0]);
    EXPECT_EQ(layout.FindBrickByName(DString("Brick#102")), nullptr);

    CBrickLayout fresh;
    EXPECT_STREQ(fresh.NewBrickName(DString("Wall")).CStr(), "Wall#101");
}

TEST_F(RoundsTest, LoadingARoundRemovesEmptyAndSheetlessBricksAndConvertsRefusedOnes)
{
    CBrickLayout layout;
    AddBrick(layout, nullptr);
    AddBrick(layout, NewBrick<CBrickNormal>("!None", "No sheet", 100.0f, 100.0f));
    AddBrick(layout, NewBrick<CBrickOptional>("Red", "Refused", 120.0f, 100.0f));
    AddBrick(layout, NewBrick<CBrickNormal>("Blue", "Kept", 200.0f, 100.0f));
    m_Dir.WriteText("Resources/Repair.Pellorin", TextOf(layout));
    GetRoundList().Setup("Rounds", "Resources", 0);

    CBrickLayout* loaded = GetRoundList().GetAt(GetRoundList().Find("Repair", VirtualArrayBase::kNoIndex));
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->m_BrickCount, 2u);
    CBrickBase* converted = loaded->m_InitialBrickLayout[0];
    EXPECT_EQ(converted->GetClassInfo(), CBrickNormal::SGetClassInfo());
    EXPECT_STREQ(converted->m_Name.CStr(), "Refused");
    EXPECT_EQ(converted->m_BrickPosition.x, 120.0f);
    EXPECT_EQ(converted->m_StyleSheetIndex, SheetIndex("Red"));
    EXPECT_STREQ(loaded->m_InitialBrickLayout[1]->m_Name.CStr(), "Kept");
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
