// Particle bursts of the playfield and their recorded forms.
#include <cmath>

#include "game/play/CSprite.h"
#include "game/play/CSpriteList.h"
#include "game/play/Playfield.h"
#include "sound/SoundList.h"

void CPlayfield::SpawnSparks(const Vector2D*, uint32_t, float, float, float, CParticleGeneratorInfo* generator,
                             CBrickStyleSheet*, CSpriteList*)
{
    if (!generator)
        return;
}

void CPlayfield::SpawnSparksFromSprite(CSprite* sprite, int32_t distance, bool withSound, float angle,
                                       CParticleGeneratorInfo* generator)
{
    Vector2D origin = sprite->m_Position;
    float radius = float(distance);
    if (withSound)
    {
        GetSoundList().PlayByName("Default Spark.wav");
        origin.x -= float(distance) * std::cos(angle);
        origin.y -= float(distance) * std::sin(angle);
        radius = 0.0f;
    }
    SpawnSparks(&origin, 1, radius, 0.0f, angle, generator, nullptr, m_SpriteLists[kListFrontLayer]);
}

void CPlayfield::SpawnSparksOverBrick(CSprite* brick, CParticleGeneratorInfo* generator, CBrickStyleSheet* sheet)
{
    SpawnSparks(&brick->m_Position, 0, 19.75f, 11.0f, 0.0f, generator, sheet, m_SpriteLists[kListFrontLayer]);
}

void CPlayfield::SpawnSparksInList(const Vector2D* origin, float a, float b, float angle,
                                   CParticleGeneratorInfo* generator, CSpriteList* list)
{
    SpawnSparks(origin, 0, a, b, angle, generator, nullptr, list);
}
