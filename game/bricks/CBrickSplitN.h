#pragma once
// A brick that plays a splitting animation when destroyed and then spawns
// child bricks around its place, each drifting off with its own velocity.
#include <cstdint>

#include "foundation/Vector2D.h"
#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickStyleSheet.h"

// One brick a splitter spawns: a template whose "Debug/Brick Position" is
// its offset from the splitter and whose sheet is its look, and its first
// motion.
class CBrickSplitNChild : public CObject
{
    DECLARE_CLASS(CBrickSplitNChild)
public:
    CBrickSplitNChild();
    ~CBrickSplitNChild() override;

    CBrickBase* m_ChildBrick = nullptr; // owned
    Vector2D m_DriftVelocity{0.0f, 0.0f};

private:
    static void RegisterProperties(CClassInfo& info);
};

class CBrickStyleSheetSplitN : public CBrickStyleSheet
{
    DECLARE_CLASS(CBrickStyleSheetSplitN)
public:
    CBrickStyleSheetSplitN();
    ~CBrickStyleSheetSplitN() override;
    CClassInfo* GetBrickClass() override;
    CSequence* GetPrimarySequence() override;
    // Splitters have their own large shapes.
    void ResetToDefaults() override;

    uint32_t m_PrimarySequence = 0;
    uint32_t m_SplittingSeq = 0;
    uint32_t m_SplitSound = 0;
    uint32_t m_BreakParticleGen = 0;
    CBrickSplitNChild* m_Children = nullptr; // owned, by value
    uint32_t m_ChildCount = 0;
    uint32_t m_ChildCapacity = 0;

private:
    static void RegisterProperties(CClassInfo& info);
    void SetDefaultShapes();
};

class CBrickSplitN : public CBrickBase
{
    DECLARE_CLASS(CBrickSplitN)
public:
    enum SplitState : uint32_t
    {
        kIdle = 0,
        kSplitting = 1, // the splitting animation plays
        kSplit = 2,
    };

    CBrickSplitN();
    ~CBrickSplitN() override;
    const char* GetTypeDisplayName() override;
    bool MustBeDestroyedToCompleteRound() override { return true; }
    CClassInfo* GetStyleSheetClass() override;
    // "Primary Sequence" at a random phase.
    void ApplyStyleSheetImage() override;
    // Loops while idle, plays the splitting animation once, then destroys
    // the brick itself.
    void AnimateImage() override;
    // Starts splitting; refused while the animation plays; spawns the
    // children once split.
    uint32_t OnDestroyed(const BrickDestroyInfo& info) override;

    // Every child of the sheet on a sprite of its own in the brick list.
    void SpawnChildren();

    uint32_t m_SplitState = kIdle; // not saved

private:
    CBrickStyleSheetSplitN* GetSheet();
};
