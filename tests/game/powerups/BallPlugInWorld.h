#pragma once
// The play tests' world with what the ball plug-ins name: skin and overlay
// sequences, trail generators whose particles fly straight along the burst
// angle (each throws its own particle sequence), and helpers that count the
// particles and give plug-ins to balls.
#include <cmath>
#include <memory>
#include <string>

#include "tests/game/play/PlayWorld.h"
#include "game/powerups/CBallConverterBall.h"
#include "game/powerups/CBallPlugInType1.h"
#include "game/powerups/SpecialBalls.h"
#include "tests/support/ObjectRoundTrip.h"

class BallPlugInWorldTest : public PlayWorldTest
{
protected:
    void SetUp() override
    {
        PlayWorldTest::SetUp();
        for (const char* name : {"Skin", "Skin Small", "Overlay", "Idle", "Charged", "Boom"})
            AddSequence(name, 4, 4);
        AddSequence("Wide Overlay", 12, 12);
        for (const char* name : {"Trail", "Small Trail", "Extra Trail"})
        {
            AddSequence((std::string(name) + " Dot").c_str(), 2, 2);
            PGenArray& list = GetParticleGeneratorList();
            CParticleGeneratorInfo* generator = list.GetAt(list.AddItem(DString(name)));
            generator->m_Particles = 3;
            generator->m_Velocity = 60.0f;
            generator->m_ConeAngle = 0.0f;
            generator->AddParticleType(Sequence((std::string(name) + " Dot").c_str()), 1);
        }
    }

    static uint32_t Sequence(const char* name) { return GetSequenceList().Find(name, VirtualArrayBase::kNoIndex); }
    static uint32_t Generator(const char* name)
    {
        return GetParticleGeneratorList().Find(name, VirtualArrayBase::kNoIndex);
    }
    static uint32_t Sound(const char* name)
    {
        return GetSoundList().FindWithExtensionFallback(name, VirtualArrayBase::kNoIndex);
    }
    static CSequence* SequenceObject(const char* name) { return GetSequenceList().GetAt(Sequence(name)); }

    // The particles of list 8 that show the sequence.
    uint32_t Particles(const char* sequenceName) const
    {
        CSequence* sequence = SequenceObject(sequenceName);
        uint32_t n = 0;
        for (CSprite* s = field_->GetList(kListFrontLayer)->GetHead(); s; s = s->m_Next)
            n += s->m_Sequence == sequence ? 1 : 0;
        return n;
    }

    // A skin with every look and trail set.
    static CBallPlugInType1* MakeSkin()
    {
        auto* skin = new CBallPlugInType1();
        skin->m_PrimarySequence = Sequence("Skin");
        skin->m_SmallPrimarySequence = Sequence("Skin Small");
        skin->m_OverlaySequence = Sequence("Overlay");
        skin->m_ParticleGenerator = Generator("Trail");
        skin->m_SmallParticleGenerator = Generator("Small Trail");
        skin->m_AdditionalParticleGenerator = Generator("Extra Trail");
        return skin;
    }

    static CSequence* LookOf(CBallAI* ball)
    {
        return static_cast<CLayeredSprite*>(ball->GetSprite())->GetLayer(0)->cursor.sequence;
    }
};
