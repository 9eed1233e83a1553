#pragma once
// The level editor's point-by-point polygon tool: draws a new polygon,
// picks, drags, inserts and merges points, and flips, rotates and aligns
// the selected points. Every change is made to a working copy and then
// handed whole to the target. A derived window supplies the target and the
// conversion from window to polygon coordinates.
#include <cstdint>
#include <vector>

#include "foundation/Polygon2D.h"
#include "objects/CObject.h"
#include "objects/ClassRegistration.h"
#include "ui/SmallWindows.h"

// Polygon points on the object clipboard: a whole polygon in polygon
// coordinates, or selected points as offsets from the selection's centre.
class CPolygonPoints : public CObject
{
    DECLARE_CLASS(CPolygonPoints)
public:
    CPolygonPoints();
    ~CPolygonPoints() override;

    void Append(float x, float y);

    bool m_isWhole = false;
    uint32_t m_xCount = 0;
    uint32_t m_xCapacity = 0;
    float* m_xs = nullptr;
    uint32_t m_yCount = 0;
    uint32_t m_yCapacity = 0;
    float* m_ys = nullptr;

private:
    static void RegisterProperties(CClassInfo& info);
};

// What the editor edits; never owned by it.
class CPolygonEditTarget
{
public:
    virtual ~CPolygonEditTarget() = default;
    // Read once, when the editor takes the target.
    virtual Polygon2D* GetPolygon() = 0;
    // The whole working polygon after every change; the target copies it.
    virtual void SetPolygon(const Polygon2D& polygon) = 0;
};

class CPolygonEditorWindow : public CLevelEditorToolWindow
{
public:
    static constexpr float kPickSquared = 100.0f;
    static constexpr float kEdgeReach = 10.0f;
    static constexpr float kAlignReach = 16.0f;

    CPolygonEditorWindow();
    ~CPolygonEditorWindow() override;

    void Draw(CFrameInterface* frame) override;
    bool OnMouseDown(int button, const MousePoint& point) override;
    bool OnMouseUp(int button, const MousePoint& point) override;
    bool OnMouseMove(const MousePoint& point, const MousePoint& delta, CSequence** cursor) override;
    bool OnKeyDown(int key) override;
    bool Cut(bool doIt) override;
    bool Copy(bool doIt) override;
    bool Paste(bool doIt) override;
    bool Delete(bool doIt) override;
    CSequence* GetCursor(const MousePoint& point) override;

    virtual Vector2D WindowToPolygon(const MousePoint& point) = 0;

    // What GetCursor shows: what a press there would do.
    enum class CursorKind
    {
        kArrow,
        kMoving,
        kAddPoint,
        kDelete,
        kNewPolygon,
    };
    CursorKind CursorAt(const MousePoint& point);

    // Null: nothing to edit (the polygon is cleared).
    void SetTarget(CPolygonEditTarget* target);
    CPolygonEditTarget* GetTarget() const { return m_target; }
    // Ends a drag; a polygon being drawn is finished as a right press does.
    void ApplyChanges();

    // A left press on the polygon while not drawing; false when not handled.
    bool PickAt(const Vector2D& at);
    void MoveSelection(float dx, float dy);
    Vector2D GetSelectionCentre() const;
    void SelectAllPoints();
    void SelectNextPoint();
    void SelectPreviousPoint();
    void FlipHorizontally();
    void FlipVertically();
    void FlipOrder();
    void RotateSelection(float angle);
    void SmartAlign();
    void OpenPointMenu();

    const Polygon2D& GetWorkingPolygon() const { return m_polygon; }
    const std::vector<uint32_t>& GetSelectedPoints() const { return m_selection; }
    bool IsCreating() const { return m_creating; }
    bool IsDragging() const { return m_dragging; }
    bool IsMerging() const { return m_merge; }
    // Points the selection commands may pick: the closing copy is not one.
    uint32_t EditableCount() const;

private:
    void HandOver();
    bool IsSelected(uint32_t index) const;
    // Runs the transform on the selection, or on every editable point when
    // none is selected (that selection is dropped again afterwards).
    template <class Transform>
    void OnSelectionOrAll(Transform transform);
    void FinishCreating(bool keepOpen);
    void RotateByMenu(int divisor);
    void RotateSixth() { RotateByMenu(6); }
    void RotateEighth() { RotateByMenu(8); }
    void RotateTwelfth() { RotateByMenu(12); }
    // The vertex within pick reach of the point (excluded skipped), or -1.
    int32_t VertexNear(const Vector2D& at, int32_t excluded) const;
    bool EdgeNear(const Vector2D& at) const;
    bool MergeTargetNear(const Vector2D& at) const;
    Vector2D DrawOffset();

    Polygon2D m_polygon;
    CPolygonEditTarget* m_target = nullptr;
    bool m_merge = false;
    bool m_creating = false;
    bool m_dragging = false;
    Vector2D m_anchor{0.0f, 0.0f};
    Vector2D m_band{0.0f, 0.0f};
    std::vector<uint32_t> m_selection;
};

// The angle a rotation key turns by (0 for other keys), before Alt.
float PolygonEditor_KeyAngle(int key);
