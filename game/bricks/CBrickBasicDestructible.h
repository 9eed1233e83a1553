#pragma once
// What most brick types share: a looping image from the style, destruction
// effects (sound, animated effect, break particles) and a switch that lets
// the player's ship break the brick by touching it. Both classes are
// abstract; the concrete types derive from them.
#include <cstdint>

#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickStyleSheet.h"

class CBrickStyleSheetBasicDestructible : public CBrickStyleSheet
{
    DECLARE_CLASS(CBrickStyleSheetBasicDestructible)
public:
    CBrickStyleSheetBasicDestructible();
    ~CBrickStyleSheetBasicDestructible() override;

    // The base copy, then the image, effect, sound and break generator;
    // claims no legacy kind.
    bool InitFromBrickInfo(CBrickInfo* info) override;
    CSequence* GetPrimarySequence() override;

    uint32_t m_PrimarySequence = 0;
    uint32_t m_DestroyedSeq = 0;
    uint32_t m_DestroyedSound = 0;
    uint32_t m_BreakParticleGen = 0;

protected:
    // The destructible fields of a legacy record, for the concrete sheets
    // that claim its kind.
    void CopyDestructibleFields(CBrickInfo* info);

private:
    static void RegisterProperties(CClassInfo& info);
};

class CBrickBasicDestructible : public CBrickBase
{
    DECLARE_CLASS(CBrickBasicDestructible)
public:
    CBrickBasicDestructible();
    ~CBrickBasicDestructible() override;

    bool CanBeChangedByChangeArea() override { return true; }
    bool ShouldBeDestroyedByShip() override { return m_DestroyedByShip; }
    CClassInfo* GetStyleSheetClass() override;
    // A layer of the sheet's "Primary Sequence" at a random phase.
    void ApplyStyleSheetImage() override;
    // One looping tick of the first layer.
    void AnimateImage() override;
    // Plays the destruction effects unless the record is silent; 0.
    uint32_t OnDestroyed(const BrickDestroyInfo& info) override;

    // The brick's sheet as a destructible one; null when the brick has none
    // or does not accept it.
    CBrickStyleSheetBasicDestructible* GetDestructibleSheet();
    // Shows the sequence on the first layer, keeping its phase.
    void ShowOnFirstLayer(uint32_t sequence);

    bool m_DestroyedByShip = true;

private:
    static void RegisterProperties(CClassInfo& info);
};
