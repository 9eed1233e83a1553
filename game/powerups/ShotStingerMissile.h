#pragma once
// The stinger missile: homes in on a brick that must be destroyed to
// complete the round and that no other missile aims at. The bricks count
// the missiles aiming at them in the dynamic property "Targeted By Count".
#include <cstdint>

#include "foundation/Vector2D.h"
#include "game/bricks/BrickTargetedByCount.h"
#include "game/powerups/ShotAI.h"

class CObject;
class Polygon2D;
struct SweepMove;

class CShotStingerMissile : public CShotBasic
{
    DECLARE_CLASS(CShotStingerMissile)
public:
    static constexpr int32_t kLife = 300;       // updates
    static constexpr uint32_t kSearchEvery = 4; // updates between target searches

    CShotStingerMissile();
    // Lets go of the target (its brick still exists: shots go before bricks).
    ~CShotStingerMissile() override;

    void AttachToSprite(CSprite* sprite) override;
    void Update(CSprite* sprite, uint32_t argument) override;
    void HitBrick(PlayBrick* brick) override;
    void HitBall(CBallAI*) override {}
    // The square of side 2 around the missile, shared by all missiles.
    Polygon2D* GetCollisionPolygon(CSprite* sprite) override;

    // The old target's brick counts one missile less and forgets the
    // pointer; the new one counts one more and nulls the pointer when it is
    // deleted. Null lets go.
    void SetTarget(CSprite* brickSprite);
    CSprite* GetTarget() const { return m_Target; }
    // The eligible brick of list 5 needing the least turn and in sight, or null.
    CSprite* ChooseTarget();

    float m_TurnSpeed = 600.0f; // radians per second
    uint32_t m_ThrustParticles = 0;
    float m_Acceleration = 10.0f;
    float m_Friction = 0.8f;
    CSprite* m_Target = nullptr; // nulled by the brick's pointer registry
    float m_Heading = 0.0f;      // radians, 0 right, clockwise on screen
    int32_t m_LifeLeft = kLife;
    uint32_t m_RetargetDelay = 0;

private:
    static void RegisterProperties(CClassInfo& info);
    // The brick behaviour that counts for m_Target, or null.
    CObject* TargetBrick() const;
    // True only when the sweep toward a candidate surely meets this brick.
    bool Hides(CSprite* brick, const Vector2D& from, const SweepMove& motion);
};
