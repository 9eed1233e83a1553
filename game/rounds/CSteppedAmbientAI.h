#pragma once
// What the backgrounds' stepped creatures (a flock, a sea weed, smoke) share:
// each holds one simulation that steps at a fixed rate while it is active,
// draws after its host sprite, and is decided active or not once, at attach;
// the level editor's preview steps (once an update) and draws it whatever
// that decision.
// Not a registered class of its own: the registry sees each creature's
// behaviour directly under CSpriteAIBackground, so the saved forms keep
// their property order.
#include "game/play/CSpriteAIBackground.h"
#include "objects/CFloatProperty.h"

class CSteppedAmbientAI : public CSpriteAIBackground
{
public:
    static constexpr float kStepSeconds = 1.0f / 90.0f;

    void OnAttach(CSprite* sprite) override { m_Active = OnAttachActivity(sprite, m_IsActiveProbability); }
    void Update(CSprite*, uint32_t) override
    {
        if (m_Active)
            Step(kStepSeconds);
    }
    void AfterDraw(CSprite*, CFrameInterface* target) override
    {
        if (m_Active)
            DrawCreatures(target, false);
    }
    // Drawing leaves the simulation as it is: the editor draws the same state
    // again for each area it redraws, and learns where it lands.
    void DrawPreview(CSprite*, CFrameInterface* target) override { DrawCreatures(target, true); }
    bool StepPreview() override
    {
        Step(kStepSeconds);
        return true;
    }
    bool MixStillState(uint64_t&) override { return false; }
    void SyncWithDemoStream() override {}

    bool m_Active = false;
    float m_IsActiveProbability = 1.0f;

protected:
    virtual void Step(float seconds) = 0;
    virtual void DrawCreatures(CFrameInterface* target, bool preview) = 0;

    // The "Is Active Probability" row of a creature's behaviour T.
    template <class T>
    static void AddActiveProbability(CClassInfo& info)
    {
        info.AddProperty(new CFloatProperty("Is Active Probability", Member(&T::m_IsActiveProbability), kEditable, 1.0f,
                                            {}, 0.0f, 1.0f, 0.01f));
    }
};
