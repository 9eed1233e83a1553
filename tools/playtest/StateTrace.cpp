/*
 * Reduces a playfield to one 64-bit number and formats it, with the first ball's motion, as a line
 * of text. HashState walks the lists by index and each list from its head, so the result depends
 * on the order of the sprites as well as on their values. WriteTraceLine takes the hash as an
 * argument and reads only the ball from the field itself. Nothing is kept between calls, and the
 * stream belongs to the caller.
 */
#include "tools/playtest/StateTrace.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <ostream>

#include "game/play/CSprite.h"
#include "game/play/CSpriteAI.h"
#include "game/play/CSpriteList.h"
#include "game/play/Playfield.h"
#include "game/rounds/CFlockingSimulation.h"
#include "game/rounds/CSeaWeed.h"
#include "game/rounds/CSmokeGenerator.h"
#include "tools/playtest/Options.h"

namespace
{
// FNV-1a, 64 bits.
struct StateHash
{
    // The standard FNV offset basis, which is also the hash of no bytes at all.
    uint64_t value = 0xCBF29CE484222325ull;
    void Bytes(const void* data, size_t size)
    {
        const auto* p = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < size; ++i)
        {
            // The exclusive-or comes before the multiplication: that order is what makes this
            // FNV-1a rather than FNV-1, and swapping the two changes every hash.
            value ^= p[i];
            value *= 0x100000001B3ull;
        }
    }
    template <class T>
    void Add(const T& v)
    {
        // Hashes the raw bytes in memory order, so pass plain scalars: padding inside a struct
        // would bring in indeterminate bytes, and a pointer would differ from run to run.
        Bytes(&v, sizeof v);
    }
    void Float(float f)
    {
        // Works on the bit pattern, not the value: 0.0f and -0.0f compare equal but hash
        // differently (0x00000000 against 0x80000000).
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        Add(bits);
    }
};
} // namespace

namespace Playtest
{
uint64_t HashState(const CPlayfield& field)
{
    StateHash h;
    for (uint32_t i = 0; i < kPlayfieldListCount; ++i)
        for (const CSprite* s = field.GetList(i)->GetHead(); s; s = s->m_Next)
        {
            h.Add(s->m_Flags);
            h.Float(s->m_Position.x);
            h.Float(s->m_Position.y);
            h.Float(s->m_Velocity.x);
            h.Float(s->m_Velocity.y);
            h.Add(s->m_IntPosition.x);
            h.Add(s->m_IntPosition.y);
            h.Add(s->m_FrameIndex);
            // A sprite without this AI adds nothing here, not even a marker.
            if (CSpriteAI* ai = s->FindAIOfClass(CFlockingSimulationAI::SGetClassInfo()))
                for (const Boid& boid : static_cast<CFlockingSimulationAI*>(ai)->m_Flock.GetBoids())
                {
                    h.Float(boid.x);
                    h.Float(boid.y);
                    h.Float(boid.heading);
                    h.Float(boid.speed);
                    h.Float(boid.targetHeading);
                }
            if (CSpriteAI* ai = s->FindAIOfClass(CSeaWeedAI::SGetClassInfo()))
            {
                const CSpringSystem& springs = static_cast<CSeaWeedAI*>(ai)->m_SeaWeed.GetSprings();
                for (uint32_t n = 0; n < springs.GetNodeCount(); ++n)
                {
                    const SpringNode& node = springs.GetNode(n);
                    h.Float(node.position.x);
                    h.Float(node.position.y);
                    h.Float(node.velocity.x);
                    h.Float(node.velocity.y);
                }
            }
            if (CSpriteAI* ai = s->FindAIOfClass(CSmokeGeneratorAI::SGetClassInfo()))
            {
                const CSmokeGeneratorCollection& smoke = static_cast<CSmokeGeneratorAI*>(ai)->m_Collection;
                for (uint32_t g = 0; g < smoke.m_SmokeGeneratorCount; ++g)
                {
                    const CSmokeGenerator* generator = smoke.m_SmokeGenerators[g];
                    // An empty slot in the generator array is passed over without adding to the
                    // hash.
                    for (uint32_t n = 0; generator && n < generator->GetParticles().GetCount(); ++n)
                    {
                        const SmokeParticle& p = generator->GetParticles()[n];
                        h.Float(p.x);
                        h.Float(p.y);
                        h.Float(p.vx);
                        h.Float(p.vy);
                        h.Float(p.age);
                    }
                }
            }
        }
    h.Add(field.m_SpareBalls);
    // The cast fixes the flag's contribution at one byte, as Add hashes sizeof v bytes.
    h.Add(uint8_t(field.m_GameOver));
    h.Float(field.m_GameOverDelay);
    h.Float(field.m_RoundTime);
    h.Add(field.m_RingsThisRound);
    h.Add(uint8_t(field.m_RoundComplete));
    h.Float(field.m_LastBallSpeed);
    h.Float(field.m_ResumeDelay);
    h.Add(field.GetScore());
    return h.value;
}

bool OpenTrace(const Options& o, std::ofstream& trace, std::ostream& err)
{
    // With no trace asked for this succeeds and leaves the stream closed, so a true result alone
    // does not mean there is a file to write to.
    if (o.trace.empty())
        return true;
    // Binary mode keeps each "\n" a single byte on every platform; an earlier trace of the same
    // name is emptied.
    trace.open(o.trace, std::ios::binary | std::ios::trunc);
    if (!trace)
        err << "playtest: cannot write the trace \"" << o.trace << "\"\n";
    return bool(trace);
}

void WriteTraceLine(std::ostream& trace, uint32_t number, uint64_t hash, const CPlayfield& field)
{
    char text[256];
    const CSprite* ball = field.GetList(kListBalls)->GetHead();
    if (ball)
    {
        const float speed =
            std::sqrt(ball->m_Velocity.x * ball->m_Velocity.x + ball->m_Velocity.y * ball->m_Velocity.y);
        // Nine significant digits are enough to tell any two different floats apart, so the text
        // loses nothing. The other branch writes five dashes for these five numbers, keeping seven
        // columns in both cases.
        std::snprintf(text, sizeof text, "%u %016" PRIx64 " %.9g %.9g %.9g %.9g %.9g\n", number, hash,
                      double(ball->m_Position.x), double(ball->m_Position.y), double(ball->m_Velocity.x),
                      double(ball->m_Velocity.y), double(speed));
    }
    else
        std::snprintf(text, sizeof text, "%u %016" PRIx64 " - - - - -\n", number, hash);
    trace << text;
}
} // namespace Playtest
