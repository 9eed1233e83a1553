/*
 * Supplies the defaults of the behaviour hooks: contacts, the still mix and polygon queries pass
 * down the chain until a link answers or it ends, while attaching and drawing do nothing.
 */
#include "game/play/CSpriteAI.h"

IMPLEMENT_ABSTRACT_CLASS(CSpriteAI, CObject, 1.0f, nullptr);

CSpriteAI::CSpriteAI()
{
    ConstructOwnPropertyValues();
}

CSpriteAI::~CSpriteAI()
{
    // Recursive: each link's destructor deletes the next, so a link taken out alive needs m_NextAI
    // cleared first.
    delete m_NextAI;
    m_NextAI = nullptr;
    DestructOwnPropertyValues();
}

void CSpriteAI::OnAttach(CSprite*) {}

bool CSpriteAI::OnCollision(CSprite* sprite, CSprite* other, const SweepMove* contact)
{
    return m_NextAI ? m_NextAI->OnCollision(sprite, other, contact) : false;
}

void CSpriteAI::AfterDraw(CSprite*, CFrameInterface*) {}

void CSpriteAI::AfterShadow(CSprite*, CFrameInterface*) {}

void CSpriteAI::Draw(CSprite*, CFrameInterface*) {}

bool CSpriteAI::MixStillState(uint64_t& hash)
{
    return MixNextStillState(hash);
}

Polygon2D* CSpriteAI::GetCollisionPolygon(CSprite* sprite)
{
    return m_NextAI ? m_NextAI->GetCollisionPolygon(sprite) : nullptr;
}
