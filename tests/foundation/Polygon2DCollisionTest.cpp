#include <gtest/gtest.h>

#include "foundation/Polygon2D.h"
#include "foundation/SweepMove.h"
#include "foundation/SweepResult.h"

namespace
{

Polygon2D Make(std::initializer_list<Vector2D> points)
{
    Polygon2D p;
    p.SetPoints(points.begin(), uint32_t(points.size()));
    return p;
}

Polygon2D Square(float size = 10)
{
    return Make({{0, 0}, {size, 0}, {size, size}, {0, size}, {0, 0}});
}

SweepMove Move(float dx, float dy)
{
    SweepMove m{};
    m.direction.SetFromVector(Vector2D{dx, dy});
    return m;
}

SweepResult Fresh()
{
    SweepResult r{};
    r.Reset();
    return r;
}

constexpr Vector2D kOrigin{0, 0};

// One edge from (0, 0) to (10, 0): its normal (0, -1) faces points above it.
TEST(Polygon2DCollision, VertexNearAnEdgeReportsTheOverlapDepth)
{
    const Polygon2D edge = Make({{0, 0}, {10, 0}});
    struct Case
    {
        Vector2D point;
        Vector2D move;
        bool hit;
        float t;
        Vector2D normal;
    };
    const Case cases[] = {
        {{5, -1.05f}, {0, 5}, true, 0.0f, {0, -1}},                  // inside radius plus margin: touching
        {{5, -0.5f}, {0, 5}, true, -0.5f, {0, -1}},                  // half the radius deep
        {{5, 0}, {0, 5}, true, -1.0f, {0, -1}},                      // on the edge: the edge's own normal
        {{-0.6f, -0.8f}, {0.6f, 0.8f}, true, -0.0f, {-0.6f, -0.8f}}, // past the end, towards it
        {{-0.5f, -0.5f}, {-8, 6}, false, 1.0f, {}},                  // past the end, moving off it
        {{5, -11}, {0, 10}, false, 1.0f, {}},                        // offset edge crossed exactly at the end
    };
    for (const Case& c : cases)
    {
        SweepResult r = Fresh();
        const SweepMove m = Move(c.move.x, c.move.y);
        EXPECT_EQ(edge.CollideLine(kOrigin, c.point, m, r), c.hit) << c.point.x << "," << c.point.y;
        EXPECT_NEAR(r.t, c.t, 1e-6f) << c.point.x << "," << c.point.y;
        if (c.hit)
        {
            EXPECT_NEAR(r.normal.x, c.normal.x, 1e-6f);
            EXPECT_NEAR(r.normal.y, c.normal.y, 1e-6f);
            EXPECT_EQ(r.offset.x, 0.0f);
            EXPECT_EQ(r.offset.y, 0.0f);
        }
    }
}

TEST(Polygon2DCollision, SquareMovingAtAWallStopsAtTheVertexRadius)
{
    const Polygon2D wall = Make({{15, 20}, {15, -10}}); // faces left
    SweepResult r = Fresh();
    EXPECT_TRUE(Square().Collide(kOrigin, wall, kOrigin, Move(10, 0), r));
    EXPECT_EQ(r.t, (5.0f - 1.0f) / 10.0f);
    EXPECT_EQ(r.normal.x, -1.0f);
    EXPECT_EQ(r.normal.y, 0.0f);
    EXPECT_FLOAT_EQ(r.offset.x, 4.0f);

    // A result gathers the earliest contact over several tests, in any order.
    const Polygon2D nearer = Make({{13, 20}, {13, -10}});
    for (bool nearerFirst : {true, false})
    {
        SweepResult both = Fresh();
        const Polygon2D& first = nearerFirst ? nearer : wall;
        const Polygon2D& second = nearerFirst ? wall : nearer;
        Square().Collide(kOrigin, first, kOrigin, Move(10, 0), both);
        EXPECT_EQ(Square().Collide(kOrigin, second, kOrigin, Move(10, 0), both), !nearerFirst);
        EXPECT_FLOAT_EQ(both.t, 0.2f);
    }

    // Moving away finds nothing.
    SweepResult away = Fresh();
    EXPECT_FALSE(Square().Collide(kOrigin, wall, kOrigin, Move(-10, 0), away));
    EXPECT_EQ(away.t, 1.0f);
}

TEST(Polygon2DCollision, OtherVertexOnTheMoversEdgeIsFoundInReverse)
{
    // A wedge whose point (15, 5) meets the square's flat right side.
    const Polygon2D wedge = Make({{15, 5}, {25, -5}, {25, 15}, {15, 5}});
    SweepResult r = Fresh();
    r.contact = {0, 0};
    EXPECT_TRUE(Square().Collide(kOrigin, wedge, kOrigin, Move(10, 0), r));
    EXPECT_FLOAT_EQ(r.t, 0.4f);
    EXPECT_EQ(r.normal.x, -1.0f);
    EXPECT_EQ(r.normal.y, 0.0f);
    EXPECT_FLOAT_EQ(r.offset.x, 4.0f);
    EXPECT_FLOAT_EQ(r.contact.x, 14.0f); // on the wedge's vertex circle
    EXPECT_FLOAT_EQ(r.contact.y, 5.0f);
}

TEST(Polygon2DCollision, ForwardOverlapSkipsTheReversePass)
{
    // The square's corners lie 0.8 from the block's left side; the block's
    // spike lies 0.2 from the square's right side.
    const Polygon2D block =
        Make({{10.8f, -5}, {20, -5}, {20, 15}, {10.8f, 15}, {10.8f, 6}, {10.2f, 5}, {10.8f, 4}, {10.8f, -5}});
    SweepResult r = Fresh();
    EXPECT_TRUE(Square().Collide(kOrigin, block, kOrigin, Move(5, 0), r));
    EXPECT_NEAR(r.t, -0.2f, 1e-5f);
    EXPECT_EQ(r.normal.x, -1.0f);

    // The spike alone would have reported a deeper overlap.
    SweepResult spike = Fresh();
    EXPECT_TRUE(block.Collide(kOrigin, Square(), kOrigin, Move(-5, 0), spike));
    EXPECT_NEAR(spike.t, -0.8f, 1e-5f);
}

TEST(Polygon2DCollision, BroadPhaseAcceptsTouchingBoundsAndRejectsAOneUnitGap)
{
    const Polygon2D a = Square();
    const Vector2D none{0, 0};
    EXPECT_TRUE(Polygon2D::SweptBoundsOverlap(a, kOrigin, a, Vector2D{10, 0}, none, 1));
    EXPECT_FALSE(Polygon2D::SweptBoundsOverlap(a, kOrigin, a, Vector2D{11, 0}, none, 1));
    EXPECT_FALSE(Polygon2D::SweptBoundsOverlap(a, kOrigin, a, Vector2D{0, 11}, none, 1));
    // The move widens the mover's rectangle.
    EXPECT_TRUE(Polygon2D::SweptBoundsOverlap(a, kOrigin, a, Vector2D{30, 0}, Vector2D{20, 0}, 1));
    EXPECT_FALSE(Polygon2D::SweptBoundsOverlap(a, kOrigin, a, Vector2D{30, 0}, Vector2D{-20, 0}, 1));

    SweepResult r = Fresh();
    const Polygon2D wall = Make({{15, 20}, {15, -10}});
    EXPECT_FALSE(Square().Collide(kOrigin, wall, Vector2D{20, 0}, Move(10, 0), r));
}

TEST(Polygon2DCollision, IntersectsCountsSharedCornersAndCrossingEdges)
{
    const Polygon2D a = Square();
    struct Case
    {
        Vector2D at;
        bool overlap;
    };
    for (const Case& c : {Case{{10, 10}, true}, Case{{5, 5}, true}, Case{{11, 0}, false}, Case{{-10, 3}, true},
                          Case{{0, 10.5f}, false}})
        EXPECT_EQ(a.Intersects(kOrigin, a, c.at), c.overlap) << c.at.x << "," << c.at.y;

    // A cross: no vertex inside the other, the edges cross.
    const Polygon2D wide = Make({{-5, 4}, {15, 4}, {15, 6}, {-5, 6}, {-5, 4}});
    const Polygon2D tall = Make({{4, -5}, {6, -5}, {6, 15}, {4, 15}, {4, -5}});
    EXPECT_TRUE(wide.Intersects(kOrigin, tall, kOrigin));
    EXPECT_FALSE(Polygon2D().Intersects(kOrigin, a, kOrigin));
}

} // namespace
