#pragma once
// A brick that breaks like a normal one and always releases a falling
// power-up: one of its own forced list, or one the playfield draws under the
// brick's restrictions. It drops at most once, at the first of destruction
// or the end of an acid count-down.
#include <cstdint>

#include "game/bricks/CBrickBasicDestructible.h"

class CBrickStyleSheetPowerup : public CBrickStyleSheetBasicDestructible
{
    DECLARE_CLASS(CBrickStyleSheetPowerup)
public:
    CBrickStyleSheetPowerup();
    ~CBrickStyleSheetPowerup() override;
    // Claims "Power Up".
    bool InitFromBrickInfo(CBrickInfo* info) override;
    CClassInfo* GetBrickClass() override;
};

class CBrickPowerup : public CBrickBasicDestructible
{
    DECLARE_CLASS(CBrickPowerup)
public:
    static constexpr uint32_t kAcidDropDelay = 20; // updates

    CBrickPowerup();
    ~CBrickPowerup() override;

    // The legacy line "Which Power-up" appends the named item.
    void ReadCustomProperties(const DString& name, const DString& value, CFile* file) override;
    // Starts the count-down to the drop; the brick lets the acid dissolve it.
    void OnAcidContact(BrickAcidContact* contact) override;
    void InitFromFloatingBrick(CFloatingBrick* brick) override;
    // The base outline, a forced item's icon and a cross for restrictions.
    void DrawDebugOverlay(const BrickOverlayContext& context) override;
    const char* GetTypeDisplayName() override;
    bool MustBeDestroyedToCompleteRound() override { return true; }
    CClassInfo* GetStyleSheetClass() override;
    void AnimateImage() override;
    uint32_t OnDestroyed(const BrickDestroyInfo& info) override;

    // Appends an item of the "PowerUp" list to the forced ones.
    void AddForcedPowerUp(uint32_t index);
    // Releases the power-up unless it has gone already or there is no sprite.
    void DropPowerUp();

    uint32_t* m_ForcedPowerUps = nullptr;
    uint32_t m_ForcedPowerUpCount = 0;
    uint32_t m_ForcedPowerUpCapacity = 0;
    bool m_DisallowLevelBreakers = false;
    uint32_t* m_DisallowedPowerUps = nullptr;
    uint32_t m_DisallowedPowerUpCount = 0;
    uint32_t m_DisallowedPowerUpCapacity = 0;
    bool m_Dropped = false;       // not saved
    uint32_t m_AcidCountdown = 0; // not saved

private:
    static void RegisterProperties(CClassInfo& info);
};
