#pragma once
// A brick that takes several full hits, showing a damage image per stage,
// whose top or bottom edge can be nearly indestructible (25 hits). Small
// balls gather partial damage toward a full hit.
#include "game/bricks/CBrickBasicDestructible.h"
#include "objects/StaticNamedValueList.h"

// The edge types of "Top" and "Bottom".
enum BrickEdgeType : uint32_t
{
    kNormalEdge = 0,
    kNearlyIndestructibleEdge = 1
};
StaticNamedValueList& BrickEdgeTypes();

class CBrickStyleSheetNHitSide : public CBrickStyleSheetBasicDestructible
{
    DECLARE_CLASS(CBrickStyleSheetNHitSide)
public:
    CBrickStyleSheetNHitSide();
    ~CBrickStyleSheetNHitSide() override;
    // Claims the indestructible-edge and three-hit kinds.
    bool InitFromBrickInfo(CBrickInfo* info) override;
    CClassInfo* GetBrickClass() override;

    // Sequence items: stage k shows entry k after the (k+1)-th full hit.
    uint32_t m_HitImageCount = 0;
    uint32_t m_HitImageCapacity = 0;
    uint32_t* m_HitImages = nullptr;
    uint32_t m_VariationACount = 0;
    uint32_t m_VariationACapacity = 0;
    uint32_t* m_VariationA = nullptr;
    uint32_t m_VariationBCount = 0;
    uint32_t m_VariationBCapacity = 0;
    uint32_t* m_VariationB = nullptr;

    // Appends a stage image.
    void AddHitImage(uint32_t sequence);
    uint32_t m_Top = kNormalEdge;
    uint32_t m_Bottom = kNormalEdge;
    uint32_t m_DamagedSound = 0;
    uint32_t m_IndestructibleSound = 0;
    uint32_t m_PartialDamageSound = 0;

private:
    static void RegisterProperties(CClassInfo& info);
};

class CBrickNHitSide : public CBrickBasicDestructible
{
    DECLARE_CLASS(CBrickNHitSide)
public:
    // Hits on a nearly indestructible edge that destroy the brick.
    static constexpr uint32_t kEdgeHitsToDestroy = 25;

    CBrickNHitSide();
    ~CBrickNHitSide() override;
    const char* GetTypeDisplayName() override;
    bool MustBeDestroyedToCompleteRound() override { return true; }
    // Homing shots do not aim at a nearly indestructible edge.
    bool CanBeHitFrom(const Vector2D& point) override;
    CClassInfo* GetStyleSheetClass() override;
    uint32_t HitReaction(CSpriteAI* hitter, const Vector2D& normal) override;

    uint32_t m_HitCount = 0;
    float m_PartialHits = 0.0f;
    uint32_t m_EdgeHitCount = 0;

private:
    static void RegisterProperties(CClassInfo& info);
    CBrickStyleSheetNHitSide* GetSheet();
};
