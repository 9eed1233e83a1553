/*
 * Starts rounds on a real playfield and checks which sprites appear, in play and in the editor.
 * The fixture writes two themes to disk, loads them into the global background list and installs
 * its playfield, after which StartRound, PlaceForEditor or ApplyBackground fills the sprite lists
 * that BrickNames and Count read. Play works on clones of the layout's bricks, while the editor
 * shows the layout's own. The playfield pointer, the detail level and the demo recorder are
 * global, so the destructor resets them.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sound/TestSeams.h"
#include "tests/game/rounds/RoundsFixture.h"
#include "foundation/Ini.h"
#include "foundation/R250Random.h"
#include "game/play/BrickGameHooks.h"
#include "game/bricks/CBrickNormal.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CSpriteList.h"
#include "game/play/Playfield.h"
#include "game/rounds/CFlockingSimulation.h"
#include "sound/CDemoRecorder.h"
#include "tools/playtest/RecordingBrickGame.h"

namespace
{
// A playfield with the theme "Play": one every-level brick and a flock
// generator of three on the background sprites.
class RoundPlayTest : public RoundsTest
{
protected:
    RoundPlayTest()
    {
        const std::string brick = "\tEvery Level Brick=Array\r\n\t{\r\n\t\tBrick=CBrickNormal\r\n\t\t{\r\n"
                                  "\t\t\tName=Always\r\n\t\t\tBrick Position=300.000000,300.000000\r\n"
                                  "\t\t\tStyle Sheet=Play/Blue\r\n\t\t}\r\n\t}\r\n";
        const std::string flock = "\tSprite Generators=Array\r\n\t{\r\n\t\tArray Count=1\r\n\t\tArray Item=\r\n"
                                  "\t\t{\r\n\t\t\tType=CFlockingSimulationAI\r\n\t\t\t{\r\n\t\t\t}\r\n"
                                  "\t\t\tCount=3\r\n\t\t\tLayer=Background Sprites\r\n\t\t}\r\n\t}\r\n";
        // The theme files must exist before Setup reads the folder, and Find gives a usable index
        // only after that.
        WriteBackground("Play", flock + brick);
        WriteBackground("Quiet", "");
        GetBackgroundList().Setup("Background Definition", "Resources", 0);
        AmbientRandom.SeedFromTick(1);
        R250Random::GetShared().SeedFromTick(1);
        SetPlayfieldForTests(&m_Field);
        BrickGame_ApplyBackgroundDetailLevel(2);
        GetDemoRecorder().Reset();
        m_Layout.m_BackgroundType = GetBackgroundList().Find("Play", VirtualArrayBase::kNoIndex);
        AddBrick(m_Layout, NewBrick<CBrickNormal>("Red", "First", 100.0f, 60.0f));
        AddBrick(m_Layout, NewBrick<CBrickNormal>("Blue", "Second", 140.0f, 60.0f));
    }
    ~RoundPlayTest() override
    {
        // The sprites are removed while the layout still exists and the playfield is still
        // installed.
        m_Field.ClearAllLists();
        SetPlayfieldForTests(nullptr);
        BrickGame_ApplyBackgroundDetailLevel(2);
        GetDemoRecorder().Reset();
    }

    std::vector<std::string> BrickNames() const
    {
        std::vector<std::string> names;
        for (CSprite* sprite = m_Field.GetList(kListBricks)->GetHead(); sprite; sprite = sprite->m_Next)
        {
            auto* brick = dynamic_cast<CBrickBase*>(sprite->m_AI);
            // A sprite whose behaviour is not a brick shows up as "?", so a stray one makes the
            // comparison fail instead of being skipped.
            names.push_back(brick ? brick->m_Name.CStr() : "?");
        }
        return names;
    }
    uint32_t Count(uint32_t list) const { return m_Field.GetList(list)->Count(); }

    CPlayfield m_Field;
    CBrickLayout m_Layout;
};

TEST_F(RoundPlayTest, ARoundStartsAsClonesBehindWhichComeTheThemesBricks)
{
    m_Layout.StartRound(true);
    EXPECT_EQ(BrickNames(), (std::vector<std::string>{"First", "Second", "Always"}));
    for (CSprite* sprite = m_Field.GetList(kListBricks)->GetHead(); sprite; sprite = sprite->m_Next)
    {
        EXPECT_EQ(sprite->m_Flags & CSprite::SPRITE_ACTIVE, 0u) << "not present at round start";
        // The layout's brick must not be on the field itself, because play would otherwise change
        // the saved round.
        EXPECT_NE(sprite->m_AI, m_Layout.GetBricks()[0]);
    }
    EXPECT_EQ(m_Field.m_Background, GetBackgroundList().GetAt(m_Layout.m_BackgroundType));

    CBrickLayout empty;
    empty.m_BackgroundType = m_Layout.m_BackgroundType;
    empty.StartRound(true);
    // A layout without bricks still gets the theme's brick, and nothing remains of the round
    // started before.
    EXPECT_EQ(BrickNames(), (std::vector<std::string>{"Always"}));
}

TEST_F(RoundPlayTest, StartingAgainReplacesTheClonesAndLeavesTheLayoutAsItWas)
{
    // A copy taken before play is the yardstick for the comparison at the end.
    std::unique_ptr<CObject> before(m_Layout.Clone(0, ~0u));
    m_Layout.StartRound(true);
    m_Layout.StartRound(true);
    // Two layout bricks and one theme brick make 3, and the flock generator adds 3 creatures.
    // Doubled counts would mean that the second start left the first round's sprites behind.
    EXPECT_EQ(Count(kListBricks), 3u);
    EXPECT_EQ(Count(kListBackLayer), 3u);
    EXPECT_TRUE(m_Layout.IsEqual(before.get()));
}

TEST_F(RoundPlayTest, CreaturesComeOnlyAtTheFullDetailLevel)
{
    for (uint32_t level : {0u, 1u, 2u})
    {
        BrickGame_ApplyBackgroundDetailLevel(level);
        // The default of 7 is none of the levels tried, so reading the level back proves that it
        // was written to the file.
        EXPECT_EQ(Ini_ReadInt(m_Dir.File("Config.INI").c_str(), "Options", "Background Detail Level", 7), int(level));
        m_Layout.StartRound(true);
        EXPECT_EQ(Count(kListBackLayer), level == 2 ? 3u : 0u) << level;
        EXPECT_EQ(Count(kListFrontLayer), 0u) << level;
    }
    // The last pass of the loop ran at level 2, so the creatures are still there to be examined.
    for (CSprite* sprite = m_Field.GetList(kListBackLayer)->GetHead(); sprite; sprite = sprite->m_Next)
    {
        EXPECT_NE(sprite->m_Flags & CSprite::SPRITE_NOT_RECORDED, 0u);
        EXPECT_NE(dynamic_cast<CFlockingSimulationAI*>(sprite->m_AI), nullptr);
        EXPECT_EQ(sprite->m_Damping, 1.0f);
    }
}

TEST_F(RoundPlayTest, TheEditorPlacesTheLayoutsOwnBricksWhichSurviveTheSprites)
{
    m_Layout.PlaceForEditor(false);
    // The theme's brick and its creatures stay away in the editor, which shows the layout alone.
    EXPECT_EQ(BrickNames(), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(Count(kListBackLayer), 0u);
    CSprite* first = m_Field.GetList(kListBricks)->GetHead();
    EXPECT_EQ(first->m_AI, m_Layout.GetBricks()[0]);
    EXPECT_NE(first->m_Flags & CSprite::SPRITE_ACTIVE, 0u);

    m_Layout.PlaceForEditor(false); // the bricks move to new sprites
    // The sprites hold the layout's own bricks here, so they have to let go before the lists are
    // cleared. Otherwise the layout would be left with bricks that went with their sprites.
    DetachBricksFromPlayfieldSprites();
    m_Field.ClearAllLists();
    EXPECT_STREQ(m_Layout.GetBricks()[1]->m_Name.CStr(), "Second");
}

TEST_F(RoundPlayTest, ARecordedBackgroundReplaysByNameAgainstAnotherList)
{
    CDemoRecorder& recorder = GetDemoRecorder();
    SoundTestSeams::SetDemoState(recorder, CDemoRecorder::kRecording);
    const uint32_t play = GetBackgroundList().Find("Play", VirtualArrayBase::kNoIndex);
    const uint32_t quiet = GetBackgroundList().Find("Quiet", VirtualArrayBase::kNoIndex);
    CBrickLayout::ApplyBackground(quiet, true);
    CBrickLayout::ApplyBackground(play, false);

    // The playing side lists the themes in another order.
    WriteBackground("Aardvark", "");
    GetBackgroundList().RemoveAll();
    GetBackgroundList().Setup("Background Definition", "Resources", 0);
    // The added theme must really have moved "Play" to another index, or a replay by index would
    // pass as well.
    ASSERT_NE(GetBackgroundList().Find("Play", VirtualArrayBase::kNoIndex), play);
    SoundTestSeams::SetDemoState(recorder, CDemoRecorder::kPlayingBack);
    // Each dispatch replays one recorded change, in the order of recording: "Quiet" first, then
    // "Play".
    recorder.GetStream().DispatchNext();
    EXPECT_EQ(m_Field.m_Background, GetBackgroundList().GetAt(GetBackgroundList().Find("Quiet", ~0u)));
    recorder.GetStream().DispatchNext();
    EXPECT_EQ(m_Field.m_Background, GetBackgroundList().GetAt(GetBackgroundList().Find("Play", ~0u)));
    // Replaying the background also brings the theme's brick onto the field.
    EXPECT_EQ(BrickNames(), (std::vector<std::string>{"Always"}));
}

} // namespace
