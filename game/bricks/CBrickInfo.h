#pragma once
// The records of the older brick design that stay readable: a brick kind
// with its images, sounds, score and shape (the "Brick" files of the list
// "Brick Info"), and a placed brick of that design. No rule of play reads
// them; style sheets can be filled from a kind record.
#include <cstdint>

#include "foundation/Polygon2D.h"
#include "objects/CObject.h"
#include "objects/ClassRegistration.h"
#include "objects/StaticNamedValueList.h"
#include "objects/VirtualArrayOf.h"

class CParticleType;

// The classic kinds, in the order of their values.
enum ClassicBrickKind : uint32_t
{
    kBrickKindNormal = 0,
    kBrickKindPowerUp = 1,
    kBrickKindObstacle = 2,
    kBrickKindIndestructible = 3,
    kBrickKindIndestructibleTop = 4,
    kBrickKindIndestructibleBottom = 5,
    kBrickKindExploding = 6,
    kBrickKind3Hit = 7,
    kBrickKind3HitBottom = 8,
    kBrickKind3HitTop = 9,
    kBrickKindOffOn = 10,
    kBrickKindOnOff = 11,
    kBrickKindDetonator = 12,
    kBrickKindPushAway = 13,
    kBrickKindNudgeUp = 14,
    kBrickKindNudgeDown = 15,
    kBrickKindNudgeLeft = 16,
    kBrickKindNudgeRight = 17,
    kBrickKindShredder = 18,
    kBrickKindTrappedBall = 19,
    kClassicBrickKindCount = 20
};

// The choices of "Brick Type".
StaticNamedValueList& ClassicBrickKinds();

class CBrickInfo : public CObject
{
    DECLARE_CLASS(CBrickInfo)
public:
    CBrickInfo();
    ~CBrickInfo() override;

    uint32_t m_BrickType = kBrickKindNormal;
    uint32_t m_PrimarySequence = 0;
    uint32_t m_Sequence2 = 0;
    uint32_t m_Sequence3 = 0;
    uint32_t m_DestroyedSeq = 0;
    uint32_t m_DestroyedSound = 0;
    uint32_t m_IndestructibleSound = 0;
    uint32_t m_DamagedSound = 0;
    int32_t m_ScoreValue = 3;
    uint32_t m_BreakParticleGen = 0;
    CParticleType* m_BreakParticleTypes = nullptr;
    uint32_t m_BreakParticleTypeCount = 0;
    uint32_t m_BreakParticleTypeCapacity = 0;
    Polygon2D m_CollisionPolygon;

private:
    static void RegisterProperties(CClassInfo& info);
};

// The list "Brick Info" of the "Brick" files.
class BrickInfoList : public VirtualArrayOf<CBrickInfo>
{
public:
    BrickInfoList();
};

BrickInfoList& GetBrickInfoList();
