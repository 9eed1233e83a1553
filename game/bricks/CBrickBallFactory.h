#pragma once
// A brick that releases a new ball on each hit, a set number of times; the
// hit that releases the last ball destroys it. Hits while its release
// animation plays do nothing. It does not count for completing the round.
#include <cstdint>

#include "game/bricks/CBrickBasicDestructible.h"

class CSprite;

class CBrickStyleSheetBallFactory : public CBrickStyleSheetBasicDestructible
{
    DECLARE_CLASS(CBrickStyleSheetBallFactory)
public:
    CBrickStyleSheetBallFactory();
    ~CBrickStyleSheetBallFactory() override;
    CClassInfo* GetBrickClass() override;

    uint32_t m_NumberOfBalls = 5;
    uint32_t m_GenerateSound = 0;
    uint32_t m_GenerateSeq = 0;

private:
    static void RegisterProperties(CClassInfo& info);
};

class CBrickBallFactory : public CBrickBasicDestructible
{
    DECLARE_CLASS(CBrickBallFactory)
public:
    CBrickBallFactory();
    ~CBrickBallFactory() override;
    const char* GetTypeDisplayName() override;
    bool MustBeDestroyedToCompleteRound() override { return false; }
    CClassInfo* GetStyleSheetClass() override;
    // The base image; the sheet's count of balls to release.
    void ApplyStyleSheetImage() override;
    // The release animation once, then the primary image again.
    void AnimateImage() override;
    // Releases a ball: 1 while more remain, 2 with the last; 0 while the
    // release animation plays.
    uint32_t HitReaction(CSpriteAI* hitter, const Vector2D& normal) override;

    uint32_t m_BallsToRelease = 0; // not saved
    bool m_Releasing = false;      // not saved

private:
    CBrickStyleSheetBallFactory* GetSheet();
};

// A new ball of list 0 standing on the sprite's position (its previous
// position too, so it sweeps from there). A zero velocity sends it straight
// up at its own speed; any other becomes its velocity and speed.
void ReleaseBallFromBrick(const CSprite* at, const Vector2D& velocity);
