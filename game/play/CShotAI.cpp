/*
 * Gives shots their common life: joining a sprite, entering the shot list and being marked dead.
 */
#include "game/play/CShotAI.h"

#include "game/play/BrickGameHooks.h"
#include "game/play/CSprite.h"
#include "game/play/Playfield.h"

namespace
{
constexpr float kTopEdge = 10.0f; // above it a straight shot has left the play area
} // namespace

CShotAI* GetShotOfSprite(CSprite* sprite)
{
    return sprite ? dynamic_cast<CShotAI*>(sprite->m_AI) : nullptr;
}

// ---- CShotAI -----------------------------------------------------------------------------------

IMPLEMENT_ABSTRACT_CLASS(CShotAI, CHitterOfBricks, 0.0f, nullptr);

CShotAI::CShotAI()
{
    ConstructOwnPropertyValues();
}

CShotAI::~CShotAI()
{
    DestructOwnPropertyValues();
}

void CShotAI::Update(CSprite* sprite, uint32_t argument)
{
    if (m_NextAI)
        m_NextAI->Update(sprite, argument);
}

void CShotAI::AttachToSprite(CSprite* sprite)
{
    m_Sprite = sprite;
    sprite->AddAI(this);
    CPlayfield* field = GetPlayfield();
    // The lifetime is set even without a playfield; the sprite then joins no list. CSprite::Update
    // counts the age and marks the sprite dead once it passes the limit.
    sprite->SetLifetimeAndAppend(field ? field->GetList(kListShots) : nullptr, kLifetime);
    if (field)
        ++field->m_Counters.shotsFired;
}

void CShotAI::Die()
{
    if (m_Sprite)
        m_Sprite->m_Flags |= CSprite::SPRITE_DEAD;
}

void CShotAI::DieAboveScreen()
{
    // Since y grows downwards, a smaller y is higher up; a shot at exactly 10 lives on.
    if (m_Sprite && m_Sprite->m_Position.y < kTopEdge)
        Die();
}
