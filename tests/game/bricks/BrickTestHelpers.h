#pragma once
// A test style sheet and brick type, and a fixture that puts sheets in the
// list "BrickStyleSheet" and bricks on a test playfield.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickStyleSheet.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CSpriteList.h"
#include "game/play/BrickGameHooks.h"
#include "tools/playtest/PlayTestState.h"
#include "game/play/Playfield.h"
#include "tests/support/FileTestData.h"
#include "tests/support/TempFolder.h"
#include "tests/support/PlayTestReset.h"
#include "tools/playtest/RecordingBrickGame.h"

// The closed rectangle around the origin with these half sizes.
inline void ExpectRectangle(const Polygon2D& polygon, float halfWidth, float halfHeight)
{
    ASSERT_EQ(polygon.GetCount(), 5u);
    EXPECT_FLOAT_EQ(polygon.GetPoint(0).x, -halfWidth);
    EXPECT_FLOAT_EQ(polygon.GetPoint(0).y, -halfHeight);
    EXPECT_FLOAT_EQ(polygon.GetPoint(2).x, halfWidth);
    EXPECT_FLOAT_EQ(polygon.GetPoint(2).y, halfHeight);
    EXPECT_TRUE(polygon.IsClosed());
}

class CTestStyleSheet : public CBrickStyleSheet
{
    DECLARE_CLASS(CTestStyleSheet)
public:
    CTestStyleSheet() { ConstructOwnPropertyValues(); }
    ~CTestStyleSheet() override { DestructOwnPropertyValues(); }
    CClassInfo* GetBrickClass() override;
};

// A sheet of another class, which the test brick does not accept.
class COtherStyleSheet : public CBrickStyleSheet
{
    DECLARE_CLASS(COtherStyleSheet)
public:
    COtherStyleSheet() { ConstructOwnPropertyValues(); }
    ~COtherStyleSheet() override { DestructOwnPropertyValues(); }
    CClassInfo* GetBrickClass() override { return nullptr; }
};

// Answers the hit reactions queued in m_Reactions (then 2), and the
// OnDestroyed result m_DestroyResult; can explode its neighbours when
// destroyed.
class CTestBrick : public CBrickBase
{
    DECLARE_CLASS(CTestBrick)
public:
    CTestBrick() { ConstructOwnPropertyValues(); }
    ~CTestBrick() override { DestructOwnPropertyValues(); }

    bool MustBeDestroyedToCompleteRound() override { return true; }
    CClassInfo* GetStyleSheetClass() override { return CTestStyleSheet::SGetClassInfo(); }
    bool IsIndestructible() override { return m_Indestructible; }
    uint32_t HitReaction(CSpriteAI*, const Vector2D&) override
    {
        if (m_Reactions.empty())
            return 2;
        const uint32_t r = m_Reactions.front();
        m_Reactions.erase(m_Reactions.begin());
        return r;
    }
    uint32_t OnDestroyed(const BrickDestroyInfo&) override
    {
        ++m_DestroyedCalls;
        if (m_ExplodeOnDestroy)
            ExplodeAround(100.0f, 100.0f, 0.0f);
        return m_DestroyResult;
    }

    std::vector<uint32_t> m_Reactions;
    uint32_t m_DestroyResult = 0;
    uint32_t m_DestroyedCalls = 0;
    bool m_Indestructible = false;
    bool m_ExplodeOnDestroy = false;
};

class BrickTest : public ::testing::Test
{
protected:
    BrickTest()
    {
        m_Dir.WriteText("Resources/Brick Style Sheets/Play/Test.BrickStyleSheet",
                        "CTestStyleSheet\r\n{\r\n\tName=Test\r\n\tScore=10\r\n}\r\n");
        m_Dir.WriteText("Resources/Brick Style Sheets/Play/Zother.BrickStyleSheet",
                        "COtherStyleSheet\r\n{\r\n\tName=Other\r\n}\r\n");
        ResetPlayTestStateAndLog();
        SetPlayfieldForTests(&m_Field);
        GetStyleSheetList().Setup("BrickStyleSheet", "Resources/Brick Style Sheets", 0);
    }
    ~BrickTest() override
    {
        m_Field.ClearAllLists();
        SetPlayfieldForTests(nullptr);
        ResetPlayTestStateAndLog();
        GetStyleSheetList().RemoveAll();
        GetStyleSheetList().Setup("BrickStyleSheet", "Resources/Brick Style Sheets", 0);
    }

    // A test brick whose sprite stands at (x, y), in the brick list.
    CTestBrick* AddBrick(float x, float y, uint32_t sheet = 0)
    {
        auto* brick = new CTestBrick();
        brick->m_BrickPosition = {x - CBrickBase::kSpriteOffsetX, y - CBrickBase::kSpriteOffsetY};
        brick->m_StyleSheetIndex = sheet;
        auto* sprite = new CLayeredSprite();
        brick->AttachToSprite(sprite);
        m_Field.GetList(kListBricks)->Append(sprite);
        return brick;
    }

    TempFolder m_Dir;
    ScopedDataFolder m_Data{m_Dir.Path()};
    CPlayfield m_Field;
};
