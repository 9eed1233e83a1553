#pragma once
// The ball skin: the ball's look in both sizes, a drawn overlay and
// particle trails. It is also the base of the special balls that change
// what the ball does to bricks; a ball wears one of this family at a time.
#include <cstdint>

#include "game/play/BallPlugIn.h"

class CBallPlugInType1 : public CBallPlugIn
{
    DECLARE_CLASS(CBallPlugInType1)
public:
    CBallPlugInType1();
    ~CBallPlugInType1() override;

    // False for another of the family: adding one replaces this one.
    bool CanCoexistWith(CBallPlugIn* other) override;
    // The trails, pointing back along the ball's flight.
    void OnBallUpdate() override;
    void DrawOverlay(CFrameInterface* target) override;
    void OnAttached() override {}
    // Layer 0 shows the primary sequence of the ball's size.
    void ApplyLook() override;

    // Sound and sequence list items; 0 is none for the overlay and the
    // generators.
    uint32_t m_BounceSound = 0;      // kept and edited; nothing plays it
    uint32_t m_SmallBounceSound = 0; // kept and edited; nothing plays it
    uint32_t m_OverlaySequence = 0;
    uint32_t m_PrimarySequence = 0;
    uint32_t m_SmallPrimarySequence = 0;
    uint32_t m_ParticleGenerator = 0;
    uint32_t m_AdditionalParticleGenerator = 0;
    uint32_t m_SmallParticleGenerator = 0;

private:
    static void RegisterProperties(CClassInfo& info);
};
