#pragma once
// A starfish hidden in a brick and drawn over it. When the brick is
// destroyed the starfish goes to the nearest ball (else to the ship); the
// effect-only type just shows its image until then.
#include <cstdint>

#include "game/bricks/CBrickPlugIn.h"

class CBrickPlugInStarFish : public CBrickPlugIn
{
    DECLARE_CLASS(CBrickPlugInStarFish)
public:
    enum Type : uint32_t
    {
        kActualStarfish = 0,
        kJustPlayAnEffect = 1,
    };

    CBrickPlugInStarFish();
    ~CBrickPlugInStarFish() override;

    // "BrickDestroyed" releases the starfish once, also when the brick
    // then refuses its destruction.
    void OnMessage(CMessage* message) override;
    // In step with the brick's own first layer, or with the clock when that
    // layer's sequence uses every 99th frame or more.
    void Draw(const PlugInDrawInfo& info) override;

    uint32_t m_Image = 0;
    uint32_t m_Type = kActualStarfish;
    bool m_Released = false; // not saved

    // The clock offset of this starfish, drawn at its first draw.
    bool m_HaveClockOffset = false;
    uint32_t m_ClockOffset = 0;

private:
    static void RegisterProperties(CClassInfo& info);
};
