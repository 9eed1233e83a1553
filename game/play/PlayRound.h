#pragma once
// A round as the folders below game/rounds see it: what the playfield and
// its brick layers ask of the round they play. The round (CBrickLayout,
// game/rounds) implements it.
#include <cstdint>

#include "foundation/DString.h"

class CSprite;
class PlayBackground;

class PlayRound
{
public:
    // Clones of the round's bricks on the brick list (inactive when
    // applyPresence and the brick is absent at round start), then the
    // background.
    virtual void StartRound(bool applyPresence) = 0;
    // The localized display name, else its text.
    virtual const DString& GetShownName() const = 0;
    // The theme it names; null past the list's end.
    virtual PlayBackground* GetPlayBackground() const = 0;

    // --- power-up rules: the weight of each "PowerUp" item under the round's rules
    // Items 1 on: item 0 is never dropped.
    virtual uint32_t GetTotalPowerUpWeight() const = 0;
    // The first item from 1 whose running weight sum exceeds value; 0 when
    // none does.
    virtual uint32_t PickWeightedPowerUp(uint32_t value) const = 0;
    // "Additional Extra Life Chance"; 0 leaves extra balls to the weights alone.
    virtual uint32_t GetAdditionalExtraLifeChance() const = 0;
    // Activates each automatic power-up other than entry 0, quietly.
    virtual void ApplyAutomaticPowerUps(CSprite* target) = 0;

    // Captures the thumbnail and saves the round when it may (see CBrickLayout).
    virtual void UpdateThumbnail(bool force) = 0;

protected:
    ~PlayRound() = default;
};
