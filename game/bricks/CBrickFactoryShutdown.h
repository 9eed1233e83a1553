#pragma once
// A brick whose destruction lights a short fuse on every factory and every
// other factory shutdown of the playfield, so that all of them go. It does
// not count for completing the round.
#include "game/bricks/CBrickBasicDestructible.h"

class CBrickStyleSheetFactoryShutdown : public CBrickStyleSheetBasicDestructible
{
    DECLARE_CLASS(CBrickStyleSheetFactoryShutdown)
public:
    CBrickStyleSheetFactoryShutdown();
    ~CBrickStyleSheetFactoryShutdown() override;
    CClassInfo* GetBrickClass() override;

    float m_ShutdownDelay = 0.1f; // seconds

private:
    static void RegisterProperties(CClassInfo& info);
};

class CBrickFactoryShutdown : public CBrickBasicDestructible
{
    DECLARE_CLASS(CBrickFactoryShutdown)
public:
    CBrickFactoryShutdown();
    ~CBrickFactoryShutdown() override;
    const char* GetTypeDisplayName() override;
    bool MustBeDestroyedToCompleteRound() override { return false; }
    CClassInfo* GetStyleSheetClass() override;
    // Lights the fuses, then the destruction effects; 0.
    uint32_t OnDestroyed(const BrickDestroyInfo& info) override;
};
