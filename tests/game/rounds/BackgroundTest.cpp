/*
 * Checks when a background definition shows the score board on its midground, which theme names it
 * takes on loading, and what it starts with. Definitions that need a folder are written as files
 * first, then the background list is set up and they are fetched from it by name. The others are
 * made directly, outside the list, and so show the plain defaults.
 */
#include <gtest/gtest.h>

#include "tests/game/rounds/RoundsFixture.h"
#include "game/bricks/CBrickBase.h"
#include "tests/objects/MemoryObjectFile.h"
#include "sound/MusicMixer.h"

TEST_F(RoundsTest, TheScoreBoardLiesOnTheMidgroundUnlessItIsAnimatedOrOff)
{
    struct Case
    {
        const char* midground;
        bool board;
        bool expected;
    };
    // Without a midground the board shows even when switched off. With the still one it follows
    // the switch, and the animated one keeps it off though it is switched on.
    const Case cases[] = {
        {nullptr, true, true},  {nullptr, false, true},  {"Still", true, true},
        {"Waves", true, false}, {"Still", false, false},
    };
    for (const Case& c : cases)
    {
        CBackgroundDefinition definition;
        definition.m_ShowScoreboard = c.board;
        if (c.midground)
            definition.m_MidgroundImage = GetSequenceList().Find(c.midground, VirtualArrayBase::kNoIndex);
        EXPECT_EQ(definition.ShowsScoreboardOnMidground(), c.expected)
            << (c.midground ? c.midground : "none") << " board " << c.board;
    }
}

TEST_F(RoundsTest, ADefinitionTakesItsThemeNamesFromItsFolder)
{
    WriteBackground("Space/Deep", "");
    WriteBackground("tech/Grid", "");
    WriteBackground("Play", "");
    // Comes after the three files are written, so that the list finds them. The folder picks the
    // theme name: "Space" gives "Chrome Blue", "tech" gives "Purple Bricks", and no folder leaves
    // it empty.
    GetBackgroundList().Setup("Background Definition", "Resources", 0);

    CBackgroundDefinition* space = Background("Space/Deep");
    ASSERT_NE(space, nullptr);
    EXPECT_STREQ(space->m_FolderName.CStr(), "Chrome Blue");
    EXPECT_STREQ(space->m_FileName.CStr(), "Deep");

    CBackgroundDefinition* tech = Background("tech/Grid");
    ASSERT_NE(tech, nullptr);
    EXPECT_STREQ(tech->m_FolderName.CStr(), "Purple Bricks");
    tech->m_FileName = "Changed";
    // Loading again must keep a file name that is already set, and not put "Grid" back.
    tech->OnLoaded(nullptr);
    EXPECT_STREQ(tech->m_FileName.CStr(), "Changed");

    CBackgroundDefinition* play = Background("Play");
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(play->m_FolderName.IsEmpty());
    EXPECT_STREQ(play->m_FileName.CStr(), "Play");

    // A definition made outside the list keeps empty names.
    CBackgroundDefinition loose;
    loose.OnLoaded(nullptr);
    EXPECT_TRUE(loose.m_FileName.IsEmpty());
}

TEST_F(RoundsTest, ADefinitionStartsWithItsDefaultsAndMusic)
{
    CBackgroundDefinition definition;
    EXPECT_FALSE(definition.m_DrawShadows);
    EXPECT_EQ(definition.m_ShadowOffset.x, 10);
    EXPECT_EQ(definition.m_ShadowOffset.y, 10);
    EXPECT_TRUE(definition.GetShowScoreboard());
    ASSERT_NE(definition.m_MusicTracks, nullptr);
    EXPECT_EQ(definition.m_SpriteGeneratorCount, 0u);
    EXPECT_EQ(definition.m_EveryLevelBrickCount, 0u);

    CClassInfo* info = CBackgroundDefinition::SGetClassInfo();
    for (const char* divider : {"Playfield", "Foreground Sprites", "Background Sprites"})
    {
        // The dividers are looked up as properties like the rest, but must be disabled in the
        // editor.
        CPropertyDescriptor* property = info->FindProperty(divider, nullptr);
        ASSERT_NE(property, nullptr) << divider;
        EXPECT_EQ(property->GetEditorFlags(), CPropertyDescriptor::kEditorDisabled) << divider;
    }
}

// The order matters as well as the names: index 0 is the foreground, 1 the background.
TEST(BackgroundSpriteLayers, NameTheTwoSpriteLists)
{
    EXPECT_EQ(BackgroundSpriteLayerNames().GetCount(), 2u);
    EXPECT_STREQ(BackgroundSpriteLayerNames().GetItemName(0), "Foreground Sprites");
    EXPECT_STREQ(BackgroundSpriteLayerNames().GetItemName(1), "Background Sprites");
}
