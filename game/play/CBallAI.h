#pragma once
// The behaviour of every ball: keeps its speed, bounces it off the walls
// and the ship, reacts to the bricks the swept collision finds, keeps it
// from flying level for long, speeds it up a little at every bounce, sends
// it out of play below the playfield, and carries the ball plug-ins. Speeds
// are in pixels per update.
#include <cstdint>
#include <vector>

#include "foundation/Vector2D.h"
#include "game/play/CHitterOfBricks.h"

class CBallPlugIn;
class CClassInfo;
class CLayeredSprite;
class CParticleGeneratorInfo;
class CSprite;
class Polygon2D;

class CBallAI : public CHitterOfBricks
{
    DECLARE_CLASS(CBallAI)
public:
    // The wall radius and the speed step of the difficulties.
    static constexpr float kLargeWallRadius = 11.0f;
    static constexpr float kSmallWallRadius = 3.0f;
    static constexpr uint32_t kMaxBallsForSplit = 100;

    CBallAI();
    // Deletes the plug-ins, last first.
    ~CBallAI() override;

    bool OnCollision(CSprite* sprite, CSprite* other, const SweepMove* contact) override;
    void Update(CSprite* sprite, uint32_t argument) override;
    void AfterDraw(CSprite* sprite, CFrameInterface* target) override;
    bool MixStillState(uint64_t&) override { return false; }
    void SyncWithDemoStream() override {}
    Polygon2D* GetCollisionPolygon(CSprite* sprite) override;
    float GetHitStrength() override;
    CSprite* GetSprite() override;

    // Binds to the sprite (adds itself to its chain) with clones of the
    // prototypes; small makes the ball small.
    void AttachToSprite(CLayeredSprite* sprite, const std::vector<CBallPlugIn*>* prototypes, bool small);
    void NotifyPlugIns(const char* message);

    void HitBrick(CSprite* ballSprite, CSprite* brickSprite, bool passThrough, const Vector2D& normal);
    void HitShip(CSprite* ballSprite, CSprite* shipSprite);
    // Launches the ball up from the ship; the bounce angle.
    float ServeFromShip(CSprite* shipSprite);
    float GetShipBounceAngle(CSprite* shipSprite);
    void ResetSpin();
    void ChangeSpeedOverTime(float factor, int32_t updates);
    void SetSpeedChangeEffect(uint32_t generator, int32_t updates);
    void MultiplySpeed(float factor);
    void Split(uint32_t count, uint32_t generator, int32_t updates);
    void BumpedBy(CSprite* other);
    // After a bounce: a real one may nudge the direction and turns a ball
    // that flies level too long; then the speed step (none for an extra ball).
    void AdjustAfterBounce(bool realBounce);
    void MakeSmall();
    void MakeNormal();
    void UpdateLook();
    // Takes ownership of the plug-in.
    void AddPlugIn(CBallPlugIn* plugIn);
    CBallPlugIn* FindPlugInOfClass(const CClassInfo* classInfo) const;
    void RemovePlugIn(CBallPlugIn* plugIn);
    bool HasPlugInsOrIsSmall() const { return !m_PlugIns.empty() || m_IsSmall; }
    // left, top, right, bottom.
    void GetPlayBounds(float out[4]) const;
    float GetEffectRadius() const { return m_IsSmall ? 3.0f : 8.0f; }
    float GetWallRadius() const { return m_IsSmall ? kSmallWallRadius : kLargeWallRadius; }
    const std::vector<CBallPlugIn*>& GetPlugIns() const { return m_PlugIns; }

    CLayeredSprite* m_Sprite = nullptr;
    float m_SpinPhaseA = 0.0f;
    float m_SpinRateA = 0.0f;
    float m_SpinPhaseB = 0.0f;
    float m_SpinRateB = 0.0f;
    float m_Speed = 0.0f;
    bool m_IsSmall = false;
    bool m_RoundOver = false;
    bool m_HasBounced = false;
    bool m_IsExtraBall = false;
    uint32_t m_HorizontalSince = 0;
    int32_t m_SpeedChangeLeft = 0;
    int32_t m_SpeedChangeTotal = 0;
    float m_SpeedChangeFactor = 1.0f;
    int32_t m_EffectFramesLeft = 0;
    uint32_t m_EffectGenerator = 0;
    std::vector<CBallPlugIn*> m_PlugIns; // owned, in the order added

private:
    // The wall bounce's common tail: back to the previous position, sound,
    // sparks at the angle, speed step.
    void AfterWallBounce(CSprite* sprite, float angle);
    void SparksAt(CSprite* sprite, const char* large, const char* small, float angle);
};

// The ball behaviour of a sprite (its first behaviour), or null.
CBallAI* GetBallOfSprite(CSprite* sprite);

// Rotates in place with the fast sine table.
void RotateVector2D(Vector2D* vector, float angle);

// The nominal ball speed (pixels per update) and the bounce speed step of
// a difficulty.
float BallSpeedForDifficulty(uint32_t difficulty);
float BallSpeedStepForDifficulty(uint32_t difficulty);
