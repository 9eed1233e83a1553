// Swept collision of polygons: every vertex is a small circle swept along
// the move against the edges of the other polygon. Runs for every ball
// against every nearby brick each update, so the integer broad phase comes
// first and nothing here allocates.
#include <algorithm>
#include <cmath>

#include "foundation/Math.h"
#include "foundation/Polygon2D.h"
#include "foundation/ProfileSection.h"
#include "foundation/SweepMove.h"
#include "foundation/SweepResult.h"

namespace
{

ProfileSection s_collideSection("Polygon2D_Collide", 0, 0.0f);
ProfileSection s_collideLineSection("Polygon2D_CollideLine", 0, 0.0f);
// Registered with the others; no circle test uses it yet.
ProfileSection s_collideCircleSection("Polygon2D_CollideCircle", 0, 0.0f);

constexpr float kVertexRadius = 1.0f;
constexpr float kReachMargin = 0.1f;
constexpr float kParallelBand = 0.0001f;

Vector2D Add(const Vector2D& a, const Vector2D& b)
{
    return {a.x + b.x, a.y + b.y};
}

Vector2D Scale(const Vector2D& v, float s)
{
    return {v.x * s, v.y * s};
}

struct EdgeGeometry
{
    Vector2D a;
    Vector2D b;
    Vector2D normal;
    Vector2D direction;
    float length;
};

// One circle of radius r at p moving by d (unit u, length L) against one
// edge. t is the earliest contact so far and is lowered on a hit; t <= 0
// reports an overlap, its depth in distance units.
bool SweepCircleAgainstEdge(const Vector2D& p, const Vector2D& u, float L, const Vector2D& d, const EdgeGeometry& e,
                            float r, float& t, Vector2D& offset, Vector2D& normal)
{
    // Can the circle reach the edge's line within this move at all?
    const float reach = L + r + kReachMargin;
    Vector2D w;
    w.Subtract(p, e.a);
    const float along = Vector2D::Dot(w, e.direction);
    if (!(along > -reach && along < reach + e.length))
        return false;
    if (!(Vector2D::Dot(w, w) - along * along < reach * reach))
        return false;

    // Touching now, and moving towards the edge.
    Vector2D touchNormal;
    float touchDistance;
    if (Math_SegmentNearPoint(e.a, e.length, e.direction, p, r + kReachMargin, &touchNormal, &touchDistance, nullptr))
    {
        const float depth = std::fmin(touchDistance, r) - r;
        if (depth < t && Vector2D::Dot(touchNormal, u) < 0.0f)
        {
            t = depth;
            offset = {0.0f, 0.0f};
            normal = touchNormal;
            return true;
        }
    }

    // Crossing the edge moved out by the radius.
    if (t > 0.0f)
    {
        const Vector2D a2 = Add(e.a, Scale(e.normal, r));
        const Vector2D b2 = Add(e.b, Scale(e.normal, r));
        const Vector2D q = Add(p, d);
        float num;
        float den;
        if (Math_SegmentCrossTerms(p.x, p.y, q.x, q.y, a2.x, a2.y, b2.x, b2.y, &num, &den) &&
            !(den > -kParallelBand && den < kParallelBand))
        {
            const float s = num / den;
            if (s < t)
            {
                offset = Scale(d, s);
                t = s;
                normal = e.normal;
                return true;
            }
        }
    }

    // The path past one of the edge's end points.
    Vector2D end;
    if (Math_SegmentNearPoint(p, L, u, e.a, r, nullptr, nullptr, nullptr))
        end = e.a;
    else if (Math_SegmentNearPoint(p, L, u, e.b, r, nullptr, nullptr, nullptr))
        end = e.b;
    else
        return false;
    Vector2D we;
    we.Subtract(p, end);
    float roots[2];
    const int n = Math_SolveQuadratic(Vector2D::Dot(we, we) - r * r, 2.0f * Vector2D::Dot(we, u), roots);
    if (n == 0)
        return false;
    const float root = Math_MinOf(roots, uint32_t(n));
    if (root <= 0.0f)
        return false;
    const float s = root / L;
    if (!(s < t))
        return false;
    offset = Scale(d, s);
    t = s;
    Vector2D towards;
    towards.Subtract(Add(p, offset), end);
    const float length = Vector2D::Length(towards);
    normal = length == 0.0f ? Vector2D{1.0f, 0.0f} : Vector2D{towards.x / length, towards.y / length};
    return true;
}

// One axis of the broad phase: a's extent (low, high) at aPosition, swept
// by delta and grown by margin, against b's extent at bPosition.
bool AxisOverlap(float aPosition, float bPosition, float delta, int32_t aLow, int32_t aHigh, int32_t bLow,
                 int32_t bHigh, int32_t margin)
{
    const auto round = [](float v) { return int32_t(std::lrintf(v)); };
    const int32_t from = round(Math_Floor(aPosition) - bPosition);
    const int32_t to = round(Math_Floor(aPosition + delta - bPosition));
    const int32_t low = std::min(from, to) - margin + aLow;
    const int32_t ceilFrom = round(Math_Ceil(aPosition - bPosition));
    const int32_t ceilTo = round(Math_Ceil(aPosition + delta - bPosition));
    const int32_t high = std::max(ceilFrom, ceilTo) + aHigh + margin;
    return std::max(bLow, low) < std::min(bHigh, high);
}

} // namespace

bool Polygon2D::CollideLine(const Vector2D& position, const Vector2D& point, const SweepMove& move,
                            SweepResult& result) const
{
    ProfileScope scope(s_collideLineSection);
    if (m_count < 2)
        return false;
    const Direction2D& dir = move.direction;
    bool found = false;
    for (uint32_t i = 0; i + 1 < m_count; ++i)
    {
        const Polygon2DEdge& edge = m_edges[i];
        const Vector2D n{edge.normalX, edge.normalY};
        // One-sided: only edges that face the moving point.
        if (Vector2D::Dot(n, dir.unit) >= 0.0f)
            continue;
        const EdgeGeometry e{Add(position, m_points[i]), Add(position, m_points[i + 1]), n,
                             Vector2D{-edge.normalY, edge.normalX}, edge.length};
        float t = result.t;
        Vector2D offset;
        Vector2D normal;
        if (SweepCircleAgainstEdge(point, dir.unit, dir.length, dir.vector, e, kVertexRadius, t, offset, normal))
        {
            result.t = t;
            result.offset = offset;
            result.normal = normal;
            result.contact = Add(point, offset);
            found = true;
        }
    }
    return found;
}

bool Polygon2D::MayLead(uint32_t vertex, const Vector2D& unit) const
{
    if (m_count < 2)
        return true;
    const uint32_t lastEdge = m_count - 2;
    uint32_t before;
    uint32_t after;
    if (vertex == 0)
    {
        before = IsClosed() ? lastEdge : 0;
        after = 0;
    }
    else if (vertex > lastEdge)
    {
        before = after = lastEdge; // the end of an open polyline
    }
    else
    {
        before = vertex - 1;
        after = vertex;
    }
    const auto faces = [&](uint32_t e) { return m_edges[e].normalX * unit.x + m_edges[e].normalY * unit.y < 0.0f; };
    return !(faces(before) && faces(after));
}

bool Polygon2D::Collide(const Vector2D& position, const Polygon2D& other, const Vector2D& otherPosition,
                        const SweepMove& move, SweepResult& result) const
{
    ProfileScope scope(s_collideSection);
    if (!SweptBoundsOverlap(*this, position, other, otherPosition, move.direction.vector, 1))
        return false;
    if (m_count == 0 || other.m_count < 2)
        return false;

    bool forward = false;
    const uint32_t vertices = GetVertexCount();
    for (uint32_t i = 0; i < vertices; ++i)
        if (MayLead(i, move.direction.unit) &&
            other.CollideLine(otherPosition, Add(position, m_points[i]), move, result))
            forward = true;
    // An overlap found going forwards stands.
    if (forward && result.offset.x == 0.0f && result.offset.y == 0.0f)
        return true;

    // The other's vertices against this polygon's edges, moving backwards.
    SweepMove back = move;
    back.direction.vector.Negate();
    back.direction.unit.Negate();
    bool reverse = false;
    const uint32_t otherVertices = other.GetVertexCount();
    for (uint32_t i = 0; i < otherVertices; ++i)
        if (other.MayLead(i, back.direction.unit) &&
            CollideLine(position, Add(otherPosition, other.m_points[i]), back, result))
            reverse = true;
    if (reverse)
        result.Reverse();
    return forward || reverse;
}

bool Polygon2D::Intersects(const Vector2D& position, const Polygon2D& other, const Vector2D& otherPosition) const
{
    if (m_count == 0 || other.m_count == 0)
        return false;
    if (!SweptBoundsOverlap(*this, position, other, otherPosition, Vector2D{0.0f, 0.0f}, 1))
        return false;
    const float dx = position.x - otherPosition.x;
    const float dy = position.y - otherPosition.y;
    for (uint32_t i = 0, n = GetVertexCount(); i < n; ++i)
        if (other.ContainsPoint(m_points[i].x + dx, m_points[i].y + dy))
            return true;
    for (uint32_t i = 0, n = other.GetVertexCount(); i < n; ++i)
        if (ContainsPoint(other.m_points[i].x - dx, other.m_points[i].y - dy))
            return true;
    for (uint32_t i = 0; i + 1 < m_count; ++i)
    {
        const Vector2D a1 = Add(position, m_points[i]);
        const Vector2D a2 = Add(position, m_points[i + 1]);
        for (uint32_t j = 0; j + 1 < other.m_count; ++j)
        {
            const Vector2D b1 = Add(otherPosition, other.m_points[j]);
            const Vector2D b2 = Add(otherPosition, other.m_points[j + 1]);
            if (a1.x == b1.x && a1.y == b1.y)
                return true;
            float x;
            float y;
            // Collinear overlaps (2) do not count.
            if (Math_SegmentIntersect(a1.x, a1.y, a2.x, a2.y, b1.x, b1.y, b2.x, b2.y, &x, &y) == 1)
                return true;
        }
    }
    return false;
}

bool Polygon2D::SweptBoundsOverlap(const Polygon2D& a, const Vector2D& aPosition, const Polygon2D& b,
                                   const Vector2D& bPosition, const Vector2D& d, int32_t margin)
{
    return AxisOverlap(aPosition.x, bPosition.x, d.x, a.m_left, a.m_right, b.m_left, b.m_right, margin) &&
           AxisOverlap(aPosition.y, bPosition.y, d.y, a.m_top, a.m_bottom, b.m_top, b.m_bottom, margin);
}
