/*
 * Checks the 2D outline from its points to what is derived from them (bounds, edge normals,
 * lengths, turn flags), then editing, distance queries and the text and binary forms. Many
 * expected values come from one square of side 10 whose last point repeats the first. That repeat
 * is what makes a shape closed, and edits to either end must keep the two equal. Refused input is
 * read into a polygon that already holds the square, so a count of 0 shows that the old points
 * went as well.
 */
#include "foundation/Polygon2D.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "foundation/CFile.h"
#include "foundation/CFileBuf.h"
#include "foundation/DString.h"
#include "foundation/FileFlags.h"

namespace
{

Polygon2D Make(std::initializer_list<Vector2D> points)
{
    Polygon2D p;
    p.SetPoints(points.begin(), uint32_t(points.size()));
    return p;
}

Polygon2D Square()
{
    return Make({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
}

std::vector<Vector2D> Points(const Polygon2D& p)
{
    return std::vector<Vector2D>(p.GetPoints(), p.GetPoints() + p.GetCount());
}

void ExpectPoints(const Polygon2D& p, std::initializer_list<Vector2D> expected)
{
    // A failed ASSERT leaves only this helper, not the calling test; it keeps the loop from asking
    // for points that are not there.
    ASSERT_EQ(p.GetCount(), expected.size());
    uint32_t i = 0;
    for (const Vector2D& e : expected)
    {
        EXPECT_FLOAT_EQ(p.GetPoint(i).x, e.x) << "point " << i;
        EXPECT_FLOAT_EQ(p.GetPoint(i).y, e.y) << "point " << i;
        ++i;
    }
}

TEST(Polygon2D, SquareHasBoundsNormalsFlagsAndContainment)
{
    const Polygon2D square = Square();
    EXPECT_TRUE(square.IsClosed());
    EXPECT_EQ(square.GetLeft(), 0);
    EXPECT_EQ(square.GetTop(), 0);
    EXPECT_EQ(square.GetRight(), 10);
    EXPECT_EQ(square.GetBottom(), 10);
    // Edge 0 runs from (0, 0) to (10, 0), and top is the smaller y, so the normal (0, -1) points
    // out of the square.
    EXPECT_EQ(square.GetEdges()[0].normalX, 0.0f);
    EXPECT_EQ(square.GetEdges()[0].normalY, -1.0f);
    EXPECT_EQ(square.GetEdges()[0].length, 10.0f);
    EXPECT_EQ(square.GetFlags(), uint32_t(Polygon2D::kTurnsOnceClockwise));
    // The repeated first point must not weigh twice: the plain mean of all five points would be
    // (4, 4).
    EXPECT_FLOAT_EQ(square.GetCentroid().x, 5.0f);
    EXPECT_FLOAT_EQ(square.GetCentroid().y, 5.0f);

    struct Case
    {
        float x, y;
        bool inside;
    };
    // A point on the right side sums to 0: vertices at its x count as left of it.
    for (const Case& c :
         {Case{5, 5, true}, Case{0, 5, true}, Case{10, 5, false}, Case{11, 5, false}, Case{5, -0.5f, false}})
        EXPECT_EQ(square.ContainsPoint(c.x, c.y), c.inside) << c.x << "," << c.y;

    // A straight vertex in the middle of a side is a non-positive turn.
    const Polygon2D straight = Make({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    EXPECT_EQ(straight.GetFlags(), uint32_t(Polygon2D::kMixedTurns | Polygon2D::kTurnsOnceClockwise));
    // Points sharing one x get a bound one unit wide.
    const Polygon2D line = Make({{3, 0}, {3, 8}});
    EXPECT_EQ(line.GetLeft(), 3);
    EXPECT_EQ(line.GetRight(), 4);
    EXPECT_EQ(line.GetFlags(), 0u);
}

TEST(Polygon2D, EditingKeepsClosedShapesClosedAndRespectsTheLimit)
{
    Polygon2D p = Square();
    p.InsertPoint(10, 0, 1); // equal to the point at the index: nothing
    EXPECT_EQ(p.GetCount(), 5u);
    // The new point goes in after the given index, so (10, 5) becomes the third point.
    p.InsertPoint(10, 5, 1);
    ExpectPoints(p, {{0, 0}, {10, 0}, {10, 5}, {10, 10}, {0, 10}, {0, 0}});

    p = Square();
    // Point 0 goes together with its repeat at the end, and the new first point (10, 0) is
    // repeated instead: five points become four.
    p.RemovePoint(0);
    ExpectPoints(p, {{10, 0}, {10, 10}, {0, 10}, {10, 0}});
    EXPECT_TRUE(p.IsClosed());

    p = Square();
    p.SetPoint(0, -2, -3);
    EXPECT_EQ(Points(p).back().x, -2.0f);
    // Point 4 is the repeat of point 0, so moving it from (-2, -3) to (-1, -2) moves the first
    // point too, and the bounds follow.
    p.MovePoint(4, 1, 1);
    EXPECT_EQ(p.GetPoint(0).x, -1.0f);
    EXPECT_EQ(p.GetPoint(0).y, -2.0f);
    EXPECT_EQ(p.GetLeft(), -1);

    Polygon2D open = Make({{0, 0}, {4, 0}});
    open.CloseShape();
    EXPECT_TRUE(open.IsClosed());
    open.CloseShape();
    EXPECT_EQ(open.GetCount(), 3u);

    Polygon2D big;
    // The x values differ because a point equal to the one at the index is not inserted, and the
    // limit would then not be reached.
    for (int i = 0; i < 301; ++i)
        big.InsertPoint(float(i), 0, -1);
    EXPECT_EQ(big.GetCount(), Polygon2D::kMaxPoints);

    Polygon2D one = Make({{1, 1}});
    one.RemovePoint(0);
    EXPECT_EQ(one.GetCount(), 0u);
    EXPECT_EQ(one.GetPoints(), nullptr);
}

TEST(Polygon2D, InflateMovesEdgesOutwards)
{
    Polygon2D p = Square();
    // Each side moves 1 along its normal, so a corner moves 1 on both axes, from (0, 0) to (-1,
    // -1). A negative amount moves the sides back in.
    p.Inflate(1);
    ExpectPoints(p, {{-1, -1}, {11, -1}, {11, 11}, {-1, 11}, {-1, -1}});
    p.Inflate(-1);
    ExpectPoints(p, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
}

TEST(Polygon2D, NearestPointEdgeAndPathQueries)
{
    const Polygon2D p = Square();
    // The distance comes back squared: from (9, 1) to corner 1 at (10, 0) it is 1 + 1 = 2. The
    // last argument is an index to leave out, -1 for none; without corner 1, points 0, 2 and 4 tie
    // at 82.
    float d2 = 0;
    EXPECT_EQ(p.FindNearestPoint({9, 1}, &d2, -1), 1);
    EXPECT_FLOAT_EQ(d2, 2.0f);
    EXPECT_EQ(p.FindNearestPoint({9, 1}, nullptr, 1), 0); // ties keep the first
    // The search has a limit: a point about 1e5 away from the square finds no corner.
    EXPECT_EQ(p.FindNearestPoint({1e5f, 0}, nullptr, -1), -1);

    float distance = 0;
    float along = 0;
    EXPECT_EQ(p.FindNearestEdge({12, 4}, 3, &distance, -1, &along), 1);
    EXPECT_FLOAT_EQ(distance, 2.0f);
    EXPECT_FLOAT_EQ(along, 4.0f);
    // With edge 1 left out, the nearest place is the corner (10, 0), about 4.47 away and beyond
    // the reach of 3.
    EXPECT_EQ(p.FindNearestEdge({12, 4}, 3, &distance, 1, &along), -1);
    EXPECT_TRUE(p.IsPointNear(12, 4, 3));
    EXPECT_FALSE(p.IsPointNear(14, 4, 3));

    EXPECT_FLOAT_EQ(p.GetPathLength(0), 40.0f);
    // The length runs from the given point to the last one, here over two sides of 10.
    EXPECT_FLOAT_EQ(p.GetPathLength(2), 20.0f);
    Vector2D at;
    p.GetPointOnEdge(1, 2.5f, &at);
    EXPECT_FLOAT_EQ(at.x, 10.0f);
    EXPECT_FLOAT_EQ(at.y, 2.5f);

    // The offset ends up in whole units, 2.4 as 2 and -3.6 as -4, where cutting off the fraction
    // would give -3. So bottom is 10 - 4 = 6.
    const FrameRect bounds = p.GetBounds({2.4f, -3.6f});
    EXPECT_EQ(bounds.left, 2);
    EXPECT_EQ(bounds.top, -4);
    EXPECT_EQ(bounds.right, 12);
    EXPECT_EQ(bounds.bottom, 6);
}

TEST(Polygon2D, TextFormRoundTripsAndReadsMalformedTextAsFarAsItParses)
{
    const Polygon2D p = Make({{10, 20}, {30, 20}, {-1.5f, 0.25f}});
    DString text;
    p.ToText(text);
    EXPECT_STREQ(text.CStr(), "10, 20, 30, 20, -1.5, 0.25");
    Polygon2D back;
    back.FromText(text.CStr());
    EXPECT_EQ(Points(back).size(), 3u);
    ExpectPoints(back, {{10, 20}, {30, 20}, {-1.5f, 0.25f}});

    Polygon2D().ToText(text);
    EXPECT_STREQ(text.CStr(), "");

    // Whole pairs read before the text stops parsing are kept and a number without a partner is
    // dropped, so "1, 2, 3" gives one point. A point that repeats the one before it is not kept
    // either.
    struct Case
    {
        const char* text;
        uint32_t count;
    };
    // A coordinate out of range or not finite refuses the whole outline.
    for (const Case& c : {Case{"1, 2, 3, 4", 2}, Case{"1e2, 5", 0}, Case{"1, 2, 3", 1}, Case{"x", 0}, Case{"", 0},
                          Case{"1, 2, 1, 2", 1}, Case{"1, 2, 9.9e28, 4, 5, 6", 0}, Case{"1, 2, 3, nan, 5, 6", 0},
                          Case{"inf, 2, 3, 4", 0}, Case{"1, 2, 3, -100001", 0}, Case{"1, 2, 3, -100000", 2}})
    {
        Polygon2D q = Square();
        q.FromText(c.text);
        EXPECT_EQ(q.GetCount(), c.count) << c.text;
    }
}

class Polygon2DBinary : public ::testing::Test
{
protected:
    CFile file;
    void SetUp() override { file.AttachStream(new CFileBuf, kFileRead | kFileWrite); }
    // Writing leaves the position behind the last byte, so a test must come back here before it
    // reads.
    void Rewind() { file.Seek(0); }
};

TEST_F(Polygon2DBinary, RoundTripsAndWritesTwelveBytesForNoPoints)
{
    Polygon2D().WriteBinary(file);
    EXPECT_EQ(file.GetSize(), 12u);
    const Polygon2D p = Make({{1.25f, -2}, {3, 4}});
    p.WriteBinary(file);
    Rewind();
    Polygon2D q = Square();
    EXPECT_TRUE(q.ReadBinary(file));
    EXPECT_EQ(q.GetCount(), 0u);
    // The second outline is found only if the first read used up exactly the 12 bytes of the empty
    // one.
    EXPECT_TRUE(q.ReadBinary(file));
    ExpectPoints(q, {{1.25f, -2}, {3, 4}});
    EXPECT_EQ(q.GetEdges()[0].length, p.GetEdges()[0].length);
}

TEST_F(Polygon2DBinary, RefusesWrongHeadersAndCountsPastTheBytesOrTheLimit)
{
    // Six letters and a zero byte, the version in byte 7, then the point count in four bytes, low
    // byte first.
    const uint8_t good[12] = {'P', 'O', 'L', 'Y', '2', 'D', 0, 7, 1, 0, 0, 0};
    struct Case
    {
        // 12 lies past the header and means no patch: that row fails only because its one point
        // needs 8 bytes and has 4.
        uint32_t patchAt;
        uint8_t value;
        uint32_t pointBytes;
    };
    // A wrong tag, a wrong version, one point announced but four bytes
    // there, 301 points announced with all their bytes.
    for (const Case& c : {Case{0, 'X', 8}, Case{7, 6, 8}, Case{12, 0, 4}, Case{8, 45, 8 * 301}})
    {
        // Hides the fixture's file, so that each row starts with an empty one.
        CFile file;
        file.AttachStream(new CFileBuf, kFileRead | kFileWrite);
        uint8_t header[12];
        std::memcpy(header, good, 12);
        if (c.patchAt < 12)
            header[c.patchAt] = c.value;
        if (c.patchAt == 8)
            header[9] = 1; // 45 + 256 = 301
        file.Write(header, 12);
        std::vector<uint8_t> body(c.pointBytes, 0);
        file.Write(body.data(), uint32_t(body.size()));
        file.Seek(0);
        Polygon2D p = Square();
        EXPECT_FALSE(p.ReadBinary(file)) << c.patchAt;
        EXPECT_EQ(p.GetCount(), 0u);
    }
}

TEST_F(Polygon2DBinary, RefusesCoordinatesNotFiniteOrOutOfRange)
{
    // Bounds in integers must hold every point read: a coordinate of 9.9e28
    // once overflowed them.
    for (float bad : {9.90352e28f, -1.0e6f, std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN(), 100000.5f})
    {
        for (bool inX : {true, false})
        {
            CFile file;
            file.AttachStream(new CFileBuf, kFileRead | kFileWrite);
            // The bad value sits in the middle point, so a count of 0 also shows that the good
            // point before it is not kept.
            Make({{1, 2}, {inX ? bad : 3.0f, inX ? 4.0f : bad}, {5, 6}}).WriteBinary(file);
            file.Seek(0);
            Polygon2D p = Square();
            EXPECT_FALSE(p.ReadBinary(file)) << bad;
            EXPECT_EQ(p.GetCount(), 0u);
        }
    }
    // The limit itself is allowed: 100000 passes where 100000.5 is refused, and a float holds both
    // exactly.
    Make({{-100000.0f, 100000.0f}, {3, 4}}).WriteBinary(file);
    Rewind();
    Polygon2D edge;
    EXPECT_TRUE(edge.ReadBinary(file));
    EXPECT_EQ(edge.GetBounds({0.0f, 0.0f}).left, -100000);
}

} // namespace
