#pragma once
// A brick style sheet as the playfield's sparks see it. The sheets
// (CBrickStyleSheet, game/bricks) implement it; a demo records a sheet by
// its index in the list BrickHooks names.
#include <cstdint>

class CObject;
class CParticleType;

class PlaySparkSheet
{
public:
    // The sheet's own break particle types, which replace a burst
    // generator's; count 0 for none.
    virtual const CParticleType* GetBreakParticleTypes(uint32_t& count) const = 0;
    // The sheet as an item of its list.
    virtual CObject* GetSheetObject() = 0;

protected:
    ~PlaySparkSheet() = default;
};
