/*
 * Keeps an outline as an array of points and derives from it an integer bounding box, an average
 * point, an edge record for each pair of neighbours and turn flags. Edits either hand a new array
 * to AdoptPoints or write a point in place; both end in Recompute, so the queries can use the
 * derived fields as they are. The point count also gives the size of both heap blocks, which must
 * therefore be released before it changes. A closed shape repeats its first point at the end. The
 * text and binary readers empty the polygon first and leave it empty on failure.
 */
#include "foundation/Polygon2D.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "foundation/ByteOrder.h"
#include "foundation/CFile.h"
#include "foundation/DString.h"
#include "foundation/Direction2D.h"
#include "foundation/Math.h"
#include "foundation/Memory.h"
#include "foundation/ReadNumber.h"

namespace
{

constexpr float kTwoPi = 6.2831855f;
constexpr float kPi = 3.1415927f;
// The explicit zero belongs to the tag, which makes it 7 bytes long and puts the version at index
// 7.
constexpr char kBinaryTag[7] = {'P', 'O', 'L', 'Y', '2', 'D', '\0'};

// No points means a null pointer, which FreePoints accepts. The count given there must be the one
// used here.
Vector2D* AllocPoints(uint32_t count)
{
    return count ? static_cast<Vector2D*>(Memory_Alloc(size_t(count) * sizeof(Vector2D))) : nullptr;
}

void FreePoints(Vector2D* points, uint32_t count)
{
    if (points)
        Memory_Free(points, size_t(count) * sizeof(Vector2D));
}

// The angle of a normal in [0, 2 pi).
float NormalAngle(const Polygon2DEdge& e)
{
    float a = std::atan2(e.normalY, e.normalX);
    if (a < 0.0f)
        a += kTwoPi;
    // A tiny negative angle plus 2 pi can round to 2 pi itself, which belongs at 0.
    if (a >= kTwoPi)
        a -= kTwoPi;
    return a;
}

// Quadrants are numbered round (x, y): 0 has greater x and y, 1 smaller x and greater y, 2 both
// smaller, 3 greater x and smaller y. Equal counts as smaller.
int Quadrant(const Vector2D& p, float x, float y)
{
    if (p.x > x)
        return p.y > y ? 0 : 3;
    return p.y > y ? 1 : 2;
}

} // namespace

// Releases nothing, so blocks still held would be lost: it suits a new object or one just freed.
void Polygon2D::Init()
{
    m_points = nullptr;
    m_edges = nullptr;
    m_count = 0;
    m_left = m_top = m_right = m_bottom = 0;
    m_flags = 0;
    m_centroidX = m_centroidY = 0.0f;
}

void Polygon2D::Free()
{
    FreePoints(m_points, m_count);
    // Edges exist only with two points or more, so the subtraction cannot wrap.
    if (m_edges)
        Memory_Free(m_edges, size_t(m_count - 1) * sizeof(Polygon2DEdge));
    Init();
}

// Takes ownership of points, which must come from AllocPoints with this count and must not be the
// present array, as that is released here.
void Polygon2D::AdoptPoints(Vector2D* points, uint32_t count)
{
    // The edges belong to the old count.
    if (m_edges)
        Memory_Free(m_edges, size_t(m_count - 1) * sizeof(Polygon2DEdge));
    m_edges = nullptr;
    FreePoints(m_points, m_count);
    m_points = points;
    m_count = count;
    Recompute();
}

void Polygon2D::SetPoints(const Vector2D* list, uint32_t listCount)
{
    const uint32_t count = listCount > kMaxPoints ? kMaxPoints : listCount;
    Vector2D* points = AllocPoints(count);
    if (count)
        std::memcpy(points, list, size_t(count) * sizeof(Vector2D));
    // The list was copied before the old array goes, so it may be the polygon's own.
    AdoptPoints(points, count);
}

void Polygon2D::CopyFrom(const Polygon2D& other)
{
    // Copying onto itself would free the source first.
    if (this == &other)
        return;
    Free();
    m_count = other.m_count;
    m_left = other.m_left;
    m_top = other.m_top;
    m_right = other.m_right;
    m_bottom = other.m_bottom;
    m_flags = other.m_flags;
    m_centroidX = other.m_centroidX;
    m_centroidY = other.m_centroidY;
    if (m_count)
    {
        m_points = AllocPoints(m_count);
        std::memcpy(m_points, other.m_points, size_t(m_count) * sizeof(Vector2D));
    }
    if (other.m_edges)
    {
        const size_t bytes = size_t(m_count - 1) * sizeof(Polygon2DEdge);
        m_edges = static_cast<Polygon2DEdge*>(Memory_Alloc(bytes));
        std::memcpy(m_edges, other.m_edges, bytes);
    }
}

// Puts the point after the one at index; a negative index, or one at or past the last point,
// appends. With A B C, index 0 gives A X B C. A full polygon ignores the call, as does one whose
// new point equals the point it would follow.
void Polygon2D::InsertPoint(float x, float y, int32_t index)
{
    if (m_count >= kMaxPoints)
        return;
    if (m_count == 0)
    {
        Vector2D* points = AllocPoints(1);
        points[0] = {x, y};
        AdoptPoints(points, 1);
        return;
    }
    uint32_t at = m_count - 1;
    if (index >= 0 && uint32_t(index) < m_count - 1)
        at = uint32_t(index);
    if (m_points[at].x == x && m_points[at].y == y)
        return;
    Vector2D* points = AllocPoints(m_count + 1);
    std::memcpy(points, m_points, size_t(at + 1) * sizeof(Vector2D));
    points[at + 1] = {x, y};
    std::memcpy(points + at + 2, m_points + at + 1, size_t(m_count - at - 1) * sizeof(Vector2D));
    AdoptPoints(points, m_count + 1);
}

// When the shape is closed already, the new point equals the last one and InsertPoint drops it.
void Polygon2D::CloseShape()
{
    if (m_count)
        InsertPoint(m_points[0].x, m_points[0].y, -1);
}

void Polygon2D::RemovePoint(uint32_t index)
{
    if (index >= m_count)
        return;
    if (m_count == 1)
    {
        Free();
        return;
    }
    const bool closed = IsClosed();
    const uint32_t count = m_count - 1;
    Vector2D* points = AllocPoints(count);
    std::memcpy(points, m_points, size_t(index) * sizeof(Vector2D));
    std::memcpy(points + index, m_points + index + 1, size_t(count - index) * sizeof(Vector2D));
    // The closing point must repeat the new first one: A B C A loses its first A, and B C A
    // becomes B C B. Removing the closing point itself leaves the shape open.
    if (closed && index == 0)
        points[count - 1] = points[0];
    AdoptPoints(points, count);
}

void Polygon2D::SetPoint(uint32_t index, float x, float y)
{
    if (index >= m_count)
        return;
    // Tested before the write, after which the two ends would differ and the other one would not
    // follow.
    const bool closed = IsClosed();
    m_points[index] = {x, y};
    if (closed && index == 0)
        m_points[m_count - 1] = {x, y};
    else if (closed && index == m_count - 1)
        m_points[0] = {x, y};
    Recompute();
}

void Polygon2D::MovePoint(uint32_t index, float dx, float dy)
{
    if (index < m_count)
        SetPoint(index, m_points[index].x + dx, m_points[index].y + dy);
}

void Polygon2D::Inflate(float distance)
{
    if (m_count <= 1)
        return;
    // The last point is taken as the repeat of the first, so m is the number of corners.
    const uint32_t m = m_count - 1;
    // Results go to a copy, so that each corner is worked out from points and edges that have not
    // moved.
    Polygon2D copy(*this);
    for (uint32_t i = 0; i < m; ++i)
    {
        const uint32_t j = (i + 1) % m;
        const uint32_t k = (i + 2) % m;
        const Polygon2DEdge& ei = m_edges[i];
        const Polygon2DEdge& ej = m_edges[j];
        const float ix = ei.normalX * distance;
        const float iy = ei.normalY * distance;
        const float jx = ej.normalX * distance;
        const float jy = ej.normalY * distance;
        float x;
        float y;
        // Corner j goes to where its two edges' lines cross once each is shifted along its normal.
        // In a square running (0, 0), (10, 0), (10, 10), the first two normals are (0, -1) and (1,
        // 0), so a distance of 1 takes (10, 0) to (11, -1). With any other answer than 1 the
        // corner stays.
        if (Math_LineIntersect(m_points[i].x + ix, m_points[i].y + iy, m_points[j].x + ix, m_points[j].y + iy,
                               m_points[j].x + jx, m_points[j].y + jy, m_points[k].x + jx, m_points[k].y + jy, &x,
                               &y) == 1)
            copy.SetPoint(j, x, y);
    }
    SetPoints(copy.m_points, copy.m_count);
}

// --- derived fields ------------------------------------------------------------------------

void Polygon2D::Recompute()
{
    ComputeBoundsAndCentroid();
    ComputeEdgesAndFlags();
}

void Polygon2D::ComputeBoundsAndCentroid()
{
    if (m_count == 0)
    {
        // The bounds of an empty polygon stay as they were.
        m_centroidX = m_centroidY = 0.0f;
        return;
    }
    float left = 9999999.0f;
    float top = 9999999.0f;
    float right = -9999999.0f;
    float bottom = -9999999.0f;
    for (uint32_t i = 0; i < m_count; ++i)
    {
        // Rounded outwards so that the box holds the points: x from 2.3 to 5.1 gives 2 to 6.
        left = std::fmin(left, Math_Floor(m_points[i].x));
        top = std::fmin(top, Math_Floor(m_points[i].y));
        right = std::fmax(right, Math_Ceil(m_points[i].x));
        bottom = std::fmax(bottom, Math_Ceil(m_points[i].y));
    }
    m_left = int32_t(left);
    m_top = int32_t(top);
    m_right = int32_t(right);
    m_bottom = int32_t(bottom);
    // A box without width or height gets one unit: a vertical line at x = 4 spans 4 to 5.
    if (m_right == m_left)
        ++m_right;
    if (m_bottom == m_top)
        ++m_bottom;

    // The centroid is the average of the points, not the centre of area. The last point is left
    // out, since a closed shape would count its first one twice.
    const uint32_t n = m_count > 1 ? m_count - 1 : 1;
    float sx = 0.0f;
    float sy = 0.0f;
    for (uint32_t i = 0; i < n; ++i)
    {
        sx += m_points[i].x;
        sy += m_points[i].y;
    }
    m_centroidX = sx / float(n);
    m_centroidY = sy / float(n);
    if (m_centroidX > -0.05f && m_centroidX < 0.05f)
        m_centroidX = 0.0f;
}

void Polygon2D::ComputeEdgesAndFlags()
{
    // Needs m_count to be still the count these edges were made for.
    if (m_edges)
        Memory_Free(m_edges, size_t(m_count - 1) * sizeof(Polygon2DEdge));
    m_edges = nullptr;
    m_flags = 0;
    if (m_count < 2)
        return;
    const uint32_t edgeCount = m_count - 1;
    m_edges = static_cast<Polygon2DEdge*>(Memory_Alloc(size_t(edgeCount) * sizeof(Polygon2DEdge)));
    // The normal is the direction (dx, dy) turned to (dy, -dx) and scaled to length 1, so
    // FindNearestEdge can get the direction back as (-normalY, normalX).
    for (uint32_t i = 0; i < edgeCount; ++i)
    {
        const float dx = m_points[i + 1].x - m_points[i].x;
        const float dy = m_points[i + 1].y - m_points[i].y;
        const float length = Vector2D::Length(Vector2D{dx, dy});
        // A repeated point has no direction, and dividing by 0 would give NaN; a fixed normal
        // stands in.
        if (length == 0.0f)
            m_edges[i] = {0.0f, 1.0f, 0.0f};
        else
            m_edges[i] = {dy / length, -dx / length, length};
    }

    float sum = 0.0f;
    bool positive = false;
    bool nonPositive = false;
    for (uint32_t i = 0; i < edgeCount; ++i)
    {
        const uint32_t previous = i == 0 ? edgeCount - 1 : i - 1;
        float turn = NormalAngle(m_edges[i]) - NormalAngle(m_edges[previous]);
        // Brings the turn into -pi to pi: from a normal at 3 pi / 2 to one at 0 the difference is
        // -3 pi / 2, which becomes pi / 2.
        if (turn > kPi)
            turn -= kTwoPi;
        if (turn < -kPi)
            turn += kTwoPi;
        sum += turn;
        // Going straight on, a turn of 0, counts as non-positive, so a point halfway along a
        // square's side sets kMixedTurns.
        if (turn > 0.0f)
            positive = true;
        else
            nonPositive = true;
    }
    // Taken round the whole ring, the turns add up to a multiple of 2 pi, so a tolerance of 2
    // absorbs rounding and still tells one turn from none or two.
    if (std::fabs(sum - kTwoPi) < 2.0f)
        m_flags |= kTurnsOnceClockwise;
    if (positive && nonPositive)
        m_flags |= kMixedTurns;
}

// --- queries ------------------------------------------------------------------------------

bool Polygon2D::IsClosed() const
{
    // Exact comparison suffices, as the closing point is a copy of the first and not a computed
    // value.
    return m_count >= 2 && m_points[m_count - 1].x == m_points[0].x && m_points[m_count - 1].y == m_points[0].y;
}

// Follows the outline through the quadrants round the point and adds up the steps; one full turn
// is 4 either way. Round (5, 5), the square from (0, 0) to (10, 10) passes quadrants 2, 3, 0, 1,
// 2, which makes +4.
bool Polygon2D::ContainsPoint(float x, float y) const
{
    if (m_count == 0 || x < float(m_left) || x > float(m_right) || y < float(m_top) || y > float(m_bottom))
        return false;
    int sum = 0;
    int previousQuadrant = Quadrant(m_points[0], x, y);
    for (uint32_t i = 1; i < m_count; ++i)
    {
        const Vector2D& p = m_points[i];
        const Vector2D& previous = m_points[i - 1];
        const int quadrant = Quadrant(p, x, y);
        int delta = quadrant - previousQuadrant;
        // Quadrants 3 and 0 are neighbours, so going between them is one step, not three.
        if (delta == -3)
        {
            delta = 1;
        }
        else if (delta == 3)
        {
            delta = -1;
        }
        else if (delta == 2 || delta == -2)
        {
            // A diagonal step: which side of the point the segment crosses height y.
            const float xc = p.x - (previous.x - p.x) * (p.y - y) / (previous.y - p.y);
            // From 0 to 2, a crossing left of the point leads through quadrant 1 and keeps +2; one
            // to the right leads through 3 and makes it -2. Opposite quadrants lie on different
            // sides of y, so the divisor above is not 0.
            if (xc > x)
                delta = -delta;
        }
        sum += delta;
        previousQuadrant = quadrant;
    }
    return sum == 4 || sum == -4;
}

bool Polygon2D::IsPointNear(float x, float y, float distance) const
{
    if (x < float(m_left) - distance || x > float(m_right) + distance || y < float(m_top) - distance ||
        y > float(m_bottom) + distance)
        return false;
    // Needed beside the edge search, since a point deep inside can be farther than distance from
    // the edges.
    if (ContainsPoint(x, y))
        return true;
    float found;
    return FindNearestEdge(Vector2D{x, y}, distance, &found, -1, nullptr) >= 0;
}

int32_t Polygon2D::FindNearestPoint(const Vector2D& point, float* squaredDistance, int32_t excluded) const
{
    // This is a squared distance, so points 10000 or more away are not found. Of equally near
    // points the first wins.
    float best = 1e8f;
    int32_t winner = -1;
    const uint32_t n = GetVertexCount();
    for (uint32_t i = 0; i < n; ++i)
    {
        if (int32_t(i) == excluded)
            continue;
        const float dx = m_points[i].x - point.x;
        const float dy = m_points[i].y - point.y;
        const float d = dx * dx + dy * dy;
        if (d < best)
        {
            best = d;
            winner = int32_t(i);
        }
    }
    if (winner >= 0 && squaredDistance)
        *squaredDistance = best;
    return winner;
}

int32_t Polygon2D::FindNearestEdge(const Vector2D& point, float distance, float* distanceFound, int32_t lastEdge,
                                   float* along) const
{
    if (m_count < 2)
        return -1;
    const uint32_t edgeCount = m_count - 1;
    // lastEdge is an exclusive end: 3 searches edges 0 to 2 and 0 searches none, while a negative
    // or too large value searches them all.
    const uint32_t end = (lastEdge < 0 || uint32_t(lastEdge) > edgeCount) ? edgeCount : uint32_t(lastEdge);
    float best = 1e8f;
    float bestAlong = 0.0f;
    int32_t winner = -1;
    for (uint32_t i = 0; i < end; ++i)
    {
        const Polygon2DEdge& e = m_edges[i];
        float d;
        float at;
        if (!Math_SegmentNearPoint(m_points[i], e.length, Vector2D{-e.normalY, e.normalX}, point, distance, nullptr, &d,
                                   &at))
            continue;
        if (d < best)
        {
            best = d;
            bestAlong = at;
            winner = int32_t(i);
        }
    }
    if (winner >= 0)
    {
        if (distanceFound)
            *distanceFound = best;
        if (along)
            *along = bestAlong;
    }
    return winner;
}

FrameRect Polygon2D::GetBounds(const Vector2D& position) const
{
    FrameRect r;
    GetBoundsAt(position, &r);
    return r;
}

void Polygon2D::GetBoundsAt(const Vector2D& position, FrameRect* out) const
{
    // In the default rounding mode lrintf takes halves to the even number: 2 + 0.5 gives 2, 3 +
    // 0.5 gives 4.
    out->left = int32_t(std::lrintf(float(m_left) + position.x));
    out->top = int32_t(std::lrintf(float(m_top) + position.y));
    out->right = int32_t(std::lrintf(float(m_right) + position.x));
    out->bottom = int32_t(std::lrintf(float(m_bottom) + position.y));
}

void Polygon2D::GetSweptBounds(const Vector2D& position, const Direction2D& move, FrameRect* out) const
{
    // Must come first, as it overwrites the rectangle that the move then grows.
    GetBoundsAt(position, out);
    move.GrowRect(*out);
}

float Polygon2D::GetPathLength(uint32_t pointIndex) const
{
    if (m_count < 2)
        return 0.0f;
    const uint32_t edgeCount = m_count - 1;
    // Point 0 asks for the whole outline, not for a length of 0; point 2 adds up edges 0 and 1.
    const uint32_t end = (pointIndex == 0 || pointIndex > edgeCount) ? edgeCount : pointIndex;
    float length = 0.0f;
    for (uint32_t i = 0; i < end; ++i)
        length += m_edges[i].length;
    return length;
}

// The edge must be below the point count less one, which is not checked here. The distance is not
// clamped: beyond the edge's length the result lies past its end on the same line.
void Polygon2D::GetPointOnEdge(uint32_t edge, float distance, Vector2D* out) const
{
    const Vector2D& a = m_points[edge];
    const Vector2D& b = m_points[edge + 1];
    const float length = m_edges[edge].length;
    if (length == 0.0f)
    {
        *out = a;
        return;
    }
    const float f = distance / length;
    out->x = a.x + (b.x - a.x) * f;
    out->y = a.y + (b.y - a.y) * f;
}

// --- text and binary forms ---------------------------------------------------------------

bool Polygon2D::IsCoordinateInRange(float value)
{
    return std::isfinite(value) && std::fabs(value) <= kMaxCoordinate;
}

void Polygon2D::ToText(DString& out) const
{
    out.Clear();
    char pair[64];
    for (uint32_t i = 0; i < m_count; ++i)
    {
        // %g keeps six significant digits, so 1234567 becomes 1.23457e+06; the binary form keeps
        // the exact value.
        std::snprintf(pair, sizeof pair, i + 1 < m_count ? "%g, %g, " : "%g, %g", double(m_points[i].x),
                      double(m_points[i].y));
        out += pair;
    }
}

void Polygon2D::FromText(const char* text)
{
    Free();
    if (!text)
        return;
    const std::string_view all(text);
    float pair[2] = {};
    int filled = 0;
    // What is past the points a polygon holds is not read at all.
    for (size_t start = 0; m_count < kMaxPoints;)
    {
        const size_t comma = all.find(',', start);
        const std::string_view field = all.substr(start, comma == std::string_view::npos ? comma : comma - start);
        double value = 0.0;
        // One unreadable or out-of-range field discards the points already read as well.
        if (!ReadFloat(field, -double(kMaxCoordinate), double(kMaxCoordinate), &value))
        {
            Free();
            return;
        }
        pair[filled++] = float(value);
        if (filled == 2)
        {
            // A pair equal to the one before it is dropped by InsertPoint. A last number without a
            // partner is ignored: "1, 2, 3" gives one point.
            InsertPoint(pair[0], pair[1], -1);
            filled = 0;
        }
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    // A single number in exponent form reads as one pair: not a polygon.
    if (m_count == 1 && std::strchr(text, 'e'))
        Free();
}

// Writes the tag, the version byte, the count at offset 8 and then 8 bytes a point, so four points
// take 12 + 32 = 44 bytes.
void Polygon2D::WriteBinary(CFile& file) const
{
    file.Write(kBinaryTag, sizeof kBinaryTag);
    file.WriteU8(kBinaryVersion);
    file.WriteU32(m_count);
    for (uint32_t i = 0; i < m_count; ++i)
    {
        uint32_t bits[2];
        std::memcpy(&bits[0], &m_points[i].x, 4);
        std::memcpy(&bits[1], &m_points[i].y, 4);
        file.WriteU32(bits[0]).WriteU32(bits[1]);
    }
}

bool Polygon2D::ReadBinary(CFile& file)
{
    Free();
    const uint32_t size = file.GetSize();
    const uint32_t position = file.Tell();
    // The first comparison keeps the subtraction from wrapping.
    if (position > size || size - position < kBinaryHeaderSize)
        return false;
    uint8_t header[kBinaryHeaderSize];
    if (file.Read(header, kBinaryHeaderSize) != kBinaryHeaderSize)
        return false;
    if (std::memcmp(header, kBinaryTag, sizeof kBinaryTag) != 0 || header[7] != kBinaryVersion)
        return false;
    const uint32_t count = LoadLe32(header + 8);
    // The count comes from outside: bounded by the bytes there and the point limit.
    const uint32_t left = size - position - kBinaryHeaderSize;
    // A point takes 8 bytes: with 20 left, 20 / 8 = 2, so a count of 3 is refused. A count of 0
    // passes and gives an empty polygon.
    if (count > kMaxPoints || count > left / 8)
        return false;
    Vector2D* points = AllocPoints(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        uint32_t bits[2] = {};
        file.ReadU32(bits[0]).ReadU32(bits[1]);
        std::memcpy(&points[i].x, &bits[0], 4);
        std::memcpy(&points[i].y, &bits[1], 4);
        if (!IsCoordinateInRange(points[i].x) || !IsCoordinateInRange(points[i].y))
        {
            // The array has not been adopted yet, so it has to be released here.
            FreePoints(points, count);
            return false;
        }
    }
    AdoptPoints(points, count);
    return true;
}
