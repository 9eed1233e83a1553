// Where each drawing call may change its target's pixels, learnt without
// drawing: never less than the call changes when drawn.
#include "images/CFootprintFrame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "tests/images/FrameTestHelpers.h"
#include "tests/images/RecordingFrame.h"
#include "tests/support/FrameHash.h"

namespace
{

// The target starts cleared at 100 by 80, and the expected rectangles below are cut to that size.
class CFootprintFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PrepareFrameTests();
        target.Create(100, 80, 16);
        target.Clear();
        sprite.Create(20, 12, 16);
        sprite.Fill(CColor(200, 40, 90, 255));
    }

    // Gives the rectangles as "left,top,right,bottom" in the order noted, which makes failures
    // readable. Right and bottom are exclusive: pixel (99, 79) is "99,79,100,80".
    std::vector<std::string> Rects(const CFootprintFrame& footprint) const
    {
        std::vector<std::string> rects;
        for (const FrameRect& r : footprint.GetRects())
            rects.push_back(RecordingFrame::Rect(r));
        return rects;
    }

    CFrame target;
    CFrame sprite;
};

TEST_F(CFootprintFrameTest, EachCallNotesWhereItMayDrawAndDrawsNothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The largest int: widening a rectangle by one pixel from here would overflow if it were not
    // limited first.
    const int far = std::numeric_limits<int>::max();
    // Each call takes the interface, so the same function can run on the footprint and then on a
    // real frame.
    struct Row
    {
        const char* call;
        std::function<void(CFrameInterface&)> draw;
        std::vector<std::string> rects;
    };
    // The blit covers columns -5 to 15 and is cut at 0. Whole-number lines are widened by a pixel
    // on each side: 10 to 40 becomes 9 to 42, the right edge being exclusive. Sub-pixel ends fit
    // rounding outwards with a margin: 5.5 gives 5 - 1 = 4 and 90.75 gives 91 + 2 = 93.
    const std::vector<Row> rows = {
        {"a blit, cut to the frame",
         [&](CFrameInterface& f) { f.DrawAt(&sprite, -5, 10, BlitType_GetNormal()); },
         {"0,10,15,22"}},
        {"a line", [](CFrameInterface& f) { f.DrawLine(10, 10, 40, 30, ColorWhite); }, {"9,9,42,32"}},
        {"a line backwards", [](CFrameInterface& f) { f.DrawLine(40, 30, 10, 10, ColorWhite); }, {"9,9,42,32"}},
        {"a sub-pixel line",
         [](CFrameInterface& f) { f.DrawLineSubPixel(5.5f, 60.25f, 90.75f, 70.5f, ColorWhite); },
         {"4,59,93,73"}},
        {"a run of sub-pixel lines",
         [](CFrameInterface& f) {
             // Each segment notes its own rectangle, and one without length still gets 49 to 52.
             const SubPixelSegment run[] = {{1.0f, 1.0f, 3.0f, 2.0f}, {50.0f, 50.0f, 50.0f, 50.0f}};
             f.DrawLinesSubPixel(run, 2, ColorWhite);
         },
         {"0,0,5,4", "49,49,52,52"}},
        {"a pixel in the last corner", [](CFrameInterface& f) { f.SetPixel(99, 79, ColorWhite); }, {"99,79,100,80"}},
        {"a filled rectangle", [](CFrameInterface& f) { f.FillRectXY(20, 20, 30, 25, ColorWhite); }, {"20,20,30,25"}},
        {"a cleared rectangle",
         [](CFrameInterface& f) {
             f.ClearRect(RectArg{{90, 70, 120, 90}});
         },
         {"90,70,100,80"}},
        {"a fill of the frame", [](CFrameInterface& f) { f.Fill(ColorWhite); }, {"0,0,100,80"}},
        {"a transformed blit",
         [&](CFrameInterface& f) {
             // A turned sprite is noted as the whole frame, not as its exact bounds; too much is
             // allowed, too little is not.
             BlitXParams params;
             params.source = &sprite;
             params.x = 50.0f;
             params.y = 40.0f;
             params.angle = 30.0f;
             f.BlitX(&params);
         },
         {"0,0,100,80"}},
        {"drawing off the frame",
         [&](CFrameInterface& f) {
             // Calls wholly off the frame add no rectangle, not even an empty one.
             f.DrawLine(-50, -50, -10, -10, ColorWhite);
             f.DrawAt(&sprite, 200, 10, BlitType_GetNormal());
             f.SetPixel(-1, 5, ColorWhite);
         },
         {}},
        {"a line to the far end of the numbers",
         [&](CFrameInterface& f) { f.DrawLine(far, far, 50, 70, ColorWhite); },
         {"49,69,100,80"}},
        {"a sub-pixel line with no number in it",
         [&](CFrameInterface& f) { f.DrawLineSubPixel(nan, 1.0f, 5.0f, 5.0f, ColorWhite); },
         {}},
    };
    const uint64_t untouched = FrameHash(target);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.call);
        // Rectangles pile up in a footprint, so each row needs its own.
        CFootprintFrame footprint(target);
        row.draw(footprint);
        EXPECT_EQ(Rects(footprint), row.rects);
        EXPECT_EQ(FrameHash(target), untouched) << "the target is left as it was";

        // Drawn for real, the call changes no pixel outside what was noted.
        CFrame drawn;
        // Same size and depth as the target, so the real drawing is clipped at the same edges.
        drawn.Create(100, 80, 16);
        drawn.Clear();
        row.draw(drawn);
        uint32_t outside = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 100; ++x)
            {
                // The frame starts cleared, so a nonzero pixel is a drawn one. Clearing leaves
                // zeros and adds nothing here; its row rests on the rectangle compared above.
                if (Pixel16(drawn, uint32_t(x), uint32_t(y)) == 0)
                    continue;
                bool noted = false;
                for (const FrameRect& r : footprint.GetRects())
                    noted = noted || r.Contains(x, y);
                // Counts pixels outside every noted rectangle. The check runs one way only: noted
                // pixels that stay undrawn are fine.
                outside += !noted;
            }
        EXPECT_EQ(outside, 0u);
    }
}

TEST_F(CFootprintFrameTest, RawBitsAreNoneAndCountAsTheWholeFrame)
{
    CFootprintFrame footprint(target);
    // Writes through a raw pointer could not be followed, so none is given out. The request still
    // notes the whole frame, even for a rectangle of one pixel, and the two requests leave two
    // equal entries.
    EXPECT_EQ(footprint.GetBitsForRect(RectArg{{1, 1, 2, 2}}), nullptr);
    EXPECT_EQ(footprint.GetBits(), nullptr);
    EXPECT_EQ(Rects(footprint), (std::vector<std::string>{"0,0,100,80", "0,0,100,80"}));
    // Nor does it hand out its target to draw past it.
    EXPECT_EQ(footprint.GetUnderlyingFrame(), &footprint);
    // Its size is the target's, whatever target it is given; never none.
    footprint.SetTarget(nullptr);
    // A null target leaves the former one's size in force, so callers still find 100 here.
    EXPECT_EQ(footprint.GetWidth(), 100);
    CFrame small;
    small.Create(10, 10, 16);
    footprint.SetTarget(&small);
    EXPECT_EQ(footprint.GetWidth(), 10);
}

} // namespace
