#pragma once
// A named path placed in a round, which the move-along-path plug-in makes
// other bricks follow: the polygon's straight edges or, "Curved Path", a
// uniform cubic B-spline through its points. Shown and drawn only in the
// level editor; in play it is invisible, lets everything pass and is never
// destroyed.
#include "foundation/Polygon2D.h"
#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickStyleSheet.h"

class CColor;

class CBrickStyleSheetPathPolygon : public CBrickStyleSheet
{
    DECLARE_CLASS(CBrickStyleSheetPathPolygon)
public:
    CBrickStyleSheetPathPolygon();
    ~CBrickStyleSheetPathPolygon() override;
    CClassInfo* GetBrickClass() override;
    CSequence* GetPrimarySequence() override;
    // The shapes of a path sheet start empty.
    void ResetToDefaults() override;

    uint32_t m_PrimarySequence = 0;

private:
    static void RegisterProperties(CClassInfo& info);
};

// Per coordinate, the uniform cubic B-spline of four points at t in [0, 1].
void EvaluateCubicBSpline(const Vector2D& p0, const Vector2D& p1, const Vector2D& p2, const Vector2D& p3, float t,
                          Vector2D* out);

class CBrickPathPolygon : public CBrickBase
{
    DECLARE_CLASS(CBrickPathPolygon)
public:
    // Most pixels one DrawPath plots: a damaged round's huge path must not
    // hold the editor.
    static constexpr uint32_t kMaxDrawSteps = 1u << 20;

    CBrickPathPolygon();
    ~CBrickPathPolygon() override;

    Polygon2D* GetCollisionPolygon(CSprite* sprite) override;
    void OnAcidContact(BrickAcidContact* contact) override { contact->refuse = true; }
    void DrawDebugOverlay(const BrickOverlayContext& context) override;
    const char* GetTypeDisplayName() override;
    const char* GetCategoryName() override { return "Path"; }
    void SetPolygon(const Polygon2D& shape) override { m_Polygon = shape; }
    Polygon2D* GetGridPolygon() override { return &m_Polygon; }
    bool IsPresentAtRoundStart() override { return true; }
    bool LetsHitterPass(CSpriteAI*) override { return true; }
    bool MustBeDestroyedToCompleteRound() override { return false; }
    CClassInfo* GetStyleSheetClass() override;
    void ApplyStyleSheetImage() override;
    bool CollidesWithBricks() override { return false; }
    uint32_t OnDestroyed(const BrickDestroyInfo&) override { return kDestroyRefused; }

    // The point at fraction f of the path's length L (negative: measured
    // here) in playfield coordinates; open leaves out the closing edge. Past
    // the end, the last point.
    void GetPointAlongPath(float f, bool open, float length, Vector2D* out);
    // Returns the number of pixels plotted for a curved path (0 otherwise).
    uint32_t DrawPath(CFrameInterface* frame, bool open, const CColor& color);

    Polygon2D m_Polygon;
    bool m_CurvedPath = false;

private:
    static void RegisterProperties(CClassInfo& info);
    float MeasurePath(bool open) const;
};
