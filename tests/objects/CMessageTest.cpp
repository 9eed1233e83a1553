/*
 * Checks that message types are numbered by name without regard to case, and that the built-in
 * message classes are registered under their own class names. Registering a known name gives back
 * its existing id, so the tests look ids up by registering again. The table of types is shared by
 * the whole process, so ids are compared with each other and not with fixed numbers.
 */
#include "objects/CMessage.h"

#include <gtest/gtest.h>

#include "objects/CoreMessages.h"

namespace
{
TEST(CMessageTest, OneIdPerNameWhateverTheCase)
{
    const uint32_t first = RegisterMessageType("TestBrickDestroyed");
    const uint32_t second = RegisterMessageType("TestBallOutOfPlay");
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(RegisterMessageType("testbrickdestroyed"), first);
    EXPECT_EQ(RegisterMessageType("TESTBALLOUTOFPLAY"), second);
    EXPECT_STREQ(GetMessageTypeName(first), "TestBrickDestroyed");
    // The newest id is one below the count, so the two repeated registrations in other case added
    // no entries.
    EXPECT_EQ(GetMessageTypeCount(), second + 1);

    CMessage byName("TestBallOutOfPlay");
    EXPECT_EQ(byName.GetTypeId(), second);
    EXPECT_FALSE(byName.IsHandled());
    byName.SetHandled();
    EXPECT_TRUE(byName.IsHandled());
}

TEST(CMessageTest, CoreTypesAreRegisteredUnderTheirClassNames)
{
    CPlaySoundMessage sound(DString("Click"));
    EXPECT_EQ(sound.GetTypeId(), RegisterMessageType("CPlaySoundMessage"));
    EXPECT_EQ(sound.soundName.CompareText("Click"), 0);
    EXPECT_EQ(CChangedGammaMessage(1.5f).GetTypeId(), RegisterMessageType("CChangedGammaMessage"));
    EXPECT_EQ(CCharacterTypedMessage('a').GetTypeId(), RegisterMessageType("CCharacterTypedMessage"));
    EXPECT_EQ(CDoIdleProcessingMessage().GetTypeId(), RegisterMessageType("CDoIdleProcessingMessage"));
    EXPECT_EQ(CChangedAntiAliasingMessage().GetTypeId(), RegisterMessageType("CChangedAntiAliasingMessage"));
    EXPECT_EQ(CItemAddedToVirtualArrayMessage(nullptr, 0).GetTypeId(),
              RegisterMessageType("CItemAddedToVirtualArrayMessage"));
    EXPECT_NE(CDoIdleProcessingMessage::TypeId(), CPlaySoundMessage::TypeId());
}
} // namespace
