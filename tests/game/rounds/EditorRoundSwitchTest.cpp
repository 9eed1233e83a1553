// The level editor switching rounds: the bricks of the round placed before
// are detached from their sprites, and scripts must find the new round's.
#include <gtest/gtest.h>

#include "tests/game/rounds/RoundsFixture.h"
#include "game/bricks/CBrickNormal.h"
#include "game/bricks/CScriptPositionNamedObject.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CSpriteList.h"
#include "game/play/Playfield.h"
#include "sound/CDemoRecorder.h"
#include "tools/playtest/RecordingBrickGame.h"

class EditorRoundSwitchTest : public RoundsTest
{
protected:
    EditorRoundSwitchTest()
    {
        WriteBackground("Quiet", "");
        GetBackgroundList().Setup("Background Definition", "Resources", 0);
        SetPlayfieldForTests(&m_Field);
        GetDemoRecorder().Reset();
        const uint32_t quiet = GetBackgroundList().Find("Quiet", VirtualArrayBase::kNoIndex);
        m_First.m_BackgroundType = quiet;
        m_Second.m_BackgroundType = quiet;
        AddBrick(m_First, NewBrick<CBrickNormal>("Red", "Leader", 100.0f, 60.0f));
        AddBrick(m_Second, NewBrick<CBrickNormal>("Blue", "Other", 20.0f, 20.0f));
        AddBrick(m_Second, NewBrick<CBrickNormal>("Blue", "LEADER", 300.0f, 200.0f));
    }
    ~EditorRoundSwitchTest() override
    {
        DetachBricksFromPlayfieldSprites();
        m_Field.ClearAllLists();
        SetPlayfieldForTests(nullptr);
        GetDemoRecorder().Reset();
    }

    CPlayfield m_Field;
    CBrickLayout m_First;
    CBrickLayout m_Second;
};

TEST_F(EditorRoundSwitchTest, ANamedPositionReadsTheBrickOfTheRoundNowPlaced)
{
    CScriptPositionNamedObject position;
    position.m_Reference.m_Name = "leader";
    Vector2D at;

    m_First.PlaceForEditor(false);
    position.GetPosition(&at, nullptr);
    EXPECT_EQ(at.x, 100.0f + CBrickBase::kSpriteOffsetX);
    EXPECT_EQ(m_Field.FindBrickByReference(&position.m_Reference), m_First.GetBricks()[0]);

    // No brick is built or destroyed here: the old round's sprites go.
    m_Second.PlaceForEditor(false);
    EXPECT_EQ(m_Field.FindBrickByReference(&position.m_Reference), m_Second.GetBricks()[1]);
    position.GetPosition(&at, nullptr);
    EXPECT_EQ(at.x, 300.0f + CBrickBase::kSpriteOffsetX);
    EXPECT_EQ(at.y, 200.0f + CBrickBase::kSpriteOffsetY);

    m_First.PlaceForEditor(false);
    EXPECT_EQ(m_Field.FindBrickByReference(&position.m_Reference), m_First.GetBricks()[0]);
}

// The bricks of a round no longer placed keep no sprite: theirs went with
// the switch, and a holder of one of them (the editor's selection) reads
// nothing through it.
TEST_F(EditorRoundSwitchTest, ABrickOfARoundNoLongerPlacedKeepsNoSprite)
{
    m_First.PlaceForEditor(false);
    CBrickBase* brick = m_First.GetBricks()[0];
    ASSERT_NE(brick->m_Sprite, nullptr);
    m_Second.PlaceForEditor(false);
    EXPECT_EQ(brick->m_Sprite, nullptr);
    EXPECT_NE(m_Second.GetBricks()[0]->m_Sprite, nullptr);
    m_First.PlaceForEditor(false);
    EXPECT_NE(brick->m_Sprite, nullptr) << "placed again";
    EXPECT_EQ(m_Second.GetBricks()[0]->m_Sprite, nullptr);
}
