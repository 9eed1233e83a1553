/*
 * Gives ambient behaviours a preview that shows nothing and a shared attach step that rolls for
 * activity.
 */
#include "game/play/CSpriteAIBackground.h"

#include "foundation/R250Random.h"
#include "game/play/CSprite.h"

IMPLEMENT_ABSTRACT_CLASS(CSpriteAIBackground, CSpriteAI, 1.0f, nullptr);

CSpriteAIBackground::CSpriteAIBackground()
{
    ConstructOwnPropertyValues();
}

CSpriteAIBackground::~CSpriteAIBackground()
{
    DestructOwnPropertyValues();
}

void CSpriteAIBackground::DrawPreview(CSprite*, CFrameInterface*) {}

bool CSpriteAIBackground::StepPreview()
{
    return false;
}

bool CSpriteAIBackground::OnAttachActivity(CSprite* sprite, float probability)
{
    if (sprite)
        sprite->m_Damping = 1.0f;
    // The draw is taken even for a null sprite; probability 0 always gives false, 1 always true.
    return AmbientRandom.NextFloat(0.0f, 1.0f) < probability;
}
