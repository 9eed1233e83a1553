// Circles and arcs, counted as the sub-pixel lines they hand to the frame.
#include "images/CircleDrawing.h"

#include <gtest/gtest.h>

#include "tests/images/RecordingFrame.h"

namespace
{

TEST(CircleDrawingTest, SegmentCountFollowsTheLargerRadius)
{
    struct Case
    {
        float radius;
        float aspect;
        size_t segments;
    };
    // The expected counts fit a quarter of the larger radius, held between 10 and 25: 60 gives 15,
    // radius 40 at aspect 2 reaches 80 and gives 20, 3 is raised to 10 and 200 is cut to 25.
    for (const Case& c :
         {Case{20, 1, 10}, Case{60, 1, 15}, Case{200, 1, 25}, Case{40, 2, 20}, Case{3, 1, 10}, Case{103, 1, 25}})
    {
        RecordingFrame frame;
        const float centre[2] = {50, 40};
        if (c.aspect == 1.0f)
            DrawCircle(&frame, centre, c.radius, ColorWhite);
        else
            DrawEllipseArc(&frame, centre, c.radius, c.aspect, ColorWhite, 0.0f, 6.2831855f, false);
        EXPECT_EQ(frame.Count("DrawLineSubPixel"), c.segments) << c.radius << " x " << c.aspect;
        EXPECT_EQ(frame.calls.size(), c.segments);
        // A closed chain: each segment starts where the last one ended.
        for (size_t i = 1; i < frame.subPixelLines.size(); ++i)
        {
            EXPECT_EQ(frame.subPixelLines[i].x1, frame.subPixelLines[i - 1].x2);
            EXPECT_EQ(frame.subPixelLines[i].y1, frame.subPixelLines[i - 1].y2);
        }
        // A full turn must come back to angle zero, the rightmost point; the tolerance allows for
        // two pi not being exact in a float.
        EXPECT_NEAR(frame.subPixelLines.back().x2, centre[0] + c.radius, 0.01f);
    }
}

TEST(CircleDrawingTest, ArcWithSpokesRunsClockwiseFromTheCentre)
{
    RecordingFrame frame;
    const float centre[2] = {100, 50};
    DrawEllipseArc(&frame, centre, 20, 1.5f, ColorWhite, 0.0f, 1.5707964f, true);
    const auto& lines = frame.subPixelLines;
    ASSERT_EQ(lines.size(), 12u); // 10 segments and two spokes
    EXPECT_EQ(lines.front().x1, 100.0f);
    EXPECT_EQ(lines.front().y1, 50.0f);
    EXPECT_FLOAT_EQ(lines.front().x2, 120.0f);
    EXPECT_FLOAT_EQ(lines.front().y2, 50.0f);
    // The closing spoke also runs outwards from the centre, to the arc's end at 50 + 20 * 1.5 =
    // 80, as the aspect stretches only the vertical radius.
    EXPECT_EQ(lines.back().x1, 100.0f);
    EXPECT_NEAR(lines.back().x2, 100.0f, 0.05f);
    EXPECT_NEAR(lines.back().y2, 80.0f, 0.05f); // down the screen: clockwise

    // An arc of no length still gives 12 lines, and as spokes and segments alike end on the one
    // arc point, their ends compare exactly.
    RecordingFrame same;
    DrawEllipseArc(&same, centre, 20, 1.0f, ColorWhite, 1.0f, 1.0f, true);
    ASSERT_EQ(same.subPixelLines.size(), 12u);
    for (const auto& l : same.subPixelLines)
    {
        EXPECT_EQ(l.x2, same.subPixelLines[0].x2);
        EXPECT_EQ(l.y2, same.subPixelLines[0].y2);
    }
}

} // namespace
