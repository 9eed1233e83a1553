// A moving brick against bricks of several styles: each brick it walks past
// answers with its own sheet's shape.
#include "game/bricks/CBrickBase.h"

#include <gtest/gtest.h>

#include "tests/game/bricks/BrickTestHelpers.h"

TEST_F(BrickTest, MoverMeetsEachBrickWithItsOwnSheetsShape)
{
    // Sorted between "Test" and "Zother": index 1.
    m_Dir.WriteText("Resources/Brick Style Sheets/Play/Wide.BrickStyleSheet",
                    "CTestStyleSheet\r\n{\r\n\tName=Wide\r\n"
                    "\tCollision Poly=-60, -11, 60, -11, 60, 11, -60, 11, -60, -11\r\n}\r\n");
    CTestBrick* mover = AddBrick(100, 100);
    CTestBrick* narrow = AddBrick(150, 100, 0); // 5.5 pixels clear of the mover's new place
    CTestBrick* wide = AddBrick(180, 100, 1);   // reaches back over it
    bool movedFully = true;
    mover->MoveWithCollision({5.0f, 0.0f}, false, true, &movedFully);
    EXPECT_FALSE(movedFully);
    EXPECT_FLOAT_EQ(mover->m_Sprite->m_Position.x, 103.0f);
    EXPECT_EQ(narrow->m_Nudge.x, 0.0f);
    EXPECT_FLOAT_EQ(wide->m_Nudge.x, 3.0f);
}
