/*
 * Finds a sprite's brick by walking its behaviour chain with a dynamic cast; null when there is
 * none.
 */
#include "game/play/PlayBrick.h"

#include "game/play/CSprite.h"
#include "game/play/CSpriteAI.h"

PlayBrick* PlayBrick_OfSprite(CSprite* sprite)
{
    if (!sprite)
        return nullptr;
    for (CSpriteAI* ai = sprite->m_AI; ai; ai = ai->m_NextAI)
        if (auto* brick = dynamic_cast<PlayBrick*>(ai))
            return brick;
    return nullptr;
}
