#pragma once
// A window that shows one sprite: the sprite's bounding rectangle sits at
// the window's origin and the window has the rectangle's size. The new-player
// dialog shows the chosen ship with it.
#include "ui/CJWindow.h"

class CSprite;

class CSpriteWindow : public CJWindow
{
public:
    // Takes the sprite (null shows nothing).
    CSpriteWindow(CJWindow* parent, CSprite* sprite);
    ~CSpriteWindow() override;

    // Deletes the sprite shown so far, then places and sizes for the new one.
    void SetSprite(CSprite* sprite);
    CSprite* GetSprite() const { return m_sprite; }

    // Animates the sprite instead of the toolkit's child walk.
    void Update(float seconds) override;
    void Draw(CFrameInterface* frame) override;

private:
    void PlaceSprite();

    CSprite* m_sprite = nullptr;
};
