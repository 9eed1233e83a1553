// Polygon outlines as the frame calls they make, and their edge labels as
// digits in the label font.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/images/KnownWidthFont.h"
#include "tests/images/RecordingFrame.h"
#include "foundation/Polygon2D.h"
#include "images/PolygonLabelFont.h"

namespace
{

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

TEST(Polygon2DDrawTest, LabelsAreDigitsHalfAFontOutsideEachEdge)
{
    KnownWidthFont font; // point size 12; digits 8 wide ('1': 6), 8 high
    CFrame target;
    target.Create(200, 120, 32);
    RecordingFrame frame;
    frame.SetTarget(&target);
    PolygonLabel_SetFont(&font);
    Square().Draw(&frame, 100, 50, ColorWhite, true, false);
    PolygonLabel_SetFont(nullptr);

    // Each label is centred on the edge's first point plus the normal times
    // 6, moved up 6: edge 0 at (100, 38), 1 at (116, 44), 2 at (110, 60),
    // 3 at (94, 54).
    struct Label
    {
        const char* blit;
        uint32_t x, y;
    };
    const Label labels[] = {{"Blit 0,0,8,8 96,38,104,46", 99, 41},
                            {"Blit 0,0,6,8 113,44,119,52", 115, 47},
                            {"Blit 0,0,8,8 106,60,114,68", 109, 63},
                            {"Blit 0,0,8,8 90,54,98,62", 93, 57}};
    std::vector<std::string> blits;
    for (const std::string& call : frame.calls)
        if (call.compare(0, 4, "Blit") == 0)
            blits.push_back(call);
    ASSERT_EQ(blits.size(), 4u);
    for (uint32_t edge = 0; edge < 4; ++edge)
    {
        EXPECT_EQ(blits[edge], labels[edge].blit) << "edge " << edge;
        EXPECT_EQ(Pixel32(target, labels[edge].x, labels[edge].y), 0xFF000000u | ('0' + edge)) << "edge " << edge;
    }

    // Without a label font the outline has no labels.
    RecordingFrame plain;
    Square().Draw(&plain, 100, 50, ColorWhite, true, false);
    EXPECT_EQ(plain.calls.size(), 4u);
}

} // namespace
