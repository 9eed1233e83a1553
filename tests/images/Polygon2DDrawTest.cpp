// Polygon outlines as the frame calls they make. The edge labels' digits
// come with the fonts; here only their placement is checked.
#include <gtest/gtest.h>

#include "RecordingFrame.h"
#include "foundation/Polygon2D.h"
#include "images/PolygonLabelStandIn.h"

namespace {

std::vector<std::string> g_labels;

void RecordLabel(CFrameInterface*, int x, int y, int32_t value, uint32_t align)
{
    g_labels.push_back(std::to_string(value) + "@" + std::to_string(x) + "," + std::to_string(y) + "/" +
                       std::to_string(align));
}

Polygon2D Square()
{
    const Vector2D points[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    Polygon2D p;
    p.SetPoints(points, 5);
    return p;
}

TEST(Polygon2DDrawTest, EdgesAreSubPixelLinesMovedByThePosition)
{
    const Polygon2D square = Square();
    RecordingFrame all;
    square.Draw(&all, 100, 50, ColorWhite, false, false);
    ASSERT_EQ(all.calls.size(), 4u);
    EXPECT_EQ(all.calls[0], "DrawLineSubPixel 100,50,110,50");
    EXPECT_EQ(all.calls[3], "DrawLineSubPixel 100,60,100,50");

    RecordingFrame open;
    square.Draw(&open, 0, 0, ColorWhite, false, true);
    EXPECT_EQ(open.Count("DrawLineSubPixel"), 3u);

    const Vector2D two[] = {{1, 1}, {2, 2}};
    Polygon2D line;
    line.SetPoints(two, 2);
    RecordingFrame none;
    line.Draw(&none, 0, 0, ColorWhite, false, true);
    EXPECT_TRUE(none.calls.empty());
}

TEST(Polygon2DDrawTest, SinglePointIsAPixelInASquare)
{
    const Vector2D one[] = {{2.6f, 3.2f}};
    Polygon2D point;
    point.SetPoints(one, 1);
    RecordingFrame frame;
    point.Draw(&frame, 10, 20, ColorWhite, false, false);
    ASSERT_FALSE(frame.calls.empty());
    EXPECT_EQ(frame.calls[0], "SetPixel 13,23");
    EXPECT_GT(frame.calls.size(), 1u); // the outline from (8, 18) to (18, 28)
}

TEST(Polygon2DDrawTest, LabelsSitHalfAFontOutsideEachEdge)
{
    g_labels.clear();
    PolygonLabel_SetDrawer(&RecordLabel, 12);
    RecordingFrame frame;
    Square().Draw(&frame, 100, 50, ColorWhite, true, false);
    PolygonLabel_SetDrawer(nullptr, 0);
    // Edge 0 starts at (0, 0) with normal (0, -1): 6 up, then 6 more up.
    ASSERT_EQ(g_labels.size(), 4u);
    EXPECT_EQ(g_labels[0], "0@100,38/1");
    EXPECT_EQ(g_labels[1], "1@116,44/1"); // (10, 0) + (6, 0), up 6
}

}  // namespace
