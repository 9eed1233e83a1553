#pragma once
// The on/off detonator: a hit switches it between off and on, and when
// every on/off brick of the playfield is on they are all destroyed at once.
#include "game/bricks/CBrickBasicDestructible.h"

class CBrickStyleSheetOnOff : public CBrickStyleSheetBasicDestructible
{
    DECLARE_CLASS(CBrickStyleSheetOnOff)
public:
    CBrickStyleSheetOnOff();
    ~CBrickStyleSheetOnOff() override;
    // Claims "Off/On" and "On/Off".
    bool InitFromBrickInfo(CBrickInfo* info) override;
    CClassInfo* GetBrickClass() override;

    uint32_t m_ActivatedSequence = 0;
    uint32_t m_ActivatedSound = 0;
    uint32_t m_DeactivatedSound = 0;
    float m_ExplosionRadiusX = 0.0f;
    float m_ExplosionRadiusY = 0.0f;
    float m_ExplosionDelay = 0.1f;

private:
    static void RegisterProperties(CClassInfo& info);
};

class CBrickOnOff : public CBrickBasicDestructible
{
    DECLARE_CLASS(CBrickOnOff)
public:
    CBrickOnOff();
    ~CBrickOnOff() override;
    const char* GetTypeDisplayName() override;
    void OnAcidContact(BrickAcidContact* contact) override { contact->refuse = true; }
    // A round whose on/off bricks all start on detonates them.
    void OnBallInPlay() override;
    bool MustBeDestroyedToCompleteRound() override { return true; }
    CClassInfo* GetStyleSheetClass() override;
    // Clears the detonating flag; the base image, or the on image when on.
    void ApplyStyleSheetImage() override;
    // Switches; always 1.
    uint32_t HitReaction(CSpriteAI* hitter, const Vector2D& normal) override;
    uint32_t OnDestroyed(const BrickDestroyInfo& info) override;

    bool m_Activated = false;
    bool m_Detonating = false; // not saved

private:
    static void RegisterProperties(CClassInfo& info);
    CBrickStyleSheetOnOff* GetSheet();
    // When no live on/off brick is off, destroys every live one that is on
    // except the given one.
    static void DetonateWhenAllOn(CBrickOnOff* except);
};
