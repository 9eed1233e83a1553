#pragma once
// Teleporters come as entrances and exits sharing a group name: a ball
// flying through an entrance comes out of a random exit of its group at
// the same offset, keeping its velocity.
#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickStyleSheet.h"

class StaticNamedValueList;

enum TeleporterType : uint32_t
{
    kTeleporterEntrance = 0,
    kTeleporterExit = 1,
};

// "Entrance" and "Exit".
StaticNamedValueList& TeleporterTypes();

class CBrickStyleSheetTeleporter : public CBrickStyleSheet
{
    DECLARE_CLASS(CBrickStyleSheetTeleporter)
public:
    CBrickStyleSheetTeleporter();
    ~CBrickStyleSheetTeleporter() override;
    CClassInfo* GetBrickClass() override;
    CSequence* GetPrimarySequence() override;
    // Teleporters have their own narrow shapes.
    void ResetToDefaults() override;

    uint32_t m_Type = kTeleporterEntrance;
    DString m_GroupName;
    uint32_t m_PrimarySequence = 0;
    uint32_t m_ActivatedSequence = 0;
    uint32_t m_TeleportSound = 0;
    uint32_t m_TeleportParticleGen = 0; // kept with the sheet; teleporting does not use it

private:
    static void RegisterProperties(CClassInfo& info);
    void SetDefaultShapes();
};

class CBrickTeleporter : public CBrickBase
{
    DECLARE_CLASS(CBrickTeleporter)
public:
    CBrickTeleporter();
    ~CBrickTeleporter() override;

    void OnAcidContact(BrickAcidContact* contact) override;
    const char* GetTypeDisplayName() override;
    bool LetsHitterPass(CSpriteAI*) override { return true; }
    bool MustBeDestroyedToCompleteRound() override { return false; }
    CClassInfo* GetStyleSheetClass() override;
    void ApplyStyleSheetImage() override;
    void AnimateImage() override;
    // An entrance sends the hitter to an exit of its group; always 0.
    uint32_t HitReaction(CSpriteAI* hitter, const Vector2D& direction) override;
    bool CollidesWithBricks() override { return false; }
    uint32_t OnDestroyed(const BrickDestroyInfo&) override { return kDestroyRefused; }

    // Plays "Activated Sequence" once from phase 0.
    void ShowSequence();
    // The teleporter's sheet, or null.
    CBrickStyleSheetTeleporter* GetSheet();
    bool IsExit();

    bool m_Animating = false; // not saved
};

// A random exit of the playfield's brick list, or null when there is none.
CBrickTeleporter* PickRandomTeleporterBrick();
