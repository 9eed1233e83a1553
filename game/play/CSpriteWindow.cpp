/*
 * Owns one sprite and forwards the window's updates and drawing to it, fitting position and size
 * whenever a sprite is set.
 */
#include "game/play/CSpriteWindow.h"

#include "foundation/FrameRect.h"
#include "game/play/CSprite.h"

CSpriteWindow::CSpriteWindow(CJWindow* parent, CSprite* sprite) : CJWindow(parent, "~SpriteWindow"), m_sprite(sprite)
{
    PlaceSprite();
}

CSpriteWindow::~CSpriteWindow()
{
    delete m_sprite;
}

void CSpriteWindow::SetSprite(CSprite* sprite)
{
    // Without this check the sprite would be deleted and then kept.
    if (sprite == m_sprite)
        return;
    delete m_sprite;
    m_sprite = sprite;
    PlaceSprite();
}

void CSpriteWindow::PlaceSprite()
{
    if (!m_sprite)
    {
        SetSize(0, 0);
        return;
    }
    FrameRect bounds;
    m_sprite->GetBoundingRect(&bounds);
    // Bounds from (-16, -9) to (16, 9) put the hot spot at (16, 9) in a 32 by 18 window.
    m_sprite->m_IntPosition = {-bounds.left, -bounds.top};
    m_sprite->m_Position = {float(-bounds.left), float(-bounds.top)};
    SetSize(bounds.right - bounds.left, bounds.bottom - bounds.top);
}

void CSpriteWindow::Update(float)
{
    if (m_sprite)
        m_sprite->Update();
}

void CSpriteWindow::Draw(CFrameInterface* frame)
{
    if (m_sprite)
        m_sprite->Draw(frame);
}
