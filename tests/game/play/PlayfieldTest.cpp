/*
 * Checks a new playfield's starting state, the order in which its lists give up their sprites, and
 * the shared state that play tests lean on. For the order, each list gets one sprite whose
 * destructor appends its list number to g_deleted, so that vector spells out the sequence of
 * deletions. It is shared by the whole file and has to be cleared before each fill that is
 * measured. The last test installs a local playfield as the current one and takes it out again
 * before returning.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/play/CSprite.h"
#include "game/play/CSpriteList.h"
#include "game/play/BrickGameHooks.h"
#include "tools/playtest/PlayTestState.h"
#include "game/play/Tutorial.h"
#include "game/play/Playfield.h"
#include "game/stats/CStats.h"
#include "tests/support/TestBrickLayer.h"
#include "tests/support/PlayTestReset.h"
#include "tools/playtest/RecordingBrickGame.h"

namespace
{
std::vector<uint32_t> g_deleted;

class CLoggedSprite : public CSprite
{
public:
    explicit CLoggedSprite(uint32_t list) : m_ListNumber(list) {}
    ~CLoggedSprite() override { g_deleted.push_back(m_ListNumber); }
    uint32_t m_ListNumber;
};

// The lists own what is appended, so the sprites die, and log themselves, when a list is cleared
// or the playfield is destroyed.
void FillLists(CPlayfield& field)
{
    for (uint32_t i = 0; i < kPlayfieldListCount; ++i)
        field.GetList(i)->Append(new CLoggedSprite(i));
}
} // namespace

TEST(Playfield, StartsWithEmptyListsAndTheInitialRoundState)
{
    CPlayfield field;
    for (uint32_t i = 0; i < kPlayfieldListCount; ++i)
    {
        ASSERT_NE(field.GetList(i), nullptr);
        EXPECT_EQ(field.GetList(i)->Count(), 0u);
    }
    EXPECT_TRUE(field.m_ShowScoreboard);
    EXPECT_EQ(field.m_RoundIndex, 0u);
    EXPECT_EQ(field.m_RoundListIndex, UINT32_MAX);
    EXPECT_EQ(field.m_PlayRect.left, 11);
    EXPECT_EQ(field.m_PlayRect.top, 10);
    EXPECT_EQ(field.m_PlayRect.right, 626);
    EXPECT_EQ(field.m_PlayRect.bottom, 600);
    EXPECT_FALSE(field.m_GameOver);
    EXPECT_FALSE(field.m_RoundComplete);
    EXPECT_EQ(field.m_BrickLayer, nullptr);
}

TEST(Playfield, DeletesSpritesBallsAndShipBeforeBricks)
{
    // Not plain index order: list 2 waits until 3 and 4 are empty.
    const std::vector<uint32_t> order = {0, 1, 3, 4, 2, 5, 6, 7, 8};
    g_deleted.clear();
    {
        CPlayfield field;
        FillLists(field);
        field.ClearAllLists();
        EXPECT_EQ(g_deleted, order);
        g_deleted.clear();
        // Filled again so that the destructor, run at the end of this scope, has to keep the same
        // order as the explicit clear.
        FillLists(field);
    }
    EXPECT_EQ(g_deleted, order);
}

TEST(PlayTestState, RecordCallsAndResetToDefaults)
{
    ResetPlayTestStateAndLog();
    CPlayfield field;
    SetPlayfieldForTests(&field);
    EXPECT_EQ(GetPlayfield(), &field);
    EXPECT_FALSE(field.IsBrickLayerBusy()) << "no layer";
    TestBrickLayer layer;
    field.m_BrickLayer = &layer;
    EXPECT_FALSE(field.IsBrickLayerBusy());
    layer.busy = true;
    EXPECT_TRUE(field.IsBrickLayerBusy());
    field.AddScore(7);
    ShowTutorialPage(3, true);
    ++GetStats().GetCurrentGame().m_BricksDestroyed;
    EXPECT_EQ(GetStats().GetCurrentGame().m_PointsScored, 7);
    ASSERT_EQ(GetTutorialRequests().size(), 1u);
    EXPECT_EQ(GetTutorialRequests()[0].page, 3u);
    EXPECT_EQ(GetStats().GetCurrentGame().m_BricksDestroyed, 1u);
    ResetPlayTestStateAndLog();
    EXPECT_EQ(GetStats().GetCurrentGame().m_PointsScored, 0);
    EXPECT_EQ(GetStats().GetCurrentGame().m_BricksDestroyed, 0u);
    // The playfield is a local, so the global pointer would dangle after this test if it stayed
    // set.
    SetPlayfieldForTests(nullptr);
}
