#pragma once
// The engine's 2-D outline: a list of float points, closed when the last
// point repeats the first, with derived edge normals and lengths, integer
// bounds, turn flags and a centroid. Every change recomputes the derived
// fields before it returns. Bricks, style sheets and paths hold polygons;
// the play code sweeps them against each other (Collide).
#include <cstdint>

#include "foundation/FrameRect.h"
#include "foundation/Vector2D.h"

class CColor;
class CFile;
class CFrameInterface;
class DString;
struct Direction2D;
struct SweepMove;
struct SweepResult;

struct Polygon2DEdge
{
    float normalX; // (dy, -dx) / length: outwards for points running clockwise on the screen
    float normalY;
    float length;
};

class Polygon2D
{
public:
    static constexpr uint32_t kMaxPoints = 300;
    enum : uint32_t
    {
        kMixedTurns = 1u << 0, // turns both ways (a straight vertex counts as a right turn)
        kTurnsOnceClockwise = 1u << 1,
    };
    // The binary record: tag, version byte, point count, points.
    static constexpr uint32_t kBinaryHeaderSize = 12;
    static constexpr uint8_t kBinaryVersion = 7;
    // Farthest a point read from a file may lie from its origin, in pixels:
    // far beyond any playfield, well inside the integer bounds.
    static constexpr float kMaxCoordinate = 100000.0f;
    // Finite and within kMaxCoordinate.
    static bool IsCoordinateInRange(float value);

    // A zeroed polygon is a valid empty one.
    Polygon2D() = default;
    ~Polygon2D() { Free(); }
    Polygon2D(const Polygon2D& other) { CopyFrom(other); }
    Polygon2D& operator=(const Polygon2D& other)
    {
        if (this != &other)
            CopyFrom(other);
        return *this;
    }

    // --- editing (each recomputes) ---------------------------------------------------------
    // Zeroes every field without freeing (for raw storage).
    void Init();
    void Free();
    void Clear() { Free(); }
    // A copy of count points; a longer list keeps its first kMaxPoints.
    void SetPoints(const Vector2D* list, uint32_t listCount);
    void CopyFrom(const Polygon2D& other);
    // Inserts after the point at index; index -1 or at least count - 1
    // appends. Nothing happens at kMaxPoints points or when the point at
    // the (clamped) index already equals (x, y).
    void InsertPoint(float x, float y, int32_t index);
    void CloseShape();
    void RemovePoint(uint32_t index);
    // In a closed polygon the first and last points move together.
    void SetPoint(uint32_t index, float x, float y);
    void MovePoint(uint32_t index, float dx, float dy);
    // Moves every edge outward along its normal by distance.
    void Inflate(float distance);

    // --- queries ------------------------------------------------------------------------
    uint32_t GetCount() const { return m_count; }
    const Vector2D* GetPoints() const { return m_points; }
    const Vector2D& GetPoint(uint32_t index) const { return m_points[index]; }
    const Polygon2DEdge* GetEdges() const { return m_edges; }
    // Vertices without the closing copy.
    uint32_t GetVertexCount() const { return IsClosed() ? m_count - 1 : m_count; }
    uint32_t GetFlags() const { return m_flags; }
    Vector2D GetCentroid() const { return {m_centroidX, m_centroidY}; }
    int32_t GetLeft() const { return m_left; }
    int32_t GetTop() const { return m_top; }
    int32_t GetRight() const { return m_right; }
    int32_t GetBottom() const { return m_bottom; }
    FrameRect GetLocalBounds() const { return {m_left, m_top, m_right, m_bottom}; }

    bool IsClosed() const;
    // Quadrant winding; points on the right or bottom side count as outside.
    bool ContainsPoint(float x, float y) const;
    bool IsPointNear(float x, float y, float distance) const;
    // The nearest vertex (closing copy not counted, excluded skipped, -1
    // skips none); -1 when none is within 1e4 units.
    int32_t FindNearestPoint(const Vector2D& point, float* squaredDistance, int32_t excluded) const;
    // The nearest of edges 0 .. lastEdge - 1 (-1: all) within distance, or -1.
    int32_t FindNearestEdge(const Vector2D& point, float distance, float* distanceFound, int32_t lastEdge,
                            float* along) const;
    FrameRect GetBounds(const Vector2D& position) const;
    void GetBoundsAt(const Vector2D& position, FrameRect* out) const;
    void GetSweptBounds(const Vector2D& position, const Direction2D& move, FrameRect* out) const;
    // The length of the edges before the point; index 0 is the whole path.
    float GetPathLength(uint32_t pointIndex) const;
    float GetEdgeLength(uint32_t edge) const { return m_edges[edge].length; }
    // Interpolated along the edge; a zero-length edge gives its first point.
    void GetPointOnEdge(uint32_t edge, float distance, Vector2D* out) const;

    // Outline in the frame, moved by (x, y); skipLast leaves out the closing
    // edge. Defined with the images, which own the frame interface.
    void Draw(CFrameInterface* frame, int x, int y, const CColor& color, bool withLabels, bool skipLast) const;

    // --- swept collision ---------------------------------------------------------------
    // This polygon moves by move; other stands still. True when a contact
    // earlier than result.t was found, and the result then holds it.
    bool Collide(const Vector2D& position, const Polygon2D& other, const Vector2D& otherPosition, const SweepMove& move,
                 SweepResult& result) const;
    // A moving point (a mover's vertex, in world coordinates) against the
    // edges of this polygon that face it.
    bool CollideLine(const Vector2D& position, const Vector2D& point, const SweepMove& move, SweepResult& result) const;
    // Static overlap of the two placed polygons.
    bool Intersects(const Vector2D& position, const Polygon2D& other, const Vector2D& otherPosition) const;
    // Broad phase on integer rectangles: a's swept bounds (moved by d, grown
    // by margin) against b's, in b's frame.
    static bool SweptBoundsOverlap(const Polygon2D& a, const Vector2D& aPosition, const Polygon2D& b,
                                   const Vector2D& bPosition, const Vector2D& d, int32_t margin);

    // --- text and binary forms ---------------------------------------------------------
    // "x, y, x, y" with "%g"; empty for an empty polygon.
    void ToText(DString& out) const;
    // Empties the polygon and appends the pairs; a field that is no number
    // (ReadFloat) or out of range leaves it empty. A last odd number is
    // left out.
    void FromText(const char* text);
    void WriteBinary(CFile& file) const;
    // False, leaving the polygon empty, for a wrong tag or version, a
    // point count that the bytes left or the point limit do not allow, or a
    // coordinate out of range.
    bool ReadBinary(CFile& file);

private:
    // Takes ownership of a point block of count entries (Memory_Alloc) and recomputes.
    void AdoptPoints(Vector2D* points, uint32_t count);
    void Recompute();
    void ComputeBoundsAndCentroid();
    void ComputeEdgesAndFlags();
    // Whether vertex i may lead a move along unit (not both neighbouring
    // edges facing against it).
    bool MayLead(uint32_t vertex, const Vector2D& unit) const;

    Vector2D* m_points = nullptr;
    Polygon2DEdge* m_edges = nullptr;
    uint32_t m_count = 0;
    int32_t m_left = 0;
    int32_t m_top = 0;
    int32_t m_right = 0;
    int32_t m_bottom = 0;
    uint32_t m_flags = 0;
    float m_centroidX = 0.0f;
    float m_centroidY = 0.0f;
};
