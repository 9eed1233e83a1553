// The game object's frame in the main menu: a frame whose state is the same
// as the last presented one is neither drawn nor compared, and stays the
// picture a draw would make; what changes the picture (the pointer, an
// invalidated background, a moved sprite) draws again, and the window's loss
// of its pixels gets one whole draw and present. The same holds for the
// statistics window over the score board after a game's end, where what the
// window hides does not draw.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "game/app/CBrickGame.h"
#include "game/frontend/CScoreBoardAds.h"
#include "game/play/CMegOVision.h"
#include "game/play/CSprite.h"
#include "game/play/CSpriteList.h"
#include "tools/playtest/PlayDriver.h"
#include "game/play/Playfield.h"
#include "game/stats/CStats.h"
#include "images/CDirtyRectFrame.h"
#include "images/DirtyCellGrid.h"
#include "platform/Display.h"
#include "platform/Events.h"
#include "tests/support/TempFolder.h"
#include "ui/CScreenWindow.h"

namespace
{
class StillFrameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        world_ = PlayDriverWorld::Create({"--data", PELLORIN_GAME_DATA_DIR, "--menu", "--seed", "3"}, std::cerr);
        ASSERT_NE(world_, nullptr);
        // As in a window with the focus: the draws are presented.
        Game().SetForeground(true);
        // Past the fade-in and the backdrop's laying out, to the first left-out draw.
        for (int update = 0; update < 1200 && Game().GetSkippedDraws() == 0; ++update)
            world_->Update();
        ASSERT_GT(Game().GetSkippedDraws(), 0u) << "the idle main menu never stood still";
    }

    CBrickGame& Game() { return world_->Game(); }

    // The draws made during `updates` updates.
    uint64_t DrawsDuring(int updates)
    {
        const uint64_t before = Game().GetFramesDrawn();
        for (int update = 0; update < updates; ++update)
            world_->Update();
        return Game().GetFramesDrawn() - before;
    }

    std::vector<uint8_t> DrawFramePixels()
    {
        CDirtyRectFrame* frame = Game().GetDrawFrame();
        const size_t size = size_t(frame->GetPitch()) * frame->GetHeight();
        return std::vector<uint8_t>(frame->GetBits(), frame->GetBits() + size);
    }

    std::unique_ptr<PlayDriverWorld> world_;
};

TEST_F(StillFrameTest, AnUnchangedMenuDrawsNothingAndKeepsThePictureADrawMakes)
{
    const uint64_t skipped = Game().GetSkippedDraws();
    const uint64_t presents = Display_GetPresentRecord().presents;
    EXPECT_EQ(DrawsDuring(120), 0u);
    EXPECT_EQ(Game().GetSkippedDraws(), skipped + 120);
    EXPECT_EQ(Display_GetPresentRecord().presents, presents);

    // What stands on the screen is what a full draw of the same state gives.
    const std::vector<uint8_t> kept = DrawFramePixels();
    BrickGame_InvalidateScreen();
    EXPECT_EQ(DrawsDuring(1), 1u);
    EXPECT_TRUE(DrawFramePixels() == kept);
}

TEST_F(StillFrameTest, ThePointerAnInvalidatedScreenAndAMovedSpriteDrawAgain)
{
    // A frame drawn from a state that was not still is followed by one more
    // that takes the still state's measure; then nothing.
    Events_InjectMouseMove(700, 500);
    EXPECT_GE(DrawsDuring(1), 1u);
    EXPECT_LE(DrawsDuring(5), 1u);
    EXPECT_EQ(DrawsDuring(30), 0u) << "still again once the pointer rests";

    BrickGame_InvalidateScreen();
    EXPECT_EQ(DrawsDuring(1), 1u);
    EXPECT_LE(DrawsDuring(5), 1u);
    EXPECT_EQ(DrawsDuring(30), 0u);

    CSprite* brick = Game().GetOwnPlayfield()->GetList(kListBricks)->GetHead();
    ASSERT_NE(brick, nullptr);
    brick->m_Position.x += 8.0f;
    brick->m_IntPosition.x += 8;
    EXPECT_EQ(DrawsDuring(1), 1u);
}

TEST_F(StillFrameTest, AnExposedWindowGetsTheWholePictureOnce)
{
    SDL_Event expose{};
    expose.type = SDL_WINDOWEVENT;
    expose.window.event = SDL_WINDOWEVENT_EXPOSED;
    ASSERT_EQ(SDL_PushEvent(&expose), 1);
    EXPECT_TRUE(Display_NeedsFullPresent());
    const uint64_t presents = Display_GetPresentRecord().presents;
    EXPECT_EQ(DrawsDuring(1), 1u);
    EXPECT_EQ(Display_GetPresentRecord().presents, presents + 1);
    const DisplayBuffer buffer = Display_GetBuffer();
    EXPECT_EQ(Display_GetPresentRecord().rects, (std::vector<DisplayRect>{{0, 0, buffer.width, buffer.height}}));
    EXPECT_FALSE(Display_NeedsFullPresent());
    EXPECT_EQ(DrawsDuring(30), 0u);
}

TEST_F(StillFrameTest, TheScoreBoardsAdvertisementBehindTheMenuDrawsNothing)
{
    // The panel changes every 10 s with a wipe of 1.5 s; the main menu's
    // backdrop hides the score board, so no part of the picture changes.
    Game().ShowNextAdvertisement();
    EXPECT_EQ(DrawsDuring(900), 0u);
}

// After a game's end the statistics window stands over the round and its
// score board: once the board's advertisement wipe is over, only what moves
// on the screen and shows draws. The board's blinking "Game Over" lies under
// the window, which hides it: nothing draws. Moved off the board, the window
// lets the blink show, and a frame that changes only the board or the
// advertisement panel draws, copies and presents only their area.
TEST(StillFrameAfterGameTest, TheStatisticsWindowOverTheScoreBoardDrawsOnlyTheBlinkThatShows)
{
    TempFolder folder;
    // Serves and loses every ball (the pointer never moves the ship).
    std::string script;
    for (int update = 100; update <= 3000; update += 100)
        script += std::to_string(update) + " shoot\n";
    folder.WriteText("lose.txt", script);
    std::unique_ptr<PlayDriverWorld> world =
        PlayDriverWorld::Create({"--data", PELLORIN_GAME_DATA_DIR, "--roundset", "Pellorin Umbervaults Standard",
                                 "--round", "0", "--seed", "1", "--script", folder.File("lose.txt")},
                                std::cerr);
    ASSERT_NE(world, nullptr);
    CBrickGame& game = world->Game();
    game.SetForeground(true);
    CScreenWindow* screen = GetScreenWindowInstance();
    const auto statisticsShown = [&] {
        return screen && screen->GetFirstChild() &&
               std::string(Ui_TraceTitle(*screen->GetFirstChild()).CStr()) == "Statistics";
    };
    for (int update = 0; update < 6000 && !statisticsShown(); ++update)
        world->Update();
    ASSERT_TRUE(statisticsShown()) << "the game did not end with its statistics";
    ASSERT_TRUE(game.GetOwnPlayfield()->ShowsScoreboard());
    CJWindow* statistics = screen->GetFirstChild();
    FrameRect board{0, 0, 0, 0};
    game.GetOwnMegOVision()->GetRect(&board.left, &board.top, &board.right, &board.bottom);
    const FrameRect panel = CScoreBoardAds::GetPanelRect();
    ASSERT_TRUE(screen->HidesRect(game.GetOwnMegOVision()->GetDrawnRect())) << "the window covers the board's line";
    ASSERT_FALSE(screen->HidesRect(panel)) << "the panel shows beside the window";

    // A step of the wipe copies to the screen only the panel's cells (the
    // rest of the picture stands in every buffer, once each has had a draw).
    game.ShowNextAdvertisement();
    CDirtyRectFrame* frame = game.GetDrawFrame();
    const uint64_t beforeWipe = game.GetFramesDrawn();
    for (int update = 0; update < 60 && game.GetFramesDrawn() < beforeWipe + 2 * frame->GetBufferCount(); ++update)
        world->Update();
    ASSERT_EQ(game.GetFramesDrawn(), beforeWipe + 2 * frame->GetBufferCount()) << "the wipe draws";
    const uint32_t copied = (frame->GetCurrentBuffer() + frame->GetBufferCount() - 1) % frame->GetBufferCount();
    const DirtyCellGrid& cells = frame->GetPreviousGrid(copied);
    const int32_t cellWidth = int32_t(cells.GetCellWidth());
    const int32_t cellHeight = int32_t(cells.GetCellHeight());
    for (uint32_t row = 0; row < cells.GetRows(); ++row)
        for (uint32_t column = 0; column < cells.GetColumns(); ++column)
        {
            const int32_t x = int32_t(column) * cellWidth;
            const int32_t y = int32_t(row) * cellHeight;
            const bool onPanel =
                x + cellWidth > panel.left && x < panel.right && y + cellHeight > panel.top && y < panel.bottom;
            if (!onPanel)
            {
                ASSERT_FALSE(cells.IsDirty(column, row)) << "cell " << column << "," << row << " copied";
            }
        }
    for (int update = 0; update < 120; ++update)
        world->Update();

    // The display sends the columns of 32 pixels that differ.
    const auto inside = [](const DisplayRect& r, const FrameRect& a) {
        return r.left >= a.left / 32 * 32 && r.right <= (a.right + 31) / 32 * 32 && r.top >= a.top &&
               r.bottom <= a.bottom;
    };
    const FrameRect line = game.GetOwnMegOVision()->GetDrawnRect();
    const auto meetsLine = [&](const DisplayRect& r) {
        return r.left < line.right && r.right > line.left && r.top < line.bottom && r.bottom > line.top;
    };
    // Checks `updates` updates: every draw one of an area; while the line
    // is hidden, each present only of the panel; answers the draws and
    // whether a present met the line.
    bool lineShown = false;
    const auto drawsOfTheAreas = [&](int updates, bool lineHidden) {
        const uint64_t drawn = game.GetFramesDrawn();
        const uint64_t areas = game.GetAreaDraws();
        uint64_t presents = Display_GetPresentRecord().presents;
        for (int update = 0; update < updates; ++update)
        {
            world->Update();
            const DisplayPresentRecord& record = Display_GetPresentRecord();
            if (record.presents == presents)
                continue;
            presents = record.presents;
            for (const DisplayRect& r : record.rects)
            {
                lineShown = lineShown || meetsLine(r);
                if (lineHidden)
                {
                    EXPECT_TRUE(inside(r, panel) && !meetsLine(r)) << "update " << update << " presents " << r.left
                                                                   << "," << r.top << "," << r.right << "," << r.bottom;
                }
            }
        }
        EXPECT_EQ(game.GetAreaDraws() - areas, game.GetFramesDrawn() - drawn) << "every frame drew only an area";
        return game.GetFramesDrawn() - drawn;
    };
    // "Game Over" blinks on the board: each 1.5 s (90 updates) its line
    // fades out over a quarter second and shows again, unseen here; what
    // draws is the panel's next wipe, when one comes.
    drawsOfTheAreas(300, true);

    // Off the board, the window lets the blink show: only those frames
    // change the picture. 300 updates meet the fade four times at most.
    FrameRect moved = statistics->GetRect();
    moved.Offset(0, board.top - moved.bottom - 1);
    statistics->SetRect(moved);
    ASSERT_FALSE(screen->HidesRect(game.GetOwnMegOVision()->GetDrawnRect()));
    for (int update = 0; update < 10; ++update)
        world->Update();
    lineShown = false;
    const uint64_t blinks = drawsOfTheAreas(300, false);
    EXPECT_TRUE(lineShown) << "the blink shows";
    EXPECT_LE(blinks, 4u * 18u + 100u) << "the blink's fades, and a wipe at most";

    // A score that changes shows: the board is drawn again.
    const uint64_t drawn = game.GetFramesDrawn();
    GetStats().GetCurrentGame().m_PointsScored += 10;
    world->Update();
    EXPECT_EQ(game.GetFramesDrawn(), drawn + 1);
}
// During play the screen shows the composed picture: what the last copies
// changed on it and what this one changes are all that differ (a ball that
// moved on leaves nothing behind).
TEST(ScreenDuringPlayTest, TheScreenShowsTheComposedPicture)
{
    std::unique_ptr<PlayDriverWorld> world =
        PlayDriverWorld::Create({"--data", PELLORIN_GAME_DATA_DIR, "--roundset", "Pellorin Umbervaults Standard",
                                 "--round", "0", "--seed", "1", "--autopilot", "--depth", "32"},
                                std::cerr);
    ASSERT_NE(world, nullptr);
    world->Game().SetForeground(true);
    for (int update = 1; update <= 1500; ++update)
    {
        world->Update();
        if (update % 50 != 0)
            continue;
        CDirtyRectFrame* frame = world->Game().GetDrawFrame();
        const DisplayBuffer screen = Display_GetBuffer();
        ASSERT_EQ(screen.bitsPerPixel, 32);
        int differing = 0;
        for (int y = 0; y < screen.height; ++y)
            for (int x = 0; x < screen.width; ++x)
            {
                uint32_t shown = 0;
                std::memcpy(&shown, screen.pixels + y * screen.pitch + x * 4, 4);
                differing += (shown & 0xFFFFFFu) != (frame->GetPixel(x, y) & 0xFFFFFFu);
            }
        EXPECT_EQ(differing, 0) << "update " << update;
    }
}

} // namespace
