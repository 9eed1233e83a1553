#pragma once
// The common base of the ambient behaviours (the backgrounds' creatures, the
// power-ups' floating texts). What they share besides the class is the
// attach step (OnAttachActivity) and a preview drawing the level editor asks
// for while no creature sprites exist.
#include "game/play/CSpriteAI.h"
#include "objects/ClassRegistration.h"

class CFrameInterface;
class CSprite;

class CSpriteAIBackground : public CSpriteAI
{
    DECLARE_CLASS(CSpriteAIBackground)
public:
    CSpriteAIBackground();
    ~CSpriteAIBackground() override;

    // Draws what the behaviour would show without a sprite (sprite may be
    // null); nothing by default.
    virtual void DrawPreview(CSprite* sprite, CFrameInterface* target);
    // Moves what DrawPreview shows on by one update; false when it shows
    // nothing that moves (the default).
    virtual bool StepPreview();

protected:
    // No slowing for the host sprite; true when an ambient draw in [0, 1)
    // falls below probability.
    static bool OnAttachActivity(CSprite* sprite, float probability);
};
