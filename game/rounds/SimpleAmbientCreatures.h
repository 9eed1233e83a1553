#pragma once
// The ambient behaviours that move one layered sprite each and show their
// animation on its single layer: a fish crossing the screen, plankton
// drifting and wrapping round, debris re-entering from the edge it left, and
// a decoration that plays its animation now and then. The sprite moves by
// its velocity (pixels per 1/60 s update) after the behaviour's update;
// nothing shows in the level editor's preview.
#include <cstdint>

#include "game/bricks/CScriptReferenceToTarget.h"
#include "game/rounds/CBackgroundDefinition.h"
#include "objects/CPointProperty.h"

class CSequence;
struct SpriteLayer;

class CFishAI : public CSpriteAIBackground
{
    DECLARE_CLASS(CFishAI)
public:
    CFishAI();
    ~CFishAI() override;

    void OnAttach(CSprite* sprite) override;
    void Update(CSprite* sprite, uint32_t argument) override;
    void SyncWithDemoStream() override {}
    // A new height, side, speed; at attach anywhere across the screen.
    virtual void Respawn(CSprite* sprite, bool initial);

    CSequence* m_Left = nullptr;  // resolved at attach, not owned
    CSequence* m_Right = nullptr; // resolved at attach, not owned
    uint32_t m_LeftSequence = 0;
    uint32_t m_RightSequence = 0;
    float m_MinimumSpeed = 30.0f;
    float m_MaximumSpeed = 50.0f;
    float m_MinDistanceFromBottom = 100.0f;

private:
    static void RegisterProperties(CClassInfo& info);
};

class CPlanktonAI : public CSpriteAIBackground
{
    DECLARE_CLASS(CPlanktonAI)
public:
    CPlanktonAI();
    ~CPlanktonAI() override;

    void OnAttach(CSprite* sprite) override;
    void Update(CSprite* sprite, uint32_t argument) override;
    void SyncWithDemoStream() override {}

    uint32_t m_Sequence = 0;
    float m_MinSpeed = 0.0f;
    float m_MaxSpeed = 5.0f;

private:
    static void RegisterProperties(CClassInfo& info);
};

class CRandomDebrisAI : public CSpriteAIBackground
{
    DECLARE_CLASS(CRandomDebrisAI)
public:
    static constexpr uint32_t kPlacementTries = 100;

    CRandomDebrisAI();
    ~CRandomDebrisAI() override;

    void OnAttach(CSprite* sprite) override;
    void Update(CSprite* sprite, uint32_t argument) override;
    void SyncWithDemoStream() override {}

    uint32_t m_Sequence = 0;
    CScriptReferenceToTarget m_PathToConfineTo;
    float m_MinSpeed = 0.0f;
    float m_MaxSpeed = 5.0f;
    float m_MinAngle = 0.0f;
    float m_MaxAngle = 6.2831855f;

private:
    static void RegisterProperties(CClassInfo& info);
    void NewHeading(CSprite* sprite);
    // Inside the path brick's polygon when one is named, else on the screen.
    Vector2D StartingPosition();
};

class CAnimateAtInterval : public CSpriteAIBackground
{
    DECLARE_CLASS(CAnimateAtInterval)
public:
    CAnimateAtInterval();
    ~CAnimateAtInterval() override;

    void OnAttach(CSprite* sprite) override;
    void Update(CSprite* sprite, uint32_t argument) override;
    void SyncWithDemoStream() override {}

    uint32_t m_Sequence = 0;
    IntPoint m_Position{0, 0};
    float m_TimeBetweenAnimations = 5.0f;
    float m_TimeVariation = 0.0f;
    float m_TimeUntilNextAnimation = 0.0f; // the run-time countdown

private:
    static void RegisterProperties(CClassInfo& info);
};
