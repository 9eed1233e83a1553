#pragma once
// When destroyed, turns the changeable bricks around it into another style,
// or lights their fuses, later the farther they are: the change spreads
// outwards as a wave.
#include <cstdint>

#include "game/bricks/CBrickBasicDestructible.h"

class CBrickStyleSheetChangeArea : public CBrickStyleSheetBasicDestructible
{
    DECLARE_CLASS(CBrickStyleSheetChangeArea)
public:
    CBrickStyleSheetChangeArea();
    ~CBrickStyleSheetChangeArea() override;
    // Claims "Exploding", taking the destructible fields.
    bool InitFromBrickInfo(CBrickInfo* info) override;
    CClassInfo* GetBrickClass() override;

    float m_Delay = 0.25f; // seconds at the ellipse's edge
    float m_RadiusX = 60.0f;
    float m_RadiusY = 60.0f;
    uint32_t m_IdleParticleGen = 0;
    uint32_t m_OverlaySequence = 0;

private:
    static void RegisterProperties(CClassInfo& info);
};

class CBrickChangeArea : public CBrickBasicDestructible
{
    DECLARE_CLASS(CBrickChangeArea)
public:
    CBrickChangeArea();
    ~CBrickChangeArea() override;

    // Animates the overlay layer and throws idle sparks, then the base update.
    void Update(CSprite* sprite, uint32_t argument) override;
    // The target style's shape when it has one.
    Polygon2D* GetCollisionPolygon(CSprite* sprite) override;
    void OnAcidContact(BrickAcidContact* contact) override;
    const char* GetTypeDisplayName() override;
    // The base outline, the selected brick's range as a growing circle and
    // the target style's image fading in.
    void DrawDebugOverlay(const BrickOverlayContext& context) override;
    Polygon2D* GetGridPolygon() override;
    bool MustBeDestroyedToCompleteRound() override { return true; }
    CClassInfo* GetStyleSheetClass() override;
    // Its own image, showing the target style's instead outside the editor's
    // layout, and the overlay layer.
    void ApplyStyleSheetImage() override;
    // Always plays its effects, then changes or lights the bricks around; 0.
    uint32_t OnDestroyed(const BrickDestroyInfo& info) override;

    CBrickStyleSheetChangeArea* GetSheet();
    // The sheet "Change To Brick Style" names; null for none.
    CBrickStyleSheet* GetTargetSheet();

    uint32_t m_ChangeToStyle = 0; // none: the caught bricks' fuses are lit

private:
    static void RegisterProperties(CClassInfo& info);
};
