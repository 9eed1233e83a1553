#pragma once
// Breaks like a normal brick but does not count for completing the round;
// neither acid nor the ship destroys it.
#include "game/bricks/CBrickBasicDestructible.h"

class CBrickStyleSheetOptional : public CBrickStyleSheetBasicDestructible
{
    DECLARE_CLASS(CBrickStyleSheetOptional)
public:
    CBrickStyleSheetOptional();
    ~CBrickStyleSheetOptional() override;
    // Claims no legacy kind.
    bool InitFromBrickInfo(CBrickInfo*) override { return false; }
    CClassInfo* GetBrickClass() override;
};

class CBrickOptional : public CBrickBasicDestructible
{
    DECLARE_CLASS(CBrickOptional)
public:
    CBrickOptional();
    ~CBrickOptional() override;
    const char* GetTypeDisplayName() override;
    void OnAcidContact(BrickAcidContact* contact) override { contact->refuse = true; }
    bool MustBeDestroyedToCompleteRound() override { return false; }
    bool ShouldBeDestroyedByShip() override { return false; }
    CClassInfo* GetStyleSheetClass() override;
};
