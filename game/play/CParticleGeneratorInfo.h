#pragma once
// Particle bursts described by data: how many particles, how fast, in
// which cone, and which animations in which shares. Generators are the
// "PGen" object files of the list "Particle Generators"; other classes name
// one by its item in that list, and the playfield's spark spawner makes
// the particle sprites from it.
#include <cstdint>

#include "objects/CObject.h"
#include "objects/ClassRegistration.h"
#include "objects/VirtualArrayOf.h"

// One weighted animation of a generator.
class CParticleType : public CObject
{
    DECLARE_CLASS(CParticleType)
public:
    CParticleType();
    ~CParticleType() override;

    uint32_t m_ParticleType = 0; // item of the sequence list
    uint32_t m_Weight = 10;
    uint32_t m_Reserved = 0; // unnamed and hidden: only the binary form carries it

private:
    static void RegisterProperties(CClassInfo& info);
};

class CParticleGeneratorInfo : public CObject
{
    DECLARE_CLASS(CParticleGeneratorInfo)
public:
    CParticleGeneratorInfo();
    ~CParticleGeneratorInfo() override;

    // The sum of the types' weights; 0 without types.
    uint32_t GetTotalWeight() const;
    // Appends a type of the given animation and weight.
    CParticleType* AddParticleType(uint32_t sequence, uint32_t weight);

    uint32_t m_Particles = 4;
    float m_Velocity = 30.0f;       // pixels per second
    float m_ConeAngle = 6.2831855f; // radians
    CParticleType* m_ParticleTypes = nullptr;
    uint32_t m_ParticleTypeCount = 0;
    uint32_t m_ParticleTypeCapacity = 0;

private:
    static void RegisterProperties(CClassInfo& info);
};

// The list "Particle Generators": items load on first use, and an index at
// or past the end gives item 0.
class PGenArray : public VirtualArrayOf<CParticleGeneratorInfo>
{
public:
    PGenArray();
};

PGenArray& GetParticleGeneratorList();
