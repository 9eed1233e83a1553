#include <gtest/gtest.h>

#include "game/play/BallPlugIn.h"
#include "objects/CClassInfo.h"
#include "objects/ClassRegistry.h"

// Round files name the plug-in base; it stays registered, abstract, under CObject.
TEST(BallPlugInTest, BaseIsRegisteredAbstractUnderCObject)
{
    CClassInfo* info = ClassRegistry_Get().FindByName("CBallPlugIn");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->IsAbstract());
    ASSERT_NE(info->GetParent(), nullptr);
    EXPECT_STREQ(info->GetParent()->GetName(), "CObject");
}
