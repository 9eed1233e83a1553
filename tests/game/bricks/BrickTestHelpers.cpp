/*
 * Registers the test sheet and brick classes, and names CTestBrick as the brick a CTestStyleSheet
 * makes.
 */
#include <gtest/gtest.h>

#include "tests/game/bricks/BrickTestHelpers.h"

IMPLEMENT_CLASS(CTestStyleSheet, CBrickStyleSheet, 1.0f, nullptr);
IMPLEMENT_CLASS(COtherStyleSheet, CBrickStyleSheet, 1.0f, nullptr);
IMPLEMENT_CLASS(CTestBrick, CBrickBase, 0.0f, nullptr);

CClassInfo* CTestStyleSheet::GetBrickClass()
{
    return CTestBrick::SGetClassInfo();
}
