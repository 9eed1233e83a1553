/*
 * Checks single channels of the named colours and that the class record of CFrameInterface creates
 * no object.
 */
#include "images/CFrameInterface.h"

#include <gtest/gtest.h>

#include "objects/ClassRegistry.h"

TEST(CFrameInterfaceTest, ColorsAndRecord)
{
    EXPECT_EQ(ColorBlack.alpha, 255);
    EXPECT_EQ(ColorWhite.red, 255);
    EXPECT_EQ(ColorTransparent.alpha, 0);
    CClassInfo* info = CFrameInterface::SGetClassInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->CreateObject(0, 0), nullptr);
}
