// Cell grids, marking by drawing, erasing and the per-buffer screen copy.
#include "images/CDirtyRectFrame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "tests/images/FrameTestHelpers.h"
#include "tests/images/RecordingFrame.h"
#include "foundation/R250Random.h"
#include "images/ScreenHooks.h"
#include "tests/support/FrameHash.h"

namespace
{

std::vector<std::string> Runs(const DirtyCellGrid& grid)
{
    std::vector<std::string> runs;
    grid.ForEachRun([&](const FrameRect& r) { runs.push_back(RecordingFrame::Rect(r)); });
    return runs;
}

void Fill16(CFrame& frame, uint16_t seed)
{
    for (uint32_t y = 0; y < frame.GetHeight(); ++y)
        for (uint32_t x = 0; x < frame.GetWidth(); ++x)
            SetPixel16(frame, x, y, uint16_t(seed + x * 3 + y * 131) | 1);
}

TEST(DirtyCellGridTest, MarksExtentsPerCellAndJoinsRunsAtTheSameHeight)
{
    DirtyCellGrid grid;
    grid.SetSize(800, 600);
    EXPECT_EQ(grid.GetColumns(), 25u);
    EXPECT_EQ(grid.GetRows(), 19u);

    const FrameRect r{30, 40, 35, 70};
    grid.MarkRect(&r);
    struct Cell
    {
        uint32_t column, row;
        uint8_t l, t, rt, b;
    };
    for (const Cell& c :
         {Cell{0, 1, 30, 8, 32, 32}, Cell{1, 1, 0, 8, 3, 32}, Cell{0, 2, 30, 0, 32, 6}, Cell{1, 2, 0, 0, 3, 6}})
    {
        const DirtyCell* cell = grid.GetCell(c.column, c.row);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->dirty, 1);
        EXPECT_EQ(cell->left, c.l);
        EXPECT_EQ(cell->top, c.t);
        EXPECT_EQ(cell->right, c.rt);
        EXPECT_EQ(cell->bottom, c.b);
    }
    EXPECT_EQ(Runs(grid), (std::vector<std::string>{"30,40,35,64", "30,64,35,70"}));

    // Two marks in one cell grow its extent; a negative rectangle is clipped at 0.
    grid.ClearAll();
    const FrameRect a{2, 2, 4, 4}, b{10, 20, 12, 22}, negative{-10, -10, 1, 1};
    grid.MarkRect(&a);
    grid.MarkRect(&b);
    EXPECT_EQ(Runs(grid), std::vector<std::string>{"2,2,12,22"});
    grid.MarkRect(&negative);
    EXPECT_EQ(Runs(grid), std::vector<std::string>{"0,0,12,22"});

    // Nothing for empty or outside rectangles, nor for a grid without cells.
    grid.ClearAll();
    for (const FrameRect& none : {FrameRect{0, 0, 0, 0}, FrameRect{900, 0, 950, 10}, FrameRect{5, 5, 5, 9}})
        grid.MarkRect(&none);
    EXPECT_TRUE(Runs(grid).empty());
    DirtyCellGrid empty;
    empty.MarkRect(&r);
    empty.MarkAll();
    EXPECT_TRUE(Runs(empty).empty());

    // Runs stop at a cell not reaching its right edge, or one starting past 0
    // or of another height.
    grid.ClearAll();
    const FrameRect wide{10, 0, 64, 5}, shorter{64, 0, 70, 4}, later{100, 0, 128, 5}, next{128, 0, 130, 5};
    for (const FrameRect* m : {&wide, &shorter, &later, &next})
        grid.MarkRect(m);
    EXPECT_EQ(Runs(grid), (std::vector<std::string>{"10,0,64,5", "64,0,70,4", "100,0,130,5"}));
}

// The display's answers, as this test sets them.
CFrameInterface* g_screen = nullptr;
float g_brightness = 1.0f;

void SetScreen(CFrameInterface* screen, float brightness)
{
    g_screen = screen;
    g_brightness = brightness;
}

class CDirtyRectFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PrepareFrameTests();
        SetScreen(nullptr, 1.0f);
        Screen_SetHooks([] { return g_screen; }, [] { return g_brightness; });
        frame.Create(200, 150, 16);
        sprite.Create(20, 12, 16);
        Fill16(sprite, 0x4321);
    }
    void TearDown() override { Screen_SetHooks(nullptr, nullptr); }

    size_t CopiedRects(CFrame& screen)
    {
        RecordingFrame destination;
        destination.SetTarget(&screen);
        frame.CopyDirtyToScreen(&destination, BlitType_GetNormal());
        return destination.Count("Blit");
    }

    CDirtyRectFrame frame;
    CFrame sprite;
};

// The frame of three buffers on a background, each buffer's screen of
// stale contents.
class CDirtyRectFrameScreensTest : public CDirtyRectFrameTest
{
protected:
    void SetUp() override
    {
        CDirtyRectFrameTest::SetUp();
        normal = BlitType_GetNormal();
        background.Create(200, 150, 16);
        Fill16(background, 0x0800);
        for (CFrame& s : screens)
        {
            s.Create(200, 150, 16);
            Fill16(s, 0x7777);
        }
        frame.SetBufferCount(3);
        frame.MarkAllDirty();
        frame.SetBackgroundFrame(&background);
    }

    // Copies to the current buffer's screen, which it answers, and moves on.
    CFrame& Present()
    {
        CFrame& screen = screens[frame.GetCurrentBuffer()];
        frame.CopyDirtyToScreen(&screen, normal);
        frame.AdvanceBuffer();
        return screen;
    }
    // The background with the sprite at (x, y), drawn afresh.
    uint64_t FullRedraw(int x, int y)
    {
        CFrame redraw;
        redraw.Create(200, 150, 16);
        redraw.DrawAt(&background, 0, 0, normal);
        redraw.DrawAt(&sprite, x, y, normal);
        return FrameHash(redraw);
    }

    CFrame background;
    CFrame screens[3];
    CBlitType* normal = nullptr; // once the types are registered
};

TEST_F(CDirtyRectFrameScreensTest, EveryBufferEqualsAFullRedrawAfterItsCopy)
{
    for (int step = 0; step < 10; ++step)
    {
        const int x = 5 + step * 17;
        const int y = 3 + step * 13 - (step > 5 ? 40 : 0);
        frame.Clear();
        frame.DrawAt(&sprite, x, y, normal);
        EXPECT_EQ(FrameHash(Present()), FullRedraw(x, y)) << "step " << step;
    }
}

// A band's edge drawn whole and shown by every buffer, then frames drawn
// only as areas elsewhere (creatures flying), then a whole draw without the
// edge: every buffer, copied in turn, shows what a full redraw shows.
TEST_F(CDirtyRectFrameScreensTest, AWholeDrawAfterAreaRedrawsCopiesWhatItNoLongerDraws)
{
    const auto creatureAt = [](int step) { return 120 + 6 * step; };
    for (int i = 0; i < 3; ++i)
    {
        frame.Clear();
        frame.DrawAt(&sprite, 10, 20, normal);
        frame.DrawAt(&sprite, creatureAt(0), 100, normal);
        Present();
    }
    for (int step = 1; step < 5; ++step)
    {
        const FrameRect area{creatureAt(step - 1), 100, creatureAt(step) + 20, 112};
        frame.BeginAreaRedraw(area);
        frame.DrawAt(&sprite, 10, 20, normal);
        frame.DrawAt(&sprite, creatureAt(step), 100, normal);
        ASSERT_TRUE(frame.EndAreaRedraw());
        Present();
    }
    const uint64_t redraw = FullRedraw(creatureAt(4), 100);
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        frame.Clear();
        frame.DrawAt(&sprite, creatureAt(4), 100, normal);
        EXPECT_EQ(FrameHash(Present()), redraw) << "the edge is gone from every buffer";
    }
}

TEST_F(CDirtyRectFrameTest, CopiesFollowTheBuffersAndTheBrightness)
{
    CFrame screen;
    screen.Create(200, 150, 16);
    frame.SetBufferCount(3);
    EXPECT_EQ(CopiedRects(screen), 0u); // clean until marked

    for (uint32_t expected : {1u, 2u, 0u})
    {
        frame.AdvanceBuffer();
        EXPECT_EQ(frame.GetCurrentBuffer(), expected);
    }

    // A brightness change copies the screen's buffer whole, once.
    RecordingFrame destination;
    destination.SetTarget(&screen);
    SetScreen(&destination, 0.5f);
    frame.CopyDirtyToScreen(&destination, BlitType_GetNormal());
    EXPECT_EQ(destination.Count("Blit"), 5u); // one run per row of cells
    destination.calls.clear();
    frame.CopyDirtyToScreen(&destination, BlitType_GetNormal());
    EXPECT_EQ(destination.Count("Blit"), 5u); // the previous copy once more
    destination.calls.clear();
    frame.CopyDirtyToScreen(&destination, BlitType_GetNormal());
    EXPECT_EQ(destination.Count("Blit"), 0u);
}

TEST_F(CDirtyRectFrameTest, DrawingMarksByOperationAndMode)
{
    frame.SetBufferCount(2);
    const FrameRect r{40, 40, 44, 44};
    frame.ClearRect(&r);
    frame.FillWithByte(0);
    EXPECT_TRUE(Runs(frame.GetUnionGrid()).empty());
    frame.ClearRectAndMarkDirty(&r);
    EXPECT_EQ(Runs(frame.GetUnionGrid()), std::vector<std::string>{"40,40,44,44"});
    EXPECT_EQ(Runs(frame.GetChangedGrid(0)), std::vector<std::string>{"40,40,44,44"});
    EXPECT_TRUE(Runs(frame.GetChangedGrid(1)).empty());

    frame.SetBufferCount(2);
    frame.DrawLineSubPixel(10.5f, 10.5f, 12.25f, 11.0f, ColorWhite);
    frame.SetPixel(100, 100, ColorWhite);
    EXPECT_EQ(Runs(frame.GetUnionGrid()), (std::vector<std::string>{"9,9,15,13", "100,100,101,101"}));

    // Mode 3: every buffer, not the union, so Clear does not erase it.
    frame.SetBufferCount(2);
    frame.SetMarkMode(CDirtyRectFrame::MarkAllBuffers);
    frame.DrawAt(&sprite, 0, 0, BlitType_GetNormal());
    EXPECT_TRUE(Runs(frame.GetUnionGrid()).empty());
    EXPECT_EQ(Runs(frame.GetChangedGrid(1)), std::vector<std::string>{"0,0,20,12"});

    // Mode 2: blits land only in the union's dirty cells; BlitX refuses.
    frame.SetBufferCount(2);
    frame.FillWithByte(0);
    const FrameRect cell{32, 0, 40, 8};
    frame.MarkRect(&cell);
    frame.SetMarkMode(CDirtyRectFrame::DrawIntoDirtyCellsOnly);
    frame.DrawAt(&sprite, 30, 0, BlitType_GetNormal());
    EXPECT_EQ(Pixel16(frame, 31, 0), 0);
    EXPECT_EQ(Pixel16(frame, 32, 0), Pixel16(sprite, 2, 0));
    EXPECT_EQ(Pixel16(frame, 40, 0), 0);
    BlitXParams params;
    params.source = &sprite;
    EXPECT_FALSE(frame.BlitX(&params));
}

TEST_F(CDirtyRectFrameTest, TheVisibleRectOverrideClipsLinesAndPixelsAsItClipsBlits)
{
    FrameRect visible{11, 10, 126, 100};
    for (uint32_t depth : {16u, 32u})
    {
        SCOPED_TRACE(depth);
        CDirtyRectFrame target;
        target.Create(200, 150, depth);
        CFrame before;
        before.Create(200, 150, depth);
        target.SetVisibleRectOverride(&visible);
        // Lines from all around the rectangle, many crossing its edges at
        // every slope, end points on and off whole pixels.
        R250Random random;
        random.SeedFromTick(7);
        for (int i = 0; i < 6000; ++i)
        {
            float x1 = random.NextFloat(-20.0f, 220.0f), y1 = random.NextFloat(-20.0f, 170.0f);
            float x2 = random.NextFloat(-20.0f, 220.0f), y2 = random.NextFloat(-20.0f, 170.0f);
            if (i % 2)
            {
                // Half-pixel ends, every fourth of them at 45 degrees.
                for (float* v : {&x1, &y1, &x2, &y2})
                    *v = std::nearbyint(*v * 2.0f) / 2.0f;
                if (i % 8 == 1)
                    y2 = y1 + (x2 - x1) * (i % 16 == 1 ? 1.0f : -1.0f);
            }
            switch (i % 3)
            {
            case 0: target.DrawLineSubPixel(x1, y1, x2, y2, ColorWhite); break;
            case 1: target.DrawLine(int(x1), int(y1), int(x2), int(y2), ColorWhite); break;
            default: target.SetPixel(int(x1 / 4.0f) + 90, int(y1 / 4.0f) + 70, ColorWhite); break;
            }
        }
        target.DrawAt(&sprite, 120, 95, BlitType_GetNormal());
        target.SetVisibleRectOverride(nullptr);

        uint32_t outside = 0;
        for (uint32_t y = 0; y < 150; ++y)
            for (uint32_t x = 0; x < 200; ++x)
                if (!visible.Contains(int32_t(x), int32_t(y)) &&
                    std::memcmp(PixelAt(target, x, y), PixelAt(before, x, y), depth / 8) != 0)
                    ++outside;
        EXPECT_EQ(outside, 0u);
        // Drawing reaches each edge from inside: a scan along each edge's
        // outermost row or column inside finds drawn pixels.
        struct Scan
        {
            uint32_t x, y, dx, dy;
        };
        for (const Scan& scan : {Scan{11, 10, 0, 1}, Scan{125, 10, 0, 1}, Scan{11, 10, 1, 0}, Scan{11, 99, 1, 0}})
        {
            uint32_t drawn = 0;
            for (uint32_t x = scan.x, y = scan.y; visible.Contains(int32_t(x), int32_t(y)); x += scan.dx, y += scan.dy)
                drawn += std::memcmp(PixelAt(target, x, y), PixelAt(before, x, y), depth / 8) != 0;
            EXPECT_GT(drawn, 0u) << scan.x << "," << scan.y;
        }

        // Without the override the frame's edges are the only limit.
        target.DrawLine(150, 120, 190, 120, ColorWhite);
        target.DrawLineSubPixel(150.0f, 130.5f, 190.0f, 130.5f, ColorWhite);
        target.SetPixel(199, 149, ColorWhite);
        for (auto [x, y] : {std::pair{170u, 120u}, std::pair{170u, 130u}, std::pair{199u, 149u}})
            EXPECT_NE(std::memcmp(PixelAt(target, x, y), PixelAt(before, x, y), depth / 8), 0) << x << "," << y;
    }
}

// A scene of draws that cross an area's sides at every kind: translucent
// fills (whose 16-bit blend depends on where a row starts), blits with
// alpha, a tiled-looking row of copies, slanting and straight lines,
// sub-pixel lines alone and in runs, pixels, and a layer drawn into dirty
// cells only. One
// sprite sits at `spriteX`.
void DrawAreaScene(CDirtyRectFrame& target, CFrame& sprite, CFrame& shaded, int spriteX)
{
    CBlitType* normal = BlitType_GetNormal();
    CBlitType* mask = BlitType_Get(1);
    const FrameRect wide{3, 20, 190, 70};
    target.FillRect(&wide, CColor(200, 40, 90, 130));
    const FrameRect narrow{61, 30, 66, 120};
    target.FillRect(&narrow, CColor(10, 220, 30, 77));
    for (int x = -7; x < 200; x += 23)
        target.DrawAt(&shaded, x, 41, mask);
    target.DrawAt(&sprite, spriteX, 50, normal);
    target.DrawLine(0, 0, 199, 149, ColorWhite);
    target.DrawLine(5, 60, 180, 60, CColor(0, 0, 255, 255));
    target.DrawLine(70, 5, 70, 140, CColor(0, 255, 0, 255));
    target.DrawLineSubPixel(10.25f, 140.5f, 190.75f, 15.5f, ColorWhite);
    // Outlines of many short segments in runs: one across every side of the
    // area, one across the frame's top right corner.
    std::vector<SubPixelSegment> outline;
    for (const auto& [cx, cy] : {std::pair{84.5f, 55.25f}, std::pair{190.0f, 4.0f}})
        for (int i = 0; i < 300; ++i)
        {
            const auto at = [&](int k) {
                const double turn = 2.0 * 3.141592653589793 * double(k) / 300.0;
                return std::pair{cx + float(40.0 * std::cos(turn)), cy + float(18.0 * std::sin(turn))};
            };
            const auto [x1, y1] = at(i);
            const auto [x2, y2] = at(i + 1);
            outline.push_back({x1, y1, x2, y2});
        }
    target.DrawLinesSubPixel(outline.data(), uint32_t(outline.size()), CColor(155, 40, 220, 200));
    target.SetPixel(80, 55, ColorWhite);
    target.SetMarkMode(CDirtyRectFrame::DrawIntoDirtyCellsOnly);
    target.DrawAt(&shaded, 40, 45, mask);
    target.SetMarkMode(CDirtyRectFrame::MarkCurrentBuffer);
}

TEST_F(CDirtyRectFrameTest, AnAreaRedrawChangesOnlyTheAreaAndAsAWholeDrawDoes)
{
    for (uint32_t depth : {16u, 32u})
    {
        SCOPED_TRACE(depth);
        CFrame background;
        background.Create(200, 150, depth);
        FillRandomOpaque(background, 3);
        CFrame shaded;
        MakePattern32(shaded, 30, 20, 150);
        CFrame piece;
        piece.Create(20, 12, depth);
        piece.DrawAt(&sprite, 0, 0, BlitType_GetNormal());

        // A frame on the background with the scene drawn whole, the sprite at x.
        const auto drawnWhole = [&](CDirtyRectFrame& frame, int spriteX) {
            frame.Create(200, 150, depth);
            frame.SetBufferCount(1);
            frame.SetBackgroundFrame(&background);
            frame.Clear();
            DrawAreaScene(frame, piece, shaded, spriteX);
        };
        CDirtyRectFrame composed;
        drawnWhole(composed, 64);
        CFrame before;
        before.Create(200, 150, depth);
        before.DrawAt(&composed, 0, 0, BlitType_GetNormal());
        composed.CopyDirtyToScreen(&before, BlitType_GetNormal());
        composed.CopyDirtyToScreen(&before, BlitType_GetNormal());

        // The sprite moves within the area: only the area is drawn again.
        const FrameRect area{60, 44, 110, 68};
        composed.BeginAreaRedraw(area);
        EXPECT_TRUE(composed.IsRedrawingArea());
        DrawAreaScene(composed, piece, shaded, 80);
        EXPECT_TRUE(composed.EndAreaRedraw());

        CDirtyRectFrame whole;
        drawnWhole(whole, 80);
        uint32_t differ = 0;
        uint32_t outsideChanged = 0;
        CColor a, b, c;
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 200; ++x)
            {
                composed.GetPixelColor(x, y, &a);
                whole.GetPixelColor(x, y, &b);
                before.GetPixelColor(x, y, &c);
                if (area.Contains(x, y))
                    differ += a.pixel != b.pixel || a.red != b.red || a.green != b.green || a.blue != b.blue;
                else
                    outsideChanged += a.red != c.red || a.green != c.green || a.blue != c.blue;
            }
        EXPECT_EQ(differ, 0u) << "the area is drawn as a whole draw draws it";
        EXPECT_EQ(outsideChanged, 0u) << "nothing outside the area changes";
        // Only the area is to be copied to the screen.
        uint32_t runs = 0;
        composed.GetChangedGrid(0).ForEachRun([&](const FrameRect& run) {
            ++runs;
            EXPECT_TRUE(run.left >= area.left && run.right <= area.right && run.top >= area.top &&
                        run.bottom <= area.bottom)
                << RecordingFrame::Rect(run);
        });
        EXPECT_GT(runs, 0u);

        // A drawing that cannot be kept to the area spoils it.
        composed.BeginAreaRedraw(area);
        composed.Fill(ColorWhite);
        EXPECT_FALSE(composed.EndAreaRedraw());
    }
}

} // namespace
