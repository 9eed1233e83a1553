/*
 * Steps a sprite through its sequence once per update and flags it dead when the frames run out at
 * either end. The next behaviour in the chain is then updated too, even in the update that ended
 * the effect. A sprite without a sequence or frames is left as it is.
 */
#include "game/play/CAnimatedEffectAI.h"

#include <cmath>

#include "game/play/CSprite.h"
#include "game/play/DemoSync.h"
#include "images/CSequence.h"

CAnimatedEffectAI::CAnimatedEffectAI(float rate) : m_Rate(rate), m_WholeFrames(rate == 1.0f) {}

void CAnimatedEffectAI::Update(CSprite* sprite, uint32_t argument)
{
    const uint32_t count = sprite->m_Sequence ? sprite->m_Sequence->GetFrameCount() : 0;
    if (count > 0)
    {
        if (m_WholeFrames)
        {
            // From frame 0 of a sequence of 4, three updates show frames 1 to 3 and the fourth
            // ends the effect.
            sprite->m_FrameIndex += 1;
            sprite->m_FramePosition = float(sprite->m_FrameIndex);
        }
        else
        {
            sprite->m_FramePosition += m_Rate;
            if (sprite->m_FramePosition < 0.0f)
            {
                sprite->m_FramePosition = 0.0f;
                sprite->m_FrameIndex = 0;
                sprite->m_Flags |= CSprite::SPRITE_DEAD;
            }
            else
            {
                // A position past the end ends the effect below.
                const float whole = std::floor(sprite->m_FramePosition);
                // At a rate of 0.5 each frame lasts two updates. The comparison is made in float,
                // before the cast, so a huge position cannot overflow the index.
                sprite->m_FrameIndex = whole < float(count) ? uint32_t(whole) : count;
            }
        }
        if (sprite->m_FrameIndex >= count)
        {
            sprite->m_FramePosition = 0.0f;
            // Back to frame 0, so the index stays within the sequence for whatever still reads the
            // dead sprite.
            sprite->m_FrameIndex = 0;
            sprite->m_Flags |= CSprite::SPRITE_DEAD;
        }
    }
    if (m_NextAI)
        m_NextAI->Update(sprite, argument);
}

void CAnimatedEffectAI::SyncWithDemoStream()
{
    DemoSync_Float(m_Rate);
    if (m_NextAI)
        m_NextAI->SyncWithDemoStream();
}
